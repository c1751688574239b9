// Object handlers and instance lists of the TR-098 tables, with the vendor
// object 0A7F31 and the phone book. Columns: object key ({pk}: the character
// of instance_path[k]), the element that ends the key on delete, capacity,
// log lines on add, whether the list makes sure of the registry file, and
// the result of a successful add.
#include <cstring>

#include "base/device_id.h"
#include "base/harness_firewall.h"
#include "base/store.h"
#include "core/registry.h"

namespace {
constexpr auto kQuiet = core::AddLog::kNone;
constexpr auto kLog = core::AddLog::kCommon;
constexpr auto kOwnLog = core::AddLog::kWanConnDev;
constexpr bool kEnsure = true;    // the list creates the registry file when missing
constexpr bool kNoCreate = false; // the list fails while the registry file is missing
constexpr int k9 = core::kTableCapacity;
constexpr int k32 = core::kHostCapacity;
}  // namespace

TR_OBJECT_PAIR(dev_obj_forward, get_forwarding_instance, "O", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_bridge, get_bridge_instance, "1I", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_filter, get_filter_instance, "T", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_marking, get_marking_instance, "M", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_policer, get_policer_instance, "P", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_queue, get_queue_instance, "Q", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_0A7F31, get_0A7F31_instance, "R", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_app, get_app_instance, "A", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_flow, get_flow_instance, "F", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_DHCPOption, get_DHCPOption_instance, "B", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_dhcpConSer, get_dhcpConSer_instance, "C", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_DCS_DHCPSA, get_DCS_DHCPSA_instance, "D", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_DCS_DHCPOption, get_DCS_DHCPOption_instance, "E", 0, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_host, get_host_instance, "1H", 0, k32, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_classification, get_classification_instance, "G", 0, k9, kLog, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_IPInterface, get_ipinterface_instance, "{p0}L", 1, k9, kQuiet, kNoCreate, 1)
TR_OBJECT_PAIR(dev_obj_wanconndev, get_wanconndev_instance, "{p0}W", 1, k9, kOwnLog, kNoCreate, 0)
TR_OBJECT_PAIR(dev_obj_wanipconn, get_wanipconn_instance, "{p0}W{p1}C", 2, k9, kQuiet, kNoCreate, 0)
TR_OBJECT_PAIR(dev_obj_wanpppconn, get_wanpppconn_instance, "{p0}W{p1}P", 2, k9, kQuiet, kNoCreate, 0)
TR_OBJECT_PAIR(dev_obj_apnconn, get_apnconn_instance, "{p0}W{p1}A", 2, k9, kQuiet, kNoCreate, 0)
TR_OBJECT_PAIR(dev_obj_BPort, get_BPort_instance, "1I1P", 2, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_BVlan, get_BVlan_instance, "1I1V", 2, k9, kQuiet, kEnsure, 0)
TR_OBJECT_PAIR(dev_obj_ipportmap, get_ipportmap_instance, "1W1I", 2, k9, kQuiet, kNoCreate, 0)
TR_OBJECT_PAIR(dev_obj_sdhcpoption, get_sdhcpoption_instance, "1W1S", 2, k9, kQuiet, kNoCreate, 0)
TR_OBJECT_PAIR(dev_obj_rdhcpoption, get_rdhcpoption_instance, "1W1R", 2, k9, kQuiet, kNoCreate, 0)
TR_OBJECT_PAIR(dev_obj_PhoneBook, get_PhoneBook_instance, "{p0}B", 1, k9, kQuiet, kNoCreate, 0)

// WAN PPP port mappings: the registry row, plus the port-forward row
// instance_path[3] that a deleted mapping leaves, and in test-harness mode
// the marker item and the firewall reset for UDP rules.
namespace {

constexpr core::ObjectTable kPppPortMap{"dev_obj_pppportmap", __FILE_NAME__, __LINE__, "1W1N", 2, k9, kQuiet,
                                        kNoCreate, 0};
static_assert(core::valid_table(kPppPortMap));

constexpr unsigned kRuleEnable = 0xC1000;    // + row - 1
constexpr unsigned kRuleProtocol = 0xC6000;  // + row - 1
constexpr unsigned kHarnessMarker = 0x300029;
constexpr unsigned kPortForwardApply = 0x800c0002;
constexpr int kUdp = 2;
// Port-forward rows follow the mappings' instance numbers.
constexpr int kLastRow = core::kTableCapacity;

}  // namespace

TR_EXPORT int dev_obj_pppportmap(int op, int *instance, int *path) {
  const kit::Store st = kit::shared();
  const bool harness = kit::test_harness(st);
  const int row = path != nullptr ? path[3] : 0;
  if (op == 0) {
    if (core::object_op(kPppPortMap, op, instance, path) != 0) return -1;
    if (harness && row >= 2) st.put_int(kHarnessMarker, 1, tr::code::kRaw);
    return 0;
  }
  // A row past the table would address other items of the group.
  if (row > kLastRow) return -1;
  if (core::object_op(kPppPortMap, op, instance, path) != 0) return -1;
  if (row < 2) return 0;
  st.put_int(kRuleEnable + static_cast<unsigned>(row) - 1, 0, tr::code::kRaw);
  if (harness) {
    int protocol = st.get_int(kRuleProtocol + static_cast<unsigned>(row) - 1, tr::code::kValue);
    st.put_int(kHarnessMarker, 0, tr::code::kRaw);
    if (protocol == kUdp) kit::harness_firewall_reset();
  }
  st.apply(kPortForwardApply, tr::code::kRaw);
  return 0;
}

TR_EXPORT int get_pppportmap_instance(unsigned *list, int *path) { return core::instance_list(kPppPortMap, list, path); }
