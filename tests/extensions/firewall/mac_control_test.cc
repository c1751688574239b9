/*
 * Checks the MAC control handlers: the list-wide switches, the columns of the 64 rules and the
 * parsing of address texts. The fixture's helpers clear the journal, run one set, expect it to
 * return 0 and hand back its writes for an exact comparison. Rules count from 1, so rule i lies at
 * its column's base + i - 1, and a set on a rule also writes i to that rule's mark.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "filter_test.h"

namespace {

using namespace filter_test;

// Rule i's mark is kMark + i - 1, so rule 3 writes 3 to 0x205422.
constexpr std::uint32_t kApply = 0x800D0002, kMark = 0x205420;

using MacControl = FilterDevice;

TEST_F(MacControl, EnableWritesItsTwoCopies) {
  // Seeded with 1 so that a set of 0 that also wrote this neighbouring item would show.
  seed_int(0xD0004, 1);
  EXPECT_EQ(writes_of_int(devorvo_macctrl_enable, 0, {}),
            (std::vector<Write>{raw(0xD0001, 0), raw(0xD0002, 0), raw(0xD0008, 0), flag(kApply)}));
  EXPECT_EQ(item_int(0xD0004), 1);
  ASSERT_EQ(set_int(devorvo_macctrl_enable, 1), 0);
  EXPECT_EQ(get(devorvo_macctrl_enable).value, 1);
}

TEST_F(MacControl, ListModeIsCopiedIntoEveryRuleAscending) {
  std::vector<Write> want{raw(0xD0003, 1)};
  // The 64 copies fill 0xD0300 to 0xD033F; 0xD0340, checked below, is the first item past them.
  for (unsigned k = 0; k < 64; ++k) want.push_back(raw(0xD0300 + k, 1));
  want.push_back(flag(kApply));
  EXPECT_EQ(writes_of_int(devorvo_macctrl_BWhiteList, 1, {}), want);
  EXPECT_EQ(get(devorvo_macctrl_BWhiteList).value, 1);
  EXPECT_FALSE(has_item(0xD0340));
}

TEST_F(MacControl, OtherSwitches) {
  // Unlike the list mode above, this one is not copied into the rules.
  EXPECT_EQ(writes_of_int(devorvo_macctrl_acBWhiteList, 2, {}), (std::vector<Write>{raw(0xD0005, 2), flag(kApply)}));
  EXPECT_EQ(get(devorvo_macctrl_acBWhiteList).value, 2);
  EXPECT_EQ(writes_of_int(devorvo_macctrl_LogAlert_en, 1, {}), (std::vector<Write>{raw(0xD0007, 1), flag(kApply)}));
  EXPECT_EQ(get(devorvo_macctrl_LogAlert_en).value, 1);
}

TEST_F(MacControl, RuleColumnsMarkTheRule) {
  EXPECT_EQ(writes_of_set(devorvo_macctrl_RuleName, "printer", 3),
            (std::vector<Write>{raw(0x205422, 3), text_write(0xD0902, "printer"), flag(kApply)}));
  EXPECT_EQ(get(devorvo_macctrl_RuleName, {3}).text, "printer");
  // Rule 64 is the last: 63 past each base gives mark 0x20545F and item 0xD063F.
  EXPECT_EQ(writes_of_int(devorvo_macctrl_TimeSchedule, 5, {64}),
            (std::vector<Write>{raw(0x20545F, 64), raw(0xD063F, 5), flag(kApply)}));
  EXPECT_EQ(get(devorvo_macctrl_TimeSchedule, {64}).value, 5);
  EXPECT_EQ(writes_of_int(devorvo_macctrl_en, 1, {2}), (std::vector<Write>{raw(0x205421, 2), raw(0xD0801, 1), flag(kApply)}));
  EXPECT_EQ(get(devorvo_macctrl_en, {2}).value, 1);
  const std::string long_name(300, 'n');
  ASSERT_EQ(set_text(devorvo_macctrl_RuleName, long_name, {1}), 0);
  EXPECT_EQ(item_text(0xD0900), long_name.substr(0, 255));
}

TEST_F(MacControl, MacAddressRoundTripInUpperCase) {
  // Here the item is written before the mark, the reverse of the other rule columns.
  EXPECT_EQ(writes_of_set(devorvo_macctrl_MACName, "00:1a:2B:3c:4D:5e", 2),
            (std::vector<Write>{mac_write(0xD0101, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}), raw(0x205421, 2), flag(kApply)}));
  EXPECT_EQ(get(devorvo_macctrl_MACName, {2}).text, "00:1A:2B:3C:4D:5E");
  EXPECT_EQ(get(devorvo_macctrl_MACName, {3}).text, "00:00:00:00:00:00");
}

// Each part is read as hex and cut to its low 8 bits, so "1FF" gives FF and "G1" gives 00. Empty
// parts are skipped, a seventh part is dropped and absent ones become 00. All cases use rule 1, so
// "aa:bb" also shows that bytes of the previous address do not survive.
TEST_F(MacControl, MacTexts) {
  struct Case {
    const char *text;
    const char *answer;
  } cases[] = {{"1:2:3:4:5:6:7", "01:02:03:04:05:06"},
               {"G1:2:3:4:5:6", "00:02:03:04:05:06"},
               {"1FF:0x2:3::4:5:6", "FF:02:03:04:05:06"},
               {"aa:bb", "AA:BB:00:00:00:00"},
               {"", "00:00:00:00:00:00"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(set_text(devorvo_macctrl_MACName, c.text, {1}), 0);
    EXPECT_EQ(get(devorvo_macctrl_MACName, {1}).text, c.answer);
  }
}

TEST_F(MacControl, RulesOutsideTheListAreRefused) {
  // The nearest numbers on either side of the valid rules 1 to 64.
  for (int rule : {0, 65}) {
    SCOPED_TRACE(rule);
    for (auto fn : {devorvo_macctrl_RuleName, devorvo_macctrl_MACName}) {
      clear_journal();
      // The text suits both columns, so the rule number is what causes the refusal.
      EXPECT_EQ(set_text(fn, "00:11:22:33:44:55", {rule}), -1);
      EXPECT_TRUE(get(fn, {rule}).untouched);
      EXPECT_TRUE(journal().empty());
    }
    for (auto fn : {devorvo_macctrl_TimeSchedule, devorvo_macctrl_en}) {
      clear_journal();
      EXPECT_EQ(set_int(fn, 1, {rule}), -1);
      auto a = get(fn, {rule});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_TRUE(journal().empty());
    }
  }
}

}  // namespace
