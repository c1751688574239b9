// IPsec under TR-181 IPsec, filter, profile and tunnel names: the global
// IPsec items and row 0 of the router's IPsec tunnel table. Every set ends
// as the router's own IPsec setters do: 255 into the apply request, then 1
// into the IPsec apply flag.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;
using kit::Flags;

constexpr unsigned kMaster = 0x70000f;  // the router's IPsec master switch
constexpr unsigned kEnable = 0x700010;
constexpr unsigned kTunnelRows = 0x700040;
constexpr unsigned kSwitch50 = 0x700050;
constexpr unsigned kSwitch70 = 0x700070;
constexpr unsigned kMarkGroupItem = 0x20101d;
constexpr unsigned kLocalSubnet = 0x700400;
constexpr unsigned kLocalNetmask = 0x700500;
constexpr unsigned kWanInterface = 0x701000;
constexpr unsigned kEncapsulation = 0x705100;
constexpr unsigned kApplyRequest = 0x80700005;
constexpr unsigned kApply = 0x80700002;
constexpr unsigned kMarkApply = 0x80200111;

constexpr int kApplyRequestValue = 255;
constexpr int kText = 200;
constexpr std::size_t kInterfaceBuffer = 20;
constexpr std::size_t kProtocolBuffer = 10;

constexpr kit::EnumRow kInterfaces[] = {{"WAN1", 0}, {"WAN2", 1}, {"WAN3", 2}};
constexpr kit::EnumRow kProtocols[] = {{"AH", 0}, {"ESP", 1}, {"ah", 0}, {"esp", 1}};

// The end of every set; the address sets write the apply flag with type 0.
constexpr Flags kTail = {{kApplyRequest, kApplyRequestValue, code::kRaw}, {kApply, 1, code::kValue}};
constexpr Flags kAddressTail = {{kApplyRequest, kApplyRequestValue, code::kRaw}, {kApply, 1, code::kRaw}};

int ipsec_int(int set, void *v, unsigned csid, const Flags &then = kTail) {
  return kit::item::integer(kit::shared(), set, v, csid, code::kValue, then);
}
int ipsec_text(int set, void *v, unsigned csid) {
  return kit::item::text(kit::shared(), set, v, csid, kText, code::kValue, kTail);
}
int ipsec_secret(int set, void *v, unsigned csid) {
  return kit::item::secret(kit::shared(), set, v, csid, kText, code::kValue, kTail);
}
int ipsec_ipv4(int set, void *v, unsigned csid) {
  return kit::item::ipv4(kit::shared(), set, v, csid, code::kValue, kAddressTail);
}
// A switch whose 1 first turns the master switch on.
int master_switch(int set, void *v, unsigned csid) {
  if (set && kit::val::get_int(v) == 1) kit::shared().put_int(kMaster, 1, code::kValue);
  return ipsec_int(set, v, csid);
}

}  // namespace

#define IPSEC_INTEGERS(X)                                                                               \
  X(dev181_Profile_FPolicy, 0x709e00) X(dev181_Filter_DPortRangeMax, 0x705700)                          \
  X(dev181_Filter_SourcePort, 0x705600) X(dev181_Filter_SPortExclude, 0x705200)                         \
  X(dev181_Filter_DIPExclude, 0x705c00) X(dev181_Filter_SIPExclude, 0x704d00)                           \
  X(dev181_Filter_DestPort, 0x705000) X(dev181_Filter_Protocol, 0x704f00) X(dev181_Filter_Order, 0x706400) \
  X(dev181_Profile_DSCPMarkPolicy, 0x706500) X(dev181_Profile_IKEv2SATLimit, 0x706600)                  \
  X(dev181_Filter_ProtocolExclude, 0x706300) X(dev181_Profile_ChildSATimeLimit, 0x707700)               \
  X(dev181_Profile_IKEv2SATimeLimit, 0x707800) X(dev181_Profile_ARWindowSize, 0x705400)                 \
  X(dev181_Filter_DestPortExclude, 0x707600)
#define IPSEC_TEXTS(X)                                                                                   \
  X(dev181_Tunnel_Alias, 0x700100) X(dev181_Filter_SourceIP, 0x702000) X(dev181_Filter_Profile, 0x705500) \
  X(dev181_Filter_ProChoice, 0x705800) X(dev181_Profile_IKEv2Method, 0x706000)                           \
  X(dev181_Profile_DoNotFragment, 0x707300)
// The tunnel password and the pre-shared key: a get answers the empty text.
#define IPSEC_SECRETS(X) X(dev181_Filter_SourceMask, 0x703000) X(dev181_Profile_REndpoints, 0x705300)

#define IPSEC_INT(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return ipsec_int(set, v, csid); }
#define IPSEC_TEXT(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return ipsec_text(set, v, csid); }
#define IPSEC_SECRET(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return ipsec_secret(set, v, csid); }

IPSEC_INTEGERS(IPSEC_INT)
IPSEC_TEXTS(IPSEC_TEXT)
IPSEC_SECRETS(IPSEC_SECRET)

// The apply request comes before the enable here, and all three writes use type 0.
TR_EXPORT int dev181_IPsec_Enable(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    s.read(kEnable, v, 4, code::kValue);
    return tr::kOk;
  }
  s.put_int(kApplyRequest, kApplyRequestValue, code::kRaw);
  s.put_int(kEnable, kit::val::get_int(v), code::kRaw);
  s.apply(kApply, code::kRaw);
  return tr::kOk;
}
TR_EXPORT int dev181_IPsec_Status(int set, void *v, int *) {
  if (set) return tr::kOk;
  kit::val::put_text(v, kit::shared().get_int(kEnable, code::kValue, 0) == 1 ? "Enabled" : "Disabled");
  return tr::kOk;
}
TR_EXPORT int dev1811_Filter_Enable(int set, void *v, int *) { return master_switch(set, v, kSwitch50); }
TR_EXPORT int dev181_Filter_AllInterfaces(int set, void *v, int *) { return master_switch(set, v, kSwitch70); }
TR_EXPORT int dev181_Profile_MaxChildSAs(int set, void *v, int *) {
  auto s = kit::shared();
  if (set && s.get_int(kMaster, code::kValue, 0) != 1) s.put_int(kMaster, 1, code::kValue);
  return ipsec_int(set, v, kTunnelRows);
}
TR_EXPORT int dev181_Filter_Interface(int set, void *v, int *) {
  return kit::item::enumerated(kit::shared(), set, v, kWanInterface, kInterfaces, kInterfaceBuffer, code::kValue,
                               code::kValue, kTail);
}
TR_EXPORT int dev181_Profile_Protocol(int set, void *v, int *) {
  return kit::item::enumerated(kit::shared(), set, v, kEncapsulation, kProtocols, kProtocolBuffer, code::kValue,
                               code::kValue, kTail);
}
TR_EXPORT int dev181_Filter_DestPortRangeMax(int set, void *v, int *) {
  static constexpr Flags kMarkTail = {
      {kApplyRequest, kApplyRequestValue, code::kRaw}, {kApply, 1, code::kValue}, {kMarkApply, 1, code::kValue}};
  return ipsec_int(set, v, kMarkGroupItem, kMarkTail);
}
TR_EXPORT int dev181_Filter_DestMask(int set, void *v, int *) { return ipsec_ipv4(set, v, kLocalSubnet); }
TR_EXPORT int dev181_Filter_DestIP(int set, void *v, int *) { return ipsec_ipv4(set, v, kLocalNetmask); }

TR_STUB_CONST_INT(dev_IPsec_AHSupported, 1, tr::kOk)
TR_STUB_CONST_TEXT(dev_IPsec_IKEv2SupportedE, "DES,3DES,AES-128,AES-192,AES-256,AES-auto", tr::kOk)
TR_STUB_CONST_TEXT(dev_IPsec_IKEv2SupportedP, "None,MD5,SHA2-256,SHA1", tr::kOk)
