// MAC control: the access list of LAN client hardware addresses, its switch,
// list mode and log alert, and rules 1 to 64 with a name, a MAC address, a
// schedule and an enable.
#include "base/codec.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "extensions/firewall/filter_items.h"
#include "extensions/firewall/filter_list.h"

namespace {

namespace code = tr::code;
using namespace firewall;

constexpr unsigned kApplyMacControl = 0x800d0002;
constexpr RuleList kRules{{0x205420, 64}, kApplyMacControl};  // mark + i - 1

constexpr unsigned kEnable = 0xd0001;
// The daemons read the switch from these items as well.
constexpr unsigned kEnableCopies[] = {0xd0002, 0xd0008};
constexpr unsigned kSecondListMode = 0xd0005;
constexpr unsigned kLogAlert = 0xd0007;

constexpr unsigned kRowListMode = 0xd0300;  // each rule's copy of the list mode
constexpr unsigned kSchedule = 0xd0600;
constexpr unsigned kRuleEnable = 0xd0800;
constexpr unsigned kRuleName = 0xd0900;

}  // namespace

TR_EXPORT int devorvo_macctrl_enable(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    s.read(kEnable, v, 4, code::kValue);
    return tr::kOk;
  }
  const int on = kit::val::get_int(v);
  s.put_int(kEnable, on, code::kRaw);
  for (unsigned copy : kEnableCopies) s.put_int(copy, on, code::kRaw);
  s.apply(kApplyMacControl, code::kRaw);
  return tr::kOk;
}

// The list mode, copied into every rule whether it is in use or not.
TR_EXPORT int devorvo_macctrl_BWhiteList(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    s.read(kMacCtrlListMode, v, 4, code::kValue);
    return tr::kOk;
  }
  const int mode = kit::val::get_int(v);
  s.put_int(kMacCtrlListMode, mode, code::kRaw);
  for (int i = 1; i <= kRules.marks.count; ++i) s.put_int(kRules.at(kRowListMode, i), mode, code::kRaw);
  s.apply(kApplyMacControl, code::kRaw);
  return tr::kOk;
}

TR_EXPORT int devorvo_macctrl_acBWhiteList(int set, void *v, int *) { return list_int(kSecondListMode, kApplyMacControl, set, v); }
TR_EXPORT int devorvo_macctrl_LogAlert_en(int set, void *v, int *) { return list_int(kLogAlert, kApplyMacControl, set, v); }

TR_EXPORT int devorvo_macctrl_RuleName(int set, void *v, int *path) { return rule_text(kRules, kRuleName, kTextField, set, v, path); }
TR_EXPORT int devorvo_macctrl_TimeSchedule(int set, void *v, int *path) { return rule_int(kRules, kSchedule, set, v, path); }
TR_EXPORT int devorvo_macctrl_en(int set, void *v, int *path) { return rule_int(kRules, kRuleEnable, set, v, path); }

// MAC parse: missing parts are 0. The address is written before the mark.
TR_EXPORT int devorvo_macctrl_MACName(int set, void *v, int *path) {
  auto i = kRules.rule(path);
  if (!i) return tr::kFail;
  auto s = kit::shared();
  const unsigned csid = kRules.at(kMacCtrlAddress, *i);
  if (!set) {
    kit::val::put_text(v, kit::format_mac(s.get_mac(csid, code::kValue)));
    return tr::kOk;
  }
  s.put_mac(csid, kit::mac_of(kit::val::text(v)), code::kMac);
  kRules.mark(s, *i);
  kRules.raise(s);
  return tr::kOk;
}
