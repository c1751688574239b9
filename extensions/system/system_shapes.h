// Handler shapes shared by the system administration lists: save actions,
// and the list setters that write one value into a row and its edit record.
#pragma once
#include <initializer_list>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace sys {

// Text fields of these lists are kept in 256-byte buffers.
inline constexpr int kTextField = 256;

// Save action: a get answers the flag item (code 1; 0 when unset); a set
// raises the flags in order, whatever the value given. Returns 0.
inline int save_action(int set, void *v, unsigned answer, const kit::Flags &flags) {
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, s.get_int(answer, tr::code::kValue, 0));
    return tr::kOk;
  }
  kit::raise(s, flags);
  return tr::kOk;
}

enum class Form { kInt, kText, kSecret };

// A field of a list or its edit record: a get reads `read` (an integer with code 1, 0 when
// unset; a text of 256 bytes with code 4; a secret answers the empty text
// unread); a set stores the value into each item of `writes`, in order,
// then raises the flags. Returns 0.
inline int field(int set, void *v, Form form, unsigned read, std::initializer_list<unsigned> writes, const kit::Flags &then) {
  auto s = kit::shared();
  if (!set) {
    if (form == Form::kInt) {
      kit::val::put_int(v, s.get_int(read, tr::code::kValue, 0));
    } else {
      char buf[kTextField] = {};
      if (form == Form::kText) s.get_text(read, buf, kTextField, tr::code::kText);
      kit::val::put_text(v, buf);
    }
    return tr::kOk;
  }
  if (form == Form::kInt) {
    int x = kit::val::get_int(v);
    for (unsigned csid : writes) s.put_int(csid, x, tr::code::kRaw);
  } else {
    char buf[kTextField];
    kit::copy_field(buf, sizeof buf, kit::val::text(v));
    for (unsigned csid : writes) s.put_text(csid, buf, tr::code::kText);
  }
  kit::raise(s, then);
  return tr::kOk;
}

}  // namespace sys
