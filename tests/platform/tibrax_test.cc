// The store client: read semantics per value type code, absent items,
// handles, the database layout and the journal.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform_fixture.h"
#include "tibrax.h"

namespace {

using platform_test::read_lines;

// Fills a buffer before a read, so that an untouched byte can be told from a written zero. The
// expected bytes of a case must not contain this value.
constexpr uint8_t kSentinel = 0xA5;
using Bytes = std::vector<uint8_t>;

Bytes text_bytes(const char *s, bool with_nul = true) {
  Bytes b(s, s + std::strlen(s));
  if (with_nul) b.push_back(0);
  return b;
}

// Opens one store handle per test on top of the temporary folder of the base fixture. A test that
// closes h_ itself must set it to -1, or TearDown closes the same number again.
class PlatformStore : public platform_test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    h_ = open_tibrax(0, 0);
    ASSERT_GE(h_, 0);
  }
  void TearDown() override {
    if (h_ >= 0) close_tibrax(h_);
    TempDirTest::TearDown();
  }
  // Stores v under csid and expects the write to return the full length. A failed assertion leaves
  // put, not the calling test, which then runs on.
  void put(unsigned csid, const Bytes &v, int code = 1) {
    static const uint8_t none = 0;  // an empty vector may have no data pointer
    const void *p = v.empty() ? &none : v.data();
    ASSERT_EQ(write_tibrax(h_, csid, p, static_cast<int>(v.size()), code), static_cast<int>(v.size()));
  }
  int h_ = -1;
};

struct ReadCase {
  const char *name;
  Bytes stored;
  int len;
  int code;
  int ret;
  Bytes expect;  // the buffer's first bytes after the read; the rest keeps the sentinel
};

// Tests are named after the case, not a dump of its bytes.
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

class PlatformStoreRead : public PlatformStore, public ::testing::WithParamInterface<ReadCase> {};

// Each item is stored with code 1 and read with the case's code, so the reading code and not the
// stored one decides how the bytes are copied.
TEST_P(PlatformStoreRead, CopiesByCode) {
  const ReadCase &c = GetParam();
  put(0x00300005, c.stored);
  std::array<uint8_t, 32> buf;
  buf.fill(kSentinel);
  EXPECT_EQ(read_tibrax(h_, 0x00300005, buf.data(), c.len, c.code), c.ret);
  ASSERT_LE(c.expect.size(), buf.size());
  EXPECT_EQ(Bytes(buf.begin(), buf.begin() + static_cast<long>(c.expect.size())), c.expect);
  for (size_t i = c.expect.size(); i < buf.size(); ++i) ASSERT_EQ(buf[i], kSentinel) << "byte " << i;
}

const Bytes kInt7 = {7, 0, 0, 0};
const Bytes kMac = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};

// Code 4 reads text: it copies up to the first NUL, keeps one place for a terminator and counts
// it. With "hello world" and len 6 that is five characters plus NUL, returning 6; "xyz" stored
// without a NUL returns 4; len 1 leaves room for the NUL alone. The other codes here copy the
// smaller of len and the stored size, NULs included: code 0x204 with len 14 returns all 4 bytes of
// an item with a NUL in the middle.
INSTANTIATE_TEST_SUITE_P(
    Codes, PlatformStoreRead,
    ::testing::Values(
        ReadCase{"raw_int", kInt7, 4, 1, 4, kInt7},
        ReadCase{"plain_int", kInt7, 4, 0, 4, kInt7},
        ReadCase{"signed_int", {0xff, 0xff, 0xff, 0xff}, 4, 2, 4, {0xff, 0xff, 0xff, 0xff}},
        ReadCase{"mac", kMac, 6, 0x80, 6, kMac},
        ReadCase{"code8_present", kInt7, 4, 8, 4, kInt7},
        ReadCase{"short_buffer", kMac, 4, 0, 4, {0x00, 0x1a, 0x2b, 0x3c}},
        // Codes of the backup builder: plain copies, although their bits
        // include those of the signed (2) and text (4) codes.
        ReadCase{"code_0x8002", {0x12, 0x34, 0x56}, 2, 0x8002, 2, {0x12, 0x34}},
        ReadCase{"code_0x204", {'a', 'b', 0, 'c'}, 14, 0x204, 4, {'a', 'b', 0, 'c'}},
        ReadCase{"long_buffer_rest_untouched", kInt7, 16, 1, 4, kInt7},
        ReadCase{"raw_text_no_nul_added", text_bytes("abc"), 3, 1, 3, text_bytes("abc", false)},
        ReadCase{"text", text_bytes("hello"), 32, 4, 6, text_bytes("hello")},
        ReadCase{"text_cut_at_len_minus_1", text_bytes("hello world"), 6, 4, 6, text_bytes("hello")},
        ReadCase{"text_stops_at_first_nul", {'a', 'b', 0, 'c', 'd', 0}, 32, 4, 3, text_bytes("ab")},
        ReadCase{"text_stored_without_nul", text_bytes("xyz", false), 32, 4, 4, text_bytes("xyz")},
        ReadCase{"text_len_1", text_bytes("xyz"), 1, 4, 1, {0}},
        ReadCase{"empty_item", {}, 8, 1, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct AbsentCase {
  const char *name;
  int len;
  int code;
  int ret;
  Bytes expect;
};

// Tests are named after the case, not a dump of its bytes.
void PrintTo(const AbsentCase &c, std::ostream *os) { *os << c.name; }

class PlatformStoreAbsent : public PlatformStore, public ::testing::WithParamInterface<AbsentCase> {};

TEST_P(PlatformStoreAbsent, ReadsAsUnset) {
  const AbsentCase &c = GetParam();
  std::array<uint8_t, 8> buf;
  buf.fill(kSentinel);
  EXPECT_EQ(read_tibrax(h_, 0x00300099, buf.data(), c.len, c.code), c.ret);
  EXPECT_EQ(Bytes(buf.begin(), buf.begin() + static_cast<long>(c.expect.size())), c.expect);
  for (size_t i = c.expect.size(); i < buf.size(); ++i) ASSERT_EQ(buf[i], kSentinel) << "byte " << i;
}

// Code 2 turns an unset item into the integer -1 by filling four bytes with 0xff, while a len of 2
// leaves the buffer alone. Code 0x8002 contains the same bit and still writes nothing, so a code
// has to be compared as a whole. Code 8 reports an unset item as 0 bytes instead of -1.
INSTANTIATE_TEST_SUITE_P(Codes, PlatformStoreAbsent,
                         ::testing::Values(AbsentCase{"signed_gets_minus_1", 4, 2, -1, {0xff, 0xff, 0xff, 0xff}},
                                           AbsentCase{"signed_short_buffer_untouched", 2, 2, -1, {}},
                                           AbsentCase{"code_0x8002_untouched", 4, 0x8002, -1, {}},
                                           AbsentCase{"code8_returns_0", 4, 8, 0, {}},
                                           AbsentCase{"text_untouched", 8, 4, -1, {}},
                                           AbsentCase{"raw_untouched", 4, 1, -1, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlatformStore, WriteReplacesWithExactlyLenBytes) {
  put(0x10, {1, 2, 3, 4, 5, 6}, 0x80);
  // Two bytes over six: a read with room for eight must return 2, so no tail of the older value
  // may survive.
  put(0x10, {9, 8}, 0);
  uint8_t buf[8] = {};
  EXPECT_EQ(read_tibrax(h_, 0x10, buf, sizeof buf, 1), 2);
  EXPECT_EQ(buf[0], 9);
  EXPECT_EQ(buf[1], 8);

  // A zero-length item exists: it is not read as absent.
  EXPECT_EQ(write_tibrax(h_, 0x11, buf, 0, 1), 0);
  // Code 2 tells the two apart: for an absent item it would return -1, for this one it returns 0.
  EXPECT_EQ(read_tibrax(h_, 0x11, buf, sizeof buf, 2), 0);
}

TEST_F(PlatformStore, RefusesBadArguments) {
  uint8_t buf[4] = {};
  EXPECT_EQ(write_tibrax(h_, 0x10, buf, -1, 0), -1);
  EXPECT_EQ(write_tibrax(h_, 0x10, nullptr, 4, 0), -1);
  // The item has to exist, or the reads below would return -1 for its absence and prove nothing
  // about their arguments.
  put(0x10, {1, 2, 3, 4});
  EXPECT_EQ(read_tibrax(h_, 0x10, buf, -1, 1), -1);
  EXPECT_EQ(read_tibrax(h_, 0x10, nullptr, 4, 1), -1);
  EXPECT_EQ(read_tibrax(h_, 0x10, nullptr, 4, 8), -1);
}

TEST_F(PlatformStore, ClosedOrUnknownHandleFailsEveryCall) {
  uint8_t buf[4] = {1, 2, 3, 4};
  put(0x10, {1, 2, 3, 4});
  ASSERT_EQ(close_tibrax(h_), 0);
  const int closed = h_;
  h_ = -1;
  // No handle of this test is open now, so each number must be refused, whether closed, negative,
  // small or large. Code 8 fails here too; its 0 is kept for an item absent from an open store.
  for (int h : {closed, -1, 0, 63, 64, 100000}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(read_tibrax(h, 0x10, buf, 4, 1), -1);
    EXPECT_EQ(read_tibrax(h, 0x10, buf, 4, 8), -1);
    EXPECT_EQ(write_tibrax(h, 0x10, buf, 4, 0), -1);
    EXPECT_EQ(close_tibrax(h), -1);
  }
}

TEST_F(PlatformStore, HandlesAreSeparateConnectionsOnOneStore) {
  const int h2 = open_tibrax(0, 0);
  ASSERT_GE(h2, 0);
  EXPECT_NE(h2, h_);
  const int32_t v = 42;
  // Written through h2 and read through the older h_, so the value must cross connections, and
  // closing h2 must leave h_ usable.
  ASSERT_EQ(write_tibrax(h2, 0x20, &v, 4, 0), 4);
  ASSERT_EQ(close_tibrax(h2), 0);
  int32_t got = 0;
  EXPECT_EQ(read_tibrax(h_, 0x20, &got, 4, 2), 4);
  EXPECT_EQ(got, 42);
}

TEST_F(PlatformStore, DatabaseLayoutIsStable) {
  put(0x8002f006, {1, 0, 0, 0}, 0);
  close_tibrax(h_);
  h_ = -1;

  sqlite3 *db = nullptr;
  ASSERT_EQ(sqlite3_open(store_path().c_str(), &db), SQLITE_OK);
  sqlite3_stmt *st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT csid, length(value), code FROM item", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(st, 0), 0x8002f006LL);  // the unsigned value, not negative
  EXPECT_EQ(sqlite3_column_int(st, 1), 4);
  EXPECT_EQ(sqlite3_column_int(st, 2), 0);
  sqlite3_finalize(st);
  // The factory table must exist although nothing was loaded into it; a missing table would
  // already fail the prepare.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM factory", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 0);
  sqlite3_finalize(st);
  // WAL mode is recorded in the database file, so this fresh connection sees what the store client
  // chose.
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Each call adds a line with the handle; reads and writes add the CSID as eight hex digits, the
// length and the code. A write ends in its bytes as hex, or a dash for none, and a read in its
// result. Failed calls are recorded as well, here the read of an unset item and the second close.
TEST_F(PlatformStore, JournalRecordsEveryCall) {
  const int32_t one = 1;
  char text[16];
  std::filesystem::remove(journal());  // drop the fixture's open
  const int h = open_tibrax(0, 0);
  ASSERT_GE(h, 0);
  ASSERT_EQ(write_tibrax(h, 0x00300005, &one, 4, 0), 4);
  ASSERT_EQ(write_tibrax(h, 0x80150002, "ab", 3, 4), 3);
  ASSERT_EQ(write_tibrax(h, 0x7, text, 0, 1), 0);
  ASSERT_EQ(read_tibrax(h, 0x80150002, text, sizeof text, 4), 3);
  ASSERT_EQ(read_tibrax(h, 0x00300006, text, 4, 2), -1);
  ASSERT_EQ(close_tibrax(h), 0);
  ASSERT_EQ(close_tibrax(h), -1);
  const std::string H = std::to_string(h);
  EXPECT_EQ(read_lines(journal()), (std::vector<std::string>{
                                       "open " + H,
                                       "write " + H + " 0x00300005 4 0 01000000",
                                       "write " + H + " 0x80150002 3 4 616200",
                                       "write " + H + " 0x00000007 0 1 -",
                                       "read " + H + " 0x80150002 16 4 3",
                                       "read " + H + " 0x00300006 4 2 -1",
                                       "close " + H + " 0",
                                       "close " + H + " -1",
                                   }));
}

// Opens nothing in advance, so each test can change TIBRAX_DB before its first open.
class PlatformStoreOpen : public platform_test::TempDirTest {};

TEST_F(PlatformStoreOpen, DefaultsUnderTheDeviceRootAndCreatesTheFolder) {
  ::unsetenv("TIBRAX_DB");
  const int h = open_tibrax(0, 0);
  ASSERT_GE(h, 0);
  EXPECT_TRUE(std::filesystem::exists(path("var/tibrax/store.db")));
  EXPECT_EQ(close_tibrax(h), 0);
}

TEST_F(PlatformStoreOpen, FailsWhenTheDatabaseCannotBeOpened) {
  ::setenv("TIBRAX_DB", path("missing/store.db").c_str(), 1);
  // The folder in this path does not exist and is not created, unlike the default folder in the
  // test above.
  EXPECT_EQ(open_tibrax(0, 0), -1);
  EXPECT_EQ(read_lines(journal()), std::vector<std::string>{"open -1"});
}

}  // namespace
