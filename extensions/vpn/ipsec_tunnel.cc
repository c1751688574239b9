// IPsec tunnel identity and addressing: enable and status, name,
// interface, operation mode, scenario, encapsulation, keep-alive, the
// subnets with their four extra pairs, full tunnel and remote gateway, over
// the tunnel rows of group 0x70. The scenario moves a static instance to
// the dynamic-VPN row (row 0) and back to a free static row.
#include <span>

#include "base/codec.h"
#include "base/value.h"
#include "extensions/vpn/ipsec_rows.h"

using namespace ipsec;

namespace {

namespace code = tr::code;

constexpr int kKeepAliveItem = 36;
constexpr Value kKeepAliveText{Value::kText, kKeepAliveItem};

// Extra subnet tables: entry k of row r at table + 10 * (r - 1) + (k - 1).
constexpr unsigned kExtraLocalSubnet = 0x70A40A;
constexpr unsigned kExtraLocalNetmask = 0x70A60A;
constexpr unsigned kExtraRemoteSubnet = 0x70A80A;
constexpr unsigned kExtraRemoteNetmask = 0x70AA0A;

// The static handlers know the WAN rows; the dynamic ones the LAN and VLANs too.
constexpr kit::EnumRow kInterfaces[] = {{"WAN1", 0}, {"WAN2", 1}, {"WAN3", 2},   {"WAN4", 3},
                                        {"LAN", 30}, {"VLAN1", 31}, {"VLAN2", 32}, {"VLAN3", 33}};
constexpr std::size_t kWanInterfaces = 4;
constexpr Enum kStaticInterfaces{std::span(kInterfaces).first(kWanInterfaces), "WAN1", std::nullopt, code::kSigned,
                                true};
constexpr Enum kDynamicInterfaces{kInterfaces, "WAN1", std::nullopt, code::kSigned, true};
constexpr Enum kEncapsulationNames{kEncapsulations, nullptr, std::nullopt};

constexpr int kSiteToSite = 0;
constexpr int kHostToHostCode = 3;
constexpr int kDynamicVpn = 4;
constexpr kit::EnumRow kScenarios[] = {
    {"Site to Site", 0}, {"Site to Host", 1}, {"Host to Site", 2}, {"Host to Host", 3}, {"Dynamic VPN", 4}};
constexpr std::size_t kFixedScenarios = 4;
constexpr Enum kScenarioNames{kScenarios, "", kSiteToSite, code::kSigned};
// The second handler knows the four fixed scenarios and answers
// "Site to Site" for any other code.
constexpr Enum kFixedScenarioNames{std::span(kScenarios).first(kFixedScenarios), "Site to Site", kSiteToSite};

constexpr Field kScenarioField{Family::kStatic, row_item(kScenario), enumeration(kScenarioNames)};
constexpr Field kFixedScenarioField{Family::kStatic, row_item(kScenario), enumeration(kFixedScenarioNames)};

unsigned at(unsigned base, int row) { return base + static_cast<unsigned>(row); }

// The scenario code of a static row and its host-to-host flag, after the
// row binding, then the apply sequence with the secondary flag.
void store_scenario(const kit::Store &s, int instance, int row, int code) {
  bind(s, instance, row);
  s.put_int(at(kScenario, row), code, code::kRaw);
  s.put_int(at(kHostToHost, row), code == kHostToHostCode ? 1 : 0, code::kRaw);
  apply(s, true);
}

// Handlers of row 0's item from the static tree: a set writes only for the
// instance that holds row 0 (slot 0), rewriting its slot.
int row_zero(int set, void *v, const int *path, unsigned base, const Value &val, bool item_first) {
  int instance = kit::instance(path, 0);
  if (!kSlots.has(instance)) return tr::kFail;
  const auto s = kit::shared();
  const unsigned csid = at(base, kDynamicRow);
  if (!set) {
    ipsec_tunnel_row = instance;
    value(s, csid, val, 0, v);
    return tr::kOk;
  }
  int held = s.get_int(kSlots.at(instance), code::kSigned, -1);
  if (held > kLastStaticRow) return tr::kFail;
  ipsec_tunnel_row = instance;
  if (held != kDynamicRow) return tr::kOk;
  if (item_first) value(s, csid, val, 1, v);
  bind(s, instance, kDynamicRow);
  if (!item_first) value(s, csid, val, 1, v);
  apply(s, false);
  return tr::kOk;
}

}  // namespace

// Identity and keep-alive: static handlers, then their dynamic-VPN twins.
#define TUNNEL_FIELDS(X)                                                                                   \
  X(devorvo_Tunnel_Tunnel_en, Family::kStatic, row_item(kTunnelEnable), kInteger)                          \
  X(devorvo_Tunnel_Tunnel_st, Family::kStatic, row_item(kTunnelEnable), kStatus, kIgnored)                 \
  X(devorvo_Tunnel_name, Family::kStatic, row_item(kName), kTextField)                                     \
  X(devorvo_Tunnel_Interface, Family::kStatic, row_item(kInterface), enumeration(kStaticInterfaces))        \
  X(devorvo_Tunnel_OperationMode, Family::kStatic, row_item(kOperationMode), kInteger)                     \
  X(devorvo_Tunnel_EProtocol, Family::kStatic, row_item(kEncapsulation), enumeration(kEncapsulationNames)) \
  X(devorvo_Tunnel_Keepalive_en, Family::kStatic, row_item(kKeepAliveEnable), kInteger, kOpen, kSecondary)  \
  X(devorvo_Tunnel_KEEPALIVE_IP, Family::kStatic, row_item(kKeepAliveAddress), kKeepAliveText)             \
  X(devorvo_Tunnel_KEEPALIVE_TIME, Family::kStatic, row_item(kKeepAliveTime), kInteger, kOpen, kSecondary)  \
  X(devorvo_Tunneldy_Tunnel_en, Family::kDynamic, row_item(kTunnelEnable), kInteger)                       \
  X(devorvo_Tunneldy_name, Family::kDynamic, row_item(kName), kTextField)                                  \
  X(devorvo_Tunneldy_Interface, Family::kDynamic, row_item(kInterface), enumeration(kDynamicInterfaces))    \
  X(devorvo_Tunneldy_OperationMode, Family::kDynamic, row_item(kOperationMode), kInteger)                  \
  X(devorvo_Tunneldy_EProtocol, Family::kDynamic, row_item(kEncapsulation), enumeration(kEncapsulationNames))

// Addressing: the static handlers stop on the dynamic-VPN row.
#define SUBNET_FIELDS(X)                                                                                       \
  X(devorvo_Tunneldy_LocalSubnet, Family::kDynamic, row_item(kLocalSubnet), kStrictAddress)                    \
  X(devorvo_Tunneldy_LocalNetmask, Family::kDynamic, row_item(kLocalNetmask), kLenientAddress)                 \
  X(devorvo_Tunnel_LocalSubnet0, Family::kStatic, row_item(kLocalSubnet), kStrictAddress, kRowZero,             \
    Writes{Writes::kFieldFirst})                                                                               \
  X(devorvo_Tunnel_LocalNetmask0, Family::kStatic, row_item(kLocalNetmask), kLenientAddress, kRowZero)         \
  X(devorvo_Tunnel_RemoteSubnet, Family::kStatic, row_item(kRemoteSubnet), kLenientAddress, kRowZero)          \
  X(devorvo_Tunnel_RemoteNetmask, Family::kStatic, row_item(kRemoteNetmask), kLenientAddress, kRowZero)        \
  X(devorvo_Tunnel_RemoteGateway, Family::kStatic, row_item(kRemoteGateway), kTextField, kRowZero)             \
  X(devorvo_Tunnel_FullTunnel, Family::kStatic, row_item(kFullTunnel), kInteger, kRowZero, kSecondary)

// The extra pairs k = 1 to 4, in rows 1 to 51 only.
#define EXTRA_SUBNETS(X, k)                                                                                   \
  X(devorvo_Tunnel_LocalSubnet##k, Family::kStatic, extra(kExtraLocalSubnet, k), kLenientAddress, kRowZero)   \
  X(devorvo_Tunnel_LocalNetmask##k, Family::kStatic, extra(kExtraLocalNetmask, k), kInteger, kRowZero,        \
    kSecondary)                                                                                               \
  X(devorvo_Tunnel_RemoteSubnet##k, Family::kStatic, extra(kExtraRemoteSubnet, k), kLenientAddress, kRowZero) \
  X(devorvo_Tunnel_RemoteNetmask##k, Family::kStatic, extra(kExtraRemoteNetmask, k), kInteger, kRowZero,      \
    kSecondary)

TUNNEL_FIELDS(TR_IPSEC_FIELD)
SUBNET_FIELDS(TR_IPSEC_FIELD)
EXTRA_SUBNETS(TR_IPSEC_FIELD, 1)
EXTRA_SUBNETS(TR_IPSEC_FIELD, 2)
EXTRA_SUBNETS(TR_IPSEC_FIELD, 3)
EXTRA_SUBNETS(TR_IPSEC_FIELD, 4)

// Row 0's local subnet (strict, item before slot) and netmask (lenient,
// slot before item).
TR_EXPORT int devorvo_Tunnel_LocalSubnet(int set, void *v, int *p) {
  return row_zero(set, v, p, kLocalSubnet, kStrictAddress, true);
}
TR_EXPORT int devorvo_Tunnel_LocalNetmask(int set, void *v, int *p) {
  return row_zero(set, v, p, kLocalNetmask, kLenientAddress, false);
}

// "Dynamic VPN" moves the instance to row 0 and sets that row up; the row
// it leaves keeps its fields. Another scenario on row 0 clears row 0's
// name and enable and moves the instance to a free static row. A text
// outside the table is "Site to Site".
TR_EXPORT int devorvo_Tunnel_TunnelScenario(int set, void *v, int *p) {
  if (!set) return field(kScenarioField, set, v, p);
  const auto s = kit::shared();
  auto r = static_row(s, p);
  if (!r) return tr::kFail;
  int scenario = kit::enum_code(kScenarios, kit::val::text(v)).value_or(kSiteToSite);
  if (scenario == kDynamicVpn) {
    ipsec_tunnel_row = r->row;
    if (r->row == kDynamicRow) return tr::kOk;
    bind(s, r->instance, kDynamicRow);
    s.put_int(at(kRowMark, kDynamicRow), kDynamicRow, code::kRaw);
    s.put_int(at(kTunnelEnable, kDynamicRow), 1, code::kRaw);
    s.put_int(at(kScenario, kDynamicRow), kDynamicVpn, code::kRaw);
    apply(s, true);
    return tr::kOk;
  }
  int row = r->row;
  if (r->slot == kDynamicRow) {
    auto free = free_row(s);
    if (!free) return tr::kFail;
    s.put_text(at(kName, kDynamicRow), "", code::kText);
    s.put_int(at(kTunnelEnable, kDynamicRow), 0, code::kRaw);
    row = *free;
  } else if (r->full) {
    return tr::kFail;
  }
  ipsec_tunnel_row = row;
  store_scenario(s, r->instance, row, scenario);
  return tr::kOk;
}

// The fixed scenarios only: an instance on row 0 stays there.
TR_EXPORT int devorvo_Tunneln_TunnelScenario(int set, void *v, int *p) {
  if (!set) return field(kFixedScenarioField, set, v, p);
  const auto s = kit::shared();
  auto r = static_row(s, p);
  if (!r || r->full) return tr::kFail;
  ipsec_tunnel_row = r->row;
  int scenario = kit::enum_code(kFixedScenarioNames.table, kit::val::text(v)).value_or(kSiteToSite);
  store_scenario(s, r->instance, r->row, scenario);
  return tr::kOk;
}

// Row 0 is the dynamic-VPN row whatever the value.
TR_EXPORT int devorvo_Tunneldy_TunnelScenario(int set, void *v, int *) {
  ipsec_tunnel_row = kDynamicRow;
  if (!set) {
    kit::val::put_text(v, "Dynamic VPN");
    return tr::kOk;
  }
  const auto s = kit::shared();
  s.put_int(at(kScenario, kDynamicRow), kDynamicVpn, code::kRaw);
  s.put_int(at(kRowMark, kDynamicRow), kDynamicRow, code::kRaw);
  apply(s, true);
  return tr::kOk;
}
