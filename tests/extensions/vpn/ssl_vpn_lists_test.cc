/*
 * Checks the SSL VPN handlers by the exact store reads and writes that each call causes. A column
 * takes its row from devorvo_SSLVPN_Member and not from the instance path, so a test sets that
 * selector before it calls a column. A column set writes a row mark, the column's item at base
 * plus row, and the apply flag last. The fixture's set_i, set_t and reads_of empty the journal
 * before the call, so a comparison covers one call while stored values carry over to later steps.
 */
#include <string>
#include <vector>

#include "tunnel_fixture.h"

namespace {

using namespace tunnel_test;

constexpr std::uint32_t kApply = 0x809c0000;
// Each list has 64 mark items, one per selector row 0 to 63: 0x2022c0 + 64 is 0x202300, where the
// next list begins.
constexpr std::uint32_t kAppMarks = 0x2022c0, kSubnetMarks = 0x202300, kUserMarks = 0x202340;

using SslVpn = Tunnels;

TEST_F(SslVpn, SelectorKeepsTheValueNegativeAsZeroAndRefusesPastRow63) {
  EXPECT_EQ(int_of(devorvo_SSLVPN_Member), 0);
  struct {
    int v, rc, kept;
  } cases[] = {{2, 0, 2}, {-3, 0, 0}, {63, 0, 63}, {64, -1, 63}, {INT32_MAX, -1, 63}, {INT32_MIN, 0, 0}};
  for (const auto &c : cases) {
    // The selector causes no store write, whether the value is taken or refused.
    EXPECT_TRUE(set_i(devorvo_SSLVPN_Member, c.v, {}, c.rc).empty()) << c.v;
    EXPECT_EQ(int_of(devorvo_SSLVPN_Member), c.kept) << c.v;
  }
  // Column calls only read it, whatever their instance path.
  set_int(devorvo_SSLVPN_Member, 5);
  set_text(devorvo_SSLVPN_ESubnetName, "a", {1});
  // Paths 1 and 9 both land on selected row 5, item 0x9c2100 + 5, so the second text replaces the
  // first.
  set_text(devorvo_SSLVPN_ESubnetName, "b", {9});
  EXPECT_EQ(int_of(devorvo_SSLVPN_Member), 5);
  EXPECT_EQ(item_text(0x9c2105), "b");
}

TEST_F(SslVpn, ApplicationAndSubnetColumns) {
  enum Kind { kInt, kText, kAddress };
  struct Case {
    const char *name;
    tr_param_fn fn;
    std::uint32_t base, marks;
    Kind kind;
    // The codes differ between text columns, and between the write and the read of one column, so
    // they are listed per case. Integers and addresses keep the defaults, which their branches
    // below do not use.
    int text_write_code = 0, text_read_code = 0;
  } cases[] = {
      {"ESubnetName", devorvo_SSLVPN_ESubnetName, 0x9c2100, kSubnetMarks, kText, 4, 4},
      {"SubnetIP", devorvo_SSLVPN_SubnetIP, 0x9c2200, kSubnetMarks, kAddress},
      {"SubnetMask", devorvo_SSLVPN_SubnetMask, 0x9c2300, kSubnetMarks, kAddress},
      {"ApplicationEnable", devorvo_SSLVPN_ApplicationEnable, 0x9c0600, kAppMarks, kInt},
      {"ApplicationName", devorvo_SSLVPN_ApplicationName, 0x9c0700, kAppMarks, kText, 0, 1},
      {"ServiceType", devorvo_SSLVPN_ServiceType, 0x9c0800, kAppMarks, kInt},
      {"ServerIPAddress", devorvo_SSLVPN_ServerIPAddress, 0x9c0900, kAppMarks, kAddress},
      {"ServerPort", devorvo_SSLVPN_ServerPort, 0x9c0a00, kAppMarks, kInt},
      {"ScreenSize", devorvo_SSLVPN_ScreenSize, 0x9c0c00, kAppMarks, kInt},
  };
  for (const auto &c : cases)
    for (int m : {0, 2, 63}) {
      SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(m));
      set_int(devorvo_SSLVPN_Member, m);
      std::uint32_t item = c.base + static_cast<std::uint32_t>(m);
      // The mark holds the row number counted from 1, at an offset counted from 0: row 2 puts 3
      // into marks + 2.
      Write mark = raw(c.marks + static_cast<std::uint32_t>(m), m + 1);
      std::vector<Read> read;
      switch (c.kind) {
        case kInt:
          // A negative value is stored and read back as it is; these integer columns apply no
          // range of their own.
          EXPECT_EQ(set_i(c.fn, -9, {1}), (std::vector<Write>{mark, raw(item, -9), flag(kApply)}));
          EXPECT_EQ(int_of(c.fn), -9);
          read = {{item, 4, 1}};
          break;
        case kText:
          EXPECT_EQ(set_t(c.fn, "name", {1}),
                    (std::vector<Write>{mark, text_write(item, "name", c.text_write_code), flag(kApply)}));
          EXPECT_EQ(text_of(c.fn), "name");
          read = {{item, 200, c.text_read_code}};
          break;
        case kAddress:
          EXPECT_EQ(set_t(c.fn, "192.168.1.0", {1}),
                    (std::vector<Write>{mark, ip_write(item, 192, 168, 1, 0), flag(kApply)}));
          EXPECT_EQ(text_of(c.fn), "192.168.1.0");
          // An address is held as four raw bytes, so the dotted text is built from them on
          // reading.
          read = {{item, 4, 1}};
          break;
      }
      // The path names instance 7, yet the read must still go to the selected row m.
      EXPECT_EQ(reads_of(c.fn, {7}), read);
    }
  set_int(devorvo_SSLVPN_Member, 1);
  // Missing or empty parts become 0, a fifth part is dropped, and a part above 255 keeps its low
  // byte: 300 - 256 = 44.
  struct {
    const char *text, *answer;
  } dotted[] = {
      {"255.255.255", "255.255.255.0"}, {"10.0.0.1.7", "10.0.0.1"}, {"1.2.3.300", "1.2.3.44"}, {"..", "0.0.0.0"}};
  for (const auto &d : dotted) {
    set_t(devorvo_SSLVPN_SubnetMask, d.text);
    EXPECT_EQ(text_of(devorvo_SSLVPN_SubnetMask), d.answer) << d.text;
  }
  // The text field is 200 bytes with its terminator, so 199 characters remain.
  set_t(devorvo_SSLVPN_ApplicationName, std::string(250, 'n'));
  EXPECT_EQ(item_text(0x9c0701), std::string(199, 'n'));
}

// User rows are marked with the name text instead of a row number, so every user column set has to
// rewrite the mark with the current name.
TEST_F(SslVpn, UserColumnsMarkTheRowWithTheUserName) {
  set_int(devorvo_SSLVPN_Member, 3);
  // A type set on a row without a name marks it with the empty text.
  EXPECT_EQ(set_i(devorvo_SSLVPN_UserType, 2),
            (std::vector<Write>{text_write(kUserMarks + 3, "", 4), raw(0x9d1143, 2), flag(kApply)}));
  EXPECT_EQ(reads_of(devorvo_SSLVPN_UserType), (std::vector<Read>{{0x9d1143, 4, 1}}));
  // Here the name item is written before the mark, the reverse of the other columns.
  EXPECT_EQ(set_t(devorvo_SSLVPN_UserName, "bob"),
            (std::vector<Write>{text_write(0x9d1103, "bob", 0), text_write(kUserMarks + 3, "bob", 4), flag(kApply)}));
  EXPECT_EQ(reads_of(devorvo_SSLVPN_UserName), (std::vector<Read>{{0x9d1103, 200, 4}}));
  EXPECT_EQ(text_of(devorvo_SSLVPN_UserName), "bob");
  clear_journal();
  EXPECT_EQ(set_int(devorvo_SSLVPN_UserEnable, 1), 0);
  auto j = journal();
  ASSERT_FALSE(j.empty());
  // The enable setter has to fetch the stored name first, because the mark is made from it. That
  // read uses code 1, while the name getter uses 4.
  EXPECT_EQ(j[0].op, "read");
  EXPECT_EQ((Read{j[0].csid, j[0].len, j[0].code}), (Read{0x9d1103, 200, 1}));
  EXPECT_EQ(as_writes(j), (std::vector<Write>{text_write(kUserMarks + 3, "bob", 4), raw(0x9d1163, 1), flag(kApply)}));
  EXPECT_EQ(item_text(kUserMarks + 3), "bob");
  EXPECT_EQ(int_of(devorvo_SSLVPN_UserEnable), 1);
}

TEST_F(SslVpn, UserRowsEndAtRow31) {
  set_int(devorvo_SSLVPN_Member, 31);
  EXPECT_EQ(set_t(devorvo_SSLVPN_UserName, "last").size(), 3u);
  EXPECT_EQ(set_i(devorvo_SSLVPN_UserType, 1).back(), flag(kApply));
  // Row 31 is the last of 32 user types: 0x9d1140 + 31 = 0x9d115f.
  EXPECT_EQ(item_int(0x9d115f), 1);
  // The selector accepts both rows, so the refusal has to come from the user columns themselves.
  for (int m : {32, 63}) {
    SCOPED_TRACE(m);
    set_int(devorvo_SSLVPN_Member, m);
    expect_refused(devorvo_SSLVPN_UserName, {}, true);
    expect_refused(devorvo_SSLVPN_UserType, {}, false);
    expect_refused(devorvo_SSLVPN_UserEnable, {}, false);
    // The longer lists still reach the row.
    EXPECT_EQ(set_i(devorvo_SSLVPN_ServerPort, 443).size(), 3u);
  }
  // Row 32's user type would be row 0's user enable.
  EXPECT_FALSE(has_item(0x9d1160));
}

}  // namespace
