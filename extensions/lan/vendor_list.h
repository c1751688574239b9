// Vendor lists of the NAT and routing features: rows of store columns at
// base + (n - 1), an instance mark per row, and a member selector that
// keeps the current row. Every row handler takes its row into the selector
// first, on a get and a set alike, and then works on the row; a row outside
// the list is refused (-1) after the selector has taken it.
#pragma once
#include <optional>

#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "extensions/lan/lan_settings.h"

namespace lan {

// Member selectors start at 1; a set below 1 keeps 1.
inline constexpr kit::Bounds kSelectorBounds{1};

struct List {
  int *selector;    // nullptr: a list without a member selector
  kit::Rows marks;  // row n's instance mark (a list without marks: base 0); the count bounds the list
};

// The answer of a label table whose stored texts match none of its rows.
inline constexpr const char *kSelectOne = "-- select one --";

// Where a row setter writes the row's instance mark (its row number).
enum class Mark { kNone, kFirst, kAfter };

// What a setter writes around its item: the mark, then the flags last.
struct Writes {
  Mark mark;
  kit::Flags then;
};

int member(const List &l, int set, void *v);

// Row n's item of the column at base.
inline unsigned at(unsigned base, int n) { return base + static_cast<unsigned>(n - 1); }

// The row of the path's first element, taken into the list's selector;
// nullopt for a row outside the list.
std::optional<int> take_row(const List &l, const int *path);

// One row setter: the mark where w puts it, the item, then the flags.
template <class Item>
void row_set(const kit::Store &s, const List &l, int n, const Writes &w, Item &&item) {
  if (w.mark == Mark::kFirst) s.mark(l.marks.at(n), n);
  item();
  if (w.mark == Mark::kAfter) s.mark(l.marks.at(n), n);
  kit::raise(s, w.then);
}

// A row's column at base + (n - 1) in form f (lan::value): a get answers it,
// a set stores it with the writes around it.
int column(const List &l, int set, void *v, const int *path, unsigned base, const Form &f, const Writes &w);
// A single item in form f; a set raises then after it.
int single(int set, void *v, unsigned csid, const Form &f, const kit::Flags &then);

// Forms of the NAT and routing handlers: a 4-byte integer read with code 1
// and written with write_code; a dotted address cut to its 20-byte field,
// missing parts 0; a text in a field of size bytes.
inline constexpr Form integer(int write_code = tr::code::kRaw) { return {Form::kInt, 0, write_code}; }
inline constexpr std::size_t kDottedField = kit::kDottedChars + 1;
inline constexpr Form kDotted{Form::kDotted, kDottedField, tr::code::kRaw};
inline constexpr Form text(std::size_t size) { return {Form::kText, size, tr::code::kText}; }

}  // namespace lan
