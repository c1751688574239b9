/*
 * Checks the admin login settings and the schedule rules by comparing the writes a set makes, in
 * order, with those expected, and by reading values back. A rule field's set writes the field,
 * then the rule's mark, then the apply flag; a slot field's set adds a second flag. The helpers
 * build those endings, so a test spells out only the field write. The schedule handlers share a
 * selector which rule calls move and slot calls leave alone, so the order of calls matters
 * wherever it is read.
 */
#include <climits>
#include <string>
#include <vector>

#include "system_fixture.h"

namespace {

using namespace system_test;

constexpr std::uint32_t kAdminApply = 0x80020104, kSchApply = 0x800b0001, kSlotApply = 0x800b0002;
// Rule k's mark sits at this base plus k - 1 and holds k itself: rule 128 writes 128 to 0x20539f.
constexpr std::uint32_t kMarks = 0x205320;

// Rules and slots both count from 1. A slot spans 0x400 items and the rule number is added
// unreduced, so rule 2, slot 3 of 0xb2000 is 0xb2000 + 0x800 + 2 = 0xb2802.
std::uint32_t slot_item(std::uint32_t base, int rule, int slot) {
  return base + (static_cast<std::uint32_t>(slot - 1) << 10) + static_cast<std::uint32_t>(rule);
}
std::vector<Write> rule_tail(int k) { return {raw(kMarks + static_cast<std::uint32_t>(k - 1), k), flag(kSchApply)}; }
// The slot flag must come last, after the schedule flag.
std::vector<Write> slot_tail(int k) { return rule_tail(k) + flags({kSlotApply}); }

TEST_F(System, LoginRetryLimitIsClampedToThreeToTen) {
  struct {
    int v, stored;
  } cases[] = {{2, 3}, {11, 10}, {-1, 3}, {3, 3}, {10, 10}, {7, 7}, {INT_MIN, 3}, {INT_MAX, 10}};
  for (const auto &c : cases) {
    EXPECT_EQ(set_i(devorvo_admin_retry, c.v), (std::vector<Write>{raw(0x20003, c.stored), flag(kAdminApply)})) << c.v;
    EXPECT_EQ(int_of(devorvo_admin_retry), c.stored);
  }
  EXPECT_EQ(reads_of(devorvo_admin_retry), (std::vector<Read>{{0x20003, 4, 1}}));
}

TEST_F(System, SwitchingTheTimeoutOffClearsIt) {
  seed_int(0x20004, 300);
  EXPECT_EQ(set_i(devorvo_admin_timeoutEn, 1), (std::vector<Write>{raw(0x20005, 1), flag(kAdminApply)}));
  EXPECT_EQ(item_int(0x20004), 300);
  // Switching off writes the switch first, then zeroes the timeout, and raises the flag once at
  // the end. The 300 kept by the switch-on above is lost.
  EXPECT_EQ(set_i(devorvo_admin_timeoutEn, 0), (std::vector<Write>{raw(0x20005, 0), raw(0x20004, 0), flag(kAdminApply)}));
  // The timeout has no clamp, and it can be stored while the switch is off.
  EXPECT_EQ(set_i(devorvo_admin_timeout, -20), (std::vector<Write>{raw(0x20004, -20), flag(kAdminApply)}));
  EXPECT_EQ(int_of(devorvo_admin_timeout), -20);
  EXPECT_EQ(int_of(devorvo_admin_timeoutEn), 0);
  EXPECT_EQ(set_i(devorvo_sch_en, 1), (std::vector<Write>{raw(0xb0001, 1), flag(kSchApply)}));
  EXPECT_EQ(reads_of(devorvo_sch_en), (std::vector<Read>{{0xb0001, 4, 1}}));
}

TEST_F(System, ScheduleSelectorStartsAtOneAndFollowsTheRuleCalls) {
  EXPECT_EQ(int_of(devorvo_sch_Member), 1);
  // Numbers below 1 answer 1, and there is no upper limit: 500 is kept although rules end at 128.
  // The selector lives outside the store, hence no writes.
  for (auto [v, kept] : {std::pair{0, 1}, {-5, 1}, {INT_MIN, 1}, {7, 7}, {500, 500}}) {
    EXPECT_TRUE(set_i(devorvo_sch_Member, v).empty());
    EXPECT_EQ(int_of(devorvo_sch_Member), kept) << v;
  }
  get(devorvo_sch_RuleName, {4});
  // A get moves the selector just as a set does.
  EXPECT_EQ(int_of(devorvo_sch_Member), 4);
  set_t(devorvo_sch_Policy, "Activate", {9});
  EXPECT_EQ(int_of(devorvo_sch_Member), 9);
  // The slot handlers address their rule without recording it.
  set_t(devorvo_sch_WeekDay, "Monday", {3, 1});
  get(devorvo_sch_StartTime, {5, 2});
  set_t(devorvo_sch_StopTime, "10:00", {6, 2});
  EXPECT_EQ(int_of(devorvo_sch_Member), 9);
}

TEST_F(System, RuleNameAndPolicy) {
  EXPECT_EQ(reads_of(devorvo_sch_RuleName, {1}), (std::vector<Read>{{0xb0401, 256, 4}}));
  EXPECT_EQ(set_t(devorvo_sch_RuleName, "office hours", {1}),
            (std::vector<Write>{text_write(0xb0401, "office hours")} + rule_tail(1)));
  EXPECT_EQ(text_of(devorvo_sch_RuleName, {1}), "office hours");
  // The item holds 256 bytes, so a 300-character name is cut to 255. Rule 128 sits at 0xb0400 +
  // 128, and entry 0 is the field write ahead of the tail.
  EXPECT_EQ(set_t(devorvo_sch_RuleName, std::string(300, 'n'), {128})[0], text_write(0xb0480, std::string(255, 'n')));
  struct {
    // Only the exact text "Activate" stores 1; a different case or an empty text stores 0.
    const char *text;
    int code;
    const char *answer;
  } policies[] = {{"Activate", 1, "Activate"}, {"Inactivate", 0, "Inactivate"}, {"activate", 0, "Inactivate"}, {"", 0, "Inactivate"}};
  for (const auto &c : policies) {
    EXPECT_EQ(set_t(devorvo_sch_Policy, c.text, {2}), (std::vector<Write>{raw(0xb0c02, c.code)} + rule_tail(2))) << c.text;
    EXPECT_EQ(text_of(devorvo_sch_Policy, {2}), c.answer);
  }
  EXPECT_EQ(reads_of(devorvo_sch_Policy, {2}), (std::vector<Read>{{0xb0c02, 4, 2}}));
  // A code other than 0 and 1 has no text. An unset rule is empty too, and so differs from a
  // stored 0, which answers "Inactivate".
  seed_int(0xb0c02, 5);
  EXPECT_EQ(text_of(devorvo_sch_Policy, {2}), "");
  EXPECT_EQ(text_of(devorvo_sch_Policy, {3}), "");  // unset
}

TEST_F(System, WeekdayTextsNameOneMaskEach) {
  // One bit per day from Sunday, 1, to Saturday, 64; "Every Day" is their sum, 127.
  struct {
    const char *text;
    int mask;
  } days[] = {{"NONE", 0},      {"Sunday", 1},   {"Monday", 2},    {"Tuesday", 4},     {"Wednesday", 8},
              {"Thursday", 16}, {"Friday", 32},  {"Saturday", 64}, {"Every Day", 127}};
  std::uint32_t item = slot_item(0xb2000, 2, 3);
  // Pins the helper's arithmetic to a literal, since the expected writes below depend on it.
  ASSERT_EQ(item, 0xb2802u);
  for (const auto &d : days) {
    EXPECT_EQ(set_t(devorvo_sch_WeekDay, d.text, {2, 3}), (std::vector<Write>{raw(item, d.mask)} + slot_tail(2))) << d.text;
    EXPECT_EQ(text_of(devorvo_sch_WeekDay, {2, 3}), d.text);
  }
  EXPECT_EQ(reads_of(devorvo_sch_WeekDay, {2, 3}), (std::vector<Read>{{item, 4, 2}}));
  seed_int(item, 3);  // Sunday and Monday: no text
  EXPECT_EQ(text_of(devorvo_sch_WeekDay, {2, 3}), "");
  // An unmatched text writes back the mask held, 0 when the item is unset.
  EXPECT_EQ(set_t(devorvo_sch_WeekDay, "monday", {2, 3}), (std::vector<Write>{raw(item, 3)} + slot_tail(2)));
  EXPECT_EQ(set_t(devorvo_sch_WeekDay, "Weekend", {7, 8}),
            (std::vector<Write>{raw(slot_item(0xb2000, 7, 8), 0)} + slot_tail(7)));
}

TEST_F(System, SlotTimesAreMinutesOfTheDayInSeconds) {
  // Hours times 3600 plus minutes times 60, with no range check: "25:75" is 90000 + 4500. A third
  // number is dropped, and "-1:30" is -3600 + 1800. "123:45" comes out as 12 hours and no minutes.
  struct {
    const char *text;
    int seconds;
  } sets[] = {{"08:30", 30600}, {"25:75", 94500}, {"00:00", 0}, {"8:5", 29100}, {"23:59:59", 86340},
              {"-1:30", -1800}, {"12", 43200},   {"", 0},      {"x", 0},      {"123:45", 43200}};
  for (auto base : {0xb4000u, 0xb6000u}) {
    tr_param_fn fn = base == 0xb4000u ? devorvo_sch_StartTime : devorvo_sch_StopTime;
    std::uint32_t item = slot_item(base, 1, 2);
    for (const auto &c : sets)
      EXPECT_EQ(set_t(fn, c.text, {1, 2}), (std::vector<Write>{raw(item, c.seconds)} + slot_tail(1))) << c.text;
    EXPECT_EQ(reads_of(fn, {1, 2}), (std::vector<Read>{{item, 4, 1}}));
    // Division cuts toward zero and leftover seconds vanish, so 30659 is still "08:30". Both parts
    // of a negative time can carry a sign: -3700 is -1 hour and -100 seconds, hence "-1:-1".
    struct {
      int seconds;
      const char *answer;
    } gets[] = {{30659, "08:30"}, {0, "00:00"}, {94500, "26:15"}, {-1800, "00:-30"}, {-3700, "-1:-1"}, {INT_MIN, "-596523:-14"}};
    for (const auto &g : gets) {
      seed_int(item, g.seconds);
      EXPECT_EQ(text_of(fn, {1, 2}), g.answer) << g.seconds;
    }
    EXPECT_EQ(text_of(fn, {3, 3}), "00:00");  // unset
  }
}

TEST_F(System, ScheduleRowsOutsideTheTablesAreRefused) {
  EXPECT_EQ(set_t(devorvo_sch_WeekDay, "Friday", {128, 8}),
            (std::vector<Write>{raw(0xb3c80, 32)} + slot_tail(128)));
  EXPECT_EQ(set_t(devorvo_sch_RuleName, "last", {128})[1], raw(0x20539f, 128));
  // Set after the valid calls above, which moved the selector to 128. The last check then proves
  // that no refused call recorded its rule.
  set_int(devorvo_sch_Member, 12);
  for (int k : {0, 129, -1, INT_MIN}) {
    SCOPED_TRACE(k);
    expect_refused(devorvo_sch_RuleName, {k}, true);
    expect_refused(devorvo_sch_Policy, {k}, true);
    for (auto fn : {devorvo_sch_WeekDay, devorvo_sch_StartTime, devorvo_sch_StopTime}) expect_refused(fn, {k, 1}, true);
  }
  for (int s : {0, 9, -1})
    for (auto fn : {devorvo_sch_WeekDay, devorvo_sch_StartTime, devorvo_sch_StopTime}) expect_refused(fn, {1, s}, true);
  EXPECT_EQ(int_of(devorvo_sch_Member), 12);
}

}  // namespace
