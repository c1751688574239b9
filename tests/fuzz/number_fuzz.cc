// The wide number parse reads as the C library's strtoll in base 10 does,
// saturating where it reports a range error; the int parse is its clamp.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  long long v = kit::parse_ll(text);
  // strtoll stops at the first NUL, where the parse stops too (not a digit).
  std::string c(text.substr(0, text.find('\0')));
  errno = 0;
  long long ref = std::strtoll(c.c_str(), nullptr, 10);
  if (v != ref) std::abort();
  int i = kit::parse_int(text);
  if (i != (v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v)) std::abort();
  return 0;
}
