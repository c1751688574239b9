// SSL VPN: the application, subnet and user lists of group 0x9c. One
// member selector names the row of all three lists; the column handlers
// only read it.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/vpn/ssl_vpn_items.h"
#include "extensions/vpn/tunnel_list.h"

namespace {

namespace code = tr::code;
namespace ssl = vpn::ssl;
using kit::item::kValueRaw;
using vpn::Codes;

int sslvpn_entry_index = 0;

const vpn::List kApplications{{ssl::kAppMarks, ssl::kAppRows}, &sslvpn_entry_index, ssl::kApply};
const vpn::List kSubnets{{ssl::kSubnetMarks, ssl::kSubnetRows}, &sslvpn_entry_index, ssl::kApply};
// The user marks hold the row's user name, not its instance number.
const vpn::List kUsers{{ssl::kUserMarks, ssl::kUserRows}, &sslvpn_entry_index, ssl::kApply};

// The selector covers the longest lists; a value above their last row is refused.
constexpr kit::Bounds kSelectorBounds{0, ssl::kAppRows - 1};

constexpr vpn::Shape kInt = &kit::item::integer;
// The application name is written with code 0 and read with code 1.
constexpr Codes kAppText{code::kValue, code::kRaw};

int application(int set, void *v, unsigned base, vpn::Shape shape, Codes codes = kValueRaw) {
  return vpn::column(kApplications, vpn::selected_row(kApplications), set, v, {base, shape, codes});
}
int subnet(int set, void *v, unsigned base, vpn::Shape shape, Codes codes = kValueRaw) {
  return vpn::column(kSubnets, vpn::selected_row(kSubnets), set, v, {base, shape, codes});
}

// A user type or enable set first copies the row's user name into its mark.
int user_int(int set, void *v, unsigned base) {
  auto row = vpn::selected_row(kUsers);
  if (!row) return tr::kFail;
  auto s = kit::shared();
  unsigned r = static_cast<unsigned>(*row);
  if (set) {
    char name[vpn::kTextField];
    s.get_text(ssl::kUserName + r, name, sizeof name, code::kValue);
    s.put_text(ssl::kUserMarks + r, name, code::kText);
  }
  return kit::item::integer(s, set, v, base + r, kValueRaw, {{ssl::kApply}});
}

}  // namespace

TR_EXPORT int devorvo_SSLVPN_Member(int set, void *v, int *) {
  return kit::capped_selector(sslvpn_entry_index, kSelectorBounds, set, v);
}

TR_EXPORT int devorvo_SSLVPN_ESubnetName(int set, void *v, int *) {
  return subnet(set, v, ssl::kSubnetName, vpn::text, code::kText);
}
TR_EXPORT int devorvo_SSLVPN_SubnetIP(int set, void *v, int *) { return subnet(set, v, ssl::kSubnetIp, vpn::address); }
TR_EXPORT int devorvo_SSLVPN_SubnetMask(int set, void *v, int *) {
  return subnet(set, v, ssl::kSubnetMask, vpn::address);
}

TR_EXPORT int devorvo_SSLVPN_ApplicationEnable(int set, void *v, int *) {
  return application(set, v, ssl::kAppEnable, kInt);
}
TR_EXPORT int devorvo_SSLVPN_ApplicationName(int set, void *v, int *) {
  return application(set, v, ssl::kAppName, vpn::text, kAppText);
}
TR_EXPORT int devorvo_SSLVPN_ServiceType(int set, void *v, int *) {
  return application(set, v, ssl::kServiceType, kInt);
}
TR_EXPORT int devorvo_SSLVPN_ServerIPAddress(int set, void *v, int *) {
  return application(set, v, ssl::kServerIp, vpn::address);
}
TR_EXPORT int devorvo_SSLVPN_ServerPort(int set, void *v, int *) { return application(set, v, ssl::kServerPort, kInt); }
TR_EXPORT int devorvo_SSLVPN_ScreenSize(int set, void *v, int *) { return application(set, v, ssl::kScreenSize, kInt); }

// The name goes to its item (code 0) and then, as text, to the row's mark.
TR_EXPORT int devorvo_SSLVPN_UserName(int set, void *v, int *) {
  auto row = vpn::selected_row(kUsers);
  if (!row) return tr::kFail;
  auto s = kit::shared();
  unsigned r = static_cast<unsigned>(*row);
  char name[vpn::kTextField];
  if (!set) {
    s.get_text(ssl::kUserName + r, name, sizeof name, code::kText);
    kit::val::put_text(v, name);
    return tr::kOk;
  }
  kit::copy_field(name, sizeof name, kit::val::text(v));
  s.put_text(ssl::kUserName + r, name, code::kRaw);
  s.put_text(ssl::kUserMarks + r, name, code::kText);
  s.apply(ssl::kApply);
  return tr::kOk;
}
TR_EXPORT int devorvo_SSLVPN_UserType(int set, void *v, int *) { return user_int(set, v, ssl::kUserType); }
TR_EXPORT int devorvo_SSLVPN_UserEnable(int set, void *v, int *) { return user_int(set, v, ssl::kUserEnable); }
