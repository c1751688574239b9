// WAN, IPv6 WAN and LAN interface status, the WAN packet counters of the
// kernel's /proc/net/dev and the WAN IPv4 table (one row per WAN, bounded by
// totalwan). WAN r keeps its physical type T at 0x10600 + r - 1; the items
// of a WAN are indexed by T (1 to 16), type 99 being the primary WAN with
// items of its own.
#include <cstdint>
#include <optional>

#include "base/netdev.h"
#include "base/rows.h"
#include "base/status.h"
#include "base/value.h"
#include "extensions/status/status_cells.h"

namespace {

using namespace status;

// WAN rows 1 to 16; past them lie other tables (0x10620 the alias enables).
constexpr List kPhysType{wan::kPhysicalType1, wan::kWanCount};  // + r - 1
constexpr kit::RowRange kWans{wan::kWanCount};
using wan::kPrimary;

// An item of physical type T: base + T for T 1..16, the primary WAN's own
// item for 99; none for any other type.
struct ByType {
  // One less than the id of the type 1 item, because the type itself is added. With base
  // 0x8001010f, type 1 reads 0x80010110 and type 16 reads 0x8001011f.
  unsigned base;
  unsigned primary;
  std::optional<unsigned> at(int t) const {
    if (t == kPrimary) return primary;
    // The lower bound matters: the address columns lie back to back, so type 0 on the mask base
    // 0x8001011f would land on the IP address item of type 16.
    if (t >= 1 && t <= 16) return base + static_cast<unsigned>(t);
    return std::nullopt;
  }
};
constexpr ByType kConnType{wan::kConnTypeBase, wan::kPrimaryConnType};
constexpr ByType kIpAddr{0x8001010f, 0x80010002};
constexpr ByType kMask{0x8001011f, 0x80010003};
constexpr ByType kGateway{0x8001012f, 0x80010004};
constexpr ByType kDns1{0x8001013f, 0x80010005};
constexpr ByType kDns2{0x8001014f, 0x80010006};
constexpr ByType kState{0x8001015f, 0x80010007};
// The table would still give an item for types 14 to 16, so a reader of interface names has to
// test for the cellular types before asking it.
constexpr ByType kIfName{0x8001018f, 0x8001000b};  // 14 to 16: kCellularIfName
constexpr unsigned kCellularIfName = 0x801e2201;
constexpr unsigned kWan1Mac = 0x8000f371;
constexpr unsigned kOtherWanMac = 0x8000f372;

// Expects r within 1 to 16, since the row goes into the item id unchecked. The preset 0 doubles as
// the type of a WAN that is off, which wan_type and packets test for.
int phys_type(int r) { return store().get_int(kPhysType.at(r), code::kValue, 0); }
int value_at(unsigned csid) { return store().get_int(csid, code::kValue, 0); }
bool in(int t, int lo, int hi) { return t >= lo && t <= hi; }

constexpr kit::EnumRow kSingleKinds[] = {{"DSL", 0}, {"Ethernet", 1}, {"3G", 2}};
constexpr kit::EnumRow kWanTypes[] = {{"DHCP", 0},  {"3G/4G", 16}, {"S3G", 22},  {"Static IP", 32},
                                      {"PPPOE", 64}, {"PPTP", 96},  {"L2TP", 128}, {"Uplink", 19}};
constexpr kit::EnumRow kConnStates[] = {{"Disconnected", 0}, {"Connecting", 1}, {"Connected", 2}, {"Disconnecting", 3}};
constexpr int kUplink = 19;

kit::Cell interface(int r) {
  // A single-WAN router has one kind for the whole box, so the row is ignored here and a kind
  // outside the table gives no text.
  if (!multi_wan()) return enum_cell(kSingleKinds, value_at(wan::kWanKind));
  const int t = phys_type(r);
  // The range test makes the dereference valid, as at() has an item for each type from 1 to 16.
  // Other types get -1, which cannot equal kUplink.
  const int c = in(t, 1, 16) ? value_at(*kConnType.at(t)) : -1;
  if (in(t, 6, 13)) return "DSL";
  if (t == kPrimary || in(t, 1, 5)) return "Ethernet";
  // The two uplink tests must come before the 3G/4G range, which also covers 15 and 16. Type 15
  // with connection type 19 is "WiFi Module Two", with 16 it is "3G/4G"; type 14 is "3G/4G"
  // whatever its connection type.
  if (t == 16 && c == kUplink) return "WiFi Module One";
  if (t == 15 && c == kUplink) return "WiFi Module Two";
  if (in(t, 14, 16)) return "3G/4G";
  return "";
}

kit::Cell wan_type(int r) {
  if (!multi_wan()) return std::nullopt;
  const int t = phys_type(r);
  // Tested before the item lookup, because at(0) has no item and a disabled WAN would then give no
  // text instead of "Disable".
  if (t == 0) return "Disable";
  const auto item = kConnType.at(t);
  if (!item) return std::nullopt;
  return enum_cell(kWanTypes, value_at(*item));
}

// The item of the WAN's type on a multi-WAN router.
std::optional<unsigned> typed_item(int r, const ByType &b) {
  // Callers get the same empty result for a single-WAN router and for a type without items, and
  // both turn into a cell without text.
  if (!multi_wan()) return std::nullopt;
  return b.at(phys_type(r));
}
// The item table is a template argument so that each instance is a plain function of the row, the
// form a column table and WAN_COLUMN take.
template <const ByType &B>
kit::Cell address(int r) {
  if (const auto item = typed_item(r, B)) return ipv4(*item);
  return std::nullopt;
}
kit::Cell dns(int r) {
  if (!multi_wan()) return std::nullopt;
  const int t = phys_type(r);
  if (!kDns1.at(t)) return std::nullopt;
  return ipv4(*kDns1.at(t)) + ", " + ipv4(*kDns2.at(t));
}
kit::Cell conn_status(int r) {
  if (const auto item = typed_item(r, kState)) return enum_cell(kConnStates, value_at(*item));
  return std::nullopt;
}
kit::Cell mac_address(int r) {
  const int t = phys_type(r);
  // The type decides whether there is a MAC address to show, but the row decides which one: row 3
  // with type 2 reads kOtherWanMac, as does any Ethernet row but the first. The multi-WAN flag
  // plays no part here.
  if (t != kPrimary && !in(t, 1, 5)) return "NA";
  return kit::format_mac(store().get_mac(r == 1 ? kWan1Mac : kOtherWanMac, code::kMac));
}

// Packets of WAN r from /proc/net/dev: none only when the list cannot be
// opened. A WAN that is off, of a type without items or without a name on
// the list counts 0.
std::optional<std::uint32_t> packets(int r, int column) {
  // Zero-filled because a single-WAN router skips the block below and looks up the empty name, the
  // same lookup wlan_packets makes.
  char name[12] = {};
  if (multi_wan()) {
    const int t = phys_type(r);
    if (t == 0) return 0;
    // The cellular test goes first, as kIfName would otherwise answer type 14 with its own item
    // 0x8001019d. The three cellular types share one interface name, and so the same counters.
    std::optional<unsigned> item = in(t, 14, 16) ? std::optional<unsigned>(kCellularIfName) : kIfName.at(t);
    if (!item) return 0;
    store().get_text(*item, name, sizeof name, code::kText);
  }
  return kit::netdev::counter_or_zero(name, column);
}
template <int Column>
kit::Cell packet_cell(int r) {
  if (const auto n = packets(r, Column)) return std::to_string(*n);
  return std::nullopt;
}
// Stores a number where packet_cell gives text. If the interface list cannot be opened, the value
// stays as it was and the call still answers kOk, while packet_cell gives no text.
int packet_handler(int column, int set, void *v, int *path) {
  const int r = kit::instance(path, 0);
  if (set || !kWans.has(r)) return tr::kFail;
  if (const auto n = packets(r, column)) kit::val::put_uint(v, *n);
  return tr::kOk;
}

// The wireless LAN counters open the interface list and answer 0; a list
// that cannot be opened leaves the value untouched.
constexpr std::uint32_t kWlanPackets = 0;
int wlan_packets(int column, int set, void *v) {
  if (set) return tr::kFail;
  // The condition asks whether a count came back, not whether it is above 0, so a count of 0 still
  // stores the value.
  if (kit::netdev::counter_or_zero({}, column)) kit::val::put_uint(v, kWlanPackets);
  return tr::kOk;
}

// The names and the values of the WAN table are both built from this array, so its order is the
// column order of both and a new entry changes the two together.
constexpr kit::Column kWanIpv4[] = {{"Interface", interface},
                                    {"WANType", wan_type},
                                    {"IPAddr", address<kIpAddr>},
                                    {"SubnetMask", address<kMask>},
                                    {"Gateway", address<kGateway>},
                                    {"DNS", dns},
                                    {"MACAddress", mac_address},
                                    {"ConnStatus", conn_status},
                                    {"ReceivedPackets", packet_cell<kit::netdev::kRxPackets>},
                                    {"TransmittedPackets", packet_cell<kit::netdev::kTxPackets>}};

// IPv6 WAN, a single row.
constexpr unsigned kIpv6Enable = 0x900000;
constexpr unsigned kIpv6Type = 0x900001;
constexpr unsigned kIpv6LinkLocal = 0x80900008;
constexpr unsigned kIpv6Global = 0x80900000;
constexpr unsigned kLanIpv6Global = 0x80900009;
constexpr unsigned kPppv6State = 0x80900030;
constexpr int kStaticV6 = 256;
constexpr int kPppoeV6 = 768;
constexpr kit::EnumRow kIpv6Types[] = {{"Static IPv6", 256}, {"DHCPv6", 512},  {"PPPoEv6", 768}, {"6 to 4", 1024},
                                       {"6 in 4", 1280},     {"PPPoAv6", 1536}, {"6rd", 1792}};
struct V6State {
  int type;
  unsigned csid;
};
// Types 256 and 768 have no entry because v6_status answers them before it searches this list.
constexpr V6State kV6States[] = {
    {512, 0x80900701}, {1024, 0x80900801}, {1280, 0x80900901}, {1536, kPppv6State}, {1792, 0x80900a01}};
// Code 4 has no row and so gives no text. Codes 0 and 6 share one text.
constexpr kit::EnumRow kStatesA[] = {{"Disconnected", 0},       {"Connecting...", 1}, {"Connected", 2},
                                     {"Disconnecting...", 3},   {"Wait for traffic...", 5}, {"Disconnected", 6}};
// Used for PPPoE only. Type 1536 reads the same state item through kStatesA, so state 0 is
// "Connect" for type 768 but "Disconnected" for type 1536.
constexpr kit::EnumRow kStatesB[] = {{"Connect", 0}, {"Connected", 2}, {"Connect", 5}, {"Reconnect", 6}};

kit::Cell v6_interface(int) {
  if (value_at(kIpv6Enable) == 1) return "Ethernet";
  return std::nullopt;
}
kit::Cell v6_type(int) { return enum_cell(kIpv6Types, value_at(kIpv6Type)); }
template <unsigned Csid>
kit::Cell v6_text(int) {
  return text(Csid);
}
kit::Cell v6_status(int) {
  const int type = value_at(kIpv6Type);
  // A static address has no connection state to read, so the answer is fixed and no state item is
  // touched.
  if (type == kStaticV6) return "Connected";
  if (type == kPppoeV6) return enum_cell(kStatesB, value_at(kPppv6State));
  for (const V6State &s : kV6States)
    if (s.type == type) return enum_cell(kStatesA, value_at(s.csid));
  return std::nullopt;
}

// LAN interface, a single row; its items are read on a multi-WAN router only.
constexpr unsigned kLanIp = 0x10004;
constexpr unsigned kLanMask = 0x10005;
template <unsigned Csid>
kit::Cell lan_address(int) {
  if (!multi_wan()) return std::nullopt;
  return ipv4(Csid);
}
// Unlike v6_text, this depends on the multi-WAN flag and reads with kValue instead of kText, even
// for the link-local item that both of them serve.
template <unsigned Csid>
kit::Cell lan_v6(int) {
  if (!multi_wan()) return std::nullopt;
  return store().text(Csid, kTextRead, code::kValue);
}
constexpr kit::Column kLanIf[] = {{"IPv4Address", lan_address<kLanIp>}, {"IPv4SubnetMask", lan_address<kLanMask>}};
// The LAN getters pass the constant row 1 with this range, so the row their caller gives has no
// effect.
constexpr kit::RowRange kOneRow{1};

}  // namespace

// Per-WAN columns: the handler on the path's WAN and the row getter.
#define WAN_COLUMN(name, cell)                                                                              \
  TR_EXPORT int devorvo_read_##name(int set, void *v, int *path) {                                         \
    return kit::column_answer(set, v, kit::instance(path, 0), kWans, cell);                                 \
  }                                                                                                         \
  TR_EXPORT int get_read_##name(char *buf, int row) { return kit::getter_answer(buf, kit::kCell, row, kWans, cell); }
// Each use exports two functions, here devorvo_read_Interface and get_read_Interface, so the first
// argument is part of the exported names. The packet columns below are written out because their
// handler stores a number while their getter writes text.
WAN_COLUMN(Interface, interface)
WAN_COLUMN(wantype, wan_type)
WAN_COLUMN(ipaddr, address<kIpAddr>)
WAN_COLUMN(subnetmask, address<kMask>)
WAN_COLUMN(gateway, address<kGateway>)
WAN_COLUMN(dns, dns)
WAN_COLUMN(macaddress, mac_address)
WAN_COLUMN(connstatus, conn_status)

TR_EXPORT int devorvo_read_ReceivedPackets(int set, void *v, int *path) {
  return packet_handler(kit::netdev::kRxPackets, set, v, path);
}
TR_EXPORT int devorvo_read_TransmittedPackets(int set, void *v, int *path) {
  return packet_handler(kit::netdev::kTxPackets, set, v, path);
}
TR_EXPORT int get_read_ReceivedPackets(char *buf, int row) {
  return kit::getter_answer(buf, kit::kCell, row, kWans, packet_cell<kit::netdev::kRxPackets>);
}
TR_EXPORT int get_read_TransmittedPackets(char *buf, int row) {
  return kit::getter_answer(buf, kit::kCell, row, kWans, packet_cell<kit::netdev::kTxPackets>);
}

TR_EXPORT int devorvo_read_WlanRPackets(int set, void *v, int *) {
  return wlan_packets(kit::netdev::kRxPackets, set, v);
}
TR_EXPORT int devorvo_read_WlanTPackets(int set, void *v, int *) {
  return wlan_packets(kit::netdev::kTxPackets, set, v);
}

TR_EXPORT int devorvo_r_WANipv4names(int set, void *v, int *) { return kit::names_answer(set, v, kit::names_of(kWanIpv4)); }
TR_EXPORT int devorvo_r_WANipv4values(int set, void *v, int *path) {
  // Two limits apply to the row: totalwan, the number of WANs in the table, and kWans, which keeps
  // the item ids inside the physical type list.
  return kit::values_answer(set, v, kit::instance(path, 0), totalwan, kWans, kWanIpv4, kit::separator(fun_v_tag),
                            kit::RowForm::kFull);
}

TR_EXPORT int devorvo_ripv6_Interface(int set, void *v, int *) { return kit::column_answer(set, v, v6_interface); }
TR_EXPORT int devorvo_ripv6_wantype(int set, void *v, int *) { return kit::column_answer(set, v, v6_type); }
TR_EXPORT int devorvo_ripv6_LLIPAddress(int set, void *v, int *) {
  return kit::column_answer(set, v, v6_text<kIpv6LinkLocal>);
}
TR_EXPORT int devorvo_ripv6_GlobalIPAddress(int set, void *v, int *) {
  return kit::column_answer(set, v, v6_text<kIpv6Global>);
}
TR_EXPORT int devorvo_ripv6_ConnectionStatus(int set, void *v, int *) { return kit::column_answer(set, v, v6_status); }

TR_EXPORT int devorvo_read_ipv4address(int set, void *v, int *) { return kit::column_answer(set, v, lan_address<kLanIp>); }
TR_EXPORT int devorvo_read_ipv4subnetmask(int set, void *v, int *) {
  return kit::column_answer(set, v, lan_address<kLanMask>);
}
TR_EXPORT int get_read_ipv4address(char *buf, int) {
  return kit::getter_answer(buf, kit::kCell, 1, kOneRow, lan_address<kLanIp>);
}
TR_EXPORT int get_read_ipv4subnetmask(char *buf, int) {
  return kit::getter_answer(buf, kit::kCell, 1, kOneRow, lan_address<kLanMask>);
}
TR_EXPORT int devorvo_r_LANIfnames(int set, void *v, int *) { return kit::names_answer(set, v, kit::names_of(kLanIf)); }
TR_EXPORT int devorvo_r_LANIfvalues(int set, void *v, int *) {
  // The row and the row count are both fixed at 1, so the path is not looked at.
  return kit::values_answer(set, v, 1, 1, kOneRow, kLanIf, kit::separator(fun_v_tag), kit::RowForm::kFull);
}
TR_EXPORT int devorvo_read_IPv6LLocalAddr(int set, void *v, int *) {
  return kit::column_answer(set, v, lan_v6<kIpv6LinkLocal>);
}
// Reads the LAN's own global address item, not the kIpv6Global item that
// devorvo_ripv6_GlobalIPAddress answers with.
TR_EXPORT int devorvo_read_IPv6GAddr(int set, void *v, int *) { return kit::column_answer(set, v, lan_v6<kLanIpv6Global>); }
