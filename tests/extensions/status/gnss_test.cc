// GNSS status: the fix condition table, the UTC digits for texts of 2 to 7
// and 12 characters, the position texts, and sets that change nothing.
#include <string>

#include "status_test.h"

namespace {

using status_test::Status;
// Seeds the GNSS items and compares the texts that the status handlers make of them. The condition
// is chosen from three flags, the time is cut digit by digit from a stored text, and the position
// texts are passed on up to a length limit. The handlers only report: a set succeeds but leaves
// both buffer and items alone.
class Gnss : public Status {};

TEST_F(Gnss, Condition) {
  // The fix has to be exactly 1, and the other two flags 0 or 1. Any other value, such as an agps
  // of 2, gives No Fix even with a valid fix.
  const struct {
    int fix, agps, sbas;
    const char *want;
  } cases[] = {
      {1, 0, 0, "GPS Fix"},  {1, 1, 0, "A-GPS Fix"}, {1, 0, 1, "SBAS Fix"}, {1, 1, 1, "A-GPS Fix SBAS Fix"},
      {0, 0, 0, "No Fix"},   {0, 1, 1, "No Fix"},    {2, 0, 0, "No Fix"},   {1, 2, 0, "No Fix"},
      {1, 0, -1, "No Fix"},  {-1, 1, 0, "No Fix"},
  };
  for (const auto &c : cases) {
    seed_int(0x80b60007, c.fix);
    seed_int(0x80b60008, c.agps);
    seed_int(0xb6000d, c.sbas);
    EXPECT_EQ(text(devorvo_GNSt_Condition), c.want) << c.fix << c.agps << c.sbas;
  }
  // No item is seeded for this answer.
  EXPECT_EQ(text(devorvo_GNSt_NoofSatellites), "1");
}

TEST_F(Gnss, UtcDigits) {
  // The length of the text, not the count of its digits, sets the place of the first digit. 12ab56
  // has six characters but reads as the number 12, which gives 00:00:12. In the case with blanks
  // and a minus sign, eight characters put -12345 after three zeros, and each digit keeps its
  // sign. Texts of 0 and 2 characters give an empty answer.
  const struct {
    const char *stored, *want;
  } cases[] = {
      {"235959", "23:59:59"}, {"000010", "00:00:10"}, {"120000", "12:00:00"}, {"093005", "09:30:05"},
      {"12", ""},             {"", ""},
      {"123", "12:30:00"},    {"1234", "12:34:00"},   {"12345", "12:34:50"},  // unreached digits are 0
      {"1234567", "12:34:56"},                                                // no digit past the sixth
      {"123456789012", "12:34:56"},                                           // no power of ten overflows
      {"000000000042", "00:00:00"},                                           // powers above the number
      {"99999999999999999999999", "99:99:99"},                                // past 64 bits
      {"  -12345", "00:0-1:-2-3"},
      {"12ab56", "00:00:12"},
  };
  for (const auto &c : cases) {
    seed_text(0x80b60009, c.stored);
    EXPECT_EQ(text(devorvo_GNSt_UTC), c.want) << c.stored;
  }
}

TEST_F(Gnss, PositionTexts) {
  const struct {
    tr_param_fn fn;
    unsigned item;
  } texts[] = {{devorvo_GNSt_Position, 0x80b6000a},
               {devorvo_GNSt_Altitude, 0x80b6000b},
               {devorvo_GNSt_TrueCourse, 0x80b6000c},
               {devorvo_GNSt_GroundSpeed, 0x80b6000d}};
  for (const auto &t : texts) {
    EXPECT_EQ(text(t.fn), "");
    seed_text(t.item, "25.0330N 121.5654E");
    EXPECT_EQ(text(t.fn), "25.0330N 121.5654E");
    // 200 characters come back as 127, which leaves room for the terminator in 128 bytes.
    seed_text(t.item, std::string(200, 'p'));
    EXPECT_EQ(text(t.fn), std::string(127, 'p'));
  }
}

TEST_F(Gnss, SetsChangeNothing) {
  seed_text(0x80b6000a, "somewhere");
  for (tr_param_fn fn : {devorvo_GNSt_Condition, devorvo_GNSt_NoofSatellites, devorvo_GNSt_UTC, devorvo_GNSt_Position,
                         devorvo_GNSt_Altitude, devorvo_GNSt_TrueCourse, devorvo_GNSt_GroundSpeed}) {
    clear_journal();
    char buf[32] = "kept";
    // The set answers 0, so a caller sees success although nothing is stored. It also has to
    // manage without instance numbers.
    EXPECT_EQ(fn(1, buf, nullptr), 0);
    EXPECT_STREQ(buf, "kept");
    EXPECT_TRUE(writes().empty());
  }
}

}  // namespace
