/*
 * Checks handlers that store a setting and then write 1 to one of two apply items, in that order,
 * so the new value is in place when the flag goes up. Most tests set through a handler, compare
 * the ordered writes and read the value back. The table row or, for three handlers, the SIM in use
 * decides which item is touched. A few handlers are constant or read-only, and one can be written
 * but not read back.
 */
#include <string>
#include <vector>

#include "cellular_fixture.h"

namespace {

using namespace cell_test;
using MobileApplication = CellDevice;

constexpr unsigned kMobileApply = 0x801e7fd0;
// The mode, network and roaming setters in interface_status_test.cc write to this same item.
constexpr unsigned kRemoteApply = 0x801e0c01;

// Handlers over one item: a set stores (int code 0, text with its NUL, code
// 4) and raises the flag with code 0; a get answers the item.
struct Setting {
  const char *name;
  tr_param_fn fn;
  int instance;  // 0: none
  // For a handler with rows this is the table's first item plus row - 1: FromPhoneNumber 3 is
  // 0x1e3000 + 2 = 0x1e3002, and its last row, 512, is 0x1e31ff.
  unsigned item;
  unsigned flag;
  bool text;
};
const Setting kSettings[] = {
    {"SMSEnable", devorvo_MA_SMSEnable, 0, 0x1e24a1, kMobileApply, false},
    {"FromPhoneNumber 3", devorvo_MA_FromPhoneNumber, 3, 0x1e3002, kMobileApply, true},
    {"FromPhoneNumber 512", devorvo_MA_FromPhoneNumber, 512, 0x1e31ff, kMobileApply, true},
    {"Destination 1", devorvo_MA_Destination, 1, 0x1e3400, kMobileApply, true},
    {"AlertEnable 2", devorvo_MA_AlertEnable, 2, 0x1e3601, kMobileApply, false},
    {"ProfileName 1", devorvo_MA_ProfileName, 1, 0x1e2900, kMobileApply, true},
    {"USSDCommand 32", devorvo_MA_USSDCommand, 32, 0x1e2b1f, kMobileApply, true},
    {"Comments 5", devorvo_MA_Comments, 5, 0x1e2d04, kMobileApply, true},
    {"RemoteManagSMSEn", devorvo_MA_RemoteManagSMSEn, 0, 0x1e2540, kRemoteApply, false},
    {"DelRemoteManagSMS", devorvo_MA_DelRemoteManagSMS, 0, 0x1e2541, kRemoteApply, false},
    {"CommandSetStatusEn", devorvo_MA_CommandSetStatusEn, 0, 0x1e2543, kRemoteApply, false},
    {"ConnectEn", devorvo_MA_ConnectEn, 0, 0x1e2544, kRemoteApply, false},
    {"DisconnectEn", devorvo_MA_DisconnectEn, 0, 0x1e2545, kRemoteApply, false},
    {"ReconnectEn", devorvo_MA_ReconnectEn, 0, 0x1e2546, kRemoteApply, false},
    {"RebootEn", devorvo_MA_RebootEn, 0, 0x1e2547, kRemoteApply, false},
    {"WANLinkUpEn", devorvo_MA_WANLinkUpEn, 0, 0x1e2548, kRemoteApply, false},
    {"WANLinkDownEn", devorvo_MA_WANLinkDownEn, 0, 0x1e2549, kRemoteApply, false},
    {"AccessControlEn", devorvo_MA_AccessControlEn, 0, 0x1e254c, kRemoteApply, false},
    {"Phone1", devorvo_MA_Phone1, 0, 0x1e2550, kRemoteApply, true},
    {"Phone2", devorvo_MA_Phone2, 0, 0x1e2551, kRemoteApply, true},
    {"Phone3Manage", devorvo_MA_Phone3Manage, 0, 0x1e2562, kRemoteApply, false},
    {"Phone4Noti", devorvo_MA_Phone4Noti, 0, 0x1e2573, kRemoteApply, false},
    {"Phone5", devorvo_MA_Phone5, 0, 0x1e2554, kRemoteApply, true},
    {"Phone5Manage", devorvo_MA_Phone5Manage, 0, 0x1e2564, kRemoteApply, false},
    {"Phone5Noti", devorvo_MA_Phone5Noti, 0, 0x1e2574, kRemoteApply, false},
};

TEST_F(MobileApplication, SettingsStoreTheirItemThenRaiseTheFlag) {
  for (const auto &s : kSettings) {
    SCOPED_TRACE(s.name);
    fresh();
    // Handlers without rows get a 9 in the path, which they must ignore.
    std::vector<int> path = {s.instance ? s.instance : 9};
    if (s.text) {
      ASSERT_EQ(set_text(s.fn, "+15550100", path), 0);
      EXPECT_EQ(written(), (std::vector<Write>{text_write(s.item, "+15550100"), w0(s.flag, 1)}));
      clear_journal();
      EXPECT_EQ(get(s.fn, path).text, "+15550100");
      EXPECT_EQ(reads(), (std::vector<Read>{{s.item, 256, 4}}));
    } else {
      ASSERT_EQ(set_int(s.fn, -7, path), 0);  // stored unchanged, no clamp
      // Integers are written with code 0 but read with code 1 below; texts use code 4 both ways.
      EXPECT_EQ(written(), (std::vector<Write>{w0(s.item, -7), w0(s.flag, 1)}));
      clear_journal();
      EXPECT_EQ(get(s.fn, path).value, -7);
      EXPECT_EQ(reads(), (std::vector<Read>{{s.item, 4, 1}}));
    }
  }
}

TEST_F(MobileApplication, RowsOutsideTheirTableAreRefused) {
  // The bounds keep one table from running into the next. Row 513 of FromPhoneNumber would be
  // 0x1e3200, the first item of AlertApproach, and row -1 of Destination would be 0x1e33fe, inside
  // that same table. The small tables end at row 32, so 33 is refused there.
  struct Case {
    tr_param_fn fn;
    int row;
  } cases[] = {
      {devorvo_MA_FromPhoneNumber, 0},   {devorvo_MA_FromPhoneNumber, 513}, {devorvo_MA_AlertApproach, 513},
      {devorvo_MA_Destination, -1},      {devorvo_MA_AlertEnable, 513},     {devorvo_MA_ProfileName, 33},
      {devorvo_MA_USSDCommand, 0},       {devorvo_MA_Comments, 33},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(set_text(c.fn, "1", {c.row}), -1);
    auto a = get(c.fn, {c.row});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
  }
  EXPECT_TRUE(journal().empty());
}

TEST_F(MobileApplication, AlertApproachCodes) {
  // A set takes the label or its digit and stores 0 for anything else, so "by syslog", "3" and the
  // empty text end up as "Auto-forward" without an error. Row 4 maps to item 0x1e3203.
  struct Case {
    const char *text;
    int code;
  } sets[] = {{"Auto-forward", 0}, {"0", 0}, {"By Email", 1}, {"1", 1}, {"By Syslog", 2},
              {"2", 2},            {"by syslog", 0}, {"3", 0}, {"", 0}};
  for (const auto &c : sets) {
    clear_journal();
    ASSERT_EQ(set_text(devorvo_MA_AlertApproach, c.text, {4}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{w0(0x1e3203, c.code), w0(kMobileApply, 1)})) << c.text;
  }
  struct Get {
    int code;
    const char *text;
  } gets[] = {{0, "Auto-forward"}, {1, "By Email"}, {2, "By Syslog"}, {7, ""}};
  for (const auto &g : gets) {
    seed_int(0x1e3203, g.code, 0);
    clear_journal();
    EXPECT_EQ(get(devorvo_MA_AlertApproach, {4}).text, g.text);
    EXPECT_EQ(reads(), (std::vector<Read>{{0x1e3203, 4, 2}}));
  }
  // Row 5 is item 0x1e3204. Unset is not the same as a stored 0, which would answer
  // "Auto-forward".
  EXPECT_EQ(get(devorvo_MA_AlertApproach, {5}).text, "");  // unset
}

TEST_F(MobileApplication, TheSimInUseChoosesTheItem) {
  struct Handler {
    tr_param_fn fn;
    // sim_a is used when the current-SIM item holds 1; 2 and 0 both lead to sim_b.
    unsigned sim_a, sim_b;
    const char *text;
    int code;
  } handlers[] = {
      {devorvo_MA_NetworkType, 0x1e7070, 0x1e7080, "LTE Only", 5},
      {devorvo_MA_BandSelect, 0x1e7020, 0x1e7030, "Manual", 1},
      {devorvo_MA_ScanApproach, 0x1e7090, 0x1e70a0, "Manual", 1},
  };
  for (const auto &h : handlers) {
    SCOPED_TRACE(h.text);
    for (int sim : {1, 2, 0}) {
      fresh();
      seed_int(0x801e7560, sim, 1);
      clear_journal();
      unsigned item = sim == 1 ? h.sim_a : h.sim_b;
      // The set passes path 2 and the get below names no path, yet both reach the same item, so
      // the path has no say here.
      ASSERT_EQ(set_text(h.fn, h.text, {2}), 0);
      EXPECT_EQ(reads(), (std::vector<Read>{{0x801e7560, 4, 1}}));
      EXPECT_EQ(written(), (std::vector<Write>{w0(item, h.code), w0(kMobileApply, 1)}));
      EXPECT_EQ(get(h.fn).text, h.text);
    }
  }
  // Texts outside the tables store 0; letter case counts.
  for (const char *t : {"lte only", "Other", ""}) {
    clear_journal();
    ASSERT_EQ(set_text(devorvo_MA_NetworkType, t), 0);
    // The loop above ended with the SIM item at 0, so the sim_b items apply from here on, 0x1e7080
    // for NetworkType.
    EXPECT_EQ(written(), (std::vector<Write>{w0(0x1e7080, 0), w0(kMobileApply, 1)})) << t;
    ASSERT_EQ(set_text(devorvo_MA_BandSelect, t), 0);
    EXPECT_EQ(get(devorvo_MA_BandSelect).text, "Auto");
  }
  const char *types[] = {"Auto", "2G Only", "2G prefer", "3G Only", "3G prefer", "LTE Only"};
  for (int code = 0; code < 6; ++code) {
    seed_int(0x1e7080, code, 0);
    EXPECT_EQ(get(devorvo_MA_NetworkType).text, types[code]);
  }
  // 6 is one past the table and answers an empty text, as does 2 for ScanApproach below.
  seed_int(0x1e7080, 6, 0);
  EXPECT_EQ(get(devorvo_MA_NetworkType).text, "");
  seed_int(0x1e70a0, 2, 0);
  EXPECT_EQ(get(devorvo_MA_ScanApproach).text, "");
}

TEST_F(MobileApplication, ReadOnlyAndSecretHandlers) {
  EXPECT_EQ(get(devorvo_MA_SMSStorage).text, "SIM Card Only");
  EXPECT_EQ(get(devorvo_MA_BandList).text, "2G,3G,LTE");
  seed_text(0x801e2321, "Balance 12.00");
  EXPECT_EQ(get(devorvo_MA_USSDResponse).text, "Balance 12.00");
  clear_journal();
  for (auto fn : {devorvo_MA_SMSStorage, devorvo_MA_BandList, devorvo_MA_USSDResponse})
    EXPECT_EQ(set_text(fn, "x"), -1);
  EXPECT_TRUE(journal().empty());
  // The key can be written but not read back: the get answers an empty text without reading the
  // store, although "k3y" was just stored.
  ASSERT_EQ(set_text(devorvo_MA_SecurityKey, "k3y"), 0);
  EXPECT_EQ(written(), (std::vector<Write>{text_write(0x1e2542, "k3y"), w0(kRemoteApply, 1)}));
  clear_journal();
  EXPECT_EQ(get(devorvo_MA_SecurityKey).text, "");
  EXPECT_TRUE(journal().empty());
}

}  // namespace
