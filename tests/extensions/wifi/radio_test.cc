// Radio settings: the clamps of the devorvo_24_ sets, the guard interval,
// and the regulatory channel ranges and lists.
#include <optional>
#include <string>
#include <vector>

#include "wifi_test.h"

namespace {

using namespace wifi_test;

// Each case seeds one item, calls the set once and compares the complete lists of writes and
// reads. The comparison with the stored value comes before the clamp: with 1000 stored, a set of
// 5000 differs, is cut to 1000 and is written although the item does not change, while a set of
// 1000 writes nothing.
TEST_F(Wifi, ClampsOfTheFirstNameSetCompareTheValueAsReceived) {
  struct Case {
    const char *name;
    unsigned item, flag;
    int stored, set;
    // No value here means that neither the item nor its flag may be written. Otherwise it is the
    // value after the clamp; 5000 stays 5000 in the devorvo_MOne_ row, because the clamps belong
    // to the devorvo_24_ names.
    std::optional<int> written;
  } cases[] = {
      {"devorvo_24_WBeaconInterval", 0x190900, 0x80190002, 100, 5000, 1000},
      {"devorvo_24_WBeaconInterval", 0x190900, 0x80190002, 100, 0, 1},
      {"devorvo_24_WBeaconInterval", 0x190900, 0x80190002, 100, -1, 1000},  // unsigned: above the range
      {"devorvo_24_WBeaconInterval", 0x190900, 0x80190002, 1000, 5000, 1000},  // differs as received
      {"devorvo_24_WBeaconInterval", 0x190900, 0x80190002, 1000, 1000, std::nullopt},
      {"devorvo_24_WBeaconInterval", 0x190900, 0x80190002, 100, 1000, 1000},
      {"devorvo_24_WBeaconInterval", 0x190900, 0x80190002, 100, 1, 1},
      {"devorvo_MOne_WBeaconInterval", 0x190900, 0x80190002, 100, 5000, 5000},
      {"devorvo_24_WDTIMInterval", 0x190a00, 0x80190002, 1, 256, 255},
      {"devorvo_24_WDTIMInterval", 0x190a00, 0x80190002, 5, 0, 1},
      {"devorvo_24_WRTSThreshold", 0x190800, 0x80190002, 5, 2348, 2347},
      {"devorvo_24_WRTSThreshold", 0x190800, 0x80190002, 5, 0, 1},
      {"devorvo_24_WFragmentation", 0x190700, 0x80190002, 300, 100, 256},
      {"devorvo_24_WFragmentation", 0x190700, 0x80190002, 300, 3000, 2346},
      {"devorvo_24_WFragmentation", 0x190700, 0x80190002, 300, -300, 2346},
      {"devorvo_24_WFragmentation", 0x190700, 0x80190002, 300, 256, 256},
      {"devorvo_5_WFragmentation", 0x440700, 0x80440002, 300, 100, 100},
      {"devorvo_MOne_WDTIMInterval", 0x190a00, 0x80190002, 1, 256, 256},
      {"devorvo_5_WRTSThreshold", 0x440800, 0x80440002, 1, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored) + " " + std::to_string(c.set));
    // Seed first, clear second: the lists checked below may hold nothing but what the set itself
    // did.
    seed_int(c.item, c.stored);
    clear_journal();
    EXPECT_EQ(set_int(handler(c.name), c.set), 0);
    // The vectors are compared in order, so the item has to come before its flag. The -300 case
    // shows the unsigned clamp: it counts as a huge number and ends at 2346, not at the lower
    // bound 256.
    if (c.written) EXPECT_EQ(written(), (std::vector<Write>{int_write(c.item, *c.written, 0), int_write(c.flag, 1, 0)}));
    else EXPECT_TRUE(written().empty());
    // One four-byte read of the stored value is expected in each case, also in the one that writes
    // nothing.
    EXPECT_EQ(reads(), (std::vector<Write>{read_of(c.item, 4, 1)}));
  }
}

TEST_F(Wifi, GuardIntervalComparesItsCode) {
  for (const NameSet *s : sets_of(ALL)) {
    SCOPED_TRACE(s->prefix);
    auto fn = handler(s->name("WShortGI"));
    const unsigned item = s->item(0x8a00);
    // Only code 0 answers 800ns. The other codes tried, 2 and -1 included, answer 400ns, so the
    // get has to test for zero and not for 1.
    for (auto [code, text] : {std::pair{0, "800ns"}, {1, "400ns"}, {2, "400ns"}, {-1, "400ns"}}) {
      seed_int(item, code);
      EXPECT_EQ(get(fn).text, text) << code;
    }
    // With 0 stored, 800ns maps to the same code and must write nothing, while 400ns becomes 1 and
    // raises the apply flag of the name set.
    seed_int(item, 0);
    clear_journal();
    EXPECT_EQ(set_text(fn, "800ns"), 0);
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(set_text(fn, "400ns"), 0);
    EXPECT_EQ(written(), (std::vector<Write>{int_write(item, 1, 0), int_write(s->apply, 1, 0)}));
    clear_journal();
    // Unknown texts return 0 just like good ones, yet touch no item, not even to read the stored
    // code. The match is exact: 400NS is not taken for 400ns.
    for (const char *bad : {"200ns", "400NS", ""}) EXPECT_EQ(set_text(fn, bad), 0) << bad;
    EXPECT_TRUE(ops().empty());
  }
}

// The 5 GHz channel lists, by region code.
const char *const kChannelLists[26] = {
    "36,40,44,48,52,56,60,64,149,153,157,161,165",
    "36,40,44,48,52,56,60,64,100,104,108,112,116,120,124,128,132,136,140",
    "36,40,44,48,52,56,60,64",
    "52,56,60,64,149,153,157,161",
    "149,153,157,161,165",
    "149,153,157,161",
    "36,40,44,48",
    "36,40,44,48,52,56,60,64,100,104,108,112,116,120,124,128,132,136,140,149,153,157,161,165,169,173",
    "52,56,60,64",
    "36,40,44,48,52,56,60,64,100,104,108,112,116,132,136,140,149,153,157,161,165",
    "36,40,44,48,149,153,157,161,165",
    "36,40,44,48,52,56,60,64,100,104,108,112,116,120,149,153,157,161",
    "36,40,44,48,52,56,60,64,100,104,108,112,116,120,124,128,132,136,140",
    "52,56,60,64,100,104,108,112,116,120,124,128,132,136,140,149,153,157,161",
    "36,40,44,48,52,56,60,64,100,104,108,112,116,136,140,149,153,157,161,165",
    "149,153,157,161,165,169,173",
    "52,56,60,64,149,153,157,161,165",
    "36,40,44,48,149,153,157,161",
    "36,40,44,48,52,56,60,64,100,104,108,112,116,132,136,140",
    "56,60,64,100,104,108,112,116,120,124,128,132,136,140,149,153,157,161",
    "36,40,44,48,52,56,60,64,100,104,108,112,116,120,124,149,153,157,161",
    "36,40,44,48,52,56,60,64,100,104,108,112,116,120,124,128,132,136,140,149,153,157,161",
    "56,60,64,149,153,157,161,165",
    "36,40,44,48,149,153,157,161,165",
    "36,40,44,48,149,153,157,161",
    "36,40,44,48,52,56,60,64",
};
// Indexed by region code. Codes outside 0 to 7 are expected to answer the same text as code 0.
const char *const kRanges[8] = {"(1-11)", "(1-13)", "(10-11)", "(10-13)", "(14)", "(1-14)", "(3-9)", "(5-13)"};

TEST_F(Wifi, RegulatoryDomainAnswersTheRegionsChannels) {
  auto r24 = handler("devorvo_24_RegulatoryDomain");
  auto mone = handler("devorvo_MOne_RegulatoryDomain");
  auto r5 = handler("devorvo_5_RegulatoryDomain");
  // The loop steps past both ends of both tables, whose fallbacks differ: region 8 answers (1-11)
  // beside the list 52,56,60,64, and region 26 answers (1-11) beside an empty list.
  for (int region = -1; region <= 27; ++region) {
    SCOPED_TRACE(region);
    seed_int(0x190300, region);
    seed_int(0x440300, region);
    const std::string range = region >= 0 && region < 8 ? kRanges[region] : "(1-11)";
    const std::string list = region >= 0 && region < 26 ? kChannelLists[region] : "";
    clear_journal();
    EXPECT_EQ(get(r24).text, range);
    EXPECT_EQ(reads(), (std::vector<Write>{read_of(0x190300, 4, 1)}));
    clear_journal();
    EXPECT_EQ(get(r5).text, list);
    EXPECT_EQ(reads(), (std::vector<Write>{read_of(0x440300, 4, 1)}));
    // Module one answers by its operation band.
    seed_int(0x190012, 0);
    EXPECT_EQ(get(mone).text, range);
    seed_int(0x190012, 1);
    clear_journal();
    EXPECT_EQ(get(mone).text, list);
    // The band is read first, then the region, and that from 0x190300 even when the 5 GHz list is
    // answered. Both region items hold the same code here, so the text alone would not reveal a
    // read of 0x440300.
    EXPECT_EQ(reads(), (std::vector<Write>{read_of(0x190012, 4, 2), read_of(0x190300, 4, 1)}));
  }
  // Row 7 is the longest: 26 channels.
  EXPECT_EQ(std::string(kChannelLists[7]).size(), 95u);

  // A set of the domain returns 0 but performs no operation, so its result does not tell a caller
  // that nothing was stored.
  clear_journal();
  for (auto fn : {r24, mone, r5}) EXPECT_EQ(set_text(fn, "(1-13)"), 0);
  EXPECT_TRUE(ops().empty());
}

}  // namespace
