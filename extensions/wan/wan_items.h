// The store items and codes of the WAN model that handlers of every tree
// reach: the TR-098 WAN row rules, the LAN forwarding, the device summary
// and management server, the vendor WAN, WiFi-uplink, status and system
// handlers. One declaration each; the WAN model (wan_model.h) and the TR-098
// row rules (tr098/wan/wan_rules.h) build on them.
#pragma once

namespace wan {

// 1: the multi-WAN model; anything else or nothing stored: single-WAN.
inline constexpr unsigned kMultiWanFlag = 0x30000c;
// The single-WAN model's interface kind.
inline constexpr unsigned kWanKind = 0x10023;
enum Kind : int { kKindDsl = 0, kKindEthernet = 1, kKindCellular = 2 };
// Physical type T of WAN n: + n - 1, for the WAN rows n = 1 to kWanCount.
inline constexpr unsigned kPhysicalType1 = 0x10600;
inline constexpr int kWanCount = 16;
// WAN physical types: the primary Ethernet port, the other Ethernet ports,
// the DSL PVCs (one type per PVC), the cellular modules and the WiFi
// modules in station mode.
inline constexpr int kEthernet2 = 1;
inline constexpr int kLastEthernet = 5;
inline constexpr int kFirstPvc = 6;
inline constexpr int kLastPvc = 13;
inline constexpr int kCellular1 = 14;
inline constexpr int kCellular2 = 15;  // also WiFi module two
inline constexpr int kWifiOne = 16;
inline constexpr int kPrimary = 99;
// Connection type of the primary WAN, and of interface T at + T.
inline constexpr unsigned kPrimaryConnType = 0x10003;
inline constexpr unsigned kConnTypeBase = 0x1011f;
// Per-WAN apply flag of the primary WAN, and of interface T at + T.
inline constexpr unsigned kPrimaryApply = 0x80010009;
inline constexpr unsigned kApplyBase = 0x8001017f;
// Apply flag of the DSL group.
inline constexpr unsigned kDslApply = 0x80410001;

namespace conn {

// WAN connection type codes, as the connection type items hold them.
enum Type : int {
  kDynamicIp = 0,
  kCellular = 16,
  kUplink = 19,
  kCellularAlt = 22,
  kStaticIp = 32,
  kPppoe = 64,
  kPppoeAlt = 65,
  kPppoa = 80,
  kIpoa = 81,
  kIpoaAlt = 82,
  kPptp = 96,
  kL2tp = 128,
};

}  // namespace conn

}  // namespace wan
