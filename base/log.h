// The log gate: every diagnostic message of the library passes through it.
// Messages go to the platform logger at level 4, only when log_module is 0
// or 8 and def_level is 4 or more.
#pragma once
#include "platform/util/platutil.h"

namespace kit {
inline constexpr int kLogLevel = 4;
bool log_open();
}  // namespace kit

// TR_LOG_AT(file, func, fmt, ...): logs under a fixed source and function
// name, for shared code that reports on behalf of its caller.
#define TR_LOG_AT(file, func, ...)                                                      \
  do {                                                                                  \
    if (::kit::log_open()) ::logger(::kit::kLogLevel, file, __LINE__, func, __VA_ARGS__); \
  } while (0)
// TR_LOG_AS(file, fmt, ...): logs under a fixed source name.
#define TR_LOG_AS(file, ...) TR_LOG_AT(file, __func__, __VA_ARGS__)
// TR_LOG(fmt, ...): logs under this source file's name, without its path.
#define TR_LOG(...) TR_LOG_AS(__FILE_NAME__, __VA_ARGS__)
// TR_LOG_LINE(file, line, func, fmt, ...): logs under a fixed source, line
// and function, for messages whose origin the router's log readers know.
#define TR_LOG_LINE(file, line, func, ...)                                          \
  do {                                                                              \
    if (::kit::log_open()) ::logger(::kit::kLogLevel, file, line, func, __VA_ARGS__); \
  } while (0)
