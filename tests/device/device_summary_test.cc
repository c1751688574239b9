/*
 * Builds the device summary text with dev_DeviceSummary on a prepared device and compares it with
 * the exact expected string, along with the counters, files, tool calls and store writes that come
 * with it. The handler works from process-wide variables as well as from store items, so the
 * fixture resets both before a test, and the table test does so again before each row. A row first
 * gets the fresh device, then applies its own seeds, then reads the summary. Further tests cover
 * the limit on scanned WAN rows, the standard tree with its fixed text, and the small root
 * handlers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "tr069/tr069.h"
#include "tr069/wifi.h"

namespace {

using support::Device;
using support::ToolCall;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// The part shared by the vendor tree texts, without its closing parenthesis. An expected value is
// this text, then a comma and the list if there is one, then ")".
const std::string kBase =
    "InternetGatewayDevice:1.0[](Baseline:1,EthernetLAN:1,WiFiLAN:1,EthernetWAN:1,Time:1,IPPing:1,Baseline:2,"
    "EthernetLAN:2,Time:2,TraceRoute:1";

class Summary : public Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    fresh_device();
  }

  // A fresh store and the vendor tree with every flag and counter at its load value.
  void fresh_device() {
    // The counter gives each call a store file of its own, so no item of an earlier row is left
    // over. The connection has to be closed before TIBRAX_DB changes and opened after it, since
    // init_tibrax opens what the variable names at that time.
    static int n = 0;
    fin_tibrax();
    setenv("TIBRAX_DB", (root + "/var/tibrax/summary" + std::to_string(++n) + ".db").c_str(), 1);
    init_tibrax();
    // These assignments come after init_tibrax because it loads some of the variables itself,
    // totalwan among them.
    orvo_tree = 1;
    checkbrisvale = dashboard = check3g = wifiOne = wifiTwo = totalwan = 0;
    lantotal = devtotal = wifione_total = wifitwo_total = 0;
    // Eight VAPs is the starting value. A module in uplink mode lowers its total to 7, and that
    // stays until it is set back here.
    vap1total = vap2total = 8;
    MOne_MultipleAPNames = MTwo_MultipleAPNames = 0;
    clear_calls();
  }

  void lease(int slot) const {
    // The slot is also the last byte of the address, so leases differ: slot 5 is item 0x80030305
    // with 00:11:22:33:44:05.
    const unsigned char mac[6] = {0, 0x11, 0x22, 0x33, 0x44, static_cast<unsigned char>(slot)};
    seed_bytes(0x80030300 + slot, mac, 6, 0x80);
  }
};

// Each row seeds a device and names the list that must follow the base text. An item reads
// name:count@flags@code@clients, so "Wifi1:8@11000000@1@2" has eight VAPs, the first two on, and
// two clients.
TEST_F(Summary, VendorTreeSummaryForDeviceStates) {
  struct Case {
    const char *what;
    std::function<void()> setup;
    const char *list;  // empty: the summary without a list
  };
  const Case cases[] = {
      {"one WiFi module, two WANs, three leases",
       [&] {
         // WAN row n is item 0x10600 + n. Row 0 holds 99, whose state is 0x10083, and shows 1; row
         // 1 holds -1 and shows 0, which gives the flags "10". The three leases become the last
         // number of the Lan item.
         wifiOne = 1;
         totalwan = 2;
         seed_int(0x10600, 99);
         seed_int(0x10083, 1);
         seed_int(0x10601, -1);
         for (int slot : {0, 5, 127}) lease(slot);
         seed_int(0x190012, 0);
         seed_int(0x190008, 0);
         seed_int(0x190100, 1);
         seed_int(0x190101, 1);
         seed_int(0x80197300, 2);
       },
       "Wan:2@10@0@0,Lan:0@0@0@3,Wifi1:8@11000000@1@2"},
      {"nothing but GNSS",
       [&] {
         // One WAN without a cellular, WiFi or brisvale flag gives no Wan item, and this GNSS
         // value adds nothing either.
         totalwan = 1;
         seed_int(0x80b60050, 1);
       },
       ""},
      {"two cellular WANs, the second a WiFi uplink",
       [&] {
         // The state of a row with value v is item 0x100ff + v, so 14 leads to 0x1010d and 15 to
         // 0x1010e. Both are up and the Wan flags are "11". With 0x1012e at 19 the second row does
         // not show as up in the 3G flags, which read "10".
         check3g = 2;
         totalwan = 2;
         seed_int(0x10600, 14);
         seed_int(0x1010d, 1);
         seed_int(0x10601, 15);
         seed_int(0x1010e, 1);
         seed_int(0x1012e, 19);
       },
       "Wan:2@11@0@0,Lan:0@0@0@0,3G:2@10@0@0"},
      {"uplink WAN of another connection type counts as cellular",
       [&] {
         check3g = 1;
         totalwan = 1;
         seed_int(0x10600, 15);
         seed_int(0x1010e, 0);
         seed_int(0x1012e, 2);
       },
       "Wan:1@0@0@0,Lan:0@0@0@0,3G:1@0@0@0"},
      {"no cellular WAN pads the flags", [&] { check3g = 2; }, "Wan:0@@0@0,Lan:0@0@0@0,3G:2@00@0@0"},
      {"flags texts are bounded",
       [&] {
         // Fourteen rows are up, yet the Wan flags end after 9 characters and the 3G flags after
         // 5. The counts in front of them are not cut: 14 and 1.
         check3g = 1;
         totalwan = 14;
         for (unsigned n = 0; n < 14; ++n) seed_int(0x10600 + n, 14);
         seed_int(0x1010d, 1);
       },
       "Wan:14@111111111@0@0,Lan:0@0@0@0,3G:1@11111@0@0"},
      {"cellular WAN behind a full WAN text",
       [&] {
         // Rows 0 to 8 fill the nine Wan flags. The tenth row, 0x10609, is cellular and must still
         // be scanned, or the 3G flag would be 0.
         check3g = 1;
         totalwan = 10;
         for (unsigned n = 0; n < 9; ++n) seed_int(0x10600 + n, 1);
         seed_int(0x10100, 1);
         seed_int(0x10609, 14);
         seed_int(0x1010d, 1);
       },
       "Wan:10@111111111@0@0,Lan:0@0@0@0,3G:1@1@0@0"},
      {"brisvale dashboard, second module on one VAP, every extra",
       [&] {
         // With brisvale on, the third field is 11 here and the remote log shows as LOG. The
         // client count 300 is cut to 256 and comes from 0x80447100, not from 0x80447300, because
         // MTwo_MultipleAPNames is 3. The serial port number is one more than item 0xf: 3 gives 4.
         checkbrisvale = 1;
         wifiTwo = 1;
         totalwan = 1;
         MTwo_MultipleAPNames = 3;
         seed_int(0x10600, -1);
         seed_int(0x80150430, 0);
         seed_int(0x80150431, 5);
         // Six lines, three of them with a device, give Dashboard:3.
         write_file("/usr/www/current_traffic_sec_0.xml",
                    "<traffic>\n<d device_1 aa>\n<d device_2 bb>\n<x other>\n<d device_3 cc>\n</traffic>\n");
         seed_int(0x440012, 1);
         seed_int(0x440008, 8);
         seed_int(0x80447100, 300);
         seed_int(0x80447300, 1);
         seed_int(0x80b60050, 2);
         seed_int(0xba0041, 1);
         seed_int(0x3d0001, 1);
         seed_int(0x3d6000, 1);
         seed_int(0xc40001, 1);
         seed_int(0xf, 3);
       },
       "Dashboard:3@0@11@0,Wan:1@0@11@0,Lan:0@0@11@0,Wifi2:7@0000000@11@256,GNSS,LOG,LORA,SerialPort:4"},
      {"brisvale cellular item carries 12",
       [&] {
         checkbrisvale = 1;
         check3g = 1;
       },
       "Wan:0@@11@0,Lan:0@0@11@0,3G:1@0@12@0"},
      {"remote log without brisvale, one LoRa flag",
       [&] {
         // Neither extra shows: LOG needs brisvale, and LORA needs 0x3d0001 and 0x3d6000 together.
         // The band item 0x190012 at 1 gives code 2, while 0 gave code 1 in the first row.
         wifiOne = 1;
         seed_int(0xba0041, 1);
         seed_int(0x3d0001, 1);
         seed_int(0x190012, 1);
       },
       "Wan:0@@0@0,Lan:0@0@0@0,Wifi1:8@00000000@2@0"},
      {"extras alone follow the summary", [&] { seed_int(0x3d0001, 1); seed_int(0x3d6000, 1); }, ",LORA"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Must run before the setup, which states just the differences from a fresh device.
    fresh_device();
    c.setup();
    auto a = get(dev_DeviceSummary);
    EXPECT_EQ(a.rc, 0);
    EXPECT_FALSE(a.overrun);
    // The comma before the list is added here. A list that begins with a comma itself, as ",LORA"
    // does, therefore expects two in a row, because no item stands in front of the extra.
    EXPECT_EQ(a.text, *c.list ? kBase + "," + c.list + ")" : kBase + ")");
    if (!*c.list) {
      EXPECT_EQ(a.text.size(), 138u);  // 139 bytes with the NUL
    }
  }
}

// Follows what one summary leaves behind: the global totals, their copies under /etc/Tessarine,
// the tools run and the single store write.
TEST_F(Summary, CountersAndCommands) {
  wifiOne = wifiTwo = 1;
  MTwo_MultipleAPNames = 3;
  seed_int(0x80150430, 1);
  seed_int(0x80150431, 0);
  // The first line has 611 characters with its line end and is counted as three, the second as
  // one, so the total is 4.
  write_file("/usr/www/current_traffic_sec_0.xml", "<d device_" + std::string(600, 'x') + "\n<d device_2 b>\n");
  for (int slot : {1, 2}) lease(slot);
  seed_int(0x190008, 8);
  seed_int(0x80197300, 300);
  seed_int(0x80447100, 4);
  seed_int(0x80447300, 99);
  auto a = get(dev_DeviceSummary);
  EXPECT_EQ(a.rc, 0);
  // Unset bands give the band code 0; module two keeps its 8 VAPs.
  EXPECT_EQ(a.text, kBase + ",Dashboard:4@0@0@0,Wan:0@@0@0,Lan:0@0@0@2,Wifi1:7@0000000@0@256,Wifi2:8@00000000@0@4)");
  // A line of 600 characters is read in three parts and counts three times.
  EXPECT_EQ(devtotal, 4);
  EXPECT_EQ(dashboard, 1);
  EXPECT_EQ(lantotal, 2);
  EXPECT_EQ(wifione_total, 256);
  EXPECT_EQ(wifitwo_total, 4);
  EXPECT_EQ(vap1total, 7);
  EXPECT_EQ(vap2total, 8);
  EXPECT_EQ(item_int(0x80150430), 1);
  EXPECT_EQ(item_int(0x80150431), 1);
  EXPECT_EQ(read_file("/etc/Tessarine/tr_devtotal"), "4\n");
  EXPECT_EQ(read_file("/etc/Tessarine/tr_lantotal"), "2\n");
  EXPECT_EQ(read_file("/etc/Tessarine/tr_wifione_total"), "256\n");
  EXPECT_EQ(read_file("/etc/Tessarine/tr_wifitwo_total"), "4\n");
  // The vectors are compared whole, so the order of the tools counts too: leases first, then
  // module one, then module two.
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"udhcpd-action", {"lease"}}, {"stainfo", {}}, {"stainfo2", {"2"}}}));
  std::vector<unsigned> written;
  for (const auto &w : writes()) {
    if (w.handle != tibrax_fd) continue;  // the fixture's seeds
    written.push_back(w.csid);
    EXPECT_EQ(w.code, 0);
    // The value 1 as four little-endian bytes in hex.
    EXPECT_EQ(w.rest, "01000000");
  }
  EXPECT_EQ(written, std::vector<unsigned>{0x80150431});

  // The module keeps 7 VAPs once in uplink mode; the dashboard goes when its item is unset.
  seed_int(0x190008, 0);
  seed_int(0x80150430, -1);
  // There is no fresh_device before this second read, so it starts from the totals of the first.
  a = get(dev_DeviceSummary);
  EXPECT_EQ(vap1total, 7);
  EXPECT_EQ(dashboard, 0);
  EXPECT_EQ(devtotal, 0);
  EXPECT_EQ(read_file("/etc/Tessarine/tr_devtotal"), "0\n");
}

// The stored WAN count may be far larger than the table of 16 rows. The count itself is kept, but
// the scan has to end at row 0x1060f; 16 and 17 test the edge and INT_MAX a scan that would
// otherwise run very long.
TEST_F(Summary, WanCountFromStoreOrIncludeFileReadsAtMostTheWanRows) {
  for (bool from_store : {true, false}) {
    for (int count : {2, 16, 17, 1000000, INT_MAX}) {
      SCOPED_TRACE(std::to_string(count) + (from_store ? " stored" : " in the include file"));
      fresh_device();
      seed_int(0x300062, 1);  // the vendor tree
      if (from_store) seed_int(0x80200125, count);
      else write_file("/tmp/www3/511_include.js", "seta 0x80200125 " + std::to_string(count) + " ;\n");
      // The tree and the WAN count are loaded by init_tibrax, so the seeds above take effect with
      // this restart.
      fin_tibrax();
      init_tibrax();
      ASSERT_EQ(totalwan, count);
      // No cellular WAN ever fills the cellular text, so only the rows stop the scan.
      check3g = 1;
      clear_journal();
      const auto start = std::chrono::steady_clock::now();
      auto a = get(dev_DeviceSummary);
      const auto took = std::chrono::steady_clock::now() - start;
      EXPECT_EQ(a.rc, 0);
      EXPECT_FALSE(a.overrun);
      EXPECT_LT(took, std::chrono::seconds(10));
      int rows = 0, past = 0;
      for (const auto &op : journal()) {
        // The window is wider than the table, so a read from 0x10610 up to 0x106ff is caught and
        // counted as past the end.
        if (op.op != "read" || op.csid < 0x10600 || op.csid >= 0x10700) continue;
        ++(op.csid < 0x10610 ? rows : past);
      }
      EXPECT_EQ(rows, std::min(count, 16));
      EXPECT_EQ(past, 0);
    }
  }
}

// The standard tree answers a fixed text whose blanks are part of the value. It clears lantotal
// and devtotal, leaves wifione_total alone and runs no tool. A refused set in the vendor tree
// clears the same two totals.
TEST_F(Summary, StandardTreeAndSetZeroTheCounters) {
  orvo_tree = 0;
  lantotal = devtotal = 5;
  wifione_total = 9;
  auto a = get(dev_DeviceSummary);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text,
            "InternetGatewayDevice:1.0[](Baseline:1,EthernetLAN:1,WiFiLAN:1,EthernetWAN:1     ,Time:1,IPPing:1     "
            ",Baseline:2,EthernetLAN:2     ,Time:2,TraceRoute:1)");
  EXPECT_EQ(a.text.size(), 153u);
  EXPECT_EQ(lantotal + devtotal, 0);
  EXPECT_EQ(wifione_total, 9);
  EXPECT_TRUE(calls().empty());

  orvo_tree = 1;
  lantotal = devtotal = 5;
  char value[8] = "keep";
  // A first argument of 1 is a set. The buffer must come back unchanged, which "keep" makes
  // visible.
  EXPECT_EQ(dev_DeviceSummary(1, value, nullptr), -1);
  EXPECT_STREQ(value, "keep");
  EXPECT_EQ(lantotal + devtotal, 0);
  EXPECT_TRUE(calls().empty());
}

// The handlers report on standard output, so their messages are compared as one text in call
// order. Setting the LAN address succeeds, while the counts and the summary refuse a set.
TEST_F(Summary, RootHandlers) {
  seed_int(0x8000f330, 4);
  seed_int(0x8000f360, 2);
  // Drops the records of the two seeds, so entry 0 below is the handler's own open.
  clear_journal();
  CaptureStdout();
  EXPECT_EQ(get(dev_landev_num).value, 4);
  EXPECT_EQ(get(dev_wandev_num).value, 2);
  EXPECT_EQ(set_int(dev_landev_num, 1), -1);
  EXPECT_EQ(set_int(dev_wandev_num, 1), -1);
  EXPECT_EQ(get(dev_Summary).text, "Device:1.1[](Baseline:1,Service:1,LAN:1)");
  EXPECT_EQ(set_text(dev_Summary, "x"), -1);
  EXPECT_EQ(get(dev_LAN_IPAddress).text, "127.0.0.1");
  EXPECT_EQ(set_text(dev_LAN_IPAddress, "10.0.0.1"), 0);
  EXPECT_EQ(GetCapturedStdout(),
            "The Number of LAN Device is 4.\nThe Number of WAN Device is 2.\nLAN Device Number is unwritable.\n"
            "WAN Device Number is unwritable.\nDevice summary is Device:1.1[](Baseline:1,Service:1,LAN:1).\n"
            "Device summary is unwritable.\nLAN IPAddress is 127.0.0.1.\nSet lan ip success.\n");
  // The device counts use a connection of their own; nothing is written.
  auto j = journal();
  // An ASSERT, because the indexes below need three entries.
  ASSERT_GE(j.size(), 3u);
  EXPECT_EQ(j[0].op, "open");
  EXPECT_EQ(j[1].op, "read");
  EXPECT_NE(j[1].handle, tibrax_fd);
  EXPECT_EQ(j[2].op, "close");
  EXPECT_TRUE(writes().empty());
}

}  // namespace
