/*
 * Checks the neighbour table parameters. Getting dev_ARP or dev_ARPipv6 runs the ip tool, stores
 * its output in a file and filters the reachable lines into a second one; the column handlers then
 * answer from the filtered lines by instance number. The columns therefore depend on an earlier
 * refresh, and the IPv4 and IPv6 tables have files of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device.h"
#include "tr069/exports.h"

namespace {

using support::Device;
using Arp = Device;

constexpr const char *kNeigh4 =
    "192.168.1.10 dev br0 lladdr 00:11:22:33:44:55 REACHABLE\n"
    "192.168.1.11 dev br0 lladdr 00:11:22:33:44:66 STALE\n"
    "10.0.0.1 dev eth1 lladdr 00:aa:bb:cc:dd:ee router REACHABLE\n"
    "192.168.1.12 dev br0 lladdr 00:11:22:33:44:77 reachable\n"  // case matters: not a row
    "192.168.1.13 dev br1 lladdr 00:11:22:33:44:88 UNREACHABLE\n"  // contains the word: a row
    "192.168.1.14 dev br0  FAILED\n";

TEST_F(Arp, RefreshKeepsTheReachableLines) {
  fake_output("ip", kNeigh4);
  auto a = get(dev_ARP);
  EXPECT_EQ(a.rc, 0);
  EXPECT_TRUE(a.untouched);  // a refresh never writes the value
  EXPECT_EQ(read_file("/tmp/tr98_ipv4_arp"), kNeigh4);
  EXPECT_EQ(read_file("/tmp/tr98_ipv4_arp_reach"),
            "192.168.1.10 dev br0 lladdr 00:11:22:33:44:55 REACHABLE\n"
            "10.0.0.1 dev eth1 lladdr 00:aa:bb:cc:dd:ee router REACHABLE\n"
            "192.168.1.13 dev br1 lladdr 00:11:22:33:44:88 UNREACHABLE\n");
  auto ip = calls_of("ip");
  ASSERT_EQ(ip.size(), 1u);
  EXPECT_EQ(ip[0].args, (std::vector<std::string>{"-4", "neigh", "show"}));
}

TEST_F(Arp, ColumnsAnswerTheRowOfTheInstance) {
  fake_output("ip", kNeigh4);
  ASSERT_EQ(get(dev_ARP).rc, 0);
  const struct {
    tr_param_fn fn;
    int row;
    const char *answer;  // nullptr: the value stays untouched
  } cases[] = {
      {dev_ARP_IP, 1, "192.168.1.10\n"},
      {dev_ARP_IP, 2, "10.0.0.1\n"},
      {dev_ARP_IP, 3, "192.168.1.13\n"},
      {dev_ARP_IP, 4, nullptr},
      {dev_ARP_IP, 0, nullptr},
      {dev_ARP_IP, -1, nullptr},
      {dev_ARP_MAC, 2, "00:aa:bb:cc:dd:ee\n"},
      {dev_ARP_MAC, 3, "00:11:22:33:44:88\n"},
      {dev_ARP_Interface, 1, "br0\n"},
      {dev_ARP_Interface, 2, "eth1\n"},
      {dev_ARP_Interface, 4, nullptr},
  };
  for (const auto &c : cases) {
    auto a = get(c.fn, {c.row});
    EXPECT_EQ(a.rc, 0) << c.row;
    if (c.answer) {
      EXPECT_EQ(a.text, c.answer) << c.row;
    } else {
      EXPECT_TRUE(a.untouched) << c.row;
    }
    EXPECT_FALSE(a.overrun);
  }
  EXPECT_EQ(read_file("/tmp/tr98_ipv4_arp_mac"), "00:11:22:33:44:55\n00:aa:bb:cc:dd:ee\n00:11:22:33:44:88\n");
}

TEST_F(Arp, Ipv6TableUsesItsOwnFiles) {
  fake_output("ip",
              "fe80::1 dev br0 lladdr 00:11:22:33:44:55 router REACHABLE\n"
              "2001:db8::7 dev eth1 lladdr 00:11:22:33:44:99 DELAY\n"
              "2001:db8::8 dev usb0 lladdr 02:50:f4:00:00:01 REACHABLE\n");
  ASSERT_EQ(get(dev_ARPipv6).rc, 0);
  EXPECT_EQ(calls_of("ip")[0].args, (std::vector<std::string>{"-6", "neigh", "show"}));
  EXPECT_FALSE(exists("/tmp/tr98_ipv4_arp_reach"));
  // The DELAY line is filtered out, so the third neighbour becomes row 2.
  EXPECT_EQ(get(dev_ARPipv6_IP, {2}).text, "2001:db8::8\n");
  EXPECT_EQ(get(dev_ARPipv6_MAC, {1}).text, "00:11:22:33:44:55\n");
  EXPECT_EQ(get(dev_ARPipv6_Interface, {2}).text, "usb0\n");
  EXPECT_TRUE(get(dev_ARPipv6_IP, {3}).untouched);
  EXPECT_TRUE(get(dev_ARP_IP, {1}).untouched);  // the IPv4 table is still empty
}

TEST_F(Arp, ColumnsBeforeARefreshOrAfterAnEmptyOne) {
  for (auto fn : {dev_ARP_IP, dev_ARP_MAC, dev_ARPipv6_Interface}) {
    auto a = get(fn, {1});
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
  }
  fake_output("ip", kNeigh4);
  ASSERT_EQ(get(dev_ARP).rc, 0);
  ASSERT_EQ(get(dev_ARP_IP, {1}).text, "192.168.1.10\n");
  // The next refresh finds nobody reachable: the old rows are gone.
  fake_output("ip", "192.168.1.11 dev br0 lladdr 00:11:22:33:44:66 STALE\n");
  ASSERT_EQ(get(dev_ARP).rc, 0);
  // An empty result has to remove the file, or row 1 would still name a host that is no longer
  // reachable.
  EXPECT_FALSE(exists("/tmp/tr98_ipv4_arp_reach"));
  EXPECT_TRUE(get(dev_ARP_IP, {1}).untouched);
}

TEST_F(Arp, NeighbourLinesNeverReachAShell) {
  std::string marker = path("/tmp/injected");
  // Were this line run by a shell, the $(...) or the backtick part would create the marker file.
  // Words split at blanks, so the fifth one is 'x$(touch and is answered as it stands.
  std::string line = "192.168.1.66 dev br0 lladdr 'x$(touch " + marker + ")' `touch " + marker + "` REACHABLE";
  fake_output("ip", line + "\n");
  ASSERT_EQ(get(dev_ARP).rc, 0);
  EXPECT_EQ(read_file("/tmp/tr98_ipv4_arp_reach"), line + "\n");
  EXPECT_FALSE(exists("/tmp/injected"));
  EXPECT_EQ(get(dev_ARP_MAC, {1}).text, "'x$(touch\n");
}

TEST_F(Arp, SetsAreRefused) {
  for (auto fn : {dev_ARP, dev_ARPipv6, dev_ARP_IP, dev_ARP_MAC, dev_ARP_Interface, dev_ARPipv6_IP, dev_ARPipv6_MAC,
                  dev_ARPipv6_Interface})
    EXPECT_EQ(set_text(fn, "x", {1}), -1);
  // A refused set must not start a refresh either.
  EXPECT_TRUE(calls().empty());
}

}  // namespace
