// Object handlers and instance lists of the TR-181 tables for DNS, routing,
// interfaces, bridging, WiFi and the like. Every key is fixed: all parent
// instances share one numbering, and a delete appends the character of
// instance_path[0] (so deleting instance 1 of a parent also drops the
// records of its nested tables, "1BB" with "1BB1P", "1BB1L", "1BB1T").
#include "core/registry.h"

namespace {
// The unnamed namespace keeps these constants local to this file, so the service tables can define
// the same names for themselves. Every row below passes this one, so changing it changes the log
// argument of all the tables here at once.
constexpr auto kLog = core::AddLog::kCommon;
// Also passed by every row; a table that needs another value must take it in its own row, since
// the constant is shared.
constexpr bool kEnsure = true;
// The value comes from core::kTableCapacity, so the digit in the name is not a limit to rely on. A
// change there reaches every table here without touching the rows.
constexpr int k9 = core::kTableCapacity;
}  // namespace

// A nested key starts with its parent's key and the character 1, and this ties the records
// together. Deleting instance 1 of "1IF" forms "1IF1", the start of "1IF1I", "1IF1S" and "1IF1SP",
// so the records of all three go with it; instance 2 forms "1IF2", which starts none of them, so
// they stay. A new key must not begin with another table's key plus a digit unless it is meant to
// be nested there. "1IF1SP" is not nested under "1IF1S", because a P follows the common part and
// not a digit.
TR_OBJECT_PAIR(dev_obj_dns_c_server, get_dns_c_server_instance, "1S", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_dns_c_s_r_f, get_dns_c_s_r_f_instance, "1S1F", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_routing_r, get_routing_r_instance, "1R", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_routing_r_ipv4f, get_routing_r_ipv4f_instance, "1R1I", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_routing_r_ipv6f, get_routing_r_ipv6f_instance, "1R1S", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_routing_rip_intfs, get_routing_rip_i_instance, "RIP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_ip_intf, get_ip_intf_instance, "1IF", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_ip_intf_ipv4, get_ip_intf_ipv4_instance, "1IF1I", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_ip_intf_ipv6, get_ip_intf_ipv6_instance, "1IF1S", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_ip_intf_ipv6p, get_ip_intf_ipv6p_instance, "1IF1SP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_ppp_intf, get_ppp_intf_instance, "PPP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_vlant, get_vlant_instance, "VL", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_link, get_link_instance, "LI", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_bbridge, get_bbridge_instance, "1BB", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_bridge_port, get_bridge_port_instance, "1BB1P", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_bridge_vlan, get_bridge_vlan_instance, "1BB1L", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_bridge_vlanp, get_bridge_vlanp_instance, "1BB1T", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_bridging_filter, get_bridging_filter_instance, "FI", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_atm_link, get_atm_link_instance, "ALI", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_ptm_link, get_ptm_link_instance, "PLI", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_wifi_ssid, get_wifi_ssid_instance, "WSI", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_wifi_acsp, get_wifi_acsp_instance, "1WAP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_wifi_ep, get_wifi_ep_instance, "1EP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_wifi_ep_p, get_wifi_ep_p_instance, "1EP1P", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_nat_intf, get_nat_intf_instance, "NI", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_nat_portm, get_nat_portm_instance, "NP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_hpna_i_q_f, get_hpna_i_q_f_instance, "HQF", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_upa_i_a, get_upa_i_a_instance, "UIA", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_user, get_user_instance, "USE", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_lo, get_lo_instance, "LOC", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_bp, get_bp_instance, "1BP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_bpp, get_bpp_instance, "1BP1P", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_grp, get_grp_instance, "GRP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_ps, get_ps_instance, "1PS", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_psp, get_psp_instance, "1PS1P", 0, k9, kLog, kEnsure, 0)
