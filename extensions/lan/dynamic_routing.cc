// Dynamic routing: the master switch, the OSPF router ID and authentication,
// the BGP router ID, and three lists in the routing group: OSPF areas
// (ospf_rule_index), BGP networks and BGP neighbours (both bgp_rule_index).
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/value.h"
#include "extensions/lan/routing.h"
#include "extensions/lan/vendor_list.h"

namespace {

namespace code = tr::code;
using lan::Mark;

int ospf_rule_index = 1;
int bgp_rule_index = 1;

// Each list holds rows 1 to 64: the neighbour marks end where the area marks
// begin, and the area and network marks would reach other lists' marks
// (0x20267F, 0x2029A0) further on.
constexpr int kRows = 64;
constexpr lan::List kAreas{&ospf_rule_index, {0x2025C0, kRows}};
constexpr lan::List kNetworks{&bgp_rule_index, {0x202940, kRows}};
constexpr lan::List kNeighbours{&bgp_rule_index, {0x202580, kRows}};

constexpr unsigned kDynamicOff = 0x130006;  // 0 on, 1 off
constexpr unsigned kOspfRouterId = 0x130014;
constexpr unsigned kAuthType = 0x130015;
constexpr unsigned kAuthId = 0x130016;
constexpr unsigned kAuthKey = 0x130017;
constexpr unsigned kBgpRouterId = 0x130054;

// Row n at base + (n - 1).
constexpr unsigned kAreaEnable = 0x132100;
constexpr unsigned kAreaSubnet = 0x132200;
constexpr unsigned kAreaId = 0x132300;
constexpr unsigned kNetworkEnable = 0x133300;
constexpr unsigned kNetworkSubnet = 0x133400;
constexpr unsigned kNeighbourEnable = 0x133000;
constexpr unsigned kNeighbourIp = 0x133100;
constexpr unsigned kNeighbourId = 0x133200;

constexpr int kTextField = 256;
constexpr std::size_t kAreaSubnetField = 20;
constexpr std::size_t kAuthLabelField = 30;

constexpr kit::Flags kApply{{lan::kRoutingApply}};
constexpr lan::Writes kRowTail{Mark::kFirst, kApply};

constexpr kit::EnumRow kAuthTypes[] = {{"None", 0}, {"Text", 1}, {"MD5", 2}};

int area(int set, void *v, int *p, unsigned base, const lan::Form &f) { return lan::column(kAreas, set, v, p, base, f, kRowTail); }
int network(int set, void *v, int *p, unsigned base, const lan::Form &f) {
  return lan::column(kNetworks, set, v, p, base, f, kRowTail);
}
int neighbour(int set, void *v, int *p, unsigned base, const lan::Form &f) {
  return lan::column(kNeighbours, set, v, p, base, f, kRowTail);
}
int setting(int set, void *v, unsigned csid, const lan::Form &f) { return lan::single(set, v, csid, f, kApply); }

}  // namespace

// The item holds the inverse: 1 means dynamic routing is off.
TR_EXPORT int devorvo_DR_DyRoutEn(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, s.get_int(kDynamicOff, code::kValue) == 1 ? 0 : 1);
    return tr::kOk;
  }
  s.put_int(kDynamicOff, kit::val::get_int(v) == 1 ? 0 : 1, code::kRaw);
  kit::raise(s, kApply);
  return tr::kOk;
}

TR_EXPORT int dev_DR_OSPFRouterID(int set, void *v, int *) { return setting(set, v, kOspfRouterId, lan::kDotted); }
TR_EXPORT int dev_DR_BGPRouterID(int set, void *v, int *) { return setting(set, v, kBgpRouterId, lan::kDotted); }
TR_EXPORT int dev_DR_AuthenticationID(int set, void *v, int *) { return setting(set, v, kAuthId, lan::integer()); }
// The key is never answered.
TR_EXPORT int dev_DR_AuthenticationKey(int set, void *v, int *) {
  return kit::item::secret(kit::shared(), set, v, kAuthKey, kTextField, code::kText, kApply);
}

// "None", "Text" or "MD5"; any other text is refused. A stored code without
// a label leaves the value untouched.
TR_EXPORT int dev_DR_Authentication(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    if (const char *t = kit::enum_text(kAuthTypes, s.get_int(kAuthType, code::kValue), nullptr)) kit::val::put_text(v, t);
    return tr::kOk;
  }
  auto type = kit::enum_code(kAuthTypes, kit::cut(kit::val::text(v), kAuthLabelField));
  if (!type) return tr::kBadValue;
  s.put_int(kAuthType, *type, code::kRaw);
  kit::raise(s, kApply);
  return tr::kOk;
}

TR_EXPORT int devorvo_OSPFRule_Member(int set, void *v, int *) { return lan::member(kAreas, set, v); }
TR_EXPORT int devorvo_BGPRule_Member(int set, void *v, int *) { return lan::member(kNetworks, set, v); }

TR_EXPORT int devorvo_OSPF_AreaID(int set, void *v, int *p) { return area(set, v, p, kAreaId, lan::kDotted); }
TR_EXPORT int devorvo_OSPF_AreaEnable(int set, void *v, int *p) { return area(set, v, p, kAreaEnable, lan::integer()); }

// A 20-byte field, NUL-padded: read with code 1, written whole.
TR_EXPORT int devorvo_OSPF_AreaSubnet(int set, void *v, int *p) {
  auto n = lan::take_row(kAreas, p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  unsigned csid = lan::at(kAreaSubnet, *n);
  char field[kAreaSubnetField] = {};
  if (!set) {
    s.get_text(csid, field, sizeof field, code::kValue);
    kit::val::put_text(v, field);
    return tr::kOk;
  }
  kit::copy_field(field, sizeof field, kit::val::text(v));
  lan::row_set(s, kAreas, *n, kRowTail, [&] { s.write(csid, field, sizeof field, code::kText); });
  return tr::kOk;
}

TR_EXPORT int devorvo_BGP_NetworkSubnet(int set, void *v, int *p) {
  return network(set, v, p, kNetworkSubnet, lan::text(kTextField));
}
TR_EXPORT int devorvo_BGP_NetworkEn(int set, void *v, int *p) { return network(set, v, p, kNetworkEnable, lan::integer()); }
TR_EXPORT int devorvo_BGP_NeighborIP(int set, void *v, int *p) { return neighbour(set, v, p, kNeighbourIp, lan::kDotted); }
TR_EXPORT int devorvo_BGP_NeighborID(int set, void *v, int *p) { return neighbour(set, v, p, kNeighbourId, lan::integer()); }
TR_EXPORT int devorvo_BGP_NeighborEnable(int set, void *v, int *p) {
  return neighbour(set, v, p, kNeighbourEnable, lan::integer());
}
