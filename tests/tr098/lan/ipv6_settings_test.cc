/*
 * Drives the DHCPv6 handlers through the device fixture and compares both their answers and the
 * exact store traffic they cause. A successful set is expected to write its item, if it has one,
 * and then the apply item. The expected reads and writes are whole lists, so an extra, missing or
 * reordered access fails the test. For that reason the journal is cleared right before each call
 * whose traffic is checked. The cases run from tables, and SCOPED_TRACE names the failing row.
 */
#include <climits>
#include <string>
#include <vector>

#include "lan_test.h"
#include "tr069/exports.h"

namespace {

using namespace lan_test;

using Ipv6Settings = Lan;
using Reads = std::vector<std::vector<unsigned>>;

// kMode has two roles here: it is the item behind the Pool.Option.Tag handler, and it selects
// which items the mode-dependent texts use.
constexpr unsigned kApply = 0x80900010, kMode = 0x900001;
// The write that closes nearly every expected list. It must come after the item, so that the new
// value is already stored when the apply is signalled.
const Write kApplied = int_write(kApply, 1, 0);

TEST_F(Ipv6Settings, IntegerItemsAreStoredAsGivenThenApplied) {
  // Each handler is tied to one item of its own. The last row is the plain integer view of the
  // mode, which ClientInterfaceChoosesTheMode uses to read the mode back.
  struct {
    const char *name;
    tr_param_fn fn;
    unsigned csid;
  } cases[] = {
      {"RequestAddresses", dev181_DHCPv6_Client_RequestAddresses, 0x900003},
      {"SuggestedT2", dev181_DHCPv6_Client_SuggestedT2, 0x900002},
      {"RapidCommit", dev181_DHCPv6_Client_RapidCommit, 0x900007},
      {"SuggestedT1", dev181_DHCPv6_Client_SuggestedT1, 0x900101},
      {"SentOption.Enable", dev181_DHCPv6_Client_SentOption_Enable, 0x900602},
      {"Renew", dev181_DHCPv6_Client_Renew, 0x900800},
      {"SentOption.Tag", dev181_DHCPv6_Client_SentOption_Tag, 0x901100},
      {"Pool.Option.Tag", dev181_DHCPv6_S_P_Option_Tag, kMode},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The negative values show that nothing is clamped or refused on the way in.
    for (int v : {7, -3, INT_MIN}) {
      clear_journal();
      EXPECT_EQ(set_int(c.fn, v), 0);
      EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(c.csid, v, 0), kApplied}));
      clear_journal();
      auto a = get(c.fn);
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.value, v);
      // A get is one four-byte read with code 1, although the set wrote with code 0.
      EXPECT_EQ(store_reads(), (Reads{{c.csid, 4, 1}}));
    }
  }
}

TEST_F(Ipv6Settings, RequestPrefixesAlsoTellsTheSystemGroup) {
  EXPECT_EQ(set_int(dev181_DHCPv6_Client_RequestPrefixes, 1), 0);
  // The one set here with a write after the apply: the item, the apply, then 0x80150002. Swapping
  // the last two would fail the comparison.
  EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(0x151010, 1, 0), kApplied, int_write(0x80150002, 1, 0)}));
  EXPECT_EQ(get(dev181_DHCPv6_Client_RequestPrefixes).value, 1);
}

TEST_F(Ipv6Settings, PoolOrderIsRaisedTo1280) {
  // The stored value is the larger of the input and 1280, compared as signed numbers. An unsigned
  // compare would take -5 or INT_MIN for huge values and store them unchanged. 1279 and 1280 pin
  // the edge, and INT_MAX shows there is no upper limit.
  struct {
    int value, stored;
  } cases[] = {{576, 1280}, {-5, 1280}, {INT_MIN, 1280}, {1279, 1280}, {1280, 1280}, {1500, 1500}, {INT_MAX, INT_MAX}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    clear_journal();
    EXPECT_EQ(set_int(dev181_DHCPv6_Server_Pool_Order, c.value), 0);
    EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(0x900303, c.stored, 0), kApplied}));
    EXPECT_EQ(get(dev181_DHCPv6_Server_Pool_Order).value, c.stored);
  }
}

// A text item of N bytes is written whole: at most N - 1 characters, zeros after.
TEST_F(Ipv6Settings, FixedSizeTexts) {
  // Here n is the full size of the item in bytes, terminator included, and it is also the length
  // each get asks for.
  struct {
    const char *name;
    tr_param_fn fn;
    unsigned csid;
    std::size_t n;
  } items[] = {
      {"Client.Alias", dev181_DHCPv6_Client_Alias, 0x900102, 36},
      {"RequestedOptions", dev181_DHCPv6_Client_RequestedOptions, 0x900100, 36},
      {"SentOption.Alias", dev181_DHCPv6_Client_SentOption_Alias, 0x900801, 20},
      {"Pool.Alias", dev181_DHCPv6_Server_Pool_Alias, 0x900011, 20},
      {"Pool.DUID", dev181_DHCPv6_Server_Pool_DUID, 0x900302, 256},
      {"Pool.VendorClassID", dev181_DHCPv6_Server_Pool_VendorClassID, 0x900301, 256},
      {"Pool.UserClassID", dev181_DHCPv6_Server_Pool_UserClassID, 0x900300, 256},
      {"Pool.SourceAddressMask", dev181_DHCPv6_Server_Pool_SourceAddressMask, 0x900503, 26},
      {"Pool.IANAManualPrefixes", dev181_DHCPv6_Server_Pool_IANAManualPrefixes, 0x900704, 26},
      {"Pool.IANAPrefixes", dev181_DHCPv6_Server_Pool_IANAPrefixes, 0x900703, 26},
  };
  // Longer than the largest item, 256 bytes, so every row goes through the cut.
  const std::string long_text(300, 'q');
  for (const auto &it : items) {
    SCOPED_TRACE(it.name);
    for (const std::string &text : {std::string("2001:db8::1"), std::string(), long_text}) {
      SCOPED_TRACE(text.size());
      clear_journal();
      EXPECT_EQ(set_text(it.fn, text), 0);
      // With n = 36, the 11 characters of "2001:db8::1" are followed by 25 zeros, and the long
      // text becomes 35 characters and one zero. An empty text still writes all 36 bytes, which
      // wipes whatever was stored before.
      std::string stored = text.substr(0, it.n - 1);
      stored.resize(it.n, '\0');
      EXPECT_EQ(store_writes(), (std::vector<Write>{bytes_write(it.csid, stored, 1), kApplied}));
      clear_journal();
      auto a = get(it.fn);
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.text, text.substr(0, it.n - 1));
      EXPECT_EQ(store_reads(), (Reads{{it.csid, static_cast<unsigned>(it.n), 1}}));
    }
    // An item that fills its N bytes without a NUL answers N - 1 characters.
    seed_bytes(it.csid, long_text.data(), static_cast<int>(it.n), 1);
    EXPECT_EQ(get(it.fn).text, long_text.substr(0, it.n - 1));
  }
}

TEST_F(Ipv6Settings, DottedAddresses) {
  struct {
    const char *name;
    tr_param_fn fn;
    unsigned csid;
  } items[] = {{"Pool.Interface", dev181_DHCPv6_Server_Pool_Interf, 0x900500},
               {"Pool.SourceAddress", dev181_DHCPv6_Server_Pool_SourceAddress, 0x900502}};
  // Parsing never fails. A part that is no number counts as 0, a missing part is 0, and a part
  // above 255 keeps its low byte, so "abc.300.7" gives 0, 300 - 256 = 44, 7, 0. A fifth part is
  // ignored.
  struct {
    const char *text;
    // Given as lists of bytes, since a string literal would end at the first zero byte.
    std::string bytes;
    const char *answer;
  } cases[] = {
      {"10.0.0.1", {10, 0, 0, 1}, "10.0.0.1"},
      {"10.0", {10, 0, 0, 0}, "10.0.0.0"},
      {"1.2.3.4.5", {1, 2, 3, 4}, "1.2.3.4"},
      {"", {0, 0, 0, 0}, "0.0.0.0"},
      {"abc.300.7", {0, 44, 7, 0}, "0.44.7.0"},
      // Only 19 characters count: the fourth part is read as 1234567890 (0x499602d2).
      {"10.20.30.12345678901", {10, 20, 30, static_cast<char>(0xd2)}, "10.20.30.210"},
  };
  for (const auto &it : items) {
    SCOPED_TRACE(it.name);
    // Must come before the cases: it checks the answer while the item is still absent.
    EXPECT_EQ(get(it.fn).text, "0.0.0.0");
    for (const auto &c : cases) {
      SCOPED_TRACE(c.text);
      clear_journal();
      EXPECT_EQ(set_text(it.fn, c.text), 0);
      // The address is stored as four raw bytes with code 0, not as text, and is read back with
      // code 1.
      EXPECT_EQ(store_writes(), (std::vector<Write>{bytes_write(it.csid, c.bytes, 0), kApplied}));
      clear_journal();
      EXPECT_EQ(get(it.fn).text, c.answer);
      EXPECT_EQ(store_reads(), (Reads{{it.csid, 4, 1}}));
    }
  }
}

// Modes without items of their own read Static IPv6's and store nothing.
TEST_F(Ipv6Settings, ModeChosenTextsForEveryMode) {
  // The first pair is what a set writes, the second what a get reads. They differ where a mode has
  // no items: with 768 a ServerNum get reads 0x900103, but a set writes only the apply. Mode -1
  // means the mode item is left absent, which behaves the same way.
  struct {
    int mode;
    unsigned server, option;  // 0: nothing stored
    unsigned read_server, read_option;
  } modes[] = {
      {256, 0x900103, 0x900104, 0x900103, 0x900104}, {512, 0x900600, 0x900601, 0x900600, 0x900601},
      {768, 0, 0, 0x900103, 0x900104},               {1024, 0x900400, 0x900401, 0x900400, 0x900401},
      {1280, 0x900504, 0x900505, 0x900504, 0x900505}, {1536, 0, 0, 0x900103, 0x900104},
      {1792, 0, 0, 0x900103, 0x900104},               {-1, 0, 0, 0x900103, 0x900104},
  };
  struct {
    const char *name;
    tr_param_fn fn;
    unsigned n;
    bool server;
  } handlers[] = {{"ServerNum", dev181_DHCPv6_Client_ServerNum, 36, true},
                  {"SentOption.Value", dev181_DHCPv6_Client_SentOption_Value, 20, false}};
  // Longer than both item sizes, so every set that stores something also shows the cut.
  const std::string long_text(60, 'z');
  for (const auto &h : handlers) {
    SCOPED_TRACE(h.name);
    for (const auto &m : modes) {
      SCOPED_TRACE(m.mode);
      // Without an empty store the mode of the previous row would remain for the -1 row, and older
      // texts could answer in place of the seeded one.
      fresh_store();
      if (m.mode >= 0) seed_int(kMode, m.mode);
      unsigned item = h.server ? m.server : m.option;
      unsigned read_item = h.server ? m.read_server : m.read_option;
      seed_text(read_item, "2001:db8::53");
      clear_journal();
      auto a = get(h.fn);
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.text, "2001:db8::53");
      // The mode is looked up first, with code 2, and decides which item the second read asks for.
      EXPECT_EQ(store_reads(), (Reads{{kMode, 4, 2}, {read_item, h.n, 4}}));
      clear_journal();
      EXPECT_EQ(set_text(h.fn, long_text), 0);
      std::vector<Write> want;
      // The text is cut to n - 1 characters: 35 for ServerNum and 19 for SentOption.Value.
      if (item) want.push_back(text_write(item, long_text.substr(0, h.n - 1), 4));
      want.push_back(kApplied);
      EXPECT_EQ(store_writes(), want);
    }
  }
}

TEST_F(Ipv6Settings, ClientInterfaceChoosesTheMode) {
  // Only the exact text "pp" gives 768. The match is case-sensitive and covers the whole text, so
  // "PP", "ppp" and even an empty text fall back to 512.
  struct {
    const char *text;
    int mode;
  } cases[] = {{"pp", 768}, {"ppp", 512}, {"", 512}, {"PP", 512}, {"eth1", 512}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(dev181_DHCPv6_Client_Interf, c.text), 0);
    EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(kMode, c.mode, 0), kApplied}));
    EXPECT_EQ(get(dev181_DHCPv6_S_P_Option_Tag).value, c.mode);
  }
  // Set and get use different items: the set changes the mode, while the get reports the name held
  // in 0x80900700. It reads 20 bytes and so answers at most 19 characters, which cuts this name
  // after "-n".
  seed_text(0x80900700, "ppp0.v6-interface-name-long", 1);
  clear_journal();
  auto a = get(dev181_DHCPv6_Client_Interf);
  EXPECT_EQ(a.text, "ppp0.v6-interface-n");
  EXPECT_EQ(store_reads(), (Reads{{0x80900700, 20, 1}}));
}

TEST_F(Ipv6Settings, StatusAndReceivedOption) {
  // Only the value 1 counts as enabled; 2 does not. The absent row comes last because it empties
  // the store.
  struct {
    int enable;  // -100: absent
    const char *text;
  } status[] = {{1, "Enabled"}, {0, "Disabled"}, {2, "Disabled"}, {-100, "Disabled"}};
  for (const auto &s : status) {
    SCOPED_TRACE(s.enable);
    if (s.enable != -100) seed_int(0x900000, s.enable);
    else {
      // The store can't delete a single item, so absence needs a fresh store.
      fresh_store();
    }
    EXPECT_EQ(get(dev181_DHCPv6_Client_Status).text, s.text);
  }
  seed_int(0x900306, 1);
  EXPECT_EQ(get(dev181_DHCPv6_Client_ReceivedOption_Value).text, "auto reconnect");
  // With the item at 0 the get still succeeds but writes nothing, not even an empty string, so a
  // caller must not expect its buffer to be filled.
  seed_int(0x900306, 0);
  auto a = get(dev181_DHCPv6_Client_ReceivedOption_Value);
  EXPECT_EQ(a.rc, 0);
  EXPECT_TRUE(a.untouched);
  clear_journal();
  EXPECT_EQ(set_text(dev181_DHCPv6_Client_Status, "Enabled"), -1);
  EXPECT_EQ(set_text(dev181_DHCPv6_Client_ReceivedOption_Value, "auto reconnect"), -1);
  // The whole journal is checked, not only the writes: a refused set must not even open the store.
  EXPECT_TRUE(journal().empty());
}

TEST_F(Ipv6Settings, FixedAnswers) {
  // Handlers are passed as strings here, so the compiler can't catch a misspelt name.
  expect_constants(*this, {{"dev181_DHCPv6_ClientNum", 1, nullptr, -1},
                           {"dev181_DHCPv6_Client_Server_InforRefreshTime", 0, "9999-12-31T23:59:59Z", -1}});
  // The stubs are grouped by the last argument, -1 for this list and 0 for the next. A handler
  // that gains real behaviour should leave its list and get a test of its own.
  expect_stubs(*this,
               {"dev181_DHCPv6_Client_DUID",
                "dev181_DHCPv6_Client_SupportedOptions",
                "dev181_DHCPv6_Client_SentOptionNum",
                "dev181_DHCPv6_Client_ReqOptionNum",
                "dev181_DHCPv6_Client_Server_SourceAddress",
                "dev181_DHCPv6_Client_Server_DUID",
                "dev181_DHCPv6_Client_ReceivedOption_Tag",
                "dev181_DHCPv6_Client_ReceivedOption_Server",
                "dev181_DHCPv6_Server_PoolNum",
                "dev181_DHCPv6_Server_Pool_Status",
                "dev181_DHCPv6_Server_Pool_IAPDPrefixes",
                "dev181_DHCPv6_Server_Pool_ClientNum",
                "dev181_DHCPv6_Server_Pool_OptionNum",
                "dev181_DHCPv6_S_P_C_SourceAddress",
                "dev181_DHCPv6_S_P_C_Active",
                "dev181_DHCPv6_S_P_C_IPv6AddressNum",
                "dev181_DHCPv6_S_P_C_IPv6PrefixNum",
                "dev181_DHCPv6_S_P_C_OptionNum",
                "dev181_DHCPv6_S_P_C_IPv6Address_IP",
                "dev181_DHCPv6_S_P_C_IPv6Address_PreferLifetime",
                "dev181_DHCPv6_S_P_C_IPv6Address_ValidLifetime",
                "dev181_DHCPv6_S_P_C_IPv6Prefix_Prefix",
                "dev181_DHCPv6_S_P_C_IPv6Prefix_PreferLifetime",
                "dev181_DHCPv6_S_P_C_IPv6Prefix_ValidLifetime",
                "dev181_DHCPv6_S_P_C_Option_Tag",
                "dev181_DHCPv6_S_P_C_Option_Value"},
               -1);
  // The client's Enable is in this group although its Status answers from item 0x900000, so the
  // status test seeds that item directly.
  expect_stubs(*this,
               {"dev181_DHCPv6_Client_Enable", "dev181_DHCPv6_Server_Enable", "dev181_DHCPv6_Server_Pool_Enable",
                "dev181_DHCPv6_Server_Pool_DUIDExclude", "dev181_DHCPv6_Server_Pool_VendorClassIDExclude",
                "dev181_DHCPv6_Server_Pool_UserClassIDExclude", "dev181_DHCPv6_Server_Pool_SourceAddressExclude",
                "dev181_DHCPv6_Server_Pool_IANAEnable", "dev181_DHCPv6_Server_Pool_IAPDEnable",
                "dev181_DHCPv6_Server_Pool_IAPDManualPrefixes", "dev181_DHCPv6_Server_Pool_IAPDAddLength",
                "dev181_DHCPv6_S_P_C_Alias", "dev181_DHCPv6_S_P_Option_Enable", "dev181_DHCPv6_S_P_Option_Alias",
                "dev181_DHCPv6_S_P_Option_Value", "dev181_DHCPv6_S_P_Option_PassthroughClient"},
               0);
}

}  // namespace
