// LAN address and DHCP server: the address view of the LAN settings table
// for every LAN instance, and the main LAN's address and netmask.
#include "extensions/lan/lan_settings.h"

namespace {

using lan::Form;
namespace code = tr::code;

// Instances 1 to 17; below 1 reaches no item. The main LAN raises the
// column's own flag, a VLAN group its per-VLAN flag.
constexpr lan::View kAddressView{{lan::kLastInstance, true}, lan::kInstanceFlag, true};

constexpr Form kDotted{Form::kDotted};
constexpr Form kMainDotted{Form::kDotted, 20};
constexpr Form kGateway{Form::kStrict, 16};
constexpr Form kLease{Form::kLease};
constexpr Form kSwitch{Form::kInt};
constexpr Form kDomain{Form::kText, 64, code::kRaw};

// The main-LAN handlers take no instance.
constexpr int kMainPath[] = {lan::kMainLan};

int address_view(int set, void *v, const int *path, const lan::Column &c, const Form &f) {
  return lan::cell(set, v, path, kAddressView, c, f);
}

}  // namespace

TR_EXPORT int devorvo_DHCPServer_LANIP(int set, void *v, int *p) { return address_view(set, v, p, lan::kLanIp, kDotted); }
TR_EXPORT int devorvo_DHCPServer_SubnetMask(int set, void *v, int *p) { return address_view(set, v, p, lan::kSubnetMask, kDotted); }
TR_EXPORT int devorvo_DHCPSer_MinAdd(int set, void *v, int *p) { return address_view(set, v, p, lan::kPoolFirst, kDotted); }
TR_EXPORT int devorvo_DHCPSer_MaxAdd(int set, void *v, int *p) { return address_view(set, v, p, lan::kPoolLast, kDotted); }
TR_EXPORT int devorvo_DHCPSer_DHCPLeaseTime(int set, void *v, int *p) { return address_view(set, v, p, lan::kLeaseTime, kLease); }
TR_EXPORT int devorvo_DHCPSer_DomainName(int set, void *v, int *p) { return address_view(set, v, p, lan::kDomainName, kDomain); }
TR_EXPORT int devorvo_DHCPSer_Gateway(int set, void *v, int *p) { return address_view(set, v, p, lan::kGateway, kGateway); }
TR_EXPORT int devorvo_DHCPSer_ServerEn(int set, void *v, int *p) { return address_view(set, v, p, lan::kServerSwitch, kSwitch); }

TR_EXPORT int devorvo_LANIPAddress_setting(int set, void *v, int *) { return address_view(set, v, kMainPath, lan::kLanIp, kMainDotted); }
TR_EXPORT int devorvo_LANNM_setting(int set, void *v, int *) { return address_view(set, v, kMainPath, lan::kSubnetMask, kMainDotted); }
