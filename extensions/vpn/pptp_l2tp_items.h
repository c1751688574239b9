// Store items of the PPTP and L2TP servers, their accounts and their
// clients, as pairs: the PPTP item first, the L2TP item second. The vendor
// handlers and the TR-181-named handlers reach the same items.
#pragma once
#include <cstdint>
#include <string_view>

#include "base/codec.h"
#include "base/store.h"
#include "tr069/tr069.h"

namespace vpn {

// The two protocols, in the order of every pair.
enum Protocol { kPptp = 0, kL2tp = 1 };

struct Pair {
  unsigned pptp, l2tp;
  constexpr unsigned of(int protocol) const { return protocol == kL2tp ? l2tp : pptp; }
};

// Account and client lists keep 64 rows: each mark block is followed by
// the next list's marks.
inline constexpr int kTwinRows = 64;

namespace server {
// The protocol's switch, shared by its server and its client handlers.
inline constexpr Pair kProtocolEnable{0x20100f, 0x201010};
inline constexpr Pair kEnable{0x1a0001, 0x1b0001};
inline constexpr Pair kPap{0x1a0003, 0x1b0003};
inline constexpr Pair kChap{0x1a0004, 0x1b0004};
inline constexpr Pair kMsChap{0x1a0005, 0x1b0005};
inline constexpr Pair kMsChapV2{0x1a0006, 0x1b0006};
inline constexpr Pair kVirtualIp{0x1a0008, 0x1b0008};
inline constexpr Pair kPoolStart{0x1a0009, 0x1b0009};
inline constexpr Pair kPoolEnd{0x1a000a, 0x1b000a};
inline constexpr Pair kMppe{0x1a0010, 0x1b0010};
inline constexpr Pair kMppe40{0x1a0011, 0x1b0011};
inline constexpr Pair kMppe56{0x1a0012, 0x1b0012};
inline constexpr Pair kMppe128{0x1a0013, 0x1b0013};
inline constexpr Pair kApply{0x801a0001, 0x801b0001};

// Account row r at base + r.
inline constexpr Pair kAccountUser{0x1a0100, 0x1b0100};
inline constexpr Pair kAccountPassword{0x1a0200, 0x1b0200};
inline constexpr Pair kAccountEnable{0x1a0300, 0x1b0300};
inline constexpr Pair kAccountMarks{0x202040, 0x2020c0};

// A pool bound: the first three octets of the server virtual IP as it is
// now, the last from the number text (at most 19 characters, low 8 bits).
inline kit::Ipv4 pool_address(const kit::Store &s, unsigned virtual_ip, std::string_view number) {
  constexpr std::size_t kNumberChars = 19;
  kit::Ipv4 ip = s.get_ipv4(virtual_ip, tr::code::kValue);
  auto last = kit::parse_ll(number.substr(0, kNumberChars));
  ip.b[3] = static_cast<std::uint8_t>(static_cast<unsigned long long>(last) & 0xffu);
  return ip;
}
}  // namespace server

namespace client {
inline constexpr Pair kEnable{0x51000, 0x61000};
inline constexpr Pair kApply{0x80051001, 0x80060011};
// Client row r at base + r; the authentication switches, the LCP echo
// settings, the operation mode and the interface lie elsewhere in 0x06.
inline constexpr Pair kTunnelEnable{0x51100, 0x61100};
inline constexpr Pair kName{0x51200, 0x61200};
inline constexpr Pair kUser{0x51400, 0x61400};
inline constexpr Pair kPassword{0x51500, 0x61500};
inline constexpr Pair kRoute{0x51600, 0x61600};
inline constexpr Pair kOpModeCompanion{0x51700, 0x61700};
inline constexpr Pair kMppe{0x51800, 0x61800};
inline constexpr Pair kNat{0x51900, 0x61900};
inline constexpr Pair kRemote{0x51b00, 0x61b00};  // server IP address or FQDN
inline constexpr Pair kPap{0x51d00, 0x61e00};
inline constexpr Pair kChap{0x51e00, 0x61f00};
inline constexpr Pair kMsChap{0x51f00, 0x63000};
inline constexpr Pair kMsChapV2{0x52000, 0x63100};
inline constexpr Pair kLcpEchoType{0x52300, 0x63400};
inline constexpr Pair kLcpEchoInterval{0x52400, 0x63500};
inline constexpr Pair kFailureTime{0x52500, 0x63600};
inline constexpr Pair kOpMode{0x52700, 0x63800};
inline constexpr Pair kInterface{0x53300, 0x63e00};
inline constexpr Pair kMarks{0x202080, 0x202100};
}  // namespace client

}  // namespace vpn
