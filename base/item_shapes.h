// Handler shapes over one store item: a get answers the item, a set stores
// the value and then raises the feature's flags in order. Every shape
// returns 0 whatever the store answers, and reads and writes the item with
// the one value type code it is given.
#pragma once
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "base/codec.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace kit {

// The longest dotted address text taken from the ACS.
inline constexpr std::size_t kDottedChars = 19;
// No cut: the parse sees the whole ACS text.
inline constexpr std::size_t kWholeText = tr::kTextLimit - 1;

// "0"-or-1 switch texts: only "0" is off; a get answers "1" or "0".
inline int switch_code(std::string_view text) { return text == "0" ? 0 : 1; }
inline const char *switch_text(int v) { return v ? "1" : "0"; }
inline constexpr std::size_t kSwitchBuffer = 3;

// The ACS text cut to a work field of field bytes, its NUL counted: at most
// field - 1 characters. Fields are always given with the NUL counted.
inline std::string_view cut(std::string_view text, std::size_t field) {
  return text.substr(0, field ? field - 1 : 0);
}

// A run-time write that follows a set: value into csid with code.
struct Flag {
  unsigned csid;
  int value = 1;
  int code = tr::code::kRaw;
};
// The writes that follow a set, in order: a value that a function may return.
class Flags {
 public:
  static constexpr std::size_t kMax = 4;
  constexpr Flags() = default;
  // More than kMax writes is a programming fault: it fails to compile in a
  // constant and traps at run time rather than dropping a flag.
  constexpr Flags(std::initializer_list<Flag> list) {
    if (list.size() > kMax) __builtin_trap();
    for (const auto &f : list) f_[n_++] = f;
  }
  const Flag *begin() const { return f_.data(); }
  const Flag *end() const { return f_.data() + n_; }

 private:
  std::array<Flag, kMax> f_{};
  std::size_t n_ = 0;
};

inline void raise(const Store &s, const Flags &flags) {
  for (const auto &f : flags) s.put_int(f.csid, f.value, f.code);
}

namespace item {

// The value type codes of an item: one for both ways, or a read code and a
// write code where the get and the set pass different ones.
struct Codes {
  int read, write;
  constexpr Codes(int code) : read(code), write(code) {}
  constexpr Codes(int read_code, int write_code) : read(read_code), write(write_code) {}
};

// The common pair of the vendor settings: reads with code 1, writes with code 0.
inline constexpr Codes kValueRaw{tr::code::kValue, tr::code::kRaw};

// A 4-byte integer read into the value and written unchanged.
inline int integer(const Store &s, int set, void *v, unsigned csid, Codes code, const Flags &then) {
  if (!set) {
    s.read(csid, v, 4, code.read);
    return tr::kOk;
  }
  s.put_int(csid, val::get_int(v), code.write);
  raise(s, then);
  return tr::kOk;
}

// The same, but a get answers what a zeroed value holds when the item
// cannot be read (0 rather than the value left as it was).
inline int zeroed_integer(const Store &s, int set, void *v, unsigned csid, Codes code, const Flags &then) {
  if (!set) {
    val::put_int(v, s.get_int(csid, code.read, 0));
    return tr::kOk;
  }
  return integer(s, set, v, csid, code, then);
}

// A read-only 4-byte integer: a get reads the item into the value (an item
// that cannot be read leaves it untouched); a set fails and stores nothing.
inline int read_only_integer(const Store &s, int set, void *v, unsigned csid, int code = tr::code::kValue) {
  if (set) return tr::kFail;
  s.read(csid, v, 4, code);
  return tr::kOk;
}
// The same, but an item that cannot be read answers 0.
inline int read_only_zeroed(const Store &s, int set, void *v, unsigned csid, int code = tr::code::kValue) {
  if (set) return tr::kFail;
  val::put_int(v, s.get_int(csid, code, 0));
  return tr::kOk;
}

// A text kept in a buffer of size bytes, written with its NUL; a secret
// answers the empty text.
inline int text(const Store &s, int set, void *v, unsigned csid, int size, Codes code, const Flags &then,
                bool secret = false) {
  char buf[4096];
  if (size > static_cast<int>(sizeof buf)) size = sizeof buf;
  if (!set) {
    if (secret) buf[0] = '\0';
    else s.get_text(csid, buf, size, code.read);
    val::put_text(v, buf);
    return tr::kOk;
  }
  copy_field(buf, static_cast<std::size_t>(size), val::text(v));
  s.put_text(csid, buf, code.write);
  raise(s, then);
  return tr::kOk;
}
inline int secret(const Store &s, int set, void *v, unsigned csid, int size, Codes code, const Flags &then) {
  return text(s, set, v, csid, size, code, then, true);
}

// An IPv4 value exchanged as "%u.%u.%u.%u", set by the lenient dotted parse
// of at most max_len characters.
inline int ipv4(const Store &s, int set, void *v, unsigned csid, Codes code, const Flags &then,
                std::size_t max_len = kDottedChars) {
  if (!set) {
    val::put_text(v, format_ipv4(s.get_ipv4(csid, code.read)));
    return tr::kOk;
  }
  s.put_ipv4(csid, ipv4_lenient(val::text(v), max_len), code.write);
  raise(s, then);
  return tr::kOk;
}

// A "0"-or-1 switch kept as an integer; the set text is first cut to a
// 3-byte buffer.
inline int on_off(const Store &s, int set, void *v, unsigned csid, int code, const Flags &then) {
  if (!set) {
    val::put_text(v, switch_text(s.get_int(csid, code, 0)));
    return tr::kOk;
  }
  s.put_int(csid, switch_code(cut(val::text(v), kSwitchBuffer)), code);
  raise(s, then);
  return tr::kOk;
}

// An enumeration kept as its code, with the choices a table makes: what a
// set text outside the table does (stores a default code, writes back the
// code the item held, or stores nothing), what a stored code without a text
// answers (a fixed text, or the value left untouched), and what a get reads
// for an item the store does not deliver.
struct Enumeration {
  EnumTable table;
  std::size_t field;                           // the work field a set text is cut to, NUL included
  std::optional<int> fallback = std::nullopt;  // code of an unmatched text
  const char *other = nullptr;                 // answer for a code without a text; none: value untouched
  bool keep_held = true;                       // no fallback: write back the held code (read with code 1, 0 when unset), or store nothing
  int unset = 0;                               // the code a get reads for an absent item (a code 2 read gives the store's -1)
};

// A get answers the text of the stored code; a set stores the text's code
// as the table chooses, then raises the flags. Returns 0.
inline int enumeration(const Store &s, int set, void *v, unsigned csid, const Enumeration &e, Codes code,
                       const Flags &then) {
  if (!set) {
    if (const char *t = enum_text(e.table, s.get_int(csid, code.read, e.unset), e.other)) val::put_text(v, t);
    return tr::kOk;
  }
  std::optional<int> c = enum_code(e.table, cut(val::text(v), e.field));
  if (!c) c = e.fallback;
  if (!c && e.keep_held) c = s.get_int(csid, tr::code::kValue, 0);
  if (c) s.put_int(csid, *c, code.write);
  raise(s, then);
  return tr::kOk;
}

// An enumeration where a get of a code without a text (an unset item
// included) leaves the value untouched, and a set of a text outside the
// table stores no code but still raises the flags.
inline int enumerated(const Store &s, int set, void *v, unsigned csid, EnumTable table, std::size_t buf_size,
                      int read_code, int write_code, const Flags &then) {
  return enumeration(s, set, v, csid, {table, buf_size, std::nullopt, nullptr, false, -1}, {read_code, write_code},
                     then);
}

// An enumeration where every text has a code: a text outside the table
// stores the table's default code, and a code without a text (an unset item
// included) answers the empty text.
struct Choice {
  EnumTable table;
  std::size_t field;
  int fallback;
};
inline int choice(const Store &s, int set, void *v, unsigned csid, const Choice &c, Codes code, const Flags &then) {
  return enumeration(s, set, v, csid, {c.table, c.field, c.fallback, "", false, -1}, code, then);
}

// An integer item picked from items by a selector. A selector outside the
// list picks none: a get answers 0 and a set only raises the flags.
inline int selected(const Store &s, int set, void *v, std::span<const unsigned> items, int sel, int code, const Flags &then) {
  bool known = sel >= 0 && static_cast<std::size_t>(sel) < items.size();
  if (!set) {
    if (known) s.read(items[static_cast<std::size_t>(sel)], v, 4, code);
    else val::put_int(v, 0);
    return tr::kOk;
  }
  if (known) s.put_int(items[static_cast<std::size_t>(sel)], val::get_int(v), code);
  raise(s, then);
  return tr::kOk;
}

}  // namespace item
}  // namespace kit
