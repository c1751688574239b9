// The fields of one vendor QoS rule, in the rule's first row of the rule
// table: the address match, enable, WAN, protocol, direction, queues,
// schedule, sharing method and the control (limits, sessions, priority or
// DSCP marking).
#include <optional>
#include <string>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/value.h"
#include "services/qos/rule_table.h"

namespace {

using namespace qos;
using kit::val::text;

constexpr unsigned kSharingMethod = 0x123000;  // + 2(n - 1)
constexpr std::size_t kAddressChars = 255;
constexpr std::size_t kMacChars = 17;
constexpr int kAddressLen = 256;
constexpr int kMacLen = 18;
constexpr int kMarkingLen = 6;

// Where a field's set writes the rule's software instance mark.
enum class Mark { kNone, kFirst, kAfter };

// A 4-byte field of the first row: a column of the chosen set or a software
// or hardware item, held by the first rows rows.
struct IntField {
  unsigned Columns::*column;  // nullptr: item
  unsigned item;
  Mark mark;
  int rows = kRows;
};

int int_field(int set, void *v, const int *path, const IntField &f) {
  auto s = kit::shared();
  auto rule = rule_of(s, path);
  if (!rule || rule->r >= f.rows) return tr::kFail;
  if (set && f.mark != Mark::kNone && !rule->has_software_mark()) return tr::kFail;
  unsigned csid = at(f.column ? rule->cols->*f.column : f.item, rule->r);
  if (!set) {
    s.read(csid, v, 4, code::kValue);
    return tr::kOk;
  }
  if (f.mark == Mark::kFirst) s.mark(rule->software_mark(), rule->n);
  s.put_int(csid, kit::val::get_int(v), code::kRaw);
  if (f.mark == Mark::kAfter) s.mark(rule->software_mark(), rule->n);
  return kStored;
}

constexpr IntField kProtocol{&Columns::protocol, 0, Mark::kAfter};
constexpr IntField kResource{nullptr, kControlMode, Mark::kAfter, kControlModeRows};
constexpr IntField kDir{nullptr, kDirection, Mark::kFirst};
constexpr IntField kQueueOut{nullptr, kQueueOutbound, Mark::kFirst};
constexpr IntField kQueueIn{nullptr, kQueueInbound, Mark::kFirst};
constexpr IntField kMinmax{nullptr, kMinmaxUnit, Mark::kNone};

// The address match that brings a rule's first row into use.
struct Address {
  const char *resource;
  std::size_t chars;
  int read_len;
  int write_code;
};
constexpr Address kIp{"IP", kAddressChars, kAddressLen, code::kText};
constexpr Address kMacAddress{"MAC", kMacChars, kMacLen, code::kRaw};

int address(int set, void *v, const int *path, const Address &a) {
  auto s = kit::shared();
  auto rule = rule_of(s, path);
  if (!rule || (set && !rule->has_mark())) return tr::kFail;
  const Columns &c = *rule->cols;
  const int r = rule->r;
  if (!set) {
    kit::val::put_text(v, s.text(at(c.value, r), a.read_len));
    return tr::kOk;
  }
  std::string value(kit::cut(text(v), a.chars + 1));
  s.mark(rule->mark(), rule->n);
  s.put_int(at(c.rule_id, r), r + 1, code::kRaw);
  if (s.get_int(c.rulenum, code::kValue, 0) < r + 1) s.put_int(c.rulenum, r + 1, code::kRaw);
  s.put_text(at(c.resource, r), a.resource, a.write_code);
  s.put_text(at(c.value, r), value.c_str(), a.write_code);
  adjust_rulenum(s, c);
  return kStored;
}

// Control mode, type and value of a rule; the type and value also go to
// the row after it unless that row is the next rule's first row.
struct Control {
  int mode;
  const char *type;
};
constexpr Control kMinmaxControl{0, "MINMAX"};
constexpr Control kSessionControl{1, "SESSION"};
constexpr Control kPriControl{2, "PRI"};
constexpr Control kMarkingControl{3, "MARKING"};

std::optional<Rule> control_rule(const kit::Store &s, int set, const int *path) {
  auto rule = rule_of(s, path);
  if (!rule || rule->r >= kControlModeRows || (set && !rule->has_software_mark())) return std::nullopt;
  return rule;
}

void write_control(const kit::Store &s, const Rule &rule, const Control &ctl, const char *value) {
  const int r = rule.r;
  s.put_int(at(kControlMode, r), ctl.mode, code::kRaw);
  s.mark(rule.software_mark(), rule.n);
  s.put_text(at(kControlType, r), ctl.type);
  s.put_text(at(kControlValue, r), value);
  if (first_row_text(s.text(at(rule.cols->resource, r + 1), kResourceLen))) return;
  s.put_text(at(kControlType, r + 1), ctl.type);
  s.put_text(at(kControlValue, r + 1), value);
}

int control_text(int set, void *v, const int *path, const Control &ctl) {
  auto s = kit::shared();
  auto rule = control_rule(s, set, path);
  if (!rule) return tr::kFail;
  if (!set) {
    kit::val::put_text(v, s.text(at(kControlValue, rule->r), kControlValueLen));
    return tr::kOk;
  }
  std::string value(kit::cut(text(v), kFieldChars + 1));
  write_control(s, *rule, ctl, value.c_str());
  return kStored;
}

constexpr kit::EnumRow kWanTexts[] = {
    {"All WANs", 0}, {"WAN-1", 1}, {"WAN-2", 2}, {"WAN-3", 3}, {"WAN-4", 4},
};

}  // namespace

TR_EXPORT int devorvo_Qos_Protocol(int set, void *v, int *path) { return int_field(set, v, path, kProtocol); }
TR_EXPORT int devorvo_Qos_Resource(int set, void *v, int *path) { return int_field(set, v, path, kResource); }
TR_EXPORT int devorvo_Qos_Dir(int set, void *v, int *path) { return int_field(set, v, path, kDir); }
TR_EXPORT int devorvo_Qos_QueueOutbound(int set, void *v, int *path) { return int_field(set, v, path, kQueueOut); }
TR_EXPORT int devorvo_Qos_QueueInbound(int set, void *v, int *path) { return int_field(set, v, path, kQueueIn); }
TR_EXPORT int devorvo_Qos_MINMAXunit(int set, void *v, int *path) { return int_field(set, v, path, kMinmax); }

TR_EXPORT int devorvo_Qos_IP(int set, void *v, int *path) { return address(set, v, path, kIp); }
TR_EXPORT int devorvo_Qos_MACAddress(int set, void *v, int *path) { return address(set, v, path, kMacAddress); }

TR_EXPORT int devorvo_Qos_ControlMINMAX(int set, void *v, int *path) {
  return control_text(set, v, path, kMinmaxControl);
}
TR_EXPORT int devorvo_Qos_SESSION(int set, void *v, int *path) { return control_text(set, v, path, kSessionControl); }
TR_EXPORT int devorvo_Qos_ControlPRI(int set, void *v, int *path) { return control_text(set, v, path, kPriControl); }

// The value is an index into the DSCP names; the name is stored.
TR_EXPORT int devorvo_Qos_DSCPMARKING(int set, void *v, int *path) {
  auto s = kit::shared();
  auto rule = control_rule(s, set, path);
  if (!rule) return tr::kFail;
  if (!set) {
    if (auto i = dscp_index(s.text(at(kControlValue, rule->r), kMarkingLen))) kit::val::put_int(v, *i);
    return tr::kOk;
  }
  int i = kit::val::get_int(v);
  if (!dscp_index_ok(i)) return tr::kBadValue;
  write_control(s, *rule, kMarkingControl, kDscpNames[i]);
  return kStored;
}

// Enabling in one column set disables the same row in the other.
TR_EXPORT int devorvo_Qos_ruleEnable(int set, void *v, int *path) {
  auto s = kit::shared();
  auto rule = rule_of(s, path);
  if (!rule || (set && !rule->has_software_mark())) return tr::kFail;
  const Columns &c = *rule->cols;
  if (!set) {
    s.read(at(c.enable, rule->r), v, 4, code::kValue);
    return tr::kOk;
  }
  const Columns &other = c.hardware ? kSoftware : kHardware;
  int value = kit::val::get_int(v);
  s.mark(rule->software_mark(), rule->n);
  s.put_int(at(c.enable, rule->r), value, code::kRaw);
  if (value == 1) s.put_int(at(other.enable, rule->r), 0, code::kRaw);
  return kStored;
}

TR_EXPORT int devorvo_Qos_wan(int set, void *v, int *path) {
  auto s = kit::shared();
  auto rule = rule_of(s, path);
  if (!rule || (set && !rule->has_software_mark())) return tr::kFail;
  unsigned csid = at(rule->cols->wan, rule->r);
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kWanTexts, s.get_int(csid, code::kValue, 0), "All WANs"));
    return tr::kOk;
  }
  int wan_code = kit::enum_code(kWanTexts, kit::cut(text(v), kFieldChars + 1)).value_or(0);
  s.mark(rule->software_mark(), rule->n);
  s.put_int(csid, wan_code, code::kRaw);
  return kStored;
}

// Stored inverted: 0 means the schedule is on.
TR_EXPORT int devorvo_Qos_Schedule(int set, void *v, int *path) {
  auto s = kit::shared();
  auto rule = rule_of(s, path);
  if (!rule) return tr::kFail;
  unsigned csid = at(rule->cols->schedule, rule->r);
  if (!set) {
    kit::val::put_int(v, s.get_int(csid, code::kSigned, -1) == 0 ? 1 : 0);
    return tr::kOk;
  }
  s.put_int(csid, kit::val::get_int(v) == 1 ? 0 : 1, code::kRaw);
  return kStored;
}

// Kept per rule number in steps of two, whatever rows the rules own.
TR_EXPORT int devorvo_Qos_SharingMethod(int set, void *v, int *path) {
  int n = kit::instance(path, 0);
  if (n < 1 || n > kRows) return tr::kFail;
  kit::item::integer(kit::shared(), set, v, at(kSharingMethod, 2 * (n - 1)), kit::item::kValueRaw, {});
  return set ? kStored : tr::kOk;
}

TR_EXPORT int devorvo_Qos_SubnetMask(int set, void *v, int *path) {
  auto s = kit::shared();
  auto rule = rule_of(s, path);
  if (!rule || (set && !rule->has_software_mark())) return tr::kFail;
  unsigned csid = at(rule->cols->mask, rule->r);
  if (set) s.mark(rule->software_mark(), rule->n);
  kit::item::text(s, set, v, csid, kAddressLen, code::kText, {});
  return set ? kStored : tr::kOk;
}
