/*
 * Moves one OpenVPN item between the agent's value and the store, in the form its Item names.
 * Integers and texts go through shared helpers, which get the apply flag; codes are translated
 * here, and the flag follows the write.
 */
#include "extensions/vpn/openvpn_items.h"

#include "base/item_shapes.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace vpn::ovpn {

namespace code = tr::code;

int exchange(const kit::Store &s, unsigned csid, const Item &item, int set, void *v) {
  const kit::Flags then{{kApply}};
  switch (item.kind) {
    case Item::kInt:
      return kit::item::integer(s, set, v, csid, kit::item::kValueRaw, then);
    case Item::kText:
    case Item::kSecret:
      return kit::item::text(s, set, v, csid, item.size, code::kText, then, item.kind == Item::kSecret);
    case Item::kCode:
      break;
  }
  // Only kCode gets here, and it needs a table: coded() sets one, the other makers leave it null.
  const Enum &e = *item.table;
  if (!set) {
    // An absent item holds no code of the table.
    kit::val::put_text(v, kit::enum_text(e.table, s.get_int(csid, code::kValue, -1), e.get_fallback));
    return tr::kOk;
  }
  s.put_int(csid, kit::enum_code(e.table, kit::val::text(v)).value_or(e.set_fallback), code::kRaw);
  kit::raise(s, then);
  return tr::kOk;
}

}  // namespace vpn::ovpn
