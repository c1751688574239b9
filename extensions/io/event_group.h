// The event-management store group 0x3B, read by the router's event daemon:
// its apply flag, the items that several handler families reach, and the
// row bounds of its tables.
#pragma once
#include <cstdint>
#include <optional>

#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"

namespace io {

// Raised after every store write of the group.
inline constexpr unsigned kApplyEvents = 0x803B0001;
inline const kit::Flags kThenApply{{kApplyEvents}};

// The I/O management enable, which the SMS management calls the event
// management enable.
inline constexpr unsigned kEventManagementEnable = 0x3B0001;

// The column at base with the rows of table: kit::Rows::field in constant
// expressions.
constexpr kit::Rows column(unsigned base, kit::Rows table) { return {base, table.count, table.stride}; }

// The I/O rules and the SMS phone list share their rows: rule r and phone
// row r have one mark. Row 26's mark would be a cellular WAN setting.
inline constexpr kit::Rows kRuleMarks{0x201110, 25};
// Rule r's SMS phone number, phone row r's number.
inline constexpr kit::Rows kPhoneNumber = column(0x3B6000, kRuleMarks);
// Phone row r's application type and enable.
inline constexpr kit::Rows kPhoneApplication = column(0x3BB000, kRuleMarks);
inline constexpr kit::Rows kPhoneEnable = column(0x3BA000, kRuleMarks);

// Columns of the e-mail rules and the Modbus definitions (rows 1 to 256) that
// the I/O rules' e-mail and Modbus-write actions reach for their own rows.
inline constexpr unsigned kEmailServer = 0x3B6500;   // + r - 1
inline constexpr unsigned kEmailAddress = 0x3B6600;  // + r - 1
inline constexpr unsigned kModbusDeviceId = 0x3B6800;  // + r - 1
inline constexpr unsigned kModbusRegister = 0x3B6900;  // + r - 1
inline constexpr unsigned kModbusValue = 0x3B6A00;     // + r - 1

// The value an item held, 0 when unset: what an enumeration or number set
// writes back when its text names nothing.
inline int held(const kit::Store &s, unsigned csid) { return s.get_int(csid, tr::code::kValue, 0); }

// How a field of the group is exchanged. Integers read with code 1 and
// write with code 0; texts read up to 256 bytes and write with their NUL
// (code 4); enumerations keep a code (read with code 2, the empty text for
// a code without a text); sources are "ID%d" texts over an integer; IPv4
// values take the lenient dotted parse of the whole text.
struct Field {
  enum Kind { kInteger, kText, kEnum, kSource, kIpv4 } kind;
  kit::EnumTable names{};
  // The working buffer a set text is cut to.
  std::size_t width = 256;
  // The code stored for a text outside names; none: the code the item held.
  std::optional<int> unmatched{};
};
inline constexpr Field kInteger{Field::kInteger};
inline constexpr Field kText{Field::kText};
inline constexpr Field kSource{Field::kSource, {}, 36};
inline constexpr Field kIpv4{Field::kIpv4, {}, kit::kWholeText + 1};
constexpr Field enumeration(kit::EnumTable names, std::size_t width, std::optional<int> unmatched = std::nullopt) {
  return {Field::kEnum, names, width, unmatched};
}

// No instance mark.
inline constexpr unsigned kNoMark = 0;

// One field item: a get answers it; a set writes the mark (the row number
// n into mark, unless kNoMark), then the item, then the apply flag.
int field(const Field &f, int set, void *v, unsigned csid, unsigned mark = kNoMark, int n = 0);

// Row n (path element 0) of a table column; marks.base kNoMark for a table
// without marks. A row outside marks' count is refused with -1, nothing read
// or written.
int row(const Field &f, kit::Rows column, kit::Rows marks, int set, void *v, const int *path);


}  // namespace io
