// WANDevice count and WANCommonInterfaceConfig.
#include <string>
#include <vector>

#include "wan_test.h"
#include "tr069/exports.h"

namespace {

using wan_test::int_write;
using wan_test::Wan;
using wan_test::Write;

// Calls the WANDevice and WANCommonInterfaceConfig handlers directly and checks the return code,
// the answered value or text, and the traffic with the item store. The table tests begin a case on
// a fresh store where leftovers would matter, seed the items a handler may read, then call it
// through get or set_int. Where accesses are checked, clear_journal() runs after seeding, so the
// journal compared holds what the handler did. An answer marked untouched means the handler
// returned without storing a value, which is mostly paired with return code 0. The traffic totals
// also need a written /proc/net/dev, which the last part of that test removes.
class CommonInterface : public Wan {};

constexpr unsigned kWanKind = 0x10023, kMultiWan = 0x30000c, kActiveWan = 0x300016, kType1 = 0x10600;

TEST_F(CommonInterface, WanCountAndReadOnlySetsRefused) {
  totalwan = 3;
  EXPECT_EQ(get(dev_WAN_WANnum).value, 3);
  // These handlers refuse a set with -1 before touching the store: the journal is cleared ahead of
  // the loop and must still be empty after it, so not even a read may come first.
  tr_param_fn read_only[] = {dev_WAN_WANnum,
                             dev_WANCommon_If_WANAccessType,
                             dev_WANCommon_If_Layer1UpstreamMaxBitRate,
                             dev_WANCommon_If_Layer1DownstreamMaxBitRate,
                             dev_WANCommon_If_PhysicalLinkStatus,
                             dev_WANCommon_If_WANAccessProvider,
                             dev_WANCommon_If_TotalBytesSent,
                             dev_WANCommon_If_TotalBytesReceived,
                             dev_WANCommon_If_TotalPacketsSent,
                             dev_WANCommon_If_TotalPacketsReceived,
                             dev_WANCommon_If_MaximumActiveConnections,
                             dev_WANCommon_If_NumberOfActiveConnections,
                             dev_WANCommon_If_DeviceContainer,
                             dev_WANCommon_If_ServiceID};
  clear_journal();
  for (auto fn : read_only) EXPECT_EQ(set_int(fn, 1, {1, 1}), -1);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(get(dev_WANCommon_If_PhysicalLinkStatus).text, "Up");
}

TEST_F(CommonInterface, EnabledForInternetFollowsTheWanKind) {
  struct Case {
    int kind;
    // -1 stands for untouched, which kinds 3 and -1 give.
    int answer;                // kept: the value is left untouched
    std::vector<Write> set_writes;
  } cases[] = {
      {0, 7, {int_write(0x410101, 1, 0)}},
      {1, 1, {}},
      {2, 9, {int_write(0x10011, 1, 0)}},
      {3, -1, {}},
      {-1, -1, {}},
  };
  // Kind 0 answers from 0x410101 and kind 2 from 0x10011, while kind 1 answers a fixed 1. Both
  // items are seeded in every case with different values (7 and 9), so reading the wrong one
  // shows.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kind);
    fresh_store();
    seed_int(kWanKind, c.kind);
    seed_int(0x410101, 7);
    seed_int(0x10011, 9);
    clear_journal();
    auto a = get(dev_WANCommon_If_EnabledForInternet);
    EXPECT_EQ(a.rc, 0);
    if (c.answer < 0) EXPECT_TRUE(a.untouched);
    else EXPECT_EQ(a.value, c.answer);
    EXPECT_EQ(set_int(dev_WANCommon_If_EnabledForInternet, 1), 0);
    // The journal still includes the get made above, so this also proves that the get writes
    // nothing. A set returns 0 even for the kinds where it has no item to write.
    EXPECT_EQ(store_writes(), c.set_writes);
  }
}

TEST_F(CommonInterface, AccessTypeByActiveTypeOrKind) {
  struct Case {
    // With multi 1 the type decides and kind 9 is a value that would match nothing; with multi 0
    // the kind decides and type 6 must be ignored. So {0, 6, 1} gives "Ethernet" although type 6
    // alone means "DSL".
    int multi, type, kind;
    const char *answer;  // nullptr: untouched
  } cases[] = {
      {1, 6, 9, "DSL"},       {1, 13, 9, "DSL"},     {1, 0, 9, "Ethernet"}, {1, 99, 9, "Ethernet"},
      {1, 5, 9, "Ethernet"},  {1, 15, 9, "LTE"},     {1, 14, 9, "LTE"},     {1, 17, 9, nullptr},
      {1, -3, 9, nullptr},    {0, 6, 0, "DSL"},      {0, 6, 1, "Ethernet"}, {0, 6, 2, "LTE"},
      {0, 6, 3, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.multi << " " << c.type << " " << c.kind);
    fresh_store();
    seed_int(kMultiWan, c.multi);
    seed_int(kActiveWan, 1);
    // The type is looked up through the active WAN number: active 1 reads 0x10600 + 1.
    seed_int(kType1 + 1, c.type);
    seed_int(kWanKind, c.kind);
    auto a = get(dev_WANCommon_If_WANAccessType);
    EXPECT_EQ(a.rc, 0);
    if (c.answer) EXPECT_EQ(a.text, c.answer);
    else EXPECT_TRUE(a.untouched);
  }
}

// Upstream of device i is item 0x120001 + i and downstream is the one after it. Device 2 upstream
// is therefore 0x120003, the same item as device 1 downstream, and both answer 2000.
TEST_F(CommonInterface, LineRatesOverlapBetweenDevices) {
  seed_int(0x120002, 1000);
  seed_int(0x120003, 2000);
  seed_int(0x120004, 3000);
  EXPECT_EQ(get(dev_WANCommon_If_Layer1UpstreamMaxBitRate, {1}).value, 1000);
  EXPECT_EQ(get(dev_WANCommon_If_Layer1DownstreamMaxBitRate, {1}).value, 2000);
  EXPECT_EQ(get(dev_WANCommon_If_Layer1UpstreamMaxBitRate, {2}).value, 2000);
  EXPECT_EQ(get(dev_WANCommon_If_Layer1DownstreamMaxBitRate, {2}).value, 3000);
  for (int i : {0, -1, 0x10000}) {
    auto a = get(dev_WANCommon_If_Layer1UpstreamMaxBitRate, {i});
    EXPECT_EQ(a.rc, -1) << i;
    EXPECT_TRUE(a.untouched) << i;
  }
}

TEST_F(CommonInterface, AccessProviderIsTheManufacturerExceptOnTheBrandedModel) {
  // The manufacturer text stays in place for both gets, so the changed second answer comes from
  // the model text at 0x80300102 alone.
  seed_text(0x80300100, "Tessarine Networks");
  seed_text(0x80300102, "RJW382TX_B17");
  EXPECT_EQ(get(dev_WANCommon_If_WANAccessProvider).text, "Tessarine Networks");
  seed_text(0x80300102, "KZP7-QAV4");
  EXPECT_EQ(get(dev_WANCommon_If_WANAccessProvider).text, "Brill-Omak");
  // Each matching read overwrites the flag, so it reports the last read of the model item, which
  // must use length 128 and code 4.
  bool code4 = false;
  for (const auto &op : journal())
    if (op.op == "read" && op.csid == 0x80300102) code4 = op.len == 128 && op.code == 4;
  EXPECT_TRUE(code4);
}

TEST_F(CommonInterface, TotalsComeFromTheTr069WanInterfaceLine) {
  // After two header lines, a line has receive bytes and packets as fields one and two and
  // transmit bytes and packets as fields nine and ten. For eth1 that makes 10 and 20 received, 30
  // and 40 sent.
  write_file("/proc/net/dev",
             "h1\nh2\n"
             "  eth0: 1 2 0 0 0 0 0 0 3 4 0 0 0 0 0 0\n"
             "  eth1: 10 20 0 0 0 0 0 0 30 40 0 0 0 0 0 0\n"
             "  ppp0: 5000000000 6 0 0 0 0 0 0 7 8 0 0 0 0 0 0\n");
  struct Case {
    int tr069_type;  // -1: unset
    // Type 6 takes the interface name from 0x80010195; an unset type and type 99 both take it from
    // 0x8001000b.
    unsigned ifname_item;
    const char *ifname;
    // Counters are reduced to 32 bits: 5000000000 - 4294967296 = 705032704 for the bytes received
    // on ppp0.
    unsigned bytes_sent, bytes_received, packets_sent, packets_received;
  } cases[] = {
      {-1, 0x8001000b, "eth1", 30, 10, 40, 20},
      {6, 0x80010195, "eth0", 3, 1, 4, 2},
      {99, 0x8001000b, "ppp0", 7, 705032704, 8, 6},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ifname);
    fresh_store();
    if (c.tr069_type >= 0) seed_int(0x300028, c.tr069_type);
    seed_text(c.ifname_item, c.ifname);
    EXPECT_EQ(static_cast<unsigned>(get(dev_WANCommon_If_TotalBytesSent).value), c.bytes_sent);
    EXPECT_EQ(static_cast<unsigned>(get(dev_WANCommon_If_TotalBytesReceived).value), c.bytes_received);
    EXPECT_EQ(static_cast<unsigned>(get(dev_WANCommon_If_TotalPacketsSent).value), c.packets_sent);
    EXPECT_EQ(static_cast<unsigned>(get(dev_WANCommon_If_TotalPacketsReceived).value), c.packets_received);
  }
  // No line for the interface, or no interface name: untouched, return 0.
  for (const char *name : {"wlan0", ""}) {
    fresh_store();
    seed_text(0x8001000b, name);
    auto a = get(dev_WANCommon_If_TotalBytesSent);
    EXPECT_EQ(a.rc, 0) << name;
    EXPECT_TRUE(a.untouched) << name;
  }
  std::remove(path("/proc/net/dev").c_str());
  // The loop above left an empty name here. A valid one is needed so that the missing file is the
  // only reason for the untouched answer.
  seed_text(0x8001000b, "eth0");
  testing::internal::CaptureStderr();
  auto a = get(dev_WANCommon_If_TotalPacketsReceived);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "failed to open\n");
  EXPECT_EQ(a.rc, 0);
  EXPECT_TRUE(a.untouched);
}

TEST_F(CommonInterface, ActiveConnections) {
  struct Case {
    int code;
    int answer;  // -1: untouched
  } max_cases[] = {{0, 10}, {1, 8}, {2, -1}};
  for (const auto &c : max_cases) {
    seed_int(0x10084, c.code);
    auto a = get(dev_WANCommon_If_MaximumActiveConnections);
    EXPECT_EQ(a.rc, 0);
    if (c.answer < 0) EXPECT_TRUE(a.untouched);
    else EXPECT_EQ(a.value, c.answer);
  }
  EXPECT_EQ(get(dev_WANCommon_If_NumberOfActiveConnections).value, 0);
  // Nonzero slots are counted, not summed: 1, -4 and 2 count, 0 does not, giving 3. Slot
  // 0x8001016f is still inside the range.
  seed_int(0x80010160, 1);
  seed_int(0x80010165, -4);
  seed_int(0x8001016f, 2);
  seed_int(0x80010168, 0);
  seed_int(0x80010170, 1);  // past the last slot
  EXPECT_EQ(get(dev_WANCommon_If_NumberOfActiveConnections).value, 3);
}

TEST_F(CommonInterface, ContainerAndServicePaths) {
  EXPECT_EQ(get(dev_WANCommon_If_DeviceContainer, {1, 2}).text, "InternetGatewayDevice.WANDevice.1.WANConnectionDevice.2");
  struct Case {
    // Types 64, 80 and 96 select the PPP path. 128 is larger than all of them yet selects the IP
    // path, so the choice is not a simple threshold.
    int type;
    const char *suffix;
  } cases[] = {{128, ".WANIPConnection.1"}, {64, ".WANPPPConnection.1"}, {80, ".WANPPPConnection.1"},
               {96, ".WANPPPConnection.1"}, {0, ".WANIPConnection.1"},  {32, ".WANIPConnection.1"}};
  for (const auto &c : cases) {
    seed_int(0x10003, c.type);
    EXPECT_EQ(get(dev_WANCommon_If_ServiceID, {1, 2}).text,
              std::string("InternetGatewayDevice.WANDevice.1.WANConnectionDevice.2") + c.suffix)
        << c.type;
  }
  // The multi-WAN rows play no part.
  seed_int(kMultiWan, 1);
  // The row type 64 would give a PPP path and the primary type 128 an IP path, so the answer shows
  // which one was read.
  seed_int(0x10120, 64);
  seed_int(0x10003, 128);
  EXPECT_EQ(get(dev_WANCommon_If_ServiceID, {3, 1}).text,
            "InternetGatewayDevice.WANDevice.3.WANConnectionDevice.1.WANIPConnection.1");
}

}  // namespace
