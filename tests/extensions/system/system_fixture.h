// The fixture of the system administration tests: the tunnel tests' shared
// store connection with an empty journal, and helpers over one call.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/extensions/vpn/tunnel_fixture.h"

namespace system_test {

using namespace tunnel_test;

using System = Tunnels;

inline std::vector<Write> flags(std::initializer_list<std::uint32_t> csids) {
  std::vector<Write> w;
  for (auto c : csids) w.push_back(flag(c));
  return w;
}
inline std::vector<Write> operator+(std::vector<Write> a, const std::vector<Write> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace system_test
