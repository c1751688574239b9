/*
 * Runs one set of tests over the seven source address columns that the application filter, URL
 * blocking and web content filter have in common. kTables supplies each table's handlers, its rule
 * 1 items and the few points where the tables differ, such as write order and mark code. A test
 * sets a column, compares the ordered writes with a list built from the table's entry, and often
 * reads the column or the type back. A new table needs an entry in kTables, and a new difference
 * needs a field there.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "filter_test.h"

namespace {

using namespace filter_test;

// The three tables that share the source columns, with their items.
struct Table {
  const char *name;
  tr_param_fn ip_type, specific_ip, ip_range, ip_group, mac_type, specific_mac, mac_group;
  std::uint32_t type, specific, range, group, mtype, mac, mgroup, mark, apply;
  int rules;
  int address_mark_code;  // the specific IP and MAC sets' mark code
  bool group_first;       // MAC type "Any" empties the group before the address
  // True when the specific MAC set writes the mark ahead of the address; the application filter
  // writes it after.
  bool mark_before_mac;
  // What the specific MAC get answers for a rule without a stored address.
  const char *cleared_mac;
};
const Table kTables[] = {
    {"ApplicationFilter", devorvo_Filter_SourceIPType, devorvo_Filter_SpecificIP, devorvo_Filter_IPRange,
     devorvo_Filter_IPAddbaseGroup, devorvo_Filter_SourceMACType, devorvo_Filter_SpecificMAC,
     devorvo_Filter_MACbaseGroup, 0x205280, 0xE01A0, 0xE0220, 0xE0320, 0x2052D0, 0xE02A0, 0xE03A0, 0x2027C0,
     0x800E0003, 32, 0, true, false, "00:00:00:00:00:00"},
    {"UrlBlocking", devorvo_URLB_SourceIPType, devorvo_URLB_SourceIP, devorvo_URLB_IPRange,
     devorvo_URLB_IPAddbaseGroup, devorvo_URLB_SourceMACType, devorvo_URLB_SourceMAC, devorvo_URLB_MACbaseGroup,
     0x205140, 0x106000, 0x107000, 0x109000, 0x205190, 0x108000, 0x10A000, 0x202200, 0x80100001, 80, 1, true, true,
     "Any"},
    {"WebContent", devorvo_WebC_SourceIPType, devorvo_WebC_SourceIP, devorvo_WebC_IPRange,
     devorvo_WebC_IPAddbaseGroup, devorvo_WebC_SourceMACType, devorvo_WebC_SourceMAC, devorvo_WebC_MACbaseGroup,
     0x2051E0, 0x100700, 0x100800, 0x100A00, 0x205230, 0x100900, 0x100B00, 0x202280, 0x80100002, 64, 0, false, true,
     "Any"},
};

using SourceColumns = FilterDevice;

// Bits for the columns a type set must clear. IP Range has kSpecific | kGroup = 5, so the test
// against kRange gives 0 and the range text stays.
enum Clears { kNone = 0, kSpecific = 1, kRange = 2, kGroup = 4, kAll = 7 };

// Only the four exact texts are known. A bare number or another case falls back to code 0 and
// clears all three columns, so a misspelt type costs the rule its stored address, range and group.
TEST_F(SourceColumns, IpTypeSetClearsTheUnusedColumnsThenMarksAndApplies) {
  struct Case {
    const char *text;
    int code;
    int clears;
  } cases[] = {{"Any", 0, kAll},
               {"Specific IP Address", 1, kRange | kGroup},
               {"IP Range", 2, kSpecific | kGroup},
               {"IP Address-based Group", 3, kSpecific | kRange},
               {"1", 0, kAll},
               {"any", 0, kAll},
               {"ip range", 0, kAll}};
  for (const auto &t : kTables)
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(t.name) + " " + c.text);
      std::vector<Write> want;
      if (c.clears & kSpecific) want.push_back(ipv4_write(row(t.specific, 3), {0, 0, 0, 0}));
      if (c.clears & kRange) want.push_back(empty_text(row(t.range, 3)));
      if (c.clears & kGroup) want.push_back(empty_text(row(t.group, 3)));
      want.insert(want.end(), {raw(row(t.mark, 3), 3), raw(row(t.type, 3), c.code), flag(t.apply)});
      EXPECT_EQ(writes_of_set(t.ip_type, c.text, 3), want);
    }
}

TEST_F(SourceColumns, TypeGetsAnswerTheStoredCode) {
  struct Case {
    int stored;  // -1: unset
    // The same code reads differently in the two columns: 2 is a range for IP but a group for MAC,
    // and 3 has no MAC text. Unset answers empty text, not Any.
    const char *ip, *mac;
  } cases[] = {{0, "Any", "Any"},
               {1, "Specific IP Address", "Specific MAC Address"},
               {2, "IP Range", "MAC Address-based Group"},
               {3, "IP Address-based Group", ""},
               {9, "", ""},
               {-1, "", ""}};
  for (const auto &t : kTables) {
    int rule = 0;
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(t.name) + " " + std::to_string(c.stored));
      // A new rule for each case leaves the items of rule 6 unseeded for the unset case.
      ++rule;
      if (c.stored >= 0) {
        seed_int(row(t.type, rule), c.stored);
        seed_int(row(t.mtype, rule), c.stored);
      }
      clear_journal();
      auto ip = get(t.ip_type, {rule}), mac = get(t.mac_type, {rule});
      EXPECT_EQ(ip.rc, 0);
      EXPECT_EQ(ip.text, c.ip);
      EXPECT_EQ(mac.rc, 0);
      EXPECT_EQ(mac.text, c.mac);
      EXPECT_TRUE(writes().empty());
    }
  }
}

// Unlike the packet filter's address set, this one leaves the type alone. With 2 seeded the rule
// still reads IP Range although its range is now empty, so the type needs its own set.
TEST_F(SourceColumns, SpecificIpSetEmptiesRangeAndGroupKeepsTheType) {
  for (const auto &t : kTables) {
    SCOPED_TRACE(t.name);
    seed_int(row(t.type, 5), 2);
    EXPECT_EQ(writes_of_set(t.specific_ip, "192.168.1.10", 5),
              (std::vector<Write>{empty_text(row(t.range, 5)), empty_text(row(t.group, 5)),
                                  int_write(row(t.mark, 5), 5, t.address_mark_code),
                                  ipv4_write(row(t.specific, 5), {192, 168, 1, 10}), flag(t.apply)}));
    EXPECT_EQ(get(t.specific_ip, {5}).text, "192.168.1.10");
    EXPECT_EQ(get(t.ip_type, {5}).text, "IP Range");
  }
}

TEST_F(SourceColumns, SpecificIpTexts) {
  struct Case {
    const char *text;
    std::vector<std::uint8_t> stored;
    const char *answer;
  } cases[] = {{"10.0.0.300", {10, 0, 0, 44}, "10.0.0.44"}, {"1.2.3.4.5", {1, 2, 3, 4}, "1.2.3.4"},
               {"10.1", {10, 1, 0, 0}, "10.1.0.0"},        {"..7...8.", {7, 8, 0, 0}, "7.8.0.0"},
               {"Any", {0, 0, 0, 0}, "Any"},               {"", {0, 0, 0, 0}, "Any"},
               {"0.0.0.0", {0, 0, 0, 0}, "Any"}};
  for (const auto &t : kTables)
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(t.name) + " " + c.text);
      ASSERT_EQ(set_text(t.specific_ip, c.text, {1}), 0);
      EXPECT_EQ(item_bytes(t.specific), c.stored);
      EXPECT_EQ(get(t.specific_ip, {1}).text, c.answer);
    }
}

// The other two columns are cleared first, then the text is stored and the mark follows it; in the
// type sets the mark precedes the value.
TEST_F(SourceColumns, RangeAndGroupSetsClearTheOtherColumnsKeepTheType) {
  for (const auto &t : kTables) {
    SCOPED_TRACE(t.name);
    seed_int(row(t.type, 2), 1);
    EXPECT_EQ(writes_of_set(t.ip_range, "192.168.1.2-192.168.1.9", 2),
              (std::vector<Write>{ipv4_write(row(t.specific, 2), {0, 0, 0, 0}), empty_text(row(t.group, 2)),
                                  text_write(row(t.range, 2), "192.168.1.2-192.168.1.9"), raw(row(t.mark, 2), 2),
                                  flag(t.apply)}));
    EXPECT_EQ(writes_of_set(t.ip_group, "office", 2),
              (std::vector<Write>{ipv4_write(row(t.specific, 2), {0, 0, 0, 0}), empty_text(row(t.range, 2)),
                                  text_write(row(t.group, 2), "office"), raw(row(t.mark, 2), 2), flag(t.apply)}));
    EXPECT_EQ(get(t.ip_group, {2}).text, "office");
    EXPECT_EQ(get(t.ip_type, {2}).text, "Specific IP Address");
  }
}

// The MAC type also takes the bare codes 0, 1 and 2, which the IP type does not. Choosing the
// group clears nothing, so an earlier specific address stays stored beside it.
TEST_F(SourceColumns, MacTypeSetClearsByCode) {
  struct Case {
    const char *text;
    int code;
    bool group, address;
  } cases[] = {{"Any", 0, true, true},
               {"0", 0, true, true},
               {"Specific MAC Address", 1, true, false},
               {"1", 1, true, false},
               {"MAC Address-based Group", 2, false, false},
               {"2", 2, false, false},
               {"specific mac address", 0, true, true}};
  for (const auto &t : kTables)
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(t.name) + " " + c.text);
      std::vector<Write> want;
      const Write group = empty_text(row(t.mgroup, 5)), address = mac_write(row(t.mac, 5), {0, 0, 0, 0, 0, 0});
      // Order counts because the lists are compared element by element. For rule 5 WebContent
      // zeroes the address at 0x100904, then empties the group at 0x100B04; the other tables do
      // the reverse.
      if (c.group && c.address) want = t.group_first ? std::vector{group, address} : std::vector{address, group};
      else if (c.group) want = {group};
      want.insert(want.end(), {raw(row(t.mark, 5), 5), raw(row(t.mtype, 5), c.code), flag(t.apply)});
      EXPECT_EQ(writes_of_set(t.mac_type, c.text, 5), want);
    }
}

TEST_F(SourceColumns, SpecificMacSetEmptiesTheGroupAndReadsBackInUpperCase) {
  for (const auto &t : kTables) {
    SCOPED_TRACE(t.name);
    const Write mark = int_write(row(t.mark, 2), 2, t.address_mark_code);
    const Write mac = mac_write(row(t.mac, 2), {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
    std::vector<Write> want{empty_text(row(t.mgroup, 2))};
    // Emptying the group comes first in every table; only the mark and the address trade places.
    if (t.mark_before_mac) want.insert(want.end(), {mark, mac});
    else want.insert(want.end(), {mac, mark});
    want.push_back(flag(t.apply));
    EXPECT_EQ(writes_of_set(t.specific_mac, "00:1a:2B:3c:4D:5e", 2), want);
    EXPECT_EQ(get(t.specific_mac, {2}).text, "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(get(t.specific_mac, {7}).text, t.cleared_mac);
  }
}

// Parts are hexadecimal: 1FF keeps its low byte FF, G1 gives 0, a seventh part is dropped and
// missing ones are 0. Any must store six zero bytes even though A is itself a hex digit.
TEST_F(SourceColumns, SpecificMacTexts) {
  struct Case {
    const char *text;
    std::vector<std::uint8_t> stored;
  } cases[] = {{"1:2:3:4:5:6:7", {1, 2, 3, 4, 5, 6}},
               {"0a:0b", {0x0A, 0x0B, 0, 0, 0, 0}},
               {"G1:2:3:4:5:1FF", {0, 2, 3, 4, 5, 0xFF}},
               {"Any", {0, 0, 0, 0, 0, 0}},
               {"", {0, 0, 0, 0, 0, 0}}};
  for (const auto &t : kTables)
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(t.name) + " " + c.text);
      ASSERT_EQ(set_text(t.specific_mac, c.text, {1}), 0);
      EXPECT_EQ(item_bytes(t.mac), c.stored);
    }
}

// Unlike the IP group set, this one clears nothing: a specific MAC stored earlier stays, and the
// type is left as it was.
TEST_F(SourceColumns, MacGroupSetStoresTheTextOnly) {
  for (const auto &t : kTables) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(writes_of_set(t.mac_group, "printers", 5),
              (std::vector<Write>{text_write(row(t.mgroup, 5), "printers"), raw(row(t.mark, 5), 5), flag(t.apply)}));
    EXPECT_EQ(get(t.mac_group, {5}).text, "printers");
  }
}

TEST_F(SourceColumns, TextsAreCutToTheirFields) {
  const std::string long_text(300, 'r');
  for (const auto &t : kTables) {
    SCOPED_TRACE(t.name);
    ASSERT_EQ(set_text(t.ip_range, long_text, {1}), 0);
    EXPECT_EQ(item_text(t.range), long_text.substr(0, 255));
    ASSERT_EQ(set_text(t.mac_group, long_text, {1}), 0);
    EXPECT_EQ(get(t.mac_group, {1}).text, long_text.substr(0, 255));
    // A type text past its 200-byte field is cut to 199 characters: no type.
    ASSERT_EQ(set_text(t.ip_type, "IP Range" + std::string(200, ' '), {1}), 0);
    EXPECT_EQ(item_int(t.type), 0);
  }
}

// UrlBlocking's 80 IP types end at 0x20518F and its MAC types start at 0x205190, so an accepted
// rule 81 would overwrite rule 1's MAC type.
TEST_F(SourceColumns, RulesOutsideTheListAreRefused) {
  for (const auto &t : kTables)
    for (auto fn : {t.ip_type, t.specific_ip, t.ip_range, t.ip_group, t.mac_type, t.specific_mac, t.mac_group})
      for (int rule : {0, -1, t.rules + 1}) {
        SCOPED_TRACE(std::string(t.name) + " rule " + std::to_string(rule));
        clear_journal();
        EXPECT_EQ(set_text(fn, "Any", {rule}), -1);
        auto a = get(fn, {rule});
        EXPECT_EQ(a.rc, -1);
        EXPECT_TRUE(a.untouched);
        EXPECT_TRUE(journal().empty());
      }
  // The last rule of each list is still its own.
  for (const auto &t : kTables) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(writes_of_set(t.mac_group, "x", t.rules).back(), flag(t.apply));
    // The mark holds the rule's own number: for UrlBlocking, item 0x20224F reads 80.
    EXPECT_EQ(item_int(row(t.mark, t.rules)), t.rules);
  }
}

}  // namespace
