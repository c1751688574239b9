// QueueManagement.Classification.{i} over the software columns of the QoS
// rule table: classification i owns the fixed row pair 2(i - 1) (address
// and marking) and 2(i - 1) + 1 (the AND-ed ports, range or DSCP); a few
// fields live in cells indexed by i - 1 or in one fixed cell. The TR-181
// classification's source MAC address and traffic class keep their state in
// the same cells.
#include <cstdio>
#include <optional>
#include <string>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/tool_output.h"
#include "base/value.h"
#include "services/qos/rule_table.h"

namespace {

using namespace qos;
using kit::val::text;

constexpr const Columns &c = kSoftware;
constexpr unsigned kClassPolicer = 0x120500;  // + k; the fixed cell of queue and app
constexpr unsigned kUserClass = kControlValue;  // the fixed cell 0x122600
constexpr int kClassifications = 64;  // r2 and the instance mark end there
constexpr int kTextLen = 256;
constexpr int kUserClassLen = 30;
constexpr int kNumberLen = 6;   // "%d" of a port or VLAN id: five characters
constexpr int kRangeLen = 16;
constexpr int kMarkTypeLen = 20;
constexpr int kMarkValueLen = 70;
constexpr int kPortMin = -1, kPortMax = 65535;
constexpr int kVlanMin = -1, kVlanMax = 4095;

const kit::Flags kApplied{{kApply, 1, code::kValue}};

// Classification i of the instance path: k = i - 1, rows r1 = 2k, r2 = 2k + 1.
struct Class {
  int i, k, r1, r2;
  unsigned mark() const { return at(c.mark, k); }
};
std::optional<Class> class_of(const int *path) {
  int i = kit::instance(path, 0);
  if (i < 1 || i > kClassifications) return std::nullopt;
  int k = i - 1;
  return Class{i, k, 2 * k, 2 * k + 1};
}

void put1(const kit::Store &s, unsigned csid, int v) { s.put_int(csid, v, code::kValue); }

// The number at the start of a short cell; an empty cell answers 0.
int leading_int(const std::string &cell) { return cell.empty() ? 0 : kit::parse_int(cell); }

// Port resource of the classification's protocol cell.
const char *port_resource(const kit::Store &s, const Class &cl) {
  switch (s.get_int(at(c.protocol, cl.k), code::kValue, -1)) {
    case 1: return "TCPPORT";
    case 2: return "UDPPORT";
    case 0: return "TCPUDP";
    default: return "";
  }
}

// An integer cell at k, written with code 1 and then the apply flag.
int k_int(int set, void *v, const int *path, unsigned base) {
  auto cl = class_of(path);
  if (!cl) return tr::kFail;
  return kit::item::integer(kit::shared(), set, v, at(base, cl->k), code::kValue, kApplied);
}

// Address and mask conditions of the first row, with their direction.
enum Direction : int { kSource = 0, kDest = 1 };
int address(int set, void *v, const int *path, const char *resource, Direction dir, int text_code) {
  auto cl = class_of(path);
  if (!cl) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, s.text(at(c.value, cl->r1), kTextLen));
    return tr::kOk;
  }
  std::string value(kit::cut(text(v), kTextLen));
  put1(s, at(kDirection, cl->r1), dir);
  put1(s, cl->mark(), cl->i);
  put1(s, at(c.rule_id, cl->r1), cl->r1 + 1);
  s.put_text(at(c.resource, cl->r1), resource, text_code);
  s.put_text(at(c.value, cl->r1), value.c_str(), text_code);
  kit::raise(s, kApplied);
  return tr::kOk;
}

int mask(int set, void *v, const int *path, Direction dir) {
  auto cl = class_of(path);
  if (!cl) return tr::kFail;
  auto s = kit::shared();
  if (set) {
    put1(s, at(kDirection, cl->r1), dir);
    put1(s, cl->mark(), cl->i);
  }
  return kit::item::text(s, set, v, at(c.mask, cl->r1), kTextLen, code::kText, kApplied);
}

// The second-row conditions: the and-flag at k, then the pair's ids.
void second_row(const kit::Store &s, const Class &cl, int flag, std::optional<Direction> dir, const char *resource,
                const char *value) {
  put1(s, at(c.and_flag, cl.k), flag);
  if (dir) put1(s, at(kDirection, cl.r2), *dir);
  put1(s, at(c.and_id, cl.r1), 2 * cl.i);
  put1(s, at(c.rule_id, cl.r2), 2 * cl.i);
  put1(s, cl.mark(), cl.i);
  s.put_text(at(c.resource, cl.r2), resource);
  s.put_text(at(c.value, cl.r2), value);
  kit::raise(s, kApplied);
}

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

int port(int set, void *v, const int *path, Direction dir) {
  if (set && !in(kit::val::get_int(v), kPortMin, kPortMax)) return tr::kBadValue;
  auto cl = class_of(path);
  if (!cl) return tr::kFail;
  auto s = kit::shared();
  const char *resource = port_resource(s, *cl);
  if (!set) {
    kit::val::put_int(v, leading_int(s.text(at(c.value, cl->r2), kNumberLen)));
    return tr::kOk;
  }
  char number[kNumberLen];
  std::snprintf(number, sizeof number, "%d", kit::val::get_int(v));
  second_row(s, *cl, kWellKnownPort, dir, resource, number);
  return tr::kOk;
}

// The first non-empty field of "m:M"; 0 when there is none.
int lower_bound(const std::string &cell) {
  for (int n = 1;; ++n) {
    auto field = kit::split_field(cell, ':', n);
    if (!field.empty()) return kit::parse_int(field);
    if (n > static_cast<int>(cell.size())) return 0;
  }
}

// A set keeps the stored lower number and puts the smaller one first.
int range(int set, void *v, const int *path, Direction dir) {
  if (set && !in(kit::val::get_int(v), kPortMin, kPortMax)) return tr::kBadValue;
  auto cl = class_of(path);
  if (!cl) return tr::kFail;
  auto s = kit::shared();
  const char *resource = port_resource(s, *cl);
  std::string cell = s.text(at(c.value, cl->r2), kRangeLen);
  if (!set) {
    kit::val::put_int(v, lower_bound(cell));
    return tr::kOk;
  }
  int M = kit::val::get_int(v);
  int m = kit::parse_int(cell);
  if (!in(m, kPortMin, kPortMax)) return tr::kBadValue;
  const std::string text_range = std::to_string(m < M ? m : M) + ":" + std::to_string(m < M ? M : m);
  second_row(s, *cl, kUserPort, dir, resource, text_range.c_str());
  return tr::kOk;
}

// The marking's control type: the stored one, or the handler's own when
// none is stored.
std::string control_type(const kit::Store &s, const Class &cl, const char *preset) {
  char buf[kMarkTypeLen] = {};
  kit::copy_field(buf, sizeof buf, preset);
  s.read(at(kControlType, cl.k), buf, kMarkTypeLen, code::kText);
  buf[kMarkTypeLen - 1] = '\0';
  return buf;
}

constexpr int kPriMode = 2;
constexpr int kMarkingMode = 3;

// Interface texts; the first row of a code is its answer.
constexpr kit::EnumRow kInterfaces[] = {
    {"ALLWANS", 0}, {"ALL WANS", 0}, {"allwans", 0}, {"all wans", 0},
    {"WAN-1", 1},   {"WAN- 1", 1},   {"wan-1", 1},   {"wan- 1", 1},
    {"WAN-2", 2},   {"WAN- 2", 2},   {"wan-2", 2},   {"wan- 2", 2},
    {"WAN-3", 3},   {"WAN- 3", 3},   {"wan-3", 3},   {"wan- 3", 3},
};

}  // namespace

TR_EXPORT int dev_ClassificationEnable(int set, void *v, int *path) { return k_int(set, v, path, c.enable); }
TR_EXPORT int dev_Protocol(int set, void *v, int *path) { return k_int(set, v, path, c.protocol); }
TR_EXPORT int dev_ClassPolicer(int set, void *v, int *path) { return k_int(set, v, path, kClassPolicer); }

TR_EXPORT int dev_ClassificationStatus(int set, void *v, int *path) {
  constexpr kit::EnumRow kStatus[] = {{"Disabled", 0}, {"Enabled", 1}};
  if (set) return tr::kFail;
  auto cl = class_of(path);
  if (!cl) return tr::kFail;
  if (const char *t = kit::enum_text(kStatus, kit::shared().get_int(at(c.enable, cl->k), code::kValue, -1), nullptr))
    kit::val::put_text(v, t);
  return tr::kOk;
}

TR_EXPORT int dev_ClassificationOrder(int set, void *v, int *path) {
  if (!set) kit::val::put_int(v, kit::instance(path, 0));
  return tr::kOk;
}

// A text outside the table keeps the stored code; the mark and the flag
// are still written.
TR_EXPORT int dev_ClassInterface(int set, void *v, int *path) {
  auto cl = class_of(path);
  if (!cl) return tr::kFail;
  auto s = kit::shared();
  unsigned csid = at(c.wan, cl->k);
  if (!set) {
    if (const char *t = kit::enum_text(kInterfaces, s.get_int(csid, code::kValue, -1), nullptr))
      kit::val::put_text(v, t);
    return tr::kOk;
  }
  auto wan_code = kit::enum_code(kInterfaces, kit::cut(text(v), kTextLen));
  put1(s, cl->mark(), cl->i);
  if (wan_code) put1(s, csid, *wan_code);
  kit::raise(s, kApplied);
  return tr::kOk;
}

TR_EXPORT int dev_DestIP(int set, void *v, int *path) { return address(set, v, path, "IP", kDest, code::kText); }
TR_EXPORT int dev_SourceIP(int set, void *v, int *path) { return address(set, v, path, "IP", kSource, code::kText); }
TR_EXPORT int dev_DestMACAddress(int set, void *v, int *path) {
  return address(set, v, path, "MAC", kDest, code::kText);
}
TR_EXPORT int dev181_QoS_Classification_SourceMACAddress(int set, void *v, int *path) {
  return address(set, v, path, "MAC", kSource, code::kValue);
}
TR_EXPORT int dev_DestMask(int set, void *v, int *path) { return mask(set, v, path, kDest); }
TR_EXPORT int dev_SourceMask(int set, void *v, int *path) { return mask(set, v, path, kSource); }
TR_EXPORT int dev_DestPort(int set, void *v, int *path) { return port(set, v, path, kDest); }
TR_EXPORT int dev_SourcePort(int set, void *v, int *path) { return port(set, v, path, kSource); }
TR_EXPORT int dev_DestPortRangeMax(int set, void *v, int *path) { return range(set, v, path, kDest); }
TR_EXPORT int dev_SourcePortRangeMax(int set, void *v, int *path) { return range(set, v, path, kSource); }

TR_EXPORT int dev_DSCPCheck(int set, void *v, int *path) {
  int index = set ? kit::val::get_int(v) : 0;
  if (set && !dscp_index_ok(index)) return tr::kBadValue;
  auto cl = class_of(path);
  if (!cl) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    if (auto i = dscp_index(s.text(at(c.value, cl->r2), kNumberLen))) kit::val::put_int(v, *i);
    return tr::kOk;
  }
  second_row(s, *cl, kDscp, std::nullopt, "DSCP", kDscpNames[index]);
  return tr::kOk;
}

TR_EXPORT int dev_DSCPMark(int set, void *v, int *path) {
  int index = set ? kit::val::get_int(v) : 0;
  if (set && !dscp_index_ok(index)) return tr::kBadValue;
  auto cl = class_of(path);
  if (!cl) return tr::kFail;
  auto s = kit::shared();
  std::string type = control_type(s, *cl, "MARKING");
  if (!set) {
    if (auto i = dscp_index(s.text(at(kControlValue, cl->r1), kMarkValueLen))) kit::val::put_int(v, *i);
    return tr::kOk;
  }
  put1(s, at(kControlMode, cl->k), kMarkingMode);
  put1(s, cl->mark(), cl->i);
  s.put_text(at(kControlType, cl->r1), type.c_str());
  s.put_text(at(kControlValue, cl->r1), kDscpNames[index]);
  kit::raise(s, kApplied);
  return tr::kOk;
}

TR_EXPORT int dev_EthernetPriorityMark(int set, void *v, int *path) {
  auto cl = class_of(path);
  if (!cl) return tr::kFail;
  auto s = kit::shared();
  std::string type = control_type(s, *cl, "PRI");
  if (!set) {
    kit::val::put_int(v, leading_int(s.text(at(kControlValue, cl->r1), kMarkValueLen)));
    return tr::kOk;
  }
  char number[kMarkValueLen];
  std::snprintf(number, sizeof number, "%d", kit::val::get_int(v));
  put1(s, at(kControlMode, cl->k), kPriMode);
  put1(s, cl->mark(), cl->i);
  s.put_text(at(kControlType, cl->r1), type.c_str(), code::kValue);
  s.put_text(at(kControlValue, cl->r1), number, code::kValue);
  kit::raise(s, kApplied);
  return tr::kOk;
}

// The VLAN condition shares the row indexed by k with other conditions.
TR_EXPORT int dev_VLANIDCheck(int set, void *v, int *path) {
  if (set && !in(kit::val::get_int(v), kVlanMin, kVlanMax)) return tr::kBadValue;
  auto cl = class_of(path);
  if (!cl) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, leading_int(s.text(at(c.value, cl->k), kNumberLen)));
    return tr::kOk;
  }
  char number[kNumberLen];
  std::snprintf(number, sizeof number, "%d", kit::val::get_int(v));
  s.put_text(at(c.resource, cl->k), "VLANPRI", code::kValue);
  s.put_text(at(c.value, cl->k), number, code::kValue);
  kit::raise(s, kApplied);
  return tr::kOk;
}

// Every classification shares these cells.
TR_EXPORT int dev_DestUserClassID(int set, void *v, int *) {
  return kit::item::text(kit::shared(), set, v, kUserClass, kUserClassLen, code::kText, kApplied);
}
TR_EXPORT int dev_ClassQueue(int set, void *v, int *) {
  return kit::item::integer(kit::shared(), set, v, kClassPolicer, kit::item::kValueRaw, {});
}
TR_EXPORT int dev_ClassApp(int set, void *v, int *) {
  return kit::item::integer(kit::shared(), set, v, kClassPolicer, kit::item::kValueRaw, {});
}

TR_EXPORT int dev181_QoS_Classification_TrafficClass(int set, void *v, int *path) {
  return k_int(set, v, path, kDirection);
}
