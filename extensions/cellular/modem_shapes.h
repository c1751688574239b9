// Read-only handler shapes over a modem's copy of a run-time item: a get
// answers the item, a set returns -1 and stores nothing. Integers are read
// with code 1 into a zeroed buffer, texts with code 4 into a zeroed field of
// the handler's size.
#pragma once
#include "base/codec.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/cellular/cellular_model.h"

namespace cell {

inline constexpr int kLongField = 4096;

inline int read_int(const Modem &md, unsigned item1) {
  return kit::shared().get_int(md.item(item1), tr::code::kValue, 0);
}

inline int stored_int(const Modem &md, int set, void *v, unsigned item1) {
  if (set) return tr::kFail;
  kit::val::put_int(v, read_int(md, item1));
  return tr::kOk;
}

inline int stored_text(const Modem &md, int set, void *v, unsigned item1, int field) {
  if (set) return tr::kFail;
  char buf[kLongField];
  kit::shared().get_text(md.item(item1), buf, field < kLongField ? field : kLongField, tr::code::kText);
  kit::val::put_text(v, buf);
  return tr::kOk;
}

// The text of a stored code; a code without one answers fallback, or
// leaves the value untouched when there is none.
inline int coded_text(const Modem &md, int set, void *v, unsigned item1, kit::EnumTable table, const char *fallback) {
  if (set) return tr::kFail;
  if (const char *t = kit::enum_text(table, read_int(md, item1), fallback)) kit::val::put_text(v, t);
  return tr::kOk;
}

}  // namespace cell
