// PortMapping of WANIPConnection and WANPPPConnection: PortMapping instance
// i is row i of the port-forward table that the virtual servers keep, under
// any connection; the PPP table's port columns depend on the model, its
// enable switches the firewall in test-harness mode, and two of its
// parameters keep single routing items. The count of both connections
// comes from the NAT rules that iptables lists, through the scratch file
// /tmp/iptables_tr69.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/device_id.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/harness_firewall.h"
#include "base/item_shapes.h"
#include "base/log.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr098/wan/connection.h"

namespace {

namespace code = tr::code;

// Port-forward columns, row i at base + i - 1; the registry hands out
// instances 1 to 9.
constexpr int kRows = 9;
constexpr kit::Rows kRuleEnable{0xC1000, kRows};
constexpr kit::Rows kServer{0xC2000, kRows};      // IPv4 value
constexpr kit::Rows kPublicPort{0xC3000, kRows};  // decimal text
constexpr kit::Rows kPrivatePort{0xC5000, kRows};
constexpr kit::Rows kProtocol{0xC6000, kRows};    // 1 TCP, 2 UDP, 0 both
constexpr kit::Rows kPppExternalPort{0xC7000, kRows};  // unlisted models
constexpr kit::Rows kWebMark{0xC8000, kRows};     // "WWW" on listed models
constexpr kit::Rows kRuleMark{0xC0080, kRows};    // "0" after a PPP change
constexpr unsigned kPortForwardApply = 0x800c0002;
constexpr int kUdp = 2;

// The routing items every PPP mapping shares.
constexpr unsigned kRouteSubnet = 0x132200;   // 20-byte text
constexpr unsigned kRouteAreaId = 0x132300;   // IPv4 value

// The models whose PPP mappings keep their ports in the public and private
// port columns; others use the external-port column and the public one.
constexpr const char *kListedModels[] = {"PLM903KS_411", "PLM904KS_411", "PLN904KS_5W2",
                                         "PVQ226KS_5W2", "PXH905KS_5W4", "PXH77EKS_5W2"};

constexpr const char *kMarkText = "0";
constexpr const char *kWebText = "WWW";
// Port texts: the IP table keeps 12 bytes, the PPP table 6 (five digits
// and the NUL), read back as "%d" reads them.
constexpr int kIpPortLen = 12;
constexpr int kPppPortLen = 6;
constexpr unsigned kMaxPort = 65535;
// Enough for any int as "%d" or "%u".
constexpr int kNumberBuffer = 12;

// Work buffers of the protocol sets; a longer text matches nothing.
constexpr std::size_t kIpProtocolBuffer = 4;
constexpr std::size_t kPppProtocolBuffer = 8;
constexpr kit::EnumRow kIpProtocolTexts[] = {{"TCP", 1}, {"UDP", 2}};
constexpr kit::EnumRow kIpProtocolSets[] = {{"TCP", 1}, {"UDP", 2}, {"ALL", 0}};
constexpr kit::EnumRow kPppProtocols[] = {{"TCP", 1}, {"tcp", 1}, {"UDP", 2}, {"udp", 2}, {"Both", 0}, {"both", 0}};

// The count's scratch file and the four listings it sums.
constexpr const char *kScratch = "/tmp/iptables_tr69";
constexpr const char *kCountLines[] = {
    "iptables -L port_forwarding  -t nat --line-numbers |  grep DNAT -c  >>",
    "iptables -L port_forwarding  -t nat --line-numbers |  grep SNAT -c  >>",
    "iptables -L upnp_pre  -t nat --line-numbers |  grep DNAT -c >>",
    "iptables -L upnp_pre  -t nat --line-numbers |  grep SNAT -c >>",
};
constexpr std::size_t kCountBuffer = 6;

std::optional<unsigned> row_item(const kit::Rows &col, const int *path) { return col.csid(path, 3); }

bool listed_model(const kit::Store &s) { return kit::model_in(s, kListedModels, code::kValue); }

// The code of a text that fits the work buffer.
std::optional<int> protocol_code(kit::EnumTable t, std::string_view text, std::size_t buffer) {
  if (text.size() >= buffer) return std::nullopt;
  return kit::enum_code(t, text);
}

// A port text of len bytes, read as "%d" reads it.
int port_of(const kit::Store &s, unsigned csid, int len, int read_code) {
  char text[kIpPortLen + 1] = {};
  s.read(csid, text, len, read_code);
  return kit::parse_int(text);
}

// The port as a decimal text in a zeroed buffer, stored as len bytes or,
// for len 0, with its NUL.
void put_port(const kit::Store &s, unsigned csid, unsigned port, int len) {
  char text[kNumberBuffer] = {};
  std::snprintf(text, sizeof text, "%u", port);
  if (len) s.write(csid, text, len, code::kRaw);
  else s.put_text(csid, text, code::kRaw);
}

int rule_int(int set, void *v, const int *path, const kit::Rows &col) {
  auto item = row_item(col, path);
  if (!item) return tr::kFail;
  return kit::item::integer(kit::shared(), set, v, *item, kit::item::kValueRaw, {});
}

int rule_address_get(void *v, unsigned csid) {
  kit::val::put_text(v, kit::format_ipv4(kit::shared().get_ipv4(csid)));
  return tr::kOk;
}

int ip_port(int set, void *v, const int *path, const kit::Rows &col) {
  auto item = row_item(col, path);
  if (!item) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, port_of(s, *item, kIpPortLen, code::kValue));
    return tr::kOk;
  }
  char text[kIpPortLen] = {};
  std::snprintf(text, sizeof text, "%d", kit::val::get_int(v));
  s.write(*item, text, sizeof text, code::kRaw);
  return tr::kOk;
}

// A PPP port by model: where it is kept, how it is stored, and whether the
// rule's mark follows.
struct PortPlace {
  kit::Rows column;
  int store_len;  // bytes of the text, 0: with its NUL
  int read_code;
  bool mark;
};
struct PppPort {
  PortPlace listed, other;
};
constexpr PppPort kExternalPort{{kPublicPort, kPppPortLen, code::kValue, true},
                                {kPppExternalPort, kPppPortLen, code::kValue, false}};
constexpr PppPort kInternalPort{{kPrivatePort, 0, code::kText, true}, {kPublicPort, 0, code::kText, false}};

// A port outside 0 to 65535 is refused before anything is read.
int ppp_port(int set, void *v, const int *path, const PppPort &port) {
  const int i = kit::instance(path, 3);
  if (!kRuleEnable.has(i)) return tr::kFail;
  const unsigned want = set ? kit::val::get_uint(v) : 0;
  if (set && want > kMaxPort) return tr::kBadValue;
  auto s = kit::shared();
  const PortPlace &place = listed_model(s) ? port.listed : port.other;
  const unsigned item = place.column.at(i);
  if (!set) {
    kit::val::put_int(v, port_of(s, item, kPppPortLen, place.read_code));
    return tr::kOk;
  }
  put_port(s, item, want, place.store_len);
  if (place.mark) s.put_text(kRuleMark.at(i), kMarkText, code::kText);
  s.apply(kPortForwardApply, code::kRaw);
  return tr::kOk;
}

// The first part between "," separators that is not empty.
std::string_view first_listed(std::string_view text) {
  std::size_t b = text.find_first_not_of(',');
  if (b == std::string_view::npos) return {};
  return text.substr(b, text.find(',', b) - b);
}

// The number of NAT rules in the four listings, each counted into a
// scratch file emptied first; a file that cannot be read counts 0.
int count_mappings(int set, void *v) {
  if (set) return tr::kOk;
  const std::string scratch = kit::qpath(kScratch);
  const std::string remove = "rm " + scratch;
  int total = 0;
  for (const char *line : kCountLines) {
    kit::sh(remove);
    kit::sh(line + scratch);
    char text[kCountBuffer] = {};
    if (kit::read_into(kScratch, text, sizeof text) >= 0) total += kit::parse_int(text);
  }
  kit::sh(remove);
  kit::val::put_int(v, total);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev_WANIPConnection_PortMappingNumberOfEntries(int set, void *v, int *) {
  return count_mappings(set, v);
}
TR_EXPORT int dev_WANPPP_PortMappingNumberOfEntries(int set, void *v, int *) { return count_mappings(set, v); }

// ---- WANIPConnection: the row's columns, no apply flag but the protocol's.

TR_EXPORT int dev_WANIP_PortMap_PortMappingEnabled(int set, void *v, int *path) {
  return rule_int(set, v, path, kRuleEnable);
}

// The same item as InternalClient; a text without an address part stores
// nothing.
TR_EXPORT int dev_WANIP_PortMap_RemoteHost(int set, void *v, int *path) {
  auto item = row_item(kServer, path);
  if (!item) return tr::kFail;
  if (!set) return rule_address_get(v, *item);
  kit::Ipv4 ip;
  if (kit::parse_ipv4_lenient(kit::val::text(v), ip) > 0) kit::shared().put_ipv4(*item, ip, code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_WANIP_PortMap_ExternalPort(int set, void *v, int *path) { return ip_port(set, v, path, kPublicPort); }
TR_EXPORT int dev_WANIP_PortMap_InternalPort(int set, void *v, int *path) { return ip_port(set, v, path, kPrivatePort); }

TR_EXPORT int dev_WANIP_PortMap_PortMappingProtocol(int set, void *v, int *path) {
  auto item = row_item(kProtocol, path);
  if (!item) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kIpProtocolTexts, s.get_int(*item), "ALL"));
    return tr::kOk;
  }
  auto c = protocol_code(kIpProtocolSets, kit::val::text(v), kIpProtocolBuffer);
  if (!c) return tr::kFail;
  s.put_int(*item, *c, code::kRaw);
  s.apply(kPortForwardApply, code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_WANIP_PortMap_InternalClient(int set, void *v, int *path) {
  auto item = row_item(kServer, path);
  if (!item) return tr::kFail;
  if (!set) return rule_address_get(v, *item);
  kit::shared().put_ipv4(*item, kit::ipv4_lenient(kit::val::text(v)), code::kRaw);
  return tr::kOk;
}

// ---- WANPPPConnection: every set raises a flag.

// In test-harness mode a UDP rule switched off resets the firewall and one
// switched on lets the traffic through.
TR_EXPORT int dev_WANPPP_PortMap_PortMappingEnabled(int set, void *v, int *path) {
  auto item = row_item(kRuleEnable, path);
  if (!item) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    s.read(*item, v, 4, code::kValue);
    return tr::kOk;
  }
  const int on = kit::val::get_int(v);
  s.put_int(*item, on, code::kRaw);
  if (s.get_int(*row_item(kProtocol, path)) == kUdp && kit::test_harness(s)) {
    if (on == 1) kit::harness_firewall_accept();
    else kit::harness_firewall_reset();
  }
  s.apply(kPortForwardApply, code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_WANPPP_PortMap_RemoteHost(int set, void *v, int *) {
  return wan::conn::routing_text(set, v, kRouteSubnet);
}

TR_EXPORT int dev_WANPPP_PortMap_ExternalPort(int set, void *v, int *path) {
  return ppp_port(set, v, path, kExternalPort);
}
TR_EXPORT int dev_WANPPP_PortMap_InternalPort(int set, void *v, int *path) {
  return ppp_port(set, v, path, kInternalPort);
}

// The rule's mark first, then the code.
TR_EXPORT int dev_WANPPP_PortMap_PortMappingProtocol(int set, void *v, int *path) {
  const int i = kit::instance(path, 3);
  if (!kRuleEnable.has(i)) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    if (const char *t = kit::enum_text(kPppProtocols, s.get_int(kProtocol.at(i)), nullptr)) kit::val::put_text(v, t);
    return tr::kOk;
  }
  auto c = protocol_code(kPppProtocols, kit::val::text(v), kPppProtocolBuffer);
  if (!c) {
    TR_LOG("murvo return -2\n");
    return tr::kBadValue;
  }
  s.put_text(kRuleMark.at(i), kMarkText, code::kText);
  s.put_int(kProtocol.at(i), *c, code::kRaw);
  s.apply(kPortForwardApply, code::kRaw);
  return tr::kOk;
}

// Listed models mark the rule as a web rule; others take the first address
// of a ","-separated list.
TR_EXPORT int dev_WANPPP_PortMap_InternalClient(int set, void *v, int *path) {
  const int i = kit::instance(path, 3);
  if (!kRuleEnable.has(i)) return tr::kFail;
  auto s = kit::shared();
  const bool listed = listed_model(s);
  if (!set) return rule_address_get(v, kServer.at(i));
  std::string_view text = kit::val::text(v);
  s.put_ipv4(kServer.at(i), kit::ipv4_lenient(listed ? text : first_listed(text)), code::kRaw);
  if (listed) {
    s.put_text(kRuleMark.at(i), kMarkText, code::kText);
    s.put_text(kWebMark.at(i), kWebText, code::kText);
  }
  s.apply(kPortForwardApply, code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_WANPPP_PortMap_PortMappingDescription(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) return rule_address_get(v, kRouteAreaId);
  s.put_ipv4(kRouteAreaId, kit::ipv4_lenient(kit::val::text(v), kit::kDottedChars), code::kRaw);
  s.apply(wan::conn::kRoutingApply, code::kRaw);
  return tr::kOk;
}

#define PORT_MAP_ACCEPT_ALL(X)                    \
  X(dev_WANIP_PortMap_PortMappingLeaseDuration)   \
  X(dev_WANPPP_PortMap_PortMappingLeaseDuration)  \
  X(dev_WANIP_PortMap_PortMappingDescription)
PORT_MAP_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
