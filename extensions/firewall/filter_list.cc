/*
 * Turns one get or set of a firewall rule column into store reads and writes. The functions that
 * take a path resolve the rule first and fail before touching the store or the value when it lies
 * outside the list. A set raises the apply flag last, once the columns it changes are written.
 */
#include "extensions/firewall/filter_list.h"

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/value.h"

namespace firewall {
namespace {

namespace code = tr::code;

enum IpType { kAny = 0, kSpecific = 1, kRange = 2, kGroup = 3 };
constexpr kit::EnumRow kIpTypes[] = {
    {"Any", kAny}, {"Specific IP Address", kSpecific}, {"IP Range", kRange}, {"IP Address-based Group", kGroup}};

}  // namespace

int rule_int(const RuleList &list, unsigned base, int set, void *v, const int *path, bool marked, int code) {
  auto i = list.rule(path);
  if (!i) return tr::kFail;
  auto s = kit::shared();
  // Rule 1 sits at the base itself, so rule 3 of the enable column 0xe0020 is item 0xe0022.
  const unsigned csid = list.at(base, *i);
  if (!set) {
    s.read(csid, v, 4, code::kValue);
    return tr::kOk;
  }
  // With marked false, as for the application switches, the rule's instance mark stays as it was.
  if (marked) list.mark(s, *i);
  s.put_int(csid, kit::val::get_int(v), code);
  list.raise(s, code);
  return tr::kOk;
}

int rule_text(const RuleList &list, unsigned base, int field, int set, void *v, const int *path,
              const char *empty_answer) {
  auto i = list.rule(path);
  if (!i) return tr::kFail;
  auto s = kit::shared();
  const unsigned csid = list.at(base, *i);
  char buf[kTextField];
  // The buffer holds kTextField bytes, so a larger field would let the read or the copy run past
  // its end.
  if (field > kTextField) field = kTextField;
  if (!set) {
    s.get_text(csid, buf, field, code::kText);
    kit::val::put_text(v, empty_answer && !buf[0] ? empty_answer : buf);
    return tr::kOk;
  }
  kit::copy_field(buf, static_cast<std::size_t>(field), kit::val::text(v));
  list.mark(s, *i);
  s.put_text(csid, buf, code::kText);
  list.raise(s);
  return tr::kOk;
}

int list_int(unsigned csid, unsigned apply, int set, void *v) {
  return kit::item::integer(kit::shared(), set, v, csid, kit::item::kValueRaw, {{apply}});
}

int ip_type(const RuleList &list, const IpColumns &ip, int set, void *v, const int *path) {
  auto i = list.rule(path);
  if (!i) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    // The fallback of -1 matches no row of the table, so an item without a value answers the empty
    // text and not "Any".
    kit::val::put_text(v, kit::enum_text(kIpTypes, s.get_int(list.at(ip.type, *i), code::kSigned, -1), ""));
    return tr::kOk;
  }
  const int type = kit::enum_code(kIpTypes, kit::cut(kit::val::text(v), kTypeField)).value_or(kAny);
  // "IP Range" gives type 2: the specific address is zeroed and the group emptied, while the range
  // text stays. "Any" clears all three.
  if (type != kSpecific) s.put_ipv4(list.at(ip.specific, *i), kit::Ipv4{}, code::kRaw);
  if (type != kRange) s.put_text(list.at(ip.range, *i), "", code::kText);
  if (type != kGroup) s.put_text(list.at(ip.group, *i), "", code::kText);
  list.mark(s, *i);
  s.put_int(list.at(ip.type, *i), type, code::kRaw);
  list.raise(s);
  return tr::kOk;
}

int ip_text(const RuleList &list, const IpColumns &ip, IpText which, int set, void *v, const int *path) {
  auto i = list.rule(path);
  if (!i) return tr::kFail;
  const unsigned own = list.at(which == IpText::kRange ? ip.range : ip.group, *i);
  auto s = kit::shared();
  char buf[kTextField];
  if (!set) {
    s.get_text(own, buf, kTextField, code::kText);
    kit::val::put_text(v, buf);
    return tr::kOk;
  }
  // Only one of the two texts survives a set, so writing a range drops an earlier group and the
  // reverse.
  const unsigned other = list.at(which == IpText::kRange ? ip.group : ip.range, *i);
  s.put_ipv4(list.at(ip.specific, *i), kit::Ipv4{}, code::kRaw);
  s.put_text(other, "", code::kText);
  kit::copy_field(buf, kTextField, kit::val::text(v));
  s.put_text(own, buf, code::kText);
  list.mark(s, *i);
  list.raise(s);
  return tr::kOk;
}

}  // namespace firewall
