// The WiFi virtual-AP status table of both modules: rows against their row
// counters, the code tables through every name set, counters after their
// refresh, rows outside 1..8, and sets.
#include <cstdint>
#include <string>

#include "status_test.h"

namespace {

using status_test::Status;

// The handlers of one column in the three name sets and the two getters.
struct Column {
  tr_param_fn set24, set5, wifione;
  int (*getter_one)(char *, int);
  int (*getter_two)(char *, int);
};
// Pastes the names of one column in the order of the struct's fields. The prefix reaches only the
// three handlers: COLUMN(dev, SSID) gives dev_24_SSID, dev_5_SSID and dev_wifione_SSID, then
// get_wifione_SSID and get_wifitwo_SSID.
#define COLUMN(prefix, name) \
  {prefix##_24_##name, prefix##_5_##name, prefix##_wifione_##name, get_wifione_##name, get_wifitwo_##name}
const Column kOpMode = COLUMN(dev, OpMode);
const Column kWiFiSystem = COLUMN(dev, WiFiSystem);
const Column kAuth = COLUMN(dev, AuthSecurity);
const Column kSsid = COLUMN(dev, SSID);
const Column kEnable = COLUMN(devorvo, WiFiEnable);
const Column kReceived = COLUMN(devorvo, ReceivedPackets);
const Column kTransmitted = COLUMN(devorvo, TransmittedPackets);
const Column kTextColumns[] = {COLUMN(devorvo, wifiOpBand), kOpMode,           kSsid,
                               COLUMN(dev, Channel),        kWiFiSystem,       kAuth,
                               COLUMN(dev, MACAddress)};
const Column kIntColumns[] = {kEnable, kReceived, kTransmitted};

class WifiVaps : public Status {
 public:
  // Module one's group 0x19 or module two's 0x44.
  static unsigned item(unsigned group, unsigned low) { return group << 16 | low; }
  // Same layout as item() with the top bit set: runtime(0x19, 0x8021) is 0x80198021, the received
  // counter of row 2.
  static unsigned runtime(unsigned group, unsigned low) { return 0x80000000u | group << 16 | low; }
  // Fills row 1 of one module. Per-row items sit at their field's base plus row - 1, so row 1 uses
  // the base itself and row 3's enable is 0x0102. The items 0x0001, 0x0008 and 0x0c00 belong to
  // the module and not to a row, so changing one shows in other rows too.
  void seed_vap1(unsigned group) const {
    seed_int(item(group, 0x0001), 1);
    seed_int(item(group, 0x0100), 1);
    seed_int(item(group, 0x0008), 0);
    seed_text(item(group, 0x0400), "Office");
    seed_int(item(group, 0x0200), 0);
    seed_int(item(group, 0x0c00), 9);
    seed_int(item(group, 0x1300), 5);
    const std::uint8_t mac[6] = {0x00, 0x11, 0x22, 0xaa, 0xbb, 0xcc};
    seed_bytes(runtime(group, 0x8000), mac, 6);
    seed_int(runtime(group, 0x8020), 120);
    seed_int(runtime(group, 0x8030), 340);
  }
  // Also checks the return code, so callers can compare the value alone.
  int int_of(tr_param_fn fn, int row) const {
    const auto a = get(fn, {row});
    EXPECT_EQ(a.rc, 0);
    return a.value;
  }
};

TEST_F(WifiVaps, RowsOfBothModules) {
  EXPECT_EQ(text(devorvo_r_vapnames),
            "OpBand@c$VAPID@c$WiFiEnable@c$OpMode@c$SSID@c$Channel@c$WiFiSystem@c$AuthSecurity@c$MACAddress@c$"
            "ReceivedPackets@c$TransmittedPackets");
  seed_vap1(0x19);
  seed_int(0x190012, 0, 2);
  seed_vap1(0x44);
  seed_int(0x440012, 1, 2);
  // The values handlers answer a row only up to its module's counter. At 8 the whole table is
  // open; at 7 row 8 would come back empty.
  vap1total = 8;
  vap2total = 8;
  EXPECT_EQ(text(devorvo_r_one_vapvalues, {1}),
            "2.4G@c$VAP-1@c$1@c$AP Router Mode@c$Office@c$Auto@c$b/g/n Mixed@c$WPA2-PSK@c$00:11:22:AA:BB:CC@c$120@c$340");
  EXPECT_EQ(text(devorvo_r_two_vapvalues, {1}),
            "5G@c$VAP-1@c$1@c$AP Router Mode@c$Office@c$Auto@c$b/g/n Mixed@c$WPA2-PSK@c$00:11:22:AA:BB:CC@c$120@c$340");
  // An empty row keeps every separator; unknown codes give empty cells.
  seed_int(0x190008, 9);
  // Row 2's authentication code. The known codes end at 8, so 9 leaves the cell empty. Row 2's own
  // enable is not seeded and shows 0 although the module is on.
  seed_int(0x191301, 9);
  seed_int(0x190201, 11);
  EXPECT_EQ(text(devorvo_r_one_vapvalues, {2}),
            "2.4G@c$VAP-2@c$0@c$@c$@c$11@c$b/g/n Mixed@c$@c$00:00:00:00:00:00@c$0@c$0");
  // Row 1 has lost its mode as well, because 0x190008 is read for the whole module. The match
  // starts at 7: four characters of "2.4G" and three of the separator.
  EXPECT_EQ(text(devorvo_r_one_vapvalues, {1}).find("VAP-1@c$1@c$@c$Office"), 7u);
}

TEST_F(WifiVaps, RowCountersAndRowsOutsideTheTable) {
  seed_text(0x190407, "Guest8");
  seed_text(0x440407, "Guest8-5G");
  // One short of the full table, to show that the counters limit the values handlers alone: the
  // single-column handlers and the getter still answer row 8.
  vap1total = 7;
  vap2total = 7;
  EXPECT_EQ(text(devorvo_r_one_vapvalues, {8}), "");
  EXPECT_EQ(text(devorvo_r_two_vapvalues, {8}), "");
  EXPECT_EQ(text(dev_24_SSID, {8}), "Guest8");
  EXPECT_EQ(text(dev_5_SSID, {8}), "Guest8-5G");
  EXPECT_EQ(cell(get_wifione_SSID, 8), "Guest8");
  // Just below, further below and just above 1..8. The values handlers and the getters answer
  // these with empty text, whereas the column handlers refuse the get.
  for (int row : {0, -1, 9}) {
    EXPECT_EQ(text(devorvo_r_one_vapvalues, {row}), "") << row;
    EXPECT_EQ(text(devorvo_r_two_vapvalues, {row}), "") << row;
    expect_refused_get(devorvo_24_wifiVAPID, {row});
    EXPECT_EQ(cell(get_24_wifiVAPID, row), "");
    for (const Column &c : kTextColumns) {
      for (tr_param_fn fn : {c.set24, c.set5, c.wifione}) expect_refused_get(fn, {row});
      EXPECT_EQ(cell(c.getter_one, row), "");
      EXPECT_EQ(cell(c.getter_two, row), "");
    }
    for (const Column &c : kIntColumns) {
      for (tr_param_fn fn : {c.set24, c.set5, c.wifione}) expect_refused_get(fn, {row});
      EXPECT_EQ(cell(c.getter_two, row), "");
    }
  }
  // No store item past VAP 8 was read.
  for (const auto &op : journal()) EXPECT_LE(op.csid & 0xff, 0x37u) << std::hex << op.csid;
}

TEST_F(WifiVaps, CodeTablesThroughEveryNameSet) {
  // The position in each table is the stored code, so the order must stay: authentication code 5
  // is "WPA2-PSK". Modes and authentication have nine entries each, codes 0 to 8.
  const char *modes[] = {"AP Router Mode", "AP Only Mode", "WDS Hybrid Mode",    "WDS Only Mode", "Adapter Mode",
                         "Universal Repeater", "Ad hoc Mode", "Client Mode", "WiFi Uplink"};
  const char *auths[] = {"Open(None)", "Shared", "Auto(None)", "WPA-PSK",         "WPA",
                         "WPA2-PSK",   "WPA2",   "WPA-PSK/WPA2-PSK", "WPA/WPA2"};
  const char *systems[16] = {"b/g Mixed", "b only",    "a only",    "b/g/n Mixed", "g only",      "b/g/n Mixed",
                             "n only",    "g/n Mixed", "a/n Mixed", "b/g/n Mixed", "b/g/n Mixed", "b/g/n Mixed",
                             "b/g/n Mixed", "b/g/n Mixed", "a/n/ac Mixed", "b/g/n Mixed"};
  // Runs from one below the tables to the last system code, 15, and so covers codes 9 to 15, which
  // have a system text but no mode or authentication text.
  for (int code = -1; code <= 15; ++code) {
    for (unsigned group : {0x19u, 0x44u}) {
      // Mode and system are module items, while 0x1302 is row 3's authentication, which is why the
      // gets below ask for row 3.
      seed_int(item(group, 0x0008), code);
      seed_int(item(group, 0x0c00), code);
      seed_int(item(group, 0x1302), code);
    }
    // Guards the indexing: codes -1 and 9 to 15 would read outside the nine-entry tables.
    const bool known = code >= 0 && code <= 8;
    const std::string mode = known ? modes[code] : "", auth = known ? auths[code] : "";
    const std::string system = code >= 0 ? systems[code] : "b/g/n Mixed";
    // For an unknown code the handlers leave the caller's buffer as it was, and the helper's
    // "untouched" text shows through. The getters further down give an empty cell for the same
    // code.
    for (tr_param_fn fn : {kOpMode.set24, kOpMode.set5, kOpMode.wifione})
      EXPECT_EQ(text(fn, {3}), known ? mode : "untouched") << code;
    for (tr_param_fn fn : {kAuth.set24, kAuth.set5, kAuth.wifione})
      EXPECT_EQ(text(fn, {3}), known ? auth : "untouched") << code;
    for (auto g : {kOpMode.getter_one, kOpMode.getter_two}) EXPECT_EQ(cell(g, 3), mode);
    for (auto g : {kAuth.getter_one, kAuth.getter_two}) EXPECT_EQ(cell(g, 3), auth);
    // The 24 set alone answers code 14 as "b/g/n Mixed".
    EXPECT_EQ(text(kWiFiSystem.set24, {3}), code == 14 ? "b/g/n Mixed" : system) << code;
    for (tr_param_fn fn : {kWiFiSystem.set5, kWiFiSystem.wifione}) EXPECT_EQ(text(fn, {3}), system) << code;
    for (auto g : {kWiFiSystem.getter_one, kWiFiSystem.getter_two}) EXPECT_EQ(cell(g, 3), system);
  }
}

TEST_F(WifiVaps, BandEnableChannelAndMac) {
  // Codes 0 and 1 name a band outright, even against the module's own: 0 makes module two answer
  // "2.4G". Unset, -1 and 2 fall back to "2.4G" for module one and "5G" for module two. The unset
  // case must stay first, because later cases leave their code in the store.
  const struct {
    int band;  // 99: unset
    const char *one, *two;
  } bands[] = {{99, "2.4G", "5G"}, {-1, "2.4G", "5G"}, {0, "2.4G", "2.4G"}, {1, "5G", "5G"}, {2, "2.4G", "5G"}};
  for (const auto &b : bands) {
    if (b.band != 99) {
      seed_int(0x190012, b.band, 2);
      seed_int(0x440012, b.band, 2);
    }
    for (tr_param_fn fn : {devorvo_24_wifiOpBand, devorvo_wifione_wifiOpBand}) EXPECT_EQ(text(fn, {2}), b.one);
    EXPECT_EQ(text(devorvo_5_wifiOpBand, {2}), b.two);
    EXPECT_EQ(cell(get_wifione_wifiOpBand, 2), b.one);
    EXPECT_EQ(cell(get_wifitwo_wifiOpBand, 2), b.two);
  }
  EXPECT_EQ(text(devorvo_24_wifiVAPID, {3}), "VAP-3");
  EXPECT_EQ(cell(get_24_wifiVAPID, 5), "VAP-5");

  // VAP 3: the module enable decides first.
  for (unsigned group : {0x19u, 0x44u}) seed_int(item(group, 0x0102), 1);
  // Row 3's enable is already 1 here, yet the answer is 0 until the module's own item is set as
  // well.
  for (tr_param_fn fn : {kEnable.set24, kEnable.set5, kEnable.wifione}) EXPECT_EQ(int_of(fn, 3), 0);  // module unset
  for (unsigned group : {0x19u, 0x44u}) seed_int(item(group, 0x0001), 1);
  for (tr_param_fn fn : {kEnable.set24, kEnable.set5, kEnable.wifione}) EXPECT_EQ(int_of(fn, 3), 1);
  EXPECT_EQ(cell(kEnable.getter_one, 3), "1");
  // With the module on, the row's number is passed through unchanged and not reduced to 0 or 1.
  for (unsigned group : {0x19u, 0x44u}) seed_int(item(group, 0x0102), -3);
  EXPECT_EQ(int_of(kEnable.set5, 3), -3);
  EXPECT_EQ(cell(kEnable.getter_two, 3), "-3");
  // Switches off module one only; its row item still holds -3 but no longer shows.
  seed_int(0x190001, 0);
  EXPECT_EQ(int_of(kEnable.set24, 3), 0);
  EXPECT_EQ(cell(kEnable.getter_one, 3), "0");

  // Row 5's channel in module two. Module one's item for that row is unset and answers "Auto", as
  // a stored 0 does.
  seed_int(0x440204, 149);
  EXPECT_EQ(text(dev_5_Channel, {5}), "149");
  EXPECT_EQ(text(dev_24_Channel, {5}), "Auto");
  const std::uint8_t mac[6] = {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f};
  seed_bytes(0x80448004, mac, 6);
  EXPECT_EQ(text(dev_5_MACAddress, {5}), "0A:1B:2C:3D:4E:5F");
  EXPECT_EQ(text(dev_wifione_MACAddress, {5}), "00:00:00:00:00:00");
}

TEST_F(WifiVaps, CountersAfterTheirRefresh) {
  // The tools refresh the counters the handlers then read.
  fake_script("apinfo24", "wrtibrax \"0x80198021 500\"\nwrtibrax \"0x80198031 600\"\n");
  // Row 2's items, 0x8020 + 1 and 0x8030 + 1. They get these numbers only when the tool runs, so a
  // handler that read before its refresh would miss them.
  fake_script("apinfo50", "wrtibrax \"0x80448021 -7\"\nwrtibrax \"0x80448031 800\"\n");
  for (tr_param_fn fn : {kReceived.set24, kReceived.wifione}) EXPECT_EQ(int_of(fn, 2), 500);
  for (tr_param_fn fn : {kTransmitted.set24, kTransmitted.wifione}) EXPECT_EQ(int_of(fn, 2), 600);
  EXPECT_EQ(int_of(kReceived.set5, 2), -7);
  EXPECT_EQ(int_of(kTransmitted.set5, 2), 800);
  EXPECT_EQ(cell(kReceived.getter_two, 2), "-7");
  EXPECT_EQ(cell(kTransmitted.getter_one, 2), "600");
  // One run per read: two received, two transmitted and one getter for module one; two handlers
  // and one getter for module two.
  EXPECT_EQ(calls_of("apinfo24").size(), 5u);
  EXPECT_EQ(calls_of("apinfo50").size(), 3u);

  // A values call refreshes twice, before each counter.
  clear_calls();
  // Needed for row 2 to be answered at all.
  vap2total = 8;
  const std::string row = text(devorvo_r_two_vapvalues, {2});
  EXPECT_TRUE(row.ends_with("@c$-7@c$800")) << row;
  EXPECT_EQ(calls_of("apinfo50").size(), 2u);
  EXPECT_TRUE(calls_of("apinfo24").empty());
}

TEST_F(WifiVaps, Sets) {
  for (tr_param_fn fn : {devorvo_r_one_vapvalues, devorvo_r_two_vapvalues}) {
    clear_journal();
    clear_calls();
    // Unlike the other handlers, the two values handlers accept a set and ignore it: they return
    // 0, keep the buffer, and neither touch the store nor run a tool.
    char buf[16] = "kept";
    int path[] = {1};
    EXPECT_EQ(fn(1, buf, path), 0);
    EXPECT_STREQ(buf, "kept");
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(calls().empty());
  }
  expect_refused_set(devorvo_r_vapnames);
  expect_refused_set(devorvo_24_wifiVAPID);
  for (const Column &c : kTextColumns)
    for (tr_param_fn fn : {c.set24, c.set5, c.wifione}) expect_refused_set(fn);
  for (const Column &c : kIntColumns)
    for (tr_param_fn fn : {c.set24, c.set5, c.wifione}) {
      // Cleared for each handler, so the check below shows that this refused set did not start the
      // counter refresh.
      clear_calls();
      EXPECT_EQ(set_int(fn, 1, {1}), -1);
      EXPECT_TRUE(calls().empty());
    }
}

}  // namespace
