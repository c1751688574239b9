// The handler families of both modules walked member by member: stored
// integers, enumerations and stored texts, with their items, value type
// codes, apply flags and the current VAP of each module.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "wifi_test.h"

namespace {

using namespace wifi_test;

// The current VAPs of the walks: 3 on module one, 2 on module two.
constexpr int kVapOne = 3, kVapTwo = 2;

// Names which item a changed write must raise afterwards; flag_of turns it into a number. Module
// and Wps are looked up in the name set, while Profile and Schedule are fixed numbers held in
// flag_of itself.
enum class Flag { Module, Wps, Profile, Schedule };

// One row of the integer walk. The same row is checked once for each name set in its mask, so both
// item numbers have to be filled in when the mask covers both modules.
struct Family {
  std::string suffix;
  unsigned sets;
  // For per-VAP settings these are base items: the current VAP minus one is added before they are
  // compared with the journal.
  unsigned one, two;  // items of module one and two (VAP 1 for per-VAP settings)
  bool per_vap;
  Flag flag = Flag::Module;
  // Type code expected on the item write only; the write of the apply flag is expected with code 0
  // in each row. WPSTrigger is the one row that needs 1 here.
  int write_code = 0;
};

// Moves both modules away from VAP 1, where their selectors start. A handler that ignored the
// selector would then use the base item and fail the comparison, which it would not do with VAP 1
// selected.
class Families : public Wifi {
 protected:
  void SetUp() override {
    Wifi::SetUp();
    // One select per module is enough, because name sets of the same module share their current
    // VAP. The two numbers differ so that a handler using the other module's VAP is noticed.
    select(kSets[0], kVapOne);
    select(kSets[2], kVapTwo);
    clear_journal();
  }
  // Gives the item a handler must use under the fixture's VAPs. STAIsolation on module one is
  // 0x192700 + 3 - 1 = 0x192702, on module two 0x442700 + 2 - 1 = 0x442701. Settings that are not
  // per VAP keep their base number.
  static unsigned item_of(const Family &f, const NameSet &s) {
    return (s.two ? f.two : f.one) + (f.per_vap ? (s.two ? kVapTwo : kVapOne) - 1 : 0);
  }
  // The profile flag depends on the module alone and the schedule flag is one item for both
  // modules, so neither can come from the name set's own apply fields.
  static unsigned flag_of(const Family &f, const NameSet &s) {
    switch (f.flag) {
      case Flag::Wps: return s.wps_apply;
      case Flag::Profile: return s.two ? 0x80450002 : 0x80320002;
      case Flag::Schedule: return 0x800b0001;
      default: return s.apply;
    }
  }
};

// Takes each handler through three steps on one seeded item: a get, a set of the value already
// stored, and a set of a different value. Only the last may write.
TEST_F(Families, StoredIntegersCompareBeforeWriting) {
  const Family families[] = {
      {"WiFiModule", ALL, 0x10010, 0x10018, false},
      {"GreenAPEN", ALL, 0x192802, 0x442802, false},
      {"VAPIsolation", ALL, 0x192800, 0x442800, false},
      {"ProfileEnable", S24 | S5, 0x32a501, 0x45a501, false, Flag::Profile},
      {"STAIsolation", ALL, 0x192700, 0x442700, true},
      {"WChannel", ALL, 0x190200, 0x440200, false},
      {"RADIUSServerPort", ALL, 0x193800, 0x443800, true},
      {"WPSENABLE", ALL, 0x19a000, 0x44a000, false, Flag::Wps},
      {"ConfigurationMode", ALL, 0x19a100, 0x44a100, false, Flag::Wps},
      {"WPSTrigger", ALL, 0x80190101, 0x80440101, false, Flag::Wps, 1},
      {"WBeaconInterval", SMOne | S5, 0x190900, 0x440900, false},
      {"WDTIMInterval", SMOne | S5, 0x190a00, 0x440a00, false},
      {"WRTSThreshold", SMOne | S5, 0x190800, 0x440800, false},
      {"WFragmentation", SMOne | S5, 0x190700, 0x440700, false},
      {"WMMEnable", ALL, 0x196c00, 0x446c00, false},
      {"WTXRate", ALL, 0x192801, 0x442801, false},
      {"WIDSEnable", ALL, 0x19ba00, 0x44ba00, false},
      {"BandSteeringEnable", SMOne | S5, 0x19ba06, 0x44bb11, false},
      {"W8021xEnable", ALL, 0x191500, 0x441500, true},
      {"ByAPNumbersByLess", ALL, 0x193400, 0x443400, false},
      {"TimeSchedule", ALL, 0x0b0100, 0x0b0300, false, Flag::Schedule},
  };
  for (const auto &f : families) {
    // Two name sets can lead to the same item, and the pass before leaves -70000 in it. Each pass
    // therefore seeds the item again instead of relying on what is stored.
    for (const NameSet *s : sets_of(f.sets)) {
      const std::string name = s->name(f.suffix);
      SCOPED_TRACE(name);
      auto fn = handler(name);
      const unsigned item = item_of(f, *s);
      seed_int(item, 5);
      // Clearing after the seed leaves nothing but the handler's own calls for the comparisons
      // below.
      clear_journal();
      auto a = get(fn);
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.value, 5);
      // The whole list is compared, so a second read, another length or another type code fails
      // the test as surely as a wrong item.
      EXPECT_EQ(reads(), (std::vector<Write>{read_of(item, 4, 1)}));
      clear_journal();
      EXPECT_EQ(set_int(fn, 5), 0);
      // An unchanged value must not raise the apply flag either, since written() would show that
      // write too.
      EXPECT_TRUE(written().empty());
      // Any number is stored as given; the flag follows the item.
      EXPECT_EQ(set_int(fn, -70000), 0);
      // The order is part of the check: the item has to be stored before the flag is raised. A
      // handler that raised the flag first would fail even with both values right.
      EXPECT_EQ(written(), (std::vector<Write>{int_write(item, -70000, f.write_code), int_write(flag_of(f, *s), 1, 0)}));
      EXPECT_EQ(get(fn).value, -70000);
    }
  }
}

// These names carry their VAP number, so the row comes from the name and not from the selector.
// The fixture has VAP 3 and 2 selected, yet VAP5Enable must reach s->item(0x0100) + 4.
TEST_F(Families, VapRowsAreFixedByTheirNames) {
  // The second member is the low part of the item number; s->item completes it for the module of
  // the name set.
  const std::pair<const char *, unsigned> families[] = {{"Enable", 0x0100}, {"MaxSTAEnable", 0xb500}, {"MaxNumber", 0xb600}};
  for (const auto &[what, low] : families) {
    for (const NameSet *s : sets_of(ALL)) {
      for (int n = 1; n <= 8; ++n) {
        const std::string name = s->name("VAP" + std::to_string(n) + what);
        SCOPED_TRACE(name);
        auto fn = handler(name);
        const unsigned item = s->item(low) + static_cast<unsigned>(n - 1);
        seed_int(item, 0);
        clear_journal();
        EXPECT_EQ(set_int(fn, 0), 0);
        EXPECT_TRUE(written().empty());
        // Writing -n gives each row its own value: VAP5 stores -5. A handler that reached a
        // neighbouring row would differ in the item, and the get below confirms the value in the
        // right one.
        EXPECT_EQ(set_int(fn, -n), 0);
        EXPECT_EQ(written(), (std::vector<Write>{int_write(item, -n, 0), int_write(s->apply, 1, 0)}));
        EXPECT_EQ(get(fn).value, -n);
      }
    }
  }
}

// The counterpart of the comparing integers: this handler writes without looking at the stored
// value first, so setting 2 over a stored 2 still gives an item write and a flag write.
TEST_F(Families, DefaultKeyIndexIsWrittenOnEverySet) {
  for (const NameSet *s : sets_of(S24 | S5)) {
    SCOPED_TRACE(s->prefix);
    auto fn = handler(s->name("AWEPDEFKEYID"));
    // A per-VAP item that follows the selector: base + 2 on module one, base + 1 on module two.
    const unsigned item = s->item(0x1600) + (s->two ? kVapTwo : kVapOne) - 1;
    seed_int(item, 2);
    clear_journal();
    EXPECT_EQ(get(fn).value, 2);
    EXPECT_EQ(set_int(fn, 2), 0);
    EXPECT_EQ(set_int(fn, 9), 0);
    EXPECT_EQ(written(), (std::vector<Write>{int_write(item, 2, 0), int_write(s->apply, 1, 0), int_write(item, 9, 0),
                                             int_write(s->apply, 1, 0)}));
    // The single read belongs to the get. Had either set compared before writing, more reads would
    // be listed.
    EXPECT_EQ(reads(), (std::vector<Write>{read_of(item, 4, 1)}));
  }
}

// One row of the enumeration walk. Texts and answers are separate lists because the mapping is not
// symmetric: several texts may store one code, and codes that no text stores still need an answer.
struct EnumFamily {
  std::string suffix;
  unsigned sets;
  unsigned one, two;
  bool per_vap;
  // Includes fallback texts. Where a family has a default, an unknown text is listed here with the
  // default's code, such as "X" with 9 for WiFiSystem.
  std::vector<std::pair<std::string, int>> texts;  // set text and the code stored
  std::vector<std::string> unmapped;                 // texts that store nothing
  // Result shared by the unmapped texts of the row. Some families refuse with kBadValue and others
  // answer 0, but in both cases nothing is stored.
  int unmapped_rc;
  std::vector<std::pair<int, std::string>> answers;  // stored code and the text a get answers
};

// Checks three behaviours per handler: known texts are stored without a comparison, unmapped texts
// touch no item, and stored codes are turned back into text, including codes outside the table.
TEST_F(Families, EnumerationsWriteOnEverySet) {
  // Matching is by exact case, and what a miss does differs by family: "wpa2psk" stores 2 like
  // AUTO, "aes" stores 1 like WEP, "ht40" is dropped with result 0, and "ap router mode" is
  // refused. RFBandwidth has two rows because its item depends on the name set, not just on the
  // module.
  const EnumFamily families[] = {
      {"WiFiOperationMode", S24 | S5, 0x190008, 0x440008, false,
       {{"AP Router Mode", 0}, {"AP Only Mode", 1}, {"WDS Hybrid Mode", 2}, {"WDS Only Mode", 3},
        {"Adapter", 4}, {"Universal Repeater", 5}, {"Ad hoc", 6}, {"WiFi Uplink", 8}},
       {"ap router mode", "Universal Repeater Mode", ""}, tr::kBadValue,
       {{0, "AP Router Mode"}, {5, "Universal Repeater"}, {8, "WiFi Uplink"}, {7, ""}, {9, ""}, {-1, ""}}},
      {"WiFiSystem", ALL, 0x190c00, 0x440c00, false,
       {{"BG", 0}, {"B", 1}, {"A", 2}, {"G", 4}, {"N", 6}, {"GN", 7}, {"AN", 8}, {"BGN", 9}, {"bgn", 9}, {"X", 9}},
       {}, 0,
       {{0, "BG"}, {1, "B"}, {2, "A"}, {4, "G"}, {6, "N"}, {7, "GN"}, {8, "AN"}, {9, "BGN"}, {3, "BGN"}, {5, "BGN"},
        {-4, "BGN"}}},
      {"WAuthentication", ALL, 0x191300, 0x441300, true,
       {{"OPEN", 0}, {"SHARED", 1}, {"AUTO", 2}, {"WPAPSK", 3}, {"WPA", 4}, {"WPA2PSK", 5}, {"WPA2", 6},
        {"WPAPSKWPA2PSK", 7}, {"WPAWPA2", 8}, {"wpa2psk", 2}, {"", 2}},
       {}, 0,
       {{0, "OPEN"}, {5, "WPA2PSK"}, {8, "WPAWPA2"}, {9, "AUTO"}, {-1, "AUTO"}}},
      {"WEncryption", ALL, 0x191400, 0x441400, true,
       {{"NONE", 0}, {"WEP", 1}, {"TKIP", 2}, {"AES", 3}, {"TKIPAES", 4}, {"aes", 1}},
       {}, 0,
       {{0, "NONE"}, {1, "WEP"}, {4, "TKIPAES"}, {7, "WEP"}}},
      {"RFBandwidth", S24, 0x198600, 0, false,
       {{"HT20", 0}, {"Auto", 1}, {"HT40", 1}}, {"ht40", "HT80"}, 0,
       {{0, "HT20"}, {1, "Auto"}, {2, "Auto"}}},
      {"RFBandwidth", SMOne | S5, 0x198f03, 0x448f03, false,
       {{"HT20", 0}, {"Auto", 1}, {"HT40", 1}}, {"ht40", "HT80"}, 0,
       {{0, "HT20"}, {1, "Auto"}, {-1, "Auto"}}},
      {"WTransmitPower", ALL, 0x190d00, 0x440d00, false,
       {{"100%", 100}, {"50%", 50}, {"25%", 25}, {"12%", 12}}, {"75%", "100"}, 0,
       {{100, "100%"}, {50, "50%"}, {25, "25%"}, {12, "12%"}, {75, "100%"}, {0, "100%"}}},
      {"OperationBand", SWan, 0x190012, 0, false,
       {{"2.4G", 0}, {"5G", 1}}, {"5G Single Band", "5g"}, tr::kBadValue,
       {{0, "2.4G"}, {1, "5G"}, {2, ""}}},
  };
  std::vector<EnumFamily> keys;
  // The four key types lie 0x200 apart, leaving room for the per-VAP offset. AWkey3type on module
  // one starts at 0x191700 + 0x400 = 0x191b00, and with VAP 3 selected the item is 0x191b02.
  for (int k = 1; k <= 4; ++k)
    keys.push_back({"AWkey" + std::to_string(k) + "type", S24 | S5, 0x191700 + 0x200u * (k - 1),
                    0x441700 + 0x200u * (k - 1), true, {{"HEX", 0}, {"ASCII", 1}, {"ascii", 0}, {"", 0}}, {}, 0,
                    {{0, "HEX"}, {1, "ASCII"}, {2, ""}}});
  std::vector<EnumFamily> all(std::begin(families), std::end(families));
  all.insert(all.end(), keys.begin(), keys.end());

  for (const auto &f : all) {
    for (const NameSet *s : sets_of(f.sets)) {
      const std::string name = s->name(f.suffix);
      SCOPED_TRACE(name);
      auto fn = handler(name);
      const unsigned item = (s->two ? f.two : f.one) + (f.per_vap ? (s->two ? kVapTwo : kVapOne) - 1 : 0);
      for (const auto &[text, code] : f.texts) {
        SCOPED_TRACE(text);
        seed_int(item, code);  // the same code is written again
        clear_journal();
        EXPECT_EQ(set_text(fn, text), 0);
        EXPECT_EQ(written(), (std::vector<Write>{int_write(item, code, 0), int_write(s->apply, 1, 0)}));
        // No read may appear: these setters do not compare, which is why the equal code seeded
        // above is still written.
        EXPECT_TRUE(reads().empty());
      }
      for (const auto &text : f.unmapped) {
        SCOPED_TRACE(text);
        clear_journal();
        EXPECT_EQ(set_text(fn, text), f.unmapped_rc);
        // The complete journal is checked here, so a handler that read the item before rejecting
        // the text would fail too.
        EXPECT_TRUE(ops().empty());
      }
      for (const auto &[code, text] : f.answers) {
        SCOPED_TRACE(code);
        // The code is seeded directly because some of these values cannot be stored through the
        // handler, such as 7 for WiFiOperationMode, whose answer is an empty text.
        seed_int(item, code);
        clear_journal();
        auto a = get(fn);
        // A stored code outside the table is not an error: the get still returns 0, with either
        // the family's default text or an empty one.
        EXPECT_EQ(a.rc, 0);
        EXPECT_EQ(a.text, text);
        EXPECT_EQ(reads(), (std::vector<Write>{read_of(item, 4, 1)}));
      }
    }
  }
}

// One row of the text walk. It has no write code, because the expected text writes use the default
// of text_write.
struct TextFamily {
  std::string suffix;
  unsigned sets;
  unsigned one, two;
  bool per_vap;
  // Size of the stored field including its terminating NUL, so the longest text kept is one
  // shorter: 32 characters for SSID with 33.
  int field;
  // A secret text can be set but not read back: its get answers an empty text and does not even
  // read the item.
  bool secret;
  Flag flag = Flag::Module;
};

// Follows the integer walk, but with text fields: a get, an equal set, a changed set and a set
// that is too long. Secret texts differ only in what a get does.
TEST_F(Families, StoredTextsCompareBeforeWriting) {
  std::vector<TextFamily> families = {
      {"SSID", ALL, 0x190400, 0x440400, true, 33, false},
      {"PresharedKey", S24 | S5, 0x191f00, 0x441f00, true, 100, true},
      {"mePresharedKey", SMOne, 0x191f00, 0, true, 100, true},
      {"RADIUSSharedKey", ALL, 0x194000, 0x444000, true, 100, true},
      {"AllowedSTAPINCode", ALL, 0x80190100, 0x80440100, false, 100, true, Flag::Wps},
  };
  // The keys use the same 0x200 spacing as their types. AWEPKey2 on module one starts at 0x191a00,
  // and the item for VAP 3 is 0x191a02.
  for (int k = 1; k <= 4; ++k)
    families.push_back({"AWEPKey" + std::to_string(k), S24 | S5, 0x191800 + 0x200u * (k - 1),
                        0x441800 + 0x200u * (k - 1), true, 256, true});
  for (const auto &f : families) {
    for (const NameSet *s : sets_of(f.sets)) {
      const std::string name = s->name(f.suffix);
      SCOPED_TRACE(name);
      auto fn = handler(name);
      const unsigned item = (s->two ? f.two : f.one) + (f.per_vap ? (s->two ? kVapTwo : kVapOne) - 1 : 0);
      unsigned flag = f.flag == Flag::Wps ? s->wps_apply : s->apply;
      const std::vector<Write> stored_read = {read_of(item, f.field, 4)};
      seed_text(item, "stored-1");
      clear_journal();
      auto a = get(fn);
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.text, f.secret ? "" : "stored-1");
      EXPECT_EQ(reads(), f.secret ? std::vector<Write>{} : stored_read);
      clear_journal();
      EXPECT_EQ(set_text(fn, "stored-1"), 0);
      EXPECT_TRUE(written().empty());
      // Secret texts are read here as well, since the setter needs the stored text for its
      // comparison; only the get stays away from it.
      EXPECT_EQ(reads(), stored_read);
      clear_journal();
      EXPECT_EQ(set_text(fn, "stored-2"), 0);
      EXPECT_EQ(written(), (std::vector<Write>{text_write(item, "stored-2"), int_write(flag, 1, 0)}));
      // A longer text is cut to the field; the cut text then compares equal.
      const std::string longer(f.field + 20, 'k');
      // For SSID the long text has 53 characters and the cut one 32.
      const std::string cut = longer.substr(0, static_cast<std::size_t>(f.field - 1));
      clear_journal();
      EXPECT_EQ(set_text(fn, longer), 0);
      // The repeated set shows that cutting comes before comparing. If the full 53 characters were
      // compared with the stored 32, they would differ each time and a second pair of writes would
      // follow.
      EXPECT_EQ(set_text(fn, longer), 0);
      EXPECT_EQ(written(), (std::vector<Write>{text_write(item, cut), int_write(flag, 1, 0)}));
      if (!f.secret) {
        EXPECT_EQ(get(fn).text, cut);
      }
    }
  }
}

// A get answers 1 for a stored 0 and 0 for any other stored number tried here. A set stores 0 for
// a nonzero value and 1 for zero, and writes only if the switch really changes.
TEST_F(Families, BroadcastSwitchIsStoredInverted) {
  for (const NameSet *s : sets_of(ALL)) {
    SCOPED_TRACE(s->prefix);
    auto fn = handler(s->name("BroadcastEnable"));
    const unsigned item = s->item(0x0e00) + (s->two ? kVapTwo : kVapOne) - 1;
    struct Case {
      int stored, answer, set;
      // Empty when the set must write nothing. The comparison is between on and off, not between
      // numbers: a stored 7 already means off, so setting 0 leaves the 7 in place, while setting 5
      // turns it on and stores 0.
      std::optional<int> written;
    } cases[] = {{0, 1, 1, std::nullopt}, {0, 1, 0, 1}, {1, 0, 0, std::nullopt}, {1, 0, 1, 0},
                 {7, 0, 5, 0},            {7, 0, 0, std::nullopt}, {-1, 0, -3, 0}};
    for (const auto &c : cases) {
      // Packs both inputs into one number for the failure message: stored 7 and set 5 show as 705.
      SCOPED_TRACE(c.stored * 100 + c.set);
      seed_int(item, c.stored);
      clear_journal();
      EXPECT_EQ(get(fn).value, c.answer);
      EXPECT_EQ(reads(), (std::vector<Write>{read_of(item, 4, 1)}));
      clear_journal();
      EXPECT_EQ(set_int(fn, c.set), 0);
      if (c.written) EXPECT_EQ(written(), (std::vector<Write>{int_write(item, *c.written, 0), int_write(s->apply, 1, 0)}));
      else EXPECT_TRUE(written().empty());
    }
  }
}

// A text that is not a complete address is neither refused nor ignored: the set returns 0 and
// stores four zero bytes. The write happens for each text, followed by the apply flag.
TEST_F(Families, RadiusAddressMustBeAWholeDottedAddress) {
  struct Case {
    const char *text;
    // In the order of the text, first group first, as the item must hold them.
    std::vector<std::uint8_t> bytes;
    const char *answer;
  } cases[] = {
      {"10.0.0.1", {10, 0, 0, 1}, "10.0.0.1"},
      {"192.168.100.200", {192, 168, 100, 200}, "192.168.100.200"},
      {"192.168.100.2009", {0, 0, 0, 0}, "0.0.0.0"},  // cut to the field it would read 192.168.100.200
      {"not an address", {0, 0, 0, 0}, "0.0.0.0"},
      {"10.1.2", {0, 0, 0, 0}, "0.0.0.0"},
      {"1.2.3.256", {0, 0, 0, 0}, "0.0.0.0"},
      {"", {0, 0, 0, 0}, "0.0.0.0"},
  };
  for (const NameSet *s : sets_of(ALL)) {
    auto fn = handler(s->name("RADIUSServerIP"));
    const unsigned item = s->item(0x3000) + (s->two ? kVapTwo : kVapOne) - 1;
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(s->prefix) + " " + c.text);
      seed_ipv4(item, "9.9.9.9");
      clear_journal();
      EXPECT_EQ(set_text(fn, c.text), 0);
      const std::string bytes(c.bytes.begin(), c.bytes.end());
      EXPECT_EQ(written(), (std::vector<Write>{{item, 4, 0, mgmt_test::hex(bytes)}, int_write(s->apply, 1, 0)}));
      clear_journal();
      EXPECT_EQ(get(fn).text, c.answer);
      EXPECT_EQ(reads(), (std::vector<Write>{read_of(item, 4, 1)}));
    }
  }
}

// A set on these states reports success but leaves the item as it was, so a caller cannot tell
// from the result that nothing changed.
TEST_F(Families, WpsStatesAreReadOnly) {
  const std::pair<const char *, std::pair<unsigned, unsigned>> families[] = {
      {"ConfigStatus", {0x19a200, 0x44a200}}, {"WPSStatus", {0x80190103, 0x80440103}}};
  for (const auto &[suffix, items] : families) {
    for (const NameSet *s : sets_of(ALL)) {
      SCOPED_TRACE(s->name(suffix));
      auto fn = handler(s->name(suffix));
      const unsigned item = s->two ? items.second : items.first;
      seed_int(item, 4);
      clear_journal();
      EXPECT_EQ(get(fn).value, 4);
      EXPECT_EQ(set_int(fn, 6), 0);
      EXPECT_TRUE(written().empty());
      // The journal covers the get and the set together, and expects two reads of the same item
      // with no write.
      EXPECT_EQ(reads(), (std::vector<Write>{read_of(item, 4, 1), read_of(item, 4, 1)}));
      EXPECT_EQ(item_int(item), 4);
    }
  }
}

}  // namespace
