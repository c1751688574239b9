#include "tr098/wan/dsl_line.h"

#include "base/store.h"
#include "tr069/tr069.h"

namespace wan {

int dsl_number(std::string_view text) { return text == "N/A" ? 0 : kit::parse_int(text); }

int dsl_number_item(unsigned csid, int len) {
  char text[kDslNumberLen] = {};
  if (len > kDslNumberLen) len = kDslNumberLen;
  kit::shared().get_text(csid, text, len, tr::code::kValue);
  return dsl_number(text);
}

std::uint32_t dsl_pair(unsigned a, unsigned b) {
  return static_cast<std::uint32_t>(dsl_number_item(a)) + static_cast<std::uint32_t>(dsl_number_item(b));
}

}  // namespace wan
