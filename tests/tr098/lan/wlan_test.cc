// WLANConfiguration of both WiFi modules: configuration, counters,
// associated devices, keys, and the debug SSID handler.
#include <syslog.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lan_test.h"
#include "tr069/exports.h"

// The system log, taken over for this test program.
namespace {
// Exercises the WLAN parameter handlers by seeding items in a test store, calling a handler
// through the fixture, and comparing the result code, the answered value and the recorded store
// accesses. Configuration tests are mostly tables: expect_sets and expect_gets run each row on
// both modules and translate module-one item numbers with on(). A check of store accesses depends
// on the order seed, clear the journal, call, compare; otherwise earlier accesses would count as
// the handler's. Calls to syslog land in syslog_lines, which lives for the whole program, so a
// test that reads it clears it first.
struct SyslogLine {
  int priority;
  std::string text;
  bool operator==(const SyslogLine &) const = default;
};
std::vector<SyslogLine> syslog_lines;
}  // namespace

// C linkage makes this definition stand in for the C library's function when the handlers are
// linked in. The text is formatted before it is kept, so tests compare finished lines, including a
// trailing newline. vsnprintf cuts a line at 511 characters plus the terminator.
extern "C" void syslog(int priority, const char *fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  syslog_lines.push_back({priority, buf});
}

namespace {

using namespace lan_test;

using Wlan = Lan;

// Expected integer write with store code 0. Text writes spell out their code in the tests because
// handlers use both 0 and 4.
Write raw(std::uint32_t csid, int v) { return int_write(csid, v, 0); }

// Module j's item of a module-one item: module two's is + 0x2b0000.
std::uint32_t on(int j, std::uint32_t module_one_item) { return j == 1 ? module_one_item : module_one_item + 0x2b0000; }
// Result of a set that stored something and reports its module. Any j other than 1 gives 106, so
// callers must pass only 1 or 2.
int done(int j) { return j == 1 ? 105 : 106; }

// Serves both as a starting value and as an expected write, which keeps the tables in one
// notation.
struct Seed {
  std::uint32_t csid;  // module one's item
  int value;
};
// A set on module j with module-relative seeds and writes.
struct SetCase {
  const char *name;
  tr_param_fn fn;
  // The alternative held here selects set_int or set_text, so it must match the type the handler
  // takes.
  std::variant<int, std::string> value;
  // An item left out stays unset, which is not the same as seeding 0: several handlers behave
  // differently when nothing is stored.
  std::vector<Seed> seeds;
  bool stores_code;  // the result is the module's code, else 0
  // Compared as a sequence, so the rows must list the writes in the order the handler makes them.
  // An empty list asserts that nothing is written.
  std::vector<Seed> writes;
  // Covers sets that return 0 although they store, as well as refusals: -1 for a read-only
  // parameter, -2 for a value the handler does not accept.
  int rc_other = 0;  // the result when stores_code is false
};
void expect_sets(Lan &d, const std::vector<SetCase> &cases) {
  for (int j : {1, 2}) {
    SCOPED_TRACE(j);
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      // Each row starts from an empty store, so a value written by one row cannot make the next
      // row's set look unchanged.
      d.fresh_store();
      for (const auto &s : c.seeds) d.seed_int(on(j, s.csid), s.value, 1);
      d.clear_journal();
      int rc = std::holds_alternative<int>(c.value) ? d.set_int(c.fn, std::get<int>(c.value), {1, j})
                                                    : d.set_text(c.fn, std::get<std::string>(c.value), {1, j});
      EXPECT_EQ(rc, c.stores_code ? done(j) : c.rc_other);
      std::vector<Write> want;
      // Item 0x201800 is shared by both modules and must not be shifted. For module two, a channel
      // write to 0x190200 is expected at 0x440200, while its copy stays at 0x201800.
      for (const auto &w : c.writes) want.push_back(raw(w.csid == 0x201800 ? w.csid : on(j, w.csid), w.value));
      EXPECT_EQ(d.store_writes(), want);
    }
  }
}

// A get on module j with module-relative seeds: its text, or nullptr for an
// untouched value.
struct GetCase {
  const char *name;
  tr_param_fn fn;
  std::vector<Seed> seeds;
  const char *text;
};
// Runs each row on both modules from an empty store. The journal is not cleared because only the
// answer is compared, not the accesses behind it.
void expect_gets(Lan &d, const std::vector<GetCase> &cases) {
  for (int j : {1, 2}) {
    SCOPED_TRACE(j);
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      d.fresh_store();
      for (const auto &s : c.seeds) d.seed_int(on(j, s.csid), s.value, 1);
      auto a = d.get(c.fn, {1, j});
      // A stored code without a matching text is not an error: the handler still returns 0 and
      // simply leaves the caller's value alone.
      EXPECT_EQ(a.rc, 0);
      if (c.text) EXPECT_EQ(a.text, c.text);
      else EXPECT_TRUE(a.untouched);
    }
  }
}

// The two enable items are 8 apart, so this constant must not go through on(), which would give
// 0x2c0010 for module two.
constexpr std::uint32_t kEnable = 0x10010;  // module two: 0x10018
// The second item supplies the channel to report while the first holds 0, the code for automatic
// selection.
constexpr std::uint32_t kChannel = 0x190200, kChannelInUse = 0x8019b702;
constexpr std::uint32_t kWidthFlag = 0x198f01, kBandwidth = 0x198600;
constexpr std::uint32_t kAuth = 0x191300, kEnc = 0x191400;
constexpr std::uint32_t kHidden = 0x190e00, kWds = 0x195000;

// Every handler that depends on the module, with a value it would store.
const std::vector<std::pair<tr_param_fn, std::variant<int, std::string>>> kModuleHandlers = {
    {dev_WLAN_Enable, 1}, {dev_WLAN_Status, "Up"}, {dev_WLAN_BSSID, "x"}, {dev_WLAN_MaxBitRate, "54"},
    {dev_WLAN_Channel, 6}, {dev_WLAN_AutoChannelEnable, 0}, {dev_WLAN_ChannelsInUse, "6"}, {dev_WLAN_WPSEnable, 1},
    {dev_WLAN_ChannelWidth, 1}, {dev_WLAN_SSID, "net"}, {dev_WLAN_BeaconType, "None"}, {dev_WLAN_Standard, "N"},
    {dev_WLAN_WEPKeyIndex, 2}, {dev_WLAN_KeyPassphrase, "secret123"}, {dev_WLAN_WEPEncryptionLevel, "40-bit"},
    {dev_WLAN_BasicEncryptionModes, "None"}, {dev_WLAN_BasicAuthenticationMode, "None"},
    {dev_WLAN_WPAEncryptionModes, "AESEncryption"}, {dev_WLAN_WPAAuthenticationMode, "PSKAuthentication"},
    {dev_WLAN_IEEE11iEncryptionModes, "AESEncryption"}, {dev_WLAN_IEEE11iAuthenticationMode, "PSKAuthentication"},
    {dev_WLAN_PossibleChannels, "1-11"}, {dev_WLAN_BasicDataTransmitRates, "1"},
    {dev_WLAN_BeaconAdvertisementEnabled, 0}, {dev_WLAN_RadioEnabled, 1}, {dev_WLAN_LocationDescription, "x"},
    {dev_WLAN_RegulatoryDomain, "US"}, {dev_WLAN_DeviceOperationMode, "WirelessBridge"},
    {dev_WLAN_PeerBSSID, "00:11:22:33:44:55"}, {dev_WLAN_AuthenticationServiceMode, "None"},
    {dev_WLAN_TotalBytesSent, 1}, {dev_WLAN_TotalBytesReceived, 1}, {dev_WLAN_TotalPacketsSent, 1},
    {dev_WLAN_TotalPacketsReceived, 1}, {dev_WLAN_TotalAssociations, 1}, {dev_WLAN_Assoc_DeviceMACAddress, "x"},
    {dev_WLAN_Assoc_DeviceIPAddress, "x"}, {dev_WLAN_Assoc_LastRequestedUnicastCipher, "AES"},
    {dev_WLAN_Assoc_LastRequestedMulticastCipher, "AES"}, {dev_WLAN_Assoc_LastPMKId, "x"}, {dev_WLAN_WEPKey, "key"},
    {dev_WLAN_PreSharedKey_PreSharedKey, "key"}, {dev_WLAN_PreSharedKey_KeyPassphrase, "key"},
    {dev_WLAN_PreSharedKey_AssociatedDeviceMACAddress, "00:11:22:33:44:55"},
};

// Runs the whole handler table against instance numbers just outside 1 and 2 and at the integer
// limit. Both get and set must return -1, and a get must leave the value untouched.
TEST_F(Wlan, InstancesOtherThanTheTwoModulesAreRefused) {
  // A marker value: the SSID handler overwrites mycsid on accepted calls, so finding the marker
  // afterwards shows that the instance was checked first.
  mycsid = 0x12345;
  for (int j : {0, 3, -1, INT_MAX}) {
    SCOPED_TRACE(j);
    for (std::size_t i = 0; i < kModuleHandlers.size(); ++i) {
      SCOPED_TRACE(i);
      const auto &[fn, value] = kModuleHandlers[i];
      auto a = get(fn, {1, j, 1});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      int rc = std::holds_alternative<int>(value) ? set_int(fn, std::get<int>(value), {1, j, 1})
                                                  : set_text(fn, std::get<std::string>(value), {1, j, 1});
      EXPECT_EQ(rc, -1);
    }
  }
  // An empty journal and an empty call list show that the refusal comes before the store is opened
  // or an external tool is run.
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(get_mycsid(), 0x12345u);
}

// The rows run in order on one store and build on each other. A refused instance leaves mycsid as
// the row before it set it, and the 32-character text stored by the fifth row is read back after
// the loop.
TEST_F(Wlan, SsidSetsMycsidOnEveryCallBeforeReading) {
  struct Case {
    int j;
    bool set;
    std::string value;
    unsigned mycsid;
    int rc;
    bool writes;
  } cases[] = {
      {1, false, "", 0x190400, 0, false},
      {2, false, "", 0x440400, 0, false},
      {1, true, "office", 0x190400, 0, false},  // the stored SSID
      {2, true, "office-5g", 0x440400, 106, true},
      {1, true, std::string(40, 's'), 0x190400, 105, true},
      {3, false, "", 0x190400, -1, false},  // refused: mycsid stays
  };
  // Makes the third row a set of the value already stored, which must return 0 without a write yet
  // still set mycsid.
  seed_text(0x190400, "office");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    clear_journal();
    int rc = c.set ? set_text(dev_WLAN_SSID, c.value, {1, c.j}) : get(dev_WLAN_SSID, {1, c.j}).rc;
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(get_mycsid(), c.mycsid);
    auto w = store_writes();
    // The stored text is cut to 32 characters, so forty times 's' becomes thirty-two, while
    // "office-5g" is stored whole. The expected item is mycsid itself.
    if (c.writes) EXPECT_EQ(w, (std::vector<Write>{text_write(c.mycsid, c.value.substr(0, 32), 0)}));
    else EXPECT_TRUE(w.empty());
  }
  EXPECT_EQ(get(dev_WLAN_SSID, {1, 1}).text, std::string(32, 's'));
  clear_journal();
  get(dev_WLAN_SSID, {1, 2});
  // Each entry is item, length and code. Length 33 leaves room for 32 characters and the
  // terminator, and the journal shows no other read.
  EXPECT_EQ(store_reads(), (std::vector<std::vector<unsigned>>{{0x440400, 33, 4}}));
}

TEST_F(Wlan, PassphraseIsStoredWithCodeZeroAndNeverAnswered) {
  for (int j : {1, 2}) {
    SCOPED_TRACE(j);
    clear_journal();
    // Seventy characters are cut to 63 before they are stored.
    EXPECT_EQ(set_text(dev_WLAN_KeyPassphrase, std::string(70, 'k'), {1, j}), done(j));
    EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(on(j, 0x191f00), std::string(63, 'k'), 0)}));
    // The same 63 characters now match what the cut version left in the store, so the set returns
    // 0 instead of the module's code.
    EXPECT_EQ(set_text(dev_WLAN_KeyPassphrase, std::string(63, 'k'), {1, j}), 0);
    // A get answers empty text although a passphrase is stored, so the key cannot be read back
    // through this parameter.
    EXPECT_EQ(get(dev_WLAN_KeyPassphrase, {1, j}).text, "");
  }
}

// These setters read the stored number first: an equal value returns 0 and writes nothing, a
// different one is written and returns the module's code. With 2 stored, setting 2 is silent and
// setting 3 writes 3.
TEST_F(Wlan, CompareAndStoreSetters) {
  std::vector<SetCase> cases;
  struct Item {
    const char *name;
    tr_param_fn fn;
    std::uint32_t item;
  };
  for (const Item &i : {Item{"WPSEnable", dev_WLAN_WPSEnable, 0x19a000}, Item{"WEPKeyIndex", dev_WLAN_WEPKeyIndex, 0x191600}}) {
    auto [name, fn, item] = i;
    cases.push_back({name, fn, 2, {{item, 2}}, false, {}});
    cases.push_back({name, fn, 3, {{item, 2}}, true, {{item, 3}}});
  }
  expect_sets(*this, cases);
  // The module enable lives in group 1.
  for (int j : {1, 2}) {
    // Chosen by hand because the enable items do not follow the offset that on() adds.
    std::uint32_t item = j == 1 ? kEnable : 0x10018;
    fresh_store();
    seed_int(item, 1, 1);
    clear_journal();
    // Status has no item of its own here: it is derived from the enable item, where 1 reads as Up
    // and 0 as Disabled.
    EXPECT_EQ(get(dev_WLAN_Status, {1, j}).text, "Up");
    EXPECT_EQ(get(dev_WLAN_Enable, {1, j}).value, 1);
    EXPECT_EQ(set_int(dev_WLAN_Enable, 1, {1, j}), 0);
    // Covers the two gets as well as the set of an equal value, since the journal was cleared
    // before all three.
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(set_int(dev_WLAN_Enable, 0, {1, j}), done(j));
    EXPECT_EQ(store_writes(), (std::vector<Write>{raw(item, 0)}));
    EXPECT_EQ(get(dev_WLAN_Status, {1, j}).text, "Disabled");
    // A code that is neither 0 nor 1 has no status text, so the value stays untouched.
    seed_int(item, 4, 1);
    EXPECT_TRUE(get(dev_WLAN_Status, {1, j}).untouched);
  }
}

TEST_F(Wlan, ChannelAndAutomaticSelection) {
  // Channel 0 means automatic. Turning automatic off therefore has to pick a real channel, 1, but
  // only when 0 or a channel other than 1 is stored; on channel 1 there is nothing to do. Turning
  // it on stores 0, and 5 counts as on just as 1 does. Only a channel set directly is also copied
  // to 0x201800; the automatic switch writes the channel item alone.
  expect_sets(*this, {
      {"same channel", dev_WLAN_Channel, 6, {{kChannel, 6}}, false, {}},
      {"new channel and its copy", dev_WLAN_Channel, 11, {{kChannel, 6}}, true, {{kChannel, 11}, {0x201800, 11}}},
      {"auto off picks channel 1", dev_WLAN_AutoChannelEnable, 0, {{kChannel, 6}}, true, {{kChannel, 1}}},
      {"auto off on channel 1", dev_WLAN_AutoChannelEnable, 0, {{kChannel, 1}}, false, {}},
      {"auto on", dev_WLAN_AutoChannelEnable, 5, {{kChannel, 6}}, true, {{kChannel, 0}}},
      {"auto on while automatic", dev_WLAN_AutoChannelEnable, 1, {{kChannel, 0}}, false, {}},
      {"channels in use is read-only", dev_WLAN_ChannelsInUse, "6", {}, false, {}, -1},
  });
  for (int j : {1, 2}) {
    SCOPED_TRACE(j);
    fresh_store();
    // With 0 stored, Channel and ChannelsInUse both answer from the in-use item, here 149, and the
    // automatic flag reads 1.
    seed_int(on(j, kChannel), 0, 1);
    seed_int(on(j, kChannelInUse), 149, 1);
    EXPECT_EQ(get(dev_WLAN_Channel, {1, j}).value, 149);
    EXPECT_EQ(get(dev_WLAN_ChannelsInUse, {1, j}).text, "149");
    EXPECT_EQ(get(dev_WLAN_AutoChannelEnable, {1, j}).value, 1);
    // The in-use item still holds 149, so answers of 36 show that a fixed channel takes precedence
    // over it.
    seed_int(on(j, kChannel), 36, 1);
    EXPECT_EQ(get(dev_WLAN_Channel, {1, j}).value, 36);
    EXPECT_EQ(get(dev_WLAN_ChannelsInUse, {1, j}).text, "36");
    EXPECT_EQ(get(dev_WLAN_AutoChannelEnable, {1, j}).value, 0);
  }
}

// Width is one number computed from two items. Bandwidth 1 gives 0 with flag 1 and 1 with flag 0;
// other pairs, such as bandwidth 0 or flag 2, give 2.
TEST_F(Wlan, ChannelWidthFromFlagAndBandwidth) {
  struct {
    int flag, band, width;
  } codes[] = {{1, 1, 0}, {0, 1, 1}, {0, 0, 2}, {1, 0, 2}, {2, 1, 2}};
  for (const auto &c : codes) {
    fresh_store();
    seed_int(kWidthFlag, c.flag, 1);
    seed_int(kBandwidth, c.band, 1);
    EXPECT_EQ(get(dev_WLAN_ChannelWidth, {1, 1}).value, c.width) << c.flag << c.band;
  }
  // A set compares against the computed width, not against the items: flag 0 with bandwidth 0
  // already reads as 2, so setting 2 writes nothing. When it does write, both items go out, flag
  // first. Value 7 over the pair 1, 1 leaves flag 1 and bandwidth 0, which then reads back as 2.
  expect_sets(*this, {
      {"same code", dev_WLAN_ChannelWidth, 2, {{kWidthFlag, 0}, {kBandwidth, 0}}, false, {}},
      {"code 0", dev_WLAN_ChannelWidth, 0, {}, true, {{kWidthFlag, 1}, {kBandwidth, 1}}},
      {"code 1", dev_WLAN_ChannelWidth, 1, {}, true, {{kWidthFlag, 0}, {kBandwidth, 1}}},
      {"other code", dev_WLAN_ChannelWidth, 7, {{kWidthFlag, 1}, {kBandwidth, 1}}, true,
       {{kWidthFlag, 1}, {kBandwidth, 0}}},
  });
}

// A beacon type stands for a pair of codes, and the encryption code is written before the
// authentication code. "11i" becomes encryption 3 and authentication 5. The word is cut to nine
// characters before it is compared, which is why "WPAand11iX" is taken as "WPAand11i". An unknown
// word writes the stored authentication code back unchanged, or nothing when that item is unset,
// and leaves encryption alone.
TEST_F(Wlan, BeaconType) {
  expect_sets(*this, {
      {"Basic already", dev_WLAN_BeaconType, "Basic", {{kAuth, 1}, {kEnc, 1}}, false, {}},
      {"None from 11i", dev_WLAN_BeaconType, "None", {{kAuth, 5}, {kEnc, 3}}, true, {{kEnc, 0}, {kAuth, 0}}},
      {"11i", dev_WLAN_BeaconType, "11i", {}, true, {{kEnc, 3}, {kAuth, 5}}},
      {"WPA", dev_WLAN_BeaconType, "WPA", {}, true, {{kEnc, 2}, {kAuth, 3}}},
      {"WPAand11i", dev_WLAN_BeaconType, "WPAand11i", {}, true, {{kEnc, 4}, {kAuth, 7}}},
      {"WPAand11i cut to nine", dev_WLAN_BeaconType, "WPAand11iX", {}, true, {{kEnc, 4}, {kAuth, 7}}},
      {"unknown word keeps both", dev_WLAN_BeaconType, "WEP", {{kAuth, 5}, {kEnc, 3}}, true, {{kAuth, 5}}},
      {"unknown word, authentication unset", dev_WLAN_BeaconType, "WEP", {{kEnc, 3}}, false, {}},
  });
  // Reading goes from the pair back to the word. Basic covers two pairs, authentication 1 or 0
  // with encryption 1, so a type that reads as Basic does not tell which authentication is stored.
  // Authentication 2 with encryption 1 has no word and leaves the value untouched.
  expect_gets(*this, {
      {"None", dev_WLAN_BeaconType, {{kAuth, 0}, {kEnc, 0}}, "None"},
      {"Basic", dev_WLAN_BeaconType, {{kAuth, 1}, {kEnc, 1}}, "Basic"},
      {"open WEP", dev_WLAN_BeaconType, {{kAuth, 0}, {kEnc, 1}}, "Basic"},
      {"11i", dev_WLAN_BeaconType, {{kAuth, 5}, {kEnc, 3}}, "11i"},
      {"WPA", dev_WLAN_BeaconType, {{kAuth, 3}, {kEnc, 2}}, "WPA"},
      {"WPAand11i", dev_WLAN_BeaconType, {{kAuth, 7}, {kEnc, 4}}, "WPAand11i"},
      {"other pair", dev_WLAN_BeaconType, {{kAuth, 2}, {kEnc, 1}}, nullptr},
  });
}

// The three families write the same two items but follow different rules. Basic and WPA sets store
// without comparing, so setting WEPEncryption over code 1 writes 1 again, and they answer -2 for
// an unknown word. The 11i sets compare first and accept an unknown word: they write the stored
// code back, or do nothing when the item is unset. Basic EAP is accepted with 0 but stores
// nothing.
TEST_F(Wlan, EncryptionAndAuthenticationModeSets) {
  // For 11i authentication the new code depends on the old one. PSK turns 6 into 5, keeping WPA2
  // alone, while 3, 0 or an unset item become 7, the combined code. EAP moves 5 to 6 and 7 to 8,
  // so a combined mode stays combined. Codes 7 for PSK and 8 for EAP count as already set.
  expect_sets(*this, {
      {"basic WEP", dev_WLAN_BasicEncryptionModes, "WEPEncryption", {{kEnc, 1}}, true, {{kEnc, 1}}},
      {"basic none", dev_WLAN_BasicEncryptionModes, "None", {}, true, {{kEnc, 0}}},
      {"basic encryption unknown", dev_WLAN_BasicEncryptionModes, "AESEncryption", {}, false, {}, -2},
      {"basic shared", dev_WLAN_BasicAuthenticationMode, "SharedAuthentication", {}, true, {{kAuth, 1}}},
      {"basic EAP ignored", dev_WLAN_BasicAuthenticationMode, "EAPAuthentication", {}, false, {}},
      {"basic authentication unknown", dev_WLAN_BasicAuthenticationMode, "Open", {}, false, {}, -2},
      {"WPA TKIP and AES", dev_WLAN_WPAEncryptionModes, "TKIPandAESEncryption", {}, true, {{kEnc, 4}}},
      {"WPA encryption unknown", dev_WLAN_WPAEncryptionModes, "WEPEncryption", {}, false, {}, -2},
      {"WPA PSK", dev_WLAN_WPAAuthenticationMode, "PSKAuthentication", {}, true, {{kAuth, 3}}},
      {"WPA EAP", dev_WLAN_WPAAuthenticationMode, "EAPAuthentication", {}, true, {{kAuth, 4}}},
      {"WPA authentication unknown", dev_WLAN_WPAAuthenticationMode, "None", {}, false, {}, -2},
      {"11i AES already", dev_WLAN_IEEE11iEncryptionModes, "AESEncryption", {{kEnc, 3}}, false, {}},
      {"11i empty text of code 0", dev_WLAN_IEEE11iEncryptionModes, "", {{kEnc, 0}}, false, {}},
      {"11i TKIP", dev_WLAN_IEEE11iEncryptionModes, "TKIPEncryption", {{kEnc, 3}}, true, {{kEnc, 2}}},
      {"11i unknown keeps the code", dev_WLAN_IEEE11iEncryptionModes, "WEP", {{kEnc, 3}}, true, {{kEnc, 3}}},
      {"11i unknown, encryption unset", dev_WLAN_IEEE11iEncryptionModes, "WEP", {}, false, {}},
      {"11i AES, encryption unset", dev_WLAN_IEEE11iEncryptionModes, "AESEncryption", {}, true, {{kEnc, 3}}},
      {"11i PSK from WPA2 EAP", dev_WLAN_IEEE11iAuthenticationMode, "PSKAuthentication", {{kAuth, 6}}, true, {{kAuth, 5}}},
      {"11i PSK from WPA PSK", dev_WLAN_IEEE11iAuthenticationMode, "PSKAuthentication", {{kAuth, 3}}, true, {{kAuth, 7}}},
      {"11i PSK from open", dev_WLAN_IEEE11iAuthenticationMode, "PSKAuthentication", {{kAuth, 0}}, true, {{kAuth, 7}}},
      {"11i PSK already", dev_WLAN_IEEE11iAuthenticationMode, "PSKAuthentication", {{kAuth, 7}}, false, {}},
      {"11i EAP from WPA2 PSK", dev_WLAN_IEEE11iAuthenticationMode, "EAPAuthentication", {{kAuth, 5}}, true, {{kAuth, 6}}},
      {"11i EAP from combined PSK", dev_WLAN_IEEE11iAuthenticationMode, "EAPAuthentication", {{kAuth, 7}}, true, {{kAuth, 8}}},
      {"11i EAP already", dev_WLAN_IEEE11iAuthenticationMode, "EAPAuthentication", {{kAuth, 8}}, false, {}},
      {"11i unknown writes back", dev_WLAN_IEEE11iAuthenticationMode, "None", {{kAuth, 4}}, true, {{kAuth, 4}}},
      {"11i unknown, authentication unset", dev_WLAN_IEEE11iAuthenticationMode, "None", {}, false, {}},
      {"11i PSK, authentication unset", dev_WLAN_IEEE11iAuthenticationMode, "PSKAuthentication", {}, true, {{kAuth, 7}}},
  });
}

TEST_F(Wlan, EncryptionAndAuthenticationModeTexts) {
  // The combined codes 7 and 8 are answered by the WPA parameter, whereas 5 belongs to 11i alone
  // and leaves the WPA value untouched; 3 does the same to the 11i value. Authentication 2 reads
  // as SharedAuthentication although a set of that word stores 1.
  expect_gets(*this, {
      {"basic WEP", dev_WLAN_BasicEncryptionModes, {{kEnc, 1}}, "WEPEncryption"},
      {"basic encryption other", dev_WLAN_BasicEncryptionModes, {{kEnc, 2}}, nullptr},
      {"basic auto", dev_WLAN_BasicAuthenticationMode, {{kAuth, 2}}, "SharedAuthentication"},
      {"basic open", dev_WLAN_BasicAuthenticationMode, {{kAuth, 0}}, "None"},
      {"WPA AES", dev_WLAN_WPAEncryptionModes, {{kEnc, 3}}, "AESEncryption"},
      {"WPA combined PSK", dev_WLAN_WPAAuthenticationMode, {{kAuth, 7}}, "PSKAuthentication"},
      {"WPA combined EAP", dev_WLAN_WPAAuthenticationMode, {{kAuth, 8}}, "EAPAuthentication"},
      {"WPA other", dev_WLAN_WPAAuthenticationMode, {{kAuth, 5}}, nullptr},
      {"11i TKIP", dev_WLAN_IEEE11iEncryptionModes, {{kEnc, 2}}, "TKIPEncryption"},
      {"11i WPA2 PSK", dev_WLAN_IEEE11iAuthenticationMode, {{kAuth, 5}}, "PSKAuthentication"},
      {"11i WPA2 EAP", dev_WLAN_IEEE11iAuthenticationMode, {{kAuth, 6}}, "EAPAuthentication"},
      {"11i other", dev_WLAN_IEEE11iAuthenticationMode, {{kAuth, 3}}, nullptr},
  });
  // Checks the round trip on module one: the word is stored as 1 and must read back as the same
  // word.
  EXPECT_EQ(set_text(dev_WLAN_BasicAuthenticationMode, "SharedAuthentication", {1, 1}), 105);
  EXPECT_EQ(get(dev_WLAN_BasicAuthenticationMode, {1, 1}).text, "SharedAuthentication");
}

TEST_F(Wlan, StandardRatesAndOtherSettingsGets) {
  // Standard falls back to BGN for codes without a name of their own, such as 3, 5 and 9. The
  // regulatory text for 5 carries a trailing space. The RADIUS address is seeded as an integer: on
  // a little-endian machine 0x01000000 lies in memory as 0, 0, 0, 1, so an address whose only
  // non-zero byte is the last one must still count as configured.
  expect_gets(*this, {
      {"standard BG", dev_WLAN_Standard, {{0x190c00, 0}}, "BG"},
      {"standard AN", dev_WLAN_Standard, {{0x190c00, 8}}, "AN"},
      {"standard 3", dev_WLAN_Standard, {{0x190c00, 3}}, "BGN"},
      {"standard 5", dev_WLAN_Standard, {{0x190c00, 5}}, "BGN"},
      {"standard 9", dev_WLAN_Standard, {{0x190c00, 9}}, "BGN"},
      {"max bit rate", dev_WLAN_MaxBitRate, {{0x190600, 300}}, "300"},
      {"basic rate", dev_WLAN_BasicDataTransmitRates, {{0x190500, 11}}, "11"},
      {"access point", dev_WLAN_DeviceOperationMode, {{kWds, 0}}, "InfrastructureAccessPoint"},
      {"bridge", dev_WLAN_DeviceOperationMode, {{kWds, 1}}, "WirelessBridge"},
      {"WDS other", dev_WLAN_DeviceOperationMode, {{kWds, 2}}, nullptr},
      {"regulatory FR", dev_WLAN_RegulatoryDomain, {{0x80199001, 5}}, "FR "},
      {"regulatory other", dev_WLAN_RegulatoryDomain, {{0x80199001, 6}}, nullptr},
      {"no RADIUS", dev_WLAN_AuthenticationServiceMode, {}, "None"},
      {"RADIUS 0.0.0.1", dev_WLAN_AuthenticationServiceMode, {{0x193000, 0x01000000}}, "RadiusClient"},
  });
  // An unset rate is answered as "0" and not left untouched.
  EXPECT_EQ(get(dev_WLAN_MaxBitRate, {1, 1}).text, "0");
  // The item says hidden while the parameter says advertised, so the answer is inverted. Only 1
  // hides: 5 still reads as advertised.
  for (auto [hidden, advertised] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{5, 1}}) {
    seed_int(0x440e00, hidden, 1);
    EXPECT_EQ(get(dev_WLAN_BeaconAdvertisementEnabled, {1, 2}).value, advertised);
  }
}

TEST_F(Wlan, RatesAndOtherSettingsSets) {
  // Several sets store without comparing and return 0 rather than the module's code, among them
  // bit rate, radio, region and operation mode. The bit rate text is cut to four characters, so
  // "54000" stores 5400, and "Auto" is accepted without a write. Basic rates keep just the leading
  // number: "1,2,5.5,11" stores 1 and "fast" stores 0. Advertising writes the opposite value to
  // the hidden item.
  expect_sets(*this, {
      {"max bit rate Auto", dev_WLAN_MaxBitRate, "Auto", {}, false, {}},
      {"max bit rate 300", dev_WLAN_MaxBitRate, "300", {}, false, {{0x190600, 300}}},
      {"max bit rate cut to 4", dev_WLAN_MaxBitRate, "54000", {}, false, {{0x190600, 5400}}},
      {"basic rates", dev_WLAN_BasicDataTransmitRates, "1,2,5.5,11", {{0x190500, 1}}, true, {{0x190500, 1}}},
      {"basic rates no number", dev_WLAN_BasicDataTransmitRates, "fast", {}, true, {{0x190500, 0}}},
      {"beacon advertised already", dev_WLAN_BeaconAdvertisementEnabled, 1, {{kHidden, 0}}, false, {}},
      {"advertise", dev_WLAN_BeaconAdvertisementEnabled, 1, {{kHidden, 1}}, true, {{kHidden, 0}}},
      {"hide", dev_WLAN_BeaconAdvertisementEnabled, 0, {{kHidden, 0}}, true, {{kHidden, 1}}},
      {"beacon other equal", dev_WLAN_BeaconAdvertisementEnabled, 5, {{kHidden, 5}}, false, {}, -2},
      {"beacon other differs", dev_WLAN_BeaconAdvertisementEnabled, 5, {{kHidden, 0}}, false, {}},
      {"radio without comparing", dev_WLAN_RadioEnabled, 1, {{0x190100, 1}}, false, {{0x190100, 1}}},
      {"regulatory FRI", dev_WLAN_RegulatoryDomain, "FRI", {}, false, {{0x80199001, 5}}},
      {"regulatory US", dev_WLAN_RegulatoryDomain, "US", {}, false, {{0x80199001, 1}}},
      {"regulatory unknown", dev_WLAN_RegulatoryDomain, "DE", {}, false, {}, -2},
      {"regulatory one letter", dev_WLAN_RegulatoryDomain, "U", {}, false, {}, -2},
      {"bridge", dev_WLAN_DeviceOperationMode, "WirelessBridge", {{kWds, 1}}, false, {{kWds, 1}}},
      {"access point", dev_WLAN_DeviceOperationMode, "InfrastructureAccessPoint", {}, false, {{kWds, 0}}},
      {"operation mode unknown", dev_WLAN_DeviceOperationMode, "Repeater", {}, false, {}, -2},
      {"location stores nothing", dev_WLAN_LocationDescription, "here", {}, false, {}},
      {"service mode stores nothing", dev_WLAN_AuthenticationServiceMode, "RadiusClient", {}, false, {}},
      {"standard is read-only", dev_WLAN_Standard, "N", {}, false, {}, -1},
      {"BSSID is read-only", dev_WLAN_BSSID, "x", {}, false, {}, -1},
      {"status is read-only", dev_WLAN_Status, "Up", {}, false, {}, -1},
      {"level is read-only", dev_WLAN_WEPEncryptionLevel, "40-bit", {}, false, {}, -1},
      {"channels are read-only", dev_WLAN_PossibleChannels, "1-11", {}, false, {}, -1},
  });
}

TEST_F(Wlan, TextItems) {
  seed_text(0x1c001f, "00:A0:C8:00:00:01");
  seed_text(0x441800, "abcdefghijklm", 1);
  seed_text(0x191800, "0123456789", 1);
  EXPECT_EQ(get(dev_WLAN_BSSID, {1, 1}).text, "00:A0:C8:00:00:01");
  // The level is computed from the length of the first key, four bits per character: ten
  // characters give 40 and thirteen give 52. With no key stored the same sum gives 0-bit.
  EXPECT_EQ(get(dev_WLAN_WEPEncryptionLevel, {1, 1}).text, "40-bit");
  EXPECT_EQ(get(dev_WLAN_WEPEncryptionLevel, {1, 2}).text, "52-bit");
  fresh_store();
  EXPECT_EQ(get(dev_WLAN_WEPEncryptionLevel, {1, 1}).text, "0-bit");
  clear_journal();
  get(dev_WLAN_BSSID, {1, 2});
  get(dev_WLAN_WEPEncryptionLevel, {1, 2});
  // The BSSID items are 0x2a0000 apart, not the 0x2b0000 that on() adds, so module two's item is
  // written out. The level read fetches the key text itself, up to 65 bytes.
  EXPECT_EQ(store_reads(), (std::vector<std::vector<unsigned>>{{0x46001f, 20, 4}, {0x441800, 65, 1}}));
}

TEST_F(Wlan, PeerBssid) {
  for (int j : {1, 2}) {
    SCOPED_TRACE(j);
    clear_journal();
    EXPECT_EQ(set_text(dev_WLAN_PeerBSSID, "00:1a:2B:3c:4D:5e", {1, j}), 0);
    // The explicit length is needed because the first byte is zero and would otherwise end the
    // string. The text's mixed-case digits become six raw bytes.
    EXPECT_EQ(store_writes(), (std::vector<Write>{bytes_write(on(j, 0x195800), std::string("\x00\x1a\x2b\x3c\x4d\x5e", 6), 0)}));
    EXPECT_EQ(get(dev_WLAN_PeerBSSID, {1, j}).text, "00:1A:2B:3C:4D:5E");
    // Groups missing from the text are filled with zero bytes, and an address reads back in upper
    // case.
    EXPECT_EQ(set_text(dev_WLAN_PeerBSSID, "aa:bb", {1, j}), 0);
    EXPECT_EQ(get(dev_WLAN_PeerBSSID, {1, j}).text, "AA:BB:00:00:00:00");
  }
}

TEST_F(Wlan, PossibleChannelsByRegion) {
  // Indexed by the region code of module one, 0 to 7. Code 8 lies past the table and leaves the
  // value untouched.
  const char *ranges24[] = {"1-11", "1-13", "10-11", "10-13", "14", "1-14", "3-9", "5-13"};
  for (int r = 0; r < 8; ++r) {
    seed_int(0x190300, r, 1);
    EXPECT_EQ(get(dev_WLAN_PossibleChannels, {1, 1}).text, ranges24[r]) << r;
  }
  seed_int(0x190300, 8, 1);
  EXPECT_TRUE(get(dev_WLAN_PossibleChannels, {1, 1}).untouched);
  const std::string l0 = "36,40,44,48,52,56,60,64,149,153,157,161,165";
  const std::string l1 = "36,40,44,48,52,56,60,64,100,104,108,112,116,120,124,128,132,136,140";
  const std::string l2 = "36,40,44,48,52,56,60,64";
  const std::string l10 = "36,40,44,48,149,153,157,161,165";
  const std::string l17 = "36,40,44,48,149,153,157,161";
  // Indexed by the region code of module two, 0 to 25, so the order must not change. Lists that
  // occur at more than one code are named after the first: l10 serves codes 10 and 23, l17 serves
  // 17 and 24.
  const std::string lists5[] = {
      l0,
      l1,
      l2,
      "52,56,60,64,149,153,157,161",
      "149,153,157,161,165",
      "149,153,157,161",
      "36,40,44,48",
      "36,40,44,48,52,56,60,64,100,104,108,112,116,120,124,128,132,136,140,149,153,157,161,165,169,173",
      "52,56,60,64",
      "36,40,44,48,52,56,60,64,100,104,108,112,116,132,136,140,149,153,157,161,165",
      l10,
      "36,40,44,48,52,56,60,64,100,104,108,112,116,120,149,153,157,161",
      l1,
      "52,56,60,64,100,104,108,112,116,120,124,128,132,136,140,149,153,157,161",
      "36,40,44,48,52,56,60,64,100,104,108,112,116,136,140,149,153,157,161,165",
      "149,153,157,161,165,169,173",
      "52,56,60,64,149,153,157,161,165",
      l17,
      "36,40,44,48,52,56,60,64,100,104,108,112,116,132,136,140",
      "56,60,64,100,104,108,112,116,120,124,128,132,136,140,149,153,157,161",
      "36,40,44,48,52,56,60,64,100,104,108,112,116,120,124,149,153,157,161",
      "36,40,44,48,52,56,60,64,100,104,108,112,116,120,124,128,132,136,140,149,153,157,161",
      "56,60,64,149,153,157,161,165",
      l10,
      l17,
      l2,
  };
  for (int r = 0; r < 26; ++r) {
    seed_int(0x440300, r, 1);
    EXPECT_EQ(get(dev_WLAN_PossibleChannels, {1, 2}).text, lists5[r]) << r;
  }
  // Outside its table module two differs from module one: it answers empty text instead of leaving
  // the value untouched. A negative code must take the same path.
  for (int r : {26, -1, INT_MAX}) {
    seed_int(0x440300, r, 1);
    auto a = get(dev_WLAN_PossibleChannels, {1, 2});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "") << r;
  }
}

// The answer joins the stored text, a semicolon and the place looked up from the zone number. A
// zone without a place, such as 12001 or 0, leaves the value untouched, so the first part is not
// answered alone.
TEST_F(Wlan, LocationIsTheModelAndThePlaceOfTheZone) {
  seed_text(0x80300102, "RJW382TX", 1);
  struct {
    int zone;
    const char *text;
  } cases[] = {{10000, "RJW382TX;International Date Line West"}, {12000, "RJW382TX;Hawaii"},
               {18002, "RJW382TX;Santiago"}, {18500, "RJW382TX;Newfoundland"}, {27700, "RJW382TX;Kathmandu"},
               {31501, "RJW382TX;Darwin"}, {35000, "RJW382TX;Nuku'alofa"}, {12001, nullptr}, {0, nullptr}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.zone);
    // The zone item belongs to no module, so one seed serves both and they must answer alike.
    seed_int(0x70002, c.zone, 1);
    for (int j : {1, 2}) {
      auto a = get(dev_WLAN_LocationDescription, {1, j});
      EXPECT_EQ(a.rc, 0);
      if (c.text) EXPECT_EQ(a.text, c.text);
      else EXPECT_TRUE(a.untouched);
    }
  }
}

TEST_F(Wlan, TestSsidWorksOnModuleOneOnItsOwnConnection) {
  seed_text(0x190400, "office");
  // A marker: unlike dev_WLAN_SSID, this handler must leave mycsid alone, which the last check
  // confirms.
  mycsid = 7;
  syslog_lines.clear();
  clear_journal();
  // Instance 2 is passed on purpose; the answer still comes from module one's item.
  auto a = get(dev_test_SSID, {1, 2});
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "office");
  // Priority 14 is the user facility, 8, combined with the informational level, 6.
  EXPECT_EQ(syslog_lines, (std::vector<SyslogLine>{{14, "MURVO GO TO dev_WLAN_SSID \n"}}));
  auto j = journal();
  // Stops the test if the count differs, since the checks below index the entries directly. The
  // expected sequence is open, one read, close.
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[0].op, "open");
  // The read uses a handle other than the shared tibrax_fd, which shows that the handler opened a
  // connection for itself.
  EXPECT_NE(j[1].handle, tibrax_fd);
  EXPECT_EQ(j[1].csid, 0x190400u);
  EXPECT_EQ(j[1].len, 33);
  EXPECT_EQ(j[1].code, 4);
  EXPECT_EQ(j[2].op, "close");

  syslog_lines.clear();
  clear_journal();
  // An equal SSID is not written, yet the set logs a second line after the one that a get also
  // produces.
  EXPECT_EQ(set_text(dev_test_SSID, "office", {1, 2}), 0);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(syslog_lines, (std::vector<SyslogLine>{{14, "MURVO GO TO dev_WLAN_SSID \n"},
                                                   {14, "MURVO dev_test_SSID SET FUNCTION \n"}}));
  clear_journal();
  EXPECT_EQ(set_text(dev_test_SSID, std::string(40, 'n'), {1, 2}), 0);
  // The text is cut to 32 characters and followed by a 1 in item 0x80190002. The result is 0, not
  // the module's code.
  EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(0x190400, std::string(32, 'n'), 0), raw(0x80190002, 1)}));
  j = journal();
  // The connection must be closed on the writing path too, or each set would leave one open.
  EXPECT_EQ(j.back().op, "close");
  EXPECT_EQ(get_mycsid(), 7u);
}

TEST_F(Wlan, ConfigurationConstants) {
  // Handlers are named by string here and not by function pointer, so the compiler does not notice
  // a misspelt or renamed one.
  expect_constants(*this, {
      {"dev_WLAN_OperationalDataTransmitRates", 0, "", 0},
      {"dev_WLAN_PossibleDataTransmitRates", 0, "", -1},
      {"dev_WLAN_InsecureOOBAccessEnabled", 1, nullptr, 0},
      {"dev_WLAN_AutoRateFallBackEnabled", 1, nullptr, 0},
      {"dev_WLAN_DistanceFromRoot", 0, nullptr, 0},
      {"dev_WLAN_TotalPSKFailures", 0, nullptr, -1},
      {"dev_WLAN_TotalIntegrityFailures", 0, nullptr, -1},
      {"dev_WLAN_Assoc_AuthenticationState", 1, nullptr, -1},
  });
}

// ---- Counters

constexpr const char *kNetDev =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier compressed\n"
    "  ra01: 111 1 0 0 0 0 0 0 222 2 0 0 0 0 0 0\n"
    "   ra0: 333 3 0 0 0 0 0 0 444 4 0 0 0 0 0 0\n"
    "  rai0: 555 5 0 0 0 0 0 0 666 6 0 0 0 0 0 0\n";

// Received bytes are the first number of a radio's line and sent bytes the ninth. The band item
// picks the radio, 0 for the ra0 prefix and 1 for rai0. When it is unset the module decides:
// module one reads ra0 and module two rai0.
TEST_F(Wlan, ByteCountersOnTheRadioOfTheBand) {
  write_file("/proc/net/dev", kNetDev);
  struct Case {
    const char *name;
    int j;
    std::optional<int> band;
    unsigned received, sent;  // ra01 is the first line that starts with "ra0"
  } cases[] = {
      {"module one unset", 1, std::nullopt, 111, 222}, {"module one 2.4", 1, 0, 111, 222},
      {"module one 5", 1, 1, 555, 666},                {"module two unset", 2, std::nullopt, 555, 666},
      {"module two 2.4", 2, 0, 111, 222},              {"module two 5", 2, 1, 555, 666},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    // The seed is skipped for the unset rows, because storing 0 would select the 2.4 band and hide
    // module two's default.
    if (c.band) seed_int(on(c.j, 0x190012), *c.band, 1);
    clear_journal();
    EXPECT_EQ(static_cast<unsigned>(get(dev_WLAN_TotalBytesReceived, {1, c.j}).value), c.received);
    // Checked before the second get so that the journal holds one read: the module's own band
    // item, four bytes, code 2.
    EXPECT_EQ(store_reads(), (std::vector<std::vector<unsigned>>{{on(c.j, 0x190012), 4, 2}}));
    EXPECT_EQ(static_cast<unsigned>(get(dev_WLAN_TotalBytesSent, {1, c.j}).value), c.sent);
    EXPECT_EQ(set_int(dev_WLAN_TotalBytesSent, 1, {1, c.j}), -1);
  }
  // With no line for the radio there is no counter to report, so the value stays untouched rather
  // than becoming 0.
  write_file("/proc/net/dev", "h1\nh2\n  eth0: 1 1 0 0 0 0 0 0 1 1 0 0 0 0 0 0\n");
  EXPECT_TRUE(get(dev_WLAN_TotalBytesSent, {1, 1}).untouched);
}

// The counters are found by their position among the words of the output, not by their labels.
// Sent packets are word 6: "ra0", "stat:", "Tx", "success", "=", then the number. In this sample
// received packets are word 36, so an added or missing word earlier in the output shifts the
// result.
TEST_F(Wlan, PacketCountersFromTheDriverStatistics) {
  const std::string stat =
      "ra0       stat:\n"
      "Tx success                      = 1234\n"
      "Tx retry count                  = 5\n"
      "Tx fail to Rcv ACK after retry  = 6\n"
      "RTS Success Rcv CTS             = 7\n"
      "RTS Fail Rcv CTS                = 8\n"
      "Rx success                      = 4294967298\n"
      "Rx with CRC                     = 9\n";
  fake_output("iwpriv", stat);
  auto sent = get(dev_WLAN_TotalPacketsSent, {1, 1});
  EXPECT_EQ(sent.rc, 0);
  EXPECT_EQ(sent.value, 1234);
  auto received = get(dev_WLAN_TotalPacketsReceived, {1, 1});
  EXPECT_EQ(received.rc, 0);
  // 4294967298 is 2 above the range of 32 bits, so the counter wraps to 2.
  EXPECT_EQ(received.value, 2);
  // Two gets run the tool twice: the output of one call is not reused for the other counter.
  EXPECT_EQ(calls_of("iwpriv"), (std::vector<support::ToolCall>{{"iwpriv", {"ra0", "stat"}}, {"iwpriv", {"ra0", "stat"}}}));
  clear_calls();
  get(dev_WLAN_TotalPacketsSent, {1, 2});
  EXPECT_EQ(calls_of("iwpriv"), (std::vector<support::ToolCall>{{"iwpriv", {"rai0", "stat"}}}));
  EXPECT_EQ(set_int(dev_WLAN_TotalPacketsSent, 1, {1, 1}), -1);
  // A word is read with at most 35 characters: a longer one counts as two.
  fake_output("iwpriv", "ra0 stat:\n" + std::string(35, 'a') + " b = 77\n");
  // The long word counts once here, so 77 is still word 6.
  EXPECT_EQ(get(dev_WLAN_TotalPacketsSent, {1, 1}).value, 77);
  // One more character splits the word in two, which makes "=" word 6; that is no number, so
  // nothing is answered.
  fake_output("iwpriv", "ra0 stat:\n" + std::string(36, 'a') + " b = 77\n");
  EXPECT_TRUE(get(dev_WLAN_TotalPacketsSent, {1, 1}).untouched);
  // Output that ends before the counter, or holds no number there.
  for (const char *out : {"", "ra0 stat:\nTx success = 12\nshort\n", "ra0 stat:\nTx success = many\n",
                          "ra0 stat:\nTx success =\n"}) {
    SCOPED_TRACE(out);
    fake_output("iwpriv", out);
    // The output containing "short" has a complete sent counter, so it can only test the received
    // one. The others break off, or hold text, where the sent counter belongs.
    auto a = get(std::string(out).find("short") != std::string::npos ? dev_WLAN_TotalPacketsReceived
                                                                     : dev_WLAN_TotalPacketsSent,
                 {1, 1});
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
  }
}

// ---- Associated devices

TEST_F(Wlan, AssociationsCountTheRowsBeforeTheFirstZeroRow) {
  // The length is given because the address contains zero bytes.
  const std::string mac("\x02\x00\x00\x00\x00\x01", 6);
  for (int j : {1, 2}) {
    SCOPED_TRACE(j);
    std::uint32_t base = on(j, 0x80191000);
    fresh_store();
    EXPECT_EQ(get(dev_WLAN_TotalAssociations, {1, j}).value, 0);
    // Rows 0 to 2 are filled, row 3 is zero and row 4 is filled again. The count must be 3, not 4,
    // because it stops at the gap.
    for (unsigned i = 0; i < 3; ++i) seed_bytes(base + i, mac.data(), 6);
    seed_bytes(base + 3, "\0\0\0\0\0\0", 6);
    seed_bytes(base + 4, mac.data(), 6);
    EXPECT_EQ(get(dev_WLAN_TotalAssociations, {1, j}).value, 3);
    // Fills rows 3 to 255, closing the gap. With no zero row left the count ends at the list's 256
    // rows.
    seed_run(*this, base + 3, 253, mac);
    EXPECT_EQ(get(dev_WLAN_TotalAssociations, {1, j}).value, 256);
  }
}

TEST_F(Wlan, AssociatedDeviceRowsAreReadPastTheCount) {
  seed_bytes(0x80191000, "\x00\x1a\x2b\x3c\x4d\x5e", 6);
  // Devices count from 1 and rows from 0, so device 256 is row 255. The rows between are left
  // unset, which shows that a row is answered even where TotalAssociations would have stopped
  // earlier.
  seed_bytes(0x80191000 + 255, "\xaa\xbb\xcc\xdd\xee\xff", 6);
  // The IP items are written as the item before the list plus the device number: device 1 is
  // 0x80197400, and on module two device 256 is 0x804474ff.
  seed_ipv4(0x801973ff + 1, "192.168.1.20");
  seed_ipv4(0x804473ff + 256, "192.168.2.30");
  clear_journal();
  EXPECT_EQ(get(dev_WLAN_Assoc_DeviceMACAddress, {1, 1, 1}).text, "00:1A:2B:3C:4D:5E");
  EXPECT_EQ(get(dev_WLAN_Assoc_DeviceMACAddress, {1, 1, 256}).text, "AA:BB:CC:DD:EE:FF");
  EXPECT_EQ(get(dev_WLAN_Assoc_DeviceIPAddress, {1, 1, 1}).text, "192.168.1.20");
  EXPECT_EQ(get(dev_WLAN_Assoc_DeviceIPAddress, {1, 2, 256}).text, "192.168.2.30");
  EXPECT_EQ(store_reads(), (std::vector<std::vector<unsigned>>{
                               {0x80191000, 6, 1}, {0x801910ff, 6, 1}, {0x80197400, 4, 1}, {0x804474ff, 4, 1}}));
  // Past the lists' 256 rows lie their other columns (device 300's IP item
  // would be client 44's host name): refused, as numbers below 1 are.
  seed_text(0x8044752b, "host");
  clear_journal();
  for (int k : {0, -1, 257, 300, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(k);
    for (auto fn : {dev_WLAN_Assoc_DeviceMACAddress, dev_WLAN_Assoc_DeviceIPAddress}) {
      auto a = get(fn, {1, 2, k});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
  }
  // The refusal must come before the read, or an item of another column would be fetched.
  EXPECT_TRUE(store_reads().empty());
  EXPECT_EQ(set_text(dev_WLAN_Assoc_DeviceMACAddress, "x", {1, 1, 1}), -1);
}

TEST_F(Wlan, LastCipherAndPmkId) {
  for (int j : {1, 2}) {
    SCOPED_TRACE(j);
    // These items are also 0x2a0000 apart, so on() would give the wrong one for module two.
    std::uint32_t cipher = j == 1 ? 0x1c000e : 0x46000e;
    for (auto [code, text] : {std::pair{2, "TKIP"}, std::pair{3, "AES"}, std::pair{4, "TKIPandAES"}}) {
      seed_int(cipher, code, 1);
      EXPECT_EQ(get(dev_WLAN_Assoc_LastRequestedUnicastCipher, {1, j, 1}).text, text);
      // Unicast and multicast answer from the same item, so one seed decides both.
      EXPECT_EQ(get(dev_WLAN_Assoc_LastRequestedMulticastCipher, {1, j, 1}).text, text);
    }
    seed_int(cipher, 1, 1);
    EXPECT_TRUE(get(dev_WLAN_Assoc_LastRequestedUnicastCipher, {1, j, 1}).untouched);
    // The stored text is longer than the answer may be: 300 characters are cut to 256.
    seed_text(j == 1 ? 0x1c0019 : 0x460019, std::string(300, 'p'));
    EXPECT_EQ(get(dev_WLAN_Assoc_LastPMKId, {1, j, 1}).text, std::string(256, 'p'));
  }
}

// ---- Keys

TEST_F(Wlan, WepKeyGetChangesNothingSetTurnsAsciiIntoHex) {
  seed_int(0x191900, 1, 1);  // key 2 of module one is ASCII
  clear_journal();
  auto a = get(dev_WLAN_WEPKey, {1, 1, 2});
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
  // The empty answer is given without opening the store, so reading a key cannot alter its ASCII
  // flag.
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(item_int(0x191900), 1);

  EXPECT_EQ(set_text(dev_WLAN_WEPKey, "0123456789", {1, 1, 3}), 105);
  // Key texts are 0x200 apart, starting at 0x191800 for key 1, which puts key 3 at 0x191c00. Its
  // flag is unset, so the text is the only write.
  EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(0x191c00, "0123456789", 4)}));
  clear_journal();
  EXPECT_EQ(set_text(dev_WLAN_WEPKey, std::string(200, 'k'), {1, 1, 2}), 105);
  // Key 2 is flagged as ASCII, so the flag is cleared first and the text follows, cut to 127
  // characters.
  EXPECT_EQ(store_writes(), (std::vector<Write>{raw(0x191900, 0), text_write(0x191a00, std::string(127, 'k'), 4)}));
  clear_journal();
  EXPECT_EQ(set_text(dev_WLAN_WEPKey, "abcde", {1, 2, 4}), 106);
  EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(0x441e00, "abcde", 4)}));
  // Keys run from 1 to 4. Other numbers are refused before the store is touched, for gets and sets
  // alike.
  for (int k : {0, 5, -1}) {
    SCOPED_TRACE(k);
    clear_journal();
    EXPECT_EQ(get(dev_WLAN_WEPKey, {1, 1, k}).rc, -1);
    EXPECT_EQ(set_text(dev_WLAN_WEPKey, "abcde", {1, 1, k}), -1);
    EXPECT_TRUE(journal().empty());
  }
}

TEST_F(Wlan, PresharedKeysAndTheFirstAssociatedDevice) {
  seed_text(0x441f00, "samekey");
  clear_journal();
  // Stores even an equal key, unlike dev_WLAN_KeyPassphrase, which writes the same item. The last
  // instance number does not select anything: 5 here and 1 below reach the module's single key.
  EXPECT_EQ(set_text(dev_WLAN_PreSharedKey_PreSharedKey, "samekey", {1, 2, 5}), 106);
  EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(0x441f00, "samekey", 4)}));
  EXPECT_EQ(get(dev_WLAN_KeyPassphrase, {1, 2}).text, "");
  EXPECT_EQ(get(dev_WLAN_PreSharedKey_PreSharedKey, {1, 2, 1}).text, "");
  clear_journal();
  EXPECT_EQ(set_text(dev_WLAN_PreSharedKey_PreSharedKey, std::string(80, 'q'), {1, 1, 1}), 105);
  // This path cuts at 67 characters and uses code 4, where dev_WLAN_KeyPassphrase cuts at 63 and
  // uses code 0.
  EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(0x191f00, std::string(67, 'q'), 4)}));
  clear_journal();
  EXPECT_EQ(set_text(dev_WLAN_PreSharedKey_KeyPassphrase, "phrase", {1, 1, 3}), 0);
  // The passphrase under PreSharedKey goes to an item of its own and is followed by a 1 in a
  // second item. It returns 0, not the module's code.
  EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(0x1c001d, "phrase", 4), raw(0x801c0001, 1)}));
  clear_journal();
  EXPECT_EQ(set_text(dev_WLAN_PreSharedKey_KeyPassphrase, std::string(80, 'r'), {1, 2, 1}), 0);
  EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(0x46001d, std::string(67, 'r'), 4), raw(0x80460001, 1)}));
  EXPECT_EQ(get(dev_WLAN_PreSharedKey_KeyPassphrase, {1, 2, 1}).text, "");

  clear_journal();
  EXPECT_EQ(set_text(dev_WLAN_PreSharedKey_AssociatedDeviceMACAddress, "0x12:ab::3", {1, 2, 7}), 0);
  // The parser accepts a 0x prefix, skips the empty group and reads "3" as 03, then pads with
  // zeros. The target is row 0 of the associated device list, whatever instance was given.
  EXPECT_EQ(store_writes(), (std::vector<Write>{bytes_write(0x80441000, std::string("\x12\xab\x03\0\0\0", 6), 0)}));
  EXPECT_EQ(get(dev_WLAN_PreSharedKey_AssociatedDeviceMACAddress, {1, 2, 1}).text, "12:AB:03:00:00:00");
  // The device list shares that row, so the address set above also appears as associated device 1.
  EXPECT_EQ(get(dev_WLAN_Assoc_DeviceMACAddress, {1, 2, 1}).text, "12:AB:03:00:00:00");
}

}  // namespace
