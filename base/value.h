// Answering the agent and reading what it sends: the value is a 32-bit
// integer or a text buffer of the house limit (4,096 bytes with the NUL).
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

#include "tr069/tr069.h"

namespace kit::val {

inline int get_int(const void *v) {
  int x;
  std::memcpy(&x, v, sizeof x);
  return x;
}
inline unsigned get_uint(const void *v) {
  unsigned x;
  std::memcpy(&x, v, sizeof x);
  return x;
}
inline void put_int(void *v, int x) { std::memcpy(v, &x, sizeof x); }
inline void put_uint(void *v, unsigned x) { std::memcpy(v, &x, sizeof x); }
inline void put_u16(void *v, std::uint16_t x) { std::memcpy(v, &x, sizeof x); }
inline std::uint16_t get_u16(const void *v) {
  std::uint16_t x;
  std::memcpy(&x, v, sizeof x);
  return x;
}

// The ACS text, bounded by the house limit even if the agent left no NUL.
inline std::string_view text(const void *v) {
  const char *s = static_cast<const char *>(v);
  return {s, strnlen(s, tr::kTextLimit - 1)};
}

// Writes a text answer, cut to the house limit; returns the length written.
std::size_t put_text(void *v, std::string_view s);
// Writes a formatted answer, cut to the house limit.
int put_textf(void *v, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace kit::val
