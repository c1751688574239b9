// vyk_derange: reversible in-place scramble. The bytes are XORed with a
// keystream derived from the key, param, a and b, so a second call with the
// same arguments restores them. The key is the setting VYK_KEY.
#include <cstdint>
#include <cstdlib>

#pragma GCC visibility push(default)
#include "platutil.h"
#pragma GCC visibility pop

namespace {

// Used when VYK_KEY is not set.
constexpr const char kDefaultVykKey[] = "Tessarine-cfg-header";

uint32_t fnv1a(uint32_t h, const void *data, size_t len) {
  const auto *p = static_cast<const uint8_t *>(data);
  for (size_t i = 0; i < len; ++i) {
    h ^= p[i];
    h *= 16777619u;
  }
  return h;
}

uint32_t mix_int(uint32_t h, int v) {
  const uint32_t u = static_cast<uint32_t>(v);
  const uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                            static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
  return fnv1a(h, bytes, sizeof bytes);
}

// xorshift32 step; the state is never 0.
uint32_t next(uint32_t &s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

}  // namespace

extern "C" void vyk_derange(void *buf, int param, int a, int b, int len) {
  if (buf == nullptr || len <= 0) return;
  const char *key = std::getenv("VYK_KEY");
  if (key == nullptr || *key == '\0') key = kDefaultVykKey;

  size_t key_len = 0;
  while (key[key_len] != '\0') ++key_len;
  uint32_t state = fnv1a(2166136261u, key, key_len);
  state = mix_int(state, param);
  state = mix_int(state, a);
  state = mix_int(state, b);
  if (state == 0) state = 0x9E3779B9u;

  auto *p = static_cast<uint8_t *>(buf);
  for (int i = 0; i < len; ++i) p[i] ^= static_cast<uint8_t>(next(state) >> 24);
}
