/*
 * Turns an instance path into a module index and apply flag, then gets or sets one store item by
 * its value kind. The path is resolved first, because sim_item needs the resulting module to pick
 * the item that wan_value works on. Nothing is cached here, so the physical type and SIM
 * preference are read from the store again on each call.
 */
#include "extensions/cellular/cellular_wan.h"

#include "base/rows.h"
#include "base/value.h"
#include "extensions/wan/wan_model.h"

namespace cell {

namespace {

namespace code = tr::code;

// The WANs whose physical type the SIM preference handler reads.
constexpr int kFirstPreferenceWan = 2;
constexpr int kLastPreferenceWan = 3;

constexpr int kTextField = 200;
constexpr std::size_t kCodeField = 256;

constexpr kit::EnumRow kIpModes[] = {{"Dynamic IP", 0}, {"Static IP", 1}};
constexpr Coding kAuthCoding{kAuthTexts, 0, "AUTO"};
constexpr Coding kIpModeCoding{kIpModes, 0, ""};

std::optional<CellWan> of_type(int t, int set) {
  auto flag = per_wan_flag(t);
  // A get has no use for the flag, so it goes on with flag 0 where a set is refused.
  if (set && !flag) return std::nullopt;
  return CellWan{wan::cell_module(t), flag.value_or(0)};
}

}  // namespace

std::optional<CellWan> cell_wan(const kit::Store &st, const int *path, int set, int preset) {
  int n = wan::wan_number(path);
  if (!wan::kWanRows.has(n)) return std::nullopt;
  return of_type(wan::physical_type(st, n, preset), set);
}

std::optional<CellWan> preference_wan(const kit::Store &st, const int *path, int set) {
  int n = wan::wan_number(path);
  bool read = n >= kFirstPreferenceWan && n <= kLastPreferenceWan;
  return of_type(read ? wan::physical_type(st, n, kWanTypePreset) : kWanTypePreset, set);
}

unsigned sim_item(const kit::Store &st, const CellWan &w, const SimItems &s, Sim sim) {
  if (sim == Sim::kB) return s.sim_b;
  if (s.single == s.dual) return w.item(s.single);
  bool one_sim = st.get_int(w.item(kSimPreference), code::kValue, 0) == 0;
  // With module index 1 and a stored preference of 0 this gives s.single + 1.
  return w.item(one_sim ? s.single : s.dual);
}

int coded(const kit::Store &st, int set, void *v, unsigned csid, const Coding &c, std::size_t field,
          const kit::Flags &then) {
  if (!set) {
    if (const char *t = kit::enum_text(c.table, st.get_int(csid, code::kValue, 0), c.other_text)) kit::val::put_text(v, t);
    return tr::kOk;
  }
  // An unknown text is not refused: under kIpModeCoding a set of "DHCP" stores 0, the code of
  // "Dynamic IP".
  st.put_int(csid, kit::enum_code(c.table, kit::cut(kit::val::text(v), field)).value_or(c.other_code), code::kRaw);
  // Raised after the write, so that whoever sees the flag finds the new value.
  kit::raise(st, then);
  return tr::kOk;
}

int wan_value(const kit::Store &st, int set, void *v, unsigned csid, Kind kind, const kit::Flags &then) {
  namespace item = kit::item;
  switch (kind) {
    case Kind::kText:
      return item::text(st, set, v, csid, kTextField, code::kText, then);
    case Kind::kSecret:
      return item::secret(st, set, v, csid, kTextField, code::kText, then);
    case Kind::kAuth:
      return coded(st, set, v, csid, kAuthCoding, kCodeField, then);
    case Kind::kIpMode:
      return coded(st, set, v, csid, kIpModeCoding, kCodeField, then);
    case Kind::kIpv4:
      return item::ipv4(st, set, v, csid, item::kValueRaw, then, kit::kWholeText);
    case Kind::kInt:
      return item::zeroed_integer(st, set, v, csid, item::kValueRaw, then);
  }
  // Reached only by a value outside the enumerators; the store and v stay untouched.
  return tr::kOk;
}

}  // namespace cell
