/*
 * Runs the captive portal handlers against a journalled item store and compares the exact writes
 * and reads. Plain integers and texts must come back as they were set, while the WAN interface and
 * web portal choices are translated between texts and small codes. A set writes the item before
 * the portal flag, which is why the length test can look at the first write alone. These sets
 * answer 1, but gets answer 0.
 */
#include <string>
#include <vector>

#include "network_services_test_util.h"
#include "tr069/exports.h"

namespace {

using namespace services_test;

constexpr std::uint32_t kPortalFlag = 0x80B00001;
constexpr std::uint32_t kWanInterface = 0xB0000C, kWebPortal = 0xB0000D;

using CaptivePortal = ServicesDevice;

// Every set writes its item, then the portal flag, and answers 1; integers
// are read with code 1, texts with 256 bytes and code 4.
TEST_F(CaptivePortal, SetsAnswerOneAfterTheItemAndTheFlag) {
  // The text member picks both the setter and the expected read, so a row with the wrong kind
  // fails on the size and code of the read as well as on the value.
  struct Setting {
    Handler h;
    bool text;
    std::uint32_t item;
  } settings[] = {
      {SERVICES_HANDLER(devorvo_CaptivePortal_en), false, 0xB00002},
      {SERVICES_HANDLER(devorvo_CP_ExternalList), false, 0xB105C0},
      {SERVICES_HANDLER(devorvo_CP_UAMServerEn), false, 0xB11000},
      {SERVICES_HANDLER(devorvo_CP_SelExternalSerList), false, 0xB11001},
      {SERVICES_HANDLER(devorvo_CP_LANSubnet), true, 0xB0000E},
      {SERVICES_HANDLER(devorvo_CP_WallGardenHosts), true, 0xB00006},
      {SERVICES_HANDLER(devorvo_CP_WallGardendomains), true, 0xB00030},
  };
  for (const auto &s : settings) {
    SCOPED_TRACE(s.h.name);
    // Two passes with different values, so an answer left over from the first pass fails the
    // second. The text ends in the number for the same reason.
    for (int number : {0, 9}) {
      clear_journal();
      const std::string text = "192.168.1.0/24,example.com " + std::to_string(number);
      EXPECT_EQ(s.text ? set_text(s.h.fn, text) : set_int(s.h.fn, number), 1);
      EXPECT_EQ(written(), (std::vector<Write>{s.text ? text_write(s.item, text) : raw_int(s.item, number), flag(kPortalFlag)}));
      clear_journal();
      auto a = get(s.h.fn);
      EXPECT_EQ(a.rc, 0);
      if (s.text) EXPECT_EQ(a.text, text);
      else EXPECT_EQ(a.value, number);
      EXPECT_EQ(reads(), (std::vector<Read>{{s.item, s.text ? 256 : 4, s.text ? 4 : 1}}));
    }
  }
}

// Texts outside a table store code 0; codes outside it, an unset item
// included, answer the empty text.
TEST_F(CaptivePortal, WanInterfaceAndPortalChoices) {
  // Nothing has been seeded yet, so these gets meet unset items. They read with code 2, unlike the
  // plain integers above, which use code 1.
  EXPECT_EQ(get(devorvo_CP_WANInterface).text, "");
  EXPECT_EQ(get(devorvo_CP_WebPortal).text, "");
  EXPECT_EQ(reads(), (std::vector<Read>{{kWanInterface, 4, 2}, {kWebPortal, 4, 2}}));
  // The match is exact: lower case, trailing blanks and the empty text all miss the table and
  // store 0. A miss therefore looks the same as choosing the first entry: WAN-5 is stored just
  // like WAN-1.
  struct Set {
    Handler h;
    std::string text;
    std::uint32_t item;
    int code;
  } sets[] = {
      {SERVICES_HANDLER(devorvo_CP_WANInterface), "WAN-1", kWanInterface, 0},
      {SERVICES_HANDLER(devorvo_CP_WANInterface), "WAN-2", kWanInterface, 1},
      {SERVICES_HANDLER(devorvo_CP_WANInterface), "WAN-3", kWanInterface, 2},
      {SERVICES_HANDLER(devorvo_CP_WANInterface), "WAN-4", kWanInterface, 3},
      {SERVICES_HANDLER(devorvo_CP_WANInterface), "WAN-5", kWanInterface, 0},
      {SERVICES_HANDLER(devorvo_CP_WANInterface), "wan-3", kWanInterface, 0},
      {SERVICES_HANDLER(devorvo_CP_WANInterface), "WAN-3" + std::string(30, ' '), kWanInterface, 0},
      {SERVICES_HANDLER(devorvo_CP_WANInterface), "", kWanInterface, 0},
      {SERVICES_HANDLER(devorvo_CP_WebPortal), "External", kWebPortal, 1},
      {SERVICES_HANDLER(devorvo_CP_WebPortal), "external", kWebPortal, 0},
      {SERVICES_HANDLER(devorvo_CP_WebPortal), "Internal", kWebPortal, 0},
  };
  for (const auto &s : sets) {
    SCOPED_TRACE(std::string(s.h.name) + " " + s.text);
    clear_journal();
    EXPECT_EQ(set_text(s.h.fn, s.text), 1);
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(s.item, s.code), flag(kPortalFlag)}));
  }

  // The codes go into the store directly because a set cannot produce 7, -1 or 5. They cover both
  // sides of the table: -1 must not be used as an index any more than 7.
  struct Get {
    Handler h;
    std::uint32_t item;
    int stored;
    const char *text;
  } gets[] = {
      {SERVICES_HANDLER(devorvo_CP_WANInterface), kWanInterface, 0, "WAN-1"},
      {SERVICES_HANDLER(devorvo_CP_WANInterface), kWanInterface, 3, "WAN-4"},
      {SERVICES_HANDLER(devorvo_CP_WANInterface), kWanInterface, 7, ""},
      {SERVICES_HANDLER(devorvo_CP_WANInterface), kWanInterface, -1, ""},
      {SERVICES_HANDLER(devorvo_CP_WebPortal), kWebPortal, 0, "Internal"},
      {SERVICES_HANDLER(devorvo_CP_WebPortal), kWebPortal, 1, "External"},
      {SERVICES_HANDLER(devorvo_CP_WebPortal), kWebPortal, 5, ""},
  };
  for (const auto &g : gets) {
    SCOPED_TRACE(std::string(g.h.name) + " " + std::to_string(g.stored));
    seed_int(g.item, g.stored);
    auto a = get(g.h.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, g.text);
  }
}

// A walled-garden list of 255 characters is stored whole; longer ones are
// cut to the 256-byte field.
TEST_F(CaptivePortal, WalledGardenTextsFillTheirField) {
  // 255 characters and their NUL fill the 256 bytes exactly, so this is the longest text that
  // survives unchanged.
  const std::string whole(255, 'h');
  EXPECT_EQ(set_text(devorvo_CP_WallGardenHosts, whole), 1);
  EXPECT_EQ(written()[0], text_write(0xB00006, whole));
  clear_journal();
  // 255 + 4 = 259 characters are sent; the four of "tail" must be gone from the write itself, not
  // just from the later answer.
  EXPECT_EQ(set_text(devorvo_CP_WallGardendomains, whole + "tail"), 1);
  EXPECT_EQ(written()[0], text_write(0xB00030, whole));
  EXPECT_EQ(get(devorvo_CP_WallGardendomains).text, whole);
}

}  // namespace
