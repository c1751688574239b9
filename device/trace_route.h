// Items of the traceroute that the router's tools share with the library.
#pragma once

namespace trace_route {
// The traceroute target host, a 256-byte text with code 4: kept by the
// TraceRoute diagnostics and the vendor traceroute test alike.
inline constexpr unsigned kHostItem = 0x8015000f;
}  // namespace trace_route
