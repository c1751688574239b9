// The module model: VAP selectors, module enable, operation band, the
// client-listing VAP choices; AP management and the proposal object.
#include <climits>
#include <string>

#include "tr069/wifi.h"
#include "wifi_test.h"

namespace {

using namespace wifi_test;

// Follows the current VAP through the item an SSID get reads. It covers the starting VAP, moves on
// each module, the upper limit, and numbers that must be refused.
TEST_F(Wifi, SelectorsMoveOnlyTheirModuleAndKeepOneToEight) {
  // Returns the item that a get of this name reads, which reveals the VAP in use: 0x190402 means
  // VAP 3. Anything but exactly one read gives 0, which matches no expected item. It clears the
  // journal first, so earlier entries are lost.
  auto ssid_item = [&](const char *name) {
    clear_journal();
    EXPECT_EQ(get(handler(name)).rc, 0);
    auto r = reads();
    return r.size() == 1 ? r[0].csid : 0u;
  };
  EXPECT_EQ(get(handler("devorvo_24_select")).value, 1);
  EXPECT_EQ(get(handler("devorvo_5_select")).value, 1);
  EXPECT_EQ(ssid_item("devorvo_24_SSID"), 0x190400u);

  select(kSets[0], 3);
  EXPECT_EQ(ssid_item("devorvo_24_SSID"), 0x190402u);
  // The MOne name was never selected by itself; it follows because it shares the current VAP with
  // the 24 names.
  EXPECT_EQ(ssid_item("devorvo_MOne_SSID"), 0x190402u);
  EXPECT_EQ(ssid_item("devorvo_5_SSID"), 0x440400u);
  select(kSets[2], 2);
  EXPECT_EQ(ssid_item("devorvo_5_SSID"), 0x440401u);
  EXPECT_EQ(ssid_item("devorvo_24_SSID"), 0x190402u);
  select(kSets[2], 8);
  EXPECT_EQ(ssid_item("devorvo_5_SSID"), 0x440407u);

  // A VAP outside 1 to 8 is refused and the current VAP stays.
  clear_journal();
  for (const char *sel : {"devorvo_24_select", "devorvo_5_select"}) {
    SCOPED_TRACE(sel);
    const int before = get(handler(sel)).value;
    // The nearest numbers outside the range, plus the extremes of int, where a check that first
    // subtracted one could overflow.
    for (int bad : {0, 9, -1, INT_MIN, INT_MAX}) {
      EXPECT_EQ(set_int(handler(sel), bad), tr::kBadValue) << bad;
      EXPECT_EQ(get(handler(sel)).value, before);
    }
  }
  // Selecting and reading the selector touch no stored item. This has to be checked before the
  // next ssid_item call, which clears the journal and adds a read.
  EXPECT_TRUE(ops().empty());
  EXPECT_EQ(ssid_item("devorvo_24_SSID"), 0x190402u);
  EXPECT_EQ(ssid_item("devorvo_5_SSID"), 0x440407u);
}

// The first two names share one item, and each case ends with 0 stored, so the seed of 1 is needed
// at the start of each case for the equal set to be equal.
TEST_F(Wifi, ModuleEnableComparesBeforeWriting) {
  struct Case {
    const char *name;
    unsigned item, flag;
  } cases[] = {{"devorvo_24_WiFiModule", 0x10010, 0x80190002},
               {"devorvo_MOne_WiFiModule", 0x10010, 0x80190002},
               {"devorvo_5_WiFiModule", 0x10018, 0x80440002}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    seed_int(c.item, 1);
    clear_journal();
    EXPECT_EQ(set_int(handler(c.name), 1), 0);
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(set_int(handler(c.name), 0), 0);
    EXPECT_EQ(written(), (std::vector<Write>{int_write(c.item, 0, 0), int_write(c.flag, 1, 0)}));
    // One read for each of the two sets, made to compare the values. The final get comes after
    // this check so that its read is not counted.
    EXPECT_EQ(reads(), (std::vector<Write>{read_of(c.item, 4, 1), read_of(c.item, 4, 1)}));
    EXPECT_EQ(get(handler(c.name)).value, 0);
  }
}

// Covers the band texts in both directions, then the read-only names. Sets write even when the
// code is unchanged, while gets leave the value alone for codes they do not know.
TEST_F(Wifi, OperationBandHandlers) {
  auto band = handler("devorvo_MOne_OperationBand");
  // Only the exact text "2.4G Single Band" gives 0. The other texts tried, including the empty one
  // and the lower-case spelling, give 1 without an error.
  struct Set {
    const char *text;
    int code;
  } sets[] = {{"2.4G Single Band", 0}, {"5G Single Band", 1}, {"5G", 1}, {"", 1}, {"2.4g single band", 1}};
  for (const auto &s : sets) {
    SCOPED_TRACE(s.text);
    // Seeding the very code about to be set shows that no comparison suppresses the write.
    seed_int(0x190012, s.code);
    clear_journal();
    EXPECT_EQ(set_text(band, s.text), 0);
    EXPECT_EQ(written(), (std::vector<Write>{int_write(0x190012, s.code, 0), int_write(0x80190002, 1, 0)}));
  }

  struct Get {
    const char *name;
    unsigned item;
    int code;
    const char *text;  // null: the value stays untouched
  } gets[] = {
      {"devorvo_MOne_OperationBand", 0x190012, 0, "2.4G Single Band"},
      {"devorvo_MOne_OperationBand", 0x190012, 1, "5G Single Band"},
      {"devorvo_MOne_readOperationBand", 0x190012, 0, "2.4G Single Band"},
      {"devorvo_MOne_readOperationBand", 0x190012, 2, nullptr},
      {"devorvo_MOne_OperationBand", 0x190012, -1, nullptr},
      {"devorvo_MTwo_readOperationBand", 0x440012, 1, "5G Single Band"},
      {"devorvo_MTwo_readOperationBand", 0x440012, 0, "2.4G Single Band"},
      {"devorvo_MTwo_readOperationBand", 0x440012, 7, nullptr},
  };
  for (const auto &g : gets) {
    SCOPED_TRACE(std::string(g.name) + " " + std::to_string(g.code));
    seed_int(g.item, g.code);
    clear_journal();
    auto a = get(handler(g.name));
    EXPECT_EQ(a.rc, 0);
    // An unknown code such as 2 still returns 0, so success alone does not mean that a text was
    // delivered.
    if (g.text) EXPECT_EQ(a.text, g.text);
    else EXPECT_TRUE(a.untouched);
    EXPECT_EQ(reads(), (std::vector<Write>{read_of(g.item, 4, 1)}));
  }

  // The read-only twins and the fixed answers change nothing on a set.
  seed_int(0x440008, 0);
  clear_journal();
  for (const char *name : {"devorvo_MOne_readOperationBand", "devorvo_MTwo_readOperationBand",
                           "devorvo_5_readOperationBand", "devorvo_5_readWiFiOperationMode"})
    EXPECT_EQ(set_text(handler(name), "5G Single Band"), 0) << name;
  // These two answers do not depend on storage. The item 0x440008 was seeded with 0, which
  // WiFiOperationMode answers as "AP Router Mode", yet the read-only name still says "WiFi
  // Uplink".
  EXPECT_EQ(get(handler("devorvo_5_readOperationBand")).text, "5G Single Band");
  EXPECT_EQ(get(handler("devorvo_5_readWiFiOperationMode")).text, "WiFi Uplink");
  EXPECT_TRUE(written().empty());
}

// Uses the same item as the MOne name but with short texts and stricter rules: "5G Single Band" is
// refused here, and a stored code outside the table answers an empty text instead of leaving the
// value untouched.
TEST_F(Wifi, WanOperationBandRefusesUnknownTexts) {
  auto wan = handler("devorvo_WAN_OperationBand");
  EXPECT_EQ(set_text(wan, "5G"), 0);
  EXPECT_EQ(written(), (std::vector<Write>{int_write(0x190012, 1, 0), int_write(0x80190002, 1, 0)}));
  EXPECT_EQ(get(wan).text, "5G");
  clear_journal();
  for (const char *bad : {"5G Single Band", "2.4g", ""}) EXPECT_EQ(set_text(wan, bad), tr::kBadValue) << bad;
  EXPECT_TRUE(ops().empty());
  seed_int(0x190012, 0);
  EXPECT_EQ(get(wan).text, "2.4G");
  seed_int(0x190012, 2);
  EXPECT_EQ(get(wan).text, "");
}

// A text starting with VAP supplies a number, read with an optional blank and sign and held to the
// range of int. Without a number the choice stays, as it does for "xVAP2", where VAP is not at the
// start. Texts without VAP store 0. A get answers "All" for zero and below.
TEST_F(Wifi, MultipleApNamesChooseTheClientListingVap) {
  struct Case {
    const char *text;
    int stored;  // after the set, starting from 5
    const char *answer;
  } cases[] = {
      {"VAP3", 3, "VAP3"},    {"All", 0, "All"},       {"VAP0", 0, "All"},      {"VAP-2", -2, "All"},
      {"xVAP2", 5, "VAP5"},   {"VAP12", 12, "VAP12"},  {"VAP", 5, "VAP5"},      {"VAPx", 5, "VAP5"},
      {"VAP 7", 7, "VAP7"},   {"VAP+4", 4, "VAP4"},    {"vap3", 0, "All"},      {"", 0, "All"},
      {"VAP99999999999", INT_MAX, "VAP2147483647"},    {"VAP-99999999999", INT_MIN, "All"},
  };
  struct Module {
    const char *name;
    // References to the variables behind the handlers, so the test can preset and inspect the
    // choice directly.
    int &choice;
    int &other;
  } modules[] = {{"devorvo_MOne_MultipleAPNames", MOne_MultipleAPNames, MTwo_MultipleAPNames},
                 {"devorvo_MTwo_MultipleAPNames", MTwo_MultipleAPNames, MOne_MultipleAPNames}};
  // Must run before the loop, which overwrites both choices.
  EXPECT_EQ(get(handler(modules[0].name)).text, "All");
  for (const auto &m : modules) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(m.name) + " " + c.text);
      // No case parses to 5, so a 5 afterwards means the text was ignored. The 9 on the other
      // module would expose a handler writing to the wrong variable.
      m.choice = 5;
      m.other = 9;
      EXPECT_EQ(set_text(handler(m.name), c.text), 0);
      EXPECT_EQ(m.choice, c.stored);
      EXPECT_EQ(m.other, 9);
      EXPECT_EQ(get(handler(m.name)).text, c.answer);
    }
  }
  // The choice lives in memory only: no stored item is read or written in any case.
  EXPECT_TRUE(ops().empty());
}

// Four handlers with different habits: the enable writes each time, the member number is rounded,
// the name is stored without an apply flag, and the template keeps nothing.
TEST_F(Wifi, ApManagementAndProposals) {
  auto en = handler("devorvo_APManagement_en");
  EXPECT_EQ(set_int(en, 1), 0);
  EXPECT_EQ(set_int(en, 1), 0);
  EXPECT_EQ(written(), (std::vector<Write>{int_write(0x150131, 1, 0), int_write(0x80150002, 1, 0),
                                           int_write(0x150131, 1, 0), int_write(0x80150002, 1, 0)}));
  clear_journal();
  EXPECT_EQ(get(en).value, 1);
  EXPECT_EQ(reads(), (std::vector<Write>{read_of(0x150131, 4, 1)}));

  auto member = handler("devorvo_Proposal_Member");
  EXPECT_EQ(get(member).value, 0);
  // Odd positive numbers come back one lower and even numbers unchanged: 3 gives 2, and INT_MAX,
  // being odd, gives INT_MAX - 1.
  for (auto [in, out] : {std::pair{1, 0}, {3, 2}, {0, 0}, {-2, -2}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX - 1}}) {
    EXPECT_EQ(set_int(member, in), 0);
    EXPECT_EQ(get(member).value, out) << in;
  }

  // The name is one fixed run-time item whatever the member selector holds.
  auto name = handler("devorvo_ProposalName");
  clear_journal();
  EXPECT_EQ(set_text(name, "office"), 0);
  // Changed between the set and the get of the name, so a handler that used the member number to
  // choose the item would not find "office" again.
  EXPECT_EQ(set_int(member, 4), 0);
  EXPECT_EQ(get(name).text, "office");
  EXPECT_EQ(written(), (std::vector<Write>{text_write(0x80764100, "office", 0)}));
  EXPECT_EQ(reads(), (std::vector<Write>{read_of(0x80764100, 256, 1)}));
  const std::string longer(300, 'p');
  clear_journal();
  EXPECT_EQ(set_text(name, longer), 0);
  // The field holds 256 bytes, so 255 characters remain beside the NUL. Again no flag write
  // follows.
  EXPECT_EQ(written(), (std::vector<Write>{text_write(0x80764100, longer.substr(0, 255), 0)}));
  // A stored text of 256 bytes without a NUL still ends.
  const std::string full(256, 'q');
  // A set stores at most 255 characters, so this state has to be seeded. The get must stop at the
  // field's length, as there is no NUL to end the text.
  seed_bytes(0x80764100, full.data(), 256, 1);
  EXPECT_EQ(get(name).text, full);

  auto tmpl = handler("devorvo_ProposalTemplate");
  clear_journal();
  // The set reports success and drops the text, so the get afterwards answers an empty one.
  EXPECT_EQ(set_text(tmpl, "template"), 0);
  auto a = get(tmpl);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
  EXPECT_TRUE(ops().empty());
}

}  // namespace
