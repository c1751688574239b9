// WANPPPConnection and its Stats: the PPPoE, PPTP and L2TP WAN items of
// the WAN row or of the WANPPPConnection instance (1 PPPoE, 2 PPTP,
// 3 L2TP), the run-time states and addresses of the WAN daemons, single
// items of the routing group, the tunnel address choice of a multi-WAN
// router, and the "br0" counters of /proc/net/dev.
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/netdev.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/tunnel_address.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr098/wan/connection.h"
#include "tr098/wan/wan_rules.h"

namespace {

namespace code = tr::code;
using namespace wan::conn;
using wan::kPrimaryConnType;
using wan::RowTable;

constexpr unsigned kPppoeState = 0x80040700;
constexpr unsigned kPptpState = 0x80050700;
constexpr unsigned kPppoeUptime = 0x80040100;
constexpr unsigned kPppoeRemote = 0x40300;
constexpr unsigned kPppoeName = 0x40600;
constexpr int kPppoeNameLen = 256;
constexpr unsigned kPppoeConnectMode = 0x40900;
constexpr unsigned kPppoeNat = 0x4000f;
constexpr unsigned kPppoeDns1 = 0x40700, kPppoeDns2 = 0x40800;
constexpr unsigned kIdleTimes[] = {0x40b00, 0x50b00, 0x60b00};  // by WANPPPConnection instance
constexpr unsigned kWanVlanId = 0x932001;
constexpr unsigned kAlias = 0x130011;              // 20-byte text
constexpr unsigned kDnsOverride = 0x130010;
constexpr unsigned kWarnDelay = 0x132100;
constexpr unsigned kDslMac = 0x410005;
constexpr unsigned kWanApply = 0x80010009;         // the primary WAN's
constexpr unsigned kLanAddress = 0x10004;
constexpr unsigned kLanAddressFlag = 0x3650f0;     // 1: a multi-WAN router answers its LAN address
constexpr unsigned kPrimaryWanAddress = 0x80010002;

// WANPPPConnection instances 1 to 3 stand for PPPoE, PPTP and L2TP.
constexpr int kPppConnections = 3;
constexpr int kPppoeConnection = 1;

// Buffers of the credentials and the service name, NUL included.
constexpr int kUserLen = 54;
constexpr int kPasswordLen = 24;
constexpr int kServiceNameLen = 32;
constexpr std::size_t kRouteProtocolBuffer = 8;

// Credentials by the row's connection type; other types use the primary
// PPPoE items whatever the row.
struct Credentials {
  int type;
  RowTable user, password;
};
constexpr Credentials kCredentials[] = {
    {kPppoe, {0x40100, 0x40100}, {0x40200, 0x40200}},
    {kPppoa, {0x40100, 0x40100}, {0x40200, 0x40200}},
    {kPptp, {0x50100, 0x50100}, {0x50200, 0x50200}},
    {kL2tp, {0x620ff, 0x60100}, {0x621ff, 0x60200}},
};
constexpr unsigned kOtherUser = 0x40100, kOtherPassword = 0x40200;

// Connect modes of the trigger by the row's connection type; the fixed
// item serves other types, the multi-WAN rows of the other range and the
// single-WAN primary reached through connection device 1.
struct ConnectMode {
  int type;
  RowTable mode;
};
constexpr ConnectMode kConnectModeTables[] = {
    {kPppoe, {0x40900, 0x40900}}, {kPppoa, {0x40900, 0x40900}}, {kPptp, {0x50900, 0x50900}},
    {kL2tp, {0x628ff, 0x60900}},  {kDynamicIp, {0x3517f, 0x35180}},
};
constexpr unsigned kFixedConnectMode = 0x40912;

constexpr kit::EnumRow kTriggers[] = {{"OnDemand", 0}, {"AlwaysOn", 1}, {"Manual", 2}, {"OnFailOver", 3}};
// A set knows the first three.
constexpr kit::EnumTable kTriggerSets{kTriggers, 3};
constexpr kit::EnumRow kTransports[] = {{"Dynamic IP Address", kDynamicIp}, {"Static IP Address", kStaticIp},
                                        {"PPP over Ethernet", kPppoe},    {"PPTP", kPptp},
                                        {"L2TP", kL2tp}};
constexpr kit::EnumRow kRouteProtocols[] = {{"Disable", 0}, {"RIP v1", 1}, {"RIP v2", 2}};
constexpr RowTable kServiceNames{0x40600, 0x40600};

// The WANPPPConnection instance's item of a list, instance 1 first.
std::optional<unsigned> by_connection(const int *path, std::span<const unsigned> items) {
  int c = kit::instance(path, 2);
  if (c < 1 || c > static_cast<int>(items.size())) return std::nullopt;
  return items[static_cast<std::size_t>(c - 1)];
}

// The WAN row of the credentials and the trigger, with its connection type.
struct PppRow {
  wan::ConnRow r;
  int type;
};
std::optional<PppRow> ppp_row(const int *path) {
  wan::ConnRow r = wan::wan_row(wan::Form::kConnType, path);
  auto item = wan::kConnTypeTable.csid(r);
  if (!item) return std::nullopt;
  return PppRow{r, kit::shared().get_int(*item)};
}

std::optional<unsigned> credential_item(const PppRow &p, RowTable Credentials::*table, unsigned other) {
  for (const auto &c : kCredentials)
    if (c.type == p.type) return (c.*table).csid(p.r);
  return other;
}

std::optional<unsigned> connect_mode_item(const PppRow &p) {
  if (p.r.range == wan::Range::kOther || p.r.first_device) return kFixedConnectMode;
  for (const auto &m : kConnectModeTables)
    if (m.type == p.type) return m.mode.csid(p.r);
  return kFixedConnectMode;
}

// A text item stored only when the value differs from it: cut to size - 1
// characters and written with its NUL. A secret answers the empty text.
int changed_text(int set, void *v, unsigned csid, int size, int write_code, bool secret = false) {
  if (!set && secret) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  auto s = kit::shared();
  std::string stored = s.text(csid, size, code::kText);
  if (!set) {
    kit::val::put_text(v, stored);
    return tr::kOk;
  }
  std::string_view want = kit::val::text(v);
  if (want == stored) return tr::kOk;
  s.put_text(csid, std::string(kit::cut(want, static_cast<std::size_t>(size))).c_str(), write_code);
  return tr::kOk;
}

int credential(int set, void *v, const int *path, RowTable Credentials::*table, unsigned other, int size,
               bool secret) {
  auto row = ppp_row(path);
  auto item = row ? credential_item(*row, table, other) : std::nullopt;
  if (!item) return tr::kFail;
  return changed_text(set, v, *item, size, code::kRaw, secret);
}

// The WANPPPConnection instance's item of a list; another instance answers
// and stores nothing. A set raises the primary WAN's flag in every case.
int per_connection(int set, void *v, const int *path, std::span<const unsigned> items) {
  auto item = by_connection(path, items);
  auto s = kit::shared();
  if (!set) {
    if (item) kit::val::put_int(v, s.get_int(*item));
    return tr::kOk;
  }
  if (item) s.put_int(*item, kit::val::get_int(v), code::kRaw);
  s.apply(kWanApply, code::kRaw);
  return tr::kOk;
}

int counter(int set, void *v, int column) {
  if (set) return tr::kOk;
  if (auto n = kit::netdev::counter("br0", column)) kit::val::put_uint(v, *n);
  return tr::kOk;
}

}  // namespace

// Instances 1 to 3 are the PPPoE, PPTP and L2TP connections; the store is
// not read. The whole integer is written.
TR_EXPORT int dev_WANPPP_Enable(int set, void *v, int *path) {
  if (set) return tr::kOk;
  int c = kit::instance(path, 2);
  kit::val::put_int(v, c >= 1 && c <= kPppConnections ? 1 : 0);
  return tr::kOk;
}

TR_EXPORT int dev_WANPPP_Alias(int set, void *v, int *) { return routing_text(set, v, kAlias); }

TR_EXPORT int dev_WANPPP_ConnectionStatus(int set, void *v, int *) {
  if (set) return tr::kFail;
  auto s = kit::shared();
  unsigned state;
  switch (s.get_int(kPrimaryConnType)) {
    case kPppoe:
    case kPppoa: state = kPppoeState; break;
    case kPptp: state = kPptpState; break;
    default: kit::val::put_text(v, "Unconfigured"); return tr::kOk;
  }
  int code = s.get_int(kWanState) == kAuthFailure ? kDisconnected : s.get_int(state);
  if (const char *t = kit::enum_text(kStateTexts, code, nullptr)) kit::val::put_text(v, t);
  return tr::kOk;
}

TR_EXPORT int dev_WANPPP_LastConnectionError(int set, void *v, int *) {
  if (set) return tr::kFail;
  auto s = kit::shared();
  int type = s.get_int(kPrimaryConnType);
  if (type != kPppoe && type != kPppoa) {
    kit::val::put_text(v, "ERROR_NOT_ENABLED_FOR_INTERNET");
    return tr::kOk;
  }
  int code = s.get_int(kWanState) == kAuthFailure ? kAuthFailure : s.get_int(kPppoeState);
  if (const char *t = kit::enum_text(kPppStateErrors, code, nullptr)) kit::val::put_text(v, t);
  return tr::kOk;
}

TR_EXPORT int dev_WANPPP_ConnectionType(int set, void *v, int *) {
  return connect_mode(set, v, kPppoeConnectMode, code::kRaw);
}

TR_EXPORT int dev_WANPPP_Name(int set, void *v, int *) {
  return kit::item::text(kit::shared(), set, v, kPppoeName, kPppoeNameLen, {code::kText, code::kRaw}, {});
}

TR_EXPORT int dev_WANPPP_Uptime(int set, void *v, int *) {
  return kit::item::read_only_zeroed(kit::shared(), set, v, kPppoeUptime);
}

TR_EXPORT int dev_WANPPP_IdleDisconnectTime(int set, void *v, int *path) {
  return per_connection(set, v, path, kIdleTimes);
}
TR_EXPORT int dev_WANPPP_NATEnabled(int set, void *v, int *path) {
  static constexpr unsigned kNat[] = {kPppoeNat};
  return per_connection(set, v, path, kNat);
}

TR_EXPORT int dev_WANPPP_WarnDisconnectDelay(int set, void *v, int *) {
  return int_item(set, v, kWarnDelay, kRoutingApply);
}
TR_EXPORT int dev_WANPPP_X_QUENT_COM_VLANID(int set, void *v, int *) { return int_item(set, v, kWanVlanId, kWanApply); }
TR_EXPORT int dev_WANPPP_DNSOverrideAllowed(int set, void *v, int *) {
  return int_item(set, v, kDnsOverride, kRoutingApply);
}

TR_EXPORT int dev_WANPPP_Username(int set, void *v, int *path) {
  return credential(set, v, path, &Credentials::user, kOtherUser, kUserLen, false);
}
TR_EXPORT int dev_WANPPP_Password(int set, void *v, int *path) {
  return credential(set, v, path, &Credentials::password, kOtherPassword, kPasswordLen, true);
}

// The connect mode of the row as a trigger. A set stores a known, changed
// code and raises the link-type flag of the row in every case.
TR_EXPORT int dev_WANPPP_ConnectionTrigger(int set, void *v, int *path) {
  auto row = ppp_row(path);
  auto item = row ? connect_mode_item(*row) : std::nullopt;
  if (!item) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kTriggers, s.get_int(*item), "UnKnown"));
    return tr::kOk;
  }
  if (auto c = kit::enum_code(kTriggerSets, kit::val::text(v)); c && *c != s.get_int(*item))
    s.put_int(*item, *c, code::kRaw);
  s.apply(wan::link_apply_flag(row->r), code::kRaw);
  return tr::kOk;
}

// The WAN address, on a multi-WAN router the LAN address or the TR-069
// WAN's, which a connected tunnel replaces.
TR_EXPORT int dev_WANPPP_ExternalIPAddress(int set, void *v, int *) {
  if (set) return tr::kFail;
  auto s = kit::shared();
  kit::Ipv4 addr;
  auto load = [&](std::optional<unsigned> csid) {
    if (csid) s.read(*csid, addr.b.data(), 4, code::kValue);
  };
  if (!wan::wan_is_multi()) {
    load(kPrimaryWanAddress);
  } else if (s.get_int(kLanAddressFlag) == 1) {
    load(kLanAddress);
  } else {
    load(wan::wan_address_csid(wan::wan_tr069_type()));
    kit::tunnel::choose(s, addr);
  }
  kit::val::put_text(v, kit::format_ipv4(addr));
  return tr::kOk;
}

TR_EXPORT int dev_WANPPP_RemoteIPAddress(int set, void *v, int *) {
  if (set) return tr::kFail;
  kit::val::put_text(v, kit::format_ipv4(kit::shared().get_ipv4(kPppoeRemote)));
  return tr::kOk;
}

// PPPoE's two servers; only the PPPoE connection has a first one.
TR_EXPORT int dev_WANPPP_DNSServers(int set, void *v, int *path) {
  const bool pppoe = kit::instance(path, 2) == kPppoeConnection;
  auto s = kit::shared();
  if (!set) {
    std::string first = kit::format_ipv4(pppoe ? s.get_ipv4(kPppoeDns1) : kit::Ipv4{});
    kit::val::put_textf(v, "%s,%s", first.c_str(), kit::format_ipv4(s.get_ipv4(kPppoeDns2)).c_str());
    return tr::kOk;
  }
  DnsPair d = dns_pair(kit::val::text(v));
  if (pppoe) s.put_ipv4(kPppoeDns1, d.first, code::kRaw);
  s.put_ipv4(kPppoeDns2, d.second, code::kRaw);
  s.apply(kWanApply, code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_WANPPP_MACAddress(int set, void *v, int *) {
  if (set) return tr::kOk;
  kit::val::put_text(v, kit::format_mac(kit::shared().get_mac(kDslMac, code::kMac)));
  return tr::kOk;
}

TR_EXPORT int dev_WANPPP_TransportType(int set, void *v, int *) {
  if (set) return tr::kOk;
  kit::val::put_text(v, kit::enum_text(kTransports, kit::shared().get_int(kPrimaryConnType), "DHCP"));
  return tr::kOk;
}

// The kind form alone, whatever the multi-WAN flag holds.
TR_EXPORT int dev_WANPPP_PPPoEServiceName(int set, void *v, int *path) {
  auto item = kServiceNames.csid(wan::wan_single_row(wan::Form::kKind, path));
  if (!item) return tr::kFail;
  return changed_text(set, v, *item, kServiceNameLen, code::kText);
}

// An unknown text stores nothing; the routing flag goes up in every case.
TR_EXPORT int dev_WANPPP_RouteProtocolRx(int set, void *v, int *) {
  return kit::item::enumerated(kit::shared(), set, v, kRipMode, kRouteProtocols, kRouteProtocolBuffer, code::kValue,
                               code::kRaw, {{kRoutingApply}});
}

TR_EXPORT int dev_WANPPP_Stats_EthernetBytesSent(int set, void *v, int *) {
  return counter(set, v, kit::netdev::kTxBytes);
}
TR_EXPORT int dev_WANPPP_Stats_EthernetBytesReceived(int set, void *v, int *) {
  return counter(set, v, kit::netdev::kRxBytes);
}
TR_EXPORT int dev_WANPPP_Stats_EthernetPacketsSent(int set, void *v, int *) {
  return counter(set, v, kit::netdev::kTxPackets);
}
TR_EXPORT int dev_WANPPP_Stats_EthernetPacketsReceived(int set, void *v, int *) {
  return counter(set, v, kit::netdev::kRxPackets);
}

TR_STUB_CONST_TEXT(dev_WANPPP_PossibleConnectionTypes, "IP_Routed, DHCP, PPPoE, PPTP, L2TP", tr::kOk)
TR_STUB_CONST_INT(dev_WANPPP_CurrentMRUSize, 1, tr::kFail)
TR_STUB_CONST_TEXT(dev_WANPPP_PPPoEACName, "", tr::kOk)

#define PPP_ACCEPT_ALL(X)                       \
  X(dev_WANPPP_AutoDisconnectTime)              \
  X(dev_WANPPP_RSIPAvailable)                   \
  X(dev_WANPPP_PPPEncryptionProtocol)           \
  X(dev_WANPPP_PPPCompressionProtocol)          \
  X(dev_WANPPP_PPPAuthenticationProtocol)       \
  X(dev_WANPPP_MaxMRUSize)                      \
  X(dev_WANPPP_DNSEnabled)                      \
  X(dev_WANPPP_MACAddressOverride)              \
  X(dev_WANPPP_PPPLCPEcho)                      \
  X(dev_WANPPP_PPPLCPEchoRetry)
PPP_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
