/*
 * Checks the time parameter handlers: zone, local time, daylight saving, NTP servers and the fixed
 * TR-181 answers. Most handlers keep their values as numbered items, so the tests set or seed an
 * item, call a handler, and look at the answer, the stored items and the journal of operations.
 * The zone tests run against a full copy of the zone table, whose row order decides which zone
 * wins when several match. The local-time tests need the clock and the TZ variable fixed first,
 * because that answer comes from the process's own time and not from the stored zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "tr069/tr069.h"

#define TIME_HANDLERS(X)                                                                                      \
  X(dev181_Time_Enable) X(dev181_Time_Status) X(dev_Time_NTPServer1) X(dev_Time_NTPServer2)                  \
  X(dev_Time_NTPServer3) X(dev_Time_NTPServer4) X(dev_Time_NTPServer5) X(dev_Time_CurrentLocalTime)          \
  X(dev_Time_LocalTimeZone) X(dev_Time_LocalTimeZoneName) X(dev_Time_DaylightSavingUsed)                     \
  X(dev_Time_DaylightSavingStart) X(dev_Time_DaylightSavingEnd)

namespace {

using support::Device;

constexpr unsigned kZoneCode = 0x70001;
constexpr unsigned kZoneNumber = 0x70002;
// The daylight-saving date gets read the year from here, but their sets do not store it.
constexpr unsigned kDstYear = 0x70003;
constexpr unsigned kDstUsed = 0x70021;
// Of the sets tested here, the one by zone name writes this flag; those by offset, by date and by
// NTP server do not.
constexpr unsigned kTimeApply = 0x80070001;

class Time : public Device {
 protected:
  // The clock and the zone the process breaks it down in.
  void clock(long long epoch, const char *tz = "UTC0") const {
    fix_clock(epoch);
    setenv("TZ", tz, 1);
    // The C library takes up a changed TZ for certain only after tzset, so the order of these two
    // calls matters.
    tzset();
  }
  // Keeps the order of the writes, so comparing the result checks the sequence as well as the set
  // of items.
  std::vector<unsigned> written_csids() const {
    std::vector<unsigned> c;
    for (const auto &w : writes()) c.push_back(w.csid);
    return c;
  }
};

// Only the number is unique to a row: 14000 and 14001 share both offset and code. The code counts
// the opposite way from the offset, as in POSIX TZ strings, so "+08:00" goes with "GMT-8".
struct Zone {
  int number;
  const char *offset;
  const char *code;
  const char *name;
};

// The time-zone table, row by row.
constexpr Zone kZones[] = {
    {10000, "-12:00", "GMT12", "International Date Line West"},
    {11000, "-11:00", "GMT11", "Midway Island, Samoa"},
    {12000, "-10:00", "GMT10", "Hawaii"},
    {13000, "-09:00", "GMT9", "Alaska"},
    {14000, "-08:00", "GMT8", "Pacific Time (US & Canada)"},
    {14001, "-08:00", "GMT8", "Tijuana"},
    {15000, "-07:00", "GMT7", "Arizona"},
    {15001, "-07:00", "GMT7", "Chihuahua, La Paz, Mazatlan"},
    {15002, "-07:00", "GMT7", "Mountain Time (US & Canada)"},
    {16000, "-06:00", "GMT6", "Central America"},
    {16001, "-06:00", "GMT6", "Central Time (US & Canada)"},
    {16002, "-06:00", "GMT6", "Guadalajara, Mexico City, Monterrey"},
    {16003, "-06:00", "GMT6", "Saskatchewan"},
    {17000, "-05:00", "GMT5", "Bogota, Lima, Quito"},
    {17001, "-05:00", "GMT5", "Eastern Time (US & Canada)"},
    {17002, "-05:00", "GMT5", "Indiana (East)"},
    {18000, "-04:00", "GMT4", "Atlantic Time (Canada)"},
    {18001, "-04:00", "GMT4", "Caracas, La Paz"},
    {18002, "-04:00", "GMT4", "(GMT-04:00) Santiago"},
    {18500, "-03:30", "GMT2:30", "Newfoundland"},
    {19000, "-03:00", "GMT3", "Brasilia"},
    {19001, "-03:00", "GMT3", "Buenos Aires, Georgetown"},
    {19002, "-03:00", "GMT3", "Greenland"},
    {20000, "-02:00", "GMT2", "Mid-Atlantic"},
    {21000, "-01:00", "GMT1", "Azores"},
    {21001, "-01:00", "GMT1", "Cape Verde Is."},
    {22000, "+00:00", "GMT", "Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London"},
    {22001, "+00:00", "GMT", "Casablanca, Monrovia"},
    {23000, "+01:00", "GMT-1", "Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"},
    {23001, "+01:00", "GMT-1", "Belgrade, Bratislava, Budapest, Ljubljana, Prague"},
    {23002, "+01:00", "GMT-1", "Brussels, Copenhagen, Madrid, Paris"},
    {23003, "+01:00", "GMT-1", "Sarajevo, Skopje, Warsaw, Zagreb"},
    {23004, "+01:00", "GMT-1", "West Central Africa"},
    {24000, "+02:00", "GMT-2", "Athens, Beirut, Istanbul, Minsk"},
    {24001, "+02:00", "GMT-2", "Bucharest"},
    {24002, "+02:00", "GMT-2", "Cairo"},
    {24003, "+02:00", "GMT-2", "Harare, Pretoria"},
    {24004, "+02:00", "GMT-2", "Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius"},
    {24005, "+02:00", "GMT-2", "Jerusalem (2007 only)"},
    {25000, "+03:00", "GMT-3", "Baghdad"},
    {25001, "+03:00", "GMT-3", "Kuwait, Riyadh"},
    {25002, "+03:00", "GMT-3", "Moscow, St. Petersburg, Volgograd"},
    {25003, "+03:00", "GMT-3", "Nairobi"},
    {25500, "+03:30", "GMT-3:30", "Tehran"},
    {26000, "+04:00", "GMT-4", "Abu Dhabi, Muscat"},
    {26001, "+04:00", "GMT-4", "Baku"},
    {26002, "+04:00", "GMT-4", "Tbilisi"},
    {26003, "+04:00", "GMT-4", "Yerevan"},
    {26500, "+04:30", "GMT-4:30", "Kabul"},
    {27000, "+05:00", "GMT-5", "Ekaterinburg"},
    {27001, "+05:00", "GMT-5", "Islamabad, Karachi, Tashkent"},
    {27500, "+05:30", "GMT-5:30", "Chennai, Kolkata, Mumbai, New Delhi"},
    {27700, "+05:45", "GMT-5:45", "Kathmandu"},
    {28000, "+06:00", "GMT-6", "Almaty, Novosibirsk"},
    {28001, "+06:00", "GMT-6", "Astana, Dhaka"},
    {28002, "+06:00", "GMT-6", "Sri Jayawardenepura"},
    {28500, "+06:30", "GMT-6:30", "Rangoon"},
    {29000, "+07:00", "GMT-7", "Bangkok, Hanoi, Jakarta"},
    {29001, "+07:00", "GMT-7", "Krasnoyarsk"},
    {30000, "+08:00", "GMT-8", "Beijing, Chongqing, Hong Kong, Urumqi"},
    {30001, "+08:00", "GMT-8", "Irkutsk"},
    {30002, "+08:00", "GMT-8", "Kuala Lumpur, Singapore"},
    {30003, "+08:00", "GMT-8", "Perth, Western Australia"},
    {30004, "+08:00", "GMT-8", "Taipei"},
    {30005, "+08:00", "GMT-8", "Ulaan Bataar"},
    {31000, "+09:00", "GMT-9", "Osaka, Sapporo, Tokyo"},
    {31001, "+09:00", "GMT-9", "Seoul"},
    {31002, "+09:00", "GMT-9", "Yakutsk"},
    {31500, "+09:30", "GMT-9:30", "Adelaide"},
    {31501, "+09:30", "GMT-9:30", "Darwin"},
    {32000, "+10:00", "GMT-10", "Brisbane"},
    {32001, "+10:00", "GMT-10", "Canberra, Melbourne, Sydney"},
    {32002, "+10:00", "GMT-10", "Guam, Port Moresby"},
    {32003, "+10:00", "GMT-10", "Hobart"},
    {32004, "+10:00", "GMT-10", "Vladivostok"},
    {33000, "+11:00", "GMT-11", "Magadan, Solomon Is., New Caledonia"},
    {34000, "+12:00", "GMT-12", "Auckland, Wellington"},
    {34001, "+12:00", "GMT-12", "Fiji, Kamchatka, Marshall Is."},
    {35000, "+13:00", "GMT-13", "Nuku'alofa"},
};

TEST_F(Time, EveryZoneRoundTripsByName) {
  // Catches a row lost or added by accident; a deliberate change to the table has to change this
  // count as well.
  ASSERT_EQ(std::size(kZones), 79u);
  for (const auto &z : kZones) {
    SCOPED_TRACE(z.name);
    clear_journal();
    // The full name selects its own row through its first piece.
    ASSERT_EQ(set_text(dev_Time_LocalTimeZoneName, z.name), 0);
    EXPECT_EQ(item_int(kZoneNumber), z.number);
    EXPECT_EQ(item_text(kZoneCode), z.code);
    // The set stored just a number and a code, so the full name and the offset must come from
    // looking the number up in the table.
    EXPECT_EQ(get(dev_Time_LocalTimeZoneName).text, z.name);
    EXPECT_EQ(get(dev_Time_LocalTimeZone).text, z.offset);
  }
}

TEST_F(Time, OffsetSetTakesTheFirstRowOfTheOffset) {
  for (const auto &z : kZones) {
    SCOPED_TRACE(z.offset);
    ASSERT_EQ(set_text(dev_Time_LocalTimeZone, z.offset), 0);
    // Works out the expected row by a plain search from the top. For "-08:00" both 14000 and 14001
    // match, so setting Tijuana's offset must store 14000.
    int first = 0;
    for (const auto &r : kZones)
      if (std::string(r.offset) == z.offset) {
        first = r.number;
        break;
      }
    EXPECT_EQ(item_int(kZoneNumber), first);
    EXPECT_EQ(get(dev_Time_LocalTimeZone).text, z.offset);
  }
  EXPECT_FALSE(has_item(kZoneCode));  // only the name set writes the code
  EXPECT_FALSE(has_item(kTimeApply));
  // The loop ended with the last row, whose offset "+13:00" no other row has.
  EXPECT_EQ(item_int(kZoneNumber), 35000);
  // An offset text that no row holds stores nothing and still answers 0.
  clear_journal();
  // The whole text has to match. These miss by a dropped zero, a trailing blank, an offset past
  // the end of the table, an empty text, and a zone code in place of an offset.
  for (const char *bad : {"-8:00", "-08:00 ", "+14:00", "", "GMT8"}) EXPECT_EQ(set_text(dev_Time_LocalTimeZone, bad), 0);
  EXPECT_TRUE(writes().empty());
}

TEST_F(Time, NameSetMatchesTheFirstPieceAnywhereInAName) {
  // In the refused rows the number and code are placeholders; the loop moves on before it reads
  // them.
  const struct {
    const char *value;
    int rc, number;
    const char *code;
  } cases[] = {
      {"Beijing, Chongqing, Hong Kong, Urumqi", 0, 30000, "GMT-8"},
      {"La Paz", 0, 15001, "GMT7"},  // row 8 comes before "Caracas, La Paz"
      {"Santiago", 0, 18002, "GMT4"},
      {",,Tokyo,Seoul", 0, 31000, "GMT-9"},  // leading commas skipped
      {"Newfoundland", 0, 18500, "GMT2:30"},
      {"Kathmandu", 0, 27700, "GMT-5:45"},
      {"London", 0, 22000, "GMT"},
      {"tokyo", -1, 0, nullptr},  // case-sensitive
      {"Atlantis", -1, 0, nullptr},
      {"", -1, 0, nullptr},
      {",,,", -1, 0, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    clear_journal();
    EXPECT_EQ(set_text(dev_Time_LocalTimeZoneName, c.value), c.rc);
    if (c.rc != 0) {
      EXPECT_TRUE(writes().empty());
      // Needed before the checks below, since building a std::string from the null code of a
      // refused row is undefined.
      continue;
    }
    auto w = writes();
    ASSERT_EQ(w.size(), 3u);  // number, code, apply flag, on one connection
    EXPECT_EQ(w[0].csid, kZoneNumber);
    EXPECT_EQ(w[0].code, 1);
    EXPECT_EQ(w[1].csid, kZoneCode);
    EXPECT_EQ(w[1].code, 4);
    // The stored length counts the terminator: "GMT-8" has five characters and is written as six
    // bytes.
    EXPECT_EQ(w[1].len, static_cast<int>(std::string(c.code).size()) + 1);
    EXPECT_EQ(w[2].csid, kTimeApply);
    EXPECT_EQ(w[2].code, 1);
    // The number 1 as four bytes in hex, lowest byte first.
    EXPECT_EQ(w[2].rest, "01000000");
    // The first and the last write carry the same handle, so the set did not reconnect in between.
    EXPECT_EQ(w[0].handle, w[2].handle);
    EXPECT_EQ(item_int(kZoneNumber), c.number);
    EXPECT_EQ(item_text(kZoneCode), c.code);
  }
  // Only the first 99 characters count: a piece cut there still matches.
  std::string padded = std::string(92, ',') + "Kabul, Afghanistan";
  EXPECT_EQ(set_text(dev_Time_LocalTimeZoneName, padded), 0);
  EXPECT_EQ(item_int(kZoneNumber), 26500);
  // Without the cut the piece would be "Perthshire", which is in no name, and the set would answer
  // -1. "Pert" is found in "Perth, Western Australia".
  EXPECT_EQ(set_text(dev_Time_LocalTimeZoneName, std::string(95, ',') + "Perthshire"), 0);  // cut to "Pert"
  EXPECT_EQ(item_int(kZoneNumber), 30003);
}

TEST_F(Time, UnknownZoneNumberLeavesBothGettersUntouched) {
  // 22002 is the number right after the last row of its group, so a lookup that settles for the
  // nearest row would be caught.
  for (int number : {0, 12345, 22002, -1}) {
    seed_int(kZoneNumber, number);
    for (auto fn : {dev_Time_LocalTimeZone, dev_Time_LocalTimeZoneName}) {
      auto a = get(fn);
      // The answer is still 0, so a caller can tell an unknown zone only by its unchanged buffer.
      EXPECT_EQ(a.rc, 0) << number;
      EXPECT_TRUE(a.untouched) << number;
    }
  }
}

TEST_F(Time, CurrentLocalTime) {
  // The first instant is 23:30:15 on 10 March 2024 in UTC. "CST-8" means eight hours east of UTC,
  // which moves it to 07:30:15 on the 11th, and "EST5" five hours west, which gives 18:30:15 on
  // the 10th. A daylight-saving flag of 1 then adds one to the hour alone.
  const struct {
    long long epoch;
    const char *tz;
    int dst;
    const char *answer;
  } cases[] = {
      {1710113415, "UTC0", 0, "2024-03-10T23:30:15"},
      {1710113415, "UTC0", 1, "2024-03-10T00:30:15"},   // daylight saving: the hour wraps, the date stays
      {1710113415, "CST-8", 0, "2024-03-11T07:30:15"},  // the process's zone applies
      {1710113415, "CST-8", 1, "2024-03-11T08:30:15"},
      {1710113415, "EST5", 2, "2024-03-10T18:30:15"},   // only 1 means in use
      {645453296, "UTC0", 0, "2000-06-15T12:34:56"},    // before 2000: the year is 2000
      {1735689599, "UTC0", 1, "2024-12-31T00:59:59"},
  };
  for (const auto &c : cases) {
    // The stored zone number plays no part in these cases; the clock and TZ settle the answer
    // before the flag is applied.
    clock(c.epoch, c.tz);
    seed_int(kDstUsed, c.dst);
    auto a = get(dev_Time_CurrentLocalTime);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.answer) << c.epoch << " " << c.tz << " dst " << c.dst;
  }
  EXPECT_EQ(set_text(dev_Time_CurrentLocalTime, "2024-01-01T00:00:00"), -1);
}

// This test leaves the clock unfixed on purpose: the variable names the instant that the other
// tests use, and the handler has to ignore it and answer with the real time.
TEST_F(Time, TheAgentsEnvironmentCannotFixTheClock) {
  setenv("TR069_CLOCK", "1710113415", 1);
  setenv("TZ", "UTC0", 1);
  tzset();
  seed_int(kDstUsed, 0);
  auto a = get(dev_Time_CurrentLocalTime);
  // Removed before the checks, so that a failing one cannot leave the variable behind for later
  // tests.
  unsetenv("TR069_CLOCK");
  EXPECT_EQ(a.rc, 0);
  EXPECT_NE(a.text, "2024-03-10T23:30:15");
  // Years of four digits compare correctly as text. The check needs a machine whose clock stands
  // at 2025 or later.
  EXPECT_GE(a.text.substr(0, 4), "2025") << a.text;
}

TEST_F(Time, DaylightSavingDates) {
  // The items of the two dates alternate: the start has the even numbers and the end the odd ones.
  // Both share the single year item.
  const struct {
    tr_param_fn fn;
    unsigned month, day, hour;
  } dates[] = {{dev_Time_DaylightSavingStart, 0x70022, 0x70024, 0x70026},
               {dev_Time_DaylightSavingEnd, 0x70023, 0x70025, 0x70027}};
  for (const auto &d : dates) {
    EXPECT_EQ(get(d.fn).text, "0000-00-00T00:00:00");  // nothing stored: zeros
    clear_journal();
    EXPECT_EQ(set_text(d.fn, "2024-03-10T02:00:00Z"), 0);
    // Month, day and hour are written in this order, while the minutes, the seconds and the zone
    // suffix are dropped.
    EXPECT_EQ(written_csids(), (std::vector<unsigned>{d.month, d.day, d.hour}));  // not the year
    for (const auto &w : writes()) EXPECT_EQ(w.code, 1);
    seed_int(kDstYear, 2024);
    EXPECT_EQ(get(d.fn).text, "2024-03-10T02:00:00");
    // Setting the year back to 0 also matters for the second round, which begins by expecting a
    // date of all zeros for the end of daylight saving.
    seed_int(kDstYear, 0);
    EXPECT_EQ(get(d.fn).text, "0000-03-10T02:00:00");

    // Fields are found by their separators, not by width, so "1999-1-2T3" works. A month too large
    // for an int is held at 2147483647 and not checked against the calendar. A missing separator
    // gives -2.
    const struct {
      const char *value;
      int rc, month, day, hour;
    } sets[] = {
        {"2025-10-26T03:30:00+01:00", 0, 10, 26, 3},
        {"1999-1-2T3", 0, 1, 2, 3},
        {"2024-xx-yyTzz", 0, 0, 0, 0},  // no digits in a field: 0
        {"2024-99999999999-1T1", 0, 2147483647, 1, 1},
        {"2024-03-10", -2, 0, 0, 0},    // no "T" after the day
        {"2024-03", -2, 0, 0, 0},       // no "-" after the month
        {"2024", -2, 0, 0, 0},
        {"", -2, 0, 0, 0},
    };
    for (const auto &s : sets) {
      SCOPED_TRACE(s.value);
      clear_journal();
      EXPECT_EQ(set_text(d.fn, s.value), s.rc);
      if (s.rc != 0) {
        // A refused date must not leave a part behind: in "2024-03" the month is readable, yet it
        // is not stored.
        EXPECT_TRUE(writes().empty());
        continue;
      }
      EXPECT_EQ(item_int(d.month), s.month);
      EXPECT_EQ(item_int(d.day), s.day);
      EXPECT_EQ(item_int(d.hour), s.hour);
    }
  }
  EXPECT_FALSE(has_item(kTimeApply));
}

TEST_F(Time, NtpServersAndDaylightSavingUsed) {
  // The second value is the code expected on the write: the first server uses 0, the other four 1.
  // The rows must stay in item order, as the loop counts the item number up from 0x70010.
  const std::pair<tr_param_fn, int> servers[] = {{dev_Time_NTPServer1, 0}, {dev_Time_NTPServer2, 1},
                                                 {dev_Time_NTPServer3, 1}, {dev_Time_NTPServer4, 1},
                                                 {dev_Time_NTPServer5, 1}};
  unsigned csid = 0x70010;
  for (const auto &[fn, code] : servers) {
    SCOPED_TRACE(csid);
    EXPECT_EQ(get(fn).text, "");
    clear_journal();
    // Gives each server a name of its own, from ntp1 to ntp5, so a handler that uses its
    // neighbour's item is noticed.
    std::string name = "ntp" + std::to_string(csid - 0x70010 + 1) + ".example.net";
    EXPECT_EQ(set_text(fn, name), 0);
    auto w = writes();
    ASSERT_EQ(w.size(), 1u);  // no apply flag
    EXPECT_EQ(w[0].csid, csid);
    // The full field of 64 bytes is written, although a name such as "ntp1.example.net" has just
    // 16 characters.
    EXPECT_EQ(w[0].len, 64);
    EXPECT_EQ(w[0].code, code);
    EXPECT_EQ(get(fn).text, name);
    EXPECT_EQ(set_text(fn, std::string(100, 'n')), 0);
    // One of the 64 bytes goes to the terminator, so 63 of the 100 characters remain.
    EXPECT_EQ(get(fn).text, std::string(63, 'n'));
    ++csid;
  }

  clear_journal();
  EXPECT_EQ(set_int(dev_Time_DaylightSavingUsed, 1), 0);
  auto w = writes();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].csid, kDstUsed);
  EXPECT_EQ(w[0].code, 0);
  EXPECT_EQ(get(dev_Time_DaylightSavingUsed).value, 1);
}

TEST_F(Time, EveryCallUsesAConnectionOfItsOwn) {
  clock(1710113415);
  const tr_param_fn fns[] = {dev_Time_NTPServer1,        dev_Time_NTPServer5,         dev_Time_CurrentLocalTime,
                             dev_Time_LocalTimeZone,     dev_Time_LocalTimeZoneName,  dev_Time_DaylightSavingUsed,
                             dev_Time_DaylightSavingStart, dev_Time_DaylightSavingEnd};
  // A precondition for the journal checks below, which expect each call to open and close a
  // connection itself.
  ASSERT_LT(tibrax_fd, 0);  // no shared connection in these tests
  for (auto fn : fns) {
    for (int set = 0; set < 2; ++set) {
      clear_journal();
      // The return value is ignored because some of these sets are refused. The one for the
      // current local time answers -1, and it too has to open and close its connection.
      if (set) set_text(fn, "Taipei");
      else get(fn);
      auto j = journal();
      ASSERT_GE(j.size(), 2u);
      EXPECT_EQ(j.front().op, "open");
      EXPECT_EQ(j.back().op, "close");
      // One handle throughout means that the call neither opened a second connection nor used one
      // left from before.
      for (const auto &op : j) EXPECT_EQ(op.handle, j.front().handle);
    }
  }
}

TEST_F(Time, GetsReadTheirItemsWithCodeOne) {
  clock(1710113415);
  using R = std::vector<std::pair<unsigned, int>>;  // (csid, length)
  // Texts are read as 64 bytes and numbers as 4. The local time reads just the daylight-saving
  // flag, and both zone gets read the number and never the stored code.
  const std::pair<tr_param_fn, R> cases[] = {
      {dev_Time_NTPServer1, {{0x70010, 64}}},
      {dev_Time_NTPServer5, {{0x70014, 64}}},
      {dev_Time_CurrentLocalTime, {{kDstUsed, 4}}},
      {dev_Time_LocalTimeZone, {{kZoneNumber, 4}}},
      {dev_Time_LocalTimeZoneName, {{kZoneNumber, 4}}},
      {dev_Time_DaylightSavingUsed, {{kDstUsed, 4}}},
      {dev_Time_DaylightSavingStart, {{kDstYear, 4}, {0x70022, 4}, {0x70024, 4}, {0x70026, 4}}},
      {dev_Time_DaylightSavingEnd, {{kDstYear, 4}, {0x70023, 4}, {0x70025, 4}, {0x70027, 4}}},
  };
  for (const auto &[fn, want] : cases) {
    clear_journal();
    get(fn);
    R reads;
    for (const auto &op : journal()) {
      if (op.op != "read") continue;
      reads.emplace_back(op.csid, op.len);
      // Reads use code 1 even for the first NTP server, whose set writes with code 0.
      EXPECT_EQ(op.code, 1) << std::hex << op.csid;
    }
    // The order counts too: a date get reads the shared year first, then its own month, day and
    // hour.
    EXPECT_EQ(reads, want);
  }
}

TEST_F(Time, Tr181FixedAnswers) {
  auto e = get(dev181_Time_Enable);
  EXPECT_EQ(e.rc, 0);
  EXPECT_EQ(e.value, 1);
  EXPECT_EQ(set_int(dev181_Time_Enable, 0), 0);  // accepted and ignored
  EXPECT_EQ(get(dev181_Time_Status).text, "Synchronized");
  EXPECT_EQ(set_text(dev181_Time_Status, "Error"), -1);
  // These answers are constants, so neither the gets nor the sets may touch the item store.
  EXPECT_TRUE(journal().empty());
}

}  // namespace
