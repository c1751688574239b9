// Packet filter: rules of store group 0x0E that match traffic by interface,
// source and destination address, destination port, protocol and schedule.
#include <optional>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "extensions/firewall/filter_items.h"
#include "extensions/firewall/filter_list.h"

namespace {

namespace code = tr::code;
using namespace firewall;

// Rules 1 to 80: source types, destination types and marks lie 0x50 apart.
constexpr RuleList kRules{{0x2050a0, 80}, kApplyAppFilter};  // mark + i - 1

constexpr unsigned kRuleEnable = 0xe7000;
constexpr unsigned kProtocol = 0xe7400;
constexpr unsigned kDestPort = 0xe7700;
constexpr unsigned kSchedule = 0xe7800;
constexpr unsigned kRuleName = 0xe7900;

// The two type bases are 0x50, or 80, apart, which is exactly the rule count, and 0x205050 + 0x50
// is the first mark at 0x2050a0. A larger rule count would therefore make these columns run into
// one another.
constexpr IpColumns kSource{.type = 0x205000, .specific = 0xe7100, .range = 0xe7200, .group = 0xe8100};
constexpr IpColumns kDest{.type = 0x205050, .specific = 0xe7500, .range = 0xe7600, .group = 0xe8200};

constexpr int kNameField = 200;
constexpr int kPortField = 32;
constexpr std::size_t kAddressField = 16;
constexpr std::size_t kInterfaceField = 10;

// An interface is a zone (0 any, 1 LAN, 2 WAN) and a port.
struct Interface {
  // Both members are column bases, not values; interface combines them with the rule number to
  // reach the two items that together hold one interface.
  unsigned zone, port;
};
constexpr Interface kFrom{0xe7a00, 0xe7e00};
constexpr Interface kTo{0xe7b00, 0xe7f00};

struct InterfaceRow {
  const char *text;
  int zone, port;
};
// The first row of a pair is its answer.
constexpr InterfaceRow kInterfaces[] = {
    {"any", 0, 0},  {"Any", 0, 0},  {"ANY", 0, 0},  {"LAN1", 1, 1}, {"LAN2", 1, 2},
    {"LAN3", 1, 3}, {"LAN4", 1, 4}, {"WAN1", 2, 1}, {"WAN2", 2, 2}, {"WAN3", 2, 3},
};

// Exact, case-sensitive match: "LAN1" gives the row 1, 1, while "lan1" or an empty text gives
// null, which the caller must test.
const InterfaceRow *interface_of(std::string_view text) {
  for (const auto &r : kInterfaces)
    if (text == r.text) return &r;
  return nullptr;
}
// Zone and port must both match. The pair 0, 0 stops at the first row and reads "any", so a rule
// set with "ANY" reads back in lower case; a pair such as 2, 4 gives null.
const InterfaceRow *interface_of(int zone, int port) {
  for (const auto &r : kInterfaces)
    if (r.zone == zone && r.port == port) return &r;
  return nullptr;
}

// A set of the pair in place writes nothing; an unknown text stores no
// interface but still marks the rule and raises the flag.
int interface(const Interface &items, int set, void *v, const int *path) {
  auto i = kRules.rule(path);
  if (!i) return tr::kFail;
  auto s = kit::shared();
  const unsigned zone_csid = kRules.at(items.zone, *i), port_csid = kRules.at(items.port, *i);
  const int zone = s.get_int(zone_csid, code::kValue), port = s.get_int(port_csid, code::kValue);
  if (!set) {
    // A stored pair outside the table leaves v untouched, yet the get still reports success.
    if (const InterfaceRow *r = interface_of(zone, port)) kit::val::put_text(v, r->text);
    return tr::kOk;
  }
  if (const InterfaceRow *r = interface_of(kit::cut(kit::val::text(v), kInterfaceField))) {
    // This return comes before the mark and the flag, so repeating the current interface causes no
    // apply. Going from LAN1 (1, 1) to LAN3 (1, 3) differs in the port alone and still writes both
    // items.
    if (zone == r->zone && port == r->port) return tr::kOk;
    s.put_int(zone_csid, r->zone, code::kRaw);
    s.put_int(port_csid, r->port, code::kRaw);
  }
  kRules.mark(s, *i);
  kRules.raise(s);
  return tr::kOk;
}

// Strict dotted parse; a text longer than its field is no address. The set
// turns the direction's type back to "Any".
int specific_address(const IpColumns &ip, int set, void *v, const int *path) {
  auto i = kRules.rule(path);
  if (!i) return tr::kFail;
  auto s = kit::shared();
  const unsigned csid = kRules.at(ip.specific, *i);
  if (!set) {
    kit::val::put_text(v, kit::format_ipv4(s.get_ipv4(csid, code::kValue)));
    return tr::kOk;
  }
  const unsigned type_csid = kRules.at(ip.type, *i);
  // The type is written only when it isn't 0 already. A type set earlier for this direction is
  // lost here, even when the address text turns out to be invalid.
  if (s.get_int(type_csid, code::kValue) != 0) s.put_int(type_csid, 0, code::kRaw);
  const std::string_view text = kit::val::text(v);
  // Range and group of the same direction are emptied so that they don't linger beside the new
  // specific address; the other direction's columns stay as they are.
  s.put_text(kRules.at(ip.range, *i), "", code::kText);
  s.put_text(kRules.at(ip.group, *i), "", code::kText);
  const kit::Ipv4 address = text.size() < kAddressField ? kit::ipv4_strict_or_zero(text) : kit::Ipv4{};
  s.put_ipv4(csid, address, code::kRaw);
  kRules.mark(s, *i);
  kRules.raise(s);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_Firewall_f_RuleName(int set, void *v, int *path) { return rule_text(kRules, kRuleName, kNameField, set, v, path); }
TR_EXPORT int devorvo_Firewall_DestPort_ud(int set, void *v, int *path) { return rule_text(kRules, kDestPort, kPortField, set, v, path); }
TR_EXPORT int devorvo_Firewall_f_Protocol(int set, void *v, int *path) { return rule_int(kRules, kProtocol, set, v, path); }
TR_EXPORT int devorvo_Firewall_f_TimeSchedule(int set, void *v, int *path) { return rule_int(kRules, kSchedule, set, v, path); }
TR_EXPORT int devorvo_Firewall_f_RuleEnable(int set, void *v, int *path) { return rule_int(kRules, kRuleEnable, set, v, path); }

// Both directions share one function and differ only in their item bases.
TR_EXPORT int devorvo_Firewall_f_FromInterface(int set, void *v, int *path) { return interface(kFrom, set, v, path); }
TR_EXPORT int devorvo_Firewall_f_ToInterface(int set, void *v, int *path) { return interface(kTo, set, v, path); }

TR_EXPORT int devorvo_f_SourceIPType(int set, void *v, int *path) { return ip_type(kRules, kSource, set, v, path); }
TR_EXPORT int devorvo_f_DestIPType(int set, void *v, int *path) { return ip_type(kRules, kDest, set, v, path); }
TR_EXPORT int devorvo_Firewall_f_SourceIPSpecific(int set, void *v, int *path) { return specific_address(kSource, set, v, path); }
TR_EXPORT int devorvo_Firewall_f_DestIPSpecific(int set, void *v, int *path) { return specific_address(kDest, set, v, path); }
TR_EXPORT int devorvo_f_SourceIPRange(int set, void *v, int *path) { return ip_text(kRules, kSource, IpText::kRange, set, v, path); }
TR_EXPORT int devorvo_f_SourceIPGroup(int set, void *v, int *path) { return ip_text(kRules, kSource, IpText::kGroup, set, v, path); }
TR_EXPORT int devorvo_f_DestIPRange(int set, void *v, int *path) { return ip_text(kRules, kDest, IpText::kRange, set, v, path); }
TR_EXPORT int devorvo_f_DestIPGroup(int set, void *v, int *path) { return ip_text(kRules, kDest, IpText::kGroup, set, v, path); }
