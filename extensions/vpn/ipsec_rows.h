// The IPsec tunnel table and the field engine of its handlers.
//
// Static tunnel instances 1 to 63 find their row through a slot, item
// 0x202000 + instance: negative while unbound (the handlers then use the
// first row 1..N that no slot holds), 0 for the dynamic-VPN row, else a
// static row. Dynamic-VPN instances 1 to 4 find theirs in the list record,
// "0-128-129-130" when written in order; the proposal handlers of those
// instances use rows 0, 128, 129 and 130 directly. Every set ends with the
// apply sequence.
#pragma once
#include <optional>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/vpn/ipsec_items.h"

// Agent calls of the dynamic-VPN list record and the free-row search.
extern "C" {
// The separator that the tunnel handlers pass to the record functions.
extern char symbol[2];
// The first row 1..N that no slot of instances 1..N holds; 1 when every
// row is held or N is below 1.
int SCAN_WEBUI_VPNLIST(void);
// Entry k (0 to 3) of the record; default_row for an entry that the
// record does not hold.
int find_new_dyvpn_record_index(int k, int default_row, const char *separator);
// The row that entry k would take: its entry, else the first of rows 0,
// 128, 129, 130 that no entry holds; 0 for an empty record.
int find_new_dyvpn_record_next_index(int k, int default_row, const char *separator);
// Records row: alone in an empty record, appended when append is set. 0.
int save_dyvpn_list_record_rule(int row, const char *separator, int append);
}

namespace ipsec {

// The current tunnel row: every tunnel handler takes its row into it.
extern int ipsec_tunnel_row;

inline constexpr int kDynamicRow = 0;
// Slots of static instances 1 to 63; PPTP and L2TP marks follow them.
inline constexpr kit::Rows kSlots{0x202001, 63};
inline constexpr int kLastStaticRow = 63;

// Row choice of a static instance.
struct StaticRow {
  int instance;
  int slot;   // negative: unbound
  int row;    // the slot's row, or the free row of an unbound instance
  bool full;  // unbound and every row 1..N held: a set may not bind it
};
// nullopt for an instance outside the slots or a slot above row 63.
std::optional<StaticRow> static_row(const kit::Store &s, const int *path);
// The first row 1..N (N at most 63) that no slot holds; 1 for N below 1;
// nullopt when every row is held.
std::optional<int> free_row(const kit::Store &s);
// The slot takes the row; a static row also gets its row mark.
void bind(const kit::Store &s, int instance, int row);
// 255 into the request item, 1 into the apply flag, then the secondary flag.
void apply(const kit::Store &s, bool secondary);

// How a value travels between the agent and its item.
struct Enum {
  kit::EnumTable table;
  const char *other;             // answer for a code without text; nullptr leaves the value
  std::optional<int> unmatched;  // code stored for a text outside the table; nullopt keeps the stored one
  int read_code = tr::code::kValue;
  bool unset_empty = false;  // a negative code answers the empty text
};
struct Value {
  enum Kind { kInt, kText, kSecret, kStrict, kLenient, kEnum, kStatus } kind;
  int size = 0;                 // text item size
  const Enum *names = nullptr;  // kEnum
};
inline constexpr Value kInteger{Value::kInt};
inline constexpr Value kTextField{Value::kText, kTextItem};
inline constexpr Value kSecretField{Value::kSecret, kTextItem};
inline constexpr Value kStrictAddress{Value::kStrict};
inline constexpr Value kLenientAddress{Value::kLenient};
// "Enabled" when the item holds 1, else "Disabled".
inline constexpr Value kStatus{Value::kStatus};
constexpr Value enumeration(const Enum &e) { return {Value::kEnum, 0, &e}; }

// A get answers the item in the value's form; a set stores it.
void value(const kit::Store &s, unsigned csid, const Value &val, int set, void *v);

// The item of a row: base + row within the base's block, one item for
// every row, or ten items a row from row 1 in the extra subnet tables.
struct Item {
  enum Layout { kRow, kSingle, kExtra } layout = kRow;
  unsigned base;
};
constexpr Item row_item(unsigned base) { return {Item::kRow, base}; }
constexpr Item single(unsigned csid) { return {Item::kSingle, csid}; }
// Entry k (1 to 4) of an extra subnet table.
constexpr Item extra(unsigned table, int k) { return {Item::kExtra, table + static_cast<unsigned>(k - 1)}; }
std::optional<unsigned> item_of(const Item &it, int row);

// Static: the slot; dynamic: the list record; fixed: rows 0, 128 to 130.
enum class Family { kStatic, kDynamic, kFixed };

// A set that stops before any write and returns 0: on the dynamic-VPN
// row (slot 0) or always, for every value or one text.
struct Guard {
  enum When { kNever, kRowZero, kAlways } when = kNever;
  const char *text = nullptr;
};
inline constexpr Guard kOpen{};
inline constexpr Guard kRowZero{Guard::kRowZero};
inline constexpr Guard kIgnored{Guard::kAlways};

// The writes of a set: the row binding (static), the field, the marker 1
// into marker + row, the list append (dynamic), the apply sequence and the
// secondary flag, in this order unless the order moves the binding after
// the field or the request before it.
struct Writes {
  enum Order { kBindingFirst, kFieldFirst, kRequestFirst } order = kBindingFirst;
  unsigned marker = 0;
  bool secondary = false;
};
inline constexpr Writes kApplied{};
inline constexpr Writes kSecondary{Writes::kBindingFirst, 0, true};

struct Field {
  Family family;
  Item item;
  Value value;
  Guard guard = kOpen;
  Writes writes = kApplied;
};
// One tunnel handler: the row rule of its family, then the get or the set.
// An instance or row outside its table is refused: -1, nothing written,
// the value untouched. Otherwise 0.
int field(const Field &f, int set, void *v, const int *path);

}  // namespace ipsec

// One exported tunnel handler over a table row of ipsec::Field.
#define TR_IPSEC_FIELD(name, ...)                         \
  TR_EXPORT int name(int set, void *v, int *path) {       \
    static constexpr ::ipsec::Field kField{__VA_ARGS__};  \
    return ::ipsec::field(kField, set, v, path);          \
  }
