// WANDSLInterfaceConfig: the line state the DSL daemon publishes in group
// 0x41 (some items refreshed by `ci_cmd "sys show sysotherstatus"`), the WAN
// enable through the WAN row rules, the interval starts and IGMP snooping.
#include <sys/sysinfo.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/clock.h"
#include "base/codec.h"
#include "base/exec.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr098/wan/dsl_line.h"
#include "tr098/wan/wan_rules.h"

namespace {

namespace code = tr::code;

// The margin, attenuation and rate items are number texts, so they are read through number() and
// not with get_int.
constexpr unsigned kUpNoiseMargin = 0x80410013;
constexpr unsigned kDownNoiseMargin = 0x80410014;
constexpr unsigned kUpAttenuation = 0x80410015;
constexpr unsigned kDownAttenuation = 0x80410016;
constexpr unsigned kUpRate = 0x80410017;
constexpr unsigned kDownRate = 0x80410018;
constexpr unsigned kDownPower = 0x8041104a;       // refreshed by the status command
constexpr unsigned kDataPath = 0x8041104b;        // refreshed by the status command
constexpr unsigned kInterleaveDepth = 0x8041104c;  // refreshed by the status command
// The depth text is read with this shorter limit in place of the default of 64 bytes.
constexpr int kInterleaveDepthLen = 20;
constexpr int kInterleaved = 2;

// Link uptimes the PPP daemons keep, by connection type.
constexpr unsigned kPppoeUptime = 0x80040100;
constexpr unsigned kPppoaUptime = 0x80370100;
// Also the fallback for each connection type that is neither PPPoE nor PPPoA.
constexpr unsigned kIpUptime = 0x8001000c;
constexpr unsigned kIgmpSnooping = 0x15003a;
constexpr unsigned kIgmpApply = 0x8015000d;

constexpr const char *kStatusCommand = "ci_cmd \"sys show sysotherstatus\"";

constexpr kit::EnumRow kLineStates[] = {
    {"NoSignal", 0}, {"EstablishingLink", 1}, {"Initializing", 2}, {"Up", 3}};
constexpr int kLastDmtModulation = 4;

// Call this before reading an item marked as refreshed by the status command. The outcome is not
// checked, so a reader goes on to the item even when the command fails.
void refresh_status() { kit::sh(kStatusCommand); }

// A read-only int answer.
int answer_int(int set, void *v, int x) {
  if (set) return tr::kFail;
  kit::val::put_int(v, x);
  return tr::kOk;
}

// A read-only number text answered as an int. "N/A" becomes 0, so the caller cannot tell it from a
// real 0.
int number(int set, void *v, unsigned csid) {
  if (set) return tr::kFail;
  kit::val::put_int(v, wan::dsl_number_item(csid));
  return tr::kOk;
}

// Serves both showtime handlers, which therefore give the same answer. The primary connection type
// picks the uptime item, and both PPPoE codes share one.
int showtime_start(int set, void *v) {
  if (set) return tr::kFail;
  auto s = kit::shared();
  unsigned item = kIpUptime;
  switch (s.get_int(wan::kPrimaryConnType)) {
    case wan::conn::kPppoe:
    case wan::conn::kPppoeAlt: item = kPppoeUptime; break;
    case wan::conn::kPppoa: item = kPppoaUptime; break;
    default: break;
  }
  kit::val::put_int(v, s.get_int(item));
  return tr::kOk;
}

// The local broken-down time of now.
std::tm local_now() {
  std::time_t t = kit::now();
  std::tm tm{};
  // localtime_r fills the caller's own struct, so no static buffer is shared with other users of
  // the time functions.
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace

// One item for get and set: the multi-WAN row of the active type, or the
// single-WAN enable form decided by the WANDevice instance.
TR_EXPORT int dev_WANDSL_If_Enable(int set, void *v, int *path) {
  // The row depends on the instance path, and a row without an enable item fails both get and set
  // before the store is opened.
  auto item = wan::kEnableTable.csid(wan::wan_row(wan::Form::kEnable, path, 0));
  if (!item) return tr::kFail;
  auto s = kit::shared();
  int cur = s.get_int(*item);
  if (!set) {
    kit::val::put_int(v, cur);
    return tr::kOk;
  }
  int want = kit::val::get_int(v);
  // An unchanged value returns here, so repeating a set neither writes the item nor applies the
  // DSL settings again.
  if (want == cur) return tr::kOk;
  // The new value is stored before the apply, so whatever the apply starts can already read it.
  s.put_int(*item, want, code::kRaw);
  wan::dsl_apply();
  return tr::kOk;
}

TR_EXPORT int dev_WANDSL_If_Status(int set, void *v, int *) {
  return wan::dsl_code_text(set, v, wan::kDslLineState, kLineStates);
}
TR_EXPORT int dev_WANDSL_If_ModulationType(int set, void *v, int *) {
  return wan::dsl_code_text(set, v, wan::kDslModulation, wan::kModulationTexts);
}

TR_EXPORT int dev_WANDSL_If_LineEncoding(int set, void *v, int *) {
  if (set) return tr::kFail;
  int m = kit::shared().get_int(wan::kDslModulation);
  // Codes 0 to 4 answer DMT. Another code still returns kOk but leaves v as the caller passed it.
  if (m >= 0 && m <= kLastDmtModulation) kit::val::put_text(v, "DMT");
  return tr::kOk;
}

TR_EXPORT int dev_WANDSL_If_DataPath(int set, void *v, int *) {
  if (set) return tr::kFail;
  refresh_status();
  // Only code 2 means interleaved; every other code, 0 included, answers "Fast".
  kit::val::put_text(v, kit::shared().get_int(kDataPath) == kInterleaved ? "Interleaved" : "Fast");
  return tr::kOk;
}

TR_EXPORT int dev_WANDSL_If_InterleaveDepth(int set, void *v, int *) {
  // Refusing a set first means that it never runs the status command.
  if (set) return tr::kFail;
  refresh_status();
  bool interleaved = kit::shared().get_int(kDataPath) == kInterleaved;
  // The depth counts only on an interleaved path. With data path 2 and a depth text of "64" the
  // answer is 64; with another data path it is 0 and the depth item is not read.
  kit::val::put_int(v, interleaved ? wan::dsl_number_item(kInterleaveDepth, kInterleaveDepthLen) : 0);
  return tr::kOk;
}

TR_EXPORT int dev_WANDSL_If_DownstreamPower(int set, void *v, int *) {
  if (set) return tr::kFail;
  // The power item is one that the status command renews, so the plain number() handler would skip
  // the refresh it needs.
  refresh_status();
  kit::val::put_int(v, wan::dsl_number_item(kDownPower));
  return tr::kOk;
}

// The number texts; the maximum rates answer the current rates' items.
#define DSL_NUMBERS(X)                                                                                         \
  X(dev_WANDSL_If_UpstreamCurrRate, kUpRate) X(dev_WANDSL_If_DownstreamCurrRate, kDownRate)                    \
  X(dev_WANDSL_If_UpstreamMaxRate, kUpRate) X(dev_WANDSL_If_DownstreamMaxRate, kDownRate)                      \
  X(dev_WANDSL_If_UpstreamNoiseMargin, kUpNoiseMargin) X(dev_WANDSL_If_DownstreamNoiseMargin, kDownNoiseMargin) \
  X(dev_WANDSL_If_UpstreamAttenuation, kUpAttenuation) X(dev_WANDSL_If_DownstreamAttenuation, kDownAttenuation)
// Turns each list entry into one exported handler: dev_WANDSL_If_UpstreamMaxRate becomes a call of
// number() with kUpRate. A further number text needs only a new entry in the list.
#define DSL_NUMBER(name, item) \
  TR_EXPORT int name(int set, void *v, int *) { return number(set, v, item); }
DSL_NUMBERS(DSL_NUMBER)

// Seconds since the system started; 0 when the kernel does not say.
TR_EXPORT int dev_WANDSL_If_TotalStart(int set, void *v, int *) {
  // answer_int refuses sets too; checking here as well avoids the system call and its error
  // message on a set.
  if (set) return tr::kFail;
  struct sysinfo info{};
  if (sysinfo(&info) != 0) {
    std::fprintf(stderr, "sysinfo: %s\n", std::strerror(errno));
    // The failure is logged but not passed on: the get returns kOk with 0.
    return answer_int(set, v, 0);
  }
  return answer_int(set, v, static_cast<int>(info.uptime));
}

TR_EXPORT int dev_WANDSL_If_ShowtimeStart(int set, void *v, int *) { return showtime_start(set, v); }
TR_EXPORT int dev_WANDSL_If_LastShowtimeStart(int set, void *v, int *) { return showtime_start(set, v); }

TR_EXPORT int dev_WANDSL_If_CurrentDayStart(int set, void *v, int *) {
  if (set) return tr::kFail;
  std::tm tm = local_now();
  // Seconds since local midnight by the clock: 01:02:03 gives 3600 + 120 + 3 = 3723.
  return answer_int(set, v, tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
}

TR_EXPORT int dev_WANDSL_If_QuarterHourStart(int set, void *v, int *) {
  if (set) return tr::kFail;
  std::tm tm = local_now();
  // Quarters start at minutes 0, 15, 30 and 45. At 10:47:20 the remainder is 2 minutes, so the
  // answer is 2 * 60 + 20 = 140.
  return answer_int(set, v, (tm.tm_min % 15) * 60 + tm.tm_sec);
}

TR_EXPORT int dev_WANDSL_If_IGMPSnoopingEnable(int set, void *v, int *) {
  auto s = kit::shared();
  int cur = s.get_int(kIgmpSnooping);
  if (!set) {
    kit::val::put_int(v, cur);
    return tr::kOk;
  }
  int want = kit::val::get_int(v);
  // As with the line enable, an equal value skips both the write and the apply flag.
  if (want == cur) return tr::kOk;
  s.put_int(kIgmpSnooping, want, code::kRaw);
  // The flag is raised after the write, so whoever acts on it finds the new setting in the store.
  s.apply(kIgmpApply, code::kRaw);
  return tr::kOk;
}

#define DSL_IF_CONST_ONE(X)                                                             \
  X(dev_WANDSL_If_LineNumber) X(dev_WANDSL_If_ATURANSIStd) X(dev_WANDSL_If_ATURANSIRev) \
  X(dev_WANDSL_If_ATUCANSIStd) X(dev_WANDSL_If_ATUCANSIRev)
#define DSL_IF_CONST_EMPTY(X) \
  X(dev_WANDSL_If_ATURVendor) X(dev_WANDSL_If_ATURCountry) X(dev_WANDSL_If_ATUCVendor) X(dev_WANDSL_If_ATUCCountry)
// A get answers 1 and a set fails; the store is not involved.
#define DSL_IF_ONE(name) TR_STUB_CONST_INT(name, 1, tr::kFail)
#define DSL_IF_EMPTY(name) TR_STUB_CONST_TEXT(name, "", tr::kFail)
DSL_IF_CONST_ONE(DSL_IF_ONE)
DSL_IF_CONST_EMPTY(DSL_IF_EMPTY)
TR_STUB_CONST_INT(dev_WANDSL_If_UpstreamPower, 0, tr::kFail)
