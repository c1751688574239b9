// GRE tunnels: the tunnel table of group 0x71, row r for instance r + 1.
// A set marks the row, stores the item, then raises the tunnel's own apply
// flag and the group's.
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/vpn/gre_items.h"
#include "extensions/vpn/tunnel_list.h"

namespace {

namespace code = tr::code;
namespace gre = vpn::gre;
using kit::item::kValueRaw;

int gre_tunnel_index = 0;

const vpn::List kTunnels{{gre::kMarks, gre::kRows}, &gre_tunnel_index, gre::kApply, gre::kTunnelApply};
constexpr kit::Bounds kSelectorBounds{0, gre::kRows - 1};

constexpr vpn::Shape kInt = &kit::item::integer;
constexpr vpn::Codes kTexts{code::kText};

// handler, item, shape, read and write codes
#define GRE_COLUMNS(X)                                          \
  X(dev_GRE_TunnelName, gre::kName, vpn::text, kTexts)          \
  X(dev_GRE_IP, gre::kKeepaliveIp, vpn::text, kTexts)           \
  X(dev_GRE_Key, gre::kKey, vpn::text, kTexts)                  \
  X(dev_GRE_MTU, gre::kMtu, kInt, kValueRaw)                    \
  X(dev_GRE_OperationMode, gre::kOpMode, kInt, kValueRaw)       \
  X(dev_GRE_TTL, gre::kTtl, kInt, kValueRaw)                    \
  X(dev_GRE_KeepaliveEnable, gre::kKeepalive, kInt, kValueRaw)  \
  X(dev_GRE_Interval, gre::kKeepaliveInterval, kInt, kValueRaw) \
  X(dev_GRE_TunnelIP, gre::kTunnelIp, vpn::address, kValueRaw)  \
  X(dev_GRE_RemoteIP, gre::kRemoteIp, vpn::address, kValueRaw)  \
  X(dev_GRE_route, gre::kRoute, vpn::address, kValueRaw)        \
  X(dev_GRE_TunnelEnable, gre::kEnable, vpn::on_off, kValueRaw)

}  // namespace

#define GRE_COLUMN(name, item, shape, codes) \
  TR_EXPORT int name(int set, void *v, int *p) { return vpn::column(kTunnels, p, set, v, {item, shape, codes}); }
GRE_COLUMNS(GRE_COLUMN)

TR_EXPORT int devorvo_GRE_Member(int set, void *v, int *) {
  return kit::capped_selector(gre_tunnel_index, kSelectorBounds, set, v);
}

// One item for the whole table; a set raises the flag of the current row.
TR_EXPORT int dev_GRE_MaxGRETunnels(int set, void *v, int *) {
  return kit::item::integer(kit::shared(), set, v, gre::kMaxTunnels, kValueRaw, vpn::tail(kTunnels, gre_tunnel_index));
}
