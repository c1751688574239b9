// The WAN uplink of the WiFi modules: which module each handler works on
// for a WAN's physical type and module one's band, the site-survey cells
// and row answers, the connection answer, the roaming settings, the apply
// with its writes in order, the WEP settings of profiles and client, and
// the refused WAN numbers, survey rows and profiles.
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tr069/exports.h"
#include "tr069/wifi.h"
#include "wifi_test.h"

namespace {

using namespace wifi_test;
using support::ToolCall;

constexpr int kWan = 2;               // WAN 2: physical type item 0x10601
// Tied to kWan: the type of a WAN lies at 0x10600 + number - 1, so WAN 2 gives 0x10601. Changing
// one constant means changing the other.
constexpr unsigned kPhysType = 0x10601;
constexpr unsigned kBand = 0x190012;

// Survey column c, row r, of module one (0x32) or two (0x45).
unsigned survey(unsigned group, unsigned c, int r) { return 0x80000000u | group << 16 | (0x1000 * c + r - 1); }
unsigned client(unsigned group, unsigned low) { return group << 16 | low; }
unsigned group_of(bool two) { return two ? 0x45 : 0x32; }

// The fixture gives both modules distinguishable data at once, so that a handler working on the
// wrong module shows up by its answer or by the group of the item it writes.
class Uplink : public Wifi {
 public:
  // An absent value leaves its item unseeded, which is how a test expresses an unset type or band.
  // The type goes to WAN 2 only, the band to the one item that serves all WANs.
  void wan_type(std::optional<int> type, std::optional<int> band) const {
    if (type) seed_int(kPhysType, *type);
    if (band) seed_int(kBand, *band);
  }
  // A survey row of both modules, the texts told apart by the module.
  void survey_row(int r) const {
    for (bool two : {false, true}) {
      const unsigned g = group_of(two);
      const std::string m = two ? "two" : "one";
      seed_text(survey(g, 1, r), "ssid-" + m);
      // Column 2 holds the encryption code and column 4 the authentication code. The security text
      // shows them the other way round: 5 in column 4 and 3 in column 2 read as WPA2-PSK(AES).
      seed_int(survey(g, 2, r), two ? 4 : 3);
      seed_text(survey(g, 3, r), "-4" + std::string(two ? "2" : "1"));
      seed_int(survey(g, 4, r), two ? 8 : 5);
      seed_text(survey(g, 5, r), "bssid-" + m);
      seed_text(survey(g, 6, r), two ? "36" : "6");
      seed_text(survey(g, 8, r), two ? "14" : "9");
    }
  }
};

// The module of a written uplink item: 1, 2, or 0 for none written.
int module_written(const std::vector<Write> &w) {
  // The first write alone decides, so this suits handlers that write the uplink item before any
  // flag. A first write to a foreign group gives -1, which equals no expected module and fails the
  // test.
  if (w.empty()) return 0;
  const unsigned g = w[0].csid >> 16;
  return g == 0x32 ? 1 : g == 0x45 ? 2 : -1;
}

// The handlers do not agree on how they choose a module, and this test pins four different rules
// side by side. Each case runs the same handlers with one combination of type and band and
// compares the module each of them picked.
TEST_F(Uplink, ModuleRulesByTypeAndBand) {
  // Each case on a WAN of its own; the cases with the band unset come first.
  struct Case {
    const char *name;
    std::optional<int> type, band;
    // By band_gated, type 15 means module two only with a band set and not negative, and all else
    // module one. By type_rule, 15 means module two whatever the band is. key1type wants type 15
    // or 16 and also such a band, otherwise it picks none. defkeyid looks at the type alone and
    // picks none for types other than 15 and 16.
    int band_gated, type_rule, key1type, defkeyid;  // module picked: 1, 2, 0 none
  } cases[] = {
      {"type 15, band unset", 15, std::nullopt, 1, 2, 0, 2},
      {"type 16, band unset", 16, std::nullopt, 1, 1, 0, 1},
      {"module one", 16, 0, 1, 1, 1, 1},
      {"module two", 15, 1, 2, 2, 2, 2},
      {"type 15, band negative", 15, -3, 1, 2, 0, 2},
      {"cellular module one", 14, 0, 1, 1, 0, 0},
      {"type unset", std::nullopt, 1, 1, 1, 0, 0},
      {"primary Ethernet", 99, 1, 1, 1, 0, 0},
  };
  // One seeding serves all cases, because the survey items depend on module and row but not on the
  // WAN; the path below asks for row 3.
  survey_row(3);
  int wan = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ++wan;
    // The clients as a previous apply may have left them.
    seed_text(client(0x32, 0x04), "client-one");
    // The apply further down copies the survey SSID into the client item. Without seeding again,
    // the next case would find ssid-one or ssid-two here.
    seed_text(client(0x45, 0x04), "client-two");
    // A seeded type stays for the rest of the test, so each case gets the item of its own WAN. The
    // case with the type unset is the seventh and finds 0x10606 still untouched.
    const unsigned type_item = 0x10600 + static_cast<unsigned>(wan - 1);
    if (c.type) seed_int(type_item, *c.type);
    if (c.band) seed_int(kBand, *c.band);
    clear_journal();
    clear_calls();
    const std::vector<int> path{wan, 3};

    // Scan: the command of the module, after reading the band and the type.
    EXPECT_EQ(set_int(devorvo_WanWifi_Scan, 7, path), 0);
    EXPECT_EQ(calls(), (std::vector<ToolCall>{{c.band_gated == 2 ? "apcli-scanap2" : "apcli-scanap", {}}}));
    EXPECT_EQ(reads(), (std::vector<Write>{read_of(kBand, 4, 2), read_of(type_item, 4, 1)}));
    EXPECT_TRUE(written().empty());
    // The value 7 given to the set is not kept; a get of the scan answers 0.
    EXPECT_EQ(get(devorvo_WanWifi_Scan, path).value, 0);

    // Survey cells follow the band-gated rule.
    EXPECT_EQ(get(devorvo_WanWifi_ScanSSID, path).text, c.band_gated == 2 ? "ssid-two" : "ssid-one");
    // The connection answer, roaming and apply follow the type rule.
    EXPECT_EQ(get(devorvo_WanWifi_ConnecttoAP, path).text.substr(0, 10), c.type_rule == 2 ? "client-two" : "client-one");
    clear_journal();
    EXPECT_EQ(set_int(devorvo_WanWifi_SignalThreshold, -5, path), 0);
    EXPECT_EQ(module_written(written()), c.type_rule);
    clear_journal();
    EXPECT_EQ(set_int(devorvo_WanWifi_apply, 1, path), 0);
    // The writes are kept in a variable because they are checked twice, for the module first and
    // for the closing flag afterwards.
    const auto applied = written();
    EXPECT_EQ(module_written(applied), c.type_rule);
    ASSERT_EQ(applied.size(), 14u);
    // The last write raises a flag computed from the type: type 15 gives 0x8001017f + 15 =
    // 0x8001018e, and an unset type counts as 0.
    EXPECT_EQ(applied.back(), int_write(0x8001017f + static_cast<unsigned>(c.type.value_or(0)), 1, 0));

    // Client keys: the band-gated rule; key 1's type and the Open/Shared code their own.
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WanWifi_KEY2, "k", path), 0);
    EXPECT_EQ(module_written(written()), c.band_gated);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WanWifi_KEY1TYPE, "ASCII", path), 0);
    // Where the rule picks no module, the set still returns 0 and simply writes nothing.
    EXPECT_EQ(module_written(written()), c.key1type);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WanWifi_DEFKEYID, "Open", path), 0);
    EXPECT_EQ(module_written(written()), c.defkeyid);
    // The Open/Shared setting reads the type and never the band, which is why it finds a module in
    // the cases with the band unset.
    EXPECT_EQ(reads(), (std::vector<Write>{read_of(type_item, 4, 1)}));
    // With neither module a get reads no item and answers as for code 0.
    if (c.defkeyid == 0) {
      EXPECT_EQ(get(devorvo_WanWifi_DEFKEYID, path).text, "Shared");
    }
    if (c.key1type == 0) {
      EXPECT_EQ(get(devorvo_WanWifi_KEY1TYPE, path).text, "HEX");
    }
  }
}

// The complete journal of an apply is compared, order included. The values copied from the survey
// row come first, then fixed values, then the flags, with the flag of the WAN last, so the flags
// are raised only after the data is in place.
TEST_F(Uplink, ApplyCopiesTheRowInFourteenWrites) {
  struct Case {
    bool two;
    int type;
    // The first six entries come from the row: encryption, authentication, mode, SSID, BSSID and
    // channel. Mode and channel are texts in the survey and numbers in the client, so "9" is
    // written as 9.
    std::vector<Write> writes;
  } cases[] = {
      {false, 16,
       {int_write(0x32000e, 3, 0), int_write(0x32000d, 5, 0), int_write(0x320008, 9, 0), text_write(0x320004, "ssid-one"),
        text_write(0x32001f, "bssid-one"), int_write(0x320002, 6, 0), int_write(0x320001, 1, 0), int_write(0x10010, 1, 0),
        int_write(0x190008, 8, 0), int_write(0x801c0001, 1, 0), int_write(0x80190002, 1, 0),
        int_write(0x80190005, 1, 0), int_write(0x80320002, 1, 0), int_write(0x8001018f, 1, 0)}},
      {true, 15,
       {int_write(0x45000e, 4, 0), int_write(0x45000d, 8, 0), int_write(0x450008, 14, 0), text_write(0x450004, "ssid-two"),
        text_write(0x45001f, "bssid-two"), int_write(0x450002, 36, 0), int_write(0x450001, 1, 0), int_write(0x10018, 1, 0),
        int_write(0x440008, 8, 0), int_write(0x80460001, 1, 0), int_write(0x80440002, 1, 0),
        int_write(0x80440005, 1, 0), int_write(0x80450002, 1, 0), int_write(0x8001018e, 1, 0)}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.type);
    wan_type(c.type, std::nullopt);  // the band is not read
    // A high row checks the item arithmetic: column 1, row 4000 of module one is 0x1000 + 3999 =
    // 0x1f9f in group 0x32, still below column 2 at 0x2000.
    survey_row(4000);
    clear_journal();
    EXPECT_EQ(set_int(devorvo_WanWifi_apply, 0, {kWan, 4000}), 0);  // a value of 0 applies too
    EXPECT_EQ(written(), c.writes);
    const unsigned g = group_of(c.two);
    // All reads of the row are expected in this order after the type. The signal strength in
    // column 3 is not among them, since apply has no use for it.
    EXPECT_EQ(reads(), (std::vector<Write>{read_of(kPhysType, 4, 1), read_of(survey(g, 2, 4000), 4, 1),
                                           read_of(survey(g, 4, 4000), 4, 1), read_of(survey(g, 8, 4000), 256, 4),
                                           read_of(survey(g, 1, 4000), 256, 4), read_of(survey(g, 5, 4000), 256, 4),
                                           read_of(survey(g, 6, 4000), 256, 4)}));
    clear_journal();
    // A get of the apply answers 0 without touching an item, so the survey row is not read either.
    auto a = get(devorvo_WanWifi_apply, {kWan, 4000});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, 0);
    EXPECT_TRUE(ops().empty());
  }
}

TEST_F(Uplink, ApplyRefusesATypeThatNamesNoInterfaceBeforeItsFirstWrite) {
  survey_row(1);
  // The flag is found by adding the type to 0x8001017f, so an unchecked type would raise an
  // unrelated item: 17 would give 0x80010190. The list holds the direct neighbours of 16 and 99 as
  // well as the extremes.
  for (int t : {INT_MIN, -1, 17, 98, 100, 65536, INT_MAX}) {
    SCOPED_TRACE(t);
    seed_int(kPhysType, t);
    clear_journal();
    EXPECT_EQ(set_int(devorvo_WanWifi_apply, 1, {kWan, 1}), -1);
    // The refusal must come before the copying starts, or the client would be left with half of a
    // new access point.
    EXPECT_TRUE(written().empty());
  }
  // A switched-off WAN and the primary one raise their flag as before.
  for (const auto &[t, flag] : std::vector<std::pair<int, unsigned>>{{0, 0x8001017f}, {99, 0x800101e2}}) {
    SCOPED_TRACE(t);
    seed_int(kPhysType, t);
    clear_journal();
    EXPECT_EQ(set_int(devorvo_WanWifi_apply, 1, {kWan, 1}), 0);
    const auto w = written();
    ASSERT_EQ(w.size(), 14u);
    EXPECT_EQ(w.back(), int_write(flag, 1, 0));
  }
}

TEST_F(Uplink, ApplyOfAnEmptyRow) {
  // Type 3 is neither 15 nor 16 but still names an interface, so apply accepts it and works on
  // module one.
  seed_int(kPhysType, 3);
  seed_text(survey(0x32, 8, 1), "auto");
  // The number parse skips leading blanks, takes a sign and stops at the first other character, so
  // this text yields -11.
  seed_text(survey(0x32, 6, 1), "  -11th");
  clear_journal();
  EXPECT_EQ(set_int(devorvo_WanWifi_apply, 1, {kWan, 1}), 0);
  const auto w = written();
  ASSERT_EQ(w.size(), 14u);
  // Undelivered codes are 0, a mode without digits is 0, an empty SSID one byte.
  EXPECT_EQ(w[0], int_write(0x32000e, 0, 0));
  EXPECT_EQ(w[1], int_write(0x32000d, 0, 0));
  EXPECT_EQ(w[2], int_write(0x320008, 0, 0));
  EXPECT_EQ(w[3], text_write(0x320004, ""));
  EXPECT_EQ(w[5], int_write(0x320002, -11, 0));
  // The flag again follows the type: 0x8001017f + 3 = 0x80010182.
  EXPECT_EQ(w[13], int_write(0x80010182, 1, 0));
}

TEST_F(Uplink, SurveyRowsAndCells) {
  const std::string long_ssid(300, 's'), long_bssid(255, 'b');
  struct Case {
    const char *name;
    std::vector<std::pair<unsigned, std::string>> texts;  // column, text
    // An absent code leaves its item unseeded. It then counts as 0, which the row shows as
    // Open(None); codes outside the tables show as an empty name instead.
    std::optional<int> auth, enc;
    // A row joins SSID, BSSID, channel, mode, security and signal. An empty text before the
    // security is left out together with its separator, while the security and the separator after
    // it are always there. With only BSSID and mode given, the row starts aa@acs@11@acs@ and goes
    // on with the security.
    std::string row, security;
  } cases[] = {
      {"every cell",
       {{1, "Office"}, {5, "00:11:22:33:44:55"}, {6, "6"}, {8, "9"}, {3, "-40"}},
       5, 3, "Office@acs@00:11:22:33:44:55@acs@6@acs@9@acs@WPA2-PSK(AES)@acs@-40", "WPA2-PSK(AES)"},
      {"codes outside the tables, no texts", {}, 9, 5, "()@acs@", "()"},
      {"only the signal", {{3, "-70"}}, 9, -1, "()@acs@-70", "()"},
      {"no SSID", {{5, "aa"}, {8, "11"}}, 7, 4, "aa@acs@11@acs@WPA-PSK / WPA2-PSK(TKIP / AES)@acs@",
       "WPA-PSK / WPA2-PSK(TKIP / AES)"},
      {"undelivered codes", {{1, "x"}}, std::nullopt, std::nullopt, "x@acs@Open(None)@acs@", "Open(None)"},
      {"long cells go in whole",
       {{1, long_ssid}, {5, long_bssid}, {3, long_bssid}},
       2, 1, std::string(255, 's') + "@acs@" + long_bssid + "@acs@Auto(WEP)@acs@" + long_bssid, "Auto(WEP)"},
  };
  seed_int(kPhysType, 15);
  // Band 0 is enough here: with type 15 the survey comes from module two as soon as the band is
  // set and not negative.
  seed_int(kBand, 0);
  int r = 10;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh row, so cells seeded by an earlier case cannot show through where
    // this one has none.
    ++r;
    for (const auto &[col, text] : c.texts) seed_text(survey(0x45, col, r), text);
    if (c.auth) seed_int(survey(0x45, 4, r), *c.auth);
    if (c.enc) seed_int(survey(0x45, 2, r), *c.enc);
    const std::vector<int> path{kWan, r};
    auto a = get(devorvo_read_WILAPlistvalues, path);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.row);
    EXPECT_EQ(get(devorvo_WanWifi_ScanSecurity, path).text, c.security);
    char buf[256];
    EXPECT_EQ(get_read_ScanSecurity(buf, kWan, r), 0);
    EXPECT_EQ(std::string(buf), c.security);
    // Each text cell is its column, as the handler and as the row getter.
    const std::pair<tr_param_fn, int (*)(char *, int, int)> cells[] = {
        {devorvo_WanWifi_ScanSSID, get_read_ScanSSID},     {devorvo_WanWifi_ScanBSSID, get_read_ScanBSSID},
        {devorvo_WanWifi_ScanChannel, get_read_ScanChannel}, {devorvo_WanWifi_ScanMode, get_read_ScanMode},
        {devorvo_WanWifi_SigStrength, get_read_SigStrength}};
    const unsigned columns[] = {1, 5, 6, 8, 3};
    for (std::size_t i = 0; i < std::size(cells); ++i) {
      // The expected text stays empty for a column the case does not seed. A seeded one is cut to
      // 255 characters, so the SSID of 300 comes back shortened.
      std::string want;
      for (const auto &[col, text] : c.texts)
        if (col == columns[i]) want = text.substr(0, 255);
      EXPECT_EQ(get(cells[i].first, path).text, want) << columns[i];
      // The buffer is filled with x so that a getter that writes nothing, or forgets the
      // terminator, cannot pass for one that answers an empty text.
      std::memset(buf, 'x', sizeof buf);
      EXPECT_EQ(cells[i].second(buf, kWan, r), 0);
      EXPECT_EQ(std::string(buf), want) << columns[i];
    }
  }
  // A cell's set reads the band and the type and stores nothing.
  clear_journal();
  EXPECT_EQ(set_text(devorvo_WanWifi_ScanSSID, "x", {kWan, 1}), 0);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(reads(), (std::vector<Write>{read_of(kBand, 4, 2), read_of(kPhysType, 4, 1)}));
}

TEST_F(Uplink, SeparatorsAndNames) {
  seed_int(kPhysType, 16);
  seed_text(survey(0x32, 1, 1), "a");
  seed_text(survey(0x32, 3, 1), "b");
  // The separator is a global, so its six bytes, terminator included, are saved here and put back
  // below. The checks in between must stay EXPECT: a failing ASSERT would leave the test early and
  // hand the changed separator to later tests.
  const char saved[6] = "@acs@";
  std::memcpy(fun_tag, "##", 3);
  // The row values use the current separator. The list of names checked next keeps @acs@ even
  // while the global is changed.
  EXPECT_EQ(get(devorvo_read_WILAPlistvalues, {kWan, 1}).text, "a##Open(None)##b");
  auto names = get(devorvo_read_WILAPlistnames);
  EXPECT_EQ(names.rc, 0);
  EXPECT_EQ(names.text, "SSID@acs@BSSID@acs@Channel@acs@Mode@acs@Security@acs@SignalStrength");
  EXPECT_EQ(names.text.size(), 67u);
  std::memcpy(fun_tag, saved, sizeof saved);
  clear_journal();
  // Sets of the whole list are refused with -1, whereas a set of a single cell returns 0 and is
  // ignored.
  EXPECT_EQ(set_text(devorvo_read_WILAPlistnames, "x"), -1);
  EXPECT_EQ(set_text(devorvo_read_WILAPlistvalues, "x", {kWan, 1}), -1);
  EXPECT_TRUE(ops().empty());
}

TEST_F(Uplink, ConnectionAndRoaming) {
  // Type 15 without a band leads to module two here. The SSID Other in module one is there to
  // expose a handler that reads the wrong client.
  seed_int(kPhysType, 15);
  seed_text(0x450004, "Office");
  seed_int(0x450002, 6);
  seed_int(0x45000d, 5);
  seed_int(0x45000e, 3);
  seed_text(0x320004, "Other");
  clear_journal();
  // The answer is built from the client items and not from the survey: SSID, channel, then
  // authentication 5 and encryption 3 in the same wording the survey uses.
  EXPECT_EQ(get(devorvo_WanWifi_ConnecttoAP, {kWan}).text, "Office-ch#6-WPA2-PSK(AES)");
  EXPECT_EQ(reads(), (std::vector<Write>{read_of(kPhysType, 4, 1), read_of(0x450004, 256, 4), read_of(0x450002, 4, 1),
                                         read_of(0x45000d, 4, 1), read_of(0x45000e, 4, 1)}));
  clear_journal();
  // A set is accepted and dropped without any operation, so writing back an answer does not
  // connect to anything.
  EXPECT_EQ(set_text(devorvo_WanWifi_ConnecttoAP, "Other-ch#1-Open(None)", {kWan}), 0);
  EXPECT_TRUE(ops().empty());
  // Unset client items: an empty SSID, channel and codes 0.
  seed_int(kPhysType, 16);
  EXPECT_EQ(get(devorvo_WanWifi_ConnecttoAP, {kWan}).text, "Other-ch#0-Open(None)");

  struct Roam {
    tr_param_fn fn;
    unsigned low;
  } roams[] = {{devorvo_WanWifi_FastRoamingEnable, 0xa600}, {devorvo_WanWifi_SignalThreshold, 0xa800}};
  for (const auto &r : roams) {
    SCOPED_TRACE(r.low);
    // Neither setting checks or normalizes its number: even the enable switch stores -90 as given.
    for (int value : {-90, 0, 1}) {
      clear_journal();
      EXPECT_EQ(set_int(r.fn, value, {kWan}), 0);
      // The apply flag is written with 1 as its last argument here, while the WEP settings below
      // expect 0 for the same flag.
      EXPECT_EQ(written(), (std::vector<Write>{int_write(client(0x32, r.low), value, 0), int_write(0x80320002, 1, 1)}));
      EXPECT_EQ(get(r.fn, {kWan}).value, value);
    }
  }
}

TEST_F(Uplink, RefusedWanNumbersRowsAndProfiles) {
  seed_int(kPhysType, 16);
  // Past the 16 WAN rows lie other items: WAN 17 would read 0x10610, WAN
  // 1047041 the address 0x110000.
  seed_int(0x10610, 16);
  // Both places hold believable data, so a handler that computed an item from such a WAN number
  // would find something to work with and be caught, not fail by chance.
  seed_ipv4(0x110000, "192.168.1.1");
  clear_journal();
  const std::vector<std::vector<int>> bad_wan = {{0, 1},       {-1, 1},       {INT_MIN, 1},
                                                 {17, 1},      {1047041, 1},  {INT_MAX, 1}};
  // Rows are limited because columns lie 0x1000 apart: row 4097 of column 1 would be 0x1000 + 4096
  // = 0x2000, which is row 1 of column 2.
  const std::vector<std::vector<int>> bad_row = {{kWan, 0}, {kWan, 4097}, {kWan, -1}, {kWan, INT_MAX}};
  struct Handler {
    const char *name;
    bool text, row;
  } handlers[] = {
      {"devorvo_WanWifi_Scan", false, false},         {"devorvo_read_WILAPlistvalues", true, true},
      {"devorvo_WanWifi_ScanSSID", true, true},       {"devorvo_WanWifi_ScanBSSID", true, true},
      {"devorvo_WanWifi_ScanChannel", true, true},    {"devorvo_WanWifi_ScanMode", true, true},
      {"devorvo_WanWifi_ScanSecurity", true, true},   {"devorvo_WanWifi_SigStrength", true, true},
      {"devorvo_WanWifi_ConnecttoAP", true, false},   {"devorvo_WanWifi_FastRoamingEnable", false, false},
      {"devorvo_WanWifi_SignalThreshold", false, false}, {"devorvo_WanWifi_apply", false, true},
      {"devorvo_WanWifi_DEFKEYID", true, false},      {"devorvo_WanWifi_KEY1TYPE", true, false},
      {"devorvo_WanWifi_KEY1", true, false},          {"devorvo_WanWifi_KEY4TYPE", true, false},
      {"devorvo_WanWifi_SecurityKey", true, false},
  };
  for (const auto &h : handlers) {
    auto fn = handler(h.name);
    std::vector<std::vector<int>> paths = bad_wan;
    // The wrong rows are tried only on handlers that take a survey row; the others have no use for
    // the second index.
    if (h.row) paths.insert(paths.end(), bad_row.begin(), bad_row.end());
    for (const auto &p : paths) {
      SCOPED_TRACE(std::string(h.name) + " " + std::to_string(p[0]) + "/" + std::to_string(p[1]));
      auto a = get(fn, p);
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      // Open is a text that DEFKEYID accepts on a good WAN, so the -1 is due to the path and not
      // to the value.
      EXPECT_EQ(h.text ? set_text(fn, "Open", p) : set_int(fn, 1, p), -1);
    }
  }
  // The journal has not been cleared since the seeding, so this covers all handlers and paths of
  // the loop at once.
  EXPECT_TRUE(written().empty());
  // The last survey row and the last WAN row are still ones.
  EXPECT_EQ(get(devorvo_WanWifi_ScanSSID, {kWan, 4096}).rc, 0);
  EXPECT_EQ(get(devorvo_WanWifi_ScanSSID, {16, 1}).rc, 0);
  char buf[256];
  // The row getters also return -1 but empty the caller's buffer, whereas the handlers above leave
  // the answer untouched.
  for (const auto &[n, r] : std::vector<std::pair<int, int>>{{0, 1}, {17, 1}, {kWan, 0}, {kWan, 4097}}) {
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(get_read_ScanSSID(buf, n, r), -1);
    EXPECT_STREQ(buf, "");
  }
  // Profiles 1 to 16 only.
  for (const char *name : {"devorvo_PMOne_DEFKEYID", "devorvo_PMTwo_KEY3", "devorvo_PMOne_KEY2TYPE"}) {
    for (int i : {0, 17, -1}) {
      SCOPED_TRACE(std::string(name) + " " + std::to_string(i));
      auto a = get(handler(name), {i});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_text(handler(name), "Open", {i}), -1);
    }
  }
  EXPECT_TRUE(written().empty());
  // This matters for the scan handler, which runs a command instead of writing: a refused WAN must
  // not start one.
  EXPECT_TRUE(calls().empty());
}

TEST_F(Uplink, ProfileWepSettings) {
  struct Member {
    std::string suffix;
    unsigned low;
    bool key;
  };
  std::vector<Member> members = {{"DEFKEYID", 0xa350, false}};
  // Members are spaced for 16 profiles: KEY1TYPE of profile 16 is 0xa360 + 15 = 0xa36f, directly
  // before KEY1 of profile 1 at 0xa370. This is why a profile number above 16 has to be refused.
  for (int k = 1; k <= 4; ++k) {
    members.push_back({"KEY" + std::to_string(k) + "TYPE", 0xa360 + 0x20u * (k - 1), false});
    members.push_back({"KEY" + std::to_string(k), 0xa370 + 0x20u * (k - 1), true});
  }
  struct Module {
    const char *prefix;
    unsigned group, mark, profile_flag, apply;
  } modules[] = {{"devorvo_PMOne_", 0x32, 0x20126c, 0x8032000c, 0x80320002},
                 {"devorvo_PMTwo_", 0x45, 0x20127c, 0x8045000c, 0x80450002}};
  for (const auto &m : modules) {
    for (const auto &mem : members) {
      const std::string name = m.prefix + mem.suffix;
      SCOPED_TRACE(name);
      auto fn = handler(name);
      for (int i : {1, 16}) {
        const unsigned item = client(m.group, mem.low) + static_cast<unsigned>(i - 1);
        // The mark of a profile holds the profile's own number. On module one, profile 16 marks
        // 0x20126c + 15 = 0x20127b, the last item before the marks of module two.
        const Write mark = int_write(m.mark + static_cast<unsigned>(i - 1), i, 0);
        const Write flags[] = {int_write(m.profile_flag, 1, 0), int_write(m.apply, 1, 0)};
        clear_journal();
        if (mem.key) {
          // The key first, then the mark; a key is never answered.
          EXPECT_EQ(set_text(fn, "s3cret", {i}), 0);
          EXPECT_EQ(written(), (std::vector<Write>{text_write(item, "s3cret"), mark, flags[0], flags[1]}));
          EXPECT_EQ(get(fn, {i}).text, "");
          EXPECT_EQ(set_text(fn, "", {i}), 0);
          // An empty key is still stored, as a single zero byte, and not skipped.
          EXPECT_EQ(item_bytes(item), std::vector<std::uint8_t>{0});
          continue;
        }
        // The mark first, then the code.
        const char *on = mem.suffix == "DEFKEYID" ? "Open" : "ASCII";
        const char *off = mem.suffix == "DEFKEYID" ? "Shared" : "HEX";
        EXPECT_EQ(set_text(fn, on, {i}), 0);
        EXPECT_EQ(written(), (std::vector<Write>{mark, int_write(item, 1, 0), flags[0], flags[1]}));
        EXPECT_EQ(get(fn, {i}).text, on);
        // Every other text stores 0: case and blanks count.
        std::vector<std::string> others = {off};
        // The additional wrong texts are tried once for each kind of setting, on profile 1, as the
        // other key types are expected to behave alike.
        if (i == 1 && (mem.suffix == "DEFKEYID" || mem.suffix == "KEY1TYPE"))
          others.insert(others.end(), {std::string(on) + " ", "", "open", "ascii"});
        for (const std::string &other : others) {
          clear_journal();
          EXPECT_EQ(set_text(fn, other, {i}), 0);
          EXPECT_EQ(written(), (std::vector<Write>{mark, int_write(item, 0, 0), flags[0], flags[1]})) << other;
          EXPECT_EQ(get(fn, {i}).text, off);
        }
        // Only code 1 answers the first name. A stored 7 must answer the second one, just as 0
        // does.
        seed_int(item, 7);
        EXPECT_EQ(get(fn, {i}).text, off);
      }
    }
  }
}

TEST_F(Uplink, ClientWepSettings) {
  // Module two by every rule: type 15 with a set band.
  seed_int(kPhysType, 15);
  seed_int(kBand, 1);
  struct Member {
    tr_param_fn fn;
    unsigned low;
    const char *on;  // nullptr: a key
  } members[] = {
      {devorvo_WanWifi_DEFKEYID, 0x10, "Open"}, {devorvo_WanWifi_KEY1TYPE, 0x11, "ASCII"},
      {devorvo_WanWifi_KEY1, 0x12, nullptr},    {devorvo_WanWifi_KEY2TYPE, 0x13, "ASCII"},
      {devorvo_WanWifi_KEY2, 0x14, nullptr},    {devorvo_WanWifi_KEY3TYPE, 0x15, "ASCII"},
      {devorvo_WanWifi_KEY3, 0x16, nullptr},    {devorvo_WanWifi_KEY4TYPE, 0x17, "ASCII"},
      {devorvo_WanWifi_KEY4, 0x18, nullptr},    {devorvo_WanWifi_SecurityKey, 0x19, nullptr},
  };
  for (const auto &m : members) {
    SCOPED_TRACE(m.low);
    // The item depends on the module and the setting but not on the WAN number, which merely
    // serves to find the module.
    const unsigned item = client(0x45, m.low);
    clear_journal();
    if (!m.on) {
      EXPECT_EQ(set_text(m.fn, "key", {kWan}), 0);
      // A client setting is followed by the apply flag alone; the mark and the profile flag belong
      // to profiles.
      EXPECT_EQ(written(), (std::vector<Write>{text_write(item, "key"), int_write(0x80450002, 1, 0)}));
      EXPECT_EQ(get(m.fn, {kWan}).text, "");
      continue;
    }
    EXPECT_EQ(set_text(m.fn, m.on, {kWan}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{int_write(item, 1, 0), int_write(0x80450002, 1, 0)}));
    EXPECT_EQ(get(m.fn, {kWan}).text, m.on);
    clear_journal();
    // HEX is used for DEFKEYID as well: there it is simply a text other than Open and stores 0
    // like any other.
    EXPECT_EQ(set_text(m.fn, "HEX", {kWan}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{int_write(item, 0, 0), int_write(0x80450002, 1, 0)}));
    // Compared by inequality because the answer for 0 differs between settings, Shared for
    // DEFKEYID and HEX for the key types.
    EXPECT_NE(get(m.fn, {kWan}).text, m.on);
  }
}

}  // namespace
