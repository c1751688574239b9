#include <climits>
#include <string>
#include <vector>

#include "lan_test.h"
#include "tr069/exports.h"

namespace {

using namespace lan_test;

using LanServices = Lan;

const struct {
  const char *name;
  tr_param_fn fn;
} kByHost[] = {{"Hosts.Host.IPv4Address", dev181_Hosts_Host_IPv4_IPAddress},
               {"DHCPv4.Client.DHCPServer", dev181_DHCPv4_Client_DHCPServer}};

TEST_F(LanServices, AddressByHostReadsTheLanItemOnItsOwnConnection) {
  seed_ipv4(0x10004, "192.168.1.1");
  seed_ipv4(0x10005, "255.255.255.0");
  seed_ipv4(0x10023, "10.0.0.32");
  for (const auto &h : kByHost) {
    SCOPED_TRACE(h.name);
    struct {
      int host;
      unsigned csid;
      const char *text;
    } cases[] = {{1, 0x10004, "192.168.1.1"}, {2, 0x10005, "255.255.255.0"}, {32, 0x10023, "10.0.0.32"},
                 {5, 0x10008, "0.0.0.0"}};
    for (const auto &c : cases) {
      SCOPED_TRACE(c.host);
      clear_journal();
      auto a = get(h.fn, {c.host});
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.text, c.text);
      auto j = journal();
      ASSERT_EQ(j.size(), 3u);
      EXPECT_EQ(j[0].op, "open");
      EXPECT_EQ(j[1].op, "read");
      EXPECT_EQ(j[1].handle, j[0].handle);
      EXPECT_NE(j[1].handle, tibrax_fd);
      EXPECT_EQ(j[1].csid, c.csid);
      EXPECT_EQ(j[1].len, 4);
      EXPECT_EQ(j[1].code, 1);
      EXPECT_EQ(j[2].op, "close");
    }
  }
}

// Below 1 the instance would reach 0x10003 and the system password; above 32
// any item. Sets are refused whatever the instance.
TEST_F(LanServices, AddressByHostRefusesInstancesOutsideTheHostTable) {
  for (const auto &h : kByHost) {
    SCOPED_TRACE(h.name);
    for (int host : {0, -1, 33, INT_MIN, INT_MAX}) {
      SCOPED_TRACE(host);
      auto a = get(h.fn, {host});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
    EXPECT_EQ(set_text(h.fn, "10.0.0.1", {1}), -1);
    EXPECT_TRUE(journal().empty());
  }
}

TEST_F(LanServices, PhysAddressIsTheWanMacForEveryHost) {
  EXPECT_EQ(get(dev181_Hosts_Host_PhysAddress, {1}).text, "00:00:00:00:00:00");
  const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0xfe};
  seed_bytes(0x1000f, mac, 6, 0x80);
  clear_journal();
  for (int host : {1, 7, 0}) EXPECT_EQ(get(dev181_Hosts_Host_PhysAddress, {host}).text, "00:1A:2B:3C:4D:FE");
  EXPECT_EQ(store_reads()[0], (std::vector<unsigned>{0x1000f, 6, 1}));
  clear_journal();
  EXPECT_EQ(set_text(dev181_Hosts_Host_PhysAddress, "00:11:22:33:44:55"), -1);
  EXPECT_TRUE(journal().empty());
}

TEST_F(LanServices, DhcpClientStateTexts) {
  const char *texts[] = {"init", "Requesting", "Bound", "Renewing", "Rebinding", "Released"};
  for (int state = 0; state < 6; ++state) {
    seed_int(0x80030005, state);
    auto a = get(dev181_DHCPv4_Client_DHCPStatus);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, texts[state]);
  }
  for (int state : {6, 7, -1}) {
    SCOPED_TRACE(state);
    seed_int(0x80030005, state);
    auto a = get(dev181_DHCPv4_Client_DHCPStatus);
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
  }
  clear_journal();
  EXPECT_EQ(set_text(dev181_DHCPv4_Client_DHCPStatus, "Bound"), -1);
  EXPECT_TRUE(journal().empty());
}

TEST_F(LanServices, WanClientAddressesAndLease) {
  struct {
    const char *name;
    tr_param_fn fn;
    unsigned csid;
  } cases[] = {{"IPAddress", dev181_DHCPv4_Client_IPAddress, 0x80010002},
               {"SubnetMask", dev181_DHCPv4_Client_SubnetMask, 0x80010003}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(get(c.fn).text, "0.0.0.0");
    seed_ipv4(c.csid, "172.16.5.250");
    EXPECT_EQ(get(c.fn).text, "172.16.5.250");
    clear_journal();
    EXPECT_EQ(set_text(c.fn, "1.2.3.4"), -1);
    EXPECT_TRUE(journal().empty());
  }
  seed_int(0x80035009, 86000);
  clear_journal();
  EXPECT_EQ(get(dev181_DHCPv4_Client_LeaseTimeRemaining).value, 86000);
  EXPECT_EQ(store_reads(), (std::vector<std::vector<unsigned>>{{0x80035009, 4, 1}}));
  clear_journal();
  EXPECT_EQ(set_int(dev181_DHCPv4_Client_LeaseTimeRemaining, 5), -1);
  EXPECT_TRUE(journal().empty());
}

// The name is cut to the item's ten bytes, its NUL included.
TEST_F(LanServices, ClientInterfaceIsTheWanInterfaceName) {
  struct {
    const char *stored;
    const char *text;
  } cases[] = {{"eth2.1", "eth2.1"}, {"", ""}, {"ppp0123456789", "ppp012345"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    seed_text(0x8001000b, c.stored, 1);
    clear_journal();
    auto a = get(dev181_DHCPv4_Client_Interf);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.text);
    EXPECT_EQ(store_reads(), (std::vector<std::vector<unsigned>>{{0x8001000b, 10, 1}}));
  }
  clear_journal();
  EXPECT_EQ(set_text(dev181_DHCPv4_Client_Interf, "eth9"), 0);
  EXPECT_TRUE(journal().empty());
}

TEST_F(LanServices, RenewRequestIsWrittenAsGivenWithoutApplyFlag) {
  EXPECT_EQ(set_int(dev181_DHCPv4_Client_Renew, 1), 0);
  EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(0x80300e01, 1, 0)}));
  EXPECT_EQ(get(dev181_DHCPv4_Client_Renew).value, 1);
  seed_int(0x80300e01, 0);  // the daemon took the request
  EXPECT_EQ(get(dev181_DHCPv4_Client_Renew).value, 0);
}

TEST_F(LanServices, FixedAnswers) {
  expect_constants(*this, {{"dev181_Hosts_Host_IPv4AddressNum", 1, nullptr, -1},
                           {"dev181_Hosts_Host_IPv6AddressNum", 1, nullptr, -1},
                           {"dev181_DHCPv4_ClientNum", 1, nullptr, -1},
                           {"dev181_DHCPv4_Client_Enable", 1, nullptr, 0},
                           {"dev181_DHCPv4_Client_Status", 0, "Enabled", -1}});
  expect_stubs(*this,
               {"dev181_CaptivePortal_Status", "dev181_Hosts_Host_DHCPClient", "dev181_Hosts_Host_AssociatedDevice",
                "dev181_Hosts_Host_Layer1Interface", "dev181_Hosts_Host_Layer3Interface",
                "dev181_Hosts_Host_VendorClassID", "dev181_Hosts_Host_ClientID", "dev181_Hosts_Host_UserClassID",
                "dev181_Hosts_Host_IPv6_IPAddress", "dev181_DHCPv4_Client_SentOptionNum",
                "dev181_DHCPv4_Client_ReqOptionNum", "dev181_DHCPv4_Server_PoolNum", "dev181_DHCPv4_Server_Pool_Status",
                "dev181_DHCPv4_Server_Pool_ClientNum", "dev181_DHCPv4_Server_Pool_Client_Chaddr",
                "dev181_DHCPv4_Server_Pool_Client_Active", "dev181_DHCPv4_Server_Pool_Client_IPv4AddressNum",
                "dev181_DHCPv4_Server_Pool_Client_OptionNum", "dev181_DHCPv4_S_P_Client_IPv4_IP",
                "dev181_DHCPv4_S_P_Client_IPv4_LeaseTimeRemaining", "dev181_DHCPv4_S_P_Client_Option_Tag",
                "dev181_DHCPv4_S_P_Client_Option_Value", "dev181_DHCPv4_Relay_Status",
                "dev181_DHCPv4_Relay_ForwardingNum", "dev181_DHCPv4_Relay_Forward_Status",
                "dev181_IEEE8021x_SupplicantNum", "dev181_IEEE8021x_Sup_Status", "dev181_IEEE8021x_Sup_PAEState",
                "dev181_IEEE8021x_Sup_AuthCapabilities", "dev181_IEEE8021x_Sup_S_RecFrames",
                "dev181_IEEE8021x_Sup_S_TransFrames", "dev181_IEEE8021x_Sup_S_TransStartFrames",
                "dev181_IEEE8021x_Sup_S_TransLogoffFrames", "dev181_IEEE8021x_Sup_S_TransResponseIdFrames",
                "dev181_IEEE8021x_Sup_S_TransResponseFrames", "dev181_IEEE8021x_Sup_S_RecRequestIdFrames",
                "dev181_IEEE8021x_Sup_S_RecRequestFrames", "dev181_IEEE8021x_Sup_S_RecInvalidFrames",
                "dev181_IEEE8021x_Sup_S_RecLenErrorFrames", "dev181_IEEE8021x_Sup_S_LastFrameVersion",
                "dev181_IEEE8021x_Sup_S_LastFrameSourceMACAddress"},
               -1);
  expect_stubs(*this,
               {"dev181_CaptivePortal_Enable",
                "dev181_CaptivePortal_AllowedList",
                "dev181_CaptivePortal_URL",
                "dev181_Hosts_Host_Alias",
                "dev181_DHCPv4_Client_Alias",
                "dev181_DHCPv4_Client_PassthroughEnable",
                "dev181_DHCPv4_Client_PassthroughDHCPPool",
                "dev181_DHCPv4_Client_SentOption_Enable",
                "dev181_DHCPv4_Client_SentOption_Alias",
                "dev181_DHCPv4_Client_SentOption_Tag",
                "dev181_DHCPv4_Client_SentOption_Value",
                "dev181_DHCPv4_Client_ReqOption_Enable",
                "dev181_DHCPv4_Client_ReqOption_Order",
                "dev181_DHCPv4_Client_ReqOption_Alias",
                "dev181_DHCPv4_Client_ReqOption_Tag",
                "dev181_DHCPv4_Client_ReqOption_Value",
                "dev181_DHCPv4_Server_Pool_Alias",
                "dev181_DHCPv4_Server_Pool_StaticAddress_Alias",
                "dev181_DHCPv4_Server_Pool_Option_Alias",
                "dev181_DHCPv4_Server_Pool_Client_Alias",
                "dev181_DHCPv4_Relay_Enable",
                "dev181_DHCPv4_Relay_Forward_Enable",
                "dev181_DHCPv4_Relay_Forward_Alias",
                "dev181_DHCPv4_Relay_Forward_Order",
                "dev181_DHCPv4_Relay_Forward_Interf",
                "dev181_DHCPv4_Relay_Forward_VendorClassID",
                "dev181_DHCPv4_Relay_Forward_VendorClassIDExclude",
                "dev181_DHCPv4_Relay_Forward_VendorClassIDMode",
                "dev181_DHCPv4_Relay_Forward_ClientID",
                "dev181_DHCPv4_Relay_Forward_ClientIDExclude",
                "dev181_DHCPv4_Relay_Forward_UserClassID",
                "dev181_DHCPv4_Relay_Forward_UserClassIDExclude",
                "dev181_DHCPv4_Relay_Forward_Chaddr",
                "dev181_DHCPv4_Relay_Forward_ChaddrMask",
                "dev181_DHCPv4_Relay_Forward_ChaddrExclude",
                "dev181_DHCPv4_Relay_Forward_LocallyServed",
                "dev181_DHCPv4_Relay_Forward_DHCPServerIPAddress",
                "dev181_IEEE8021x_Sup_Enable",
                "dev181_IEEE8021x_Sup_Alias",
                "dev181_IEEE8021x_Sup_Interf",
                "dev181_IEEE8021x_Sup_EAPIdentity",
                "dev181_IEEE8021x_Sup_MaxStart",
                "dev181_IEEE8021x_Sup_StartPeriod",
                "dev181_IEEE8021x_Sup_HeldPeriod",
                "dev181_IEEE8021x_Sup_AuthPeriod",
                "dev181_IEEE8021x_Sup_StartFailurePolicy",
                "dev181_IEEE8021x_Sup_AuthSuccessPolicy",
                "dev181_IEEE8021x_Sup_Reset",
                "dev181_IEEE8021x_Sup_Disconnect",
                "dev181_IEEE8021x_Sup_EAPMD5_Enable",
                "dev181_IEEE8021x_Sup_EAPMD5_SharedSecret",
                "dev181_IEEE8021x_Sup_EAPTLS_Enable",
                "dev181_IEEE8021x_Sup_EAPTLS_MutualAuthEnable"},
               0);
}

}  // namespace
