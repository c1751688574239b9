// The WAN row rules: which store item a TR-098 WAN handler reaches for a
// WANDevice / WANConnectionDevice instance path. The router keeps its WAN
// settings in two shapes: the single-WAN model (primary items plus a few
// extra rows) and the multi-WAN model (one row per WAN physical type in
// per-row tables). Every helper reads the selection items through the
// shared connection (tibrax_fd) on every call and keeps nothing, so a change
// made by another handler or a daemon counts at the next call.
//
// Use, for a handler of a per-row table:
//   wan::ConnRow r = wan::wan_row(wan::Form::kConnType, path);
//   auto item = wan::kConnTypeTable.csid(r);   // nullopt: refused
//   if (!item) return tr::kFail;
#pragma once
#include <optional>

#include "extensions/wan/wan_items.h"

namespace wan {

// ---- selection items (4-byte values, read with value type code 1) --------

// The multi-WAN flag, the WAN kind and its kinds, and the physical types
// of WANs 1..3 are the WAN model's (wan_items.h).
inline constexpr unsigned kActiveWan = 0x300016;     // 0, 1, 2: WAN 1, 2, 3
inline constexpr unsigned kRow1Enable = 0x10100;     // single-WAN: 1 means the rows are in use
inline constexpr unsigned kTr069WanType = 0x300028;  // type of the management WAN; 0 primary

// ---- WAN physical types --------------------------------------------------

enum class Range { kPrimary, kEthernet, kDsl, kOther };
// 99 primary (an unset type, 0, counts as it), 1..5 Ethernet, 6..13 DSL (one
// type per PVC), anything else other.
Range type_range(int type);

// ---- connection rows -----------------------------------------------------

// Row 0 stands for the table's primary item; rows 1..16 are base + row
// (1..5 Ethernet, 6..13 DSL, 14..16 other types). kNoRow: the connection
// device number was refused (outside 1..kMaxConnDev, or its row would pass
// kLastRow).
inline constexpr int kPrimaryRow = 0;
inline constexpr int kLastRow = 16;
inline constexpr int kNoRow = -1;
// Connection device numbers the instance registry hands out.
inline constexpr int kMaxConnDev = 9;

struct ConnRow {
  int row = kPrimaryRow;
  // The single-WAN Ethernet row 1, chosen by WAN kind 1 (not by the number).
  bool by_ethernet_kind = false;
  // Multi-WAN model: the active type's range; kPrimary in the single-WAN model.
  Range range = Range::kPrimary;
  // Single-WAN connection-type rule: primary through connection device 1
  // while the rows are in use (row-1 enable 1, WAN kind not Ethernet).
  bool first_device = false;

  bool refused() const { return row == kNoRow; }
  bool primary() const { return row == kPrimaryRow; }
};

// The connection device number p: instance path element 1.
int conn_dev(const int *path);

// The four single-WAN forms.
enum class Form {
  // WAN kind 1: row 1 whatever p is; else p = 1 primary, other p row 4 + p.
  kKind,
  // Row-1 enable not 1: primary; 1: the kind form.
  kConnType,
  // Row-1 enable 1: row 4 + p; else the deciding element 1 gives primary,
  // any other number row 4 + p. Serves the enable getters and setters.
  kEnable,
  // WAN kind 0, p >= 2 and row-1 enable not 1: first writes 1 to the enable
  // item of row 4 + p, then goes on as if the row-1 enable held 1; the row
  // then follows the connection-type form. Runs on gets too.
  kDslKindEnabling,
};

// A per-row table: row R at base + R, the primary item for row 0.
struct RowTable {
  unsigned base;
  unsigned primary;
  // nullopt for a refused row.
  std::optional<unsigned> csid(int row) const;
  std::optional<unsigned> csid(const ConnRow &r) const { return csid(r.row); }
};

inline constexpr RowTable kEnableTable{0x100ff, 0x10083};           // 4-byte 0 or 1
inline constexpr RowTable kConnTypeTable{kConnTypeBase, kPrimaryConnType};  // WAN connection type code
inline constexpr RowTable kWanApplyTable{kApplyBase, kPrimaryApply};         // apply flag

// ---- the helpers ---------------------------------------------------------

// 1 when the multi-WAN flag holds 1, else 0.
int wan_is_multi();
// The physical type of the active WAN (multi-WAN model): 0x10600 + the
// active WAN item; 0, and an active WAN item outside 0..2, give 99.
int wan_active_type();
// Multi-WAN row of type and connection device p: 99 primary (p not looked
// at), Ethernet p, DSL 5 + p, other 13 + p; the type only picks the range.
int wan_conn_row(int type, int p);
// Single-WAN row of a form; deciding is the instance path element the
// enable form tests (0 or 1), p is element 1.
ConnRow wan_single_row(Form form, const int *path, int deciding = 1);
// The primary item for row 0, else base + row; nullopt for kNoRow.
std::optional<unsigned> wan_row_csid(unsigned base, unsigned primary, int row);
// Multi-WAN: the active type's row; single-WAN: the form's row.
ConnRow wan_row(Form single_form, const int *path, int deciding = 1);

// The TR-069 WAN type: 0x300028, 0 read as 99.
int wan_tr069_type();
// Its interface name (text of up to 36 bytes, code 4) and WAN IPv4 address
// items: 0x8001000b / 0x80010002 for 99, else 0x8001018f + T / 0x8001010f + T;
// nullopt for a type whose item would leave the WAN run-time group.
inline constexpr int kIfNameLen = 36;
std::optional<unsigned> wan_ifname_csid(int type);
std::optional<unsigned> wan_address_csid(int type);

// The link-type apply flag after a change of row r: the row flag for a
// numbered row (multi-WAN rows, single-WAN rows 4 + p), the WAN group's
// flag for the primary items and the single-WAN Ethernet row.
inline constexpr unsigned kRowLinkApply = 0x80010170;
unsigned link_apply_flag(const ConnRow &r);

// A get of a counter column (kit::netdev) of the TR-069 WAN interface's
// line: the value untouched when no line names it; -1 when the type's name
// item would leave the WAN run-time group.
int tr069_counter(void *v, int column);

// ---- the DSL PVC block ---------------------------------------------------

// Connection device p's DSL settings: 16 items from 0x410101 + (p - 1) x 16.
enum PvcOffset : int {
  kPvcEnable = 0,
  kPvcVpi = 1,
  kPvcVci = 2,
  kPvcEncapsulation = 3,
  kPvcQos = 4,
  kPvcPeakCellRate = 5,
  kPvcSustainableCellRate = 6,
  kPvcMaxBurstSize = 7,
};
// No model test and no row rule: p alone picks the block; nullopt for p
// outside 1..kMaxConnDev or an offset outside 0..15.
std::optional<unsigned> dsl_pvc_csid(int p, int offset);

// The DSL apply rule, after a DSL setter stored a value: 1 (code 0) to the
// WAN group's flag 0x80010008 on the ADSL model, else to 0x80410001.
inline constexpr unsigned kWanGroupApply = 0x80010008;
void dsl_apply();
// The same with the model test already made.
void dsl_apply(bool adsl_model);

}  // namespace wan
