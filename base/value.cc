/*
 * Writes plain and formatted text answers into the agent's buffer, cut to tr::kTextLimit with the
 * NUL.
 */
#include "base/value.h"

#include <cstdarg>
#include <cstdio>

namespace kit::val {

std::size_t put_text(void *v, std::string_view s) {
  std::size_t n = s.size() < std::size_t(tr::kTextLimit - 1) ? s.size() : std::size_t(tr::kTextLimit - 1);
  char *out = static_cast<char *>(v);
  if (n) std::memmove(out, s.data(), n);
  out[n] = '\0';
  return n;
}

int put_textf(void *v, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(static_cast<char *>(v), tr::kTextLimit, fmt, ap);
  va_end(ap);
  // The count from vsnprintf is the uncut length, so it can exceed what was written.
  return n;
}

}  // namespace kit::val
