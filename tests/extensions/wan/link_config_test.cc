/*
 * Checks the link handlers of a WAN: connection type, connection trigger, link enable, failover
 * and seamless mode. Most tests first give a WAN its physical type, because that type selects the
 * item to use and the flag to raise after a write; the trigger handler works from the WAN number
 * instead. Link enable follows different rules in the single-WAN and multi-WAN models, so multi()
 * has to come after each fresh() where the multi-WAN rules are wanted. The failover handlers share
 * an index that is set by a separate call and decides which mark they use. Expected writes are
 * compared as ordered lists, so the sequence of items and flags is part of the checked behaviour.
 */
#include <climits>
#include <string>
#include <vector>

#include "tr069/settings.h"
#include "wan_fixture.h"
#include "tr069/exports.h"

namespace {

using namespace wan_test;
using LinkConfig = WanDevice;

// Type 99 keeps its code at 0x10003 and another type T at 0x1011f + T, so type 4 reads 0x10123.
// Several codes share a text: 81 and 82 both answer IPoA.
TEST_F(LinkConfig, LinkTypeAnswersTheTextOfTheCode) {
  struct Case {
    int code;  // INT_MIN: unset
    const char *text;
  } cases[] = {{0, "Dynamic IP"}, {32, "Static IP"}, {64, "PPPoE"}, {80, "PPPoA"}, {81, "IPoA"},
               {82, "IPoA"},      {96, "PPTP"},      {128, "L2TP"}, {16, "3G/4G"}, {22, "3G/4G"},
               {19, "Uplink"},    {7, "Unconfigured"}, {INT_MIN, "Unconfigured"}};
  for (int t : {99, 4}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::to_string(t) + " " + c.text);
      fresh();
      type(1, t);
      // INT_MIN leaves the item unseeded, which must answer the same text as an unknown code.
      if (c.code != INT_MIN) conn(t, c.code);
      clear_journal();
      EXPECT_EQ(get(devorvo_WAN_LinkConfig_LinkType, {1}).text, c.text);
      // The flag plays no part; the code is read with code 2.
      EXPECT_EQ(reads(), (std::vector<Read>{{0x10600, 1}, {t == 99 ? 0x10003u : 0x10123u, 2}}));
    }
  }
}

// Three writes are expected in order: the code, a flag chosen by type and connection family, and a
// link flag. On type 8, Dynamic IP raises 0x35187 but PPPoA raises 0x40908. The link flag is
// 0x80010008 for type 99 and 0x80010170 for the other types here.
TEST_F(LinkConfig, LinkTypeSetWritesCodeFamilyFlagAndTrace) {
  struct Case {
    int type;
    const char *text;
    std::vector<Write> writes;
    const char *trace;
  } cases[] = {
      {1, "Static IP", {w0(0x10120, 32), flag(0x40901), flag(0x80010170)},
       "murvo dev_WANConnectionDev_LinkConfig_LinkType CSID is :65824 CSID_C_LOCAL_MULTIWAN_WANTYPE\n"},
      {99, "PPPoE", {w0(0x10003, 64), flag(0x40901), flag(0x80010008)},
       "murvo dev_WANConnectionDev_LinkConfig_LinkType CSID is :65539 CSID_C_LOCAL_WANTYPE\n"},
      {8, "Dynamic IP", {w0(0x10127, 0), flag(0x35187), flag(0x80010170)}, nullptr},
      {8, "PPPoA", {w0(0x10127, 80), flag(0x40908), flag(0x80010170)}, nullptr},
      {16, "3G/4G", {w0(0x1012f, 16), flag(0x1e20af), flag(0x80010170)}, nullptr},
      {3, "IPoA", {w0(0x10122, 81), flag(0x35182), flag(0x80010170)}, nullptr},
      {3, "PPTP", {w0(0x10122, 96), flag(0x35182), flag(0x80010170)}, nullptr},
      {3, "L2TP", {w0(0x10122, 128), flag(0x35182), flag(0x80010170)}, nullptr},
      {15, "Uplink", {w0(0x1012e, 19), flag(0x3518e), flag(0x80010170)}, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.text);
    fresh();
    type(2, c.type);
    // Code 7 reads as Unconfigured, so each text in the table counts as a change. Without it a set
    // could be skipped as the same type.
    conn(c.type, 7);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_LinkType, c.text, {2}), 0);
    EXPECT_EQ(written(), c.writes);
    // The trace prints the item in decimal: 65824 is 0x10120 and 65539 is 0x10003. Rows without an
    // expected text only require that something was traced.
    if (c.trace) EXPECT_EQ(trace(), c.trace);
    else EXPECT_NE(trace(), "");
  }
}

TEST_F(LinkConfig, LinkTypeStoresNothingForTheSameTypeOrAnUnknownText) {
  type(1, 1);
  conn(1, 81);
  // The stored 81 already means IPoA. "Unconfigured" is an answer of the getter but no type that
  // can be set, and the match is exact in case and trailing spaces. All of these still return 0.
  for (const char *text : {"IPoA", "ipoa", "Unconfigured", "", "Static IP "}) {
    SCOPED_TRACE(text);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_LinkType, text, {1}), 0);
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(trace(), "");
  }
}

TEST_F(LinkConfig, SwitchedOffAndUnknownTypesStoreNothing) {
  struct Case {
    tr_param_fn fn;
    bool text;
  } handlers[] = {{devorvo_WAN_LinkConfig_LinkType, true}, {devorvo_WAN_Seamless_Enable, false}};
  for (const auto &h : handlers) {
    // Type 0 is a known, switched-off state: the getter answers empty or 0 and the set returns 0
    // without storing. An unknown type below returns -1 and leaves the caller's value alone.
    fresh();
    type(1, 0);
    clear_journal();
    auto a = get(h.fn, {1});
    EXPECT_EQ(a.rc, 0);
    if (h.text) EXPECT_EQ(a.text, "");
    else EXPECT_EQ(a.value, 0);
    EXPECT_EQ(h.text ? set_text(h.fn, "PPPoE", {1}) : set_int(h.fn, 1, {1}), 0);
    EXPECT_TRUE(written().empty());
    // A physical type that names no interface would index another table.
    for (int t : {17, 98, 100, -1}) {
      SCOPED_TRACE(t);
      fresh();
      type(1, t);
      clear_journal();
      a = get(h.fn, {1});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(h.text ? set_text(h.fn, "PPPoE", {1}) : set_int(h.fn, 1, {1}), -1);
      EXPECT_TRUE(written().empty());
    }
  }
}

// The trigger uses the fixed DSL layout: WAN 1 is primary, WAN n of 2 to 9
// is physical type n + 4.
TEST_F(LinkConfig, TriggerItemByLayoutAndConnectionType) {
  // The item depends on both the connection code and the WAN. WAN 3 is type 7, so PPPoE and PPPoA
  // use 0x40900 + 7. Static IP uses 0x40912 on WAN 5 as well as on WAN 1, where it is also the
  // PPPoE item.
  struct Case {
    int n;
    int conn;  // in 0x10123 + n, or 0x10003 for WAN 1
    unsigned item;
  } cases[] = {
      {3, 64, 0x40907}, {3, 80, 0x40907}, {2, 0, 0x35185}, {9, 96, 0x5090d}, {9, 128, 0x6290c},
      {5, 32, 0x40912}, {1, 32, 0x40912}, {1, 64, 0x40912}, {1, 0, 0x3500e}, {1, 96, 0x50911},
      {1, 128, 0x60002},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.conn));
    fresh();
    unsigned conn_item = c.n >= 2 ? 0x10123u + static_cast<unsigned>(c.n) : 0x10003u;
    seed_int(conn_item, c.conn, 1);
    seed_int(c.item, 1, 1);
    clear_journal();
    EXPECT_EQ(get(devorvo_WANPPP_ConnectionTrigger, {c.n}).text, "AlwaysOn");
    // Exactly two reads: the connection type, then the trigger. Neither the physical type item nor
    // the multi-WAN flag is consulted, so the layout comes from the number alone.
    EXPECT_EQ(reads(), (std::vector<Read>{{conn_item, 1}, {c.item, 1}}));
    unsigned link = c.n >= 2 ? 0x80010170 : 0x80010008;
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WANPPP_ConnectionTrigger, "Manual", {c.n}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{w0(c.item, 2), flag(link)}));
  }
}

TEST_F(LinkConfig, TriggerTextsAndTheFlagOfEverySet) {
  // 0x10126 is WAN 3's connection type; 64 makes it PPPoE, which selects the trigger item 0x40907.
  seed_int(0x10126, 64, 1);
  for (auto [code, text] : std::vector<std::pair<int, const char *>>{
           {0, "OnDemand"}, {1, "AlwaysOn"}, {2, "Manual"}, {3, "OnFailOver"}, {4, "UnKnown"}, {-1, "UnKnown"}}) {
    seed_int(0x40907, code, 1);
    EXPECT_EQ(get(devorvo_WANPPP_ConnectionTrigger, {3}).text, text);
  }
  seed_int(0x40907, 1, 1);
  // An unchanged value, "OnFailOver" and unknown texts still raise the link flag.
  for (const char *text : {"AlwaysOn", "OnFailOver", "alwayson", ""}) {
    SCOPED_TRACE(text);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WANPPP_ConnectionTrigger, text, {3}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{flag(0x80010170)}));
  }
  // The item holds 1 from above, so "OnDemand" is a real change and its code 0 is written before
  // the flag.
  clear_journal();
  EXPECT_EQ(set_text(devorvo_WANPPP_ConnectionTrigger, "OnDemand", {3}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x40907, 0), flag(0x80010170)}));
}

TEST_F(LinkConfig, TriggerOutsideTheLayoutIsRefused) {
  // The layout ends at WAN 9, which is type 13. WAN 10 and numbers below 1 are refused before any
  // item is read.
  for (int n : {0, 10, -1, INT_MIN}) {
    SCOPED_TRACE(n);
    clear_journal();
    auto a = get(devorvo_WANPPP_ConnectionTrigger, {n});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_text(devorvo_WANPPP_ConnectionTrigger, "Manual", {n}), -1);
    EXPECT_TRUE(journal().empty());
  }
}

// Link enable: E from the interface's enable, F from its failover mark.
TEST_F(LinkConfig, LinkEnableModes) {
  // Failover needs an enable of exactly 1 and a mark equal to the WAN's own physical type. Type 99
  // with mark 3 is therefore "Always on", and an enable of 2 reads as "Disable". For type T the
  // mark is at 0x430fff + T, so type 14 uses 0x43100d; type 99 uses 0x430001.
  struct Case {
    int type;
    unsigned enable;
    unsigned mark;
    int e, f;
    const char *mode;
  } cases[] = {
      {99, 0x10083, 0x430001, 1, 99, "Failover"},
      {99, 0x10083, 0x430001, 1, 0, "Always on"},
      {99, 0x10083, 0x430001, 1, 3, "Always on"},
      {99, 0x10083, 0x430001, 0, 99, "Disable"},
      {99, 0x10083, 0x430001, 2, 0, "Disable"},
      {3, 0x10102, 0x431002, 1, 3, "Failover"},
      {14, 0x1010d, 0x43100d, 1, 14, "Failover"},
      {14, 0x1010d, 0x43100d, 1, 0, "Always on"},
      // A PVC: the DSL group's enable, and the mark of its own physical type.
      {8, 0x410121, 0x431007, 1, 8, "Failover"},
      {8, 0x410121, 0x431007, 0, 8, "Disable"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.mode);
    fresh();
    multi();
    type(2, c.type);
    seed_int(c.enable, c.e, 0);
    seed_int(c.mark, c.f, 0);
    EXPECT_EQ(get(devorvo_WAN_LinkConfig_Enable, {2}).text, c.mode);
  }
}

// The mark of PVC P at 0x430fff + P belongs to another interface.
TEST_F(LinkConfig, PvcFailoverMarkIsTheOneItsOwnSetWrites) {
  multi();
  type(2, 8);
  // The getter takes a PVC's enable from the DSL group, at 0x410101 + 16 * (8 - 6) = 0x410121.
  seed_int(0x410121, 1, 0);
  seed_int(0x431002, 8, 0);  // physical type 3's mark
  EXPECT_EQ(get(devorvo_WAN_LinkConfig_Enable, {2}).text, "Always on");
  clear_journal();
  ASSERT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Failover", {2}), 0);
  // The set writes its enable to 0x100ff + 8 = 0x10107, not to 0x410121. The next answer therefore
  // turns to "Failover" through the mark, with the seeded enable still at 1.
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x431007, 8), w0(0x10107, 1), flag(0x80010187)}));
  EXPECT_EQ(get(devorvo_WAN_LinkConfig_Enable, {2}).text, "Failover");
  clear_journal();
  ASSERT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Disable", {2}), 0);
  // "Disable" first sets WAN 2's physical type to 0, then clears the mark and the enable. The flag
  // still names type 8, so the type has to be taken before its item is overwritten.
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x10601, 0), w0(0x431007, 0), w0(0x10107, 0), flag(0x80010187)}));
}

TEST_F(LinkConfig, LinkEnableSetsInTheMultiWanModel) {
  // A text that is neither "Always on" nor "Failover" acts as "Disable". Disabling clears a mark
  // only if it equals the WAN's own type, but "Failover" is skipped for a mark of another type
  // too: type 99 with mark 4 writes nothing, although the getter would not call that failover.
  struct Case {
    int type;
    int e, f;
    const char *text;
    std::vector<Write> writes;
  } cases[] = {
      {2, 1, 0, "Disable", {w0(0x10601, 0), w0(0x10101, 0), flag(0x80010181)}},
      {2, 1, 2, "Disable", {w0(0x10601, 0), w0(0x431001, 0), w0(0x10101, 0), flag(0x80010181)}},
      // A mark of another interface is not cleared.
      {2, 1, 5, "anything", {w0(0x10601, 0), w0(0x10101, 0), flag(0x80010181)}},
      {99, 0, 0, "Always on", {w0(0x10083, 1), flag(0x80010009)}},
      {99, 1, 0, "Failover", {w0(0x430001, 99), w0(0x10083, 1), flag(0x80010009)}},
      {16, 0, 0, "Failover", {w0(0x43100f, 16), w0(0x1010f, 1), flag(0x8001018f)}},
      // A failover mark that is set already: nothing.
      {99, 1, 99, "Failover", {}},
      {99, 1, 4, "Failover", {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.text);
    fresh();
    multi();
    type(2, c.type);
    seed_int(c.type == 99 ? 0x10083u : 0x100ffu + static_cast<unsigned>(c.type), c.e, 0);
    seed_int(c.type == 99 ? 0x430001u : 0x430fffu + static_cast<unsigned>(c.type), c.f, 0);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, c.text, {2}), 0);
    EXPECT_EQ(written(), c.writes);
  }
}

TEST_F(LinkConfig, LinkEnableOfASwitchedOffOrUnknownWan) {
  // Without a physical type there is no enable item to write, so "Always on" cannot bring the WAN
  // back. It returns 0 for type 0 and -1 for the unknown type 40.
  multi();
  type(2, 0);
  clear_journal();
  EXPECT_EQ(get(devorvo_WAN_LinkConfig_Enable, {2}).text, "Disable");
  EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Always on", {2}), 0);
  EXPECT_TRUE(written().empty());
  type(2, 40);
  clear_journal();
  auto a = get(devorvo_WAN_LinkConfig_Enable, {2});
  EXPECT_EQ(a.rc, -1);
  EXPECT_TRUE(a.untouched);
  EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Always on", {2}), -1);
  EXPECT_TRUE(written().empty());
}

TEST_F(LinkConfig, LinkEnableInTheSingleWanModel) {
  // The target is 0x10103 + n, so WAN 3 writes 0x10106. WAN 1 follows this when the layout item is
  // 1, giving 0x10104, and uses 0x10083 when it is 0.
  struct Case {
    int n;
    int layout;  // 0x10100
    unsigned target;
  } cases[] = {{1, 0, 0x10083}, {1, 1, 0x10104}, {2, 0, 0x10105}, {3, 1, 0x10106}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.layout));
    fresh();
    // The getter reads the DSL group's enable, 16 items apart per WAN, while the set writes the
    // target from the table. No flag is raised in this model.
    seed_int(0x410101 + 16 * static_cast<unsigned>(c.n - 1), 1, 0);
    seed_int(0x10100, c.layout, 0);
    EXPECT_EQ(get(devorvo_WAN_LinkConfig_Enable, {c.n}).text, "Always on");
    clear_journal();
    // No failover mark in this model: "Failover" enables.
    EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Failover", {c.n}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{w0(c.target, 1)}));
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Disable", {c.n}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{w0(c.target, 0)}));
  }
}

TEST_F(LinkConfig, LinkEnableRefusesWanNumbersOutsideTheModelsWans) {
  // Single-WAN: the fixed DSL layout's WANs 1 to 9 (29 would write the
  // connection type 0x10120, -3 the layout switch, -256 the primary
  // connection type); multi-WAN: the per-WAN rows 1 to 16.
  struct Case {
    bool multi_wan;
    int n;
  } cases[] = {{false, 10}, {false, 29}, {false, 0},  {false, -3},     {false, -256}, {false, INT_MIN},
               {true, 17},  {true, 0},   {true, -1},  {true, -0x5fc},  {true, INT_MAX}, {true, INT_MIN}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + (c.multi_wan ? " multi" : " single"));
    fresh();
    multi(c.multi_wan);
    seed_int(0x10100, 1, 0);
    // The row the number would address gets a valid type, so a refusal cannot come from an unset
    // type. Unsigned arithmetic lets INT_MIN wrap without undefined behaviour.
    seed_int(0x10600u + static_cast<unsigned>(c.n) - 1u, 1, 1);
    clear_journal();
    auto a = get(devorvo_WAN_LinkConfig_Enable, {c.n});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
    // Each text is tried because each leads to a different set of writes, and none may happen
    // before the bound is checked.
    for (const char *text : {"Always on", "Failover", "Disable"})
      EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, text, {c.n}), -1);
    EXPECT_TRUE(written().empty());
  }
  // The last WAN of each model.
  fresh();
  seed_int(0x10100, 1, 0);
  clear_journal();
  EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Always on", {9}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x1010c, 1)}));
  fresh();
  multi();
  type(16, 3);
  clear_journal();
  EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Disable", {16}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x1060f, 0), w0(0x10102, 0), flag(0x80010182)}));
}

TEST_F(LinkConfig, AdslModelRaisesThePrimaryLinkFlagAndSkipsHarnessWans) {
  const std::string harness_url = std::string("http://") + settings::kTestHarnessAcsHost + ":7547/acs";
  // This model text adds the primary link flag 0x80010008 after the usual writes, even for a set
  // on WAN 2.
  seed_text(0x80300102, "RJW382TX_B17", 1);
  multi();
  type(1, 99);
  type(2, 1);
  clear_journal();
  ASSERT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Always on", {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x10100, 1), flag(0x80010180), flag(0x80010008)}));

  // Test harness: WANs 2 and up are left alone, with a trace line.
  for (const std::string &url : {harness_url, std::string("https://") + settings::kTestHarnessAcsAddress + "/"}) {
    SCOPED_TRACE(url);
    seed_text(0x300005, url);
    clear_journal();
    auto a = get(devorvo_WAN_LinkConfig_Enable, {2});
    // The getter reports success but leaves the value as it was. The get and the set together
    // leave a single trace line.
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Disable", {2}), 0);
    EXPECT_TRUE(written().empty());
    EXPECT_EQ(trace(), "murvo dev_WANConnectionDev_LinkConfig_Enable\n");
  }
  // The harness answers every WAN number from 2 before any bound.
  clear_journal();
  // Elsewhere INT_MAX is refused with -1; here it returns 0, which shows that the harness check
  // comes before the bound.
  EXPECT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Disable", {INT_MAX}), 0);
  EXPECT_TRUE(written().empty());
  clear_journal();
  ASSERT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Always on", {1}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x10083, 1), flag(0x80010009), flag(0x80010008)}));

  // Another model: the harness plays no part.
  seed_text(0x80300102, "RJW382TX", 1);
  clear_journal();
  ASSERT_EQ(set_text(devorvo_WAN_LinkConfig_Enable, "Always on", {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x10100, 1), flag(0x80010180)}));
}

TEST_F(LinkConfig, FailoverIndexIsClampedToOneToThree) {
  // The index starts at 1 without being set. The empty journal at the end shows that it is not
  // kept as a configuration item.
  EXPECT_EQ(get(devorvo_WAN_FailoverWANindex).value, 1);
  for (auto [in, out] : std::vector<std::pair<int, int>>{{7, 3}, {4, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 1}, {-5, 1},
                                                        {INT_MIN, 1}, {INT_MAX, 3}}) {
    EXPECT_EQ(set_int(devorvo_WAN_FailoverWANindex, in), 0);
    EXPECT_EQ(get(devorvo_WAN_FailoverWANindex).value, out) << in;
  }
  EXPECT_TRUE(journal().empty());
}

TEST_F(LinkConfig, FailoverGetAndClearFollowTheIndex) {
  // Index 1 selects mark 0x430001 and index 2 selects 0x431000. A mark above 0 answers 1, while 0
  // and -4 answer 0; WAN number 7 has no influence.
  seed_int(0x430001, 3, 0);
  seed_int(0x431000, 0, 0);
  EXPECT_EQ(get(devorvo_WAN_FailoverEnable, {7}).value, 1);
  set_int(devorvo_WAN_FailoverWANindex, 2);
  EXPECT_EQ(get(devorvo_WAN_FailoverEnable, {7}).value, 0);
  seed_int(0x431000, -4, 0);
  EXPECT_EQ(get(devorvo_WAN_FailoverEnable, {7}).value, 0);
  clear_journal();
  // A set of -1 clears the mark chosen by the index, still 2 here, although the call names WAN 9.
  EXPECT_EQ(set_int(devorvo_WAN_FailoverEnable, -1, {9}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x431000, 0), flag(0x80432b10)}));
  // Another WAN number: the flag only.
  for (int n : {1, 4, 0}) {
    clear_journal();
    EXPECT_EQ(set_int(devorvo_WAN_FailoverEnable, 1, {n}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{flag(0x80432b10)}));
  }
}

TEST_F(LinkConfig, FailoverRolesOfWanTwoAndThree) {
  // The stored value is WAN 2's physical type, not the 5 that is passed in. Index 2 selects
  // 0x431000 as long as WAN 3 counts as enabled; with WAN 3's enable at 2 the mark goes to
  // 0x430001. The index 3 row, with WAN 3 disabled, also uses 0x430001.
  struct Case {
    int index;
    int type2, enable2;  // WAN 2
    int type3, enable3;  // WAN 3
    unsigned target;
  } cases[] = {
      {1, 3, 1, 5, 0, 0x430001},
      {2, 3, 1, 5, 1, 0x431000},
      {3, 3, 1, 5, 0, 0x430001},
      {2, 3, 1, 7, 1, 0x431000},   // WAN 3 a PVC: its DSL enable
      {2, 99, 1, 5, 2, 0x430001},  // an enable other than 1
      {2, 3, 1, 0, 0, 0x431000},   // WAN 3 without an enable keeps WAN 2's
      {2, 3, 1, 50, 0, 0x431000},
      {2, 99, 1, 99, 1, 0x431000},
  };
  // A PVC's enable lies in the DSL group: type 7 gives 0x410101 + 16 = 0x410111.
  auto enable_item = [](int t) {
    return t == 99 ? 0x10083u : t >= 6 && t <= 13 ? 0x410101u + 16u * static_cast<unsigned>(t - 6)
                                                  : 0x100ffu + static_cast<unsigned>(t);
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " " + std::to_string(c.type2) + " " + std::to_string(c.type3));
    fresh();
    set_int(devorvo_WAN_FailoverWANindex, c.index);
    type(2, c.type2);
    type(3, c.type3);
    seed_int(enable_item(c.type2), c.enable2, 0);
    // WANs of the same type share one enable item, so it is seeded once. For types 0 and 50 the
    // seeded 0 must have no effect, as they have no enable.
    if (c.type3 != c.type2) seed_int(enable_item(c.type3), c.enable3, 0);
    clear_journal();
    EXPECT_EQ(set_int(devorvo_WAN_FailoverEnable, 5, {2}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{w0(c.target, c.type2), flag(0x80432b10)}));
  }
}

TEST_F(LinkConfig, FailoverOfADisabledWanOnlyLogs) {
  // This module and level open the log gate; level 3 at the end closes it.
  log_module = 8;
  def_level = 4;
  struct Case {
    int n, type;
    int enable;  // -1: no enable item
  } cases[] = {{2, 3, 0}, {3, 8, 0}, {2, 99, 0}, {3, 0, -1}, {2, 17, -1}, {3, -2, -1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.type));
    fresh();
    type(c.n, c.type);
    if (c.enable >= 0)
      seed_int(c.type == 99 ? 0x10083u : c.type == 8 ? 0x410121u : 0x100ffu + static_cast<unsigned>(c.type), 0, 0);
    // The log grows from round to round, so only the text added after this position is examined.
    const auto mark = log().size();
    clear_journal();
    EXPECT_EQ(set_int(devorvo_WAN_FailoverEnable, 1, {c.n}), 0);
    EXPECT_TRUE(written().empty());
    const std::string line = log().substr(mark);
    EXPECT_NE(line.find("dev_basicnetwork:"), std::string::npos) << line;
    EXPECT_NE(line.find(" devorvo_WAN_FailoverEnable: murvo wan" + std::to_string(c.n) +
                        " do not enable so not enable failover\n"),
              std::string::npos)
        << line;
  }
  // The gate closed: no line, still nothing stored.
  def_level = 3;
  // WAN 3 still has type -2 from the last round, so the same refusal runs again without its log
  // line.
  const auto mark = log().size();
  clear_journal();
  EXPECT_EQ(set_int(devorvo_WAN_FailoverEnable, 1, {3}), 0);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(log().size(), mark);
}

TEST_F(LinkConfig, SeamlessItemsByType) {
  // Type T uses 0x43102f + T, so type 3 gives 0x431032, and type 99 has its own item. Values are
  // neither clamped nor reduced to 0 and 1: 5 is returned and -9 is stored as they are.
  struct Case {
    int type;
    unsigned item, apply;
  } cases[] = {{99, 0x43000d, 0x80010009}, {3, 0x431032, 0x80010182}, {1, 0x431030, 0x80010180},
               {16, 0x43103f, 0x8001018f}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.type);
    fresh();
    type(4, c.type);
    seed_int(c.item, 5, 0);
    EXPECT_EQ(get(devorvo_WAN_Seamless_Enable, {4}).value, 5);
    clear_journal();
    EXPECT_EQ(set_int(devorvo_WAN_Seamless_Enable, -9, {4}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{w0(c.item, -9), flag(c.apply)}));
  }
}

}  // namespace
