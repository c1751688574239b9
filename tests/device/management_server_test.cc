#include <unistd.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "device/agent_conf.h"
#include "mgmt_test_util.h"
#include "tr069/tr069.h"

namespace {

using namespace mgmt_test;
using support::Device;

// A path on the device. The fixture's helpers place it below the test's root folder.
constexpr const char *kConf = "/etc/Tessarine/conf/agent.conf";

const std::vector<std::string> kLines = {
    "http://acs.example.net:7547/acs",  // 1
    "acsuser",                          // 2
    "acspass",                          // 3
    "1",                                // 4
    "3600",                             // 5
    "2026-01-01T00:00:00",              // 6
    "key-1",                            // 7
    "80",                               // 8
    "cruser",                           // 9
    "crpass",                           // 10
    "5",                                // 11
    "agenttext",                        // 12
    "9",                                // 13
};

// The store writes of every full rewrite: lines 13 and 12.
std::vector<Write> mirrors(int line13 = 9, std::string_view line12 = "agenttext") {
  return {int_write(0x300051, line13, 1), text_write(0x300050, line12)};
}

// Describes one text handler, so that the tests on writing, width and line ends can run the same
// steps for each of them.
struct TextSetting {
  const char *name;
  tr_param_fn fn;
  std::size_t line;  // 0-based
  unsigned mirror;   // 0: none
  // What a set answers after it has changed the value: 3 for the URL and 0 for the others. An
  // unchanged URL answers 0.
  int done;
  std::size_t chars;  // field width less one
};
// The integer settings are not in this table because they have tests of their own.
const TextSetting kTextSettings[] = {
    {"URL", dev_ManageServer_URL, 0, 0x300005, 3, 255},
    {"Username", dev_ManageServer_Username, 1, 0x300006, 0, 255},
    {"Password", dev_ManageServer_Password, 2, 0x300007, 0, 255},
    {"PeriodicInformTime", dev_ManageServer_PeriodicInformTime, 5, 0, 0, 23},
    {"ParameterKey", Manage_ParamKey, 6, 0, 0, 35},
    {"ConnectionRequestUsername", dev_ManageServer_ConnectionRequestUsername, 8, 0x300012, 0, 255},
    {"ConnectionRequestPassword", dev_ManageServer_ConnectionRequestPassword, 9, 0x300013, 0, 255},
};

// Gives a test a complete agent.conf, an open store and an empty journal. Tests on the vendor tree
// switch orvo_tree themselves.
class ManagementServer : public Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    orvo_tree = 0;
    // The file is in place before the connection opens, and the journal is cleared last, so a test
    // sees just its own accesses.
    write_conf(kLines);
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  // A new, empty store on the shared connection.
  void fresh_store() {
    // The old connection is closed before TIBRAX_DB changes, and the new one opens what the
    // variable then names. agent.conf is not touched, so a test that needs the original lines
    // writes them again.
    fin_tibrax();
    setenv("TIBRAX_DB", (root + "/var/tibrax/store" + std::to_string(++stores_) + ".db").c_str(), 1);
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  // Numbers the store files within one test, so that no two calls share one.
  int stores_ = 0;
  void write_conf(const std::vector<std::string> &lines) const { write_file(kConf, joined_lines(lines)); }
  std::vector<std::string> conf_lines() const { return lines_of(read_file(kConf)); }
  agent_conf parsed() const {
    agent_conf c;
    EXPECT_EQ(mgmt::get_agent_conf_for_interval(&c), 0);
    return c;
  }
  // Nothing in the store or the file changed, and the agent was not told.
  void expect_untouched(const std::string &before) const {
    // Seeds are journalled as writes too, so a test has to clear the journal after seeding and
    // before the calls it checks. The text in before must be read ahead of those calls.
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(read_file(kConf), before);
    EXPECT_TRUE(period_calls().empty());
  }
  // Files of the conf folder named after agent.conf (temporary files included).
  std::vector<std::string> conf_dir() const {
    std::vector<std::string> names;
    std::string cmd = "ls -a '" + path("/etc/Tessarine/conf") + "'";
    // If the listing cannot be started the result is empty, which fails the comparison with the
    // one expected name.
    if (std::FILE *p = popen(cmd.c_str(), "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, p)) {
        std::string n = line;
        if (!n.empty() && n.back() == '\n') n.pop_back();
        // True for names that begin with "agent.conf". A temporary file with a suffix left behind
        // by a rewrite is therefore listed too.
        if (n.rfind("agent.conf", 0) == 0) names.push_back(n);
      }
      pclose(p);
    }
    return names;
  }
};

// The handlers answer from agent.conf here, as the store has none of the items that could replace
// its lines.
TEST_F(ManagementServer, GetsAnswerTheFileAndHidePasswords) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    std::string text;
    int value;
  } cases[] = {
      {"URL", dev_ManageServer_URL, kLines[0], 0},
      {"Username", dev_ManageServer_Username, kLines[1], 0},
      {"Password", dev_ManageServer_Password, "", 0},
      {"PeriodicInformEnable", dev_ManageServer_PeriodicInformEnable, "", 1},
      {"PeriodicInformInterval", dev_ManageServer_PeriodicInformInterval, "", 3600},
      {"PeriodicInformTime", dev_ManageServer_PeriodicInformTime, kLines[5], 0},
      {"ParameterKey", Manage_ParamKey, kLines[6], 0},
      {"ConnectionRequestUsername", dev_ManageServer_ConnectionRequestUsername, kLines[8], 0},
      {"ConnectionRequestPassword", dev_ManageServer_ConnectionRequestPassword, "", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_FALSE(a.overrun);
    // A row with a value other than 0 is an integer setting and compares the number; the others
    // compare the text.
    if (c.value) EXPECT_EQ(a.value, c.value);
    else EXPECT_EQ(a.text, c.text);
  }
  EXPECT_TRUE(writes().empty());
}

TEST_F(ManagementServer, FullReadTakesSixLinesFromTheStoreInOrder) {
  seed_text(0x300006, "store-acs-user");
  seed_text(0x300012, "store-cr-user");
  seed_int(0x300051, 42, 1);
  seed_text(0x300050, "store-line-12");
  // Seeding is recorded as well, so without this the journal would hold more than the six reads.
  clear_journal();
  EXPECT_EQ(get(dev_ManageServer_Username).text, "store-acs-user");
  struct Read {
    unsigned csid;
    int len, code;
  } want[] = {{0x300012, 256, 1}, {0x300013, 256, 4}, {0x300006, 256, 1},
              {0x300007, 256, 4}, {0x300051, 4, 1},   {0x300050, 33, 4}};
  auto j = journal();
  // An ASSERT, because the loop uses the same index for both lists.
  ASSERT_EQ(j.size(), std::size(want));
  for (std::size_t i = 0; i < j.size(); ++i) {
    EXPECT_EQ(j[i].op, "read");
    EXPECT_EQ(j[i].csid, want[i].csid) << i;
    EXPECT_EQ(j[i].len, want[i].len) << i;
    EXPECT_EQ(j[i].code, want[i].code) << i;
  }
  EXPECT_EQ(get(dev_ManageServer_ConnectionRequestUsername).text, "store-cr-user");

  // Any set brings the store's lines into the file; absent items keep the file's.
  clear_journal();
  ASSERT_EQ(set_text(dev_ManageServer_PeriodicInformTime, "2027-02-02T02:02:02"), 0);
  auto lines = conf_lines();
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[1], "store-acs-user");
  // Item 0x300007 was not seeded, so the password line is still the one of the file.
  EXPECT_EQ(lines[2], "acspass");
  EXPECT_EQ(lines[5], "2027-02-02T02:02:02");
  EXPECT_EQ(lines[8], "store-cr-user");
  EXPECT_EQ(lines[11], "store-line-12");
  EXPECT_EQ(lines[12], "42");
  // PeriodicInformTime has no item of its own, so the two writes that follow a rewrite are the
  // only ones. They carry the values just read from the store, 42 and "store-line-12".
  EXPECT_EQ(as_writes(journal()), mirrors(42, "store-line-12"));
}

// The rewrite must change one line and leave the other twelve as they were. In the journal the
// setting's own item comes first: for Username that is 0x300006, then 0x300051 and 0x300050.
TEST_F(ManagementServer, TextSetsWriteTheLineAndTheirMirrorBeforeTheRewrite) {
  for (const auto &s : kTextSettings) {
    SCOPED_TRACE(s.name);
    // Both the file and the store start afresh for each setting. A value left by the row before
    // would otherwise show up in the lines or in the journal.
    write_conf(kLines);
    fresh_store();
    EXPECT_EQ(set_text(s.fn, "new-value"), s.done);
    auto lines = conf_lines();
    auto want_lines = kLines;
    want_lines[s.line] = "new-value";
    EXPECT_EQ(lines, want_lines);
    std::vector<Write> want;
    if (s.mirror) want.push_back(text_write(s.mirror, "new-value"));
    for (auto &w : mirrors()) want.push_back(w);
    EXPECT_EQ(as_writes(journal()), want);
  }
  EXPECT_TRUE(period_calls().empty());
}

// A set compares the new text with the current one first and does nothing when they are equal. For
// the two passwords the current one is the store's.
TEST_F(ManagementServer, UnchangedTextsWriteNothing) {
  seed_text(0x300007, "stored-secret");
  seed_text(0x300013, "stored-cr-secret");
  clear_journal();
  std::string before = read_file(kConf);
  EXPECT_EQ(set_text(dev_ManageServer_URL, kLines[0]), 0);
  EXPECT_EQ(set_text(dev_ManageServer_Username, kLines[1]), 0);
  EXPECT_EQ(set_text(dev_ManageServer_ConnectionRequestUsername, kLines[8]), 0);
  // Passwords compare with the store's value, not the file's.
  EXPECT_EQ(set_text(dev_ManageServer_Password, "stored-secret"), 0);
  EXPECT_EQ(set_text(dev_ManageServer_ConnectionRequestPassword, "stored-cr-secret"), 0);
  expect_untouched(before);
  // This equals the line in the file but not the stored "stored-secret", so it counts as a change
  // and is written to both places.
  EXPECT_EQ(set_text(dev_ManageServer_Password, kLines[2]), 0);
  EXPECT_EQ(conf_lines()[2], kLines[2]);
  EXPECT_EQ(item_text(0x300007), kLines[2]);
}

// A text that is too long is cut and not refused. For ParameterKey, 35 characters are kept whole,
// while 36 and 4000 are both cut to 35.
TEST_F(ManagementServer, ValuesAtAndPastTheFieldWidth) {
  for (const auto &s : kTextSettings) {
    SCOPED_TRACE(s.name);
    for (std::size_t n : {s.chars, s.chars + 1, std::size_t(4000)}) {
      write_conf(kLines);
      fresh_store();
      std::string v(n, 'w');
      std::string kept(s.chars, 'w');
      EXPECT_EQ(set_text(s.fn, v), s.done) << n;
      EXPECT_EQ(conf_lines()[s.line], kept) << n;
      if (s.mirror) {
        // The store item must get the cut text as well, or the next full read would bring back a
        // value that differs from the file.
        EXPECT_EQ(item_text(s.mirror), kept) << n;
      }
    }
  }
  // Lines from the file are cut to their field, and store texts too.
  auto lines = kLines;
  lines[0] = std::string(300, 'u');
  lines[6] = std::string(40, 'k');
  write_conf(lines);
  seed_text(0x300050, std::string(40, 't'));
  EXPECT_EQ(get(dev_ManageServer_URL).text, std::string(255, 'u'));
  EXPECT_EQ(get(Manage_ParamKey).text, std::string(35, 'k'));
  agent_conf c;
  ASSERT_EQ(mgmt::get_agent_conf(&c), 0);
  EXPECT_EQ(std::string(c.line12), std::string(32, 't'));
}

// A line end inside a value would push the lines below it down by one, and each would then be read
// as a different setting. The set answers -2 before it touches the store or the file, also when
// the line end is the last character.
TEST_F(ManagementServer, ValueWithLineEndIsRefused) {
  std::string before = read_file(kConf);
  for (const auto &s : kTextSettings) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(set_text(s.fn, "first\nsecond"), -2);
    EXPECT_EQ(set_text(s.fn, "ends-with-newline\n"), -2);
  }
  expect_untouched(before);
  // A carriage return is part of a line, kept as it is.
  EXPECT_EQ(set_text(dev_ManageServer_PeriodicInformTime, "t\r"), 0);
  EXPECT_EQ(get(dev_ManageServer_PeriodicInformTime).text, "t\r");
}

// The text arrives through the full read and not through the set. The set of another setting fails
// with -1, as its rewrite would put the broken text into the file. The two writes after a rewrite
// do not happen either.
TEST_F(ManagementServer, StoreTextWithLineEndIsNotWrittenIntoTheFile) {
  seed_text(0x300006, "evil\nline");
  clear_journal();
  std::string before = read_file(kConf);
  EXPECT_EQ(set_text(dev_ManageServer_PeriodicInformTime, "x"), -1);
  EXPECT_EQ(read_file(kConf), before);
  EXPECT_TRUE(writes().empty());
}

// Reads files that are shorter, longer or broken, then sets one line and checks that the result
// has exactly 13 lines again. Lines that could not be read come back as "0" for integers and as
// empty lines for texts.
TEST_F(ManagementServer, LineCountsAndShortFiles) {
  auto base = joined_lines(kLines);
  struct Case {
    const char *name;
    std::string content;
    std::string url, password;
    int line13;
    std::vector<std::string> after_set;  // the file after a set of ParameterKey "k2"
  };
  // Takes the lines by value, so calls can be nested and kLines itself stays unchanged.
  auto with = [](std::vector<std::string> l, std::size_t i, std::string v) {
    l[i] = std::move(v);
    return l;
  };
  std::vector<std::string> twelve(kLines.begin(), kLines.end() - 1);
  std::vector<Case> cases = {
      {"12 lines", joined_lines(twelve), kLines[0], kLines[2], 0, with(with(kLines, 12, "0"), 6, "k2")},
      {"15 lines", base + "extra14\nextra15\n", kLines[0], kLines[2], 9, with(kLines, 6, "k2")},
      {"last line unterminated", base.substr(0, base.size() - 1), kLines[0], kLines[2], 0,
       with(with(kLines, 12, "0"), 6, "k2")},
      {"NUL ends the text", kLines[0] + "\n" + kLines[1] + "\n" + std::string("ac\0spass\n", 9) + "1\n", kLines[0], "",
       0, {kLines[0], kLines[1], "", "0", "0", "", "k2", "0", "", "", "0", "", "0"}},
      {"past 4096 bytes", std::string(4000, 'a') + "\nacsuser\n" + std::string(100, 'p') + "\n1\n", std::string(255, 'a'),
       "", 0, {std::string(255, 'a'), "acsuser", "", "0", "0", "", "k2", "0", "", "", "0", "", "0"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // An empty store, so that no item fills in for a line the file does not supply.
    fresh_store();
    write_file(kConf, c.content);
    agent_conf r;
    ASSERT_EQ(mgmt::get_agent_conf(&r), 0);
    EXPECT_EQ(std::string(r.acs_url), c.url);
    EXPECT_EQ(std::string(r.acs_password), c.password);
    EXPECT_EQ(r.line13, c.line13);
    ASSERT_EQ(set_text(Manage_ParamKey, "k2"), 0);
    EXPECT_EQ(conf_lines(), c.after_set);
  }
}

// The number is read from the start of the line, after blanks and a sign, up to the first other
// character. A value outside the int range is held at INT_MAX or INT_MIN. The last row has 31
// zeros before the 7, which is character 32 and so no longer counts.
TEST_F(ManagementServer, IntegerLines) {
  struct Case {
    std::string line;
    int value;
  } cases[] = {{"42", 42},        {"  -7", -7},       {"+5", 5},
               {"12abc", 12},     {"abc", 0},         {"", 0},
               {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
               {std::string(31, '0') + "7", 0}};  // only the first 31 characters count
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    auto lines = kLines;
    lines[3] = c.line;
    write_conf(lines);
    EXPECT_EQ(get(dev_ManageServer_PeriodicInformEnable).value, c.value);
  }
}

TEST_F(ManagementServer, MissingOrEmptyFileFailsEveryFileHandler) {
  struct Handler {
    const char *name;
    tr_param_fn fn;
    bool text;
  } handlers[] = {
      {"URL", dev_ManageServer_URL, true},
      {"Username", dev_ManageServer_Username, true},
      {"Password", dev_ManageServer_Password, true},
      {"PeriodicInformEnable", dev_ManageServer_PeriodicInformEnable, false},
      {"PeriodicInformInterval", dev_ManageServer_PeriodicInformInterval, false},
      {"PeriodicInformTime", dev_ManageServer_PeriodicInformTime, true},
      {"ParameterKey", Manage_ParamKey, true},
      {"ConnectionRequestURL", dev_ManageServer_ConnectionRequestURL, true},
      {"ConnectionRequestUsername", dev_ManageServer_ConnectionRequestUsername, true},
      {"ConnectionRequestPassword", dev_ManageServer_ConnectionRequestPassword, true},
  };
  for (bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "empty");
    if (missing) std::remove(path(kConf).c_str());
    else write_file(kConf, "");
    for (const auto &h : handlers) {
      SCOPED_TRACE(h.name);
      auto a = get(h.fn);
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(h.text ? set_text(h.fn, "v") : set_int(h.fn, 7), -1);
    }
    EXPECT_TRUE(writes().empty());
    EXPECT_TRUE(period_calls().empty());
    // A failed set must not create agent.conf, and an empty one must still be there.
    EXPECT_EQ(exists(kConf), !missing);
  }
}

// The item 0x300020 is written with code 0, whereas the interval item uses code 1. The two writes
// after the rewrite follow, and the agent gets the new value.
TEST_F(ManagementServer, PeriodicInformEnableStoresThenTellsTheAgent) {
  EXPECT_EQ(set_int(dev_ManageServer_PeriodicInformEnable, 0), 0);
  std::vector<Write> want = {int_write(0x300020, 0, 0)};
  for (auto &w : mirrors()) want.push_back(w);
  EXPECT_EQ(as_writes(journal()), want);
  EXPECT_EQ(conf_lines()[3], "0");
  using Calls = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(period_calls(), (Calls{{"enable", 0}}));
  // The value goes through unchanged, and is answered from line 4.
  EXPECT_EQ(set_int(dev_ManageServer_PeriodicInformEnable, 7), 0);
  EXPECT_EQ(get(dev_ManageServer_PeriodicInformEnable).value, 7);
  EXPECT_EQ(period_calls(), (Calls{{"enable", 0}, {"enable", 7}}));
}

// orvo_tree decides where the interval is kept. The trees are tried in turn in one test, so the
// list of agent calls grows from 60 to 60 and 120, and the refused 30 must not be added.
TEST_F(ManagementServer, PeriodicInformIntervalByTree) {
  using Calls = std::vector<std::pair<std::string, int>>;
  // Standard tree: full read, the store item first, then the rewrite.
  EXPECT_EQ(set_int(dev_ManageServer_PeriodicInformInterval, 60), 0);
  std::vector<Write> want = {int_write(0x300021, 60, 1)};
  for (auto &w : mirrors()) want.push_back(w);
  EXPECT_EQ(as_writes(journal()), want);
  EXPECT_EQ(conf_lines()[4], "60");
  EXPECT_EQ(period_calls(), (Calls{{"iv", 60}}));

  // Vendor tree: the file alone; the store is neither read nor written.
  orvo_tree = 1;
  seed_text(0x300006, "store-user");
  clear_journal();
  EXPECT_EQ(set_int(dev_ManageServer_PeriodicInformInterval, 120), 0);
  EXPECT_EQ(get(dev_ManageServer_PeriodicInformInterval).value, 120);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(conf_lines()[1], kLines[1]);
  EXPECT_EQ(period_calls(), (Calls{{"iv", 60}, {"iv", 120}}));

  // Any other tree: refused, nothing written, the agent not told.
  orvo_tree = 2;
  std::string before = read_file(kConf);
  EXPECT_EQ(set_int(dev_ManageServer_PeriodicInformInterval, 30), -1);
  // The get still works in a tree where the set is refused.
  EXPECT_EQ(get(dev_ManageServer_PeriodicInformInterval).value, 120);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(read_file(kConf), before);
  EXPECT_EQ(period_calls().size(), 2u);
}

// When the new file cannot be completed, the old one has to stay whole. The agent must not hear of
// a value that was not saved.
TEST_F(ManagementServer, FailedRewriteIsAFailureAndTheAgentIsNotTold) {
  struct Case {
    const char *name;
    std::function<int()> set;
    int tree;
  } cases[] = {
      {"enable", [this] { return set_int(dev_ManageServer_PeriodicInformEnable, 0); }, 0},
      {"interval", [this] { return set_int(dev_ManageServer_PeriodicInformInterval, 90); }, 0},
      {"interval, vendor tree", [this] { return set_int(dev_ManageServer_PeriodicInformInterval, 90); }, 1},
      {"URL", [this] { return set_text(dev_ManageServer_URL, "http://other/"); }, 0},
      {"ParameterKey", [this] { return set_text(Manage_ParamKey, "k9"); }, 0},
  };
  std::string before = read_file(kConf);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    orvo_tree = c.tree;
    testing::internal::CaptureStdout();
    int rc;
    {
      // Writes to files fail while this object lives. Its block ends before the captured output is
      // collected and the file is read back.
      FileWritesFail full;
      rc = c.set();
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, -1);
    EXPECT_NE(out.find("ERROR: close agent.conf failed\n"), std::string::npos);
    EXPECT_EQ(read_file(kConf), before);
    EXPECT_TRUE(period_calls().empty());
  }
  // No temporary file is left beside agent.conf after the five failures.
  EXPECT_EQ(conf_dir(), std::vector<std::string>{"agent.conf"});
}

// The link makes agent.conf readable, so the set gets past its read and fails when it opens the
// new file. The close message belongs to a later step and must not appear.
TEST_F(ManagementServer, AFileThatCannotBeOpenedForWritingFailsWithoutTheCloseMessage) {
  // agent.conf readable, but no file can be created beside it: /proc holds only its own files.
  if (access("/proc/version", R_OK) != 0) GTEST_SKIP() << "no /proc/version";
  std::remove(path(kConf).c_str());
  ASSERT_EQ(symlink("/proc/version", path(kConf).c_str()), 0);
  testing::internal::CaptureStdout();
  int rc = set_text(dev_ManageServer_PeriodicInformTime, "2027-01-01T00:00:00");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(out.find("ERROR: close agent.conf failed"), std::string::npos) << out;
  EXPECT_TRUE(writes().empty()) << "lines 12 and 13 are not mirrored";
}

// Uses a file size limit to let the store write through and stop just the rewrite. The journal
// then shows how far the set came.
TEST_F(ManagementServer, FailedRewriteComesAfterTheStoreWriteAndBeforeTheMirrors) {
  // Long store texts make the file longer than the limit; the journal lines fit under it.
  for (unsigned csid : {0x300006u, 0x300007u, 0x300012u, 0x300013u}) seed_text(csid, std::string(255, 's'));
  clear_journal();
  std::string url(250, 'u');
  int rc;
  testing::internal::CaptureStdout();
  {
    FileWritesFail full(1024);
    rc = set_text(dev_ManageServer_URL, url);
  }
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, -1);
  auto w = writes();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].csid, 0x300005u);
  EXPECT_EQ(w[0].rest, hex_text(url));
  EXPECT_EQ(conf_lines(), kLines);
}

TEST_F(ManagementServer, PortLineIsPrintedWhileParsing) {
  testing::internal::CaptureStdout();
  get(dev_ManageServer_URL);
  orvo_tree = 1;
  get(dev_ManageServer_PeriodicInformInterval);
  // Seven lines end before the port, so the third get prints nothing and two lines remain in the
  // output.
  write_conf(std::vector<std::string>(kLines.begin(), kLines.begin() + 7));
  get(dev_ManageServer_URL);
  std::string out = testing::internal::GetCapturedStdout();
  auto printed = lines_of(out);
  ASSERT_EQ(printed.size(), 2u) << out;
  EXPECT_EQ(printed[0].rfind("manag_server,get_agent_conf,", 0), 0u) << printed[0];
  EXPECT_EQ(printed[1].rfind("manag_server,get_agent_conf_for_interval,", 0), 0u) << printed[1];
  for (auto &l : printed) EXPECT_NE(l.find(",ser_port = 80"), std::string::npos) << l;
}

// With the log level not raised there is no output. At level 4 the handler logs its name and
// opt_flag, which is 1 for a set and 0 for a get, and also a failed read of the file.
TEST_F(ManagementServer, ParameterKeyLogsBehindTheGate) {
  EXPECT_EQ(get(Manage_ParamKey).rc, 0);
  EXPECT_EQ(log(), "");
  def_level = 4;
  EXPECT_EQ(set_text(Manage_ParamKey, "k2"), 0);
  EXPECT_NE(log().find("manag_server:"), std::string::npos) << log();
  EXPECT_NE(log().find(" Manage_ParamKey: enter ManageServer_ParameterKey, opt_flag = 1"), std::string::npos);
  std::remove(path(kConf).c_str());
  EXPECT_EQ(get(Manage_ParamKey).rc, -1);
  EXPECT_NE(log().find("enter ManageServer_ParameterKey, opt_flag = 0"), std::string::npos);
  EXPECT_NE(log().find("get_agent_conf failed"), std::string::npos);
}

// One store item to prepare. The value is kept as text for all three kinds, so a row can mix them,
// and the kind decides how it is written.
struct Seed {
  unsigned csid;
  enum { kInt, kIp, kText } kind;
  const char *v;
};

TEST_F(ManagementServer, ConnectionRequestUrl) {
  // Turns on the multi-WAN choice. Another value, such as 2, counts as a single WAN, and the LAN
  // flag and the tunnel are then ignored.
  const Seed multi = {0x30000c, Seed::kInt, "1"};
  struct Case {
    const char *name;
    // Item 0x300199 names an extra cellular connection n. Its state is at 0x80bc001f + n and its
    // address at 0x80bc003f + n, and the address counts when the state is 2. Number 33 would find
    // its state at 0x80bc0040, which is the address of connection 1, so numbers past the table
    // must be dropped before the sum is used.
    std::vector<Seed> seeds;
    // A tunnel replaces the address found so far. Item 0x300017 gives its kind (2 PPTP, 3 L2TP, 5
    // OpenVPN) and 0x300018 its number, so PPTP tunnel 63 is item 0x8005233f. An OpenVPN address
    // is a text: parts are cut to 8 bits, so 300 becomes 44, empty parts are skipped and a missing
    // one is 0, which turns "10..8.1." into 10.8.1.0. A text under 4 characters gives 0.0.0.0.
    const char *url;
  } cases[] = {
      {"single WAN: the active WAN", {{0x80010002, Seed::kIp, "10.1.2.3"}, {0x80010110, Seed::kIp, "10.9.9.9"}},
       "http://10.1.2.3:80/0"},
      {"single WAN: first octet 0 falls back to type 1",
       {{0x80010002, Seed::kIp, "0.0.0.0"}, {0x80010110, Seed::kIp, "10.9.9.9"}},
       "http://10.9.9.9:80/0"},
      {"single WAN: nothing known", {}, "http://0.0.0.0:80/0"},
      {"single WAN: both addresses 0.0.0.0",
       {{0x80010002, Seed::kIp, "0.0.0.0"}, {0x80010110, Seed::kIp, "0.0.0.0"}}, "http://0.0.0.0:80/0"},
      {"multi-WAN flag other than 1 is a single WAN",
       {{0x30000c, Seed::kInt, "2"}, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x3650f0, Seed::kInt, "1"},
        {0x10004, Seed::kIp, "192.168.1.1"}, {0x300017, Seed::kInt, "2"}, {0x80052300, Seed::kIp, "10.8.0.2"}},
       "http://10.1.2.3:80/0"},
      {"multi-WAN: LAN flag wins over a tunnel",
       {multi, {0x3650f0, Seed::kInt, "1"}, {0x10004, Seed::kIp, "192.168.1.1"}, {0x300017, Seed::kInt, "2"},
        {0x80052300, Seed::kIp, "10.8.0.2"}},
       "http://192.168.1.1:80/0"},
      {"multi-WAN: interface 0 counts as 99",
       {multi, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x300028, Seed::kInt, "0"}}, "http://10.1.2.3:80/0"},
      {"multi-WAN: interface 99", {multi, {0x80010002, Seed::kIp, "10.1.2.4"}, {0x300028, Seed::kInt, "99"}},
       "http://10.1.2.4:80/0"},
      {"multi-WAN: interface type 14",
       {multi, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x300028, Seed::kInt, "14"}, {0x8001011d, Seed::kIp, "172.16.0.2"}},
       "http://172.16.0.2:80/0"},
      {"multi-WAN: interface type 1",
       {multi, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x300028, Seed::kInt, "1"}, {0x80010110, Seed::kIp, "10.7.0.1"}},
       "http://10.7.0.1:80/0"},
      {"multi-WAN: LAN flag other than 1 is ignored",
       {multi, {0x3650f0, Seed::kInt, "2"}, {0x10004, Seed::kIp, "192.168.1.1"}, {0x80010002, Seed::kIp, "10.1.2.3"}},
       "http://10.1.2.3:80/0"},
      {"multi-WAN: no interface (-1) addresses no WAN",
       {multi, {0x300028, Seed::kInt, "-1"}, {0x8001010e, Seed::kIp, "9.9.9.9"}}, "http://0.0.0.0:80/0"},
      {"multi-WAN: connected extra cellular connection",
       {multi, {0x300028, Seed::kInt, "14"}, {0x8001011d, Seed::kIp, "172.16.0.2"}, {0x300199, Seed::kInt, "1"},
        {0x80bc0020, Seed::kInt, "2"}, {0x80bc0040, Seed::kIp, "100.64.0.5"}},
       "http://100.64.0.5:80/0"},
      {"multi-WAN: extra cellular connection not connected",
       {multi, {0x300028, Seed::kInt, "14"}, {0x8001011d, Seed::kIp, "172.16.0.2"}, {0x300199, Seed::kInt, "1"},
        {0x80bc0020, Seed::kInt, "1"}, {0x80bc0040, Seed::kIp, "100.64.0.5"}},
       "http://172.16.0.2:80/0"},
      {"multi-WAN: PPTP tunnel overrides",
       {multi, {0x300199, Seed::kInt, "1"}, {0x80bc0020, Seed::kInt, "1"}, {0x300017, Seed::kInt, "2"},
        {0x300018, Seed::kInt, "1"}, {0x80052301, Seed::kIp, "10.8.0.2"}},
       "http://10.8.0.2:80/0"},
      {"multi-WAN: OpenVPN tunnel overrides a connected cellular connection",
       {multi, {0x300199, Seed::kInt, "2"}, {0x80bc0021, Seed::kInt, "2"}, {0x80bc0041, Seed::kIp, "100.64.0.6"},
        {0x300017, Seed::kInt, "5"}, {0x300018, Seed::kInt, "1"}, {0x80722001, Seed::kText, "10.200.0.9"}},
       "http://10.200.0.9:80/0"},
      {"multi-WAN: second cellular connection connected, no tunnel",
       {multi, {0x300199, Seed::kInt, "2"}, {0x80bc0021, Seed::kInt, "2"}, {0x80bc0041, Seed::kIp, "100.64.0.6"},
        {0x300017, Seed::kInt, "4"}},
       "http://100.64.0.6:80/0"},
      {"multi-WAN: L2TP tunnel",
       {multi, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x300017, Seed::kInt, "3"}, {0x80060c00, Seed::kIp, "10.9.0.3"}},
       "http://10.9.0.3:80/0"},
      {"multi-WAN: OpenVPN tunnel",
       {multi, {0x300017, Seed::kInt, "5"}, {0x300018, Seed::kInt, "2"}, {0x80722002, Seed::kText, "10.200.0.7"}},
       "http://10.200.0.7:80/0"},
      {"multi-WAN: OpenVPN text under 4 characters",
       {multi, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x300017, Seed::kInt, "5"}, {0x80722000, Seed::kText, "1.2"}},
       "http://0.0.0.0:80/0"},
      {"multi-WAN: OpenVPN part cut to 8 bits",
       {multi, {0x300017, Seed::kInt, "5"}, {0x80722000, Seed::kText, "300.1.2.3"}}, "http://44.1.2.3:80/0"},
      {"multi-WAN: OpenVPN with three parts",
       {multi, {0x300017, Seed::kInt, "5"}, {0x80722000, Seed::kText, "10..8.1."}}, "http://10.8.1.0:80/0"},
      {"multi-WAN: negative tunnel number addresses no tunnel",
       {multi, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x300017, Seed::kInt, "2"}, {0x300018, Seed::kInt, "-1"},
        {0x800522ff, Seed::kIp, "9.9.9.9"}},
       "http://10.1.2.3:80/0"},
      // Numbers past their tables read nothing of the tables beyond.
      {"multi-WAN: interface type 0x51 is no WAN (its sum is the first connection slot)",
       {multi, {0x300028, Seed::kInt, "81"}, {0x80010160, Seed::kIp, "9.9.9.9"}}, "http://0.0.0.0:80/0"},
      {"multi-WAN: interface type 17 is no WAN",
       {multi, {0x300028, Seed::kInt, "17"}, {0x80010120, Seed::kIp, "9.9.9.9"}}, "http://0.0.0.0:80/0"},
      {"multi-WAN: cellular connection 33 is none (its state would be connection 1's address)",
       {multi, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x300199, Seed::kInt, "33"}, {0x80bc0040, Seed::kInt, "2"},
        {0x80bc0060, Seed::kIp, "9.9.9.9"}},
       "http://10.1.2.3:80/0"},
      {"multi-WAN: cellular connection 17 is none",
       {multi, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x300199, Seed::kInt, "17"}, {0x80bc0030, Seed::kInt, "2"},
        {0x80bc0050, Seed::kIp, "9.9.9.9"}},
       "http://10.1.2.3:80/0"},
      {"multi-WAN: PPTP tunnel 0x200 is none (its sum is the client interface column)",
       {multi, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x300017, Seed::kInt, "2"}, {0x300018, Seed::kInt, "512"},
        {0x80052500, Seed::kIp, "9.9.9.9"}},
       "http://10.1.2.3:80/0"},
      {"multi-WAN: L2TP tunnel 64 is none",
       {multi, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x300017, Seed::kInt, "3"}, {0x300018, Seed::kInt, "64"},
        {0x80060c40, Seed::kIp, "9.9.9.9"}},
       "http://10.1.2.3:80/0"},
      {"multi-WAN: PPTP tunnel 63 is the last",
       {multi, {0x80010002, Seed::kIp, "10.1.2.3"}, {0x300017, Seed::kInt, "2"}, {0x300018, Seed::kInt, "63"},
        {0x8005233f, Seed::kIp, "10.8.0.63"}},
       "http://10.8.0.63:80/0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The choice depends on which items are absent, so a row must not inherit any from the row
    // before.
    fresh_store();
    for (const auto &s : c.seeds) {
      // Integers are decimal and may be negative; "-1" and "512" are used for numbers outside
      // their tables.
      if (s.kind == Seed::kInt) seed_int(s.csid, std::stoi(s.v), 1);
      else if (s.kind == Seed::kIp) seed_ipv4(s.csid, s.v);
      else seed_text(s.csid, s.v);
    }
    clear_journal();
    auto a = get(dev_ManageServer_ConnectionRequestURL);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.url);
    // After the full read: 4-byte reads with code 1, the OpenVPN text 32 bytes with code 4.
    auto j = journal();
    // The first six entries are the reads of the full read, so the loop starts at index 6 and
    // needs at least that many.
    ASSERT_GE(j.size(), 6u);
    for (std::size_t i = 6; i < j.size(); ++i) {
      // Matches 0x80722000 to 0x807220ff, the items that hold an OpenVPN address as text.
      bool text = (j[i].csid & 0xffffff00u) == 0x80722000u;
      EXPECT_EQ(j[i].len, text ? 32 : 4) << std::hex << j[i].csid;
      EXPECT_EQ(j[i].code, text ? 4 : 1) << std::hex << j[i].csid;
    }
  }
  clear_journal();
  // The set is refused before the store is looked at, unlike the get.
  EXPECT_EQ(set_text(dev_ManageServer_ConnectionRequestURL, "http://x/"), -1);
  EXPECT_TRUE(journal().empty());
}

// agent.conf is removed first, to show that neither the set nor the get depends on it. The set
// makes one store write and no rewrite follows.
TEST_F(ManagementServer, UpgradesManagedIsAStoreItemOnly) {
  std::remove(path(kConf).c_str());
  EXPECT_EQ(set_int(dev_ManageServer_UpgradesManaged, 1), 0);
  EXPECT_EQ(as_writes(journal()), std::vector<Write>{int_write(0x300151, 1, 1)});
  clear_journal();
  EXPECT_EQ(get(dev_ManageServer_UpgradesManaged).value, 1);
  auto j = journal();
  ASSERT_EQ(j.size(), 1u);
  EXPECT_EQ(j[0].code, 1);
}

// Each of the two values has a small file of its own. If the file does not exist or holds no
// number, the get still succeeds and answers the fallback, 20 for the interval and 0 for the
// enable flag.
TEST_F(ManagementServer, SensorReportFiles) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    const char *file;
    int fallback;
  } cases[] = {{"interval", dev_ManageServer_PeriodicSensorInterval, "/etc/Tessarine/sensor_iv", 20},
               {"enable", dev_ManageServer_PeriodicSensor_en, "/etc/Tessarine/sensor_en", 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(get(c.fn).value, c.fallback);
    // The value is written as given. Even the enable flag takes 60, and a negative number in the
    // file is answered as it stands.
    EXPECT_EQ(set_int(c.fn, 60), 0);
    EXPECT_EQ(read_file(c.file), "60\n");
    EXPECT_EQ(get(c.fn).value, 60);
    write_file(c.file, "none\n");
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, c.fallback);
    write_file(c.file, "  -3\n");
    EXPECT_EQ(get(c.fn).value, -3);
  }
}

// Two kinds of handler without a setting behind them. The URL handlers answer a get and refuse a
// set with -1.
TEST_F(ManagementServer, Stubs) {
  for (tr_param_fn fn : {dev_ManageServer_KickURL, dev_ManageServer_DownloadProgressURL}) {
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "");
    EXPECT_EQ(set_text(fn, "http://x/"), -1);
  }
  // These answer 0 to both calls, yet a get leaves the caller's value alone and a set stores
  // nothing. A caller cannot tell from the return value that nothing happened.
  for (tr_param_fn fn : {dev181_ManageServer_EnableCWMP, dev181_ManageServer_DefaultActiveNotificationThrottle,
                         dev181_ManageServer_CWMPRetryMiniWaitInterval, dev181_ManageServer_CWMPRetryIntervalMulti}) {
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_int(fn, 5), 0);
  }
  // Covers both loops: none of the six handlers has read or written the store.
  EXPECT_TRUE(journal().empty());
}

}  // namespace
