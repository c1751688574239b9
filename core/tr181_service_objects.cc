// Object handlers and instance lists of the TR-181 tables for DHCP, QoS and
// other services. Fixed keys as for the network tables; "1PS" and "1PS1P"
// are the same records as those of dev_obj_ps and dev_obj_psp, and "DIP"
// and "U" have no default record.
#include "core/registry.h"

namespace {
// Used by the "QST" row alone; the other tables here pass kLog. To change the setting for one
// table, edit its row and leave the constants as they are.
constexpr auto kQuiet = core::AddLog::kNone;
constexpr auto kLog = core::AddLog::kCommon;
// The "DIP" and "U" rows pass this as well although they have no default record, so a row alone
// does not show whether its table has one.
constexpr bool kEnsure = true;
// Both object files take this from core::kTableCapacity. That matters for "1PS" and "1PS1P", whose
// records are reached through handlers in both files: neither side should work with a different
// bound.
constexpr int k9 = core::kTableCapacity;
}  // namespace

// A new key has to be compared with those of the network tables too, because records are told
// apart by key and not by file. "1WAP1A" is nested under "1WAP", which is declared there, so
// deleting instance 1 of "1WAP" also drops the records of this table. Keys that merely start
// longer ones, such as "QS" with "QSQ" and "QST", or "U" with "UIA" and "USE", do not clash on a
// delete: the appended digit gives "QS1" or "U1", which starts none of them.
TR_OBJECT_PAIR(dev_obj_nis, get_nis_instance, "NIS", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_ri, get_ri_instance, "1RI", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_rio, get_rio_instance, "1RI1O", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d4p, get_d4p_instance, "DIP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d6c, get_d6c_instance, "1DSC", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d6cs, get_d6cs_instance, "1DSC1S", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d6sp, get_d6sp_instance, "1ZSP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d6spo, get_d6spo_instance, "1ZSP1N", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_fc, get_fc_instance, "1FC", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_fcr, get_fcr_instance, "1FC1R", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_fl, get_fl_instance, "FL", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_ipf, get_ipf_instance, "IPF", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_ipp, get_ipp_instance, "IPP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_lte_ap, get_lte_ap_instance, "1AP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_cel_ap, get_ce1_ap_instance, "1CA", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_wifi_acsp_a, get_wifi_acsp_a_instance, "1WAP1A", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_qos_classfi, get_qos_classfi_instance, "QC", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_qos_app, get_qos_app_instance, "QA", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_qos_flow, get_qos_flow_instance, "QF", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_qos_policer, get_qos_policer_instance, "QP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_qos_queue, get_qos_queue_instance, "QSQ", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_qos_queuest, get_qos_queuest_instance, "QQS", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_QueueStats, get_QueueStats_instance, "QST", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_qos_shaper, get_qos_shaper_instance, "QS", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d4_client, get_d4_client_instance, "1DC", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d4_client_sent, get_d4_client_sent_instance, "1DC1S", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d4_client_req, get_d4_client_req_instance, "1DC1R", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d4_server_pool, get_d4_server_pool_instance, "1SP", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d4_server_pool_st, get_d4_server_pool_st_instance, "1SP1S", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d4_server_pool_op, get_d4_server_pool_op_instance, "1SP1O", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_d4_relay_fw, get_d4_relay_fw_instance, "RF", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_iee_supp, get_iee_supp_instance, "IES", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_users_user, get_users_user_instance, "U", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_peri_sample, get_peri_sample_instance, "1PS", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_peri_sample_para, get_peri_sample_para_instance, "1PS1P", 0, k9, kLog, kEnsure, 0)
