#include <sys/stat.h>

#include <climits>
#include <string>
#include <vector>

#include "lan_test.h"
#include "tr069/exports.h"

namespace {

using namespace lan_test;

using Reads = std::vector<std::vector<unsigned>>;
using Writes = std::vector<Write>;

constexpr const char *kListing = "/etc/Tessarine/tr98_route_ip";
constexpr unsigned kApplyRouting = 0x80130002;
constexpr unsigned kMultiWan = 0x30000c, kActiveWan = 0x300016, kWanKind = 0x10023;

class Layer3Forwarding : public Lan {
 protected:
  void multi_wan() const { seed_int(kMultiWan, 1); }
};

// A `route` listing: the two header lines, then one line per destination.
std::string listing(const std::vector<std::string> &destinations) {
  std::string s =
      "Kernel IP routing table\n"
      "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface\n";
  for (const auto &d : destinations) s += d + " 0.0.0.0 255.255.255.0 U 0 0 0 br0\n";
  return s;
}

TEST_F(Layer3Forwarding, RouteCountFromTheListing) {
  const std::string d15(15, '1'), d16(16, '2'), d30(30, '3'), d31(31, '4');
  struct {
    const char *name;
    std::string out;
    int count;
  } cases[] = {
      {"four routes", listing({"default", "10.0.0.0", "192.168.1.0", "*"}), 4},
      // Fewer than three counted lines keep the header lines in the count.
      {"no routes", listing({}), 2},
      {"one header line", "Kernel IP routing table\n", 1},
      {"nothing", "", 0},
      {"blank lines", "\n\n\n\n", 0},
      // 15 characters fill the buffer; the lone line end after them counts nothing.
      {"15 characters", listing({d15}), 1},
      {"16 characters", listing({d16}), 2},
      {"30 characters", listing({d30}), 2},
      {"31 characters", listing({d31}), 3},
      {"one character and its line end", "a\nb\nc\nd\n", 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fake_output("route", c.out);
    clear_calls();
    EXPECT_EQ(get_route_entries(), c.count);
    auto calls = calls_of("route");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].args.empty());
  }
  // The listing keeps the first column, for the vendor routing table.
  fake_output("route", listing({"default", "10.0.0.0"}));
  EXPECT_EQ(get_route_entries(), 2);
  EXPECT_EQ(read_file(kListing), "Kernel\nDestination\ndefault\n10.0.0.0\n");
  EXPECT_TRUE(journal().empty());
}

TEST_F(Layer3Forwarding, RouteCountWithoutAListingFileIsZero) {
  fake_output("route", listing({"default", "10.0.0.0", "10.1.0.0"}));
  ASSERT_EQ(mkdir(path(kListing).c_str(), 0755), 0);
  EXPECT_EQ(get_route_entries(), 0);
  EXPECT_EQ(get(dev_Layer3_ForwardNumberOfEntries).value, 0);
}

TEST_F(Layer3Forwarding, ForwardNumberOfEntriesAnswersTheCount) {
  fake_output("route", listing({"default", "10.0.0.0", "192.168.1.0"}));
  auto a = get(dev_Layer3_ForwardNumberOfEntries);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.value, 3);
  clear_calls();
  EXPECT_EQ(set_int(dev_Layer3_ForwardNumberOfEntries, 9), -1);
  EXPECT_TRUE(calls().empty());
}

// Rows follow the Forwarding instances 1 to 9: column base + i.
TEST_F(Layer3Forwarding, RowColumnsAndTheirInstanceBounds) {
  struct {
    const char *name;
    tr_param_fn fn;
    unsigned column;  // the item of instance 0
    bool text;
    bool writable;
  } columns[] = {
      {"Enable", dev_Forwarding_Enable, 0x130fff, false, true},
      {"Status", dev_Forwarding_Status, 0x130fff, true, false},
      {"StaticRoute", dev_Forwarding_StaticRoute, 0x130fff, false, false},
      {"DestIPAddress", dev_Forwarding_DestIPAddress, 0x1310ff, true, true},
      {"DestSubnetMask", dev_Forwarding_DestSubnetMask, 0x1311ff, true, true},
      {"GatewayIPAddress", dev_Forwarding_GatewayIPAddress, 0x1312ff, true, true},
      {"ForwardingMetric", dev_Forwarding_ForwardingMetric, 0x1313ff, false, true},
  };
  for (const auto &c : columns) {
    SCOPED_TRACE(c.name);
    for (int i : {1, 9}) {
      SCOPED_TRACE(i);
      clear_journal();
      get(c.fn, {i});
      EXPECT_EQ(store_reads(), (Reads{{c.column + i, 4, 1}}));
      clear_journal();
      int rc = c.text ? set_text(c.fn, "1.2.3.4", {i}) : set_int(c.fn, 1, {i});
      EXPECT_EQ(rc, c.writable ? 0 : -1);
      auto w = store_writes();
      if (c.writable) {
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].csid, c.column + i);
        EXPECT_EQ(w[1], int_write(kApplyRouting, 1, 0));
      } else {
        EXPECT_TRUE(journal().empty());
      }
    }
    for (int i : {0, -1, 10, INT_MIN}) {
      SCOPED_TRACE(i);
      clear_journal();
      auto a = get(c.fn, {i});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(c.text ? set_text(c.fn, "1.2.3.4", {i}) : set_int(c.fn, 1, {i}), -1);
      EXPECT_TRUE(journal().empty());
    }
  }
}

TEST_F(Layer3Forwarding, EnableStatusAndStaticRoute) {
  EXPECT_EQ(set_int(dev_Forwarding_Enable, 1, {2}), 0);
  EXPECT_EQ(store_writes(), (Writes{int_write(0x131001, 1, 0), int_write(kApplyRouting, 1, 0)}));
  struct {
    int stored;
    const char *status;  // nullptr: untouched
  } cases[] = {{0, "Disabled"}, {1, "Enabled"}, {2, nullptr}, {-1, nullptr}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    seed_int(0x131001, c.stored);
    auto a = get(dev_Forwarding_Status, {2});
    EXPECT_EQ(a.rc, 0);
    if (c.status) EXPECT_EQ(a.text, c.status);
    else EXPECT_TRUE(a.untouched);
    EXPECT_EQ(get(dev_Forwarding_StaticRoute, {2}).value, c.stored);
    EXPECT_EQ(get(dev_Forwarding_Enable, {2}).value, c.stored);
  }
}

TEST_F(Layer3Forwarding, AddressColumns) {
  struct {
    const char *text;
    std::string bytes;
    int code;
    const char *answer;
  } cases[] = {
      {"10.1.2.3", {10, 1, 2, 3}, 0, "10.1.2.3"},
      {"255.255.255.0", {'\xff', '\xff', '\xff', 0}, 0, "255.255.255.0"},
      {"", {0, 0, 0, 0}, 1, "0.0.0.0"},
      {"abc", {0, 0, 0, 0}, 0, "0.0.0.0"},
      {"1.2.3", {0, 0, 0, 0}, 0, "0.0.0.0"},
      {"1.2.3.256", {0, 0, 0, 0}, 0, "0.0.0.0"},
  };
  EXPECT_EQ(get(dev_Forwarding_GatewayIPAddress, {3}).text, "0.0.0.0");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(dev_Forwarding_GatewayIPAddress, c.text, {3}), 0);
    EXPECT_EQ(store_writes(), (Writes{bytes_write(0x131302, c.bytes, c.code), int_write(kApplyRouting, 1, 0)}));
    EXPECT_EQ(get(dev_Forwarding_GatewayIPAddress, {3}).text, c.answer);
  }
}

TEST_F(Layer3Forwarding, MetricZeroIsMinusOne) {
  struct {
    int value, stored;
  } cases[] = {{-1, 0}, {5, 5}, {0, 0}, {-7, -7}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    clear_journal();
    EXPECT_EQ(set_int(dev_Forwarding_ForwardingMetric, c.value, {1}), 0);
    EXPECT_EQ(store_writes(), (Writes{int_write(0x131400, c.stored, 1), int_write(kApplyRouting, 1, 0)}));
    EXPECT_EQ(get(dev_Forwarding_ForwardingMetric, {1}).value, c.stored == 0 ? -1 : c.stored);
  }
}

TEST_F(Layer3Forwarding, InterfaceSetOnAMultiWanRouter) {
  struct {
    const char *name;
    int wan;
    const char *text;
    int current;     // physical type of the WAN, -100: unset
    unsigned enabled;  // an enable item that holds 1 already, 0: none
    Writes writes;
  } cases[] = {
      {"Ethernet2 onto WAN 2", 2, "Ethernet2", -100, 0,
       {int_write(kActiveWan, 1, 1), int_write(0x10100, 1, 1), int_write(0x80010180, 1, 0), int_write(0x10601, 1, 1)}},
      {"Ethernet2 already enabled", 2, "Ethernet2", -100, 0x10100, {int_write(kActiveWan, 1, 1)}},
      {"DSL onto WAN 1", 1, "DSL", 99, 0,
       {int_write(kActiveWan, 0, 1), int_write(0x10105, 1, 1), int_write(0x80010185, 1, 0), int_write(0x80410001, 1, 0),
        int_write(0x10600, 6, 1)}},
      {"3G onto WAN 3", 3, "3G", 1, 0,
       {int_write(kActiveWan, 2, 1), int_write(0x1010d, 1, 1), int_write(0x8001018d, 1, 0), int_write(0x801e0c00, 1, 0),
        int_write(0x10602, 14, 1)}},
      {"Ethernet onto WAN 1", 1, "Ethernet", 1, 0,
       {int_write(kActiveWan, 0, 1), int_write(0x10083, 1, 1), int_write(0x80010009, 1, 0), int_write(0x10600, 99, 1)}},
      {"Ethernet1 where WAN 2 is on it", 2, "Ethernet1", 99, 0, {int_write(kActiveWan, 1, 1)}},
      {"unknown text", 1, "Fiber", 99, 0, {int_write(kActiveWan, 0, 1)}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    multi_wan();
    if (c.current != -100) seed_int(0x10600 + c.wan - 1, c.current, 1);
    if (c.enabled) seed_int(c.enabled, 1, 1);
    clear_journal();
    EXPECT_EQ(set_text(dev_Forwarding_Interface, c.text, {c.wan}), 0);
    EXPECT_EQ(store_writes(), c.writes);
  }
  // A later get for WAN 2 answers the new interface.
  fresh_store();
  multi_wan();
  ASSERT_EQ(set_text(dev_Forwarding_Interface, "Ethernet2", {2}), 0);
  EXPECT_EQ(get(dev_Forwarding_Interface, {2}).text, "Ethernet");
}

// Only WANs 1 to 3 exist: another instance would make every TR-098 WAN
// handler address no WAN.
TEST_F(Layer3Forwarding, InterfaceOnAMultiWanRouterRefusesOtherWans) {
  multi_wan();
  for (int wan : {0, 4, -1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(wan);
    clear_journal();
    EXPECT_EQ(set_text(dev_Forwarding_Interface, "DSL", {wan}), -1);
    auto a = get(dev_Forwarding_Interface, {wan});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
    EXPECT_TRUE(store_writes().empty());
    EXPECT_EQ(store_reads(), (Reads{{kMultiWan, 4, 1}, {kMultiWan, 4, 1}}));
  }
}

TEST_F(Layer3Forwarding, InterfaceGetOnAMultiWanRouter) {
  multi_wan();
  struct {
    int type;
    const char *text;  // nullptr: untouched
  } cases[] = {{6, "DSL"},      {13, "DSL"}, {99, "Ethernet"}, {1, "Ethernet"}, {5, "Ethernet"},
               {14, "3G"},      {16, "3G"},  {0, nullptr},     {17, nullptr},   {98, nullptr}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.type);
    seed_int(0x10602, c.type, 1);
    clear_journal();
    auto a = get(dev_Forwarding_Interface, {3});
    EXPECT_EQ(a.rc, 0);
    if (c.text) EXPECT_EQ(a.text, c.text);
    else EXPECT_TRUE(a.untouched);
    EXPECT_EQ(store_reads(), (Reads{{kMultiWan, 4, 1}, {0x10602, 4, 1}}));
  }
}

// The single-WAN model keeps one WAN kind and uses no instance.
TEST_F(Layer3Forwarding, InterfaceOnASingleWanRouter) {
  struct {
    const char *text;
    int kind;  // -1: nothing stored
  } sets[] = {{"DSL", 0}, {"Ethernet", 1}, {"3G", 2}, {"Ethernet1", -1}, {"Ethernet2", -1}, {"dsl", -1}};
  for (const auto &c : sets) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(dev_Forwarding_Interface, c.text, {7}), 0);
    EXPECT_EQ(store_writes(), c.kind < 0 ? Writes{} : Writes{int_write(kWanKind, c.kind, 1)});
  }
  const char *texts[] = {"DSL", "Ethernet", "3G"};
  for (int kind = 0; kind < 3; ++kind) {
    seed_int(kWanKind, kind);
    EXPECT_EQ(get(dev_Forwarding_Interface, {0}).text, texts[kind]);
  }
  seed_int(kWanKind, 3);
  auto a = get(dev_Forwarding_Interface, {1});
  EXPECT_EQ(a.rc, 0);
  EXPECT_TRUE(a.untouched);
}

TEST_F(Layer3Forwarding, SourceAddressOfTheActiveWanOnAMultiWanRouter) {
  struct {
    const char *name;
    int active;        // -100: unset
    int type;          // physical type of that WAN, -100: unset
    unsigned conn_item;
    int conn_type;
    unsigned item;     // 0: no address for this connection type
    unsigned apply;
  } cases[] = {
      {"unset type is the primary WAN", 0, -100, 0x10003, 96, 0x50600, 0x80010009},
      {"primary L2TP", 0, 99, 0x10003, 128, 0x60600, 0x80010009},
      {"type 0 is the primary WAN", 1, 0, 0x10003, 96, 0x50600, 0x80010009},
      {"Ethernet 2 PPTP", 1, 1, 0x10120, 96, 0x50601, 0x80010180},
      {"cellular L2TP", 2, 14, 0x10120, 128, 0x62600, 0x8001018d},
      {"DSL dynamic IP", 1, 6, 0x10120, 0, 0, 0x80010185},
      {"no active WAN", -100, -100, 0x10003, 96, 0x50600, 0x80010009},
      {"active WAN past the third", 3, 6, 0x10003, 128, 0x60600, 0x80010009},
      {"negative active WAN", -1, 6, 0x10003, 96, 0x50600, 0x80010009},
      // The bound comes before any arithmetic on the stored number.
      {"largest stored active WAN", INT_MAX, 6, 0x10003, 96, 0x50600, 0x80010009},
      {"smallest stored active WAN", INT_MIN, 6, 0x10003, 128, 0x60600, 0x80010009},
  };
  const std::string long_text = "vpn.example.net.a-very-long-name";  // 32 characters
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    multi_wan();
    if (c.active != -100) seed_int(kActiveWan, c.active);
    if (c.type != -100 && c.active >= 0 && c.active <= 2) seed_int(0x10600 + c.active, c.type);
    if (c.type != -100 && (c.active < 0 || c.active > 2)) {
      seed_int(0x10600, c.type);
      seed_int(0x10602, c.type);
    }
    seed_int(c.conn_item, c.conn_type);
    clear_journal();
    EXPECT_EQ(set_text(dev_Forwarding_SourceIPAddress, long_text), 0);
    Writes want;
    if (c.item) want.push_back(text_write(c.item, long_text.substr(0, 17), 0));
    want.push_back(int_write(c.apply, 1, 0));
    EXPECT_EQ(store_writes(), want);
    clear_journal();
    auto a = get(dev_Forwarding_SourceIPAddress, {5});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.item ? long_text.substr(0, 17) : "");
    if (c.item) {
      EXPECT_EQ(store_reads().back(), (std::vector<unsigned>{c.item, 18, 0}));
    }
  }
}

// A stored physical type that names no interface would raise another
// table's item as its apply flag.
TEST_F(Layer3Forwarding, SourceAddressRefusesAnUnknownPhysicalType) {
  multi_wan();
  seed_int(kActiveWan, 1);
  seed_int(0x10120, 96);
  seed_text(0x50601, "10.9.8.7", 0);
  for (int type : {17, 98, 100, -1}) {
    SCOPED_TRACE(type);
    seed_int(0x10601, type);
    clear_journal();
    EXPECT_EQ(set_text(dev_Forwarding_SourceIPAddress, "1.1.1.1"), -1);
    EXPECT_TRUE(store_writes().empty());
    EXPECT_EQ(get(dev_Forwarding_SourceIPAddress).text, "10.9.8.7");
  }
}

TEST_F(Layer3Forwarding, SourceAddressOnASingleWanRouter) {
  seed_text(0x50600, "pptp.example.net", 0);
  seed_int(0x10003, 96);
  clear_journal();
  auto a = get(dev_Forwarding_SourceIPAddress);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
  EXPECT_EQ(store_reads(), (Reads{{kMultiWan, 4, 1}, {kActiveWan, 4, 1}}));
  struct {
    int kind, conn;
    unsigned item;  // 0: nothing stored
  } cases[] = {{1, 96, 0x50600}, {1, 128, 0x60600}, {1, 64, 0}, {0, 96, 0}, {2, 128, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.conn);
    seed_int(kWanKind, c.kind);
    seed_int(0x10003, c.conn);
    clear_journal();
    EXPECT_EQ(set_text(dev_Forwarding_SourceIPAddress, "198.51.100.77"), 0);
    EXPECT_EQ(store_writes(), c.item ? Writes{text_write(c.item, "198.51.100.77", 0)} : Writes{});
  }
}

TEST_F(Layer3Forwarding, FixedAnswers) {
  expect_constants(*this, {{"dev_Layer3_DefaultConnectionService", 0, "", 0},
                           {"dev_Forwarding_Type", 0, "Host", 0},
                           {"dev_Forwarding_SourceSubnetMask", 0, "", 0},
                           {"dev_Forwarding_ForwardingPolicy", -1, nullptr, 0},
                           {"dev_Forwarding_MTU", 1492, nullptr, 0}});
}

}  // namespace
