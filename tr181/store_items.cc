/*
 * Maps each Item onto a shared item shape, using the caller's store; then() turns the item's flag
 * fields into the one-entry list written after a set.
 */
#include "tr181/store_items.h"

#include "base/item_shapes.h"

namespace tr181 {

namespace {
kit::Flags then(const Item &it) { return {{it.flag, 1, it.flag_code}}; }
}  // namespace

int int_item(const kit::Store &s, const Item &it, int set, void *value) {
  return kit::item::integer(s, set, value, it.csid, {it.read_code, it.write_code}, then(it));
}

int dotted_item(const kit::Store &s, const Item &it, int set, void *value) {
  return kit::item::ipv4(s, set, value, it.csid, {it.read_code, it.write_code}, then(it));
}

}  // namespace tr181
