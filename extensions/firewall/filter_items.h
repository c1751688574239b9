// Store items of the application filter and MAC control that other objects
// of the tree reach as well (the TR-098 bridge filter works over rule 1).
#pragma once

namespace firewall {

// Application filter rule i keeps its columns at base + (i - 1).
inline constexpr unsigned kAppFilterRuleEnable = 0xe0020;
inline constexpr unsigned kAppFilterSchedule = 0xe00a0;
inline constexpr unsigned kAppFilterRuleName = 0xe0120;
// The packet filter raises the same flag.
inline constexpr unsigned kApplyAppFilter = 0x800e0003;

// The per-application switches, one column each, 0x80 items apart.
enum Application : unsigned {
  kQQ, kFacebook, kSkype, kAliww, kLine, kBT, kE, kHTTPMulti, kThunder,
  kBaofeng, kHTTPproxy, kSOCKS, kMMS, kRTSP, kPPStream, kPPLive, kQvod,
  kApplicationCount
};
inline constexpr unsigned kAppSwitchBase = 0xe04a0;
inline constexpr unsigned kAppSwitchStride = 0x80;
// The switch column of application k (its rule 1 item).
constexpr unsigned app_switch(Application k) { return kAppSwitchBase + kAppSwitchStride * k; }

// MAC control: the list mode and rule i's MAC address at base + (i - 1).
inline constexpr unsigned kMacCtrlListMode = 0xd0003;
inline constexpr unsigned kMacCtrlAddress = 0xd0100;

}  // namespace firewall
