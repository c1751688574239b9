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
#include "extensions/vpn/ipsec_items.h"

namespace {

namespace code = tr::code;
using kit::Flags;

using namespace ipsec;

// Both dev181_IPsec_Enable and dev181_IPsec_Status read this item, so the status reflects the
// stored switch rather than the state of a tunnel. It is a separate item from kVpnEnable.
constexpr unsigned kEnable = 0x700010;
constexpr unsigned kSwitch50 = 0x700050;
constexpr unsigned kSwitch70 = 0x700070;
// Its handler raises kSecondaryApply as well as the two usual flags, so it cannot use kTail.
constexpr unsigned kMarkGroupItem = 0x20101d;
constexpr std::size_t kInterfaceBuffer = 20;
constexpr std::size_t kProtocolBuffer = 10;

// Each row pairs the exchanged text with the stored number, which is one less than the digit in
// the name: "WAN2" stands for 1.
constexpr kit::EnumRow kInterfaces[] = {{"WAN1", 0}, {"WAN2", 1}, {"WAN3", 2}};

// The end of every set; the address sets write the apply flag with type 0.
constexpr Flags kTail = {{kApplyRequest, kApplyRequestValue, code::kRaw}, {kApply, 1, code::kValue}};
constexpr Flags kAddressTail = {{kApplyRequest, kApplyRequestValue, code::kRaw}, {kApply, 1, code::kRaw}};

// The flags in then follow the item itself, so the value is stored before the apply is requested.
// Integer handlers get kTail unless they pass a list of their own.
int ipsec_int(int set, void *v, unsigned csid, const Flags &then = kTail) {
  return kit::item::integer(kit::shared(), set, v, csid, code::kValue, then);
}
int ipsec_text(int set, void *v, unsigned csid) {
  return kit::item::text(kit::shared(), set, v, csid, kTextItem, code::kValue, kTail);
}
// Takes the same arguments as ipsec_text. Use it for any item whose stored text must not go back
// in a reply.
int ipsec_secret(int set, void *v, unsigned csid) {
  return kit::item::secret(kit::shared(), set, v, csid, kTextItem, code::kValue, kTail);
}
int ipsec_ipv4(int set, void *v, unsigned csid) {
  return kit::item::ipv4(kit::shared(), set, v, csid, code::kValue, kAddressTail);
}
// A switch whose 1 first turns the master switch on.
int master_switch(int set, void *v, unsigned csid) {
  // Testing set first matters because on a get v is the place for the answer, not an input. A set
  // of 1 writes kVpnEnable=1, the item=1, the apply request and then the apply flag. A set of 0
  // skips the first write, so turning one switch off leaves the master switch as it was.
  if (set && kit::val::get_int(v) == 1) kit::shared().put_int(kVpnEnable, 1, code::kValue);
  return ipsec_int(set, v, csid);
}

}  // namespace

// Each pair is a handler name and the item it serves. The name does not tell which item that is:
// dev181_Filter_DestPort reads and writes kDpdTimeout, so look the pair up here before changing
// either side.
#define IPSEC_INTEGERS(X)                                                                                 \
  X(dev181_Profile_FPolicy, kOperationMode) X(dev181_Filter_DPortRangeMax, kLocalIdType)                  \
  X(dev181_Filter_SourcePort, kRemoteIdType) X(dev181_Filter_SPortExclude, kNegotiationMode)              \
  X(dev181_Filter_DIPExclude, kXauthMode) X(dev181_Filter_SIPExclude, kDpdEnable)                         \
  X(dev181_Filter_DestPort, kDpdTimeout) X(dev181_Filter_Protocol, kDpdDelay)                             \
  X(dev181_Filter_Order, kPhase1Encryption) X(dev181_Profile_DSCPMarkPolicy, kPhase1Authentication)       \
  X(dev181_Profile_IKEv2SATLimit, kDhGroup) X(dev181_Filter_ProtocolExclude, kPhase1Definition)           \
  X(dev181_Profile_ChildSATimeLimit, kPhase2Encryption) X(dev181_Profile_IKEv2SATimeLimit, kPhase2Authentication) \
  X(dev181_Profile_ARWindowSize, kPfsGroup) X(dev181_Filter_DestPortExclude, kPhase2Definition)
// Both phase lifetimes are listed here, so they are exchanged as text and not as integers.
#define IPSEC_TEXTS(X)                                                                            \
  X(dev181_Tunnel_Alias, kName) X(dev181_Filter_SourceIP, kAccount) X(dev181_Filter_Profile, kRemoteId) \
  X(dev181_Filter_ProChoice, kLocalId) X(dev181_Profile_IKEv2Method, kPhase1Lifetime)            \
  X(dev181_Profile_DoNotFragment, kPhase2Lifetime)
// The tunnel password and the pre-shared key: a get answers the empty text.
#define IPSEC_SECRETS(X) X(dev181_Filter_SourceMask, kPassword) X(dev181_Profile_REndpoints, kKeyManagement)

// X(dev181_Filter_DestPort, kDpdTimeout) becomes a whole function that calls ipsec_int with
// kDpdTimeout, which is why the lists need no separators.
#define IPSEC_INT(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return ipsec_int(set, v, csid); }
#define IPSEC_TEXT(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return ipsec_text(set, v, csid); }
#define IPSEC_SECRET(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return ipsec_secret(set, v, csid); }

// These three expansions define 24 handlers: 16 integers, 6 texts and 2 secrets.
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
  // The integer is stored as given, not reduced to 0 or 1. After a set of 2 the status handler
  // answers "Disabled", because it compares with exactly 1.
  s.put_int(kEnable, kit::val::get_int(v), code::kRaw);
  s.apply(kApply, code::kRaw);
  return tr::kOk;
}
TR_EXPORT int dev181_IPsec_Status(int set, void *v, int *) {
  // A set is accepted but writes nothing and raises no flag.
  if (set) return tr::kOk;
  kit::val::put_text(v, kit::shared().get_int(kEnable, code::kValue, 0) == 1 ? "Enabled" : "Disabled");
  return tr::kOk;
}
TR_EXPORT int dev1811_Filter_Enable(int set, void *v, int *) { return master_switch(set, v, kSwitch50); }
TR_EXPORT int dev181_Filter_AllInterfaces(int set, void *v, int *) { return master_switch(set, v, kSwitch70); }
TR_EXPORT int dev181_Profile_MaxChildSAs(int set, void *v, int *) {
  auto s = kit::shared();
  // Unlike master_switch, this looks at the stored switch and not at the new value: a set of 0
  // also turns the master switch on. The write is skipped when the switch is already 1.
  if (set && s.get_int(kVpnEnable, code::kValue, 0) != 1) s.put_int(kVpnEnable, 1, code::kValue);
  return ipsec_int(set, v, kTunnelRows);
}
TR_EXPORT int dev181_Filter_Interface(int set, void *v, int *) {
  return kit::item::enumerated(kit::shared(), set, v, kInterface, kInterfaces, kInterfaceBuffer, code::kValue,
                               code::kValue, kTail);
}
TR_EXPORT int dev181_Profile_Protocol(int set, void *v, int *) {
  return kit::item::enumerated(kit::shared(), set, v, kEncapsulation, kEncapsulations, kProtocolBuffer, code::kValue,
                               code::kValue, kTail);
}
TR_EXPORT int dev181_Filter_DestPortRangeMax(int set, void *v, int *) {
  // The first two entries match kTail; the secondary flag comes last, once the IPsec flags are
  // written.
  static constexpr Flags kMarkTail = {
      {kApplyRequest, kApplyRequestValue, code::kRaw}, {kApply, 1, code::kValue}, {kSecondaryApply, 1, code::kValue}};
  return ipsec_int(set, v, kMarkGroupItem, kMarkTail);
}
TR_EXPORT int dev181_Filter_DestMask(int set, void *v, int *) { return ipsec_ipv4(set, v, kLocalSubnet); }
TR_EXPORT int dev181_Filter_DestIP(int set, void *v, int *) { return ipsec_ipv4(set, v, kLocalNetmask); }

// These answers use no store item, so a set returns kOk and the next get still gives the same
// constant.
TR_STUB_CONST_INT(dev_IPsec_AHSupported, 1, tr::kOk)
TR_STUB_CONST_TEXT(dev_IPsec_IKEv2SupportedE, "DES,3DES,AES-128,AES-192,AES-256,AES-auto", tr::kOk)
TR_STUB_CONST_TEXT(dev_IPsec_IKEv2SupportedP, "None,MD5,SHA2-256,SHA1", tr::kOk)
