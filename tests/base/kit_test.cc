// The kit's store, value, row, status, file and run helpers on a fixture device.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <span>

#include "base/device_id.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/rows.h"
#include "base/status.h"
#include "base/store.h"
#include "base/value.h"
#include "device.h"
#include "platform/tibrax/tibrax.h"

namespace {

using support::Device;

// A device with a store connection already open, so the tests can go straight to the store.
class Kit : public Device {
 protected:
  void SetUp() override {
    // The device comes first so that the store opens on this test's own data; TearDown goes the
    // opposite way and closes the store while the device still exists.
    Device::SetUp();
    tibrax_fd = open_tibrax(0, 0);
  }
  void TearDown() override {
    close_tibrax(tibrax_fd);
    Device::TearDown();
  }
};

TEST_F(Kit, StoreIntegers) {
  auto st = kit::shared();
  seed_int(0x10, 7);
  EXPECT_EQ(st.get_int(0x10), 7);
  EXPECT_EQ(st.get_int(0x11, 1, 55), 55);   // absent: the start value stays
  EXPECT_EQ(st.get_int(0x11, 2, 55), -1);   // absent with code 2: unset
  // Empties the journal so that the indexes below count only the two writes that follow.
  clear_journal();
  st.put_int(0x12, 3);
  // Applying is itself a write: the integer 1 goes to the given item, which is why the journal
  // shows a second entry holding "01000000".
  st.apply(0x80000002);
  auto w = writes();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].csid, 0x12u);
  EXPECT_EQ(w[0].code, 0);
  // The bytes are in little-endian order, so 3 is recorded as 03 00 00 00.
  EXPECT_EQ(w[0].rest, "03000000");
  EXPECT_EQ(w[1].csid, 0x80000002u);
  EXPECT_EQ(w[1].rest, "01000000");
}

// A stored text includes its terminator: "abc" goes out with 4 both as length and as code.
TEST_F(Kit, StoreTexts) {
  auto st = kit::shared();
  clear_journal();
  st.put_text(0x20, "abc");
  EXPECT_EQ(writes().at(0).len, 4);
  EXPECT_EQ(writes().at(0).code, 4);
  char buf[3];
  // The filler makes sure that the terminator found afterwards was written by the get. Three bytes
  // leave room for "ab" and the NUL.
  std::memset(buf, 'x', sizeof buf);
  st.get_text(0x20, buf, sizeof buf);
  EXPECT_STREQ(buf, "ab");
  char none[8];
  std::memset(none, 'x', sizeof none);
  // A missing text is reported by a negative result, yet the buffer still becomes an empty string,
  // so it can be read without looking at the result.
  EXPECT_LT(st.get_text(0x21, none, sizeof none), 0);
  EXPECT_STREQ(none, "");
  EXPECT_EQ(st.text(0x20), "abc");
}

TEST_F(Kit, StoreAddresses) {
  auto st = kit::shared();
  st.put_ipv4(0x30, {{10, 1, 2, 3}});
  EXPECT_EQ(st.get_ipv4(0x30), (kit::Ipv4{{10, 1, 2, 3}}));
  EXPECT_TRUE(st.get_ipv4(0x31).zero());
  st.put_mac(0x32, kit::mac_of("00:11:22:33:44:55"));
  EXPECT_EQ(kit::format_mac(st.get_mac(0x32)), "00:11:22:33:44:55");
}

// The strict set: an address with code 0, a text that is no address as
// 0.0.0.0 with code 0, the empty text as 0.0.0.0 with code 1.
TEST_F(Kit, StoreStrictAddressSet) {
  auto st = kit::shared();
  clear_journal();
  st.put_ipv4_strict(0x30, "10.1.2.3");
  // The leading zero in the last part makes this no address under the strict rules, so zero is
  // stored instead of the old value being kept.
  st.put_ipv4_strict(0x31, "10.1.2.03");
  st.put_ipv4_strict(0x32, "");
  const auto w = writes();
  ASSERT_EQ(w.size(), 3u);
  const struct {
    std::uint32_t csid;
    int code;
    const char *bytes;
  } expect[] = {{0x30, 0, "0a010203"}, {0x31, 0, "00000000"}, {0x32, 1, "00000000"}};
  for (std::size_t i = 0; i < w.size(); ++i) {
    EXPECT_EQ(w[i].csid, expect[i].csid);
    EXPECT_EQ(w[i].len, 4);
    EXPECT_EQ(w[i].code, expect[i].code) << std::hex << expect[i].csid;
    EXPECT_EQ(w[i].rest, expect[i].bytes) << std::hex << expect[i].csid;
  }
}

// The inner scope ends the object's life before the journal is read, so the close is already
// recorded.
TEST_F(Kit, OwnConnectionIsAlwaysClosed) {
  clear_journal();
  {
    kit::OwnStore own;
    own.get_int(0x40);
  }
  auto j = journal();
  // Open, the read and close, with no other entry between them. The equal handles show that the
  // connection closed is the one that was opened.
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[0].op, "open");
  EXPECT_EQ(j[2].op, "close");
  EXPECT_EQ(j[0].handle, j[2].handle);
}

// The limit is 4,096 bytes with the terminator, so 5,000 characters are cut to 4,095 and the NUL
// lands at index 4095. The '#' at index 4096 shows that neither the plain nor the formatted form
// writes beyond that.
TEST(Value, TextsAreCutToTheHouseLimit) {
  std::vector<char> buf(8192, '#');
  std::string big(5000, 'a');
  EXPECT_EQ(kit::val::put_text(buf.data(), big), 4095u);
  EXPECT_EQ(buf[4095], '\0');
  EXPECT_EQ(buf[4096], '#');
  kit::val::put_textf(buf.data(), "%s", big.c_str());
  EXPECT_EQ(std::strlen(buf.data()), 4095u);
  EXPECT_EQ(buf[4096], '#');
  EXPECT_EQ(kit::val::text(buf.data()).size(), 4095u);
}

TEST(Value, Integers) {
  unsigned char b[4] = {0xff, 0xff, 0xff, 0xff};
  kit::val::put_u16(b, 0x1234);
  // A 16-bit put touches two bytes only, so the third keeps its old value.
  EXPECT_EQ(b[2], 0xff);
  EXPECT_EQ(kit::val::get_u16(b), 0x1234);
  kit::val::put_int(b, -2);
  EXPECT_EQ(kit::val::get_int(b), -2);
  // The same four bytes read as unsigned: -2 is 0xfffffffe.
  EXPECT_EQ(kit::val::get_uint(b), 0xfffffffeu);
}

// Instances count from 1, so a row's item is the base plus instance minus one: 32 gives 0xC1000 +
// 31 = 0xC101F. Instances outside 1 to the row count have no item.
TEST(Rows, BoundsAndFields) {
  kit::Rows rows{0xC1000, 32};
  EXPECT_EQ(rows.csid(1), 0xC1000u);
  EXPECT_EQ(rows.csid(32), 0xC101Fu);
  EXPECT_EQ(rows.csid(0), std::nullopt);
  EXPECT_EQ(rows.csid(33), std::nullopt);
  EXPECT_EQ(rows.csid(-5), std::nullopt);
  int path[] = {1, 2, 3, 4};
  // The second argument is an index into the path. Element 3 holds instance 4, which gives 0xC6000
  // + 3.
  EXPECT_EQ(rows.field(0xC6000).csid(path, 3), 0xC6003u);
  // The third member is the step between rows: instance 3 lies two steps of 0x10 above 0x100.
  EXPECT_EQ((kit::Rows{0x100, 4, 0x10}.csid(3)), 0x120u);
  // A null path gives instance 0, which no row table accepts.
  EXPECT_EQ(kit::instance(nullptr, 2), 0);
}

// A set stores the value minus one and a get answers what is stored, so setting 5 reads back as 4.
TEST(Rows, MemberSelector) {
  int index = 0, v = 0;
  kit::member_selector(index, 0, &v);
  EXPECT_EQ(v, 0);
  v = 5;
  kit::member_selector(index, 1, &v);
  EXPECT_EQ(index, 4);
  kit::member_selector(index, 0, &v);
  EXPECT_EQ(v, 4);
  // The lowest value wraps instead of overflowing (the sanitizers watch this).
  v = INT_MIN;
  EXPECT_EQ(kit::member_selector(index, 1, &v), 0);
  EXPECT_EQ(index, INT_MAX);
}

// The value is kept without an offset and pulled to the nearest bound: 16 within {0, 15} becomes
// 15. With a single bound given there is only a lower limit, so INT_MAX passes unchanged. The
// selector answers 0 even when it had to adjust the value.
TEST(Rows, BoundedSelector) {
  struct Case {
    kit::Bounds bounds;
    int set;
    int kept;
  } cases[] = {
      {{1}, 5, 5},         {{1}, 0, 1},        {{1}, INT_MIN, 1}, {{1}, INT_MAX, INT_MAX},
      {{0, 15}, -3, 0},    {{0, 15}, 16, 15},  {{0, 15}, 15, 15},
  };
  for (const Case &c : cases) {
    // No case expects 7 or -9, so a selector that stored or returned nothing would be noticed.
    int index = 7, v = c.set, out = -9;
    EXPECT_EQ(kit::bounded_selector(index, c.bounds, 1, &v), 0);
    EXPECT_EQ(index, c.kept) << c.set;
    EXPECT_EQ(kit::bounded_selector(index, c.bounds, 0, &out), 0);
    EXPECT_EQ(out, c.kept);
  }
}

// Both answers follow the store's current contents, so seeding an item again changes the next
// call. The model must match as a whole name: the trailing X is enough to make adsl_model false.
TEST_F(Kit, ModelAndTestHarness) {
  const kit::Store st = kit::shared();
  EXPECT_FALSE(kit::test_harness(st));
  EXPECT_FALSE(kit::adsl_model(st));
  seed_text(kit::kAcsUrlItem, "http://acs.testharness.local:7547/");
  seed_text(kit::kModelNameItem, "RJW382TX_B17");
  EXPECT_TRUE(kit::test_harness(st));
  EXPECT_TRUE(kit::adsl_model(st));
  seed_text(kit::kAcsUrlItem, "http://192.168.253.250/acs");
  seed_text(kit::kModelNameItem, "RJW382TX_B17X");
  EXPECT_TRUE(kit::test_harness(st));
  EXPECT_FALSE(kit::adsl_model(st));
  constexpr const char *kModels[] = {"RJW382TX_B17", "RJW382TX_B17X"};
  EXPECT_TRUE(kit::model_in(st, kModels));
  // The span covers just the first name, which is only a prefix of the model now in the store.
  EXPECT_FALSE(kit::model_in(st, std::span(kModels, 1)));
  seed_text(kit::kAcsUrlItem, "http://acs.example.net/");
  EXPECT_FALSE(kit::test_harness(st));
}

// Column 1 is filled only in row 1, column 3 in each row, and columns 2 and 4 are empty, which
// separates the two ways of treating empty cells.
TEST(Status, RowAnswers) {
  std::vector<kit::CellFn> cols = {
      [](int r) { return r == 1 ? std::string("a") : std::string(); },
      [](int) { return std::string(); },
      [](int r) { return "c" + std::to_string(r); },
      [](int) { return std::string(); },
  };
  // A full row puts the separator between columns and keeps empty cells, so the trailing "@c$"
  // stands before the empty fourth one.
  EXPECT_EQ(kit::full_row(cols, 1, "@c$"), "a@c$@c$c1@c$");
  // The compact form drops an empty cell together with its separator, so positions no longer tell
  // which column a value came from.
  EXPECT_EQ(kit::compact_row(cols, 1, "@acs@"), "a@acs@c1@acs@");
  EXPECT_EQ(kit::compact_row(cols, 2, "@c$"), "c2@c$");
  std::vector<kit::CellFn> empty = {[](int) { return std::string(); }, [](int) { return std::string(); }};
  EXPECT_EQ(kit::compact_row(empty, 1, "@c$"), "");
  const char *names[] = {"A", "B", "C", "D"};
  // Lines are divided by "@C$" with a capital C, cells by "@c$". The names line keeps its "@C$"
  // even with no rows, while the last row has none after it.
  EXPECT_EQ(kit::whole_table(names, cols, 0), "A@c$B@c$C@c$D@C$");
  EXPECT_EQ(kit::whole_table(names, cols, 2), "A@c$B@c$C@c$D@C$a@c$@c$c1@c$@C$@c$@c$c2@c$");
}

TEST(Status, AnswersAreBounded) {
  std::vector<kit::CellFn> cols(8, [](int) { return std::string(300, 'x'); });
  EXPECT_EQ(kit::full_row(cols, 1, "@c$").size(), 511u);  // cells cut to 99, row to 511
  // The first 102 characters are one cut cell of 99 and a separator of 3; the cut to 99 does not
  // eat into the separator.
  EXPECT_EQ(kit::full_row(cols, 1, "@c$").substr(0, 102), std::string(99, 'x') + "@c$");
  const char *names[] = {"N"};
  std::vector<kit::CellFn> one(1, [](int) { return std::string(99, 'y'); });
  // Fifty rows of 99 characters would need about 5,100 with names and separators, so the answer
  // stops at 1,199.
  EXPECT_EQ(kit::whole_table(names, one, 50).size(), 1199u);
}

// Lines count from 0 and come without their newline. An empty line is an empty string, while a
// line past the end or a missing file is nullopt, so the two can be told apart. The last line
// counts even without a newline.
TEST_F(Kit, FileReads) {
  write_file("/tmp/f", "first line\nsecond  word\n\nlast");
  EXPECT_EQ(kit::read_line("/tmp/f", 0), "first line");
  EXPECT_EQ(kit::read_line("/tmp/f", 1, 6), "second");
  EXPECT_EQ(kit::read_line("/tmp/f", 2), "");
  EXPECT_EQ(kit::read_line("/tmp/f", 3), "last");
  EXPECT_EQ(kit::read_line("/tmp/f", 4), std::nullopt);
  EXPECT_EQ(kit::read_line("/tmp/none", 0), std::nullopt);
  EXPECT_EQ(kit::first_word("/tmp/f"), "first");
  EXPECT_EQ(kit::read_file("/tmp/f", 5), "first");
  char buf[6];
  // The result is the number of bytes read, at most one less than the buffer so that the
  // terminator fits; a missing file gives -1.
  EXPECT_EQ(kit::read_into("/tmp/f", buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "first");
  EXPECT_EQ(kit::read_into("/tmp/none", buf, sizeof buf), -1);
  EXPECT_EQ(kit::path("/tmp/f"), root + "/tmp/f");
  // A single quote can't be escaped inside single quotes, so the quoting closes, adds an escaped
  // quote and opens again.
  EXPECT_EQ(kit::qpath("/it's"), "'" + root + "/it'\\''s'");
}

TEST_F(Kit, AtomicRewrite) {
  write_file("/etc/Tessarine/conf/x.conf", "old\n");
  EXPECT_EQ(kit::rewrite_file("/etc/Tessarine/conf/x.conf", "new\ncontent\n"), 0);
  EXPECT_EQ(read_file("/etc/Tessarine/conf/x.conf"), "new\ncontent\n");
  // A missing folder is not created; the rewrite fails with -1.
  EXPECT_EQ(kit::rewrite_file("/no/such/dir/x.conf", "data"), -1);
  // An existing file keeps its mode; a new one is 0644.
  chmod(path("/etc/Tessarine/conf/x.conf").c_str(), 0600);
  EXPECT_EQ(kit::rewrite_file("/etc/Tessarine/conf/x.conf", "again\n"), 0);
  struct stat st;
  ASSERT_EQ(stat(path("/etc/Tessarine/conf/x.conf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Empty content is valid and still creates the file.
  EXPECT_EQ(kit::rewrite_file("/etc/Tessarine/conf/new.conf", ""), 0);
  ASSERT_EQ(stat(path("/etc/Tessarine/conf/new.conf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // No temporary file is left behind.
  EXPECT_EQ(std::system(("test $(ls '" + path("/etc/Tessarine/conf") + "' | wc -l) -eq 4").c_str()), 0);
}

TEST_F(Kit, AtomicRewriteThroughSymbolicLinks) {
  // Configuration folders may link into flash: the target is rewritten and the link stays.
  const std::string conf = path("/etc/Tessarine/conf");
  write_file("/var/flash/a.conf", "old\n");
  // A mode other than the 0644 of new files, so the check below can tell a kept mode from a
  // default one.
  ASSERT_EQ(chmod(path("/var/flash/a.conf").c_str(), 0600), 0);
  struct Case {
    const char *what;
    std::string link, to;  // link under conf, and what it points to
    std::string target;    // the file that must receive the content
  };
  // The order matters: the third link points to abs.conf, which the first case creates.
  const Case cases[] = {
      {"absolute link", "abs.conf", path("/var/flash/a.conf"), "/var/flash/a.conf"},
      {"relative link", "rel.conf", "../../../var/flash/a.conf", "/var/flash/a.conf"},
      {"link to a link", "chain.conf", "abs.conf", "/var/flash/a.conf"},
      {"link to a file not there yet", "new.conf", "../../../var/flash/b.conf", "/var/flash/b.conf"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::string link = conf + "/" + c.link;
    ASSERT_EQ(symlink(c.to.c_str(), link.c_str()), 0);
    const std::string content = std::string("through ") + c.what + "\n";
    EXPECT_EQ(kit::rewrite_file("/etc/Tessarine/conf/" + c.link, content), 0);
    struct stat st;
    // lstat looks at the link itself, so a rewrite that replaced the link with a plain file would
    // fail here. The later stat is made on the target.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(read_file(c.target), content);
    ASSERT_EQ(stat(path(c.target).c_str(), &st), 0);
    // a.conf existed and keeps 0600 through three rewrites; b.conf is created through its dangling
    // link and gets 0644.
    EXPECT_EQ(st.st_mode & 0777, c.target == "/var/flash/a.conf" ? 0600u : 0644u);
  }
  // Temporary files go beside the target, and none is left.
  EXPECT_EQ(std::system(("test $(ls '" + path("/var/flash") + "' | wc -l) -eq 2").c_str()), 0);
}

TEST_F(Kit, DirectRuns) {
  // No shell takes part in a direct run, so the semicolon stays inside one argument and the reboot
  // tool is never called.
  EXPECT_EQ(kit::run({"ping", "-c", "1", "host; reboot"}), 0);
  EXPECT_EQ(calls(), (std::vector<support::ToolCall>{{"ping", {"-c", "1", "host; reboot"}}}));
  EXPECT_TRUE(calls_of("reboot").empty());
  fake_output("ip", "out\n", 3);
  // The tool's own exit status comes back even when its output goes to a file.
  EXPECT_EQ(kit::run({"ip", "a"}, {.stdout_path = "/tmp/ipout"}), 3);
  EXPECT_EQ(read_file("/tmp/ipout"), "out\n");
  EXPECT_EQ(kit::run({"ip", "b"}, {.stdout_path = "/tmp/ipout", .append = true}), 3);
  EXPECT_EQ(read_file("/tmp/ipout"), "out\nout\n");
  EXPECT_EQ(kit::run({"no-such-tool-here"}), 127);
}

TEST_F(Kit, BackgroundRunsDoNotWait) {
  fake_script("traceroute", "sleep 1; echo done > \"$TR069_DEVICE_ROOT/tmp/bg\"\n");
  // The 0 here means that the child was started; its own exit status is not waited for.
  EXPECT_EQ(kit::run({"traceroute", "x"}, {.stdout_path = "", .background = true}), 0);
  // The script sleeps for a second before it writes, so a file already present would mean that the
  // call had waited.
  EXPECT_FALSE(exists("/tmp/bg"));
  // Waits up to five seconds, 100 rounds of 50 ms, and stops as soon as the file appears.
  for (int i = 0; i < 100 && !exists("/tmp/bg"); ++i) usleep(50000);
  EXPECT_EQ(read_file("/tmp/bg"), "done\n");
}

TEST_F(Kit, ShellLines) {
  EXPECT_EQ(kit::sh("exit 4"), 4);
  // The shell opens this file itself, so the path needs both the device root and the quoting that
  // qpath adds; run takes the plain device path in stdout_path.
  EXPECT_EQ(kit::shf("echo %d > %s", 12, kit::qpath("/tmp/n").c_str()), 0);
  EXPECT_EQ(read_file("/tmp/n"), "12\n");
}

}  // namespace
