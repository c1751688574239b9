// The cellular WAN addressing: how a handler of the vendor cellular WAN
// object finds, from its instance path, the module, the SIM table and the
// apply flag it uses.
//
//   n  the WAN, instance_path[0]; WANs 1 to 16, any other is refused (-1,
//      nothing read or stored, the value untouched);
//   T  the physical type of WAN n, 0x10600 + n - 1 read with code 1 into a
//      preset of 99 (14 for the SIM A PIN), taken as it stands: T 15 is
//      module 2, every other T (99 and non-cellular types included) module 1;
//   m  the module index, 1 for T 15, else 0;
//   S  the module's SIM preference 0x1e4000 + m (code 1, preset 0), read only
//      by SIM A settings that have two items: S 0 keeps them in the
//      single-SIM items, any other S in the dual-SIM items;
//   the per-WAN apply flag 0x8001017f + T (0x800101e2 for an unset T); a set
//      whose flag would leave the WAN group is refused.
// The SIM preference handler reads T only for WANs 2 and 3 and takes 99 for
// every other n.
#pragma once
#include <optional>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "extensions/cellular/cellular_model.h"

namespace cell {

inline constexpr int kWanTypePreset = 99;
inline constexpr int kPinTypePreset = 14;

// Where one call of a cellular WAN handler reads and writes.
struct CellWan {
  int m = 0;
  unsigned flag = 0;  // the per-WAN apply flag (a set only)

  // Module m's copy of an item given by module 0's.
  unsigned item(unsigned base0) const { return base0 + static_cast<unsigned>(m); }
  unsigned cellular_apply() const { return item(kCellularApply); }
};

// The addressing of instance_path[0] for a get (set 0) or a set; nullopt
// when the call is refused.
std::optional<CellWan> cell_wan(const kit::Store &st, const int *path, int set, int preset = kWanTypePreset);
// The same by the SIM preference handler's own reading of T.
std::optional<CellWan> preference_wan(const kit::Store &st, const int *path, int set);

// The two SIMs of a per-SIM setting.
enum class Sim { kA, kB };
struct SimItems {
  unsigned single;  // SIM A of module 0 while S is 0
  unsigned dual;    // SIM A of module 0 while S is not 0; single: one item, S not read
  unsigned sim_b;   // SIM B: module 1's item whatever the WAN's module
};
// The item of a per-SIM setting for the WAN (SIM A reads S when it must).
unsigned sim_item(const kit::Store &st, const CellWan &w, const SimItems &s, Sim sim);

// An enumeration kept as its code (read with code 1, written with code 0).
struct Coding {
  kit::EnumTable table;
  int other_code;          // stored for a text outside the table
  const char *other_text;  // answered for a code outside it; nullptr: the value untouched
};
int coded(const kit::Store &st, int set, void *v, unsigned csid, const Coding &c, std::size_t field,
          const kit::Flags &then);

// The values of the cellular WAN settings.
enum class Kind {
  kText,    // a 200-byte text
  kSecret,  // the same, answered as the empty text
  kAuth,    // "AUTO" 0, "PAP" 1, "CHAP" 2; other texts 0, other codes "AUTO"
  kIpMode,  // "Dynamic IP" 0, "Static IP" 1; other texts 0, other codes ""
  kIpv4,    // an IPv4 value
  kInt,     // a 4-byte integer as given
};
// A get or set of one item of the kind; a set raises then.
int wan_value(const kit::Store &st, int set, void *v, unsigned csid, Kind kind, const kit::Flags &then);

}  // namespace cell
