// WANIPConnection and its Stats: the connection type of the WAN row or of
// the primary WAN, the dynamic-IP (DHCP client) and static-IP WAN items,
// the run-time states and addresses of the WAN daemons, the LAN domain
// name, the routing mode, and the TR-069 WAN interface's counters of
// /proc/net/dev.
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/netdev.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr098/wan/connection.h"
#include "tr098/wan/wan_rules.h"

namespace {

namespace code = tr::code;
using namespace wan::conn;
using wan::kPrimaryConnType;

constexpr unsigned kDhcpServerEnable = 0x30001;  // enable target of a dynamic-IP connection
constexpr unsigned kL2tpServerEnable = 0x1b0001;  // enable target of an L2TP connection
constexpr unsigned kDynamicConnectMode = 0x3500a;
constexpr unsigned kDynamicMtu = 0x35009;
constexpr unsigned kDynamicNatOff = 0x3500f;
constexpr unsigned kStaticAddress = 0x110001;
constexpr unsigned kStaticMask = 0x110002;
constexpr unsigned kStaticGateway = 0x110003;
constexpr unsigned kStaticDns1 = 0x110004, kStaticDns2 = 0x110005;
constexpr unsigned kStaticMtu = 0x110009;
constexpr unsigned kStaticNatOff = 0x11000f;
constexpr unsigned kLanDomain = 0x30005;
constexpr int kLanDomainLen = 64;
constexpr unsigned kWanMac = 0x1000f;
constexpr unsigned kDhcpState = 0x80035007;
constexpr unsigned kL2tpState = 0x80060700;
constexpr unsigned kUptime = 0x8001000c;
constexpr unsigned kDynamicMask = 0x80010003, kDynamicGateway = 0x80010004;
constexpr unsigned kDynamicDns1 = 0x80010005, kDynamicDns2 = 0x80010006;
// In place of a dynamic-IP item: the TR-069 WAN's address.
constexpr unsigned kTr069Address = 0;

constexpr int kNameLen = 64;
// Work buffers of the enumeration sets.
constexpr std::size_t kAddressingBuffer = 10;
constexpr std::size_t kRipBuffer = 16;
// A MaxMTUSize set answers this.
constexpr int kMtuStored = 2;

constexpr kit::EnumRow kAddressingTypes[] = {{"DHCP", kDynamicIp}, {"Static", kStaticIp}};
constexpr kit::EnumRow kRipModes[] = {{"Off", 0}, {"RIPv1", 1}, {"RIPv2", 2}};
// The server enable that an Enable set reaches, by connection type.
constexpr struct {
  int type;
  unsigned item;
} kEnableTargets[] = {{kDynamicIp, kDhcpServerEnable}, {kL2tp, kL2tpServerEnable}};
// MaxMTUSize by WANIPConnection instance: 1 dynamic IP, 2 static IP.
constexpr unsigned kMtuItems[] = {kDynamicMtu, kStaticMtu};

int primary_type() { return kit::shared().get_int(kPrimaryConnType); }

// The connection-type item of the row, by the DSL-kind enabling form in the
// single-WAN model (which may raise a row's WAN enable, on gets too).
std::optional<unsigned> row_type_item(const int *path) {
  return wan::kConnTypeTable.csid(wan::wan_row(wan::Form::kDslKindEnabling, path));
}

// The state answered from texts: static IP is connected, dynamic IP has its
// daemon's state, L2TP its client's unless the WAN failed to authenticate;
// other types answer unconfigured. A state without a text leaves the value.
int state_text(int set, void *v, kit::EnumTable texts, const char *unconfigured) {
  if (set) return tr::kFail;
  auto s = kit::shared();
  const char *t = unconfigured;
  switch (s.get_int(kPrimaryConnType)) {
    case kStaticIp: t = kit::enum_text(texts, kConnected, nullptr); break;
    case kDynamicIp: t = kit::enum_text(texts, s.get_int(kDhcpState), nullptr); break;
    case kL2tp: {
      int state = s.get_int(kWanState) == kAuthFailure ? kDisconnected : s.get_int(kL2tpState);
      t = kit::enum_text(texts, state, nullptr);
      break;
    }
    default: break;
  }
  if (t) kit::val::put_text(v, t);
  return tr::kOk;
}

// The NAT-disable item of the primary type; the value is its inverse.
std::optional<unsigned> nat_item(int type) {
  switch (type) {
    case kDynamicIp: return kDynamicNatOff;
    case kStaticIp: return kStaticNatOff;
    default: return std::nullopt;
  }
}
// 0 and 1 swap; other numbers stay.
int invert(int x) { return x == 0 ? 1 : x == 1 ? 0 : x; }

// An address: the dynamic-IP item (or the TR-069 WAN's) or the static-IP
// item on a get; a set reaches the static item only.
int address(int set, void *v, unsigned dynamic_item, unsigned static_item, int write_code) {
  auto s = kit::shared();
  int type = s.get_int(kPrimaryConnType);
  if (set) {
    if (type == kStaticIp) s.put_ipv4(static_item, kit::ipv4_lenient(kit::val::text(v)), write_code);
    return tr::kOk;
  }
  std::optional<unsigned> item;
  if (type == kStaticIp) item = static_item;
  else if (type == kDynamicIp) item = dynamic_item != kTr069Address ? dynamic_item : wan::wan_address_csid(wan::wan_tr069_type());
  else return tr::kOk;
  if (!item) return tr::kFail;
  kit::val::put_text(v, kit::format_ipv4(s.get_ipv4(*item)));
  return tr::kOk;
}

int counter(int set, void *v, int column) { return set ? tr::kOk : wan::tr069_counter(v, column); }

}  // namespace

TR_EXPORT int dev_WANIPConnection_Enable(int set, void *v, int *path) {
  auto item = row_type_item(path);
  if (!item) return tr::kFail;
  auto s = kit::shared();
  int type = s.get_int(*item);
  if (!set) {
    kit::val::put_int(v, type == kDynamicIp || type == kStaticIp || type == kL2tp ? 1 : 0);
    return tr::kOk;
  }
  for (const auto &t : kEnableTargets)
    if (t.type == type) s.put_int(t.item, kit::val::get_int(v), code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_WANIPConnection_ConnectionStatus(int set, void *v, int *) {
  return state_text(set, v, kStateTexts, "Unconfigured");
}
TR_EXPORT int dev_WANIPConnection_LastConnectionError(int set, void *v, int *) {
  return state_text(set, v, kIpStateErrors, "ERROR_NOT_ENABLED_FOR_INTERNET");
}

TR_STUB_CONST_TEXT(dev_WANIPConnection_PossibleConnectionTypes, "IP_Routed", tr::kFail)

// "wan_" and the LAN domain name's first label.
TR_EXPORT int dev_WANIPConnection_Name(int set, void *v, int *) {
  if (set) return tr::kOk;
  char domain[kLanDomainLen];
  kit::shared().get_text(kLanDomain, domain, sizeof domain, code::kText);
  std::string_view label(domain);
  std::string name = "wan_" + std::string(label.substr(0, label.find('.')));
  kit::val::put_text(v, kit::cut(name, kNameLen));
  return tr::kOk;
}

TR_EXPORT int dev_WANIPConnection_Uptime(int set, void *v, int *) {
  return kit::item::read_only_zeroed(kit::shared(), set, v, kUptime);
}

TR_EXPORT int dev_WANIPConnection_NATEnabled(int set, void *v, int *) {
  auto s = kit::shared();
  auto item = nat_item(s.get_int(kPrimaryConnType));
  if (!item) return tr::kOk;
  if (set) {
    s.put_int(*item, invert(kit::val::get_int(v)), code::kRaw);
    return tr::kOk;
  }
  int stored = s.get_int(*item);
  if (stored == 0 || stored == 1) kit::val::put_int(v, invert(stored));
  return tr::kOk;
}

// The row's connection type as DHCP or Static; a set of another text
// writes the type back as it was.
TR_EXPORT int dev_WANIPConnection_AddressingType(int set, void *v, int *path) {
  auto item = row_type_item(path);
  if (!item) return tr::kFail;
  auto s = kit::shared();
  int type = s.get_int(*item);
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kAddressingTypes, type, ""));
    return tr::kOk;
  }
  int chosen = kit::enum_code(kAddressingTypes, kit::cut(kit::val::text(v), kAddressingBuffer)).value_or(type);
  s.put_int(*item, chosen, code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_WANIPConnection_ExternalIPAddress(int set, void *v, int *) {
  return address(set, v, kTr069Address, kStaticAddress, code::kRaw);
}
TR_EXPORT int dev_WANIPConnection_SubnetMask(int set, void *v, int *) {
  return address(set, v, kDynamicMask, kStaticMask, code::kValue);
}
TR_EXPORT int dev_WANIPConnection_DefaultGateway(int set, void *v, int *) {
  return address(set, v, kDynamicGateway, kStaticGateway, code::kValue);
}

TR_EXPORT int dev_WANIPConnection_DNSOverrideAllowed(int set, void *v, int *) {
  if (set) return tr::kOk;
  switch (primary_type()) {
    case kDynamicIp: kit::val::put_int(v, 1); break;
    case kStaticIp: kit::val::put_int(v, 0); break;
    default: break;
  }
  return tr::kOk;
}

TR_EXPORT int dev_WANIPConnection_DNSServers(int set, void *v, int *) {
  auto s = kit::shared();
  int type = s.get_int(kPrimaryConnType);
  if (set) {
    if (type != kStaticIp) return tr::kOk;
    DnsPair d = dns_pair(kit::val::text(v));
    s.put_ipv4(kStaticDns1, d.first, code::kValue);
    s.put_ipv4(kStaticDns2, d.second, code::kValue);
    return tr::kOk;
  }
  unsigned dns1, dns2;
  if (type == kDynamicIp) dns1 = kDynamicDns1, dns2 = kDynamicDns2;
  else if (type == kStaticIp) dns1 = kStaticDns1, dns2 = kStaticDns2;
  else return tr::kOk;
  std::string first = kit::format_ipv4(s.get_ipv4(dns1));
  kit::val::put_textf(v, "%s, %s", first.c_str(), kit::format_ipv4(s.get_ipv4(dns2)).c_str());
  return tr::kOk;
}

// By WANIPConnection instance; another instance answers nothing and stores
// nothing, and every set answers 2.
TR_EXPORT int dev_WANIPConnection_MaxMTUSize(int set, void *v, int *path) {
  int c = kit::instance(path, 2);
  std::optional<unsigned> item;
  if (c >= 1 && c <= static_cast<int>(std::size(kMtuItems))) item = kMtuItems[c - 1];
  auto s = kit::shared();
  if (!set) {
    if (item) kit::val::put_int(v, s.get_int(*item));
    return tr::kOk;
  }
  if (item) s.put_int(*item, kit::val::get_int(v), code::kRaw);
  return kMtuStored;
}

TR_EXPORT int dev_WANIPConnection_MACAddress(int set, void *v, int *) {
  if (set) return tr::kOk;
  kit::val::put_text(v, kit::format_mac(kit::shared().get_mac(kWanMac, code::kValue)));
  return tr::kOk;
}

// Only a dynamic-IP WAN has one.
TR_EXPORT int dev_WANIPConnection_ConnectionType(int set, void *v, int *) {
  if (primary_type() != kDynamicIp) return tr::kOk;
  return connect_mode(set, v, kDynamicConnectMode, code::kValue);
}

// The RIP receive mode; a text outside the three names is refused.
TR_EXPORT int WANIPCon_RPRx(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    if (const char *t = kit::enum_text(kRipModes, s.get_int(kRipMode), nullptr)) kit::val::put_text(v, t);
    return tr::kOk;
  }
  auto mode = kit::enum_code(kRipModes, kit::cut(kit::val::text(v), kRipBuffer));
  if (!mode) return tr::kBadValue;
  s.put_int(kRipMode, *mode, code::kRaw);
  s.apply(kRoutingApply, code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_WANIPConnectStats_EthernetBytesSent(int set, void *v, int *) {
  return counter(set, v, kit::netdev::kTxBytes);
}
TR_EXPORT int dev_WANIPConnectStats_EthernetBytesReceived(int set, void *v, int *) {
  return counter(set, v, kit::netdev::kRxBytes);
}
TR_EXPORT int dev_WANIPConnectStats_EthernetPacketsSent(int set, void *v, int *) {
  return counter(set, v, kit::netdev::kTxPackets);
}
TR_EXPORT int dev_WANIPConnectStats_EthernetPacketsReceived(int set, void *v, int *) {
  return counter(set, v, kit::netdev::kRxPackets);
}

#define IP_ACCEPT_ALL(X)                      \
  X(dev_WANIPConnection_AutoDisconnectTime)   \
  X(dev_WANIPConnection_IdleDisconnectTime)   \
  X(dev_WANIPConnection_WarnDisconnectDelay)  \
  X(dev_WANIPConnection_RSIPAvailable)        \
  X(WANIPCon_ConnectionTrigger)
IP_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)

TR_STUB_CONST_INT(dev_WANIPConnection_DNSEnabled, 1, tr::kOk)
TR_STUB_CONST_INT(dev_WANIPConnection_MACAddressOverride, 0, tr::kOk)
