/*
 * Checks the second condition a rule can carry, such as DSCP, TOS or a port, which lives in a row
 * directly after the rule's first row. Setting one links the two rows through the first row's
 * and-flag and and-id, moves later rules down if no second row exists yet, and updates RULENUM.
 * The tests pick a column set, lay out rules, call the handler and then inspect rows or the
 * ordered writes. Ids are row numbers plus one, which is why row 2 carries id 3.
 */
#include <string>
#include <vector>

#include "qos_fixture.h"

namespace {

using namespace qos_test;
using Conditions = QosDevice;

TEST_F(Conditions, DscpOnRuleTwoMovesRuleThree) {
  use(kSw);
  // Three one-row rules occupy rows 0, 1 and 2. The condition for rule 2 needs row 2, so rule 3
  // goes to row 3 and takes its text \"v2\" along.
  layout(kSw, {1, 1, 1});
  ASSERT_EQ(set_int(devorvo_Qos_DSCPCheck, 20, {2}), 107);
  EXPECT_EQ(get_qos_location(3), 3);
  EXPECT_EQ(item_int(kSw.and_flag + 1), 1);
  EXPECT_EQ(item_int(kSw.and_id + 1), 3);
  EXPECT_EQ(item_int(kSw.id + 2), 3);
  EXPECT_EQ(item_text(kSw.resource + 2), "DSCP");
  EXPECT_EQ(item_text(kSw.value + 2), "EF");
  EXPECT_EQ(item_text(kSw.value + 3), "v2");
  EXPECT_EQ(item_int(kSw.rulenum), 4);
  EXPECT_EQ(get(devorvo_Qos_DSCPCheck, {2}).value, 20);

  // Again: the second row is reused, nothing moves.
  clear_journal();
  ASSERT_EQ(set_int(devorvo_Qos_DSCPCheck, 8, {2}), 107);
  auto w = written();
  // Stops the test before the slice below would run past the end of a shorter list. Just the first
  // six writes are compared; they show that no row was moved first.
  ASSERT_GE(w.size(), 6u);
  EXPECT_EQ(std::vector<Write>(w.begin(), w.begin() + 6),
            (std::vector<Write>{w0(kSw.and_flag + 1, 1), w0(kSw.mark + 1, 2), w0(kSw.id + 2, 3),
                                w0(kSw.and_id + 1, 3), text_write(kSw.resource + 2, "DSCP"),
                                text_write(kSw.value + 2, "AF11")}));
  EXPECT_EQ(item_text(kSw.value + 3), "v2");
  EXPECT_EQ(item_int(kSw.rulenum), 4);
  EXPECT_EQ(get(devorvo_Qos_DSCPCheck, {2}).value, 8);
  // A stored text that matches no DSCP name leaves the caller's value alone instead of answering
  // some index.
  seed_text(kSw.value + 2, "XY");
  EXPECT_TRUE(get(devorvo_Qos_DSCPCheck, {2}).untouched);
}

// The port conditions take their resource from the protocol of the rule's
// first row; a well-known port then stores its own protocol there.
TEST_F(Conditions, TextConditionsFillTheSecondRow) {
  // The flag tells the kinds of condition apart: 2 for TOS, 3 for a user port, 4 for a well-known
  // port, next to 1 for DSCP.
  struct Case {
    const char *name;
    tr_param_fn fn;
    int protocol;  // of the rule's first row
    const char *text;
    const char *resource, *value;
    int flag;
    int stored_protocol;
    int direction;  // of the second row: the copy of the first row's, or 0
  } cases[] = {
      {"TOS", devorvo_Qos_TOS, 1, "0x10", "TOS", "0x10", 2, 1, 100},
      {"user port TCP", devorvo_Qos_userdefined, 1, "8080", "TCPPORT", "8080", 3, 1, 0},
      {"user port both", devorvo_Qos_userdefined, 9, "8080", "TCPUDP", "8080", 3, 9, 0},
      {"well-known 69 over TCP", devorvo_Qos_wellknown, 1, "69", "TCPPORT", "69", 4, 2, 100},
      {"well-known 0", devorvo_Qos_wellknown, 2, "0", "UDPPORT", "", 4, 2, 100},
      {"well-known other", devorvo_Qos_wellknown, 2, "8443", "UDPPORT", "8443", 4, 2, 100},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    use(kSw);
    layout(kSw, {1, 1});
    // Replaces the protocol that layout seeded, since it decides the resource: 1 gives TCPPORT, 2
    // gives UDPPORT and 9 gives TCPUDP.
    seed_int(kSw.protocol, c.protocol);
    ASSERT_EQ(set_text(c.fn, c.text, {1}), 107);
    EXPECT_EQ(item_text(kSw.resource + 1), c.resource);
    EXPECT_EQ(item_text(kSw.value + 1), c.value);
    EXPECT_EQ(item_int(kSw.and_flag), c.flag);
    // For port 69 the resource is still chosen from the old protocol 1, so the row says TCPPORT
    // although the rule's protocol ends up as 2.
    EXPECT_EQ(item_int(kSw.protocol), c.stored_protocol);
    EXPECT_EQ(item_int(kSw.protocol + 1), 801) << "the second row's protocol is not the rule's";
    // Row 0 was seeded with direction 100. TOS and well-known ports keep that copy in the second
    // row, while a user port leaves 0 there.
    EXPECT_EQ(item_int(kDirection + 1), c.direction);
    EXPECT_EQ(item_text(kSw.resource + 2), "IP") << "rule 2 moved down";
    EXPECT_EQ(get(c.fn, {1}).text, c.value);
  }
}

TEST_F(Conditions, TosRaisesRulenumToTheSecondRow) {
  use(kHw);
  seed_row(kHw, 0, "IP", 2, 2);  // a rule with a condition, RULENUM not yet counting it
  // The rule already owns row 1, so nothing moves, but RULENUM 1 is too low for a second row with
  // id 2 and is raised before the texts are written.
  seed_int(kHw.rulenum, 1);
  clear_journal();
  ASSERT_EQ(set_text(devorvo_Qos_TOS, "0x08", {1}), 107);
  auto w = written();
  ASSERT_GE(w.size(), 7u);
  EXPECT_EQ(std::vector<Write>(w.begin(), w.begin() + 7),
            (std::vector<Write>{w0(kHw.and_flag, 2), w0(kHw.mark, 1), w0(kHw.id + 1, 2), w0(kHw.and_id, 2),
                                w0(kHw.rulenum, 2), text_write(kHw.resource + 1, "TOS"),
                                text_write(kHw.value + 1, "0x08")}));
}

TEST_F(Conditions, ServiceAllDetachesAndTellsTheCoordinator) {
  struct Case {
    const char *name;
    int flag, and_id;
    int want;
    std::vector<std::string> args;  // empty: no command
  } cases[] = {
      {"one-row rule", 0, 0, 0, {}},
      {"condition row 3", 1, 3, 107, {"-del", "rule", "3"}},
      {"no positive id", 2, 0, 107, {}},
      {"unset flag", -1, -1, 107, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    clear_calls();
    use(kSw);
    seed_text(kSw.resource, "IP");
    // A flag of -1 in the table leaves both items unset, which is also what the get then answers.
    if (c.flag >= 0) {
      seed_int(kSw.and_flag, c.flag);
      seed_int(kSw.and_id, c.and_id);
    }
    clear_journal();
    EXPECT_EQ(get(devorvo_Qos_ServiceALL, {1}).value, c.flag);
    // The 5 is not stored: any accepted call writes 0 to both link items. The old and-id must be
    // read before that, because it names the row in the coordinator's command.
    EXPECT_EQ(set_int(devorvo_Qos_ServiceALL, 5, {1}), c.want);
    if (c.want == 0) {
      EXPECT_TRUE(written().empty());
    } else {
      EXPECT_EQ(written(), (std::vector<Write>{w0(kSw.and_flag, 0), w0(kSw.and_id, 0)}));
    }
    auto calls = calls_of("QoSCoordinator");
    if (c.args.empty()) {
      EXPECT_TRUE(calls.empty());
    } else {
      EXPECT_EQ(calls, (std::vector<support::ToolCall>{{"QoSCoordinator", c.args}}));
    }
  }
  // The software and-flags end at row 69.
  fresh();
  use(kSw);
  // In an empty table each rule counts as two rows, so rule 37 starts at row 72.
  EXPECT_EQ(set_int(devorvo_Qos_ServiceALL, 0, {37}), -1);
  EXPECT_TRUE(get(devorvo_Qos_ServiceALL, {37}).untouched);
}

TEST_F(Conditions, ApplicationProfilesUseTheFixedPair) {
  ASSERT_EQ(set_int(devorvo_Qos_APPProfile, 0, {1}), 0);
  // Rule n takes rows 2n-2 and 2n-1 here without looking at the layout, so rule 1 writes its
  // condition to row 1.
  EXPECT_EQ(written(), (std::vector<Write>{w0(kSw.and_id, 2), w0(kSw.id + 1, 2), w0(kSw.mark, 1),
                                           text_write(kSw.resource + 1, "TCPPORT"),
                                           text_write(kSw.value + 1, "1720"), w0(kApply, 1)}));
  EXPECT_EQ(get(devorvo_Qos_APPProfile, {1}).value, 0);
  // Whatever the QoS type, rule 3 is rows 4 and 5.
  use(kHw);
  // Both profiles store port 69, yet the get tells them apart, so it cannot rely on the value text
  // alone.
  for (int i : {20, 24}) {
    ASSERT_EQ(set_int(devorvo_Qos_APPProfile, i, {3}), 0);
    EXPECT_EQ(item_text(kSw.value + 5), "69");
    EXPECT_EQ(get(devorvo_Qos_APPProfile, {3}).value, i);
  }
  seed_text(kSw.value + 5, "70");
  // 1000 is the answer when the stored row matches no profile.
  EXPECT_EQ(get(devorvo_Qos_APPProfile, {3}).value, 1000);
  clear_journal();
  // A bad value gives -2 and a bad rule number -1. Rule 65 is the first whose fixed pair, rows 128
  // and 129, lies outside the table.
  EXPECT_EQ(set_int(devorvo_Qos_APPProfile, 27, {1}), -2);
  EXPECT_EQ(set_int(devorvo_Qos_APPProfile, -1, {1}), -2);
  EXPECT_EQ(set_int(devorvo_Qos_APPProfile, 0, {65}), -1);
  EXPECT_TRUE(get(devorvo_Qos_APPProfile, {65}).untouched);
  EXPECT_EQ(set_int(devorvo_Qos_DSCPCheck, 21, {1}), -2);
  EXPECT_EQ(set_int(devorvo_Qos_DSCPCheck, -1, {1}), -2);
  EXPECT_TRUE(written().empty());
}

// A rule outside the table, or one whose second row would lie past the
// and-flags, is refused on get and set, and nothing is written.
TEST_F(Conditions, TextConditionsRefuseRulesWithoutASecondRow) {
  use(kSw);
  layout(kSw, {1});
  for (tr_param_fn fn : {devorvo_Qos_TOS, devorvo_Qos_userdefined, devorvo_Qos_wellknown}) {
    // Rule 37 starts at row 71 here: 36 rules of two rows make 72, less one for the single one-row
    // rule.
    for (int n : {0, qos::kRows + 1, 37}) {
      SCOPED_TRACE(n);
      auto a = get(fn, {n});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_text(fn, "80", {n}), -1);
    }
  }
  EXPECT_TRUE(written().empty());
}

TEST_F(Conditions, LongConditionTextsAreCut) {
  use(kSw);
  layout(kSw, {1});
  ASSERT_EQ(set_text(devorvo_Qos_userdefined, std::string(100, '9'), {1}), 107);
  // The cut is silent: 100 characters go in, 29 are stored, and the set still reports 107.
  EXPECT_EQ(item_text(kSw.value + 1), std::string(29, '9'));
}

}  // namespace
