// The VPN protocol selector shared by the PPTP/L2TP server and client
// handlers: 0 reaches the PPTP items, any other value the L2TP items. It
// starts at 0 with every load and is never stored.
#pragma once
#include <climits>

#include "base/rows.h"
#include "extensions/vpn/pptp_l2tp_items.h"

namespace tr181 {

extern int vpn_proto_sel;

enum VpnProtocol { kPptp = 0, kL2tp = 1 };
inline VpnProtocol vpn_protocol() { return vpn_proto_sel != 0 ? kL2tp : kPptp; }

// The router's VPN switch of each protocol; these handlers only write 1 into it.
inline constexpr unsigned kVpnSwitch[] = {vpn::server::kProtocolEnable.pptp, vpn::server::kProtocolEnable.l2tp};

// The switch selectors of these handlers keep any integer as given.
inline int any_selector(int &sel, int set, void *v) { return kit::bounded_selector(sel, kit::Bounds{INT_MIN}, set, v); }

}  // namespace tr181
