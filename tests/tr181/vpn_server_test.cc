/*
 * Runs the dev181_ATM handlers against the test store and compares the journal of reads and writes
 * with expected item ids for PPTP and L2TP. Server turns the protocol into those ids, and the
 * fixture's expect_protocol applies one table of sets and gets to whichever protocol is active.
 * The active protocol and the two selectors (authentication and MPPE) persist from one handler
 * call to the next, so the order of calls inside a test matters. Journals are cleared just before
 * the call being measured, because leftovers from seeding or selecting would show up in the
 * comparison.
 */
#include <string>
#include <vector>

#include "vpn_test_util.h"

extern "C" {
// X-macro list: SERVER_HANDLERS applies its argument to each name.
// dev181_ATM_D_F5L_DiagnosticsState is not in it because vpn_test_util.h already uses that handler
// and so has its declaration.
#define SERVER_HANDLERS(X)                                                                                  \
  X(dev181_ATM_L_Enable) X(dev181_ATM_L_Alias) X(dev181_ATM_L_LowerLayers) X(dev181_ATM_L_LinkType)         \
  X(dev181_ATM_L_DestAddress) X(dev181_ATM_L_Encapsulation) X(dev181_ATM_L_FCSPreserved)                   \
  X(dev181_ATM_L_VCSearchList) X(dev181_ATM_L_QoS_PeakCellRate) X(dev181_ATM_L_QoS_MaxBurstSize)           \
  X(dev181_ATM_L_QoS_SustainableCellRate) X(dev181_ATM_L_QoS_QoSClass) X(dev181_ATM_D_F5L_Interface)        \
  X(dev181_ATM_LinkNum) X(dev181_ATM_L_Status) X(dev181_ATM_L_Name) X(dev181_ATM_L_LastChange)              \
  X(dev181_ATM_L_AutoConfig) X(dev181_ATM_L_AAL) X(dev181_ATM_L_S_BytesSent) X(dev181_ATM_L_S_BytesRec)     \
  X(dev181_ATM_L_S_PacSent) X(dev181_ATM_L_S_PacRec) X(dev181_ATM_L_S_Errsent) X(dev181_ATM_L_S_ErrRec)     \
  X(dev181_ATM_L_S_Unisent) X(dev181_ATM_L_S_UniRec) X(dev181_ATM_L_S_Dissent) X(dev181_ATM_L_S_DisRec)     \
  X(dev181_ATM_L_S_Mulsent) X(dev181_ATM_L_S_MulRec) X(dev181_ATM_L_S_Brosent) X(dev181_ATM_L_S_BroRec)     \
  X(dev181_ATM_L_S_UnRec) X(dev181_ATM_L_S_Trb) X(dev181_ATM_L_S_Recb) X(dev181_ATM_L_S_CRCErr)             \
  X(dev181_ATM_L_S_HECErr) X(dev181_ATM_D_F5L_SuccessCount) X(dev181_ATM_D_F5L_FailureCount)                \
  X(dev181_ATM_D_F5L_AveResponseTime) X(dev181_ATM_D_F5L_MiniResponseTime)                                  \
  X(dev181_ATM_D_F5L_MaxResponseTime) X(dev181_ATM_D_F5L_NumOfRepetitions) X(dev181_ATM_D_F5L_Timeout)
#define DECLARE(name) int name(int, void *, int *);
// Expands to one prototype per handler. It has to stay inside extern "C" so that the names link
// unmangled, and the signature must keep matching tr_param_fn, as the tables below store these
// functions under that type.
SERVER_HANDLERS(DECLARE)
}

namespace {

using namespace vpn_test;

// This item belongs to neither protocol group; it is written with code 0 and no apply flag
// follows.
constexpr std::uint32_t kPvcQosClass = 0x410105;
// The IPsec key and its apply flag are the same two items for PPTP and L2TP, so the expectations
// use them without Server::item.
constexpr std::uint32_t kIpsecKey = 0x705300;
constexpr std::uint32_t kIpsecApply = 0x80700002;

// The server item of the protocol: PPTP in group 0x1a, L2TP in 0x1b.
struct Server {
  bool l2tp;
  // The low part is OR-ed in, so it must fit in 16 bits: item(0x08) is 0x1a0008 for PPTP and
  // 0x1b0008 for L2TP.
  std::uint32_t item(std::uint32_t low) const { return (l2tp ? 0x1b0000u : 0x1a0000u) | low; }
  // Expected as the first write when the server is enabled; disabling leaves this switch alone.
  std::uint32_t vpn_switch() const { return l2tp ? 0x201010 : 0x20100f; }
  // The expected final write of a server set. The code is 1 except after the three address
  // handlers (Alias, LowerLayers, LinkType), which raise the same flag with code 0.
  Write apply(int code = 1) const { return int_write(l2tp ? 0x801b0001 : 0x801a0001, 1, code); }
};

// Adds the table-driven protocol check to the shared fixture, whose SetUp opens the connection and
// empties the journal.
class VpnServer : public Vpn {
 protected:
  // Every server handler reaches the items of the given protocol.
  void expect_protocol(const Server &p) {
    SCOPED_TRACE(p.l2tp ? "L2TP" : "PPTP");
    // The get answers the canonical name, even when the protocol was chosen by "1" or "0".
    EXPECT_EQ(get(dev181_ATM_D_F5L_DiagnosticsState).text, p.l2tp ? "l2tp" : "pptp");
    // An integer set with its complete list of writes in order. The FCSPreserved and
    // SustainableCellRate rows expect items 0x03 and 0x10, which holds while both selectors are 0.
    struct IntSet {
      const char *name;
      tr_param_fn fn;
      int v;
      std::vector<Write> want;
    } ints[] = {
        {"Enable 1", dev181_ATM_L_Enable, 1,
         {int_write(p.vpn_switch(), 1, 1), int_write(p.item(0x01), 1, 1), p.apply()}},
        {"Enable 0", dev181_ATM_L_Enable, 0, {int_write(p.item(0x01), 0, 1), p.apply()}},
        {"FCSPreserved", dev181_ATM_L_FCSPreserved, 1, {int_write(p.item(0x03), 1, 1), p.apply()}},
        {"SustainableCellRate", dev181_ATM_L_QoS_SustainableCellRate, 0, {int_write(p.item(0x10), 0, 1), p.apply()}},
    };
    // Whole vectors are compared, so an additional write or a changed order fails as well as a
    // wrong value.
    for (const auto &c : ints) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(writes_of_int(c.fn, c.v), c.want);
    }
    // Row order matters here: Alias stores the virtual IP first, and LowerLayers and LinkType then
    // borrow its first three octets, so "20" becomes 192.168.10.20. The stored texts also serve as
    // the expected answers of the gets further down. For VCSearchList the text "false" stores 1
    // and "0" stores 0.
    struct TextSet {
      const char *name;
      tr_param_fn fn;
      std::string v;
      std::vector<Write> want;
    } texts[] = {
        {"Alias", dev181_ATM_L_Alias, "192.168.10.1", {ip_write(p.item(0x08), 192, 168, 10, 1), p.apply(0)}},
        {"LowerLayers", dev181_ATM_L_LowerLayers, "20", {ip_write(p.item(0x09), 192, 168, 10, 20), p.apply(0)}},
        {"LinkType", dev181_ATM_L_LinkType, "200", {ip_write(p.item(0x0a), 192, 168, 10, 200), p.apply(0)}},
        {"DestAddress", dev181_ATM_L_DestAddress, "vpnuser", {text_write(p.item(0x100), "vpnuser"), p.apply()}},
        {"Encapsulation", dev181_ATM_L_Encapsulation, "s3cret", {text_write(p.item(0x200), "s3cret"), p.apply()}},
        {"VCSearchList false", dev181_ATM_L_VCSearchList, "false", {int_write(p.item(0x300), 1, 1), p.apply()}},
        {"VCSearchList 0", dev181_ATM_L_VCSearchList, "0", {int_write(p.item(0x300), 0, 1), p.apply()}},
        {"IPsec key", dev181_ATM_D_F5L_Interface, "psk", {text_write(kIpsecKey, "psk"), int_write(kIpsecApply, 1, 1)}},
    };
    for (const auto &c : texts) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(writes_of_text(c.fn, c.v), c.want);
    }

    // Gets read the protocol's items: 4-byte values and 200-byte texts, type 1.
    seed_int(p.item(0x01), 7);
    seed_int(p.item(0x03), 9);
    seed_int(p.item(0x10), 11);
    // A stored 4 must come back as the text "1": the get reports nonzero, not the number itself.
    seed_int(p.item(0x300), 4);
    clear_journal();
    // A nonzero value marks an integer answer; with value 0 the text is compared instead.
    struct Get {
      const char *name;
      tr_param_fn fn;
      std::string text;
      int value;
      std::uint32_t low;
      int len;
    } gets[] = {
        {"Enable", dev181_ATM_L_Enable, "", 7, 0x01, 4},
        {"Alias", dev181_ATM_L_Alias, "192.168.10.1", 0, 0x08, 4},
        {"LowerLayers", dev181_ATM_L_LowerLayers, "20", 0, 0x09, 4},
        {"LinkType", dev181_ATM_L_LinkType, "200", 0, 0x0a, 4},
        {"DestAddress", dev181_ATM_L_DestAddress, "vpnuser", 0, 0x100, 200},
        {"FCSPreserved", dev181_ATM_L_FCSPreserved, "", 9, 0x03, 4},
        {"VCSearchList", dev181_ATM_L_VCSearchList, "1", 0, 0x300, 4},
        {"SustainableCellRate", dev181_ATM_L_QoS_SustainableCellRate, "", 11, 0x10, 4},
    };
    for (const auto &c : gets) {
      SCOPED_TRACE(c.name);
      clear_journal();
      auto a = get(c.fn);
      EXPECT_EQ(a.rc, 0);
      if (c.value) EXPECT_EQ(a.value, c.value);
      else EXPECT_EQ(a.text, c.text);
      // Exactly one read per get. LowerLayers and LinkType therefore take their last octet from
      // the stored pool address without looking at the virtual IP.
      EXPECT_EQ(as_reads(journal()), (std::vector<Read>{{p.item(c.low), c.len, 1}}));
    }
  }
};

TEST_F(VpnServer, ProtocolSelectorSwitchesEveryServerHandler) {
  // Before any selection the handlers must already work on PPTP.
  expect_protocol({false});
  // The texts alternate between the protocols, so each one has to cause a real switch; a text that
  // was ignored would leave the previous protocol active and fail.
  for (auto [text, l2tp] : {std::pair{"l2tp", true}, {"pptp", false}, {"1", true}, {"0", false}}) {
    SCOPED_TRACE(text);
    protocol(text);
    expect_protocol({l2tp});
  }
}

TEST_F(VpnServer, UnknownProtocolTextsChangeNothing) {
  // Both starting points are needed: with one alone, a fallback to that same protocol would look
  // like no change.
  for (const char *start : {"pptp", "l2tp"}) {
    protocol(start);
    // Matching is exact: case, surrounding spaces, longer texts and other numbers all miss. The
    // set still returns 0.
    for (const char *text : {"L2TP", "PPTP", "2", "l2tp ", " pptp", "", "l2tpv3", "-1"}) {
      SCOPED_TRACE(std::string(start) + " then '" + text + "'");
      EXPECT_EQ(set_text(dev181_ATM_D_F5L_DiagnosticsState, text), 0);
      EXPECT_EQ(get(dev181_ATM_D_F5L_DiagnosticsState).text, start);
    }
  }
  // The selection is not kept in the store, so neither setting nor getting it leaves a journal
  // entry.
  EXPECT_TRUE(journal().empty());
}

// The authentication selector picks which item FCSPreserved works on: 0x03 plus the selector, so
// selector 2 under PPTP means 0x1a0005.
TEST_F(VpnServer, AuthenticationSelectorPicksTheSwitch) {
  for (bool l2tp : {false, true}) {
    protocol(l2tp ? "l2tp" : "pptp");
    Server p{l2tp};
    for (int sel = 0; sel < 4; ++sel) {
      SCOPED_TRACE(sel);
      ASSERT_EQ(set_int(dev181_ATM_L_QoS_PeakCellRate, sel), 0);
      EXPECT_EQ(get(dev181_ATM_L_QoS_PeakCellRate).value, sel);
      EXPECT_EQ(writes_of_int(dev181_ATM_L_FCSPreserved, 1),
                (std::vector<Write>{int_write(p.item(0x03 + static_cast<unsigned>(sel)), 1, 1), p.apply()}));
      // Each selector gets its own number, different from the 1 just written, so the get must read
      // the item belonging to this selector.
      seed_int(p.item(0x03 + static_cast<unsigned>(sel)), 20 + sel);
      EXPECT_EQ(get(dev181_ATM_L_FCSPreserved).value, 20 + sel);
    }
    // Outside 0 to 3: no switch; a set only applies, a get answers 0.
    for (int sel : {4, -1, 1 << 30}) {
      SCOPED_TRACE(sel);
      ASSERT_EQ(set_int(dev181_ATM_L_QoS_PeakCellRate, sel), 0);
      EXPECT_EQ(writes_of_int(dev181_ATM_L_FCSPreserved, 1), std::vector<Write>{p.apply()});
      clear_journal();
      auto a = get(dev181_ATM_L_FCSPreserved);
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.value, 0);
      EXPECT_TRUE(journal().empty());
    }
  }
}

// The MPPE selector picks item 0x10 plus the selector. MPPE enable (0x10) is first written as 1
// when the selector is 1 to 3, the value is exactly 1 and enable is not already stored. Selector
// 3, enable 0, value 1 under PPTP gives 0x1a0010 = 1, 0x1a0013 = 1, then apply; with value 5 no
// enable is added.
TEST_F(VpnServer, MppeSetsPerSelector) {
  enum { kAbsent = -1 };
  struct Case {
    int sel;
    int enabled;  // stored MPPE enable
    int v;
    std::vector<std::uint32_t> items;  // written with v, after MPPE enable 1 where listed first
    bool enables;
  } cases[] = {
      // MPPE enable absent first: it reads as not enabled.
      {2, kAbsent, 1, {0x12}, true}, {0, 0, 1, {0x10}, false},      {0, 1, 0, {0x10}, false},
      {1, 0, 1, {0x11}, true},       {3, 0, 1, {0x13}, true},       {3, 1, 1, {0x13}, false},
      {3, 0, 0, {0x13}, false},      {3, 1, 0, {0x13}, false},      {2, 0, 5, {0x12}, false},
      {4, 0, 1, {}, false},          {-1, 0, 1, {}, false},
  };
  for (bool l2tp : {false, true}) {
    protocol(l2tp ? "l2tp" : "pptp");
    Server p{l2tp};
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << (l2tp ? "L2TP" : "PPTP") << " sel " << c.sel << " enabled " << c.enabled
                                      << " v " << c.v);
      ASSERT_EQ(set_int(dev181_ATM_L_QoS_MaxBurstSize, c.sel), 0);
      EXPECT_EQ(get(dev181_ATM_L_QoS_MaxBurstSize).value, c.sel);
      // The absent case works only as the first row, since later rows seed this item. L2TP's round
      // starts with it absent again because 0x1b0010 is a different item from 0x1a0010.
      if (c.enabled != kAbsent) seed_int(p.item(0x10), c.enabled);
      std::vector<Write> want;
      if (c.enables) want.push_back(int_write(p.item(0x10), 1, 1));
      for (auto low : c.items) want.push_back(int_write(p.item(low), c.v, 1));
      want.push_back(p.apply());
      // Drops the journal entries of the selector and the seeding, so the first entry checked
      // below belongs to the set.
      clear_journal();
      EXPECT_EQ(set_int(dev181_ATM_L_QoS_SustainableCellRate, c.v), 0);
      auto j = journal();
      EXPECT_EQ(as_writes(j), want);
      // MPPE enable is read first, whatever the selector.
      ASSERT_FALSE(j.empty());
      EXPECT_EQ(as_reads(j), (std::vector<Read>{{p.item(0x10), 4, 1}}));
      EXPECT_EQ(j.front().op, "read");
    }
    // Selector 9 names no switch, so the get answers 0.
    ASSERT_EQ(set_int(dev181_ATM_L_QoS_MaxBurstSize, 9), 0);
    EXPECT_EQ(get(dev181_ATM_L_QoS_SustainableCellRate).value, 0);
  }
}

// Each octet is read as a leading integer and cut to its low 8 bits: 300 gives 44 and -1 gives
// 255. Empty pieces are skipped, so "-1..7." yields 255 then 7; a piece without digits counts as
// 0, missing octets are 0 and a fifth is ignored.
TEST_F(VpnServer, DottedParseOfTheVirtualIp) {
  struct Case {
    const char *text;
    std::uint8_t b[4];
  } cases[] = {
      {"10.0.0", {10, 0, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"1.2.3.4.5", {1, 2, 3, 4}},
      {"256.1.1.300", {0, 1, 1, 44}},
      {"-1..7.", {255, 7, 0, 0}},
      {"10.1.x.9", {10, 1, 0, 9}},
      // 20 characters: the last is cut before the parse.
      {"1.2.3.00000000000045", {1, 2, 3, 4}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // The PPTP ids are written out because this test never changes the starting protocol.
    EXPECT_EQ(writes_of_text(dev181_ATM_L_Alias, c.text),
              (std::vector<Write>{ip_write(0x1a0008, c.b[0], c.b[1], c.b[2], c.b[3]), int_write(0x801a0001, 1, 0)}));
    char dotted[16];
    std::snprintf(dotted, sizeof dotted, "%u.%u.%u.%u", c.b[0], c.b[1], c.b[2], c.b[3]);
    EXPECT_EQ(get(dev181_ATM_L_Alias).text, dotted);
  }
}

TEST_F(VpnServer, PoolBoundsFollowTheVirtualIpAtTheirSet) {
  // The virtual IP has to be stored before the pool bound, which copies its first three octets at
  // the moment it is set.
  ASSERT_EQ(set_text(dev181_ATM_L_Alias, "192.168.10.1"), 0);
  ASSERT_EQ(set_text(dev181_ATM_L_LowerLayers, "20"), 0);
  EXPECT_EQ(item_bytes(0x1a0009), (std::vector<std::uint8_t>{192, 168, 10, 20}));
  EXPECT_EQ(get(dev181_ATM_L_LowerLayers).text, "20");

  // The stored pool keeps its first three octets until it is set again.
  ASSERT_EQ(set_text(dev181_ATM_L_Alias, "10.0.0.1"), 0);
  EXPECT_EQ(item_bytes(0x1a0009), (std::vector<std::uint8_t>{192, 168, 10, 20}));
  EXPECT_EQ(get(dev181_ATM_L_LowerLayers).text, "20");
  clear_journal();
  ASSERT_EQ(set_text(dev181_ATM_L_LowerLayers, "21"), 0);
  auto j = journal();
  // The set fetches the current virtual IP once, and that is where the new 10.0.0 prefix comes
  // from.
  EXPECT_EQ(as_reads(j), (std::vector<Read>{{0x1a0008, 4, 1}}));
  EXPECT_EQ(as_writes(j), (std::vector<Write>{ip_write(0x1a0009, 10, 0, 0, 21), int_write(0x801a0001, 1, 0)}));

  struct Case {
    const char *text;
    std::uint8_t last;
  } cases[] = {{"300", 44}, {"-1", 255}, {"", 0}, {"7x", 7}, {"00000000000000000045", 4}, {"1.2.3.4", 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(set_text(dev181_ATM_L_LinkType, c.text), 0);
    EXPECT_EQ(item_bytes(0x1a000a), (std::vector<std::uint8_t>{10, 0, 0, c.last}));
    EXPECT_EQ(get(dev181_ATM_L_LinkType).text, std::to_string(c.last));
  }
  // With no virtual IP stored the first three octets are 0.
  protocol("l2tp");
  ASSERT_EQ(set_text(dev181_ATM_L_LowerLayers, "5"), 0);
  EXPECT_EQ(item_bytes(0x1b0009), (std::vector<std::uint8_t>{0, 0, 0, 5}));
}

TEST_F(VpnServer, AccountTextsAreCutAndSecretsNeverAnswerOrLog) {
  // Set before any handler runs, because the last two checks search what the calls have logged.
  log_module = 0;
  def_level = 4;
  // Longer than the 200-byte field, of which 199 characters are kept.
  std::string long_text(250, 'u');
  EXPECT_EQ(writes_of_text(dev181_ATM_L_DestAddress, long_text),
            (std::vector<Write>{text_write(0x1a0100, long_text.substr(0, 199)), int_write(0x801a0001, 1, 1)}));
  EXPECT_EQ(get(dev181_ATM_L_DestAddress).text, long_text.substr(0, 199));
  ASSERT_EQ(set_text(dev181_ATM_L_Encapsulation, "server-pass"), 0);
  ASSERT_EQ(set_text(dev181_ATM_D_F5L_Interface, "tunnel-psk"), 0);
  // Shows that both secrets really were stored, so the empty answers below cannot come from
  // missing items.
  EXPECT_EQ(item_text(0x1a0200), "server-pass");
  EXPECT_EQ(item_text(kIpsecKey), "tunnel-psk");
  clear_journal();
  for (auto fn : {dev181_ATM_L_Encapsulation, dev181_ATM_D_F5L_Interface}) {
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "");
  }
  // The secret gets answer empty without even reading the store.
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(log().find("server-pass"), std::string::npos);
  EXPECT_EQ(log().find("tunnel-psk"), std::string::npos);
}

// The QoS class handler opens and closes a connection for each call instead of using the shared
// one, and matches its four texts exactly.
TEST_F(VpnServer, QosClassOnItsOwnConnection) {
  struct Case {
    const char *text;
    int code;  // -1: nothing stored
  } cases[] = {{"UBR", 0}, {"CBR", 1}, {"VBR", 2}, {"GFR", 3}, {"vbr", -1}, {"ABR", -1}, {"VBR ", -1}, {"", -1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // 9 is none of the four codes, so an item left alone can be told from one that was written.
    seed_int(kPvcQosClass, 9);
    clear_journal();
    EXPECT_EQ(set_text(dev181_ATM_L_QoS_QoSClass, c.text), 0);
    auto j = journal();
    std::vector<Write> want;
    if (c.code >= 0) want.push_back(int_write(kPvcQosClass, c.code, 0));
    EXPECT_EQ(as_writes(j), want);
    // No operation may carry the shared connection's handle.
    for (const auto &op : j) EXPECT_NE(op.handle, tibrax_fd) << op.op;
    ASSERT_FALSE(j.empty());
    // The connection is opened and closed even when the text is unknown and nothing gets written.
    EXPECT_EQ(j.front().op, "open");
    EXPECT_EQ(j.back().op, "close");
    EXPECT_EQ(item_int(kPvcQosClass), c.code >= 0 ? c.code : 9);
  }
  for (auto [code, text] : {std::pair{0, "UBR"}, {1, "CBR"}, {2, "VBR"}, {3, "GFR"}}) {
    seed_int(kPvcQosClass, code);
    clear_journal();
    EXPECT_EQ(get(dev181_ATM_L_QoS_QoSClass).text, text);
    EXPECT_EQ(as_reads(journal()), (std::vector<Read>{{kPvcQosClass, 4, 1}}));
  }
  // A stored code without a text returns no answer: the caller's buffer stays as it was.
  seed_int(kPvcQosClass, 4);
  EXPECT_TRUE(get(dev181_ATM_L_QoS_QoSClass).untouched);
}

// Read-only stubs return 0 on a get without filling in a value, and refuse a set with -1.
TEST_F(VpnServer, Stubs) {
  tr_param_fn read_only[] = {
      dev181_ATM_LinkNum, dev181_ATM_L_Status, dev181_ATM_L_Name, dev181_ATM_L_LastChange, dev181_ATM_L_AutoConfig,
      dev181_ATM_L_AAL, dev181_ATM_L_S_BytesSent, dev181_ATM_L_S_BytesRec, dev181_ATM_L_S_PacSent,
      dev181_ATM_L_S_PacRec, dev181_ATM_L_S_Errsent, dev181_ATM_L_S_ErrRec, dev181_ATM_L_S_Unisent,
      dev181_ATM_L_S_UniRec, dev181_ATM_L_S_Dissent, dev181_ATM_L_S_DisRec, dev181_ATM_L_S_Mulsent,
      dev181_ATM_L_S_MulRec, dev181_ATM_L_S_Brosent, dev181_ATM_L_S_BroRec, dev181_ATM_L_S_UnRec,
      dev181_ATM_L_S_Trb, dev181_ATM_L_S_Recb, dev181_ATM_L_S_CRCErr, dev181_ATM_L_S_HECErr,
      dev181_ATM_D_F5L_SuccessCount, dev181_ATM_D_F5L_FailureCount, dev181_ATM_D_F5L_AveResponseTime,
      dev181_ATM_D_F5L_MiniResponseTime, dev181_ATM_D_F5L_MaxResponseTime};
  for (auto fn : read_only) {
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_int(fn, 1), -1);
  }
  // These two accept a set with 0 but store nothing, as the empty journal at the end confirms.
  for (auto fn : {dev181_ATM_D_F5L_NumOfRepetitions, dev181_ATM_D_F5L_Timeout}) {
    EXPECT_EQ(get(fn).rc, 0);
    EXPECT_EQ(set_int(fn, 1), 0);
  }
  EXPECT_TRUE(journal().empty());
}

}  // namespace
