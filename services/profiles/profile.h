// The frame of the service-profile handlers: each profile parameter is a
// second view onto one store item of another feature group. A handler is
// one row of data (where the item lies, its shape, its apply flag) over one
// procedure that opens a store connection of the call's own.
#pragma once
#include <cstddef>
#include <span>

#include "base/codec.h"
#include "tr069/tr069.h"

namespace profiles {

// Where the item lies: a fixed item, or a column of rows chosen by element 1
// of the instance path (j). Instance j addresses row j - 1 + first, and only
// rows below the column's count exist, so that no j reaches the next column.
struct Where {
  unsigned base;
  int rows = 0;  // 0: a fixed item, the instance path is not used
  int first = 0; // row of instance 1
};
constexpr Where fixed(unsigned csid) { return {csid}; }
// Instance j at base + j - 1.
constexpr Where column(unsigned base, int rows) { return {base, rows, 0}; }
// Instance j at base + j: row 0 is never reached.
constexpr Where column_from_1(unsigned base, int rows) { return {base, rows, 1}; }

// An enumeration: the set compares the text with set (no match stores
// set_default), the get answers the text of the stored code from get (no
// text answers get_default).
struct Enumeration {
  kit::EnumTable set;
  int set_default;
  kit::EnumTable get;
  const char *get_default;
};

enum class Shape {
  kInteger,  // 4 bytes, stored and answered unchanged
  kBoolean,  // 4 bytes; a set takes only 0 and 1, a get answers 1 for exactly 1
  kIpv4,     // 4 bytes in address order, "%u.%u.%u.%u"
  kMac,      // 6 bytes, "%X:%X:%X:%X:%X:%X"
  kText,     // 50 bytes, a text of at most 49 characters
  kSecret,   // a text whose get answers the empty text
  kEnum,     // 4 bytes holding a code of the enumeration
};

inline constexpr unsigned kNoFlag = 0;

struct Item {
  Where where;
  Shape shape;
  unsigned flag = kNoFlag;  // apply flag raised with the integer 1 after a set
  int code = tr::code::kValue;
  const Enumeration *enumeration = nullptr;
};

// An enumeration item has its table; no other item has one.
constexpr bool valid_item(const Item &it) { return (it.shape == Shape::kEnum) == (it.enumeration != nullptr); }

// Runs a get or a set of the item; 0, -2 for a refused boolean, -1 for an
// instance outside the column (before the store is opened).
int handle(const Item &item, int set, void *value, const int *path);

}  // namespace profiles

// One profile handler: its item, shape and flag as one table row.
#define TR_PROFILE(name, ...)                                                   \
  namespace {                                                                   \
  constexpr ::profiles::Item name##_item{__VA_ARGS__};                          \
  static_assert(::profiles::valid_item(name##_item), "bad profile row " #name); \
  }                                                                             \
  TR_EXPORT int name(int set, void *v, int *path) { return ::profiles::handle(name##_item, set, v, path); }
