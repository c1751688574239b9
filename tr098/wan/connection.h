// What the WANIPConnection and WANPPPConnection handlers share: the WAN
// connection type codes they tell apart, the connection state texts, the
// connect-mode texts, the routing items and the DNS server pair of a set.
#pragma once
#include <string_view>

#include "base/codec.h"
#include "base/store.h"
#include "extensions/wan/wan_items.h"

namespace wan::conn {

// The WAN connection type codes (Type) and the primary connection type
// item are the WAN model's (wan_items.h).

// The run-time WAN connection state; 6: authentication failure.
inline constexpr unsigned kWanState = 0x80010007;
inline constexpr int kAuthFailure = 6;

// State codes of the dynamic-IP, L2TP, PPPoE and PPTP daemons.
inline constexpr int kDisconnected = 0;
inline constexpr int kConnected = 2;
inline constexpr kit::EnumRow kStateTexts[] = {
    {"Disconnected", 0}, {"Connecting", 1}, {"Connected", 2}, {"Disconnecting", 3}, {"Pending Disconnect", 5}};
// The last connection error of a state; only the PPP connection knows 6.
inline constexpr kit::EnumRow kPppStateErrors[] = {{"ERROR_UNKNOWN", 0}, {"ERROR_NONE", 1},
                                                   {"ERROR_NONE", 2},    {"ERROR_UNKNOWN", 3},
                                                   {"ERROR_NONE", 5},    {"ERROR_AUTHENTICATION_FAILURE", 6}};
inline constexpr kit::EnumTable kIpStateErrors{kPppStateErrors, 5};

// A connect mode of the dynamic-IP or the PPPoE WAN: a get answers its
// text (another code leaves the value); a set stores the text's leading
// number (0 without one), so "1" selects "Auto" and "Auto" stores 0.
inline constexpr kit::EnumRow kConnectModes[] = {{"OnDemand", 0}, {"Auto", 1}, {"Manually", 2}};
int connect_mode(int set, void *v, unsigned csid, int write_code);

// A 4-byte item read with code 1; a set stores it with code 0 and raises
// the flag.
int int_item(int set, void *v, unsigned csid, unsigned flag);

// The dynamic routing mode, also the RIP receive mode of both connections.
inline constexpr unsigned kRipMode = 0x130001;
inline constexpr unsigned kRoutingApply = 0x80130002;

// A 20-byte text item of the routing group: a get answers at most 19
// characters; a set stores the value cut to 19 characters in the whole
// zeroed block (code 1) and raises the routing apply flag.
inline constexpr int kRoutingTextLen = 20;
int routing_text(int set, void *v, unsigned csid);

// The two servers of a DNS set: the text's first part before "," and the
// last of the others; a server not given, and missing octets, are 0.
struct DnsPair {
  kit::Ipv4 first, second;
};
DnsPair dns_pair(std::string_view text);

}  // namespace wan::conn
