// Shapes of the firewall's vendor rule lists: a rule is row i of every
// column table, its instance mark bounds the list, and every set ends with
// the list's apply flag. Rules outside the list are refused: a set stores
// nothing, a get leaves the value untouched, and both return -1.
#pragma once
#include <optional>

#include "base/rows.h"
#include "base/store.h"
#include "tr069/tr069.h"

namespace firewall {

inline constexpr int kTypeField = 200;  // type texts, with the NUL
inline constexpr int kTextField = 256;  // range, group, name and list texts

struct RuleList {
  kit::Rows marks;  // instance mark of rule i; its count is the list's bound
  unsigned apply;

  // The rule that element 0 of the path names, inside the list.
  std::optional<int> rule(const int *path) const {
    const int i = kit::instance(path, 0);
    if (!marks.has(i)) return std::nullopt;
    return i;
  }
  // Column base's item of rule i.
  unsigned at(unsigned base, int i) const { return marks.field(base).at(i); }
  void mark(const kit::Store &s, int i, int code = tr::code::kRaw) const { s.mark(marks.at(i), i, code); }
  void raise(const kit::Store &s, int code = tr::code::kRaw) const { s.apply(apply, code); }
};

// An integer column: a get reads it with code 1; a set writes the mark
// (when marked), the value and the apply flag, value and flag with code.
int rule_int(const RuleList &list, unsigned base, int set, void *v, const int *path, bool marked = true,
             int code = tr::code::kRaw);
// A text column kept in a field of field bytes: a set cuts the text to it
// and writes the mark, the text and the apply flag. A get of an empty item
// answers empty_answer when one is given.
int rule_text(const RuleList &list, unsigned base, int field, int set, void *v, const int *path,
              const char *empty_answer = nullptr);
// A list-wide integer switch: read with code 1, written with code 0, then
// the apply flag.
int list_int(unsigned csid, unsigned apply, int set, void *v);

// The address columns of one direction of a rule: the IP type, the specific
// address, the range text and the group text.
struct IpColumns {
  unsigned type, specific, range, group;
};
// IP type: a set maps the text (an unknown text is "Any"), clears the
// columns the type does not use, then writes the mark, the type and the
// apply flag. A get answers the type's text, or the empty text for a stored
// value outside the table.
int ip_type(const RuleList &list, const IpColumns &ip, int set, void *v, const int *path);
// Range or group text: a set zeroes the specific address, empties the other
// text, stores its own text, then writes the mark and the apply flag. The
// type is left as it is.
enum class IpText { kRange, kGroup };
int ip_text(const RuleList &list, const IpColumns &ip, IpText which, int set, void *v, const int *path);

}  // namespace firewall
