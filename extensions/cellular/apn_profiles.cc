// APN and dial profiles of the cellular modems: the access point name, user
// name, password and authentication of the data connection and the
// dial-profile code, in the cellular group 0x1e or, for the "aa" handlers,
// in the SIM-dependent items or the rows of group 0xbc (cell::select_apn).
// A set raises the modem's per-WAN apply flag and then the IPv6 one.
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/cellular/cellular_model.h"

namespace {

using cell::Modem;
namespace code = tr::code;

constexpr int kTextField = 256;
// What the agent receives after a set of the plain APN.
constexpr int kApnStored = 109;

// The "aa" authentication: a code without a text answers "CHAP", a text
// outside the table stores 2.
constexpr int kOtherAuth = 2;

kit::Store store() { return kit::shared(); }

// The flags of a modem's setting: its WAN's apply flag, then IPv6's.
kit::Flags modem_flags(const Modem &md) {
  return {{cell::modem_wan_apply(md), 1, code::kValue}, {cell::kIpv6Apply, 1, code::kValue}};
}

int text_item(const kit::Store &st, int set, void *v, unsigned csid, const kit::Flags &then, bool secret) {
  return kit::item::text(st, set, v, csid, kTextField, code::kText, then, secret);
}

// The plain APN: no flag, and the set answers 109.
int plain_apn(const Modem &md, int set, void *v) {
  int rc = text_item(store(), set, v, md.item(cell::kApn.single), {}, false);
  return set ? kApnStored : rc;
}

// A modem's APN: the dial-profile code 1 first, then the text and the flags.
int modem_apn(const Modem &md, int set, void *v) {
  auto st = store();
  if (set) st.put_int(md.item(cell::kDialProfile), 1, code::kValue);
  return text_item(st, set, v, md.item(cell::kApn.single), modem_flags(md), false);
}

int modem_text(const Modem &md, int set, void *v, const cell::ApnSetting &s, bool secret) {
  return text_item(store(), set, v, md.item(s.single), modem_flags(md), secret);
}

int dial_profile(const Modem &md, int set, void *v) {
  return cell::dial_profile(store(), set, v, md.item(cell::kDialProfile), modem_flags(md));
}

// The "aa" handlers: WAN n, access point p.
enum class Kind { kApn, kText, kSecret, kAuth };

int selected(int set, void *v, int *path, const cell::ApnSetting &s, Kind kind) {
  auto st = store();
  auto sel = cell::select_apn(st, path, s);
  if (!sel) return tr::kFail;
  kit::Flags then{{sel->flag, 1, code::kValue}, {cell::kIpv6Apply, 1, code::kValue}};
  if (kind == Kind::kAuth) {
    if (!set) {
      kit::val::put_text(v, kit::enum_text(cell::kAuthTexts, st.get_int(sel->item, code::kValue, 0), "CHAP"));
      return tr::kOk;
    }
    st.put_int(sel->item, kit::enum_code(cell::kAuthTexts, kit::val::text(v)).value_or(kOtherAuth), code::kValue);
    kit::raise(st, then);
    return tr::kOk;
  }
  if (set && kind == Kind::kApn && sel->dial) st.put_int(*sel->dial, 1, code::kValue);
  return text_item(st, set, v, sel->item, then, kind == Kind::kSecret);
}

}  // namespace

// Plain handler (modem 1), "a" twin (modem i), shape, ...
#define APN_SETTINGS(X)                                                                  \
  X(dev181_M3GUserName, dev181_aM3GUserName, modem_text, cell::kUserName, false)         \
  X(dev181_M3GPassword, dev181_aM3GPassword, modem_text, cell::kPassword, true)          \
  X(dev181_Cell_I_DialProfile, dev181_Cell_I_aDialProfile, dial_profile)
APN_SETTINGS(CELL_PAIR)

CELL_PLAIN(dev181_APN, plain_apn)
CELL_TWIN(dev181_aAPN, modem_apn)

// "aa" handler, setting, kind.
#define APN_SELECTED(X)                              \
  X(dev181_aaAPN, cell::kApn, Kind::kApn)            \
  X(dev181_aaM3GUserName, cell::kUserName, Kind::kText) \
  X(dev181_aaM3GPassword, cell::kPassword, Kind::kSecret) \
  X(dev181_aaM3GAuth, cell::kAuth, Kind::kAuth)
#define APN_SELECTED_MEMBER(name, setting, kind) \
  TR_EXPORT int name(int set, void *v, int *path) { return selected(set, v, path, setting, kind); }
APN_SELECTED(APN_SELECTED_MEMBER)
