// VPN status lists: IPsec tunnels (instances 1..63, each standing for the
// tunnel row its slot 0x202000 + r names, row 0 the dynamic VPN), the PPTP
// and L2TP servers and clients and the SSL VPN (rows r at base + r - 1).
#include "base/rows.h"
#include "base/status.h"
#include "base/value.h"
#include "extensions/status/status_cells.h"

namespace {

using namespace status;

constexpr kit::RowRange kInstances{63};
constexpr kit::RowRange kListed{kListRows};
constexpr unsigned kTunnelSlot = 0x202000;  // + r (not r - 1)
// Tunnel rows: 0 the dynamic VPN, 1..63 the static rows the slots can bind.
constexpr int kLastTunnel = 63;

int ipsec_member_index = 0;
int pptps_member_index = 0;
int pptpc_member_index = 0;
int l2tps_member_index = 0;
int l2tpc_member_index = 0;
int sslvpn_member_index = 0;

constexpr kit::EnumRow kScenarios[] = {
    {"Site to Site", 0}, {"Site to Host", 1}, {"Host to Site", 2}, {"Host to Host", 3}, {"Dynamic", 4}};
constexpr kit::EnumRow kTunnelStates[] = {
    {"connected", 1}, {"wait for traffic", 2}, {"unconnected", 3}, {"connecting", 9}, {"unconnected", 0}};

// The cell of tunnel row t (0..kLastTunnel).
using TunnelCell = std::string (*)(unsigned t);
template <std::string (*Cell)(unsigned csid), unsigned Base>
std::string at_row(unsigned t) {
  return Cell(Base + t);
}
std::string scenario_of(unsigned csid) {
  return kit::enum_text(kScenarios, store().get_int(csid, code::kValue, 0), "Site to Site");
}
std::string state_of(unsigned csid) { return kit::enum_text(kTunnelStates, store().get_int(csid, code::kSigned, 0), ""); }
std::string text_of(unsigned csid) { return text(csid); }
// The remote side of the dynamic-VPN row is any peer.
template <TunnelCell Cell, const char *Dynamic>
std::string remote(unsigned t) {
  return t == 0 ? Dynamic : Cell(t);
}
constexpr char kAny[] = "Any";
constexpr char kNone[] = "";
constexpr TunnelCell tunnel_name = at_row<text_of, 0x700100>;
constexpr TunnelCell scenario = at_row<scenario_of, 0x70b000>;
constexpr TunnelCell local_subnet = at_row<ipv4, 0x700400>;
constexpr TunnelCell local_mask = at_row<ipv4, 0x700500>;
constexpr TunnelCell remote_host = remote<at_row<text_of, 0x700800>, kAny>;
constexpr TunnelCell remote_subnet = remote<at_row<ipv4, 0x700600>, kAny>;
constexpr TunnelCell remote_mask = remote<at_row<ipv4, 0x700700>, kNone>;
constexpr TunnelCell tunnel_state = at_row<state_of, 0x80700100>;

// Every call looks the instance's tunnel row up and keeps it as the
// member index, a set included; an instance without a tunnel, or whose slot
// names a row past the tunnel rows (it would read another column's items),
// answers the empty text.
int ipsec_column(TunnelCell cell, int set, void *v, int *path) {
  const int r = kit::instance(path, 0);
  if (!kInstances.has(r)) return tr::kFail;
  const int t = store().get_int(kTunnelSlot + static_cast<unsigned>(r), code::kSigned, -1);
  if (t >= 0) ipsec_member_index = t;
  if (set) return tr::kFail;
  const bool tunnel = t >= 0 && t <= kLastTunnel;
  kit::val::put_text(v, tunnel ? cell(static_cast<unsigned>(t)) : std::string());
  return tr::kOk;
}

using ItemCell = kit::Cell (*)(unsigned csid);
kit::Cell text_item(unsigned csid) { return text(csid); }
kit::Cell multi_wan_item(unsigned csid) { return multi_wan_text(csid); }
kit::Cell ipv4_item(unsigned csid) { return ipv4_or_empty(csid); }
kit::Cell number_item(unsigned csid) { return number(csid); }
kit::Cell ssl_state(unsigned csid) {
  if (!multi_wan()) return std::nullopt;
  return store().get_int(csid, code::kValue, 0) ? "connected" : "unconnected";
}
template <unsigned Base, ItemCell Cell>
kit::Cell list_cell(int r) {
  return Cell(Base + static_cast<unsigned>(r - 1));
}

}  // namespace

#define IPSEC_COLUMN(name, cell) \
  TR_EXPORT int devorvo_read_##name(int set, void *v, int *path) { return ipsec_column(cell, set, v, path); }
IPSEC_COLUMN(IPSecTName, tunnel_name)
IPSEC_COLUMN(IPSecTScenario, scenario)
IPSEC_COLUMN(IPSecLSubnet, local_subnet)
IPSEC_COLUMN(IPSecLSubnetMask, local_mask)
IPSEC_COLUMN(IPSecRIPFQDN, remote_host)
IPSEC_COLUMN(IPSecRSubnet, remote_subnet)
IPSEC_COLUMN(IPSecRSMask, remote_mask)
IPSEC_COLUMN(IPSecStatus, tunnel_state)

#define LIST_COLUMN(name, base, kind)                                                      \
  TR_EXPORT int devorvo_read_##name(int set, void *v, int *path) {                        \
    return kit::column_answer(set, v, kit::instance(path, 0), kListed, list_cell<base, kind>); \
  }
LIST_COLUMN(PPTPSUserName, 0x801a0100, multi_wan_item)
LIST_COLUMN(PPTPSPeerIPFQDN, 0x801a0200, ipv4_item)
LIST_COLUMN(PPTPSPIPFQDN, 0x801a0200, ipv4_item)
LIST_COLUMN(PPTPSPVIP, 0x801a0300, ipv4_item)
LIST_COLUMN(PPTPSPCallID, 0x801a0400, number_item)
LIST_COLUMN(PPTPSStatus, 0x801a0400, number_item)
LIST_COLUMN(L2TPSUserName, 0x801b0100, multi_wan_item)
LIST_COLUMN(L2TPSPeerIPFQDN, 0x801b0200, ipv4_item)
LIST_COLUMN(L2TPSPIPFQDN, 0x801b0300, ipv4_item)
LIST_COLUMN(L2TPSVIP, 0x801b0300, ipv4_item)
LIST_COLUMN(L2TPSPCallID, 0x801b0400, number_item)
LIST_COLUMN(L2TPSStatus, 0x801b0400, number_item)
LIST_COLUMN(PPTPCName, 0x51200, multi_wan_item)
LIST_COLUMN(PPTPCInterface, 0x80052500, multi_wan_item)
LIST_COLUMN(PPTPCVirtualIP, 0x80052300, ipv4_item)
LIST_COLUMN(PPTPCRIPFQDN, 0x80052600, ipv4_item)
LIST_COLUMN(PPTPCDGRSubnet, 0x51600, multi_wan_item)
LIST_COLUMN(PPTPCStatus, 0x51700, number_item)
LIST_COLUMN(L2TPCName, 0x61200, multi_wan_item)
LIST_COLUMN(L2TPCInterface, 0x80060e00, multi_wan_item)
LIST_COLUMN(L2TPCVirtualIP, 0x80060c00, ipv4_item)
LIST_COLUMN(L2TPCRIPFQDN, 0x80060d00, ipv4_item)
LIST_COLUMN(L2TPCDGRSubnet, 0x61600, text_item)
LIST_COLUMN(L2TPCStatus, 0x61700, number_item)
LIST_COLUMN(SSLVPNUserName, 0x809c0100, multi_wan_item)
LIST_COLUMN(SSLVPNRIPFQDN, 0x809c0200, multi_wan_item)
LIST_COLUMN(SSLVPNVIP, 0x809c0300, multi_wan_item)
LIST_COLUMN(SSLVPNStatus, 0x809c0400, ssl_state)

#define MEMBER(name, index) \
  TR_EXPORT int devorvo_##name##_member(int set, void *v, int *) { return kit::member_selector(index, set, v); }
MEMBER(IPSec, ipsec_member_index)
MEMBER(PPTPS, pptps_member_index)
MEMBER(PPTPC, pptpc_member_index)
MEMBER(L2TPS, l2tps_member_index)
MEMBER(L2TPC, l2tpc_member_index)
MEMBER(SSLVPN, sslvpn_member_index)
