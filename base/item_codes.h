// Handler shapes over one store item, as in item_shapes.h, for the items
// that are read with one value type code and written with another. A get
// of an item that cannot be read answers what a zeroed value holds.
#pragma once
#include <cstddef>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace kit::item {

// Value type codes of a read and of a write.
struct Codes {
  int read = tr::code::kValue;
  int write = tr::code::kRaw;
};
// The common pair: reads with code 1, writes with code 0.
inline constexpr Codes kValueRaw{};

// A 4-byte integer answered and written unchanged.
inline int integer(const Store &s, int set, void *v, unsigned csid, Codes c, const Flags &then) {
  if (!set) {
    val::put_int(v, s.get_int(csid, c.read, 0));
    return tr::kOk;
  }
  s.put_int(csid, val::get_int(v), c.write);
  raise(s, then);
  return tr::kOk;
}

// An IPv4 value exchanged as "%u.%u.%u.%u", set by the lenient dotted parse
// of at most max_len characters.
inline int ipv4(const Store &s, int set, void *v, unsigned csid, Codes c, const Flags &then,
                std::size_t max_len = tr::kTextLimit - 1) {
  if (!set) {
    val::put_text(v, format_ipv4(s.get_ipv4(csid, c.read)));
    return tr::kOk;
  }
  s.put_ipv4(csid, ipv4_lenient(val::text(v), max_len), c.write);
  raise(s, then);
  return tr::kOk;
}

}  // namespace kit::item
