// The two item shapes of the TR-181 settings handlers: a 4-byte integer
// and an IPv4 value exchanged as dotted text, each followed on a set by the
// integer 1 into its group's apply flag. The value type codes vary per
// handler, so each item names its own.
#pragma once
#include "base/store.h"

namespace tr181 {

struct Item {
  unsigned csid;
  unsigned flag;    // apply flag written after the item
  int read_code;    // get
  int write_code;   // set: the item
  int flag_code;    // set: the apply flag
};

// Get answers the stored integer (an absent item leaves the value as it
// was); set stores the value, then raises the flag. Returns 0.
int int_item(const kit::Store &s, const Item &it, int set, void *value);
// Get answers "%u.%u.%u.%u"; set takes the text cut to 19 characters through
// the lenient dotted parse (missing parts 0, the empty text 0.0.0.0), then
// raises the flag. Returns 0.
int dotted_item(const kit::Store &s, const Item &it, int set, void *value);

}  // namespace tr181
