// The current time. A test program may define tr069_test_clock (seconds
// since the epoch, or -1 for the real clock); the agent does not, so the
// reference stays empty there and nothing outside the program can fix it.
#pragma once
#include <ctime>

extern "C" long long tr069_test_clock() __attribute__((weak, visibility("default")));

namespace kit {

inline std::time_t now() {
  if (tr069_test_clock != nullptr)
    if (long long fixed = tr069_test_clock(); fixed >= 0) return static_cast<std::time_t>(fixed);
  return std::time(nullptr);
}

}  // namespace kit

// Waits a number of seconds. A test program may define tr069_test_pause to
// take the wait in its place; the agent does not, so the real wait runs.
extern "C" void tr069_test_pause(unsigned seconds) __attribute__((weak, visibility("default")));

#include <unistd.h>

namespace kit {

inline void pause_seconds(unsigned seconds) {
  if (tr069_test_pause != nullptr) tr069_test_pause(seconds);
  else ::sleep(seconds);
}

}  // namespace kit
