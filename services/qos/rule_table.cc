// The QoS rule table: the column-set choice, the row arithmetic that finds
// rule n, the maintenance of RULENUM and the and-ids, the insertion of a
// rule's second row, the QoS type and the QoS coordinator commands.
#include "services/qos/rule_table.h"

#include <climits>
#include <string>

#include "base/codec.h"
#include "base/exec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/value.h"

namespace qos {

namespace {

// The resource read of the one-row count.
constexpr int kScanResourceLen = 10;

int rulenum(const kit::Store &s, const Columns &c) { return s.get_int(c.rulenum, code::kValue, 0); }

// A field that a row move carries from row k to row k + 1: a column of the
// chosen set or a software item, read as a number with read_code or as a
// text of text_len bytes, held by the first rows rows of the table.
struct Moved {
  unsigned Columns::*column;  // nullptr: the software item below
  unsigned item;
  int read_code;
  int text_len;  // 0: a number
  int rows;
  bool hardware_only;
};
constexpr Moved kMoved[] = {
    {&Columns::and_flag, 0, code::kValue, 0, kRows, false},
    {nullptr, kDirection, code::kValue, 0, kRows, false},
    {&Columns::schedule, 0, code::kSigned, 0, kRows, false},
    {nullptr, kSoftwareWan, code::kValue, 0, kRows, false},
    {nullptr, kControlMode, code::kValue, 0, kControlModeRows, false},
    {nullptr, kControlType, 0, kControlTypeLen, kRows, false},
    {nullptr, kControlValue, 0, kControlValueLen, kRows, false},
    {nullptr, kQueueOutbound, code::kSigned, 0, kRows, true},
    {nullptr, kQueueInbound, code::kSigned, 0, kRows, true},
};

void copy_field(const kit::Store &s, const Columns &c, const Moved &f, int k) {
  if (f.hardware_only && !c.hardware) return;
  if (k + 1 >= f.rows) return;
  unsigned base = f.column ? c.*f.column : f.item;
  if (f.text_len) {
    s.put_text(at(base, k + 1), s.text(at(base, k), f.text_len).c_str());
    return;
  }
  s.put_int(at(base, k + 1), s.get_int(at(base, k), f.read_code, 0), code::kRaw);
}

// The moved fields of rows r to N - 1, each one row down, from the last up.
void copy_fields(const kit::Store &s, const Columns &c, int r, int N) {
  for (int k = N - 1; k >= r; --k)
    for (const auto &f : kMoved) copy_field(s, c, f, k);
}

// First step of an insertion at row: when row holds the next rule's first
// row, the resource and value texts of rows row to N - 1 move one row down
// (empty texts are not copied). Row N then gets the id N + 1. Whether rows
// moved.
bool move_texts(const kit::Store &s, const Columns &c, int row, int N) {
  std::string res = s.text(at(c.resource, row), kResourceLen);
  s.text(at(c.value, row), kValueLen);
  bool moved = first_row_text(res);
  if (moved) {
    for (int k = N - 1; k >= row; --k) {
      std::string t = s.text(at(c.resource, k), kResourceLen);
      if (!t.empty()) s.put_text(at(c.resource, k + 1), t.c_str());
      std::string v = s.text(at(c.value, k), kValueLen);
      if (!v.empty()) s.put_text(at(c.value, k + 1), v.c_str());
    }
  }
  s.put_int(at(c.rule_id, N), N + 1, code::kRaw);
  return moved;
}

int clamp_row(long long v) { return kit::clamp(v, INT_MIN, INT_MAX); }

}  // namespace

const Columns &columns(const kit::Store &s) {
  int t = s.get_int(kQosType, code::kSigned, -1);
  return t == kSoftwareType || t < 0 ? kSoftware : kHardware;
}

bool first_row_text(std::string_view resource) { return resource == "IP" || resource == "MAC"; }

int and_flag(const kit::Store &s, const Columns &c, int row) {
  if (row < 0 || row >= c.and_flag_rows) return 0;
  return s.get_int(at(c.and_flag, row), code::kSigned, -1);
}

// Counts from the assumption that every rule owns two rows, one row less
// for each one-row rule met, so the scan covers the first m rules' rows.
int one_row_rules(const kit::Store &s, const Columns &c, long long m) {
  long long count = 0;
  for (int k = 0; k < 2 * m - count && k < kRows; ++k) {
    if (!first_row_text(s.text(at(c.resource, k), kScanResourceLen))) continue;
    if (and_flag(s, c, k) == 0) ++count;
  }
  return static_cast<int>(count);
}

int location(const kit::Store &s, const Columns &c, int n) {
  if (n == 1) return 0;
  long long m = static_cast<long long>(n) - 1;
  return clamp_row(2 * m - one_row_rules(s, c, m));
}

int rule_count(const kit::Store &s, const Columns &c) {
  int count = 0;
  for (int k = 0; k < kRows; ++k)
    if (first_row_text(s.text(at(c.resource, k), kResourceLen))) ++count;
  return count;
}

// RULENUM becomes the id of the last row in use before the first free row.
void adjust_rulenum(const kit::Store &s, const Columns &c) {
  for (int k = 1; k < kRows; ++k) {
    if (s.get_int(at(c.rule_id, k), code::kSigned, -1) > 0) continue;
    int prev = s.get_int(at(c.rule_id, k - 1), code::kSigned, -1);
    if (prev > 0) {
      s.put_int(c.rulenum, prev, code::kRaw);
      return;
    }
  }
}

void adjust_and_ids(const kit::Store &s, const Columns &c) {
  adjust_rulenum(s, c);
  int N = rulenum(s, c);
  int L = rule_count(s, c);
  for (int row = 0; row < N && row < kRows; ++row) s.put_int(at(c.and_id, row), 0, code::kRaw);
  for (int i = 1; i <= L; ++i) {
    int r = location(s, c, i);
    if (r < 0 || r >= kRows) continue;
    int flag = and_flag(s, c, r);
    if (flag == 0) s.put_int(at(c.and_id, r), 0, code::kRaw);
    else if (flag > 0) s.put_int(at(c.and_id, r), location(s, c, i + 1), code::kRaw);
  }
}

std::optional<Rule> rule_of(const kit::Store &s, const int *path) {
  int n = kit::instance(path, 0);
  if (n < 1 || n > kRows) return std::nullopt;
  const Columns &c = columns(s);
  int r = location(s, c, n);
  if (r < 0 || r >= kRows) return std::nullopt;
  return Rule{&c, n, r};
}

// The move writes rows up to RULENUM, whose and-flag the table must hold.
bool insertion_fits(const kit::Store &s, const Columns &c) {
  int N = rulenum(s, c);
  return N >= 0 && N < kRows && N < c.and_flag_rows;
}

void insert_second_row(const kit::Store &s, const Columns &c, int r) {
  int N = rulenum(s, c);
  if (move_texts(s, c, r + 1, N)) copy_fields(s, c, r, N);
  int m = rulenum(s, c) + 1;
  s.put_int(at(c.rule_id, m - 1), m, code::kRaw);
  s.put_int(c.rulenum, m, code::kRaw);
}

std::optional<int> dscp_index(std::string_view name) {
  for (int i = 0; i < kDscpCount; ++i)
    if (name == kDscpNames[i]) return i;
  return std::nullopt;
}

}  // namespace qos

using namespace qos;

TR_EXPORT int get_ser_all_num(int m) {
  auto s = kit::shared();
  return one_row_rules(s, columns(s), m);
}
TR_EXPORT int get_qos_location(int n) {
  auto s = kit::shared();
  return location(s, columns(s), n);
}
TR_EXPORT int get_qos_list_num(void) {
  auto s = kit::shared();
  return rule_count(s, columns(s));
}
TR_EXPORT int adjust_RULENUM(void) {
  auto s = kit::shared();
  adjust_rulenum(s, columns(s));
  return 0;
}
TR_EXPORT int adjust_andid(void) {
  auto s = kit::shared();
  adjust_and_ids(s, columns(s));
  return 0;
}
// A row outside the table, or a table without room for the move, is refused.
TR_EXPORT int adjust_csid(int row) {
  auto s = kit::shared();
  const Columns &c = columns(s);
  if (row < 1 || row >= kRows || !insertion_fits(s, c)) return tr::kFail;
  move_texts(s, c, row, s.get_int(c.rulenum, code::kValue, 0));
  return 0;
}
TR_EXPORT int adjust_resource(int n) {
  auto s = kit::shared();
  const Columns &c = columns(s);
  if (n < 1 || n > kRows || !insertion_fits(s, c)) return tr::kFail;
  int r = location(s, c, n);
  if (r < 0 || r + 1 >= kRows) return tr::kFail;
  copy_fields(s, c, r, s.get_int(c.rulenum, code::kValue, 0));
  return 0;
}

// "Hardware" selects the hardware columns; any other text the software ones.
TR_EXPORT int devorvo_Qos_QoSTypes(int set, void *v, int *) {
  auto s = kit::shared();
  if (set) {
    s.put_int(kQosType, kit::cut(kit::val::text(v), kFieldChars + 1) == "Hardware" ? kHardwareType : kSoftwareType,
              code::kRaw);
    return kStored;
  }
  int t = s.get_int(kQosType, code::kSigned, -1);
  kit::val::put_text(v, t == kSoftwareType ? "Software" : t == kHardwareType ? "Hardware" : "");
  return tr::kOk;
}

namespace {
int coordinator(int set, void *v, const char *line) {
  if (!set) kit::val::put_int(v, 0);
  else if (kit::val::get_int(v) == 1) kit::sh(line);
  return tr::kOk;
}
}  // namespace

TR_EXPORT int devorvo_Qos_RuleClear(int set, void *v, int *) {
  return coordinator(set, v, "QoSCoordinator -reset ALL");
}
TR_EXPORT int devorvo_Qos_RuleRestart(int set, void *v, int *) { return coordinator(set, v, "QoSCoordinator -start"); }
