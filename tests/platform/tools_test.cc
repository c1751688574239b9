// The store tools, run as child processes on the test's store.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform_fixture.h"
#include "tibrax.h"

namespace {

using platform_test::read_file;
using platform_test::read_lines;
using platform_test::RunResult;
using platform_test::write_file;

const std::string kTools = TOOLS_DIR;
// The emulator that runs the tools of a cross build ("" on the host), words
// separated by blanks.
const std::string kLauncher = TOOL_LAUNCHER;

// Splits at runs of blanks; an empty string gives an empty list, and "emu -L /root" gives three
// words.
std::vector<std::string> words(const std::string &s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

class PlatformTools : public platform_test::TempDirTest {
 protected:
  // Runs a tool, behind the launcher if there is one. The first word of the combined list becomes
  // the program and the rest its arguments: without a launcher that is the tool itself, with one
  // the tool path becomes an argument. The list holds at least the tool path, so front is valid.
  RunResult tool(const std::string &name, const std::vector<std::string> &args) {
    std::vector<std::string> cmd = words(kLauncher);
    cmd.push_back(kTools + "/" + name);
    cmd.insert(cmd.end(), args.begin(), args.end());
    const std::string program = cmd.front();
    cmd.erase(cmd.begin());
    return run(program, cmd);
  }

  // Every row of both tables, for "nothing changed" checks.
  std::string snapshot() {
    sqlite3 *db = nullptr;
    std::string out;
    // Read-only, so that taking a snapshot cannot create the store it looks for. A failed open can
    // still hand back a connection, which is closed as well.
    if (sqlite3_open_v2(store_path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      sqlite3_close(db);
      return "<no store>";
    }
    for (const char *sql : {"SELECT 'item', csid, hex(value), code FROM item ORDER BY csid",
                            "SELECT 'factory', csid, hex(value), code FROM factory ORDER BY csid"}) {
      sqlite3_stmt *st = nullptr;
      // A missing table gets a mark of its own, so it differs from an empty one.
      if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        out += "<no table>\n";
        continue;
      }
      while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < 4; ++i) {
          out += reinterpret_cast<const char *>(sqlite3_column_text(st, i));
          out += ' ';
        }
        out += '\n';
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
  }

  // The stored bytes and code of an item, read directly.
  bool stored(unsigned csid, std::vector<uint8_t> &value, int &code) {
    sqlite3 *db = nullptr;
    bool found = false;
    if (sqlite3_open(store_path().c_str(), &db) == SQLITE_OK) {
      sqlite3_stmt *st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT value, code FROM item WHERE csid = ?", -1, &st, nullptr) == SQLITE_OK) {
        // Bound as 64 bits because CSIDs from 0x80000000 up are stored as positive numbers; a
        // 32-bit bind would look for a negative one.
        sqlite3_bind_int64(st, 1, csid);
        if (sqlite3_step(st) == SQLITE_ROW) {
          found = true;
          const auto *p = static_cast<const uint8_t *>(sqlite3_column_blob(st, 0));
          // SQLite gives a null pointer and size 0 for a zero-length blob, and the assign then
          // leaves value empty. Without a row, value and code keep what the caller put there.
          value.assign(p, p + sqlite3_column_bytes(st, 0));
          code = sqlite3_column_int(st, 1);
        }
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return found;
  }

  void load(const std::string &seed, bool factory = false) {
    write_file(path("seed.txt"), seed);
    std::vector<std::string> args{"load"};
    if (factory) args.push_back("--factory");
    args.push_back(path("seed.txt"));
    const RunResult r = tool("tibrax", args);
    ASSERT_EQ(r.status, 0) << r.err;
  }
};

struct WrCase {
  const char *name;
  const char *arg;
  unsigned csid;
  std::vector<uint8_t> value;
  int code;
};

// Tests are named after the case, not a dump of its bytes.
void PrintTo(const WrCase &c, std::ostream *os) { *os << c.name; }

class PlatformToolsWrtibrax : public PlatformTools, public ::testing::WithParamInterface<WrCase> {};

// The tool runs as another process; the value is visible to a connection
// that was already open before it ran.
TEST_P(PlatformToolsWrtibrax, StoresForTheLibraryToRead) {
  const WrCase &c = GetParam();
  const int h = open_tibrax(0, 0);
  ASSERT_GE(h, 0);
  const RunResult r = tool("wrtibrax", {c.arg});
  ASSERT_EQ(r.status, 0) << r.err;

  uint8_t buf[32];
  std::memset(buf, 0xA5, sizeof buf);
  // Read with code 1, a plain copy, so the exact stored bytes and their number are compared, a
  // text's NUL included.
  EXPECT_EQ(read_tibrax(h, c.csid, buf, sizeof buf, 1), static_cast<int>(c.value.size()));
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + c.value.size()), c.value);
  close_tibrax(h);

  std::vector<uint8_t> v;
  int code = -1;
  ASSERT_TRUE(stored(c.csid, v, code));
  EXPECT_EQ(code, c.code);
}

// One argument holds both the CSID and the value. A whole number becomes four little-endian bytes
// with code 0: 300 is 0x12c, stored as 2c 01 00 00, and -2 is stored as fe ff ff ff. A value that
// is not a whole number becomes text with a NUL and code 4, so 1.5 takes four bytes.
INSTANTIATE_TEST_SUITE_P(
    Values, PlatformToolsWrtibrax,
    ::testing::Values(WrCase{"int", "0x002a0010 1", 0x002a0010, {1, 0, 0, 0}, 0},
                      WrCase{"short_csid", "0x10210 300", 0x10210, {0x2c, 0x01, 0, 0}, 0},
                      WrCase{"negative", "0x8002f006 -2", 0x8002f006, {0xfe, 0xff, 0xff, 0xff}, 0},
                      WrCase{"text", "0x00300005 hello world", 0x00300005,
                             {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', 0}, 4},
                      WrCase{"number_like_text", "0x31 1.5", 0x31, {'1', '.', '5', 0}, 4}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlatformTools, WrtibraxWritesThroughTheJournal) {
  const RunResult r = tool("wrtibrax", {"0x002a0010 1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = read_lines(journal());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("open ", 0), 0u);
  // The search starts at index 6, behind the word write and its blank, and so finds the blank
  // after the handle number. The number itself is left out of the comparison because the tool's
  // handle is not known here.
  EXPECT_EQ(lines[1].substr(lines[1].find(' ', 6)), " 0x002a0010 4 0 01000000");
  EXPECT_EQ(lines[2].substr(lines[2].rfind(' ')), " 0");
}

// Items from 0x80000000 up belong to run time, the rest to configuration. The restore turns 9 back
// into 5, adds the missing 0x00010002 and removes 0x00010003, but leaves 0x80001234 alone. It also
// skips the run-time row of the factory table, so 0x8000aaaa is absent from the dump.
TEST_F(PlatformTools, FactoryRestoreReplacesOnlyConfigurationItems) {
  load("0x00010001 int 5\n"
       "0x00010002 text factory name\n"
       "0x8000aaaa int 77\n",
       true);
  load("0x00010001 int 9\n"               // changed: back to 5
       "0x00010003 text extra\n"          // not in the factory table: removed
       "0x80001234 ipv4 10.0.0.1\n");     // run-time: kept
  const RunResult r = tool("tibraxuds", {"-p", "/var/run/tibrax.pid", "-k", "1", "-r", "2"});
  ASSERT_EQ(r.status, 0) << r.err;

  const RunResult d = tool("tibrax", {"dump"});
  ASSERT_EQ(d.status, 0) << d.err;
  EXPECT_EQ(d.out,
            "0x00010001 int 5\n"
            "0x00010002 text factory name\n"
            "0x80001234 ipv4 10.0.0.1\n");
}

// The dump is a normal form of the seed: comments, blank lines and indentation go, CSIDs become
// eight hex digits, MACs lower case and integers decimal, so "65543 int 0x10" comes back as
// "0x00010007 int 16". A text keeps everything after the one blank behind its type, including a
// further blank and a #, whereas a # after an address starts a comment.
TEST_F(PlatformTools, SeedRoundTrip) {
  const std::string seed =
      "# sample device\n"
      "\n"
      "0x00010001 int -7\n"
      "   0x00010002   text  leading blank and # kept\n"
      "0x00010003 text \n"
      "0x00010004 ipv4 192.168.1.1   # LAN address\n"
      "0x00010005 mac 00:1A:2b:3c:4d:5E\n"
      "0x00010006 hex 00ff10\n"
      "65543 int 0x10\n";
  load(seed);
  const std::string expected =
      "0x00010001 int -7\n"
      "0x00010002 text  leading blank and # kept\n"
      "0x00010003 text \n"
      "0x00010004 ipv4 192.168.1.1\n"
      "0x00010005 mac 00:1a:2b:3c:4d:5e\n"
      "0x00010006 hex 00ff10\n"
      "0x00010007 int 16\n";
  RunResult d = tool("tibrax", {"dump"});
  ASSERT_EQ(d.status, 0) << d.err;
  EXPECT_EQ(d.out, expected);

  std::vector<uint8_t> v;
  int code = -1;
  ASSERT_TRUE(stored(0x00010005, v, code));
  EXPECT_EQ(v, (std::vector<uint8_t>{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}));
  EXPECT_EQ(code, 0x80);
  ASSERT_TRUE(stored(0x00010002, v, code));
  EXPECT_EQ(code, 4);
  EXPECT_EQ(v.back(), 0);

  // The dump loads again into another store as the same items.
  write_file(path("dump.txt"), d.out);
  ::setenv("TIBRAX_DB", path("second.db").c_str(), 1);
  // The tools run as child processes and take the new TIBRAX_DB from the environment, so this goes
  // to the second store. Loading with --factory fills the factory table alone, which is why the
  // plain dump at the end is empty.
  ASSERT_EQ(tool("tibrax", {"load", "--factory", path("dump.txt")}).status, 0);
  d = tool("tibrax", {"dump", "--factory"});
  EXPECT_EQ(d.out, expected);
  EXPECT_EQ(tool("tibrax", {"dump"}).out, "");
}

TEST_F(PlatformTools, GetAndSet) {
  ASSERT_EQ(tool("tibrax", {"set", "0x80010010", "ipv4", "10.1.2.3"}).status, 0);
  ASSERT_EQ(tool("tibrax", {"set", "0x10", "text", "two words"}).status, 0);
  EXPECT_EQ(tool("tibrax", {"get", "0x80010010"}).out, "10.1.2.3\n");
  EXPECT_EQ(tool("tibrax", {"get", "0x80010010", "int"}).out, "50462986\n");
  EXPECT_EQ(tool("tibrax", {"get", "0x80010010", "hex"}).out, "0a010203\n");
  EXPECT_EQ(tool("tibrax", {"get", "0x10"}).out, "two words\n");
}

struct BadCase {
  const char *name;
  const char *tool;
  std::vector<std::string> args;  // "@seed" is replaced by the bad seed file
  const char *message;            // part of what standard error must say
};

// Tests are named after the case, not a dump of its bytes.
void PrintTo(const BadCase &c, std::ostream *os) { *os << c.name; }

class PlatformToolsBadInput : public PlatformTools, public ::testing::WithParamInterface<BadCase> {};

TEST_P(PlatformToolsBadInput, FailsLoudlyAndChangesNothing) {
  const BadCase &c = GetParam();
  // Both tables get rows first, so a change to either one shows in the snapshot.
  load("0x00010001 int 5\n0x80000001 text run\n");
  load("0x00010001 int 6\n", true);
  write_file(path("bad.txt"),
             "0x00020001 int 1\n"
             "# fine so far\n"
             "0x00020002 float 1.5\n");
  const std::string before = snapshot();

  std::vector<std::string> args = c.args;
  for (auto &a : args)
    if (a == "@seed") a = path("bad.txt");
  const RunResult r = tool(c.tool, args);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr: " << r.err;
  EXPECT_EQ(snapshot(), before);
}

// The range cases sit one step outside 32 bits: 4294967296 is one above the largest unsigned value
// and -2147483649 one below the smallest signed one. 0x100010001 has nine hex digits, one too many
// for a CSID. The text "run" occupies four bytes with its NUL, so it cannot be shown as a six-byte
// mac.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformToolsBadInput,
    ::testing::Values(
        BadCase{"wr_no_argument", "wrtibrax", {}, "usage"},
        BadCase{"wr_two_arguments", "wrtibrax", {"0x00010001", "7"}, "usage"},
        BadCase{"wr_malformed_csid", "wrtibrax", {"0x0001000g 7"}, "malformed CSID '0x0001000g'"},
        BadCase{"wr_csid_too_long", "wrtibrax", {"0x100010001 7"}, "malformed CSID"},
        BadCase{"wr_no_value", "wrtibrax", {"0x00010001"}, "expected"},
        BadCase{"wr_int_out_of_range", "wrtibrax", {"0x00010001 4294967296"}, "does not fit 32 bits"},
        BadCase{"wr_negative_out_of_range", "wrtibrax", {"0x00010001 -2147483649"}, "does not fit 32 bits"},
        BadCase{"load_bad_line", "tibrax", {"load", "@seed"}, "bad.txt:3: unknown type 'float'"},
        BadCase{"load_factory_bad_line", "tibrax", {"load", "--factory", "@seed"}, "bad.txt:3:"},
        BadCase{"load_missing_file", "tibrax", {"load", "/nonexistent/seed.txt"}, "cannot open"},
        BadCase{"set_unknown_type", "tibrax", {"set", "0x00010001", "float", "1"}, "unknown type 'float'"},
        BadCase{"set_bad_int", "tibrax", {"set", "0x00010001", "int", "12abc"}, "bad int value"},
        BadCase{"set_int_out_of_range", "tibrax", {"set", "0x00010001", "int", "4294967296"}, "bad int value"},
        BadCase{"set_bad_ipv4", "tibrax", {"set", "0x00010001", "ipv4", "10.0.300.1"}, "bad ipv4"},
        BadCase{"set_short_ipv4", "tibrax", {"set", "0x00010001", "ipv4", "10.0.1"}, "bad ipv4"},
        BadCase{"set_bad_mac", "tibrax", {"set", "0x00010001", "mac", "00:11:22:33:44"}, "bad mac"},
        BadCase{"set_odd_hex", "tibrax", {"set", "0x00010001", "hex", "abc"}, "bad hex"},
        BadCase{"set_malformed_csid", "tibrax", {"set", "-1", "int", "1"}, "malformed CSID"},
        BadCase{"get_absent", "tibrax", {"get", "0x00099999"}, "not set"},
        BadCase{"get_malformed_csid", "tibrax", {"get", "0x1g"}, "malformed CSID '0x1g'"},
        BadCase{"get_unknown_type", "tibrax", {"get", "0x00010001", "float"}, "unknown type 'float'"},
        BadCase{"get_wrong_type", "tibrax", {"get", "0x80000001", "mac"}, "not a mac value"},
        BadCase{"unknown_command", "tibrax", {"frob"}, "unknown command"},
        BadCase{"uds_no_restore", "tibraxuds", {"-p", "/var/run/tibrax.pid"}, "usage"},
        BadCase{"uds_other_mode", "tibraxuds", {"-r", "3"}, "unsupported restore mode '3'"},
        BadCase{"uds_unknown_option", "tibraxuds", {"-x", "-r", "2"}, "unknown option '-x'"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlatformTools, LoadRejectsMalformedLines) {
  struct {
    const char *line;
    const char *message;
  } cases[] = {
      {"0x1", "missing type"},
      {"0x1 int", "missing value"},
      {"0x1 int 5 6", "unexpected text"},
      {"zz int 5", "malformed CSID 'zz'"},
      {"0x1 hex 0g", "bad hex"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    write_file(path("bad.txt"), std::string("0x2 int 1\n") + c.line + "\n");
    const RunResult r = tool("tibrax", {"load", path("bad.txt")});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(std::string("bad.txt:2: ") + c.message), std::string::npos) << r.err;
  }
  // Checked once after all the cases: had a failed load kept its first line, 0x2 would be listed.
  EXPECT_EQ(tool("tibrax", {"dump"}).out, "");
}

}  // namespace
