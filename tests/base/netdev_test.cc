// The /proc/net/dev counter scan.
#include <gtest/gtest.h>

#include <string>

#include "base/netdev.h"
#include "device.h"

namespace {

using support::Device;
namespace nd = kit::netdev;

// list() puts these two title lines ahead of a test's own lines, so a case with no lines leaves a
// file of headers alone.
constexpr const char *kHeader =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier "
    "compressed\n";

std::string line(const char *name, unsigned long long rx_bytes, unsigned long long rx_packets,
                 unsigned long long tx_bytes, unsigned long long tx_packets) {
  // Sixteen numbers follow the colon: two receive counters, six zeros, two transmit counters, six
  // zeros. Counted from 0, transmitted bytes are column 8 and transmitted packets column 9.
  return std::string("  ") + name + ": " + std::to_string(rx_bytes) + " " + std::to_string(rx_packets) +
         " 0 0 0 0 0 0 " + std::to_string(tx_bytes) + " " + std::to_string(tx_packets) + " 0 0 0 0 0 0\n";
}

class Netdev : public Device {
 protected:
  void list(const std::string &lines) const { write_file("/proc/net/dev", kHeader + lines); }
};

TEST_F(Netdev, AnswersTheColumnOfTheFirstLineNamingTheInterface) {
  list(line("lo", 1, 2, 3, 4) + line("eth0", 10, 20, 30, 40) + line("eth1", 100, 200, 300, 400));
  EXPECT_EQ(nd::counter("eth1", nd::kRxBytes), 100u);
  EXPECT_EQ(nd::counter("eth1", nd::kRxPackets), 200u);
  EXPECT_EQ(nd::counter("eth1", nd::kTxBytes), 300u);
  EXPECT_EQ(nd::counter("eth1", nd::kTxPackets), 400u);
  EXPECT_EQ(nd::counter("lo", 2), 0u);  // any of the 16 columns
  // A column below 0 or equal to kColumns gives no value, which callers can tell from a counter
  // that reads 0.
  EXPECT_EQ(nd::counter("eth0", -1), std::nullopt);
  EXPECT_EQ(nd::counter("eth0", nd::kColumns), std::nullopt);
}

TEST_F(Netdev, MatchesByThePrefixOfTheLineName) {
  // The wanted name need only begin the name on the line, and the first such line wins: "eth1" is
  // answered 7 by "eth1.5" although its own line follows. "eth1.5x" is longer than its nearest
  // line name, so it matches nothing.
  list(line("eth1.5", 7, 0, 0, 0) + line("eth1", 9, 0, 0, 0) + line("ra01", 11, 0, 0, 0));
  EXPECT_EQ(nd::counter("eth1", nd::kRxBytes), 7u);
  EXPECT_EQ(nd::counter("ra0", nd::kRxBytes), 11u);
  EXPECT_EQ(nd::counter("eth1.5x", nd::kRxBytes), std::nullopt);
}

TEST_F(Netdev, CountersKeepTheirLow32Bits) {
  // Values are kept modulo 2^32: 0x100000005 gives 5, 4294967296 gives 0, and the largest 64-bit
  // number gives 0xffffffff.
  list(line("ppp0", 0x1'0000'0005ull, 18446744073709551615ull, 4294967296ull, 4294967295ull));
  EXPECT_EQ(nd::counter("ppp0", nd::kRxBytes), 5u);
  EXPECT_EQ(nd::counter("ppp0", nd::kRxPackets), 0xffffffffu);
  EXPECT_EQ(nd::counter("ppp0", nd::kTxBytes), 0u);
  EXPECT_EQ(nd::counter("ppp0", nd::kTxPackets), 0xffffffffu);
}

TEST_F(Netdev, NoAnswerWithoutAMatchBeforeTheFirstMalformedLine) {
  struct Case {
    const char *name;
    std::string lines;
    const char *ifname;
  } cases[] = {
      {"no line names it", line("lo", 1, 1, 1, 1) + line("eth0", 2, 2, 2, 2), "eth1"},
      {"only headers", "", "eth0"},
      {"short line first", "  eth0: 1 2 3\n" + line("eth1", 5, 5, 5, 5), "eth1"},
      {"no colon first", "  eth0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n" + line("eth1", 5, 5, 5, 5), "eth1"},
      {"long name first", line("averyveryverylongname", 1, 1, 1, 1) + line("eth1", 5, 5, 5, 5), "eth1"},
      {"empty wanted name", line("lo", 1, 1, 1, 1), ""},
  };
  // Where a malformed line comes first, the good eth1 line behind it must not be reached. The
  // empty name is refused although it begins any name.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    list(c.lines);
    EXPECT_EQ(nd::counter(c.ifname, nd::kRxBytes), std::nullopt);
  }
  // A last line without its line end still counts.
  list(line("lo", 1, 1, 1, 1) + "  eth1: 8 0 0 0 0 0 0 0 9 0 0 0 0 0 0 0");
  EXPECT_EQ(nd::counter("eth1", nd::kTxBytes), 9u);
}

TEST_F(Netdev, AMissingListSaysSoOnStandardError) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(nd::counter("eth0", nd::kRxBytes), std::nullopt);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "failed to open\n");
}

}  // namespace
