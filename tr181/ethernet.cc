// Ethernet under TR-181 names: four values of group 0x003a (a group no
// other handler reaches), the Bridging VLAN enable of the router's VLAN
// group on a connection of its own, and the Ethernet stubs.
#include "base/store.h"
#include "base/stubs.h"
#include "tr069/tr069.h"
#include "tr181/ethernet.h"
#include "tr181/store_items.h"

namespace {

namespace code = tr::code;
using tr181::Item;

constexpr unsigned kApplyEthernet = 0x803a0001;
constexpr Item kLinkEnable{0x3a0001, kApplyEthernet, code::kValue, code::kValue, code::kValue};
constexpr Item kMaxBitRate{0x3a0010, kApplyEthernet, code::kValue, code::kValue, code::kValue};
constexpr Item kVlanId{0x3a0011, kApplyEthernet, code::kValue, code::kValue, code::kValue};
constexpr Item kLowLayers{0x3a0020, kApplyEthernet, code::kValue, code::kValue, code::kRaw};
constexpr Item kVlanEnable{0x932200, 0x80930070, code::kValue, code::kRaw, code::kValue};

}  // namespace

TR_EXPORT int dev181_EthN_Interface_MaxBitRate(int set, void *v, int *) {
  return tr181::int_item(kit::shared(), kMaxBitRate, set, v);
}
TR_EXPORT int dev181_EthN_L_Enable(int set, void *v, int *) {
  return tr181::int_item(kit::shared(), kLinkEnable, set, v);
}
TR_EXPORT int dev181_EthN_VLANTer_VLANID(int set, void *v, int *) {
  return tr181::int_item(kit::shared(), kVlanId, set, v);
}
TR_EXPORT int dev181_EthN_VLANTer_LowLayers(int set, void *v, int *) {
  return tr181::dotted_item(kit::shared(), kLowLayers, set, v);
}

// Without a connection of its own nothing is read or written.
TR_EXPORT int dev181_Bridging_B_VLAN_Enable(int set, void *v, int *) {
  kit::OwnStore own;
  if (own.handle() < 0) return tr::kOk;
  return tr181::int_item(own, kVlanEnable, set, v);
}

TR181_ETHERNET_READ_ONLY(TR_STUB_READ_ONLY)
TR181_ETHERNET_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
