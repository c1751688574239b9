// Shapes of the serial-port, virtual COM, Modbus gateway, data-logging,
// GNSS and power-control settings: configuration items on the shared
// connection, rows of the vendor lists with their instance marks, and the
// serial-port group's two apply flags.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace io {

namespace code = tr::code;

// The serial-port group's flags: 0x80420003 for data logging and the
// Modbus priority-rule enables, 0x80420001 for every other setter.
inline constexpr unsigned kSerialApply = 0x80420001;
inline constexpr unsigned kLoggingApply = 0x80420003;
inline constexpr kit::Flags kSerial{kit::Flag{kSerialApply}};
inline constexpr kit::Flags kLogging{kit::Flag{kLoggingApply}};
inline constexpr kit::Flags kNoFlag{};

// The serial port's operation mode; the Modbus gateway owns the port with code 3.
inline constexpr unsigned kOperationMode = 0x420172;
inline constexpr int kModbusMode = 3;

// Integers and enumeration codes read with code 1 and written with code 0.
inline constexpr kit::item::Codes kIntCodes = kit::item::kValueRaw;
inline constexpr kit::item::Codes kTextCodes{code::kText};
// The work field of the group's texts and enumeration texts.
inline constexpr int kWorkField = 200;

// Trusted IP access of the virtual COM and of the Modbus gateway: both
// spellings are accepted, a get answers the first.
inline constexpr kit::EnumRow kTrustedAccessNames[] = {
    {"Allow All", 1}, {"allow all", 1}, {"Specific IPs", 2}, {"specific ip", 2}};
inline constexpr kit::item::Enumeration kTrustedAccess{kTrustedAccessNames, kWorkField};

// An integer answered from a zeroed local when the item cannot be read.
inline int integer(const kit::Store &s, int set, void *v, unsigned csid, const kit::Flags &then) {
  return kit::item::zeroed_integer(s, set, v, csid, kIntCodes, then);
}

// The same, the set value clamped to lo..hi first (signed).
struct Clamp {
  int lo, hi;
};
inline int clamped(const kit::Store &s, int set, void *v, unsigned csid, Clamp c, const kit::Flags &then) {
  if (!set) return integer(s, set, v, csid, then);
  s.put_int(csid, kit::clamp(kit::val::get_int(v), c.lo, c.hi), kIntCodes.write);
  kit::raise(s, then);
  return tr::kOk;
}

// A text of a work field of size bytes, written with its NUL.
inline int text(const kit::Store &s, int set, void *v, unsigned csid, int size, const kit::Flags &then) {
  return kit::item::text(s, set, v, csid, size, kTextCodes, then);
}

// An IPv4 value; the set text is split at dots, missing parts are 0.
inline int ipv4(const kit::Store &s, int set, void *v, unsigned csid, const kit::Flags &then,
                std::size_t max_len = kit::kWholeText) {
  return kit::item::ipv4(s, set, v, csid, kIntCodes, then, max_len);
}

// An address range exchanged as "start,end": the first piece of the set
// text (split at commas) is the start, the last the end; a missing address
// is 0.0.0.0. Both items are written, start first, with code 1.
inline int range(const kit::Store &s, int set, void *v, unsigned start, unsigned end, const kit::Flags &then) {
  if (!set) {
    const std::string first = kit::format_ipv4(s.get_ipv4(start, code::kValue));
    const std::string last = kit::format_ipv4(s.get_ipv4(end, code::kValue));
    kit::val::put_textf(v, "%s,%s", first.c_str(), last.c_str());
    return tr::kOk;
  }
  const std::string_view t = kit::val::text(v);
  const std::size_t a = t.find_first_not_of(',');
  std::string_view first, last;
  if (a != std::string_view::npos) {
    first = t.substr(a, t.find(',', a) - a);
    const std::size_t z = t.find_last_not_of(',');
    const std::size_t b = t.find_last_of(',', z);
    if (b != std::string_view::npos && b > a) last = t.substr(b + 1, z - b);
  }
  s.put_ipv4(start, kit::ipv4_lenient(first), code::kValue);
  s.put_ipv4(end, kit::ipv4_lenient(last), code::kValue);
  kit::raise(s, then);
  return tr::kOk;
}

// Row n of a vendor list, element 0 of the instance path. A row outside the
// list is refused before anything is read or written: -1. A set writes the
// row's instance mark first; then the shape handles the row's item.
template <class Shape>
int row(int set, const int *path, const kit::Rows &marks, Shape &&shape) {
  const int n = kit::instance(path, 0);
  if (!marks.has(n)) return tr::kFail;
  const auto s = kit::shared();
  if (set) s.mark(marks.at(n), n);
  return shape(s, n);
}

}  // namespace io
