/*
 * Reads and writes the source columns of a filter rule for whichever table the caller passes. The
 * IP type, range and group go straight to shared helpers. The other handlers turn the path into a
 * rule number, failing when there is none; a get then answers from the store, and a set writes its
 * column, marks the rule and raises the list's flag last. Setting a specific address or the MAC
 * type can also clear columns that compete with the new choice.
 */
#include "extensions/firewall/source_columns.h"

#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/value.h"

namespace firewall {
namespace {

namespace code = tr::code;

enum MacType { kAnyMac = 0, kSpecificMac = 1, kMacGroup = 2 };
// Tested in this order; the first text of a code is its answer.
constexpr kit::EnumRow kMacTypes[] = {{"Any", kAnyMac},          {"0", kAnyMac},
                                      {"Specific MAC Address", kSpecificMac}, {"1", kSpecificMac},
                                      {"MAC Address-based Group", kMacGroup}, {"2", kMacGroup}};

// The answer of a cleared address; a set of it stores the cleared address.
constexpr std::string_view kCleared = "Any";

}  // namespace

int source_ip_type(const SourceTable &t, int set, void *v, const int *path) { return ip_type(t.list, t.ip, set, v, path); }
int source_ip_range(const SourceTable &t, int set, void *v, const int *path) {
  return ip_text(t.list, t.ip, IpText::kRange, set, v, path);
}
int source_ip_group(const SourceTable &t, int set, void *v, const int *path) {
  return ip_text(t.list, t.ip, IpText::kGroup, set, v, path);
}

// Lenient dotted parse: missing parts are 0, so "Any" is 0.0.0.0 as well.
int source_specific_ip(const SourceTable &t, int set, void *v, const int *path) {
  auto i = t.list.rule(path);
  if (!i) return tr::kFail;
  auto s = kit::shared();
  const unsigned csid = t.list.at(t.ip.specific, *i);
  if (!set) {
    const kit::Ipv4 ip = s.get_ipv4(csid, code::kValue);
    kit::val::put_text(v, ip.zero() ? std::string(kCleared) : kit::format_ipv4(ip));
    return tr::kOk;
  }
  const kit::Ipv4 ip = kit::ipv4_lenient(kit::val::text(v));
  s.put_text(t.list.at(t.ip.range, *i), "", code::kText);
  s.put_text(t.list.at(t.ip.group, *i), "", code::kText);
  t.list.mark(s, *i, t.address_mark_code);
  s.put_ipv4(csid, ip, code::kRaw);
  t.list.raise(s);
  return tr::kOk;
}

int source_mac_type(const SourceTable &t, int set, void *v, const int *path) {
  auto i = t.list.rule(path);
  if (!i) return tr::kFail;
  auto s = kit::shared();
  const unsigned type_csid = t.list.at(t.mac_type, *i);
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kMacTypes, s.get_int(type_csid, code::kSigned, -1), ""));
    return tr::kOk;
  }
  // Unknown text falls back to 0 and so clears the most: type 0 empties the group and zeroes the
  // address, "1" empties only the group, and "2" clears neither.
  const int type = kit::enum_code(kMacTypes, kit::cut(kit::val::text(v), kTypeField)).value_or(kAnyMac);
  const bool clear_group = type != kMacGroup, clear_address = type == kAnyMac;
  auto clear_the_group = [&] {
    if (clear_group) s.put_text(t.list.at(t.mac_group, *i), "", code::kText);
  };
  // At most one of the two calls runs; the table's flag decides only whether the group is emptied
  // before or after the address is zeroed.
  if (t.group_cleared_first) clear_the_group();
  if (clear_address) s.put_mac(t.list.at(t.mac_address, *i), kit::Mac{}, code::kMac);
  if (!t.group_cleared_first) clear_the_group();
  t.list.mark(s, *i);
  s.put_int(type_csid, type, code::kRaw);
  t.list.raise(s);
  return tr::kOk;
}

// MAC parse: missing parts are 0; "Any" is the cleared address.
int source_specific_mac(const SourceTable &t, int set, void *v, const int *path) {
  auto i = t.list.rule(path);
  if (!i) return tr::kFail;
  auto s = kit::shared();
  const unsigned csid = t.list.at(t.mac_address, *i);
  if (!set) {
    const kit::Mac mac = s.get_mac(csid, code::kValue);
    // cleared_mac is tested first because it may be null, and a string must not be built from a
    // null pointer.
    kit::val::put_text(v, t.cleared_mac && mac.zero() ? std::string(t.cleared_mac) : kit::format_mac(mac));
    return tr::kOk;
  }
  const std::string_view text = kit::val::text(v);
  const kit::Mac mac = text == kCleared ? kit::Mac{} : kit::mac_of(text);
  s.put_text(t.list.at(t.mac_group, *i), "", code::kText);
  // The mark is written once, before or after the address as the table demands, and with the
  // table's own code, which the MAC type and group sets don't pass.
  if (t.mark_before_mac) t.list.mark(s, *i, t.address_mark_code);
  s.put_mac(csid, mac, code::kMac);
  if (!t.mark_before_mac) t.list.mark(s, *i, t.address_mark_code);
  t.list.raise(s);
  return tr::kOk;
}

int source_mac_group(const SourceTable &t, int set, void *v, const int *path) {
  auto i = t.list.rule(path);
  if (!i) return tr::kFail;
  auto s = kit::shared();
  const unsigned csid = t.list.at(t.mac_group, *i);
  char buf[kTextField];
  if (!set) {
    s.get_text(csid, buf, kTextField, code::kText);
    kit::val::put_text(v, buf);
    return tr::kOk;
  }
  kit::copy_field(buf, kTextField, kit::val::text(v));
  // Only the group is written; the MAC type and specific address keep their values, whereas a
  // specific MAC set empties the group.
  s.put_text(csid, buf, code::kText);
  t.list.mark(s, *i);
  t.list.raise(s);
  return tr::kOk;
}

}  // namespace firewall
