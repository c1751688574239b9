// Event strings: texts of "@"-opened items composed from the event
// selection arrays, which the event selectors fill one choice at a time.
#pragma once
#include <climits>
#include <cstdint>
#include <span>

#include "base/rows.h"

namespace io {

// Managing and notifying events are instances 1 to 3: entry i - 1 of
// every selection array. Another instance is refused with -1.
inline constexpr kit::Rows kEventInstances{0, 3};
inline int event_instance(const int *path) {
  int i = kit::instance(path, 0);
  return kEventInstances.has(i) ? i : 0;
}

// One row of a composer, tried in table order for instance i:
// - kCategory opens a category when array[i - 1] is value and appends text
//   (empty for a category written only with its events);
// - kEach appends text when its category is open and array[i - 1] is value;
// - kFirst does the same for the first such row of its category only;
// - kProfile appends text, a format of the number minus one, when its
//   category is open and array[i - 1], read as a signed integer, lies in
//   1 to value.
struct Step {
  enum Kind { kCategory, kEach, kFirst, kProfile } kind;
  const std::uint32_t *array;
  std::uint32_t value;
  const char *text;
};

struct Composer {
  std::span<const Step> steps;
  // The first category that opens decides: no later row is tried.
  bool first_category_decides;
};

// The work area of a composed string.
inline constexpr std::size_t kEventStringArea = 512;

// Composes the string of instance i (1 to 3) into out, NUL-terminated.
void compose(const Composer &c, int i, char (&out)[kEventStringArea]);

// Composes and saves: the instance mark (when mark is not 0), the string
// at csid (code 4, with its NUL), then the apply flag.
void save_event_string(const Composer &c, int i, unsigned csid, unsigned mark);

}  // namespace io
