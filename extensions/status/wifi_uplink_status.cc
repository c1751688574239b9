// WiFi uplink status of each module (the uplink client's SSID, channel and
// security in groups 0x32 and 0x45) and the management-frame counters that
// the daemons keep in run-time items of the module groups (0x19, 0x44).
// Module one answers in the name sets 24 and wifione, module two in 5.
#include <string>

#include "base/value.h"
#include "extensions/status/status_cells.h"
#include "extensions/wifi/uplink.h"
#include "extensions/wifi/wifi_module.h"

namespace {

using namespace status;

constexpr unsigned kUplinkSsid = 0x0004;
constexpr unsigned kUplinkChannel = 0x0002;
constexpr unsigned kUplinkAuthentication = 0x000d;
constexpr unsigned kUplinkCipher = 0x000e;
constexpr unsigned kFrames = 0x8200;  // run-time, + counter (Auth, AR, RR, PR, D, Dauth, ER, MD)

int get(unsigned csid) { return store().get_int(csid, code::kValue, 0); }

int ssid(int set, void *v, const wifi::Module &m) {
  if (set) return tr::kFail;
  kit::val::put_text(v, text(m.profile(kUplinkSsid)));
  return tr::kOk;
}
int channel(int set, void *v, const wifi::Module &m) {
  if (set) return tr::kFail;
  kit::val::put_int(v, get(m.profile(kUplinkChannel)));
  return tr::kOk;
}
// "<authentication>(<cipher>)"; both codes are read before a set is refused.
int security(int set, void *v, const wifi::Module &m) {
  const int cipher = get(m.profile(kUplinkCipher));
  const int authentication = get(m.profile(kUplinkAuthentication));
  if (set) return tr::kFail;
  kit::val::put_text(v, wifi::security_text(authentication, cipher));
  return tr::kOk;
}
int frames(int set, void *v, const wifi::Module &m, unsigned counter) {
  if (set) return tr::kFail;
  kit::val::put_int(v, get(m.runtime(kFrames + counter)));
  return tr::kOk;
}

}  // namespace

#define UPLINK_STATUS(X) X(readssid, ssid) X(readchannel, channel) X(readsecu, security)
#define UPLINK_HANDLER(name, fn)                                                                  \
  TR_EXPORT int devorvo_24_##name(int set, void *v, int *) { return fn(set, v, wifi::kOne); }     \
  TR_EXPORT int devorvo_wifione_##name(int set, void *v, int *) { return fn(set, v, wifi::kOne); } \
  TR_EXPORT int devorvo_5_##name(int set, void *v, int *) { return fn(set, v, wifi::kTwo); }
UPLINK_STATUS(UPLINK_HANDLER)

#define FRAME_COUNTERS(X) X(Auth, 0) X(AR, 1) X(RR, 2) X(PR, 3) X(D, 4) X(Dauth, 5) X(ER, 6) X(MD, 7)
#define FRAME_HANDLER(name, k)                                                                                 \
  TR_EXPORT int devorvo_24_##name##Frame(int set, void *v, int *) { return frames(set, v, wifi::kOne, k); }     \
  TR_EXPORT int devorvo_wifione_##name##Frame(int set, void *v, int *) { return frames(set, v, wifi::kOne, k); } \
  TR_EXPORT int devorvo_5_##name##Frame(int set, void *v, int *) { return frames(set, v, wifi::kTwo, k); }
FRAME_COUNTERS(FRAME_HANDLER)
