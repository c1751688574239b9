// WPS of the two WiFi modules: enable, configuration mode, the PIN of a
// station that may join, the pairing trigger, and the WPS daemon's two
// states. WPS works per module; every setter raises the WPS apply flag.
#include "base/store.h"
#include "base/value.h"
#include "extensions/wifi/wifi_module.h"

namespace {

using namespace wifi;
namespace code = tr::code;

constexpr int kPinField = 100;

int wps_int(const Module &m, int set, void *v, unsigned low) { return stored_int(m.item(low), m.wps_apply, set, v); }

int station_pin(const Module &m, int set, void *v) {
  return stored_text(m.runtime(item::kWpsPin), m.wps_apply, kPinField, true, set, v);
}

// The trigger item takes its value with code 1, the flag as usual.
int trigger(const Module &m, int set, void *v) {
  return stored_int(m.runtime(item::kWpsTrigger), m.wps_apply, set, v, code::kValue);
}

// A state of the WPS daemon: a get answers it; a set reads it and changes nothing.
int daemon_state(const Module &, int set, void *v, unsigned csid) {
  const int state = kit::shared().get_int(csid, code::kValue);
  if (!set) kit::val::put_int(v, state);
  return tr::kOk;
}

int config_status(const Module &m, int set, void *v) { return daemon_state(m, set, v, m.item(item::kWpsConfigStatus)); }
int wps_status(const Module &m, int set, void *v) { return daemon_state(m, set, v, m.runtime(item::kWpsStatus)); }

}  // namespace

#define WPS(X)                                         \
  X(ALL, WPSENABLE, wps_int, item::kWpsEnable)         \
  X(ALL, ConfigurationMode, wps_int, item::kWpsMode)   \
  X(ALL, AllowedSTAPINCode, station_pin)               \
  X(ALL, ConfigStatus, config_status)                  \
  X(ALL, WPSTrigger, trigger)                          \
  X(ALL, WPSStatus, wps_status)
WPS(WIFI_ROW)
