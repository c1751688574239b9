// The frame of the voice-service handlers: a store connection of the call's
// own, the voice apply flag fed from `altered`, the value kinds of the
// voice settings, the store-tool command lines and the codec table.
#pragma once
#include <optional>

#include "base/item_shapes.h"
#include "base/store.h"
#include "tr069/tr069.h"

// The value written to the voice apply flag after a set; the library never
// changes it.
extern "C" {
extern int altered;
}

namespace voice {

inline constexpr unsigned kApply = 0x802f0002;

enum class Kind {
  kText,    // a text of size bytes
  kSecret,  // a text whose get answers the empty text
  kNumber,  // a 4-byte integer, every value accepted
  kSwitch,  // a number that takes only 0 and 1
  kRange,   // a number that takes lo..hi, compared unsigned
};

// What a set writes to the apply flag: the value of `altered` with code 1,
// or the integer 1 with code 0.
enum class Apply { kAltered, kFixedOne };

struct Setting {
  unsigned csid;
  Kind kind;
  int size = 0;                     // text bytes, the terminator included
  unsigned lo = 0, hi = 0;          // accepted range
  int fallback = 0;                 // answered for a stored 0; 0: none
  kit::item::Codes codes = {tr::code::kValue};
  Apply apply = Apply::kAltered;
  unsigned also = 0;                // a second item that a text set writes, after the first
};

inline constexpr unsigned kNoItem = 0;

// Texts: read with code 4 unless read_code says otherwise, written with
// their length + 1 bytes and code 4.
constexpr Setting text(unsigned csid, int size, int read_code = tr::code::kText, unsigned also = kNoItem) {
  return {csid, Kind::kText, size, 0, 0, 0, {read_code, tr::code::kText}, Apply::kAltered, also};
}
constexpr Setting secret(unsigned csid) {
  return {csid, Kind::kSecret, tr::kTextLimit, 0, 0, 0, {tr::code::kText}};
}
constexpr Setting number(unsigned csid, int fallback = 0) { return {csid, Kind::kNumber, 0, 0, 0, fallback}; }
constexpr Setting on_off(unsigned csid) { return {csid, Kind::kSwitch, 0, 0, 1}; }
constexpr Setting range(unsigned csid, unsigned lo, unsigned hi, int fallback = 0) {
  return {csid, Kind::kRange, 0, lo, hi, fallback};
}
// A SIP port written with code 0 and followed by the fixed apply value.
constexpr Setting sip_port(unsigned csid) {
  return {csid, Kind::kRange, 0, 1, 65535, 5060, {tr::code::kValue, tr::code::kRaw}, Apply::kFixedOne};
}

// A get or a set of the setting in item csid (the setting's own by default).
int handle(const Setting &s, int set, void *value, unsigned csid);
inline int handle(const Setting &s, int set, void *value) { return handle(s, set, value, s.csid); }

// Raises the voice apply flag with the value of `altered`.
void raise_altered(const kit::Store &s, int code = tr::code::kValue);

// Writes value into csid through the store's command-line writer.
void store_tool(unsigned csid, int value);

// A row of the codec table, chosen by instance number 1 to 4.
struct Codec {
  int id;
  const char *name;
};
std::optional<Codec> codec(int instance);

}  // namespace voice

// One voice handler: the setting as one table row.
#define TR_VOICE(name, ...)                                                             \
  namespace {                                                                           \
  constexpr ::voice::Setting name##_setting = __VA_ARGS__;                              \
  }                                                                                     \
  TR_EXPORT int name(int set, void *v, int *) { return ::voice::handle(name##_setting, set, v); }
