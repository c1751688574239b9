// The application filter, URL blocking and web content filter columns other
// than the source columns, and their list-wide switches.
#include <cstdint>
#include <string>
#include <vector>

#include "filter_test.h"

namespace {

using namespace filter_test;

// Each list raises its own flag. A mark item is the list's mark base + rule - 1 and receives the
// rule number, so URL rule 5 stores 5 at 0x202204.
constexpr std::uint32_t kAppApply = 0x800E0003, kUrlApply = 0x80100001, kWebApply = 0x80100002;
constexpr std::uint32_t kAppMark = 0x2027C0, kUrlMark = 0x202200, kWebMark = 0x202280;

using RuleLists = FilterDevice;

TEST_F(RuleLists, ApplicationSwitchesLie0x80ApartAndWriteNoMark) {
  struct Switch {
    tr_param_fn fn;
    // Index of the switch's block. Blocks are 0x80 items apart, more than the 32 rules need: Skype
    // (2) for rule 2 lies at 0xE04A0 + 0x100 + 1 = 0xE05A1.
    int k;
  } switches[] = {{devorvo_Filter_QQEnable, 0},        {devorvo_Filter_FacebookEnable, 1},
                  {devorvo_Filter_SkypeEnable, 2},     {devorvo_Filter_AliwwEnable, 3},
                  {devorvo_Filter_LineEnable, 4},      {devorvo_Filter_BTEnable, 5},
                  {devorvo_Filter_eEnable, 6},         {devorvo_Filter_HTTPMultiEn, 7},
                  {devorvo_Filter_ThunderEnable, 8},   {devorvo_Filter_BaofengEnable, 9},
                  {devorvo_Filter_HTTPproxyEn, 10},    {devorvo_Filter_SOCKSEnable, 11},
                  {devorvo_Filter_MMSEnable, 12},      {devorvo_Filter_RTSPEnable, 13},
                  {devorvo_Filter_PPStreamEnable, 14}, {devorvo_Filter_PPLiveEnable, 15},
                  {devorvo_Filter_QvodEnable, 16}};
  for (const auto &s : switches) {
    SCOPED_TRACE(s.k);
    const std::uint32_t item = 0xE04A0u + 0x80u * static_cast<unsigned>(s.k) + 1;  // rule 2
    // The Skype switch alone must write both its value and the flag with code 1; the others use
    // code 0. Merging the handlers has to keep that difference.
    const int code = s.fn == devorvo_Filter_SkypeEnable ? 1 : 0;
    EXPECT_EQ(writes_of_int(s.fn, 1, {2}), (std::vector<Write>{int_write(item, 1, code), flag(kAppApply, code)}));
    EXPECT_EQ(get(s.fn, {2}).value, 1);
  }
  EXPECT_FALSE(has_item(row(kAppMark, 2)));
}

// Of these three columns only the name writes the mark; enable and schedule write just the value
// and the flag. The enable keeps 7 as given, so a get can answer something other than 0 or 1.
TEST_F(RuleLists, ApplicationRuleColumns) {
  EXPECT_EQ(writes_of_set(devorvo_Filter_RuleName, "block chat", 2),
            (std::vector<Write>{raw(0x2027C1, 2), text_write(0xE0121, "block chat"), flag(kAppApply)}));
  EXPECT_EQ(get(devorvo_Filter_RuleName, {2}).text, "block chat");
  EXPECT_EQ(writes_of_int(devorvo_Filter_RuleEn, 7, {2}), (std::vector<Write>{raw(0xE0021, 7), flag(kAppApply)}));
  EXPECT_EQ(get(devorvo_Filter_RuleEn, {2}).value, 7);
  EXPECT_EQ(writes_of_int(devorvo_Filter_Schedule, 3, {1}), (std::vector<Write>{raw(0xE00A0, 3), flag(kAppApply)}));
  EXPECT_EQ(get(devorvo_Filter_Schedule, {1}).value, 3);
}

// Here the number columns write the mark too, and it comes before the value. Rule 5 is offset 4 in
// every block: mark 0x202204, enable 0x102004, schedule 0x103004.
TEST_F(RuleLists, UrlBlockingRuleColumns) {
  EXPECT_EQ(writes_of_int(devorvo_URLB_RuleEnable, 1, {5}),
            (std::vector<Write>{raw(0x202204, 5), raw(0x102004, 1), flag(kUrlApply)}));
  EXPECT_EQ(get(devorvo_URLB_RuleEnable, {5}).value, 1);
  EXPECT_EQ(writes_of_int(devorvo_URLB_TimeSchedule, 4, {5}),
            (std::vector<Write>{raw(0x202204, 5), raw(0x103004, 4), flag(kUrlApply)}));
  EXPECT_EQ(writes_of_set(devorvo_URLB_RuleURL, "www.example.com", 2),
            (std::vector<Write>{raw(0x202201, 2), text_write(0x101001, "www.example.com"), flag(kUrlApply)}));
  EXPECT_EQ(get(devorvo_URLB_RuleURL, {2}).text, "www.example.com");
  EXPECT_EQ(writes_of_set(devorvo_URLB_RuleName, "no games", 2),
            (std::vector<Write>{raw(0x202201, 2), text_write(0x105001, "no games"), flag(kUrlApply)}));
  EXPECT_EQ(get(devorvo_URLB_RuleName, {2}).text, "no games");
}

// The default is applied on reading, not on storing. An unset or empty port answers Any, while a
// set stores exactly the text it got, so empty text and the word Any are two stored forms with one
// answer. Code that reads the item directly has to handle both.
TEST_F(RuleLists, UrlBlockingEmptyPortAnswersAny) {
  EXPECT_EQ(get(devorvo_URLB_DestinationPort, {3}).text, "Any");
  EXPECT_EQ(writes_of_set(devorvo_URLB_DestinationPort, "", 3),
            (std::vector<Write>{raw(0x202202, 3), text_write(0x104002, ""), flag(kUrlApply)}));
  EXPECT_EQ(get(devorvo_URLB_DestinationPort, {3}).text, "Any");
  ASSERT_EQ(set_text(devorvo_URLB_DestinationPort, "8080", {3}), 0);
  EXPECT_EQ(get(devorvo_URLB_DestinationPort, {3}).text, "8080");
  ASSERT_EQ(set_text(devorvo_URLB_DestinationPort, "Any", {3}), 0);
  EXPECT_EQ(item_text(0x104002), "Any");
}

// Writes follow the URL blocking order of mark, value, flag. The word list is a single text,
// stored with its comma and not split into entries.
TEST_F(RuleLists, WebContentRuleColumns) {
  EXPECT_EQ(writes_of_int(devorvo_WebC_Enable, 1, {3}),
            (std::vector<Write>{raw(0x202282, 3), raw(0x100402, 1), flag(kWebApply)}));
  EXPECT_EQ(writes_of_int(devorvo_WebC_TimeSchedule, 2, {3}),
            (std::vector<Write>{raw(0x202282, 3), raw(0x100502, 2), flag(kWebApply)}));
  EXPECT_EQ(get(devorvo_WebC_TimeSchedule, {3}).value, 2);
  EXPECT_EQ(writes_of_set(devorvo_WebC_Rulelist, "casino,poker", 1),
            (std::vector<Write>{raw(0x202280, 1), text_write(0x100300, "casino,poker"), flag(kWebApply)}));
  EXPECT_EQ(get(devorvo_WebC_Rulelist, {1}).text, "casino,poker");
  EXPECT_EQ(writes_of_set(devorvo_WebC_RuleName, "kids", 1),
            (std::vector<Write>{raw(0x202280, 1), text_write(0x100600, "kids"), flag(kWebApply)}));
}

TEST_F(RuleLists, ListSwitchesWriteNoMarkAndReadNoPath) {
  struct Case {
    tr_param_fn fn;
    // The last two rows share item 0x100018 and the web content flag, although one handler is
    // named URLBLOCK. A set through either one changes what both answer.
    std::uint32_t item, apply;
  } cases[] = {{dev_InvalidAccessWebRedirection_En, 0x100002, kUrlApply},
               {devorvo_BlackListWhiteList, 0x100003, kUrlApply},
               {devorvo_LogAlert_en, 0x100004, kUrlApply},
               {devorvo_WebContentFilters_en, 0x100010, kWebApply},
               {devorvo_JAVA_en, 0x100011, kWebApply},
               {devorvo_ACTIVEX_en, 0x100012, kWebApply},
               {devorvo_COOKIE_en, 0x100013, kWebApply},
               {devorvo_WebC_LogAlert_en, 0x100018, kWebApply},
               {devorvo_URLBLOCK_LogAlert_en, 0x100018, kWebApply}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    clear_journal();
    int value = 1;
    // These switches belong to the whole list and take no rule, so the path is null; a handler
    // that looked for an index in it would dereference null. A first argument of 1 sets, 0 gets.
    ASSERT_EQ(c.fn(1, &value, nullptr), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw(c.item, 1), flag(c.apply)}));
    // Neither the stored 1 nor a plausible default, so a get that leaves the output alone is
    // caught.
    int answer = -5;
    ASSERT_EQ(c.fn(0, &answer, nullptr), 0);
    EXPECT_EQ(answer, 1);
  }
  ASSERT_EQ(set_int(devorvo_URLBLOCK_LogAlert_en, 3), 0);
  EXPECT_EQ(get(devorvo_WebC_LogAlert_en).value, 3);
}

TEST_F(RuleLists, RulesOutsideTheListsAreRefused) {
  struct Case {
    tr_param_fn fn;
    bool text;
    // Highest rule of the list. One past it must be refused and the rule itself accepted by the
    // second loop, which pins the limit from both sides.
    int last;
  } cases[] = {{devorvo_Filter_RuleName, true, 32},     {devorvo_Filter_RuleEn, false, 32},
               {devorvo_Filter_Schedule, false, 32},    {devorvo_Filter_QvodEnable, false, 32},
               {devorvo_Filter_SkypeEnable, false, 32}, {devorvo_URLB_RuleName, true, 80},
               {devorvo_URLB_RuleURL, true, 80},        {devorvo_URLB_DestinationPort, true, 80},
               {devorvo_URLB_TimeSchedule, false, 80},  {devorvo_URLB_RuleEnable, false, 80},
               {devorvo_WebC_RuleName, true, 64},       {devorvo_WebC_Rulelist, true, 64},
               {devorvo_WebC_TimeSchedule, false, 64},  {devorvo_WebC_Enable, false, 64}};
  for (const auto &c : cases)
    for (int rule : {0, c.last + 1}) {
      SCOPED_TRACE(std::to_string(c.last) + " rule " + std::to_string(rule));
      clear_journal();
      EXPECT_EQ(c.text ? set_text(c.fn, "x", {rule}) : set_int(c.fn, 1, {rule}), -1);
      auto a = get(c.fn, {rule});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      // The journal was cleared before the set, so this covers the set and the get: a rule out of
      // range is turned away before any item is read.
      EXPECT_TRUE(journal().empty());
    }
  for (const auto &c : cases) {
    SCOPED_TRACE(c.last);
    EXPECT_EQ(c.text ? set_text(c.fn, "x", {c.last}) : set_int(c.fn, 1, {c.last}), 0);
  }
}

// URLs and application rule names are both cut at 255 characters, unlike the packet filter's rule
// name, which stops at 199.
TEST_F(RuleLists, TextsAreCutTo255Characters) {
  const std::string long_text(400, 'u');
  ASSERT_EQ(set_text(devorvo_URLB_RuleURL, long_text, {1}), 0);
  EXPECT_EQ(item_text(0x101000), long_text.substr(0, 255));
  EXPECT_EQ(get(devorvo_URLB_RuleURL, {1}).text, long_text.substr(0, 255));
  ASSERT_EQ(set_text(devorvo_Filter_RuleName, long_text, {1}), 0);
  EXPECT_EQ(item_text(0xE0120), long_text.substr(0, 255));
}

}  // namespace
