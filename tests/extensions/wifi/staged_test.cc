// The staged access-point settings: every suffix of both modules on its
// run-time item, with the set clamps, the hidden keys, the address parse
// and the operation modes; no apply flag, no VAP selector.
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "wifi_test.h"

namespace {

using namespace wifi_test;

// Picks the checks a setting goes through in the switch below. Text and Key are stored alike and
// differ in the get: a Key answers an empty text without reading its item. Ipv4 is kept as four
// bytes, and Mode as a number behind a name.
enum class Form { Int, Text, Key, Ipv4, Mode };

// One row serves both modules: low is the lower half of the item id, and staged() puts the group
// of the module above it.
struct Staged {
  const char *suffix;
  unsigned low;
  Form form;
  // The default 300 stands for a setting that 300 passes through unclamped. A row with a single
  // number changes module one alone, so Channel stores 13 there and 300 on module two; MAXSS and
  // DTIMInterval give both numbers.
  int one = 300, two = 300;  // what a set of 300 stores on module one and two
};
const Staged kStaged[] = {
    {"WirelessModule", 0x0000, Form::Int}, {"WOperationMode", 0x0001, Form::Mode}, {"GreenAP", 0x0002, Form::Int},
    {"LazyMode", 0x0003, Form::Int},       {"APNumber", 0x0100, Form::Int},         {"ssid", 0x0300, Form::Text},
    {"SSIDBroadcast", 0x0400, Form::Int},  {"WPartiEnable", 0x0500, Form::Int},     {"Channel", 0x0600, Form::Int, 13},
    {"WirelessMode", 0x0700, Form::Int},   {"Authentication", 0x0800, Form::Int},   {"8021xEnable", 0x0900, Form::Int},
    {"Encryption", 0x0a00, Form::Int},     {"WEPKey1Type", 0x0c00, Form::Int},      {"WEPKey1", 0x0d00, Form::Key},
    {"WEPKey2Type", 0x0e00, Form::Int},    {"WEPKey2", 0x0f00, Form::Key},          {"WEPKey3Type", 0x1000, Form::Int},
    {"WEPKey3", 0x1100, Form::Key},        {"WEPKey4Type", 0x1200, Form::Int},      {"WEPKey4", 0x1300, Form::Key},
    {"PreshareKey", 0x1400, Form::Key},    {"RADIUSSIP", 0x1500, Form::Ipv4},       {"RADIUSPort", 0x1600, Form::Int},
    {"RADIUSSKey", 0x1700, Form::Key},     {"VLANIDEnable", 0x1800, Form::Int},     {"VLANID", 0x1900, Form::Int},
    {"MAXSSEnable", 0x1a00, Form::Int},    {"MAXSS", 0x1b00, Form::Int, 16, 16},            {"Bandwidth", 0x1c00, Form::Int},
    {"BeaconInterval", 0x1f00, Form::Int}, {"TransmitPower", 0x2000, Form::Int},    {"RTSThreshold", 0x2100, Form::Int},
    {"Fragmentation", 0x2200, Form::Int},  {"DTIMInterval", 0x2300, Form::Int, 255, 255},     {"WMMCapable", 0x2400, Form::Int},
    {"TXRate", 0x2500, Form::Int},         {"APIsolation", 0x2600, Form::Int},      {"ShortGI", 0x2900, Form::Int},
};

// The staged group of a name set: 0x77 for module one, 0x78 for module two.
unsigned staged(const NameSet &s, unsigned low) { return (s.two ? 0x80780000u : 0x80770000u) | low; }
// Entries 0 and 2 of kSets are used and entry 1 is skipped, as staged() knows just two groups and
// chooses between them by the two member.
const NameSet *kModules[] = {&kSets[0], &kSets[2]};

TEST_F(Wifi, StagedSettingsReachOneRunTimeItemEach) {
  // The loop can only check rows that exist, so the count guards against a row being dropped from
  // the table. It has to change together with the table.
  ASSERT_EQ(std::size(kStaged), 39u);
  // The selections 4 and 6 appear in none of the items expected below. A handler that added a
  // selector to its item would fail the comparison.
  select(kSets[0], 4);
  select(kSets[2], 6);
  for (const NameSet *s : kModules) {
    for (const auto &st : kStaged) {
      const std::string name = s->name(st.suffix);
      SCOPED_TRACE(name);
      auto fn = handler(name);
      const unsigned item = staged(*s, st.low);
      clear_journal();
      switch (st.form) {
        case Form::Int:
        {
          // The expectation is the clamped value: for Channel on module one, both sets of 300 must
          // write 13, and the get must then answer 13.
          const int stored = s->two ? st.two : st.one;
          EXPECT_EQ(set_int(fn, 300), 0);
          EXPECT_EQ(set_int(fn, 300), 0);  // written again: no comparison
          EXPECT_EQ(written(), (std::vector<Write>{int_write(item, stored, 0), int_write(item, stored, 0)}));
          clear_journal();
          // The path {3, 3} must not move the item: the read expected next is the same item that
          // was set without a path.
          EXPECT_EQ(get(fn, {3, 3}).value, stored);
          EXPECT_EQ(reads(), (std::vector<Write>{read_of(item, 4, 1)}));
          break;
        }
        case Form::Text:
        case Form::Key:
          EXPECT_EQ(set_text(fn, "staged text"), 0);
          EXPECT_EQ(written(), (std::vector<Write>{text_write(item, "staged text", 0)}));
          clear_journal();
          EXPECT_EQ(get(fn).text, st.form == Form::Key ? "" : "staged text");
          // A text is fetched with one read of 256 bytes. For a key the list must be empty, which
          // shows that the get does not even load the stored key.
          EXPECT_EQ(reads(), st.form == Form::Key ? std::vector<Write>{} : std::vector<Write>{read_of(item, 256, 1)});
          break;
        case Form::Ipv4:
          EXPECT_EQ(set_text(fn, "10.0.0.1"), 0);
          EXPECT_EQ(written(), (std::vector<Write>{{item, 4, 0, "0a000001"}}));
          clear_journal();
          EXPECT_EQ(get(fn).text, "10.0.0.1");
          EXPECT_EQ(reads(), (std::vector<Write>{read_of(item, 4, 1)}));
          break;
        case Form::Mode:
          // The set takes the spelling without blanks, while the get below answers the one with
          // blanks; both stand for code 3.
          EXPECT_EQ(set_text(fn, "WDSOnlyMode"), 0);
          EXPECT_EQ(written(), (std::vector<Write>{int_write(item, 3, 0)}));
          clear_journal();
          EXPECT_EQ(get(fn).text, "WDS Only Mode");
          // The last argument of the expected read differs by module, 2 on module two and 1 on
          // module one, and it is part of the comparison.
          EXPECT_EQ(reads(), (std::vector<Write>{read_of(item, 4, s->two ? 2 : 1)}));
          break;
      }
    }
  }
}

// Only the two ssid pairs differ in case alone; the other pairs differ by a leading W or a
// trailing EN. The name lookup must therefore respect case and match the whole name, or a staged
// set would change the live item.
TEST_F(Wifi, StagedNamesThatDifferOnlyInCaseReachOtherItems) {
  struct Pair {
    const char *staged, *live;
    unsigned staged_item, live_item;
  } pairs[] = {
      {"devorvo_24_ssid", "devorvo_24_SSID", 0x80770300, 0x190400},
      {"devorvo_5_ssid", "devorvo_5_SSID", 0x80780300, 0x440400},
      {"devorvo_24_GreenAP", "devorvo_24_GreenAPEN", 0x80770002, 0x192802},
      {"devorvo_24_ShortGI", "devorvo_24_WShortGI", 0x80772900, 0x198a00},
      {"devorvo_5_Channel", "devorvo_5_WChannel", 0x80780600, 0x440200},
  };
  for (const auto &p : pairs) {
    SCOPED_TRACE(p.staged);
    seed_int(p.live_item, 0);
    seed_text(p.live_item, "");
    clear_journal();
    // Of the staged names in the table, the ssid ones take a text and the rest take a number, so
    // the setter is chosen by name.
    if (std::string(p.staged).find("ssid") != std::string::npos) EXPECT_EQ(set_text(handler(p.staged), "x"), 0);
    else EXPECT_EQ(set_int(handler(p.staged), 1), 0);
    auto w = written();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].csid, p.staged_item);
    EXPECT_NE(p.staged_item, p.live_item);
    // The two names must also lead to different functions, not merely to different items.
    EXPECT_TRUE(handler(p.staged) != handler(p.live));
  }
}

// These clamps treat the value as signed, unlike those of the live devorvo_24_ settings: a
// BeaconInterval of -1 becomes the lower bound 1 here, but 1000 there. Channel has just an upper
// bound, on module one, so -1 and INT_MIN are stored as they are, and module two stores 165
// unchanged.
TEST_F(Wifi, StagedClampsAreSigned) {
  struct Case {
    const char *name;
    int set, stored;
  } cases[] = {
      {"devorvo_24_Channel", 14, 13},         {"devorvo_24_Channel", 20, 13},        {"devorvo_24_Channel", 0, 0},
      {"devorvo_24_Channel", -1, -1},         {"devorvo_24_Channel", INT_MIN, INT_MIN}, {"devorvo_5_Channel", 36, 36},
      {"devorvo_5_Channel", 165, 165},        {"devorvo_24_VLANID", 4095, 4094},     {"devorvo_5_VLANID", 4095, 4094},
      {"devorvo_5_VLANID", 2, 3},             {"devorvo_5_VLANID", 100, 100},        {"devorvo_5_VLANID", -5, 3},
      {"devorvo_24_MAXSS", 17, 16},           {"devorvo_24_MAXSS", 0, 1},            {"devorvo_5_MAXSS", 16, 16},
      {"devorvo_24_BeaconInterval", 1001, 1000}, {"devorvo_5_BeaconInterval", -1, 1},
      {"devorvo_24_RTSThreshold", 0, 1},      {"devorvo_5_RTSThreshold", 2348, 2347},
      {"devorvo_24_Fragmentation", 100, 256}, {"devorvo_5_Fragmentation", 2347, 2346},
      {"devorvo_24_DTIMInterval", 256, 255},  {"devorvo_5_DTIMInterval", INT_MIN, 1},
      {"devorvo_24_SSIDBroadcast", -9, -9},   {"devorvo_5_SSIDBroadcast", 12345, 12345},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.set));
    clear_journal();
    EXPECT_EQ(set_int(handler(c.name), c.set), 0);
    auto w = written();
    ASSERT_EQ(w.size(), 1u);
    // The item id is copied from the write itself, so this line checks the value and the last
    // argument only. The right item for each name is covered by
    // StagedSettingsReachOneRunTimeItemEach.
    EXPECT_EQ(w[0], int_write(w[0].csid, c.stored, 0));
  }
  // Gets answer the stored value unchanged.
  seed_int(0x80770600, 99);
  EXPECT_EQ(get(handler("devorvo_24_Channel")).value, 99);
}

TEST_F(Wifi, StagedAddressAndTexts) {
  auto sip = handler("devorvo_24_RADIUSSIP");
  // The cases fix a lenient parse. Each part keeps its low eight bits, so 300 becomes 300 - 256 =
  // 44, or 2c. Absent parts are 0, empty parts between dots are skipped, parts after the fourth
  // are dropped, and a part without digits counts as 0.
  struct Case {
    const char *text;
    const char *hex;
    const char *answer;
  } cases[] = {
      {"10.0.0.1", "0a000001", "10.0.0.1"}, {"10.2", "0a020000", "10.2.0.0"}, {"300.1.1.1", "2c010101", "44.1.1.1"},
      {"1..2.3.4.5", "01020304", "1.2.3.4"}, {"", "00000000", "0.0.0.0"},     {"x.y", "00000000", "0.0.0.0"},
      // The address is taken into a 20-byte field: the fifth byte onwards of "...3" is past it.
      {"1.2.3.000000000000004", "01020300", "1.2.3.0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(sip, c.text), 0);
    EXPECT_EQ(written(), (std::vector<Write>{{0x80771500, 4, 0, c.hex}}));
    // The get formats the stored bytes and not the text that was set, which is why 10.2 comes back
    // as 10.2.0.0.
    EXPECT_EQ(get(sip).text, c.answer);
  }

  // Texts are cut to 255 characters; a stored text of 256 bytes without a NUL still ends.
  auto ssid = handler("devorvo_5_ssid");
  const std::string longer(300, 's');
  clear_journal();
  EXPECT_EQ(set_text(ssid, longer), 0);
  EXPECT_EQ(written(), (std::vector<Write>{text_write(0x80780300, longer.substr(0, 255), 0)}));
  // The set cuts at 255 characters and cannot store such a text, so it is seeded directly. All 256
  // characters must come back.
  const std::string full(256, 'f');
  seed_bytes(0x80780300, full.data(), 256, 1);
  EXPECT_EQ(get(ssid).text, full);
  // Keys are never answered, also right after a set.
  EXPECT_EQ(set_text(handler("devorvo_24_PreshareKey"), "secret-key"), 0);
  EXPECT_EQ(get(handler("devorvo_24_PreshareKey")).text, "");
}

TEST_F(Wifi, StagedOperationModes) {
  // Each mode has two accepted spellings for one code. The codes are not contiguous: 3 is followed
  // by 5, and 4 has no text.
  const std::pair<const char *, int> texts[] = {
      {"AP Only Mode", 1},  {"APOnlyMode", 1},  {"WDS Hybrid Mode", 2},         {"WDSHybridMode", 2},
      {"WDS Only Mode", 3}, {"WDSOnlyMode", 3}, {"Universal Repeater Mode", 5}, {"UniversalRepeaterMode", 5},
  };
  for (const NameSet *s : kModules) {
    auto fn = handler(s->name("WOperationMode"));
    const unsigned item = staged(*s, 0x0001);
    for (const auto &[text, code] : texts) {
      SCOPED_TRACE(text);
      clear_journal();
      EXPECT_EQ(set_text(fn, text), 0);
      EXPECT_EQ(written(), (std::vector<Write>{int_write(item, code, 0)}));
    }
    clear_journal();
    // Unlike the guard interval, an unknown mode is reported with an error. Matching is exact in
    // case and length, so apOnlyMode and the shortened Universal Repeater are refused, and no item
    // is read or written.
    for (const char *bad : {"AP Router Mode", "apOnlyMode", "Universal Repeater", ""})
      EXPECT_EQ(set_text(fn, bad), tr::kBadValue) << bad;
    EXPECT_TRUE(ops().empty());
    for (auto [code, text] : {std::pair{1, "AP Only Mode"}, {2, "WDS Hybrid Mode"}, {3, "WDS Only Mode"},
                              {5, "Universal Repeater Mode"}}) {
      seed_int(item, code);
      EXPECT_EQ(get(fn).text, text) << code;
    }
    // A code without a text: module one leaves the value, module two answers "".
    for (int code : {0, 4, 6, -1}) {
      SCOPED_TRACE(code);
      seed_int(item, code);
      auto a = get(fn);
      // The modules differ on purpose of this check: for code 4, module two overwrites the
      // caller's value with an empty text, while module one must leave it as it was.
      if (s->two) EXPECT_EQ(a.text, "");
      else EXPECT_TRUE(a.untouched);
    }
  }
}

}  // namespace
