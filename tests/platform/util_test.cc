// The router's utility functions: icksum, vyk_derange, logger, itoa.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform_fixture.h"
#include "platutil.h"

namespace {

using platform_test::read_file;

struct SumCase {
  const char *name;
  std::vector<uint8_t> bytes;
  int init;
  unsigned short sum;
};

// Tests are named after the case, not a dump of its bytes.
void PrintTo(const SumCase &c, std::ostream *os) { *os << c.name; }

class PlatformIcksum : public ::testing::TestWithParam<SumCase> {};

TEST_P(PlatformIcksum, OnesComplementSum) {
  const SumCase &c = GetParam();
  EXPECT_EQ(icksum(c.init, c.bytes.data(), static_cast<int>(c.bytes.size())), c.sum);
}

// Words are read low byte first: 01 02 03 04 gives 0x0201 + 0x0403 = 0x0604, and a left-over byte
// counts as a low byte, 0x0201 + 0x03 = 0x0204. A carry out of 16 bits is added back: 0xffff +
// 0x0002 = 0x10001 becomes 0x0002, and a carry caused by init folds the same way. The result is
// the sum itself, not its complement.
INSTANTIATE_TEST_SUITE_P(
    Vectors, PlatformIcksum,
    ::testing::Values(SumCase{"little_endian_words", {0x01, 0x02, 0x03, 0x04}, 0, 0x0604},
                      SumCase{"odd_byte_is_low_byte", {0x01, 0x02, 0x03}, 0, 0x0204},
                      SumCase{"end_around_carry", {0xff, 0xff, 0x02, 0x00}, 0, 0x0002},
                      SumCase{"init_is_added", {0x01, 0x00}, 0x1234, 0x1235},
                      SumCase{"init_carry_folds", {0x01, 0x00}, 0xffff, 0x0001},
                      SumCase{"empty", {}, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A header that carries the complement of its own sum sums to 0xFFFF; this
// is how a configuration section header is checked.
TEST(PlatformIcksumHeader, SelfCheckedHeaderSumsToFFFF) {
  for (int fill = 0; fill < 256; fill += 51) {
    uint8_t hdr[16];
    for (int i = 0; i < 16; ++i) hdr[i] = static_cast<uint8_t>(fill + 13 * i);
    hdr[0] = 7;
    hdr[1] = 7;
    hdr[2] = 0x24;
    hdr[3] = 0x2B;
    // The check field has to be zero while the sum is taken, since its own two bytes are among the
    // 16 summed.
    hdr[14] = hdr[15] = 0;
    const unsigned short check = static_cast<unsigned short>(~icksum(0, hdr, sizeof hdr));
    // Low byte first, the order in which icksum reads its words.
    hdr[14] = static_cast<uint8_t>(check);
    hdr[15] = static_cast<uint8_t>(check >> 8);
    EXPECT_EQ(icksum(0, hdr, sizeof hdr), 0xFFFF) << "fill " << fill;
    // One flipped bit in the high byte of a word moves the sum by 256, so the check must fail.
    hdr[5] ^= 1;
    EXPECT_NE(icksum(0, hdr, sizeof hdr), 0xFFFF);
  }
}

// Running the same call twice restores the bytes. Both runs need the same parameter and key:
// changing 3 to 4, or setting VYK_KEY, gives other scrambled bytes.
TEST(PlatformVykDerange, ReversesAndChangesTheBytes) {
  ::unsetenv("VYK_KEY");
  std::vector<uint8_t> plain(80);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i);

  std::vector<uint8_t> buf = plain;
  vyk_derange(buf.data(), 3, 0, 0, static_cast<int>(buf.size()));
  EXPECT_NE(buf, plain);
  const std::vector<uint8_t> scrambled = buf;
  vyk_derange(buf.data(), 3, 0, 0, static_cast<int>(buf.size()));
  EXPECT_EQ(buf, plain);

  // The parameter and the key both change the scramble.
  buf = plain;
  vyk_derange(buf.data(), 4, 0, 0, static_cast<int>(buf.size()));
  EXPECT_NE(buf, scrambled);
  ::setenv("VYK_KEY", "another key", 1);
  buf = plain;
  vyk_derange(buf.data(), 3, 0, 0, static_cast<int>(buf.size()));
  EXPECT_NE(buf, scrambled);
  vyk_derange(buf.data(), 3, 0, 0, static_cast<int>(buf.size()));
  EXPECT_EQ(buf, plain);
}

class PlatformLogger : public platform_test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ::setenv("LOGGER_FILE", path("log").c_str(), 1);
  }
};

// A message ends in one newline whether or not it brings its own, and a newline inside it becomes
// a blank, so each call makes one line. The 1000-character message must arrive uncut.
TEST_F(PlatformLogger, AppendsOneLinePerMessage) {
  logger(4, "wan.cc", 12, "dev_WAN_Enable", "value %d of %s", 5, "x");
  logger(4, "wan.cc", 13, "dev_WAN_Enable", "ends with newline\n");
  logger(3, "lan.cc", 7, "f", "two\nlines");
  const std::string big(1000, 'z');
  logger(4, "lan.cc", 8, "g", "%s", big.c_str());
  EXPECT_EQ(read_file(path("log")),
            "4 wan.cc:12 dev_WAN_Enable: value 5 of x\n"
            "4 wan.cc:13 dev_WAN_Enable: ends with newline\n"
            "3 lan.cc:7 f: two lines\n"
            "4 lan.cc:8 g: " + big + "\n");
}

TEST_F(PlatformLogger, WritesToStandardErrorWithoutAFile) {
  ::unsetenv("LOGGER_FILE");
  ::testing::internal::CaptureStderr();
  logger(4, "a.cc", 1, "h", "to stderr");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "4 a.cc:1 h: to stderr\n");
}

// In base 10 a negative value gets a minus sign; in base 16 it shows its 32-bit pattern, so -1 is
// ffffffff. INT_MIN has no positive int counterpart and must still render. Bases 1 and 37 lie
// outside 2 to 36 and give an empty text.
TEST(PlatformItoa, Renders) {
  struct {
    int value;
    int base;
    const char *text;
  } cases[] = {
      {0, 10, "0"},           {123, 10, "123"}, {-45, 10, "-45"}, {INT_MIN, 10, "-2147483648"},
      {INT_MAX, 10, "2147483647"}, {255, 16, "ff"}, {-1, 16, "ffffffff"}, {5, 2, "101"},
      {35, 36, "z"},          {7, 1, ""},       {7, 37, ""},
  };
  for (const auto &c : cases) {
    char buf[40];
    // Filled with a non-zero byte, so even the empty text for a bad base needs a NUL written by
    // itoa.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(itoa(c.value, buf, c.base), buf);
    EXPECT_STREQ(buf, c.text) << c.value << " base " << c.base;
  }
}

}  // namespace
