// WANPPPConnection and its Stats: credentials and triggers by row and
// connection type, state texts, the tunnel address choice, the items kept
// per connection instance, and the "br0" counters.
#include <string>
#include <vector>

#include "tr069/exports.h"
#include "wan_test.h"

namespace {

using wan_test::block_write;
using wan_test::int_write;
using wan_test::ip_write;
using wan_test::text_write;
using wan_test::Wan;
using wan_test::Write;

// These are store item ids that the seeds set. The per-row type items run from 0x10120 for row 1,
// so row 6 is 0x10125 and row 15 is 0x1012e, while the primary row has kPrimaryType instead.
constexpr unsigned kPrimaryType = 0x10003, kMultiWan = 0x30000c, kActiveWan = 0x300016, kType1 = 0x10600;
constexpr unsigned kRow1Enable = 0x10100, kWanKind = 0x10023;
// Values of the type items. The tables below use them to steer which family of items a call
// reaches.
constexpr int kDynamic = 0, kStatic = 32, kPppoe = 64, kPppoa = 80, kPptp = 96, kL2tp = 128;

// It adds nothing to Wan; it gives these tests a suite name of their own.
class PppConnection : public Wan {};

using Seeds = std::vector<std::pair<unsigned, int>>;
// The WAN row selections the tables below use.
const Seeds kSingle = {};
// kMultiWan stays unseeded here, so enabling row 1 is what moves single-WAN devices past the first
// onto rows. kWanKind then picks the range: with 0, device 3 is row 7; with 1, device 5 is row 1.
const Seeds kSingleRowsInUseDsl = {{kRow1Enable, 1}, {kWanKind, 0}};
const Seeds kSingleEthernet = {{kRow1Enable, 1}, {kWanKind, 1}};
// The type goes to kType1 + 1 because kActiveWan is 1: the type item read is kType1 plus the
// active WAN's number. Changing one of the two seeds without the other would leave the type
// unread.
Seeds multi(int type) { return {{kMultiWan, 1}, {kActiveWan, 1}, {kType1 + 1, type}}; }

// The row and its type together pick the item. PPPoE, PPPoA and PPTP rows count from the row
// number (PPPoE row 6 is 0x40106, PPTP row 2 is 0x50102), but L2TP rows count from row minus one
// in a range of their own (row 6 is 0x62105). A password sits 0x100 above its user name. Types
// without credentials, static and dynamic IP, fall back to the primary PPPoE pair 0x40100 and
// 0x40200, even on row 7.
TEST_F(PppConnection, CredentialsByRowAndType) {
  struct Case {
    const char *name;
    Seeds sel;
    int p;
    unsigned type_item;
    int type;
    unsigned user, password;
  } cases[] = {
      {"multi DSL row 6 PPPoE", multi(7), 1, 0x10125, kPppoe, 0x40106, 0x40206},
      {"multi DSL row 6 L2TP", multi(7), 1, 0x10125, kL2tp, 0x62105, 0x62205},
      {"multi Ethernet row 2 PPTP", multi(3), 2, 0x10121, kPptp, 0x50102, 0x50202},
      {"multi other row 15 PPPoA", multi(14), 2, 0x1012e, kPppoa, 0x4010f, 0x4020f},
      {"multi primary", multi(0), 3, kPrimaryType, kL2tp, 0x60100, 0x60200},
      {"single primary PPPoE", kSingle, 2, kPrimaryType, kPppoe, 0x40100, 0x40200},
      {"single primary PPTP", kSingle, 2, kPrimaryType, kPptp, 0x50100, 0x50200},
      {"single primary L2TP", kSingle, 2, kPrimaryType, kL2tp, 0x60100, 0x60200},
      {"single primary static IP", kSingle, 2, kPrimaryType, kStatic, 0x40100, 0x40200},
      {"single row 7 L2TP", kSingleRowsInUseDsl, 3, 0x10126, kL2tp, 0x62106, 0x62206},
      {"single row 7 dynamic IP", kSingleRowsInUseDsl, 3, 0x10126, kDynamic, 0x40100, 0x40200},
      {"single Ethernet row 1 PPTP", kSingleEthernet, 5, 0x10120, kPptp, 0x50101, 0x50201},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The case is const, so its row selection is copied before the connection type is added to it.
    auto seeds = c.sel;
    seeds.emplace_back(c.type_item, c.type);
    fresh_with(seeds);
    seed_text(c.user, "alice");
    seed_text(c.password, "secret");
    const std::vector<int> path = {1, c.p, 1};
    EXPECT_EQ(get(dev_WANPPP_Username, path).text, "alice");
    // One read of 54 bytes with code 4: 53 characters and the NUL, the same limit the long set
    // below is cut to.
    EXPECT_EQ(reads_of(c.user), (std::vector<std::pair<int, int>>{{54, 4}}));
    // A stored password is never handed back: the read succeeds in form but gives an empty text.
    // Only the unchanged set below shows that "secret" is really compared.
    EXPECT_EQ(get(dev_WANPPP_Password, path).text, "");
    clear_journal();
    // The stored texts change nothing; new ones are stored with their NUL, code 0.
    EXPECT_EQ(set_text(dev_WANPPP_Username, "alice", path), 0);
    EXPECT_EQ(set_text(dev_WANPPP_Password, "secret", path), 0);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(set_text(dev_WANPPP_Username, "bob", path), 0);
    EXPECT_EQ(set_text(dev_WANPPP_Password, "hunter2", path), 0);
    // The list is compared whole and in order, so this also proves that the credential setters
    // raise no flag item.
    EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(c.user, "bob", 0), text_write(c.password, "hunter2", 0)}));
  }
  // Long values are cut to the buffers: 53 and 23 characters.
  fresh_with({{kPrimaryType, kPppoe}});
  // The path may end at the connection device, since the device and its type settle the item. With
  // the NUL, the two writes are 54 and 24 bytes.
  EXPECT_EQ(set_text(dev_WANPPP_Username, std::string(60, 'u'), {1, 1}), 0);
  EXPECT_EQ(set_text(dev_WANPPP_Password, std::string(30, 'p'), {1, 1}), 0);
  EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(0x40100, std::string(53, 'u'), 0),
                                                text_write(0x40200, std::string(23, 'p'), 0)}));
  // A connection device past the rows is refused.
  fresh_with(multi(14));
  // Device 2 is row 15 with this selection, and device 4 lies beyond the last row. Both reads and
  // sets must fail with -1 rather than fall back to the primary item.
  EXPECT_EQ(get(dev_WANPPP_Username, {1, 4}).rc, -1);
  EXPECT_EQ(set_text(dev_WANPPP_Password, "x", {1, 4}), -1);
  EXPECT_EQ(set_text(dev_WANPPP_ConnectionTrigger, "Manual", {1, 4}), -1);
  EXPECT_TRUE(writes().empty());
}

// The trigger follows the row and type as the credentials do, with the same two ways of counting:
// PPPoE row 2 is 0x40902, L2TP row 7 is 0x62906. Dynamic IP has its own range counted from row
// minus one, so row 6 is 0x35185. Selections with no item of their own share 0x40912. The flag is
// chosen separately from the item: Ethernet row 1 in single-WAN mode stores in a row item but
// raises 0x80010008, the flag of the primary cases.
TEST_F(PppConnection, TriggerByRowAndType) {
  struct Case {
    const char *name;
    Seeds sel;
    int p;
    unsigned type_item;
    int type;
    unsigned item, flag;
  } cases[] = {
      {"multi Ethernet row 2 PPPoE", multi(3), 2, 0x10121, kPppoe, 0x40902, 0x80010170},
      {"multi DSL row 7 L2TP", multi(6), 2, 0x10126, kL2tp, 0x62906, 0x80010170},
      {"multi DSL row 6 dynamic IP", multi(13), 1, 0x10125, kDynamic, 0x35185, 0x80010170},
      {"multi other range", multi(15), 1, 0x1012d, kPppoe, 0x40912, 0x80010170},
      {"multi primary", multi(99), 1, kPrimaryType, kPptp, 0x50900, 0x80010008},
      {"single primary PPPoE", kSingle, 1, kPrimaryType, kPppoe, 0x40900, 0x80010008},
      {"single primary static IP", kSingle, 3, kPrimaryType, kStatic, 0x40912, 0x80010008},
      {"single rows in use device 1", kSingleRowsInUseDsl, 1, kPrimaryType, kPppoe, 0x40912, 0x80010008},
      {"single row 6 PPTP", kSingleRowsInUseDsl, 2, 0x10125, kPptp, 0x50906, 0x80010170},
      {"single Ethernet row 1 dynamic IP", kSingleEthernet, 3, 0x10120, kDynamic, 0x35180, 0x80010008},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto seeds = c.sel;
    seeds.emplace_back(c.type_item, c.type);
    // The item starts at 0 so that "AlwaysOn", code 1, is a real change and must be stored.
    seeds.emplace_back(c.item, 0);
    fresh_with(seeds);
    const std::vector<int> path = {1, c.p};
    EXPECT_EQ(set_text(dev_WANPPP_ConnectionTrigger, "AlwaysOn", path), 0);
    // The value goes in before the flag, so whoever sees the flag finds the new trigger already
    // stored.
    EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(c.item, 1, 0), int_write(c.flag, 1, 0)}));
    EXPECT_EQ(get(dev_WANPPP_ConnectionTrigger, path).text, "AlwaysOn");
    // The stored code, or a text that is not a whole name, stores nothing but
    // raises the flag.
    for (const char *text : {"AlwaysOn", "Always", "OnFailOver", "alwayson", ""}) {
      clear_journal();
      // Matching is by case and full length. "OnFailOver" is a text the getter gives for code 3,
      // but as a set it stores nothing.
      EXPECT_EQ(set_text(dev_WANPPP_ConnectionTrigger, text, path), 0);
      EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(c.flag, 1, 0)})) << text;
    }
  }
  // Codes outside 0 to 3, negative ones included, read as "UnKnown" with that spelling.
  for (auto [code, text] : {std::pair{0, "OnDemand"}, {1, "AlwaysOn"}, {2, "Manual"}, {3, "OnFailOver"},
                            {7, "UnKnown"}, {-1, "UnKnown"}}) {
    fresh_with({{kPrimaryType, kPppoe}, {0x40900, code}});
    EXPECT_EQ(get(dev_WANPPP_ConnectionTrigger, {1, 1}).text, text);
  }
}

// PPPoE and PPPoA take their state from 0x80040700, PPTP from 0x80050700; L2TP and dynamic IP use
// neither and stay "Unconfigured". A WAN state of 6 overrides the link: PPTP with link state 2
// would be "Connected" but answers "Disconnected". The error text depends on the link only for the
// two PPPoE-like types; others always get the "not enabled" text in these cases.
TEST_F(PppConnection, StateTexts) {
  struct Case {
    int type, wan_state, pppoe_state, pptp_state;
    const char *status, *error;  // nullptr: untouched
  } cases[] = {
      {kPppoe, 0, 2, 0, "Connected", "ERROR_NONE"},
      {kPppoa, 0, 1, 0, "Connecting", "ERROR_NONE"},
      {kPppoe, 0, 0, 2, "Disconnected", "ERROR_UNKNOWN"},
      {kPppoe, 0, 3, 2, "Disconnecting", "ERROR_UNKNOWN"},
      {kPppoe, 0, 5, 2, "Pending Disconnect", "ERROR_NONE"},
      {kPppoe, 0, 6, 2, nullptr, "ERROR_AUTHENTICATION_FAILURE"},
      {kPppoe, 0, 4, 2, nullptr, nullptr},
      {kPppoe, 6, 2, 2, "Disconnected", "ERROR_AUTHENTICATION_FAILURE"},
      {kPptp, 0, 0, 2, "Connected", "ERROR_NOT_ENABLED_FOR_INTERNET"},
      {kPptp, 6, 2, 2, "Disconnected", "ERROR_NOT_ENABLED_FOR_INTERNET"},
      {kPptp, 0, 2, 6, nullptr, "ERROR_NOT_ENABLED_FOR_INTERNET"},
      {kL2tp, 0, 2, 2, "Unconfigured", "ERROR_NOT_ENABLED_FOR_INTERNET"},
      {kDynamic, 0, 2, 2, "Unconfigured", "ERROR_NOT_ENABLED_FOR_INTERNET"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.wan_state << " " << c.pppoe_state << " " << c.pptp_state);
    // Both link states are seeded in each case, often with different values, so reading the wrong
    // one shows. PPPoE state 0 beside PPTP state 2 must give "Disconnected", not "Connected".
    fresh_with({{kPrimaryType, c.type}, {0x80010007, c.wan_state}, {0x80040700, c.pppoe_state}, {0x80050700, c.pptp_state}});
    for (auto [fn, want] : {std::pair<tr_param_fn, const char *>{dev_WANPPP_ConnectionStatus, c.status},
                            {dev_WANPPP_LastConnectionError, c.error}}) {
      auto a = get(fn);
      // A state without a text is still a success: the return is 0 and the caller's buffer keeps
      // what it held.
      EXPECT_EQ(a.rc, 0);
      if (want) EXPECT_EQ(a.text, want);
      else EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_text(fn, "Connected"), -1);
    }
    // This covers the refused sets as well as the reads.
    EXPECT_TRUE(writes().empty());
  }
  // "DHCP" is the answer for types without a text of their own, such as 19 and also PPPoA, while
  // the dynamic type has a different text.
  struct Transport {
    int type;
    const char *text;
  } transports[] = {{kDynamic, "Dynamic IP Address"}, {kStatic, "Static IP Address"}, {kPppoe, "PPP over Ethernet"},
                    {kPptp, "PPTP"}, {kL2tp, "L2TP"}, {kPppoa, "DHCP"}, {19, "DHCP"}};
  for (const auto &t : transports) {
    seed_int(kPrimaryType, t.type);
    EXPECT_EQ(get(dev_WANPPP_TransportType).text, t.text) << t.type;
  }
}

// With kMultiWan off, only 0x80010002 is used and the other selectors are ignored. With it on,
// 0x3650f0 set to 1 gives the LAN address even when a tunnel is chosen. Otherwise 0x300028 can
// name a WAN type, 0x300199 a cellular link, and 0x300017 a tunnel kind whose client number is in
// 0x300018. A link that is down, or a tunnel kind not handled, falls back to the plain WAN
// address.
TEST_F(PppConnection, ExternalAddressAndTunnelChoice) {
  struct IpSeed {
    unsigned csid;
    const char *dotted;
  };
  struct Case {
    const char *name;
    Seeds ints;
    std::vector<IpSeed> ips;
    const char *openvpn;  // text of 0x80722001, nullptr: none
    const char *answer;
  } cases[] = {
      {"single-WAN", {{0x3650f0, 1}}, {{0x80010002, "10.1.1.1"}, {0x10004, "192.168.1.1"}}, nullptr, "10.1.1.1"},
      {"single-WAN unset", {}, {}, nullptr, "0.0.0.0"},
      {"LAN address", {{kMultiWan, 1}, {0x3650f0, 1}, {0x300017, 2}},
       {{0x10004, "192.168.1.1"}, {0x80052300, "10.8.0.2"}}, nullptr, "192.168.1.1"},
      {"TR-069 WAN type 6", {{kMultiWan, 1}, {0x300028, 6}}, {{0x80010115, "172.16.0.6"}}, nullptr, "172.16.0.6"},
      {"cellular link up", {{kMultiWan, 1}, {0x300199, 1}, {0x80bc0020, 2}},
       {{0x80010002, "10.1.1.1"}, {0x80bc0040, "100.64.0.1"}}, nullptr, "100.64.0.1"},
      {"cellular link down", {{kMultiWan, 1}, {0x300199, 1}, {0x80bc0020, 1}},
       {{0x80010002, "10.1.1.1"}, {0x80bc0040, "100.64.0.1"}}, nullptr, "10.1.1.1"},
      {"PPTP client 1", {{kMultiWan, 1}, {0x300017, 2}, {0x300018, 1}},
       {{0x80010002, "10.1.1.1"}, {0x80052301, "10.8.0.2"}}, nullptr, "10.8.0.2"},
      {"L2TP client 0 over the cellular link", {{kMultiWan, 1}, {0x300199, 2}, {0x80bc0021, 2}, {0x300017, 3}},
       {{0x80bc0041, "100.64.0.2"}, {0x80060c00, "10.9.0.3"}}, nullptr, "10.9.0.3"},
      {"OpenVPN client 1", {{kMultiWan, 1}, {0x300017, 5}, {0x300018, 1}}, {{0x80010002, "10.1.1.1"}}, "10.200.0.9",
       "10.200.0.9"},
      {"OpenVPN text too short", {{kMultiWan, 1}, {0x300017, 5}, {0x300018, 1}}, {{0x80010002, "10.1.1.1"}}, "1.2",
       "0.0.0.0"},
      {"other tunnel kind", {{kMultiWan, 1}, {0x300017, 4}}, {{0x80010002, "10.1.1.1"}}, nullptr, "10.1.1.1"},
      // Numbers past their tables read nothing of the tables beyond.
      {"TR-069 WAN type 81", {{kMultiWan, 1}, {0x300028, 81}}, {{0x80010160, "9.9.9.9"}}, nullptr, "0.0.0.0"},
      {"cellular link 33", {{kMultiWan, 1}, {0x300199, 33}, {0x80bc0040, 2}},
       {{0x80010002, "10.1.1.1"}, {0x80bc0060, "9.9.9.9"}}, nullptr, "10.1.1.1"},
      {"PPTP client 512", {{kMultiWan, 1}, {0x300017, 2}, {0x300018, 512}},
       {{0x80010002, "10.1.1.1"}, {0x80052500, "9.9.9.9"}}, nullptr, "10.1.1.1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_with(c.ints);
    // Addresses are seeded apart from the integers because they are stored as IPv4 items, not as
    // numbers.
    for (const auto &ip : c.ips) seed_ipv4(ip.csid, ip.dotted);
    if (c.openvpn) seed_text(0x80722001, c.openvpn);
    auto a = get(dev_WANPPP_ExternalIPAddress, {1, 1, 1});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.answer);
  }
  EXPECT_EQ(set_text(dev_WANPPP_ExternalIPAddress, "1.2.3.4"), -1);
  // The remote address has no choice to make; it is read straight from the one PPPoE item.
  seed_ipv4(0x40300, "10.0.0.254");
  EXPECT_EQ(get(dev_WANPPP_RemoteIPAddress).text, "10.0.0.254");
  EXPECT_EQ(set_text(dev_WANPPP_RemoteIPAddress, "1.2.3.4"), -1);
}

TEST_F(PppConnection, DnsServersByConnectionInstance) {
  seed_ipv4(0x40700, "8.8.8.8");
  seed_ipv4(0x40800, "8.8.4.4");
  EXPECT_EQ(get(dev_WANPPP_DNSServers, {1, 1, 1}).text, "8.8.8.8,8.8.4.4");
  EXPECT_EQ(get(dev_WANPPP_DNSServers, {1, 1, 2}).text, "0.0.0.0,8.8.4.4");
  struct Case {
    const char *text;
    int connection;
    std::vector<Write> writes;
  } cases[] = {
      {"10.0.0.1,10.0.0.2", 1, {ip_write(0x40700, 10, 0, 0, 1, 0), ip_write(0x40800, 10, 0, 0, 2, 0)}},
      {"10.0.0.1,10.0.0.2", 2, {ip_write(0x40800, 10, 0, 0, 2, 0)}},
      {"10.0.0.1", 1, {ip_write(0x40700, 10, 0, 0, 1, 0), ip_write(0x40800, 0, 0, 0, 0, 0)}},
      {"1.1.1.1,2.2.2.2,3.3", 4, {ip_write(0x40800, 3, 3, 0, 0, 0)}},
  };
  for (const auto &c : cases) {
    clear_journal();
    EXPECT_EQ(set_text(dev_WANPPP_DNSServers, c.text, {1, 1, c.connection}), 0);
    auto want = c.writes;
    // The flag comes last and goes up whichever servers were stored.
    want.push_back(int_write(0x80010009, 1, 0));
    EXPECT_EQ(store_writes(), want) << c.text << " " << c.connection;
  }
}

// Here kWanKind alone picks the range. Kind 0 puts device 3 on row 7, item 0x40607, and turning
// multi-WAN on with another type does not move it. Kind 1 gives row 1, and kind 2 the primary
// item.
TEST_F(PppConnection, ServiceNameFollowsTheKindForm) {
  struct Case {
    Seeds sel;
    int p;
    unsigned item;
  } cases[] = {
      {{{kWanKind, 0}}, 3, 0x40607},
      {{{kWanKind, 0}, {kMultiWan, 1}, {kActiveWan, 0}, {kType1, 3}}, 3, 0x40607},
      {{{kWanKind, 1}}, 3, 0x40601},
      {{{kWanKind, 2}}, 1, 0x40600},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    fresh_with(c.sel);
    seed_text(c.item, "isp");
    EXPECT_EQ(get(dev_WANPPP_PPPoEServiceName, {1, c.p}).text, "isp");
    EXPECT_EQ(reads_of(c.item), (std::vector<std::pair<int, int>>{{32, 4}}));
    clear_journal();
    EXPECT_EQ(set_text(dev_WANPPP_PPPoEServiceName, "isp", {1, c.p}), 0);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(set_text(dev_WANPPP_PPPoEServiceName, std::string(40, 's'), {1, c.p}), 0);
    // The 32-byte buffer leaves 31 characters. Unlike the credentials, this text is written with
    // code 4, and no flag follows.
    EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(c.item, std::string(31, 's'), 4)}));
  }
  // The last case left kind 2 in the store; device 10 is refused under it.
  EXPECT_EQ(get(dev_WANPPP_PPPoEServiceName, {1, 10}).rc, -1);
}

// Where a setter depends on the connection, it goes by the instance number in the path, not by the
// stored type. Instances 1, 2 and 3 hold the PPPoE, PPTP and L2TP idle times, and NAT exists for
// instance 1 alone. An instance without an item still succeeds and raises the flag.
TEST_F(PppConnection, ItemSettersAndTheirFlags) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    int connection;
    int value;
    std::vector<Write> writes;
  } cases[] = {
      {"idle time PPPoE", dev_WANPPP_IdleDisconnectTime, 1, 30, {int_write(0x40b00, 30, 0), int_write(0x80010009, 1, 0)}},
      {"idle time PPTP", dev_WANPPP_IdleDisconnectTime, 2, 30, {int_write(0x50b00, 30, 0), int_write(0x80010009, 1, 0)}},
      {"idle time L2TP", dev_WANPPP_IdleDisconnectTime, 3, 30, {int_write(0x60b00, 30, 0), int_write(0x80010009, 1, 0)}},
      {"idle time instance 4", dev_WANPPP_IdleDisconnectTime, 4, 30, {int_write(0x80010009, 1, 0)}},
      {"NAT PPPoE", dev_WANPPP_NATEnabled, 1, 1, {int_write(0x4000f, 1, 0), int_write(0x80010009, 1, 0)}},
      {"NAT PPTP", dev_WANPPP_NATEnabled, 2, 1, {int_write(0x80010009, 1, 0)}},
      {"warn delay", dev_WANPPP_WarnDisconnectDelay, 2, 5, {int_write(0x132100, 5, 0), int_write(0x80130002, 1, 0)}},
      {"VLAN", dev_WANPPP_X_QUENT_COM_VLANID, 2, 100, {int_write(0x932001, 100, 0), int_write(0x80010009, 1, 0)}},
      {"DNS override", dev_WANPPP_DNSOverrideAllowed, 2, 1, {int_write(0x130010, 1, 0), int_write(0x80130002, 1, 0)}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, c.value, {1, 1, c.connection}), 0);
    EXPECT_EQ(store_writes(), c.writes);
    auto a = get(c.fn, {1, 1, c.connection});
    EXPECT_EQ(a.rc, 0);
    // A single expected write is the flag alone, so nothing was stored and the read must leave the
    // buffer as it was.
    if (c.writes.size() > 1) EXPECT_EQ(a.value, c.value);
    else EXPECT_TRUE(a.untouched);
  }

  // The alias: 19 characters in a zeroed 20-byte block, code 1.
  clear_journal();
  EXPECT_EQ(set_text(dev_WANPPP_Alias, "uplink", {1, 1, 1}), 0);
  EXPECT_EQ(set_text(dev_WANPPP_Alias, std::string(25, 'a')), 0);
  // The journal is not cleared between the two sets, so four writes are expected. "uplink" has 6
  // characters and is padded with 14 NULs, which keeps bytes of a longer old alias from surviving.
  EXPECT_EQ(store_writes(), (std::vector<Write>{block_write(0x130011, std::string("uplink") + std::string(14, '\0'), 1),
                                                int_write(0x80130002, 1, 0),
                                                block_write(0x130011, std::string(19, 'a') + '\0', 1),
                                                int_write(0x80130002, 1, 0)}));
  EXPECT_EQ(get(dev_WANPPP_Alias).text, std::string(19, 'a'));

  // The PPPoE name: 255 characters with their NUL, code 0, no flag.
  clear_journal();
  EXPECT_EQ(set_text(dev_WANPPP_Name, std::string(300, 'n')), 0);
  // Item 0x40600 is also the PPPoE service name under kWanKind 2, where it is cut to 31
  // characters, so the two parameters overwrite each other.
  EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(0x40600, std::string(255, 'n'), 0)}));
  EXPECT_EQ(get(dev_WANPPP_Name).text, std::string(255, 'n'));

  // The PPPoE connect mode: a set stores the leading number, code 0.
  for (auto [text, code, answer] : {std::tuple{"1", 1, "Auto"}, {"Auto", 0, "OnDemand"}, {"2", 2, "Manually"}}) {
    clear_journal();
    // A text without a leading number counts as 0, so setting "Auto" reads back as "OnDemand",
    // while "1" reads back as "Auto".
    EXPECT_EQ(set_text(dev_WANPPP_ConnectionType, text), 0);
    EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(0x40900, code, 0)}));
    EXPECT_EQ(get(dev_WANPPP_ConnectionType).text, answer);
  }
  // ConnectionTrigger reads this same item for the primary PPPoE row and has a text for 3; this
  // getter has none and leaves the buffer alone.
  seed_int(0x40900, 3);
  EXPECT_TRUE(get(dev_WANPPP_ConnectionType).untouched);

  // The RIP receive mode: unknown texts store nothing, the flag goes up.
  for (auto [text, code] : {std::pair{"Disable", 0}, {"RIP v1", 1}, {"RIP v2", 2}, {"RIPv2", -1}, {"RIP v2 ", -1}}) {
    clear_journal();
    EXPECT_EQ(set_text(dev_WANPPP_RouteProtocolRx, text), 0);
    std::vector<Write> want;
    // A code of -1 marks a text that must be rejected. The trailing space in "RIP v2 " shows that
    // the whole text has to match.
    if (code >= 0) want.push_back(int_write(0x130001, code, 0));
    want.push_back(int_write(0x80130002, 1, 0));
    EXPECT_EQ(store_writes(), want) << text;
  }
  // The two rejected texts came after "RIP v2", so the stored 2 must have survived them.
  EXPECT_EQ(get(dev_WANPPP_RouteProtocolRx).text, "RIP v2");
  seed_int(0x130001, 5);
  EXPECT_TRUE(get(dev_WANPPP_RouteProtocolRx).untouched);
}

// The whole integer is written, whatever the caller's buffer held.
TEST_F(PppConnection, EnableByConnectionInstanceAndConstants) {
  // The answer comes from the instance number alone: 1 for instances 1 to 3, 0 for others,
  // including 0.
  for (auto [connection, answer] : {std::pair{1, 1}, {2, 1}, {3, 1}, {4, 0}, {0, 0}}) {
    auto a = get(dev_WANPPP_Enable, {1, 1, connection});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, answer) << connection;
  }
  clear_journal();
  EXPECT_EQ(set_int(dev_WANPPP_Enable, 0, {1, 1, 1}), 0);
  // The whole journal is checked, not just the writes: the set is accepted without even reading
  // the store.
  EXPECT_TRUE(journal().empty());

  const unsigned char mac[] = {0xde, 0xad, 0xbe, 0xef, 0x00, 0x01};
  seed_bytes(0x410005, mac, 6, 0x80);
  EXPECT_EQ(get(dev_WANPPP_MACAddress).text, "DE:AD:BE:EF:00:01");
  // The address is read as six raw bytes with the same code, 0x80, it was seeded under; the colons
  // and capitals are added afterwards.
  EXPECT_EQ(reads_of(0x410005).back(), std::pair(6, 0x80));
  seed_int(0x80040100, 42);
  EXPECT_EQ(get(dev_WANPPP_Uptime).value, 42);
  EXPECT_EQ(get(dev_WANPPP_PossibleConnectionTypes).text, "IP_Routed, DHCP, PPPoE, PPTP, L2TP");
  EXPECT_EQ(get(dev_WANPPP_CurrentMRUSize).value, 1);
  EXPECT_EQ(get(dev_WANPPP_PPPoEACName).text, "");
  // These two refuse a set with -1, in contrast to the list below, which accepts one with 0 and
  // drops it.
  for (auto fn : {dev_WANPPP_Uptime, dev_WANPPP_CurrentMRUSize}) EXPECT_EQ(set_int(fn, 1), -1);
  clear_journal();
  for (auto fn : {dev_WANPPP_PossibleConnectionTypes, dev_WANPPP_PPPoEACName, dev_WANPPP_MACAddress,
                  dev_WANPPP_TransportType, dev_WANPPP_Stats_EthernetBytesSent, dev_WANPPP_AutoDisconnectTime,
                  dev_WANPPP_RSIPAvailable, dev_WANPPP_PPPEncryptionProtocol, dev_WANPPP_PPPCompressionProtocol,
                  dev_WANPPP_PPPAuthenticationProtocol, dev_WANPPP_MaxMRUSize, dev_WANPPP_DNSEnabled,
                  dev_WANPPP_MACAddressOverride, dev_WANPPP_PPPLCPEcho, dev_WANPPP_PPPLCPEchoRetry})
    EXPECT_EQ(set_text(fn, "1"), 0);
  EXPECT_TRUE(writes().empty());
}

TEST_F(PppConnection, CountersOfBr0) {
  // After the interface name come eight receive columns and then eight transmit columns, so bytes
  // and packets sent are the ninth and tenth. The eth0 line stands first to show that the line is
  // found by name, not by position.
  write_file("/proc/net/dev",
             "h1\nh2\n"
             "  eth0: 1 2 0 0 0 0 0 0 3 4 0 0 0 0 0 0\n"
             "   br0: 1000 10 0 0 0 0 0 0 2000 20 0 0 0 0 0 0\n");
  EXPECT_EQ(get(dev_WANPPP_Stats_EthernetBytesSent).value, 2000);
  EXPECT_EQ(get(dev_WANPPP_Stats_EthernetBytesReceived).value, 1000);
  EXPECT_EQ(get(dev_WANPPP_Stats_EthernetPacketsSent).value, 20);
  EXPECT_EQ(get(dev_WANPPP_Stats_EthernetPacketsReceived).value, 10);
  // Counters wrap to 32 bits instead of stopping at the maximum: 4294967296 becomes 0, 4294967297
  // becomes 1, and 12884901890, three times 2^32 plus 2, becomes 2.
  write_file("/proc/net/dev", "h1\nh2\n  br0: 4294967296 4294967297 0 0 0 0 0 0 8589934591 12884901890 0 0 0 0 0 0\n");
  EXPECT_EQ(get(dev_WANPPP_Stats_EthernetBytesReceived).value, 0);
  EXPECT_EQ(get(dev_WANPPP_Stats_EthernetPacketsReceived).value, 1);
  // 8589934591 keeps its low 32 bits, all ones, which a signed value shows as -1; hence the cast.
  EXPECT_EQ(static_cast<unsigned>(get(dev_WANPPP_Stats_EthernetBytesSent).value), 4294967295u);
  EXPECT_EQ(get(dev_WANPPP_Stats_EthernetPacketsSent).value, 2);
  write_file("/proc/net/dev", "h1\nh2\n  eth0: 1 2 0 0 0 0 0 0 3 4 0 0 0 0 0 0\n");
  // Without a br0 line there is no value to give, so the buffer stays as it was instead of reading
  // 0.
  EXPECT_TRUE(get(dev_WANPPP_Stats_EthernetBytesSent).untouched);
  std::remove(path("/proc/net/dev").c_str());
  // Capturing has to begin before the call, as the message is printed while the getter runs.
  // Failing to open the file is still reported to the caller as 0.
  testing::internal::CaptureStderr();
  auto a = get(dev_WANPPP_Stats_EthernetBytesSent);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "failed to open\n");
  EXPECT_EQ(a.rc, 0);
  EXPECT_TRUE(a.untouched);
}

}  // namespace
