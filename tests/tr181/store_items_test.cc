// The integer and dotted-address items of the TR-181 settings handlers:
// their items, value type codes and apply flags, in the order of writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_fixture.h"
#include "tr069/exports.h"

namespace {

using namespace tr181_test;

// write_code belongs to the item, flag_code to the apply flag written after it. In the table both
// are 1 for the EthN items and both are 0 for the others.
struct IntItem {
  const char *name;
  tr_param_fn fn;
  unsigned csid;
  int write_code;
  unsigned flag;
  int flag_code;
};
// Items of one group share a flag: the three EthN rows raise 0x803a0001, the routing and router
// advertisement rows 0x80130002.
const IntItem kIntItems[] = {
    {"DNS_Client_Enable", dev181_DNS_Client_Enable, 0x90001, 0, 0x80090002, 0},
    {"EthN_Interface_MaxBitRate", dev181_EthN_Interface_MaxBitRate, 0x3a0010, 1, 0x803a0001, 1},
    {"EthN_L_Enable", dev181_EthN_L_Enable, 0x3a0001, 1, 0x803a0001, 1},
    {"EthN_VLANTer_VLANID", dev181_EthN_VLANTer_VLANID, 0x3a0011, 1, 0x803a0001, 1},
    {"IP_IPv6Enable", dev181_IP_IPv6Enable, 0x900000, 0, 0x80900010, 0},
    {"Routing_Router_IPv4Forward_Enable", dev181_Routing_Router_IPv4Forward_Enable, 0x130002, 0, 0x80130002, 0},
    {"RouterAdvertisement_Enable", dev181_RouterAdvertisement_Enable, 0x130050, 0, 0x80130002, 0},
    {"RA_IS_Enable", dev181_RA_IS_Enable, 0x133000, 0, 0x80130002, 0},
    {"RA_IS_MaxRtrAdvInterval", dev181_RA_IS_MaxRtrAdvInterval, 0x130051, 0, 0x80130002, 0},
    {"RA_IS_MinRtrAdvInterval", dev181_RA_IS_MinRtrAdvInterval, 0x133200, 0, 0x80130002, 0},
};

TEST_F(Tr181Settings, IntegerItemsStoreThenRaiseTheirFlag) {
  for (const auto &it : kIntItems) {
    SCOPED_TRACE(it.name);
    clear_journal();
    // -70000 is negative and does not fit in 16 bits, so a lost sign or a narrowing on the way
    // into or out of the store would show.
    EXPECT_EQ(set_int(it.fn, -70000), 0);
    EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(it.csid, -70000, it.write_code),
                                                  int_write(it.flag, 1, it.flag_code)}));
    // Without this clear the two writes of the set would be counted with the get, which may do one
    // read and nothing else.
    clear_journal();
    auto a = get(it.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, -70000);
    auto j = journal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].op, "read");
    EXPECT_EQ(j[0].csid, it.csid);
    EXPECT_EQ(j[0].len, 4);
    // Reads use type code 1 even for items whose write used 0.
    EXPECT_EQ(j[0].code, 1);
    expect_shared_only();
  }
}

// Nothing is seeded here, and the fixture sets up the device for each test, so the items are
// absent. The get still returns 0; the return code alone does not tell a caller whether a value
// was filled in.
TEST_F(Tr181Settings, AnAbsentIntegerLeavesTheValue) {
  for (const auto &it : kIntItems) {
    SCOPED_TRACE(it.name);
    auto a = get(it.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
  }
}

// There are no code columns as in IntItem, because both items write the address with code 1 and
// the flag with code 0.
struct DottedItem {
  const char *name;
  tr_param_fn fn;
  unsigned csid;
  unsigned flag;
};
const DottedItem kDottedItems[] = {
    {"EthN_VLANTer_LowLayers", dev181_EthN_VLANTer_LowLayers, 0x3a0020, 0x803a0001},
    {"RA_IS_ManualPrefixes", dev181_RA_IS_ManualPrefixes, 0x133100, 0x80130002},
};

// Missing parts become 0, a fifth part is dropped and a part above 255 keeps its low byte: 300 -
// 256 = 44. Even empty text is accepted, storing four zero bytes and raising the flag.
TEST_F(Tr181Settings, DottedItemsTakeTheLenientParseCutTo19Characters) {
  const struct {
    const char *text;
    std::vector<unsigned char> bytes;
    const char *answer;
  } cases[] = {
      {"192.168.10.1", {192, 168, 10, 1}, "192.168.10.1"},
      {"1.2", {1, 2, 0, 0}, "1.2.0.0"},
      {"", {0, 0, 0, 0}, "0.0.0.0"},
      {"10.0.0.1.7", {10, 0, 0, 1}, "10.0.0.1"},
      {"300.1.1.1", {44, 1, 1, 1}, "44.1.1.1"},
      // 20 characters: the last digit is cut, 1000009 keeps 73 (10000099 would keep 227).
      {"100.100.100.10000099", {100, 100, 100, 73}, "100.100.100.73"},
  };
  for (const auto &item : kDottedItems) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(item.name) + " \"" + c.text + "\"");
      clear_journal();
      EXPECT_EQ(set_text(item.fn, c.text), 0);
      EXPECT_EQ(store_writes(), (std::vector<Write>{ipv4_write(item.csid, c.bytes, 1), int_write(item.flag, 1, 0)}));
      clear_journal();
      auto a = get(item.fn);
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.text, c.answer);
      auto j = journal();
      ASSERT_EQ(j.size(), 1u);
      EXPECT_EQ(j[0].csid, item.csid);
      EXPECT_EQ(j[0].len, 4);
      EXPECT_EQ(j[0].code, 1);
      expect_shared_only();
    }
  }
}

}  // namespace
