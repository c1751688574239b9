// IPv6, routing and router advertisement under TR-181 names: the IPv6
// enable and WAN connection type, the static-routing switch, two routing
// items and the first row of the router's BGP neighbour table; the fixed
// lifetimes and the stubs.
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr181/ip_routing.h"
#include "tr181/store_items.h"

namespace {

namespace code = tr::code;
using tr181::Item;

constexpr unsigned kApplyIpv6 = 0x80900010;
constexpr unsigned kApplyRouting = 0x80130002;
constexpr Item kIpv6Enable{0x900000, kApplyIpv6, code::kValue, code::kRaw, code::kRaw};
constexpr Item kStaticRouting{0x130002, kApplyRouting, code::kValue, code::kRaw, code::kRaw};
constexpr Item kRoutingItem50{0x130050, kApplyRouting, code::kValue, code::kRaw, code::kRaw};
constexpr Item kRoutingItem51{0x130051, kApplyRouting, code::kValue, code::kRaw, code::kRaw};
// BGP neighbour row r at 0x132fff + r (enable), 0x1330ff + r (address),
// 0x1331ff + r (identifier); these handlers keep row 1.
constexpr Item kBgpEnable{0x133000, kApplyRouting, code::kValue, code::kRaw, code::kRaw};
constexpr Item kBgpAddress{0x133100, kApplyRouting, code::kValue, code::kValue, code::kRaw};
constexpr Item kBgpIdentifier{0x133200, kApplyRouting, code::kValue, code::kRaw, code::kRaw};

// The IPv6 mode item keeps the WAN connection type shifted left by 8 bits;
// type 6 is kept as 0x700, and a stored 0x600 also answers 6.
constexpr unsigned kIpv6Mode = 0x900001;
constexpr unsigned kIpv6Mode6rd = 0x700;
constexpr unsigned kType6rd = 6;
constexpr unsigned kModeShift = 8;

int int_item(const Item &it, int set, void *v) { return tr181::int_item(kit::shared(), it, set, v); }

}  // namespace

TR_EXPORT int dev181_IP_IPv6Enable(int set, void *v, int *) { return int_item(kIpv6Enable, set, v); }
TR_EXPORT int dev181_Routing_Router_IPv4Forward_Enable(int set, void *v, int *) {
  return int_item(kStaticRouting, set, v);
}
TR_EXPORT int dev181_RouterAdvertisement_Enable(int set, void *v, int *) { return int_item(kRoutingItem50, set, v); }
TR_EXPORT int dev181_RA_IS_Enable(int set, void *v, int *) { return int_item(kBgpEnable, set, v); }
TR_EXPORT int dev181_RA_IS_MaxRtrAdvInterval(int set, void *v, int *) { return int_item(kRoutingItem51, set, v); }
TR_EXPORT int dev181_RA_IS_MinRtrAdvInterval(int set, void *v, int *) { return int_item(kBgpIdentifier, set, v); }

// The BGP neighbour address.
TR_EXPORT int dev181_RA_IS_ManualPrefixes(int set, void *v, int *) {
  return tr181::dotted_item(kit::shared(), kBgpAddress, set, v);
}

// Unsigned shifts: a logical shift right on the get, and a shift left on the
// set that drops the high bits instead of overflowing.
TR_EXPORT int dev181_IP_WANConnectionType(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    unsigned mode = static_cast<unsigned>(s.get_int(kIpv6Mode, code::kValue));
    kit::val::put_uint(v, mode == kIpv6Mode6rd ? kType6rd : mode >> kModeShift);
    return tr::kOk;
  }
  unsigned type = kit::val::get_uint(v);
  unsigned mode = type == kType6rd ? kIpv6Mode6rd : type << kModeShift;
  s.put_int(kIpv6Mode, static_cast<int>(mode), code::kRaw);
  s.apply(kApplyIpv6, code::kRaw);
  return tr::kOk;
}

TR181_IP_CONST_TEXT(TR_STUB_CONST_TEXT)
TR181_IP_READ_ONLY(TR_STUB_READ_ONLY)
TR181_IP_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
TR181_ROUTING_READ_ONLY(TR_STUB_READ_ONLY)
TR181_ROUTING_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
TR181_NEIGHBOR_DISCOVERY_READ_ONLY(TR_STUB_READ_ONLY)
TR181_NEIGHBOR_DISCOVERY_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
TR181_ROUTER_ADVERTISEMENT_READ_ONLY(TR_STUB_READ_ONLY)
TR181_ROUTER_ADVERTISEMENT_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
