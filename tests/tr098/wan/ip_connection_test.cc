// WANIPConnection and its Stats: rows and primary type, state texts,
// addresses, the single-item settings and the TR-069 WAN's counters.
#include <string>
#include <vector>

#include "tr069/exports.h"
#include "wan_test.h"

namespace {

using wan_test::int_write;
using wan_test::ip_write;
using wan_test::Wan;
using wan_test::Write;

// Exercises the WANIPConnection handlers and their statistics against a seeded item store. A
// central question is which type item a handler consults: Enable and AddressingType choose a row
// item or the primary one from the path and the WAN mode, while the state, address, DNS and NAT
// tests steer the answer through the primary type alone. Tests call fresh_with() to start a case
// with given items, then compare answers and the exact list of writes. Types a handler does not
// serve usually give an untouched get and a set that returns 0 without writing. The counters come
// from /proc/net/dev, as a 32-bit remainder.
constexpr unsigned kPrimaryType = 0x10003, kMultiWan = 0x30000c, kActiveWan = 0x300016, kType1 = 0x10600;
constexpr unsigned kRow1Enable = 0x10100, kWanKind = 0x10023;
constexpr int kDynamic = 0, kStatic = 32, kPppoe = 64, kL2tp = 128;

class IpConnection : public Wan {};

// Enable and AddressingType share the row: the type item they read and
// what the enabling form writes on the way, on gets as well.
TEST_F(IpConnection, EnableAndAddressingTypeFollowTheRow) {
  struct Case {
    const char *name;
    // Items that steer the choice of the row. The type itself is kept apart in type_item and type,
    // because it has to be seeded again before later calls.
    std::vector<std::pair<unsigned, int>> seeds;
    std::vector<int> path;
    // The item the handler must pick. In the single-WAN DSL cases, device 3 leads to 0x10120 + 6
    // and device 2 to 0x10120 + 5; in the Ethernet case, device 4 leads to 0x10120 itself. With an
    // unset type in multi mode the primary item is used.
    unsigned type_item;
    // Only the device 3 case has such a write: it turns on 0x10100 + 6, the enable item at the
    // same offset as the type item.
    std::vector<Write> form_writes;  // before every get and set
    int type;
    // Static, dynamic and L2TP types count as enabled. PPPoE and type 96 answer 0.
    int enabled;
    const char *addressing;
    // Setting 0 clears 0x30001 for a dynamic type and 0x1b0001 for L2TP. The other types store
    // nothing, though the set still returns 0.
    std::vector<Write> enable_set;  // after the form's writes, for a set of 0
  } cases[] = {
      {"single primary", {}, {1, 1}, kPrimaryType, {}, kStatic, 1, "Static", {}},
      {"single DSL device 3 enables row 7", {{kWanKind, 0}}, {1, 3}, 0x10126, {int_write(0x10106, 1, 0)}, kL2tp, 1,
       "", {int_write(0x1b0001, 0, 0)}},
      {"single DSL device 1", {{kWanKind, 0}}, {1, 1}, kPrimaryType, {}, kDynamic, 1, "DHCP",
       {int_write(0x30001, 0, 0)}},
      {"single rows in use device 2", {{kRow1Enable, 1}, {kWanKind, 0}}, {1, 2}, 0x10125, {}, kPppoe, 0, "", {}},
      {"single Ethernet kind", {{kRow1Enable, 1}, {kWanKind, 1}}, {1, 4}, 0x10120, {}, kDynamic, 1, "DHCP", {int_write(0x30001, 0, 0)}},
      {"multi DSL type 7 device 1", {{kMultiWan, 1}, {kActiveWan, 2}, {kType1 + 2, 7}}, {1, 1}, 0x10125, {}, kL2tp,
       1, "", {int_write(0x1b0001, 0, 0)}},
      {"multi unset type is primary", {{kMultiWan, 1}, {kActiveWan, 1}}, {1, 2}, kPrimaryType, {}, 96, 0, "", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto seeds = c.seeds;
    // Seeded on the item the case expects to be read, so a handler that picks another item does
    // not find this type.
    seeds.emplace_back(c.type_item, c.type);
    fresh_with(seeds);
    // Every call finds the seeded type again; the enabling form writes anew.
    auto again = [&] {
      seed_int(c.type_item, c.type);
      clear_journal();
    };
    auto a = get(dev_WANIPConnection_Enable, c.path);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, c.enabled);
    EXPECT_EQ(store_writes(), c.form_writes);
    again();
    EXPECT_EQ(set_int(dev_WANIPConnection_Enable, 0, c.path), 0);
    auto want = c.form_writes;
    // The order is part of the check: the row is enabled before the setting itself is written.
    want.insert(want.end(), c.enable_set.begin(), c.enable_set.end());
    EXPECT_EQ(store_writes(), want);

    again();
    EXPECT_EQ(get(dev_WANIPConnection_AddressingType, c.path).text, c.addressing);
    EXPECT_EQ(store_writes(), c.form_writes);
    // "Static" writes 32; any other text writes the type back unchanged.
    for (auto [text, code] : {std::pair{"Static", kStatic}, std::pair{"PPPoE", c.type}, {"DHCP", kDynamic}, {"DHCPX", c.type}}) {
      again();
      EXPECT_EQ(set_text(dev_WANIPConnection_AddressingType, text, c.path), 0);
      want = c.form_writes;
      want.push_back(int_write(c.type_item, code, 0));
      EXPECT_EQ(store_writes(), want) << text;
    }
  }
  // Connection devices past the rows are refused before anything is written.
  for (int p : {10, 16}) {
    fresh_with({{kWanKind, 0}});
    auto a = get(dev_WANIPConnection_Enable, {1, p});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_text(dev_WANIPConnection_AddressingType, "Static", {1, p}), -1);
    EXPECT_TRUE(writes().empty()) << p;
  }
}

TEST_F(IpConnection, StateTextsByPrimaryType) {
  struct Case {
    // Each type listens to its own state. Static ignores all three, dynamic uses dhcp_state alone,
    // and L2TP checks wan_state for 6 first and then uses l2tp_state. The unused columns hold
    // values that would mislead a handler reading them, such as wan_state 6 in the dynamic row
    // with state 5.
    int type, dhcp_state, wan_state, l2tp_state;
    // Status and error come from the same state but are not one-to-one: "Disconnected" and
    // "Disconnecting" give ERROR_UNKNOWN, while "Connecting" and "Pending Disconnect" give
    // ERROR_NONE. A state without a text, such as dynamic 4 or 6, leaves both untouched.
    const char *status, *error;  // nullptr: untouched
  } cases[] = {
      {kStatic, 4, 6, 4, "Connected", "ERROR_NONE"},
      {kDynamic, 0, 0, 0, "Disconnected", "ERROR_UNKNOWN"},
      {kDynamic, 1, 0, 0, "Connecting", "ERROR_NONE"},
      {kDynamic, 2, 0, 0, "Connected", "ERROR_NONE"},
      {kDynamic, 3, 0, 0, "Disconnecting", "ERROR_UNKNOWN"},
      {kDynamic, 5, 6, 0, "Pending Disconnect", "ERROR_NONE"},
      {kDynamic, 4, 0, 2, nullptr, nullptr},
      {kDynamic, 6, 0, 2, nullptr, nullptr},
      {kL2tp, 2, 6, 2, "Disconnected", "ERROR_UNKNOWN"},
      {kL2tp, 0, 2, 1, "Connecting", "ERROR_NONE"},
      {kL2tp, 0, 0, 5, "Pending Disconnect", "ERROR_NONE"},
      {kL2tp, 0, 0, 6, nullptr, nullptr},
      {kPppoe, 2, 2, 2, "Unconfigured", "ERROR_NOT_ENABLED_FOR_INTERNET"},
      {96, 2, 2, 2, "Unconfigured", "ERROR_NOT_ENABLED_FOR_INTERNET"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.dhcp_state << " " << c.wan_state << " " << c.l2tp_state);
    fresh_with({{kPrimaryType, c.type}, {0x80035007, c.dhcp_state}, {0x80010007, c.wan_state}, {0x80060700, c.l2tp_state}});
    for (auto [fn, want] : {std::pair<tr_param_fn, const char *>{dev_WANIPConnection_ConnectionStatus, c.status},
                            {dev_WANIPConnection_LastConnectionError, c.error}}) {
      auto a = get(fn);
      EXPECT_EQ(a.rc, 0);
      if (want) EXPECT_EQ(a.text, want);
      else EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_text(fn, "Connected"), -1);
    }
    // An authentication failure of the WAN is answered without the L2TP state.
    if (c.type == kL2tp && c.wan_state == 6) {
      EXPECT_TRUE(reads_of(0x80060700).empty());
    }
    EXPECT_TRUE(writes().empty());
  }
}

TEST_F(IpConnection, AddressesByPrimaryType) {
  struct Case {
    const char *name;
    std::vector<std::pair<unsigned, int>> seeds;
    // For a dynamic type, TR-069 WAN type 6 moves only the address to 0x80010115; mask and gateway
    // stay with the primary items. A static type ignores that setting.
    unsigned address_item, mask_item, gateway_item;  // 0: untouched
  } cases[] = {
      {"dynamic, primary WAN", {{kPrimaryType, kDynamic}}, 0x80010002, 0x80010003, 0x80010004},
      {"dynamic, TR-069 WAN type 6", {{kPrimaryType, kDynamic}, {0x300028, 6}}, 0x80010115, 0x80010003, 0x80010004},
      {"static", {{kPrimaryType, kStatic}, {0x300028, 6}}, 0x110001, 0x110002, 0x110003},
      {"PPPoE", {{kPrimaryType, kPppoe}}, 0, 0, 0},
  };
  const unsigned all[] = {0x80010002, 0x80010003, 0x80010004, 0x80010115, 0x110001, 0x110002, 0x110003};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_with(c.seeds);
    // Every candidate item gets a different address, so the answer identifies the item read. The
    // static mask is then overwritten with a real mask.
    for (unsigned k = 0; k < std::size(all); ++k) seed_ipv4(all[k], "10.0.0." + std::to_string(k + 1));
    seed_ipv4(0x110002, "255.255.255.0");
    for (auto [fn, item] : {std::pair<tr_param_fn, unsigned>{dev_WANIPConnection_ExternalIPAddress, c.address_item},
                            {dev_WANIPConnection_SubnetMask, c.mask_item},
                            {dev_WANIPConnection_DefaultGateway, c.gateway_item}}) {
      auto a = get(fn);
      EXPECT_EQ(a.rc, 0);
      if (!item) {
        EXPECT_TRUE(a.untouched);
        continue;
      }
      std::string want = item == 0x110002 ? "255.255.255.0" : "10.0.0." + std::to_string(std::find(all, all + 7, item) - all + 1);
      EXPECT_EQ(a.text, want);
    }
  }
  // Sets reach the static items only, the address with code 0, mask and gateway with code 1.
  fresh_with({{kPrimaryType, kStatic}});
  EXPECT_EQ(set_text(dev_WANIPConnection_ExternalIPAddress, "10.1.2"), 0);
  EXPECT_EQ(set_text(dev_WANIPConnection_SubnetMask, "300.1.1.1"), 0);
  EXPECT_EQ(set_text(dev_WANIPConnection_DefaultGateway, ""), 0);
  EXPECT_EQ(store_writes(), (std::vector<Write>{ip_write(0x110001, 10, 1, 2, 0, 0), ip_write(0x110002, 44, 1, 1, 1, 1),
                                                ip_write(0x110003, 0, 0, 0, 0, 1)}));
  // Other types accept the set with 0 but must not touch the static items.
  for (int type : {kDynamic, kPppoe}) {
    fresh_with({{kPrimaryType, type}});
    EXPECT_EQ(set_text(dev_WANIPConnection_ExternalIPAddress, "10.1.2.3"), 0);
    EXPECT_EQ(set_text(dev_WANIPConnection_SubnetMask, "255.0.0.0"), 0);
    EXPECT_TRUE(writes().empty()) << type;
  }
}

TEST_F(IpConnection, DnsServers) {
  // Both pairs are filled from the start, so changing the primary type alone switches the answer
  // from one pair to the other.
  seed_ipv4(0x80010005, "8.8.8.8");
  seed_ipv4(0x80010006, "8.8.4.4");
  seed_ipv4(0x110004, "1.1.1.1");
  seed_ipv4(0x110005, "9.9.9.9");
  seed_int(kPrimaryType, kDynamic);
  EXPECT_EQ(get(dev_WANIPConnection_DNSServers).text, "8.8.8.8, 8.8.4.4");
  EXPECT_EQ(get(dev_WANIPConnection_DNSOverrideAllowed).value, 1);
  seed_int(kPrimaryType, kStatic);
  EXPECT_EQ(get(dev_WANIPConnection_DNSServers).text, "1.1.1.1, 9.9.9.9");
  EXPECT_EQ(get(dev_WANIPConnection_DNSOverrideAllowed).value, 0);
  seed_int(kPrimaryType, kL2tp);
  // Neither pair is used for L2TP, although both hold addresses.
  EXPECT_TRUE(get(dev_WANIPConnection_DNSServers).untouched);
  EXPECT_TRUE(get(dev_WANIPConnection_DNSOverrideAllowed).untouched);

  struct Case {
    const char *text;
    // The first server is the text before the first comma and the second is the text after the
    // last one, so of three addresses the middle one is dropped. Without a comma the second server
    // is written as 0.0.0.0. Short addresses are filled up with zeros.
    Write first, second;
  } sets[] = {
      {"1.2.3.4, 5.6.7.8", ip_write(0x110004, 1, 2, 3, 4, 1), ip_write(0x110005, 5, 6, 7, 8, 1)},
      {"1.1.1.1,2.2.2.2,3.3.3.3", ip_write(0x110004, 1, 1, 1, 1, 1), ip_write(0x110005, 3, 3, 3, 3, 1)},
      {"4.4.4.4", ip_write(0x110004, 4, 4, 4, 4, 1), ip_write(0x110005, 0, 0, 0, 0, 1)},
      {"10.1,10.2", ip_write(0x110004, 10, 1, 0, 0, 1), ip_write(0x110005, 10, 2, 0, 0, 1)},
  };
  for (const auto &c : sets) {
    fresh_with({{kPrimaryType, kStatic}});
    EXPECT_EQ(set_text(dev_WANIPConnection_DNSServers, c.text), 0);
    EXPECT_EQ(store_writes(), (std::vector<Write>{c.first, c.second})) << c.text;
    // The same text under a dynamic type returns 0 and leaves the static servers alone.
    fresh_with({{kPrimaryType, kDynamic}});
    EXPECT_EQ(set_text(dev_WANIPConnection_DNSServers, c.text), 0);
    EXPECT_TRUE(writes().empty());
  }
}

// NAT inverts the disable item of the primary type.
TEST_F(IpConnection, NatByPrimaryType) {
  struct Case {
    int type;
    unsigned item;  // 0: none
  } cases[] = {{kDynamic, 0x3500f}, {kStatic, 0x11000f}, {kPppoe, 0}, {kL2tp, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.type);
    fresh_with({{kPrimaryType, c.type}});
    // Stored 0 reads as enabled and 1 as disabled. Any other stored number, here 2, has no inverse
    // and leaves the answer untouched.
    for (auto [stored, answer] : {std::pair{0, 1}, {1, 0}, {2, -1}}) {
      seed_int(0x3500f, stored);
      // Both items hold the same number, so the get does not show which one was read. The write
      // check below does that by naming the item.
      seed_int(0x11000f, stored);
      auto a = get(dev_WANIPConnection_NATEnabled);
      EXPECT_EQ(a.rc, 0);
      if (c.item && answer >= 0) EXPECT_EQ(a.value, answer);
      else EXPECT_TRUE(a.untouched);
    }
    // Only 0 and 1 are inverted; 7 is stored as it is.
    for (auto [value, stored] : {std::pair{1, 0}, {0, 1}, {7, 7}}) {
      clear_journal();
      EXPECT_EQ(set_int(dev_WANIPConnection_NATEnabled, value), 0);
      EXPECT_EQ(store_writes(), c.item ? std::vector<Write>{int_write(c.item, stored, 0)} : std::vector<Write>{});
    }
  }
}

TEST_F(IpConnection, SingleItemSettings) {
  // MTU by WANIPConnection instance; every set answers 2.
  seed_int(0x35009, 1500);
  seed_int(0x110009, 1492);
  // The third path number selects the item: instance 1 uses 0x35009 and instance 2 uses 0x110009,
  // while instance 3 has none.
  EXPECT_EQ(get(dev_WANIPConnection_MaxMTUSize, {1, 1, 1}).value, 1500);
  EXPECT_EQ(get(dev_WANIPConnection_MaxMTUSize, {1, 1, 2}).value, 1492);
  EXPECT_TRUE(get(dev_WANIPConnection_MaxMTUSize, {1, 1, 3}).untouched);
  clear_journal();
  EXPECT_EQ(set_int(dev_WANIPConnection_MaxMTUSize, 1400, {1, 1, 2}), 2);
  EXPECT_EQ(set_int(dev_WANIPConnection_MaxMTUSize, 1300, {1, 1, 3}), 2);
  EXPECT_EQ(set_int(dev_WANIPConnection_MaxMTUSize, 1300, {1, 1, 0}), 2);
  // Three sets were made since the journal was cleared, but only instance 2 has an item among
  // them. Instances 3 and 0 return 2 as well without writing.
  EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(0x110009, 1400, 0)}));

  // The connect mode of a dynamic-IP WAN; a set takes the leading number.
  seed_int(kPrimaryType, kDynamic);
  // An empty text in this table marks a code without a name, for which the answer stays untouched.
  for (auto [code, text] : {std::pair{0, "OnDemand"}, {1, "Auto"}, {2, "Manually"}, {3, ""}, {-1, ""}}) {
    seed_int(0x3500a, code);
    auto a = get(dev_WANIPConnection_ConnectionType);
    if (*text) EXPECT_EQ(a.text, text);
    else EXPECT_TRUE(a.untouched) << code;
  }
  // A mode name has no leading number, so "Auto" writes 0 just as an empty text does. " 1x" gives
  // 1.
  for (auto [text, code] : {std::pair{"2", 2}, {"Auto", 0}, {" 1x", 1}, {"", 0}}) {
    clear_journal();
    EXPECT_EQ(set_text(dev_WANIPConnection_ConnectionType, text), 0);
    EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(0x3500a, code, 1)})) << text;
  }
  // The connect mode belongs to the dynamic type. Under a static type the get answers nothing and
  // the set is dropped with 0.
  seed_int(kPrimaryType, kStatic);
  clear_journal();
  EXPECT_TRUE(get(dev_WANIPConnection_ConnectionType).untouched);
  EXPECT_EQ(set_text(dev_WANIPConnection_ConnectionType, "1"), 0);
  EXPECT_TRUE(writes().empty());

  // The RIP receive mode; a text outside the names is refused.
  for (auto [text, code] : {std::pair{"Off", 0}, {"RIPv1", 1}, {"RIPv2", 2}}) {
    clear_journal();
    EXPECT_EQ(set_text(WANIPCon_RPRx, text), 0);
    // The mode is stored first, then 1 goes to 0x80130002.
    EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(0x130001, code, 0), int_write(0x80130002, 1, 0)}));
    EXPECT_EQ(get(WANIPCon_RPRx).text, text);
  }
  clear_journal();
  // Names are compared in full and with case, and a long text that merely begins with a valid name
  // fails too. The -2 comes before any write.
  for (const char *text : {"RIP v2", "ripv1", "RIPv2RIPv2RIPv2RIPv2", ""}) EXPECT_EQ(set_text(WANIPCon_RPRx, text), -2);
  EXPECT_TRUE(writes().empty());
  seed_int(0x130001, 3);
  EXPECT_TRUE(get(WANIPCon_RPRx).untouched);

  // The name: "wan_" and the domain's first label, cut to 63 characters.
  for (auto [domain, name] : {std::pair<std::string, std::string>{"site.example", "wan_site"},
                              {"lan", "wan_lan"}, {"", "wan_"}, {"..", "wan_"},
                              {std::string(63, 'd'), "wan_" + std::string(59, 'd')}}) {
    seed_text(0x30005, domain);
    EXPECT_EQ(get(dev_WANIPConnection_Name).text, name);
  }
  clear_journal();
  EXPECT_EQ(set_text(dev_WANIPConnection_Name, "other"), 0);
  EXPECT_TRUE(writes().empty());

  const unsigned char mac[] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0xfe};
  seed_bytes(0x1000f, mac, 6);
  EXPECT_EQ(get(dev_WANIPConnection_MACAddress).text, "00:1A:2B:3C:4D:FE");
  // The address is read as 6 raw bytes with code 1 and printed in upper-case hexadecimal.
  EXPECT_EQ(reads_of(0x1000f).back(), std::pair(6, 1));
  seed_int(0x8001000c, 3600);
  EXPECT_EQ(get(dev_WANIPConnection_Uptime).value, 3600);
  EXPECT_EQ(set_int(dev_WANIPConnection_Uptime, 1), -1);

  EXPECT_EQ(get(dev_WANIPConnection_PossibleConnectionTypes).text, "IP_Routed");
  EXPECT_EQ(set_text(dev_WANIPConnection_PossibleConnectionTypes, "IP_Routed"), -1);
  EXPECT_EQ(get(dev_WANIPConnection_DNSEnabled).value, 1);
  EXPECT_EQ(get(dev_WANIPConnection_MACAddressOverride).value, 0);
  clear_journal();
  // These settings accept a set with 0 and store nothing, unlike Uptime and
  // PossibleConnectionTypes above, which refuse it with -1.
  for (auto fn : {dev_WANIPConnection_DNSEnabled, dev_WANIPConnection_MACAddressOverride,
                  dev_WANIPConnection_AutoDisconnectTime, dev_WANIPConnection_IdleDisconnectTime,
                  dev_WANIPConnection_WarnDisconnectDelay, dev_WANIPConnection_RSIPAvailable,
                  WANIPCon_ConnectionTrigger, dev_WANIPConnection_DNSOverrideAllowed, dev_WANIPConnection_MACAddress})
    EXPECT_EQ(set_int(fn, 0), 0);
  EXPECT_TRUE(writes().empty());
}

TEST_F(IpConnection, CountersOfTheTr069WanInterface) {
  // The eth1 numbers lie around the 32-bit limit: 4294967295 still fits, 4294967296 becomes 0, and
  // both 4294967297 and 8589934593 become 1.
  write_file("/proc/net/dev",
             "Inter-|   Receive\n face |bytes\n"
             "  eth0: 1 2 0 0 0 0 0 0 3 4 0 0 0 0 0 0\n"
             "  eth1: 4294967295 4294967296 0 0 0 0 0 0 4294967297 8589934593 0 0 0 0 0 0\n");
  struct Case {
    int tr069_type;
    // As with the type 6 address, the TR-069 WAN type selects the source: type 6 reads the
    // interface name from 0x80010195 and type 0 from 0x8001000b.
    unsigned ifname_item;
    const char *ifname;
    unsigned sent, received, packets_sent, packets_received;
  } cases[] = {
      {0, 0x8001000b, "eth0", 3, 1, 4, 2},
      {6, 0x80010195, "eth1", 1, 4294967295u, 1, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ifname);
    fresh_with({{0x300028, c.tr069_type}});
    seed_text(c.ifname_item, c.ifname);
    EXPECT_EQ(static_cast<unsigned>(get(dev_WANIPConnectStats_EthernetBytesSent).value), c.sent);
    EXPECT_EQ(static_cast<unsigned>(get(dev_WANIPConnectStats_EthernetBytesReceived).value), c.received);
    EXPECT_EQ(static_cast<unsigned>(get(dev_WANIPConnectStats_EthernetPacketsSent).value), c.packets_sent);
    EXPECT_EQ(static_cast<unsigned>(get(dev_WANIPConnectStats_EthernetPacketsReceived).value), c.packets_received);
    EXPECT_EQ(set_int(dev_WANIPConnectStats_EthernetBytesSent, 1), 0);
  }
  // The last case left type 6 in the store, so this is the name item in use. The file has no ppp0
  // line, which leaves the answer untouched.
  seed_text(0x80010195, "ppp0");
  EXPECT_TRUE(get(dev_WANIPConnectStats_EthernetBytesSent).untouched);
  std::remove(path("/proc/net/dev").c_str());
  testing::internal::CaptureStderr();
  // A file that cannot be opened is reported on stderr only; the caller still gets 0 and an
  // untouched answer.
  auto a = get(dev_WANIPConnectStats_EthernetPacketsReceived);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "failed to open\n");
  EXPECT_EQ(a.rc, 0);
  EXPECT_TRUE(a.untouched);
}

}  // namespace
