// icksum: 16-bit ones' complement sum (end-around carry) over little-endian
// 16-bit words; an odd trailing byte counts as the low byte of a last word.
#include <cstdint>

#pragma GCC visibility push(default)
#include "platutil.h"
#pragma GCC visibility pop

namespace {
uint32_t fold(uint32_t sum) {
  while (sum > 0xFFFFu) sum = (sum & 0xFFFFu) + (sum >> 16);
  return sum;
}
}  // namespace

extern "C" unsigned short icksum(int init, const void *buf, int len) {
  uint32_t sum = fold(static_cast<uint32_t>(init));
  if (buf == nullptr || len <= 0) return static_cast<unsigned short>(sum);
  const auto *p = static_cast<const uint8_t *>(buf);
  int i = 0;
  for (; i + 1 < len; i += 2) {
    sum += static_cast<uint32_t>(p[i]) | (static_cast<uint32_t>(p[i + 1]) << 8);
    sum = fold(sum);
  }
  if (i < len) sum = fold(sum + p[i]);
  return static_cast<unsigned short>(sum);
}
