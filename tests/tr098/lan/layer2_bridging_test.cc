#include <string>
#include <vector>

#include "lan_test.h"
#include "tr069/exports.h"

namespace {

using namespace lan_test;

using Layer2Bridging = Lan;
using Writes = std::vector<Write>;
using Reads = std::vector<std::vector<unsigned>>;

constexpr unsigned kVlanType = 0x932a00, kApplyVlan = 0x80930070;
constexpr unsigned kApplyFilter = 0x800e0003;
constexpr unsigned kMac = 0xd0100, kListMode = 0xd0003;

TEST_F(Layer2Bridging, VlanTypeSwitch) {
  struct {
    const char *name;
    tr_param_fn fn;
    int stored;  // -100: unset
    int value;
    Writes writes;
  } cases[] = {
      {"port on, tag-based", dev_Bridge_PortEnable, 1, 1, {int_write(kVlanType, 0, 0), int_write(kApplyVlan, 1, 0)}},
      {"port on, port-based", dev_Bridge_PortEnable, 0, 1, {}},
      {"port off, port-based", dev_Bridge_PortEnable, 0, 0, {int_write(kVlanType, 1, 0), int_write(kApplyVlan, 1, 0)}},
      {"port 5, port-based", dev_Bridge_PortEnable, 0, 5, {int_write(kVlanType, 1, 0), int_write(kApplyVlan, 1, 0)}},
      {"port on, type 3", dev_Bridge_PortEnable, 3, 1, {int_write(kVlanType, 0, 0), int_write(kApplyVlan, 1, 0)}},
      {"VLAN on, port-based", dev_Bridge_VLANEnable, 0, 1, {int_write(kVlanType, 1, 0), int_write(kApplyVlan, 1, 0)}},
      {"VLAN on, tag-based", dev_Bridge_VLANEnable, 1, 1, {}},
      {"VLAN 5, tag-based", dev_Bridge_VLANEnable, 1, 5, {int_write(kVlanType, 0, 0), int_write(kApplyVlan, 1, 0)}},
      {"VLAN off, unset", dev_Bridge_VLANEnable, -100, 0, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    if (c.stored != -100) seed_int(kVlanType, c.stored);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, c.value), 0);
    EXPECT_EQ(store_writes(), c.writes);
    EXPECT_EQ(store_reads(), (Reads{{kVlanType, 4, 1}}));
  }
  struct {
    int stored, port, vlan;
  } gets[] = {{0, 1, 0}, {1, 0, 1}, {2, 0, 0}};
  for (const auto &g : gets) {
    SCOPED_TRACE(g.stored);
    seed_int(kVlanType, g.stored);
    EXPECT_EQ(get(dev_Bridge_PortEnable).value, g.port);
    EXPECT_EQ(get(dev_Bridge_VLANEnable).value, g.vlan);
  }
}

TEST_F(Layer2Bridging, BridgeCountIsTheLargestVlanIdAsUnsigned) {
  const unsigned ids[] = {0x932001, 0x932002, 0x932003, 0x932004, 0x932005,
                          0x932011, 0x932012, 0x932013, 0x932014, 0x932015};
  EXPECT_EQ(get(dev_Layer2_BridgeNumberOfEntries).value, 0);
  Reads want;
  for (unsigned id : ids) want.push_back({id, 4, 1});
  EXPECT_EQ(store_reads(), want);
  seed_int(0x932001, 10);
  seed_int(0x932002, 0);
  seed_int(0x932013, 20);
  EXPECT_EQ(get(dev_Layer2_BridgeNumberOfEntries).value, 20);
  seed_int(0x932015, -1);
  EXPECT_EQ(get(dev_Layer2_BridgeNumberOfEntries).value, -1);
  clear_journal();
  EXPECT_EQ(set_int(dev_Layer2_BridgeNumberOfEntries, 3), -1);
  EXPECT_TRUE(journal().empty());
}

TEST_F(Layer2Bridging, InstanceAnswers) {
  auto a = get(dev_Bridge_BridgeName, {3});
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "Bridge 3");
  EXPECT_EQ(set_text(dev_Bridge_BridgeName, "lan", {3}), 0);
  for (tr_param_fn fn : {dev_Bridge_BridgeKey, dev_AvailableInterface_Key}) {
    EXPECT_EQ(get(fn, {6}).value, 6);
    EXPECT_EQ(set_int(fn, 6, {6}), -1);
  }
  const char *refs[] = {"InternetGatewayDevice.LANDevice.1.LANEthernetInterfaceConfig.1",
                        "InternetGatewayDevice.WANDevice.1.WANConnectionDevice.1",
                        "InternetGatewayDevice.WANDevice.1.WANConnectionDevice.2"};
  const char *types[] = {"LAN Interface", "WAN Interface", "WAN Interface"};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(get(dev_AvailableInterface_Type, {k}).text, types[k - 1]);
    EXPECT_EQ(get(dev_AvailableInterface_Reference, {k}).text, refs[k - 1]);
  }
  for (int k : {0, 4, -1}) {
    SCOPED_TRACE(k);
    for (tr_param_fn fn : {dev_AvailableInterface_Type, dev_AvailableInterface_Reference}) {
      auto u = get(fn, {k});
      EXPECT_EQ(u.rc, 0);
      EXPECT_TRUE(u.untouched);
      EXPECT_EQ(set_text(fn, "x", {k}), -1);
    }
  }
  EXPECT_TRUE(journal().empty());
}

TEST_F(Layer2Bridging, FilterItemsOfApplicationFilterRow1) {
  struct {
    const char *name;
    tr_param_fn fn;
    unsigned csid;
  } cases[] = {{"Enable", dev_Filter_Enable, 0xe0009},
               {"BridgeReference", dev_Filter_BridgeReference, 0xe00a0},
               {"ExclusivityOrder", dev_Filter_ExclusivityOrder, 0xe04a0},
               {"AdmitOnlyVLANTagged", dev_Filter_AdmitOnlyVLANTagged, 0xe000d},
               {"EthertypeFilterExclude", dev_Filter_EthertypeFilterExclude, 0xe05a0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, 5, {2}), 0);
    EXPECT_EQ(store_writes(), (Writes{int_write(c.csid, 5, 1), int_write(kApplyFilter, 1, 1)}));
    clear_journal();
    EXPECT_EQ(get(c.fn, {2}).value, 5);
    EXPECT_EQ(store_reads(), (Reads{{c.csid, 4, 1}}));
  }
}

// The application table: every accepted text, its flag item of row 1 and
// the Interface answer that follows.
TEST_F(Layer2Bridging, ApplicationChoiceAddressesItsFlag) {
  // At load the first application is chosen.
  EXPECT_EQ(get(dev_Filter_Interface).text, "aliww");
  EXPECT_EQ(set_int(dev_Filter_VLANIDFilter, 1), 0);
  EXPECT_EQ(store_writes(), (Writes{int_write(0xe0620, 1, 1), int_write(kApplyFilter, 1, 1)}));
  struct {
    std::vector<const char *> texts;
    unsigned flag;
    const char *answer;
  } apps[] = {
      {{"Aliww", "aliww", "ALIWW"}, 0xe0620, "aliww"},
      {{"BT", "BitTorrent", "Bt", "bt", "bitspirit", "bitcomet"}, 0xe0720, "bt"},
      {{"edonkey", "emule", "shareaza"}, 0xe07a0, "please use set"},
      {{"HTTPDOWNLOAD", "httpdownload"}, 0xe0820, "please use set"},
      {{"Thunder", "thunder", "THUNDER"}, 0xe08a0, "please use set"},
      {{"Baofeng", "baofeng", "BAOFENG"}, 0xe0920, "please use set"},
      {{"HTTPproxy", "httpproxy"}, 0xe09a0, "please use set"},
      {{"socksproxy"}, 0xe0a20, "please use set"},
      {{"mms"}, 0xe0aa0, "please use set"},
      {{"rtsp"}, 0xe0b20, "please use set"},
      {{"ppstream"}, 0xe0ba0, "please use set"},
      {{"pplive", "pptv"}, 0xe0c20, "please use set"},
      {{"qvod"}, 0xe0ca0, "please use set"},
      {{"qq"}, 0xe04a0, "please use set"},
      {{"fb"}, 0xe0520, "please use set"},
      {{"skype"}, 0xe05a0, "please use set"},
  };
  for (const auto &app : apps) {
    for (const char *text : app.texts) {
      SCOPED_TRACE(text);
      clear_journal();
      EXPECT_EQ(set_text(dev_Filter_Interface, text), 0);
      EXPECT_TRUE(journal().empty());
      EXPECT_EQ(get(dev_Filter_Interface).text, app.answer);
      EXPECT_EQ(set_int(dev_Filter_VLANIDFilter, 1), 0);
      EXPECT_EQ(store_writes(), (Writes{int_write(app.flag, 1, 1), int_write(kApplyFilter, 1, 1)}));
      seed_int(app.flag, 9);
      EXPECT_EQ(get(dev_Filter_VLANIDFilter).value, 9);
    }
  }
  // Unknown texts keep the choice: compared exactly, whole.
  ASSERT_EQ(set_text(dev_Filter_Interface, "BitTorrent"), 0);
  for (const char *text : {"Skype", "bt ", "", "b", "BitTorrentX"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(set_text(dev_Filter_Interface, text), 0);
    EXPECT_EQ(get(dev_Filter_Interface).text, "bt");
  }
}

TEST_F(Layer2Bridging, MacAddressFilterLists) {
  struct {
    const char *text;
    std::string bytes;
    const char *answer;
  } cases[] = {
      {"00:11:22:33:44:55", {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, "00:11:22:33:44:55"},
      {"0A:0B", {0x0a, 0x0b, 0, 0, 0, 0}, "0A:0B:00:00:00:00"},
      {"aa:zz:1ff:c", {'\xaa', 0, '\xff', 0x0c, 0, 0}, "AA:00:FF:0C:00:00"},
      {"", {0, 0, 0, 0, 0, 0}, "00:00:00:00:00:00"},
  };
  EXPECT_EQ(get(dev_Filter_SourceMACAddressFilterList).text, "00:00:00:00:00:00");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    for (tr_param_fn set_fn : {dev_Filter_SourceMACAddressFilterList, dev_Filter_DestMACAddressFilterList}) {
      clear_journal();
      EXPECT_EQ(set_text(set_fn, c.text), 0);
      EXPECT_EQ(store_writes(), (Writes{bytes_write(kMac, c.bytes, 0)}));
      for (tr_param_fn get_fn : {dev_Filter_SourceMACAddressFilterList, dev_Filter_DestMACAddressFilterList}) {
        clear_journal();
        EXPECT_EQ(get(get_fn).text, c.answer);
        EXPECT_EQ(store_reads(), (Reads{{kMac, 6, 1}}));
      }
    }
  }
}

TEST_F(Layer2Bridging, MacAddressFilterExcludeInvertsTheListMode) {
  struct {
    int value, stored;
  } sets[] = {{0, 1}, {1, 0}, {7, 7}, {-1, -1}};
  for (tr_param_fn fn : {dev_Filter_SourceMACAddressFilterExclude, dev_Filter_DestMACAddressFilterExclude}) {
    for (const auto &s : sets) {
      SCOPED_TRACE(s.value);
      clear_journal();
      EXPECT_EQ(set_int(fn, s.value), 0);
      EXPECT_EQ(store_writes(), (Writes{int_write(kListMode, s.stored, 0)}));
    }
    seed_int(kListMode, 0);
    EXPECT_EQ(get(fn).value, 1);
    seed_int(kListMode, 1);
    EXPECT_EQ(get(fn).value, 0);
    seed_int(kListMode, 2);
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
  }
}

TEST_F(Layer2Bridging, FixedAnswers) {
  expect_constants(*this, {
                              {"dev_Layer2_MaxBridgeEntries", 1, nullptr, -1},
                              {"dev_Layer2_MaxFilterEntries", 1, nullptr, -1},
                              {"dev_Layer2_MaxMarkingEntries", 1, nullptr, -1},
                              {"dev_Layer2_FilterNumberOfEntries", 1, nullptr, -1},
                              {"dev_Layer2_MarkingNumberOfEntries", 1, nullptr, -1},
                              {"dev_Layer2_AvailableInterfaceNumberOfEntries", 1, nullptr, -1},
                              {"dev_Bridge_BridgeEnable", 1, nullptr, 0},
                              {"dev_Filter_SourceMACFromVendorClassIDFilterExclude", 1, nullptr, 0},
                              {"dev_Filter_DestMACFromVendorClassIDFilterExclude", 1, nullptr, 0},
                              {"dev_Filter_SourceMACFromClientIDFilterExclude", 1, nullptr, 0},
                              {"dev_Filter_DestMACFromClientIDFilterExclude", 1, nullptr, 0},
                              {"dev_Filter_SourceMACFromUserClassIDFilterExclude", 1, nullptr, 0},
                              {"dev_Filter_DestMACFromUserClassIDFilterExclude", 1, nullptr, 0},
                              {"dev_Bridge_BridgeStandard", 0, nullptr, 0},
                              {"dev_Bridge_VLANID", 0, nullptr, 0},
                              {"dev_Marking_Enable", 0, nullptr, 0},
                              {"dev_Marking_VLANIDUntag", 0, nullptr, 0},
                              {"dev_Marking_EthernetPriorityOverride", 0, nullptr, 0},
                              {"dev_Filter_Key", 0, nullptr, -1},
                              {"dev_Marking_Key", 0, nullptr, -1},
                              {"dev_Marking_BridgeReference", -1, nullptr, 0},
                              {"dev_Marking_VLANIDMark", -1, nullptr, 0},
                              {"dev_Marking_EthernetPriorityMark", -1, nullptr, 0},
                              {"dev_Filter_EthertypeFilterList", 0, "", 0},
                              {"dev_Filter_SourceMACFromVendorClassIDFilter", 0, "", 0},
                              {"dev_Filter_DestMACFromVendorClassIDFilter", 0, "", 0},
                              {"dev_Filter_SourceMACFromClientIDFilter", 0, "", 0},
                              {"dev_Filter_DestMACFromClientIDFilter", 0, "", 0},
                              {"dev_Filter_SourceMACFromUserClassIDFilter", 0, "", 0},
                              {"dev_Filter_DestMACFromUserClassIDFilter", 0, "", 0},
                              {"dev_Marking_Interface", 0, "", 0},
                              {"dev_Bridge_BridgeStatus", 0, "Enabled", -1},
                              {"dev_Filter_Status", 0, "Disabled", -1},
                              {"dev_Marking_Status", 0, "Disabled", -1},
                          });
  expect_stubs(*this, {"dev_Bridge_PVID"}, 0);
}

}  // namespace
