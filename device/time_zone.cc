// Time of both trees: the TR-181 fixed answers and the TR-098 NTP servers,
// local time, time zone (as an offset and as a name) and daylight saving.
// Every TR-098 Time call works on a store connection of its own.
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string_view>

#include "base/clock.h"
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "device/time_zone.h"
#include "tr069/tr069.h"

namespace {

// The zone number is the key of kZones, and both zone gets answer from it alone. The zone code is
// written beside it when a zone is set by name.
constexpr unsigned kZoneCode = 0x70001;
constexpr unsigned kZoneNumber = 0x70002;
constexpr unsigned kDstYear = 0x70003;
// The first of five consecutive items: server n lives at this item plus n - 1, so the fifth is
// 0x70014.
constexpr unsigned kNtpServer1 = 0x70010;
constexpr unsigned kDstUsed = 0x70021;
constexpr unsigned kTimeApply = 0x80070001;

constexpr int kNtpLen = 64;
// The work field a zone name text is cut to, NUL counted.
constexpr std::size_t kZoneNameField = 100;

// One row ties the stored number to its three texts. The code counts the other way from the
// offset, as POSIX TZ strings do: "+08:00" goes with "GMT-8".
struct Zone {
  // Built around 22000 for "+00:00", with 1000 for an hour: "+05:30" is 22000 + 5000 + 500 =
  // 27500. The last digits tell apart zones that share an offset, as 30000 to 30005 do.
  int number;
  const char *offset;
  const char *code;
  const char *name;
};

// Lookups walk from the first row and take the first match.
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
// Adding or dropping a row stops the build until this count is changed with it.
static_assert(std::size(kZones) == 79);

// The result points into the constant table, so it stays valid for the whole run. An unknown
// number gives null, which callers must test before using the row.
const Zone *zone_of_number(int number) {
  for (const auto &z : kZones)
    if (z.number == number) return &z;
  return nullptr;
}

// The leading decimal digits of a field, parsed wide and saturated; 0 when
// there are none.
int leading_number(std::string_view s) {
  // Stops at the first character that is no digit, a sign included: "02:00:00" gives 2 and "-5"
  // gives 0.
  std::size_t n = 0;
  while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
  return n ? kit::parse_int(s.substr(0, n)) : 0;
}

// Items of one daylight-saving date.
struct DstItems {
  // The year is not among them, as the start and the end date share kDstYear.
  unsigned month, day, hour;
};
// The items of start and end are interleaved: the start takes the even ones and the end the odd
// one after each.
constexpr DstItems kDstStart{0x70022, 0x70024, 0x70026};
constexpr DstItems kDstEnd{0x70023, 0x70025, 0x70027};

// A get joins the shared year with the month, day and hour of this date, and a set never writes
// the year. With 2024 stored, setting "2031-03-09T02:00:00" reads back as "2024-03-09T02:00:00".
int dst_date(const DstItems &items, int set, void *value) {
  kit::OwnStore st;
  if (!set) {
    int year = st.get_int(kDstYear, tr::code::kValue);
    int month = st.get_int(items.month, tr::code::kValue);
    int day = st.get_int(items.day, tr::code::kValue);
    int hour = st.get_int(items.hour, tr::code::kValue);
    kit::val::put_textf(value, "%04d-%02d-%02dT%02d:00:00", year, month, day, hour);
    return tr::kOk;
  }
  // "YYYY-MM-DDTHH...": the year is skipped, minutes and seconds ignored.
  std::string_view v = kit::val::text(value);
  // Keeps substr(5) in range, which throws when the position lies past the end, and leaves at
  // least one character after the year and its dash.
  if (v.size() < 6) return tr::kBadValue;
  std::string_view rest = v.substr(5);
  // Positions count from the text after the year. For "2024-03-09T02:00:00" that is
  // "03-09T02:00:00", so dash is 2 and t is 5, giving month 3, day 9 and hour 2.
  std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return tr::kBadValue;
  std::size_t t = rest.find('T', dash + 1);
  if (t == std::string_view::npos) return tr::kBadValue;
  // Both separators have been found before the first write, so a text refused for its form changes
  // no item. A piece without leading digits is stored as 0.
  st.put_int(items.month, leading_number(rest.substr(0, dash)), tr::code::kValue);
  st.put_int(items.day, leading_number(rest.substr(dash + 1, t - dash - 1)), tr::code::kValue);
  st.put_int(items.hour, leading_number(rest.substr(t + 1)), tr::code::kValue);
  return tr::kOk;
}

// n runs from 1 to 5, as the handlers made by TIME_NTP_SERVERS pass it.
int ntp_server(int n, int set, void *value) {
  kit::OwnStore st;
  unsigned csid = kNtpServer1 + static_cast<unsigned>(n - 1);
  if (!set) {
    char server[kNtpLen];
    st.get_text(csid, server, sizeof server, tr::code::kValue);
    kit::val::put_text(value, server);
    return tr::kOk;
  }
  // Zeroed because the write below sends all 64 bytes, not just the text; otherwise stack
  // leftovers would follow a short name.
  char server[kNtpLen] = {};
  kit::copy_field(server, sizeof server, kit::val::text(value));
  // The first server is written with a different code from the other four, although a get reads
  // all five with kValue.
  st.write(csid, server, sizeof server, n == 1 ? tr::code::kRaw : tr::code::kValue);
  return tr::kOk;
}

}  // namespace

TR_STUB_CONST_INT(dev181_Time_Enable, 1, tr::kOk)
TR_STUB_CONST_TEXT(dev181_Time_Status, "Synchronized", tr::kFail)

#define TIME_NTP_SERVERS(X) X(1) X(2) X(3) X(4) X(5)
#define TIME_NTP_HANDLER(n) \
  TR_EXPORT int dev_Time_NTPServer##n(int set, void *value, int *) { return ntp_server(n, set, value); }
TIME_NTP_SERVERS(TIME_NTP_HANDLER)

TR_EXPORT int dev_Time_CurrentLocalTime(int set, void *value, int *) {
  kit::OwnStore st;
  if (set) return tr::kFail;
  std::time_t t = kit::now();
  std::tm tm{};
  // localtime_r is not required to read TZ again, so this call picks up the current zone before
  // the conversion.
  tzset();
  if (!localtime_r(&t, &tm)) return tr::kFail;
  unsigned year = static_cast<std::uint16_t>(tm.tm_year + 1900);
  // A clock that was never set does not answer with 1970: the year is raised to 2000 while month,
  // day and time stay as converted.
  if (year < 2000) year = 2000;
  int hour = tm.tm_hour;
  // The stored value must be exactly 1 for the hour to be added, while a set of DaylightSavingUsed
  // stores the integer as given.
  if (st.get_int(kDstUsed, tr::code::kValue) == 1) hour = (hour + 1) % 24;
  kit::val::put_textf(value, "%04u-%02d-%02dT%02d:%02d:%02d", year, tm.tm_mon + 1, tm.tm_mday, hour, tm.tm_min,
                      tm.tm_sec);
  return tr::kOk;
}

TR_EXPORT int dev_Time_LocalTimeZone(int set, void *value, int *) {
  kit::OwnStore st;
  if (!set) {
    // A stored number that is not in the table leaves the value untouched, and the get still
    // succeeds.
    if (const Zone *z = zone_of_number(st.get_int(kZoneNumber, tr::code::kValue))) kit::val::put_text(value, z->offset);
    return tr::kOk;
  }
  std::string_view v = kit::val::text(value);
  // Many zones share an offset and the first row wins: "+08:00" stores 30000 and cannot select
  // 30001 to 30005. The text must match exactly, so "+8:00" finds nothing; the store then stays as
  // it was and the call still succeeds.
  for (const auto &z : kZones) {
    if (v == z.offset) {
      st.put_int(kZoneNumber, z.number, tr::code::kValue);
      break;
    }
  }
  return tr::kOk;
}

TR_EXPORT int dev_Time_LocalTimeZoneName(int set, void *value, int *) {
  kit::OwnStore st;
  if (!set) {
    int number = st.get_int(kZoneNumber, tr::code::kValue);
    std::puts("test get fun from dev_Time_LocalTimeZoneName ");
    if (const Zone *z = zone_of_number(number)) kit::val::put_text(value, z->name);
    return tr::kOk;
  }
  // The first comma-separated piece of the text cut to its field names the zone.
  std::string_view v = kit::cut(kit::val::text(value), kZoneNameField);
  // Leading commas are skipped: ",,Tokyo,Osaka" gives b = 2 and the piece "Tokyo". Without a later
  // comma the count passed to substr is huge, and substr cuts it to the end of the text.
  std::size_t b = v.find_first_not_of(',');
  if (b == std::string_view::npos) return tr::kFail;  // no piece at all
  std::string_view piece = v.substr(b, v.find(',', b) - b);
  // The piece may stand anywhere in a name, case counting, and the first row that holds it wins.
  // "Bogota, Lima, Quito" is cut to "Bogota" and finds 17000; "La Paz" finds 15001, as that row
  // comes before 18001.
  for (const auto &z : kZones) {
    if (std::string_view(z.name).find(piece) == std::string_view::npos) continue;
    // Number and code come from the same row and are both stored before the apply call, so it is
    // not made with half a zone written.
    st.put_int(kZoneNumber, z.number, tr::code::kValue);
    st.put_text(kZoneCode, z.code, tr::code::kText);
    st.apply(kTimeApply, tr::code::kValue);
    return tr::kOk;
  }
  // An unknown name is an error here, whereas an unknown offset in LocalTimeZone is passed over.
  return tr::kFail;
}

TR_EXPORT int dev_Time_DaylightSavingUsed(int set, void *value, int *) {
  kit::OwnStore st;
  if (!set) {
    kit::val::put_int(value, st.get_int(kDstUsed, tr::code::kValue));
    return tr::kOk;
  }
  // Written with kRaw, though the get above and CurrentLocalTime both read the item with kValue.
  st.put_int(kDstUsed, kit::val::get_int(value), tr::code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_Time_DaylightSavingStart(int set, void *value, int *) { return dst_date(kDstStart, set, value); }
TR_EXPORT int dev_Time_DaylightSavingEnd(int set, void *value, int *) { return dst_date(kDstEnd, set, value); }

// Gives other files the check alone; the table and its row type stay private to this file.
bool time_zone::known_number(int number) { return zone_of_number(number) != nullptr; }
