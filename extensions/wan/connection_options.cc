// The options a WAN has under every connection type: the DNS servers, the
// MTU and NAT, kept in the group of the connection type (dynamic IP 0x35,
// static IP 0x11, PPPoE 0x04, PPTP 0x05, L2TP 0x06, cellular 0x1e); the
// alias address and the WAN's priority (group 0x01); IPv4/IPv6 dual stack
// (group 0x90); and the router-wide load balance (group 0x01).
#include <optional>
#include <span>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/wan/wan_model.h"

namespace {

using namespace wan;
namespace code = tr::code;

constexpr unsigned kIpv6Apply = 0x80900010;
constexpr unsigned kLoadBalanceApply = 0x8001004a;
constexpr unsigned kLoadBalance = 0x1000e;

// Integers are read with code 1 and written with code 0.
int int_setting(const kit::Store &st, int set, void *v, unsigned item, const kit::Flags &then) {
  return kit::item::zeroed_integer(st, set, v, item, kit::item::kValueRaw, then);
}

// DNS servers: a dynamic-IP WAN shows the servers it was given and takes
// none; PPPoE and static IP keep their own. A set raises the primary WAN's
// flag for every WAN.
constexpr unsigned kGivenDns1 = 0x80010005;
constexpr unsigned kGivenDns2 = 0x80010006;
constexpr Route kPrimaryDns[] = {
    {kDynamicIp, {kGivenDns1, kGivenDns1}, {0, 0}},
    {kPppoe, {0x40700, 0x40701}, {kPrimaryApply, kPrimaryApply}},
    {kStaticIp, {0x110004, 0x110140}, {kPrimaryApply, kPrimaryApply}},
};
constexpr Route kSecondaryDns[] = {
    {kDynamicIp, {kGivenDns2, kGivenDns2}, {0, 0}},
    {kPppoe, {0x40800, 0x40801}, {kPrimaryApply, kPrimaryApply}},
    {kStaticIp, {0x110005, 0x110150}, {kPrimaryApply, kPrimaryApply}},
};

// A type without an item answers 0.0.0.0 and stores nothing.
int dns(int set, void *v, const int *path, Routes routes) {
  auto st = kit::shared();
  auto w = modelled(st, path);
  if (auto rc = unreached(w, v, Empty::kText)) return *rc;
  const Route *r = route_of(routes, conn_type(st, w.type));
  const Row row = w.row();
  if (!set) {
    kit::Ipv4 ip;
    if (r) ip = st.get_ipv4(r->item[row], code::kValue);
    kit::val::put_text(v, kit::format_ipv4(ip));
    return tr::kOk;
  }
  const kit::Ipv4 ip = kit::ipv4_lenient(kit::val::text(v), kit::kDottedChars);
  if (r && r->flag[row]) st.put_ipv4(r->item[row], ip, code::kValue);
  st.apply(kPrimaryApply);
  return tr::kOk;
}

// MTU and NAT: an item per connection type and row; a cellular module of
// any other connection type keeps its own (+ m).
struct ConnItem {
  int conn;
  unsigned item[2];  // primary row, secondary row
};
struct ConnSetting {
  std::span<const ConnItem> items;
  unsigned cellular;  // + m
  int conn_code;      // value type code of the connection-type read
  bool inverted;      // the item keeps the inverse of the value
};
constexpr ConnItem kMtuItems[] = {
    {kDynamicIp, {0x35009, 0x35170}}, {kStaticIp, {0x110009, 0x110170}}, {kPppoe, {0x40a00, 0x40a01}},
    {kPptp, {0x50a00, 0x50a01}},      {kL2tp, {0x60a00, 0x62a00}},
};
constexpr ConnItem kNatItems[] = {
    {kDynamicIp, {0x3500f, 0x351c0}}, {kStaticIp, {0x11000f, 0x110160}}, {kPppoe, {0x4000f, 0x40010}},
    {kPptp, {0x50002, 0x50020}},      {kL2tp, {0x60003, 0x60030}},
};
constexpr ConnSetting kMtu{kMtuItems, 0x1e20b0, code::kValue, false};
constexpr ConnSetting kNat{kNatItems, 0x1e2170, code::kSigned, true};

std::optional<unsigned> conn_item(const ConnSetting &s, const Wan &w, int c) {
  for (const auto &i : s.items)
    if (i.conn == c) return i.item[w.row()];
  if (is_cellular(w.type)) return s.cellular + static_cast<unsigned>(cell_module(w.type));
  return std::nullopt;
}

// NAT on and off swap 0 and 1; any other number is kept as it is.
std::optional<int> inverse(int x) {
  if (x == 0 || x == 1) return 1 - x;
  return std::nullopt;
}

// A WAN without an item answers 0; a set of it raises only the WAN's flag.
int conn_setting(int set, void *v, const Wan &w, const kit::Store &st, const ConnSetting &s) {
  if (auto rc = unreached(w, v, Empty::kInt)) return *rc;
  auto item = conn_item(s, w, conn_type(st, w.type, s.conn_code));
  if (!set) {
    const int stored = item ? st.get_int(*item, code::kValue, 0) : 0;
    if (!s.inverted || !item) kit::val::put_int(v, stored);
    else if (auto shown = inverse(stored)) kit::val::put_int(v, *shown);
    return tr::kOk;
  }
  int value = kit::val::get_int(v);
  if (s.inverted) value = inverse(value).value_or(value);
  if (item) st.put_int(*item, value, code::kRaw);
  st.apply(w.apply());
  return tr::kOk;
}

// The alias address: the primary WAN's, and one item every other WAN shares;
// its enable and the priority have a row per physical type.
constexpr TypeRows kAliasEnable{0x10220, 0x10620};
constexpr unsigned kAliasIp[2] = {0x10221, 0x10630};
constexpr unsigned kDualStack = 0x900004;
constexpr TypeRows kPriority{0x1000c, 0x10130};

}  // namespace

TR_EXPORT int devorvo_WANPPP_PrimaryDNS(int set, void *v, int *path) { return dns(set, v, path, kPrimaryDns); }
TR_EXPORT int devorvo_WANPPP_SecondaryDNS(int set, void *v, int *path) { return dns(set, v, path, kSecondaryDns); }

// The MTU handler finds the WAN by the Multi-WAN flag, NAT by T alone.
TR_EXPORT int devorvo_WANIP_MaxMTUSize(int set, void *v, int *path) {
  auto st = kit::shared();
  return conn_setting(set, v, modelled(st, path), st, kMtu);
}
TR_EXPORT int devorvo_WANIP_NATEnabled(int set, void *v, int *path) {
  auto st = kit::shared();
  return conn_setting(set, v, typed(st, path), st, kNat);
}

TR_EXPORT int devorvo_WANIP_WANIPAliasEn(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = typed(st, path);
  if (auto rc = unreached(w, v, Empty::kInt)) return *rc;
  return int_setting(st, set, v, *kAliasEnable.item(w.type), {{w.apply()}});
}

TR_EXPORT int devorvo_WANIP_WANIPAliasIP(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = typed(st, path);
  if (auto rc = unreached(w, v, Empty::kText)) return *rc;
  return kit::item::ipv4(st, set, v, kAliasIp[w.row()], kit::item::kValueRaw, {{w.apply()}}, kit::kWholeText);
}

TR_EXPORT int devorvo_WANIP_IPv6DualStackEn(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = typed(st, path);
  if (auto rc = unreached(w, v, Empty::kInt)) return *rc;
  return int_setting(st, set, v, kDualStack, {{w.apply()}, {kIpv6Apply}});
}

// Both keep the one load-balance item.
TR_EXPORT int devorvo_LoadBalance_en(int set, void *v, int *) {
  return int_setting(kit::shared(), set, v, kLoadBalance, {{kLoadBalanceApply}});
}
TR_EXPORT int devorvo_LoadBalanceStrategy(int set, void *v, int *) {
  return int_setting(kit::shared(), set, v, kLoadBalance, {{kLoadBalanceApply}});
}

TR_EXPORT int devorvo_Priority(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = modelled(st, path);
  if (auto rc = unreached(w, v, Empty::kInt)) return *rc;
  return int_setting(st, set, v, *kPriority.item(w.type), {{kLoadBalanceApply}});
}
