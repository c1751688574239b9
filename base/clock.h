// The current time. TR069_CLOCK (seconds since the epoch) fixes it for the
// tests; the router never sets it.
#pragma once
#include <cstdlib>
#include <ctime>

#include "base/codec.h"

namespace kit {

inline std::time_t now() {
  if (const char *fixed = std::getenv("TR069_CLOCK"); fixed && *fixed)
    return static_cast<std::time_t>(parse_ll(fixed));
  return std::time(nullptr);
}

}  // namespace kit
