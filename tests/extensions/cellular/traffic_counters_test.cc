/*
 * Checks two families of traffic counter handlers. The plain ones answer a word of text from a
 * counter file under /tmp; the twins read the modem's interface name from a router item, look for
 * its row in /proc/net/dev and answer one column as a 32-bit number. Both refuse to be set, and a
 * twin that finds no row still returns 0 but leaves the value untouched.
 */
#include <string>
#include <vector>

#include "cellular_fixture.h"

namespace {

using namespace cell_test;
using TrafficCounters = CellDevice;

// After the two heading lines a row holds 16 numbers: received bytes and packets are the 1st and
// 2nd, sent bytes and packets the 9th and 10th. The usb0 sent bytes, 6442450944, less 2^32 give
// the 2147483648 expected below.
constexpr const char *kNetDev =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier "
    "compressed\n"
    "    lo:     100       1    0    0    0     0          0         0      100       1    0    0    0     0       0          0\n"
    "  eth0: 2000 20 0 0 0 0 0 0 3000 30 0 0 0 0 0 0\n"
    "  usb0: 4000000000 41 0 0 0 0 0 0 6442450944 43 0 0 0 0 0 0\n"
    "  ppp0: 5 6 0 0 0 0 0 0 7 8 0 0 0 0 0 0\n"
    " wlan0: 9 10 0 0 0 0 0 0 11 12 0 0 0 0 0 0\n";

TEST_F(TrafficCounters, PlainHandlersAnswerTheFirstWordOfTheirFile) {
  struct Case {
    tr_param_fn fn;
    const char *file;
  } cases[] = {
      {dev181_I_S_BytesSent, "/tmp/traffic_counting_tx_bytes"},
      {dev181_I_S_BReceived, "/tmp/traffic_counting_rx_bytes"},
      {dev181_I_S_PacketsSent, "/tmp/traffic_counting_tx_packets"},
      {dev181_I_S_PReceived, "/tmp/traffic_counting_rx_packets"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(get(c.fn, {2}).text, "");  // no file
    write_file(c.file, "12345\n");
    EXPECT_EQ(get(c.fn).text, "12345");
    write_file(c.file, "  678 910\n");
    EXPECT_EQ(get(c.fn).text, "678");
    write_file(c.file, "");
    EXPECT_EQ(get(c.fn).text, "");
    // The word is cut to its 60-byte field.
    write_file(c.file, std::string(100, '7'));
    // One of the 60 bytes is needed for the terminator, so 59 characters remain.
    EXPECT_EQ(get(c.fn).text, std::string(59, '7'));
    EXPECT_EQ(set_text(c.fn, "1"), -1);
  }
  EXPECT_TRUE(journal().empty());
}

TEST_F(TrafficCounters, TwinsAnswerTheModemsRowOfTheKernelList) {
  write_file("/proc/net/dev", kNetDev);
  seed_text(0x801e2201, "usb0");
  seed_text(0x801e2202, "ppp");
  struct Case {
    tr_param_fn fn;
    unsigned modem1, modem2;
  } cases[] = {
      // usb0 past 2^31 and past 2^32 (low 32 bits); ppp0 by prefix.
      {dev181_I_S_aBReceived, 4000000000u, 5},
      {dev181_I_S_aPReceived, 41, 6},
      {dev181_I_S_aBytesSent, 2147483648u, 7},
      {dev181_I_S_aPacketsSent, 43, 8},
  };
  for (const auto &c : cases) {
    clear_journal();
    auto one = get(c.fn, {1});
    auto two = get(c.fn, {2});
    EXPECT_EQ(one.rc, 0);
    // The value is signed, so 4000000000 comes back negative; the cast compares the bits.
    EXPECT_EQ(static_cast<unsigned>(one.value), c.modem1);
    EXPECT_EQ(static_cast<unsigned>(two.value), c.modem2);
    // The name is read anew on each get, so a changed interface takes effect at once.
    EXPECT_EQ(reads(), (std::vector<Read>{{0x801e2201, 20, 4}, {0x801e2202, 20, 4}}));
    EXPECT_EQ(set_int(c.fn, 0, {1}), -1);
    auto bad = get(c.fn, {3});
    EXPECT_EQ(bad.rc, -1);
    EXPECT_TRUE(bad.untouched);
  }
}

TEST_F(TrafficCounters, NoRowLeavesTheValueUntouched) {
  write_file("/proc/net/dev", kNetDev);
  // The empty name needs its own case: compared as a prefix, it would match any row.
  for (const char *name : {"", "usb1", "wwan0"}) {
    SCOPED_TRACE(name);
    seed_text(0x801e2201, name);
    auto a = get(dev181_I_S_aBReceived, {1});
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
  }
  // A malformed row ends the scan.
  write_file("/proc/net/dev", "h1\nh2\n  eth0: 1 2 3\n  usb0: 1 2 0 0 0 0 0 0 3 4 0 0 0 0 0 0\n");
  seed_text(0x801e2201, "usb0");
  EXPECT_TRUE(get(dev181_I_S_aBReceived, {1}).untouched);
  // No list at all.
  std::remove(path("/proc/net/dev").c_str());
  auto a = get(dev181_I_S_aBytesSent, {1});
  EXPECT_EQ(a.rc, 0);
  EXPECT_TRUE(a.untouched);
}

}  // namespace
