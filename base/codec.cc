#include "base/codec.h"

#include <arpa/inet.h>
#include <strings.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

namespace kit {

long long parse_ll(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  unsigned long long v = 0;
  constexpr unsigned long long kMax = static_cast<unsigned long long>(LLONG_MAX);
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
    // Saturate at kMax + 1 (LLONG_MIN's magnitude); the sign is applied below.
    if (v > (kMax + 1) / 10) {
      v = kMax + 1;
      continue;
    }
    v = v * 10 + static_cast<unsigned>(s[i] - '0');
    if (v > kMax + 1) v = kMax + 1;
  }
  if (neg) return v > kMax ? LLONG_MIN : -static_cast<long long>(v);
  return v > kMax ? LLONG_MAX : static_cast<long long>(v);
}

int parse_int(std::string_view s) { return clamp(parse_ll(s), INT_MIN, INT_MAX); }

namespace {
// Splits text at sep as strtok does (runs of separators are one, separators
// at either end give no part) and gives part i to byte i through part_value,
// which answers the part's low eight bits. Bytes without a part are 0; parts
// past the last byte are ignored. Returns the number of parts found.
template <std::size_t N, typename PartValue>
int split_bytes(std::string_view text, char sep, std::array<std::uint8_t, N> &out, PartValue part_value) {
  out = {};
  int parts = 0;
  std::size_t i = 0;
  while (i < text.size() && static_cast<std::size_t>(parts) < N) {
    if (text[i] == sep) {
      ++i;
      continue;
    }
    std::size_t end = text.find(sep, i);
    if (end == std::string_view::npos) end = text.size();
    out[static_cast<std::size_t>(parts++)] = part_value(text.substr(i, end - i));
    i = end;
  }
  return parts;
}
}  // namespace

int parse_ipv4_lenient(std::string_view text, Ipv4 &out, std::size_t max_len) {
  return split_bytes(text.substr(0, max_len), '.', out.b, [](std::string_view part) {
    // Low eight bits of the part's number, taken without signed overflow.
    return static_cast<std::uint8_t>(static_cast<unsigned long long>(parse_ll(part)) & 0xffu);
  });
}

Ipv4 ipv4_lenient(std::string_view text, std::size_t max_len) {
  Ipv4 ip;
  parse_ipv4_lenient(text, ip, max_len);
  return ip;
}

std::optional<Ipv4> parse_ipv4_strict(std::string_view text) {
  char buf[INET_ADDRSTRLEN];
  // A NUL inside would end the text early for inet_pton: "1.2.3.4\0junk" is no address.
  if (text.empty() || text.size() >= sizeof buf || text.find('\0') != std::string_view::npos) return std::nullopt;
  std::memcpy(buf, text.data(), text.size());
  buf[text.size()] = '\0';
  Ipv4 ip;
  if (inet_pton(AF_INET, buf, ip.b.data()) != 1) return std::nullopt;
  return ip;
}

std::string format_ipv4(const Ipv4 &ip) {
  char buf[16];
  snprintf(buf, sizeof buf, "%u.%u.%u.%u", ip.b[0], ip.b[1], ip.b[2], ip.b[3]);
  return buf;
}

namespace {
// A base-16 number as strtol reads it, parsed wide and saturated.
long long parse_hex_ll(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
      std::isxdigit(static_cast<unsigned char>(s[i + 2])))
    i += 2;
  constexpr unsigned long long kLimit = static_cast<unsigned long long>(LLONG_MAX) + 1;
  unsigned long long v = 0;
  for (; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++i) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    unsigned d = static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10);
    v = v > (kLimit - d) / 16 ? kLimit : v * 16 + d;
  }
  if (neg) return v >= kLimit ? LLONG_MIN : -static_cast<long long>(v);
  return v >= kLimit ? LLONG_MAX : static_cast<long long>(v);
}
}  // namespace

int parse_mac(std::string_view text, Mac &out) {
  return split_bytes(text, ':', out.b, [](std::string_view part) {
    return static_cast<std::uint8_t>(static_cast<unsigned long long>(parse_hex_ll(part)) & 0xffu);
  });
}

Mac mac_of(std::string_view text) {
  Mac m;
  parse_mac(text, m);
  return m;
}

std::string format_mac(const Mac &m) {
  char buf[18];
  snprintf(buf, sizeof buf, "%02X:%02X:%02X:%02X:%02X:%02X", m.b[0], m.b[1], m.b[2], m.b[3], m.b[4], m.b[5]);
  return buf;
}

void copy_field(char *dst, std::size_t n, std::string_view text) {
  if (n == 0) return;
  std::size_t k = text.size() < n - 1 ? text.size() : n - 1;
  if (k) std::memmove(dst, text.data(), k);
  dst[k] = '\0';
}

std::optional<int> enum_code(EnumTable t, std::string_view text) {
  for (const auto &r : t)
    if (text == r.text) return r.code;
  return std::nullopt;
}

std::optional<int> enum_code_nocase(EnumTable t, std::string_view text) {
  for (const auto &r : t)
    if (std::strlen(r.text) == text.size() && strncasecmp(r.text, text.data(), text.size()) == 0) return r.code;
  return std::nullopt;
}

const char *enum_text(EnumTable t, int code, const char *fallback) {
  for (const auto &r : t)
    if (r.code == code) return r.text;
  return fallback;
}

}  // namespace kit

namespace kit {

std::optional<int> scan_int(std::string_view s, std::size_t &i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  std::size_t b = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  return parse_int(s.substr(b, i - b));
}

std::optional<int> scan_int(std::string_view s) {
  std::size_t i = 0;
  return scan_int(s, i);
}

}  // namespace kit

namespace kit {

int parse_mac_hex_digits(std::string_view text, Mac &out) {
  return split_bytes(text, ':', out.b, [](std::string_view part) {
    // Only the low eight bits are kept, so the sum may wrap as it goes.
    std::uint8_t v = 0;
    for (char c : part) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) break;
      char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      v = static_cast<std::uint8_t>(v * 16u + static_cast<unsigned>(l <= '9' ? l - '0' : l - 'a' + 10));
    }
    return v;
  });
}

std::string format_mac_short(const Mac &m) {
  char buf[18];
  snprintf(buf, sizeof buf, "%X:%X:%X:%X:%X:%X", m.b[0], m.b[1], m.b[2], m.b[3], m.b[4], m.b[5]);
  return buf;
}

}  // namespace kit
