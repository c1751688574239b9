// Security event logs from their log row files: words at and past their
// width, the time line forms, missing files, refused rows and sets; the
// firewall flags and the member selectors.
#include <string>

#include "status_test.h"

namespace {

using status_test::Status;
// Checks log columns in which each cell is a small file of its own, named after the column's tag
// and the row. A word column answers the first word of that file, a line column its first line,
// both limited to the width less one. The log tests walk kLogCols and build the file names with
// file_of; the word and time tests skip the kind they do not cover. The firewall flags come from
// stored items and the selectors keep an index, so their tests need no files.
class SecurityLogs : public Status {};

struct LogCol {
  tr_param_fn fn;
  const char *tag;
  // True when the cell is the first line, blanks and all; false when it is the first word.
  bool line;
  // Counts the end mark too: 5 for pf_pt leaves room for four characters.
  int width;
};
constexpr LogCol kLogCols[] = {
    {devorvo_read_AFRule, "pf_rn", false, 20},          {devorvo_read_AFportnum, "pf_pn", false, 10},
    {devorvo_read_AFprototype, "pf_pt", false, 5},      {devorvo_read_AFsrcip, "pf_sp", false, 20},
    {devorvo_read_AFdstIP, "pf_dp", false, 20},         {devorvo_read_AFtime, "pf_time", true, 20},
    {devorvo_read_ABRule, "ub_rn", false, 20},          {devorvo_read_BlockedURL, "ub_burl", false, 256},
    {devorvo_read_ABsrcip, "ub_sp", false, 20},         {devorvo_read_ABtime, "ub_time", true, 20},
    {devorvo_read_WCFAFRule, "wf_rn", false, 20},       {devorvo_read_WCFDCs, "wf_wb", false, 25},
    {devorvo_read_WCsrcip, "wf_sp", false, 20},         {devorvo_read_WCtime, "wf_time", true, 20},
    {devorvo_read_MACCAFRule, "rulen", false, 20},      {devorvo_read_BMACAddr, "macctl", false, 30},
    {devorvo_read_MCCIP, "mcc_sp", false, 20},          {devorvo_read_MCCTime, "mcc_time", true, 20},
    {devorvo_read_FAppCategory, "af_rn", false, 20},    {devorvo_read_FAppName, "af_fn", false, 40},
    {devorvo_read_FAsrcip, "af_sp", false, 20},         {devorvo_read_FAtime, "af_time", true, 20},
    {devorvo_read_DetectedIntrusion, "di", false, 30},  {devorvo_read_IPSIP, "sp", false, 20},
    {devorvo_read_IPSTime, "ftime", true, 20},
};

// Tag and row are joined directly: row 3 of pf_rn is tr_pf_rn3.
std::string file_of(const LogCol &c, int r) { return "/etc/Tessarine/tr_" + std::string(c.tag) + std::to_string(r); }

TEST_F(SecurityLogs, LogWordsAreCutAtTheirWidthLessOne) {
  for (const LogCol &c : kLogCols) {
    if (c.line) continue;
    const std::string fits(static_cast<std::size_t>(c.width - 1), 'w');
    // Blanks before the word are skipped and the next blank ends it, so "rest" must not be
    // answered.
    write_file(file_of(c, 3), "  " + fits + " rest\n");
    EXPECT_EQ(text(c.fn, {3}), fits) << c.tag;
    write_file(file_of(c, 3), fits + "XYZ\n");
    EXPECT_EQ(text(c.fn, {3}), fits) << c.tag;
    EXPECT_EQ(text(c.fn, {4}), "") << c.tag;  // no file for row 4
    // A file of nothing but blanks answers like a missing one: the empty text with return code 0.
    write_file(file_of(c, 5), " \n\t");
    EXPECT_EQ(text(c.fn, {5}), "") << c.tag;
  }
  write_file("/etc/Tessarine/tr_pf_pt3", "TCP\n");
  EXPECT_EQ(text(devorvo_read_AFprototype, {3}), "TCP");
  write_file("/etc/Tessarine/tr_pf_rn1", "Rule 7\n");
  EXPECT_EQ(text(devorvo_read_AFRule, {1}), "Rule");
}

TEST_F(SecurityLogs, LogTimeLines) {
  // The wanted texts rely on width 20, which the line columns share. 19 characters fit, so a line
  // end is kept only after 18 or fewer. An empty first line is answered as it is, where a word
  // column would skip it.
  const struct {
    const char *content, *want;
  } cases[] = {
      {"2013/04/24 13:10:11\nnext\n", "2013/04/24 13:10:11"},  // 19 characters: the line end is cut
      {"13:10:11\nnext\n", "13:10:11\n"},                      // shorter: the line end stays
      {"2013/04/24 13:10:11 extra\n", "2013/04/24 13:10:11"},
      {"no line end", "no line end"},
      {"\nsecond\n", "\n"},
      {"", ""},
  };
  for (const LogCol &c : kLogCols) {
    if (!c.line) continue;
    for (const auto &k : cases) {
      write_file(file_of(c, 12), k.content);
      EXPECT_EQ(text(c.fn, {12}), k.want) << c.tag << " " << k.content;
    }
  }
}

TEST_F(SecurityLogs, LogRowsBelowOneAndSetsAreRefused) {
  for (const LogCol &c : kLogCols) {
    // Rows 0 and -1 get files, so the refusal cannot come from a missing file.
    write_file(file_of(c, 0), "zero\n");
    write_file("/etc/Tessarine/tr_" + std::string(c.tag) + "-1", "minus\n");
    expect_refused_get(c.fn, {0});
    expect_refused_get(c.fn, {-1});
    write_file(file_of(c, 1), "one\n");
    const auto a = [&] {
      char buf[64] = "kept";
      int path[] = {1};
      // The handler is called directly because expect_refused_set does not look at the buffer
      // afterwards. Row 1 has a file, so a handler that read it before refusing would replace
      // "kept".
      EXPECT_EQ(c.fn(1, buf, path), -1);
      return std::string(buf);
    }();
    EXPECT_EQ(a, "kept") << c.tag;
  }
}

TEST_F(SecurityLogs, FirewallFlags) {
  const struct {
    tr_param_fn fn;
    unsigned item;
  } flags[] = {{devorvo_read_StealthMode, 0x15000e},
               {devorvo_read_SPI, 0x150006},
               {devorvo_read_DiscardPingWAN, 0x150005},
               {devorvo_read_RAdmManagement, 0x150001}};
  for (const auto &f : flags) {
    EXPECT_EQ(text(f.fn), "no");  // unset
    // Of the values tried just 1 means "yes"; a plain test for nonzero would fail on 2 and -1.
    for (const auto &[stored, want] : {std::pair{1, "yes"}, {2, "no"}, {0, "no"}, {-1, "no"}}) {
      seed_int(f.item, stored);
      EXPECT_EQ(text(f.fn), want) << std::hex << f.item << " " << stored;
    }
    clear_journal();
    expect_refused_set(f.fn);
    EXPECT_TRUE(journal().empty());  // a refused set reads nothing
  }
}

TEST_F(SecurityLogs, LogMemberSelectors) {
  for (tr_param_fn fn : {devorvo_pkfilter_member, devorvo_URLBlock_member, devorvo_WCF_member, devorvo_MACC_member,
                         devorvo_APP_member}) {
    EXPECT_EQ(get(fn).value, 0);
    // A set of 2 reads back as 1, as the selector keeps the index from 0.
    EXPECT_EQ(set_int(fn, 2), 0);
    const auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, 1);
  }
}

}  // namespace
