// The agent's STUN settings, /etc/Tessarine/conf/stun.conf: 14 lines, one
// setting each; ten of them are mirrored into the store after a rewrite.
#pragma once

#include "tr069/tr069.h"

// The settings in line order. Texts are NUL-terminated within their field.
struct stun_conf {
  char udp_address[256];  // 1, UDP connection-request address
  int notify_limit;       // 2, its notification limit
  int enable;             // 3
  char server[256];       // 4
  int server_port;        // 5
  char username[256];     // 6
  char password[256];     // 7
  int max_keepalive;      // 8
  int min_keepalive;      // 9
  int nat_detected;       // 10
  int line11;             // 11 to 14, the agent's own, carried through
  int line12;
  int line13;
  int line14;
};

namespace stun {
// Reads stun.conf into a cleared record: 0, or -1 when the file is missing,
// unreadable, empty or holds more than 14 lines.
int get_stun_conf(stun_conf *conf);
inline constexpr const char *kStunConf = "/etc/Tessarine/conf/stun.conf";
// Rewrites stun.conf and mirrors it into the store: 0, or -1 when the file
// could not be rewritten (it is then unchanged and nothing is mirrored).
int set_stun_conf(const stun_conf &conf);
}  // namespace stun
