/*
 * Calls the exported handlers for the WAN monitor settings, the server address and the PPPoE name
 * and assigned address, and compares what they answer, read and write with expected lists. A test
 * first seeds the model flag, the WAN's interface type T and, where it matters, the connection
 * type, because these choose the item a handler reaches. It then clears the journal and makes a
 * get or a set, so that the comparison covers just that call. Where a set stores an item, the item
 * is expected first and any flags after it.
 */
#include <string>
#include <vector>

#include "tr069/exports.h"
#include "wan_fixture.h"

namespace {

using namespace wan_test;
using Monitor = WanDevice;

// Expected as the last write of a set, after the WAN's own flag, for the rows marked failover.
constexpr unsigned kFailover = 0x80432b10;

// One row per setting: T 99 uses the item in primary, and T 1 to 16 use consecutive items counted
// from base.
struct MonitorHandler {
  const char *name;
  tr_param_fn fn;
  unsigned primary, base;
  bool failover;
};
const MonitorHandler kMonitors[] = {
    {"Enable", devorvo_NMon_Enable, 0x10800, 0x10810, false},
    {"DNSICMP", devorvo_NMon_DNSICMP, 0x43000c, 0x431020, false},
    {"LCheck", devorvo_NMon_LCheck, 0x10801, 0x10820, false},
    {"CInterval", devorvo_NMon_CInterval, 0x4301d2, 0x431090, true},
    {"CTimeout", devorvo_NMon_CTimeout, 0x4301d4, 0x4310b0, true},
    {"LThreshold", devorvo_NMon_LThreshold, 0x4301d3, 0x4310a0, true},
    {"FThreshold", devorvo_NMon_FThreshold, 0x4301d0, 0x431070, true},
    {"Target1", devorvo_NMon_Target1, 0x4301d7, 0x4310c0, true},
    {"Target2", devorvo_NMon_Target2, 0x4301d8, 0x4310d0, true},
};

// Every monitor setting on the primary WAN, the first and the last row; the
// Multi-WAN flag is off and plays no part.
TEST_F(Monitor, ItemsAndFlagsByPhysicalType) {
  for (const auto &h : kMonitors) {
    // 99 selects the primary item, 1 and 16 are the two ends of the row range, and 3 lies inside
    // it.
    for (int t : {99, 1, 3, 16}) {
      SCOPED_TRACE(std::string(h.name) + " " + std::to_string(t));
      fresh();
      multi(false);
      type(4, t);
      // T counts from 1 and rows from 0. For CInterval, T 3 gives 0x431090 + 2 = 0x431092, and T
      // 16 gives 0x43109f, the last item before LThreshold begins at 0x4310a0.
      const unsigned item = t == 99 ? h.primary : h.base + static_cast<unsigned>(t - 1);
      // The flag follows T in the same way: T 1 raises 0x80010180 and T 16 raises 0x8001018f.
      const unsigned apply = t == 99 ? 0x80010009u : 0x8001017fu + static_cast<unsigned>(t);
      seed_int(item, -7, 0);
      clear_journal();
      auto a = get(h.fn, {4});
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.value, -7);
      // Two reads and no more: the type item of WAN 4 (0x10600 + 4 - 1), then the setting. A read
      // of the model flag would break this comparison.
      EXPECT_EQ(reads(), (std::vector<Read>{{0x10603, 1}, {item, 1}}));
      clear_journal();
      EXPECT_EQ(set_int(h.fn, 123456, {4}), 0);
      std::vector<Write> want{w0(item, 123456), flag(apply)};
      if (h.failover) want.push_back(flag(kFailover));
      EXPECT_EQ(written(), want);
    }
  }
}

// T 0 answers 0 and stores nothing; a T without a row (row 17 would be the
// next setting's first row) is refused.
TEST_F(Monitor, SwitchedOffAndUnknownTypes) {
  for (const auto &h : kMonitors) {
    SCOPED_TRACE(h.name);
    // Puts a value just past the last row, so that a handler indexing with T 17 unchecked would
    // find a 5 to answer.
    seed_int(h.base + 16, 5, 0);
    type(2, 0);
    clear_journal();
    auto a = get(h.fn, {2});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, 0);
    // A set on a switched-off WAN still reports success; an unknown T gets -1 instead.
    EXPECT_EQ(set_int(h.fn, 9, {2}), 0);
    EXPECT_TRUE(written().empty());
    // 17 is one past the rows, 98 and 100 surround the primary's 99, and -1 covers negative
    // values.
    for (int t : {17, 98, 100, -1}) {
      SCOPED_TRACE(t);
      type(2, t);
      clear_journal();
      a = get(h.fn, {2});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_int(h.fn, 9, {2}), -1);
      EXPECT_TRUE(written().empty());
    }
  }
}

// Connection types 96 and 128 have a server item. With the multi flag on, T picks its row; with it
// off, the kind in 0x10023 must be 1 and the primary row is used whatever T says.
TEST_F(Monitor, ServerAddressByModelKindAndConnectionType) {
  struct Case {
    bool multi;
    int kind, type, conn;
    unsigned item;                // 0: none
    std::vector<unsigned> flags;  // after the item
  } cases[] = {
      {true, 0, 99, 96, 0x50600, {0x80050a00, 0x80010009}},
      {true, 0, 2, 96, 0x50601, {0x80050a01, 0x80010181}},
      {true, 0, 99, 128, 0x60600, {0x80060a00, 0x80010009}},
      {true, 0, 7, 128, 0x62600, {0x80062a00, 0x80010186}},
      {true, 0, 5, 32, 0, {0x80010184}},  // no server: only the WAN's flag
      {true, 0, 99, 0, 0, {0x80010009}},
      {false, 1, 3, 96, 0x50600, {}},  // single-WAN: primary row, no flag
      {false, 1, 3, 128, 0x60600, {}},
      {false, 1, 3, 64, 0, {}},
      {false, 0, 3, 96, 0, {}},  // only an Ethernet WAN has a server
      {false, 2, 3, 128, 0, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.multi) + " " + std::to_string(c.kind) + " " + std::to_string(c.type) + " " +
                 std::to_string(c.conn));
    fresh();
    multi(c.multi);
    seed_int(0x10023, c.kind, 1);
    type(1, c.type);
    // A single-WAN model keeps its connection type in the primary's item, so it is seeded under 99
    // even though T is 3.
    conn(c.multi ? c.type : 99, c.conn);
    // All four candidates hold the same text, so the answer alone can't show which one was used;
    // the check of the last read does.
    for (unsigned i : {0x50600u, 0x50601u, 0x60600u, 0x62600u}) seed_text(i, "203.0.113.9");
    clear_journal();
    auto a = get(devorvo_Forward_SourceIPAddress, {1});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.item ? "203.0.113.9" : "");
    if (c.item) {
      EXPECT_EQ(reads().back(), (Read{c.item, 0}));
    }
    clear_journal();
    EXPECT_EQ(set_text(devorvo_Forward_SourceIPAddress, "10.1.1.1", {1}), 0);
    // For T 7 on connection type 128 this builds the item 0x62600, then 0x80062a00, then
    // 0x80010186, which is 0x8001017f + 7.
    std::vector<Write> want;
    if (c.item) want.push_back(text_write(c.item, "10.1.1.1", 4));
    for (unsigned f : c.flags) want.push_back(flag(f));
    EXPECT_EQ(written(), want);
    if (c.item) {
      EXPECT_EQ(get(devorvo_Forward_SourceIPAddress, {1}).text, "10.1.1.1");
    }
  }
}

// The field keeps 17 characters, so the 22-character host name loses its last five when stored.
TEST_F(Monitor, ServerAddressFieldAndRefusals) {
  multi();
  type(1, 99);
  conn(99, 96);
  ASSERT_EQ(set_text(devorvo_Forward_SourceIPAddress, "server.example.invalid", {1}), 0);
  EXPECT_EQ(item_text(0x50600), "server.example.in");
  // A stored text longer than the field is answered cut to it.
  seed_text(0x50600, std::string(40, 's'));
  EXPECT_EQ(get(devorvo_Forward_SourceIPAddress, {1}).text, std::string(17, 's'));
  // T 0 hides the long text still stored in 0x50600: the answer is empty and a set leaves the item
  // alone.
  type(1, 0);
  clear_journal();
  EXPECT_EQ(get(devorvo_Forward_SourceIPAddress, {1}).text, "");
  EXPECT_EQ(set_text(devorvo_Forward_SourceIPAddress, "1.1.1.1", {1}), 0);
  EXPECT_TRUE(written().empty());
  // The connection type of a T that names no interface is another table's item.
  type(1, 17);
  clear_journal();
  auto a = get(devorvo_Forward_SourceIPAddress, {1});
  EXPECT_EQ(a.rc, -1);
  EXPECT_TRUE(a.untouched);
  EXPECT_EQ(set_text(devorvo_Forward_SourceIPAddress, "1.1.1.1", {1}), -1);
  EXPECT_TRUE(written().empty());
}

// The PPPoE name and assigned address: one primary row (T 99 and the
// single-WAN model) and one row every other T shares.
TEST_F(Monitor, PppoeEndpointRows) {
  struct Case {
    bool multi;
    int type;
    int row;
  } cases[] = {{true, 99, 0}, {true, 14, 1}, {true, 6, 1}, {true, 40, 1}, {false, 5, 0}};
  // These three tables are indexed by the row of a case: 0 for the primary, 1 for the shared row.
  const unsigned kName[] = {0x40600, 0x40601};
  const unsigned kRemote[] = {0x40300, 0x40301};
  const unsigned kPppoeFlag[] = {0x80040a00, 0x80040a01};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.multi) + " " + std::to_string(c.type));
    fresh();
    multi(c.multi);
    type(2, c.type);
    seed_text(kName[c.row], "isp-link");
    seed_ipv4(kRemote[c.row], "198.51.100.7");
    clear_journal();
    EXPECT_EQ(get(devorvo_WANPPP_Name, {2}).text, "isp-link");
    // The model flag is read first, and T only when that flag is on. This is why the single-WAN
    // case with T 5 ends in row 0.
    std::vector<Read> want{{0x30000c, 1}};
    if (c.multi) want.push_back({0x10601, 1});
    want.push_back({kName[c.row], 4});
    EXPECT_EQ(reads(), want);
    EXPECT_EQ(get(devorvo_WANPPP_RemoteIP, {2}).text, "198.51.100.7");
    EXPECT_EQ(reads().back(), (Read{kRemote[c.row], 1}));
    clear_journal();
    ASSERT_EQ(set_text(devorvo_WANPPP_Name, "new name", {2}), 0);
    ASSERT_EQ(set_text(devorvo_WANPPP_RemoteIP, "192.168.1", {2}), 0);
    // The two sets raise different flags: the name raises 0x80010009 for either row, while the
    // address raises the PPPoE flag of its own row. The missing fourth number of the address is
    // stored as 0.
    EXPECT_EQ(written(), (std::vector<Write>{text_write(kName[c.row], "new name", 4), flag(0x80010009),
                                             dotted_write(kRemote[c.row], "192.168.1.0", 4), flag(kPppoeFlag[c.row])}));
  }
  // A switched-off WAN.
  multi();
  type(2, 0);
  clear_journal();
  for (auto fn : {devorvo_WANPPP_Name, devorvo_WANPPP_RemoteIP}) {
    auto a = get(fn, {2});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "");
    EXPECT_EQ(set_text(fn, "1.2.3.4", {2}), 0);
  }
  EXPECT_TRUE(written().empty());
}

// Of 300 characters the first 255 are stored, and the set still succeeds.
TEST_F(Monitor, PppoeNameIsCutToItsField) {
  type(1, 99);
  ASSERT_EQ(set_text(devorvo_WANPPP_Name, std::string(300, 'n'), {1}), 0);
  EXPECT_EQ(item_text(0x40600), std::string(255, 'n'));
}

// Numbers are kept modulo 256, so 300 becomes 44 and -1 becomes 255. Empty parts are skipped
// rather than read as 0, missing parts become 0, and a fifth part is dropped.
TEST_F(Monitor, AssignedAddressDottedParse) {
  for (auto [text, stored] : std::vector<std::pair<const char *, const char *>>{
           {"192.168.1", "192.168.1.0"}, {"1.2.3.4.5", "1.2.3.4"}, {"300.-1.2.3", "44.255.2.3"},
           {"1..2", "1.2.0.0"},          {"x", "0.0.0.0"},         {"", "0.0.0.0"}}) {
    clear_journal();
    ASSERT_EQ(set_text(devorvo_WANPPP_RemoteIP, text, {1}), 0);
    // The address is the first write; the flag that follows it is not compared here.
    EXPECT_EQ(written().front(), dotted_write(0x40300, stored, 4)) << text;
  }
}

}  // namespace
