// Handler shape over one store item that keeps an enumeration as its code,
// where every text has a code: a text outside the table stores the table's
// default code.
#pragma once
#include <cstddef>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace kit::item {

// The texts of an enumeration, the work field a set text is cut to (bytes
// with the NUL) and the code of a text that matches no row.
struct Choice {
  EnumTable table;
  std::size_t field;
  int fallback;

  int code(std::string_view text) const { return enum_code(table, cut(text, field)).value_or(fallback); }
};

// A get answers the text of the stored code, the empty text for a code
// without one (an unset item included); a set stores the text's code and
// raises the flags. Returns 0.
inline int choice(const Store &s, int set, void *v, unsigned csid, const Choice &c, Codes code, const Flags &then) {
  if (!set) {
    val::put_text(v, enum_text(c.table, s.get_int(csid, code.read, -1)));
    return tr::kOk;
  }
  s.put_int(csid, c.code(val::text(v)), code.write);
  raise(s, then);
  return tr::kOk;
}

}  // namespace kit::item
