/*
 * Checks the handler that names a WAN's physical interface and switches it to another one. In the
 * single-WAN model it works on one kind item; in the multi-WAN model it works on a physical type
 * per WAN and, for some types, on the connection type as well. A set in the multi-WAN model stores
 * the new type and then raises flags, and choosing a WiFi module also fills in unset line settings
 * in between. The tests compare these writes in order, since a single name can lead to more than a
 * dozen of them.
 */
#include <climits>
#include <string>
#include <vector>

#include "wan_fixture.h"
#include "tr069/exports.h"


namespace {

using namespace wan_test;
using PhysicalInterface = WanDevice;

TEST_F(PhysicalInterface, GetNamesTheInterfaceOfEachModel) {
  // Types 15 and 16 are WiFi modules when their connection code is 19 and cellular otherwise; type
  // 14 stays "3G/4G" even with 19. A type that names no interface answers an empty text with rc 0,
  // but an unknown kind in the single-WAN model leaves the value untouched.
  struct Case {
    bool multi;
    int kind_or_type;
    int conn;  // -1: not seeded
    const char *name;  // nullptr: the value stays untouched
  } cases[] = {
      {false, 0, -1, "DSL"},          {false, 1, -1, "Ethernet"},      {false, 2, -1, "3G"},
      {false, 7, -1, nullptr},        {true, 6, -1, "DSL"},            {true, 13, -1, "DSL"},
      {true, 99, -1, "Ethernet"},     {true, 1, -1, "Ethernet"},       {true, 5, -1, "Ethernet"},
      {true, 16, 19, "WiFi Module One"}, {true, 15, 19, "WiFi Module Two"}, {true, 16, 0, "3G/4G"},
      {true, 15, 16, "3G/4G"},        {true, 14, 19, "3G/4G"},         {true, 0, -1, ""},
      {true, 17, 19, ""},             {true, 98, -1, ""},              {true, -1, -1, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.multi) + " " + std::to_string(c.kind_or_type));
    fresh();
    multi(c.multi);
    if (c.multi) type(2, c.kind_or_type);
    else seed_int(0x10023, c.kind_or_type, 1);
    if (c.conn >= 0) conn(c.kind_or_type, c.conn);
    clear_journal();
    auto a = get(devorvo_Physical_Interface, {2});
    EXPECT_EQ(a.rc, 0);
    if (c.name) EXPECT_EQ(a.text, c.name);
    else EXPECT_TRUE(a.untouched);
    EXPECT_TRUE(written().empty());
  }
}

TEST_F(PhysicalInterface, GetReadsTheConnectionTypeOnlyOffThePrimaryPort) {
  multi();
  type(1, 99);
  clear_journal();
  get(devorvo_Physical_Interface, {1});
  // The model flag and the type are enough to name type 99. Type 16 needs a third read, 0x1011f +
  // 16 = 0x1012f, to tell WiFi from cellular.
  EXPECT_EQ(reads(), (std::vector<Read>{{0x30000c, 1}, {0x10600, 1}}));
  type(1, 16);
  clear_journal();
  get(devorvo_Physical_Interface, {1});
  EXPECT_EQ(reads(), (std::vector<Read>{{0x30000c, 1}, {0x10600, 1}, {0x1012f, 1}}));
}

// WAN 3 (physical type item 0x10602) chosen from the switched-off state.
TEST_F(PhysicalInterface, EachNameWritesItsRowInOrder) {
  // Several names share a type: "3G", "4G" and "3G/4G" all choose 14, and "SFP" chooses 99 like
  // "Ethernet" but writes 0x10144 first. The unchanged check compares types, so "SFP" on type 99
  // writes nothing, not even 0x10144.
  struct Case {
    const char *text;
    int old_type;
    std::vector<Write> writes;
  } cases[] = {
      {"DSL", 0, {w0(0x10602, 6), flag(0x80010185), flag(0x80410001)}},
      {"Ethernet", 0, {w0(0x10602, 99), flag(0x80010009)}},
      {"Ethernet1", 1, {w0(0x10602, 99), flag(0x80010009)}},
      {"SFP", 0, {w0(0x10144, 99), w0(0x10602, 99), flag(0x80010009)}},
      {"Ethernet2", 0, {w0(0x10602, 1), flag(0x80010180)}},
      {"3G", 0, {w0(0x10602, 14), flag(0x8001018d), flag(0x801e0c00)}},
      {"4G", 15, {w0(0x10602, 14), flag(0x8001018d), flag(0x801e0c00)}},
      {"3G/4G", 0, {w0(0x10602, 14), flag(0x8001018d), flag(0x801e0c00)}},
      {"3G/4G 1", 0, {w0(0x10602, 14), flag(0x8001018d), flag(0x801e0c00)}},
      {"3G/4G 2", 14, {w0(0x10602, 15), flag(0x8001018e), flag(0x801e0c00)}},
      // Any other name chooses module 2, even when it is chosen already.
      {"wifi module one", 15, {w0(0x10602, 15), flag(0x8001018e), flag(0x801e0c00)}},
      {"", 0, {w0(0x10602, 15), flag(0x8001018e), flag(0x801e0c00)}},
      // The same physical type again stores nothing.
      {"SFP", 99, {}},
      {"Ethernet", 99, {}},
      {"4G", 14, {}},
      {"DSL", 6, {}},
      {"3G/4G 2", 15, {}},
      {"WiFi Module Two", 15, {}},
      {"WiFi Module One", 16, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.old_type));
    fresh();
    multi();
    type(3, c.old_type);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_Physical_Interface, c.text, {3}), 0);
    EXPECT_EQ(written(), c.writes);
  }
}

TEST_F(PhysicalInterface, WifiModuleOneSeedsEverythingUnset) {
  multi();
  clear_journal();
  ASSERT_EQ(set_text(devorvo_Physical_Interface, "WiFi Module One", {2}), 0);
  // The type and connection code come first, then the defaults for WAN 2's line: unit 0 and speed
  // 1024000, which is 1000 Mbps times 1024, in each direction. The per-WAN flag 0x8001017f + 16
  // comes last, after everything it covers has been stored.
  EXPECT_EQ(written(), (std::vector<Write>{
                           w0(0x10601, 16), w0(0x1012f, 19),
                           w0(0x120081, 0), w0(0x120021, 1024000), w0(0x120091, 0), w0(0x120031, 1024000),
                           w0(0x36501f, 1),
                           w0(0x320001, 1), w0(0x10010, 1), w0(0x190008, 8), flag(0x801c0001), flag(0x80190002),
                           flag(0x80190005), flag(0x80365008),
                           flag(0x8001018f),
                       }));
  EXPECT_EQ(get(devorvo_Physical_Interface, {2}).text, "WiFi Module One");
}

TEST_F(PhysicalInterface, WifiModuleTwoKeepsWhatIsSet) {
  multi();
  type(16, 14);
  seed_int(0x12008f, 1, 0);       // upstream unit of WAN 16: Kbps
  seed_int(0x12002f, 512, 0);     // upstream speed
  seed_int(0x12003f, 0, 0);       // downstream speed 0 is set
  seed_int(0x36501e, 2, 0);       // connect mode of module two: manual
  clear_journal();
  ASSERT_EQ(set_text(devorvo_Physical_Interface, "WiFi Module Two", {16}), 0);
  // Of the line settings, just the unset downstream unit is filled in. A stored 0 counts as set,
  // so the downstream speed is not replaced by the default, and the connect mode stays at 2.
  EXPECT_EQ(written(), (std::vector<Write>{
                           w0(0x1060f, 15), w0(0x1012e, 19), w0(0x12009f, 0),
                           w0(0x450001, 1), w0(0x10018, 1), w0(0x440008, 8), flag(0x80460001), flag(0x80440002),
                           flag(0x80440005), flag(0x80365008),
                           flag(0x8001018e),
                       }));
  EXPECT_EQ(item_int(0x12002f), 512);
  EXPECT_EQ(item_int(0x12008f), 1);
  EXPECT_EQ(get(devorvo_Physical_Interface, {16}).text, "WiFi Module Two");
  // Module 2 as cellular is the same physical type: nothing to store.
  clear_journal();
  // Both names mean type 15, so the set stops before the connection code and the code stays 19.
  EXPECT_EQ(set_text(devorvo_Physical_Interface, "3G/4G 2", {16}), 0);
  EXPECT_TRUE(written().empty());
}

// Line speeds are kept for WANs 1 to 16: WAN 17's upstream items would be
// WAN 1's downstream ones.
TEST_F(PhysicalInterface, WanNumbersOutsideThePerWanRowsAreRefusedOnAMultiWanRouter) {
  multi();
  // -0x5fc would address the primary connection type 0x10003.
  for (int n : {17, 0, -3, -0x5fc, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(n);
    // A valid type is placed where the number would point, so a handler without a bound would find
    // it and go on.
    seed_int(0x10600u + static_cast<unsigned>(n) - 1u, 1, 1);
    clear_journal();
    auto a = get(devorvo_Physical_Interface, {n});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
    for (const char *text : {"Ethernet", "WiFi Module One", "WiFi Module Two", "3G", "no such name"}) {
      SCOPED_TRACE(text);
      EXPECT_EQ(set_text(devorvo_Physical_Interface, text, {n}), -1);
    }
    EXPECT_TRUE(written().empty());
    // Only the flag is read.
    EXPECT_EQ(reads(), (std::vector<Read>(6, Read{0x30000c, 1})));
  }
  // The single-WAN model ignores the number.
  multi(false);
  seed_int(0x10023, 1, 1);
  EXPECT_EQ(get(devorvo_Physical_Interface, {17}).text, "Ethernet");
}

TEST_F(PhysicalInterface, SingleWanSetStoresTheKindOnly) {
  // An unlisted name is refused with -2 here, while the multi-WAN model takes it as module 2. The
  // match is exact, so "dsl" fails, and no flag is raised.
  struct Case {
    const char *text;
    int rc;
    std::vector<Write> writes;
  } cases[] = {
      {"DSL", 0, {w0(0x10023, 0)}},
      {"Ethernet", 0, {w0(0x10023, 1)}},
      {"3G", 0, {w0(0x10023, 2)}},
      {"4G", -2, {}},
      {"Ethernet2", -2, {}},
      {"dsl", -2, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    fresh();
    multi(false);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_Physical_Interface, c.text, {1}), c.rc);
    EXPECT_EQ(written(), c.writes);
  }
}

TEST_F(PhysicalInterface, SampleDeviceWans) {
  // The library is shut down before the sample is loaded and started again afterwards, so that it
  // starts up on the sample's data.
  fin_tibrax();
  load_sample_device();
  ASSERT_EQ(init_tibrax(), 0);
  EXPECT_EQ(get(devorvo_Physical_Interface, {1}).text, "Ethernet");
  EXPECT_EQ(get(devorvo_Physical_Interface, {2}).text, "3G/4G");
  EXPECT_EQ(get(devorvo_Physical_Interface, {3}).text, "");
}

}  // namespace
