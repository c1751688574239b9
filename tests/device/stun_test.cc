/*
 * Checks the STUN parameter handlers against a 14-line configuration file and the ten stored items
 * that mirror its first ten lines. The fixture writes a known file, starts the library and clears
 * the journal, so each test sees just the operations it causes. A successful set rewrites the
 * whole file and then writes all ten items in a fixed order, which the tests compare with a list
 * built from the expected lines. When the file cannot be read or rewritten, the handlers must
 * report it and leave both the file and the items alone.
 */
#include <regex>
#include <string>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "device/stun_conf.h"
#include "mgmt_test_util.h"
#include "tr069/tr069.h"

namespace {

using namespace mgmt_test;
using support::Device;

constexpr const char *kConf = "/etc/Tessarine/conf/stun.conf";

// Apart from the two lines that hold "1", the values all differ, so a handler that answers from
// the wrong line is caught. The numbers beside them count from 1, while the indexes used in the
// tests count from 0.
const std::vector<std::string> kLines = {
    "udp.example.net:7547",  // 1
    "30",                    // 2
    "1",                     // 3
    "stun.example.net",      // 4
    "3478",                  // 5
    "stunuser",              // 6
    "stunpass",              // 7
    "300",                   // 8
    "60",                    // 9
    "1",                     // 10
    "11", "12", "13", "14",  // the agent's own
};

// The ten mirrors of a rewrite, in their order, for a file of these lines.
std::vector<Write> mirrors(const std::vector<std::string> &l) {
  auto i = [&](std::size_t k) { return std::stoi(l[k]); };
  return {text_write(0x300079, l[0]), int_write(0x300070, i(2), 1), text_write(0x300071, l[5]),
          text_write(0x300072, l[6]), int_write(0x300073, i(7), 1), int_write(0x300074, i(8), 1),
          int_write(0x300075, i(1), 1), text_write(0x300076, l[3]), int_write(0x300077, i(4), 1),
          int_write(0x300078, i(9), 1)};
}

struct Setting {
  const char *name;
  tr_param_fn fn;
  std::size_t line;  // 0-based
  bool text;
};
// The first and the tenth line are left out because their handlers, for the connection address and
// NAT detection, refuse sets.
const Setting kSettable[] = {
    {"NotificationLimit", dev_stun_UDPConnectionNotficationLimit, 1, false},
    {"STUNEnable", dev_stun_STUNEnable, 2, false},
    {"ServerAddress", dev_stun_STUNServerAddress, 3, true},
    {"ServerPort", dev_stun_STUNServerPort, 4, false},
    {"Username", dev_stun_STUNUsername, 5, true},
    {"Password", dev_stun_STUNPassword, 6, true},
    {"MaximumKeepAlive", dev_stun_STUNMaximumKeepAlivePeriod, 7, false},
    {"MinimumKeepAlive", dev_stun_STUNMinimumKeepAlivePeriod, 8, false},
};

class Stun : public Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    write_conf(kLines);
    ASSERT_EQ(init_tibrax(), 0);
    // Cleared last, so that nothing recorded during start-up counts against a test.
    clear_journal();
  }
  void write_conf(const std::vector<std::string> &lines) const { write_file(kConf, joined_lines(lines)); }
  std::vector<std::string> conf_lines() const { return lines_of(read_file(kConf)); }
  // Callers pass a text and a number together, and the setting's kind decides which one is used;
  // this lets one loop drive both kinds.
  int set(const Setting &s, const std::string &text, int value) const {
    return s.text ? set_text(s.fn, text) : set_int(s.fn, value);
  }
};

TEST_F(Stun, GetsAnswerTheirLine) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    std::string text;
    int value;
  } cases[] = {
      {"UDPConnectionAddress", dev_stun_UDPConnectionAddress, kLines[0], 0},
      {"NotificationLimit", dev_stun_UDPConnectionNotficationLimit, "", 30},
      {"STUNEnable", dev_stun_STUNEnable, "", 1},
      {"ServerAddress", dev_stun_STUNServerAddress, kLines[3], 0},
      {"ServerPort", dev_stun_STUNServerPort, "", 3478},
      {"Username", dev_stun_STUNUsername, kLines[5], 0},
      {"Password", dev_stun_STUNPassword, "", 0},
      {"MaximumKeepAlive", dev_stun_STUNMaximumKeepAlivePeriod, "", 300},
      {"MinimumKeepAlive", dev_stun_STUNMinimumKeepAlivePeriod, "", 60},
      {"NATDetected", dev_stun_NATDetected, "", 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    // A value of 0 marks a text answer, which works as no number expected here is 0. The password
    // row expects an empty text although its line holds "stunpass".
    if (c.value) EXPECT_EQ(a.value, c.value);
    else EXPECT_EQ(a.text, c.text);
  }
  // Gets answer from the file alone and leave the item store untouched.
  EXPECT_TRUE(journal().empty());
}

TEST_F(Stun, EverySetRewritesTheFileAndMirrorsTenItems) {
  for (const auto &s : kSettable) {
    SCOPED_TRACE(s.name);
    // Each round starts from the original file; otherwise the expected lines would have to carry
    // the changes of earlier rounds.
    write_conf(kLines);
    clear_journal();
    EXPECT_EQ(set(s, "new.example.net", 4242), 0);
    auto want = kLines;
    want[s.line] = s.text ? "new.example.net" : "4242";
    EXPECT_EQ(conf_lines(), want);
    // One line changed, yet all ten items are expected, in order.
    EXPECT_EQ(as_writes(journal()), mirrors(want));
  }
  // No comparison: the same value rewrites and mirrors all the same.
  write_conf(kLines);
  clear_journal();
  EXPECT_EQ(set_int(dev_stun_STUNEnable, 1), 0);
  EXPECT_EQ(conf_lines(), kLines);
  EXPECT_EQ(as_writes(journal()), mirrors(kLines));
}

TEST_F(Stun, PasswordIsNeverShown) {
  // With the file gone, an answer of 0 shows that this get does not depend on the file at all.
  std::remove(path(kConf).c_str());
  auto a = get(dev_stun_STUNPassword);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
  EXPECT_TRUE(journal().empty());
}

TEST_F(Stun, ReadOnlySettingsRefuseSetsWithoutTheFile) {
  std::string before = read_file(kConf);
  for (tr_param_fn fn : {dev_stun_UDPConnectionAddress, dev_stun_NATDetected, dev_MDNumberOfEntries,
                         dev_ManageSerialNumber}) {
    EXPECT_EQ(set_text(fn, "1"), -1);
    EXPECT_EQ(set_int(fn, 1), -1);
  }
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(read_file(kConf), before);
}

TEST_F(Stun, LineCountsAndShortFiles) {
  // Exactly 14 lines read; a 15th fails every file-backed handler.
  EXPECT_EQ(get(dev_stun_STUNServerPort).value, 3478);
  auto fifteen = kLines;
  fifteen.push_back("15");
  struct Bad {
    const char *name;
    std::string content;
  } bad[] = {{"15 lines", joined_lines(fifteen)}, {"empty", ""}, {"missing", ""}};
  for (const auto &b : bad) {
    SCOPED_TRACE(b.name);
    // The missing case has to stay last: the check after the loop relies on the file still being
    // absent, which shows that failed sets did not create it.
    if (std::string(b.name) == "missing") std::remove(path(kConf).c_str());
    else write_file(kConf, b.content);
    clear_journal();
    for (const auto &s : kSettable) {
      SCOPED_TRACE(s.name);
      // The password get is skipped because it answers 0 even without a readable file; its set
      // must still fail.
      if (s.fn != dev_stun_STUNPassword) {
        auto a = get(s.fn);
        EXPECT_EQ(a.rc, -1);
        EXPECT_TRUE(a.untouched);
      }
      EXPECT_EQ(set(s, "v", 1), -1);
    }
    EXPECT_EQ(get(dev_stun_UDPConnectionAddress).rc, -1);
    EXPECT_EQ(get(dev_stun_NATDetected).rc, -1);
    EXPECT_TRUE(journal().empty());
    stun_conf c;
    EXPECT_EQ(stun::get_stun_conf(&c), -1);
  }
  EXPECT_FALSE(exists(kConf));

  // Ten lines: 11 to 14 read as 0 and are written back as 0; a last line
  // without its newline is not a line.
  std::vector<std::string> ten(kLines.begin(), kLines.begin() + 10);
  write_file(kConf, joined_lines(ten) + "77");
  stun_conf c;
  ASSERT_EQ(stun::get_stun_conf(&c), 0);
  EXPECT_EQ(c.line11 + c.line12 + c.line13 + c.line14, 0);
  EXPECT_EQ(set_int(dev_stun_STUNEnable, 0), 0);
  auto want = ten;
  want[2] = "0";
  // A rewrite puts out all 14 lines, so a file of ten grows by four zeros.
  for (int i = 0; i < 4; ++i) want.push_back("0");
  EXPECT_EQ(conf_lines(), want);
}

TEST_F(Stun, TextWidthAndLineEnds) {
  for (const auto &s : kSettable) {
    if (!s.text) continue;
    SCOPED_TRACE(s.name);
    // 255 characters just fit, 256 is the first length to be cut, and 4000 is far beyond it. A
    // text that is too long is shortened and still answers 0.
    for (std::size_t n : {std::size_t(255), std::size_t(256), std::size_t(4000)}) {
      write_conf(kLines);
      EXPECT_EQ(set_text(s.fn, std::string(n, 'x')), 0);
      EXPECT_EQ(conf_lines()[s.line], std::string(255, 'x')) << n;
    }
    write_conf(kLines);
    clear_journal();
    EXPECT_EQ(set_text(s.fn, "a\nb"), -2);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(conf_lines(), kLines);
  }
  auto lines = kLines;
  // The same width applies when reading: a line of 300 characters is answered as its first 255.
  lines[0] = std::string(300, 'u');
  write_conf(lines);
  EXPECT_EQ(get(dev_stun_UDPConnectionAddress).text, std::string(255, 'u'));
}

TEST_F(Stun, TestHarnessKeepsStoredCredentialsForEmptyLines) {
  auto lines = kLines;
  lines[5] = "";
  lines[6] = "";
  for (int harness : {1, 0}) {
    SCOPED_TRACE(harness);
    checkcdrouter = harness;
    // Seeded again in each round, as the round with the mode off overwrites both items with empty
    // texts.
    seed_text(0x300071, "kept-user");
    seed_text(0x300072, "kept-pass");
    write_conf(lines);
    clear_journal();
    // Setting the port is enough, since any successful set mirrors the credentials too. With the
    // mode on, the two empty ones are skipped, which leaves 8 of 10 writes.
    EXPECT_EQ(set_int(dev_stun_STUNServerPort, 3479), 0);
    auto w = as_writes(journal());
    EXPECT_EQ(w.size(), harness ? 8u : 10u);
    EXPECT_EQ(item_text(0x300071), harness ? "kept-user" : "");
    EXPECT_EQ(item_text(0x300072), harness ? "kept-pass" : "");
  }
  // A non-empty username is written in test-harness mode too.
  checkcdrouter = 1;
  EXPECT_EQ(set_text(dev_stun_STUNUsername, "harness-user"), 0);
  EXPECT_EQ(item_text(0x300071), "harness-user");
}

TEST_F(Stun, FailedRewriteMirrorsNothing) {
  def_level = 4;
  // A file longer than the limit; the log line still fits under it.
  auto lines = kLines;
  // Three lines of 255 characters and their line ends take 768 bytes, well over the limit of 512
  // used below.
  lines[0] = lines[3] = lines[5] = std::string(255, 'x');
  write_conf(lines);
  clear_journal();
  std::string before = read_file(kConf);
  int rc;
  {
    FileWritesFail full(512);
    rc = set_int(dev_stun_STUNEnable, 0);
  }
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(read_file(kConf), before);
  // Only the item numbers of this list matter here, not its values.
  for (const auto &w : mirrors(kLines)) EXPECT_FALSE(has_item(w.csid)) << std::hex << w.csid;
  EXPECT_NE(log().find("!!!!!!!!can't open stun conf file!"), std::string::npos);
}

TEST_F(Stun, ManageableDeviceConstants) {
  auto n = get(dev_MDNumberOfEntries);
  EXPECT_EQ(n.rc, 0);
  EXPECT_EQ(n.value, 0);
  auto s = get(dev_ManageSerialNumber);
  EXPECT_EQ(s.rc, 0);
  EXPECT_TRUE(std::regex_match(s.text, std::regex("[0-9A-Fa-f]{6}-[0-9A-Fa-f]{8}"))) << s.text;
}

}  // namespace
