/*
 * Checks the text conversions against tables of inputs and expected results: addresses, integers,
 * bounded copies, enumerations, tool output fields and measured values. No test here uses a
 * device, so the cases depend only on their arguments. The lenient address parsers fill an output
 * and return how many parts they counted, while the strict parser and the integer scan return an
 * optional that is empty on refusal. Much of each table is malformed input, because the exact
 * answer to it is part of what callers get.
 */
#include "base/codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

using kit::Ipv4;

// Runs of dots act as one separator and each part keeps only its low byte, so 300 (0x12C) becomes
// 44 and -1 becomes 255. Absent parts read as 0, and a fifth part is neither stored nor counted.
TEST(Codec, LenientDottedParse) {
  const struct {
    const char *text;
    // How many characters of the text the parser may look at.
    std::size_t max;
    Ipv4 expect;
    int parts;
  } cases[] = {
      {"192.168.1.254", 19, {{192, 168, 1, 254}}, 4},
      {"300.1", 19, {{44, 1, 0, 0}}, 2},
      {"-1.2.3.4", 19, {{255, 2, 3, 4}}, 4},
      {"..10...20.", 19, {{10, 20, 0, 0}}, 2},
      {"1.2.3.4.5", 19, {{1, 2, 3, 4}}, 4},
      {"abc.7x. 9", 19, {{0, 7, 9, 0}}, 3},
      {"", 19, {}, 0},
      {"...", 19, {}, 0},
      {"10.20.30.4000000000000", 19, {{10, 20, 30, 0}}, 4},  // cut at 19: 4000000000 keeps its low byte
      {"99999999999999999999999.1", 4095, {{0xff, 1, 0, 0}}, 2},    // saturates, no overflow
  };
  for (const auto &c : cases) {
    Ipv4 ip;
    EXPECT_EQ(kit::parse_ipv4_lenient(c.text, ip, c.max), c.parts) << c.text;
    EXPECT_EQ(ip, c.expect) << c.text << " -> " << kit::format_ipv4(ip);
  }
}

// The strict form wants exactly four decimal parts from 0 to 255, with no blanks and no leading
// zeros.
TEST(Codec, StrictParse) {
  EXPECT_EQ(kit::parse_ipv4_strict("10.0.0.255"), (Ipv4{{10, 0, 0, 255}}));
  for (const char *bad :
       {"", "10.0.0", "10.0.0.256", "1.2.3.4.5", "a.b.c.d", " 1.2.3.4", "1.2.3.4 ", "10.0.0.01", "010.0.0.1"})
    EXPECT_FALSE(kit::parse_ipv4_strict(bad).has_value()) << bad;
  // The explicit length of 9 puts two NUL bytes after the seven characters of the address. A
  // parser that treated the view as a C string would miss them and accept it.
  EXPECT_FALSE(kit::parse_ipv4_strict(std::string_view("0.5.0.0\0\0", 9)).has_value());
  EXPECT_EQ(kit::ipv4_strict_or_zero("nonsense"), Ipv4{});
  EXPECT_EQ(kit::format_ipv4({{1, 22, 133, 0}}), "1.22.133.0");
}

// Parts are hexadecimal and the return value counts them, even those without digits: "zz" adds one
// to the count and stores 0. A full count of 6 therefore doesn't prove that the text was well
// formed.
TEST(Codec, Mac) {
  const struct {
    const char *text;
    kit::Mac expect;
    int parts;
  } cases[] = {
      {"00:1a:2B:3c:4D:ff", {{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0xff}}, 6},
      {"aa:bb", {{0xaa, 0xbb, 0, 0, 0, 0}}, 2},
      {"", {}, 0},
      {":::", {}, 0},
      {"::aa::bb:", {{0xaa, 0xbb, 0, 0, 0, 0}}, 2},                          // runs of colons are one separator
      {"00:zz:22:33:44:55", {{0, 0, 0x22, 0x33, 0x44, 0x55}}, 6},           // no digits give 0, the rest still count
      {" 0x1A:-1:+2:1ff:7g:0x", {{0x1a, 0xff, 0x02, 0xff, 0x07, 0}}, 6},    // strtol's blanks, sign, prefix, low byte
      {"1:2:3:4:5:6:7", {{1, 2, 3, 4, 5, 6}}, 6},
      {"00-11-22-33-44-55", {}, 1},                                         // only ":" separates
      {"ffffffffffffffffffffffff:-ffffffffffffffffffffff", {{0xff, 0, 0, 0, 0, 0}}, 2},  // saturates, no overflow
  };
  for (const auto &c : cases) {
    kit::Mac m;
    EXPECT_EQ(kit::parse_mac(c.text, m), c.parts) << c.text;
    EXPECT_EQ(m, c.expect) << c.text;
  }
  // Output is upper case with two digits for each byte, so 0xb prints as "0B".
  EXPECT_EQ(kit::format_mac({{0, 0x1a, 0xb, 0xff, 0x10, 1}}), "00:1A:0B:FF:10:01");
}

// Reading skips leading blanks and stops at the first character that is no digit. Text without a
// number gives 0, the same answer as a real "0", and values beyond int stop at its limits.
TEST(Codec, Numbers) {
  EXPECT_EQ(kit::parse_int("  42abc"), 42);
  EXPECT_EQ(kit::parse_int("-17"), -17);
  EXPECT_EQ(kit::parse_int("abc"), 0);
  EXPECT_EQ(kit::parse_int("99999999999"), INT_MAX);
  EXPECT_EQ(kit::parse_int("-99999999999999999999999"), INT_MIN);
  EXPECT_EQ(kit::clamp(5000, 1, 4095), 4095);
  EXPECT_EQ(kit::clamp(-3, 0, 10), 0);
}

// "%d": blanks, one sign, at least one digit; the cursor form moves past
// the number and nothing else, so a scan can go on from there.
TEST(Codec, ScanIntAsPercentD) {
  const struct {
    const char *text;
    std::size_t from;
    std::optional<int> expect;
    std::size_t end;  // the cursor after a found number
  } cases[] = {
      {"42", 0, 42, 2},
      {"  -7/35", 0, -7, 4},
      {"PVC:+8/35", 4, 8, 6},
      {"PVC:8/35", 6, 35, 8},
      {"99999999999x", 0, INT_MAX, 11},
      {"", 0, std::nullopt, 0},
      {"  ", 0, std::nullopt, 0},
      {"- 5", 0, std::nullopt, 0},
      {"x1", 0, std::nullopt, 0},
  };
  for (const auto &c : cases) {
    // The cursor is both input and output: in "PVC:+8/35" it starts at 4, on the sign, and ends at
    // 6, on the slash.
    std::size_t i = c.from;
    EXPECT_EQ(kit::scan_int(c.text, i), c.expect) << c.text << " from " << c.from;
    // The cursor is compared only after a success; where it stands after a failed scan is left
    // open here.
    if (c.expect) {
      EXPECT_EQ(i, c.end) << c.text << " from " << c.from;
    }
    // The form without a cursor starts at the beginning of the text, so it can only be compared
    // for cases that start at 0.
    if (c.from == 0) {
      EXPECT_EQ(kit::scan_int(c.text), c.expect) << c.text;
    }
  }
}

// The size passed in includes the terminator, so a field of 6 bytes keeps five characters of the
// text.
TEST(Codec, CopyFieldCutsToTheField) {
  char f[6];
  kit::copy_field(f, sizeof f, "abcdefgh");
  EXPECT_STREQ(f, "abcde");
  kit::copy_field(f, sizeof f, "ab");
  EXPECT_STREQ(f, "ab");
  // A default string_view has a null data pointer, and copying it must still leave an empty,
  // terminated field.
  kit::copy_field(f, sizeof f, std::string_view());
  EXPECT_STREQ(f, "");
}

// A code may have several spellings, and the first row with that code supplies its text: 2 gives
// "UDP", not "udp". Since 0 is a real code here, a failed lookup answers nullopt instead of 0.
TEST(Codec, EnumerationTables) {
  static constexpr kit::EnumRow kProto[] = {{"TCP", 1}, {"tcp", 1}, {"UDP", 2}, {"udp", 2}, {"Both", 0}, {"both", 0}};
  EXPECT_EQ(kit::enum_code(kProto, "udp"), 2);
  EXPECT_EQ(kit::enum_code(kProto, "Udp"), std::nullopt);
  EXPECT_EQ(kit::enum_code_nocase(kProto, "bOTH"), 0);
  EXPECT_EQ(kit::enum_code(kProto, ""), std::nullopt);
  EXPECT_STREQ(kit::enum_text(kProto, 2), "UDP");
  EXPECT_STREQ(kit::enum_text(kProto, 9, "Both"), "Both");
  EXPECT_STREQ(kit::enum_text(kProto, 9), "");
}

}  // namespace

#include "base/tool_output.h"

namespace {

// Fields count from 1, and a field that doesn't exist is empty. Number 0 is empty too, where awk
// itself would give the whole line.
TEST(ToolOutput, FieldsSplitAsAwkDoes) {
  const struct {
    const char *line;
    int n;
    const char *field;
  } words[] = {
      {"  a\tb  c", 1, "a"}, {"  a\tb  c", 3, "c"}, {"a b", 3, ""}, {"", 1, ""}, {"a b", 0, ""}, {" \t ", 1, ""},
  };
  for (const auto &c : words) EXPECT_EQ(kit::awk_field(c.line, c.n), c.field) << c.line << " " << c.n;
  // With an explicit separator each occurrence counts, so "1//3" has an empty second field, unlike
  // the runs of blanks above.
  const struct {
    const char *line;
    int n;
    const char *field;
  } parts[] = {
      {"1/2/3", 2, "2"}, {"1/2/3", 3, "3"}, {"1//3", 2, ""}, {"1", 2, ""}, {"/x", 1, ""}, {"1/2/", 3, ""}, {"1/2", 0, ""},
  };
  for (const auto &c : parts) EXPECT_EQ(kit::split_field(c.line, '/', c.n), c.field) << c.line << " " << c.n;
}

// Fractions are dropped and the result is held within 0 to 4294967295, with NaN as 0. Converting
// an out-of-range double straight to an unsigned type is undefined in C++, so the range has to be
// settled before the cast.
TEST(ToolOutput, MeasuredValuesAsUnsigned) {
  const struct {
    double v;
    std::uint32_t u;
  } cases[] = {{0.99, 0}, {1.0, 1}, {123.9, 123}, {-5, 0}, {4294967294.5, 4294967294u}, {4294967295.0, 4294967295u},
               {1e300, 4294967295u}, {__builtin_nan(""), 0}, {-__builtin_inf(), 0}, {__builtin_inf(), 4294967295u}};
  for (const auto &c : cases) EXPECT_EQ(kit::u32_truncated(c.v), c.u) << c.v;
  // Only a leading dash makes a text look like an option to a tool; one further in does not.
  EXPECT_TRUE(kit::option_like("-x"));
  EXPECT_FALSE(kit::option_like(""));
  EXPECT_FALSE(kit::option_like("a-b"));
}

}  // namespace
