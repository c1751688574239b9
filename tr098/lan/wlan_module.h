// WLANConfiguration.{j}: instance 1 is WiFi module one, 2 module two. A
// setter that stored a value returns the module's code instead of raising
// the module's apply flag; the companion group holds what the WiFi daemons
// report.
#pragma once
#include "base/rows.h"
#include "tr069/tr069.h"
#include "extensions/wifi/wifi_module.h"

namespace wlan {

struct Module {
  const wifi::Module *wifi;
  unsigned companion;  // group of the daemons' items
  int done;            // what a setter that stored a value returns
  bool two;            // the 5 GHz module

  constexpr unsigned item(unsigned low) const { return wifi->item(low); }
  constexpr unsigned runtime(unsigned low) const { return wifi->runtime(low); }
  constexpr unsigned report(unsigned low) const { return tr::csid(companion, low); }
  constexpr unsigned report_apply() const { return tr::csid(companion, 0x0001, true); }
};

inline constexpr Module kModules[] = {{&wifi::kOne, 0x1c, 105, false}, {&wifi::kTwo, 0x46, 106, true}};

// The module of instance path element 1; nullptr for any other instance,
// which the handlers refuse.
inline const Module *module_of(const int *path) {
  int j = kit::instance(path, 1);
  return j == 1 || j == 2 ? &kModules[j - 1] : nullptr;
}

// Items of the module groups that the vendor WiFi handlers do not name.
namespace item {
inline constexpr unsigned kMaxBitRate = 0x0600;
inline constexpr unsigned kBasicRate = 0x0500;
inline constexpr unsigned kWidthFlag = 0x8f01;
inline constexpr unsigned kWdsEnable = 0x5000;
inline constexpr unsigned kWdsPeer = 0x5800;
// Run-time items (Module::runtime).
inline constexpr unsigned kChannelInUse = 0xb702;
inline constexpr unsigned kRegulatoryDomain = 0x9001;
inline constexpr unsigned kAssociated = 0x1000;    // row i at + i, six bytes
inline constexpr unsigned kClientIp0 = 0x73ff;     // device k at + k
// Companion group (Module::report).
inline constexpr unsigned kBssid = 0x001f;
inline constexpr unsigned kLastCipher = 0x000e;
inline constexpr unsigned kLastPmkId = 0x0019;
inline constexpr unsigned kPassphrase = 0x001d;
}  // namespace item

}  // namespace wlan
