// The dotted IPv4 parses: the lenient one never reads past its text and
// keeps its part count in range; the strict one accepts exactly the texts
// that format back to themselves.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  kit::Ipv4 ip;
  int parts = kit::parse_ipv4_lenient(text, ip);
  if (parts < 0 || parts > 4) std::abort();
  // Formatting a lenient result gives a text the strict parse takes back whole.
  auto again = kit::parse_ipv4_strict(kit::format_ipv4(ip));
  if (!again || !(*again == ip)) std::abort();
  if (auto strict = kit::parse_ipv4_strict(text)) {
    if (kit::format_ipv4(*strict) != text) std::abort();
    if (!(kit::ipv4_lenient(text) == *strict)) std::abort();
  }
  return 0;
}
