// SNMP, UPnP and VPN status lists: their cells with the multi-WAN flag 0
// and 1, the IPsec tunnel lookup and member index, refused rows and sets.
#include <string>

#include "status_test.h"

namespace {

using status_test::Status;

// Checks list columns as data. A Col names a handler, the item of its row 1 and the kind of value
// behind it; seed stores such a value for row 2, and check compares the answer with want under
// both multi-WAN flags, then tries the rows just outside the list and a set. Seeding has to come
// before check, and check leaves the flag at 1. The IPsec handlers do not fit this pattern,
// because an instance first goes through a lookup item to a tunnel slot, so they have a test of
// their own.
class Lists : public Status {
 public:
  struct Col {
    tr_param_fn fn;
    unsigned item;  // row 1's item, 0 for none
    enum Kind { kText, kMultiWanText, kNumber, kIpv4, kSecret } kind;
  };
  // Seeds row 2 of the column with a value of its kind.
  void seed(const Col &c) const {
    // Items of a column go up by one per row, so row 2 of 0x80165900 is 0x80165901. Using row 2
    // and not row 1 catches a handler that forgets to add the row.
    const unsigned at = c.item + 1;
    switch (c.kind) {
      case Col::kText:
      case Col::kMultiWanText: seed_text(at, "text"); break;
      case Col::kNumber: seed_int(at, 161, 2); break;
      case Col::kIpv4: seed_ipv4(at, "10.1.2.3"); break;
      case Col::kSecret: break;
    }
  }
  static std::string want(const Col &c, bool multi) {
    switch (c.kind) {
      case Col::kText: return "text";
      // At flag 0 such a column answers the empty text with return code 0; it is not a refusal.
      case Col::kMultiWanText: return multi ? "text" : "";
      case Col::kNumber: return "161";
      case Col::kIpv4: return "10.1.2.3";
      case Col::kSecret: return "";
    }
    return "?";
  }
  void check(const Col &c, int max_row) const {
    for (int flag : {0, 1}) {
      multi_wan(flag);
      EXPECT_EQ(text(c.fn, {2}), want(c, flag == 1)) << std::hex << c.item << " flag " << flag;
    }
    // Rows count from 1. With max_row 256 the rows tried are 0 and 257, one step outside on either
    // side.
    for (int r : {0, max_row + 1}) expect_refused_get(c.fn, {r});
    expect_refused_set(c.fn, {2});
  }
};
using C = Lists::Col;

TEST_F(Lists, SnmpAndUpnpColumns) {
  const C snmp[] = {
      {devorvo_read_SNMPVersion, 0x80165100, C::kNumber},      {devorvo_read_SNMPCommunity, 0, C::kSecret},
      {devorvo_read_SNMPUserName, 0x80165300, C::kMultiWanText}, {devorvo_read_SNMPPMode, 0x80165500, C::kNumber},
      {devorvo_read_SNMPAuthMode, 0x80165600, C::kNumber},     {devorvo_read_SNMPIPAddress, 0x80165800, C::kMultiWanText},
      {devorvo_read_SNMPPort, 0x80165900, C::kNumber},         {devorvo_read_TrapLevel, 0x80164100, C::kNumber},
      {devorvo_read_TrapEvent, 0x80164200, C::kText},          {devorvo_read_TrapTime, 0x80164300, C::kText},
  };
  // Item 0x151110 is listed twice: devorvo_read_UPnProtocol hides it at flag 0,
  // devorvo_UPS_Protocol answers it at both flags. Columns that share an item need kinds that seed
  // the same value, since the later seed overwrites the earlier one.
  const C upnp[] = {
      {devorvo_read_UPnProtocol, 0x151110, C::kMultiWanText}, {devorvo_read_UPnPEPort, 0x151120, C::kNumber},
      {devorvo_read_UPnPIPort, 0x151140, C::kNumber},         {devorvo_UPS_Protocol, 0x151110, C::kText},
      {devorvo_UPS_ExternalPort, 0x151120, C::kNumber},       {devorvo_UPS_InternalClient, 0x151130, C::kText},
      {devorvo_UPS_InternalPort, 0x151140, C::kNumber},       {devorvo_UPS_RemoteHost, 0x151160, C::kText},
  };
  for (const auto &c : snmp) seed(c);
  for (const auto &c : upnp) seed(c);
  // The community is never answered, whatever is stored.
  seed_text(0x80165200 + 1, "public");
  for (const auto &c : snmp) check(c, 256);
  for (const auto &c : upnp) check(c, 16);
  // A negative number answers the empty text; an empty trap time too.
  seed_int(0x80165900, -1, 2);
  EXPECT_EQ(text(devorvo_read_SNMPPort, {1}), "");
  // seed wrote row 2 only, so row 1 of the trap time has nothing stored.
  EXPECT_EQ(text(devorvo_read_TrapTime, {1}), "");
}

TEST_F(Lists, LinkStateAndSelectors) {
  seed_int(0x300001, 2, 1);
  // The flag is not set yet, so the stored 2 is not answered: the handler returns 0 and leaves the
  // buffer alone.
  EXPECT_EQ(text(devorvo_read_tr069LinkStat), "untouched");
  multi_wan(1);
  for (auto [v, want] : {std::pair{0, "Off"}, {1, "On"}, {2, "On"}}) {
    seed_int(0x300001, v, 1);
    EXPECT_EQ(text(devorvo_read_tr069LinkStat), want);
  }
  expect_refused_set(devorvo_read_tr069LinkStat);
  for (tr_param_fn fn : {devorvo_SNMP_member, devorvo_UPnP_member, devorvo_PPTPS_member, devorvo_PPTPC_member,
                         devorvo_L2TPS_member, devorvo_L2TPC_member, devorvo_SSLVPN_member, devorvo_IPSec_member}) {
    // The selectors take a row counted from 1 and keep an index counted from 0: after a set of 4 a
    // get gives 3.
    EXPECT_EQ(get(fn).value, 0);
    EXPECT_EQ(set_int(fn, 4), 0);
    EXPECT_EQ(get(fn).value, 3);
  }
}

TEST_F(Lists, VpnServerClientAndSslColumns) {
  const C cols[] = {
      {devorvo_read_PPTPSUserName, 0x801a0100, C::kMultiWanText}, {devorvo_read_PPTPSPeerIPFQDN, 0x801a0200, C::kIpv4},
      {devorvo_read_PPTPSPIPFQDN, 0x801a0200, C::kIpv4},         {devorvo_read_PPTPSPVIP, 0x801a0300, C::kIpv4},
      {devorvo_read_PPTPSPCallID, 0x801a0400, C::kNumber},       {devorvo_read_PPTPSStatus, 0x801a0400, C::kNumber},
      {devorvo_read_L2TPSUserName, 0x801b0100, C::kMultiWanText}, {devorvo_read_L2TPSPeerIPFQDN, 0x801b0200, C::kIpv4},
      {devorvo_read_L2TPSPIPFQDN, 0x801b0300, C::kIpv4},         {devorvo_read_L2TPSVIP, 0x801b0300, C::kIpv4},
      {devorvo_read_L2TPSPCallID, 0x801b0400, C::kNumber},       {devorvo_read_L2TPSStatus, 0x801b0400, C::kNumber},
      {devorvo_read_PPTPCName, 0x51200, C::kMultiWanText},       {devorvo_read_PPTPCInterface, 0x80052500, C::kMultiWanText},
      {devorvo_read_PPTPCVirtualIP, 0x80052300, C::kIpv4},       {devorvo_read_PPTPCRIPFQDN, 0x80052600, C::kIpv4},
      {devorvo_read_PPTPCDGRSubnet, 0x51600, C::kMultiWanText},  {devorvo_read_PPTPCStatus, 0x51700, C::kNumber},
      {devorvo_read_L2TPCName, 0x61200, C::kMultiWanText},       {devorvo_read_L2TPCInterface, 0x80060e00, C::kMultiWanText},
      {devorvo_read_L2TPCVirtualIP, 0x80060c00, C::kIpv4},       {devorvo_read_L2TPCRIPFQDN, 0x80060d00, C::kIpv4},
      {devorvo_read_L2TPCDGRSubnet, 0x61600, C::kText},          {devorvo_read_L2TPCStatus, 0x61700, C::kNumber},
      {devorvo_read_SSLVPNUserName, 0x809c0100, C::kMultiWanText}, {devorvo_read_SSLVPNRIPFQDN, 0x809c0200, C::kMultiWanText},
      {devorvo_read_SSLVPNVIP, 0x809c0300, C::kMultiWanText},
  };
  for (const auto &c : cols) seed(c);
  for (const auto &c : cols) check(c, 256);
  // 0.0.0.0 and -1 answer the empty text.
  seed_ipv4(0x801a0200, "0.0.0.0");
  seed_int(0x801a0400, -1, 2);
  EXPECT_EQ(text(devorvo_read_PPTPSPeerIPFQDN, {1}), "");
  EXPECT_EQ(text(devorvo_read_PPTPSStatus, {1}), "");
  // The SSL VPN state is read on a multi-WAN router only.
  seed_int(0x809c0401, 3, 1);
  multi_wan(0);
  EXPECT_EQ(text(devorvo_read_SSLVPNStatus, {2}), "untouched");
  multi_wan(1);
  EXPECT_EQ(text(devorvo_read_SSLVPNStatus, {2}), "connected");
  // Row 1 has no stored state, and that answers a word, not the empty text.
  EXPECT_EQ(text(devorvo_read_SSLVPNStatus, {1}), "unconnected");
  expect_refused_get(devorvo_read_SSLVPNStatus, {257});
}

TEST_F(Lists, IpsecTunnels) {
  // The order must stay that of the words in three and zero below, which are matched by position.
  const tr_param_fn all[] = {devorvo_read_IPSecTName,  devorvo_read_IPSecTScenario, devorvo_read_IPSecLSubnet,
                             devorvo_read_IPSecLSubnetMask, devorvo_read_IPSecRIPFQDN, devorvo_read_IPSecRSubnet,
                             devorvo_read_IPSecRSMask, devorvo_read_IPSecStatus};
  // Instance 2 stands for tunnel row 3, instance 1 for the dynamic row 0.
  seed_int(0x202002, 3, 2);
  seed_int(0x202001, 0, 2);
  seed_int(0x202004, -1, 2);
  for (unsigned t : {0u, 3u}) {
    seed_text(0x700100 + t, "tunnel" + std::to_string(t));
    seed_int(0x70b000 + t, t == 0 ? 4 : 7, 1);
    seed_ipv4(0x700400 + t, t == 0 ? "0.0.0.0" : "192.168.1.0");
    seed_ipv4(0x700500 + t, "255.255.255.0");
    seed_text(0x700800 + t, "peer.example");
    seed_ipv4(0x700600 + t, "10.0.0.0");
    seed_ipv4(0x700700 + t, "255.0.0.0");
  }
  seed_int(0x80700103, 2, 2);
  seed_int(0x80700100, 0, 2);
  const std::vector<std::string> three = {"tunnel3", "Site to Site", "192.168.1.0", "255.255.255.0", "peer.example",
                                          "10.0.0.0", "255.0.0.0", "wait for traffic"};
  const std::vector<std::string> zero = {"tunnel0", "Dynamic", "0.0.0.0", "255.255.255.0", "Any", "Any", "", "unconnected"};
  for (std::size_t i = 0; i < std::size(all); ++i) {
    EXPECT_EQ(text(all[i], {2}), three[i]) << i;
    EXPECT_EQ(get(devorvo_IPSec_member).value, 3);
    EXPECT_EQ(text(all[i], {1}), zero[i]) << i;
    EXPECT_EQ(get(devorvo_IPSec_member).value, 0);
    // Without a tunnel row: the empty text, the index kept.
    ASSERT_EQ(set_int(devorvo_IPSec_member, 8), 0);
    EXPECT_EQ(text(all[i], {4}), "");
    // Instances outside 1..63 are refused before the lookup.
    for (int r : {0, 64}) expect_refused_get(all[i], {r});
    EXPECT_EQ(get(devorvo_IPSec_member).value, 7);
    // A set is refused but still keeps the tunnel row.
    expect_refused_set(all[i], {2});
    EXPECT_EQ(get(devorvo_IPSec_member).value, 3);
  }
  // A slot past the 63 tunnel rows answers as an instance without a tunnel,
  // reading none of the items it would name (256 would reach the next
  // column, 0xff00 the next group); the index still follows the slot.
  seed_int(0x70b000 + 63, 3, 1);
  seed_text(0x700100 + 63, "tunnel63");
  for (int slot : {64, 256, 0xff00}) {
    seed_int(0x202005, slot, 2);
    // For slot 256 the base 0x700400 gives 0x700500, the local mask of row 0, so these seeds
    // overwrite items of the dynamic tunnel. Instance 1 therefore has to be checked before this
    // loop. Row 3 is not hit and still serves the states below.
    for (unsigned base : {0x700100u, 0x70b000u, 0x700400u, 0x700500u, 0x700800u, 0x700600u, 0x700700u, 0x80700100u})
      seed_text(base + static_cast<unsigned>(slot), "other column");
    for (tr_param_fn fn : all) EXPECT_EQ(text(fn, {5}), "") << slot;
    EXPECT_EQ(get(devorvo_IPSec_member).value, slot);
  }
  // Slot 63 is the last one whose items are read, one below the 64 that answered nothing.
  seed_int(0x202005, 63, 2);
  EXPECT_EQ(text(devorvo_read_IPSecTName, {5}), "tunnel63");
  EXPECT_EQ(text(devorvo_read_IPSecTScenario, {5}), "Host to Host");
  struct State {
    int code;
    const char *want;
  } states[] = {{0, "unconnected"}, {1, "connected"}, {2, "wait for traffic"}, {3, "unconnected"},
                {9, "connecting"},  {5, ""},          {-1, ""}};
  for (const auto &s : states) {
    // Instance 2 leads to slot 3, hence the item 0x80700103. Codes 0 and 3 share a word, while 5
    // and -1 answer the empty text.
    seed_int(0x80700103, s.code, 2);
    EXPECT_EQ(text(devorvo_read_IPSecStatus, {2}), s.want) << s.code;
  }
}

}  // namespace
