/*
 * Checks the tag-based VLAN rows, the port-based VLAN groups and the single per-port VLAN
 * settings. A group keeps its settings and two member masks in its own items, and a set on the
 * group copies values to the items of its member ports and VAPs, so the expected writes list the
 * group item first, then ports, then VAPs, then flags. Tests seed counts, masks and group settings
 * before the set, because the fan-out is driven by them. The per-port handlers write the same
 * member items directly.
 */
#include <string>
#include <vector>

#include "lan_test_util.h"
#include "tr069/tr069.h"

// Each name is handed to the macro X, which turns this one list into the declarations below.
#define VLAN_HANDLERS(X)                                                                                  \
  X(devorvo_Vlan_VLANTypes) X(devorvo_Vlan_TagVLANID) X(devorvo_Vlan_TagInteAccess) X(devorvo_Vlan_TagPort) \
  X(devorvo_Vlan_TagVAP) X(devorvo_Vlan_TagDHCPSer) X(devorvo_Vlan_portName) X(devorvo_Vlan_portVLANID)    \
  X(devorvo_Vlan_PortVLANTagging) X(devorvo_Vlan_PortNATBridge) X(devorvo_Vlan_PortMembersPort)            \
  X(devorvo_Vlan_PortMembersVAP) X(devorvo_Vlan_PortWtoJoin) X(devorvo_Vlan_PortWVIDJoin)
// Entries are family, port and item. The list is expanded twice, into declarations and into the
// case table of FixedPortItems, so a new entry reaches both, but the count of 28 checked there
// must be raised with it. TAG and WANVID end at port 5, the other families at port 6.
#define VLAN_PORT_HANDLERS(X)                                                                              \
  X(NATBridge, 1, 0x932031) X(NATBridge, 2, 0x932032) X(NATBridge, 3, 0x932033) X(NATBridge, 4, 0x932034)  \
  X(NATBridge, 5, 0x932035) X(NATBridge, 6, 0x932036) X(DHCPServer, 1, 0x932061) X(DHCPServer, 2, 0x932062) \
  X(DHCPServer, 3, 0x932063) X(DHCPServer, 4, 0x932064) X(DHCPServer, 5, 0x932065)                         \
  X(DHCPServer, 6, 0x932066) X(TAG, 1, 0x9320C1) X(TAG, 2, 0x9320C2) X(TAG, 3, 0x9320C3) X(TAG, 4, 0x9320C4) \
  X(TAG, 5, 0x9320C5) X(AWAN, 1, 0x934011) X(AWAN, 2, 0x934012) X(AWAN, 3, 0x934013) X(AWAN, 4, 0x934014)   \
  X(AWAN, 5, 0x934015) X(AWAN, 6, 0x934016) X(WANVID, 1, 0x932001) X(WANVID, 2, 0x932002)                  \
  X(WANVID, 3, 0x932003) X(WANVID, 4, 0x932004) X(WANVID, 5, 0x932005)

extern "C" {
// C linkage keeps the names unmangled, so they must be declared inside this block to link with the
// handlers.
#define DECLARE(name) int name(int, void *, int *);
VLAN_HANDLERS(DECLARE)
#undef DECLARE
#define DECLARE_PORT(family, k, item) int devorvo_Vlan_Port##k##family(int, void *, int *);
VLAN_PORT_HANDLERS(DECLARE_PORT)
#undef DECLARE_PORT
}

namespace {

using namespace lan_test;

// The items that tell the fan-out how many ports and VAPs to visit.
constexpr std::uint32_t kPortCount = 0x8000F101, kVapCount = 0x20101A;

// Member item bases: port k at port + (k - 1), VAP v at vap + (v - 1).
struct Member {
  // Items of port 1 and VAP 1 for one setting.
  std::uint32_t port, vap;
};
// Several of these are also items of the per-port handlers: port 4's NAT code is 0x932031 + 3 =
// 0x932034, the item of NATBridge 4. A group set and a per-port set therefore overwrite each
// other.
constexpr Member kVlanId{0x932011, 0x932100}, kTagging{0x9320C1, 0x932120}, kNat{0x932031, 0x932150},
    kWan{0x932051, 0x932140}, kGroup{0x932061, 0x932130};
// k counts from 1, so port 2's VLAN id is written at 0x932012.
Write port(const Member &m, int k, int v) { return raw_int(m.port + static_cast<unsigned>(k - 1), v); }
Write vap(const Member &m, int k, int v) { return raw_int(m.vap + static_cast<unsigned>(k - 1), v); }
// Groups count from 1 as well: group 2 has its VLAN id at 0x934211.
std::uint32_t group_item(std::uint32_t base, int n) { return base + static_cast<unsigned>(n - 1); }

// Fixture whose helpers place the values that the fan-out reads.
class VlanGroups : public LanDevice {
 protected:
  // Four LAN ports and two VAPs; group n's settings seeded.
  void seed_members(int ports, int vaps) const {
    // Both counts decide where the fan-out ends, so a test sets them before the handler call.
    seed_int(kPortCount, ports, 1);
    seed_int(kVapCount, vaps, 1);
  }
  void seed_group(int n, int id, int tagging, int nat, int wan) const {
    // These are the group's own copies, which a change of members hands on to the new members.
    seed_int(group_item(0x934210, n), id);
    seed_int(group_item(0x934220, n), tagging);
    seed_int(group_item(0x934230, n), nat);
    seed_int(group_item(0x934270, n), wan);
  }
  void seed_masks(int n, int ports, int vaps) const {
    // Bit k - 1 stands for port or VAP k, so a mask of 6 means 2 and 3.
    seed_int(group_item(0x934240, n), ports);
    seed_int(group_item(0x934250, n), vaps);
  }
};

TEST_F(VlanGroups, VlanMode) {
  // With nothing stored yet the answer is "Port-based".
  EXPECT_EQ(get(devorvo_Vlan_VLANTypes).text, "Port-based");
  ASSERT_EQ(set_text(devorvo_Vlan_VLANTypes, "Tag-based"), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x932A00, 1), flag(kVlanFlag)}));
  EXPECT_EQ(get(devorvo_Vlan_VLANTypes).text, "Tag-based");
  // The label must match by case. Other texts are not refused but store 0, which turns tag-based
  // mode off again.
  ASSERT_EQ(set_text(devorvo_Vlan_VLANTypes, "tag-based"), 0);
  EXPECT_EQ(item_int(0x932A00), 0);
}

TEST_F(VlanGroups, TagVlanIdIsBoundedAndMarked) {
  // Numbers are held between 6 and 4094. "abc" counts as a number below the range and becomes 6,
  // while "4094x" keeps its leading digits.
  struct Case {
    std::string text;
    int stored;
  } cases[] = {{"3", 6}, {"5000", 4094}, {"4095", 4094}, {"abc", 6}, {"100", 100}, {" -7", 6}, {"4094x", 4094}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    ASSERT_EQ(set_text(devorvo_Vlan_TagVLANID, c.text, {3}), 0);
    // Row n has its mark at 0x20267F + n - 1 and the mark's value is n - 1, so row 3 writes 2 at
    // 0x202681. A new id raises the DHCP and LAN flags before the VLAN flag.
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x202681, 2), raw_int(0x932402, c.stored), flag(kDhcpFlag),
                                             flag(kLanFlag), flag(kVlanFlag)}));
    EXPECT_EQ(get(devorvo_Vlan_TagVLANID, {3}).text, std::to_string(c.stored));
  }
  // The main LAN is the native VLAN: never written.
  clear_journal();
  // The set returns 0 although it does nothing, so callers get no sign that the main LAN was
  // skipped.
  EXPECT_EQ(set_text(devorvo_Vlan_TagVLANID, "100", {1}), 0);
  EXPECT_TRUE(written().empty());
  EXPECT_TRUE(get(devorvo_Vlan_TagVLANID, {1}).untouched);
  // A stored 1 in the main LAN is answered as a label, not as a number.
  seed_int(0x932400, 1);
  EXPECT_EQ(get(devorvo_Vlan_TagVLANID, {1}).text, "Native VLAN");
}

TEST_F(VlanGroups, InternetAccessIsTheInverseAndSkipsUnchangedSets) {
  EXPECT_EQ(get(devorvo_Vlan_TagInteAccess, {2}).value, 0);  // unset reads negative: off
  // The item holds the opposite of the switch, so a stored 0 means that access is on.
  seed_int(0x932901, 0);
  EXPECT_EQ(get(devorvo_Vlan_TagInteAccess, {2}).value, 1);
  clear_journal();
  ASSERT_EQ(set_int(devorvo_Vlan_TagInteAccess, 1, {2}), 0);
  // An unchanged value does not even raise the flag.
  EXPECT_TRUE(written().empty());
  ASSERT_EQ(set_int(devorvo_Vlan_TagInteAccess, 0, {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x932901, 1), flag(kVlanFlag)}));
  clear_journal();
  // A number other than 0 counts as on and stores 0.
  ASSERT_EQ(set_int(devorvo_Vlan_TagInteAccess, 5, {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x932901, 0), flag(kVlanFlag)}));
}

TEST_F(VlanGroups, TagMembers) {
  // Bit k - 1 stands for port k: "2,3" is 2 + 4 = 6. The full set is the exception, stored as 15
  // and not 14, so it also holds the bit of port 1.
  const std::pair<const char *, int> texts[] = {{"0", 0},   {"2", 2},   {"3", 4},   {"4", 8},
                                                {"2,3", 6}, {"2,4", 10}, {"3,4", 12}, {"2,3,4", 15}};
  for (auto [text, mask] : texts) {
    SCOPED_TRACE(text);
    clear_journal();
    ASSERT_EQ(set_text(devorvo_Vlan_TagPort, text, {1}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x20267F, 0), raw_int(0x932500, mask), flag(kVlanFlag)}));
    EXPECT_EQ(get(devorvo_Vlan_TagPort, {1}).text, text);
  }
  // 14 has the bits of ports 2, 3 and 4 but is not a mask that the set stores, so the get finds no
  // text for it.
  seed_int(0x932500, 14);
  EXPECT_TRUE(get(devorvo_Vlan_TagPort, {1}).untouched);
  // A text of no member set writes the mark and the flag, not the mask.
  clear_journal();
  ASSERT_EQ(set_text(devorvo_Vlan_TagPort, "2,3,4,5", {4}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x202682, 3), flag(kVlanFlag)}));

  clear_journal();
  // Row 17 is accepted, so the tag tables have one row more than the 16 groups. The VAP mask is
  // stored unchecked, even when negative.
  ASSERT_EQ(set_int(devorvo_Vlan_TagVAP, -9, {17}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x20268F, 16), raw_int(0x932610, -9), flag(kVlanFlag)}));
  EXPECT_EQ(get(devorvo_Vlan_TagVAP, {17}).value, -9);
}

TEST_F(VlanGroups, TagDhcpServerByName) {
  // The main LAN's server has an item of its own; VLAN-m's is at 0x930130 + m - 1.
  seed_text(0x3000F, "main-server");
  seed_text(0x930130, "vlan1-server");
  seed_text(0x930136, "vlan7-server");
  seed_text(0x930137, "vlan8-server");
  // The eighth server exists but lies outside the search, so its name ends up as 0, the main LAN's
  // server, just like an unknown name.
  struct Case {
    const char *name;
    int number;
    const char *answer;
  } cases[] = {{"vlan1-server", 1, "vlan1-server"}, {"vlan7-server", 7, "vlan7-server"},
               {"vlan8-server", 0, "main-server"},  {"nobody", 0, "main-server"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    ASSERT_EQ(set_text(devorvo_Vlan_TagDHCPSer, c.name, {2}), 0);
    // The server is stored twice, as its number in the row and one higher in a second item: server
    // 7 writes 7 and then 8.
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x202680, 1), raw_int(0x932801, c.number),
                                             raw_int(0x202742, c.number + 1), flag(kDhcpFlag), flag(kLanFlag),
                                             flag(kVlanFlag)}));
    EXPECT_EQ(get(devorvo_Vlan_TagDHCPSer, {2}).text, c.answer);
  }
  // The servers searched are VLAN-1 to VLAN-7's, read 255 bytes with code 4.
  clear_journal();
  // A name that matches nothing drives the search to its end, so the whole range of reads becomes
  // visible.
  ASSERT_EQ(set_text(devorvo_Vlan_TagDHCPSer, "x", {2}), 0);
  std::vector<std::uint32_t> reads;
  for (const auto &op : journal())
    if (op.op == "read") {
      reads.push_back(op.csid);
      EXPECT_EQ(op.len, 255);
      EXPECT_EQ(op.code, 4);
    }
  EXPECT_EQ(reads, (std::vector<std::uint32_t>{0x930130, 0x930131, 0x930132, 0x930133, 0x930134, 0x930135, 0x930136}));
  // A stored number names VLAN-m's server up to VLAN-16; past it no server.
  seed_text(0x93013F, "vlan16-server");
  // The get reaches further than the search of the set: 16 is 0x930130 + 15 = 0x93013F, while 17
  // is an error that leaves the value untouched.
  seed_int(0x932801, 16);
  EXPECT_EQ(get(devorvo_Vlan_TagDHCPSer, {2}).text, "vlan16-server");
  seed_int(0x932801, 17);
  auto a = get(devorvo_Vlan_TagDHCPSer, {2});
  EXPECT_EQ(a.rc, -1);
  EXPECT_TRUE(a.untouched);
}

TEST_F(VlanGroups, GroupNameIsReadOnly) {
  // This is the name item of group 3. Names count from the main LAN, so the third group is VLAN-2.
  seed_text(0x934202, "VLAN-2");
  EXPECT_EQ(get(devorvo_Vlan_portName, {3}).text, "VLAN-2");
  clear_journal();
  EXPECT_EQ(set_text(devorvo_Vlan_portName, "other", {3}), -1);
  EXPECT_TRUE(written().empty());
}

// The member fan-out: ports 2 to N (port 1 never), then VAPs 1 to M; a
// non-member gets VLAN id 4095 only in the main LAN.
TEST_F(VlanGroups, MemberPortsFanOutTheGroupSettings) {
  seed_members(4, 2);
  // The id, tagging and WAN values differ, so a setting copied to the wrong item shows up.
  seed_group(1, 1, 7, 0, 99);
  clear_journal();
  ASSERT_EQ(set_text(devorvo_Vlan_PortMembersPort, "2", {1}), 0);
  // A member gets id, tagging, NAT code, group index and WAN in this order. The index is n - 1, so
  // group 1 writes 0, and ports 3 and 4 are non-members.
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x934240, 2), port(kVlanId, 2, 1), port(kTagging, 2, 7),
                                           port(kNat, 2, 0), port(kGroup, 2, 0), port(kWan, 2, 99),
                                           port(kVlanId, 3, 4095), port(kVlanId, 4, 4095), flag(kVlanFlag)}));
  // Group 3 of VLAN-2: non-members are left alone; "2,3,4" holds port 1's bit.
  seed_group(3, 30, 1, 1, 3);
  clear_journal();
  ASSERT_EQ(set_text(devorvo_Vlan_PortMembersPort, "2,3,4", {3}), 0);
  // The stored mask is 15, yet the expected writes start at port 2, because port 1's bit is not
  // fanned out. Groups other than the first also write their name before the setting.
  std::vector<Write> want = {group_name(3), raw_int(0x934242, 15)};
  for (int k = 2; k <= 4; ++k)
    for (auto w : {port(kVlanId, k, 30), port(kTagging, k, 1), port(kNat, k, 1), port(kGroup, k, 2), port(kWan, k, 3)})
      want.push_back(w);
  want.push_back(flag(kVlanFlag));
  EXPECT_EQ(written(), want);
  EXPECT_EQ(get(devorvo_Vlan_PortMembersPort, {3}).text, "2,3,4");
  clear_journal();
  ASSERT_EQ(set_text(devorvo_Vlan_PortMembersPort, "3", {3}), 0);
  // Ports 2 and 4 have left the group but keep their former items, since only group 1 writes to
  // non-members.
  EXPECT_EQ(written(), (std::vector<Write>{group_name(3), raw_int(0x934242, 4), port(kVlanId, 3, 30),
                                           port(kTagging, 3, 1), port(kNat, 3, 1), port(kGroup, 3, 2),
                                           port(kWan, 3, 3), flag(kVlanFlag)}));
  // A text of no member set stores no mask and fans nothing out.
  clear_journal();
  // Port 1 alone is not an accepted member text. The set still returns 0 and raises the flag.
  ASSERT_EQ(set_text(devorvo_Vlan_PortMembersPort, "1", {3}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{group_name(3), flag(kVlanFlag)}));
  seed_int(0x934242, 14);
  EXPECT_TRUE(get(devorvo_Vlan_PortMembersPort, {3}).untouched);
}

TEST_F(VlanGroups, MemberVapsFanOutTheGroupSettings) {
  seed_members(4, 3);
  seed_group(1, 1, 0, 0, 0);
  clear_journal();
  // VAP members are given as the mask itself, not as a list of numbers; 2 is the bit of VAP 2.
  ASSERT_EQ(set_int(devorvo_Vlan_PortMembersVAP, 2, {1}), 0);
  // VAPs are visited from 1, unlike ports, so the non-member VAP 1 is written before the member
  // VAP 2.
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x934250, 2), vap(kVlanId, 1, 4095), vap(kVlanId, 2, 1),
                                           vap(kTagging, 2, 0), vap(kNat, 2, 0), vap(kGroup, 2, 0), vap(kWan, 2, 0),
                                           vap(kVlanId, 3, 4095), flag(kVlanFlag)}));
  EXPECT_EQ(get(devorvo_Vlan_PortMembersVAP, {1}).value, 2);
}

TEST_F(VlanGroups, AttributeSetsFanOutToPortsAndVaps) {
  seed_members(4, 2);
  seed_masks(1, 6, 1);  // ports 2 and 3, VAP 1
  seed_masks(2, 8, 2);  // port 4, VAP 2
  clear_journal();
  ASSERT_EQ(set_int(devorvo_Vlan_PortVLANTagging, 1, {1}), 0);
  // An attribute set copies just the changed setting to the members, but in group 1 it still
  // writes 4095 to the non-members, port 4 and VAP 2.
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x934220, 1), port(kTagging, 2, 1), port(kTagging, 3, 1),
                                           port(kVlanId, 4, 4095), vap(kTagging, 1, 1), vap(kVlanId, 2, 4095),
                                           flag(kVlanFlag)}));
  // The VLAN id of a group: its members get the id and the group index.
  clear_journal();
  // A group's id has no upper bound of 4094 as a tag row's has: 5000 is stored and copied as it
  // is.
  ASSERT_EQ(set_text(devorvo_Vlan_portVLANID, "5000", {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{group_name(2), raw_int(0x934211, 5000), port(kVlanId, 4, 5000),
                                           port(kGroup, 4, 1), vap(kVlanId, 2, 5000), vap(kGroup, 2, 1),
                                           flag(kDhcpFlag), flag(kLanFlag), flag(kVlanFlag)}));
  EXPECT_EQ(get(devorvo_Vlan_portVLANID, {2}).text, "5000");
  clear_journal();
  // Id 1 is ignored for group 2, and group 1 ignores every id. Both sets return 0, and the journal
  // check after them covers the two together.
  EXPECT_EQ(set_text(devorvo_Vlan_portVLANID, "1", {2}), 0);
  EXPECT_EQ(set_text(devorvo_Vlan_portVLANID, "100", {1}), 0);
  EXPECT_TRUE(written().empty());
  seed_int(0x934210, 1);
  EXPECT_EQ(get(devorvo_Vlan_portVLANID, {1}).text, "Native VLAN");

  // NAT or bridge: the main LAN is NAT and never written.
  clear_journal();
  ASSERT_EQ(set_text(devorvo_Vlan_PortNATBridge, "Bridge", {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{group_name(2), raw_int(0x934231, 1), port(kNat, 4, 1), vap(kNat, 2, 1),
                                           flag(kVlanFlag)}));
  EXPECT_EQ(get(devorvo_Vlan_PortNATBridge, {2}).text, "Bridge");
  clear_journal();
  EXPECT_EQ(set_text(devorvo_Vlan_PortNATBridge, "Bridge", {1}), 0);
  EXPECT_TRUE(written().empty());
  // Even a stored 1 is answered as "NAT" for group 1, so its get does not follow the item.
  seed_int(0x934230, 1);
  EXPECT_EQ(get(devorvo_Vlan_PortNATBridge, {1}).text, "NAT");
  clear_journal();
  // An unknown text stores no code and copies nothing to the members, but it still writes the name
  // and raises the flag.
  ASSERT_EQ(set_text(devorvo_Vlan_PortNATBridge, "bridge", {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{group_name(2), flag(kVlanFlag)}));

  // The WAN VLAN id of a bridged group only.
  clear_journal();
  // Group 2 is still bridged from the step above, which this set depends on. The id stays in the
  // group and is not copied to members.
  ASSERT_EQ(set_int(devorvo_Vlan_PortWVIDJoin, 300, {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{group_name(2), raw_int(0x934281, 300), flag(kVlanFlag)}));
  // With the group back on NAT the set returns 0 and writes nothing, while the get goes on
  // answering the old 300.
  seed_int(0x934231, 0);
  clear_journal();
  ASSERT_EQ(set_int(devorvo_Vlan_PortWVIDJoin, 400, {2}), 0);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(get(devorvo_Vlan_PortWVIDJoin, {2}).value, 300);

  // After a per-port set, a group's NAT or bridge replaces the member's code.
  ASSERT_EQ(set_int(devorvo_Vlan_Port4NATBridge, 0), 0);
  ASSERT_EQ(set_text(devorvo_Vlan_PortNATBridge, "Bridge", {2}), 0);
  EXPECT_EQ(get(devorvo_Vlan_Port4NATBridge).value, 1);
}

// Counts past the 16-item member blocks and full masks stay inside them;
// negative counts fan nothing out.
TEST_F(VlanGroups, MemberCountsAreClampedToTheBlocks) {
  // Both counts go far past the blocks, and the masks of -1 have all bits set, so the clamp is
  // what ends the loops.
  seed_members(40, 1000);
  seed_masks(2, -1, -1);
  clear_journal();
  ASSERT_EQ(set_int(devorvo_Vlan_PortVLANTagging, 3, {2}), 0);
  std::vector<Write> want = {group_name(2), raw_int(0x934221, 3)};
  // Ports stop at 16 and so do VAPs. Without the limit, tagging for VAP 17 would land on 0x932120
  // + 16 = 0x932130, the group index of VAP 1.
  for (int k = 2; k <= 16; ++k) want.push_back(port(kTagging, k, 3));
  for (int k = 1; k <= 16; ++k) want.push_back(vap(kTagging, k, 3));
  want.push_back(flag(kVlanFlag));
  EXPECT_EQ(written(), want);

  seed_members(-5, -5);
  clear_journal();
  // Group 1 is used because it also writes to non-members, so the empty fan-out shows that neither
  // kind of member was visited.
  ASSERT_EQ(set_int(devorvo_Vlan_PortVLANTagging, 4, {1}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x934220, 4), flag(kVlanFlag)}));
}

TEST_F(VlanGroups, WanToJoin) {
  seed_members(3, 0);
  // With three ports and no VAPs, port 3 is the one member that can receive a write.
  seed_masks(2, 4, 0);  // port 3
  // WAN w has its type at 0x10600 + w - 1. What a group stores is this type, not the WAN's number,
  // so "WAN-1" becomes 99.
  seed_int(0x10600, 99);
  seed_int(0x10601, 0);
  seed_int(0x10602, 3);
  struct Case {
    const char *text;
    std::vector<Write> stored;  // the group's WAN item
    // The value copied to port 3. It is the type that was looked up, even where the group's own
    // item is not written.
    int members;
    const char *answer;
  } cases[] = {
      {"WAN-3", {raw_int(0x934271, 3)}, 3, "WAN-3"},
      {"WAN-1", {raw_int(0x934271, 99)}, 99, "WAN-1"},
      {"WAN-2", {}, 0, "WAN-1"},  // WAN 2 has no type: the group keeps WAN 1
      {"WAN-4", {}, -1, "WAN-1"},  // nor has WAN 4, which reads negative
      {"All WANs", {raw_int(0x934271, 0)}, 0, "All WANs"},
  };
  // The cases build on each other: "WAN-2" and "WAN-4" answer "WAN-1" because the case before them
  // stored 99.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    ASSERT_EQ(set_text(devorvo_Vlan_PortWtoJoin, c.text, {2}), 0);
    // The group's WAN item comes before the group name here, the reverse of the other group
    // settings.
    auto want = c.stored;
    want.push_back(group_name(2));
    want.push_back(port(kWan, 3, c.members));
    want.push_back(flag(kVlanFlag));
    EXPECT_EQ(written(), want);
    EXPECT_EQ(get(devorvo_Vlan_PortWtoJoin, {2}).text, c.answer);
  }
  clear_journal();
  // The known labels end at WAN-4. An unknown one leaves the group and its members alone but still
  // raises the flag.
  ASSERT_EQ(set_text(devorvo_Vlan_PortWtoJoin, "WAN-5", {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{group_name(2), flag(kVlanFlag)}));
  // A type no WAN has, and an unset item, answer an empty text.
  seed_int(0x934271, 7);
  // The label is found by searching the WANs for the stored type, and no WAN was seeded with 7.
  EXPECT_EQ(get(devorvo_Vlan_PortWtoJoin, {2}).text, "");
  EXPECT_EQ(get(devorvo_Vlan_PortWtoJoin, {5}).text, "");
}

TEST_F(VlanGroups, InstancesOutsideTheTablesAreRefused) {
  // 18 is the first row past the 17 tag rows, and 17 the first past the 16 groups.
  struct Case {
    tr_param_fn fn;
    bool is_int;
    int n;
  } cases[] = {
      {devorvo_Vlan_TagVLANID, false, 18},      {devorvo_Vlan_TagInteAccess, true, 0},
      {devorvo_Vlan_TagPort, false, 18},        {devorvo_Vlan_TagVAP, true, -1},
      {devorvo_Vlan_TagDHCPSer, false, 18},     {devorvo_Vlan_portName, false, 17},
      {devorvo_Vlan_portVLANID, false, 17},     {devorvo_Vlan_PortVLANTagging, true, 17},
      {devorvo_Vlan_PortNATBridge, false, 0},   {devorvo_Vlan_PortMembersPort, false, 17},
      {devorvo_Vlan_PortMembersVAP, true, 17},  {devorvo_Vlan_PortWtoJoin, false, 17},
      {devorvo_Vlan_PortWVIDJoin, true, 17},    {devorvo_Vlan_PortWVIDJoin, true, 0},
  };
  seed_members(4, 2);
  // This is where the NAT code of a group 17 would be. Set to 1, it makes that group look bridged,
  // so devorvo_Vlan_PortWVIDJoin must refuse it for its number and not for being on NAT.
  seed_int(0x934230 + 16, 1);
  clear_journal();
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.n));
    // "2" and 5 are ordinary values, so the -1 comes from the instance.
    EXPECT_EQ(c.is_int ? set_int(c.fn, 5, {c.n}) : set_text(c.fn, "2", {c.n}), -1);
    auto a = get(c.fn, {c.n});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
  }
  // Refusal happens before the items are touched: there are no reads either.
  EXPECT_TRUE(journal().empty());
}

TEST_F(VlanGroups, FixedPortItems) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    std::uint32_t item;
  } cases[] = {
#define PORT_CASE(family, k, item) {#family " " #k, devorvo_Vlan_Port##k##family, item},
      VLAN_PORT_HANDLERS(PORT_CASE)
#undef PORT_CASE
  };
  // Guards against an entry lost from the list, which would otherwise go untested without notice.
  ASSERT_EQ(std::size(cases), 28u);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    // The instance 5 is ignored, since port and item are fixed by the handler. The negative value
    // shows that nothing is bounded.
    ASSERT_EQ(set_int(c.fn, -17, {5}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(c.item, -17), flag(kVlanFlag)}));
    clear_journal();
    EXPECT_EQ(get(c.fn).value, -17);
    auto j = journal();
    // A get is one single read of the 4-byte item.
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].csid, c.item);
    EXPECT_EQ(j[0].len, 4);
    EXPECT_EQ(j[0].code, 1);
  }
}

}  // namespace
