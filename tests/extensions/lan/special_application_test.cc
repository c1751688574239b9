/*
 * Checks the special application list: its row columns, the preset applications that fill two port
 * columns at once, and the two functions that look for a free list id. The column tests describe a
 * row as a RowCase and leave the set, get and refusal checks to ListDevice. The id tests put marks
 * straight into the store with seed_int and call the functions directly.
 */
#include <climits>
#include <string>
#include <vector>

#include "list_test_util.h"
#include "extensions/lan/free_list_id.h"

namespace {

using namespace list_test;
using lan_test::flag;
using lan_test::raw_int;
using lan_test::text_write;

// The last three are the items of row 1, and row n is n - 1 further on, hence the + 2 for row 3
// below.
constexpr std::uint32_t kFlag = 0x80170001, kMark = 0x202500, kTrigger = 0x170011, kIncoming = 0x170021;

class SpecialApplication : public ListDevice {};

// walk() sets and reads rows 1, 3 and 16 and expects rows 0, -1 and 17 to be refused. For row 3 of
// the trigger ports the writes are 0x202502 = 3, then 0x170013, then the flag.
TEST_F(SpecialApplication, RowColumnsWriteMarkFirstAndRefuseRowsPastSixteen) {
  tr_param_fn m = devorvo_SPAP_Member;
  walk({
      {"TRIGGER_PORT", devorvo_SPAP_TRIGGER_PORT, m, 16, Kind::kText, kTrigger, 4, 256, 4, kMark, Order::kMarkFirst, kFlag, 0},
      {"INCOMING_PORT", devorvo_SPAP_INCOMING_PORT, m, 16, Kind::kText, kIncoming, 4, 256, 4, kMark, Order::kMarkFirst, kFlag,
       0},
      {"TimeSchedule", devorvo_SPAP_TimeSchedule, m, 16, Kind::kInt, 0x170100, 0, 4, 1, kMark, Order::kMarkFirst, kFlag, 0},
      {"Rule_en", devorvo_SPAP_Rule_en, m, 16, Kind::kInt, 0x170001, 0, 4, 1, kMark, Order::kMarkFirst, kFlag, 0},
  });
  // Only refusals are checked through the shared helper, because a set of this handler writes two
  // items and doesn't fit the one-item round trip.
  refused(text_row("PopularApp", devorvo_SPAP_PopularApp, m, 16), 17);
  refused(text_row("PopularApp", devorvo_SPAP_PopularApp, m, 16), 0);
}

// Setting the selector to 0 leaves 1, and merely reading a row moves it to that row.
TEST_F(SpecialApplication, MemberKeepsOneForLowValues) {
  set_int(devorvo_SPAP_Member, 0);
  EXPECT_EQ(selector(devorvo_SPAP_Member), 1);
  get(devorvo_SPAP_Rule_en, {4});
  EXPECT_EQ(selector(devorvo_SPAP_Member), 4);
}

TEST_F(SpecialApplication, PopularApplicationsFillBothPortColumns) {
  struct {
    const char *label, *trigger, *incoming;
  } apps[] = {
      {"Dialpad", "7175", "51200-51201,51210"},
      {"ICU II", "2019", "2000-2038,2050-2051,2069,2085,3010-3030"},
      {"MSN Gaming Zone", "47624", "2300-2400,28800-29000"},
      {"PC-to-Phone", "12053", "12120,12122,24150-24220"},
      {"Quick Time 4", "554", "6970-6999"},
  };
  for (const auto &a : apps) {
    SCOPED_TRACE(a.label);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_SPAP_PopularApp, a.label, {3}), 0);
    // Here the mark follows the port items, the reverse of the single-column handlers above.
    EXPECT_EQ(written(), (std::vector<Write>{text_write(kTrigger + 2, a.trigger), text_write(kIncoming + 2, a.incoming),
                                             raw_int(kMark + 2, 3), flag(kFlag)}));
    clear_journal();
    // The label has no item of its own: the get reads both port columns and finds the application
    // that has this pair.
    EXPECT_EQ(get(devorvo_SPAP_PopularApp, {3}).text, a.label);
    EXPECT_EQ(reads(journal()), (std::vector<Read>{{kTrigger + 2, 200, 4}, {kIncoming + 2, 200, 4}}));
  }
  // The gaming network's row: 6112 both ways, through the port handlers too.
  set_text(devorvo_SPAP_TRIGGER_PORT, "6112", {3});
  set_text(devorvo_SPAP_INCOMING_PORT, "6112", {3});
  std::string gaming = get(devorvo_SPAP_PopularApp, {3}).text;
  // Makes sure a real label was found; otherwise the steps below would set the placeholder.
  EXPECT_NE(gaming, "-- select one --");
  // Overwrites both ports first, so that finding 6112 afterwards proves the label put them back.
  set_text(devorvo_SPAP_PopularApp, "Quick Time 4", {3});
  set_text(devorvo_SPAP_PopularApp, gaming, {3});
  EXPECT_EQ(item_text(kTrigger + 2), "6112");
  EXPECT_EQ(item_text(kIncoming + 2), "6112");

  // The trigger is still 6112, and no preset has that pair, so the placeholder is answered.
  set_text(devorvo_SPAP_INCOMING_PORT, "6970-6998", {3});
  EXPECT_EQ(get(devorvo_SPAP_PopularApp, {3}).text, "-- select one --");
  // An unknown label changes no port column.
  clear_journal();
  // Differs from the preset only in case, so labels are matched exactly. The set still answers 0
  // and writes the mark and the flag.
  EXPECT_EQ(set_text(devorvo_SPAP_PopularApp, "quick time 4", {3}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(kMark + 2, 3), flag(kFlag)}));
}

constexpr int kBase = 0x202500;
std::uint32_t mark(int k) { return static_cast<std::uint32_t>(kBase + k); }

// The answer is the lowest id from start to max that no mark holds, or 1 if there is none. With
// marks 3, 1 and 7, id 1 is taken and 2 is not, so 2 is the answer. A result of 1 can therefore
// mean either a free id or a full list.
TEST_F(SpecialApplication, FreeIdSearchOverTheMarks) {
  // Marks at base + 1 .. base + 3.
  struct {
    const char *name;
    std::vector<int> marks;  // -1: unset
    int start, max, answer;
  } cases[] = {
      {"third free", {1, 2, -1}, 1, 3, 3},
      {"all taken answers 1", {1, 2, 3}, 1, 3, 1},
      {"first free", {2, 3, -1}, 1, 3, 1},
      {"second free, marks in any order", {3, 1, 7}, 1, 3, 2},
      {"negative marks are free ids", {-5, -1, -1}, 1, 3, 1},
      {"start past max answers 1", {-1, -1, -1}, 5, 3, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    for (int k = 1; k <= 3; ++k) {
      int m = c.marks[static_cast<std::size_t>(k - 1)];
      if (m == -1) continue;
      seed_int(mark(k), m);
    }
    EXPECT_EQ(SCAN_WEBUI_LIST(kBase, c.max, c.start), c.answer);
    // Resets the marks, since the next case skips its -1 entries and would otherwise see these
    // values.
    for (int k = 1; k <= 3; ++k) seed_int(mark(k), -1);
  }
  // Every mark is read with code 2; start past max reads nothing.
  clear_journal();
  SCAN_WEBUI_LIST(kBase, 2, 1);
  for (const auto &r : reads(journal())) EXPECT_EQ(r.code, 2);
  clear_journal();
  EXPECT_EQ(SCAN_WEBUI_LIST(kBase, 3, 5), 1);
  EXPECT_TRUE(reads(journal()).empty());
  // The last candidate of the widest range ends the loop.
  EXPECT_EQ(SCAN_WEBUI_LIST(kBase, INT_MAX, INT_MAX), INT_MAX);
}

// A mark of 0 or more is returned as it is, even at index 5 with a max of 3. An unset or negative
// one starts the search, which finds ids 1 and 2 taken and answers 3.
TEST_F(SpecialApplication, CsidIndexAnswersASetMarkElseAFreeId) {
  seed_int(mark(1), 1);
  seed_int(mark(2), 2);
  seed_int(mark(5), 0);
  EXPECT_EQ(get_csid_index(kBase, 3, 5, 1), 0);
  EXPECT_EQ(get_csid_index(kBase, 3, 2, 1), 2);
  EXPECT_EQ(get_csid_index(kBase, 3, 3, 1), 3);  // unset: the search
  seed_int(mark(4), -4);
  EXPECT_EQ(get_csid_index(kBase, 3, 4, 1), 3);
  clear_journal();
  get_csid_index(kBase, 3, 2, 1);
  // A set mark costs one read, so the search was not run.
  EXPECT_EQ(reads(journal()), (std::vector<Read>{{mark(2), 4, 2}}));
}

}  // namespace
