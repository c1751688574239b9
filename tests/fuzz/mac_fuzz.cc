// The MAC parse: at most six parts, and a formatted MAC reads back as itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  kit::Mac mac;
  int parts = kit::parse_mac(text, mac);
  if (parts < 0 || parts > 6) std::abort();
  auto shown = kit::format_mac(mac);
  if (shown.size() != 17 || !(kit::mac_of(shown) == mac)) std::abort();
  return 0;
}
