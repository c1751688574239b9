// The seven source columns by which the application filter, URL blocking
// and the web content filter choose the LAN hosts of a rule: an IP type with
// a specific address, a range and a group, and a MAC type with a specific
// MAC address and a group. One record per table holds its items and the few
// points in which the tables differ.
#pragma once
#include "extensions/firewall/filter_list.h"

namespace firewall {

struct SourceTable {
  RuleList list;
  IpColumns ip;
  unsigned mac_type, mac_address, mac_group;
  int address_mark_code;     // code of the mark written by the specific IP and MAC sets
  bool group_cleared_first;  // a MAC type set empties the group before zeroing the address
  bool mark_before_mac;      // a specific MAC set writes the mark before the address
  const char *cleared_mac;   // answer for an all-zero MAC; nullptr answers the six bytes
};

int source_ip_type(const SourceTable &t, int set, void *v, const int *path);
int source_specific_ip(const SourceTable &t, int set, void *v, const int *path);
int source_ip_range(const SourceTable &t, int set, void *v, const int *path);
int source_ip_group(const SourceTable &t, int set, void *v, const int *path);
int source_mac_type(const SourceTable &t, int set, void *v, const int *path);
int source_specific_mac(const SourceTable &t, int set, void *v, const int *path);
int source_mac_group(const SourceTable &t, int set, void *v, const int *path);

}  // namespace firewall

// The seven exported handlers of one table, in the column order above.
#define FIREWALL_SOURCE_HANDLER(table, shape, name) \
  TR_EXPORT int name(int set, void *v, int *path) { return ::firewall::shape(table, set, v, path); }
#define FIREWALL_SOURCE_HANDLERS(table, ip_type, specific_ip, ip_range, ip_group, mac_type, specific_mac, mac_group) \
  FIREWALL_SOURCE_HANDLER(table, source_ip_type, ip_type)                                                           \
  FIREWALL_SOURCE_HANDLER(table, source_specific_ip, specific_ip)                                                   \
  FIREWALL_SOURCE_HANDLER(table, source_ip_range, ip_range)                                                         \
  FIREWALL_SOURCE_HANDLER(table, source_ip_group, ip_group)                                                         \
  FIREWALL_SOURCE_HANDLER(table, source_mac_type, mac_type)                                                         \
  FIREWALL_SOURCE_HANDLER(table, source_specific_mac, specific_mac)                                                 \
  FIREWALL_SOURCE_HANDLER(table, source_mac_group, mac_group)
