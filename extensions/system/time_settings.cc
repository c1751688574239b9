// The system password, the WAN type of the first WAN in words, the router's
// date and time line, and the time settings of group 0x07: synchronisation,
// the daylight-saving rule and the manually set date and time.
#include <string>

#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/system/system_shapes.h"
#include "extensions/wan/wan_items.h"

namespace {

namespace code = tr::code;
using kit::item::kValueRaw;

constexpr unsigned kPassword = 0x10002;
constexpr int kPhysicalSingle = 99;
constexpr int kPhysicalFirst = 1, kPhysicalLast = 13;

constexpr unsigned kTimeApply = 0x80070001;
// 1: the time is synchronised and the manual date and time are locked.
constexpr unsigned kAutoSync = 0x70008;
constexpr int kLocked = 1;

constexpr const char *kScratch = "/tmp/snmp_ui_time";
// The first line with its line end, at most 127 characters.
constexpr std::size_t kTimeLineChars = 127;

// Physical types answered without a connection type; any other leaves the
// value untouched.
constexpr kit::EnumRow kPhysicalTexts[] = {{"3G4G ", 14}, {"3G4G ", 15}, {"Dial-up Network ", 16}};
constexpr kit::EnumRow kConnectionTexts[] = {{"Dynamic IP Address ", 0},
                                             {"Static IP Address ", 32},
                                             {"PPP over Ethernet ", 64},
                                             {"PPTP ", 96},
                                             {"L2TP ", 128}};

int time_int(int set, void *v, unsigned csid, const kit::Flags &then) {
  return kit::item::zeroed_integer(kit::shared(), set, v, csid, kValueRaw, then);
}

// A manual date or time field: nothing is read or stored while the time is
// synchronised.
int manual(int set, void *v, unsigned csid) {
  auto s = kit::shared();
  if (s.get_int(kAutoSync, code::kValue, 0) == kLocked) return tr::kOk;
  return kit::item::text(s, set, v, csid, sys::kTextField, code::kText, {{kTimeApply}});
}

}  // namespace

// handler, item
#define TIME_INTS(X)                                                                          \
  X(devorvo_Time_AutosynEnable, kAutoSync) X(devorvo_Time_DaylightEnable, 0x70021)            \
  X(devorvo_Time_StartMonth, 0x70022) X(devorvo_Time_EndMonth, 0x70023)                       \
  X(devorvo_Time_StartDay, 0x70024) X(devorvo_Time_EndDay, 0x70025)                           \
  X(devorvo_Time_StartHour, 0x70026) X(devorvo_Time_EndHour, 0x70027)                         \
  X(devorvo_Time_StartWeek, 0x70028) X(devorvo_Time_EndWeek, 0x70029)                         \
  X(devorvo_Time_StartDayWeek, 0x70030)
#define TIME_MANUAL(X)                                                                          \
  X(devorvo_Time_ManuallyYear, 0x70040) X(devorvo_Time_ManuallyMonth, 0x70041)                  \
  X(devorvo_Time_ManuallyDay, 0x70042) X(devorvo_Time_ManuallyHour, 0x70043)                    \
  X(devorvo_Time_ManuallyMinute, 0x70044) X(devorvo_Time_ManuallySecond, 0x70045)

#define TIME_INT(name, item) \
  TR_EXPORT int name(int set, void *v, int *) { return time_int(set, v, item, {{kTimeApply}}); }
#define TIME_MANUAL_FIELD(name, item) \
  TR_EXPORT int name(int set, void *v, int *) { return manual(set, v, item); }
TIME_INTS(TIME_INT)
TIME_MANUAL(TIME_MANUAL_FIELD)

// The end day of week raises no apply flag.
TR_EXPORT int devorvo_Time_EndDayWeek(int set, void *v, int *) { return time_int(set, v, 0x70031, {}); }

TR_EXPORT int devorvo_Time_Save(int set, void *v, int *) {
  return sys::save_action(set, v, kTimeApply, {{kTimeApply}});
}

// Stored as received for the router's login; a get never reads it back.
TR_EXPORT int devorvo_SYS_PASSWORD(int set, void *v, int *) {
  return kit::item::secret(kit::shared(), set, v, kPassword, sys::kTextField, code::kText, {});
}

// Every answer ends in one blank.
TR_EXPORT int devorvo_SYS_WANType(int set, void *v, int *) {
  if (set) return tr::kFail;
  auto s = kit::shared();
  int physical = s.get_int(wan::kPhysicalType1, code::kValue, 0);
  const char *answer = nullptr;
  if (physical == kPhysicalSingle || (physical >= kPhysicalFirst && physical <= kPhysicalLast)) {
    unsigned item =
        physical == kPhysicalSingle ? wan::kPrimaryConnType : wan::kConnTypeBase + static_cast<unsigned>(physical);
    answer = kit::enum_text(kConnectionTexts, s.get_int(item, code::kValue, 0), nullptr);
  } else {
    answer = kit::enum_text(kPhysicalTexts, physical, nullptr);
  }
  if (answer) kit::val::put_text(v, answer);
  return tr::kOk;
}

// The date command's first line, line end included; the empty text when
// its output cannot be read.
TR_EXPORT int devorvo_SYS_DisplayTime(int set, void *v, int *) {
  if (set) return tr::kFail;
  kit::sh("date -R > " + kit::qpath(kScratch));
  std::string line = kit::read_raw_line(kScratch, 0, kTimeLineChars).value_or("");
  kit::remove_file(kScratch);
  kit::val::put_text(v, line);
  return tr::kOk;
}
