// TR-181 Hosts, CaptivePortal, DHCPv4 and IEEE8021x: the router's single WAN
// DHCP client as its daemons keep it, the LAN settings by host instance,
// and fixed answers for the rest.
#include <string>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "core/registry.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// Answered as the PhysAddress of a host whatever the instance, since that handler leaves its path
// argument unnamed and unused.
constexpr unsigned kWanMac = 0x1000f;
// LAN items by host instance: 0x10003 + i, the LAN address for host 1; the
// host table's instances bound i.
constexpr kit::Rows kLanByHost{0x10004, core::kHostCapacity};  // + i - 1
// Read as text, unlike the numeric and address items around it. The length below goes to the store
// with the read and must stay in step with the size of this item.
constexpr unsigned kWanIfName = 0x8001000b;
constexpr int kWanIfNameLen = 10;
constexpr unsigned kWanAddress = 0x80010002;
constexpr unsigned kWanMask = 0x80010003;
// Holds a number from the daemon. kDhcpStates turns it into the word that a get of DHCPStatus
// answers.
constexpr unsigned kDhcpState = 0x80030005;
constexpr unsigned kLeaseRemaining = 0x80035009;
constexpr unsigned kRenewRequest = 0x80300e01;

// Used in one direction, from stored number to text: a stored 2 answers "Bound". The texts go out
// exactly as spelled here, including the lower-case "init", so changing a spelling changes what
// the ACS receives.
constexpr kit::EnumRow kDhcpStates[] = {{"init", 0},     {"Requesting", 1}, {"Bound", 2},
                                        {"Renewing", 3}, {"Rebinding", 4},  {"Released", 5}};

// Pairs the write of the value with the success code, so a get can end in a single return.
// Handlers must refuse or accept a set before reaching it, because it overwrites v.
int answer(void *v, const std::string &text) {
  kit::val::put_text(v, text);
  return tr::kOk;
}

// Serves both the address and the mask, as both items are stored as IPv4 values and differ just in
// csid. A set is refused before the store is read, and v stays as it was.
int wan_address(int set, void *v, unsigned csid) {
  if (set) return tr::kFail;
  return answer(v, kit::format_ipv4(kit::shared().get_ipv4(csid, code::kValue)));
}

// The LAN item of host instance i, read on a connection of the call's own.
int lan_address_by_host(int set, void *v, const int *path) {
  if (set) return tr::kFail;
  // Element 0 of the path is the instance, counted from 1: instance 1 gives 0x10004 and instance 2
  // gives 0x10005. An instance outside the capacity of the host table gives no item, and the call
  // fails instead of reading an unrelated item past the range.
  auto csid = kLanByHost.csid(path, 0);
  if (!csid) return tr::kFail;
  // Declared outside the block so that the address outlives the connection it was read on.
  kit::Ipv4 ip;
  {
    // The braces limit the life of this connection to the one read. It is destroyed before the
    // text is formatted and answered.
    kit::OwnStore st;
    ip = st.get_ipv4(*csid, code::kValue);
  }
  return answer(v, kit::format_ipv4(ip));
}

}  // namespace

TR_EXPORT int dev181_Hosts_Host_PhysAddress(int set, void *v, int *) {
  if (set) return tr::kFail;
  return answer(v, kit::format_mac(kit::shared().get_mac(kWanMac, code::kValue)));
}
TR_EXPORT int dev181_Hosts_Host_IPv4_IPAddress(int set, void *v, int *path) { return lan_address_by_host(set, v, path); }
// The client instance is used here as a host instance, so client 1 reads the same item, 0x10004,
// as host 1. Changing the mapping in the helper changes both parameters.
TR_EXPORT int dev181_DHCPv4_Client_DHCPServer(int set, void *v, int *path) { return lan_address_by_host(set, v, path); }

TR_EXPORT int dev181_DHCPv4_Client_Interf(int set, void *v, int *) {
  // A set reports success and stores nothing, whereas the address and status handlers refuse one.
  if (set) return tr::kOk;
  return answer(v, kit::shared().text(kWanIfName, kWanIfNameLen, code::kValue));
}

// A state outside the table leaves the value untouched.
TR_EXPORT int dev181_DHCPv4_Client_DHCPStatus(int set, void *v, int *) {
  if (set) return tr::kFail;
  // The null fallback marks a number without a row, such as 7. It has to be tested before
  // put_text, and the call still returns success in that case.
  const char *text = kit::enum_text(kDhcpStates, kit::shared().get_int(kDhcpState, code::kValue), nullptr);
  if (text) kit::val::put_text(v, text);
  return tr::kOk;
}

TR_EXPORT int dev181_DHCPv4_Client_IPAddress(int set, void *v, int *) { return wan_address(set, v, kWanAddress); }
TR_EXPORT int dev181_DHCPv4_Client_SubnetMask(int set, void *v, int *) { return wan_address(set, v, kWanMask); }
TR_EXPORT int dev181_DHCPv4_Client_LeaseTimeRemaining(int set, void *v, int *) {
  return kit::item::read_only_integer(kit::shared(), set, v, kLeaseRemaining);
}

// The renew request goes to the DHCP client daemon as given; it needs no apply flag.
TR_EXPORT int dev181_DHCPv4_Client_Renew(int set, void *v, int *) {
  // The empty braces are the list of apply flags. Compare dev_Forwarding_Enable, which passes
  // kApplyRouting in the same place.
  return kit::item::integer(kit::shared(), set, v, kRenewRequest, kit::item::kValueRaw, {});
}

// Each entry gives the handler name, the fixed number and the result of a set. ClientNum refuses a
// set, while Enable accepts one and keeps answering 1. The client count of 1 agrees with the
// address handlers, which ignore the instance.
#define LAN_SERVICES_CONST_INT(X)                                                       \
  X(dev181_Hosts_Host_IPv4AddressNum, 1, tr::kFail) X(dev181_Hosts_Host_IPv6AddressNum, 1, tr::kFail) \
  X(dev181_DHCPv4_ClientNum, 1, tr::kFail) X(dev181_DHCPv4_Client_Enable, 1, tr::kOk)
// This text is fixed and does not follow kDhcpState: a client in state "init" still shows
// "Enabled" here. The live state is in DHCPStatus.
#define LAN_SERVICES_CONST_TEXT(X) X(dev181_DHCPv4_Client_Status, "Enabled", tr::kFail)

// Entries are names alone, as the stub macro supplies the behaviour. A parameter that gains a real
// handler must leave its list, or the name would be defined twice.
#define LAN_SERVICES_READ_ONLY(X)                                                                                  \
  X(dev181_CaptivePortal_Status) X(dev181_Hosts_Host_DHCPClient) X(dev181_Hosts_Host_AssociatedDevice)           \
  X(dev181_Hosts_Host_Layer1Interface) X(dev181_Hosts_Host_Layer3Interface) X(dev181_Hosts_Host_VendorClassID)  \
  X(dev181_Hosts_Host_ClientID) X(dev181_Hosts_Host_UserClassID) X(dev181_Hosts_Host_IPv6_IPAddress)            \
  X(dev181_DHCPv4_Client_SentOptionNum) X(dev181_DHCPv4_Client_ReqOptionNum) X(dev181_DHCPv4_Server_PoolNum)    \
  X(dev181_DHCPv4_Server_Pool_Status) X(dev181_DHCPv4_Server_Pool_ClientNum)                                    \
  X(dev181_DHCPv4_Server_Pool_Client_Chaddr) X(dev181_DHCPv4_Server_Pool_Client_Active)                        \
  X(dev181_DHCPv4_Server_Pool_Client_IPv4AddressNum) X(dev181_DHCPv4_Server_Pool_Client_OptionNum)              \
  X(dev181_DHCPv4_S_P_Client_IPv4_IP) X(dev181_DHCPv4_S_P_Client_IPv4_LeaseTimeRemaining)                       \
  X(dev181_DHCPv4_S_P_Client_Option_Tag) X(dev181_DHCPv4_S_P_Client_Option_Value) X(dev181_DHCPv4_Relay_Status) \
  X(dev181_DHCPv4_Relay_ForwardingNum) X(dev181_DHCPv4_Relay_Forward_Status)                                    \
  X(dev181_IEEE8021x_SupplicantNum) X(dev181_IEEE8021x_Sup_Status) X(dev181_IEEE8021x_Sup_PAEState)             \
  X(dev181_IEEE8021x_Sup_AuthCapabilities) X(dev181_IEEE8021x_Sup_S_RecFrames)                                  \
  X(dev181_IEEE8021x_Sup_S_TransFrames) X(dev181_IEEE8021x_Sup_S_TransStartFrames)                              \
  X(dev181_IEEE8021x_Sup_S_TransLogoffFrames) X(dev181_IEEE8021x_Sup_S_TransResponseIdFrames)                   \
  X(dev181_IEEE8021x_Sup_S_TransResponseFrames) X(dev181_IEEE8021x_Sup_S_RecRequestIdFrames)                    \
  X(dev181_IEEE8021x_Sup_S_RecRequestFrames) X(dev181_IEEE8021x_Sup_S_RecInvalidFrames)                         \
  X(dev181_IEEE8021x_Sup_S_RecLenErrorFrames) X(dev181_IEEE8021x_Sup_S_LastFrameVersion)                        \
  X(dev181_IEEE8021x_Sup_S_LastFrameSourceMACAddress)

// A line comment cannot be placed inside these lists: the backslashes join the lines first, so it
// would swallow the entries after it.
#define LAN_SERVICES_ACCEPT_ALL(X)                                                                                  \
  X(dev181_CaptivePortal_Enable) X(dev181_CaptivePortal_AllowedList) X(dev181_CaptivePortal_URL)                  \
  X(dev181_Hosts_Host_Alias) X(dev181_DHCPv4_Client_Alias) X(dev181_DHCPv4_Client_PassthroughEnable)             \
  X(dev181_DHCPv4_Client_PassthroughDHCPPool) X(dev181_DHCPv4_Client_SentOption_Enable)                          \
  X(dev181_DHCPv4_Client_SentOption_Alias) X(dev181_DHCPv4_Client_SentOption_Tag)                                \
  X(dev181_DHCPv4_Client_SentOption_Value) X(dev181_DHCPv4_Client_ReqOption_Enable)                              \
  X(dev181_DHCPv4_Client_ReqOption_Order) X(dev181_DHCPv4_Client_ReqOption_Alias)                                \
  X(dev181_DHCPv4_Client_ReqOption_Tag) X(dev181_DHCPv4_Client_ReqOption_Value) X(dev181_DHCPv4_Server_Pool_Alias) \
  X(dev181_DHCPv4_Server_Pool_StaticAddress_Alias) X(dev181_DHCPv4_Server_Pool_Option_Alias)                     \
  X(dev181_DHCPv4_Server_Pool_Client_Alias) X(dev181_DHCPv4_Relay_Enable) X(dev181_DHCPv4_Relay_Forward_Enable)  \
  X(dev181_DHCPv4_Relay_Forward_Alias) X(dev181_DHCPv4_Relay_Forward_Order) X(dev181_DHCPv4_Relay_Forward_Interf) \
  X(dev181_DHCPv4_Relay_Forward_VendorClassID) X(dev181_DHCPv4_Relay_Forward_VendorClassIDExclude)               \
  X(dev181_DHCPv4_Relay_Forward_VendorClassIDMode) X(dev181_DHCPv4_Relay_Forward_ClientID)                       \
  X(dev181_DHCPv4_Relay_Forward_ClientIDExclude) X(dev181_DHCPv4_Relay_Forward_UserClassID)                      \
  X(dev181_DHCPv4_Relay_Forward_UserClassIDExclude) X(dev181_DHCPv4_Relay_Forward_Chaddr)                        \
  X(dev181_DHCPv4_Relay_Forward_ChaddrMask) X(dev181_DHCPv4_Relay_Forward_ChaddrExclude)                         \
  X(dev181_DHCPv4_Relay_Forward_LocallyServed) X(dev181_DHCPv4_Relay_Forward_DHCPServerIPAddress)                \
  X(dev181_IEEE8021x_Sup_Enable) X(dev181_IEEE8021x_Sup_Alias) X(dev181_IEEE8021x_Sup_Interf)                    \
  X(dev181_IEEE8021x_Sup_EAPIdentity) X(dev181_IEEE8021x_Sup_MaxStart) X(dev181_IEEE8021x_Sup_StartPeriod)       \
  X(dev181_IEEE8021x_Sup_HeldPeriod) X(dev181_IEEE8021x_Sup_AuthPeriod)                                          \
  X(dev181_IEEE8021x_Sup_StartFailurePolicy) X(dev181_IEEE8021x_Sup_AuthSuccessPolicy)                           \
  X(dev181_IEEE8021x_Sup_Reset) X(dev181_IEEE8021x_Sup_Disconnect) X(dev181_IEEE8021x_Sup_EAPMD5_Enable)         \
  X(dev181_IEEE8021x_Sup_EAPMD5_SharedSecret) X(dev181_IEEE8021x_Sup_EAPTLS_Enable)                              \
  X(dev181_IEEE8021x_Sup_EAPTLS_MutualAuthEnable)

// Each list receives a stub macro as X and applies it to its entries, so the choice of list
// decides how a parameter behaves. The expansions stay outside the unnamed namespace, where the
// handlers would lose external linkage.
LAN_SERVICES_CONST_INT(TR_STUB_CONST_INT)
LAN_SERVICES_CONST_TEXT(TR_STUB_CONST_TEXT)
LAN_SERVICES_READ_ONLY(TR_STUB_READ_ONLY)
LAN_SERVICES_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
