// The one procedure behind every service-profile handler.
#include "services/profiles/profile.h"

#include <cstring>
#include <optional>

#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"

namespace profiles {

namespace {

// Size of a text item with its terminator. It also sizes the buffer in set that holds every shape,
// so it must not drop below the 6 bytes of a MAC.
constexpr int kTextItem = 50;

// The item of this call, or nullopt for an instance outside the column.
std::optional<unsigned> csid_of(const Where &w, const int *path) {
  if (w.rows == 0) return w.base;
  int j = kit::instance(path, 1);
  // Testing j < 1 first keeps j - 1 from going negative. With 0x10 rows and first 1, j = 15 gives
  // 14 < 15 and lands on row 15, while j = 16 gives 15 and is refused.
  if (j < 1 || j - 1 >= w.rows - w.first) return std::nullopt;
  return w.base + static_cast<unsigned>(j - 1 + w.first);
}

int get(const Item &it, unsigned csid, void *v) {
  kit::OwnStore s;
  switch (it.shape) {
    case Shape::kInteger:
      kit::val::put_int(v, s.get_int(csid, it.code, 0));
      break;
    case Shape::kBoolean:
      kit::val::put_int(v, s.get_int(csid, it.code, 0) == 1 ? 1 : 0);
      break;
    case Shape::kIpv4:
      kit::val::put_text(v, kit::format_ipv4(s.get_ipv4(csid, it.code)));
      break;
    case Shape::kMac:
      kit::val::put_text(v, kit::format_mac_short(s.get_mac(csid, it.code)));
      break;
    case Shape::kText:
    case Shape::kSecret: {
      char buf[kTextItem];
      s.get_text(csid, buf, kTextItem, it.code);
      // A secret is read like a text, but the buffer is dropped and the caller gets the empty
      // text.
      kit::val::put_text(v, it.shape == Shape::kSecret ? "" : buf);
      break;
    }
    case Shape::kEnum: {
      // The pointer is not tested here: valid_item, asserted by TR_PROFILE, guarantees a table for
      // each enum row.
      const Enumeration &e = *it.enumeration;
      kit::val::put_text(v, kit::enum_text(e.get, s.get_int(csid, it.code, 0), e.get_default));
      break;
    }
  }
  return tr::kOk;
}

int set(const Item &it, unsigned csid, const void *v) {
  // The value in the item's shape, converted before the store is opened.
  unsigned char bytes[kTextItem] = {};
  // Right for integer, boolean, IPv4 and enum; the MAC and text cases replace it.
  int len = 4;
  switch (it.shape) {
    case Shape::kInteger:
      std::memcpy(bytes, v, 4);
      break;
    case Shape::kBoolean: {
      int b = kit::val::get_int(v);
      // Leaves before the store is opened, so a refused value neither changes the item nor raises
      // the flag.
      if (b != 0 && b != 1) return tr::kBadValue;
      std::memcpy(bytes, &b, 4);
      break;
    }
    case Shape::kIpv4:
      std::memcpy(bytes, kit::ipv4_lenient(kit::val::text(v), kit::kWholeText).b.data(), 4);
      break;
    case Shape::kMac: {
      kit::Mac m;
      kit::parse_mac_hex_digits(kit::val::text(v), m);
      std::memcpy(bytes, m.b.data(), 6);
      len = 6;
      break;
    }
    case Shape::kText:
    case Shape::kSecret:
      kit::copy_field(reinterpret_cast<char *>(bytes), kTextItem, kit::val::text(v));
      len = kTextItem;
      break;
    case Shape::kEnum: {
      const Enumeration &e = *it.enumeration;
      // Set and get may use different tables. For kConfigStatus, "Configured" stores 0 and any
      // unmatched text stores 1.
      int c = kit::enum_code(e.set, kit::val::text(v)).value_or(e.set_default);
      std::memcpy(bytes, &c, 4);
      break;
    }
  }
  kit::OwnStore s;
  s.write(csid, bytes, len, it.code);
  // Raised after the write, so that whoever reacts to the flag finds the new value. The flag uses
  // kValue even where the item has its own code.
  if (it.flag != kNoFlag) s.apply(it.flag, tr::code::kValue);
  return tr::kOk;
}

}  // namespace

int handle(const Item &item, int set_flag, void *value, const int *path) {
  auto csid = csid_of(item.where, path);
  if (!csid) return tr::kFail;
  return set_flag ? set(item, *csid, value) : get(item, *csid, value);
}

}  // namespace profiles
