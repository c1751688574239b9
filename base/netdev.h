// Interface counters of the kernel's list /proc/net/dev: two header lines,
// then one line per interface, its name, a colon, eight receive counters and
// eight transmit counters.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace kit::netdev {

// Counter columns of an interface line (0 to 15).
inline constexpr int kRxBytes = 0;
inline constexpr int kRxPackets = 1;
inline constexpr int kTxBytes = 8;
inline constexpr int kTxPackets = 9;
inline constexpr int kColumns = 16;
// The longest interface name a line carries.
inline constexpr std::size_t kNameChars = 15;

// The counter in column of the first line whose name begins with ifname
// (the comparison runs over ifname's length, so "eth1" also takes a first
// line "eth1.5"). Counters are parsed wide and keep their low 32 bits.
// The scan stops at the first line that does not parse (a name longer than
// kNameChars, no colon, fewer than 16 numbers). nullopt when no line before
// that names the interface, for an empty ifname, a column outside 0 to 15,
// or when the list cannot be opened ("failed to open\n" then goes to the
// standard error stream).
std::optional<std::uint32_t> counter(std::string_view ifname, int column);

// The same, but a list without a line for ifname (or an empty ifname)
// gives 0; nullopt only when the list cannot be opened or the column is
// outside 0 to 15.
std::optional<std::uint32_t> counter_or_zero(std::string_view ifname, int column);

}  // namespace kit::netdev
