// DeviceSummary and the row counters it refreshes on the vendor tree (LAN
// leases, WiFi clients, dashboard devices) and the small root handlers beside
// it; the summary reports the cloud client's remote-log switch.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "base/exec.h"
#include "base/fs.h"
#include "base/status.h"
#include "base/store.h"
#include "base/value.h"
#include "extensions/wan/wan_model.h"
#include "tr069/tr069.h"
#include "tr069/wifi.h"

// Answers reads of the root objects, chiefly the device summary, which on the vendor tree is a
// comma-separated text assembled from store items, command output and flags shared with the rest
// of the library. The summary handler clears two counters and then calls one builder per section;
// each builder returns its text and may also update the shared counters and save them to files.
// The dashboard section has to be built first, since it sets the flag that later decides what is
// listed. On another tree a fixed text is the answer.
TR_DATA int lantotal = 0;
TR_DATA int devtotal = 0;
// How many consecutive enable items wifi_item reads for each WiFi module; it sets the figure to 7
// when the module runs in the uplink mode.
TR_DATA int vap1total = 8;
TR_DATA int vap2total = 8;
TR_DATA int wifione_total = 0;
TR_DATA int wifitwo_total = 0;

namespace {

using tr::code::kRaw;
using tr::code::kSigned;
using tr::code::kValue;

constexpr unsigned kLoraOne = 0x3d0001;
constexpr unsigned kLoraTwo = 0x3d6000;
constexpr unsigned kGnssState = 0x80b60050;
constexpr unsigned kRemoteLog = 0xba0041;
constexpr unsigned kDashboardOne = 0x80150430;
constexpr unsigned kDashboardTwo = 0x80150431;
constexpr unsigned kPrimaryLink = 0x10083;
// Base id, indexed by a WAN's physical type and not by its row: type 14 reads 0x1010d.
constexpr unsigned kLinkEnable = 0x100ff;
constexpr unsigned kConnType = 0x1011f;
// First of kLeaseSlots consecutive ids, one MAC per lease, so the last is 0x8003037f.
constexpr unsigned kLeaseMac = 0x80030300;
constexpr int kLeaseSlots = 128;
constexpr unsigned kSerialPort = 0xc40001;
constexpr unsigned kSerialCount = 0xf;
constexpr unsigned kLanDevices = 0x8000f330;
constexpr unsigned kWanDevices = 0x8000f360;

constexpr int kCellPhysType = 14;
constexpr int kUplinkPhysType = 15;
constexpr int kWifiUplinkConn = 19;
constexpr int kWifiUplinkMode = 8;
constexpr int kMaxClients = 256;

constexpr const char *kStandardSummary =
    "InternetGatewayDevice:1.0[](Baseline:1,EthernetLAN:1,WiFiLAN:1,EthernetWAN:1     ,Time:1,IPPing:1     "
    ",Baseline:2,EthernetLAN:2     ,Time:2,TraceRoute:1)";
// Left without its closing parenthesis, which vendor_summary adds after the list.
constexpr const char *kVendorSummary =
    "InternetGatewayDevice:1.0[](Baseline:1,EthernetLAN:1,WiFiLAN:1,EthernetWAN:1,Time:1,IPPing:1,Baseline:2,"
    "EthernetLAN:2,Time:2,TraceRoute:1";

constexpr const char *kTrafficSnapshot = "/usr/www/current_traffic_sec_0.xml";
constexpr const char *kDeviceLines = "/tmp/tr_get_dev_num";

std::string fmt(const char *f, auto... args) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, args...);
  return buf;
}

// The shell's > replaces the file, so it holds just the latest figure.
void save_counter(const char *file, int v) { kit::shf("echo '%d' > %s", v, kit::qpath(file).c_str()); }

// Lines of the device file, read at most 255 characters at a time.
int count_device_lines() {
  std::FILE *f = kit::open_file(kDeviceLines, "r");
  // No file counts as no devices.
  if (!f) return 0;
  char line[256];
  int n = 0;
  while (std::fgets(line, sizeof line, f)) ++n;
  std::fclose(f);
  return n;
}

// Decides whether the dashboard exists, switches on its two items where they read 0, and counts
// the devices in the traffic snapshot. Four devices give "Dashboard:4@0@0@0", or
// "Dashboard:4@0@11@0" when checkbrisvale is 1. A negative signed read of the first item means no
// dashboard and an empty text.
std::string dashboard_item(const kit::Store &st) {
  dashboard = st.get_int(kDashboardOne, kSigned) >= 0 ? 1 : 0;
  std::string item;
  if (dashboard == 1) {
    const int one = st.get_int(kDashboardOne, kValue);
    const int two = st.get_int(kDashboardTwo, kValue);
    if (one == 0) st.put_int(kDashboardOne, 1, kRaw);
    if (two == 0) st.put_int(kDashboardTwo, 1, kRaw);
    kit::sh("cat " + kit::qpath(kTrafficSnapshot) + " |grep 'device_'| awk '{print $2}'>" + kit::qpath(kDeviceLines));
    devtotal = count_device_lines();
    item = checkbrisvale == 1 ? fmt("Dashboard:%d@0@%d@0", devtotal, 11) : fmt("Dashboard:%d@0@0@0", devtotal);
  }
  // Runs without a dashboard too, saving the 0 that dev_DeviceSummary put in devtotal.
  save_counter("/etc/Tessarine/tr_devtotal", devtotal);
  return item;
}

// Link values run together without separators, in row order.
struct WanFlags {
  kit::Bounded<10> wan;  // at most 9 characters
  kit::Bounded<6> cell;  // at most 5
};

WanFlags wan_flags(const kit::Store &st) {
  WanFlags f;
  // A full WAN text still lets a later cellular WAN add to the cellular text;
  // once neither text can grow, further WANs change nothing.
  auto full = [&] { return f.wan.view().size() >= 9 && (check3g <= 0 || f.cell.view().size() >= 5); };
  // totalwan is a stored or file count: no more than the WAN rows are read.
  const int wans = std::min(totalwan, wan::kWanRows.count);
  for (int n = 0; n < wans && !full(); ++n) {
    const int type = st.get_int(wan::kPhysicalType1 + static_cast<unsigned>(n), kSigned);
    // A row without a type still takes a "0", so the flags after it keep their place.
    if (type == -1) {
      f.wan += "0";
      continue;
    }
    // The primary WAN has a link item of its own, outside the range indexed by type.
    if (type == wan::kPrimary) {
      f.wan += std::to_string(st.get_int(kPrimaryLink, kValue));
      continue;
    }
    const std::string link = std::to_string(st.get_int(kLinkEnable + static_cast<unsigned>(type), kValue));
    f.wan += link;
    // Cellular links go into both texts. Type 14 is always one; type 15 is one unless its
    // connection type is 19, the WiFi uplink.
    if (check3g > 0) {
      if (type == kCellPhysType) f.cell += link;
      else if (type == kUplinkPhysType && st.get_int(kConnType + static_cast<unsigned>(type), kValue) != kWifiUplinkConn)
        f.cell += link;
    }
  }
  return f;
}

// Fills a short flag text with zeros up to check3g places, for a check3g of 1 or 2. With check3g
// at 2, a lone "1" becomes "10" and the item reads "3G:2@10@0@0".
std::string cellular_item(kit::Bounded<6> &cell) {
  if (static_cast<int>(cell.view().size()) != check3g) {
    if (check3g == 1) cell += "0";
    else if (check3g == 2 && cell.empty()) cell += "00";
    else if (check3g == 2 && cell.view().size() == 1) cell += "0";
  }
  return checkbrisvale == 1 ? fmt("3G:%d@%s@%d@0", check3g, cell.c_str(), 12) : fmt("3G:%d@%s@0@0", check3g, cell.c_str());
}

// Counts the lease slots whose MAC has a nonzero byte. The count is added to lantotal, so the
// caller must clear it first: otherwise three leases would be reported as six on the second read.
std::string lan_item(const kit::Store &st) {
  kit::sh("udhcpd-action lease");
  for (int k = 0; k < kLeaseSlots; ++k) {
    // Cleared for every slot, so no bytes of the previous MAC can be counted again.
    unsigned char mac[6] = {};
    st.read(kLeaseMac + static_cast<unsigned>(k), mac, sizeof mac, kValue);
    for (unsigned char b : mac) {
      if (b != 0) {
        ++lantotal;
        break;
      }
    }
  }
  std::string item = checkbrisvale == 1 ? fmt("Lan:0@0@%d@%d", 11, lantotal) : fmt("Lan:0@0@0@%d", lantotal);
  save_counter("/etc/Tessarine/tr_lantotal", lantotal);
  return item;
}

// What differs between the two WiFi modules. It is filled by position, so the field order must
// match the lists in vendor_summary; vaps and clients are references, and writes through them land
// in the global counters.
struct Module {
  const char *stainfo;
  const int &choice;
  unsigned all_clients;
  unsigned vap_clients;
  unsigned mode;
  unsigned vap_enable;
  int &vaps;
  int &clients;
  const char *name;
  const char *counter_file;
};

// Builds one module's item, such as "Wifi1:8@10000000@1@5": VAP count, enable flags, band code,
// clients.
std::string wifi_item(const kit::Store &st, const Module &m, int band) {
  if (m.choice < 1) {
    kit::sh(m.stainfo);
    st.read(m.all_clients, &m.clients, sizeof m.clients, kValue);
  } else {
    // The choice counts from 1 and the command from 0: choice 3 runs "stainfo 2".
    kit::shf("%s %d", m.stainfo, m.choice - 1);
    st.read(m.vap_clients, &m.clients, sizeof m.clients, kValue);
  }
  if (st.get_int(m.mode, kValue) == kWifiUplinkMode) m.vaps = 7;
  kit::Bounded<20> flags;  // at most 19 characters
  for (int i = 0; i < m.vaps; ++i) flags += std::to_string(st.get_int(m.vap_enable + static_cast<unsigned>(i), kValue));
  int band_code = band == 0 ? 1 : band == 1 ? 2 : 0;
  if (checkbrisvale == 1) band_code = 11;
  // Capped before both the item and the saved counter, so the two agree.
  if (m.clients > kMaxClients) m.clients = kMaxClients;
  std::string item = fmt("%s:%d@%s@%d@%d", m.name, m.vaps, flags.c_str(), band_code, m.clients);
  save_counter(m.counter_file, m.clients);
  return item;
}

void vendor_summary(void *value) {
  kit::Store st = kit::shared();
  const int lora_one = st.get_int(kLoraOne, kValue);
  const int lora_two = st.get_int(kLoraTwo, kValue);
  const int gnss = st.get_int(kGnssState, kSigned);
  const int remote_log = st.get_int(kRemoteLog, kSigned);

  const std::string dash = dashboard_item(st);
  WanFlags flags = wan_flags(st);
  const std::string wan = checkbrisvale == 1 ? fmt("Wan:%d@%s@%d@0", totalwan, flags.wan.c_str(), 11)
                                             : fmt("Wan:%d@%s@0@0", totalwan, flags.wan.c_str());
  const std::string cell = check3g > 0 ? cellular_item(flags.cell) : std::string();
  const std::string lan = lan_item(st);
  const int band_one = st.get_int(0x190012, kSigned);
  const int band_two = st.get_int(0x440012, kSigned);
  std::string wifi1, wifi2;
  if (wifiOne == 1)
    wifi1 = wifi_item(st,
                      {"stainfo", MOne_MultipleAPNames, 0x80197300, 0x80197100, 0x190008, 0x190100, vap1total,
                       wifione_total, "Wifi1", "/etc/Tessarine/tr_wifione_total"},
                      band_one);
  if (wifiTwo == 1)
    wifi2 = wifi_item(st,
                      {"stainfo2", MTwo_MultipleAPNames, 0x80447300, 0x80447100, 0x440008, 0x440100, vap2total,
                       wifitwo_total, "Wifi2", "/etc/Tessarine/tr_wifitwo_total"},
                      band_two);

  kit::Bounded<650> list;  // the list and its extras: at most 649 characters
  // With none of these four present the list stays empty: WAN, LAN and GNSS are left out, though
  // their builders have run and saved their counters.
  if (dashboard == 1 || check3g > 0 || wifiOne == 1 || wifiTwo == 1) {
    // The views point into the strings above, which must outlive the loop. The order here is the
    // order in the answer.
    const std::pair<bool, std::string_view> items[] = {
        {dashboard == 1, dash}, {true, wan},          {true, lan},         {check3g > 0, cell},
        {wifiOne == 1, wifi1},  {wifiTwo == 1, wifi2}, {gnss > 0, "GNSS"},
    };
    bool first = true;
    for (const auto &[present, text] : items) {
      if (!present) continue;
      if (!first) list += ",";
      list += text;
      first = false;
    }
  }
  if (checkbrisvale == 1 && remote_log == 1) list += ",LOG";
  if (lora_one == 1 && lora_two == 1) list += ",LORA";
  // The stored count is one below the number reported: 0 gives "SerialPort:1". Widening before the
  // addition keeps the largest int from overflowing.
  if (st.get_int(kSerialPort, kValue) == 1)
    list += ",SerialPort:" + std::to_string(static_cast<long long>(st.get_int(kSerialCount, kValue)) + 1);

  if (list.view().size() < 2) kit::val::put_textf(value, "%s)", kVendorSummary);
  else kit::val::put_textf(value, "%s,%s)", kVendorSummary, list.c_str());
}

int device_count(int set, void *value, unsigned csid, const char *what) {
  if (set) {
    std::printf("%s Device Number is unwritable.\n", what);
    return tr::kFail;
  }
  int v = 0;
  {
    // The inner scope ends the store's lifetime before the answer is written.
    kit::OwnStore st;
    v = st.get_int(csid, kValue);
  }
  kit::val::put_int(value, v);
  std::printf("The Number of %s Device is %d.\n", what, v);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev_DeviceSummary(int set, void *value, int *) {
  // Cleared ahead of the set check, so a refused set resets both counters as well.
  devtotal = 0;
  lantotal = 0;
  if (set) return tr::kFail;
  if (orvo_tree != 1) kit::val::put_text(value, kStandardSummary);
  else vendor_summary(value);
  return tr::kOk;
}

TR_EXPORT int dev_landev_num(int set, void *value, int *) { return device_count(set, value, kLanDevices, "LAN"); }
TR_EXPORT int dev_wandev_num(int set, void *value, int *) { return device_count(set, value, kWanDevices, "WAN"); }

TR_EXPORT int dev_Summary(int set, void *value, int *) {
  if (set) {
    std::puts("Device summary is unwritable.");
    return tr::kFail;
  }
  constexpr const char *kSummary = "Device:1.1[](Baseline:1,Service:1,LAN:1)";
  kit::val::put_text(value, kSummary);
  std::printf("Device summary is %s.\n", kSummary);
  return tr::kOk;
}

// A set reports success and stores nothing; a read always gives the loopback address.
TR_EXPORT int dev_LAN_IPAddress(int set, void *value, int *) {
  if (set) {
    std::puts("Set lan ip success.");
    return tr::kOk;
  }
  kit::val::put_text(value, "127.0.0.1");
  std::printf("LAN IPAddress is %s.\n", "127.0.0.1");
  return tr::kOk;
}
