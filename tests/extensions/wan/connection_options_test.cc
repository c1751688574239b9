/*
 * Checks how the DNS, MTU, NAT, alias, dual-stack, priority and load-balance handlers turn the
 * model flag, the interface type T and the connection type into the item they read or store. The
 * tables hold one combination per row, and each loop resets the state, seeds these selectors and
 * the expected item, then compares the get and the set with exact lists. The handlers differ in
 * which selectors they consult, so the expected reads are built up from conditions. The order of
 * the seeding and the clearing of the journal matters, because the lists must hold the handler's
 * own accesses alone.
 */
#include <string>
#include <vector>

#include "tr069/exports.h"
#include "wan_fixture.h"

namespace {

using namespace wan_test;
using Options = WanDevice;

// Item holding the connection type. T 1 maps to 0x10120 and T 16 to 0x1012f; T 99 and the
// single-WAN model use 0x10003. The formula holds for 1 to 16 only: T 17 would give 0x10130, which
// lies in the rows of the priority setting.
unsigned conn_item(bool multi, int t) { return multi && t != 99 ? 0x1011fu + static_cast<unsigned>(t) : 0x10003u; }
// Flag of the WAN that was changed, for example 0x80010183 for T 4. T 99 and the single-WAN model
// share 0x80010009.
unsigned wan_flag(bool multi, int t) { return multi && t != 99 ? 0x8001017fu + static_cast<unsigned>(t) : 0x80010009u; }

// Connection type 64 leads to the PPPoE rows, 32 to the static rows and 0 to an item that can be
// read but not set. Types 96 and 128 have no DNS item at all.
TEST_F(Options, DnsItemsByModelTypeAndConnection) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    bool multi;
    int type, conn;
    unsigned item;  // 0: none
    // False with a nonzero item means that a get answers from the item while a set leaves it
    // alone.
    bool taken;     // a set stores the item
  } cases[] = {
      {"1st", devorvo_WANPPP_PrimaryDNS, true, 99, 64, 0x40700, true},
      {"1st", devorvo_WANPPP_PrimaryDNS, true, 3, 64, 0x40701, true},
      {"1st", devorvo_WANPPP_PrimaryDNS, true, 99, 32, 0x110004, true},
      {"1st", devorvo_WANPPP_PrimaryDNS, true, 6, 32, 0x110140, true},
      {"1st", devorvo_WANPPP_PrimaryDNS, false, 6, 32, 0x110004, true},  // single-WAN: T is not read
      {"1st", devorvo_WANPPP_PrimaryDNS, true, 99, 0, 0x80010005, false},
      {"1st", devorvo_WANPPP_PrimaryDNS, true, 4, 0, 0x80010005, false},
      {"1st", devorvo_WANPPP_PrimaryDNS, true, 99, 96, 0, false},
      {"2nd", devorvo_WANPPP_SecondaryDNS, true, 99, 64, 0x40800, true},
      {"2nd", devorvo_WANPPP_SecondaryDNS, true, 2, 64, 0x40801, true},
      {"2nd", devorvo_WANPPP_SecondaryDNS, true, 99, 32, 0x110005, true},
      {"2nd", devorvo_WANPPP_SecondaryDNS, true, 14, 32, 0x110150, true},
      {"2nd", devorvo_WANPPP_SecondaryDNS, false, 0, 64, 0x40800, true},
      {"2nd", devorvo_WANPPP_SecondaryDNS, true, 16, 0, 0x80010006, false},
      {"2nd", devorvo_WANPPP_SecondaryDNS, true, 7, 128, 0, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.multi) + " " + std::to_string(c.type) + " " +
                 std::to_string(c.conn));
    fresh();
    multi(c.multi);
    type(2, c.type);
    // The single-WAN rows need the connection type under 99, since T is not consulted there. For
    // the same reason their T 0 does not count as switched off.
    conn(c.multi ? c.type : 99, c.conn);
    if (c.item) seed_ipv4(c.item, "9.9.4.4");
    clear_journal();
    // A combination without an item is answered with a zero address, not with an empty text or an
    // error.
    EXPECT_EQ(get(c.fn, {2}).text, c.item ? "9.9.4.4" : "0.0.0.0");
    // Each read decides the next one: the model flag says whether T is needed, T says where the
    // connection type is, and that type says which DNS item to use.
    std::vector<Read> want{{0x30000c, 1}};
    if (c.multi) want.push_back({0x10601, 1});
    want.push_back({conn_item(c.multi, c.type), 1});
    if (c.item) want.push_back({c.item, 1});
    EXPECT_EQ(reads(), want);
    clear_journal();
    EXPECT_EQ(set_text(c.fn, "8.8.8.8", {2}), 0);
    std::vector<Write> writes;
    if (c.taken) writes.push_back(dotted_write(c.item, "8.8.8.8", 1));
    // The flag does not follow T here: a set for T 6 raises 0x80010009, not 0x80010185. It is
    // raised even when no item was stored.
    writes.push_back(flag(0x80010009));  // for every WAN
    EXPECT_EQ(written(), writes);
  }
}

// The DNS text is cut to a 20-byte field before the parse.
TEST_F(Options, DnsDottedParse) {
  conn(99, 32);
  // Each number is kept modulo 256 (300 - 256 = 44, and -1 gives 255). The empty part in the third
  // text is skipped, so 7 becomes the second number and the rest are filled with 0.
  for (auto [text, stored] : std::vector<std::pair<std::string, const char *>>{
           {"300.1.2", "44.1.2.0"},
           {"1.2.3.4.5", "1.2.3.4"},
           {"-1..7", "255.7.0.0"},
           {"1.2.3." + std::string(20, '0') + "9", "1.2.3.0"},  // the 9 is past the field
       }) {
    clear_journal();
    ASSERT_EQ(set_text(devorvo_WANPPP_PrimaryDNS, text, {1}), 0);
    EXPECT_EQ(written().front(), dotted_write(0x110004, stored, 1)) << text;
  }
}

// Both handlers choose an item by T and connection type, but MTU ignores T on a single-WAN model
// while NAT uses it regardless. In the cases with connection types 16, 19 and 22, T 14 takes the
// first row and T 15 the second; T 16 and T 99 have none.
TEST_F(Options, MtuAndNatItemsByTypeAndConnection) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    bool multi;
    int type, conn;
    unsigned item;  // 0: none
  } cases[] = {
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 99, 0, 0x35009},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 4, 0, 0x35170},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 99, 32, 0x110009},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 2, 32, 0x110170},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 99, 64, 0x40a00},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 14, 64, 0x40a01},  // a cellular WAN on PPPoE: the PPPoE row
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 99, 96, 0x50a00},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 1, 96, 0x50a01},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 99, 128, 0x60a00},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 3, 128, 0x62a00},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 14, 16, 0x1e20b0},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 15, 16, 0x1e20b1},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 15, 19, 0x1e20b1},  // WiFi module two
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 16, 19, 0},
      {"MTU", devorvo_WANIP_MaxMTUSize, true, 99, 16, 0},
      {"MTU", devorvo_WANIP_MaxMTUSize, false, 14, 32, 0x110009},  // single-WAN: the primary row
      {"NAT", devorvo_WANIP_NATEnabled, true, 99, 0, 0x3500f},
      {"NAT", devorvo_WANIP_NATEnabled, true, 2, 0, 0x351c0},
      {"NAT", devorvo_WANIP_NATEnabled, true, 99, 32, 0x11000f},
      {"NAT", devorvo_WANIP_NATEnabled, true, 5, 32, 0x110160},
      {"NAT", devorvo_WANIP_NATEnabled, true, 99, 64, 0x4000f},
      {"NAT", devorvo_WANIP_NATEnabled, true, 9, 64, 0x40010},
      {"NAT", devorvo_WANIP_NATEnabled, true, 99, 96, 0x50002},
      {"NAT", devorvo_WANIP_NATEnabled, true, 1, 96, 0x50020},
      {"NAT", devorvo_WANIP_NATEnabled, true, 99, 128, 0x60003},
      {"NAT", devorvo_WANIP_NATEnabled, true, 2, 128, 0x60030},
      {"NAT", devorvo_WANIP_NATEnabled, true, 14, 16, 0x1e2170},
      {"NAT", devorvo_WANIP_NATEnabled, true, 15, 22, 0x1e2171},
      {"NAT", devorvo_WANIP_NATEnabled, true, 16, 19, 0},
      {"NAT", devorvo_WANIP_NATEnabled, false, 6, 32, 0x110160},  // T is read whatever the flag says
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.multi) + " " + std::to_string(c.type) + " " +
                 std::to_string(c.conn));
    const bool nat = c.fn == devorvo_WANIP_NATEnabled;
    // Tells whether T takes part. With the flag off, MTU with T 14 reads its connection type from
    // 0x10003, but NAT with T 6 reads it from 0x10125.
    const bool by_type = c.multi || nat;
    fresh();
    multi(c.multi);
    type(3, c.type);
    conn(by_type ? c.type : 99, c.conn);
    // NAT is seeded with 0 because the handler shows the inverse, so the get below must answer 1.
    if (c.item) seed_int(c.item, nat ? 0 : 1492, 0);
    clear_journal();
    auto a = get(c.fn, {3});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, c.item ? (nat ? 1 : 1492) : 0);
    std::vector<Read> want;
    // NAT skips the read of the model flag, and it reads the connection type with code 2 where MTU
    // uses 1.
    if (!nat) want.push_back({0x30000c, 1});
    if (by_type) want.push_back({0x10602, 1});
    want.push_back({conn_item(by_type, c.type), nat ? 2 : 1});
    if (c.item) want.push_back({c.item, 1});
    EXPECT_EQ(reads(), want);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, nat ? 1 : 1400, {3}), 0);
    std::vector<Write> writes;
    // Setting NAT to 1 stores 0, while the MTU of 1400 is stored as given.
    if (c.item) writes.push_back(w0(c.item, nat ? 0 : 1400));
    // For T 16 on connection type 19 this flag, 0x8001018f, is the only write, and the set still
    // returns 0.
    writes.push_back(flag(wan_flag(by_type, c.type)));  // also without an item
    EXPECT_EQ(written(), writes);
  }
}

// The NAT item holds the inverse of what the handler shows, for 0 and 1 only.
TEST_F(Options, NatInversion) {
  // A stored value other than 0 or 1 leaves the caller's value untouched although the call returns
  // 0. An item that was never seeded behaves like a stored 0 and shows 1.
  struct Get {
    int stored;
    bool seeded;
    bool answered;
    int value;
  } gets[] = {{0, true, true, 1}, {1, true, true, 0}, {5, true, false, 0}, {-1, true, false, 0}, {0, false, true, 1}};
  for (const auto &g : gets) {
    SCOPED_TRACE(g.stored);
    fresh();
    type(1, 99);
    conn(99, 0);
    if (g.seeded) seed_int(0x3500f, g.stored, 0);
    auto a = get(devorvo_WANIP_NATEnabled, {1});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.untouched, !g.answered);
    if (g.answered) {
      EXPECT_EQ(a.value, g.value);
    }
  }
  // Only 0 and 1 are swapped on the way in; 5 and -1 are stored unchanged, and a later get of them
  // would fall under the untouched cases above.
  for (auto [value, stored] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {5, 5}, {-1, -1}}) {
    clear_journal();
    ASSERT_EQ(set_int(devorvo_WANIP_NATEnabled, value, {1}), 0);
    EXPECT_EQ(written().front(), w0(0x3500f, stored)) << value;
  }
}

// Four ways of choosing a row: the alias enable has one per T (0x1061f + T, so T 7 gives 0x10626),
// the alias address has a primary and a shared one, dual stack has a single item, and priority has
// one per T only on a multi-WAN model.
TEST_F(Options, AliasDualStackAndPriority) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    bool text;
    bool multi;
    int type;
    unsigned item;
    // Expected after the item, in this order. Dual stack raises the WAN's flag first and the IPv6
    // flag second.
    std::vector<unsigned> flags;
  } cases[] = {
      {"AliasEn", devorvo_WANIP_WANIPAliasEn, false, true, 99, 0x10220, {0x80010009}},
      {"AliasEn", devorvo_WANIP_WANIPAliasEn, false, true, 2, 0x10621, {0x80010181}},
      {"AliasEn", devorvo_WANIP_WANIPAliasEn, false, false, 7, 0x10626, {0x80010186}},
      {"AliasEn", devorvo_WANIP_WANIPAliasEn, false, true, 16, 0x1062f, {0x8001018f}},
      {"AliasIP", devorvo_WANIP_WANIPAliasIP, true, true, 99, 0x10221, {0x80010009}},
      {"AliasIP", devorvo_WANIP_WANIPAliasIP, true, true, 2, 0x10630, {0x80010181}},
      {"AliasIP", devorvo_WANIP_WANIPAliasIP, true, false, 7, 0x10630, {0x80010186}},
      {"DualStack", devorvo_WANIP_IPv6DualStackEn, false, true, 99, 0x900004, {0x80010009, 0x80900010}},
      {"DualStack", devorvo_WANIP_IPv6DualStackEn, false, false, 5, 0x900004, {0x80010184, 0x80900010}},
      {"Priority", devorvo_Priority, false, true, 99, 0x1000c, {0x8001004a}},
      {"Priority", devorvo_Priority, false, true, 5, 0x10134, {0x8001004a}},
      {"Priority", devorvo_Priority, false, true, 16, 0x1013f, {0x8001004a}},
      {"Priority", devorvo_Priority, false, false, 5, 0x1000c, {0x8001004a}},  // single-WAN: no T read
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.multi) + " " + std::to_string(c.type));
    fresh();
    multi(c.multi);
    type(6, c.type);
    if (c.text) seed_ipv4(c.item, "172.16.0.9");
    else seed_int(c.item, 42, 0);
    clear_journal();
    auto a = get(c.fn, {6});
    EXPECT_EQ(a.rc, 0);
    if (c.text) EXPECT_EQ(a.text, "172.16.0.9");
    else EXPECT_EQ(a.value, 42);
    EXPECT_EQ(reads().back(), (Read{c.item, 1}));
    // Priority reads T only when the model flag is on; the others read T regardless of the flag.
    const bool reads_type = c.fn != devorvo_Priority || c.multi;
    // Priority needs three reads on a multi-WAN model and two on a single-WAN one. The others need
    // two: T and the item.
    EXPECT_EQ(reads().size(), (c.fn == devorvo_Priority ? 1u : 0u) + (reads_type ? 1u : 0u) + 1u);
    clear_journal();
    EXPECT_EQ(c.text ? set_text(c.fn, "300.2.3", {6}) : set_int(c.fn, 3, {6}), 0);
    std::vector<Write> writes{c.text ? dotted_write(c.item, "44.2.3.0", 0) : w0(c.item, 3)};
    for (unsigned f : c.flags) writes.push_back(flag(f));
    EXPECT_EQ(written(), writes);
  }
}

// Both handlers work on 0x1000e, so storing strategy 2 makes the switch answer 2, and clearing the
// switch loses the strategy. The index does not matter: a set with 9 and a get without one meet in
// the same item.
TEST_F(Options, LoadBalanceSwitchAndStrategyShareOneItem) {
  ASSERT_EQ(set_int(devorvo_LoadBalanceStrategy, 2, {9}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x1000e, 2), flag(0x8001004a)}));
  EXPECT_EQ(get(devorvo_LoadBalance_en, {}).value, 2);
  clear_journal();
  ASSERT_EQ(set_int(devorvo_LoadBalance_en, 0, {}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x1000e, 0), flag(0x8001004a)}));
  EXPECT_EQ(get(devorvo_LoadBalanceStrategy, {}).value, 0);
  // The journal also spans the preceding set, so a single read here shows that the set itself
  // reads nothing.
  EXPECT_EQ(reads(), (std::vector<Read>{{0x1000e, 1}}));
}

// T 0 answers the empty value and stores nothing; a T that names no
// interface would reach another table's rows (row 17 of the alias enables
// is the alias address) and is refused.
TEST_F(Options, SwitchedOffAndUnknownTypes) {
  struct Handler {
    tr_param_fn fn;
    bool text;
  } handlers[] = {
      {devorvo_WANPPP_PrimaryDNS, true},   {devorvo_WANPPP_SecondaryDNS, true}, {devorvo_WANIP_MaxMTUSize, false},
      {devorvo_WANIP_NATEnabled, false},   {devorvo_WANIP_WANIPAliasEn, false}, {devorvo_WANIP_WANIPAliasIP, true},
      {devorvo_WANIP_IPv6DualStackEn, false}, {devorvo_Priority, false},
  };
  // The flag must be on, because the DNS, MTU and priority handlers look at T only on a multi-WAN
  // model.
  multi();
  for (const auto &h : handlers) {
    type(1, 0);
    clear_journal();
    auto a = get(h.fn, {1});
    EXPECT_EQ(a.rc, 0);
    if (h.text) EXPECT_EQ(a.text, "");
    else EXPECT_EQ(a.value, 0);
    // The set is answered with 0, so the caller can't tell from the result that nothing was
    // stored.
    EXPECT_EQ(h.text ? set_text(h.fn, "1.2.3.4", {1}) : set_int(h.fn, 1, {1}), 0);
    EXPECT_TRUE(written().empty());
    // One past the last row, the neighbours of 99 and a negative T. None of them may reach the
    // store's write side, and the caller's value must stay as it was.
    for (int t : {17, 98, 100, -1}) {
      SCOPED_TRACE(t);
      type(1, t);
      clear_journal();
      a = get(h.fn, {1});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(h.text ? set_text(h.fn, "1.2.3.4", {1}) : set_int(h.fn, 1, {1}), -1);
      EXPECT_TRUE(written().empty());
    }
  }
}

}  // namespace
