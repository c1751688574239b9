/*
 * Checks the handlers for a WAN's address, mask, gateway, host name and MAC address, from the
 * choice of item to the exact bytes written. The three IPv4 settings share one table and pick an
 * item by model flag, interface type T and connection type. The host name depends on T alone, and
 * the MAC address on T and the WAN number together. State is seeded before the journal is cleared,
 * so the lists compared contain only the handler's own reads and writes.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "wan_fixture.h"
#include "tr069/exports.h"

namespace {

using namespace wan_test;
using IpAddress = WanDevice;

std::string hex4(const char *dotted) {
  unsigned a, b, c, d;
  std::sscanf(dotted, "%u.%u.%u.%u", &a, &b, &c, &d);
  // Eight hex digits and the terminating zero.
  char out[9];
  std::snprintf(out, sizeof out, "%02x%02x%02x%02x", a, b, c, d);
  return out;
}
Write ipv4_write(unsigned csid, const char *dotted, int code) { return {csid, 4, code, hex4(dotted)}; }

// The values index kIpv4, kConnCode and kWriteCode, so the three arrays must keep this order.
enum Setting { kAddress, kMask, kGateway };
const tr_param_fn kIpv4[] = {devorvo_WANIP_ExternalIPAddress, devorvo_WANIP_SubnetMask, devorvo_WANIP_DefaultGateway};
// The connection-type read and the address write of each handler use these codes.
const int kConnCode[] = {1, 2, 2};
const int kWriteCode[] = {0, 0, 1};

TEST_F(IpAddress, Ipv4ItemsByModelTypeAndConnection) {
  struct Case {
    Setting s;
    bool multi;
    int type;
    int conn;
    unsigned item;  // 0: none
    // On connection type 32 this is 0x80010009 for any T listed; on 96 and 128 it belongs to the
    // row that was written. A mask or gateway on type 0 has an item to read but none to set.
    unsigned apply; // 0: the set stores nothing
  } cases[] = {
      {kAddress, true, 99, 32, 0x110001, 0x80010009},
      {kAddress, true, 1, 32, 0x110110, 0x80010009},
      {kAddress, true, 14, 32, 0x110110, 0x80010009},
      {kAddress, false, 3, 32, 0x110001, 0x80010009},  // single-WAN: the primary row, whatever T says
      {kAddress, true, 99, 96, 0x50300, 0x80050a00},
      {kAddress, true, 7, 96, 0x50301, 0x80050a01},
      {kAddress, true, 99, 128, 0x60300, 0x80060a00},
      {kAddress, true, 2, 128, 0x62300, 0x80062a00},
      {kAddress, true, 2, 0, 0, 0},
      {kAddress, true, 2, 64, 0, 0},
      {kMask, true, 99, 32, 0x110002, 0x80010009},
      {kMask, true, 5, 32, 0x110120, 0x80010009},
      {kMask, true, 99, 96, 0x50400, 0x80050a00},
      {kMask, true, 16, 96, 0x50401, 0x80050a01},
      {kMask, false, 0, 128, 0x60400, 0x80060a00},
      {kMask, true, 3, 128, 0x62400, 0x80062a00},
      {kMask, true, 99, 0, 0x80010003, 0},
      {kMask, true, 4, 0, 0x80010003, 0},
      {kGateway, true, 99, 32, 0x110003, 0x80010009},
      {kGateway, true, 9, 32, 0x110130, 0x80010009},
      {kGateway, true, 99, 96, 0x50500, 0x80050a00},
      {kGateway, true, 1, 96, 0x50501, 0x80050a01},
      {kGateway, true, 99, 128, 0x60500, 0x80060a00},
      {kGateway, true, 15, 128, 0x62500, 0x80062a00},
      {kGateway, true, 12, 0, 0x80010004, 0},
      {kGateway, true, 12, 19, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.s) + " " + std::to_string(c.multi) + " " + std::to_string(c.type) + " " +
                 std::to_string(c.conn));
    fresh();
    multi(c.multi);
    type(3, c.type);
    conn(c.multi ? c.type : 99, c.conn);
    if (c.item) seed_ipv4(c.item, "10.20.30.40");
    clear_journal();
    // A connection type without an item yields a zero address with no further read.
    EXPECT_EQ(get(kIpv4[c.s], {3}).text, c.item ? "10.20.30.40" : "0.0.0.0");
    // T 7 gives 0x10126; T 99 and the single-WAN model use 0x10003.
    unsigned conn_item = c.multi && c.type != 99 ? 0x1011fu + static_cast<unsigned>(c.type) : 0x10003u;
    std::vector<Read> want_reads{{0x30000c, 1}};
    if (c.multi) want_reads.push_back({0x10602, 1});
    want_reads.push_back({conn_item, kConnCode[c.s]});
    if (c.item) want_reads.push_back({c.item, 1});
    EXPECT_EQ(reads(), want_reads);
    clear_journal();
    // The result is 0 even for the cases that store nothing, so the journal must show the
    // difference.
    EXPECT_EQ(set_text(kIpv4[c.s], "192.168.1.254", {3}), 0);
    if (c.apply)
      EXPECT_EQ(written(), (std::vector<Write>{ipv4_write(c.item, "192.168.1.254", kWriteCode[c.s]), flag(c.apply)}));
    else
      EXPECT_TRUE(written().empty());
  }
}

// Each part is read up to its first non-digit, so 7a gives 7 and x gives 0, and the result is kept
// modulo 256. Empty parts are skipped: 1..2.3 becomes 1.2.3.0.
TEST_F(IpAddress, DottedTextsAreReadLeniently) {
  multi();
  type(1, 99);
  conn(99, 32);
  for (auto [text, stored] : std::vector<std::pair<const char *, const char *>>{
           {"300.1.2.3", "44.1.2.3"}, {"192.168.1", "192.168.1.0"}, {"1.2.3.4.5", "1.2.3.4"},
           {"1..2.3", "1.2.3.0"},     {"-1.x.7a.8", "255.0.7.8"},   {"", "0.0.0.0"}}) {
    ASSERT_EQ(set_text(devorvo_WANIP_ExternalIPAddress, text, {1}), 0);
    EXPECT_EQ(get(devorvo_WANIP_ExternalIPAddress, {1}).text, stored) << text;
  }
}

TEST_F(IpAddress, SwitchedOffWanAnswersEmptyUnknownTypeIsRefused) {
  const tr_param_fn all[] = {devorvo_WANIP_ExternalIPAddress, devorvo_WANIP_SubnetMask, devorvo_WANIP_DefaultGateway,
                             devorvo_WANIP_HostName, devorvo_WANIP_MACAddress};
  multi();
  type(2, 0);
  for (auto fn : all) {
    clear_journal();
    auto a = get(fn, {2});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "");
    EXPECT_EQ(set_text(fn, "1.2.3.4", {2}), 0);
    EXPECT_TRUE(written().empty());
  }
  // The connection-type item of a T that names no interface is another table's.
  for (int t : {17, 98, 100, -1}) {
    // With T 17 the connection type would come from 0x10130, and with T -1 from 0x1011e, which is
    // the MAC item of WAN 2 with type 14.
    SCOPED_TRACE(t);
    type(2, t);
    // Only the IPv4 handlers are tried here. The host name accepts a T such as 40, and the MAC
    // address accepts 50, as the tests below show.
    for (auto fn : kIpv4) {
      clear_journal();
      auto a = get(fn, {2});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_text(fn, "1.2.3.4", {2}), -1);
      EXPECT_TRUE(written().empty());
    }
  }
}

TEST_F(IpAddress, HostNameHasOnePrimaryAndOneSharedRow) {
  struct Case {
    int type;
    unsigned item;
  } cases[] = {{99, 0x35002}, {1, 0x35110}, {14, 0x35110}, {40, 0x35110}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.type);
    fresh();
    type(2, c.type);
    seed_text(c.item, "router-a", 1);
    clear_journal();
    EXPECT_EQ(get(devorvo_WANIP_HostName, {2}).text, "router-a");
    // No flag is read: T alone decides.
    EXPECT_EQ(reads(), (std::vector<Read>{{0x10601, 1}, {c.item, 1}}));
    clear_journal();
    ASSERT_EQ(set_text(devorvo_WANIP_HostName, "gw", {2}), 0);
    // The whole 256-byte field is written, the name followed by zeros, so nothing of a longer
    // earlier name remains behind it.
    std::string field(256, '\0');
    field.replace(0, 2, "gw");
    EXPECT_EQ(written(), (std::vector<Write>{{c.item, 256, 0, mgmt_test::hex(field)}, flag(0x80010009)}));
  }
  // A long name is cut to the field, terminated.
  type(3, 5);
  ASSERT_EQ(set_text(devorvo_WANIP_HostName, std::string(300, 'h'), {3}), 0);
  // Stored through WAN 3 with T 5 and read through WAN 2, which still has T 40 from the last case:
  // both use the shared row.
  EXPECT_EQ(get(devorvo_WANIP_HostName, {2}).text, std::string(255, 'h'));
  // The stored text is longer than the field, which shows that the get limits the length itself.
  seed_text(0x35110, std::string(400, 'x'), 1);
  EXPECT_EQ(get(devorvo_WANIP_HostName, {3}).text, std::string(255, 'x'));
}

// The item is a block start plus the WAN number n. The cases with T 1 to 5 use 0x1010f + n, those
// with T 6 to 13 use 0x10114 + n, and those with T 14 and above, except 99, use 0x1011c + n. T 99
// and the single-WAN model use 0x1000f.
TEST_F(IpAddress, MacItemsByTypeAndWanNumber) {
  struct Case {
    bool multi;
    int n, type;
    unsigned item;
    int read_code;
  } cases[] = {
      {true, 2, 99, 0x1000f, 1},  {false, 4, 14, 0x1000f, 1}, {true, 2, 3, 0x10111, 0x80},
      {true, 1, 1, 0x10110, 0x80}, {true, 5, 5, 0x10114, 0x80}, {true, 2, 8, 0x10116, 0x80},
      {true, 1, 6, 0x10115, 0x80}, {true, 8, 13, 0x1011c, 0x80}, {true, 2, 14, 0x1011e, 0x80},
      {true, 3, 16, 0x1011f, 0x80}, {true, 1, 50, 0x1011d, 0x80},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.type));
    fresh();
    multi(c.multi);
    type(c.n, c.type);
    const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0xfc, 0x0d, 0xe9};
    seed_bytes(c.item, mac, 6, 0x80);
    clear_journal();
    EXPECT_EQ(get(devorvo_WANIP_MACAddress, {c.n}).text, "00:1A:2B:FC:0D:E9");
    EXPECT_EQ(reads().back(), (Read{c.item, c.read_code}));
    clear_journal();
    ASSERT_EQ(set_text(devorvo_WANIP_MACAddress, "0a:1B:2c:3D:4e:5F", {c.n}), 0);
    // The six bytes are stored in binary, so the case of the digits is lost and the next get
    // answers in capitals.
    EXPECT_EQ(written(), (std::vector<Write>{{c.item, 6, 0x80, "0a1b2c3d4e5f"}, flag(0x80010009)}));
    EXPECT_EQ(get(devorvo_WANIP_MACAddress, {c.n}).text, "0A:1B:2C:3D:4E:5F");
  }
  // Parts are hexadecimal and keep their low byte, so 1ff gives FF and x gives 00. Empty parts are
  // skipped, missing ones become 00, and those after the sixth are dropped.
  for (auto [text, shown] : std::vector<std::pair<const char *, const char *>>{
           {"1:2", "01:02:00:00:00:00"}, {"::ab::cd:", "AB:CD:00:00:00:00"}, {"1ff:x:0x10:7:8:9:10", "FF:00:10:07:08:09"}}) {
    set_text(devorvo_WANIP_MACAddress, text, {1});
    EXPECT_EQ(get(devorvo_WANIP_MACAddress, {1}).text, shown) << text;
  }
}

// Each kind of interface has a block of MAC items per WAN number; past it
// lie the next block or the connection types (WAN 4 of type 14: 0x10120).
TEST_F(IpAddress, MacPastItsBlockIsRefused) {
  // WAN 6 of type 1 would give 0x10115, the first item of the next block, and WAN 9 of type 8
  // would give 0x1011d. Numbers of 0 and below would fall in front of the block.
  struct Case {
    int n, type;
  } cases[] = {{6, 1}, {0, 3}, {9, 8}, {0, 6}, {4, 14}, {0, 15}, {-1, 16}};
  multi();
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.type));
    type(c.n, c.type);
    clear_journal();
    auto a = get(devorvo_WANIP_MACAddress, {c.n});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_text(devorvo_WANIP_MACAddress, "01:02:03:04:05:06", {c.n}), -1);
    EXPECT_TRUE(written().empty());
  }
}

}  // namespace
