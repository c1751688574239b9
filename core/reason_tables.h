// Call-end reason tables: slot = code; an empty slot reads as an empty text.
#pragma once
#include <cstddef>
#include "tr069/tr069.h"

extern "C" {
extern char err_reason[1508][60];
extern char verbose_err_reason1[140][65];
extern char verbose_err_reason2[224][65];
extern char verbose_err_reason3[2507][65];
extern char verbose_err_reason6[113][65];
extern char verbose_err_reason7[33][65];
extern char verbose_err_reason8[18][65];
void load_error_code();
}

namespace core {
// The text of a code in a reason table; a code outside the table is empty.
template <std::size_t Slots, std::size_t Width>
const char *reason_text(const char (&table)[Slots][Width], int code) {
  return code >= 0 && static_cast<std::size_t>(code) < Slots ? table[code] : "";
}
}  // namespace core
