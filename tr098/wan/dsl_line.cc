/*
 * Turns DSL items into handler answers: dsl_number_item fetches a text and passes it to
 * dsl_number, and dsl_pair adds two such results.
 */
#include "tr098/wan/dsl_line.h"

#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace wan {

int dsl_number(std::string_view text) { return text == "N/A" ? 0 : kit::parse_int(text); }

int dsl_number_item(unsigned csid, int len) {
  char text[kDslNumberLen] = {};
  // Keeps a larger len from overrunning the buffer.
  if (len > kDslNumberLen) len = kDslNumberLen;
  kit::shared().get_text(csid, text, len, tr::code::kValue);
  return dsl_number(text);
}

std::uint32_t dsl_pair(unsigned a, unsigned b) {
  // Casting before adding makes a large sum wrap modulo 2^32 instead of overflowing a signed int.
  return static_cast<std::uint32_t>(dsl_number_item(a)) + static_cast<std::uint32_t>(dsl_number_item(b));
}

int dsl_code_text(int set, void *v, unsigned csid, kit::EnumTable table) {
  if (set) return tr::kFail;
  if (const char *t = kit::enum_text(table, kit::shared().get_int(csid), nullptr)) kit::val::put_text(v, t);
  return tr::kOk;
}

}  // namespace wan
