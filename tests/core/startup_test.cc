/*
 * Runs init_tibrax and fin_tibrax against a simulated device and checks the globals, files, log
 * lines and store journal they leave. Tests seed store items and files first, then call
 * init_tibrax and compare. Start-up opens the store, reads the ACS URL and the data-model item,
 * and goes on to the WAN count, dashboard, marker scan and table filling when that item is 1. As
 * the results live in process-wide globals, many table cases run inside isolated, which passes
 * back the lambda's verdict.
 */
#include <gtest/gtest.h>

#include <climits>

#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/event_selections.h"
#include "core/reason_tables.h"
#include "device.h"
#include "tr069/exports.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"

namespace {

using support::Device;

constexpr unsigned kAcsUrl = 0x300005;
constexpr unsigned kDataModel = 0x300062;
constexpr unsigned kWanCount = 0x80200125;
constexpr unsigned kDashboard = 0x80150430;

class Startup : public Device {
 protected:
  // Start-up goes past the data-model check for the value 1, while 0 and 2 both stop it there, so
  // a test of the later steps calls this before init_tibrax.
  void vendor_tree(int v = 1) const { seed_int(kDataModel, v); }
};

// The store path runs through /no, which is written as a plain file, so no folder can exist below
// it and the open must fail. Start-up then returns -1 before the first store read, and closing
// without an open connection returns 0 and leaves no trace.
TEST_F(Startup, FailedOpenLeavesEverythingAtLoadValues) {
  setenv("TIBRAX_DB", (root + "/no/such/dir/store.db").c_str(), 1);
  write_file("/no", "a file where a folder should be");
  def_level = 4;
  EXPECT_EQ(init_tibrax(), -1);
  EXPECT_LT(tibrax_fd, 0);
  EXPECT_EQ(orvo_tree, 0);
  EXPECT_EQ(checkcdrouter, 0);
  EXPECT_EQ(totalwan, 0);
  EXPECT_EQ(checkslimp + checkbrisvale + check3g + wifiOne + wifiTwo + dashboard, 0);
  for (const auto &op : journal()) EXPECT_NE(op.op, "read");
  EXPECT_NE(log().find("wan_dev"), std::string::npos);
  EXPECT_NE(log().find("tibrax_fd open_tibrax fail"), std::string::npos);
  clear_journal();
  EXPECT_EQ(fin_tibrax(), 0);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(log().find("fin_tibrax"), std::string::npos);
}

TEST_F(Startup, OpenAndCloseTheSharedConnection) {
  def_level = 4;
  EXPECT_EQ(init_tibrax(), 0);
  EXPECT_GE(tibrax_fd, 0);
  EXPECT_EQ(get_tibrax_id(), tibrax_fd);
  auto j = journal();
  ASSERT_FALSE(j.empty());
  EXPECT_EQ(j[0].op, "open");
  EXPECT_EQ(j[1].csid, kAcsUrl);
  EXPECT_EQ(j[1].len, 256);
  EXPECT_EQ(j[1].code, 4);
  EXPECT_EQ(j[2].csid, kDataModel);
  EXPECT_EQ(j[2].code, 1);
  EXPECT_EQ(fin_tibrax(), 0);
  EXPECT_EQ(journal().back().op, "close");
  EXPECT_NE(log().find("fin_tibrax() res=0"), std::string::npos);
}

TEST_F(Startup, SecondStartUpClosesTheFirstConnection) {
  ASSERT_EQ(init_tibrax(), 0);
  // Kept aside because the second init_tibrax overwrites tibrax_fd. The journal must show this
  // handle closed before the new open, or a restart would leak it.
  const int first = tibrax_fd;
  clear_journal();
  ASSERT_EQ(init_tibrax(), 0);
  auto j = journal();
  ASSERT_GE(j.size(), 2u);
  EXPECT_EQ(j[0].op, "close");
  EXPECT_EQ(j[0].handle, first);
  EXPECT_EQ(j[1].op, "open");
  EXPECT_GE(tibrax_fd, 0);
  clear_journal();
  EXPECT_EQ(fin_tibrax(), 0);
  ASSERT_EQ(journal().size(), 1u);
  EXPECT_EQ(journal()[0].op, "close");
}

// The harness host name or its address turns the mode on even inside a longer host name or in the
// path. The rows with tree values 0 and 2 show that the URL is judged although the later steps are
// skipped.
TEST_F(Startup, TestHarnessModeFromTheAcsUrl) {
  std::string host = settings::kTestHarnessAcsHost, addr = settings::kTestHarnessAcsAddress;
  const std::string cases[][3] = {
      {"http://" + host + ":7547/acs", "1", "1"},
      {"https://cpe." + host + ".example.net/x", "0", "1"},  // inside a longer host, vendor tree off
      {"http://10.1.1.1/path/" + addr + "/", "2", "1"},
      {"http://acs.example.com:7547/", "1", "0"},
      {"", "1", "0"},
  };
  for (const auto &c : cases) {
    EXPECT_TRUE(isolated([&] {
      if (!c[0].empty()) seed_text(kAcsUrl, c[0]);
      vendor_tree(std::stoi(c[1]));
      init_tibrax();
      return checkcdrouter == std::stoi(c[2]);
    })) << c[0];
  }
}

// Input for the later steps is prepared on purpose: a count of 3, a dashboard item of 0 that would
// give 1, and text with the markers. Zero flags and an eWiFi[1] still at 7 thus prove that the
// steps were skipped, not that they found nothing.
TEST_F(Startup, VendorTreeOffSkipsTheLaterSteps) {
  for (int tree : {0, 2}) {
    EXPECT_TRUE(isolated([&] {
      vendor_tree(tree);
      seed_int(kWanCount, 3);
      seed_int(kDashboard, 0);
      write_file("/etc/Tessarine/conf/param_fieldpulses.xml",
                 "Brisvale ParameterValues 3G4GModemStatus WiFi24VirtualAPList WiFi5VirtualAPList");
      eWiFi[1] = 7;
      bool ok = init_tibrax() == 0 && orvo_tree == tree && err_reason[1][0] == '\0' && totalwan == 0 &&
                dashboard == 0 && checkbrisvale == 0 && checkslimp == 0 && check3g == 0 && wifiOne == 0 &&
                wifiTwo == 0 && eWiFi[1] == 7 && !exists("/etc/Tessarine/tr069_wan_num");
      return ok;
    })) << "orvo_tree " << tree;
  }
}

TEST_F(Startup, VendorTreeOnFillsTablesAndClearsEventSelections) {
  std::uint32_t (*const arrays[])[3] = {
      &LANVLANEn, &Port1Link, &eWiFi, &e24GWiFiOnOff, &eNAT, &eVSRule1OnOff, &eVSRule2OnOff, &eVSRule3OnOff,
      &eDMZOnOff, &eFirewall, &eRAOnOff, &eWPOnOff, &eSM, &eTCLIWSSHOnOff, &eSystemRelated, &eBackupconfig, &eRSC,
      &eReboot, &eDO, &eDOProfile, &eNotiDI1, &eNotiOnOff, &eNotiOffOn, &eNotiWAN, &eWAN1PhysicalLinkUp,
      &eWAN1PhysicalLinkDown, &eDialupFail5Times, &eWANIntFver, &eNotiLANVLAN, &eNotiLANIPChang, &eNotiPort1LinkUp,
      &eNotiP1LinkDown, &eNotiWiFi, &eNoti24GWiFiModUp, &eNoti24GWFMDown, &eNoti24GWFOpMChang, &eNotiMaxSTAsExe,
      &eNoti24GWFChChang, &eNotiCliSerProxy, &eNotiDDNSUpdateFail, &eNotiSystemRelated, &eNotiLoginFailbyWeb,
      &eNotiLoginFbyTelnet, &eNotiLoginFailbySSH, &eNotiLoginFbyCon, &eNotiSysPwChang, &eNotiModbus, &eNotihDO,
      &eNotihDOProfile, &eNotihWebLog, &eNotihWebLogEnable, &eNotihSNMPTrap, &eNotihEmail, &eNotihModbus,
  };
  // A name dropped from the list would go untested without notice; the count catches that.
  ASSERT_EQ(std::size(arrays), 54u);
  // Filled with a non-zero pattern first, since arrays that already held zero would let a clearing
  // step that did nothing pass.
  for (auto *a : arrays)
    for (auto &e : *a) e = 0xA5A5A5A5u;
  vendor_tree();
  seed_int(kWanCount, 3);
  seed_int(kDashboard, 0);
  clear_journal();
  EXPECT_EQ(init_tibrax(), 0);
  EXPECT_STREQ(err_reason[1], "Reason unspecified");
  for (std::size_t i = 0; i < std::size(arrays); ++i)
    for (auto e : *arrays[i]) EXPECT_EQ(e, 0u) << "array " << i;
  // The store reads of start-up, in their order, with their lengths and codes.
  std::vector<std::tuple<unsigned, int, int>> reads;
  for (const auto &op : journal())
    if (op.op == "read") reads.emplace_back(op.csid, op.len, op.code);
  EXPECT_EQ(reads, (std::vector<std::tuple<unsigned, int, int>>{
                       {kAcsUrl, 256, 4}, {kDataModel, 4, 1}, {kWanCount, 4, 2}, {kDashboard, 4, 2}}));
  EXPECT_TRUE(writes().empty());
}

TEST_F(Startup, LoadValues) {
  EXPECT_EQ(tibrax_fd, -1);
  // An OR is zero just when all its operands are, while a sum could hide values that cancel out.
  EXPECT_EQ(orvo_tree | checkcdrouter | totalwan | dashboard | wifiOne | wifiTwo | check3g | checkslimp |
                checkbrisvale | log_module | def_level,
            0);
  EXPECT_EQ(mycsid, 0u);
  EXPECT_EQ(std::string(shellline11, sizeof shellline11), std::string(sizeof shellline11, '\0'));
}

struct WanCase {
  std::optional<int> item;
  std::optional<std::string> include;  // the web interface's include file
  int expect;
  bool count_file;                       // the WAN count file is written
};

// The stored counts 3 and -2 are taken as they are and write no count file. 0, -1 or a missing
// item fall back to the number behind the item's id in the include file, or to 2 if none can be
// read there. Numbers too large for an int stop at its limits: 99999999999 gives INT_MAX instead
// of wrapping.
TEST_F(Startup, WanCount) {
  const WanCase cases[] = {
      {3, std::nullopt, 3, false},
      {-2, std::nullopt, -2, false},
      {0, std::nullopt, 2, true},
      {-1, std::nullopt, 2, true},
      {std::nullopt, std::nullopt, 2, true},
      {0, "seta 0x80200125 4 ;\nother line\n", 4, true},
      {-1, "x 0x80200125 junk\n", 2, true},
      {0, "seta 0x80200125 +5\n", 5, true},
      {0, "seta 0x80200125 7;\n", 7, true},
      {0, "seta 0x80200125 99999999999 ;\n", INT_MAX, true},
      {0, "seta 0x80200125 -99999999999 ;\n", INT_MIN, true},
  };
  for (const auto &c : cases) {
    EXPECT_TRUE(isolated([&] {
      vendor_tree();
      if (c.item) seed_int(kWanCount, *c.item);
      if (c.include) write_file("/tmp/www3/511_include.js", *c.include);
      init_tibrax();
      return totalwan == c.expect && exists("/etc/Tessarine/tr069_wan_num") == c.count_file;
    })) << "item " << c.item.value_or(-99) << " expect " << c.expect;
    // Files outlast an isolated run. A count file left by one case would let the next pass without
    // writing its own.
    std::remove(path("/etc/Tessarine/tr069_wan_num").c_str());
    std::remove(path("/tmp/www3/511_include.js").c_str());
  }
}

// A stored 0 gives 1 just as 7 does, while -1 and a missing item give 0, so the item is not used
// as a plain truth value.
TEST_F(Startup, Dashboard) {
  const std::pair<std::optional<int>, int> cases[] = {{0, 1}, {7, 1}, {-1, 0}, {std::nullopt, 0}};
  for (const auto &[item, expect] : cases) {
    EXPECT_TRUE(isolated([&] {
      vendor_tree();
      if (item) seed_int(kDashboard, *item);
      init_tibrax();
      return dashboard == expect;
    })) << item.value_or(-99);
  }
}

struct MarkerCase {
  const char *text;
  int one, two, g3, slimp, bris;
};

// Matching is by exact case. Either of two spellings raises a WiFi flag, and check3g reaches 2
// when both of its markers are there, though the second alone leaves it at 0.
TEST_F(Startup, CapabilityMarkers) {
  const MarkerCase cases[] = {
      {"", 0, 0, 0, 0, 0},
      {"<WiFi24VirtualAPList/>", 1, 0, 0, 0, 0},
      {"WiFiModuleOneVirtualAPList WiFiModuleTwoVirtualAPList", 1, 1, 0, 0, 0},
      {"WiFi5VirtualAPList", 0, 1, 0, 0, 0},
      {"3G4GModemStatus", 0, 0, 1, 0, 0},
      {"3G4GModemStatus 3G4G2WANTypeConfiguration", 0, 0, 2, 0, 0},
      {"3G4G2WANTypeConfiguration", 0, 0, 0, 0, 0},
      {"ParameterValues Brisvale", 0, 0, 0, 1, 1},
      {"brisvale parametervalues", 0, 0, 0, 0, 0},
  };
  for (const auto &c : cases) {
    EXPECT_TRUE(isolated([&] {
      vendor_tree();
      write_file("/etc/Tessarine/conf/param_fieldpulses.xml", c.text);
      init_tibrax();
      bool ok = wifiOne == c.one && wifiTwo == c.two && check3g == c.g3 && get_checkslimp() == c.slimp &&
                get_checkbrisvale() == c.bris && std::string(shellline11) == c.text;
      return ok;
    })) << c.text;
  }
}

TEST_F(Startup, MissingParameterFileRaisesNothing) {
  vendor_tree();
  EXPECT_EQ(init_tibrax(), 0);
  EXPECT_EQ(wifiOne + wifiTwo + check3g + checkslimp + checkbrisvale, 0);
}

TEST_F(Startup, MarkersPastTheReadLimitAreNotSeen) {
  // Brisvale has 8 letters. Behind limit - 8 filler bytes it ends exactly at byte 921599 and is
  // found; one more filler byte cuts off its last letter, so the flag stays 0.
  const std::size_t limit = 921599;
  for (auto [pad, seen] : {std::pair<std::size_t, int>{limit - 8, 1}, {limit - 7, 0}, {limit, 0}}) {
    EXPECT_TRUE(isolated([&] {
      vendor_tree();
      write_file("/etc/Tessarine/conf/param_fieldpulses.xml", std::string(pad, 'x') + "Brisvale");
      init_tibrax();
      return checkbrisvale == seen && shellline11[limit] == '\0';
    })) << pad;
  }
}

TEST_F(Startup, LogGate) {
  struct {
    int module, level;
    bool logged;
  } cases[] = {{0, 4, true}, {8, 9, true}, {1, 4, false}, {0, 3, false}, {0, -1, false}, {8, 0, false}};
  for (auto c : cases) {
    // Opening for writing empties the log, so a line from an earlier case cannot satisfy this one.
    std::FILE *f = std::fopen(path("/log").c_str(), "w");
    std::fclose(f);
    log_module = c.module;
    def_level = c.level;
    init_tibrax();
    fin_tibrax();
    std::string l = log();
    EXPECT_EQ(l.find("tibrax initialized") != std::string::npos, c.logged) << c.module << " " << c.level;
    if (c.logged) {
      EXPECT_NE(l.find("4 wan_dev:"), std::string::npos) << l;
      EXPECT_NE(l.find(" init_tibrax: "), std::string::npos) << l;
    }
  }
}

TEST_F(Startup, Getters) {
  mycsid = 0x00440400;
  checkslimp = 1;
  EXPECT_EQ(get_mycsid(), 0x00440400u);
  EXPECT_EQ(get_checkslimp(), 1);
  EXPECT_EQ(get_checkbrisvale(), 0);
  EXPECT_EQ(get_tibrax_id(), -1);
}

}  // namespace
