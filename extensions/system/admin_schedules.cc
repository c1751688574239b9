// Administrator login limits (group 0x02) and the time schedules of group
// 0x0B: rules with a name and a policy, each with time slots of a weekday
// choice, a start and a stop time.
#include <cstdio>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;
using kit::item::kValueRaw;

constexpr unsigned kAdminApply = 0x80020104;
constexpr unsigned kRetry = 0x20003;  // kept within 3..10
constexpr unsigned kTimeout = 0x20004;
constexpr unsigned kTimeoutEnable = 0x20005;
constexpr int kRetryMin = 3, kRetryMax = 10;

constexpr unsigned kScheduleApply = 0x800b0001;
// Raised after kScheduleApply when a time slot changes.
constexpr unsigned kSlotApply = 0x800b0002;
constexpr unsigned kScheduleEnable = 0xb0001;
// Rule k's items sit at base + k; its instance mark at kMarks + k - 1.
constexpr unsigned kRuleName = 0xb0400;
constexpr unsigned kRulePolicy = 0xb0c00;
constexpr unsigned kMarks = 0x205320;
// Slot s of rule k: base + ((s - 1) << 10) + k.
constexpr unsigned kWeekday = 0xb2000;
constexpr unsigned kStart = 0xb4000;
constexpr unsigned kStop = 0xb6000;
constexpr int kSlotShift = 10;
// Rule 129's mark would be the first virtual-server mark, slot 9 would reach
// the start-time block.
constexpr kit::Bounds kRules{1, 128};
constexpr kit::Bounds kSlots{1, 8};

constexpr int kNameField = 256, kPolicyField = 200, kWeekdayField = 20, kTimeField = 10;

// The current rule: the last rule addressed by a rule-name or policy call,
// or the value last set.
int sch_member_index = 1;

constexpr kit::EnumRow kPolicies[] = {{"Activate", 1}, {"Inactivate", 0}};
const kit::item::Choice kPolicy{kPolicies, kPolicyField, 0};
constexpr kit::EnumRow kWeekdays[] = {{"NONE", 0},       {"Sunday", 1},   {"Monday", 2},
                                      {"Tuesday", 4},    {"Wednesday", 8}, {"Thursday", 16},
                                      {"Friday", 32},    {"Saturday", 64}, {"Every Day", 127}};

kit::Flags rule_flags(int k) { return {{kMarks + static_cast<unsigned>(k - 1), k}, {kScheduleApply}}; }
kit::Flags slot_flags(int k) {
  return {{kMarks + static_cast<unsigned>(k - 1), k}, {kScheduleApply}, {kSlotApply}};
}

// Rule k of instance path element 0, recorded as the current rule.
std::optional<int> rule(const int *path) { return kit::recorded_row(sch_member_index, kRules, 0, path); }

struct Slot {
  unsigned csid;
  int rule;
};
// Slot s (element 1) of rule k (element 0); the current rule is kept.
std::optional<Slot> slot(unsigned base, const int *path) {
  int k = kit::instance(path, 0), s = kit::instance(path, 1);
  if (kRules.clamp(k) != k || kSlots.clamp(s) != s) return std::nullopt;
  return Slot{base + (static_cast<unsigned>(s - 1) << kSlotShift) + static_cast<unsigned>(k), k};
}

// "%02d:%02d" to seconds; a number the text lacks is 0.
int seconds_of(std::string_view text) {
  char buf[kTimeField];
  kit::copy_field(buf, sizeof buf, text);
  int h = 0, m = 0;
  std::sscanf(buf, "%02d:%02d", &h, &m);
  return h * 3600 + m * 60;
}

int slot_time(int set, void *v, int *p, unsigned base) {
  auto at = slot(base, p);
  if (!at) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    int secs = s.get_int(at->csid, code::kValue, 0);
    int h = secs / 3600, m = (secs - h * 3600) / 60;
    kit::val::put_textf(v, "%02d:%02d", h, m);
    return tr::kOk;
  }
  s.put_int(at->csid, seconds_of(kit::val::text(v)), code::kRaw);
  kit::raise(s, slot_flags(at->rule));
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_admin_retry(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) return kit::item::zeroed_integer(s, set, v, kRetry, kValueRaw, {});
  s.put_int(kRetry, kit::clamp(kit::val::get_int(v), kRetryMin, kRetryMax), code::kRaw);
  s.apply(kAdminApply);
  return tr::kOk;
}

// Switching the timeout off also clears it.
TR_EXPORT int devorvo_admin_timeoutEn(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) return kit::item::zeroed_integer(s, set, v, kTimeoutEnable, kValueRaw, {});
  int on = kit::val::get_int(v);
  s.put_int(kTimeoutEnable, on, code::kRaw);
  if (on == 0) s.put_int(kTimeout, 0, code::kRaw);
  s.apply(kAdminApply);
  return tr::kOk;
}

TR_EXPORT int devorvo_admin_timeout(int set, void *v, int *) {
  return kit::item::zeroed_integer(kit::shared(), set, v, kTimeout, kValueRaw, {{kAdminApply}});
}

TR_EXPORT int devorvo_sch_en(int set, void *v, int *) {
  return kit::item::zeroed_integer(kit::shared(), set, v, kScheduleEnable, kValueRaw, {{kScheduleApply}});
}

TR_EXPORT int devorvo_sch_Member(int set, void *v, int *) {
  return kit::bounded_selector(sch_member_index, kit::Bounds{1}, set, v);
}

TR_EXPORT int devorvo_sch_RuleName(int set, void *v, int *p) {
  auto k = rule(p);
  if (!k) return tr::kFail;
  return kit::item::text(kit::shared(), set, v, kRuleName + static_cast<unsigned>(*k), kNameField, code::kText,
                         rule_flags(*k));
}

TR_EXPORT int devorvo_sch_Policy(int set, void *v, int *p) {
  auto k = rule(p);
  if (!k) return tr::kFail;
  return kit::item::choice(kit::shared(), set, v, kRulePolicy + static_cast<unsigned>(*k), kPolicy,
                           {code::kSigned, code::kRaw}, rule_flags(*k));
}

// One text names one mask. A text outside the table writes back the mask
// the item held (0 when unset).
TR_EXPORT int devorvo_sch_WeekDay(int set, void *v, int *p) {
  auto at = slot(kWeekday, p);
  if (!at) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kWeekdays, s.get_int(at->csid, code::kSigned, -1)));
    return tr::kOk;
  }
  auto mask = kit::enum_code(kWeekdays, kit::cut(kit::val::text(v), kWeekdayField));
  s.put_int(at->csid, mask ? *mask : s.get_int(at->csid, code::kValue, 0), code::kRaw);
  kit::raise(s, slot_flags(at->rule));
  return tr::kOk;
}

TR_EXPORT int devorvo_sch_StartTime(int set, void *v, int *p) { return slot_time(set, v, p, kStart); }
TR_EXPORT int devorvo_sch_StopTime(int set, void *v, int *p) { return slot_time(set, v, p, kStop); }
