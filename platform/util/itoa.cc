// itoa: the integer as text in base 2 to 36. Base 10 is signed; other bases
// show the 32-bit pattern, as the classic itoa does.
#include <cstdint>

#pragma GCC visibility push(default)
#include "platutil.h"
#pragma GCC visibility pop

extern "C" char *itoa(int value, char *str, int base) {
  if (str == nullptr) return str;
  if (base < 2 || base > 36) {
    str[0] = '\0';
    return str;
  }
  static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  uint32_t u = static_cast<uint32_t>(value);
  char *p = str;
  if (base == 10 && value < 0) {
    *p++ = '-';
    u = 0u - u;
  }
  char tmp[33];
  int n = 0;
  do {
    tmp[n++] = digits[u % static_cast<uint32_t>(base)];
    u /= static_cast<uint32_t>(base);
  } while (u != 0);
  while (n > 0) *p++ = tmp[--n];
  *p = '\0';
  return str;
}
