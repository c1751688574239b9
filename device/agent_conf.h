// The agent's own configuration file, /etc/Tessarine/conf/agent.conf: 13
// lines, one setting each. Some lines are mirrored in the store, which is
// the authority for them on a full read.
#pragma once

#include "tr069/tr069.h"

// The settings in line order. Texts are NUL-terminated within their field.
struct agent_conf {
  char acs_url[256];         // 1
  char acs_username[256];    // 2, store 0x300006
  char acs_password[256];    // 3, store 0x300007
  int inform_enable;         // 4
  int inform_interval;       // 5
  char inform_time[24];      // 6
  char parameterkey[36];     // 7
  int ser_port;              // 8, the connection-request port
  char cr_username[256];     // 9, store 0x300012
  char cr_password[256];     // 10, store 0x300013
  int line11;                // 11, the agent's own, carried through
  char line12[36];           // 12, store 0x300050
  int line13;                // 13, store 0x300051
};

namespace mgmt {

// Full read: the file, then lines 9, 10, 2, 3, 13 and 12 from the store.
// 0, or -1 when the file is missing, unreadable, empty or fails to close.
int get_agent_conf(agent_conf *conf);
// The same parse without any store read.
int get_agent_conf_for_interval(agent_conf *conf);

// Store items of the management-server group.
inline constexpr unsigned kAcsUrl = 0x300005;
inline constexpr unsigned kAcsUsername = 0x300006;
inline constexpr unsigned kAcsPassword = 0x300007;
inline constexpr unsigned kCrUsername = 0x300012;
inline constexpr unsigned kCrPassword = 0x300013;
inline constexpr unsigned kInformEnable = 0x300020;
inline constexpr unsigned kInformInterval = 0x300021;
inline constexpr unsigned kLine12 = 0x300050;
inline constexpr unsigned kLine13 = 0x300051;

inline constexpr const char *kAgentConf = "/etc/Tessarine/conf/agent.conf";
// The source name of this group's trace and log lines.
inline constexpr const char *kSourceName = "manag_server";

// Full rewrite: the 13 lines, then lines 13 and 12 to the store. 0, or -1
// when the file could not be rewritten (it is then unchanged and nothing
// is mirrored).
int set_agent_conf(const agent_conf &conf);
// The same rewrite without any store write.
int set_agent_conf_for_interval(const agent_conf &conf);

}  // namespace mgmt
