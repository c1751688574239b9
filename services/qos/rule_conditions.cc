// The condition AND-ed to a vendor QoS rule (DSCP, TOS, a user-defined or a
// well-known port), kept in the rule's second row; detaching it with the QoS
// coordinator; and the application profiles written into a fixed row pair.
#include <optional>
#include <string>

#include "base/codec.h"
#include "base/exec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/value.h"
#include "services/qos/rule_table.h"

namespace {

using namespace qos;

constexpr int kTcp = 1;
constexpr int kUdp = 2;

// The resource text of a port condition, by the rule's protocol.
const char *port_resource(int protocol) {
  return protocol == kTcp ? "TCPPORT" : protocol == kUdp ? "UDPPORT" : "TCPUDP";
}

// Well-known ports that bring their own protocol.
constexpr kit::EnumRow kWellKnown[] = {
    {"21", kTcp},   {"22", kTcp},   {"23", kTcp},   {"25", kTcp},   {"53", kTcp},      {"69", kUdp},
    {"80", kTcp},   {"110", kTcp},  {"113", kTcp},  {"115", kTcp},  {"161:162", kUdp}, {"389", kTcp},
    {"443", kTcp},  {"465", kTcp},  {"500", kTcp},  {"554", kTcp},  {"995", kTcp},     {"1720", kTcp},
    {"1701", kUdp}, {"1723", kTcp},
};
// The well-known port that stands for no port: stored as the empty text.
constexpr std::string_view kNoPort = "0";

// Rule n with room for a second row; the insertion is checked before
// anything is written.
struct Target {
  Rule rule;
  bool insert;  // the rule has no condition yet
};
std::optional<Target> condition_target(const kit::Store &s, const int *path, bool set) {
  auto rule = rule_of(s, path);
  if (!rule || rule->r + 1 >= kRows || rule->r >= rule->cols->and_flag_rows) return std::nullopt;
  if (!set) return Target{*rule, false};
  if (!rule->has_mark()) return std::nullopt;
  const Columns &c = *rule->cols;
  bool insert = and_flag(s, c, rule->r) == 0 && s.get_int(at(c.and_id, rule->r), code::kSigned, -1) == 0;
  if (insert && !insertion_fits(s, c)) return std::nullopt;
  return Target{*rule, insert};
}

struct Condition {
  int code;
  bool port;     // the resource is the port text of the protocol
  bool raise_rulenum;
};
constexpr Condition kDscpCondition{kDscp, false, false};
constexpr Condition kTosCondition{kTos, false, true};
constexpr Condition kUserCondition{kUserPort, true, true};
constexpr Condition kWellKnownCondition{kWellKnownPort, true, true};

// Writes the condition into rule n's second row r + 1, opening it first
// when the rule has none. before_flag runs between the insertion and the
// and-flag write (the per-condition step).
template <typename Step>
int write_condition(const kit::Store &s, const Target &t, const Condition &cond, const char *resource,
                    const std::string &value, Step before_flag) {
  const Columns &c = *t.rule.cols;
  const int r = t.rule.r;
  if (t.insert) insert_second_row(s, c, r);
  before_flag();
  s.put_int(at(c.and_flag, r), cond.code, code::kRaw);
  s.mark(t.rule.mark(), t.rule.n);
  s.put_int(at(c.rule_id, r + 1), r + 2, code::kRaw);
  s.put_int(at(c.and_id, r), r + 2, code::kRaw);
  if (cond.raise_rulenum && s.get_int(c.rulenum, code::kValue, 0) < r + 2) s.put_int(c.rulenum, r + 2, code::kRaw);
  s.put_text(at(c.resource, r + 1), resource);
  s.put_text(at(c.value, r + 1), value.c_str());
  adjust_rulenum(s, c);
  adjust_and_ids(s, c);
  return kStored;
}

// The text conditions: TOS, a user-defined port, a well-known port.
int text_condition(int set, void *v, const int *path, const Condition &cond) {
  auto s = kit::shared();
  auto t = condition_target(s, path, set);
  if (!t) return tr::kFail;
  const Columns &c = *t->rule.cols;
  const int r = t->rule.r;
  if (!set) {
    kit::val::put_text(v, s.text(at(c.value, r + 1), kValueLen));
    return tr::kOk;
  }
  std::string value(kit::cut(kit::val::text(v), kFieldChars + 1));
  const char *resource = "TOS";
  if (cond.port) resource = port_resource(s.get_int(at(c.protocol, r), code::kValue, 0));
  std::optional<int> known;
  if (cond.code == kWellKnownPort) {
    known = kit::enum_code(kWellKnown, value);
    if (value == kNoPort) value.clear();
  }
  return write_condition(s, *t, cond, resource, value, [&] {
    if (known) s.put_int(at(c.protocol, r), *known, code::kRaw);
    if (cond.code == kUserPort) s.put_int(at(kDirection, r + 1), 0, code::kRaw);
  });
}

// Application profiles: a port, or an IP protocol number with "IP".
struct Profile {
  const char *port;
  const char *protocol;
};
constexpr Profile kProfiles[] = {
    {"1720", "TCPPORT"}, {"80", "TCPPORT"},   {"443", "TCPPORT"},  {"500", "UDPPORT"},  {"51", "IP"},
    {"50", "IP"},        {"1701", "UDPPORT"}, {"144", "TCPPORT"},  {"2049", "UDPPORT"}, {"119", "TCPPORT"},
    {"1", "IP"},         {"110", "TCPPORT"},  {"1723", "TCPPORT"}, {"7070", "TCPPORT"}, {"115", "TCPPORT"},
    {"5060", "UDPPORT"}, {"25", "TCPPORT"},   {"1521", "TCPPORT"}, {"514", "UDPPORT"},  {"23", "TCPPORT"},
    {"69", "UDPPORT"},   {"53", "TCPPORT"},   {"6667", "TCPPORT"}, {"554", "TCPPORT"},  {"69", "TCPPORT"},
    {"162", "TCPPORT"},  {"22", "TCPPORT"},
};
constexpr int kProfileCount = static_cast<int>(std::size(kProfiles));
constexpr int kNoProfile = 1000;

}  // namespace

TR_EXPORT int devorvo_Qos_DSCPCheck(int set, void *v, int *path) {
  auto s = kit::shared();
  int index = set ? kit::val::get_int(v) : 0;
  if (set && !dscp_index_ok(index)) return tr::kBadValue;
  auto t = condition_target(s, path, set);
  if (!t) return tr::kFail;
  if (!set) {
    if (auto i = dscp_index(s.text(at(t->rule.cols->value, t->rule.r + 1), kValueLen))) kit::val::put_int(v, *i);
    return tr::kOk;
  }
  return write_condition(s, *t, kDscpCondition, "DSCP", kDscpNames[index], [] {});
}
TR_EXPORT int devorvo_Qos_TOS(int set, void *v, int *path) { return text_condition(set, v, path, kTosCondition); }
TR_EXPORT int devorvo_Qos_userdefined(int set, void *v, int *path) {
  return text_condition(set, v, path, kUserCondition);
}
TR_EXPORT int devorvo_Qos_wellknown(int set, void *v, int *path) {
  return text_condition(set, v, path, kWellKnownCondition);
}

// Detaches the rule's condition, whatever the value; the condition row stays
// and the coordinator is told its id.
TR_EXPORT int devorvo_Qos_ServiceALL(int set, void *v, int *path) {
  auto s = kit::shared();
  auto rule = rule_of(s, path);
  if (!rule || rule->r >= rule->cols->and_flag_rows) return tr::kFail;
  const Columns &c = *rule->cols;
  const int r = rule->r;
  int flag = and_flag(s, c, r);
  int id = s.get_int(at(c.and_id, r), code::kSigned, -1);
  if (!set) {
    kit::val::put_int(v, flag);
    return tr::kOk;
  }
  if (flag == 0 && id == 0) return tr::kOk;
  s.put_int(at(c.and_flag, r), 0, code::kRaw);
  s.put_int(at(c.and_id, r), 0, code::kRaw);
  if (id > 0) kit::shf("QoSCoordinator -del rule %d", id);
  return kStored;
}

// The fixed pair 2(n - 1), 2(n - 1) + 1 of the software columns.
TR_EXPORT int devorvo_Qos_APPProfile(int set, void *v, int *path) {
  int n = kit::instance(path, 0);
  if (n < 1 || n > kSoftware.mark_rules) return tr::kFail;
  const int p = 2 * (n - 1) + 1;
  const Columns &c = kSoftware;
  auto s = kit::shared();
  if (!set) {
    std::string resource = s.text(at(c.resource, p), kResourceLen);
    std::string value = s.text(at(c.value, p), kValueLen);
    int found = kNoProfile;
    for (int i = 0; i < kProfileCount && found == kNoProfile; ++i)
      if (resource == kProfiles[i].protocol && value == kProfiles[i].port) found = i;
    kit::val::put_int(v, found);
    return tr::kOk;
  }
  int i = kit::val::get_int(v);
  if (i < 0 || i >= kProfileCount) return tr::kBadValue;
  s.put_int(at(c.and_id, p - 1), 2 * n, code::kRaw);
  s.put_int(at(c.rule_id, p), 2 * n, code::kRaw);
  s.mark(at(c.mark, n - 1), n);
  s.put_text(at(c.resource, p), kProfiles[i].protocol);
  s.put_text(at(c.value, p), kProfiles[i].port);
  s.apply(kApply);
  return tr::kOk;
}
