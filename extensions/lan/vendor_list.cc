/*
 * Turns a handler's path into a checked row number through take_row, then reads or writes one
 * store item through value; only sets write marks and raise flags.
 */
#include "extensions/lan/vendor_list.h"

namespace lan {

int member(const List &l, int set, void *v) { return kit::bounded_selector(*l.selector, kSelectorBounds, set, v); }

std::optional<int> take_row(const List &l, const int *path) {
  int n = kit::instance(path, 0);
  if (l.selector) *l.selector = n;
  if (!l.marks.has(n)) return std::nullopt;
  return n;
}

int column(const List &l, int set, void *v, const int *path, unsigned base, const Form &f, const Writes &w) {
  auto n = take_row(l, path);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  // Rows count from 1 and take_row has already bounded n, so row 3 of the column at 0xC3000 is
  // item 0xC3002.
  unsigned csid = at(base, *n);
  if (!set) {
    value(s, csid, set, v, f);
    return tr::kOk;
  }
  row_set(s, l, *n, w, [&] { value(s, csid, set, v, f); });
  return tr::kOk;
}

int single(int set, void *v, unsigned csid, const Form &f, const kit::Flags &then) {
  auto s = kit::shared();
  value(s, csid, set, v, f);
  if (set) kit::raise(s, then);
  return tr::kOk;
}

}  // namespace lan
