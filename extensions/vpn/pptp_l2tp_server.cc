// PPTP and L2TP servers: per protocol the protocol and server switches, the
// virtual IP and address pool, the authentication and MPPE switches, and
// the list of user accounts, in groups 0x1a (PPTP) and 0x1b (L2TP). The two
// protocols are twin handlers over the same table rows.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/vpn/pptp_l2tp_items.h"
#include "extensions/vpn/tunnel_list.h"

namespace {

namespace code = tr::code;
namespace sv = vpn::server;
using kit::item::kValueRaw;
using vpn::kL2tp;
using vpn::kPptp;

// Server settings: 4-byte items read with code 1 and written with code 0,
// then the server's apply flag.
enum class Setting {
  kInt,
  kGated,    // PAP and CHAP: a set is dropped while the server's MPPE enable holds 1
  kAddress,  // dotted text
  kPool,     // the last octet of a pool bound
};

int setting(int p, unsigned csid, Setting kind, int set, void *v) {
  auto s = kit::shared();
  kit::Flags then{{sv::kApply.of(p)}};
  switch (kind) {
    case Setting::kInt:
      break;
    case Setting::kGated:
      if (set && s.get_int(sv::kMppe.of(p), code::kValue, 0) == 1) return tr::kOk;
      break;
    case Setting::kAddress:
      return vpn::address(s, set, v, csid, kValueRaw, then);
    case Setting::kPool:
      if (!set) {
        kit::val::put_textf(v, "%u", s.get_ipv4(csid, code::kValue).b[3]);
        return tr::kOk;
      }
      s.put_ipv4(csid, sv::pool_address(s, sv::kVirtualIp.of(p), kit::val::text(v)), code::kRaw);
      kit::raise(s, then);
      return tr::kOk;
  }
  return kit::item::integer(s, set, v, csid, kValueRaw, then);
}

// handler suffix, items, kind
#define SERVER_SETTINGS(X)                     \
  X(Enable, sv::kProtocolEnable, kInt)         \
  X(ServerEnable, sv::kEnable, kInt)           \
  X(ServerVirtualIP, sv::kVirtualIp, kAddress) \
  X(IPPoolStart, sv::kPoolStart, kPool)        \
  X(IPPoolEnd, sv::kPoolEnd, kPool)            \
  X(papenable, sv::kPap, kGated)               \
  X(CHAPenable, sv::kChap, kGated)             \
  X(MSCHAPenable, sv::kMsChap, kInt)           \
  X(MSCHAPV2enable, sv::kMsChapV2, kInt)       \
  X(MPPEEenable, sv::kMppe, kInt)              \
  X(MPPE40Eenable, sv::kMppe40, kInt)          \
  X(MPPE56Eenable, sv::kMppe56, kInt)          \
  X(MPPE128Eenable, sv::kMppe128, kInt)

// The account lists.
int pptp_server_account_index = 0;
int l2tp_server_account_index = 0;
const vpn::List kAccounts[] = {
    {{sv::kAccountMarks.pptp, vpn::kTwinRows}, &pptp_server_account_index, sv::kApply.pptp},
    {{sv::kAccountMarks.l2tp, vpn::kTwinRows}, &l2tp_server_account_index, sv::kApply.l2tp},
};

struct TwinColumn {
  vpn::Pair base;
  vpn::Shape shape;
  vpn::Codes codes;
};
int account(int p, const TwinColumn &c, int set, void *v, const int *path) {
  return vpn::column(kAccounts[p], path, set, v, {c.base.of(p), c.shape, c.codes});
}

constexpr vpn::Codes kTexts{code::kText};
constexpr vpn::Codes kSwitch{code::kSigned, code::kRaw};

// handler suffix, items, shape, read and write codes
#define ACCOUNT_COLUMNS(X)                               \
  X(UserName, sv::kAccountUser, vpn::text, kTexts)       \
  X(Password, sv::kAccountPassword, vpn::secret, kTexts) \
  X(AccountEnable, sv::kAccountEnable, vpn::strict_switch, kSwitch)

}  // namespace

#define SERVER_SETTING(name, items, kind)                       \
  TR_EXPORT int devorvo_pptp_##name(int set, void *v, int *) {  \
    return setting(kPptp, (items).pptp, Setting::kind, set, v); \
  }                                                             \
  TR_EXPORT int devorvo_l2tp_##name(int set, void *v, int *) {  \
    return setting(kL2tp, (items).l2tp, Setting::kind, set, v); \
  }
SERVER_SETTINGS(SERVER_SETTING)

#define ACCOUNT_COLUMN(name, items, shape, codes)               \
  TR_EXPORT int devorvo_pptp_##name(int set, void *v, int *p) { \
    return account(kPptp, {items, shape, codes}, set, v, p);    \
  }                                                             \
  TR_EXPORT int devorvo_l2tp_##name(int set, void *v, int *p) { \
    return account(kL2tp, {items, shape, codes}, set, v, p);    \
  }
ACCOUNT_COLUMNS(ACCOUNT_COLUMN)

TR_EXPORT int devorvo_PPTPSERV_Member(int set, void *v, int *) {
  return kit::bounded_selector(pptp_server_account_index, vpn::kSelectorBounds, set, v);
}
TR_EXPORT int devorvo_L2TPSERV_Member(int set, void *v, int *) {
  return kit::bounded_selector(l2tp_server_account_index, vpn::kSelectorBounds, set, v);
}
