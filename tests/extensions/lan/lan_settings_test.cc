/*
 * Checks the LAN, DHCP server, VLAN and static mapping parameter handlers by the store operations
 * they cause, not just by the values they answer. A test clears the journal, calls a handler
 * through set_text, set_int or get, and compares what was journalled with a list built by hand, so
 * item, value, type code and order all count. Instance 1 is the main LAN with items of its own; in
 * the column tables, instance n from 2 up is a VLAN at offset n - 2 from a base. Several handlers
 * reach the same items through different views, and kColumns with expected() describes how those
 * views differ in the writes that follow and in how they read.
 */
#include <string>
#include <vector>

#include "lan_test_util.h"
#include "tr069/tr069.h"

// One list of handler names, expanded through whatever macro is passed as X. A name added here
// gets its prototype from DECLARE below without a second edit.
#define LAN_HANDLERS(X)                                                                                      \
  X(devorvo_DHCPServer_LANIP) X(devorvo_DHCPServer_SubnetMask) X(devorvo_DHCPSer_MinAdd)                     \
  X(devorvo_DHCPSer_MaxAdd) X(devorvo_DHCPSer_DHCPLeaseTime) X(devorvo_DHCPSer_DomainName)                   \
  X(devorvo_DHCPSer_Gateway) X(devorvo_DHCPSer_ServerEn) X(devorvo_LANIPAddress_setting)                     \
  X(devorvo_LANNM_setting) X(devorvo_Vlan_PortLANIPAddr) X(devorvo_Vlan_PortSubnetMask)                      \
  X(devorvo_Vlan_PortDHCPSerRelay) X(devorvo_Vlan_PortDHCPSerName) X(devorvo_Vlan_PortIPStart)               \
  X(devorvo_Vlan_PortIPEnd) X(devorvo_Vlan_PortLeaseTime) X(devorvo_Vlan_PortDomainName)                     \
  X(devorvo_Vlan_PortPrimaryDNS) X(devorvo_Vlan_PortSecondDNS) X(devorvo_Vlan_PortPriWINS)                   \
  X(devorvo_Vlan_PortSecondWINS) X(devorvo_Vlan_PortGateway) X(devorvo_Vlan_PortEnable)                      \
  X(devorvo_Vlan_MappingEn) X(devorvo_Vlan_MappingMAC) X(devorvo_Vlan_MappingIP) X(devorvo_dhcp_LANIPAddr)   \
  X(devorvo_dhcp_SubnetMask) X(devorvo_dhcp_ServerEnable) X(devorvo_DHCPSer_DHCPSerName)                     \
  X(devorvo_dhcp_IPStart) X(devorvo_dhcp_IPEnd) X(devorvo_dhcp_LeaseTime) X(devorvo_dhcp_DomainName)         \
  X(devorvo_dhcp_PrimaryDNS) X(devorvo_dhcp_SecondaryDNS) X(devorvo_dhcp_PrimaryWINS)                        \
  X(devorvo_dhcp_SecondaryWINS)

extern "C" {
// The handlers share this signature, which is what lets one tr_param_fn field hold any of them in
// the tables. With C linkage the symbol carries no argument types, so a wrong parameter list here
// would still link.
#define DECLARE(name) int name(int, void *, int *);
LAN_HANDLERS(DECLARE)
#undef DECLARE
}

namespace {

using namespace lan_test;

// Which steps follow a view's item write.
enum class Tail {
  // Two writes in all. Instance 1 raises 0x8001000A, while instance 3 raises 0x80930021.
  kAddressLan,   // the main LAN's LAN flag, else the per-VLAN flag
  kAddressDhcp,  // the main LAN's DHCP flag, else the per-VLAN flag
  // The group name is written for instance 2 and up only, so instance 1 gives four writes and a
  // VLAN gives five.
  kVlan,         // group name, LAN, DHCP or per-VLAN, VLAN
  // Same writes as kVlan, but the group name comes before the item. The comparison is ordered, so
  // the two can't be merged.
  kVlanNameFirst,
  // Setting the column also turns the DHCP server on, which adds a write between the name and the
  // flags.
  kVlanServerOn,  // group name, the server switch 1, then the flags
  kDhcp,          // LAN, DHCP or per-VLAN
  kShort,         // DHCP or per-VLAN
};

// The writes of one set of instance n: item is the column's write.
std::vector<Write> expected(Tail t, int n, const Write &item) {
  // The flag of the LAN that was changed: the DHCP flag for the main LAN, else 0x80930020 + (n -
  // 2), so instance 17 gives 0x8093002F.
  std::uint32_t instance_flag = n == 1 ? kDhcpFlag : per_vlan_flag(n);
  std::vector<Write> w;
  // Instance 1 has no group name to write, so calling this for the main LAN adds nothing.
  auto name = [&] {
    if (n >= 2) w.push_back(group_name(n));
  };
  // Cases that return here have their complete list. Those that break share the three closing
  // flags below the switch.
  switch (t) {
    case Tail::kAddressLan: return {item, flag(n == 1 ? kLanFlag : per_vlan_flag(n))};
    case Tail::kAddressDhcp: return {item, flag(instance_flag)};
    case Tail::kVlan: w.push_back(item); name(); break;
    case Tail::kVlanNameFirst: name(); w.push_back(item); break;
    case Tail::kVlanServerOn:
      w.push_back(item);
      name();
      // The switch is the same item the ServerEn column uses: 0x30001 for the main LAN, and for
      // instance 3 it is 0x930010 + 1 = 0x930011.
      w.push_back(raw_int(n == 1 ? 0x30001 : 0x930010 + static_cast<unsigned>(n - 2), 1));
      break;
    // The LAN flag is raised for VLAN instances too, so instance 2 expects the LAN flag and then
    // 0x80930020. No group name and no VLAN flag belong to this view.
    case Tail::kDhcp: w = {item, flag(kLanFlag), flag(instance_flag)}; return w;
    case Tail::kShort: return {item, flag(instance_flag)};
  }
  // Reached by the three VLAN tails only. The order LAN, instance, VLAN is part of what is
  // checked.
  w.push_back(flag(kLanFlag));
  w.push_back(flag(instance_flag));
  w.push_back(flag(kVlanFlag));
  return w;
}

std::vector<std::uint8_t> ipv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) { return {a, b, c, d}; }

// One column in one view: the value set, the item write, and the answer.
struct ColumnCase {
  const char *name;
  tr_param_fn fn;
  // The main LAN's item and the item of instance 2. They are separate ranges, so the main item
  // can't be derived from the VLAN base.
  std::uint32_t main, vlan;  // VLAN instance n at vlan + (n - 2)
  Tail tail;
  // Chooses the setter, the form of the expected write and which field of the answer is compared.
  enum { kAddress, kInt, kText } kind;
  int write_code;   // texts only; addresses and integers are written with 0
  int read_code;    // of the get
  // Bytes asked for in the read. For texts this is the view's buffer size, so the same stored name
  // can come back shorter through one view than through another.
  int read_len;
};

// Short names for the write codes to keep the table rows narrow. Only text rows use the value; for
// the others the column is filler.
constexpr int T0 = 0, T4 = 4;
// The same item may appear in up to three views, and the rows differ on purpose. The lease time at
// 0x30002 is read with code 2 in the address view but with code 1 in the other two, and the domain
// name at 0x30005 is written with code 0 and read as 64 bytes in one view, but with code 4 and 256
// bytes in the others.
const ColumnCase kColumns[] = {
    // The address and DHCP server view.
    {"DHCPServer_LANIP", devorvo_DHCPServer_LANIP, 0x10004, 0x9300D0, Tail::kAddressLan, ColumnCase::kAddress, T0, 1, 4},
    {"DHCPServer_SubnetMask", devorvo_DHCPServer_SubnetMask, 0x10005, 0x930120, Tail::kAddressLan, ColumnCase::kAddress, T0, 1, 4},
    {"DHCPSer_MinAdd", devorvo_DHCPSer_MinAdd, 0x30003, 0x930030, Tail::kAddressDhcp, ColumnCase::kAddress, T0, 1, 4},
    {"DHCPSer_MaxAdd", devorvo_DHCPSer_MaxAdd, 0x30004, 0x930040, Tail::kAddressDhcp, ColumnCase::kAddress, T0, 1, 4},
    {"DHCPSer_DHCPLeaseTime", devorvo_DHCPSer_DHCPLeaseTime, 0x30002, 0x930020, Tail::kAddressDhcp, ColumnCase::kInt, T0, 2, 4},
    {"DHCPSer_DomainName", devorvo_DHCPSer_DomainName, 0x30005, 0x930050, Tail::kAddressDhcp, ColumnCase::kText, T0, 4, 64},
    {"DHCPSer_Gateway", devorvo_DHCPSer_Gateway, 0x3000A, 0x9300A0, Tail::kAddressDhcp, ColumnCase::kAddress, T0, 1, 4},
    {"DHCPSer_ServerEn", devorvo_DHCPSer_ServerEn, 0x30001, 0x930010, Tail::kAddressDhcp, ColumnCase::kInt, T0, 1, 4},
    // The VLAN view.
    {"Vlan_PortLANIPAddr", devorvo_Vlan_PortLANIPAddr, 0x10004, 0x9300D0, Tail::kVlanNameFirst, ColumnCase::kAddress, T0, 1, 4},
    {"Vlan_PortSubnetMask", devorvo_Vlan_PortSubnetMask, 0x10005, 0x930120, Tail::kVlan, ColumnCase::kAddress, T0, 1, 4},
    {"Vlan_PortDHCPSerName", devorvo_Vlan_PortDHCPSerName, 0x3000F, 0x930130, Tail::kVlanServerOn, ColumnCase::kText, T4, 4, 256},
    {"Vlan_PortIPStart", devorvo_Vlan_PortIPStart, 0x30003, 0x930030, Tail::kVlan, ColumnCase::kAddress, T0, 1, 4},
    {"Vlan_PortIPEnd", devorvo_Vlan_PortIPEnd, 0x30004, 0x930040, Tail::kVlan, ColumnCase::kAddress, T0, 1, 4},
    {"Vlan_PortLeaseTime", devorvo_Vlan_PortLeaseTime, 0x30002, 0x930020, Tail::kVlan, ColumnCase::kInt, T0, 1, 4},
    {"Vlan_PortDomainName", devorvo_Vlan_PortDomainName, 0x30005, 0x930050, Tail::kVlan, ColumnCase::kText, T4, 4, 256},
    {"Vlan_PortPrimaryDNS", devorvo_Vlan_PortPrimaryDNS, 0x30006, 0x930060, Tail::kVlan, ColumnCase::kAddress, T0, 1, 4},
    {"Vlan_PortSecondDNS", devorvo_Vlan_PortSecondDNS, 0x30007, 0x930070, Tail::kVlan, ColumnCase::kAddress, T0, 1, 4},
    {"Vlan_PortPriWINS", devorvo_Vlan_PortPriWINS, 0x30008, 0x930080, Tail::kVlan, ColumnCase::kAddress, T0, 1, 4},
    {"Vlan_PortSecondWINS", devorvo_Vlan_PortSecondWINS, 0x30009, 0x930090, Tail::kVlan, ColumnCase::kAddress, T0, 1, 4},
    {"Vlan_PortGateway", devorvo_Vlan_PortGateway, 0x3000A, 0x9300A0, Tail::kVlan, ColumnCase::kAddress, T0, 1, 4},
    // The DHCP view.
    {"dhcp_LANIPAddr", devorvo_dhcp_LANIPAddr, 0x10004, 0x9300D0, Tail::kDhcp, ColumnCase::kAddress, T0, 1, 4},
    {"dhcp_SubnetMask", devorvo_dhcp_SubnetMask, 0x10005, 0x930120, Tail::kDhcp, ColumnCase::kAddress, T0, 1, 4},
    {"dhcp_ServerEnable", devorvo_dhcp_ServerEnable, 0x30001, 0x930010, Tail::kDhcp, ColumnCase::kInt, T0, 1, 4},
    {"DHCPSer_DHCPSerName", devorvo_DHCPSer_DHCPSerName, 0x3000F, 0x930130, Tail::kDhcp, ColumnCase::kText, T4, 4, 256},
    {"dhcp_IPStart", devorvo_dhcp_IPStart, 0x30003, 0x930030, Tail::kDhcp, ColumnCase::kAddress, T0, 1, 4},
    {"dhcp_IPEnd", devorvo_dhcp_IPEnd, 0x30004, 0x930040, Tail::kDhcp, ColumnCase::kAddress, T0, 1, 4},
    {"dhcp_LeaseTime", devorvo_dhcp_LeaseTime, 0x30002, 0x930020, Tail::kDhcp, ColumnCase::kInt, T0, 1, 4},
    {"dhcp_DomainName", devorvo_dhcp_DomainName, 0x30005, 0x930050, Tail::kDhcp, ColumnCase::kText, T4, 4, 256},
    {"dhcp_PrimaryDNS", devorvo_dhcp_PrimaryDNS, 0x30006, 0x930060, Tail::kShort, ColumnCase::kAddress, T0, 1, 4},
    {"dhcp_SecondaryDNS", devorvo_dhcp_SecondaryDNS, 0x30007, 0x930070, Tail::kShort, ColumnCase::kAddress, T0, 1, 4},
    {"dhcp_PrimaryWINS", devorvo_dhcp_PrimaryWINS, 0x30008, 0x930080, Tail::kShort, ColumnCase::kAddress, T0, 1, 4},
    {"dhcp_SecondaryWINS", devorvo_dhcp_SecondaryWINS, 0x30009, 0x930090, Tail::kShort, ColumnCase::kAddress, T0, 1, 4},
};

// Adds nothing to the fixture; it gives the suite its name. The inherited SetUp connects to the
// store and clears the journal, so a test's first written() holds its own writes only.
class LanSettings : public LanDevice {};

// Sets and then reads back each table row. The set must give the item write and its tail in exact
// order, and the get must cost a single read of the same item.
TEST_F(LanSettings, EveryColumnOfEveryViewWritesItsItemThenItsTail) {
  for (const auto &c : kColumns) {
    // The main LAN, the first two VLANs (offsets 0 and 1, which shows the step between instances)
    // and the last one, at offset 15.
    for (int n : {1, 2, 3, 17}) {
      // The VLAN view ends at instance 16, with the group names.
      if (n == 17 && std::string(c.name).rfind("Vlan_", 0) == 0) continue;
      SCOPED_TRACE(std::string(c.name) + " instance " + std::to_string(n));
      // For IPEnd, instance 1 is 0x30004 and instance 3 is 0x930040 + 1 = 0x930041.
      std::uint32_t item = n == 1 ? c.main : c.vlan + static_cast<unsigned>(n - 2);
      clear_journal();
      Write w;
      switch (c.kind) {
        case ColumnCase::kAddress:
          ASSERT_EQ(set_text(c.fn, "10.1.2." + std::to_string(n), {n}), 0);
          // The text goes in dotted, but four raw bytes are expected in the store.
          w = bytes_write(item, ipv4(10, 1, 2, static_cast<std::uint8_t>(n)), 0);
          break;
        case ColumnCase::kInt:
          // 70 + n differs per instance, so a value from a neighbour would show. It also goes to
          // the on/off columns: ServerEn must store and return 71 unchanged, not reduce it to 1.
          ASSERT_EQ(set_int(c.fn, 70 + n, {n}), 0);
          w = raw_int(item, 70 + n);
          break;
        case ColumnCase::kText:
          ASSERT_EQ(set_text(c.fn, "name-" + std::to_string(n), {n}), 0);
          w = text_write(item, "name-" + std::to_string(n), c.write_code);
          break;
      }
      EXPECT_EQ(written(), expected(c.tail, n, w));

      // Drops the set's writes, so the read can be found at index 0 and counted alone.
      clear_journal();
      auto a = get(c.fn, {n});
      EXPECT_EQ(a.rc, 0);
      if (c.kind == ColumnCase::kInt) {
        EXPECT_EQ(a.value, 70 + n);
      } else {
        EXPECT_EQ(a.text, (c.kind == ColumnCase::kAddress ? "10.1.2." : "name-") + std::to_string(n));
      }
      auto j = journal();
      // Has to be an ASSERT: with an empty journal the lines below would index past its end.
      ASSERT_EQ(j.size(), 1u);
      EXPECT_EQ(j[0].op, "read");
      EXPECT_EQ(j[0].csid, item);
      EXPECT_EQ(j[0].code, c.read_code);
      EXPECT_EQ(j[0].len, c.read_len);
    }
  }
}

// These two handlers always address the main LAN. Instances 0 and 99, which the tables of the
// other views don't hold, must still succeed and write the same item with the LAN flag.
TEST_F(LanSettings, MainLanHandlersIgnoreTheInstance) {
  struct Case {
    tr_param_fn fn;
    std::uint32_t item;
  } cases[] = {{devorvo_LANIPAddress_setting, 0x10004}, {devorvo_LANNM_setting, 0x10005}};
  for (const auto &c : cases) {
    for (int n : {0, 1, 5, 99}) {
      clear_journal();
      ASSERT_EQ(set_text(c.fn, "172.16.0.9", {n}), 0);
      EXPECT_EQ(written(), (std::vector<Write>{bytes_write(c.item, ipv4(172, 16, 0, 9), 0), flag(kLanFlag)}));
      EXPECT_EQ(get(c.fn, {n}).text, "172.16.0.9");
    }
    ASSERT_EQ(set_text(c.fn, ""), 0);
    EXPECT_EQ(get(c.fn).text, "0.0.0.0");
  }
}

TEST_F(LanSettings, DottedAndStandardParses) {
  struct Case {
    tr_param_fn fn;
    std::string text;
    // What the get answers after the set. In the work field rows the text is 5 + 14 + 1 = 20
    // characters long, so a 19 character limit loses just the final 4, and DHCPServer_LANIP, which
    // has no such limit, still finds it.
    std::string stored;
  } cases[] = {
      {devorvo_DHCPServer_LANIP, "192.168.1", "192.168.1.0"},
      {devorvo_DHCPServer_LANIP, "10.0.0.1.7", "10.0.0.1"},
      {devorvo_DHCPServer_LANIP, "300.1.1.1", "44.1.1.1"},
      {devorvo_DHCPServer_LANIP, "a.b.c.d", "0.0.0.0"},
      {devorvo_DHCPServer_LANIP, "1..2.3.4", "1.2.3.4"},
      {devorvo_DHCPServer_LANIP, "", "0.0.0.0"},
      {devorvo_DHCPSer_Gateway, "", "0.0.0.0"},
      {devorvo_DHCPSer_Gateway, "10.0.0", "0.0.0.0"},
      {devorvo_DHCPSer_Gateway, "256.1.1.1", "0.0.0.0"},
      {devorvo_DHCPSer_Gateway, "10.0.0.254", "10.0.0.254"},
      {devorvo_DHCPSer_Gateway, "10.0.0.254" + std::string(20, ' '), "0.0.0.0"},
      {devorvo_Vlan_PortPrimaryDNS, "10.1", "10.1.0.0"},
      {devorvo_dhcp_PrimaryDNS, "10.1", "0.0.0.0"},
      {devorvo_dhcp_SecondaryWINS, "8.8.4.4", "8.8.4.4"},
      // A work field of 20 bytes parses its first 19 characters only.
      {devorvo_LANIPAddress_setting, "1.2.3" + std::string(14, '.') + "4", "1.2.3.0"},
      {devorvo_Vlan_PortSubnetMask, "1.2.3" + std::string(14, '.') + "4", "1.2.3.0"},
      {devorvo_dhcp_SubnetMask, "1.2.3" + std::string(14, '.') + "4", "1.2.3.0"},
      {devorvo_DHCPServer_LANIP, "1.2.3" + std::string(14, '.') + "4", "1.2.3.4"},
      {devorvo_LANIPAddress_setting, "255.255.255.0", "255.255.255.0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // A text that doesn't parse is no error: the set answers 0 and the zero address replaces the
    // old value.
    ASSERT_EQ(set_text(c.fn, c.text, {1}), 0);
    EXPECT_EQ(get(c.fn, {1}).text, c.stored);
  }
}

// The three views share one lease time item but treat an unset value differently: the address view
// answers 86400 in its place.
TEST_F(LanSettings, LeaseTimeUnsetOnlyInTheAddressView) {
  EXPECT_EQ(get(devorvo_DHCPSer_DHCPLeaseTime, {1}).value, 86400);
  EXPECT_EQ(get(devorvo_DHCPSer_DHCPLeaseTime, {4}).value, 86400);
  // The negative number is stored as given. Only the address view's get turns it into 86400, while
  // the other two views return -5.
  ASSERT_EQ(set_int(devorvo_DHCPSer_DHCPLeaseTime, -5, {1}), 0);
  EXPECT_EQ(item_int(0x30002), -5);
  EXPECT_EQ(get(devorvo_DHCPSer_DHCPLeaseTime, {1}).value, 86400);
  EXPECT_EQ(get(devorvo_Vlan_PortLeaseTime, {1}).value, -5);
  EXPECT_EQ(get(devorvo_dhcp_LeaseTime, {1}).value, -5);
  // Zero counts as a set value, so the address view must return 0 here and not fall back to 86400.
  ASSERT_EQ(set_int(devorvo_dhcp_LeaseTime, 0, {1}), 0);
  EXPECT_EQ(get(devorvo_DHCPSer_DHCPLeaseTime, {1}).value, 0);
}

TEST_F(LanSettings, TextsAreCutToTheirWorkField) {
  // Longer than both work fields, 64 and 256 bytes, so both cuts show.
  std::string long_text(300, 'd');
  ASSERT_EQ(set_text(devorvo_DHCPSer_DomainName, long_text, {1}), 0);
  // 63 characters, as the 64 byte field keeps one byte for the terminator.
  EXPECT_EQ(item_text(0x30005), std::string(63, 'd'));
  // Also prepares the last check: it leaves 255 characters in instance 2's item, which the address
  // view then reads.
  ASSERT_EQ(set_text(devorvo_Vlan_PortDomainName, long_text, {2}), 0);
  EXPECT_EQ(item_text(0x930050), std::string(255, 'd'));
  ASSERT_EQ(set_text(devorvo_DHCPSer_DHCPSerName, long_text, {3}), 0);
  EXPECT_EQ(item_text(0x930131), std::string(255, 'd'));
  // The address view reads 64 bytes of a longer stored name.
  EXPECT_EQ(get(devorvo_DHCPSer_DomainName, {2}).text, std::string(63, 'd'));
}

// One mode text sets three items: the mode, the server switch and the relay switch. The match is
// exact and case-sensitive, and a text that is not one of the three names, such as "relay", falls
// back to Server.
TEST_F(LanSettings, DhcpModeDrivesBothSwitches) {
  struct Case {
    std::string text;
    // Server and relay are never 1 together, and Disable clears both.
    int mode, server, relay;
  } cases[] = {{"Relay", 0, 0, 1}, {"Server", 1, 1, 0}, {"Disable", 2, 0, 0}, {"relay", 1, 1, 0},
               {"", 1, 1, 0},      {std::string(40, 'x'), 1, 1, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    ASSERT_EQ(set_text(devorvo_Vlan_PortDHCPSerRelay, c.text, {1}), 0);
    // The mode comes first, then the two switches, then the flags. Instance 1 writes no group
    // name.
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x2010F3, c.mode), raw_int(0x30001, c.server),
                                             raw_int(0x36100, c.relay), flag(kLanFlag), flag(kDhcpFlag),
                                             flag(kVlanFlag)}));
    clear_journal();
    ASSERT_EQ(set_text(devorvo_Vlan_PortDHCPSerRelay, c.text, {3}), 0);
    // The items count from different starts. For instance 3 the mode is 0x2010F3 + 2 and the relay
    // switch 0x36100 + 2, but the server switch is 0x930010 + 1.
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x2010F5, c.mode), raw_int(0x930011, c.server),
                                             raw_int(0x36102, c.relay), group_name(3), flag(kLanFlag),
                                             flag(per_vlan_flag(3)), flag(kVlanFlag)}));
  }
  // The get maps the stored mode back to its name, and the unknown modes 7 and -1 answer Server,
  // the same fallback as in the set.
  struct Answer {
    int stored;
    const char *text;
  } answers[] = {{0, "Relay"}, {1, "Server"}, {2, "Disable"}, {7, "Server"}, {-1, "Server"}};
  for (const auto &a : answers) {
    // Item 0x2010F3 + 6, the mode of instance 7, which is the last one this handler accepts.
    seed_int(0x2010F9, a.stored);
    EXPECT_EQ(get(devorvo_Vlan_PortDHCPSerRelay, {7}).text, a.text) << a.stored;
  }
}

// Here instance 1 sits in the same table as the VLANs, at 0x934290 + (n - 1), so instance 16 ends
// at 0x93429F. Neither the LAN flag nor a DHCP flag may appear.
TEST_F(LanSettings, GroupEnableRaisesTheVlanFlagAlone) {
  ASSERT_EQ(set_int(devorvo_Vlan_PortEnable, 1, {1}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x934290, 1), flag(kVlanFlag)}));
  clear_journal();
  ASSERT_EQ(set_int(devorvo_Vlan_PortEnable, 5, {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x934291, 5), group_name(2), flag(kVlanFlag)}));
  EXPECT_EQ(get(devorvo_Vlan_PortEnable, {2}).value, 5);
  ASSERT_EQ(set_int(devorvo_Vlan_PortEnable, 9, {16}), 0);
  EXPECT_EQ(item_int(0x93429F), 9);
}

// The path holds an instance and an entry. The main LAN has a plain list of up to 512 entries,
// while VLANs share a table of 12 entries each with a row step of 64.
TEST_F(LanSettings, StaticMappings) {
  // The main LAN's entry m at base + (m - 1).
  ASSERT_EQ(set_text(devorvo_Vlan_MappingMAC, "00:1a:2b:3c:4d:5e", {1, 3}), 0);
  // Entry 3 is 0x31200 + 2. The address is stored as six raw bytes with code 0x80, yet read back
  // with code 1, and the get prints it in upper case.
  EXPECT_EQ(written(), (std::vector<Write>{bytes_write(0x31202, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, 0x80),
                                           flag(kDhcpFlag), flag(kVlanFlag)}));
  clear_journal();
  EXPECT_EQ(get(devorvo_Vlan_MappingMAC, {1, 3}).text, "00:1A:2B:3C:4D:5E");
  auto j = journal();
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].len, 6);
  EXPECT_EQ(j[0].code, 1);
  // Missing parts are 0.
  ASSERT_EQ(set_text(devorvo_Vlan_MappingMAC, "aa:bb", {1, 512}), 0);
  EXPECT_EQ(get(devorvo_Vlan_MappingMAC, {1, 512}).text, "AA:BB:00:00:00:00");

  // VLAN instance n's entry m at block + 64 * (m - 1) + (n - 2).
  clear_journal();
  ASSERT_EQ(set_text(devorvo_Vlan_MappingIP, "192.168.3.20", {3, 2}), 0);
  // Instance 3, entry 2: 0x931600 + 64 * 1 + 1 = 0x931641.
  EXPECT_EQ(written(), (std::vector<Write>{bytes_write(0x931641, ipv4(192, 168, 3, 20), 0), group_name(3),
                                           flag(per_vlan_flag(3)), flag(kVlanFlag)}));
  clear_journal();
  ASSERT_EQ(set_int(devorvo_Vlan_MappingEn, 1, {16, 12}), 0);
  // The far corner of the VLAN table: 64 * 11 + 14 = 718, so item 0x9312CE.
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x931000 + 64 * 11 + 14, 1), group_name(16),
                                           flag(per_vlan_flag(16)), flag(kVlanFlag)}));
  // Entries of different groups and entries stay apart.
  for (int n = 2; n <= 16; ++n)
    for (int m : {1, 2, 12}) ASSERT_EQ(set_int(devorvo_Vlan_MappingEn, n * 100 + m, {n, m}), 0);
  // Entry 12 of the main LAN is left out here, so the read loop below must find 0 there and not
  // the 1612 or any other value that a VLAN wrote to its own entry 12.
  for (int m : {1, 2, 512}) ASSERT_EQ(set_int(devorvo_Vlan_MappingEn, 100 + m, {1, m}), 0);
  for (int n = 1; n <= 16; ++n)
    for (int m : {1, 2, 12}) EXPECT_EQ(get(devorvo_Vlan_MappingEn, {n, m}).value, n == 1 && m == 12 ? 0 : n * 100 + m);
}

// Instances and entries outside their tables: refused (nothing written, the
// value untouched), except where instance 0 reaches no item.
TEST_F(LanSettings, InstancesOutsideTheTable) {
  // The accepted ranges differ by handler: 1 to 17 in the address and DHCP views, 1 to 16 in the
  // VLAN view, 1 to 7 for the DHCP mode. Below 1 the address view and the DHCP view's DNS and WINS
  // columns answer 0 with a default, while the other handlers here refuse with -1.
  struct Case {
    const char *name;
    tr_param_fn fn;
    bool is_int;
    std::vector<int> path;
    int rc;
    std::string answer;  // for rc 0: what an instance that reaches no item answers
    // The integer a get answers when rc is 0. The lease time still gives its 86400 default
    // although no item is read.
    int value = 0;
  } cases[] = {
      {"address view, 0", devorvo_DHCPServer_LANIP, false, {0}, 0, "0.0.0.0"},
      {"address view, -3", devorvo_DHCPSer_Gateway, false, {-3}, 0, "0.0.0.0"},
      {"address view, 0", devorvo_DHCPSer_DomainName, false, {0}, 0, ""},
      {"address view, 0", devorvo_DHCPSer_DHCPLeaseTime, true, {0}, 0, "", 86400},
      {"address view, 0", devorvo_DHCPSer_ServerEn, true, {0}, 0, "", 0},
      {"address view, 18", devorvo_DHCPSer_MinAdd, false, {18}, -1, ""},
      {"address view, 18", devorvo_DHCPSer_ServerEn, true, {18}, -1, ""},
      {"DHCP view servers, 0", devorvo_dhcp_PrimaryDNS, false, {0}, 0, "0.0.0.0"},
      {"DHCP view servers, 0", devorvo_dhcp_SecondaryWINS, false, {0}, 0, "0.0.0.0"},
      {"DHCP view servers, 18", devorvo_dhcp_SecondaryDNS, false, {18}, -1, ""},
      {"DHCP view, 0", devorvo_dhcp_LANIPAddr, false, {0}, -1, ""},
      {"DHCP view, 0", devorvo_dhcp_LeaseTime, true, {0}, -1, ""},
      {"DHCP view, 18", devorvo_DHCPSer_DHCPSerName, false, {18}, -1, ""},
      {"VLAN view, 0", devorvo_Vlan_PortLANIPAddr, false, {0}, -1, ""},
      {"VLAN view, 17", devorvo_Vlan_PortGateway, false, {17}, -1, ""},
      {"VLAN view, 17", devorvo_Vlan_PortLeaseTime, true, {17}, -1, ""},
      {"VLAN view, 17", devorvo_Vlan_PortEnable, true, {17}, -1, ""},
      {"VLAN view, 0", devorvo_Vlan_PortEnable, true, {0}, -1, ""},
      {"DHCP mode, 8", devorvo_Vlan_PortDHCPSerRelay, false, {8}, -1, ""},
      {"DHCP mode, 0", devorvo_Vlan_PortDHCPSerRelay, false, {0}, -1, ""},
      {"main mapping 513", devorvo_Vlan_MappingEn, true, {1, 513}, -1, ""},
      {"main mapping 0", devorvo_Vlan_MappingIP, false, {1, 0}, -1, ""},
      {"VLAN mapping 13", devorvo_Vlan_MappingMAC, false, {2, 13}, -1, ""},
      {"VLAN mapping of 17", devorvo_Vlan_MappingEn, true, {17, 1}, -1, ""},
      {"mapping of 0", devorvo_Vlan_MappingEn, true, {0, 1}, -1, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    // "Relay" is a valid DHCP mode, so that handler's -1 comes from the instance and not from the
    // text.
    EXPECT_EQ(c.is_int ? set_int(c.fn, 7, c.path) : set_text(c.fn, "Relay", c.path), c.rc);
    auto a = get(c.fn, c.path);
    EXPECT_EQ(a.rc, c.rc);
    if (c.rc != 0) {
      EXPECT_TRUE(a.untouched);
    } else if (c.is_int) {
      EXPECT_EQ(a.value, c.value);
    } else {
      EXPECT_EQ(a.text, c.answer);
    }
    // Covers the set and the get together. Even where both answer 0, the store must not have been
    // read or written.
    EXPECT_TRUE(journal().empty());
  }
}

}  // namespace
