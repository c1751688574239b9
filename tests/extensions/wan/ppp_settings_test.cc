/*
 * Checks which store items the per-WAN PPP handlers read and write. A case seeds the physical type
 * of a WAN and the connection code of that interface; the handler reads both, and the pair selects
 * the data item and, for some settings, a second item that is set to 1 as an apply flag. The
 * journal then shows what was touched and in which order, so it is cleared after the seeding. With
 * the multi-WAN flag unset, the account handlers find their item another way, through the layout,
 * the kind and the second path element.
 */
#include <string>
#include <vector>

#include "wan_fixture.h"
#include "tr069/exports.h"

namespace {

using namespace wan_test;
using PppSettings = WanDevice;

// Type 99 has its connection code at 0x10003, other types at 0x1011f + type: type 11 reads
// 0x1012a, and IPMode at code 96 then uses 0x50e01 where type 99 uses 0x50e00. MPPE at code 96
// shares item 0x54100 between both, and just the flag differs.
TEST_F(PppSettings, TunnelIntegersByConnectionTypeAndRow) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    int type, conn;
    unsigned item, apply;  // 0: the connection type has none
  } cases[] = {
      {"IPMode", devorvo_WAN_IPMode, 99, 64, 0, 0},
      {"IPMode", devorvo_WAN_IPMode, 99, 128, 0x60e00, 0x80060a00},
      {"IPMode", devorvo_WAN_IPMode, 4, 128, 0x62e00, 0x80062a00},
      {"IPMode", devorvo_WAN_IPMode, 99, 96, 0x50e00, 0x80050a00},
      {"IPMode", devorvo_WAN_IPMode, 11, 96, 0x50e01, 0x80050a01},
      {"ServicePort", devorvo_WANPPP_ServicePort, 3, 128, 0x62f01, 0x80062a00},
      {"ServicePort", devorvo_WANPPP_ServicePort, 7, 128, 0x62f01, 0x80062a00},
      {"ServicePort", devorvo_WANPPP_ServicePort, 99, 128, 0x60f01, 0x80060a00},
      {"ServicePort", devorvo_WANPPP_ServicePort, 99, 96, 0, 0},
      {"MPPE", devorvo_WANPPP_MPPE, 99, 96, 0x54100, 0x80050a00},
      {"MPPE", devorvo_WANPPP_MPPE, 2, 96, 0x54100, 0x80050a01},
      {"MPPE", devorvo_WANPPP_MPPE, 99, 128, 0x64300, 0x80060a00},
      {"MPPE", devorvo_WANPPP_MPPE, 2, 128, 0x62f10, 0x80062a00},
      {"MPPE", devorvo_WANPPP_MPPE, 2, 0, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.type) + " " + std::to_string(c.conn));
    fresh();
    multi(false);  // the flag plays no part
    type(5, c.type);
    conn(c.type, c.conn);
    if (c.item) seed_int(c.item, 1701, 0);
    clear_journal();
    // 1701 tells a value that came from the item apart from the 0 answered where there is none.
    EXPECT_EQ(get(c.fn, {5}).value, c.item ? 1701 : 0);
    EXPECT_EQ(reads()[1], (Read{c.type == 99 ? 0x10003u : 0x1011fu + static_cast<unsigned>(c.type), 2}));
    clear_journal();
    EXPECT_EQ(set_int(c.fn, -4, {5}), 0);
    // -4 goes through without a range check, and the value is written before its flag. Without an
    // item the set still returns 0.
    if (c.item) EXPECT_EQ(written(), (std::vector<Write>{w0(c.item, -4), flag(c.apply)}));
    else EXPECT_TRUE(written().empty());
  }
}

// Type 0 is a switched-off WAN: gets succeed with the empty text or 0, and sets return 0 but are
// dropped. An unknown type gives -1 and leaves the answer buffer alone, so the return code
// separates the two.
TEST_F(PppSettings, SwitchedOffAndUnknownTypes) {
  struct Case {
    tr_param_fn fn;
    bool text;
  } handlers[] = {{devorvo_WANPPP_ConnectionID, true}, {devorvo_WANPPP_ServicePort, false},
                  {devorvo_WANPPP_MPPE, false},        {devorvo_WAN_IPMode, false},
                  {devorvo_WANPPP_Username, true},     {devorvo_WANPPP_Password, true},
                  {devorvo_WANIP_ConnectionType, true}};
  // Both items are ones these handlers read for type 99, so an empty answer below comes from the
  // type and not from an empty store.
  seed_text(0x50f00, "id-1");
  seed_text(0x40100, "user-1");
  for (const auto &h : handlers) {
    multi();  // the account handlers read it
    // The store is kept between handlers and the inner loop ends at type -1, so type 0 has to be
    // seeded again.
    type(1, 0);
    clear_journal();
    auto a = get(h.fn, {1, 1});
    EXPECT_EQ(a.rc, 0);
    if (h.text) EXPECT_EQ(a.text, "");
    else EXPECT_EQ(a.value, 0);
    EXPECT_EQ(h.text ? set_text(h.fn, "7", {1, 1}) : set_int(h.fn, 7, {1, 1}), 0);
    EXPECT_TRUE(written().empty());
    // 17 is one past the highest type used in these tests, 16, while 98 and 100 lie on either side
    // of 99.
    for (int t : {17, 98, 100, -1}) {
      SCOPED_TRACE(t);
      type(1, t);
      clear_journal();
      a = get(h.fn, {1, 1});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(h.text ? set_text(h.fn, "7", {1, 1}) : set_int(h.fn, 7, {1, 1}), -1);
      EXPECT_TRUE(written().empty());
    }
  }
}

// Types 6 and 99 share the text item 0x50f00, but each raises the flag of its own row. The
// connection code matters to the set alone: with 128 it returns 0 and writes nothing, with 96 it
// writes the text and then the flag.
TEST_F(PppSettings, ConnectionIdIsShownAlwaysTakenForPptpOnly) {
  seed_text(0x50f00, "pptp-id");
  type(2, 6);
  conn(6, 128);
  EXPECT_EQ(get(devorvo_WANPPP_ConnectionID, {2}).text, "pptp-id");
  clear_journal();
  EXPECT_EQ(set_text(devorvo_WANPPP_ConnectionID, "other", {2}), 0);
  EXPECT_TRUE(written().empty());
  for (auto [t, apply] : std::vector<std::pair<int, unsigned>>{{6, 0x80050a01}, {99, 0x80050a00}}) {
    SCOPED_TRACE(t);
    type(2, t);
    conn(t, 96);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WANPPP_ConnectionID, "id 42", {2}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{text_write(0x50f00, "id 42"), flag(apply)}));
  }
  // Cut to the field, 255 characters.
  ASSERT_EQ(set_text(devorvo_WANPPP_ConnectionID, std::string(300, 'i'), {2}), 0);
  EXPECT_EQ(item_text(0x50f00), std::string(255, 'i'));
  EXPECT_EQ(get(devorvo_WANPPP_ConnectionID, {2}).text, std::string(255, 'i'));
}

// The password item is the user item + 0x100. Codes 64, 80 and 96 add the type to the base, so
// type 6 gives 0x40106; code 128 adds type - 1 to 0x62100, which gives 0x62105. Type 99 takes row
// 0 of its own base. Codes 0 and 16 fall back to 0x40100, so type 5 does not reach 0x40105.
TEST_F(PppSettings, AccountItemsInTheMultiWanModel) {
  struct Case {
    int type, conn;
    unsigned user, password;
  } cases[] = {
      {6, 64, 0x40106, 0x40206},   {6, 80, 0x40106, 0x40206},  {6, 128, 0x62105, 0x62205},
      {99, 64, 0x40100, 0x40200},  {99, 96, 0x50100, 0x50200}, {99, 128, 0x60100, 0x60200},
      {16, 96, 0x50110, 0x50210},  {1, 128, 0x62100, 0x62200}, {5, 0, 0x40100, 0x40200},
      {14, 16, 0x40100, 0x40200},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.conn));
    fresh();
    multi();
    type(4, c.type);
    conn(c.type, c.conn);
    seed_text(c.user, "alice");
    seed_text(c.password, "s3cret");
    clear_journal();
    EXPECT_EQ(get(devorvo_WANPPP_Username, {4}).text, "alice");
    EXPECT_EQ(reads().back(), (Read{c.user, 4}));
    EXPECT_EQ(journal().back().len, 54);
    // The item holds a password and is read, as the next line shows, yet the answer is empty.
    EXPECT_EQ(get(devorvo_WANPPP_Password, {4}).text, "");
    EXPECT_EQ(journal().back().len, 24);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WANPPP_Username, "bob", {4}), 0);
    EXPECT_EQ(set_text(devorvo_WANPPP_Password, "n3w", {4}), 0);
    // Account writes raise no apply flag.
    EXPECT_EQ(written(), (std::vector<Write>{text_write(c.user, "bob"), text_write(c.password, "n3w")}));
    EXPECT_EQ(get(devorvo_WANPPP_Password, {4}).text, "");
    // The stored text again: nothing written.
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WANPPP_Username, "bob", {4}), 0);
    EXPECT_EQ(set_text(devorvo_WANPPP_Password, "n3w", {4}), 0);
    EXPECT_TRUE(written().empty());
  }
}

TEST_F(PppSettings, AccountTextsAreCutToTheirFields) {
  multi();
  type(1, 99);
  conn(99, 64);
  ASSERT_EQ(set_text(devorvo_WANPPP_Username, std::string(80, 'u'), {1}), 0);
  ASSERT_EQ(set_text(devorvo_WANPPP_Password, std::string(80, 'p'), {1}), 0);
  EXPECT_EQ(item_text(0x40100), std::string(53, 'u'));
  EXPECT_EQ(item_text(0x40200), std::string(23, 'p'));
  clear_journal();
  // Cut to 53 characters this equals the stored text. The comparison has to follow the cut, or the
  // same text would be written again.
  ASSERT_EQ(set_text(devorvo_WANPPP_Username, std::string(60, 'u'), {1}), 0);
  EXPECT_TRUE(written().empty());
}

// Layouts 0 and 2 use the primary interface, with its code at 0x10003 and row 0. In layout 1, kind
// 1 means type 1 even at j 3; kinds 0 and 2 take type j + 4, so j 9 gives 13, the code at 0x1011f
// + 13 = 0x1012c and the user at 0x5010d.
TEST_F(PppSettings, AccountItemsInTheSingleWanModel) {
  struct Case {
    const char *name;
    int layout;  // 0x10100
    int kind;    // 0x10023
    int j;       // second element of the instance path
    unsigned conn_item;  // 0: not read
    int conn;
    unsigned user, password;
  } cases[] = {
      {"primary", 0, 1, 3, 0x10003, 96, 0x50100, 0x50200},
      {"primary L2TP", 2, 0, 3, 0x10003, 128, 0x60100, 0x60200},
      {"Ethernet", 1, 1, 3, 0x10120, 96, 0x50101, 0x50201},
      {"Ethernet L2TP", 1, 1, 3, 0x10120, 128, 0x62100, 0x62200},
      {"PVC of j 3", 1, 0, 3, 0x10126, 128, 0x62106, 0x62206},
      {"PVC of j 2", 1, 2, 2, 0x10125, 64, 0x40106, 0x40206},
      {"PVC of j 9", 1, 0, 9, 0x1012c, 96, 0x5010d, 0x5020d},
      {"j 1", 1, 0, 1, 0, 96, 0x40100, 0x40200},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    seed_int(0x10100, c.layout, 1);
    seed_int(0x10023, c.kind, 1);
    // For j 1 the 96 goes to 0x10003, where a handler that read it would turn to 0x50100 instead
    // of 0x40100.
    seed_int(c.conn_item ? c.conn_item : 0x10003, c.conn, 1);
    seed_text(c.user, "carol");
    clear_journal();
    EXPECT_EQ(get(devorvo_WANPPP_Username, {1, c.j}).text, "carol");
    auto r = reads();
    if (c.conn_item) EXPECT_EQ(r[r.size() - 2], (Read{c.conn_item, 1}));
    else EXPECT_EQ(r.size(), 4u);  // the flag, the switch, the kind, the text
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WANPPP_Password, "pw", {1, c.j}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{text_write(c.password, "pw")}));
  }
}

TEST_F(PppSettings, SingleWanAccountOutsideTheDslLayoutIsRefused) {
  seed_int(0x10100, 1, 1);
  // The table above accepts j 1 and j 9, so 0 and 10 are the nearest values outside.
  for (int j : {0, 10, -1}) {
    SCOPED_TRACE(j);
    clear_journal();
    auto a = get(devorvo_WANPPP_Username, {1, j});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_text(devorvo_WANPPP_Password, "pw", {1, j}), -1);
    EXPECT_TRUE(written().empty());
  }
}

// At code 19 the item is 0x36500f + type, so type 4 gives 0x365013, and all types share one flag.
// Codes 16 and 22 share their items. Type 15 shows the order of choice: code 64 is in the table
// and wins, while code 7 is not and leaves the module's own item.
TEST_F(PppSettings, ConnectModeItemsByConnectionTypeAndRow) {
  struct Case {
    int type, conn;
    unsigned item, apply;  // 0: none
  } cases[] = {
      {99, 0, 0x3500e, 0x80035008},    {99, 32, 0x3500e, 0x80035008},   {3, 32, 0x351d0, 0x80035170},
      {6, 0, 0x351d0, 0x80035170},     {99, 64, 0x40912, 0x80040a00},   {2, 64, 0x40940, 0x80040a01},
      {99, 96, 0x50911, 0x80050a00},   {9, 96, 0x50920, 0x80050a01},    {99, 128, 0x60002, 0x80060a00},
      {5, 128, 0x62910, 0x80062a00},   {99, 19, 0x365001, 0x80365008},  {15, 19, 0x36501e, 0x80365008},
      {16, 19, 0x36501f, 0x80365008},  {4, 19, 0x365013, 0x80365008},   {99, 16, 0x1e0032, 0x801e0c00},
      {99, 22, 0x1e0032, 0x801e0c00},  {3, 22, 0x1e21d0, 0x801e0c01},   {15, 16, 0x1e21d1, 0x801e0c01},
      {15, 22, 0x1e21d1, 0x801e0c01},  {14, 16, 0x1e21d0, 0x801e0c01},
      // A cellular module keeps its own item for types outside the table.
      {14, 80, 0x1e21d0, 0x801e0c01},  {15, 7, 0x1e21d1, 0x801e0c01},   {15, 64, 0x40940, 0x80040a01},
      {99, 80, 0, 0},                  {8, 80, 0, 0},                   {8, 7, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.conn));
    fresh();
    type(3, c.type);
    conn(c.type, c.conn);
    if (c.item) seed_int(c.item, 2, 0);
    clear_journal();
    EXPECT_EQ(get(devorvo_WANIP_ConnectionType, {3}).text, c.item ? "Connect Manually" : "");
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WANIP_ConnectionType, "Auto-reconnect (Always on)", {3}), 0);
    if (c.item) EXPECT_EQ(written(), (std::vector<Write>{w0(c.item, 1), flag(c.apply)}));
    else EXPECT_TRUE(written().empty());
  }
}

TEST_F(PppSettings, ConnectModeTextsAndNumbers) {
  type(1, 99);
  conn(99, 96);
  for (auto [code, text] : std::vector<std::pair<int, const char *>>{
           {0, "Connect-on-demand"}, {1, "Auto-reconnect (Always on)"}, {2, "Connect Manually"}, {3, ""}, {-1, ""}}) {
    seed_int(0x50911, code, 0);
    EXPECT_EQ(get(devorvo_WANIP_ConnectionType, {1}).text, text) << code;
  }
  // A text that matches no mode exactly, case included, is taken as a leading number: " -12abc"
  // gives -12, no digits give 0, and too large a number stops at 2147483647. The result is not
  // checked against the modes, so 3 is stored although a get shows it as the empty text.
  for (auto [text, code] : std::vector<std::pair<const char *, int>>{{"Connect-on-demand", 0},
                                                                     {"Connect Manually", 2},
                                                                     {"3", 3},
                                                                     {" -12abc", -12},
                                                                     {"connect manually", 0},
                                                                     {"99999999999", 2147483647},
                                                                     {"", 0}}) {
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WANIP_ConnectionType, text, {1}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{w0(0x50911, code), flag(0x80050a00)})) << text;
  }
}

}  // namespace
