// Conversions between the ACS's texts and the values the store keeps:
// IPv4 and MAC values, numbers, enumeration tables and clamps.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kit {

// An IPv4 value: four bytes in address order.
struct Ipv4 {
  std::array<std::uint8_t, 4> b{};
  bool zero() const { return b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0; }
  bool operator==(const Ipv4 &) const = default;
};

// A MAC value: six bytes, byte 0 first.
struct Mac {
  std::array<std::uint8_t, 6> b{};
  bool zero() const {
    for (auto x : b)
      if (x) return false;
    return true;
  }
  bool operator==(const Mac &) const = default;
};

// Lenient dotted parse: the text (cut to max_len characters) is split at
// dots, runs of dots counting as one; part i gives byte i as atoi reads it,
// keeping its low eight bits; missing bytes are 0, parts past the fourth are
// ignored. Returns the number of parts found (0 for an empty text or dots only).
int parse_ipv4_lenient(std::string_view text, Ipv4 &out, std::size_t max_len = 4095);
Ipv4 ipv4_lenient(std::string_view text, std::size_t max_len = 4095);
// Strict parse, as inet_pton reads an address: exactly four decimal parts
// of 0 to 255, none with a leading zero ("10.0.0.01" is refused); anything
// else, the empty text included, is nullopt.
std::optional<Ipv4> parse_ipv4_strict(std::string_view text);
// Strict parse where a rejected text stores 0.0.0.0.
inline Ipv4 ipv4_strict_or_zero(std::string_view text) { return parse_ipv4_strict(text).value_or(Ipv4{}); }
// "%u.%u.%u.%u"
std::string format_ipv4(const Ipv4 &ip);

// MAC parse: the text is split at ":" as strtok does (runs of colons are one
// separator, colons at either end give no part); part i gives byte i as a
// base-16 strtol reads it (leading blanks, one sign, an optional 0x prefix,
// then hex digits; no digits give 0), parsed wide and cut to its low eight
// bits. Missing bytes are 0, parts past the sixth are ignored. Returns the
// number of parts found (at most 6).
int parse_mac(std::string_view text, Mac &out);
Mac mac_of(std::string_view text);
// "%02X:%02X:%02X:%02X:%02X:%02X"
std::string format_mac(const Mac &mac);

// atoi/atol as the C library reads them (leading blanks, one sign, digits),
// parsed wide and saturated instead of overflowing.
long long parse_ll(std::string_view text);
int parse_int(std::string_view text);  // parse_ll clamped to the int range
inline int clamp(long long v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : static_cast<int>(v); }

// Copies text into a fixed field of size n (n - 1 characters and a NUL).
void copy_field(char *dst, std::size_t n, std::string_view text);

// Enumeration tables: one row per accepted text; aliases are rows that share
// a code. The first row of a code gives its display text.
struct EnumRow {
  const char *text;
  int code;
};
using EnumTable = std::span<const EnumRow>;
std::optional<int> enum_code(EnumTable t, std::string_view text);
// Case-insensitive variant, for the tables that accept any letter case.
std::optional<int> enum_code_nocase(EnumTable t, std::string_view text);
// The display text of a code, or fallback when the table has none.
const char *enum_text(EnumTable t, int code, const char *fallback = "");

}  // namespace kit

namespace kit {
// A number as "%d" reads it (leading blanks, one sign, then at least one
// digit), parsed wide and clamped to the int range; nullopt when no digit
// follows.
std::optional<int> scan_int(std::string_view text);
// The same from position i of a longer text, as one "%d" of a scan: on
// success i moves past the number.
std::optional<int> scan_int(std::string_view text, std::size_t &i);
}  // namespace kit

namespace kit {
// MAC parse of the plain form: split at ":" as parse_mac does; part i gives
// byte i from its leading hexadecimal digits only (either case; no blank,
// sign or 0x prefix; no digits give 0), keeping the low eight bits.
int parse_mac_hex_digits(std::string_view text, Mac &out);
// "%X:%X:%X:%X:%X:%X": upper case without leading zeros.
std::string format_mac_short(const Mac &mac);
}  // namespace kit
