// The routing group of the store (group 0x13): static routes and dynamic
// routing raise one apply flag.
#pragma once

namespace lan {
inline constexpr unsigned kRoutingApply = 0x80130002;
}  // namespace lan
