/*
 * Moves values between the TR-069 handlers and the shared store for both connection kinds. The
 * item functions take get or set as a flag and open the store on each call; dns_pair only parses
 * text. No state is kept between calls.
 */
#include "tr098/wan/connection.h"

#include "base/item_shapes.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace wan::conn {

int routing_text(int set, void *v, unsigned csid) {
  auto s = kit::shared();
  char block[kRoutingTextLen] = {};
  if (!set) {
    s.get_text(csid, block, sizeof block, tr::code::kValue);
    kit::val::put_text(v, block);
    return tr::kOk;
  }
  kit::copy_field(block, sizeof block, kit::val::text(v));
  // Writing all 20 bytes, not just the text, clears the tail of a longer old value.
  s.write(csid, block, sizeof block, tr::code::kValue);
  s.apply(kRoutingApply, tr::code::kRaw);
  return tr::kOk;
}

int connect_mode(int set, void *v, unsigned csid, int write_code) {
  auto s = kit::shared();
  if (set) {
    s.put_int(csid, kit::parse_int(kit::val::text(v)), write_code);
    return tr::kOk;
  }
  if (const char *t = kit::enum_text(kConnectModes, s.get_int(csid), nullptr)) kit::val::put_text(v, t);
  return tr::kOk;
}

int int_item(int set, void *v, unsigned csid, unsigned flag) {
  return kit::item::zeroed_integer(kit::shared(), set, v, csid, kit::item::kValueRaw, {{flag}});
}

DnsPair dns_pair(std::string_view text) {
  std::size_t comma = text.find(',');
  DnsPair d;
  d.first = kit::ipv4_lenient(text.substr(0, comma));
  if (comma != std::string_view::npos) d.second = kit::ipv4_lenient(text.substr(text.rfind(',') + 1));
  return d;
}

}  // namespace wan::conn
