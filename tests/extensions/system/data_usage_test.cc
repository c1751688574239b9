/*
 * Checks the per-row data usage settings: what each set writes, how texts and units become codes,
 * and how periods, limits and dates are converted. A set writes the row's mark, then the field,
 * then a flag chosen by the row's interface and SIM codes as they stand after the field write;
 * codes outside 1 and 2 raise no flag. The data limit also depends on the unit already stored in
 * its row, so tests seed those items before the call. Many tests give each case a row of its own
 * to keep earlier values out of the next case.
 */
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "system_tools_fixture.h"

namespace {

using namespace tools_test;

using DataUsage = ToolsDevice;

// Field items of row r sit at base + r.
constexpr std::uint32_t item(std::uint32_t base, int r) { return base + static_cast<std::uint32_t>(r); }
// The bases lie 0x20 apart and row 0 is not used, which leaves rows 1 to 31. Row 32 of one field
// would land on the next field's base.
constexpr std::uint32_t kInterface = 0x140, kSim = 0x160, kPeriod = 0x180, kCycleUnit = 0x1a0, kStart = 0x1c0,
                        kLimit = 0x1e0, kLimitUnit = 0x200;
// Marks start at row 1 without a gap, so row 4's is 0x2029a3.
constexpr std::uint32_t mark(int r) { return 0x2029a0 + static_cast<std::uint32_t>(r - 1); }
constexpr std::uint32_t kZoneNumber = 0x70002;

TEST_F(DataUsage, SetsWriteMarkFieldAndThePairFlag) {
  const struct {
    const char *name;
    tr_param_fn fn;
    std::uint32_t base;
    int value;
  } ints[] = {
      {"Enable", devorvo_sysdu_Enable, 0x100, 1},
      {"StartDate", devorvo_sysdu_StartDate, kStart, -86400},
      {"ConnRestrict", devorvo_sysdu_ConnRestrict, 0x220, 3},
  };
  // Interface 2 with SIM 1 selects flag 0x80004322. Across these tests the flag is 0x80004320 + 2
  // * (interface - 1) + (SIM - 1).
  seed_int(item(kInterface, 4), 2);
  seed_int(item(kSim, 4), 1);
  for (const auto &c : ints) {
    SCOPED_TRACE(c.name);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, c.value, {4}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw(mark(4), 4), raw(item(c.base, 4), c.value), raw(0x80004322, 1)}));
    EXPECT_EQ(get(c.fn, {4}).value, c.value);
  }
  clear_journal();
  EXPECT_EQ(set_text(devorvo_sysdu_CarrierName, "Carrier One", {4}), 0);
  EXPECT_EQ(written(),
            (std::vector<Write>{raw(mark(4), 4), text_write(item(0x120, 4), "Carrier One"), raw(0x80004322, 1)}));
  EXPECT_EQ(get(devorvo_sysdu_CarrierName, {4}).text, "Carrier One");
}

TEST_F(DataUsage, InterfaceAndSimCardChooseTheFlagAfterTheSet) {
  const struct {
    // Codes held before the set; 0 leaves the item unset. In the first case interface 1 becomes 2
    // while SIM stays 2, so the flag is 0x80004323 and not the 0x80004321 of the old pair.
    int iface, sim;  // stored before
    tr_param_fn fn;
    const char *text;
    std::uint32_t field;
    int stored;
    std::vector<std::uint32_t> flags;
  } cases[] = {
      {1, 2, devorvo_sysdu_SIMSelect, "3G/4G-2", kInterface, 2, {0x80004323}},
      {2, 2, devorvo_sysdu_SIMSelect, "3G/4G-1", kInterface, 1, {0x80004321}},
      {1, 1, devorvo_sysdu_SIMCard, "simB", kSim, 2, {0x80004321}},
      {2, 2, devorvo_sysdu_SIMCard, "simA", kSim, 1, {0x80004322}},
      // Another text writes back the code read first.
      {2, 1, devorvo_sysdu_SIMSelect, "3g/4g-1", kInterface, 2, {0x80004322}},
      {1, 2, devorvo_sysdu_SIMCard, "SIM A", kSim, 2, {0x80004321}},
      // Codes outside 1 and 2 raise no flag.
      {0, 0, devorvo_sysdu_SIMSelect, "3G/4G-1", kInterface, 1, {}},
      {3, 1, devorvo_sysdu_SIMCard, "simA", kSim, 1, {}},
      {1, 0, devorvo_sysdu_SIMSelect, "none", kInterface, 1, {}},
  };
  // Each case moves on to a fresh row, so an item left unset really is unset.
  int r = 1;
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << r << " " << c.text);
    if (c.iface) seed_int(item(kInterface, r), c.iface);
    if (c.sim) seed_int(item(kSim, r), c.sim);
    clear_journal();
    EXPECT_EQ(set_text(c.fn, c.text, {r}), 0);
    std::vector<Write> want{raw(mark(r), r), raw(item(c.field, r), c.stored)};
    for (auto f : c.flags) want.push_back(raw(f, 1));
    EXPECT_EQ(written(), want);
    ++r;
  }
  seed_int(item(kInterface, 20), 2);
  seed_int(item(kSim, 20), 1);
  EXPECT_EQ(get(devorvo_sysdu_SIMSelect, {20}).text, "3G/4G-2");
  EXPECT_EQ(get(devorvo_sysdu_SIMCard, {20}).text, "simA");
  // Codes without a text leave the caller's buffer as it was.
  seed_int(item(kInterface, 20), 3);
  seed_int(item(kSim, 20), 0);
  EXPECT_TRUE(get(devorvo_sysdu_SIMSelect, {20}).untouched);
  EXPECT_TRUE(get(devorvo_sysdu_SIMCard, {20}).untouched);
}

TEST_F(DataUsage, RowsOutsideOneToThirtyOneAreRefused) {
  for (int r : {0, 32, -1, INT_MIN}) {
    SCOPED_TRACE(r);
    const tr_param_fn fns[] = {devorvo_sysdu_Enable,     devorvo_sysdu_CarrierName,     devorvo_sysdu_SIMSelect,
                               devorvo_sysdu_SIMCard,    devorvo_sysdu_CyclePeriod,     devorvo_sysdu_CyclePeriodUnit,
                               devorvo_sysdu_StartDate,  devorvo_sysdu_StartDate_c,     devorvo_sysdu_DataLimi,
                               devorvo_sysdu_DataLimiUnit, devorvo_sysdu_ConnRestrict};
    for (auto fn : fns) {
      // Cleared once for both calls, so the store check at the end covers the refused get as well
      // as the refused set.
      clear_journal();
      auto a = get(fn, {r});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_text(fn, "1", {r}), -1);
      EXPECT_TRUE(untouched_store());
    }
  }
  // Row 31 is the last: its items stay below the next field's.
  EXPECT_EQ(set_int(devorvo_sysdu_Enable, 1, {31}), 0);
  // 0x100 + 31, directly below the carrier name's base 0x120.
  EXPECT_TRUE(has_item(0x11f));
}

TEST_F(DataUsage, CyclePeriodRoundsUpToWholeDays) {
  // Rounds up to a multiple of 24 and keeps the result within 24 to 144: 25 gives 48, 121 gives
  // 144. INT_MAX must also give 144, so the rounding must not overflow before the upper limit
  // applies.
  const int cases[][2] = {{INT_MIN, 24}, {-5, 24}, {0, 24},   {24, 24},   {25, 48},      {48, 48},
                          {49, 72},      {96, 96}, {97, 120}, {120, 120}, {121, 144}, {1000, 144}, {INT_MAX, 144}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(set_int(devorvo_sysdu_CyclePeriod, c[0], {2}), 0);
    EXPECT_EQ(item_int(item(kPeriod, 2)), c[1]);
    EXPECT_EQ(get(devorvo_sysdu_CyclePeriod, {2}).value, c[1]);
  }
}

TEST_F(DataUsage, UnitTexts) {
  EXPECT_EQ(set_text(devorvo_sysdu_CyclePeriodUnit, "Weekly", {1}), 0);
  EXPECT_EQ(item_int(item(kCycleUnit, 1)), 2);
  EXPECT_EQ(get(devorvo_sysdu_CyclePeriodUnit, {1}).text, "Weekly");
  EXPECT_EQ(set_text(devorvo_sysdu_CyclePeriodUnit, "Yearly", {1}), 0);  // keeps its code
  // The unmatched "Yearly" wrote back the 2 that "Weekly" had stored.
  EXPECT_EQ(item_int(item(kCycleUnit, 1)), 2);
  EXPECT_EQ(set_text(devorvo_sysdu_CyclePeriodUnit, "Yearly", {3}), 0);  // unset: 0
  EXPECT_EQ(item_int(item(kCycleUnit, 3)), 0);
  // Code 0 has no cycle text, so the buffer stays untouched. The limit unit behaves differently:
  // without a text it answers success and an empty string.
  EXPECT_TRUE(get(devorvo_sysdu_CyclePeriodUnit, {3}).untouched);
  seed_int(item(kCycleUnit, 1), 4);
  EXPECT_TRUE(get(devorvo_sysdu_CyclePeriodUnit, {1}).untouched);

  EXPECT_EQ(get(devorvo_sysdu_DataLimiUnit, {1}).text, "");
  // The order matters: MB comes last and leaves code 1, which the unmatched "TB" below must then
  // keep.
  for (const char *u : {"GB", "KB", "MB"}) {
    EXPECT_EQ(set_text(devorvo_sysdu_DataLimiUnit, u, {1}), 0);
    EXPECT_EQ(get(devorvo_sysdu_DataLimiUnit, {1}).text, u);
  }
  EXPECT_EQ(set_text(devorvo_sysdu_DataLimiUnit, "TB", {1}), 0);
  EXPECT_EQ(item_int(item(kLimitUnit, 1)), 1);
  seed_int(item(kLimitUnit, 1), 3);
  auto a = get(devorvo_sysdu_DataLimiUnit, {1});
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
}

TEST_F(DataUsage, DataLimitIsKeptInKilobytes) {
  // Unit 1 scales by 1024, unit 2 by 1048576, and 0 or unset by nothing. 2097152 * 1024 is one
  // more than INT_MAX, so the limit is stored as INT_MAX and reads back as 2147483647 / 1024 =
  // 2097151. Negative values saturate at INT_MIN the same way.
  const struct {
    int unit;  // -1: unset
    int value;
    int stored;
    int answer;
  } cases[] = {
      {1, 5, 5120, 5},
      {2, 5, 5242880, 5},
      {0, 5, 5, 5},
      {-1, 7, 7, 7},
      {1, -3, -3072, -3},
      {1, 2097151, 2147482624, 2097151},
      {1, 2097152, INT_MAX, 2097151},  // saturates instead of wrapping negative
      {2, 2048, INT_MAX, 2047},
      {2, -5000, INT_MIN, -2048},
  };
  int r = 1;
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.unit << " " << c.value);
    // The unit has to be in the store first, because the set scales by what it finds there.
    if (c.unit >= 0) seed_int(item(kLimitUnit, r), c.unit);
    EXPECT_EQ(set_int(devorvo_sysdu_DataLimi, c.value, {r}), 0);
    EXPECT_EQ(item_int(item(kLimit, r)), c.stored);
    EXPECT_EQ(get(devorvo_sysdu_DataLimi, {r}).value, c.answer);
    ++r;
  }
  // A change of unit converts nothing: 5,120 KB read in GB.
  EXPECT_EQ(set_text(devorvo_sysdu_DataLimiUnit, "GB", {1}), 0);
  EXPECT_EQ(item_int(item(kLimit, 1)), 5120);
  // 5120 / 1048576 cuts to 0, although the stored limit is unchanged.
  EXPECT_EQ(get(devorvo_sysdu_DataLimi, {1}).value, 0);
}

TEST_F(DataUsage, StartDateTextGet) {
  // 2024-03-05 05:30 UTC.
  seed_int(item(kStart, 2), 1709616600);
  // The zone moves the hour alone, without carrying into the day. The answers fit 5 + (zone -
  // 22000) / 1000, cut toward zero: 18500 gives -3 and hour 2, 10000 gives -12 and hour -7.
  const struct {
    int zone;  // 0: unset
    const char *answer;
  } cases[] = {
      {22000, "2024/3/5/5/30"}, {10000, "2024/3/5/-7/30"}, {18500, "2024/3/5/2/30"}, {25500, "2024/3/5/8/30"},
      {27700, "2024/3/5/10/30"}, {35000, "2024/3/5/18/30"}, {22500, "2024/3/5/5/30"}, {0, "2024/3/5/5/30"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.zone);
    if (c.zone) seed_int(kZoneNumber, c.zone);
    auto a = get(devorvo_sysdu_StartDate_c, {2});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.answer);
  }
}

TEST_F(DataUsage, StartDateTextSetIsLocalTime) {
  // The stored times below are worked out for UTC, so the zone is fixed here; tzset() makes the C
  // library take up the changed variable.
  setenv("TZ", "UTC0", 1);
  tzset();
  // Interface 1 with SIM 1 selects flag 0x80004320, the one expected after each set.
  seed_int(item(kInterface, 5), 1);
  seed_int(item(kSim, 5), 1);
  // Empty parts between slashes are skipped, a sixth number is ignored, and a part that is no
  // number counts as 0: with "x" for the hour the time is 00:30, 1800 seconds after midnight.
  const struct {
    const char *text;
    int stored;
  } cases[] = {
      {"2024/3/5/5/30", 1709616600},
      {"2024/2/30/10/0", 1709287200},  // normalised to 1 March 10:00
      {"//2024//3/5/5/30/99", 1709616600},
      {"2024/3/5", 1709596800},  // missing numbers are 0
      {"2024/3/5/x/30", 1709598600},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_sysdu_StartDate_c, c.text, {5}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw(mark(5), 5), raw(item(kStart, 5), c.stored), raw(0x80004320, 1)}));
  }
  // Another zone of the agent's process shifts the stored time.
  setenv("TZ", "XST-3", 1);
  tzset();
  EXPECT_EQ(set_text(devorvo_sysdu_StartDate_c, "2024/3/5/5/30", {5}), 0);
  // In a TZ string a negative offset lies east of UTC, so 05:30 local is 02:30 UTC, three hours
  // less.
  EXPECT_EQ(item_int(item(kStart, 5)), 1709616600 - 3 * 3600);
}

}  // namespace
