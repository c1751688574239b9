// Store items of the GRE tunnel table: tunnel row r at base + r. The
// vendor handlers and the TR-181-named handlers reach the same items.
#pragma once

namespace vpn::gre {

inline constexpr unsigned kName = 0x710100;
inline constexpr unsigned kEnable = 0x710200;
inline constexpr unsigned kRemoteIp = 0x710400;
inline constexpr unsigned kKey = 0x710500;
inline constexpr unsigned kTtl = 0x710600;
inline constexpr unsigned kRoute = 0x710700;
inline constexpr unsigned kTunnelIp = 0x710900;
inline constexpr unsigned kMtu = 0x710c00;
inline constexpr unsigned kOpMode = 0x710f00;
inline constexpr unsigned kKeepalive = 0x711300;
inline constexpr unsigned kKeepaliveIp = 0x711600;  // dotted text
inline constexpr unsigned kKeepaliveInterval = 0x711700;
// The largest number of tunnels: one item for the whole table.
inline constexpr unsigned kMaxTunnels = 0x710e00;

// Instance marks 0x202140 to 0x2021ff: room for 192 tunnels.
inline constexpr unsigned kMarks = 0x202140;
inline constexpr int kRows = 192;
// Each tunnel's own apply flag (+ r), raised before the group's.
inline constexpr unsigned kTunnelApply = 0x80710800;
inline constexpr unsigned kApply = 0x80710001;

}  // namespace vpn::gre
