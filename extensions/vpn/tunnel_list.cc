/*
 * Turns a list row into store accesses. The row comes from the instance path, which also moves the
 * selector, or from the selector alone. column() adds it to the column's base and calls the shape
 * function with the flags built by tail(), so shapes work on one item and know nothing of rows.
 */
#include "extensions/vpn/tunnel_list.h"

#include "base/codec.h"
#include "base/value.h"

namespace vpn {

int text(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then) {
  return kit::item::text(s, set, v, csid, kTextField, codes, then);
}

int secret(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then) {
  return kit::item::secret(s, set, v, csid, kTextField, codes, then);
}

int address(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then) {
  return kit::item::ipv4(s, set, v, csid, codes, then, kit::kDottedChars);
}

int strict_switch(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then) {
  if (!set) {
    int x = s.get_int(csid, codes.read, -1);
    kit::val::put_text(v, x == 0 || x == 1 ? kit::switch_text(x) : "");
    return tr::kOk;
  }
  s.put_int(csid, kit::switch_code(kit::val::text(v)), codes.write);
  kit::raise(s, then);
  return tr::kOk;
}

int on_off(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then) {
  if (!set) {
    // The default of 0 makes an unset item answer "0", where strict_switch answers the empty text.
    kit::val::put_text(v, kit::switch_text(s.get_int(csid, codes.read, 0)));
    return tr::kOk;
  }
  s.put_int(csid, kit::switch_code(kit::val::text(v)), codes.write);
  kit::raise(s, then);
  return tr::kOk;
}

std::optional<int> path_row(const List &l, const int *path) {
  int n = kit::instance(path, 0);
  if (!l.marks.has(n)) return std::nullopt;
  *l.selector = n - 1;
  return n - 1;
}

std::optional<int> selected_row(const List &l) {
  int r = *l.selector;
  // Lists of different length can share a selector: 40 fits a 64-row list but is refused for a
  // 32-row one.
  if (r < 0 || r >= l.marks.count) return std::nullopt;
  return r;
}

kit::Flags tail(const List &l, int r, unsigned companion) {
  auto at = [r](unsigned base) { return base + static_cast<unsigned>(r); };
  // Order matters: the list's flag stays last. Row 2 with companion 0x51700 and no row flag gives
  // 0x51702, then the list's flag.
  if (companion && l.row_flag) return {{at(companion)}, {at(l.row_flag)}, {l.flag}};
  if (companion) return {{at(companion)}, {l.flag}};
  if (l.row_flag) return {{at(l.row_flag)}, {l.flag}};
  return {{l.flag}};
}

int column(const List &l, std::optional<int> row, int set, void *v, const Column &c) {
  if (!row) return tr::kFail;
  auto s = kit::shared();
  int r = *row;
  // Marks count from 1, so row 0 stores 1. This happens before the shape runs, even if the shape
  // then rejects the text.
  if (set) s.mark(l.marks.at(r + 1), r + 1);
  return c.shape(s, set, v, c.base + static_cast<unsigned>(r), c.codes, tail(l, r, c.companion));
}

}  // namespace vpn
