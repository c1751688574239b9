/*
 * Converts between lines of seed text, each a CSID, a type word and a value, and items that hold
 * the CSID, a storage code and raw bytes. parse_seed splits a line and passes the value to encode,
 * which sets the bytes and the code together. seed_line goes the other way: natural_type picks a
 * type from the code and bytes, and format prints the value in it. The functions share no changing
 * state, and parsing reports failure by returning false, with a message where the caller passes
 * err.
 */
#include "seed.h"

#include <cstdio>
#include <cstring>

namespace tibrax {

namespace {

constexpr int kCodeInt = 0;
constexpr int kCodeRaw = 1;
constexpr int kCodeText = 4;
constexpr int kCodeMac = 0x80;

// Accepts hexadecimal digits for either base; parse_digits then refuses a digit that is too large
// for the base in use.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Text that a "text" line can carry: one NUL, at the end, and no line end.
bool is_line_text(const Item &it) {
  const auto &v = it.value;
  if (v.empty() || v.back() != 0) return false;
  // Stops before the last byte, which is the closing NUL. A line end inside the text would split
  // it into two lines when read back.
  for (size_t i = 0; i + 1 < v.size(); ++i)
    if (v[i] == 0 || v[i] == '\n') return false;
  return true;
}

// Parses digits of s from pos in base 10 or 16 into a value that must not
// exceed max.
bool parse_digits(const std::string &s, size_t pos, int base, uint64_t max, uint64_t &out) {
  // An empty run of digits is an error and not zero.
  if (pos >= s.size()) return false;
  uint64_t v = 0;
  for (size_t i = pos; i < s.size(); ++i) {
    const int d = hex_digit(s[i]);
    if (d < 0 || d >= base) return false;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    // Checking after each digit keeps v at or below max before the next multiplication. As the
    // largest max used is 0xFFFFFFFF, the 64-bit v cannot overflow however many digits follow.
    if (v > max) return false;
  }
  out = v;
  return true;
}

}  // namespace

// Takes decimal, or hexadecimal of at most eight digits after 0x, which is where the limit of 10
// characters comes from. A bare "0x" goes to the decimal branch and fails at the 'x'. On failure
// out is left unchanged.
bool parse_csid(const std::string &s, uint32_t &out) {
  uint64_t v = 0;
  bool ok;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    ok = s.size() <= 10 && parse_digits(s, 2, 16, 0xFFFFFFFFull, v);
  else
    ok = parse_digits(s, 0, 10, 0xFFFFFFFFull, v);
  if (ok) out = static_cast<uint32_t>(v);
  return ok;
}

// Accepts both the signed and the unsigned 32-bit range, from -2147483648 to 4294967295, and keeps
// the bit pattern: "4294967295" and "-1" both give -1. The negation is done on an unsigned value,
// where wrapping is defined even for the lowest number.
bool parse_decimal(const std::string &s, int32_t &out) {
  const bool neg = !s.empty() && s[0] == '-';
  uint64_t v = 0;
  if (!parse_digits(s, neg ? 1 : 0, 10, neg ? 0x80000000ull : 0xFFFFFFFFull, v)) return false;
  const uint32_t u = neg ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  std::memcpy(&out, &u, sizeof out);
  return true;
}

bool parse_type(const std::string &s, Type &out) {
  static const struct {
    const char *name;
    Type t;
  } types[] = {{"int", Type::int_}, {"text", Type::text}, {"ipv4", Type::ipv4}, {"mac", Type::mac}, {"hex", Type::hex}};
  for (const auto &e : types)
    if (s == e.name) {
      out = e.t;
      return true;
    }
  return false;
}

const char *type_name(Type t) {
  switch (t) {
    case Type::int_: return "int";
    case Type::text: return "text";
    case Type::ipv4: return "ipv4";
    case Type::mac: return "mac";
    case Type::hex: return "hex";
  }
  return "?";
}

// Fills in the bytes and the code but leaves the CSID alone. On failure the value is empty, the
// code is unchanged and err says why.
bool encode(Type t, const std::string &value, Item &out, std::string &err) {
  out.value.clear();
  switch (t) {
    case Type::int_: {
      int32_t v = 0;
      uint64_t hv = 0;
      // Hexadecimal also sets the bit pattern, so "0xFFFFFFFF" gives -1. When this branch fails,
      // the text falls through to parse_decimal, which refuses the 'x'.
      if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X') &&
          parse_digits(value, 2, 16, 0xFFFFFFFFull, hv)) {
        const uint32_t u = static_cast<uint32_t>(hv);
        std::memcpy(&v, &u, sizeof v);
      } else if (!parse_decimal(value, v)) {
        err = "bad int value '" + value + "'";
        return false;
      }
      out.value.resize(sizeof v);
      // The number is stored in the byte order of the machine, and format reads it back the same
      // way.
      std::memcpy(out.value.data(), &v, sizeof v);
      out.code = kCodeInt;
      return true;
    }
    case Type::text:
      if (value.find('\0') != std::string::npos) {
        err = "text value holds a NUL";
        return false;
      }
      out.value.assign(value.begin(), value.end());
      // The closing NUL is part of the stored value, so an empty text takes one byte.
      out.value.push_back(0);
      out.code = kCodeText;
      return true;
    case Type::ipv4: {
      size_t pos = 0;
      for (int part = 0; part < 4; ++part) {
        // The last part runs to the end of the string, so in "1.2.3.4.5" it is "4.5", which fails
        // at the dot.
        const size_t end = part < 3 ? value.find('.', pos) : value.size();
        uint64_t v = 0;
        // The test for a missing dot has to come first, because the length is computed from end.
        if (end == std::string::npos || end - pos > 3 || !parse_digits(value.substr(pos, end - pos), 0, 10, 255, v)) {
          err = "bad ipv4 value '" + value + "'";
          out.value.clear();
          return false;
        }
        out.value.push_back(static_cast<uint8_t>(v));
        pos = end + 1;
      }
      out.code = kCodeRaw;
      return true;
    }
    case Type::mac: {
      size_t pos = 0;
      for (int part = 0; part < 6; ++part) {
        const size_t end = part < 5 ? value.find(':', pos) : value.size();
        uint64_t v = 0;
        // Each part may have one or two digits, so "0:1:a:b:c:d" is accepted.
        if (end == std::string::npos || end - pos > 2 || !parse_digits(value.substr(pos, end - pos), 0, 16, 255, v)) {
          err = "bad mac value '" + value + "'";
          out.value.clear();
          return false;
        }
        out.value.push_back(static_cast<uint8_t>(v));
        pos = end + 1;
      }
      out.code = kCodeMac;
      return true;
    }
    case Type::hex:
      if (value.size() % 2 != 0) {
        err = "bad hex value '" + value + "': odd number of digits";
        return false;
      }
      // An empty string passes through without a single step and gives a valid item with no bytes.
      for (size_t i = 0; i < value.size(); i += 2) {
        const int hi = hex_digit(value[i]), lo = hex_digit(value[i + 1]);
        if (hi < 0 || lo < 0) {
          err = "bad hex value '" + value + "'";
          out.value.clear();
          return false;
        }
        out.value.push_back(static_cast<uint8_t>(hi << 4 | lo));
      }
      out.code = kCodeRaw;
      return true;
  }
  err = "unknown type";
  return false;
}

Type natural_type(const Item &it) {
  const size_t n = it.value.size();
  if (it.code == kCodeInt && n == 4) return Type::int_;
  if (it.code == kCodeText && is_line_text(it)) return Type::text;
  if (it.code == kCodeMac && n == 6) return Type::mac;
  if (it.code == kCodeRaw) return n == 4 ? Type::ipv4 : Type::hex;
  // Codes that no seed type writes: keep the bytes.
  if (n == 4) return Type::int_;
  if (is_line_text(it)) return Type::text;
  return Type::hex;
}

// Returns false and leaves out unchanged when the length does not fit an int, ipv4 or mac value.
// Text is cut at the first NUL, or at the end if there is none.
bool format(const Item &it, Type t, std::string &out) {
  const auto &v = it.value;
  char buf[32];
  switch (t) {
    case Type::int_: {
      if (v.size() != 4) return false;
      int32_t x;
      std::memcpy(&x, v.data(), sizeof x);
      std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(x));
      out = buf;
      return true;
    }
    case Type::text: {
      size_t n = 0;
      while (n < v.size() && v[n] != 0) ++n;
      out.assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
      return true;
    }
    case Type::ipv4:
      if (v.size() != 4) return false;
      std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", v[0], v[1], v[2], v[3]);
      out = buf;
      return true;
    case Type::mac:
      if (v.size() != 6) return false;
      std::snprintf(buf, sizeof buf, "%02x:%02x:%02x:%02x:%02x:%02x", v[0], v[1], v[2], v[3], v[4], v[5]);
      out = buf;
      return true;
    case Type::hex: {
      static constexpr char digits[] = "0123456789abcdef";
      out.clear();
      for (uint8_t b : v) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
      }
      return true;
    }
  }
  return false;
}

// Adds to out without clearing it, so after an error the items from the lines before the bad one
// are still there. Blank lines and comments are skipped but counted in the line numbers.
bool parse_seed(std::istream &in, const std::string &name, std::vector<Item> &out, std::string &err) {
  std::string line;
  int lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    const auto fail = [&](const std::string &why) {
      err = name + ":" + std::to_string(lineno) + ": " + why;
      return false;
    };
    size_t pos = 0;
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    if (pos == line.size() || line[pos] == '#') continue;

    size_t end = pos;
    while (end < line.size() && !is_blank(line[end])) ++end;
    const std::string csid_s = line.substr(pos, end - pos);
    pos = end;
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    end = pos;
    while (end < line.size() && !is_blank(line[end])) ++end;
    const std::string type_s = line.substr(pos, end - pos);

    Item it;
    if (!parse_csid(csid_s, it.csid)) return fail("malformed CSID '" + csid_s + "'");
    if (type_s.empty()) return fail("missing type");
    Type t;
    if (!parse_type(type_s, t)) return fail("unknown type '" + type_s + "'");

    // The text value is the rest of the line after one blank; other values
    // are one word, optionally followed by a comment.
    std::string value;
    if (t == Type::text) {
      // Exactly one blank is skipped, so further blanks and any '#' belong to the text: two blanks
      // before "a #b" give " a #b". A line that ends after the type gives an empty text.
      if (end < line.size()) value = line.substr(end + 1);
    } else {
      pos = end;
      while (pos < line.size() && is_blank(line[pos])) ++pos;
      end = pos;
      while (end < line.size() && !is_blank(line[end])) ++end;
      value = line.substr(pos, end - pos);
      size_t rest = end;
      while (rest < line.size() && is_blank(line[rest])) ++rest;
      if (rest < line.size() && line[rest] != '#') return fail("unexpected text after the value");
      // Only hex may lack a value, which gives an item with no bytes.
      if (value.empty() && t != Type::hex) return fail("missing value");
    }
    std::string why;
    if (!encode(t, value, it, why)) return fail(why);
    out.push_back(std::move(it));
  }
  // The loop ends in the same way at the end of the input and on a failed read; bad() tells them
  // apart.
  if (in.bad()) {
    err = name + ": read error";
    return false;
  }
  return true;
}

std::string seed_line(const Item &it) {
  const Type t = natural_type(it);
  std::string value;
  // The result needs no check: natural_type chooses int or ipv4 only for four bytes and mac only
  // for six, the lengths that format requires.
  format(it, t, value);
  char head[16];
  std::snprintf(head, sizeof head, "0x%08x", static_cast<unsigned>(it.csid));
  return std::string(head) + ' ' + type_name(t) + ' ' + value;
}

}  // namespace tibrax
