// Every TR-181 stub and fixed answer of the unsupported objects, DNS and
// DLNA, Ethernet, IP and routing, WiFi and PeriodicStatistics, walked from
// the name tables the library is built from.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "device.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"
#include "tr181/dynamic_dns.h"
#include "tr181/ethernet.h"
#include "tr181/ip_routing.h"
#include "tr181/periodic_statistics.h"
#include "tr181/unsupported_objects.h"
#include "tr181/wifi_radio.h"
#include "tr069/exports.h"

// KIND is pasted into the table names, so STUB_TABLES(READ_ONLY, X) expands TR181_DSL_READ_ONLY(X)
// and its siblings. A group listed here therefore needs both a READ_ONLY and an ACCEPT_ALL table;
// DLNA and PeriodicStatistics are added with one kind each in the two macros below.
#define STUB_TABLES(KIND, X)                                                                                  \
  TR181_BRIDGING_##KIND(X) TR181_DSL_##KIND(X) TR181_IPV6RD_##KIND(X) TR181_DSLITE_##KIND(X)                   \
  TR181_OPTICAL_##KIND(X) TR181_PPP_##KIND(X) TR181_PTM_##KIND(X) TR181_SELF_TEST_##KIND(X)                   \
  TR181_UPNP_##KIND(X) TR181_USB_##KIND(X) TR181_USERS_##KIND(X) TR181_NAT_##KIND(X) TR181_DNS_##KIND(X)       \
  TR181_ETHERNET_##KIND(X) TR181_IP_##KIND(X) TR181_ROUTING_##KIND(X) TR181_NEIGHBOR_DISCOVERY_##KIND(X)      \
  TR181_ROUTER_ADVERTISEMENT_##KIND(X) TR181_WIFI_##KIND(X)
#define READ_ONLY_STUBS(X) STUB_TABLES(READ_ONLY, X) TR181_DLNA_READ_ONLY(X)
#define ACCEPT_ALL_STUBS(X) STUB_TABLES(ACCEPT_ALL, X) TR181_PERIODIC_STAT_ACCEPT_ALL(X)
#define INT_CONSTANTS(X) TR181_PERIODIC_STAT_CONST_INT(X)
#define TEXT_CONSTANTS(X) TR181_DNS_CONST_TEXT(X) TR181_IP_CONST_TEXT(X) TR181_PERIODIC_STAT_CONST_TEXT(X)

#define DECLARE(name) int name(int, void *, int *);
// The constant tables pass three arguments, of which a prototype needs just the name.
#define DECLARE_CONST(name, value, set_rc) DECLARE(name)
extern "C" {
READ_ONLY_STUBS(DECLARE)
ACCEPT_ALL_STUBS(DECLARE)
INT_CONSTANTS(DECLARE_CONST)
TEXT_CONSTANTS(DECLARE_CONST)
}

namespace {

using support::Device;

struct Stub {
  const char *name;
  tr_param_fn fn;
  int set_rc;
};
// The kind of table decides what a set must return: -1 for the read-only names, 0 for the
// accept-all ones below.
#define READ_ONLY_ROW(name) {#name, name, -1},
#define ACCEPT_ALL_ROW(name) {#name, name, 0},
// The rows come from the same lists as the declarations, so a name added to a table is tested
// without a change here.
const Stub kStubs[] = {READ_ONLY_STUBS(READ_ONLY_ROW) ACCEPT_ALL_STUBS(ACCEPT_ALL_ROW)};

// is_text decides whether text or value is compared; the row macros fill the other one with 0 or
// nullptr.
struct Constant {
  const char *name;
  tr_param_fn fn;
  bool is_text;
  int value;
  const char *text;
  int set_rc;
};
#define INT_ROW(name, value, set_rc) {#name, name, false, value, nullptr, set_rc},
#define TEXT_ROW(name, text, set_rc) {#name, name, true, 0, text, set_rc},
const Constant kConstants[] = {INT_CONSTANTS(INT_ROW) TEXT_CONSTANTS(TEXT_ROW)};

class Tr181Stubs : public Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  void TearDown() override {
    fin_tibrax();
    Device::TearDown();
  }
};

TEST_F(Tr181Stubs, EveryStubLeavesTheValueAndTheStoreAlone) {
  int path[16] = {3, 3, 3, 3};
  for (const auto &s : kStubs) {
    SCOPED_TRACE(s.name);
    auto text = get(s.fn);
    EXPECT_EQ(text.rc, 0);
    EXPECT_TRUE(text.untouched);
    // A direct call with a plain int as the buffer and a filled path, besides the text get above.
    // The pattern would change if the stub wrote a zero or a small number into it.
    int number = 0x5a5a5a5a;
    EXPECT_EQ(s.fn(0, &number, path), 0);
    EXPECT_EQ(number, 0x5a5a5a5a);
    EXPECT_EQ(set_text(s.fn, "1"), s.set_rc);
    EXPECT_EQ(set_int(s.fn, 1), s.set_rc);
    // Repeated after the sets, because an accepted set must not make a value appear.
    EXPECT_TRUE(get(s.fn).untouched);
  }
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(calls().empty());
}

TEST_F(Tr181Stubs, ConstantsAnswerTheSameBeforeAndAfterASet) {
  for (const auto &c : kConstants) {
    SCOPED_TRACE(c.name);
    // Round 0 reads the constant before its first set, round 1 after the set of round 0.
    for (int round = 0; round < 2; ++round) {
      auto a = get(c.fn);
      EXPECT_EQ(a.rc, 0);
      EXPECT_FALSE(a.overrun);
      if (c.is_text) EXPECT_EQ(a.text, c.text);
      else EXPECT_EQ(a.value, c.value);
      EXPECT_EQ(c.is_text ? set_text(c.fn, "Other") : set_int(c.fn, 77), c.set_rc);
    }
  }
  EXPECT_TRUE(journal().empty());
}

TEST_F(Tr181Stubs, FixedAnswersOfThePartsTables) {
  // The walk above compares the constants with the tables they are built from, so it cannot notice
  // a wrong entry. The values written out here pin some of them down.
  EXPECT_EQ(get(dev181_DNS_Client_Server_DNSServer).text, settings::kDefaultDnsResolver);
  EXPECT_EQ(get(dev181_PeriodicStat_SSet_SampleInterval).value, 3600);
  EXPECT_EQ(get(dev181_PeriodicStat_SSet_Status).text, "Disabled");
  EXPECT_EQ(get(dev181_IP_Interf_IPv6Prefix_ValidLifetime).text, "2013-04-24T13:10:11");
  EXPECT_EQ(set_text(dev181_DNS_Client_Server_Type, "Dynamic"), -1);
  // Accepted with 0, yet the empty journal below shows that the password is not stored.
  EXPECT_EQ(set_text(dev181_Users_User_Password, "secret"), 0);
  EXPECT_EQ(set_text(dev181_NAT_PortMap_Status, "Enabled"), -1);
  EXPECT_TRUE(journal().empty());
}

}  // namespace
