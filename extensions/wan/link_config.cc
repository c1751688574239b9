// How a WAN connects and whether it is in use: the connection type, the
// connection trigger, the link enable with the WAN's failover role, the
// failover switch of the second and third WAN, and seamless switch-over.
// Over the WAN basics (group 0x01), the trigger items of the connection
// groups, the DSL PVC enables (group 0x41) and the failover group 0x43.
#include <optional>
#include <string>

#include "base/codec.h"
#include "base/device_id.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/log.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/wan/wan_model.h"

namespace {

using namespace wan;
namespace code = tr::code;

constexpr const char *kTraceFile = "/tmp/murvo";
constexpr const char *kLogSource = "dev_basicnetwork";

// Connection family items, + k with k = T - 1 (0 for the primary WAN),
// raised when the connection type changes.
constexpr unsigned kDynamicFamily = 0x35180;
constexpr unsigned kPppFamily = 0x40901;
constexpr unsigned kCellularFamily = 0x1e20a0;
struct LinkType {
  int code;
  unsigned family;
};
constexpr LinkType kLinkTypes[] = {
    {kDynamicIp, kDynamicFamily}, {kStaticIp, kPppFamily}, {kPppoe, kPppFamily},
    {kPppoa, kPppFamily},         {kIpoa, kDynamicFamily}, {kPptp, kDynamicFamily},
    {kL2tp, kDynamicFamily},      {kCellular, kCellularFamily}, {kUplink, kDynamicFamily},
};
constexpr int kLinkTypeField = 20;

// Connection-trigger items by connection type: the primary WAN's, and the
// base of any other T (+ T).
struct Trigger {
  int conn;
  unsigned primary;
  unsigned base;
};
constexpr Trigger kTriggers[] = {
    {kPppoe, 0x40912, 0x40900}, {kPppoa, 0x40912, 0x40900}, {kDynamicIp, 0x3500e, 0x3517f},
    {kPptp, 0x50911, 0x50900},  {kL2tp, 0x60002, 0x628ff},
};
// Any other connection type uses the primary PPP trigger.
constexpr unsigned kDefaultTrigger = 0x40912;
constexpr kit::EnumRow kTriggerNames[] = {{"OnDemand", 0}, {"AlwaysOn", 1}, {"Manual", 2}, {"OnFailOver", 3}};
// "OnFailOver" is shown, never set.
constexpr std::size_t kSettableTriggers = 3;

// Link enable and failover.
constexpr unsigned kPrimaryLinkEnable = 0x10083;
constexpr unsigned kLinkEnableBase = 0x100ff;    // + T
constexpr unsigned kSingleLinkEnable = 0x10103;  // + n
constexpr unsigned kFailoverWan = 0x430001;
constexpr unsigned kSecondFailoverWan = 0x431000;
constexpr unsigned kFailoverMarkBase = 0x430fff;  // + T
constexpr unsigned kFailoverApply = 0x80432b10;
constexpr unsigned kPrimarySeamless = 0x43000d;
constexpr unsigned kSeamlessBase = 0x43102f;  // + T
constexpr int kLinkEnableField = 65;

enum class Mode { kAlwaysOn, kFailover, kDisable };
constexpr const char *kModeNames[] = {"Always on", "Failover", "Disable"};

// Selects the failover item, 1 to 3; lives only in memory.
int failover_wan_index = 1;
constexpr kit::Bounds kFailoverIndexBounds{1, 3};

unsigned failover_item(int t) { return by_type(t, kFailoverWan, kFailoverMarkBase); }
unsigned link_enable_item(int t) { return by_type(t, kPrimaryLinkEnable, kLinkEnableBase); }
unsigned selected_failover_item() { return failover_wan_index == 1 ? kFailoverWan : kSecondFailoverWan; }

// Debug trace lines (our own fixed words and numbers) into the trace file.
constexpr const char *kLinkTypeTrace = "echo murvo dev_WANConnectionDev_LinkConfig_LinkType CSID is :%u %s >%s";
constexpr const char *kEnableTrace = "echo murvo dev_WANConnectionDev_LinkConfig_Enable >%s";

unsigned family_of(int c) {
  for (const auto &r : kLinkTypes)
    if (r.code == c) return r.family;
  return 0;
}

}  // namespace

TR_EXPORT int devorvo_WAN_LinkConfig_LinkType(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = typed(st, path);
  if (auto rc = unreached(w, v, Empty::kText)) return *rc;
  const unsigned item = w.conn_item();
  const int present = st.get_int(item, code::kSigned, 0);
  if (!set) {
    kit::val::put_text(v, conn_type_name(present));
    return tr::kOk;
  }
  char text[kLinkTypeField];
  kit::copy_field(text, sizeof text, kit::val::text(v));
  auto c = kit::enum_code(kConnTypeNames, text);
  if (!c || *c == present) return tr::kOk;
  const unsigned k = w.primary() ? 0u : static_cast<unsigned>(w.type - 1);
  st.put_int(item, *c, code::kRaw);
  st.apply(family_of(*c) + k);
  st.apply(link_apply(w.type));
  kit::shf(kLinkTypeTrace, item, w.primary() ? "CSID_C_LOCAL_WANTYPE" : "CSID_C_LOCAL_MULTIWAN_WANTYPE",
           kit::qpath(kTraceFile).c_str());
  return tr::kOk;
}

// Fixed DSL layout: WAN 1 is the primary WAN, WAN n of 2 to 9 the PVC of
// physical type n + 4.
TR_EXPORT int devorvo_WANPPP_ConnectionTrigger(int set, void *v, int *path) {
  auto t = dsl_layout_type(wan_number(path));
  if (!t) return tr::kFail;
  auto st = kit::shared();
  const int c = conn_type(st, *t);
  unsigned item = kDefaultTrigger;
  for (const auto &r : kTriggers)
    if (r.conn == c) item = by_type(*t, r.primary, r.base);
  const int present = st.get_int(item, code::kValue, 0);
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kTriggerNames, present, "UnKnown"));
    return tr::kOk;
  }
  auto next = kit::enum_code(kit::EnumTable(kTriggerNames).first(kSettableTriggers), kit::val::text(v));
  if (next && *next != present) st.put_int(item, *next, code::kRaw);
  st.apply(link_apply(*t));
  return tr::kOk;
}

TR_EXPORT int devorvo_WAN_LinkConfig_Enable(int set, void *v, int *path) {
  auto st = kit::shared();
  const int n = wan_number(path);
  const bool harness = kit::test_harness(st);
  const bool adsl = kit::adsl_model(st);
  if (adsl && harness && n >= 2) {
    kit::shf(kEnableTrace, kit::qpath(kTraceFile).c_str());
    return tr::kOk;
  }
  const bool multi = multi_wan(st);
  // Multi-WAN: the per-WAN rows; single-WAN: the WANs of the fixed DSL layout.
  if (multi ? !kWanRows.has(n) : !dsl_layout_type(n)) return tr::kFail;
  int t = kPrimary, enable, mark = 0;
  if (multi) {
    t = physical_type(st, n);
    if (t == kOff) {
      if (!set) kit::val::put_text(v, kModeNames[static_cast<int>(Mode::kDisable)]);
      return tr::kOk;
    }
    if (!names_interface(t)) return tr::kFail;
    // A PVC's enable is the DSL group's; its failover mark is by T like any other.
    enable = st.get_int(is_pvc(t) ? pvc_enable(pvc(t)) : link_enable_item(t), code::kValue, 0);
    mark = st.get_int(failover_item(t), code::kValue, 0);
  } else {
    enable = st.get_int(pvc_enable(n), code::kValue, 0);
  }
  const Mode mode = enable != 1 ? Mode::kDisable : (mark != 0 && mark == t) ? Mode::kFailover : Mode::kAlwaysOn;
  if (!set) {
    kit::val::put_text(v, kModeNames[static_cast<int>(mode)]);
    return tr::kOk;
  }
  char text[kLinkEnableField];
  kit::copy_field(text, sizeof text, kit::val::text(v));
  const std::string_view want(text);
  const Mode next = want == kModeNames[0] ? Mode::kAlwaysOn : want == kModeNames[1] ? Mode::kFailover : Mode::kDisable;
  if (next == Mode::kFailover && mark != 0) return tr::kOk;
  const int next_enable = next == Mode::kDisable ? 0 : 1;
  if (multi) {
    if (next == Mode::kFailover) st.put_int(failover_item(t), t, code::kRaw);
    if (next == Mode::kDisable) {
      st.put_int(physical_type_item(n), kOff, code::kRaw);
      if (mark > 0 && mark == t) st.put_int(failover_item(t), 0, code::kRaw);
    }
    st.put_int(link_enable_item(t), next_enable, code::kRaw);
    st.apply(wan_apply(t));
  } else {
    const bool pvc_layout = st.get_int(kDslLayoutSwitch, code::kValue, 0) == 1;
    st.put_int(pvc_layout || n != 1 ? kSingleLinkEnable + static_cast<unsigned>(n) : kPrimaryLinkEnable, next_enable,
               code::kRaw);
  }
  if (adsl) st.apply(kPrimaryLinkApply);
  return tr::kOk;
}

TR_EXPORT int devorvo_WAN_FailoverWANindex(int set, void *v, int *) {
  return kit::bounded_selector(failover_wan_index, kFailoverIndexBounds, set, v);
}

namespace {

// The enable of an interface as the failover switch sees it; nullopt for
// a physical type that names no interface with an enable (0 included).
std::optional<int> failover_enable(const kit::Store &st, int t) {
  if (is_pvc(t)) return st.get_int(pvc_enable(pvc(t)), code::kValue, 0);
  if (t == kPrimary || is_secondary(t)) return st.get_int(link_enable_item(t), code::kValue, 0);
  return std::nullopt;
}

// The second and third WAN can serve as failover WAN.
constexpr int kFirstFailoverWan = 2;
constexpr int kLastFailoverWan = 3;

}  // namespace

TR_EXPORT int devorvo_WAN_FailoverEnable(int set, void *v, int *path) {
  auto st = kit::shared();
  if (!set) {
    kit::val::put_int(v, st.get_int(selected_failover_item(), code::kValue, 0) > 0 ? 1 : 0);
    return tr::kOk;
  }
  const int n = wan_number(path);
  if (kit::val::get_int(v) <= 0) {
    st.put_int(selected_failover_item(), 0, code::kRaw);
  } else if (n == kFirstFailoverWan || n == kLastFailoverWan) {
    const int x = physical_type(st, n);
    const int enable = failover_enable(st, x).value_or(0);
    if (enable == 0) {
      TR_LOG_AT(kLogSource, __func__, "murvo wan%d do not enable so not enable failover\n", n);
      return tr::kOk;
    }
    unsigned item = kFailoverWan;
    if (failover_wan_index != 1) {
      const int other = n == kFirstFailoverWan ? kLastFailoverWan : kFirstFailoverWan;
      // An interface without an enable keeps the enable of WAN n.
      const int other_enable = failover_enable(st, physical_type(st, other)).value_or(enable);
      if (other_enable == 1) item = kSecondFailoverWan;
    }
    st.put_int(item, x, code::kRaw);
  }
  st.apply(kFailoverApply);
  return tr::kOk;
}

TR_EXPORT int devorvo_WAN_Seamless_Enable(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = typed(st, path);
  if (auto rc = unreached(w, v, Empty::kInt)) return *rc;
  const unsigned item = by_type(w.type, kPrimarySeamless, kSeamlessBase);
  if (!set) {
    kit::val::put_int(v, st.get_int(item, code::kValue, 0));
    return tr::kOk;
  }
  st.put_int(item, kit::val::get_int(v), code::kRaw);
  st.apply(w.apply());
  return tr::kOk;
}
