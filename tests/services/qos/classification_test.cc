/*
 * Checks the traffic classification setters and getters against the raw store: a setter is called
 * with an instance number, then its journalled writes or the cells it leaves are compared with
 * expected ones. Where exact writes matter, cells are seeded first and the journal is cleared
 * before the call, so written() shows the setter's work alone. Instance k has two rows in the rule
 * cells: 2k-2 for addresses, masks and marks, 2k-1 for ports and DSCP checks. Protocol, enable and
 * the number at 0x2026c0 sit at k-1 instead.
 */
#include <string>
#include <vector>

#include "qos_fixture.h"

namespace {

using namespace qos_test;
using Classification = QosDevice;

// For texts expected with value type code 1; a plain text_write leaves the code to the helper's
// default.
Write t1(std::uint32_t csid, std::string_view s) { return text_write(csid, s, 1); }
// Expected at the end of a setter's list, so that the flag is raised after the cells are stored.
// ClassQueue and ClassApp, which write one fixed cell with code 0, do without it.
const Write kApplied = w1(kApply, 1);

// The cells each setter writes, in order, with their value type codes.
TEST_F(Classification, SetsWriteTheirCellsInOrder) {
  // DestPort 8080 on instance 2 goes to row 3: its id cell 0x121003 gets 4 (row + 1), and the
  // and-id of row 2, 0x122702, gets the same 4, which joins the two rows. The and-flag at 0x2010ad
  // + k-1 tells the kind of second row: 4 for a port, 1 for DSCP, 3 for a port range.
  struct Case {
    const char *name;
    tr_param_fn fn;
    int instance;
    const char *text;  // nullptr: the integer
    int value;
    // Compared whole, so a missing, extra or reordered write fails the case.
    std::vector<Write> writes;
  } cases[] = {
      {"DestIP", dev_DestIP, 3, "192.168.1.10", 0,
       {w1(0x122404, 1), w1(0x2026c2, 3), w1(0x121004, 5), text_write(0x122104, "IP"),
        text_write(0x122204, "192.168.1.10"), kApplied}},
      {"SourceIP", dev_SourceIP, 3, "192.168.1.10", 0,
       {w1(0x122404, 0), w1(0x2026c2, 3), w1(0x121004, 5), text_write(0x122104, "IP"),
        text_write(0x122204, "192.168.1.10"), kApplied}},
      {"DestMACAddress", dev_DestMACAddress, 1, "00:11:22:33:44:55", 0,
       {w1(0x122400, 1), w1(0x2026c0, 1), w1(0x121000, 1), text_write(0x122100, "MAC"),
        text_write(0x122200, "00:11:22:33:44:55"), kApplied}},
      {"TR-181 SourceMACAddress", dev181_QoS_Classification_SourceMACAddress, 2, "00:11:22:33:44:55", 0,
       {w1(0x122402, 0), w1(0x2026c1, 2), w1(0x121002, 3), t1(0x122102, "MAC"), t1(0x122202, "00:11:22:33:44:55"),
        kApplied}},
      {"SourceMask", dev_SourceMask, 2, "255.255.255.0", 0,
       {w1(0x122402, 0), w1(0x2026c1, 2), text_write(0x122d02, "255.255.255.0"), kApplied}},
      {"DestPort over TCP", dev_DestPort, 2, nullptr, 8080,
       {w1(0x2010ae, 4), w1(0x122403, 1), w1(0x122702, 4), w1(0x121003, 4), w1(0x2026c1, 2),
        text_write(0x122103, "TCPPORT"), text_write(0x122203, "8080"), kApplied}},
      {"DSCPCheck", dev_DSCPCheck, 2, nullptr, 20,
       {w1(0x2010ae, 1), w1(0x122702, 4), w1(0x121003, 4), w1(0x2026c1, 2), text_write(0x122103, "DSCP"),
        text_write(0x122203, "EF"), kApplied}},
      {"DSCPMark", dev_DSCPMark, 2, nullptr, 0,
       {w1(0x20106e, 3), w1(0x2026c1, 2), text_write(0x122502, "MARKING"), text_write(0x122602, "BE"), kApplied}},
      {"EthernetPriorityMark", dev_EthernetPriorityMark, 2, nullptr, 6,
       {w1(0x20106e, 2), w1(0x2026c1, 2), t1(0x122502, "PRI"), t1(0x122602, "6"), kApplied}},
      {"VLANIDCheck", dev_VLANIDCheck, 1, nullptr, 100,
       {t1(0x122100, "VLANPRI"), t1(0x122200, "100"), kApplied}},
      {"Protocol", dev_Protocol, 3, nullptr, 2, {w1(0x122e02, 2), kApplied}},
      {"ClassificationEnable", dev_ClassificationEnable, 4, nullptr, 1, {w1(0x121203, 1), kApplied}},
      {"ClassPolicer", dev_ClassPolicer, 4, nullptr, 9, {w1(0x120503, 9), kApplied}},
      {"ClassQueue", dev_ClassQueue, 7, nullptr, 9, {w0(0x120500, 9)}},
      {"ClassApp", dev_ClassApp, 7, nullptr, 8, {w0(0x120500, 8)}},
      {"DestUserClassID", dev_DestUserClassID, 5, "gold", 0, {text_write(0x122600, "gold"), kApplied}},
      {"TR-181 TrafficClass", dev181_QoS_Classification_TrafficClass, 2, nullptr, 5, {w1(0x122401, 5), kApplied}},
      {"ClassInterface", dev_ClassInterface, 2, "wan- 2", 0, {w1(0x2026c1, 2), w1(0x122001, 2), kApplied}},
      // Not in the table: the stored code stays, the mark and the flag follow.
      {"ClassInterface unknown", dev_ClassInterface, 2, "WAN-4", 0, {w1(0x2026c1, 2), kApplied}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh stores keep one setter's cells from changing the next one's writes, such as a control
    // type that a mark would keep.
    fresh();
    seed_int(0x122e01, 1);  // classification 2's protocol: TCP
    clear_journal();
    int rc = c.text ? set_text(c.fn, c.text, {c.instance}) : set_int(c.fn, c.value, {c.instance});
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(written(), c.writes);
  }
}

TEST_F(Classification, GetsAnswerTheirCells) {
  ASSERT_EQ(set_text(dev181_QoS_Classification_SourceMACAddress, "00:11:22:33:44:55", {2}), 0);
  // DestIP and the MAC setter share value cell 0x122202, so the getter answers the address stored
  // last, of either kind.
  EXPECT_EQ(get(dev_DestIP, {2}).text, "00:11:22:33:44:55");
  seed_int(0x122e01, 1);
  ASSERT_EQ(set_int(dev_DestPort, 8080, {2}), 0);
  EXPECT_EQ(get(dev_DestPort, {2}).value, 8080);
  ASSERT_EQ(set_int(dev181_QoS_Classification_TrafficClass, 5, {2}), 0);
  EXPECT_EQ(get(dev181_QoS_Classification_TrafficClass, {2}).value, 5);
  ASSERT_EQ(set_int(dev_VLANIDCheck, 100, {1}), 0);
  EXPECT_EQ(get(dev_VLANIDCheck, {1}).value, 100);
  ASSERT_EQ(set_text(dev_ClassInterface, "wan- 2", {2}), 0);
  EXPECT_EQ(get(dev_ClassInterface, {2}).text, "WAN-2");
  // 0 stands for all WANs; 4 has no name in the table, so the getter leaves the caller's answer
  // alone.
  seed_int(0x122001, 0);
  EXPECT_EQ(get(dev_ClassInterface, {2}).text, "ALLWANS");
  seed_int(0x122001, 4);
  EXPECT_TRUE(get(dev_ClassInterface, {2}).untouched);
  // The DSCP check shares cell 0x122203 with the port set above. Its values are positions in a
  // list, not code points: AF21 is 11 and EF is 20.
  seed_text(0x122203, "AF21");
  EXPECT_EQ(get(dev_DSCPCheck, {2}).value, 11);
  seed_text(0x122203, "XX");
  EXPECT_TRUE(get(dev_DSCPCheck, {2}).untouched);
  // Set through instance 5 and read through 1: both reach the one cell 0x122600.
  ASSERT_EQ(set_text(dev_DestUserClassID, "silver", {5}), 0);
  EXPECT_EQ(get(dev_DestUserClassID, {1}).text, "silver");
  EXPECT_EQ(get(dev_ClassificationOrder, {4}).value, 4);
  EXPECT_EQ(set_int(dev_ClassificationOrder, 9, {4}), 0);
  // The status is derived from the enable cell 0x121201 (k-1). A code such as 2 gives no answer,
  // and the status itself can't be set.
  seed_int(0x121201, 0);
  EXPECT_EQ(get(dev_ClassificationStatus, {2}).text, "Disabled");
  seed_int(0x121201, 1);
  EXPECT_EQ(get(dev_ClassificationStatus, {2}).text, "Enabled");
  seed_int(0x121201, 2);
  EXPECT_TRUE(get(dev_ClassificationStatus, {2}).untouched);
  clear_journal();
  EXPECT_EQ(set_text(dev_ClassificationStatus, "Enabled", {2}), -1);
  EXPECT_TRUE(written().empty());
}

// The port resource follows the protocol cell at k; the range keeps the
// stored lower number and puts the smaller first.
TEST_F(Classification, PortsAndRanges) {
  ASSERT_EQ(set_int(dev_Protocol, 2, {3}), 0);
  ASSERT_EQ(set_int(dev_SourcePort, 53, {3}), 0);
  EXPECT_EQ(item_text(0x122105), "UDPPORT");
  // Protocol 2 gave UDPPORT above; 0 covers both transports, and an unlisted code such as 7 still
  // succeeds, with an empty resource text.
  for (auto [protocol, resource] : std::vector<std::pair<int, const char *>>{{0, "TCPUDP"}, {7, ""}}) {
    seed_int(0x122e02, protocol);
    ASSERT_EQ(set_int(dev_SourcePort, 53, {3}), 0);
    EXPECT_EQ(item_text(0x122105), resource);
  }
  struct Case {
    const char *stored;  // nullptr: empty cell
    int max;
    const char *text;
    // Both getters answer the number before the colon: with 80 stored, a maximum of 70 makes 70:80
    // and reads back as 70. Over 80:90, a maximum of 100 keeps the 80 and drops the 90.
    int answer;
  } cases[] = {{"80", 90, "80:90", 80}, {"80", 70, "70:80", 70}, {"80:90", 100, "80:100", 80},
               {nullptr, 90, "0:90", 0},  {"-1", 65535, "-1:65535", -1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    fresh();
    if (c.stored) seed_text(0x122201, c.stored);
    clear_journal();
    ASSERT_EQ(set_int(dev_DestPortRangeMax, c.max, {1}), 0);
    EXPECT_EQ(item_text(0x122201), c.text);
    EXPECT_EQ(item_int(0x2010ad), 3);
    EXPECT_EQ(get(dev_DestPortRangeMax, {1}).value, c.answer);
    EXPECT_EQ(get(dev_DestPort, {1}).value, c.answer);
  }
  // Nothing stands before the colon, so the answer is 0.
  seed_text(0x122201, "::");
  EXPECT_EQ(get(dev_SourcePortRangeMax, {1}).value, 0);
}

// The type to keep is looked up at row k-1 (0x122501 for instance 2), while the mark is written at
// row 2k-2 (0x122502). With the lookup cell empty, DSCPMark writes MARKING, as in the setter table
// above.
TEST_F(Classification, MarkingKeepsTheStoredControlType) {
  seed_text(0x122501, "PRI");
  ASSERT_EQ(set_int(dev_DSCPMark, 0, {2}), 0);
  EXPECT_EQ(item_text(0x122502), "PRI");
  EXPECT_EQ(item_text(0x122602), "BE");
  // The mode cell still tells a DSCP mark (3) from an Ethernet priority mark (2), whatever type
  // text was kept.
  EXPECT_EQ(item_int(0x20106e), 3);
  EXPECT_EQ(get(dev_DSCPMark, {2}).value, 0);
  ASSERT_EQ(set_int(dev_EthernetPriorityMark, 7, {3}), 0);
  EXPECT_EQ(item_text(0x122504), "PRI");
  EXPECT_EQ(get(dev_EthernetPriorityMark, {3}).value, 7);
  EXPECT_EQ(get(dev_EthernetPriorityMark, {4}).value, 0) << "empty cell";
}

// -2 refuses a value, -1 an instance outside 1 to 64. Several values sit just past a limit: port
// 65535 and DSCP 20 are accepted in the tests above, 65536 and 21 are not.
TEST_F(Classification, RefusedValuesStoreNothing) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    int instance;
    int value;
    int want;
  } cases[] = {
      {"port 65536", dev_DestPort, 1, 65536, -2},
      {"port -2", dev_SourcePort, 1, -2, -2},
      {"range max 70000", dev_DestPortRangeMax, 1, 70000, -2},
      {"VLAN 4096", dev_VLANIDCheck, 1, 4096, -2},
      {"VLAN -2", dev_VLANIDCheck, 1, -2, -2},
      {"DSCP 21", dev_DSCPCheck, 1, 21, -2},
      {"DSCP mark -1", dev_DSCPMark, 1, -1, -2},
      {"classification 0", dev_DestPort, 0, 80, -1},
      {"classification 65", dev_ClassificationEnable, 65, 1, -1},
      {"classification 65 mark", dev_DSCPMark, 65, 1, -1},
      {"TR-181 classification 65", dev181_QoS_Classification_TrafficClass, 65, 1, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, c.value, {c.instance}), c.want);
    EXPECT_TRUE(written().empty());
    // An instance out of range fails the getter too and leaves its answer alone. A refused value
    // says nothing about reading, so those cases skip this part.
    if (c.want == -1) {
      auto a = get(c.fn, {c.instance});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
  }
  // A stored lower bound outside the port range is not carried into a range.
  seed_text(0x122201, "99999");
  clear_journal();
  // The maximum of 80 is valid by itself; the -2 comes from the stored 99999, which stays as it
  // was.
  EXPECT_EQ(set_int(dev_DestPortRangeMax, 80, {1}), -2);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(set_text(dev_DestIP, "10.0.0.1", {65}), -1);
  EXPECT_EQ(set_int(dev_ClassQueue, 1, {65}), 0) << "a fixed cell takes any instance";
}

}  // namespace
