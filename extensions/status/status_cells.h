// The cell kinds of the vendor status tables, read from the store on the
// shared connection: texts, IPv4 values, numbers, and the multi-WAN flag
// that decides whether several columns read their item at all.
#pragma once
#include <optional>
#include <string>

#include "base/codec.h"
#include "base/status.h"
#include "base/store.h"
#include "extensions/wan/wan_items.h"
#include "tr069/tr069.h"

namespace status {

namespace code = tr::code;

inline constexpr int kTextRead = 256;  // a text item: 255 characters and the NUL

// The rows of a list kept at base + r - 1, for rows 1..max.
struct List {
  unsigned base;
  int max;
  unsigned at(int r) const { return base + static_cast<unsigned>(r - 1); }
};

// Lists whose bound is the next column's items.
inline constexpr int kListRows = 256;

inline kit::Store store() { return kit::shared(); }

// 1 on a multi-WAN router; read into a value preset to 0.
inline bool multi_wan() { return store().get_int(wan::kMultiWanFlag, code::kValue, 0) == 1; }

// The item read with length 256 and code 4, answered unchanged.
inline std::string text(unsigned csid, int len = kTextRead) { return store().text(csid, len, code::kText); }
// The same, read only on a multi-WAN router, the empty text otherwise.
inline std::string multi_wan_text(unsigned csid) { return multi_wan() ? text(csid) : std::string(); }

// "%u.%u.%u.%u" of the item read as 4 bytes with code 1.
inline std::string ipv4(unsigned csid) { return kit::format_ipv4(store().get_ipv4(csid, code::kValue)); }
// The same, but 0.0.0.0 is the empty text.
inline std::string ipv4_or_empty(unsigned csid) {
  const kit::Ipv4 ip = store().get_ipv4(csid, code::kValue);
  return ip.zero() ? std::string() : kit::format_ipv4(ip);
}

// A signed number read with code 2: "%d" when 0 or more, else the empty text.
inline std::string number(unsigned csid) {
  const int n = store().get_int(csid, code::kSigned, 0);
  return n >= 0 ? std::to_string(n) : std::string();
}

// The text of a code, or no text for a code the table does not name.
inline kit::Cell enum_cell(kit::EnumTable t, int c) {
  if (const char *s = kit::enum_text(t, c, nullptr)) return std::string(s);
  return std::nullopt;
}

}  // namespace status
