// Status answers with limits of their own: longer cells, a larger answer,
// and whole tables that end with the last row that fits whole; separators
// read as they stand at the call.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/status.h"

namespace {

std::vector<kit::CellFn> cells_of(std::vector<std::string> texts) {
  std::vector<kit::CellFn> cols;
  for (auto &t : texts) cols.push_back([t](int) { return t; });
  return cols;
}

// Restores the separators a test changes.
class Separators : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(tag_, fun_tag, sizeof tag_);
    std::memcpy(v_, fun_v_tag, sizeof v_);
    std::memcpy(id_, fun_id_tag, sizeof id_);
  }
  void TearDown() override {
    std::memcpy(fun_tag, tag_, sizeof tag_);
    std::memcpy(fun_v_tag, v_, sizeof v_);
    std::memcpy(fun_id_tag, id_, sizeof id_);
  }
  char tag_[sizeof fun_tag], v_[sizeof fun_v_tag], id_[sizeof fun_id_tag];
};

TEST(StatusLimits, CellAndAnswerLimitsOfTheCaller) {
  const std::string cell255(255, 'c'), cell300(300, 'd');
  const auto cols = cells_of({cell255, "", cell300});
  const kit::Limits wide{256, 4096};
  // Cells go in whole up to 255 characters; a longer one is cut to 255.
  EXPECT_EQ(kit::full_row(cols, 1, "@", wide), cell255 + "@@" + std::string(255, 'd'));
  EXPECT_EQ(kit::compact_row(cols, 1, "@", wide), cell255 + "@" + std::string(255, 'd'));
  // The answer limit counts the NUL.
  EXPECT_EQ(kit::full_row(cols, 1, "@", {256, 300}).size(), 299u);
  EXPECT_EQ(kit::compact_row(cols, 1, "@", {256, 1}), "");
  // The defaults stay as they were: 99-character cells, 511-character rows.
  EXPECT_EQ(kit::full_row(cols, 1, "@"), kit::full_row(cols, 1, "@", kit::kRowLimits));
  EXPECT_EQ(kit::full_row(cols, 1, "@").size(), 99u + 2 + 99);
}

TEST(StatusLimits, WholeTableEndsWithTheLastWholeRow) {
  const char *names[] = {"A", "B"};
  std::vector<kit::CellFn> cols = {[](int r) { return std::string(40, char('a' + r)); },
                                   [](int r) { return std::to_string(r); }};
  // Names "A@c$B@C$" (8), row r "x...x@c$r" (44 for r < 10, 45 after), rows joined by "@C$".
  const auto row = [](int r) { return std::string(40, char('a' + r)) + "@c$" + std::to_string(r); };
  struct Case {
    std::size_t answer;
    int rows_kept;
  } cases[] = {
      {8 + 1, 0},                 // the names and their separator only
      {8 + 44, 0},                // one character short of row 1
      {8 + 44 + 1, 1},            // row 1 exactly
      {8 + 44 + 3 + 44, 1},       // row 2 one short with its separator
      {8 + 44 + 3 + 44 + 1, 2},   // row 2 exactly
      {4096, 5},                  // every row fits
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.answer);
    std::string want = "A@c$B@C$";
    for (int r = 1; r <= c.rows_kept; ++r) want += (r > 1 ? "@C$" : "") + row(r);
    const std::string got = kit::whole_table(names, cols, 5, {kit::kCell, c.answer, true});
    EXPECT_EQ(got, want);
    EXPECT_LT(got.size(), c.answer);
  }
  // Without the whole-row cut the same table is cut wherever the limit falls.
  EXPECT_EQ(kit::whole_table(names, cols, 5, {kit::kCell, 60, false}).size(), 59u);
}

// A row counter far past what the answer can hold reads only the rows that
// reach the answer, and answers as the rows it holds do.
TEST(WholeTable, ReadsNoRowPastAFullAnswer) {
  const char *names[] = {"A", "B"};
  int reads = 0;
  const std::vector<kit::CellFn> cols = {[&](int r) {
                                           ++reads;
                                           return std::string(40, 'x') + std::to_string(r);
                                         },
                                         [&](int) {
                                           ++reads;
                                           return std::string("y");
                                         }};
  for (bool whole_rows : {false, true}) {
    SCOPED_TRACE(whole_rows);
    const kit::Limits lim{kit::kCell, kit::kTableAnswer, whole_rows};
    reads = 0;
    const std::string small = kit::whole_table(names, cols, 100, lim);
    const int small_reads = reads;
    reads = 0;
    EXPECT_EQ(kit::whole_table(names, cols, std::numeric_limits<int>::max(), lim), small);
    EXPECT_LE(reads, small_reads);
    EXPECT_LT(reads, 2 * 100);
  }
}

TEST_F(Separators, CurrentContentsAreUsedAndBoundedByTheirArrays) {
  const char *names[] = {"A", "B"};
  const auto cols = cells_of({"x", "y"});
  std::memcpy(fun_v_tag, "|", 2);
  std::memcpy(fun_id_tag, "#", 2);
  EXPECT_EQ(kit::whole_table(names, cols, 2, kit::kTableLimits), "A|B#x|y#x|y");
  // A separator without its NUL is read to the end of its array only.
  std::memcpy(fun_tag, "@@@@@@", sizeof fun_tag);
  EXPECT_EQ(kit::separator(fun_tag), "@@@@@@");
  std::memcpy(fun_id_tag, "$$$$", sizeof fun_id_tag);
  EXPECT_EQ(kit::separator(fun_id_tag), "$$$$");
}

}  // namespace
