// The item shapes of base/item_shapes.h for items that a get reads with one
// value type code and a set writes with another (most vendor settings read
// with 1 and write with 0). Each shape uses its code on one side only, so
// these pass the side's code on.
#pragma once
#include "base/item_shapes.h"

namespace kit::item {

struct Codes {
  int read;
  int write;
  constexpr int of(int set) const { return set ? write : read; }
};

inline int integer(const Store &s, int set, void *v, unsigned csid, Codes c, const Flags &then) {
  return integer(s, set, v, csid, c.of(set), then);
}
inline int text(const Store &s, int set, void *v, unsigned csid, int size, Codes c, const Flags &then,
                bool secret = false) {
  return text(s, set, v, csid, size, c.of(set), then, secret);
}
inline int secret(const Store &s, int set, void *v, unsigned csid, int size, Codes c, const Flags &then) {
  return text(s, set, v, csid, size, c, then, true);
}
inline int ipv4(const Store &s, int set, void *v, unsigned csid, Codes c, const Flags &then) {
  return ipv4(s, set, v, csid, c.of(set), then);
}

}  // namespace kit::item
