/*
 * Checks the handlers for single rule fields: which item each one writes, in which order, and what
 * its get answers. A rule number is first turned into the rule's first row, because earlier rules
 * may own one or two rows, and most fields are then stored by row, while marks are stored by rule
 * number. The tests lay out rules so that the two numberings differ, call a handler and compare
 * the journal. Further cases cover appending a rule, controls that spread to a second row, bounds
 * and text lengths.
 */
#include <string>
#include <vector>

#include "qos_fixture.h"

namespace {

using namespace qos_test;
using RuleFields = QosDevice;

// Rule 2 of a table whose rule 1 owns two rows: its first row is row 2.
constexpr int kRule = 2;
// Equal to kRule by coincidence: rows count from 0 and rule 1 takes rows 0 and 1. With one-row
// rules before it, rule 2 would start at row 1.
constexpr unsigned kRow = 2;
// Marks go by rule number less one, not by row, and hold the rule number itself. Rule 2 therefore
// writes 2 at offset 1, whatever rows it owns.
constexpr unsigned kSwMark = kSw.mark + kRule - 1;
constexpr unsigned kHwMark = kHw.mark + kRule - 1;

// One set call and the full list of writes it must cause. The column set is both laid out and
// selected as the QoS type before the call.
struct FieldCase {
  const char *name;
  tr_param_fn fn;
  const Set *set;
  const char *text;  // nullptr: the integer below
  int value;
  std::vector<Write> writes;
};

TEST_F(RuleFields, SetsWriteTheFieldAndTheMarkInOrder) {
  // Most hardware cases still expect the software mark; the MAC case is the one here that writes
  // the hardware mark. The position of the mark also differs, since protocol, resource and the
  // controls write their own item before it.
  const FieldCase cases[] = {
      {"enable 1 software", devorvo_Qos_ruleEnable, &kSw, nullptr, 1,
       {w0(kSwMark, 2), w0(kSw.enable + kRow, 1), w0(kHw.enable + kRow, 0)}},
      {"enable 0 software", devorvo_Qos_ruleEnable, &kSw, nullptr, 0, {w0(kSwMark, 2), w0(kSw.enable + kRow, 0)}},
      {"enable 1 hardware", devorvo_Qos_ruleEnable, &kHw, nullptr, 1,
       {w0(kSwMark, 2), w0(kHw.enable + kRow, 1), w0(kSw.enable + kRow, 0)}},
      {"wan", devorvo_Qos_wan, &kSw, "WAN-3", 0, {w0(kSwMark, 2), w0(kSw.wan + kRow, 3)}},
      {"wan lower case", devorvo_Qos_wan, &kSw, "wan-1", 0, {w0(kSwMark, 2), w0(kSw.wan + kRow, 0)}},
      {"wan hardware", devorvo_Qos_wan, &kHw, "WAN-2", 0, {w0(kSwMark, 2), w0(kHw.wan + kRow, 2)}},
      {"protocol", devorvo_Qos_Protocol, &kSw, nullptr, 2, {w0(kSw.protocol + kRow, 2), w0(kSwMark, 2)}},
      {"protocol hardware", devorvo_Qos_Protocol, &kHw, nullptr, 1, {w0(kHw.protocol + kRow, 1), w0(kSwMark, 2)}},
      {"resource", devorvo_Qos_Resource, &kHw, nullptr, 3, {w0(kControlMode + kRow, 3), w0(kSwMark, 2)}},
      {"direction", devorvo_Qos_Dir, &kHw, nullptr, 1, {w0(kSwMark, 2), w0(kDirection + kRow, 1)}},
      {"queue outbound", devorvo_Qos_QueueOutbound, &kSw, nullptr, 4, {w0(kSwMark, 2), w0(kQueueOut + kRow, 4)}},
      {"queue inbound", devorvo_Qos_QueueInbound, &kSw, nullptr, 5, {w0(kSwMark, 2), w0(kQueueIn + kRow, 5)}},
      {"schedule 1 stores 0", devorvo_Qos_Schedule, &kSw, nullptr, 1, {w0(kSw.schedule + kRow, 0)}},
      {"schedule 2 stores 1", devorvo_Qos_Schedule, &kHw, nullptr, 2, {w0(kHw.schedule + kRow, 1)}},
      {"MINMAX unit", devorvo_Qos_MINMAXunit, &kHw, nullptr, 6, {w0(kMinmaxUnit + kRow, 6)}},
      {"sharing method by rule number", devorvo_Qos_SharingMethod, &kSw, nullptr, 7, {w0(0x123002, 7)}},
      {"subnet mask", devorvo_Qos_SubnetMask, &kHw, "255.255.0.0", 0,
       {w0(kSwMark, 2), text_write(kHw.mask + kRow, "255.255.0.0")}},
      // Rule 2 already in use: the same id and resource again, RULENUM kept.
      {"IP", devorvo_Qos_IP, &kSw, "10.0.0.1", 0,
       {w0(kSwMark, 2), w0(kSw.id + kRow, 3), text_write(kSw.resource + kRow, "IP"),
        text_write(kSw.value + kRow, "10.0.0.1"), w0(kSw.rulenum, 3)}},
      {"MAC hardware", devorvo_Qos_MACAddress, &kHw, "00:11:22:33:44:55", 0,
       {w0(kHwMark, 2), w0(kHw.id + kRow, 3), text_write(kHw.resource + kRow, "MAC", 0),
        text_write(kHw.value + kRow, "00:11:22:33:44:55", 0), w0(kHw.rulenum, 3)}},
      // The last rule: its control also reaches the free row after it.
      {"PRI", devorvo_Qos_ControlPRI, &kSw, "5", 0,
       {w0(kControlMode + kRow, 2), w0(kSwMark, 2), text_write(kControlType + kRow, "PRI"),
        text_write(kControlValue + kRow, "5"), text_write(kControlType + kRow + 1, "PRI"),
        text_write(kControlValue + kRow + 1, "5")}},
      {"DSCP marking", devorvo_Qos_DSCPMARKING, &kHw, nullptr, 20,
       {w0(kControlMode + kRow, 3), w0(kSwMark, 2), text_write(kControlType + kRow, "MARKING"),
        text_write(kControlValue + kRow, "EF"), text_write(kControlType + kRow + 1, "MARKING"),
        text_write(kControlValue + kRow + 1, "EF")}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Without a new device for each case, fields and marks left by the previous one would change
    // what the handler finds.
    fresh();
    use(*c.set);
    layout(*c.set, {2, 1});
    int rc = c.text ? set_text(c.fn, c.text, {kRule}) : set_int(c.fn, c.value, {kRule});
    EXPECT_EQ(rc, 107);
    // Comparing the whole list catches a missing, an extra and a misplaced write alike.
    EXPECT_EQ(written(), c.writes);
  }
}

TEST_F(RuleFields, GetsAnswerTheRuleFirstRow) {
  use(kSw);
  layout(kSw, {2, 1});
  seed_text(kSw.value + kRow, "192.168.1.0");
  // 7 is not shown as a WAN number and reads as \"All WANs\", while 4 further down reads as
  // \"WAN-4\".
  seed_int(kSw.wan + kRow, 7);
  seed_int(kSw.schedule + kRow, 0);
  seed_text(kControlValue + kRow, "AF21");
  clear_journal();
  EXPECT_EQ(get(devorvo_Qos_IP, {kRule}).text, "192.168.1.0");
  // The IP and MAC gets read the same value item, so an address stored by one is returned by the
  // other.
  EXPECT_EQ(get(devorvo_Qos_MACAddress, {kRule}).text, "192.168.1.0");  // 18 bytes: fits
  EXPECT_EQ(get(devorvo_Qos_wan, {kRule}).text, "All WANs");
  EXPECT_EQ(get(devorvo_Qos_Schedule, {kRule}).value, 1);
  // 102 is the seeded direction of row 2, 100 plus the row, which proves that the row and not the
  // rule number was used.
  EXPECT_EQ(get(devorvo_Qos_Dir, {kRule}).value, 102);
  // The get returns the control value without checking the control type, which layout seeded as
  // \"T2\" and not as a MINMAX control.
  EXPECT_EQ(get(devorvo_Qos_ControlMINMAX, {kRule}).text, "AF21");
  EXPECT_EQ(get(devorvo_Qos_DSCPMARKING, {kRule}).value, 11);
  EXPECT_TRUE(written().empty());
  seed_text(kControlValue + kRow, "XX");
  EXPECT_TRUE(get(devorvo_Qos_DSCPMARKING, {kRule}).untouched);
  // The get turns the stored number round: 0 reads as 1 and 1 reads as 0. A schedule set with 2 is
  // stored as 1 and therefore reads back as 0.
  seed_int(kSw.schedule + kRow, 1);
  EXPECT_EQ(get(devorvo_Qos_Schedule, {kRule}).value, 0);
  seed_int(kSw.wan + kRow, 4);
  EXPECT_EQ(get(devorvo_Qos_wan, {kRule}).text, "WAN-4");
}

// The first-row handlers bring a rule into use: a rule one past the last
// is appended at the first free row.
TEST_F(RuleFields, AddressAppendsTheNextRule) {
  use(kSw);
  // Four one-row rules fill rows 0 to 3, so rule 5 starts at row 4, the first free one, and gets
  // id 5.
  layout(kSw, {1, 1, 1, 1});
  EXPECT_EQ(set_text(devorvo_Qos_IP, "172.16.0.9", {5}), 107);
  // RULENUM appears twice: once when the row is appended, before its texts, and once as the
  // closing write that a rule already in use also gets.
  EXPECT_EQ(written(), (std::vector<Write>{w0(kSw.mark + 4, 5), w0(kSw.id + 4, 5), w0(kSw.rulenum, 5),
                                           text_write(kSw.resource + 4, "IP"), text_write(kSw.value + 4, "172.16.0.9"),
                                           w0(kSw.rulenum, 5)}));
  EXPECT_EQ(get_qos_list_num(), 5);
}

// A control reaches the rule's second row, never the next rule's first.
TEST_F(RuleFields, ControlsReachTheSecondRowOnly) {
  // The row after the first is written when the rule owns it or when it is free. In the third case
  // rule 3 is last, so free row 3 is filled too; in the fourth, row 3 belongs to rule 3 and must
  // keep its text.
  struct Case {
    std::vector<int> layout;
    int rule;
    int first_row;
    bool second;
  } cases[] = {{{1, 1}, 1, 0, false}, {{2, 1}, 1, 0, true}, {{1, 1, 1}, 3, 2, true}, {{2, 1, 1}, 2, 2, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.rule);
    fresh();
    use(kSw);
    layout(kSw, c.layout);
    ASSERT_EQ(set_text(devorvo_Qos_SESSION, "40", {c.rule}), 107);
    auto r = static_cast<unsigned>(c.first_row);
    EXPECT_EQ(item_text(kControlType + r), "SESSION");
    EXPECT_EQ(item_text(kControlValue + r), "40");
    EXPECT_EQ(item_int(kControlMode + r), 1);
    // An untouched row still shows the seeded type, \"T\" and its row number, such as \"T1\" after
    // rule 1 in the first case.
    EXPECT_EQ(item_text(kControlType + r + 1), c.second ? "SESSION" : "T" + std::to_string(r + 1));
  }
}

// Numbers that would reach other tables' items are refused before anything
// is read into the value or written.
TEST_F(RuleFields, OutOfRangeRulesAreRefused) {
  // The limits differ by item: rows end at 127, control modes at row 63, and software marks at
  // rule 64. A get that does not need the mark still succeeds for rule 65, hence set_only.
  struct Case {
    const char *name;
    tr_param_fn fn;
    const Set *set;
    int rule;
    bool set_only;  // the get is allowed
    int want;
  } cases[] = {
      {"rule 0", devorvo_Qos_Dir, &kSw, 0, false, -1},
      {"rule 129", devorvo_Qos_Protocol, &kHw, 129, false, -1},
      {"first row past 127", devorvo_Qos_Protocol, &kHw, 66, false, -1},
      {"software mark of rule 65", devorvo_Qos_ruleEnable, &kHw, 65, true, -1},
      {"software mark, hardware rows", devorvo_Qos_SubnetMask, &kHw, 65, true, -1},
      {"control mode past row 63", devorvo_Qos_ControlPRI, &kSw, 34, false, -1},
      {"resource past row 63", devorvo_Qos_Resource, &kSw, 34, false, -1},
      {"sharing method rule 129", devorvo_Qos_SharingMethod, &kSw, 129, false, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    use(*c.set);
    // The one-row rule makes first rows odd: rule n starts at 2(n-1)-1, so rule 34 is at row 65
    // and rule 66 at row 129.
    seed_text(c.set->resource, "IP");  // one one-row rule: rule 65 starts at row 127
    seed_int(c.set->and_flag, 0);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, 1, {c.rule}), c.want);
    auto a = get(c.fn, {c.rule});
    if (c.set_only) {
      EXPECT_EQ(a.rc, 0);
    } else {
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
    EXPECT_TRUE(written().empty());
  }
  // The hardware marks hold 128 rules: rule 65's address is taken.
  fresh();
  use(kHw);
  seed_text(kHw.resource, "IP");
  seed_int(kHw.and_flag, 0);
  clear_journal();
  // Rule 65 starts at row 127, the last of the table, and its mark sits at offset 64.
  EXPECT_EQ(set_text(devorvo_Qos_IP, "10.1.1.1", {65}), 107);
  EXPECT_EQ(item_int(kHw.mark + 64), 65);
  EXPECT_EQ(item_text(kHw.value + 127), "10.1.1.1");
  // A DSCP index outside the table is not allowed.
  for (int i : {-1, 21}) {
    clear_journal();
    EXPECT_EQ(set_int(devorvo_Qos_DSCPMARKING, i, {1}), -2);
    EXPECT_TRUE(written().empty());
  }
}

TEST_F(RuleFields, LongTextsAreCutToTheirFields) {
  use(kSw);
  std::string long_text(300, 'x');
  // No layout is needed, since rule 1 of an empty table starts at row 0. The limits are 255
  // characters for an address, 17 for a MAC, exactly the length of 00:11:22:33:44:55, and 29 for a
  // control value.
  ASSERT_EQ(set_text(devorvo_Qos_IP, long_text, {1}), 107);
  EXPECT_EQ(item_text(kSw.value), std::string(255, 'x'));
  ASSERT_EQ(set_text(devorvo_Qos_MACAddress, long_text, {1}), 107);
  EXPECT_EQ(item_text(kSw.value), std::string(17, 'x'));
  ASSERT_EQ(set_text(devorvo_Qos_ControlMINMAX, long_text, {1}), 107);
  EXPECT_EQ(item_text(kControlValue), std::string(29, 'x'));
}

}  // namespace
