// GNSS status: the fix condition, UTC time and position texts that the
// receiver service keeps in run-time items of group 0xb6. A set is accepted
// and changes nothing.
#include <cstdio>
#include <string>

#include "base/value.h"
#include "extensions/status/status_cells.h"

namespace {

using namespace status;

constexpr unsigned kFix = 0x80b60007;
constexpr unsigned kAssisted = 0x80b60008;
constexpr unsigned kSbas = 0xb6000d;
constexpr unsigned kUtc = 0x80b60009;
constexpr unsigned kPosition = 0x80b6000a;
constexpr unsigned kAltitude = 0x80b6000b;
constexpr unsigned kTrueCourse = 0x80b6000c;
constexpr unsigned kGroundSpeed = 0x80b6000d;
constexpr int kGnssText = 128;

// Fix conditions by assisted-GPS flag and SBAS setting, each 0 or 1.
constexpr const char *kFixes[2][2] = {{"GPS Fix", "SBAS Fix"}, {"A-GPS Fix", "A-GPS Fix SBAS Fix"}};

std::string condition() {
  const int fix = store().get_int(kFix, code::kValue, 0);
  const int agps = store().get_int(kAssisted, code::kValue, 0);
  const int sbas = store().get_int(kSbas, code::kValue, 0);
  const auto bit = [](int x) { return x == 0 || x == 1; };
  if (fix != 1 || !bit(agps) || !bit(sbas)) return "No Fix";
  return kFixes[agps][sbas];
}

// "hh:mm:ss" from the digits of the text's leading number (blanks and a
// sign allowed, as atoi reads it), digit i weighing 10^(L-1-i) for a text
// of L characters. The digits are taken from the number's decimal text, as
// exact arithmetic would give them: a weight above the number gives 0, no
// power of ten is computed, and digits the text does not reach are 0.
std::string utc() {
  const std::string t = text(kUtc, kGnssText);
  const std::size_t len = t.size();
  if (len < 3) return "";
  std::size_t at = t.find_first_not_of(" \t\n\v\f\r");
  int sign = 1;
  if (at != std::string::npos && (t[at] == '+' || t[at] == '-')) sign = t[at++] == '-' ? -1 : 1;
  std::string digits;
  for (; at < len && t[at] >= '0' && t[at] <= '9'; ++at)
    if (!digits.empty() || t[at] != '0') digits += t[at];
  int d[6] = {};
  for (std::size_t i = 0; i < len && i < 6; ++i) {
    const std::size_t weight = len - 1 - i;
    if (weight < digits.size()) d[i] = sign * (digits[digits.size() - 1 - weight] - '0');
  }
  char buf[80];
  std::snprintf(buf, sizeof buf, "%d%d:%d%d:%d%d", d[0], d[1], d[2], d[3], d[4], d[5]);
  return buf;
}

template <std::string (*Answer)()>
int answer(int set, void *v, int *) {
  if (set) return tr::kOk;
  kit::val::put_text(v, Answer());
  return tr::kOk;
}

template <unsigned Csid>
std::string item_text() {
  return text(Csid, kGnssText);
}
std::string one() { return "1"; }

}  // namespace

#define GNSS_STATUS(X)                                                                                      \
  X(Condition, condition) X(NoofSatellites, one) X(UTC, utc) X(Position, item_text<kPosition>)              \
  X(Altitude, item_text<kAltitude>) X(TrueCourse, item_text<kTrueCourse>) X(GroundSpeed, item_text<kGroundSpeed>)
#define GNSS_HANDLER(name, fn) \
  TR_EXPORT int devorvo_GNSt_##name(int set, void *v, int *path) { return answer<fn>(set, v, path); }
GNSS_STATUS(GNSS_HANDLER)
