/*
 * Runs the firewall handlers against a store and checks both their answers and the exact journal
 * they leave. Table rows seed items, call one handler through get or a set helper, and compare the
 * writes in order. A typical rule set writes its item, a mark for the rule number and the filter
 * flag, while the main switch raises a flag of its own. The journal is cleared after seeding, so a
 * test must seed before the call it measures. Rows of one table share a store, and values left by
 * earlier rows remain.
 */
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/tr069.h"
#include "tr069/exports.h"

namespace {

using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;
using Seeds = std::vector<std::pair<std::uint32_t, int>>;

// The stored switch is inverted: enabling writes 0 to kFirewallOff and disabling writes 1. Other
// numbers, such as 5, are stored as given.
constexpr std::uint32_t kFirewallOff = 0x150509, kSwitchFlag = 0x80150023, kFilterFlag = 0x800e0003;
// The policy stores 0 for Accept and 1 for Drop. The two kind items hold 0 when the rule takes a
// single address.
constexpr std::uint32_t kPolicy = 0xe0008, kSourceKind = 0x205000, kDestKind = 0x205050, kPortFlag = 0x202480;
// An interface is stored as a pair: kind 0 is any, 1 LAN and 2 WAN, with the number beside it, so
// "LAN3" is 1 and 3.
constexpr std::uint32_t kSourceIfKind = 0xe7a00, kSourceIfNumber = 0xe7e00, kDestIfKind = 0xe7b00,
                        kDestIfNumber = 0xe7f00;

Write value(std::uint32_t csid, int v) { return int_write(csid, v, 1); }
Write filter_flag() { return value(kFilterFlag, 1); }
// A mark holds its own rule number: rule 1 is 0x2050a0 with value 1, and rule 80 is 0x2050ef with
// value 80.
Write mark(int n) { return value(0x20509fu + static_cast<unsigned>(n), n); }
// The bytes are given as hex text, two digits each, so the eight digits "c0a8010a" stand for the
// four bytes of 192.168.1.10.
Write address(std::uint32_t csid, std::string bytes, int code) { return {csid, 4, code, std::move(bytes)}; }

class Firewall : public support::Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    // Stops the setup if the store cannot be opened, since no later check would mean anything.
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  // Clears the journal last, so that written() starts from the handler's own writes.
  void seed(const Seeds &seeds) const {
    for (auto [csid, v] : seeds) seed_int(csid, v, 1);
    clear_journal();
  }
  std::vector<Write> written() const { return mgmt_test::as_writes(journal()); }
};

// Each set's writes in order, with their value type codes.
TEST_F(Firewall, SetsWriteTheirItemsMarkAndFlagInOrder) {
  // Unchanged policies and interfaces write nothing, not even the flag. An unknown policy still
  // raises the flag, and an unknown interface name writes the mark and the flag but leaves the
  // stored pair alone. A stored policy of 5 is not the same as Drop's 1, so setting Drop rewrites
  // it. An empty address stores zeros with code 1, where a malformed one stores zeros with code 0.
  struct Case {
    const char *name;
    tr_param_fn fn;
    Seeds seeds;
    const char *text;  // nullptr: an integer set of number
    int number;
    // The first number is the rule, which selects the mark only; the item written is the same for
    // every rule. The port set makes no mark and so accepts rule 0.
    std::vector<int> path;
    std::vector<Write> want;
  } cases[] = {
      {"switch on", dev181_Firewall_Enable, {}, nullptr, 1, {}, {value(kFirewallOff, 0), value(kSwitchFlag, 1)}},
      {"switch off", dev181_Firewall_Enable, {}, nullptr, 0, {}, {value(kFirewallOff, 1), value(kSwitchFlag, 1)}},
      {"switch other", dev181_Firewall_Enable, {}, nullptr, 5, {}, {value(kFirewallOff, 5), value(kSwitchFlag, 1)}},
      {"log policy", dev181_Firewall_Level_DefaultLogPolicy, {}, nullptr, 3, {}, {value(0xe000c, 3), filter_flag()}},
      {"chain", dev181_Firewall_Chain_Enable, {}, nullptr, 1, {}, {value(0xe0007, 1), filter_flag()}},
      {"policy changed", dev181_Firewall_Level_DefaultPolicy, {{kPolicy, 1}}, "Accept", 0, {},
       {value(kPolicy, 0), filter_flag()}},
      {"policy from other code", dev181_Firewall_Level_DefaultPolicy, {{kPolicy, 5}}, "Drop", 0, {},
       {value(kPolicy, 1), filter_flag()}},
      {"policy unchanged", dev181_Firewall_Level_DefaultPolicy, {{kPolicy, 1}}, "Drop", 0, {}, {}},
      {"policy unknown", dev181_Firewall_Level_DefaultPolicy, {{kPolicy, 1}}, "Reject", 0, {}, {filter_flag()}},
      {"policy cut to 9", dev181_Firewall_Level_DefaultPolicy, {{kPolicy, 1}}, "Acceptxxxx", 0, {}, {filter_flag()}},
      {"rule enable", dev181_Firewall_Chain_Rule_Enable, {}, nullptr, 1, {2, 1},
       {mark(2), value(0xe7000, 1), filter_flag()}},
      {"rule protocol", dev181_Firewall_Chain_Rule_Protocol, {}, nullptr, 6, {1},
       {mark(1), value(0xe7400, 6), filter_flag()}},
      {"rule schedule", dev181_Firewall_Chain_Rule_sche, {}, nullptr, 4, {80},
       {value(0x2050ef, 80), value(0xe7800, 4), filter_flag()}},
      {"description", dev181_Firewall_Chain_Rule_Description, {}, "web servers", 0, {3},
       {mark(3), text_write(0xe7900, "web servers", 1), filter_flag()}},
      {"interface changed", dev181_Firewall_Chain_Rule_SouInterf, {{kSourceIfKind, 2}, {kSourceIfNumber, 3}}, "LAN3",
       0, {1}, {value(kSourceIfKind, 1), value(kSourceIfNumber, 3), mark(1), filter_flag()}},
      {"interface absent", dev181_Firewall_Chain_Rule_DestInterf, {}, "WAN2", 0, {1},
       {value(kDestIfKind, 2), value(kDestIfNumber, 2), mark(1), filter_flag()}},
      {"interface unchanged", dev181_Firewall_Chain_Rule_SouInterf, {{kSourceIfKind, 0}, {kSourceIfNumber, 0}}, "ANY",
       0, {1}, {}},
      {"interface unchanged WAN", dev181_Firewall_Chain_Rule_DestInterf, {{kDestIfKind, 2}, {kDestIfNumber, 1}},
       "WAN1", 0, {1}, {}},
      {"interface unknown", dev181_Firewall_Chain_Rule_SouInterf, {{kSourceIfKind, 1}, {kSourceIfNumber, 2}}, "eth0",
       0, {4}, {mark(4), filter_flag()}},
      {"address", dev181_Firewall_Chain_Rule_SouIP, {}, "192.168.1.10", 0, {1},
       {address(0xe7100, "c0a8010a", 0), mark(1), filter_flag()}},
      {"address not dotted", dev181_Firewall_Chain_Rule_DestIP, {}, "300.1.1.1", 0, {1},
       {address(0xe7500, "00000000", 0), mark(1), filter_flag()}},
      {"address empty", dev181_Firewall_Chain_Rule_DestIP, {}, "", 0, {1},
       {address(0xe7500, "00000000", 1), mark(1), filter_flag()}},
      {"port", dev181_Firewall_Chain_Rule_DestPort, {}, nullptr, 8080, {0},
       {text_write(0xe7700, "8080-8080", 1), filter_flag()}},
      {"port clears its flag", dev181_Firewall_Chain_Rule_DestPort, {{kPortFlag, 1}}, nullptr, 22, {1},
       {value(kPortFlag, 0), text_write(0xe7700, "22-22", 1), filter_flag()}},
  };
  // The rows run on one store, so those that expect an absent item must come before the rows that
  // seed it: "interface absent" before "interface unchanged WAN", and "port" before "port clears
  // its flag".
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    seed(c.seeds);
    // An empty text is still a text set, because only nullptr selects the number.
    int rc = c.text ? set_text(c.fn, c.text, c.path) : set_int(c.fn, c.number, c.path);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(written(), c.want);
  }
}

// An address set over a rule whose kind is not "one address" resets the
// kind first; an address get never writes it.
TEST_F(Firewall, AddressSetsResetTheKindAndGetsOnlyRead) {
  // Each address field has its own kind item, so resetting the source must not touch the
  // destination.
  const struct {
    tr_param_fn fn;
    std::uint32_t address, kind;
  } fields[] = {{dev181_Firewall_Chain_Rule_SouIP, 0xe7100, kSourceKind},
                {dev181_Firewall_Chain_Rule_DestIP, 0xe7500, kDestKind}};
  for (const auto &f : fields) {
    for (int kind : {1, 2, 3}) {
      SCOPED_TRACE(kind);
      // Seeded again on each turn, because the set at the end of the previous turn left the kind
      // at 0.
      seed({{f.kind, kind}});
      seed_ipv4(f.address, "10.1.2.3");
      clear_journal();
      auto a = get(f.fn);
      EXPECT_EQ(a.text, "10.1.2.3");
      EXPECT_TRUE(written().empty());
      // The get answers the address even though the kind says the rule does not use a single one,
      // and leaves that kind in place.
      EXPECT_EQ(item_int(f.kind), kind);

      EXPECT_EQ(set_text(f.fn, "10.9.8.7", {2}), 0);
      // The kind is reset ahead of the address, and the mark and the flag follow once both are
      // stored.
      EXPECT_EQ(written(), (std::vector<Write>{value(f.kind, 0), address(f.address, "0a090807", 0), mark(2),
                                                filter_flag()}));
      EXPECT_EQ(get(f.fn).text, "10.9.8.7");
    }
  }
}

TEST_F(Firewall, GetsAnswerTheStoredValuesAndWriteNothing) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    Seeds seeds;
    const char *text;  // nullptr: compare the number
    int number;
    // True where the get returns 0 but leaves the caller's value as it was, as for LAN number 5 or
    // a kind far outside the known ones.
    bool untouched = false;
  } cases[] = {
      {"switch on", dev181_Firewall_Enable, {{kFirewallOff, 0}}, nullptr, 1},
      {"switch off", dev181_Firewall_Enable, {{kFirewallOff, 1}}, nullptr, 0},
      {"switch other", dev181_Firewall_Enable, {{kFirewallOff, 7}}, nullptr, 7},
      {"policy accept", dev181_Firewall_Level_DefaultPolicy, {{kPolicy, 0}}, "Accept", 0},
      {"policy other", dev181_Firewall_Level_DefaultPolicy, {{kPolicy, 5}}, "Drop", 0},
      {"log policy", dev181_Firewall_Level_DefaultLogPolicy, {{0xe000c, 2}}, nullptr, 2},
      {"rule protocol", dev181_Firewall_Chain_Rule_Protocol, {{0xe7400, 17}}, nullptr, 17},
      {"interface any", dev181_Firewall_Chain_Rule_SouInterf, {{kSourceIfKind, 0}, {kSourceIfNumber, 0}}, "any", 0},
      {"interface LAN", dev181_Firewall_Chain_Rule_SouInterf, {{kSourceIfKind, 1}, {kSourceIfNumber, 4}}, "LAN4", 0},
      {"interface WAN", dev181_Firewall_Chain_Rule_DestInterf, {{kDestIfKind, 2}, {kDestIfNumber, 3}}, "WAN3", 0},
      {"interface unknown", dev181_Firewall_Chain_Rule_DestInterf, {{kDestIfKind, 1}, {kDestIfNumber, 5}}, nullptr, 0,
       true},
      {"interface huge", dev181_Firewall_Chain_Rule_DestInterf, {{kDestIfKind, 1 << 30}, {kDestIfNumber, -1}}, nullptr,
       0, true},
      {"port flag kept", dev181_Firewall_Chain_Rule_DestPort, {{kPortFlag, 1}}, nullptr, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    seed(c.seeds);
    auto a = get(c.fn, {1});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.untouched, c.untouched);
    if (!c.untouched) {
      if (c.text) EXPECT_EQ(a.text, c.text);
      else EXPECT_EQ(a.value, c.number);
    }
    EXPECT_TRUE(written().empty());
  }
  // The set clears this flag, but the get must not: it is still 1 after the last row seeded it.
  EXPECT_EQ(item_int(kPortFlag), 1);
}

// The leading number is parsed and the rest ignored: "100-200" gives 100, "abc" and an empty text
// give 0, and a number too large for an int gives the largest int, 2147483647.
TEST_F(Firewall, PortGetsAnswerTheRangesFirstNumber) {
  const struct {
    const char *stored;
    int port;
  } cases[] = {{"100-200", 100}, {"8080-8080", 8080}, {"abc", 0}, {"-5", -5}, {"", 0}, {"99999999999-1", 2147483647}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    seed_text(0xe7700, c.stored, 1);
    EXPECT_EQ(get(dev181_Firewall_Chain_Rule_DestPort).value, c.port);
  }
  // The set stores the port as the range "443-443", which the get turns back into 443.
  EXPECT_EQ(set_int(dev181_Firewall_Chain_Rule_DestPort, 443), 0);
  EXPECT_EQ(get(dev181_Firewall_Chain_Rule_DestPort).value, 443);
}

TEST_F(Firewall, DescriptionIsCutToItsField) {
  std::string long_text(300, 'd');
  EXPECT_EQ(set_text(dev181_Firewall_Chain_Rule_Description, long_text, {1}), 0);
  EXPECT_EQ(item_text(0xe7900), long_text.substr(0, 199));
  EXPECT_EQ(get(dev181_Firewall_Chain_Rule_Description).text, long_text.substr(0, 199));
  // A stored text longer than the field is read up to the field.
  seed_text(0xe7900, std::string(250, 'e'), 1);
  EXPECT_EQ(get(dev181_Firewall_Chain_Rule_Description).text, std::string(199, 'e'));
}

// Rules 1 to 80 have marks; a path outside them would write another item.
TEST_F(Firewall, MarkingSetsRefuseRowsOutsideTheMarks) {
  const struct {
    const char *name;
    tr_param_fn fn;
    const char *text;
  } setters[] = {
      {"Enable", dev181_Firewall_Chain_Rule_Enable, nullptr},
      {"Protocol", dev181_Firewall_Chain_Rule_Protocol, nullptr},
      {"sche", dev181_Firewall_Chain_Rule_sche, nullptr},
      {"Description", dev181_Firewall_Chain_Rule_Description, "x"},
      {"SouInterf", dev181_Firewall_Chain_Rule_SouInterf, "LAN1"},
      {"DestInterf", dev181_Firewall_Chain_Rule_DestInterf, "any"},
      {"SouIP", dev181_Firewall_Chain_Rule_SouIP, "1.2.3.4"},
      {"DestIP", dev181_Firewall_Chain_Rule_DestIP, ""},
  };
  // With both kinds at 2, an address set that checked the rule number too late would already have
  // reset the kind.
  seed({{kSourceKind, 2}, {kDestKind, 2}});
  for (const auto &s : setters) {
    // 81 would give 0x2050f0 and 0 would give 0x20509f, the items just past either end of the
    // marks.
    for (int n : {0, 81, -1}) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(n));
      int rc = s.text ? set_text(s.fn, s.text, {n, 1}) : set_int(s.fn, 1, {n, 1});
      EXPECT_EQ(rc, -1);
      // The whole journal is empty, reads included, so the refusal comes before the store is
      // touched.
      EXPECT_TRUE(journal().empty());
    }
    // The same handler's get ignores the path.
    EXPECT_EQ(get(s.fn, {0}).rc, 0);
    // The get above is journaled, and the next setter is expected to leave the journal empty.
    clear_journal();
  }
}

// The two differ in their answer: the type refuses a set with -1, while the target accepts one
// with 0 and drops it. Neither reads the store.
TEST_F(Firewall, StubsStoreNothing) {
  EXPECT_EQ(set_text(dev181_Firewall_Type, "x"), -1);
  EXPECT_TRUE(get(dev181_Firewall_Type).untouched);
  EXPECT_EQ(set_text(dev181_Firewall_Chain_Rule_Target, "Drop", {1}), 0);
  EXPECT_TRUE(get(dev181_Firewall_Chain_Rule_Target).untouched);
  EXPECT_TRUE(journal().empty());
}

}  // namespace
