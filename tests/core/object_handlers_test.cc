// The 97 pairs of object handlers and instance lists: each row's key, key on
// delete, capacity, log lines and registry creation; the nesting of keys;
// and the PPP port-mapping handler's store writes and firewall commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"

// handler, list function, object key for instance path 1, 1, 1, 1, the
// element that ends the key on delete, capacity, log on add ('-' none, 'C'
// the common lines, 'W' the WAN connection device's), list creates the
// registry file, result of an add.
#define OBJECT_ROWS(X)                                                                    \
  X(dev_obj_forward, get_forwarding_instance, "O", 0, 9, '-', true, 0)                    \
  X(dev_obj_bridge, get_bridge_instance, "1I", 0, 9, 'C', true, 0)                        \
  X(dev_obj_filter, get_filter_instance, "T", 0, 9, '-', true, 0)                         \
  X(dev_obj_marking, get_marking_instance, "M", 0, 9, '-', true, 0)                       \
  X(dev_obj_policer, get_policer_instance, "P", 0, 9, '-', true, 0)                       \
  X(dev_obj_queue, get_queue_instance, "Q", 0, 9, '-', true, 0)                           \
  X(dev_obj_0A7F31, get_0A7F31_instance, "R", 0, 9, '-', true, 0)                         \
  X(dev_obj_app, get_app_instance, "A", 0, 9, '-', true, 0)                               \
  X(dev_obj_flow, get_flow_instance, "F", 0, 9, '-', true, 0)                             \
  X(dev_obj_DHCPOption, get_DHCPOption_instance, "B", 0, 9, '-', true, 0)                 \
  X(dev_obj_dhcpConSer, get_dhcpConSer_instance, "C", 0, 9, '-', true, 0)                 \
  X(dev_obj_DCS_DHCPSA, get_DCS_DHCPSA_instance, "D", 0, 9, '-', true, 0)                 \
  X(dev_obj_DCS_DHCPOption, get_DCS_DHCPOption_instance, "E", 0, 9, '-', true, 0)         \
  X(dev_obj_host, get_host_instance, "1H", 0, 32, '-', true, 0)                           \
  X(dev_obj_classification, get_classification_instance, "G", 0, 9, 'C', true, 0)         \
  X(dev_obj_IPInterface, get_ipinterface_instance, "1L", 1, 9, '-', false, 1)             \
  X(dev_obj_wanconndev, get_wanconndev_instance, "1W", 1, 9, 'W', false, 0)               \
  X(dev_obj_wanipconn, get_wanipconn_instance, "1W1C", 2, 9, '-', false, 0)               \
  X(dev_obj_wanpppconn, get_wanpppconn_instance, "1W1P", 2, 9, '-', false, 0)             \
  X(dev_obj_apnconn, get_apnconn_instance, "1W1A", 2, 9, '-', false, 0)                   \
  X(dev_obj_BPort, get_BPort_instance, "1I1P", 2, 9, '-', true, 0)                        \
  X(dev_obj_BVlan, get_BVlan_instance, "1I1V", 2, 9, '-', true, 0)                        \
  X(dev_obj_ipportmap, get_ipportmap_instance, "1W1I", 2, 9, '-', false, 0)               \
  X(dev_obj_pppportmap, get_pppportmap_instance, "1W1N", 2, 9, '-', false, 0)             \
  X(dev_obj_sdhcpoption, get_sdhcpoption_instance, "1W1S", 2, 9, '-', false, 0)           \
  X(dev_obj_rdhcpoption, get_rdhcpoption_instance, "1W1R", 2, 9, '-', false, 0)           \
  X(dev_obj_PhoneBook, get_PhoneBook_instance, "1B", 1, 9, '-', false, 0)                 \
  X(dev_obj_dns_c_server, get_dns_c_server_instance, "1S", 0, 9, 'C', true, 0)            \
  X(dev_obj_dns_c_s_r_f, get_dns_c_s_r_f_instance, "1S1F", 0, 9, 'C', true, 0)            \
  X(dev_obj_routing_r, get_routing_r_instance, "1R", 0, 9, 'C', true, 0)                  \
  X(dev_obj_routing_r_ipv4f, get_routing_r_ipv4f_instance, "1R1I", 0, 9, 'C', true, 0)    \
  X(dev_obj_routing_r_ipv6f, get_routing_r_ipv6f_instance, "1R1S", 0, 9, 'C', true, 0)    \
  X(dev_obj_routing_rip_intfs, get_routing_rip_i_instance, "RIP", 0, 9, 'C', true, 0)     \
  X(dev_obj_ip_intf, get_ip_intf_instance, "1IF", 0, 9, 'C', true, 0)                     \
  X(dev_obj_ip_intf_ipv4, get_ip_intf_ipv4_instance, "1IF1I", 0, 9, 'C', true, 0)         \
  X(dev_obj_ip_intf_ipv6, get_ip_intf_ipv6_instance, "1IF1S", 0, 9, 'C', true, 0)         \
  X(dev_obj_ip_intf_ipv6p, get_ip_intf_ipv6p_instance, "1IF1SP", 0, 9, 'C', true, 0)      \
  X(dev_obj_ppp_intf, get_ppp_intf_instance, "PPP", 0, 9, 'C', true, 0)                   \
  X(dev_obj_vlant, get_vlant_instance, "VL", 0, 9, 'C', true, 0)                          \
  X(dev_obj_link, get_link_instance, "LI", 0, 9, 'C', true, 0)                            \
  X(dev_obj_bbridge, get_bbridge_instance, "1BB", 0, 9, 'C', true, 0)                     \
  X(dev_obj_bridge_port, get_bridge_port_instance, "1BB1P", 0, 9, 'C', true, 0)           \
  X(dev_obj_bridge_vlan, get_bridge_vlan_instance, "1BB1L", 0, 9, 'C', true, 0)           \
  X(dev_obj_bridge_vlanp, get_bridge_vlanp_instance, "1BB1T", 0, 9, 'C', true, 0)         \
  X(dev_obj_bridging_filter, get_bridging_filter_instance, "FI", 0, 9, 'C', true, 0)      \
  X(dev_obj_atm_link, get_atm_link_instance, "ALI", 0, 9, 'C', true, 0)                   \
  X(dev_obj_ptm_link, get_ptm_link_instance, "PLI", 0, 9, 'C', true, 0)                   \
  X(dev_obj_wifi_ssid, get_wifi_ssid_instance, "WSI", 0, 9, 'C', true, 0)                 \
  X(dev_obj_wifi_acsp, get_wifi_acsp_instance, "1WAP", 0, 9, 'C', true, 0)                \
  X(dev_obj_wifi_ep, get_wifi_ep_instance, "1EP", 0, 9, 'C', true, 0)                     \
  X(dev_obj_wifi_ep_p, get_wifi_ep_p_instance, "1EP1P", 0, 9, 'C', true, 0)               \
  X(dev_obj_nat_intf, get_nat_intf_instance, "NI", 0, 9, 'C', true, 0)                    \
  X(dev_obj_nat_portm, get_nat_portm_instance, "NP", 0, 9, 'C', true, 0)                  \
  X(dev_obj_hpna_i_q_f, get_hpna_i_q_f_instance, "HQF", 0, 9, 'C', true, 0)               \
  X(dev_obj_upa_i_a, get_upa_i_a_instance, "UIA", 0, 9, 'C', true, 0)                     \
  X(dev_obj_user, get_user_instance, "USE", 0, 9, 'C', true, 0)                           \
  X(dev_obj_lo, get_lo_instance, "LOC", 0, 9, 'C', true, 0)                               \
  X(dev_obj_bp, get_bp_instance, "1BP", 0, 9, 'C', true, 0)                               \
  X(dev_obj_bpp, get_bpp_instance, "1BP1P", 0, 9, 'C', true, 0)                           \
  X(dev_obj_grp, get_grp_instance, "GRP", 0, 9, 'C', true, 0)                             \
  X(dev_obj_ps, get_ps_instance, "1PS", 0, 9, 'C', true, 0)                               \
  X(dev_obj_psp, get_psp_instance, "1PS1P", 0, 9, 'C', true, 0)                           \
  X(dev_obj_nis, get_nis_instance, "NIS", 0, 9, 'C', true, 0)                             \
  X(dev_obj_ri, get_ri_instance, "1RI", 0, 9, 'C', true, 0)                               \
  X(dev_obj_rio, get_rio_instance, "1RI1O", 0, 9, 'C', true, 0)                           \
  X(dev_obj_d4p, get_d4p_instance, "DIP", 0, 9, 'C', true, 0)                             \
  X(dev_obj_d6c, get_d6c_instance, "1DSC", 0, 9, 'C', true, 0)                            \
  X(dev_obj_d6cs, get_d6cs_instance, "1DSC1S", 0, 9, 'C', true, 0)                        \
  X(dev_obj_d6sp, get_d6sp_instance, "1ZSP", 0, 9, 'C', true, 0)                          \
  X(dev_obj_d6spo, get_d6spo_instance, "1ZSP1N", 0, 9, 'C', true, 0)                      \
  X(dev_obj_fc, get_fc_instance, "1FC", 0, 9, 'C', true, 0)                               \
  X(dev_obj_fcr, get_fcr_instance, "1FC1R", 0, 9, 'C', true, 0)                           \
  X(dev_obj_fl, get_fl_instance, "FL", 0, 9, 'C', true, 0)                                \
  X(dev_obj_ipf, get_ipf_instance, "IPF", 0, 9, 'C', true, 0)                             \
  X(dev_obj_ipp, get_ipp_instance, "IPP", 0, 9, 'C', true, 0)                             \
  X(dev_obj_lte_ap, get_lte_ap_instance, "1AP", 0, 9, 'C', true, 0)                       \
  X(dev_obj_cel_ap, get_ce1_ap_instance, "1CA", 0, 9, 'C', true, 0)                       \
  X(dev_obj_wifi_acsp_a, get_wifi_acsp_a_instance, "1WAP1A", 0, 9, 'C', true, 0)          \
  X(dev_obj_qos_classfi, get_qos_classfi_instance, "QC", 0, 9, 'C', true, 0)              \
  X(dev_obj_qos_app, get_qos_app_instance, "QA", 0, 9, 'C', true, 0)                      \
  X(dev_obj_qos_flow, get_qos_flow_instance, "QF", 0, 9, 'C', true, 0)                    \
  X(dev_obj_qos_policer, get_qos_policer_instance, "QP", 0, 9, 'C', true, 0)              \
  X(dev_obj_qos_queue, get_qos_queue_instance, "QSQ", 0, 9, 'C', true, 0)                 \
  X(dev_obj_qos_queuest, get_qos_queuest_instance, "QQS", 0, 9, 'C', true, 0)             \
  X(dev_obj_QueueStats, get_QueueStats_instance, "QST", 0, 9, '-', true, 0)               \
  X(dev_obj_qos_shaper, get_qos_shaper_instance, "QS", 0, 9, 'C', true, 0)                \
  X(dev_obj_d4_client, get_d4_client_instance, "1DC", 0, 9, 'C', true, 0)                 \
  X(dev_obj_d4_client_sent, get_d4_client_sent_instance, "1DC1S", 0, 9, 'C', true, 0)     \
  X(dev_obj_d4_client_req, get_d4_client_req_instance, "1DC1R", 0, 9, 'C', true, 0)       \
  X(dev_obj_d4_server_pool, get_d4_server_pool_instance, "1SP", 0, 9, 'C', true, 0)       \
  X(dev_obj_d4_server_pool_st, get_d4_server_pool_st_instance, "1SP1S", 0, 9, 'C', true, 0) \
  X(dev_obj_d4_server_pool_op, get_d4_server_pool_op_instance, "1SP1O", 0, 9, 'C', true, 0) \
  X(dev_obj_d4_relay_fw, get_d4_relay_fw_instance, "RF", 0, 9, 'C', true, 0)              \
  X(dev_obj_iee_supp, get_iee_supp_instance, "IES", 0, 9, 'C', true, 0)                   \
  X(dev_obj_users_user, get_users_user_instance, "U", 0, 9, 'C', true, 0)                 \
  X(dev_obj_peri_sample, get_peri_sample_instance, "1PS", 0, 9, 'C', true, 0)             \
  X(dev_obj_peri_sample_para, get_peri_sample_para_instance, "1PS1P", 0, 9, 'C', true, 0)

namespace {

using support::Device;

// Holds the registry that the handlers and lists share. Tests delete it to get the state without a
// registry, or write its bytes directly to set up a chosen one.
constexpr const char *kFile = "/etc/Tessarine/conf/multi.conf";
// Fills the output array before a list call. The list functions return a status and no count, so
// the first slot still holding this value marks the end of the numbers; it is far above any
// instance number used here.
constexpr unsigned kSentinel = 0xA5A5A5A5u;

// Expected behaviour of one handler and its list function. The fields stand in the order of the
// OBJECT_ROWS arguments, because ROW passes those straight into the initializer; moving a field
// means moving the column in all rows.
struct Row {
  const char *handler;
  tr_object_fn obj;
  tr_list_fn list;
  const char *key;
  // Index into the instance path, counted from 0. On delete the digit found there is put after the
  // key to form the beginning of the keys to drop: key "1W" with element 1 holding 2 gives "1W2",
  // which covers "1W2C" and "1W2P".
  int del_elem;
  int capacity;
  char log;
  bool creates;
  int add_rc;
};
// The handler is used twice, as text for matching log lines and as the function to call, so the
// two cannot drift apart.
#define ROW(h, l, ...) {#h, h, l, __VA_ARGS__},
const Row kRows[] = {OBJECT_ROWS(ROW)};
static_assert(std::size(kRows) == 97);

// The source file of a row: 27 TR-098 tables, then 35 TR-181 network and 35
// TR-181 service tables, in the order of kRows.
const char *source_of(const Row &row) {
  // The index comes from the row's address, so the argument must be an element of kRows itself; a
  // copy would give a meaningless index. Position 26, dev_obj_PhoneBook, is the last TR-098 row,
  // and position 62, dev_obj_nis, is the first service row. A row inserted elsewhere shifts these
  // borders.
  const auto k = &row - kRows;
  return k < 27 ? "tr098_objects.cc" : k < 62 ? "tr181_network_objects.cc" : "tr181_service_objects.cc";
}

using Records = std::vector<std::pair<std::string, std::uint32_t>>;

// The registry file as records (key text, mask).
Records records_of(const std::string &f) {
  Records r;
  // Four header bytes come first, then records of 11 bytes: seven for the key, padded with NULs,
  // and four for the mask. The bound skips an incomplete record at the end, and an empty or
  // header-only file gives no records. The count in the header is not consulted.
  for (std::size_t p = 4; p + 11 <= f.size(); p += 11) {
    std::uint32_t m = 0;
    // The mask is stored low byte first, so it is built from the highest byte down: 03 00 00 00
    // gives 3. The cast keeps a byte of 0x80 or more from being sign-extended into the higher
    // bits.
    for (int i = 3; i >= 0; --i) m = m << 8 | static_cast<unsigned char>(f[p + 7 + i]);
    // Going through c_str() cuts the padding at the first NUL, so the key compares equal to plain
    // text such as "1W".
    r.emplace_back(f.substr(p, 7).c_str(), m);
  }
  return r;
}

class Objects : public Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    ASSERT_EQ(init_tibrax(), 0);
  }
  // Starts from no file and lets a list function that creates the registry write the defaults,
  // then remembers them for defaults_with(). Call it before that function is used, since defaults_
  // is empty until then.
  void fresh_registry() {
    remove(path(kFile).c_str());
    unsigned out[9];
    int p[4] = {1, 1, 1, 1};
    ASSERT_EQ(get_forwarding_instance(out, p), 0);
    defaults_ = records_of(read_file(kFile));
    // The 97 rows use 95 different keys, because "1PS" and "1PS1P" each appear twice. "DIP" and
    // "U" have no default record, which leaves 93.
    ASSERT_EQ(defaults_.size(), 93u);
  }
  Records registry() const { return records_of(read_file(kFile)); }
  // The default records with changes: a mask per key (0 drops the record).
  Records defaults_with(const std::vector<std::pair<std::string, std::uint32_t>> &changes) const {
    Records r = defaults_;
    for (const auto &[key, mask] : changes) {
      // Comparisons of records depend on their order. A known key keeps its place and gets the new
      // mask, while a new key such as "U" goes to the end, where the handlers are expected to add
      // it too.
      auto it = std::find_if(r.begin(), r.end(), [&](const auto &rec) { return rec.first == key; });
      if (it == r.end()) r.emplace_back(key, mask);
      else it->second = mask;
    }
    // Dropping happens after all changes are applied and keeps the order of the rest. A mask of 0
    // stands for an absent record, as a table that loses its last instance also loses its record.
    std::erase_if(r, [](const auto &rec) { return rec.second == 0; });
    return r;
  }
  std::vector<unsigned> listed(tr_list_fn fn, std::vector<int> p = {1, 1, 1, 1}, int *rc = nullptr) const {
    // Forty slots are more than the largest capacity, 32, so at least one sentinel remains and the
    // search below stops inside the array. The path is taken by value because the list functions
    // receive a writable pointer.
    std::vector<unsigned> out(40, kSentinel);
    int r = fn(out.data(), p.data());
    if (rc) *rc = r;
    auto end = std::find(out.begin(), out.end(), kSentinel);
    return {out.begin(), end};
  }
  Records defaults_;
};

TEST_F(Objects, EveryPairAddsListsAndDeletesOnAFreshDefaultFile) {
  // Level 4 lets the handlers' own lines into the log; below it, the checks for rows marked 'C' or
  // 'W' would find nothing.
  def_level = 4;
  for (const Row &row : kRows) {
    SCOPED_TRACE(row.handler);
    std::vector<int> p = {1, 1, 1, 1};
    // Without a registry file only the lists that create it succeed.
    remove(path(kFile).c_str());
    int rc = 0;
    // The list runs before the add and the delete because it decides whether a file exists at all.
    // The file is removed again afterwards, so that both handler operations also meet the state
    // without a registry and must fail.
    auto before = listed(row.list, p, &rc);
    EXPECT_EQ(rc, row.creates ? 0 : -1);
    EXPECT_EQ(exists(kFile), row.creates);
    remove(path(kFile).c_str());
    int n = 0;
    EXPECT_EQ(row.obj(0, &n, p.data()), -1) << "add without a registry file";
    n = 1;
    EXPECT_EQ(row.obj(1, &n, p.data()), -1) << "delete without a registry file";
    fresh_registry();
    const bool has_default = std::any_of(defaults_.begin(), defaults_.end(), [&](auto &r) { return r.first == row.key; });
    EXPECT_EQ(has_default, std::string(row.key) != "DIP" && std::string(row.key) != "U");
    // An add takes the lowest free number, which is 2 where the default record already holds
    // instance 1, else 1.
    const unsigned first = has_default ? 2 : 1;
    EXPECT_EQ(listed(row.list, p, &rc), has_default ? std::vector<unsigned>{1} : std::vector<unsigned>{});
    EXPECT_EQ(rc, 0);

    // The log grows over all rows, so the length before the call marks where this row's lines
    // begin.
    std::size_t log_at = log().size();
    n = 0;
    EXPECT_EQ(row.obj(0, &n, p.data()), row.add_rc);
    EXPECT_EQ(n, static_cast<int>(first));
    // Instance n is bit n - 1 of the mask: instances 1 and 2 together give 3, and a first instance
    // alone gives 1. Comparing the whole registry also shows that no other record changed.
    EXPECT_EQ(registry(), defaults_with({{row.key, first == 2 ? 3u : 1u}}));
    std::string l = log().substr(log_at);
    std::string own = std::string(" ") + row.handler + ": ";
    // The handler's own lines carry its source file (the registry's carry "wan_dev").
    const std::regex own_first(std::string("(^|\n)4 ") + source_of(row) + ":[0-9]+" + own + "get_instance begins");
    // The first line is looked for at the start of the text or after a line end, since the log
    // slice may begin with it. Rows marked '-' must not log under their own name at all.
    if (row.log == 'C') {
      EXPECT_NE(l.find(own + "get_instance begins\n"), std::string::npos) << l;
      EXPECT_NE(l.find(own + "get_instance_num ends, res = 0\n"), std::string::npos) << l;
      EXPECT_TRUE(std::regex_search(l, own_first)) << l;
    } else if (row.log == 'W') {
      EXPECT_NE(l.find(own + "get_instance begins, obj_name = 1W\n"), std::string::npos) << l;
      EXPECT_NE(l.find(own + "get_instance ends,res = 0\n"), std::string::npos) << l;
      EXPECT_TRUE(std::regex_search(l, own_first)) << l;
    } else {
      EXPECT_EQ(l.find(own), std::string::npos) << l;
    }
    if (first == 2) { EXPECT_EQ(listed(row.list, p), (std::vector<unsigned>{1, 2})); }

    // Delete the added number; the delete element names a parent 2, which begins no record.
    p[static_cast<std::size_t>(row.del_elem)] = 2;
    log_at = log().size();
    // The instance to delete travels in n, apart from the path. For "DIP" and "U" this removes the
    // sole instance, and the record must go with it to equal the defaults again.
    n = static_cast<int>(first);
    EXPECT_EQ(row.obj(1, &n, p.data()), 0);
    EXPECT_EQ(registry(), defaults_) << "back to the default records";
    EXPECT_EQ(log().find(own, log_at), std::string::npos) << "no log line on delete";

    // Capacity: fill the table, then one more add fails and changes nothing.
    p = {1, 1, 1, 1};
    // A table with a default instance needs one add fewer: 8 for a capacity of 9, or 31 for the
    // host table's 32, which uses up all bits of the mask. The add after that must leave the
    // number, the file bytes and the list as they were.
    for (int k = has_default ? 2 : 1; k <= row.capacity; ++k) ASSERT_EQ(row.obj(0, &n, p.data()), row.add_rc);
    std::string full = read_file(kFile);
    n = 55;
    EXPECT_EQ(row.obj(0, &n, p.data()), -1);
    EXPECT_EQ(n, 55);
    EXPECT_EQ(read_file(kFile), full);
    EXPECT_EQ(listed(row.list, p).size(), static_cast<std::size_t>(row.capacity));
  }
}

// One delete with the registry around it. Both change lists are relative to the default records,
// not to each other, so a record altered before the delete and not named in "after" is expected
// back at its default mask.
struct Cascade {
  const char *what;
  tr_object_fn obj;
  std::vector<int> path;
  // Selects the bit to clear, while the path selects the nested tables to drop. The cases keep the
  // two in agreement.
  int instance;
  std::vector<std::pair<std::string, std::uint32_t>> before;  // changes to the defaults before the delete
  std::vector<std::pair<std::string, std::uint32_t>> after;   // changes to the defaults after it
};

TEST_F(Objects, DeletesDropTheTablesBelowTheDeletedInstance) {
  // A delete clears its bit and then drops the records whose keys begin with the key plus the path
  // digit. Connection device 2 removes "1W2C", "1W2P" and "1W2A" but leaves "1W3C", and the mask
  // of "1W" falls from 3 to its default 1. Deleting from "QS" looks for "QS1", so "QSQ" and "QST"
  // survive.
  const Cascade cases[] = {
      {"connection device 2 of WAN device 1", dev_obj_wanconndev, {1, 2}, 2,
       {{"O", 0}, {"T", 0}, {"M", 0}, {"1W", 3}, {"1W2C", 1}, {"1W2P", 3}, {"1W2A", 1}, {"1W3C", 1}},
       {{"O", 0}, {"T", 0}, {"M", 0}, {"1W3C", 1}}},
      {"bridge 1 drops its ports, VLANs and VLAN ports", dev_obj_bbridge, {1}, 1, {{"1BB1P", 7}},
       {{"1BB", 0}, {"1BB1P", 0}, {"1BB1L", 0}, {"1BB1T", 0}}},
      {"bridge 2 leaves them", dev_obj_bbridge, {2}, 2, {{"1BB", 3}, {"1BB1P", 7}}, {{"1BB1P", 7}}},
      {"IP interface 1", dev_obj_ip_intf, {1}, 1, {}, {{"1IF", 0}, {"1IF1I", 0}, {"1IF1S", 0}, {"1IF1SP", 0}}},
      {"router 1", dev_obj_routing_r, {1}, 1, {}, {{"1R", 0}, {"1R1I", 0}, {"1R1S", 0}}},
      {"DHCPv4 client 1", dev_obj_d4_client, {1}, 1, {}, {{"1DC", 0}, {"1DC1S", 0}, {"1DC1R", 0}}},
      {"DHCPv4 client 2", dev_obj_d4_client, {2}, 2, {{"1DC", 3}}, {}},
      {"server pool 1", dev_obj_d4_server_pool, {1}, 1, {}, {{"1SP", 0}, {"1SP1S", 0}, {"1SP1O", 0}}},
      {"access point 1 drops 1WAP1A", dev_obj_wifi_acsp, {1}, 1, {}, {{"1WAP", 0}, {"1WAP1A", 0}}},
      {"sample set 1 through either handler", dev_obj_peri_sample, {1}, 1, {}, {{"1PS", 0}, {"1PS1P", 0}}},
      {"QS does not begin QSQ or QST", dev_obj_qos_shaper, {1}, 1, {}, {{"QS", 0}}},
      {"a nested table's own delete drops only its record", dev_obj_d4_client_sent, {1}, 1, {}, {{"1DC1S", 0}}},
      {"bridge 1 of TR-098 drops its ports and VLANs", dev_obj_bridge, {1}, 1, {},
       {{"1I", 0}, {"1I1P", 0}, {"1I1V", 0}}},
      {"a bridge port delete appends the connection's character", dev_obj_BPort, {1, 1, 1}, 1, {}, {{"1I1P", 0}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    fresh_registry();
    Records start = defaults_with(c.before);
    std::string bytes(4, '\0');
    // The header's first byte carries the record count and the other three stay 0, which is enough
    // for fewer than 256 records. The handler finds its records by this count, so it has to match
    // what follows.
    bytes[0] = static_cast<char>(start.size());
    for (auto &[k, m] : start) {
      std::string field = k;
      // Padding to seven bytes keeps the records at a fixed stride, and the loop below writes the
      // mask low byte first, the same layout that records_of() reads.
      field.resize(7, '\0');
      bytes += field;
      for (int i = 0; i < 4; ++i) bytes += static_cast<char>((m >> (8 * i)) & 0xff);
    }
    write_file(kFile, bytes);
    std::vector<int> p = c.path;
    // Cases name just the path elements that matter; the rest become 1, so that a handler can read
    // all four.
    p.resize(4, 1);
    int n = c.instance;
    EXPECT_EQ(c.obj(1, &n, p.data()), 0);
    EXPECT_EQ(registry(), defaults_with(c.after));
  }
}

TEST_F(Objects, TablesWithoutParentNumbersShareOneNumbering) {
  fresh_registry();
  int n = 0;
  // The key of the bridge port table holds no digit from the path, so adds under bridge 1 and
  // bridge 2 draw numbers 2 and 3 from one record, and a list for bridge 7 shows them all.
  std::vector<int> bridge1 = {1, 1, 1, 1}, bridge2 = {2, 1, 1, 1};
  ASSERT_EQ(dev_obj_bridge_port(0, &n, bridge1.data()), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(dev_obj_bridge_port(0, &n, bridge2.data()), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(listed(get_bridge_port_instance, {7, 1, 1, 1}), (std::vector<unsigned>{1, 2, 3}));
  // Shared records: dev_obj_ps and dev_obj_peri_sample are one table.
  ASSERT_EQ(dev_obj_ps(0, &n, bridge1.data()), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(listed(get_peri_sample_instance), (std::vector<unsigned>{1, 2}));
  ASSERT_EQ(dev_obj_peri_sample(0, &n, bridge1.data()), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(listed(get_ps_instance), (std::vector<unsigned>{1, 2, 3}));
  // Parent-numbered keys keep each parent apart.
  std::vector<int> dev12 = {1, 2, 1, 1};
  // The second path element goes into this key: device 2 gives "1W2C", which has no default record
  // and starts at 1, whereas "1W1C" already holds instance 1 and continues with 2.
  ASSERT_EQ(dev_obj_wanipconn(0, &n, dev12.data()), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(listed(get_wanipconn_instance, dev12), (std::vector<unsigned>{1}));
  EXPECT_EQ(listed(get_wanipconn_instance), (std::vector<unsigned>{1}));
  ASSERT_EQ(dev_obj_wanipconn(0, &n, bridge1.data()), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(listed(get_wanipconn_instance), (std::vector<unsigned>{1, 2}));
  EXPECT_EQ(listed(get_wanipconn_instance, dev12), (std::vector<unsigned>{1}));
}

// The PPP port-mapping handler's store writes and firewall commands.
constexpr unsigned kAcsUrl = 0x300005;
// In test-harness mode an add from mapping 2 on writes 1 here and a delete writes 0; other calls
// leave it alone.
constexpr unsigned kMarker = 0x300029;
// Written with 1 as the last store write of a delete that changed a row, after the enable and any
// marker. Adds do not write it.
constexpr unsigned kApply = 0x800c0002;
// The command lines of the processes that ran iptables, one a line.
constexpr const char *kParents = "/tmp/iptables-parents";

// One call of the handler with the store content before it and the effects expected after it. The
// mode is not passed to the handler, which derives it from the host in the stored server URL.
struct PortMapCase {
  const char *what;
  bool harness;
  int protocol;           // protocol code stored for row 3 (0: none stored)
  int op;
  std::vector<int> path;  // WANDevice, WANConnectionDevice, WANPPPConnection, PortMapping
  int rc;
  // Listed in the order they must happen. An empty list means that the store must not be written
  // at all.
  std::vector<std::pair<unsigned, int>> writes;  // CSID and value, code 0 each
  bool firewall;          // the four iptables lines ran
  bool by_address = false;  // test-harness mode through the ACS address rather than the host name
};

TEST_F(Objects, PppPortMappingWritesTheStoreAndResetsTheFirewall) {
  const std::string harness_url = std::string("http://") + settings::kTestHarnessAcsHost + ":7547/acs";
  const std::string address_url = std::string("http://") + settings::kTestHarnessAcsAddress + ":7547/acs";
  // Mapping n uses store row n - 1, so mapping 3 has its enable at 0xC1002 and its protocol at
  // 0xC6002. Mapping 1 writes no row in either mode. The firewall is reset only by a delete in
  // test-harness mode whose stored protocol is 2, and mapping 10 is refused because the table ends
  // at 9.
  const PortMapCase cases[] = {
      {"delete of mapping 1 changes only the registry", false, 2, 1, {1, 1, 1, 1}, 0, {}, false},
      {"delete of mapping 2, the first that writes its row", false, 0, 1, {1, 1, 1, 2}, 0,
       {{0xC1001, 0}, {kApply, 1}}, false},
      {"delete of mapping 3", false, 2, 1, {1, 1, 1, 3}, 0, {{0xC1002, 0}, {kApply, 1}}, false},
      {"delete in test-harness mode, UDP", true, 2, 1, {1, 1, 1, 3}, 0,
       {{0xC1002, 0}, {kMarker, 0}, {kApply, 1}}, true},
      {"delete in test-harness mode, TCP", true, 1, 1, {1, 1, 1, 3}, 0,
       {{0xC1002, 0}, {kMarker, 0}, {kApply, 1}}, false},
      {"delete in test-harness mode, mapping 1", true, 2, 1, {1, 1, 1, 1}, 0, {}, false},
      {"delete of a row past the table is refused", true, 2, 1, {1, 1, 1, 10}, -1, {}, false},
      {"delete whose record is missing", true, 2, 1, {1, 1, 1, 3}, -1, {}, false},
      {"add in test-harness mode, mapping 2", true, 0, 0, {1, 1, 1, 2}, 0, {{kMarker, 1}}, false},
      {"add in test-harness mode, mapping 1", true, 0, 0, {1, 1, 1, 1}, 0, {}, false},
      {"add outside test-harness mode", false, 0, 0, {1, 1, 1, 2}, 0, {}, false},
      {"a failed add writes nothing", true, 0, 0, {1, 1, 1, 2}, -1, {}, false},
      {"test-harness mode by the ACS address", true, 2, 1, {1, 1, 1, 3}, 0,
       {{0xC1002, 0}, {kMarker, 0}, {kApply, 1}}, true, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    fresh_registry();
    // An expected failure has to be provoked: an add fails without a registry file, and a delete
    // fails when four zero bytes leave a registry with no records. Mapping 10 needs neither, since
    // its number alone is refused.
    if (c.rc == -1 && c.op == 0) remove(path(kFile).c_str());  // no registry file: the add fails
    else if (c.rc == -1 && c.path[3] < 10) write_file(kFile, std::string(4, '\0'));  // no record "1W1N"
    seed_text(kAcsUrl, !c.harness ? "http://acs.example.com/" : c.by_address ? address_url : harness_url);
    if (c.protocol) seed_int(0xC6002, c.protocol);
    const bool had_file = exists(kFile);
    std::string reg_before = had_file ? read_file(kFile) : "";
    write_file(kParents, "");
    // The fake iptables appends its parent's command line to a file. The kernel separates those
    // arguments with NULs, which become spaces, and the echo ends the line.
    fake_script("iptables", "tr '\\0' ' ' < /proc/$PPID/cmdline >> '" + path(kParents) + "'; echo >> '" +
                                path(kParents) + "'");
    // Cleared after the seeding, so that the journal and the calls hold just what the handler
    // does.
    clear_journal();
    clear_calls();
    std::vector<int> p = c.path;
    // A delete takes registry instance 1, which the defaults contain, whatever mapping the path
    // names. The path's last element picks the store row, so the two numbers are independent here.
    int n = 1;
    EXPECT_EQ(dev_obj_pppportmap(c.op, &n, p.data()), c.rc);
    std::vector<std::pair<unsigned, int>> got;
    for (const auto &w : writes()) {
      EXPECT_EQ(w.code, 0) << std::hex << w.csid;
      EXPECT_EQ(w.len, 4);
      // The value is recorded as hex digits, low byte first. Taking the byte pairs from last to
      // first turns "01000000" into 00000001, which is 1.
      unsigned v = static_cast<unsigned>(std::stoul(w.rest.substr(6, 2) + w.rest.substr(4, 2) + w.rest.substr(2, 2) +
                                                    w.rest.substr(0, 2), nullptr, 16));
      got.emplace_back(w.csid, static_cast<int>(v));
    }
    EXPECT_EQ(got, c.writes);
    std::vector<support::ToolCall> fw;
    if (c.firewall)
      fw = {{"iptables", {"-F"}},
            {"iptables", {"-t", "nat", "-F"}},
            {"iptables", {"-t", "mangle", "-F"}},
            {"iptables", {"-t", "mangle", "-P", "PREROUTING", "DROP"}}};
    // An exact comparison of the list proves the order of the four lines and, in the other cases,
    // that iptables did not run.
    EXPECT_EQ(calls(), fw);
    // The firewall lines are fixed lines, run through the shell.
    std::string parents = read_file(kParents);
    for (const auto &call : fw) {
      std::string line = "sh -c iptables";
      for (const auto &a : call.args) line += " " + a;
      // The space before the line end comes from the NUL that closes the last argument in the
      // parent's command line.
      EXPECT_NE(parents.find(line + " \n"), std::string::npos) << line << " in\n" << parents;
    }
    if (c.rc == -1) {
      // A failed call must neither create a registry nor alter the bytes of an existing one.
      EXPECT_EQ(exists(kFile), had_file);
      if (had_file) { EXPECT_EQ(read_file(kFile), reg_before); }
    }
    // The URL is read on every call, with the text code.
    auto j = journal();
    ASSERT_FALSE(j.empty());
    EXPECT_EQ(j[0].op, "read");
    EXPECT_EQ(j[0].csid, kAcsUrl);
    EXPECT_EQ(j[0].code, 4);
    // In test-harness mode the row's protocol is read (code 1) after its enable is cleared and before the
    // marker is written; otherwise it is not read.
    std::vector<std::string> order;
    const unsigned row = static_cast<unsigned>(c.path[3]) - 1;
    for (const auto &op : j) {
      if (op.op == "read" && op.csid == 0xC6000u + row) order.push_back("protocol code " + std::to_string(op.code));
      if (op.op == "write" && op.csid == 0xC1000u + row) order.push_back("enable");
      if (op.op == "write" && op.csid == kMarker) order.push_back("marker");
    }
    std::vector<std::string> want;
    // A successful harness delete from mapping 2 on must show all three steps in this order. For
    // other cases the sequence follows from the expected writes without the final apply: a harness
    // add of mapping 2 gives just the marker, and a plain delete of mapping 3 just the enable.
    if (c.harness && c.op != 0 && c.rc == 0 && c.path[3] >= 2) want = {"enable", "protocol code 1", "marker"};
    else
      for (const auto &[csid, v] : c.writes)
        if (csid != kApply) want.push_back(csid == kMarker ? "marker" : "enable");
    EXPECT_EQ(order, want);
  }
}

TEST_F(Objects, IpInterfaceAddReturnsOne) {
  fresh_registry();
  int n = 0;
  std::vector<int> p = {1, 1};
  // This handler reports a successful add with 1 instead of 0, so a caller testing for 0 would
  // take it for a failure. Its deletes answer 0 like the others.
  EXPECT_EQ(dev_obj_IPInterface(0, &n, p.data()), 1);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(listed(get_ipinterface_instance, p), (std::vector<unsigned>{1, 2}));
  // The second element now names the instance being deleted, and n still holds 2 from the add.
  p = {1, 2};
  EXPECT_EQ(dev_obj_IPInterface(1, &n, p.data()), 0);
  EXPECT_EQ(listed(get_ipinterface_instance, p), (std::vector<unsigned>{1}));
  // Instance 9 was never added, but the record "1L" exists, so clearing a bit that is already
  // clear succeeds. The next call fails because the first path element leads to a record that does
  // not exist.
  n = 9;
  EXPECT_EQ(dev_obj_IPInterface(1, &n, p.data()), 0) << "a clear bit";
  p = {2, 1};
  EXPECT_EQ(dev_obj_IPInterface(1, &n, p.data()), -1) << "no record 2L";
}

}  // namespace
