// The data connection a cellular WAN makes with each SIM of its module:
// access point name, PIN, dial number, PPP account and authentication, IP
// mode and static addressing, DNS servers and roaming, in the cellular group
// 0x1e (cell::cell_wan finds the module, the SIM table and the flag); and
// the country and service provider per SIM and the idle time of the link.
#include "base/item_shapes.h"
#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/cellular/cellular_wan.h"

namespace {

using cell::Kind;
using cell::Sim;
namespace code = tr::code;

struct Setting {
  cell::SimItems items;
  Kind kind;
  int preset;  // T of a WAN whose type cannot be read, for SIM A
};

int per_sim(int set, void *v, int *path, const Setting &s, Sim sim) {
  auto st = kit::shared();
  auto w = cell::cell_wan(st, path, set, sim == Sim::kA ? s.preset : cell::kWanTypePreset);
  if (!w) return tr::kFail;
  return cell::wan_value(st, set, v, cell::sim_item(st, *w, s.items, sim), s.kind, {{w->flag}});
}

// Settings without instance use raise module 1's per-WAN apply flag.
constexpr unsigned kModuleOneApply = 0x8001018d;

int fixed(int set, void *v, unsigned csid, int flag_code) {
  return kit::item::zeroed_integer(kit::shared(), set, v, csid, kit::item::kValueRaw,
                                   {{kModuleOneApply, 1, flag_code}});
}

}  // namespace

// Setting, SIM A single-SIM item, dual-SIM item (module 0; the same item
// when S does not matter), SIM B item, kind, SIM A's T preset.
#define SIM_SETTINGS(X)                                                              \
  X(APN, 0x1e2030, 0x1e4010, 0x1e4050, kText, cell::kWanTypePreset)                  \
  X(PINCode, 0x1e2040, 0x1e4090, 0x1e40a0, kSecret, cell::kPinTypePreset)            \
  X(DialNumber, 0x1e2050, 0x1e40b0, 0x1e40c0, kText, cell::kWanTypePreset)           \
  X(Account, 0x1e2010, 0x1e40d0, 0x1e40e0, kText, cell::kWanTypePreset)              \
  X(Password, 0x1e2020, 0x1e40f0, 0x1e4110, kSecret, cell::kWanTypePreset)           \
  X(AuthType, 0x1e20f0, 0x1e4120, 0x1e4130, kAuth, cell::kWanTypePreset)             \
  X(PrimaryDNS, 0x1e2080, 0x1e4140, 0x1e4150, kIpv4, cell::kWanTypePreset)           \
  X(SecondaryDNS, 0x1e2090, 0x1e4160, 0x1e4170, kIpv4, cell::kWanTypePreset)         \
  X(IPMode, 0x1e7a00, 0x1e7a00, 0x1e7a10, kIpMode, cell::kWanTypePreset)             \
  X(IPAddress, 0x1e7a20, 0x1e7a20, 0x1e7a30, kIpv4, cell::kWanTypePreset)            \
  X(IPSubnetMask, 0x1e7a40, 0x1e7a40, 0x1e7a50, kIpv4, cell::kWanTypePreset)         \
  X(IPGateway, 0x1e7a60, 0x1e7a60, 0x1e7a70, kIpv4, cell::kWanTypePreset)            \
  X(RoamingEn, 0x1e41a0, 0x1e41a0, 0x1e41b0, kInt, cell::kWanTypePreset)
#define SIM_SETTING_PAIR(setting, single, dual, sim_b, kind, preset)             \
  TR_EXPORT int devorvo_WANIP_sa##setting(int set, void *v, int *path) {         \
    static constexpr Setting kSetting{{single, dual, sim_b}, Kind::kind, preset}; \
    return per_sim(set, v, path, kSetting, Sim::kA);                             \
  }                                                                              \
  TR_EXPORT int devorvo_WANIP_sb##setting(int set, void *v, int *path) {         \
    static constexpr Setting kSetting{{single, dual, sim_b}, Kind::kind, preset}; \
    return per_sim(set, v, path, kSetting, Sim::kB);                             \
  }
SIM_SETTINGS(SIM_SETTING_PAIR)

// name, item, value type code of the apply flag
#define FIXED_SETTINGS(X)                                   \
  X(devorvo_WANIP_saCountry, 0x201129, code::kValue)        \
  X(devorvo_WANIP_sbCountry, 0x201131, code::kValue)        \
  X(devorvo_WANIP_saServProvider, 0x201141, code::kValue)   \
  X(devorvo_WANIP_sbServProvider, 0x201149, code::kValue)   \
  X(devorvo_WANIP_3gMaximumIdleTime, 0x1e20c0, code::kRaw)
#define FIXED_SETTING(name, csid, flag_code) \
  TR_EXPORT int name(int set, void *v, int *) { return fixed(set, v, csid, flag_code); }
FIXED_SETTINGS(FIXED_SETTING)
