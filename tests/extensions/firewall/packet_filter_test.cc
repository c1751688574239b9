/*
 * Runs the packet filter's parameter handlers against a test store and compares the exact, ordered
 * list of writes each set makes, then reads the column back through the same handler. Rules count
 * from 1 to 80, and row() turns a rule into item base + rule - 1. An accepted set ends with the
 * mark item, the value and the apply flag in an order that depends on the column; setting the
 * interface already in place writes nothing. Looping over kDirections holds the source and
 * destination handlers to the same behaviour.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "filter_test.h"

namespace {

using namespace filter_test;

// Rule n's mark item is kMark + n - 1 and receives n itself, so rule 80 stores 80 at 0x2050EF. The
// flag is expected as the last write of a set.
constexpr std::uint32_t kApply = 0x800E0003, kMark = 0x2050A0;

// One direction's interface or address items.
struct Direction {
  const char *name;
  tr_param_fn interface, ip_type, specific, range, group;
  std::uint32_t zone, port, type, address, range_item, group_item;
};
const Direction kDirections[] = {
    {"source", devorvo_Firewall_f_FromInterface, devorvo_f_SourceIPType, devorvo_Firewall_f_SourceIPSpecific,
     devorvo_f_SourceIPRange, devorvo_f_SourceIPGroup, 0xE7A00, 0xE7E00, 0x205000, 0xE7100, 0xE7200, 0xE8100},
    {"destination", devorvo_Firewall_f_ToInterface, devorvo_f_DestIPType, devorvo_Firewall_f_DestIPSpecific,
     devorvo_f_DestIPRange, devorvo_f_DestIPGroup, 0xE7B00, 0xE7F00, 0x205050, 0xE7500, 0xE7600, 0xE8200},
};

using PacketFilter = FilterDevice;

TEST_F(PacketFilter, InterfaceTable) {
  struct Case {
    const char *text;
    int zone, port;
    const char *answer;
  } cases[] = {{"LAN1", 1, 1, "LAN1"}, {"LAN2", 1, 2, "LAN2"}, {"LAN3", 1, 3, "LAN3"}, {"LAN4", 1, 4, "LAN4"},
               {"WAN1", 2, 1, "WAN1"}, {"WAN2", 2, 2, "WAN2"}, {"WAN3", 2, 3, "WAN3"}, {"Any", 0, 0, "any"},
               {"ANY", 0, 0, "any"}};
  for (const auto &d : kDirections)
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(d.name) + " " + c.text);
      seed_int(row(d.zone, 4), 1);  // LAN3 in place
      seed_int(row(d.port, 4), 3);
      std::vector<Write> want{raw(row(kMark, 4), 4), flag(kApply)};
      // A pair that is already stored gives no writes at all, not even the mark and the flag. LAN1
      // over the seeded LAN3 writes zone 1, port 1, mark, flag: the zone is written again although
      // it was 1 before.
      if (c.zone != 1 || c.port != 3) want.insert(want.begin(), {raw(row(d.zone, 4), c.zone), raw(row(d.port, 4), c.port)});
      else want.clear();
      EXPECT_EQ(writes_of_set(d.interface, c.text, 4), want);
      EXPECT_EQ(get(d.interface, {4}).text, c.answer);
    }
}

TEST_F(PacketFilter, InterfaceSetOfThePairInPlaceWritesNothing) {
  const auto &from = kDirections[0];
  EXPECT_TRUE(writes_of_set(from.interface, "ANY", 2).empty());  // unset reads as any
  seed_int(row(from.zone, 2), 0);
  seed_int(row(from.port, 2), 0);
  EXPECT_TRUE(writes_of_set(from.interface, "any", 2).empty());
  EXPECT_EQ(writes_of_set(from.interface, "LAN2", 2),
            (std::vector<Write>{raw(0xE7A01, 1), raw(0xE7E01, 2), raw(0x2050A1, 2), flag(kApply)}));
  EXPECT_TRUE(writes_of_set(from.interface, "LAN2", 2).empty());
}

// Texts are matched whole and by case, so lan1, a trailing space or a longer text starting with
// LAN1 finds nothing. Zone and port keep their values, yet the mark and the flag are still
// written.
TEST_F(PacketFilter, UnknownInterfaceStillMarksAndApplies) {
  for (const auto &d : kDirections)
    for (const char *text : {"lan1", "WAN4", "", "LAN1 ", "LAN1xxxxxxxxx"}) {
      SCOPED_TRACE(std::string(d.name) + " " + text);
      EXPECT_EQ(writes_of_set(d.interface, text, 3), (std::vector<Write>{raw(0x2050A2, 3), flag(kApply)}));
    }
}

TEST_F(PacketFilter, InterfacePairWithoutTextLeavesTheValue) {
  struct Case {
    // Near misses of the table: zone 2 ends at port 3, zone 0 needs port 0, zone 3 has no texts
    // and zone 1 starts at port 1. The get returns 0 all the same, so the return code does not
    // tell a caller that its buffer was left alone.
    int zone, port;
  } cases[] = {{2, 4}, {0, 1}, {3, 1}, {1, 0}};
  for (const auto &d : kDirections)
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(d.name) + " " + std::to_string(c.zone) + "/" + std::to_string(c.port));
      seed_int(row(d.zone, 1), c.zone);
      seed_int(row(d.port, 1), c.port);
      auto a = get(d.interface, {1});
      EXPECT_EQ(a.rc, 0);
      EXPECT_TRUE(a.untouched);
    }
}

TEST_F(PacketFilter, IpTypeSetClearsTheUnusedColumnsOfItsDirection) {
  struct Case {
    const char *text;
    int code;
    // True where the column must be cleared: a type spares only the column it uses, and Any spares
    // none. A text outside the four, even the bare number 2, is stored as 0 and clears all three.
    bool specific, range, group;
  } cases[] = {{"Any", 0, true, true, true},           {"Specific IP Address", 1, false, true, true},
               {"IP Range", 2, true, false, true},     {"IP Address-based Group", 3, true, true, false},
               {"any", 0, true, true, true},           {"2", 0, true, true, true}};
  for (const auto &d : kDirections)
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(d.name) + " " + c.text);
      std::vector<Write> want;
      if (c.specific) want.push_back(ipv4_write(row(d.address, 3), {0, 0, 0, 0}));
      if (c.range) want.push_back(empty_text(row(d.range_item, 3)));
      if (c.group) want.push_back(empty_text(row(d.group_item, 3)));
      want.insert(want.end(), {raw(0x2050A2, 3), raw(row(d.type, 3), c.code), flag(kApply)});
      EXPECT_EQ(writes_of_set(d.ip_type, c.text, 3), want);
      EXPECT_EQ(get(d.ip_type, {3}).text, c.code == 0 ? std::string("Any") : std::string(c.text));
    }
}

// An unset type is not taken for code 0: it answers empty text, just like the unknown code 7,
// whereas unset interface items do count as any.
TEST_F(PacketFilter, IpTypeGetOfAValueOutsideTheTable) {
  for (const auto &d : kDirections) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(get(d.ip_type, {1}).text, "");
    seed_int(row(d.type, 1), 7);
    EXPECT_EQ(get(d.ip_type, {1}).text, "");
  }
}

// Storing an address puts the type back to 0, so a caller who wants Specific IP Address has to set
// the type after the address. That order loses nothing, because setting this type clears only the
// range and the group.
TEST_F(PacketFilter, SpecificAddressResetsTheTypeToAny) {
  for (const auto &d : kDirections) {
    SCOPED_TRACE(d.name);
    seed_int(row(d.type, 2), 1);
    EXPECT_EQ(writes_of_set(d.specific, "192.168.1.10", 2),
              (std::vector<Write>{raw(row(d.type, 2), 0), empty_text(row(d.range_item, 2)),
                                  empty_text(row(d.group_item, 2)), ipv4_write(row(d.address, 2), {192, 168, 1, 10}),
                                  raw(0x2050A1, 2), flag(kApply)}));
    EXPECT_EQ(get(d.specific, {2}).text, "192.168.1.10");
    EXPECT_EQ(get(d.ip_type, {2}).text, "Any");
    // With the type already at 0 the type is not written again.
    EXPECT_EQ(writes_of_set(d.specific, "10.0.0.1", 2).front(), empty_text(row(d.range_item, 2)));
  }
}

TEST_F(PacketFilter, SpecificAddressUsesTheStrictParse) {
  struct Case {
    const char *text;
    const char *answer;
  } cases[] = {{"10.1.2.3", "10.1.2.3"},     {"", "0.0.0.0"},          {"10.1", "0.0.0.0"},
               {"10.0.0.300", "0.0.0.0"},    {"1.2.3.4.5", "0.0.0.0"}, {"a.b.c.d", "0.0.0.0"},
               {"255.255.255.255", "255.255.255.255"},
               // Longer than the 16-byte field: no address, not a cut that parses.
               {"192.168.100.1234", "0.0.0.0"}, {"192.168.100.12345678", "0.0.0.0"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    seed_ipv4(0xE7500, "9.9.9.9");
    ASSERT_EQ(set_text(devorvo_Firewall_f_DestIPSpecific, c.text, {1}), 0);
    EXPECT_EQ(get(devorvo_Firewall_f_DestIPSpecific, {1}).text, c.answer);
  }
  EXPECT_EQ(get(devorvo_Firewall_f_SourceIPSpecific, {9}).text, "0.0.0.0");
}

TEST_F(PacketFilter, RangeAndGroupKeepTheType) {
  for (const auto &d : kDirections) {
    SCOPED_TRACE(d.name);
    // Type 1 fits neither of the columns set below and must survive both sets, so choosing a range
    // or a group takes a separate set of the type.
    seed_int(row(d.type, 6), 1);
    EXPECT_EQ(writes_of_set(d.range, "10.0.0.1-10.0.0.9", 6),
              (std::vector<Write>{ipv4_write(row(d.address, 6), {0, 0, 0, 0}), empty_text(row(d.group_item, 6)),
                                  text_write(row(d.range_item, 6), "10.0.0.1-10.0.0.9"), raw(0x2050A5, 6),
                                  flag(kApply)}));
    EXPECT_EQ(writes_of_set(d.group, "servers", 6),
              (std::vector<Write>{ipv4_write(row(d.address, 6), {0, 0, 0, 0}), empty_text(row(d.range_item, 6)),
                                  text_write(row(d.group_item, 6), "servers"), raw(0x2050A5, 6), flag(kApply)}));
    EXPECT_EQ(get(d.group, {6}).text, "servers");
    EXPECT_EQ(get(d.ip_type, {6}).text, "Specific IP Address");
  }
}

TEST_F(PacketFilter, OtherColumns) {
  struct IntCase {
    tr_param_fn fn;
    std::uint32_t base;
  } ints[] = {{devorvo_Firewall_f_Protocol, 0xE7400},
              {devorvo_Firewall_f_TimeSchedule, 0xE7800},
              {devorvo_Firewall_f_RuleEnable, 0xE7000}};
  for (const auto &c : ints) {
    SCOPED_TRACE(c.base);
    // The mark comes before the value here, while the address, range and group sets write it
    // after. Rule 80 of the protocol is 0xE7400 + 79 = 0xE744F. Even the enable stores 17 as
    // given, not reduced to 0 or 1.
    EXPECT_EQ(writes_of_int(c.fn, 17, {80}), (std::vector<Write>{raw(0x2050EF, 80), raw(c.base + 79, 17), flag(kApply)}));
    EXPECT_EQ(get(c.fn, {80}).value, 17);
  }
  EXPECT_EQ(writes_of_set(devorvo_Firewall_f_RuleName, "web", 1),
            (std::vector<Write>{raw(kMark, 1), text_write(0xE7900, "web"), flag(kApply)}));
  EXPECT_EQ(get(devorvo_Firewall_f_RuleName, {1}).text, "web");
  EXPECT_EQ(writes_of_set(devorvo_Firewall_DestPort_ud, "80-443", 1),
            (std::vector<Write>{raw(kMark, 1), text_write(0xE7700, "80-443"), flag(kApply)}));
  EXPECT_EQ(get(devorvo_Firewall_DestPort_ud, {1}).text, "80-443");
}

// Each column has its own limit: 199 characters for the name, 31 for the port text, 255 for the
// group. Cutting is no error; the set returns 0.
TEST_F(PacketFilter, TextsAreCutToTheirFields) {
  const std::string long_text(300, 'p');
  ASSERT_EQ(set_text(devorvo_Firewall_f_RuleName, long_text, {1}), 0);
  EXPECT_EQ(item_text(0xE7900), long_text.substr(0, 199));
  ASSERT_EQ(set_text(devorvo_Firewall_DestPort_ud, long_text, {1}), 0);
  EXPECT_EQ(item_text(0xE7700), long_text.substr(0, 31));
  ASSERT_EQ(set_text(devorvo_f_SourceIPGroup, long_text, {1}), 0);
  EXPECT_EQ(item_text(0xE8100), long_text.substr(0, 255));
  // A stored name longer than the field reads back cut as well.
  seed_text(0xE7901, long_text);
  EXPECT_EQ(get(devorvo_Firewall_f_RuleName, {2}).text, long_text.substr(0, 199));
}

// Rule 81 of the source type would be item 0x205050, which is rule 1's destination type, and rule
// 81 of the destination type would be the first mark. The refusal must therefore come before any
// read or write, which the empty journal proves.
TEST_F(PacketFilter, RulesOutsideTheListAreRefused) {
  const tr_param_fn texts[] = {devorvo_Firewall_f_RuleName,         devorvo_Firewall_f_FromInterface,
                               devorvo_Firewall_f_ToInterface,      devorvo_f_SourceIPType,
                               devorvo_Firewall_f_SourceIPSpecific, devorvo_f_SourceIPRange,
                               devorvo_f_SourceIPGroup,             devorvo_f_DestIPType,
                               devorvo_Firewall_f_DestIPSpecific,   devorvo_f_DestIPRange,
                               devorvo_f_DestIPGroup,               devorvo_Firewall_DestPort_ud};
  const tr_param_fn ints[] = {devorvo_Firewall_f_Protocol, devorvo_Firewall_f_TimeSchedule,
                              devorvo_Firewall_f_RuleEnable};
  for (int rule : {0, 81}) {
    SCOPED_TRACE(rule);
    for (auto fn : texts) {
      clear_journal();
      EXPECT_EQ(set_text(fn, "LAN1", {rule}), -1);
      EXPECT_TRUE(get(fn, {rule}).untouched);
      EXPECT_TRUE(journal().empty());
    }
    for (auto fn : ints) {
      clear_journal();
      EXPECT_EQ(set_int(fn, 1, {rule}), -1);
      EXPECT_EQ(get(fn, {rule}).rc, -1);
      EXPECT_TRUE(journal().empty());
    }
  }
}

}  // namespace
