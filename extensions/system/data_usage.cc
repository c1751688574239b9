// Data-usage limits: up to 31 rows, each naming a cellular interface and
// SIM card, a carrier, a cycle and a data limit. Field items sit at their
// base plus the row number; a set raises the apply flag of the row's
// interface and SIM card pair.
#include <climits>
#include <ctime>
#include <optional>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "device/time_zone.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// Field f of row r is base + r (not r - 1): kit::Rows starts one above the base.
constexpr int kRowCount = 31;
constexpr kit::Rows field(unsigned base) { return {base + 1, kRowCount}; }
constexpr kit::Rows kEnable = field(0x100);
constexpr kit::Rows kCarrier = field(0x120);
constexpr kit::Rows kInterface = field(0x140);
constexpr kit::Rows kSimCard = field(0x160);
constexpr kit::Rows kCyclePeriod = field(0x180);
constexpr kit::Rows kCycleUnit = field(0x1a0);
constexpr kit::Rows kStart = field(0x1c0);
constexpr kit::Rows kLimit = field(0x1e0);
constexpr kit::Rows kLimitUnit = field(0x200);
constexpr kit::Rows kRestrict = field(0x220);
constexpr kit::Rows kMark{0x2029a0, kRowCount};  // + r - 1

// One flag per interface (1, 2) and SIM card (1, 2) pair.
constexpr unsigned kApplyBase = 0x80004320;
constexpr unsigned kZoneNumber = 0x70002;

constexpr int kTextField = 256;
constexpr int kDateField = 100;

constexpr kit::EnumRow kInterfaces[] = {{"3G/4G-1", 1}, {"3G/4G-2", 2}};
constexpr kit::EnumRow kSimCards[] = {{"simA", 1}, {"simB", 2}};
constexpr kit::EnumRow kCycleUnits[] = {{"Hours", 1}, {"Weekly", 2}, {"Monthly", 3}};
constexpr kit::EnumRow kLimitUnits[] = {{"MB", 1}, {"GB", 2}, {"KB", 0}};
constexpr int kMegabytes = 1, kGigabytes = 2;

// The row of a call with its interface and SIM card, read first on every call.
struct Row {
  kit::Store s;
  int r, interface, sim;
};

std::optional<Row> row(const int *path) {
  const int r = kit::instance(path, 0);
  if (!kEnable.has(r)) return std::nullopt;
  const auto s = kit::shared();
  const int iface = s.get_int(kInterface.at(r), code::kValue, 0);
  const int sim = s.get_int(kSimCard.at(r), code::kValue, 0);
  return Row{s, r, iface, sim};
}

// The flag of the pair as it is after the set. A code outside 1 and 2 would
// address items beyond the four flags: then no flag is raised.
void raise_pair(const kit::Store &s, int iface, int card) {
  if (iface >= 1 && iface <= 2 && card >= 1 && card <= 2)
    s.apply(kApplyBase + static_cast<unsigned>((iface - 1) * 2 + (card - 1)));
}

// A set: the row's mark, then field f, then the flag.
template <typename Write>
void commit(const Row &w, const kit::Rows &f, Write write_field) {
  w.s.mark(kMark.at(w.r), w.r);
  const int now = write_field(f.at(w.r));
  raise_pair(w.s, f.base == kInterface.base ? now : w.interface, f.base == kSimCard.base ? now : w.sim);
}
void store(const Row &w, const kit::Rows &f, int value) {
  commit(w, f, [&](unsigned csid) {
    w.s.put_int(csid, value);
    return value;
  });
}

int integer(int set, void *v, const int *path, const kit::Rows &f) {
  auto w = row(path);
  if (!w) return tr::kFail;
  if (!set) w->s.read(f.at(w->r), v, 4, code::kValue);
  else store(*w, f, kit::val::get_int(v));
  return tr::kOk;
}

// A get of a code without a text leaves the value untouched; a set of a
// text outside the table writes back the code held (the interface and SIM
// card keep the code read first, the others the stored one, 0 when unset).
int enumerated(int set, void *v, const int *path, const kit::Rows &f, kit::EnumTable table) {
  auto w = row(path);
  if (!w) return tr::kFail;
  const unsigned csid = f.at(w->r);
  const auto held = [&] {
    if (f.base == kInterface.base) return w->interface;
    if (f.base == kSimCard.base) return w->sim;
    return w->s.get_int(csid, code::kValue, 0);
  };
  if (!set) {
    if (const char *t = kit::enum_text(table, held(), nullptr)) kit::val::put_text(v, t);
    return tr::kOk;
  }
  const auto c = kit::enum_code(table, kit::cut(kit::val::text(v), kTextField));
  store(*w, f, c ? *c : held());
  return tr::kOk;
}

int carrier(int set, void *v, const int *path) {
  auto w = row(path);
  if (!w) return tr::kFail;
  const unsigned csid = kCarrier.at(w->r);
  char buf[kTextField] = {};
  if (!set) {
    w->s.get_text(csid, buf, sizeof buf);
    kit::val::put_text(v, buf);
    return tr::kOk;
  }
  kit::copy_field(buf, sizeof buf, kit::val::text(v));
  commit(*w, kCarrier, [&](unsigned c) {
    w->s.put_text(c, buf);
    return 0;
  });
  return tr::kOk;
}

// Whole days of 24 hours, 24 to 144.
int cycle_hours(int v) {
  if (v <= 24) return 24;
  if (v >= 121) return 144;
  return (v + 23) / 24 * 24;
}

int cycle_period(int set, void *v, const int *path) {
  auto w = row(path);
  if (!w) return tr::kFail;
  if (!set) w->s.read(kCyclePeriod.at(w->r), v, 4, code::kValue);
  else store(*w, kCyclePeriod, cycle_hours(kit::val::get_int(v)));
  return tr::kOk;
}

// KB per unit of the data limit.
long long kilobytes(int unit) { return unit == kMegabytes ? 1024 : unit == kGigabytes ? 1024 * 1024 : 1; }

// The limit is kept in KB; a count past the signed 32-bit range saturates.
int data_limit(int set, void *v, const int *path) {
  auto w = row(path);
  if (!w) return tr::kFail;
  const long long per = kilobytes(w->s.get_int(kLimitUnit.at(w->r), code::kValue, 0));
  if (!set) {
    kit::val::put_int(v, static_cast<int>(w->s.get_int(kLimit.at(w->r), code::kValue, 0) / per));
    return tr::kOk;
  }
  store(*w, kLimit, kit::clamp(kit::val::get_int(v) * per, INT_MIN, INT_MAX));
  return tr::kOk;
}

// Zone hours are the code's thousands minus 22, cut toward zero: 18500,
// three and a half hours behind UTC, gives -3. A code in no row adds 0.
int zone_hours(int number) {
  if (!time_zone::known_number(number)) return 0;
  int hours = number / 1000 - 22;
  if (hours < 0 && number % 1000 >= 500) ++hours;
  return hours;
}

// "year/month/day/hour/minute" as local time; missing numbers are 0, and
// daylight saving is the C library's to decide.
int parse_start(std::string_view text) {
  long long n[5] = {};
  std::size_t k = 0;
  constexpr char kSep = '/';
  for (std::size_t at = text.find_first_not_of(kSep); at != std::string_view::npos && k < 5;) {
    const std::size_t end = text.find(kSep, at);
    n[k++] = kit::parse_int(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    at = text.find_first_not_of(kSep, end);
  }
  std::tm tm{};
  tm.tm_year = kit::clamp(n[0] - 1900, INT_MIN, INT_MAX);
  tm.tm_mon = kit::clamp(n[1] - 1, INT_MIN, INT_MAX);
  tm.tm_mday = static_cast<int>(n[2]);
  tm.tm_hour = static_cast<int>(n[3]);
  tm.tm_min = static_cast<int>(n[4]);
  tm.tm_isdst = -1;
  return kit::clamp(static_cast<long long>(std::mktime(&tm)), INT_MIN, INT_MAX);
}

int start_text(int set, void *v, const int *path) {
  auto w = row(path);
  if (!w) return tr::kFail;
  if (set) {
    store(*w, kStart, parse_start(kit::cut(kit::val::text(v), kDateField)));
    return tr::kOk;
  }
  const std::time_t t = w->s.get_int(kStart.at(w->r), code::kValue, 0);
  const int hours = zone_hours(w->s.get_int(kZoneNumber, code::kValue, 0));
  std::tm tm{};
  gmtime_r(&t, &tm);
  kit::val::put_textf(v, "%d/%d/%d/%d/%d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour + hours,
                      tm.tm_min);
  return tr::kOk;
}

// Read with code 2: an unset unit answers the empty text.
int limit_unit(int set, void *v, const int *path) {
  auto w = row(path);
  if (!w) return tr::kFail;
  const unsigned csid = kLimitUnit.at(w->r);
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kLimitUnits, w->s.get_int(csid, code::kSigned, -1)));
    return tr::kOk;
  }
  const auto c = kit::enum_code(kLimitUnits, kit::cut(kit::val::text(v), kTextField));
  store(*w, kLimitUnit, c ? *c : w->s.get_int(csid, code::kValue, 0));
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_sysdu_Enable(int set, void *v, int *p) { return integer(set, v, p, kEnable); }
TR_EXPORT int devorvo_sysdu_CarrierName(int set, void *v, int *p) { return carrier(set, v, p); }
TR_EXPORT int devorvo_sysdu_SIMSelect(int set, void *v, int *p) { return enumerated(set, v, p, kInterface, kInterfaces); }
TR_EXPORT int devorvo_sysdu_SIMCard(int set, void *v, int *p) { return enumerated(set, v, p, kSimCard, kSimCards); }
TR_EXPORT int devorvo_sysdu_CyclePeriod(int set, void *v, int *p) { return cycle_period(set, v, p); }
TR_EXPORT int devorvo_sysdu_CyclePeriodUnit(int set, void *v, int *p) {
  return enumerated(set, v, p, kCycleUnit, kCycleUnits);
}
TR_EXPORT int devorvo_sysdu_StartDate(int set, void *v, int *p) { return integer(set, v, p, kStart); }
TR_EXPORT int devorvo_sysdu_StartDate_c(int set, void *v, int *p) { return start_text(set, v, p); }
TR_EXPORT int devorvo_sysdu_DataLimi(int set, void *v, int *p) { return data_limit(set, v, p); }
TR_EXPORT int devorvo_sysdu_DataLimiUnit(int set, void *v, int *p) { return limit_unit(set, v, p); }
TR_EXPORT int devorvo_sysdu_ConnRestrict(int set, void *v, int *p) { return integer(set, v, p, kRestrict); }
