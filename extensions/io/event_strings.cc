/*
 * Builds the text of one event instance by walking a composer's steps over the selection arrays,
 * then stores it under the shared connection. A category step governs the event steps after it, so
 * the order of the table carries meaning.
 */
#include "extensions/io/event_strings.h"

#include <cstdio>
#include <cstring>

#include "base/store.h"
#include "extensions/io/event_group.h"

namespace io {

namespace {

// Appends text to the NUL-terminated out, cut to its size.
void append(char (&out)[kEventStringArea], const char *text) {
  std::size_t n = std::strlen(out);
  kit::copy_field(out + n, sizeof out - n, text);
}

}  // namespace

void compose(const Composer &c, int i, char (&out)[kEventStringArea]) {
  out[0] = '\0';
  bool open = false, picked = false, decided = false;
  for (const auto &step : c.steps) {
    std::uint32_t chosen = step.array[i - 1];
    switch (step.kind) {
      case Step::kCategory:
        // Tested only at the next category, so the deciding category's own events are still
        // appended.
        if (decided) return;
        open = chosen == step.value;
        picked = false;
        if (open) {
          append(out, step.text);
          decided = c.first_category_decides;
        }
        break;
      case Step::kEach:
        if (open && chosen == step.value) append(out, step.text);
        break;
      case Step::kFirst:
        if (open && !picked && chosen == step.value) {
          append(out, step.text);
          picked = true;
        }
        break;
      case Step::kProfile: {
        auto number = static_cast<std::int32_t>(chosen);
        // With value 10, choice 3 is formatted as 2, while 0, 11 and 0xFFFFFFFF, read as -1, add
        // nothing.
        if (open && number > 0 && static_cast<std::uint32_t>(number) <= step.value) {
          char item[16];
          snprintf(item, sizeof item, step.text, number - 1);
          append(out, item);
        }
        break;
      }
    }
  }
}

void save_event_string(const Composer &c, int i, unsigned csid, unsigned mark) {
  char text[kEventStringArea];
  compose(c, i, text);
  auto s = kit::shared();
  if (mark != kNoMark) s.mark(mark, i);
  s.put_text(csid, text, tr::code::kText);
  // Raised last, so the new text is already written when the flag goes up.
  s.apply(kApplyEvents);
}

}  // namespace io
