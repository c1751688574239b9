/*
 * Seeds values in an item store, calls one handler through get, set_text or set_int, and compares
 * the return code, the answer and the journal of store reads and writes. Plain handlers work on
 * modem 1 whatever path they are given, while their twins take the modem number from the path and
 * shift the item by it. Where the journal is compared after seeding, it is cleared in between, so
 * that it holds the handlers' traffic alone.
 */
#include <string>
#include <vector>

#include "cellular_fixture.h"

namespace {

using namespace cell_test;
using InterfaceStatus = CellDevice;

// A status pair: the plain handler reads the modem-1 item, the twin modem
// i's item + i - 1, with the field length and code of the journal.
struct StatusPair {
  const char *name;
  tr_param_fn plain, twin;
  unsigned item1;
  // Expected read length, which also picks the test's branch: 4 seeds and compares integers with
  // code 1, other lengths use texts with code 4.
  int len;  // 4: an integer
};
// SAT, CAT and NI read the same item; SAT differs from the other two in its length, 256 against
// 4096, so the length check is what would catch a mix-up there.
const StatusPair kStatusPairs[] = {
    {"LastChange", dev181_Cell_I_LastChange, dev181_Cell_I_aLastChange, 0x801e0101, 4},
    {"Name", dev181_Cell_I_Name, dev181_Cell_I_aName, 0x801e2201, 20},
    {"IMEI", dev181_Cell_I_IMEI, dev181_Cell_I_aIMEI, 0x801e2b81, 256},
    {"SAT", dev181_Cell_I_SAT, dev181_Cell_I_aSAT, 0x801e3e01, 256},
    {"CAT", dev181_Cell_I_CAT, dev181_Cell_I_aCAT, 0x801e3e01, 4096},
    {"NI", dev181_Cell_I_NI, dev181_Cell_I_aNI, 0x801e3e01, 4096},
    {"ANW", dev181_Cell_I_ANW, dev181_Cell_I_aANW, 0x801e5210, 4096},
    {"RSSI", dev181_Cell_I_RSSI, dev181_Cell_I_aRSSI, 0x801e5f00, 4},
};

TEST_F(InterfaceStatus, PairsReadEachModemsItem) {
  for (const auto &c : kStatusPairs) {
    SCOPED_TRACE(c.name);
    fresh();
    bool text = c.len != 4;
    for (int i = 1; i <= 2; ++i) {
      // The modems get different values, so a wrong offset shows in the answer: for RSSI, item
      // 0x801e5f00 holds 101 and 0x801e5f01 holds 102.
      if (text) seed_text(c.item1 + i - 1, "modem" + std::to_string(i));
      else seed_int(c.item1 + i - 1, 100 + i, 1);
    }
    clear_journal();
    auto plain = get(c.plain, {2});
    auto one = get(c.twin, {1});
    auto two = get(c.twin, {2});
    for (auto *a : {&plain, &one, &two}) EXPECT_EQ(a->rc, 0);
    int code = text ? 4 : 1;
    EXPECT_EQ(reads(), (std::vector<Read>{{c.item1, c.len, code}, {c.item1, c.len, code}, {c.item1 + 1, c.len, code}}));
    if (text) {
      EXPECT_EQ(plain.text, "modem1");
      EXPECT_EQ(one.text, "modem1");
      EXPECT_EQ(two.text, "modem2");
    } else {
      EXPECT_EQ(plain.value, 101);
      EXPECT_EQ(one.value, 101);
      EXPECT_EQ(two.value, 102);
    }
    // Sets are refused; a modem number outside 1 and 2 reads nothing.
    clear_journal();
    EXPECT_EQ(set_text(c.plain, "x"), -1);
    EXPECT_EQ(set_text(c.twin, "x", {1}), -1);
    // The number has to be checked before an item is read: 0 would give item1 - 1 and 3 would give
    // item1 + 2, which belong to neither modem.
    for (int bad : {0, 3, -1}) {
      auto a = get(c.twin, {bad});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
    EXPECT_TRUE(journal().empty());
  }
}

TEST_F(InterfaceStatus, TextsAreCutToTheirField) {
  seed_text(0x801e2201, std::string(40, 'n'));
  seed_text(0x801e2b81, std::string(300, 'i'));
  EXPECT_EQ(get(dev181_Cell_I_Name).text, std::string(19, 'n'));
  EXPECT_EQ(get(dev181_Cell_I_aIMEI, {1}).text, std::string(255, 'i'));
}

TEST_F(InterfaceStatus, LinkStateGivesEnableStatusAndUpstream) {
  // All three handlers derive their answer from one link code. Codes 0 and 3 give enable 0 and the
  // others here give 1, even 9 and -1, which have no text; upstream is 1 for code 2 alone. Code 4
  // is enabled yet leaves the status untouched.
  struct Case {
    int code;
    int enable;
    const char *status;  // nullptr: untouched
    int upstream;
  } cases[] = {
      {0, 0, "DISCONNECT", 0}, {1, 1, "CONNECTING", 0},     {2, 1, "CONNECT", 1},        {3, 0, "DISCONNECTING", 0},
      {4, 1, nullptr, 0},      {5, 1, "WAIT_TRAFFIC", 0},   {6, 1, "AUTH_FAIL", 0},      {7, 1, "BACKUP", 0},
      {8, 1, "NOT_INSCHEDULE", 0}, {9, 1, nullptr, 0},      {-1, 1, nullptr, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    // Just modem 2 is seeded, which leaves modem 1 unset for the plain handlers after the loop.
    seed_int(0x801e0702, c.code, 1);  // modem 2
    EXPECT_EQ(get(dev181_Cell_I_aEnable, {2}).value, c.enable);
    EXPECT_EQ(get(dev181_Cell_I_aUpstream, {2}).value, c.upstream);
    auto s = get(dev181_Cell_I_aStatus, {2});
    EXPECT_EQ(s.rc, 0);
    if (c.status) EXPECT_EQ(s.text, c.status);
    else EXPECT_TRUE(s.untouched);
  }
  // Nothing stored: the link is down.
  EXPECT_EQ(get(dev181_Cell_I_Enable).value, 0);
  EXPECT_EQ(get(dev181_Cell_I_Status).text, "DISCONNECT");
  // A set of Enable answers 0 and changes nothing; Status and Upstream refuse.
  clear_journal();
  EXPECT_EQ(set_int(dev181_Cell_I_Enable, 0), 0);
  EXPECT_EQ(set_int(dev181_Cell_I_aEnable, 1, {2}), 0);
  EXPECT_EQ(set_int(dev181_Cell_I_aEnable, 1, {3}), -1);
  EXPECT_EQ(set_text(dev181_Cell_I_Status, "CONNECT"), -1);
  EXPECT_EQ(set_int(dev181_Cell_I_aUpstream, 1, {1}), -1);
  EXPECT_TRUE(journal().empty());
}

// Handlers differ in what they do with a code that has no entry of its own: RegStatus leaves the
// buffer alone for 3, RadioMode answers "auto" for 7, RoamingStatus answers "Home" for 9, and
// APNStatus answers "success" for -2, since -1 is its failure code.
TEST_F(InterfaceStatus, ModemOneCodesAnswerTheirTexts) {
  struct Case {
    tr_param_fn fn;
    unsigned item;
    int code;
    const char *text;  // nullptr: untouched
  } cases[] = {
      {dev181_Cell_RegStatus, 0x801e1901, 0, "IDLE"},
      {dev181_Cell_RegStatus, 0x801e1901, 1, "REGISTERED"},
      {dev181_Cell_RegStatus, 0x801e1901, 2, "SEARCH"},
      {dev181_Cell_RegStatus, 0x801e1901, 3, nullptr},
      {dev181_Cell_RegStatus, 0x801e1901, 5, "ROAMING"},
      {dev181_Cell_RegStatus, 0x801e1901, 6, nullptr},
      {dev181_Cell_RoamingStatus, 0x801e1901, 5, "Roaming"},
      {dev181_Cell_RoamingStatus, 0x801e1901, 1, "Home"},
      {dev181_Cell_RoamingStatus, 0x801e1901, 9, "Home"},
      {dev181_Cell_RoamStatus, 0x801e1901, 5, "1"},
      {dev181_Cell_RoamStatus, 0x801e1901, 0, "0"},
      {dev181_Cell_RoamStatus, 0x801e1901, 4, "0"},
      {dev181_Cell_APNStatus, 0x801e7100, -1, "fail"},
      {dev181_Cell_APNStatus, 0x801e7100, 0, "success"},
      {dev181_Cell_APNStatus, 0x801e7100, -2, "success"},
      {dev181_Cell_Frenquency, 0x1e2830, 1, "2600"},
      {dev181_Cell_Frenquency, 0x1e2830, 2, "700"},
      {dev181_Cell_Frenquency, 0x1e2830, 0, "auto"},
      {dev181_Cell_RadioMode, 0x1e2150, 1, "2g only"},
      {dev181_Cell_RadioMode, 0x1e2150, 2, "3g only"},
      {dev181_Cell_RadioMode, 0x1e2150, 3, "2g first"},
      {dev181_Cell_RadioMode, 0x1e2150, 4, "3g first"},
      {dev181_Cell_RadioMode, 0x1e2150, 0, "auto"},
      {dev181_Cell_RadioMode, 0x1e2150, 5, "auto"},
      {dev181_Cell_RadioMode, 0x1e2150, 7, "auto"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " " + std::to_string(c.code));
    seed_int(c.item, c.code, 1);
    clear_journal();
    auto a = get(c.fn, {2});
    EXPECT_EQ(a.rc, 0);
    if (c.text) EXPECT_EQ(a.text, c.text);
    else EXPECT_TRUE(a.untouched);
    EXPECT_EQ(reads(), (std::vector<Read>{{c.item, 4, 1}}));
    EXPECT_EQ(set_text(c.fn, "x"), -1);
  }
}

TEST_F(InterfaceStatus, RadioAnswersWithUnitsBandAndOperator) {
  seed_int(0x801e2be0, 13, 1);
  seed_int(0x801e7e20, 11, 1);
  seed_int(0x801e5f00, 70, 1);
  // CINR prints the stored number as it is, while RSRQ and SinQuality put a minus sign in front:
  // 11 becomes "-11 dBm" and 70 becomes "-70 dBm".
  EXPECT_EQ(get(dev181_Cell_I_CINR).text, "13 dBm");
  EXPECT_EQ(get(dev181_Cell_I_RSRQ).text, "-11 dBm");
  EXPECT_EQ(get(dev181_Cell_I_SinQuality).text, "-70 dBm");
  seed_int(0x801e2be0, -4, 1);
  EXPECT_EQ(get(dev181_Cell_I_CINR).text, "-4 dBm");
  // Nothing stored: the zeroed buffer.
  EXPECT_EQ(get(dev181_Cell_I_RSRP).text, " dBm");
  EXPECT_EQ(get(dev181_Cell_I_PLMN).text, "IND velmor");
  EXPECT_EQ(get(dev181_Cell_I_ConnectedBand).text, "");

  // The RSRP field holds 64 characters; all of them and the unit are answered.
  seed_text(0x801e9010, std::string(80, '9'));
  // The answer is longer than the text it came from: 64 characters plus 4 for the unit make 68, so
  // a buffer that joins them needs 69 bytes with the NUL.
  EXPECT_EQ(get(dev181_Cell_I_RSRP).text, std::string(64, '9') + " dBm");
  seed_text(0x801e9010, "-95");
  EXPECT_EQ(get(dev181_Cell_I_RSRP).text, "-95 dBm");

  // The answer is what follows the first "Band", leading space included. In "B3 Band 7 Band 20"
  // the search stops at the first match and passes on the rest, second "Band" and all; a text
  // without the word gives an empty answer.
  struct Band {
    const char *stored, *answer;
  } bands[] = {{"LTE Band 3", " 3"}, {"Band", ""}, {"B3 Band 7 Band 20", " 7 Band 20"}, {"LTE B3", ""}};
  for (const auto &b : bands) {
    seed_text(0x801e5230, b.stored);
    EXPECT_EQ(get(dev181_Cell_I_ConnectedBand).text, b.answer) << b.stored;
  }
  seed_text(0x801e7e00, "Operator One");
  EXPECT_EQ(get(dev181_Cell_I_PLMN).text, "Operator One");
  seed_text(0x8001000b, "usb0");
  EXPECT_EQ(get(dev181_Cell_RInterference).text, "usb0");

  clear_journal();
  get(dev181_Cell_I_RSRP);
  get(dev181_Cell_I_ConnectedBand);
  get(dev181_Cell_I_PLMN);
  get(dev181_Cell_RInterference);
  EXPECT_EQ(reads(), (std::vector<Read>{{0x801e9010, 65, 4}, {0x801e5230, 65, 4}, {0x801e7e00, 120, 4}, {0x8001000b, 20, 4}}));
  for (auto fn : {dev181_Cell_I_CINR, dev181_Cell_I_RSRQ, dev181_Cell_I_SinQuality, dev181_Cell_I_RSRP,
                  dev181_Cell_I_ConnectedBand, dev181_Cell_I_PLMN, dev181_Cell_RInterference})
    EXPECT_EQ(set_text(fn, "1"), -1);
}

TEST_F(InterfaceStatus, ConstantsAnswerTheirValueAndRefuseSets) {
  EXPECT_EQ(get(dev181_Cell_INE).value, 1);
  EXPECT_EQ(get(dev181_Cell_ANE).value, 1);
  EXPECT_EQ(get(dev181_Cell_I_SerStatus).text, "AvailableService");
  EXPECT_EQ(get(dev181_aaAPNProfileName, {9, 9}).text, "profile1");
  EXPECT_EQ(get(dev181_Cell_I_TxPower).text, "0");
  auto ecid = get(dev181_Cell_I_ECID).text;
  // The value is left open and its form is checked: eight hex digits. The size has to be tested as
  // well, because find_first_not_of returns npos for an empty text too.
  ASSERT_EQ(ecid.size(), 8u);
  EXPECT_EQ(ecid.find_first_not_of("0123456789ABCDEFabcdef"), std::string::npos);
  for (auto fn : {dev181_Cell_INE, dev181_Cell_ANE, dev181_Cell_I_SerStatus, dev181_aaAPNProfileName,
                  dev181_Cell_I_TxPower, dev181_Cell_I_ECID})
    EXPECT_EQ(set_int(fn, 1), -1);
  EXPECT_TRUE(journal().empty());
}

TEST_F(InterfaceStatus, PreferredModePerModem) {
  clear_journal();
  // A set stores the mode in the modem's own item, 0x1e2151 for modem 2, then writes 1 to
  // 0x801e0c01, an item both modems share.
  ASSERT_EQ(set_text(dev181_Cell_I_aPAT, "PREFER_MODE_4G_ONLY", {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w1(0x1e2151, 5), w1(0x801e0c01, 1)}));
  EXPECT_EQ(get(dev181_Cell_I_aPAT, {2}).text, "PREFER_MODE_4G_ONLY");
  EXPECT_EQ(get(dev181_Cell_RadioMode).text, "auto");  // modem 1 untouched

  // The position in this array is the stored code, so the order must not change:
  // "PREFER_MODE_4G_ONLY" at index 5 is stored as 5.
  const char *modes[] = {"PREFER_MODE_AUTO",      "PREFER_MODE_2G_ONLY",   "PREFER_MODE_3G_ONLY",
                         "PREFER_MODE_2G_PREFER", "PREFER_MODE_3G_PREFER", "PREFER_MODE_4G_ONLY",
                         "PREFER_MODE_4G_PREFER", "PREFER_MODE_AUTO_3G_4G"};
  for (int code = 0; code < 8; ++code) {
    clear_journal();
    ASSERT_EQ(set_text(dev181_Cell_I_PAT, modes[code]), 0);
    EXPECT_EQ(written(), (std::vector<Write>{w1(0x1e2150, code), w1(0x801e0c01, 1)}));
    EXPECT_EQ(get(dev181_Cell_I_PAT).text, modes[code]);
  }
  // 5 to 7 answer "auto" as radio mode.
  EXPECT_EQ(get(dev181_Cell_RadioMode).text, "auto");

  // A text outside the eight stores nothing, raises nothing.
  clear_journal();
  // Matching is case-sensitive. A text not in the table gives -2, while a bad modem number gives
  // -1, and does so even with a valid text.
  EXPECT_EQ(set_text(dev181_Cell_I_PAT, "prefer_mode_auto"), -2);
  EXPECT_EQ(set_text(dev181_Cell_I_aPAT, "", {1}), -2);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(set_text(dev181_Cell_I_aPAT, "PREFER_MODE_AUTO", {3}), -1);
  EXPECT_TRUE(journal().empty());
  // Code 8 is one past the last of the eight modes and must not index a table of them; the buffer
  // stays untouched.
  seed_int(0x1e2150, 8, 1);
  EXPECT_TRUE(get(dev181_Cell_I_PAT).untouched);
}

TEST_F(InterfaceStatus, RequestedNetworkWritesTheWholeField) {
  clear_journal();
  ASSERT_EQ(set_text(dev181_Cell_I_aNR, "46001", {2}), 0);
  auto w = written();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].csid, 0x1e2281u);
  EXPECT_EQ(w[0].len, 4096);
  EXPECT_EQ(w[0].code, 4);
  // The field is stored at full length, 5 characters followed by 4091 NULs, so no tail of a longer
  // earlier text can remain behind the new one.
  EXPECT_EQ(w[0].bytes, mgmt_test::hex(std::string("46001") + std::string(4096 - 5, '\0')));
  EXPECT_EQ(w[1], w1(0x801e0c01, 1));
  EXPECT_EQ(get(dev181_Cell_I_aNR, {2}).text, "46001");
  EXPECT_EQ(get(dev181_Cell_I_NR).text, "");

  // The longest text that fits: 4,095 characters and the NUL.
  ASSERT_EQ(set_text(dev181_Cell_I_NR, std::string(5000, 'x')), 0);
  auto a = get(dev181_Cell_I_NR);
  EXPECT_EQ(a.text, std::string(4095, 'x'));
  EXPECT_FALSE(a.overrun);
}

TEST_F(InterfaceStatus, RoamingEnabledStoresTheValueUnchanged) {
  ASSERT_EQ(set_int(dev181_Cell_RoamingEnabled, 7), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w1(0x1e21b0, 7), w1(0x801e0c01, 1)}));
  EXPECT_EQ(get(dev181_Cell_RoamingEnabled).value, 7);
}

TEST_F(InterfaceStatus, NetworkScanStartsOnlyOnOne) {
  log_module = 0;
  def_level = 4;
  EXPECT_EQ(get(dev181_Cell_I_NetworkScan).value, 0);
  // 2 is remembered and answered back but starts nothing: the count below is one scan, from the
  // set of 1.
  ASSERT_EQ(set_int(dev181_Cell_I_NetworkScan, 2), 0);
  EXPECT_EQ(get(dev181_Cell_I_NetworkScan).value, 2);
  ASSERT_EQ(set_int(dev181_Cell_I_NetworkScan, 1), 0);
  EXPECT_EQ(get(dev181_Cell_I_NetworkScan).value, 1);
  auto scans = await_calls("network_scan");
  ASSERT_EQ(scans.size(), 1u);
  EXPECT_EQ(scans[0].args, (std::vector<std::string>{"0"}));
  EXPECT_EQ(log(), "4 dev_Cellular:619 dev181_Cell_I_NetworkScan: murvo do networkscan\n");
  // Each set of 1 starts another scan; nothing is stored.
  ASSERT_EQ(set_int(dev181_Cell_I_NetworkScan, 1), 0);
  // The count is cumulative: the first scan and this one make 2.
  EXPECT_EQ(await_calls("network_scan", 2).size(), 2u);
  EXPECT_TRUE(journal().empty());
}

}  // namespace
