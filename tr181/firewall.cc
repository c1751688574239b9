// Firewall: the global firewall switch of the system group, the default and
// log policies and chain switch of the packet filter, and the fields of the
// packet filter's first rule; the rule setters mark the rule row that the
// instance path names. Parameters the router has no item for are stubs.
#include <optional>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

constexpr unsigned kFirewallOff = 0x150509;  // 1 = firewall off: the inverse of Enable
constexpr unsigned kApplyFirewallOff = 0x80150023;
constexpr unsigned kChainEnable = 0xe0007;
constexpr unsigned kDefaultPolicy = 0xe0008;
constexpr unsigned kLogPolicy = 0xe000c;
constexpr unsigned kApplyFilter = 0x800e0003;

// Rule 1 of the rule table, whose columns keep row r at CSID + r - 1.
constexpr unsigned kRuleEnable = 0xe7000;
constexpr unsigned kRuleSourceIp = 0xe7100;
constexpr unsigned kRuleProtocol = 0xe7400;
constexpr unsigned kRuleDestIp = 0xe7500;
constexpr unsigned kRuleDestPorts = 0xe7700;  // "%d-%d"
constexpr unsigned kRuleSchedule = 0xe7800;
constexpr unsigned kRuleDescription = 0xe7900;
constexpr unsigned kRuleSourceIfKind = 0xe7a00;
constexpr unsigned kRuleDestIfKind = 0xe7b00;
constexpr unsigned kRuleSourceIfNumber = 0xe7e00;
constexpr unsigned kRuleDestIfNumber = 0xe7f00;
constexpr unsigned kRuleSourceIpKind = 0x205000;  // 0 any, 1 one address, 2 a range, 3 a group
constexpr unsigned kRuleDestIpKind = 0x205050;
constexpr unsigned kRulePortFlag = 0x202480;

// Instance marks of rules 1 to 80: 0x2050a0 + n - 1. Below and above them
// lie the address kinds of rule 80 and the items of the next block.
constexpr kit::Rows kRuleMarks{0x2050a0, 80};

// The work fields the ACS's texts are cut to, NUL counted.
constexpr std::size_t kEnumField = 10;
constexpr std::size_t kAddressField = 16;
constexpr int kDescriptionField = 200;
constexpr int kPortsField = 32;

constexpr kit::EnumRow kPolicies[] = {{"Accept", 0}, {"Drop", 1}};

// Interface texts as one code of their kind (0 any, 1 LAN port, 2 WAN) and
// number; "any" also in two other spellings.
constexpr int interface_code(int kind, int number) { return kind * 16 + number; }
constexpr kit::EnumRow kInterfaces[] = {
    {"any", interface_code(0, 0)},  {"Any", interface_code(0, 0)},  {"ANY", interface_code(0, 0)},
    {"LAN1", interface_code(1, 1)}, {"LAN2", interface_code(1, 2)}, {"LAN3", interface_code(1, 3)},
    {"LAN4", interface_code(1, 4)}, {"WAN1", interface_code(2, 1)}, {"WAN2", interface_code(2, 2)},
    {"WAN3", interface_code(2, 3)},
};

struct InterfaceItems {
  unsigned kind, number;
};
constexpr InterfaceItems kSourceIf{kRuleSourceIfKind, kRuleSourceIfNumber};
constexpr InterfaceItems kDestIf{kRuleDestIfKind, kRuleDestIfNumber};

struct AddressItems {
  unsigned address, kind;
};
constexpr AddressItems kSourceAddress{kRuleSourceIp, kRuleSourceIpKind};
constexpr AddressItems kDestAddress{kRuleDestIp, kRuleDestIpKind};

// The instance mark of the rule row that instance path element 0 names.
struct Mark {
  unsigned csid;
  int row;
  void write(const kit::Store &s) const { s.mark(csid, row, code::kValue); }
};
std::optional<Mark> rule_mark(const int *path) {
  int n = kit::instance(path, 0);
  if (auto csid = kRuleMarks.csid(n)) return Mark{*csid, n};
  return std::nullopt;
}

// A number exchanged unchanged; a set raises the packet-filter flag.
int filter_int(int set, void *v, unsigned csid) {
  return kit::item::integer(kit::shared(), set, v, csid, code::kValue, {{kApplyFilter, 1, code::kValue}});
}

// A number of rule 1; a set writes the mark, the field, then the flag.
int rule_int(int set, void *v, int *path, unsigned csid) {
  if (!set) return filter_int(set, v, csid);
  auto mark = rule_mark(path);
  if (!mark) return tr::kFail;
  mark->write(kit::shared());
  return filter_int(set, v, csid);
}

// The rule's source or destination interface: a set of the stored value
// writes nothing; an unknown text leaves both items but marks and applies.
int rule_interface(int set, void *v, int *path, const InterfaceItems &items) {
  std::optional<Mark> mark;
  if (set && !(mark = rule_mark(path))) return tr::kFail;
  auto s = kit::shared();
  int kind = s.get_int(items.kind, code::kValue);
  int number = s.get_int(items.number, code::kValue);
  bool known = kind >= 0 && kind < 16 && number >= 0 && number < 16;
  if (!set) {
    if (const char *t = known ? kit::enum_text(kInterfaces, interface_code(kind, number), nullptr) : nullptr)
      kit::val::put_text(v, t);
    return tr::kOk;
  }
  if (auto c = kit::enum_code(kInterfaces, kit::cut(kit::val::text(v), kEnumField))) {
    if (known && *c == interface_code(kind, number)) return tr::kOk;
    s.put_int(items.kind, *c / 16, code::kValue);
    s.put_int(items.number, *c % 16, code::kValue);
  }
  mark->write(s);
  s.apply(kApplyFilter, code::kValue);
  return tr::kOk;
}

// The rule's source or destination address. A set first resets the address
// kind to one address; a text that is no dotted address stores 0.0.0.0.
int rule_address(int set, void *v, int *path, const AddressItems &items) {
  auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::format_ipv4(s.get_ipv4(items.address, code::kValue)));
    return tr::kOk;
  }
  auto mark = rule_mark(path);
  if (!mark) return tr::kFail;
  if (s.get_int(items.kind, code::kValue) != 0) s.put_int(items.kind, 0, code::kValue);
  s.put_ipv4_strict(items.address, kit::cut(kit::val::text(v), kAddressField));
  mark->write(s);
  s.apply(kApplyFilter, code::kValue);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev181_Firewall_Enable(int set, void *v, int *) {
  auto invert = [](int x) { return x == 0 ? 1 : x == 1 ? 0 : x; };
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, invert(s.get_int(kFirewallOff, code::kValue)));
    return tr::kOk;
  }
  s.put_int(kFirewallOff, invert(kit::val::get_int(v)), code::kValue);
  s.apply(kApplyFirewallOff, code::kValue);
  return tr::kOk;
}

// Any stored code other than 0 reads as "Drop". A set of the stored policy
// writes nothing; an unknown text stores no code but still applies.
TR_EXPORT int dev181_Firewall_Level_DefaultPolicy(int set, void *v, int *) {
  auto s = kit::shared();
  int stored = s.get_int(kDefaultPolicy, code::kValue);
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kPolicies, stored == 0 ? 0 : 1));
    return tr::kOk;
  }
  if (auto c = kit::enum_code(kPolicies, kit::cut(kit::val::text(v), kEnumField))) {
    if (*c == stored) return tr::kOk;
    s.put_int(kDefaultPolicy, *c, code::kValue);
  }
  s.apply(kApplyFilter, code::kValue);
  return tr::kOk;
}

TR_EXPORT int dev181_Firewall_Level_DefaultLogPolicy(int set, void *v, int *) { return filter_int(set, v, kLogPolicy); }
TR_EXPORT int dev181_Firewall_Chain_Enable(int set, void *v, int *) { return filter_int(set, v, kChainEnable); }

TR_EXPORT int dev181_Firewall_Chain_Rule_Enable(int set, void *v, int *p) { return rule_int(set, v, p, kRuleEnable); }
TR_EXPORT int dev181_Firewall_Chain_Rule_Protocol(int set, void *v, int *p) { return rule_int(set, v, p, kRuleProtocol); }
TR_EXPORT int dev181_Firewall_Chain_Rule_sche(int set, void *v, int *p) { return rule_int(set, v, p, kRuleSchedule); }
TR_EXPORT int dev181_Firewall_Chain_Rule_SouInterf(int set, void *v, int *p) { return rule_interface(set, v, p, kSourceIf); }
TR_EXPORT int dev181_Firewall_Chain_Rule_DestInterf(int set, void *v, int *p) { return rule_interface(set, v, p, kDestIf); }
TR_EXPORT int dev181_Firewall_Chain_Rule_SouIP(int set, void *v, int *p) { return rule_address(set, v, p, kSourceAddress); }
TR_EXPORT int dev181_Firewall_Chain_Rule_DestIP(int set, void *v, int *p) { return rule_address(set, v, p, kDestAddress); }

TR_EXPORT int dev181_Firewall_Chain_Rule_Description(int set, void *v, int *p) {
  auto s = kit::shared();
  char field[kDescriptionField];
  if (!set) {
    s.get_text(kRuleDescription, field, sizeof field, code::kValue);
    kit::val::put_text(v, field);
    return tr::kOk;
  }
  auto mark = rule_mark(p);
  if (!mark) return tr::kFail;
  kit::copy_field(field, sizeof field, kit::val::text(v));
  mark->write(s);
  s.put_text(kRuleDescription, field, code::kValue);
  s.apply(kApplyFilter, code::kValue);
  return tr::kOk;
}

// One destination port, kept as a range of that port alone; a get answers
// the range's first port (0 when the text does not start with a number).
// The set clears the rule's port flag first; it marks no row.
TR_EXPORT int dev181_Firewall_Chain_Rule_DestPort(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    char ports[kPortsField];
    s.get_text(kRuleDestPorts, ports, sizeof ports, code::kText);
    kit::val::put_int(v, kit::parse_int(ports));
    return tr::kOk;
  }
  if (s.get_int(kRulePortFlag, code::kValue) != 0) s.put_int(kRulePortFlag, 0, code::kValue);
  int port = kit::val::get_int(v);
  s.put_text(kRuleDestPorts, (std::to_string(port) + "-" + std::to_string(port)).c_str(), code::kValue);
  s.apply(kApplyFilter, code::kValue);
  return tr::kOk;
}

#define FIREWALL_READ_ONLY(X)                                                                   \
  X(dev181_Firewall_Type) X(dev181_Firewall_Version) X(dev181_Firewall_LastChange)              \
  X(dev181_Firewall_LevelNum) X(dev181_Firewall_ChainNum) X(dev181_Firewall_Level_Chain)        \
  X(dev181_Firewall_Chain_Creator) X(dev181_Firewall_Chain_RuleNum)                             \
  X(dev181_Firewall_Chain_Rule_Status) X(dev181_Firewall_Chain_Rule_CreationDate)
#define FIREWALL_ACCEPT_ALL(X)                                                                  \
  X(dev181_Firewall_Config) X(dev181_Firewall_AdvancedLevel) X(dev181_Firewall_Level_Alias)      \
  X(dev181_Firewall_Level_Name) X(dev181_Firewall_Level_Description) X(dev181_Firewall_Level_Order) \
  X(dev181_Firewall_Level_PortMapEnabled) X(dev181_Firewall_Chain_Alias) X(dev181_Firewall_Chain_Name) \
  X(dev181_Firewall_Chain_Rule_Order) X(dev181_Firewall_Chain_Rule_Alias)                       \
  X(dev181_Firewall_Chain_Rule_Target) X(dev181_Firewall_Chain_Rule_TargetChain)               \
  X(dev181_Firewall_Chain_Rule_Log) X(dev181_Firewall_Chain_Rule_ExpiryDate)                   \
  X(dev181_Firewall_Chain_Rule_SouInterfExclude) X(dev181_Firewall_Chain_Rule_SouAllInterf)     \
  X(dev181_Firewall_Chain_Rule_DestInterfExclude) X(dev181_Firewall_Chain_Rule_DestAllInterf)   \
  X(dev181_Firewall_Chain_Rule_IPVersion) X(dev181_Firewall_Chain_Rule_DestMask)               \
  X(dev181_Firewall_Chain_Rule_DestIPExclude) X(dev181_Firewall_Chain_Rule_SouMask)            \
  X(dev181_Firewall_Chain_Rule_SouIPExclude) X(dev181_Firewall_Chain_Rule_ProtocolExclude)     \
  X(dev181_Firewall_Chain_Rule_DestPortRangeMax) X(dev181_Firewall_Chain_Rule_DestPortExclude) \
  X(dev181_Firewall_Chain_Rule_SourcePort) X(dev181_Firewall_Chain_Rule_SourcePortRangeMax)    \
  X(dev181_Firewall_Chain_Rule_SourcePortExclude) X(dev181_Firewall_Chain_Rule_DSCP)           \
  X(dev181_Firewall_Chain_Rule_DSCPExclude)

FIREWALL_READ_ONLY(TR_STUB_READ_ONLY)
FIREWALL_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
