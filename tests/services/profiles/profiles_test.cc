/*
 * Drives the get and set handlers of the service profile parameters and checks both the values
 * they pass and the exact store calls they cause. In the table tests a row names a handler, an
 * instance, the item and bytes it must write and the flag item that follows; one shared walk sets
 * the value, compares the journal and reads the value back. Separate tests cover lenient address
 * parsing, enumeration defaults, refused booleans and instances, and the cutting of long texts.
 * The journal is cleared before each call whose traffic is compared in a loop, because it would
 * otherwise still hold the earlier calls.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "device.h"
#include "store_log.h"
#include "tr069/exports.h"

namespace {

using store_log::Lines;
using support::Device;

// Type codes as the journal shows them. A text is not tied to kText: many of the 50-byte texts
// below are written and read with kValue.
constexpr int kValue = 1, kText = 4;

std::string le(int v) { return mgmt_test::hex_int(v); }
// A text in its 50-byte item.
std::string text50(std::string_view s) { return mgmt_test::hex(std::string(s) + std::string(50 - s.size(), '\0')); }
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int x : b) s += static_cast<char>(x);
  return mgmt_test::hex(s);
}

// One handler: a set with instance path {1, j} writes the item and raises the
// flag; a get with another profile's path {3, j} reads the same item back.
struct Case {
  const char *name;
  tr_param_fn fn;
  // The second number of the path. Handlers on a fixed item ignore it, so some rows pass 0, 5 or 9
  // there.
  int j;
  const char *text;  // the set text; nullptr: the integer num
  // Passed to the set when text is null, and expected from the get when answer is null.
  int num;
  std::uint32_t item;
  std::string stored;  // the item's bytes in hex
  int code;
  std::uint32_t flag;  // 0: no apply flag
  const char *answer;  // the get's text; nullptr: the integer num
};

class ServiceProfiles : public Device {
 protected:
  // Each row starts with an empty journal, sets the value and compares the whole list of store
  // calls, then does the same for the get. Comparing whole lists also catches an extra write, a
  // missing close or a flag raised before its item.
  void walk(const std::vector<Case> &cases) {
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      clear_journal();
      int rc = c.text ? set_text(c.fn, c.text, {1, c.j}) : set_int(c.fn, c.num, {1, c.j});
      EXPECT_EQ(rc, 0);
      Lines want{"open", store_log::write_hex(c.item, c.stored, c.code)};
      // The flag has to come after the item, so that the new value is already stored when the flag
      // appears.
      if (c.flag) want.push_back(store_log::write_int(c.flag, 1, kValue));
      want.push_back("close");
      EXPECT_EQ(store_log::lines(*this), want);

      clear_journal();
      // The first path number changes from 1 to 3 while the item stays the same, so the handlers
      // must not use it to choose the item.
      auto a = get(c.fn, {3, c.j});
      EXPECT_EQ(a.rc, 0);
      EXPECT_FALSE(a.overrun);
      if (c.answer) EXPECT_EQ(a.text, c.answer);
      else EXPECT_EQ(a.value, c.num);
      // Two hex digits make a byte, so the get must ask for the item's full size: 50 for a text, 4
      // for an integer. A get raises no flag, and an item whose answer is an empty text is still
      // read.
      EXPECT_EQ(store_log::lines(*this),
                (Lines{"open", store_log::read(c.item, static_cast<int>(c.stored.size() / 2), c.code), "close"}));
    }
  }
};

constexpr std::uint32_t kPortForward = 0x800c0002, kWifi = 0x80190002, kSpecialApps = 0x80170001;

// Most numbered columns start at instance 1, so the item is the column's base plus j - 1: ports at
// 4096 give 0xc3000 + 0xfff = 0xc3fff. The special application columns add j itself, 0x170010 + 15
// = 0x17001f. WDS items are fixed, so j is free there. MAC answers use capitals without leading
// zeros, 00:1a becoming 0:1A, and the WPS PIN is stored but answered with an empty text.
TEST_F(ServiceProfiles, LanProfilesWriteTheirItemThenTheFlag) {
  walk({
      {"virtual server enable", dev_VirtualServerProfile_Enable, 2, nullptr, 1, 0xc1001, le(1), kValue, kPortForward,
       nullptr},
      {"virtual server address", dev_VirtualServerProfile_ServerIP, 1, "10.0.0.1", 0, 0xc2000, bytes({10, 0, 0, 1}),
       kValue, kPortForward, "10.0.0.1"},
      {"virtual server ports", dev_VirtualServerProfile_ServicePorts, 4096, "80-88", 0, 0xc3fff, text50("80-88"), kText,
       kPortForward, "80-88"},
      {"virtual server schedule", dev_VirtualServerProfile_UseRule, 3, nullptr, -7, 0xc4002, le(-7), kValue,
       kPortForward, nullptr},
      {"WPS enable", dev_WPSProfile_Enable, 1, nullptr, 0, 0x19a000, le(0), kValue, kWifi, nullptr},
      {"WPS PIN", dev_WPSProfile_APPIN, 2, "12345670", 0, 0x80190105, text50("12345670"), kText, kWifi, ""},
      {"WPS mode", dev_WPSProfile_ConfigMode, 1, "Proxy", 0, 0x19a100, le(2), kValue, kWifi, "Proxy"},
      {"WPS status", dev_WPSProfile_ConfigStatus, 256, "Un-Configured", 0, 0x19a2ff, le(1), kValue, kWifi,
       "Un-Configured"},
      {"WPS method", dev_WPSProfile_ConfigMethod, 1, "PIN Code", 0, 0x19a300, le(1), kValue, kWifi, "PIN Code"},
      {"WDS enable", dev_WDSProfile_Enable, 9, nullptr, 1, 0x195000, le(1), kValue, kWifi, nullptr},
      {"WDS AP 1", dev_WDSProfile_RemoteAPMac1, 0, "00:1a:2B:3c:4D:5e", 0, 0x195800,
       bytes({0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}), kValue, kWifi, "0:1A:2B:3C:4D:5E"},
      {"WDS AP 2", dev_WDSProfile_RemoteAPMac2, 0, "1:2:3:4:5:6", 0, 0x195801, bytes({1, 2, 3, 4, 5, 6}), kValue, kWifi,
       "1:2:3:4:5:6"},
      {"WDS AP 3", dev_WDSProfile_RemoteAPMac3, 0, "a:b:c:d:e:f", 0, 0x195802, bytes({10, 11, 12, 13, 14, 15}), kValue,
       kWifi, "A:B:C:D:E:F"},
      {"WDS AP 4", dev_WDSProfile_RemoteAPMac4, 0, "ff:ff:ff:ff:ff:ff", 0, 0x195803,
       bytes({255, 255, 255, 255, 255, 255}), kValue, kWifi, "FF:FF:FF:FF:FF:FF"},
      {"WDS encryption", dev_WDSProfile_EncryptionType, 0, "TKIP", 0, 0x195100, le(2), kValue, kWifi, "TKIP"},
      {"special application enable", dev_SpecialApplicationsProfile_Enable, 1, nullptr, 1, 0x170001, le(1), kValue,
       kSpecialApps, nullptr},
      {"special application trigger", dev_SpecialApplicationsProfile_Trigger, 15, "6000", 0, 0x17001f, text50("6000"),
       kValue, kSpecialApps, "6000"},
      {"special application ports", dev_SpecialApplicationsProfile_IncomingPorts, 2, "6001-6010", 0, 0x170022,
       text50("6001-6010"), kValue, kSpecialApps, "6001-6010"},
  });
}

// The items do not depend on the instance, which is why the account row can pass 5. The flag is
// not the same throughout: the DNS servers raise kPortForward, the host name raises kSpecialApps
// and the ping host raises none. Password and PIN are stored in full but read back empty.
TEST_F(ServiceProfiles, CellularProfileUsesFixedItems) {
  constexpr std::uint32_t kCell = 0x801e0c00;
  walk({
      {"account", dev_3GProfile_Account, 5, "user", 0, 0x1e0001, text50("user"), kValue, kCell, "user"},
      {"password", dev_3GProfile_Password, 1, "secret", 0, 0x1e0002, text50("secret"), kValue, kCell, ""},
      {"APN", dev_3GProfile_APN, 1, "internet", 0, 0x1e0003, text50("internet"), kValue, kCell, "internet"},
      {"PIN", dev_3GProfile_PIN, 1, "1234", 0, 0x1e0004, text50("1234"), kValue, kCell, ""},
      {"number", dev_3GProfile_Number, 1, "*99#", 0, 0x1e0005, text50("*99#"), kValue, kCell, "*99#"},
      {"primary DNS", dev_3GProfile_PrimaryDNS, 1, "8.8.4.4", 0, 0x1e0008, bytes({8, 8, 4, 4}), kValue, kPortForward,
       "8.8.4.4"},
      {"secondary DNS", dev_3GProfile_SecondaryDNS, 1, "1.1.1.1", 0, 0x1e0009, bytes({1, 1, 1, 1}), kValue,
       kPortForward, "1.1.1.1"},
      {"connection control", dev_3GProfile_ConnectionControl, 1, nullptr, 2, 0x1e000a, le(2), kValue, kCell, nullptr},
      {"automatic backup", dev_3GProfile_AutobakEnable, 1, nullptr, 1, 0x1e000d, le(1), kValue, kCell, nullptr},
      {"ping host, no flag", dev_3GProfile_PingHostIp, 1, "9.9.9.9", 0, 0x1e000e, bytes({9, 9, 9, 9}), kValue, 0,
       "9.9.9.9"},
      {"authentication", dev_3GProfile_Authentication, 1, "CHAP", 0, 0x1e000f, le(2), kValue, kCell, "CHAP"},
      {"keep-alive", dev_3GProfile_KeepAlive, 1, nullptr, 60, 0x1e0010, le(60), kValue, kCell, nullptr},
      {"ping IP", dev_3GProfile_PingIp, 1, nullptr, 3, 0x1e0012, le(3), kValue, kCell, nullptr},
      {"LCP interval", dev_3GProfile_LcpInterval, 1, nullptr, 30, 0x1e0013, le(30), kValue, kCell, nullptr},
      {"LCP times", dev_3GProfile_LcpTimes, 1, nullptr, 5, 0x1e0014, le(5), kValue, kCell, nullptr},
      {"ping interval", dev_3GProfile_PingInterval, 1, nullptr, 10, 0x1e0013, le(10), kValue, kCell, nullptr},
      {"preferred mode", dev_3GProfile_PreferMode, 1, "3G First", 0, 0x1e0015, le(4), kValue, kCell, "3G First"},
      {"automatic APN", dev_3GProfile_AutoAPN, 1, "Manual", 0, 0x1e0016, le(1), kValue, kCell, "Manual"},
      {"host name", dev_3GProfile_LocalHostname, 1, "router", 0, 0x10001, text50("router"), kValue, kSpecialApps,
       "router"},
  });
  // The LCP and the ping interval are one item.
  ASSERT_EQ(set_int(dev_3GProfile_LcpInterval, 30), 0);
  // The table left 10 in the shared item, so 30 can come from the LCP set just made and from
  // nothing older.
  EXPECT_EQ(get(dev_3GProfile_PingInterval).value, 30);
}

// Incoming filter columns lie 0x8000 above the outgoing ones: the source of rule 1 is 0xe1800 for
// out and 0xe9800 for in. Out rule enable 2048 is 0xe17ff, the item right before that source
// column. Hop and enable of a route stay on row 0 although the rows pass instance 3. Dynamic
// routing, URL blocking and the outgoing deny all store 7 as given, whereas the handlers in the
// boolean test refuse anything but 0 and 1.
TEST_F(ServiceProfiles, RoutingAndFilterProfiles) {
  constexpr std::uint32_t kRouting = 0x80130002, kUrl = 0x80100001, kFilter = 0x800e0003;
  walk({
      {"dynamic routing", dev_RoutingTableProfile_DynamicRouting, 1, nullptr, 7, 0x130001, le(7), kValue, kRouting,
       nullptr},
      {"static routing", dev_RoutingTableProfile_StaticRouting, 1, nullptr, 1, 0x130002, le(1), kValue, kRouting,
       nullptr},
      {"destination", dev_RoutingTableProfile_Destination, 3, "10.1.0.0", 0, 0x131102, bytes({10, 1, 0, 0}), kValue,
       kRouting, "10.1.0.0"},
      {"mask", dev_RoutingTableProfile_SubnetMask, 256, "255.255.0.0", 0, 0x1312ff, bytes({255, 255, 0, 0}), kValue,
       kRouting, "255.255.0.0"},
      {"gateway", dev_RoutingTableProfile_Gateway, 2, "192.168.10.1", 0, 0x131301, bytes({192, 168, 10, 1}), kValue,
       kRouting, "192.168.10.1"},
      {"hop on row 0", dev_RoutingTableProfile_Hop, 3, nullptr, 4, 0x131400, le(4), kValue, kRouting, nullptr},
      {"enable on row 0", dev_RoutingTableProfile_Enable, 3, nullptr, 1, 0x131000, le(1), kValue, kRouting, nullptr},
      {"URL blocking", dev_URLBlockingProfile_Enable, 1, nullptr, 7, 0x100001, le(7), kValue, kUrl, nullptr},
      {"URL", dev_URLBlockingProfile_RuleURL, 4096, "example.com", 0, 0x101fff, text50("example.com"), kValue, kUrl,
       "example.com"},
      {"URL rule enable", dev_URLBlockingProfile_RuleEnable, 2, nullptr, 1, 0x102001, le(1), kValue, kUrl, nullptr},
      {"out enable", dev_OutPacketFilterProfile_Enable, 1, nullptr, 1, 0xe0001, le(1), kValue, kFilter, nullptr},
      {"in enable", dev_InPacketFilterProfile_Enable, 1, nullptr, 1, 0xe0002, le(1), kValue, kFilter, nullptr},
      {"out deny all", dev_OutPacketFilterProfile_DenyAll, 1, nullptr, 7, 0xe0003, le(7), kValue, kFilter, nullptr},
      {"in deny all", dev_InPacketFilterProfile_DenyAll, 1, nullptr, 0, 0xe0004, le(0), kValue, kFilter, nullptr},
      {"out rule enable", dev_OutPacketFilterProfile_RuleEnable, 2048, nullptr, 1, 0xe17ff, le(1), kValue, kFilter,
       nullptr},
      {"in rule enable", dev_InPacketFilterProfile_RuleEnable, 1, nullptr, 1, 0xe9000, le(1), kValue, kFilter, nullptr},
      {"out source", dev_OutPacketFilterProfile_SourceIP, 2, "10.0.0.2", 0, 0xe1801, bytes({10, 0, 0, 2}), kValue,
       kFilter, "10.0.0.2"},
      {"in source", dev_InPacketFilterProfile_SourceIP, 1, "10.0.0.3", 0, 0xe9800, bytes({10, 0, 0, 3}), kValue,
       kFilter, "10.0.0.3"},
      {"out destination", dev_OutPacketFilterProfile_DestinationIP, 1, "1.2.3.4", 0, 0xe3800, bytes({1, 2, 3, 4}),
       kValue, kFilter, "1.2.3.4"},
      {"in destination", dev_InPacketFilterProfile_DestinationIP, 5, "4.3.2.1", 0, 0xeb804, bytes({4, 3, 2, 1}), kValue,
       kFilter, "4.3.2.1"},
      {"out ports raise the URL flag", dev_OutPacketFilterProfile_DestinationPorts, 1, "80", 0, 0xe4800, text50("80"),
       kValue, kUrl, "80"},
      {"in ports raise the URL flag", dev_InPacketFilterProfile_DestinationPorts, 2, "443", 0, 0xec801, text50("443"),
       kValue, kUrl, "443"},
      {"out rule in use", dev_OutPacketFilterProfile_UseRule, 1, nullptr, 3, 0xe5800, le(3), kValue, kFilter, nullptr},
      {"in rule in use", dev_InPacketFilterProfile_UseRule, 1, nullptr, 4, 0xed800, le(4), kValue, kFilter, nullptr},
  });
}

// For PPTP and L2TP the mask follows the instance while address and gateway stay on row 0: PPTP
// instance 2 puts the mask at 0x50401 but the address at 0x50300. VPI, VCI and encapsulation raise
// the kDsl flag and not the PPPoE one. The MTU item 0x40a00 and the flag 0x80040a00 differ in the
// top bit alone, yet they are two items.
TEST_F(ServiceProfiles, WanConnectionProfiles) {
  constexpr std::uint32_t kPppoe = 0x80040a00, kDsl = 0x80410001, kPptp = 0x80050a00, kL2tp = 0x80060a00;
  walk({
      {"PPPoE address", dev_PPPoE_AssignedIPAddress, 1, "100.64.0.1", 0, 0x40300, bytes({100, 64, 0, 1}), kValue,
       kPppoe, "100.64.0.1"},
      {"PPPoE MTU", dev_PPPoE_MTU, 1, nullptr, 1492, 0x40a00, le(1492), kValue, kPppoe, nullptr},
      {"VPI", dev_PPPoE_VPINumber, 1, nullptr, 8, 0x410102, le(8), kValue, kDsl, nullptr},
      {"VCI", dev_PPPoE_VCINumber, 1, nullptr, 35, 0x410103, le(35), kValue, kDsl, nullptr},
      {"encapsulation", dev_PPPoE_DataEncapsulation, 1, "VC", 0, 0x410104, le(1), kValue, kDsl, "VC"},
      {"PPTP mode", dev_PPTP_IPMode, 1, nullptr, 1, 0x50e00, le(1), kValue, kPptp, nullptr},
      {"PPTP address on row 0", dev_PPTP_IPAddress, 2, "10.0.0.5", 0, 0x50300, bytes({10, 0, 0, 5}), kValue, kPptp,
       "10.0.0.5"},
      {"PPTP mask", dev_PPTP_SubnetMask, 2, "255.255.255.0", 0, 0x50401, bytes({255, 255, 255, 0}), kValue, kPptp,
       "255.255.255.0"},
      {"PPTP gateway on row 0", dev_PPTP_GatewayIP, 2, "10.0.0.1", 0, 0x50500, bytes({10, 0, 0, 1}), kValue, kPptp,
       "10.0.0.1"},
      {"PPTP server", dev_PPTP_ServerIP, 256, "vpn.example.net", 0, 0x506ff, text50("vpn.example.net"), kValue, kPptp,
       "vpn.example.net"},
      {"L2TP address", dev_L2TP_IPAddress, 3, "10.1.0.5", 0, 0x60300, bytes({10, 1, 0, 5}), kValue, kL2tp, "10.1.0.5"},
      {"L2TP mask", dev_L2TP_SubnetMask, 3, "255.0.0.0", 0, 0x60402, bytes({255, 0, 0, 0}), kValue, kL2tp,
       "255.0.0.0"},
      {"L2TP gateway", dev_L2TP_GatewayIP, 3, "10.0.0.254", 0, 0x60500, bytes({10, 0, 0, 254}), kValue, kL2tp,
       "10.0.0.254"},
  });
}

TEST_F(ServiceProfiles, CountIsThreeAndTouchesNothing) {
  auto a = get(dev_X_0E5D72_Misc_MiscServiceProfileNumberOfEntries);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.value, 3);
  // The set reports success but changes nothing. The count stays 3 and needs no store, so the
  // journal remains empty to the end.
  EXPECT_EQ(set_int(dev_X_0E5D72_Misc_MiscServiceProfileNumberOfEntries, 9), 0);
  EXPECT_EQ(get(dev_X_0E5D72_Misc_MiscServiceProfileNumberOfEntries).value, 3);
  EXPECT_TRUE(journal().empty());
}

TEST_F(ServiceProfiles, Ipv4TextsParseLeniently) {
  struct {
    const char *text;
    std::string bytes;
  } cases[] = {
      {"192.168.1.300", bytes({192, 168, 1, 44})}, {"10..1.2.3", bytes({10, 1, 2, 3})},
      {"10.1", bytes({10, 1, 0, 0})},              {"-1.0.0.0", bytes({255, 0, 0, 0})},
      {"1.2.3.4.5", bytes({1, 2, 3, 4})},          {" 7.x8.9z.1", bytes({7, 0, 9, 1})},
      {"", bytes({0, 0, 0, 0})},                   {"...", bytes({0, 0, 0, 0})},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    ASSERT_EQ(set_text(dev_VirtualServerProfile_ServerIP, c.text, {1, 1}), 0);
    ASSERT_FALSE(writes().empty());
    // The first write is the item itself; the flag write comes after it.
    EXPECT_EQ(writes()[0].rest, c.bytes);
  }
}

// As with IPv4 texts, empty fields are skipped and missing ones are 0. A field ends at the first
// character that is not a hex digit, so 0x1a is 0 and 1g is 1. Here a leading blank or minus sign
// also ends it, which makes both " 1" and "-1" zero. Of a long field the last two digits count:
// 123 is stored as 0x23.
TEST_F(ServiceProfiles, MacTextsTakeLeadingHexDigitsOnly) {
  struct {
    const char *text;
    std::string bytes;
    const char *answer;
  } cases[] = {
      {"00:1a:2B:3c:4D:5e", bytes({0, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}), "0:1A:2B:3C:4D:5E"},
      {"1:2", bytes({1, 2, 0, 0, 0, 0}), "1:2:0:0:0:0"},
      {"::a::b:", bytes({10, 11, 0, 0, 0, 0}), "A:B:0:0:0:0"},
      {"0x1a:1g:g1: 1:-1:123", bytes({0, 1, 0, 0, 0, 0x23}), "0:1:0:0:0:23"},
      {"1:2:3:4:5:6:7", bytes({1, 2, 3, 4, 5, 6}), "1:2:3:4:5:6"},
      {"fffffffffffffffff1:0", bytes({0xf1, 0, 0, 0, 0, 0}), "F1:0:0:0:0:0"},
      {"", bytes({0, 0, 0, 0, 0, 0}), "0:0:0:0:0:0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    ASSERT_EQ(set_text(dev_WDSProfile_RemoteAPMac1, c.text), 0);
    ASSERT_FALSE(writes().empty());
    EXPECT_EQ(writes()[0].rest, c.bytes);
    EXPECT_EQ(get(dev_WDSProfile_RemoteAPMac1).text, c.answer);
  }
}

// Matching is exact and case-sensitive. A text without a match stores the handler's default, which
// is not 0 throughout: aes stores 0 for WDS, but configured stores 1 for the WPS status and Push
// Button stores 2 for the method.
TEST_F(ServiceProfiles, EnumerationsStoreTheirDefaultForUnknownTexts) {
  struct {
    const char *name;
    tr_param_fn fn;
    std::uint32_t item;  // at j = 1
    const char *set;
    int stored;
  } sets[] = {
      {"WDS WPA", dev_WDSProfile_EncryptionType, 0x195100, "WPA", 0},
      {"WDS aes", dev_WDSProfile_EncryptionType, 0x195100, "aes", 0},
      {"WDS AES", dev_WDSProfile_EncryptionType, 0x195100, "AES", 3},
      {"mode bitwise", dev_WPSProfile_ConfigMode, 0x19a100, "bitwise", 3},
      {"mode other", dev_WPSProfile_ConfigMode, 0x19a100, "proxy", 1},
      {"status Configured", dev_WPSProfile_ConfigStatus, 0x19a200, "Configured", 0},
      {"status other", dev_WPSProfile_ConfigStatus, 0x19a200, "configured", 1},
      {"method other", dev_WPSProfile_ConfigMethod, 0x19a300, "Push Button", 2},
      {"3G mode Auto", dev_3GProfile_PreferMode, 0x1e0015, "Auto", 0},
      {"3G mode 2G Only", dev_3GProfile_PreferMode, 0x1e0015, "2G Only", 1},
      {"3G pap", dev_3GProfile_Authentication, 0x1e000f, "pap", 0},
      {"3G PAP", dev_3GProfile_Authentication, 0x1e000f, "PAP", 1},
      {"APN other", dev_3GProfile_AutoAPN, 0x1e0016, "manual", 0},
      {"encapsulation vc", dev_PPPoE_DataEncapsulation, 0x410104, "vc", 0},
  };
  for (const auto &c : sets) {
    SCOPED_TRACE(c.name);
    // No row expects 77, so a set that wrote nothing would leave it there and fail the check.
    seed_int(c.item, 77);
    EXPECT_EQ(set_text(c.fn, c.set, {1, 1}), 0);
    EXPECT_EQ(item_int(c.item), c.stored);
  }
  // Numbers without a text of their own also read as a default, so WDS 7 gives None. The two
  // directions need not mirror each other: the 3G mode stores 0 for Auto but reads 0 back as Auto
  // Mode, and answers Auto for 9.
  struct {
    const char *name;
    tr_param_fn fn;
    std::uint32_t item;
    int stored;
    const char *answer;
  } gets[] = {
      {"WDS 7", dev_WDSProfile_EncryptionType, 0x195100, 7, "None"},
      {"WDS 1", dev_WDSProfile_EncryptionType, 0x195100, 1, "WEP"},
      {"mode 0", dev_WPSProfile_ConfigMode, 0x19a100, 0, "Enrollee"},
      {"mode 4", dev_WPSProfile_ConfigMode, 0x19a100, 4, "Registrar"},
      {"status 0", dev_WPSProfile_ConfigStatus, 0x19a200, 0, "Configured"},
      {"status 5", dev_WPSProfile_ConfigStatus, 0x19a200, 5, "Configured"},
      {"method 2", dev_WPSProfile_ConfigMethod, 0x19a300, 2, "Push Button"},
      {"method 0", dev_WPSProfile_ConfigMethod, 0x19a300, 0, "Push Button"},
      {"3G mode 0", dev_3GProfile_PreferMode, 0x1e0015, 0, "Auto Mode"},
      {"3G mode 9", dev_3GProfile_PreferMode, 0x1e0015, 9, "Auto"},
      {"3G auth 3", dev_3GProfile_Authentication, 0x1e000f, 3, "Auto"},
      {"APN 2", dev_3GProfile_AutoAPN, 0x1e0016, 2, "Auto-Detection"},
      {"encapsulation 5", dev_PPPoE_DataEncapsulation, 0x410104, 5, "LLC"},
  };
  for (const auto &c : gets) {
    SCOPED_TRACE(c.name);
    seed_int(c.item, c.stored, kValue);
    EXPECT_EQ(get(c.fn, {1, 1}).text, c.answer);
  }
}

TEST_F(ServiceProfiles, BooleansRefuseOtherValuesBeforeOpening) {
  tr_param_fn booleans[] = {dev_VirtualServerProfile_Enable, dev_WPSProfile_Enable, dev_WDSProfile_Enable,
                            dev_SpecialApplicationsProfile_Enable, dev_3GProfile_AutobakEnable};
  for (auto fn : booleans) {
    for (int v : {2, -1}) {
      SCOPED_TRACE(v);
      clear_journal();
      // A refused value returns -2, which sets it apart from the -1 of a bad instance. The empty
      // journal shows that the check comes before the store is opened.
      EXPECT_EQ(set_int(fn, v, {1, 1}), -2);
      EXPECT_TRUE(journal().empty());
    }
  }
  // A get answers 1 only for a stored 1.
  seed_int(0xc1000, 5);
  // Seeded directly, because a set through the handler would refuse such a value. Both the 5 above
  // and this 3 must read as 0.
  seed_int(0x1e000d, 3);
  EXPECT_EQ(get(dev_VirtualServerProfile_Enable, {1, 1}).value, 0);
  EXPECT_EQ(get(dev_3GProfile_AutobakEnable).value, 0);
}

// Instances outside a column would reach the next column's items: refused
// before the store is opened; fixed items take any instance.
TEST_F(ServiceProfiles, InstancesOutsideTheColumnAreRefused) {
  // Without the check, out filter rule 2049 would land on 0xe1800, the source address of rule 1,
  // because rule 2048 is 0xe17ff. In the same way special application trigger 16 would give
  // 0x170020, where the ports column is based.
  struct {
    const char *name;
    tr_param_fn fn;
    int j;
  } cases[] = {
      {"virtual server 0", dev_VirtualServerProfile_Enable, 0},
      {"virtual server 4097", dev_VirtualServerProfile_ServerIP, 4097},
      {"WPS 257", dev_WPSProfile_ConfigMode, 257},
      {"WPS PIN -1", dev_WPSProfile_APPIN, -1},
      {"special application 16", dev_SpecialApplicationsProfile_Trigger, 16},
      {"special application 0", dev_SpecialApplicationsProfile_Enable, 0},
      {"route 257", dev_RoutingTableProfile_Destination, 257},
      {"URL 4097", dev_URLBlockingProfile_RuleURL, 4097},
      {"filter rule 2049", dev_OutPacketFilterProfile_RuleEnable, 2049},
      {"filter ports 2049", dev_InPacketFilterProfile_DestinationPorts, 2049},
      {"PPTP mask 257", dev_PPTP_SubnetMask, 257},
      {"PPTP server 0", dev_PPTP_ServerIP, 0},
      {"L2TP mask 257", dev_L2TP_SubnetMask, 257},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    auto a = get(c.fn, {1, c.j});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
    // An integer serves for the text handlers as well, since the instance has to be refused before
    // a value is stored.
    EXPECT_EQ(set_int(c.fn, 1, {1, c.j}), -1);
    EXPECT_TRUE(journal().empty());
  }
  // Hop and the PPTP address stay on row 0 whatever the instance, so 9999 and 0 succeed where a
  // column handler would refuse them.
  EXPECT_EQ(set_int(dev_RoutingTableProfile_Hop, 2, {1, 9999}), 0);
  EXPECT_EQ(set_text(dev_PPTP_IPAddress, "1.2.3.4", {1, 0}), 0);
  EXPECT_EQ(item_int(0x131400), 2);
}

TEST_F(ServiceProfiles, TextsAreCutToTheirItem) {
  std::string longer(80, 'x');
  ASSERT_EQ(set_text(dev_URLBlockingProfile_RuleURL, longer, {1, 1}), 0);
  // A text item holds 50 bytes and its last one must be NUL, so 80 characters are cut to 49;
  // text50 supplies that NUL in the expectation.
  EXPECT_EQ(writes()[0].rest, text50(std::string(49, 'x')));
  EXPECT_EQ(get(dev_URLBlockingProfile_RuleURL, {1, 1}).text, std::string(49, 'x'));
}

}  // namespace
