// Store items of the SSL VPN lists: row m at base + m. The vendor handlers
// and the TR-181-named handlers reach the same items.
#pragma once

namespace vpn::ssl {

inline constexpr unsigned kApply = 0x809c0000;

// Applications: 64 rows, marks from 0x2022c0.
inline constexpr unsigned kAppEnable = 0x9c0600;
inline constexpr unsigned kAppName = 0x9c0700;
inline constexpr unsigned kServiceType = 0x9c0800;
inline constexpr unsigned kServerIp = 0x9c0900;
inline constexpr unsigned kServerPort = 0x9c0a00;
inline constexpr unsigned kScreenSize = 0x9c0c00;
inline constexpr unsigned kAppMarks = 0x2022c0;
inline constexpr int kAppRows = 64;

// Subnets: 64 rows, marks from 0x202300.
inline constexpr unsigned kSubnetName = 0x9c2100;
inline constexpr unsigned kSubnetIp = 0x9c2200;
inline constexpr unsigned kSubnetMask = 0x9c2300;
inline constexpr unsigned kSubnetMarks = 0x202300;
inline constexpr int kSubnetRows = 64;

// Users: 32 rows (the user types end where the user enables begin); each
// mark holds the row's user name text.
inline constexpr unsigned kUserName = 0x9d1100;
inline constexpr unsigned kUserType = 0x9d1140;
inline constexpr unsigned kUserEnable = 0x9d1160;
inline constexpr unsigned kUserMarks = 0x202340;
inline constexpr int kUserRows = 32;

}  // namespace vpn::ssl
