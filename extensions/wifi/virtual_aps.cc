// Virtual APs 1 to 8 of the two WiFi modules: enable and station limits
// (one handler per VAP number), SSID broadcast and 802.1X of the current
// VAP, the AP-number limit and the module's WiFi time schedule.
#include "base/store.h"
#include "base/value.h"
#include "extensions/wifi/wifi_module.h"

namespace {

using namespace wifi;
namespace code = tr::code;

// The row of VAP n, fixed by the handler's name.
int vap_row(const Module &m, int set, void *v, unsigned low, int n) {
  return stored_int(m.vap_block(low).at(n), m.apply, set, v);
}

// SSID broadcast, stored inverted: 0 means the SSID is broadcast.
int broadcast(const Module &m, int set, void *v) {
  const auto csid = m.vap_item(item::kBroadcast);
  if (!csid) return tr::kFail;
  const kit::Store st = kit::shared();
  const int on = st.get_int(*csid, code::kValue) == 0 ? 1 : 0;
  if (!set) {
    kit::val::put_int(v, on);
    return tr::kOk;
  }
  const int want = kit::val::get_int(v);
  if (want == on) return tr::kOk;
  st.put_int(*csid, want == 0 ? 1 : 0, code::kRaw);
  st.apply(m.apply, code::kRaw);
  return tr::kOk;
}

int schedule(const Module &m, int set, void *v) { return stored_int(m.schedule, kScheduleApply, set, v); }

}  // namespace

#define VAP_N(n)                                                    \
  WIFI_ROW(ALL, VAP##n##Enable, vap_row, item::kVapEnable, n)       \
  WIFI_ROW(ALL, VAP##n##MaxSTAEnable, vap_row, item::kMaxStaEnable, n) \
  WIFI_ROW(ALL, VAP##n##MaxNumber, vap_row, item::kMaxSta, n)
WIFI_EIGHT(VAP_N)

#define VIRTUAL_APS(X)                                          \
  X(ALL, BroadcastEnable, broadcast)                            \
  X(ALL, W8021xEnable, vap_int, item::k8021x)                   \
  X(ALL, ByAPNumbersByLess, module_int, item::kApNumbersByLess) \
  X(ALL, TimeSchedule, schedule)
VIRTUAL_APS(WIFI_ROW)
