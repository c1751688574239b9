// Per-LAN IP and DHCP settings: the VLAN view of the LAN settings table
// (group name, VLAN flags, DHCP mode, group enable and static address
// mappings) and the DHCP view (LAN and DHCP flags only).
#include "base/codec.h"
#include "base/value.h"
#include "extensions/lan/lan_settings.h"

namespace {

using lan::Form;
namespace code = tr::code;

// The VLAN view reaches instances 1 to 16, the group name's block.
constexpr lan::Instances kVlanInstances{lan::kLastGroup};
// column_flag stays false, so for the main LAN the instance flag is kDhcpApply even when the
// column is the LAN address or the mask; the tail's kLanFlag raises kLanApply as well.
constexpr lan::View kVlanView{kVlanInstances, lan::kVlanTail};
// Swaps kName for kNameFirst, so the group name is written before the address and not a second
// time after it; the three flags stay as in kVlanView.
constexpr lan::View kVlanAddress{kVlanInstances, lan::kNameFirst | (lan::kVlanTail & ~lan::kName)};
// Storing a server name through this view also writes 1 to the instance's server switch, before
// the flags are raised. The DHCP mode and the relay switch are not written.
constexpr lan::View kVlanServerName{kVlanInstances, lan::kVlanTail | lan::kServerOn};
// The DHCP view reaches instances 1 to 17; its DNS and WINS servers reach
// no item below 1.
constexpr lan::View kDhcpView{{lan::kLastInstance}, lan::kDhcpTail};
// Raises the instance flag alone, without the kLanApply that kDhcpView adds.
constexpr lan::View kDhcpServers{{lan::kLastInstance, true}, lan::kShortTail};

constexpr Form kDotted{Form::kDotted};
constexpr Form kMask{Form::kDotted, 20};
constexpr Form kServer{Form::kStrict, 20};
constexpr Form kInt{Form::kInt};
constexpr Form kText{Form::kText, 256, code::kText};
constexpr Form kMac{Form::kMac, 0, code::kMac};

// The columns lie back to back: 512 main entries fill 0x31000 to 0x311FF and 12 blocks of 64 fill
// 0x931000 to 0x9312FF, so a higher limit would run into the MAC column. Entry 2 of instance 3 is
// 0x931000 + 64 + 1 = 0x931041.
constexpr lan::MappingColumn kMappingEnable{0x31000, 0x931000};
constexpr lan::MappingColumn kMappingMac{0x31200, 0x931300};
constexpr lan::MappingColumn kMappingIp{0x31400, 0x931600};

constexpr std::size_t kModeField = 30;
constexpr kit::EnumRow kModes[] = {{"Relay", lan::kRelay}, {"Server", lan::kServer}, {"Disable", lan::kDisabled}};

int vlan(int set, void *v, const int *path, const lan::Column &c, const Form &f, const lan::View &view = kVlanView) {
  return lan::cell(set, v, path, view, c, f);
}
int dhcp(int set, void *v, const int *path, const lan::Column &c, const Form &f, const lan::View &view = kDhcpView) {
  return lan::cell(set, v, path, view, c, f);
}

// Entry instance_path[1] of the LAN instance's static address mappings.
int mapping(int set, void *v, const int *path, const lan::MappingColumn &c, const Form &f) {
  // Does not go through lan::cell because the item depends on two indexes; mapping_item checks
  // both of them before the store is touched.
  int n = kit::instance(path, 0);
  auto csid = lan::mapping_item(c, n, kit::instance(path, 1));
  if (!csid) return tr::kFail;
  auto s = kit::shared();
  lan::value(s, *csid, set, v, f);
  // Instance 1 gets no group name and raises kDhcpApply, then kVlanApply; instance 3 writes
  // "VLAN-2", then raises 0x80930021 and kVlanApply.
  if (set) lan::tail(s, n, lan::kMappingTail);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_Vlan_PortLANIPAddr(int set, void *v, int *p) { return vlan(set, v, p, lan::kLanIp, kDotted, kVlanAddress); }
TR_EXPORT int devorvo_Vlan_PortSubnetMask(int set, void *v, int *p) { return vlan(set, v, p, lan::kSubnetMask, kMask); }
TR_EXPORT int devorvo_Vlan_PortDHCPSerName(int set, void *v, int *p) { return vlan(set, v, p, lan::kServerName, kText, kVlanServerName); }
TR_EXPORT int devorvo_Vlan_PortIPStart(int set, void *v, int *p) { return vlan(set, v, p, lan::kPoolFirst, kDotted); }
TR_EXPORT int devorvo_Vlan_PortIPEnd(int set, void *v, int *p) { return vlan(set, v, p, lan::kPoolLast, kDotted); }
// Read as a plain integer, so the 86400 that the address view answers for an unset lease is not
// applied here.
TR_EXPORT int devorvo_Vlan_PortLeaseTime(int set, void *v, int *p) { return vlan(set, v, p, lan::kLeaseTime, kInt); }
TR_EXPORT int devorvo_Vlan_PortDomainName(int set, void *v, int *p) { return vlan(set, v, p, lan::kDomainName, kText); }
TR_EXPORT int devorvo_Vlan_PortPrimaryDNS(int set, void *v, int *p) { return vlan(set, v, p, lan::kPrimaryDns, kDotted); }
TR_EXPORT int devorvo_Vlan_PortSecondDNS(int set, void *v, int *p) { return vlan(set, v, p, lan::kSecondaryDns, kDotted); }
TR_EXPORT int devorvo_Vlan_PortPriWINS(int set, void *v, int *p) { return vlan(set, v, p, lan::kPrimaryWins, kDotted); }
TR_EXPORT int devorvo_Vlan_PortSecondWINS(int set, void *v, int *p) { return vlan(set, v, p, lan::kSecondaryWins, kDotted); }
TR_EXPORT int devorvo_Vlan_PortGateway(int set, void *v, int *p) { return vlan(set, v, p, lan::kGateway, kDotted); }

TR_EXPORT int devorvo_Vlan_MappingEn(int set, void *v, int *p) { return mapping(set, v, p, kMappingEnable, kInt); }
TR_EXPORT int devorvo_Vlan_MappingMAC(int set, void *v, int *p) { return mapping(set, v, p, kMappingMac, kMac); }
TR_EXPORT int devorvo_Vlan_MappingIP(int set, void *v, int *p) { return mapping(set, v, p, kMappingIp, kDotted); }

// The DHCP mode drives the server and relay switches; a text that names no
// mode is server mode.
TR_EXPORT int devorvo_Vlan_PortDHCPSerRelay(int set, void *v, int *p) {
  int n = kit::instance(p, 0);
  // The mode block ends at instance 7, so 8 to 16 are refused here although the other columns of
  // the VLAN view reach them.
  if (!lan::kDhcpMode.has(n)) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    // Server is the fallback twice: for an unset item and for a stored code that has no row in
    // kModes.
    kit::val::put_text(v, kit::enum_text(kModes, s.get_int(lan::kDhcpMode.at(n), code::kValue, lan::kServer), "Server"));
    return tr::kOk;
  }
  char field[kModeField] = {};
  kit::copy_field(field, sizeof field, kit::val::text(v));
  int mode = kit::enum_code(kModes, field).value_or(lan::kServer);
  s.put_int(lan::kDhcpMode.at(n), mode, code::kRaw);
  // Both switches are rewritten with the mode: "Server" gives 1 and 0, "Relay" 0 and 1, "Disable"
  // 0 and 0. All three items are stored before the tail raises the flags.
  s.put_int(lan::kServerSwitch.item(n), mode == lan::kServer ? 1 : 0, code::kRaw);
  s.put_int(lan::kRelaySwitch.at(n), mode == lan::kRelay ? 1 : 0, code::kRaw);
  lan::tail(s, n, lan::kVlanTail);
  return tr::kOk;
}

// The group enable raises the VLAN flag alone.
TR_EXPORT int devorvo_Vlan_PortEnable(int set, void *v, int *p) {
  int n = kit::instance(p, 0);
  if (!lan::kGroupEnable.has(n)) return tr::kFail;
  auto s = kit::shared();
  lan::value(s, lan::kGroupEnable.at(n), set, v, kInt);
  if (set) lan::tail(s, n, lan::kName | lan::kVlanFlag);
  return tr::kOk;
}

TR_EXPORT int devorvo_dhcp_LANIPAddr(int set, void *v, int *p) { return dhcp(set, v, p, lan::kLanIp, kDotted); }
TR_EXPORT int devorvo_dhcp_SubnetMask(int set, void *v, int *p) { return dhcp(set, v, p, lan::kSubnetMask, kMask); }
// Writes the server switch alone: the DHCP mode and the relay switch keep their values, unlike a
// set through devorvo_Vlan_PortDHCPSerRelay.
TR_EXPORT int devorvo_dhcp_ServerEnable(int set, void *v, int *p) { return dhcp(set, v, p, lan::kServerSwitch, kInt); }
// Unlike the VLAN view's setter, this stores the name without switching the server on.
TR_EXPORT int devorvo_DHCPSer_DHCPSerName(int set, void *v, int *p) { return dhcp(set, v, p, lan::kServerName, kText); }
TR_EXPORT int devorvo_dhcp_IPStart(int set, void *v, int *p) { return dhcp(set, v, p, lan::kPoolFirst, kDotted); }
TR_EXPORT int devorvo_dhcp_IPEnd(int set, void *v, int *p) { return dhcp(set, v, p, lan::kPoolLast, kDotted); }
TR_EXPORT int devorvo_dhcp_LeaseTime(int set, void *v, int *p) { return dhcp(set, v, p, lan::kLeaseTime, kInt); }
TR_EXPORT int devorvo_dhcp_DomainName(int set, void *v, int *p) { return dhcp(set, v, p, lan::kDomainName, kText); }
TR_EXPORT int devorvo_dhcp_PrimaryDNS(int set, void *v, int *p) { return dhcp(set, v, p, lan::kPrimaryDns, kServer, kDhcpServers); }
TR_EXPORT int devorvo_dhcp_SecondaryDNS(int set, void *v, int *p) { return dhcp(set, v, p, lan::kSecondaryDns, kServer, kDhcpServers); }
TR_EXPORT int devorvo_dhcp_PrimaryWINS(int set, void *v, int *p) { return dhcp(set, v, p, lan::kPrimaryWins, kServer, kDhcpServers); }
TR_EXPORT int devorvo_dhcp_SecondaryWINS(int set, void *v, int *p) { return dhcp(set, v, p, lan::kSecondaryWins, kServer, kDhcpServers); }
