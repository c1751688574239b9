/*
 * Checks how rules map to rows and how the table changes when a rule gains a second row. A rule
 * owns one row if its and-flag is 0 and two otherwise, so a rule's first row depends on all rules
 * before it. Opening a second row shifts later rows down from the bottom, renumbers ids and
 * and-ids, and raises RULENUM, while some fields stay with their row. The tests compare the table
 * before and after, the write order, and the refusals at the edges of each item range. The QoS
 * type and the coordinator commands are covered last.
 */
#include <string>
#include <vector>

#include "qos_fixture.h"

namespace {

using namespace qos_test;
using Rules = QosDevice;

// Row k is the first row of a two-row rule, given the rules' first rows and
// the row count.
bool two_row_start(const std::vector<int> &starts, int rows, int k) {
  for (std::size_t i = 0; i < starts.size(); ++i) {
    // The last rule has no successor, so its end is the row count. With starts 0, 1, 3, 4 and 5
    // rows, row 1 ends at 3 and owns two rows, while row 4 ends at 5 and owns one.
    int next = i + 1 < starts.size() ? starts[i + 1] : rows;
    if (starts[i] == k) return next - k == 2;
  }
  // Rows that start no rule, such as second rows, come out here and count as not starting a pair.
  return false;
}

// Rule n of a layout starts where the rows of the rules before it end.
TEST_F(Rules, RowArithmeticFollowsTheRowsEachRuleOwns) {
  // The expected starts follow 2(n-1) less the one-row rules before rule n. For one, one, two, the
  // rule after the last is rule 4: 6 less 2 gives row 4.
  struct Case {
    const char *name;
    const Set *set;
    std::vector<int> layout;
    std::vector<int> starts;  // rules 1, 2, ... and the rule after the last
    int one_row_rules;        // get_ser_all_num of all rules
  } cases[] = {
      {"empty", &kSw, {}, {0, 2}, 0},
      {"one row each", &kSw, {1, 1, 1}, {0, 1, 2, 3}, 3},
      {"two rows each", &kSw, {2, 2}, {0, 2, 4}, 0},
      {"one, one, two", &kSw, {1, 1, 2}, {0, 1, 2, 4}, 2},
      {"two then one", &kSw, {2, 1}, {0, 2, 3}, 1},
      {"hardware columns", &kHw, {2, 1, 1}, {0, 2, 3, 4}, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    use(*c.set);
    layout(*c.set, c.layout);
    for (std::size_t n = 1; n <= c.starts.size(); ++n)
      EXPECT_EQ(get_qos_location(static_cast<int>(n)), c.starts[n - 1]) << "rule " << n;
    EXPECT_EQ(get_qos_list_num(), static_cast<int>(c.layout.size()));
    // Skipped for the empty table, where there is no rule number to ask about.
    if (!c.layout.empty()) {
      EXPECT_EQ(get_ser_all_num(static_cast<int>(c.layout.size())), c.one_row_rules);
    }
    EXPECT_TRUE(written().empty());
  }
}

// The and-flag items of the software columns end at row 69; row 70's item
// is another setting, read as no condition.
TEST_F(Rules, SoftwareAndFlagsPastRow69ReadAsNone) {
  use(kSw);
  for (int r = 0; r <= 71; ++r) {
    seed_text(kSw.resource + static_cast<unsigned>(r), "IP");
    // Rows 70 and 71 get a resource but no and-flag, because their items would belong to other
    // settings.
    if (r < 70) seed_int(kSw.and_flag + static_cast<unsigned>(r), 0);
  }
  seed_int(0x2010f3, 5);  // the DHCP mode
  // If the 5 below row 69's successor were taken as an and-flag, rule 71 would count as a two-row
  // rule and the result would fall short of 72.
  EXPECT_EQ(get_ser_all_num(72), 72);
  EXPECT_EQ(get_qos_location(72), 71);
}

TEST_F(Rules, RulenumIsTheLastIdBeforeTheFirstFreeRow) {
  // A free row 0 does not end the scan, so ids 0, 2, 3, 0 still give 3. A later zero or negative
  // id does end it, and the 4 behind the -1 is ignored.
  struct Case {
    const char *name;
    std::vector<int> ids;  // rows 0, 1, ...
    int want;              // -1: nothing written
  } cases[] = {
      {"empty table", {}, -1},
      {"three in use", {1, 2, 3, 0}, 3},
      {"free row 0", {0, 2, 3, 0}, 3},
      {"negative id ends the rows", {1, 2, -1, 4}, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    for (std::size_t r = 0; r < c.ids.size(); ++r) seed_int(kSw.id + static_cast<unsigned>(r), c.ids[r]);
    clear_journal();
    EXPECT_EQ(adjust_RULENUM(), 0);
    if (c.want < 0) EXPECT_TRUE(written().empty());
    else EXPECT_EQ(written(), (std::vector<Write>{w0(kSw.rulenum, c.want)}));
  }
  fresh();
  // With no free row in the table there is no end to take the id from, so RULENUM stays as it is
  // and the call still returns 0.
  for (int r = 0; r < 128; ++r) seed_int(kSw.id + static_cast<unsigned>(r), r + 1);
  clear_journal();
  EXPECT_EQ(adjust_RULENUM(), 0);
  EXPECT_TRUE(written().empty()) << "all 128 rows in use";
}

// A condition on a rule without one opens its second row: the later rows
// move down with their moved fields, the fixed fields stay with the row.
TEST_F(Rules, InsertionMovesTheLaterRowsDown) {
  struct Case {
    const char *name;
    const Set *set;
    std::vector<int> layout;
    int rule;
    bool moves;
    std::vector<int> starts_after;
  } cases[] = {
      // Four one-row rules, a DSCP condition on rule 2.
      {"worked example", &kSw, {1, 1, 1, 1}, 2, true, {0, 1, 3, 4}},
      {"last rule", &kSw, {1, 1}, 2, false, {0, 1}},
      {"rule 1 before a two-row rule", &kSw, {1, 2, 1}, 1, true, {0, 2, 4}},
      {"hardware columns", &kHw, {1, 1, 1}, 1, true, {0, 2, 3}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    use(*c.set);
    layout(*c.set, c.layout);
    const Set &s = *c.set;
    int rows = 0;
    for (int n : c.layout) rows += n;
    // Taken before the insertion, as are the resources and flags below, because the call
    // overwrites the rows they come from.
    const int r = get_qos_location(c.rule);
    std::vector<std::string> resources;
    std::vector<int> flags;
    for (int k = 0; k < rows; ++k) {
      resources.push_back(item_text(s.resource + static_cast<unsigned>(k)));
      flags.push_back(item_int(s.and_flag + static_cast<unsigned>(k)));
    }
    clear_journal();
    // The handler is called directly with pointers into temporary vectors. They live until the end
    // of the full expression, so they outlast the call.
    ASSERT_EQ(devorvo_Qos_DSCPCheck(1, std::vector<int>{20}.data(), std::vector<int>{c.rule}.data()), 107);

    EXPECT_EQ(item_int(s.rulenum), rows + 1);
    EXPECT_EQ(item_int(s.and_flag + static_cast<unsigned>(r)), 1);
    EXPECT_EQ(item_text(s.resource + static_cast<unsigned>(r + 1)), "DSCP");
    EXPECT_EQ(item_text(s.value + static_cast<unsigned>(r + 1)), "EF");
    for (int k = 0; k <= rows; ++k) {
      SCOPED_TRACE("row " + std::to_string(k));
      auto u = static_cast<unsigned>(k);
      EXPECT_EQ(item_int(s.id + u), k + 1);
      // The and-id of a two-row rule is the id of its second row. Ids are the row plus one, so a
      // pair starting at row 1 holds 3, and one-row rules and second rows hold 0.
      EXPECT_EQ(item_int(s.and_id + u), two_row_start(c.starts_after, rows + 1, k) ? k + 2 : 0);
      // The new last row has no seeded fixed fields to compare, so it is left out.
      if (k < rows) {
        EXPECT_EQ(fixed_of(s, k), seeded_fixed(k));
      }
      if (k < r) {
        EXPECT_EQ(moved_of(s, k), seeded_moved(s, k, flags[static_cast<std::size_t>(k)]));
      }
      // Row r itself is skipped because its and-flag has just changed; it was checked above.
      if (k <= r || !c.moves) continue;
      // The row above's fields; the new second row copies the first row's.
      const auto from = static_cast<std::size_t>(k - 1);
      // Each later row now holds what was one row higher. The new second row copies the first
      // row's fields except the and-flag, which must be 0 since the link belongs to the first row.
      EXPECT_EQ(moved_of(s, k), seeded_moved(s, k - 1, k == r + 1 ? 0 : flags[from]));
      // The second row's texts are those of the new condition, not shifted ones, and were checked
      // before the loop.
      if (k == r + 1) continue;
      EXPECT_EQ(item_text(s.resource + u), resources[from]);
      EXPECT_EQ(item_text(s.value + u), "v" + std::to_string(k - 1));
    }
    if (!c.moves) {
      // For the last rule no row is shifted, so the new row has no direction item at all.
      EXPECT_FALSE(has_item(kDirection + static_cast<unsigned>(rows))) << "no field copied";
    }
    for (std::size_t n = 1; n <= c.starts_after.size(); ++n)
      EXPECT_EQ(get_qos_location(static_cast<int>(n)), c.starts_after[n - 1]) << "rule " << n;
  }
}

// The worked example step by step: texts of rows 3 and 2 move first, then
// the fields of rows 3, 2 and 1, then RULENUM.
TEST_F(Rules, WorkedExampleWriteOrder) {
  use(kSw);
  layout(kSw, {1, 1, 1, 1});
  ASSERT_EQ(devorvo_Qos_DSCPCheck(1, std::vector<int>{20}.data(), std::vector<int>{2}.data()), 107);
  auto w = written();
  // Working from the bottom up keeps each row's content intact until it has been copied. Top down,
  // row 2 would overwrite row 3 before row 3 had reached row 4.
  std::vector<Write> head = {
      text_write(kSw.resource + 4, "IP"), text_write(kSw.value + 4, "v3"), text_write(kSw.resource + 3, "IP"),
      text_write(kSw.value + 3, "v2"),    w0(kSw.id + 4, 5),
      // Row 3's fields to row 4.
      w0(kSw.and_flag + 4, 0), w0(kDirection + 4, 103), w0(kSw.schedule + 4, 203), w0(kSw.wan + 4, 303),
      w0(kControlMode + 4, 403), text_write(kControlType + 4, "T3"), text_write(kControlValue + 4, "C3")};
  ASSERT_GE(w.size(), head.size() + 14);
  EXPECT_EQ(std::vector<Write>(w.begin(), w.begin() + static_cast<long>(head.size())), head);
  // After rows 2 and 1: RULENUM, then the condition.
  std::vector<Write> tail = {w0(kSw.id + 4, 5),       w0(kSw.rulenum, 5),          w0(kSw.and_flag + 1, 1),
                             w0(kSw.mark + 1, 2),     w0(kSw.id + 2, 3),           w0(kSw.and_id + 1, 3),
                             text_write(kSw.resource + 2, "DSCP"), text_write(kSw.value + 2, "EF")};
  // The head ends with the seven field writes for row 3. Rows 2 and 1 add seven each, which makes
  // the 14 skipped here.
  std::size_t at = head.size() + 14;
  EXPECT_EQ(std::vector<Write>(w.begin() + static_cast<long>(at), w.begin() + static_cast<long>(at + tail.size())),
            tail);
}

// Rows whose items would reach other settings are refused before anything
// is written.
TEST_F(Rules, InsertionsThatLeaveTheTableAreRefused) {
  // Two limits meet here. RULENUM is the row the last shifted row moves to, so software stops at
  // 69, its last and-flag, and hardware at 127. The rule's own second row must also lie within the
  // table, up to row 127.
  struct Case {
    const char *name;
    const Set *set;
    int rulenum;
    int rule;
    bool one_row_at_0;
    int want;
  } cases[] = {
      {"software RULENUM 70", &kSw, 70, 1, true, -1},
      {"software RULENUM 69", &kSw, 69, 1, true, 107},
      {"hardware RULENUM 70", &kHw, 70, 1, true, 107},
      {"hardware RULENUM 128", &kHw, 128, 1, true, -1},
      {"negative RULENUM", &kSw, -3, 1, true, -1},
      {"software first row 71", &kSw, 1, 37, true, -1},
      {"software first row 69", &kSw, 1, 36, true, 107},
      {"second row 127", &kHw, 1, 64, false, 107},
      {"second row 128", &kHw, 1, 65, true, -1},
      {"rule 129", &kHw, 1, 129, false, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    use(*c.set);
    // A one-row rule in row 0 moves all later rules up by one. Rule 36 then starts at row 69 and
    // rule 37 at row 71; without it, rule 64 starts at 126 and its second row is 127.
    if (c.one_row_at_0) seed_row(*c.set, 0, "IP", 0, 0);
    seed_int(c.set->rulenum, c.rulenum);
    clear_journal();
    // A valid DSCP index, so a refusal can come from the table limits alone.
    int v = 3;
    EXPECT_EQ(devorvo_Qos_DSCPCheck(1, &v, std::vector<int>{c.rule}.data()), c.want);
    if (c.want < 0) {
      EXPECT_TRUE(written().empty());
    }
  }
  // The row functions refuse rows outside the table.
  fresh();
  seed_int(kSw.rulenum, 128);
  clear_journal();
  // With RULENUM 128 the last row would have to move to row 128, which does not exist.
  EXPECT_EQ(adjust_csid(1), -1);
  EXPECT_EQ(adjust_resource(1), -1);
  EXPECT_EQ(adjust_csid(0), -1);
  EXPECT_TRUE(written().empty());
}

// A row move carries no control mode past row 63, whose item is the and-flag
// of row 0.
TEST_F(Rules, RowMovesKeepControlModesWithinTheirItems) {
  use(kHw);
  // Rows 0 to 64 become 65 one-row rules, so rule 62 starts at row 61 and rows 62 to 64 must move
  // down past the end of the control modes.
  for (int r = 0; r < 65; ++r) {
    seed_text(kHw.resource + static_cast<unsigned>(r), "IP");
    seed_int(kHw.and_flag + static_cast<unsigned>(r), 0);
  }
  seed_int(kHw.and_id + 61, 0);
  for (int r = 61; r < 64; ++r) seed_int(kControlMode + static_cast<unsigned>(r), 400 + r);
  seed_int(kHw.rulenum, 65);
  // A marker value: carrying row 63's control mode to row 64 would overwrite this 9.
  seed_int(kSw.and_flag, 9);
  clear_journal();
  int v = 0;
  ASSERT_EQ(devorvo_Qos_DSCPCheck(1, &v, std::vector<int>{62}.data()), 107);
  for (const auto &w : written()) EXPECT_FALSE(w.csid > kControlMode + 63 && w.csid < kControlMode + 128) << w;
  EXPECT_EQ(item_int(kSw.and_flag), 9);
  // Row 63 receives row 62's mode, 462, so moves within the range still happen. The mode of row 63
  // itself is dropped.
  EXPECT_EQ(item_int(kControlMode + 63), 400 + 62);
  EXPECT_EQ(item_text(kHw.resource + 65), "IP");
}

TEST_F(Rules, QosTypeChoosesTheColumnsByExactText) {
  // Only the exact text \"Hardware\" stores 2. A different case or an empty text is not refused
  // but stored as 1.
  struct Case {
    const char *text;
    int stored;
  } cases[] = {{"Hardware", 2}, {"Software", 1}, {"hardware", 1}, {"", 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_Qos_QoSTypes, c.text), 107);
    EXPECT_EQ(written(), (std::vector<Write>{w0(kQosType, c.stored)}));
  }
  struct Get {
    int stored;
    const char *text;
  } gets[] = {{1, "Software"}, {2, "Hardware"}, {3, ""}, {-1, ""}};
  // Stored numbers other than 1 and 2 answer an empty text, so the get does not share the set's
  // fallback to software.
  for (const auto &g : gets) {
    seed_int(kQosType, g.stored);
    EXPECT_EQ(get(devorvo_Qos_QoSTypes).text, g.text) << g.stored;
  }
}

TEST_F(Rules, CoordinatorRunsOnlyForOne) {
  struct Case {
    tr_param_fn fn;
    std::vector<std::string> args;
  } cases[] = {{devorvo_Qos_RuleClear, {"-reset", "ALL"}}, {devorvo_Qos_RuleRestart, {"-start"}}};
  for (const auto &c : cases) {
    clear_calls();
    // Other numbers are accepted with 0 but start no command, so the return code alone does not
    // tell whether the coordinator ran.
    for (int v : {0, 2, -1}) EXPECT_EQ(set_int(c.fn, v), 0);
    EXPECT_TRUE(calls_of("QoSCoordinator").empty());
    EXPECT_EQ(set_int(c.fn, 1), 0);
    EXPECT_EQ(calls_of("QoSCoordinator"), (std::vector<support::ToolCall>{{"QoSCoordinator", c.args}}));
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    // The get answers 0 even right after a 1 was set, since the request is carried out and not
    // stored.
    EXPECT_EQ(a.value, 0);
  }
  EXPECT_TRUE(written().empty());
}

}  // namespace
