// Uplink profiles of both modules (write order, codes, MAC addresses, the
// shared signal-strength lookup) and the WDS remote access points with
// their MAC parse.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tr069/exports.h"
#include "tr069/wifi.h"
#include "wifi_test.h"

namespace {

using namespace wifi_test;

// Builds the journal entry expected for a stored MAC address. The length is fixed at six whatever
// the vector holds, so callers must pass exactly six bytes.
Write mac_write(unsigned csid, std::vector<std::uint8_t> b) {
  return {csid, 6, 0x80, mgmt_test::hex(std::string(b.begin(), b.end()))};
}

// Item numbers of one module's profiles, with the helpers that derive the expected items and write
// sequences. Profile and row numbers count from 1 throughout.
struct ProfileModule {
  const char *prefix;
  unsigned group, mark, profile_flag, apply;
  // Item of a setting for profile i: module one's ProfileName for profile 2 is 0x32a310 + 1 =
  // 0x32a311. Sixteen profiles fill one block exactly, as profile 16 gets 0x32a31f and NetworkID
  // starts at 0x32a320.
  unsigned item(unsigned low, int i) const { return (group << 16 | low) + static_cast<unsigned>(i - 1); }
  // Item of column c in survey row r. Column 5, row 1 of module one is 0x80325000. Columns are
  // 0x1000 apart, so row 4,096 is the last one before the next column begins.
  unsigned survey(unsigned c, int r) const { return 0x80000000u | group << 16 | (0x1000 * c + r - 1); }
  // Expected writes of one profile set: the mark, the setting, the profile flag and the module's
  // apply flag. With item_first the mark moves behind the setting, which only the MAC address
  // needs; the flags stay last either way.
  std::vector<Write> closing(std::vector<Write> first, int i, bool item_first) const {
    // The mark item is chosen by the profile and also holds its number: for profile 2 on module
    // one, 0x20126d receives 2.
    const Write m = int_write(mark + static_cast<unsigned>(i - 1), i, 0);
    std::vector<Write> w;
    if (!item_first) w.push_back(m);
    w.insert(w.end(), first.begin(), first.end());
    if (item_first) w.push_back(m);
    w.push_back(int_write(profile_flag, 1, 0));
    w.push_back(int_write(apply, 1, 0));
    return w;
  }
};
// The order matters, because tests below pick module one as [0] and module two as [1].
const ProfileModule kModules[] = {{"devorvo_MOne_", 0x32, 0x20126c, 0x8032000c, 0x80320002},
                                  {"devorvo_MTwo_", 0x45, 0x20127c, 0x8045000c, 0x80450002}};

using Profiles = Wifi;

// Checks each stored profile setting with its full write sequence. The sets do not compare, so
// each one gives the complete sequence.
TEST_F(Profiles, StoredSettingsMarkFirstAndTheMacAfterItsItem) {
  for (const auto &m : kModules) {
    // 16 is the highest profile number accepted; RefusedProfileNumbers covers 17.
    for (int i : {2, 16}) {
      SCOPED_TRACE(std::string(m.prefix) + std::to_string(i));
      // The profile number reaches the handler as an index path, not as part of the name.
      const std::vector<int> path{i};
      // Texts: 199 characters at most, read back in 200 bytes.
      for (const auto &[suffix, low] : std::vector<std::pair<const char *, unsigned>>{{"ProfileName", 0xa310},
                                                                                      {"NetworkID", 0xa320}}) {
        auto fn = handler(m.prefix + std::string(suffix));
        clear_journal();
        EXPECT_EQ(set_text(fn, std::string(300, 'n'), path), 0);
        EXPECT_EQ(written(), m.closing({text_write(m.item(low, i), std::string(199, 'n'))}, i, false));
        clear_journal();
        EXPECT_EQ(get(fn, path).text, std::string(199, 'n'));
        EXPECT_EQ(reads(), (std::vector<Write>{read_of(m.item(low, i), 200, 4)}));
      }
      // The pre-shared key is stored but never answered, nor read.
      auto key = handler(m.prefix + std::string("PresharedKey"));
      clear_journal();
      EXPECT_EQ(set_text(key, "secret", path), 0);
      EXPECT_EQ(written(), m.closing({text_write(m.item(0xa3e0, i), "secret")}, i, false));
      clear_journal();
      EXPECT_EQ(get(key, path).text, "");
      EXPECT_TRUE(ops().empty());
      // Integers unchanged, whatever their value.
      for (const auto &[suffix, low] : std::vector<std::pair<const char *, unsigned>>{
               {"Channel", 0xa3f0}, {"Priority", 0xa420}, {"Enable", 0xa430}}) {
        auto fn = handler(m.prefix + std::string(suffix));
        // Negative and large numbers pass as they are, so the handlers make no range check on the
        // value.
        for (int value : {0, -7, 165}) {
          clear_journal();
          EXPECT_EQ(set_int(fn, value, path), 0);
          EXPECT_EQ(written(), m.closing({int_write(m.item(low, i), value, 0)}, i, false));
          EXPECT_EQ(get(fn, path).value, value);
        }
      }
      // The MAC address: six bytes, then the mark; missing groups are 0.
      auto mac = handler(m.prefix + std::string("MACAddress"));
      struct MacCase {
        const char *text;
        std::vector<std::uint8_t> bytes;
        const char *answer;
      } macs[] = {{"00:1a:2B:3c:4D:5e", {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, "00:1A:2B:3C:4D:5E"},
                  {"1:2:3", {1, 2, 3, 0, 0, 0}, "01:02:03:00:00:00"},
                  {"", {0, 0, 0, 0, 0, 0}, "00:00:00:00:00:00"}};
      for (const auto &c : macs) {
        clear_journal();
        EXPECT_EQ(set_text(mac, c.text, path), 0);
        // A short address is filled up, not refused: "1:2:3" stores 1, 2, 3 and three zeros, and
        // the empty text stores six zeros. The WDS slots are stricter and reject fewer than six
        // groups.
        EXPECT_EQ(written(), m.closing({mac_write(m.item(0xa400, i), c.bytes)}, i, true)) << c.text;
        EXPECT_EQ(get(mac, path).text, c.answer);
      }
    }
  }
}

// Tests the text and code tables of both settings in each direction, then what happens outside
// them. An unknown text keeps the stored code, and an unknown code leaves the caller's value.
TEST_F(Profiles, CodesOfAuthenticationAndEncryption) {
  const ProfileModule &m = kModules[0];
  auto auth = handler("devorvo_MOne_Authentication"), enc = handler("devorvo_MOne_Encryption");
  clear_journal();
  EXPECT_EQ(set_text(auth, "WPA2-PSK", {2}), 0);
  // Written out in numbers instead of through closing(), so an error in that helper's arithmetic
  // cannot hide one in the handler.
  EXPECT_EQ(written(), (std::vector<Write>{int_write(0x20126d, 2, 0), int_write(0x32a331, 5, 0),
                                           int_write(0x8032000c, 1, 0), int_write(0x80320002, 1, 0)}));
  EXPECT_EQ(get(auth, {2}).text, "WPA2-PSK");
  const std::pair<const char *, int> auths[] = {{"Open", 0},    {"Shared", 1}, {"Auto", 2},
                                                {"WPA-PSK", 3}, {"WPA", 4},    {"WPA2", 6},
                                                {"WPA-PSK / WPA2-PSK", 7}, {"WPA / WPA2", 8}};
  for (const auto &[text, code] : auths) {
    EXPECT_EQ(set_text(auth, text, {3}), 0);
    EXPECT_EQ(item_int(m.item(0xa330, 3)), code) << text;
    EXPECT_EQ(get(auth, {3}).text, text);
  }
  const std::pair<const char *, int> encs[] = {{"None", 0}, {"WEP", 1}, {"TKIP", 2}, {"AES", 3}, {"TKIP / AES", 4}};
  for (const auto &[text, code] : encs) {
    EXPECT_EQ(set_text(enc, text, {3}), 0);
    EXPECT_EQ(item_int(m.item(0xa340, 3)), code) << text;
    EXPECT_EQ(get(enc, {3}).text, text);
  }
  // A text outside the table writes the mark and the flags and keeps the code.
  for (const char *text : {"wpa2-psk", "WPA2-PSK ", ""}) {
    clear_journal();
    EXPECT_EQ(set_text(auth, text, {3}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{int_write(0x20126e, 3, 0), int_write(0x8032000c, 1, 0),
                                             int_write(0x80320002, 1, 0)}));
  }
  // Relies on the table loop above, whose last entry left code 8 in profile 3; the three unknown
  // texts must not have changed it.
  EXPECT_EQ(get(auth, {3}).text, "WPA / WPA2");
  // A code outside the table leaves the value; nothing stored reads as code 0.
  seed_int(m.item(0xa340, 4), 7);
  auto a = get(enc, {4});
  EXPECT_EQ(a.rc, 0);
  EXPECT_TRUE(a.untouched);
  // Profile 5 has not been written in this test, so both gets work from an item with nothing
  // stored.
  EXPECT_EQ(get(enc, {5}).text, "None");
  EXPECT_EQ(get(auth, {5}).text, "Open");
}

// Both directions refuse a profile number outside 1 to 16 with -1, before any item is touched. The
// signal lookup obeys the same limits, although it keeps texts for fewer profiles.
TEST_F(Profiles, RefusedProfileNumbers) {
  for (const auto &m : kModules) {
    for (const char *suffix : {"ProfileName", "NetworkID", "Authentication", "Encryption", "PresharedKey", "Channel",
                               "MACAddress", "Priority", "Enable", "GetSignalStrength"}) {
      auto fn = handler(m.prefix + std::string(suffix));
      for (int i : {0, 17, -1}) {
        SCOPED_TRACE(m.prefix + std::string(suffix) + " " + std::to_string(i));
        auto a = get(fn, {i});
        EXPECT_EQ(a.rc, -1);
        EXPECT_TRUE(a.untouched);
        EXPECT_EQ(set_text(fn, "1", {i}), -1);
      }
    }
  }
  EXPECT_TRUE(ops().empty());
}

// Answered when no signal text is kept for the profile. The trailing blank belongs to it.
constexpr const char *kPrompt = "please input any value to Get Signal Strength ";

// A set starts the lookup and ignores its value; a get only returns the text found last. Since
// both modules keep their result in the same entry per profile, a lookup on one changes what the
// other answers.
TEST_F(Profiles, SignalLookupIsSharedByBothModules) {
  auto one = handler("devorvo_MOne_GetSignalStrength"), two = handler("devorvo_MTwo_GetSignalStrength");
  EXPECT_EQ(get(one, {1}).text, kPrompt);
  EXPECT_EQ(std::string(kPrompt).size(), 46u);

  const ProfileModule &m1 = kModules[0];
  const std::uint8_t mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
  seed_bytes(m1.item(0xa400, 1), mac, 6, 1);
  seed_int(0x8032a000, 5);
  // Row 1 holds another address, row 2 the right one with a trailing blank, row 3 nothing, and
  // rows 4 and 5 both match. The first exact match must win, giving "-48" and not "-99".
  seed_text(m1.survey(5, 1), "AA:BB:CC:DD:EE:FF");
  seed_text(m1.survey(5, 2), "00:11:22:33:44:55 ");
  seed_text(m1.survey(5, 4), "00:11:22:33:44:55");
  seed_text(m1.survey(5, 5), "00:11:22:33:44:55");
  seed_text(m1.survey(3, 4), "-48");
  seed_text(m1.survey(3, 5), "-99");
  clear_journal();
  EXPECT_EQ(set_text(one, "anything", {1}), 0);
  std::vector<Write> want{read_of(m1.item(0xa400, 1), 6, 1), read_of(0x8032a000, 4, 1)};
  // Expected order: the profile's address, the row count, column 5 row by row up to the match in
  // row 4, then column 3 of that row. Row 5 is never read.
  for (int r = 1; r <= 4; ++r) want.push_back(read_of(m1.survey(5, r), 36, 4));
  want.push_back(read_of(m1.survey(3, 4), 36, 4));
  EXPECT_EQ(reads(), want);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(get(one, {1}).text, "-48");
  // Profile 1 uses entry 0.
  EXPECT_STREQ(signal_quality[0], "-48");

  // Module two's lookup for profile 1 replaces the text: lower-case digits match nothing.
  const ProfileModule &m2 = kModules[1];
  seed_bytes(m2.item(0xa400, 1), mac, 6, 1);
  seed_int(0x8045a000, 1);
  seed_text(m2.survey(5, 1), "00:11:22:33:aa:bb");
  EXPECT_EQ(set_int(two, 0, {1}), 0);
  // A lookup without a match clears the entry, so the "-48" found by module one is gone and the
  // prompt returns.
  EXPECT_EQ(get(one, {1}).text, kPrompt);
  seed_text(m2.survey(5, 1), "00:11:22:33:44:55");
  seed_text(m2.survey(3, 1), std::string(50, 's'));
  EXPECT_EQ(set_int(two, 0, {1}), 0);
  // The 50 characters are cut to 35, leaving room for the NUL in the 36-byte entry. Both handlers
  // answer the same text.
  EXPECT_EQ(get(one, {1}).text, std::string(35, 's'));
  EXPECT_EQ(get(two, {1}).text, std::string(35, 's'));

  // An entry written without its NUL is answered within its 36 bytes.
  std::memset(signal_quality[1], 'q', sizeof signal_quality[1]);
  EXPECT_EQ(get(two, {2}).text, std::string(36, 'q'));
}

// Limits of the lookup on both sides: which profiles have a kept text, and how many survey rows
// one set may read.
TEST_F(Profiles, SignalLookupBounds) {
  auto one = handler("devorvo_MOne_GetSignalStrength");
  // Profiles past the three kept texts: a set does nothing, a get prompts.
  clear_journal();
  // 4 is the first profile without an entry and 16 the last valid number. Both succeed quietly,
  // unlike 17, which is refused with -1.
  for (int i : {4, 16}) {
    EXPECT_EQ(set_text(one, "x", {i}), 0);
    EXPECT_EQ(get(one, {i}).text, kPrompt);
  }
  EXPECT_TRUE(ops().empty());
  // An empty or negative survey reads no row; a huge one at most 4,096.
  for (int count : {0, -3, 100000}) {
    SCOPED_TRACE(count);
    seed_int(0x8032a000, count);
    clear_journal();
    EXPECT_EQ(set_text(one, "x", {3}), 0);
    // The 2 stands for the profile's address and the row count, which are read even for an empty
    // survey. With a count of 100000 the limit adds 4,096 row reads and, as nothing matches, no
    // read of a signal value.
    EXPECT_EQ(reads().size(), 2u + (count > 0 ? 4096u : 0u));
    EXPECT_EQ(get(one, {3}).text, kPrompt);
  }
}

// Checks the four slots under all three name prefixes: what an unset slot answers, a set with its
// flag, and the upper-case text read back.
TEST_F(Profiles, WdsSlotsOfBothModules) {
  struct Slot {
    std::string name;
    unsigned item, flag;
  };
  std::vector<Slot> slots;
  for (int n = 1; n <= 4; ++n) {
    const std::string slot = "RemoteAPMAC" + std::to_string(n);
    const unsigned k = static_cast<unsigned>(n - 1);
    // The first two names of each slot share an item and a flag; only the third belongs to module
    // two. Slot 3 is 0x195802 on module one and 0x445802 on module two.
    slots.push_back({"devorvo_24_" + slot, 0x195800 + k, 0x80190002});
    slots.push_back({"devorvo_MOne_" + slot, 0x195800 + k, 0x80190002});
    slots.push_back({"devorvo_5_" + slot, 0x445800 + k, 0x80440002});
  }
  for (const auto &s : slots) {
    SCOPED_TRACE(s.name);
    auto fn = handler(s.name);
    clear_journal();
    EXPECT_EQ(get(fn).text, "00:00:00:00:00:00");
    EXPECT_EQ(reads(), (std::vector<Write>{read_of(s.item, 6, 1)}));
    clear_journal();
    // These handlers take their slot from the name, so the index path {9, 9} must make no
    // difference.
    EXPECT_EQ(set_text(fn, "0a:1b:2c:3d:4e:5f", {9, 9}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{mac_write(s.item, {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}),
                                             int_write(s.flag, 1, 0)}));
    EXPECT_EQ(get(fn).text, "0A:1B:2C:3D:4E:5F");
    // The next name may lead to the same slot and expects it to be all zeros at first. The length
    // is passed explicitly because the bytes are themselves NULs.
    seed_bytes(s.item, "\0\0\0\0\0\0", 6, 1);
  }
  // The two module-one sets reach the same slots.
  EXPECT_EQ(set_text(devorvo_MOne_RemoteAPMAC3, "1:2:3:4:5:6"), 0);
  EXPECT_EQ(get(devorvo_24_RemoteAPMAC3).text, "01:02:03:04:05:06");
  // Still zero because the loop reset the slot, which shows that the module-one set did not reach
  // module two.
  EXPECT_EQ(get(devorvo_5_RemoteAPMAC3).text, "00:00:00:00:00:00");
}

// Empty groups are skipped, groups after the sixth are ignored, and each number keeps its low
// byte: 1ff becomes FF, as does -1. A group that is no number, such as zz, counts as 0. Fewer than
// six groups give -2 and leave the slot alone.
TEST_F(Profiles, WdsParse) {
  struct Case {
    const char *text;
    int rc;
    const char *answer;  // after the set; the slot held 11:11:11:11:11:11
  } cases[] = {
      {"0a:1b:2c:3d:4e:5f", 0, "0A:1B:2C:3D:4E:5F"},
      {"1:2:3:4:5:6", 0, "01:02:03:04:05:06"},
      {"1ff:zz:3:4:5:6", 0, "FF:00:03:04:05:06"},
      {"1:2:3:4:5:6:7", 0, "01:02:03:04:05:06"},
      {"::1::2:3:4:5:6::", 0, "01:02:03:04:05:06"},
      {" 0x1A:-1:+2:3:4:5", 0, "1A:FF:02:03:04:05"},
      {"1:2:3:4:5", -2, "11:11:11:11:11:11"},
      {":::::", -2, "11:11:11:11:11:11"},
      {"", -2, "11:11:11:11:11:11"},
  };
  const std::uint8_t ones[6] = {0x11, 0x11, 0x11, 0x11, 0x11, 0x11};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // Slot 2 of module two. Its 11 bytes differ from each parsed result, so a refused text is
    // recognised by their survival.
    seed_bytes(0x445801, ones, 6, 1);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_5_RemoteAPMAC2, c.text), c.rc);
    if (c.rc != 0) {
      EXPECT_TRUE(written().empty());
    }
    EXPECT_EQ(get(devorvo_5_RemoteAPMAC2).text, c.answer);
  }
}

}  // namespace
