#include "tr181/store_items.h"

#include "base/codec.h"
#include "base/value.h"

namespace tr181 {

namespace {
// The longest dotted text taken from the ACS.
constexpr std::size_t kDottedChars = 19;
}  // namespace

int int_item(const kit::Store &s, const Item &it, int set, void *value) {
  if (!set) {
    s.read(it.csid, value, 4, it.read_code);
    return tr::kOk;
  }
  s.put_int(it.csid, kit::val::get_int(value), it.write_code);
  s.apply(it.flag, it.flag_code);
  return tr::kOk;
}

int dotted_item(const kit::Store &s, const Item &it, int set, void *value) {
  if (!set) {
    kit::val::put_text(value, kit::format_ipv4(s.get_ipv4(it.csid, it.read_code)));
    return tr::kOk;
  }
  s.put_ipv4(it.csid, kit::ipv4_lenient(kit::val::text(value), kDottedChars), it.write_code);
  s.apply(it.flag, it.flag_code);
  return tr::kOk;
}

}  // namespace tr181
