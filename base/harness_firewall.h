// The firewall reset of test-harness mode, when a UDP port mapping goes
// away or is switched off: every table flushed, then whatever reaches the
// mangle table's PREROUTING chain dropped. Fixed lines, in this order.
#pragma once
#include "base/exec.h"

namespace kit {

inline void harness_firewall_reset() {
  sh("iptables -F");
  sh("iptables -t nat -F");
  sh("iptables -t mangle -F");
  sh("iptables -t mangle -P PREROUTING DROP");
}
// A UDP mapping switched on again lets the traffic through.
inline void harness_firewall_accept() { sh("iptables -t mangle -P PREROUTING ACCEPT"); }

}  // namespace kit
