#include "tr098/wan/connection.h"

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
  s.write(csid, block, sizeof block, tr::code::kValue);
  s.apply(kRoutingApply, tr::code::kRaw);
  return tr::kOk;
}

DnsPair dns_pair(std::string_view text) {
  std::size_t comma = text.find(',');
  DnsPair d;
  d.first = kit::ipv4_lenient(text.substr(0, comma));
  if (comma != std::string_view::npos) d.second = kit::ipv4_lenient(text.substr(text.rfind(',') + 1));
  return d;
}

}  // namespace wan::conn
