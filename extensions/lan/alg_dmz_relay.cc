// SIP ALG, the DMZ host and DHCP relay: single items of the NAT and LAN
// groups. Turning DHCP relay on turns the main LAN's DHCP server off.
#include "base/value.h"
#include "extensions/lan/lan_settings.h"
#include "extensions/lan/vendor_list.h"

namespace {

namespace code = tr::code;

constexpr unsigned kSipAlg = 0x240005;
constexpr unsigned kDmzEnable = 0x150008;
constexpr unsigned kDmzHost = 0x150009;
constexpr unsigned kRelayEnable = 0x351E0;
constexpr unsigned kRelayServer = 0x351E1;
// Shared with the system and remote-access settings.
constexpr unsigned kDmzApply = 0x80150002;

constexpr int kRelayOn = 1;

}  // namespace

// No apply flag.
TR_EXPORT int devorvo_SIPALG_en(int set, void *v, int *) { return lan::single(set, v, kSipAlg, lan::integer(), {}); }
TR_EXPORT int devorvo_IPAddressofDMZHost_en(int set, void *v, int *) {
  return lan::single(set, v, kDmzEnable, lan::integer(), {{kDmzApply}});
}
TR_EXPORT int devorvo_IPAddressofDMZHost(int set, void *v, int *) {
  return lan::single(set, v, kDmzHost, lan::kDotted, {{kDmzApply}});
}
TR_EXPORT int devorvo_DHCPRelay_ip(int set, void *v, int *) {
  return lan::single(set, v, kRelayServer, lan::kDotted, {{lan::kDhcpApply}});
}

// Relay on (exactly 1) writes 0 to the main LAN's DHCP server switch before
// the flag; relay off leaves the switch as it is.
TR_EXPORT int devorvo_DHCPRelay_en(int set, void *v, int *) {
  if (!set) return lan::single(set, v, kRelayEnable, lan::integer(), {});
  auto s = kit::shared();
  int on = kit::val::get_int(v);
  s.put_int(kRelayEnable, on, code::kRaw);
  if (on == kRelayOn) s.put_int(lan::kServerSwitch.main, 0, code::kRaw);
  s.apply(lan::kDhcpApply, code::kRaw);
  return tr::kOk;
}
