// Access-point settings of the two WiFi modules: operation mode, wireless
// mode, channel, green AP, VAP and station isolation, the enable of the
// station-mode uplink profiles, and each VAP's SSID.
#include "base/stubs.h"
#include "extensions/wifi/wifi_module.h"

namespace {

using namespace wifi;

constexpr kit::EnumRow kOperationModes[] = {
    {"AP Router Mode", 0}, {"AP Only Mode", 1}, {"WDS Hybrid Mode", 2}, {"WDS Only Mode", 3},
    {"Adapter", 4},        {"Universal Repeater", 5}, {"Ad hoc", 6},    {"WiFi Uplink", kUplinkMode},
};
// No fallback: an unknown mode is refused; a code without a text answers "".
constexpr Enum kOperationMode{kOperationModes, std::nullopt};

constexpr kit::EnumRow kWirelessModes[] = {
    {"BG", 0}, {"B", 1}, {"A", 2}, {"G", 4}, {"N", 6}, {"GN", 7}, {"AN", 8}, {"BGN", 9},
};
constexpr Enum kWirelessMode{kWirelessModes, 9, "BGN"};

constexpr int kSsidField = 33;

int profile_enable(const Module &m, int set, void *v) {
  return stored_int(m.profile(item::kProfileEnable), m.profile_apply, set, v);
}

}  // namespace

#define ACCESS_POINT(X)                                                   \
  X(24_5, WiFiOperationMode, module_enum, item::kOperationMode, kOperationMode) \
  X(ALL, GreenAPEN, module_int, item::kGreenAp)                           \
  X(ALL, VAPIsolation, module_int, item::kVapIsolation)                   \
  X(24_5, ProfileEnable, profile_enable)                                  \
  X(ALL, SSID, vap_text, item::kSsid, kSsidField, false)                  \
  X(ALL, STAIsolation, vap_int, item::kStaIsolation)                      \
  X(ALL, WChannel, module_int, item::kChannel)                            \
  X(ALL, WiFiSystem, module_enum, item::kWirelessMode, kWirelessMode)
ACCESS_POINT(WIFI_ROW)

TR_STUB_CONST_TEXT(devorvo_5_readWiFiOperationMode, "WiFi Uplink", tr::kOk)
