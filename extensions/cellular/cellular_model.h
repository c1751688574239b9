// The cellular model: how a cellular handler finds its modem, the modem's
// copy of an item of the cellular group 0x1e, and the APN settings of a
// cellular WAN.
//
// Modems. The router carries up to two modems, numbered i = 1 and 2, each
// with two SIM slots (SIM A, SIM B). The module index of the WAN model is
// m = i - 1: WAN physical type 14 runs on modem 1, 15 on modem 2.
//
// Handler names: one leading "a" per instance level on the last name
// component.
//   - plain (dev181_Cell_I_Status): modem 1, the instance path is ignored;
//   - "a"   (dev181_Cell_I_aStatus): modem i = instance_path[0], which must
//     be 1 or 2; any other number is refused (-1, nothing read, stored or
//     run, the value untouched);
//   - "aa"  (dev181_aaAPN): WAN number n = instance_path[0] and access point
//     p = instance_path[1]; the modem follows from WAN n's physical type
//     (ApnSelection below).
//
// Per-modem items: modem i's copy of an item is the modem-1 item + (i - 1),
// whatever the modem-1 item ends in (0x801e0701/0x801e0702,
// 0x801e5f00/0x801e5f01, 0x801e5210/0x801e5211). Modem::item() is the one
// place that adds the offset.
#pragma once
#include <optional>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "extensions/wan/wan_model.h"
#include "tr069/tr069.h"

namespace cell {

inline constexpr int kModems = 2;

// Items shared by the cellular handlers (modem-1 items).
inline constexpr unsigned kCellularApply = 0x801e0c01;  // both modems' settings; + m for module m's own
inline constexpr unsigned kCurrentSim = 0x801e7560;     // + m: 1 (or 0) SIM A, 2 SIM B
inline constexpr unsigned kSimPreference = 0x1e4000;    // + m: 0 one SIM, 1 to 4 dual-SIM items
inline constexpr unsigned kModuleName = 0x801e0d01;     // empty: no module
inline constexpr unsigned kInterfaceName = 0x801e2201;  // network interface of the modem's link
inline constexpr unsigned kIpv6Apply = 0x80900010;

// Codes of the current-SIM item.
inline constexpr int kSimA = 1;
inline constexpr int kSimB = 2;

// The modem a handler serves.
struct Modem {
  int i;       // 1 or 2
  bool plain;  // the plain handler: modem 1, no instance path

  int m() const { return i - 1; }
  // Modem i's copy of an item given by its modem-1 item.
  unsigned item(unsigned item1) const { return item1 + static_cast<unsigned>(i - 1); }
};
inline constexpr Modem kPlain{1, true};
inline constexpr kit::Rows kModemRows{0, kModems};

// The modem of an "a" handler: instance_path[0] when it is 1 or 2.
inline std::optional<Modem> modem_of(const int *path) {
  int i = kit::instance(path, 0);
  if (!kModemRows.has(i)) return std::nullopt;
  return Modem{i, false};
}

// The per-WAN apply flag of modem i's WAN type (14 + m).
inline constexpr unsigned kModemWanApply = 0x8001018c;  // + i
inline unsigned modem_wan_apply(const Modem &md) { return kModemWanApply + static_cast<unsigned>(md.i); }

// APN settings of the "aa" handlers.
//
// An APN setting lives in one of three places:
//   single-SIM items  base + m          (SIM preference of module m is 0)
//   dual-SIM items    base + m          (any other SIM preference)
//   group-0xbc rows   bank + (N - 1)    (N = the row selector 0x300199 > 0,
//                                         WAN numbers 2 and above only)
// The "aa" selection, on a get and a set alike:
//   1. T = physical type of WAN n (0x10600 + n - 1, code 1), 14 when unset;
//   2. N = row selector 0x300199 (code 1), 0 when unset;
//   3. m = 1 when T is 15, else 0;
//   4. S = SIM preference 0x1e4000 + m (code 1), 0 when unset: S 0 takes
//      the single-SIM column, any other S the dual-SIM column;
//   5. the item is column + m + (p - 1), the dial-profile item likewise;
//   6. with N > 0 and n >= 2 the row N of group 0xbc replaces it: the first
//      bank's item, or the second bank's when the first holds an empty text
//      (texts) or a negative number read with code 2 (the authentication);
//      p does not move it and there is no dial-profile item;
//   7. the apply flag is 0x8001017f + T + (p - 1), then 0x80900010.
// Refused (-1, nothing stored, the value untouched): n outside the WAN
// rows 1 to 16, p below 1, m + p - 1 above 1 outside the row case (past the
// two per-module items), N above 16 in the row case (row 17 of one bank is
// the next bank's row 1), and a flag outside the WAN group.
struct ApnSetting {
  unsigned single;  // single-SIM item of module 0
  unsigned dual;    // dual-SIM item of module 0
  unsigned bank1;   // group-0xbc row 1 of the first bank
  unsigned bank2;   // group-0xbc row 1 of the second bank
  bool text;        // a 256-byte text; else an integer (the authentication)
};
inline constexpr ApnSetting kApn{0x1e2030, 0x1e4010, 0xbc0110, 0xbc0210, true};
inline constexpr ApnSetting kUserName{0x1e2010, 0x1e40d0, 0xbc0130, 0xbc0230, true};
inline constexpr ApnSetting kPassword{0x1e2020, 0x1e40f0, 0xbc0140, 0xbc0240, true};
inline constexpr ApnSetting kAuth{0x1e20f0, 0x1e4120, 0xbc0150, 0xbc0250, false};
// The dial-profile code: single- and dual-SIM items only.
inline constexpr unsigned kDialProfile = 0x1e2160;
inline constexpr unsigned kDualDialProfile = 0x1e4180;

inline constexpr unsigned kRowSelector = 0x300199;
inline constexpr int kBankRows = 16;
inline constexpr int kTypePreset = 14;  // T of a WAN whose type is unset

// Where one call of an "aa" handler reads or writes.
struct ApnSelection {
  unsigned item;
  std::optional<unsigned> dial;  // the dial-profile item outside the row case
  unsigned flag;                 // the per-WAN apply flag 0x8001017f + T + (p - 1)
};
// The per-WAN apply flag 0x8001017f + t, for every t that names an
// interface (99 included); nullopt for any other t, whose sum would reach
// the run-time items of other tables.
inline std::optional<unsigned> per_wan_flag(long long t) {
  if (t < 0 || t > wan::kPrimary || !wan::names_interface(static_cast<int>(t))) return std::nullopt;
  return wan::kApplyBase + static_cast<unsigned>(t);
}

// Runs the selection for setting s on the instance path (reads T, N, S and,
// in the row case, the first bank's item); nullopt for a refused call.
std::optional<ApnSelection> select_apn(const kit::Store &st, const int *path, const ApnSetting &s);

// A few cellular integers (dial profiles, band locks) are written with code
// 0x8000 when they are 0 and with code 1 otherwise.
inline int put_coded(const kit::Store &st, unsigned csid, int v) {
  return st.put_int(csid, v, v == 0 ? tr::code::kZero : tr::code::kValue);
}

// Dial-profile codes: "0" 0, "1" 1, any other text 2.
inline constexpr kit::EnumRow kDialProfiles[] = {{"0", 0}, {"1", 1}};
inline constexpr int kOtherDialProfile = 2;
// A dial profile kept in csid: a get answers the code as "%d", a set stores
// the code of the text (put_coded) and then raises the flags.
int dial_profile(const kit::Store &st, int set, void *v, unsigned csid, const kit::Flags &then);

// Authentication codes of the data connection.
inline constexpr kit::EnumRow kAuthTexts[] = {{"AUTO", 0}, {"PAP", 1}, {"CHAP", 2}};

}  // namespace cell

// A plain handler (modem 1, the instance path ignored): shape(modem, set, value, args...).
#define CELL_PLAIN(plain, shape, ...) \
  TR_EXPORT int plain(int set, void *v, int *) { return shape(::cell::kPlain, set, v __VA_OPT__(, ) __VA_ARGS__); }
// An "a" twin (modem instance_path[0], refused outside 1 and 2).
#define CELL_TWIN(twin, shape, ...)                                          \
  TR_EXPORT int twin(int set, void *v, int *path) {                          \
    auto md = ::cell::modem_of(path);                                        \
    return md ? shape(*md, set, v __VA_OPT__(, ) __VA_ARGS__) : ::tr::kFail; \
  }
// A plain handler and its "a" twin over one shape.
#define CELL_PAIR(plain, twin, shape, ...) \
  CELL_PLAIN(plain, shape __VA_OPT__(, ) __VA_ARGS__) CELL_TWIN(twin, shape __VA_OPT__(, ) __VA_ARGS__)
