// The cellular WAN's use of its module's two SIM cards: the SIM preference
// and fail-back, the network type, band selection, band locks and dial
// profile per SIM, and the lists of bands that the modem reports, in the
// cellular group 0x1e (cell::cell_wan finds the module and the flags).
#include <cstdio>
#include <string>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/cellular/cellular_model.h"
#include "extensions/cellular/cellular_wan.h"

namespace {

using cell::Sim;
namespace code = tr::code;

// Per-SIM settings: SIM A single-SIM item, dual-SIM item (module 0), SIM B item.
constexpr cell::SimItems kNetworkType{0x1e2150, 0x1e7070, 0x1e7080};
constexpr cell::SimItems kBandSelection{0x1e7020, 0x1e7020, 0x1e7030};
constexpr cell::SimItems kDialProfile{cell::kDialProfile, cell::kDualDialProfile, 0x1e4190};
constexpr unsigned kFailback = 0x1e41e0;

// Band families t: 2G, 3G FDD, 3G TDD, 4G FDD, 4G TDD.
// Band lock of family t: 0x1e6f80 (SIM A) or 0x1e6f90 (SIM B) + 0x20 * t + m.
constexpr unsigned kBandLockA = 0x1e6f80;
constexpr unsigned kBandLockB = 0x1e6f90;
constexpr unsigned kFamilyStride = 0x20;
// Supported bands of family t (run-time, kept by the modem daemon): the mask
// 0x801e8000 + 0x10 * t and the name of bit k at 0x801e8050 + 0x20 * t + k.
constexpr unsigned kSupportedMask = 0x801e8000;
constexpr unsigned kMaskStride = 0x10;
constexpr unsigned kBandName = 0x801e8050;
constexpr int kBandBits = 32;

constexpr int kPreferenceField = 200;
constexpr std::size_t kField = 256;
constexpr int kNameField = 100;
constexpr std::size_t kEntryField = 110;

constexpr kit::EnumRow kPreferences[] = {
    {"SIM-A", 0}, {"SIMA First", 1}, {"SIMB First", 2}, {"SIMA only", 3}, {"SIMB only", 4}};
constexpr kit::EnumRow kNetworkTypes[] = {{"AUTO", 0},      {"2G Only", 1},   {"3G Only", 2},
                                          {"2G Prefer", 3}, {"3G Prefer", 4}, {"LTE Only", 5}};
constexpr kit::EnumRow kBandSelections[] = {{"AUTO", 0}, {"Manual", 1}};
constexpr cell::Coding kPreferenceCoding{kPreferences, 0, nullptr};
constexpr cell::Coding kNetworkCoding{kNetworkTypes, 0, "AUTO"};
constexpr cell::Coding kBandCoding{kBandSelections, 0, "AUTO"};

// The radio access technologies that a network type leaves the SIM.
constexpr kit::EnumRow kBandsOfType[] = {{"2G", 1}, {"3G", 2}, {"LTE", 5}};
constexpr const char *kAllBands = "2G 3G LTE";

kit::Flag wan_flag(const cell::CellWan &w) { return {w.flag}; }
// Band locks and dial profiles raise the IPv6 flag too, with code 1.
constexpr kit::Flag kIpv6Flag{cell::kIpv6Apply, 1, code::kValue};

int preference(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = cell::preference_wan(st, path, set);
  if (!w) return tr::kFail;
  return cell::coded(st, set, v, w->item(cell::kSimPreference), kPreferenceCoding, kPreferenceField,
                     {{w->cellular_apply()}, wan_flag(*w)});
}

// A per-SIM enumeration: SIM A raises its module's cellular flag first.
int sim_coded(int set, void *v, int *path, const cell::SimItems &s, Sim sim, const cell::Coding &c) {
  auto st = kit::shared();
  auto w = cell::cell_wan(st, path, set);
  if (!w) return tr::kFail;
  unsigned csid = cell::sim_item(st, *w, s, sim);
  kit::Flags then = sim == Sim::kA ? kit::Flags{{w->cellular_apply()}, wan_flag(*w)} : kit::Flags{wan_flag(*w)};
  return cell::coded(st, set, v, csid, c, kField, then);
}

int dial_profile(int set, void *v, int *path, Sim sim) {
  auto st = kit::shared();
  auto w = cell::cell_wan(st, path, set);
  if (!w) return tr::kFail;
  return cell::dial_profile(st, set, v, cell::sim_item(st, *w, kDialProfile, sim), {wan_flag(*w), kIpv6Flag});
}

// Band lock of family t for SIM A (kBandLockA) or SIM B (kBandLockB).
int band_lock(int set, void *v, int *path, unsigned sim_base, int t) {
  auto st = kit::shared();
  auto w = cell::cell_wan(st, path, set);
  if (!w) return tr::kFail;
  unsigned csid = w->item(sim_base + kFamilyStride * static_cast<unsigned>(t));
  if (!set) {
    kit::val::put_int(v, st.get_int(csid, code::kValue, 0));
    return tr::kOk;
  }
  cell::put_coded(st, csid, kit::val::get_int(v));
  kit::raise(st, {wan_flag(*w), kIpv6Flag});
  return tr::kOk;
}

// The bands a SIM's network type leaves it; read-only, a set stores nothing.
// SIM B reads its module's copy of the SIM B item.
int sim_bands(int set, void *v, int *path, Sim sim) {
  if (set) return tr::kOk;
  auto st = kit::shared();
  auto w = cell::cell_wan(st, path, set);
  if (!w) return tr::kFail;
  unsigned csid = sim == Sim::kA ? cell::sim_item(st, *w, kNetworkType, sim) : w->item(kNetworkType.sim_b);
  kit::val::put_text(v, kit::enum_text(kBandsOfType, st.get_int(csid, code::kValue, 0), kAllBands));
  return tr::kOk;
}

// The supported bands of family t: "<bit value>-<name>" for every bit of the
// mask, lowest first, one blank between entries; the bit value is signed
// (bit 31 is -2147483648). An entry is cut to its 110-byte field, the list
// to its 256-byte field.
int supported_bands(int set, void *v, int t) {
  if (set) return tr::kOk;
  auto st = kit::shared();
  unsigned family = static_cast<unsigned>(t);
  unsigned mask = static_cast<unsigned>(st.get_int(kSupportedMask + kMaskStride * family, code::kValue, 0));
  std::string list;
  for (int k = 0; k < kBandBits; ++k) {
    unsigned bit = 1u << k;
    if (!(mask & bit)) continue;
    std::string name = st.text(kBandName + kFamilyStride * family + static_cast<unsigned>(k), kNameField);
    char entry[kEntryField];
    std::snprintf(entry, sizeof entry, "%d-%s", static_cast<int>(bit), name.c_str());
    if (!list.empty()) list += ' ';
    list += entry;
  }
  kit::val::put_text(v, kit::cut(list, kField));
  return tr::kOk;
}

int failback(int set, void *v) {
  return kit::item::zeroed_integer(kit::shared(), set, v, kFailback, kit::item::kValueRaw, {{cell::kCellularApply}});
}

}  // namespace

TR_EXPORT int devorvo_WANIP_PrefeSIMCard(int set, void *v, int *path) { return preference(set, v, path); }
TR_EXPORT int devorvo_WANIP_FailbackEn(int set, void *v, int *) { return failback(set, v); }

// name, setting, SIM, coding
#define SIM_CODED(X)                                                          \
  X(devorvo_WANIP_saNetworkType, kNetworkType, Sim::kA, kNetworkCoding)       \
  X(devorvo_WANIP_sbNetworkType, kNetworkType, Sim::kB, kNetworkCoding)       \
  X(devorvo_WANIP_saBandSelection, kBandSelection, Sim::kA, kBandCoding)      \
  X(devorvo_WANIP_sbBandSelection, kBandSelection, Sim::kB, kBandCoding)
#define SIM_CODED_MEMBER(name, setting, sim, coding) \
  TR_EXPORT int name(int set, void *v, int *path) { return sim_coded(set, v, path, setting, sim, coding); }
SIM_CODED(SIM_CODED_MEMBER)

TR_EXPORT int devorvo_WANIP_saDialProfile(int set, void *v, int *path) { return dial_profile(set, v, path, Sim::kA); }
TR_EXPORT int devorvo_WANIP_sbDialProfile(int set, void *v, int *path) { return dial_profile(set, v, path, Sim::kB); }
TR_EXPORT int devorvo_WANIP_saBandList(int set, void *v, int *path) { return sim_bands(set, v, path, Sim::kA); }
TR_EXPORT int devorvo_WANIP_sbBandList(int set, void *v, int *path) { return sim_bands(set, v, path, Sim::kB); }

// Band family: name part, t.
#define BAND_FAMILIES(X) X(2G, 0) X(3GFDD, 1) X(3GTDD, 2) X(4GFDD, 3) X(4GTDD, 4)
#define BAND_FAMILY_MEMBERS(family, t)                                                                   \
  TR_EXPORT int devorvo_WANIP_##family##_BandList(int set, void *v, int *) { return supported_bands(set, v, t); } \
  TR_EXPORT int devorvo_WANIP_setBL##family##SimA(int set, void *v, int *path) {                        \
    return band_lock(set, v, path, kBandLockA, t);                                                       \
  }                                                                                                      \
  TR_EXPORT int devorvo_WANIP_setBL##family##SimB(int set, void *v, int *path) {                        \
    return band_lock(set, v, path, kBandLockB, t);                                                       \
  }
BAND_FAMILIES(BAND_FAMILY_MEMBERS)
