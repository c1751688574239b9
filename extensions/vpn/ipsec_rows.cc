// IPsec tunnel rows: the slots of static instances and the free-row search,
// the dynamic-VPN list record (item 0x2012c1), the apply sequence, the
// field engine of the tunnel handlers, the member selector and the VPN
// enable. All on the shared store connection.
#include "extensions/vpn/ipsec_rows.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "base/value.h"

// The separator between entries of the dynamic-VPN list record. Lookup and save must use the same
// one: rows 0 and 128 are kept as "0-128".
TR_DATA char symbol[2] = "-";

namespace ipsec {

// The row last chosen by field() or set through the member selector. A get moves it too, as does a
// set stopped by its guard; a call that fails leaves it alone.
int ipsec_tunnel_row = 1;

namespace {

namespace code = tr::code;

// Answered by the search when no row is free, and when N is below 1.
constexpr int kFallbackRow = 1;

// The dynamic-VPN list record: read into 120 bytes, built in 30.
constexpr unsigned kRecord = 0x2012c1;
constexpr int kRecordBuffer = 120;
// Counts the NUL. The four rows joined by "-", "0-128-129-130", need 13 characters.
constexpr std::size_t kRecordField = 30;
constexpr int kRecordEntries = 4;
// Cannot be 0, because row 0 is a real dynamic-VPN row.
constexpr int kNoRow = -1;
// The rows a dynamic-VPN instance may take, in the order they are taken.
constexpr int kDynamicRows[kRecordEntries] = {0, 128, 129, 130};
// Instance k of the proposal handlers uses row k + 126 from instance 2 on.
constexpr int kFixedRowOffset = 126;
constexpr int kDynamicInstances = 4;

// The extra subnet tables: ten items a row from row 1; row 52's would be
// the next table's.
constexpr int kExtraRows = 51;
constexpr unsigned kExtraStride = 10;
// The bases lie 0x100 apart, so row 256 of kName would be row 0 of kTunnelEnable.
constexpr int kBlockRows = 256;

constexpr kit::Flag kRequest{kApplyRequest, kApplyRequestValue};
constexpr kit::Flag kApplyFlag{kApply};
constexpr kit::Flag kSecondaryFlag{kSecondaryApply};

// -1 means that the instance has no row yet; 0 is a valid binding.
int slot(const kit::Store &s, int instance) { return s.get_int(kSlots.at(instance), code::kSigned, -1); }

using Entries = std::array<int, kRecordEntries>;

// The record's entries: the decimal pieces between separator characters,
// the first four in order; the rest default_row. Empty: no entry is set.
bool read_record(int default_row, const char *separator, Entries &e) {
  // Filled first, so that an empty or short record leaves default_row in the entries it does not
  // reach.
  e.fill(default_row);
  char buf[kRecordBuffer];
  kit::shared().get_text(kRecord, buf, sizeof buf, code::kText);
  std::string_view text(buf);
  if (text.empty()) return false;
  // The separator is a set of characters, not a string. With a null one nothing splits the text,
  // and the whole record is parsed as a single entry.
  std::string_view seps = separator ? separator : "";
  std::size_t i = 0;
  for (int n = 0; n < kRecordEntries;) {
    // Skips a run of separators, so a doubled or leading one makes no entry. For "0-128" the
    // pieces are 0 and 128, then the search finds nothing and entries 2 and 3 keep the default.
    i = text.find_first_not_of(seps, i);
    if (i == std::string_view::npos) break;
    std::size_t end = std::min(text.find_first_of(seps, i), text.size());
    e[static_cast<std::size_t>(n++)] = kit::parse_int(text.substr(i, end - i));
    i = end;
  }
  return true;
}

bool entry_known(int k) { return k >= 0 && k < kRecordEntries; }

void put_flag(const kit::Store &s, const kit::Flag &f) { s.put_int(f.csid, f.value, f.code); }

// The row of a dynamic-VPN instance and whether its set appends it.
struct DynamicRow {
  int row;
  int append;
};
// With the record "0-128", instance 2 finds row 128 and appends nothing. Instance 3 has no entry
// and is offered 129, the first unused row, with append 1. The offer is not stored here; only a
// set that reaches save_dyvpn_list_record_rule() records it.
std::optional<DynamicRow> dynamic_row(const int *path) {
  int k = kit::instance(path, 0);
  if (k < 1 || k > kDynamicInstances) return std::nullopt;
  int row = find_new_dyvpn_record_index(k - 1, kNoRow, symbol);
  if (row != kNoRow) return DynamicRow{row, 0};
  return DynamicRow{find_new_dyvpn_record_next_index(k - 1, kNoRow, symbol), 1};
}

// Instances 1 to 4 give rows 0, 128, 129 and 130 without looking at the list record.
std::optional<int> fixed_row(const int *path) {
  int k = kit::instance(path, 0);
  if (k < 1 || k > kDynamicInstances) return std::nullopt;
  return k == 1 ? kDynamicRow : k + kFixedRowOffset;
}

// The row a handler of family f uses, with what its set needs to know.
struct Choice {
  int row;
  // The slot as stored, -1 when unbound. Only the static family fills it, so a row-zero guard has
  // no effect on the others.
  int slot = -1;
  // When set, row is merely the fallback row 1: a get may read it, but a set must not bind it.
  bool full = false;
  int append = 0;
};
std::optional<Choice> choose(const kit::Store &s, Family f, const int *path) {
  switch (f) {
    case Family::kStatic:
      if (auto r = static_row(s, path)) return Choice{r->row, r->slot, r->full};
      return std::nullopt;
    case Family::kDynamic:
      if (auto r = dynamic_row(path)) return Choice{r->row, -1, false, r->append};
      return std::nullopt;
    case Family::kFixed:
      if (auto r = fixed_row(path)) return Choice{*r};
      return std::nullopt;
  }
  return std::nullopt;
}

bool stopped(const Guard &g, const Choice &c, const void *v) {
  // Tests the slot and not the row, so an unbound instance is not stopped by a row-zero guard.
  bool when = g.when == Guard::kAlways || (g.when == Guard::kRowZero && c.slot == kDynamicRow);
  return when && (!g.text || kit::val::text(v) == g.text);
}

void get_enum(const kit::Store &s, unsigned csid, const Enum &e, void *v) {
  int c = s.get_int(csid, e.read_code, 0);
  if (e.unset_empty && c < 0) kit::val::put_text(v, "");
  else if (const char *t = kit::enum_text(e.table, c, e.other)) kit::val::put_text(v, t);
}
void put_enum(const kit::Store &s, unsigned csid, const Enum &e, const void *v) {
  auto c = kit::enum_code(e.table, kit::val::text(v));
  // When neither the table nor unmatched gives a code, the stored one is kept.
  if (!c) c = e.unmatched;
  if (c) s.put_int(csid, *c, code::kRaw);
}

}  // namespace

// The lowest row from 1 to N that none of the first N instances holds: with N = 3 and slots 1, 3
// and -1 the answer is 2. Empty when all N rows are held.
std::optional<int> free_row(const kit::Store &s) {
  int n = std::min(s.get_int(kTunnelRows, code::kValue, 0), kLastStaticRow);
  if (n < 1) return kFallbackRow;
  std::array<int, kSlots.count> held{};
  for (int j = 1; j <= n; ++j) held[static_cast<std::size_t>(j - 1)] = slot(s, j);
  for (int k = 1; k <= n; ++k)
    if (std::find(held.begin(), held.begin() + n, k) == held.begin() + n) return k;
  return std::nullopt;
}

std::optional<StaticRow> static_row(const kit::Store &s, const int *path) {
  int instance = kit::instance(path, 0);
  if (!kSlots.has(instance)) return std::nullopt;
  int held = slot(s, instance);
  if (held > kLastStaticRow) return std::nullopt;
  // Row 0 counts as bound; only a negative slot goes on to the free-row search. The row found is a
  // proposal until bind() stores it.
  if (held >= 0) return StaticRow{instance, held, held, false};
  auto free = free_row(s);
  return StaticRow{instance, held, free.value_or(kFallbackRow), !free};
}

// Binding instance 5 to row 2 stores 2 in its slot and 2 in 0x700f02. Row 0 gets no mark.
void bind(const kit::Store &s, int instance, int row) {
  s.put_int(kSlots.at(instance), row, code::kRaw);
  if (row != kDynamicRow) s.put_int(kRowMark + static_cast<unsigned>(row), row, code::kRaw);
}

void apply(const kit::Store &s, bool secondary) {
  put_flag(s, kRequest);
  put_flag(s, kApplyFlag);
  if (secondary) put_flag(s, kSecondaryFlag);
}

// Row 128 of kDpdDelay is item 0x704f80.
std::optional<unsigned> item_of(const Item &it, int row) {
  switch (it.layout) {
    case Item::kRow:
      if (row < 0 || row >= kBlockRows) return std::nullopt;
      return it.base + static_cast<unsigned>(row);
    case Item::kSingle: return it.base;
    case Item::kExtra: return kit::Rows{it.base, kExtraRows, kExtraStride}.csid(row);
  }
  return std::nullopt;
}

// Passes empty flag lists throughout, because field() raises the flags itself at the point its
// write order asks for. A set of a status value stores nothing.
void value(const kit::Store &s, unsigned csid, const Value &val, int set, void *v) {
  const kit::item::Codes number{code::kValue, code::kRaw};
  switch (val.kind) {
    case Value::kInt: kit::item::integer(s, set, v, csid, number, {}); return;
    case Value::kText:
    case Value::kSecret:
      kit::item::text(s, set, v, csid, val.size, code::kText, {}, val.kind == Value::kSecret);
      return;
    case Value::kLenient: kit::item::ipv4(s, set, v, csid, number, {}); return;
    case Value::kStrict:
      if (set) s.put_ipv4(csid, kit::ipv4_strict_or_zero(kit::val::text(v)), code::kRaw);
      else kit::val::put_text(v, kit::format_ipv4(s.get_ipv4(csid, code::kValue)));
      return;
    case Value::kEnum:
      if (set) put_enum(s, csid, *val.names, v);
      else get_enum(s, csid, *val.names, v);
      return;
    case Value::kStatus:
      if (!set) kit::val::put_text(v, s.get_int(csid, code::kValue, 0) == 1 ? "Enabled" : "Disabled");
      return;
  }
}

// Row and item are settled before anything changes, so a bad instance fails without a trace. A get
// never binds a row or saves a record.
int field(const Field &f, int set, void *v, const int *path) {
  const auto s = kit::shared();
  auto c = choose(s, f.family, path);
  if (!c) return tr::kFail;
  auto csid = item_of(f.item, c->row);
  if (!csid) return tr::kFail;
  // Worked out before the full-table test, so a guarded set answers success even when no row is
  // free.
  bool stop = set && stopped(f.guard, *c, v);
  // A full table has no row to bind an unbound instance to.
  if (set && !stop && f.family == Family::kStatic && c->full) return tr::kFail;
  ipsec_tunnel_row = c->row;
  if (!set) {
    value(s, *csid, f.value, 0, v);
    return tr::kOk;
  }
  if (stop) return tr::kOk;
  const Writes &w = f.writes;
  const int instance = kit::instance(path, 0);
  const bool binds = f.family == Family::kStatic;
  if (binds && w.order != Writes::kFieldFirst) bind(s, instance, c->row);
  if (w.order == Writes::kRequestFirst) put_flag(s, kRequest);
  value(s, *csid, f.value, 1, v);
  if (w.marker) s.put_int(w.marker + static_cast<unsigned>(c->row), 1, code::kRaw);
  if (binds && w.order == Writes::kFieldFirst) bind(s, instance, c->row);
  // Recorded before the apply flag goes up, so a newly taken row is already in the list by then.
  if (f.family == Family::kDynamic) save_dyvpn_list_record_rule(c->row, symbol, c->append);
  if (w.order != Writes::kRequestFirst) put_flag(s, kRequest);
  put_flag(s, kApplyFlag);
  if (w.secondary) put_flag(s, kSecondaryFlag);
  return tr::kOk;
}

}  // namespace ipsec

using ipsec::Entries;

// Answers 1 both when row 1 is free and when no row is; the caller cannot tell these apart.
TR_EXPORT int SCAN_WEBUI_VPNLIST(void) { return ipsec::free_row(kit::shared()).value_or(ipsec::kFallbackRow); }

TR_EXPORT int find_new_dyvpn_record_index(int k, int default_row, const char *separator) {
  if (!ipsec::entry_known(k)) return default_row;
  Entries e;
  ipsec::read_record(default_row, separator, e);
  return e[static_cast<std::size_t>(k)];
}

TR_EXPORT int find_new_dyvpn_record_next_index(int k, int default_row, const char *separator) {
  if (!ipsec::entry_known(k)) return default_row;
  Entries e;
  // An empty record gives row 0 to whichever entry is asked for.
  if (!ipsec::read_record(default_row, separator, e)) return ipsec::kDynamicRow;
  int &mine = e[static_cast<std::size_t>(k)];
  // Only an entry equal to -1 starts the search, so a caller that passes another default_row gets
  // that back for a missing entry. The search always succeeds: one of the four entries is -1, so
  // the other three can hold at most three of the four rows.
  if (mine != ipsec::kNoRow) return mine;
  for (int row : ipsec::kDynamicRows)
    if (std::find(e.begin(), e.end(), row) == e.end()) return mine = row;
  return mine;
}

// A record that would pass its 29 characters stays as it is.
TR_EXPORT int save_dyvpn_list_record_rule(int row, const char *separator, int append) {
  const auto s = kit::shared();
  char old[ipsec::kRecordBuffer];
  s.get_text(ipsec::kRecord, old, sizeof old, tr::code::kText);
  char rec[ipsec::kRecordField];
  int n;
  // The first row is written whatever append says; later ones are added only when append is set.
  if (!old[0]) n = std::snprintf(rec, sizeof rec, "%d", row);
  else if (append) n = std::snprintf(rec, sizeof rec, "%s%s%d", old, separator ? separator : "", row);
  else return tr::kOk;
  // snprintf returns the length it needed, so 30 or more means the text was cut.
  if (n < 0 || static_cast<std::size_t>(n) >= sizeof rec) return tr::kOk;
  s.put_text(ipsec::kRecord, rec, tr::code::kText);
  return tr::kOk;
}

TR_EXPORT int devorvo_IPSec_Member(int set, void *v, int *) {
  return kit::bounded_selector(ipsec::ipsec_tunnel_row, kit::Bounds{1}, set, v);
}

TR_EXPORT int devorvo_vpn_en(int set, void *v, int *) {
  // The same two flags in the same order as apply() without the secondary one.
  static constexpr kit::Flags kApplySequence{ipsec::kRequest, ipsec::kApplyFlag};
  return kit::item::integer(kit::shared(), set, v, ipsec::kVpnEnable, {tr::code::kValue, tr::code::kRaw},
                            kApplySequence);
}
