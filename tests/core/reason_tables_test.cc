/*
 * Checks the text tables that load_error_code fills: empty before the call, certain texts in
 * certain slots after it, and a fixed number of filled slots per table. The tables are shared by
 * the whole process, so every test that needs texts loads them itself, while EmptyBeforeLoading
 * holds only as long as nothing has loaded them yet. Loading twice and looking codes up through
 * core::reason_text are covered as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/reason_tables.h"

namespace {

struct Slot {
  const char *table;
  const char *text;  // what the slot reads
  const char *expect;
};

TEST(ReasonTables, EmptyBeforeLoading) {
  EXPECT_STREQ(err_reason[1], "");
  EXPECT_STREQ(verbose_err_reason8[17], "");
}

TEST(ReasonTables, SlotsAfterLoading) {
  load_error_code();
  const Slot cases[] = {
      {"err_reason 1", err_reason[1], "Reason unspecified"},
      {"err_reason 0", err_reason[0], ""},
      {"err_reason 12", err_reason[12], ""},
      {"err_reason 1037", err_reason[1037], ""},
      {"err_reason 1506", err_reason[1506], "HDR connection setup timeout "},
      {"err_reason 1507", err_reason[1507], "HDR released by CM"},
      {"verbose1 139", verbose_err_reason1[139], "MIP HA error - Encapsulation unavailable"},
      {"verbose1 64", verbose_err_reason1[64], "MIP FA error - Unspecificied reason"},
      {"verbose2 223", verbose_err_reason2[223], "Trat swap failed"},
      {"verbose3 2506", verbose_err_reason3[2506], "Call control rejected"},
      {"verbose3 1510", verbose_err_reason3[1510], "No hybird HDR service"},
      {"verbose6 112", verbose_err_reason6[112], "APNtype conflict"},
      {"verbose6 101", verbose_err_reason6[101], "Message not compatible "},
      {"verbose7 32", verbose_err_reason7[32], "Chap failure"},
      {"verbose7 4", verbose_err_reason7[4], ""},
      {"verbose8 17", verbose_err_reason8[17], "PDNexists for this APN"},
      {"verbose8 3", verbose_err_reason8[3], ""},
  };
  for (const auto &c : cases) EXPECT_STREQ(c.text, c.expect) << c.table;
}

TEST(ReasonTables, TextCounts) {
  load_error_code();
  // Taking the table by reference keeps its array type, so the range loop knows where it ends. A
  // slot counts as filled when its first character is not the terminator.
  auto count = [](const auto &table) {
    int n = 0;
    for (const auto &slot : table) n += slot[0] != '\0';
    return n;
  };
  EXPECT_EQ(count(err_reason), 72);
  EXPECT_EQ(count(verbose_err_reason1), 30);
  EXPECT_EQ(count(verbose_err_reason2), 23);
  EXPECT_EQ(count(verbose_err_reason3), 66);
  EXPECT_EQ(count(verbose_err_reason6), 39);
  EXPECT_EQ(count(verbose_err_reason7), 5);
  EXPECT_EQ(count(verbose_err_reason8), 16);
}

TEST(ReasonTables, LoadingTwiceChangesNothing) {
  load_error_code();
  static char copy[sizeof err_reason];
  // memcmp also covers the bytes behind each terminator, so the second load may not change those
  // either.
  std::memcpy(copy, err_reason, sizeof copy);
  load_error_code();
  EXPECT_EQ(std::memcmp(copy, err_reason, sizeof copy), 0);
}

TEST(ReasonTables, CodesOutsideATableReadEmpty) {
  load_error_code();
  // EXPECT_STREQ tells null from an empty string, so both codes must yield real, empty text.
  EXPECT_STREQ(core::reason_text(err_reason, 1508), "");
  EXPECT_STREQ(core::reason_text(err_reason, -1), "");
  EXPECT_STREQ(core::reason_text(verbose_err_reason7, 31), "PAP failure");
}

}  // namespace
