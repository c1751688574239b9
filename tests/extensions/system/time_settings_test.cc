/*
 * Runs the clock settings, the system password, the connection type and the displayed time one
 * call at a time, and compares answers, store traffic and recorded tool calls. The manual date and
 * time handlers read the automatic synchronisation item before their own, so their test has to
 * seed that item first. The connection type takes two steps: a physical type selects the item to
 * read next, or settles the answer by itself. The displayed time comes from a command and not from
 * the store.
 */
#include <string>
#include <vector>

#include "system_fixture.h"

namespace {

using namespace system_test;

// kAutoSync is the item Time_AutosynEnable stores to, and it doubles as the lock of the manual
// fields.
constexpr std::uint32_t kTimeApply = 0x80070001, kAutoSync = 0x70008;

// 13 goes into switches, months, weeks and hours alike and comes back unchanged, so the handlers
// apply no range check of their own.
TEST_F(System, TimeSettingsStoreThenRaiseTheTimeFlag) {
  struct {
    tr_param_fn fn;
    std::uint32_t item;
  } ints[] = {
      {devorvo_Time_AutosynEnable, 0x70008}, {devorvo_Time_DaylightEnable, 0x70021}, {devorvo_Time_StartMonth, 0x70022},
      {devorvo_Time_EndMonth, 0x70023},      {devorvo_Time_StartDay, 0x70024},       {devorvo_Time_EndDay, 0x70025},
      {devorvo_Time_StartHour, 0x70026},     {devorvo_Time_EndHour, 0x70027},        {devorvo_Time_StartWeek, 0x70028},
      {devorvo_Time_EndWeek, 0x70029},       {devorvo_Time_StartDayWeek, 0x70030},
  };
  for (const auto &c : ints) {
    EXPECT_EQ(int_of(c.fn), 0);
    EXPECT_EQ(set_i(c.fn, 13), (std::vector<Write>{raw(c.item, 13), flag(kTimeApply)}));
    EXPECT_EQ(int_of(c.fn), 13);
    EXPECT_EQ(reads_of(c.fn), (std::vector<Read>{{c.item, 4, 1}}));
  }
  // The end day of week raises no flag.
  EXPECT_EQ(set_i(devorvo_Time_EndDayWeek, 6), (std::vector<Write>{raw(0x70031, 6)}));
  EXPECT_EQ(int_of(devorvo_Time_EndDayWeek), 6);
}

TEST_F(System, ManualDateAndTimeAreLockedWhileSynchronised) {
  const std::pair<tr_param_fn, std::uint32_t> fields[] = {
      {devorvo_Time_ManuallyYear, 0x70040},   {devorvo_Time_ManuallyMonth, 0x70041},
      {devorvo_Time_ManuallyDay, 0x70042},    {devorvo_Time_ManuallyHour, 0x70043},
      {devorvo_Time_ManuallyMinute, 0x70044}, {devorvo_Time_ManuallySecond, 0x70045},
  };
  for (auto [fn, item] : fields) {
    // Seeded again for each field, because the inner loop leaves the lock item at 2.
    seed_int(kAutoSync, 1);
    seed_text(item, "07");
    EXPECT_TRUE(set_t(fn, "2026").empty());
    EXPECT_EQ(item_text(item), "07");
    // While locked, the get stops after the lock item. The field's own item is not read and the
    // caller's value stays as it was.
    EXPECT_EQ(reads_of(fn), (std::vector<Read>{{kAutoSync, 4, 1}}));
    EXPECT_TRUE(get(fn).untouched);
    // The value 1 locks; 2 does not, so the test is for exactly 1 and not for any value but 0.
    for (int unlocked : {0, 2}) {
      seed_int(kAutoSync, unlocked);
      EXPECT_EQ(set_t(fn, "2026"), (std::vector<Write>{text_write(item, "2026"), flag(kTimeApply)}));
      EXPECT_EQ(text_of(fn), "2026");
      EXPECT_EQ(reads_of(fn), (std::vector<Read>{{kAutoSync, 4, 1}, {item, 256, 4}}));
    }
  }
  // Never synchronised: not locked.
  EXPECT_EQ(set_t(devorvo_Time_ManuallyDay, std::string(300, '1'))[0], text_write(0x70042, std::string(255, '1')));
}

// No flag follows this write, unlike the SMTP password. The get answers the empty text without a
// read.
TEST_F(System, SystemPasswordIsStoredButNeverAnswered) {
  EXPECT_EQ(set_t(devorvo_SYS_PASSWORD, "admin-pass"), (std::vector<Write>{text_write(0x10002, "admin-pass")}));
  EXPECT_EQ(item_text(0x10002), "admin-pass");
  EXPECT_EQ(text_of(devorvo_SYS_PASSWORD), "");
  EXPECT_TRUE(reads_of(devorvo_SYS_PASSWORD).empty());
}

// Physical type 99 reads its connection from 0x10003. The cases for 1, 3, 6 and 13 read 0x10120
// plus the type minus one, so 13 gives 0x1012c. The blank at the end of each answer belongs to the
// text.
TEST_F(System, WanTypeInWords) {
  struct {
    int physical;
    std::uint32_t item;  // 0: no connection type is read
    int connection;
    const char *answer;  // nullptr: the value is left untouched
  } cases[] = {
      {99, 0x10003, 64, "PPP over Ethernet "}, {99, 0x10003, 0, "Dynamic IP Address "},
      {1, 0x10120, 32, "Static IP Address "},  {6, 0x10125, 96, "PPTP "},
      {13, 0x1012c, 128, "L2TP "},             {99, 0x10003, 80, nullptr},
      {3, 0x10122, -1, nullptr},               {14, 0, 0, "3G4G "},
      {15, 0, 0, "3G4G "},                     {16, 0, 0, "Dial-up Network "},
      {0, 0, 0, nullptr},                      {17, 0, 0, nullptr},
      {-1, 0, 0, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.physical);
    seed_int(0x10600, c.physical);
    // Every connection item holds another type, so only the right one answers c.answer.
    for (std::uint32_t i : {0x10003u, 0x10120u, 0x10122u, 0x10125u, 0x1012cu}) seed_int(i, 1000);
    if (c.item) seed_int(c.item, c.connection);
    auto a = get(devorvo_SYS_WANType);
    EXPECT_EQ(a.rc, 0);
    if (c.answer) EXPECT_EQ(a.text, c.answer);
    else EXPECT_TRUE(a.untouched);
    // The order is fixed: physical type first, then at most one connection item. Types 14 to 16
    // have their words after the first read.
    std::vector<Read> want{{0x10600, 4, 1}};
    if (c.item) want.push_back({c.item, 4, 1});
    EXPECT_EQ(reads_of(devorvo_SYS_WANType), want);
  }
  // -1 is the return code expected of the set: this value can be read but not changed, even with a
  // text the get could answer.
  EXPECT_EQ(set_t(devorvo_SYS_WANType, "PPTP ", {}, -1), std::vector<Write>{});
}

TEST_F(System, WanTypeOfAnEmptyStoreIsLeftUntouched) {
  EXPECT_TRUE(get(devorvo_SYS_WANType).untouched);  // physical type 0
  seed_int(0x10600, 99);
  EXPECT_EQ(text_of(devorvo_SYS_WANType), "Dynamic IP Address ");  // unset connection: a zeroed type
}

// The line break stays in the answer when the line fits. A line of 200 characters is cut to 127
// and so loses its break.
TEST_F(System, DisplayTimeAnswersTheFirstLineOfTheDateCommand) {
  fake_output("date", "Sun, 27 Dec 2026 05:00:00 +0000\nsecond line\n");
  EXPECT_EQ(text_of(devorvo_SYS_DisplayTime), "Sun, 27 Dec 2026 05:00:00 +0000\n");
  EXPECT_EQ(calls_of("date"), (std::vector<support::ToolCall>{{"date", {"-R"}}}));
  EXPECT_FALSE(exists("/tmp/snmp_ui_time"));
  // At most 127 characters of the line.
  fake_output("date", std::string(200, 'd') + "\n");
  EXPECT_EQ(text_of(devorvo_SYS_DisplayTime), std::string(127, 'd'));
  // No output: the empty text.
  fake_output("date", "");
  EXPECT_EQ(text_of(devorvo_SYS_DisplayTime), "");
  // Clears the calls of the gets above, so that the check below sees whether the refused set ran
  // the command.
  clear_calls();
  EXPECT_EQ(set_t(devorvo_SYS_DisplayTime, "now", {}, -1), std::vector<Write>{});
  EXPECT_TRUE(calls().empty());
  EXPECT_FALSE(exists("/tmp/snmp_ui_time"));
}

}  // namespace
