// Stub handlers, generated from name tables: each stub is still an exported
// function of its own.
//
//   #define READ_ONLY(X) X(dev_Foo_Bar) X(dev_Foo_Baz)
//   READ_ONLY(TR_STUB_READ_ONLY)
#pragma once
#include "base/value.h"
#include "tr069/tr069.h"

namespace kit {
// Read-only: a get answers 0 without touching the value; a set fails.
inline int stub_read_only(int set) { return set ? tr::kFail : tr::kOk; }
// Accept-all: get and set answer 0 and store nothing.
inline int stub_accept_all(int) { return tr::kOk; }
}  // namespace kit

#define TR_STUB_READ_ONLY(name) \
  TR_EXPORT int name(int set, void *, int *) { return ::kit::stub_read_only(set); }
#define TR_STUB_ACCEPT_ALL(name) \
  TR_EXPORT int name(int set, void *, int *) { return ::kit::stub_accept_all(set); }
// Constant stubs: a get writes the constant; a set returns set_result.
#define TR_STUB_CONST_INT(name, value, set_result)                 \
  TR_EXPORT int name(int set, void *v, int *) {                    \
    if (set) return set_result;                                    \
    ::kit::val::put_int(v, value);                                 \
    return ::tr::kOk;                                              \
  }
#define TR_STUB_CONST_TEXT(name, text, set_result)                 \
  TR_EXPORT int name(int set, void *v, int *) {                    \
    if (set) return set_result;                                    \
    ::kit::val::put_text(v, text);                                 \
    return ::tr::kOk;                                              \
  }
