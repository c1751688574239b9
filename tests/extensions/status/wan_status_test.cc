// WAN, IPv6 WAN and LAN interface status, the packet counters of
// /proc/net/dev and the WAN IPv4 table: handler and getter answer alike.
#include <string>

#include "status_test.h"

namespace {

using status_test::Status;

// Checks the WAN, IPv6 WAN and LAN cells and the packet counters. A WAN row leads to its physical
// type, and the type picks the items holding its connection, address, state and interface name;
// the counters then look for that name in the /proc/net/dev list. wan and conn seed the first
// steps, netdev and line build the list, and cells asks each column through handler and getter and
// requires the same answer. Many columns write nothing at multi-WAN flag 0, so tests set the flag
// first.
class Wan : public Status {
 public:
  void wan(int r, int type) const { seed_int(0x10600 + static_cast<unsigned>(r - 1), type, 1); }
  // Type 99 has a connection item of its own; the numbered types follow one another from 0x10120
  // for type 1.
  void conn(int type, int c) const { seed_int(type == 99 ? 0x10003 : 0x1011f + static_cast<unsigned>(type), c, 1); }
  // The per-WAN columns of the WAN IPv4 table, as handler and getter.
  struct Col {
    tr_param_fn handler;
    int (*getter)(char *, int);
  };
  // The order is that of the first eight cells of the table row and of the Cells lists below.
  static constexpr Col kCols[] = {{devorvo_read_Interface, get_read_Interface},   {devorvo_read_wantype, get_read_wantype},
                                  {devorvo_read_ipaddr, get_read_ipaddr},         {devorvo_read_subnetmask, get_read_subnetmask},
                                  {devorvo_read_gateway, get_read_gateway},       {devorvo_read_dns, get_read_dns},
                                  {devorvo_read_macaddress, get_read_macaddress}, {devorvo_read_connstatus, get_read_connstatus}};
  // The eight cells of WAN r through the handlers, each the getter's too.
  std::vector<std::string> cells(int r) const {
    std::vector<std::string> out;
    for (const auto &c : kCols) {
      const std::string h = text(c.handler, {r});
      const std::string g = cell(c.getter, r);
      EXPECT_EQ(h, g) << out.size();
      out.push_back(h);
    }
    return out;
  }
  void netdev(const std::string &lines) const {
    write_file("/proc/net/dev", "Inter-|   Receive\n face |bytes\n" + lines);
  }
  // Packets are the second of the eight receive numbers and the second of the eight transmit
  // numbers. The byte counts 100 and 200 are not used as packet counts here, so reading one field
  // too early is noticed.
  static std::string line(const std::string &name, const std::string &rx, const std::string &tx) {
    return "  " + name + ": 100 " + rx + " 0 0 0 0 0 0 200 " + tx + " 0 0 0 0 0 0\n";
  }
};
using Cells = std::vector<std::string>;
// Stands for a column that returned 0 without writing, as opposed to "", which was written.
const std::string U = "untouched";

TEST_F(Wan, MultiWanCells) {
  multi_wan(1);
  const unsigned char mac1[6] = {0, 0x11, 0x22, 0x33, 0x44, 0x55}, mac2[6] = {0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
  seed_bytes(0x8000f371, mac1, 6, 0x80);
  seed_bytes(0x8000f372, mac2, 6, 0x80);
  // WAN 2 is the primary Ethernet (type 99) with its own items.
  wan(2, 99);
  conn(99, 64);
  seed_ipv4(0x80010002, "1.2.3.4");
  seed_ipv4(0x80010003, "255.255.255.0");
  seed_ipv4(0x80010004, "1.2.3.1");
  seed_ipv4(0x80010005, "10.0.0.1");
  seed_ipv4(0x80010006, "10.0.0.2");
  seed_int(0x80010007, 2, 1);
  EXPECT_EQ(cells(2), (Cells{"Ethernet", "PPPOE", "1.2.3.4", "255.255.255.0", "1.2.3.1", "10.0.0.1, 10.0.0.2",
                             "AA:BB:CC:DD:EE:FF", "Connected"}));
  struct Case {
    int type, conn, state;
    Cells want;
  } cases[] = {
      {2, 32, 3, {"Ethernet", "Static IP", "5.6.7.8", "0.0.0.0", "0.0.0.0", "0.0.0.0, 0.0.0.0", "00:11:22:33:44:55", "Disconnecting"}},
      {7, 0, 1, {"DSL", "DHCP", "5.6.7.8", "0.0.0.0", "0.0.0.0", "0.0.0.0, 0.0.0.0", "NA", "Connecting"}},
      {16, 19, 0, {"WiFi Module One", "Uplink", "5.6.7.8", "0.0.0.0", "0.0.0.0", "0.0.0.0, 0.0.0.0", "NA", "Disconnected"}},
      {15, 19, 9, {"WiFi Module Two", "Uplink", "5.6.7.8", "0.0.0.0", "0.0.0.0", "0.0.0.0, 0.0.0.0", "NA", U}},
      {15, 16, 0, {"3G/4G", "3G/4G", "5.6.7.8", "0.0.0.0", "0.0.0.0", "0.0.0.0, 0.0.0.0", "NA", "Disconnected"}},
      {14, 5, 0, {"3G/4G", U, "5.6.7.8", "0.0.0.0", "0.0.0.0", "0.0.0.0, 0.0.0.0", "NA", "Disconnected"}},
      // Types without items: only the interface, "Disable" and the MAC answer.
      {0, 0, 0, {"", "Disable", U, U, U, U, "NA", U}},
      {17, 0, 0, {"", U, U, U, U, U, "NA", U}},
      {-1, 0, 0, {"", U, U, U, U, U, "NA", U}},
  };
  for (const auto &c : cases) {
    wan(1, c.type);
    // Outside 1..16 the sums would name items that belong to no such type; type 0 would give
    // 0x1011f. The addresses and states of the earlier cases stay stored and must not show.
    if (c.type >= 1 && c.type <= 16) {
      conn(c.type, c.conn);
      seed_ipv4(0x8001010f + static_cast<unsigned>(c.type), "5.6.7.8");
      seed_int(0x8001015f + static_cast<unsigned>(c.type), c.state, 1);
    }
    EXPECT_EQ(cells(1), c.want) << c.type;
  }
  // WAN 3 shares WAN 2's MAC item.
  wan(3, 2);
  EXPECT_EQ(text(devorvo_read_macaddress, {3}), "AA:BB:CC:DD:EE:FF");
}

TEST_F(Wan, SingleWanCells) {
  multi_wan(0);
  wan(1, 2);
  // At flag 0 the interface comes from item 0x10023 and not from the WAN's type, which stays 2
  // throughout. The MAC is answered for each kind here, also for "DSL".
  for (auto [kind, want] : {std::pair{0, "DSL"}, {1, "Ethernet"}, {2, "3G"}, {5, "untouched"}}) {
    seed_int(0x10023, kind, 1);
    EXPECT_EQ(cells(1), (Cells{want, U, U, U, U, U, "00:00:00:00:00:00", U})) << kind;
  }
  for (tr_param_fn fn : {devorvo_read_ipv4address, devorvo_read_ipv4subnetmask, devorvo_read_IPv6LLocalAddr,
                         devorvo_read_IPv6GAddr})
    EXPECT_EQ(text(fn), U);
  // Neither LAN cell is written, and the row joins them as two empty texts.
  EXPECT_EQ(text(devorvo_r_LANIfvalues), "@c$");
}

TEST_F(Wan, RowsAndSetsRefused) {
  multi_wan(1);
  // Rows past the 16 WANs would read other tables as a physical type (row
  // 33 the alias enable 0x10620): no item of theirs is read.
  seed_int(0x10620, 3, 1);
  seed_text(0x80010192, "eth1");
  clear_journal();
  for (const auto &c : kCols) {
    expect_refused_set(c.handler);
    for (int r : {0, 17, 33, 257}) {
      expect_refused_get(c.handler, {r});
      // The getter does not pass the refusal on: it returns 0 and empties the buffer where the
      // handler gives -1.
      EXPECT_EQ(cell(c.getter, r), "");
    }
  }
  for (tr_param_fn fn : {devorvo_read_ReceivedPackets, devorvo_read_TransmittedPackets})
    for (int r : {0, 17, 33, 257}) expect_refused_get(fn, {r});
  // At 40 the counter would let row 33 through, so the limit of 16 has to stop it.
  totalwan = 40;
  EXPECT_EQ(text(devorvo_r_WANipv4values, {33}), "");
  for (const auto &op : journal()) EXPECT_NE(op.op, "read") << std::hex << op.csid;
  // A get of a table row past the counter answers the empty text with 0, so the -1 below is the
  // refusal of the set and not a matter of rows.
  totalwan = 0;
  for (tr_param_fn fn : {devorvo_read_ReceivedPackets, devorvo_read_TransmittedPackets, devorvo_read_WlanRPackets,
                         devorvo_read_WlanTPackets, devorvo_r_WANipv4names, devorvo_r_WANipv4values,
                         devorvo_ripv6_Interface, devorvo_ripv6_wantype, devorvo_ripv6_LLIPAddress,
                         devorvo_ripv6_GlobalIPAddress, devorvo_ripv6_ConnectionStatus, devorvo_read_ipv4address,
                         devorvo_read_ipv4subnetmask, devorvo_r_LANIfnames, devorvo_r_LANIfvalues,
                         devorvo_read_IPv6LLocalAddr, devorvo_read_IPv6GAddr})
    expect_refused_set(fn);
}

TEST_F(Wan, Ipv6Wan) {
  EXPECT_EQ(text(devorvo_ripv6_Interface), U);
  seed_int(0x900000, 1, 1);
  EXPECT_EQ(text(devorvo_ripv6_Interface), "Ethernet");
  seed_text(0x80900008, "fe80::1");
  // Longer than the cell: 255 of the 300 characters are answered.
  seed_text(0x80900000, std::string(300, 'a'));
  EXPECT_EQ(text(devorvo_ripv6_LLIPAddress), "fe80::1");
  EXPECT_EQ(text(devorvo_ripv6_GlobalIPAddress), std::string(255, 'a'));
  // The type picks both the state item and the words. 768 and 1536 share item 0x80900030, yet
  // state 6 is "Reconnect" for the first and "Disconnected" for the second. Type 100 is unknown
  // and writes nothing, although the item it comes with holds a state.
  struct Case {
    int type, state;
    unsigned item;
    const char *wantype, *status;
  } cases[] = {
      {256, 3, 0, "Static IPv6", "Connected"},
      {512, 5, 0x80900701, "DHCPv6", "Wait for traffic..."},
      {768, 6, 0x80900030, "PPPoEv6", "Reconnect"},
      {768, 1, 0x80900030, "PPPoEv6", "untouched"},
      {768, 0, 0x80900030, "PPPoEv6", "Connect"},
      {1024, 1, 0x80900801, "6 to 4", "Connecting..."},
      {1280, 3, 0x80900901, "6 in 4", "Disconnecting..."},
      {1536, 6, 0x80900030, "PPPoAv6", "Disconnected"},
      {1792, 4, 0x80900a01, "6rd", "untouched"},
      {100, 2, 0x80900701, "untouched", "untouched"},
  };
  for (const auto &c : cases) {
    seed_int(0x900001, c.type, 1);
    // Static IPv6 has no state item: it answers "Connected" and the 3 in its case is not stored.
    if (c.item) seed_int(c.item, c.state, 1);
    EXPECT_EQ(text(devorvo_ripv6_wantype), c.wantype) << c.type;
    EXPECT_EQ(text(devorvo_ripv6_ConnectionStatus), c.status) << c.type << " " << c.state;
  }
}

TEST_F(Wan, LanInterface) {
  multi_wan(1);
  seed_ipv4(0x10004, "192.168.1.1");
  seed_ipv4(0x10005, "255.255.255.0");
  // The lengths include the end mark: 7 + 1 here and 11 + 1 below. The item is the one that also
  // gives the link-local address of the IPv6 WAN.
  seed_bytes(0x80900008, "fe80::5", 8, 1);
  seed_bytes(0x80900009, "2001:db8::5", 12, 1);
  EXPECT_EQ(text(devorvo_r_LANIfnames), "IPv4Address@c$IPv4SubnetMask");
  // There is a single LAN row, and the row number makes no difference.
  for (int r : {1, 7}) EXPECT_EQ(text(devorvo_r_LANIfvalues, {r}), "192.168.1.1@c$255.255.255.0");
  EXPECT_EQ(text(devorvo_read_ipv4address), "192.168.1.1");
  EXPECT_EQ(cell(get_read_ipv4subnetmask, 9), "255.255.255.0");
  EXPECT_EQ(text(devorvo_read_IPv6LLocalAddr), "fe80::5");
  EXPECT_EQ(text(devorvo_read_IPv6GAddr), "2001:db8::5");
}

TEST_F(Wan, PacketCounters) {
  multi_wan(1);
  // Each type has its own item for the interface name: type 3 uses 0x80010192 and type 15 uses
  // 0x801e2201.
  wan(1, 3);
  seed_text(0x80010192, "eth1");
  wan(2, 15);
  seed_text(0x801e2201, "usb0");
  // Counters keep the low 32 bits: 4294967301 less 4294967296 is 5, and 2^64 - 1 leaves
  // 0xffffffff. The first line that fits the name wins, and "eth1.5" fits "eth1", so its 9 and 10
  // are answered. An interface without a line counts 0.
  struct Case {
    const char *name;
    std::string lines;
    unsigned rx1, tx1, rx2;
  } cases[] = {
      {"named line", line("lo", "1", "2") + line("eth0", "3", "4") + line("eth1", "3000000000", "6") + line("usb0", "7", "8"),
       3000000000u, 6, 7},
      {"past 2^32", line("eth1", "4294967301", "18446744073709551615"), 5, 0xffffffffu, 0},
      {"a prefix line first", line("eth1.5", "9", "10") + line("eth1", "11", "12"), 9, 10, 0},
      {"no line", line("lo", "1", "2") + line("eth0", "3", "4"), 0, 0, 0},
  };
  for (const auto &c : cases) {
    netdev(c.lines);
    // 3000000000 does not fit a signed 32-bit int, so the value is compared as unsigned; the
    // getter's text has to show it without a sign as well.
    EXPECT_EQ(static_cast<unsigned>(get(devorvo_read_ReceivedPackets, {1}).value), c.rx1) << c.name;
    EXPECT_EQ(static_cast<unsigned>(get(devorvo_read_TransmittedPackets, {1}).value), c.tx1) << c.name;
    EXPECT_EQ(cell(get_read_ReceivedPackets, 1), std::to_string(c.rx1)) << c.name;
    EXPECT_EQ(cell(get_read_TransmittedPackets, 1), std::to_string(c.tx1)) << c.name;
    EXPECT_EQ(static_cast<unsigned>(get(devorvo_read_ReceivedPackets, {2}).value), c.rx2) << c.name;
  }
  // A WAN that is off, or of a type without a name item, counts 0 without the list.
  for (int type : {0, 17}) {
    wan(1, type);
    EXPECT_EQ(get(devorvo_read_ReceivedPackets, {1}).value, 0);
    EXPECT_EQ(cell(get_read_TransmittedPackets, 1), "0");
  }
  // Without the multi-WAN flag no name is read: no line matches.
  multi_wan(0);
  wan(1, 3);
  netdev(line("eth1", "5", "6"));
  EXPECT_EQ(get(devorvo_read_ReceivedPackets, {1}).value, 0);
  // The WLAN counters answer 0, whatever the radios' lines hold.
  netdev(line("ra0", "5", "6") + line("rai0", "7", "8"));
  EXPECT_EQ(get(devorvo_read_WlanRPackets).value, 0);
  EXPECT_EQ(get(devorvo_read_WlanTPackets).value, 0);
}

TEST_F(Wan, CountersWithoutTheList) {
  multi_wan(1);
  wan(1, 3);
  seed_text(0x80010192, "eth1");
  // netdev was not called, so there is no list. The value is then left alone, unlike the 0 for a
  // list without a fitting line.
  EXPECT_TRUE(get(devorvo_read_ReceivedPackets, {1}).untouched);
  EXPECT_EQ(cell(get_read_ReceivedPackets, 1), "untouched");
  for (tr_param_fn fn : {devorvo_read_WlanRPackets, devorvo_read_WlanTPackets}) {
    // Reading the captured text ends the capture, so it is started anew for each handler, which
    // shows that each prints the message itself.
    testing::internal::CaptureStderr();
    auto a = get(fn);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "failed to open\n");
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
  }
}

TEST_F(Wan, Ipv4Table) {
  multi_wan(1);
  // Type 99 takes its name from 0x8001000b. Its MAC is not stored and must answer zeros, not "NA",
  // as the interface is Ethernet.
  wan(1, 99);
  conn(99, 0);
  seed_ipv4(0x80010002, "1.2.3.4");
  seed_int(0x80010007, 2, 1);
  seed_text(0x8001000b, "eth0");
  wan(2, 0);
  netdev(line("eth0", "3000000000", "4"));
  EXPECT_EQ(text(devorvo_r_WANipv4names),
            "Interface@c$WANType@c$IPAddr@c$SubnetMask@c$Gateway@c$DNS@c$MACAddress@c$ConnStatus@c$ReceivedPackets@c$"
            "TransmittedPackets");
  EXPECT_EQ(text(devorvo_r_WANipv4values, {1}),
            "Ethernet@c$DHCP@c$1.2.3.4@c$0.0.0.0@c$0.0.0.0@c$0.0.0.0, 0.0.0.0@c$00:00:00:00:00:00@c$Connected@c$"
            "3000000000@c$4");
  // Cells without text stay empty: ten cells, nine separators.
  EXPECT_EQ(text(devorvo_r_WANipv4values, {2}), "@c$Disable@c$@c$@c$@c$@c$NA@c$@c$0@c$0");
  // SetUp leaves totalwan at 2, so row 3 has no cells at all. Once the counter is 3 the same row
  // answers all ten, even for a type without items.
  EXPECT_EQ(text(devorvo_r_WANipv4values, {3}), "");
  totalwan = 3;
  wan(3, 17);
  clear_journal();
  EXPECT_EQ(text(devorvo_r_WANipv4values, {3}), "@c$@c$@c$@c$@c$@c$NA@c$@c$0@c$0");
  EXPECT_EQ(text(devorvo_r_WANipv4values, {0}), "");
  EXPECT_TRUE(writes().empty());
}

}  // namespace
