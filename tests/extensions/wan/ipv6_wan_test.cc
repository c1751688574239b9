/*
 * Checks the IPv6 WAN handlers: the connection type as text, the remote endpoint whose form
 * depends on that type, and the local tunnel and link-local addresses. None of them takes an
 * index, so they work on one set of items. The type item is the shared state: the remote endpoint
 * handler reads it first and then treats its value as an address, as a text or as nothing to
 * store. Accepted changes are followed by the same apply flag.
 */
#include <string>
#include <vector>

#include "tr069/exports.h"
#include "wan_fixture.h"

namespace {

using namespace wan_test;
using Ipv6Wan = WanDevice;

constexpr unsigned kType = 0x900001;
constexpr unsigned kApply = 0x80900010;

// The code sits above the low byte, which is ignored: 0x5ff still means 6in4. Higher bits do
// count, so 0x10200 is not DHCPv6. Any code in the table without a text of its own is answered as
// Static IPv6.
TEST_F(Ipv6Wan, TypeTextsOfStoredCodes) {
  struct Case {
    int stored;
    const char *text;
  } cases[] = {
      {0x100, "Static IPv6"}, {0x200, "DHCPv6"},      {0x300, "PPPoEv6"},     {0x400, "6to4"},
      {0x500, "6in4"},        {0x5ff, "6in4"},        {0x0, "Static IPv6"},   {0x600, "Static IPv6"},
      {0x700, "Static IPv6"}, {0x80, "Static IPv6"},  {-1, "Static IPv6"},    {0x10200, "Static IPv6"},
  };
  for (const auto &c : cases) {
    seed_int(kType, c.stored, 0);
    EXPECT_EQ(get(devorvo_IPv6_WANConnType, {}).text, c.text) << std::hex << c.stored;
  }
  // With nothing stored, the answer is the same default text, after a single read.
  fresh();
  EXPECT_EQ(get(devorvo_IPv6_WANConnType, {}).text, "Static IPv6");
  EXPECT_EQ(reads(), (std::vector<Read>{{kType, 1}}));
}

// The text must match exactly, including case and trailing blanks. Position n in the list of names
// is stored as n shifted left by 8, so DHCPv6 becomes 0x200. Anything else returns -2 and writes
// neither item nor flag.
TEST_F(Ipv6Wan, TypeSetStoresTheShiftedCode) {
  struct Case {
    const char *text;
    int rc;
    int stored;  // with rc 0
  } cases[] = {
      {"Static IPv6", 0, 0x100}, {"DHCPv6", 0, 0x200}, {"PPPoEv6", 0, 0x300}, {"6to4", 0, 0x400},
      {"6in4", 0, 0x500},        {"6IN4", -2, 0},      {"dhcpv6", -2, 0},     {"Static IPv6 ", -2, 0},
      {"", -2, 0},               {"6rd", -2, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_IPv6_WANConnType, c.text, {}), c.rc);
    if (c.rc == 0) EXPECT_EQ(written(), (std::vector<Write>{w0(kType, c.stored), flag(kApply)}));
    else EXPECT_TRUE(written().empty());
  }
  // The last accepted text was 6in4, and the refused ones after it have not replaced it.
  EXPECT_EQ(get(devorvo_IPv6_WANConnType, {}).text, "6in4");
}

TEST_F(Ipv6Wan, RemoteEndpointByType) {
  // 6in4: an address.
  seed_int(kType, 0x500, 0);
  seed_ipv4(0x900500, "192.0.2.1");
  clear_journal();
  EXPECT_EQ(get(devorvo_IPv6_RemoteIPv4Address, {}).text, "192.0.2.1");
  EXPECT_EQ(reads(), (std::vector<Read>{{kType, 1}, {0x900500, 1}}));
  clear_journal();
  ASSERT_EQ(set_text(devorvo_IPv6_RemoteIPv4Address, "203.0.113.77", {}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{dotted_write(0x900500, "203.0.113.77", 0), flag(kApply)}));

  // The type stored as 0x700: a text in a 20-byte field, written whole.
  seed_int(kType, 0x700, 0);
  seed_text(0x900704, "tunnel.example", 1);
  clear_journal();
  EXPECT_EQ(get(devorvo_IPv6_RemoteIPv4Address, {}).text, "tunnel.example");
  // Entry 0 is the read of the type, so entry 1 is the endpoint, requested with its full 20 bytes.
  EXPECT_EQ(journal()[1].len, 20);
  EXPECT_EQ(reads(), (std::vector<Read>{{kType, 1}, {0x900704, 1}}));
  clear_journal();
  ASSERT_EQ(set_text(devorvo_IPv6_RemoteIPv4Address, "peer-a", {}), 0);
  // Of 30 characters 19 are kept, leaving the last byte of the field for the terminating zero.
  ASSERT_EQ(set_text(devorvo_IPv6_RemoteIPv4Address, std::string(30, 'p'), {}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{field_write(0x900704, "peer-a", 20, 1), flag(kApply),
                                           field_write(0x900704, std::string(19, 'p'), 20, 1), flag(kApply)}));
  // An overlong stored text is cut in the same way on a get.
  seed_text(0x900704, std::string(40, 'q'), 1);
  EXPECT_EQ(get(devorvo_IPv6_RemoteIPv4Address, {}).text, std::string(19, 'q'));

  // Any other type: a get leaves the value untouched, a set only raises the flag.
  for (int t : {0x200, 0, 0x600}) {
    SCOPED_TRACE(t);
    seed_int(kType, t, 0);
    auto a = get(devorvo_IPv6_RemoteIPv4Address, {});
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_IPv6_RemoteIPv4Address, "192.0.2.1", {}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{flag(kApply)}));
  }
}

// The numbers wrap at 256, so 256 becomes 0 and -2 becomes 254; an empty part is skipped and
// missing parts are 0.
TEST_F(Ipv6Wan, RemoteAddressDottedParse) {
  seed_int(kType, 0x500, 0);
  for (auto [text, stored] : std::vector<std::pair<std::string, const char *>>{
           {"192.0.2", "192.0.2.0"},
           {"1.2.3.4.5", "1.2.3.4"},
           {"256.-2..3", "0.254.3.0"},
           {"1.2." + std::string(20, '0') + "5", "1.2.0.0"},  // cut to the 20-byte field first
       }) {
    clear_journal();
    ASSERT_EQ(set_text(devorvo_IPv6_RemoteIPv4Address, text, {}), 0);
    EXPECT_EQ(written().front(), dotted_write(0x900500, stored, 0)) << text;
  }
}

// The local IPv4 address can't be set and says so with -1, while the link-local address accepts a
// set with 0 but ignores it.
TEST_F(Ipv6Wan, LocalEndpointsAndLinkLocal) {
  seed_ipv4(0x900502, "198.51.100.2");
  clear_journal();
  EXPECT_EQ(get(devorvo_6in4_LocalIPv4Address, {}).text, "198.51.100.2");
  EXPECT_EQ(set_text(devorvo_6in4_LocalIPv4Address, "1.1.1.1", {}), -1);
  EXPECT_TRUE(written().empty());

  // Always all 26 bytes, zero-padded; a long text is cut to the field.
  ASSERT_EQ(set_text(devorvo_6in4_LocalIPv6Address, "2001:db8::2", {}), 0);
  // Of the 39 characters 25 are stored, which leaves one of the 26 bytes for the terminating zero.
  ASSERT_EQ(set_text(devorvo_6in4_LocalIPv6Address, "2001:0db8:0000:0000:0000:0000:0000:0002", {}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{field_write(0x900503, "2001:db8::2", 26, 0), flag(kApply),
                                           field_write(0x900503, "2001:0db8:0000:0000:0000:", 26, 0), flag(kApply)}));
  clear_journal();
  EXPECT_EQ(get(devorvo_6in4_LocalIPv6Address, {}).text, "2001:0db8:0000:0000:0000:");
  EXPECT_EQ(journal()[0].len, 26);
  EXPECT_EQ(reads(), (std::vector<Read>{{0x900503, 1}}));

  seed_text(0x80900008, "fe80::1");
  clear_journal();
  EXPECT_EQ(get(devorvo_IPv6_LinklocalAddress, {}).text, "fe80::1");
  EXPECT_EQ(reads(), (std::vector<Read>{{0x80900008, 4}}));
  EXPECT_EQ(set_text(devorvo_IPv6_LinklocalAddress, "fe80::2", {}), 0);
  EXPECT_TRUE(written().empty());
  // Confirms that the seeded address has survived the set that returned 0.
  EXPECT_EQ(item_text(0x80900008), "fe80::1");
}

}  // namespace
