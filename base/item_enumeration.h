// Handler shape over one store item that keeps an enumeration as its code,
// with the two choices a table makes: what a set text outside the table
// stores (a default code, or the code the item already held) and what a
// stored code without a text answers (a fixed text, or nothing).
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace kit::item {

struct Enumeration {
  EnumTable table;
  std::size_t field;                           // the work field a set text is cut to, NUL included
  std::optional<int> fallback = std::nullopt;  // code of an unmatched text; none: the item keeps its code
  const char *other = nullptr;                 // answer for a code without a text; none: value untouched

  // The code a set stores for text, given the code the item holds.
  template <class Held>
  int code(std::string_view text, Held &&held) const {
    if (auto c = enum_code(table, cut(text, field))) return *c;
    return fallback ? *fallback : held();
  }
};

// A get reads the code into a zeroed local (a code 2 read of an unset item
// gives the store's -1) and answers its text. A set stores the text's code;
// an unmatched text without a fallback writes back the code the item held,
// read with code 1 (0 when unset); then the flags. Returns 0.
inline int enumeration(const Store &s, int set, void *v, unsigned csid, const Enumeration &e, Codes code,
                       const Flags &then) {
  if (!set) {
    if (const char *t = enum_text(e.table, s.get_int(csid, code.read, 0), e.other)) val::put_text(v, t);
    return tr::kOk;
  }
  s.put_int(csid, e.code(val::text(v), [&] { return s.get_int(csid, tr::code::kValue, 0); }), code.write);
  raise(s, then);
  return tr::kOk;
}

}  // namespace kit::item
