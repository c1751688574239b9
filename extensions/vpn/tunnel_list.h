// Vendor VPN lists: store columns at base + r for the row r of instance
// r + 1, an instance mark per row and a member selector. Every column call
// of a list that takes its row from the instance path first sets the
// selector to that row, on a get and a set alike; a set then writes the
// row's mark, its item, and the list's flags last. An instance outside the
// list is refused (-1) before anything is read, written or selected.
#pragma once
#include <optional>

#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"

namespace vpn {

using kit::item::Codes;

// How a column exchanges its item: a get answers it, a set stores it and
// then raises the flags.
using Shape = int (*)(const kit::Store &, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then);

// Texts of the lists live in 200-byte fields.
inline constexpr int kTextField = 200;

int text(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then);
// Stored like a text; a get answers the empty text.
int secret(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then);
// A dotted IPv4 text of at most 19 characters, parsed leniently.
int address(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then);
// "0" stores 0, any other text 1; a get answers "0" for 0, "1" for 1 and the
// empty text for any other value, an unset item included.
int strict_switch(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then);
// "0" stores 0, any other text 1; a get answers "0" for 0 and "1" otherwise.
int on_off(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then);

struct Column {
  unsigned base;  // row r's item at base + r
  Shape shape;
  Codes codes;
  unsigned companion = 0;  // row r's item that a set writes 1 into after the item; 0: none
};

struct List {
  kit::Rows marks;        // instance n's mark at marks.at(n); the count bounds the list
  int *selector;          // the current row, 0-based
  unsigned flag;          // the list's apply flag
  unsigned row_flag = 0;  // a flag of the row's own at row_flag + r, raised before flag; 0: none
};

// Member selectors keep the value as given, a negative one as 0.
inline constexpr kit::Bounds kSelectorBounds{0};

// The row of the path's first instance, taken into the selector; nullopt
// (the selector kept) for an instance outside the list.
std::optional<int> path_row(const List &l, const int *path);
// The selector's row; nullopt when it lies outside the list.
std::optional<int> selected_row(const List &l);

// The writes that end a set of row r: the column's companion, the row's
// flag, the list's flag.
kit::Flags tail(const List &l, int r, unsigned companion = 0);

// Row r's column (-1 for no row): a get answers the item, a set writes the
// mark, the item and the tail.
int column(const List &l, std::optional<int> row, int set, void *v, const Column &c);
inline int column(const List &l, const int *path, int set, void *v, const Column &c) {
  return column(l, path_row(l, path), set, v, c);
}

}  // namespace vpn
