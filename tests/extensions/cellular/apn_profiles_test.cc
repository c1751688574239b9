/*
 * Pins down which store items the handlers for access point names, credentials, authentication and
 * dial profiles reach. Some handlers take no index, some take a modem index of 1 or 2, and the
 * "aa" handlers take a WAN and an access point and derive their items from stored values. A set
 * writes its item and then raises flags, the IPv6 one last, except for the plain APN, which raises
 * none. Writes are compared in order, starting from an emptied journal.
 */
#include <string>
#include <vector>

#include "cellular_fixture.h"

namespace {

using namespace cell_test;
using ApnProfiles = CellDevice;

constexpr unsigned kIpv6Apply = 0x80900010;
// A value N from 1 to 16 picks a row of group 0xbc for WANs from 2 up. With 0 the module's own
// items are used, and WAN 1 ignores the selector.
constexpr unsigned kRowSelector = 0x300199;

Write flag1(unsigned csid) { return w1(csid, 1); }

TEST_F(ApnProfiles, PlainApnAnswers109AndWritesOnlyTheText) {
  // A successful set answers 109 here, not 0, and raises no flag, unlike the indexed dev181_aAPN,
  // which stores into the same item.
  EXPECT_EQ(set_text(dev181_APN, "internet"), 109);
  EXPECT_EQ(written(), (std::vector<Write>{text_write(0x1e2030, "internet")}));
  clear_journal();
  EXPECT_EQ(get(dev181_APN).text, "internet");
  EXPECT_EQ(reads(), (std::vector<Read>{{0x1e2030, 256, 4}}));
  // Cut to the 256-byte field.
  EXPECT_EQ(set_text(dev181_APN, std::string(300, 'a')), 109);
  // One byte of the field goes to the terminator, so 255 of the 300 characters remain.
  EXPECT_EQ(get(dev181_APN).text, std::string(255, 'a'));
}

// Modem 2 uses the item and the flag one above those of modem 1. Dial profile texts map "0" to 0
// and "1" to 1, and "5" and the empty text to 2; the 0 is written with code 0x8000, the others
// with code 1.
TEST_F(ApnProfiles, ModemSettingsWriteTheModemsItemsAndFlags) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    int modem;  // 0: plain
    const char *value;
    std::vector<Write> writes;
  } cases[] = {
      {"aAPN 1", dev181_aAPN, 1, "apn1",
       {flag1(0x1e2160), text_write(0x1e2030, "apn1"), flag1(0x8001018d), flag1(kIpv6Apply)}},
      {"aAPN 2", dev181_aAPN, 2, "apn2",
       {flag1(0x1e2161), text_write(0x1e2031, "apn2"), flag1(0x8001018e), flag1(kIpv6Apply)}},
      {"M3GUserName", dev181_M3GUserName, 0, "user", {text_write(0x1e2010, "user"), flag1(0x8001018d), flag1(kIpv6Apply)}},
      {"M3GPassword", dev181_M3GPassword, 0, "pw", {text_write(0x1e2020, "pw"), flag1(0x8001018d), flag1(kIpv6Apply)}},
      {"aM3GUserName 2", dev181_aM3GUserName, 2, "user2",
       {text_write(0x1e2011, "user2"), flag1(0x8001018e), flag1(kIpv6Apply)}},
      {"aM3GPassword 2", dev181_aM3GPassword, 2, "pw2",
       {text_write(0x1e2021, "pw2"), flag1(0x8001018e), flag1(kIpv6Apply)}},
      {"DialProfile 0", dev181_Cell_I_DialProfile, 0, "0",
       {int_write(0x1e2160, 0, 0x8000), flag1(0x8001018d), flag1(kIpv6Apply)}},
      {"DialProfile 1", dev181_Cell_I_DialProfile, 0, "1", {w1(0x1e2160, 1), flag1(0x8001018d), flag1(kIpv6Apply)}},
      {"DialProfile 5", dev181_Cell_I_DialProfile, 0, "5", {w1(0x1e2160, 2), flag1(0x8001018d), flag1(kIpv6Apply)}},
      {"aDialProfile 2", dev181_Cell_I_aDialProfile, 2, "", {w1(0x1e2161, 2), flag1(0x8001018e), flag1(kIpv6Apply)}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    // Handlers without an index are given 2 on purpose: they must ignore it and still write the
    // items of modem 1.
    std::vector<int> path = c.modem ? std::vector<int>{c.modem} : std::vector<int>{2};
    EXPECT_EQ(set_text(c.fn, c.value, path), 0);
    EXPECT_EQ(written(), c.writes);
    clear_journal();
    // Index 3 names no modem. The indexed handlers refuse it before any store call, while the
    // plain ones still succeed.
    EXPECT_EQ(set_text(c.fn, c.value, {3}), c.modem ? -1 : 0);
    if (c.modem) {
      EXPECT_TRUE(journal().empty());
    }
  }
  // Gets: the stored text, the dial-profile code as "%d", passwords empty.
  seed_text(0x1e2011, "user2");
  seed_text(0x1e2020, "secret");
  seed_text(0x1e2021, "secret");
  // Replaces the 2 that the last case of the loop stored in this item.
  seed_int(0x1e2161, 1, 1);
  EXPECT_EQ(get(dev181_aM3GUserName, {2}).text, "user2");
  EXPECT_EQ(get(dev181_Cell_I_aDialProfile, {2}).text, "1");
  // The last case used a new store and wrote only for modem 2, so this item is unset and reads as
  // 0.
  EXPECT_EQ(get(dev181_Cell_I_DialProfile).text, "0");
  clear_journal();
  EXPECT_EQ(get(dev181_M3GPassword).text, "");
  EXPECT_EQ(get(dev181_aM3GPassword, {2}).text, "");
  // The seeded secrets are not even read from the store.
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(get(dev181_aAPN, {0}).rc, -1);
}

// The "aa" selection: WAN n, access point p, physical type T, row selector
// N, SIM preference S of the module, the first bank's text; -1: unset.
struct Selection {
  int n, p, t, rows, pref;
  const char *bank1;  // nullptr: not seeded
  int rc;
  // The expected APN item, the dial-profile item set to 1 ahead of it, and the flag raised after
  // it. Refused rows leave all three 0.
  unsigned item, dial, flag;  // dial 0: none
};
// With T stored, the flag of each accepted row is 0x8001017f + T + (p - 1): T 14 with p 2 gives
// 0x8001018e, T 99 with p 1 gives 0x800101e2. The module's items move up by one for T 15 and by
// one for p 2, which is why T 15 with p 2 is refused. S other than 0 switches from 0x1e2030 to
// 0x1e4010.
const Selection kSelections[] = {
    // Single- and dual-SIM items, moved by the module and the access point.
    {1, 1, -1, -1, 0, nullptr, 0, 0x1e2030, 0x1e2160, 0x8001018d},
    {2, 1, 15, 0, 0, nullptr, 0, 0x1e2031, 0x1e2161, 0x8001018e},
    {2, 1, 15, 0, 3, nullptr, 0, 0x1e4011, 0x1e4181, 0x8001018e},
    {1, 2, 14, 0, 0, nullptr, 0, 0x1e2031, 0x1e2161, 0x8001018e},
    {3, 2, 14, 0, 1, nullptr, 0, 0x1e4011, 0x1e4181, 0x8001018e},
    {4, 1, 99, 0, 0, nullptr, 0, 0x1e2030, 0x1e2160, 0x800101e2},
    // The rows of group 0xbc: WAN 2 and above, first bank unless it is empty.
    {2, 1, 14, 3, 0, "first", 0, 0xbc0112, 0, 0x8001018d},
    {2, 1, 14, 3, 2, "", 0, 0xbc0212, 0, 0x8001018d},
    {2, 2, 14, 3, 0, nullptr, 0, 0xbc0212, 0, 0x8001018e},
    {5, 1, 15, 16, 0, "first", 0, 0xbc011f, 0, 0x8001018e},
    {1, 1, 14, 3, 0, "first", 0, 0x1e2030, 0x1e2160, 0x8001018d},
    {1, 1, 14, 17, 0, nullptr, 0, 0x1e2030, 0x1e2160, 0x8001018d},
    // Refused: no access point, past the module's two items, row 17, no WAN row.
    {2, 0, 14, 0, 0, nullptr, -1, 0, 0, 0},
    {2, 2, 15, 0, 0, nullptr, -1, 0, 0, 0},
    {2, 3, 14, 0, 0, nullptr, -1, 0, 0, 0},
    {2, 1, 14, 17, 0, nullptr, -1, 0, 0, 0},
    {0, 1, 14, 0, 0, nullptr, -1, 0, 0, 0},
    {17, 1, 14, 0, 0, nullptr, -1, 0, 0, 0},
    // Refused: T and p name no interface's flag (0x80010190 is the interface
    // name of T 1, 0x800101e3 past the primary's sum).
    {2, 2, 16, 3, 0, nullptr, -1, 0, 0, 0},
    {2, 1, 17, 3, 0, nullptr, -1, 0, 0, 0},
    {2, 2, 99, 3, 0, nullptr, -1, 0, 0, 0},
    {2, 1, 1000, 3, 0, nullptr, -1, 0, 0, 0},
};

class ApnSelection : public CellDevice {
 public:
  // Builds the stored state of one row in a new store, so nothing carries over from the row
  // before. WANs outside 1 to 16 get no type item, as the address would fall outside the sixteen.
  void prepare(const Selection &c) {
    fresh();
    if (c.n >= 1 && c.n <= 16 && c.t >= 0) seed_int(0x10600 + c.n - 1, c.t, 1);
    if (c.rows >= 0) seed_int(kRowSelector, c.rows, 1);
    seed_int(0x1e4000 + (c.t == 15 ? 1 : 0), c.pref, 1);
    // The APN and the user name choose their bank separately, so both first banks are seeded. Row
    // 0 must be kept out, as N - 1 would address the item before the table.
    if (c.bank1 && c.rows > 0) {
      seed_text(0xbc0110 + c.rows - 1, c.bank1);
      seed_text(0xbc0130 + c.rows - 1, c.bank1);
    }
    clear_journal();
  }
};

TEST_F(ApnSelection, ApnTableGivesItemDialItemAndFlag) {
  for (const auto &c : kSelections) {
    SCOPED_TRACE(::testing::Message() << "n " << c.n << " p " << c.p << " T " << c.t << " N " << c.rows << " S "
                                      << c.pref);
    prepare(c);
    EXPECT_EQ(set_text(dev181_aaAPN, "apn.example", {c.n, c.p}), c.rc);
    if (c.rc) {
      EXPECT_TRUE(written().empty());
      // A refused selection fails for the get as well, and the caller's value stays as it was.
      auto a = get(dev181_aaAPN, {c.n, c.p});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      continue;
    }
    std::vector<Write> want;
    if (c.dial) want.push_back(flag1(c.dial));
    want.push_back(text_write(c.item, "apn.example"));
    want.push_back(flag1(c.flag));
    want.push_back(flag1(kIpv6Apply));
    EXPECT_EQ(written(), want);
    EXPECT_EQ(get(dev181_aaAPN, {c.n, c.p}).text, "apn.example");

    // The user name follows the same rule, without a dial-profile item.
    prepare(c);
    ASSERT_EQ(set_text(dev181_aaM3GUserName, "user", {c.n, c.p}), 0);
    // The position within the table is kept and only the base changes: 0x1e2031 becomes 0x1e2011,
    // 0x1e4011 becomes 0x1e40d1, and row item 0xbc0112 becomes 0xbc0132. The two conditions below
    // replace this first result for the other tables.
    unsigned user_item = c.item - 0x1e2030 + 0x1e2010;
    if (c.item >= 0x1e4000 && c.item < 0x1e5000) user_item = c.item - 0x1e4010 + 0x1e40d0;
    if (c.item >= 0xbc0000) user_item = c.item + 0x20;
    EXPECT_EQ(written(), (std::vector<Write>{text_write(user_item, "user"), flag1(c.flag), flag1(kIpv6Apply)}));
  }
}

TEST_F(ApnSelection, ReadsTypeRowSelectorAndPreferenceFirst) {
  seed_int(0x10601, 15, 1);
  seed_int(kRowSelector, 2, 1);
  seed_text(0xbc0131, "row user");
  clear_journal();
  EXPECT_EQ(get(dev181_aaM3GUserName, {2, 1}).text, "row user");
  // The preference is read even though a row is used in the end. The row's text is read twice:
  // once to see whether the first bank is empty, once for the answer.
  EXPECT_EQ(reads(), (std::vector<Read>{{0x10601, 4, 1}, {kRowSelector, 4, 1}, {0x1e4001, 4, 1}, {0xbc0131, 256, 4},
                                        {0xbc0131, 256, 4}}));
  // The password answers empty whatever is stored.
  seed_text(0xbc0141, "secret");
  EXPECT_EQ(get(dev181_aaM3GPassword, {2, 1}).text, "");
  EXPECT_EQ(get(dev181_aaM3GPassword, {2, 0}).rc, -1);
  clear_journal();
  // The first bank holds "secret" and is not empty, so the set stays in it: N 2 gives 0xbc0140 +
  // 1.
  ASSERT_EQ(set_text(dev181_aaM3GPassword, "pw", {2, 1}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{text_write(0xbc0141, "pw"), flag1(0x8001018e), flag1(kIpv6Apply)}));
}

// The names are matched with their case, and any other text in the table stores 2. In the other
// direction codes other than 0 and 1 read as "CHAP".
TEST_F(ApnSelection, AuthenticationCodesAndBanks) {
  struct Case {
    const char *text;
    int code;
  } sets[] = {{"AUTO", 0}, {"PAP", 1}, {"CHAP", 2}, {"auto", 2}, {"pap", 2}, {"", 2}};
  for (const auto &c : sets) {
    clear_journal();
    ASSERT_EQ(set_text(dev181_aaM3GAuth, c.text, {1, 1}), 0);
    // AUTO is stored as 0 with code 1, unlike dial profile 0, which uses code 0x8000.
    EXPECT_EQ(written(), (std::vector<Write>{w1(0x1e20f0, c.code), flag1(0x8001018d), flag1(kIpv6Apply)})) << c.text;
  }
  struct Get {
    int code;
    const char *text;
  } gets[] = {{0, "AUTO"}, {1, "PAP"}, {2, "CHAP"}, {7, "CHAP"}, {-1, "CHAP"}};
  for (const auto &g : gets) {
    seed_int(0x1e20f1, g.code, 1);
    EXPECT_EQ(get(dev181_aaM3GAuth, {1, 2}).text, g.text);
  }
  // Rows: a first bank that reads negative with code 2 gives way to the second.
  seed_int(0x10601, 14, 1);
  seed_int(kRowSelector, 4, 1);
  clear_journal();
  ASSERT_EQ(set_text(dev181_aaM3GAuth, "PAP", {2, 1}), 0);
  // Row 4 is 0xbc0150 + 3. It was never stored, so the set moves on to 0xbc0253 in the second
  // bank.
  EXPECT_EQ(reads(), (std::vector<Read>{{0x10601, 4, 1}, {kRowSelector, 4, 1}, {0x1e4000, 4, 1}, {0xbc0153, 4, 2}}));
  EXPECT_EQ(written(), (std::vector<Write>{w1(0xbc0253, 1), flag1(0x8001018d), flag1(kIpv6Apply)}));
  // A stored 0 is enough to keep the first bank, although it stands for "AUTO".
  seed_int(0xbc0153, 0, 1);
  clear_journal();
  ASSERT_EQ(set_text(dev181_aaM3GAuth, "CHAP", {2, 1}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w1(0xbc0153, 2), flag1(0x8001018d), flag1(kIpv6Apply)}));
  EXPECT_EQ(get(dev181_aaM3GAuth, {2, 1}).text, "CHAP");
  EXPECT_EQ(get(dev181_aaM3GAuth, {2, 3}).text, "CHAP");  // p does not move a row
}

}  // namespace
