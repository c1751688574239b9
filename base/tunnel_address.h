// The tunnel choice of the address at which a multi-WAN router is reached:
// a connected cellular link and then the VPN client tunnel that the
// management settings select take the place of the WAN address.
#pragma once
#include <optional>
#include <string>

#include "base/codec.h"
#include "base/rows.h"
#include "base/store.h"
#include "tr069/tr069.h"

namespace kit::tunnel {

inline constexpr unsigned kCellularNumber = 0x300199;    // n: cellular link n when > 0
inline constexpr unsigned kTunnelType = 0x300017;        // k: the tunnel kind below
inline constexpr unsigned kTunnelNumber = 0x300018;      // m: the tunnel's row
inline constexpr unsigned kCellularState0 = 0x80bc001f;  // + n; 2: up
inline constexpr unsigned kCellularAddress0 = 0x80bc003f;  // + n
inline constexpr unsigned kPptpAddress0 = 0x80052300;    // + m
inline constexpr unsigned kL2tpAddress0 = 0x80060c00;    // + m
inline constexpr unsigned kOpenVpnAddress0 = 0x80722000;  // + m: dotted text in 32 bytes
inline constexpr int kCellularUp = 2;
// The rows these numbers name: the extra cellular connections 1 to 16 (the
// rows of group 0xbc) and the PPTP and L2TP client rows 0 to 63. Past them
// the sums reach other tables (0x80bc001f + 33 is connection 1's address).
inline constexpr int kCellularLinks = 16;
inline constexpr int kClientRows = 64;

// Item base0 + k for k in first..last; nullopt else.
inline std::optional<unsigned> row_of(unsigned base0, int k, int first, int last) {
  if (k < first || k > last) return std::nullopt;
  return base0 + static_cast<unsigned>(k);
}
enum Kind { kPptp = 2, kL2tp = 3, kOpenVpn = 5 };
inline constexpr int kOpenVpnTextLen = 32;
// A shorter OpenVPN text holds no address.
inline constexpr std::size_t kOpenVpnMinChars = 4;

// Applies the choice to addr, which holds the WAN address. An address item
// read over addr keeps it when the item is absent; a number past its
// table's rows (or, for OpenVPN, its group) reads nothing.
inline void choose(const Store &s, Ipv4 &addr) {
  auto load = [&](std::optional<unsigned> csid) {
    if (csid) s.read(*csid, addr.b.data(), 4, tr::code::kValue);
  };
  int n = s.get_int(kCellularNumber);
  int k = s.get_int(kTunnelType);
  int m = s.get_int(kTunnelNumber);
  if (auto state = row_of(kCellularState0, n, 1, kCellularLinks); state && s.get_int(*state) == kCellularUp)
    load(row_of(kCellularAddress0, n, 1, kCellularLinks));
  switch (k) {
    case kPptp: load(row_of(kPptpAddress0, m, 0, kClientRows - 1)); break;
    case kL2tp: load(row_of(kL2tpAddress0, m, 0, kClientRows - 1)); break;
    case kOpenVpn: {
      addr = Ipv4{};
      if (auto csid = item_in_group(kOpenVpnAddress0, m)) {
        std::string text = s.text(*csid, kOpenVpnTextLen, tr::code::kText);
        if (text.size() >= kOpenVpnMinChars) parse_ipv4_lenient(text, addr);
      }
      break;
    }
    default: break;
  }
}

}  // namespace kit::tunnel
