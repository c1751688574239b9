// Instance numbers to table rows, with the table's bounds checked in one
// place, and the member selectors that keep a current row between calls.
#pragma once
#include <optional>

#include "base/value.h"

namespace kit {

// Element k of the instance path (1-based instance numbers); 0 when the
// agent passed no path.
inline int instance(const int *path, int k) { return path ? path[k] : 0; }

// A table whose row n (1..count) keeps a field at base + (n - 1) * stride.
struct Rows {
  unsigned base;
  int count;
  unsigned stride = 1;

  bool has(int n) const { return n >= 1 && n <= count; }
  unsigned at(int n) const { return base + static_cast<unsigned>(n - 1) * stride; }
  // The field of row n, or nullopt for a row outside the table.
  std::optional<unsigned> csid(int n) const {
    if (!has(n)) return std::nullopt;
    return at(n);
  }
  std::optional<unsigned> csid(const int *path, int k) const { return csid(instance(path, k)); }
  // The same field of another table with the same rows.
  Rows field(unsigned other_base) const { return {other_base, count, stride}; }
};

// Member selector: a set keeps *value - 1 as the current row index, a get
// answers the index (0 before any set). Returns 0. The value's lowest number
// wraps to the highest instead of overflowing.
inline int member_selector(int &index, int set, void *value) {
  if (set) index = static_cast<int>(static_cast<unsigned>(val::get_int(value)) - 1u);
  else val::put_int(value, index);
  return tr::kOk;
}

// Member selector that keeps the value as given, raised to floor and, when
// the table has a ceiling, lowered to it. A get answers the current row.
// Returns 0.
struct Bounds {
  int floor;
  std::optional<int> ceiling = std::nullopt;
  int clamp(int v) const {
    if (v < floor) return floor;
    if (ceiling && v > *ceiling) return *ceiling;
    return v;
  }
};
inline int bounded_selector(int &index, const Bounds &b, int set, void *value) {
  if (set) index = b.clamp(val::get_int(value));
  else val::put_int(value, index);
  return tr::kOk;
}

// Item base + k when k >= 0 and the item stays inside base's CSID group;
// nullopt else, so a stored number never reaches another group's items.
inline std::optional<unsigned> item_in_group(unsigned base, long long k) {
  if (k < 0 || static_cast<long long>(tr::csid_item(base)) + k > 0xffff) return std::nullopt;
  return base + static_cast<unsigned>(k);
}

}  // namespace kit

namespace kit {

// Member selector of a table whose rows end at the ceiling: a set keeps the
// value as given, raised to floor, and refuses a value above the ceiling
// (-1, the current row kept). A get answers the current row.
inline int capped_selector(int &index, const Bounds &b, int set, void *value) {
  if (set && b.ceiling && val::get_int(value) > *b.ceiling) return tr::kFail;
  return bounded_selector(index, b, set, value);
}

}  // namespace kit

namespace kit {

// Member selector of a list whose row handlers take their row from the
// instance path: a set keeps the value, lowered by 1 when it is above 0 (a
// 0-based index from a 1-based number; 0 and negative values as given). A
// get answers it. Returns 0.
inline int lowered_selector(int &index, int set, void *value) {
  if (set) {
    int v = val::get_int(value);
    index = v > 0 ? v - 1 : v;
  } else {
    val::put_int(value, index);
  }
  return tr::kOk;
}

// Row handlers that record their row in the list's selector on every call:
// the number n of instance path element k, when it lies within rows, is kept
// in index as n + shift (shift -1 keeps a 0-based index) and returned. A
// number outside leaves index as it was and gives nullopt.
inline std::optional<int> recorded_row(int &index, const Bounds &rows, int shift, const int *path, int k = 0) {
  int n = instance(path, k);
  if (rows.clamp(n) != n) return std::nullopt;
  index = n + shift;
  return n;
}

}  // namespace kit
