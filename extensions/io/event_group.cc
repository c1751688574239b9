/*
 * Moves one item of the event store group between the caller's value and the shared store, in the
 * form its Field descriptor selects. Table calls enter through row, which checks the row number
 * and derives the item and its mark; field then takes the read or the write path. A write with an
 * unknown enumeration or source text still succeeds, because the held code is written back.
 */
#include "extensions/io/event_group.h"

#include <cstdio>
#include <string_view>

#include "base/value.h"

namespace io {

namespace {

namespace code = tr::code;

// The number of a source text "ID%d", or none.
std::optional<int> source_number(std::string_view text) {
  if (text.substr(0, 2) != "ID") return std::nullopt;
  // "ID7" gives 7, while "id7" already failed the case-sensitive prefix test. That test also
  // guarantees the two characters this substr skips.
  return kit::scan_int(text.substr(2));
}

int get(const kit::Store &s, const Field &f, void *v, unsigned csid) {
  switch (f.kind) {
    case Field::kInteger:
      kit::val::put_int(v, s.get_int(csid, code::kValue, 0));
      break;
    case Field::kText: {
      char buf[256];
      s.get_text(csid, buf, sizeof buf, code::kText);
      kit::val::put_text(v, buf);
      break;
    }
    case Field::kEnum:
      kit::val::put_text(v, kit::enum_text(f.names, s.get_int(csid, code::kSigned, 0), ""));
      break;
    case Field::kSource:
      kit::val::put_textf(v, "ID%d", s.get_int(csid, code::kValue, 0));
      break;
    case Field::kIpv4:
      kit::val::put_text(v, kit::format_ipv4(s.get_ipv4(csid, code::kValue)));
      break;
  }
  return tr::kOk;
}

// The ACS text of a text-kind field, cut to its working buffer; an integer
// value is no text and is never read as one.
std::string_view set_text(const Field &f, const void *v) { return kit::cut(kit::val::text(v), f.width); }

void put(const kit::Store &s, const Field &f, const void *v, unsigned csid) {
  switch (f.kind) {
    case Field::kInteger:
      s.put_int(csid, kit::val::get_int(v), code::kRaw);
      break;
    case Field::kText: {
      char buf[256];
      kit::copy_field(buf, sizeof buf, set_text(f, v));
      s.put_text(csid, buf, code::kText);
      break;
    }
    case Field::kEnum: {
      auto c = kit::enum_code(f.names, set_text(f, v));
      // The table match wins, then the field's unmatched code, then the held one: comparator text
      // "9" stores 0, but level text "Medium" keeps the stored level.
      if (!c) c = f.unmatched;
      s.put_int(csid, c ? *c : held(s, csid), code::kRaw);
      break;
    }
    case Field::kSource: {
      auto n = source_number(set_text(f, v));
      s.put_int(csid, n ? *n : held(s, csid), code::kRaw);
      break;
    }
    case Field::kIpv4:
      s.put_ipv4(csid, kit::ipv4_lenient(set_text(f, v)), code::kRaw);
      break;
  }
}

}  // namespace

int field(const Field &f, int set, void *v, unsigned csid, unsigned mark, int n) {
  auto s = kit::shared();
  if (!set) return get(s, f, v, csid);
  if (mark != kNoMark) s.mark(mark, n);
  put(s, f, v, csid);
  kit::raise(s, kThenApply);
  return tr::kOk;
}

int row(const Field &f, kit::Rows column, kit::Rows marks, int set, void *v, const int *path) {
  int n = kit::instance(path, 0);
  // This must come before any address is computed: DI row 11 would otherwise reach mark 0x20121E,
  // the first DO mark.
  if (!marks.has(n)) return tr::kFail;
  // For a table without marks, marks.at(n) would turn row 2 into mark 1, which field would then
  // write.
  return field(f, set, v, column.at(n), marks.base == kNoMark ? kNoMark : marks.at(n), n);
}

}  // namespace io
