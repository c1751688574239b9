// TR-181 DHCPv6 names over the router's IPv6 WAN settings (store group
// 0x0090, applied through 0x80900010), one system-group item, and the
// fixed answers of the DHCPv6 client and server objects.
#include <climits>
#include <optional>
#include <string>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// Answers get and set calls on DHCPv6 parameters by moving values between the caller's value and
// numbered store items. Exported handlers, many of them generated from macro lists, hand an item
// number to a shared helper for integers, fixed-size texts, dotted addresses or texts chosen by
// mode. In these helpers a set stores first and raises the apply flag afterwards. The stored IPv6
// mode ties handlers together: setting the client interface changes it, and the server and
// sent-option texts pick their item by it. The other names get their answers from stub macros.
constexpr unsigned kApplyIpv6 = 0x80900010;
constexpr unsigned kApplySystem = 0x80150002;
constexpr unsigned kIpv6Enable = 0x900000;
constexpr unsigned kIpv6Mode = 0x900001;  // the IPv6 WAN connection type times 256
constexpr unsigned kConnectMode = 0x900306;
constexpr unsigned kIfName = 0x80900700;
constexpr int kIfNameLen = 20;
constexpr int kAutoReconnect = 1;
// The work field an interface text is cut to, NUL counted.
constexpr std::size_t kIfTextField = 20;

// Connection types 1 to 5 times 256, so kDhcpv6 is 2 * 256 = 512. The mode read from the store is
// compared whole: 513 would match no row of kModeItems.
constexpr int kStaticIpv6 = 256, kDhcpv6 = 512, kPppoev6 = 768, k6to4 = 1024, k6in4 = 1280;
constexpr int kLowestPoolOrder = k6in4;

// Per-mode items of the two mode-chosen texts; other modes use Static IPv6's.
struct ModeItems {
  int mode;
  unsigned server;  // 36 bytes
  unsigned option;  // 20 bytes
};
// PPPoEv6 (768) has no row, so a lookup of it gives null. The Static IPv6 row must stay, because
// mode_text dereferences that lookup without a check.
constexpr ModeItems kModeItems[] = {
    {kStaticIpv6, 0x900103, 0x900104},
    {kDhcpv6, 0x900600, 0x900601},
    {k6to4, 0x900400, 0x900401},
    {k6in4, 0x900504, 0x900505},
};
// One size serves a whole column, so the items of a new row need these same widths.
constexpr int kServerLen = 36, kOptionLen = 20;
// The result points into the constant table, so it stays valid and nobody frees it; callers must
// handle null.
const ModeItems *mode_items(int mode) {
  for (const auto &m : kModeItems)
    if (m.mode == mode) return &m;
  return nullptr;
}

// An integer item: stored as received, raised to floor first.
int int_item(int set, void *v, unsigned csid, int floor = INT_MIN, unsigned also_apply = 0) {
  auto s = kit::shared();
  if (!set) {
    // The four bytes go straight into v, which needs room for an int. The result of the read is
    // not looked at, so a get answers kOk either way.
    s.read(csid, v, 4, code::kValue);
    return tr::kOk;
  }
  int x = kit::val::get_int(v);
  // With a floor of 1280 a received 5 is stored as 1280, while 2000 stays 2000. The default
  // INT_MIN can raise nothing, so other items take every int.
  s.put_int(csid, x < floor ? floor : x, code::kRaw);
  s.apply(kApplyIpv6);
  // Zero means that there is no second group to tell.
  if (also_apply) s.apply(also_apply);
  return tr::kOk;
}

// A text item of n bytes, written whole: at most n - 1 characters and zeros.
int fixed_text(int set, void *v, unsigned csid, int n) {
  auto s = kit::shared();
  // Zero-filled, so a read that delivers nothing yields an empty text and a set has clean padding
  // after its characters.
  std::string buf(static_cast<std::size_t>(n), '\0');
  if (!set) {
    s.get_text(csid, buf.data(), n, code::kValue);
    kit::val::put_text(v, buf.c_str());
    return tr::kOk;
  }
  kit::copy_field(buf.data(), buf.size(), kit::val::text(v));
  // All n bytes are written, so a short text also clears the tail of a longer one: "abc" in a
  // 20-byte item is 3 characters and 17 zeros.
  s.write(csid, buf.data(), n, code::kValue);
  s.apply(kApplyIpv6);
  return tr::kOk;
}

int dotted(int set, void *v, unsigned csid) {
  return kit::item::ipv4(kit::shared(), set, v, csid, kit::item::kValueRaw, {{kApplyIpv6}});
}

// The item of the current IPv6 mode; a mode without items of its own reads
// Static IPv6's and stores nothing, but the set still raises the apply flag.
int mode_text(int set, void *v, unsigned ModeItems::*item, int n) {
  auto s = kit::shared();
  // The mode is read afresh on each call, so an interface set made just before decides which item
  // is used here.
  const ModeItems *m = mode_items(s.get_int(kIpv6Mode, code::kSigned));
  std::string buf(static_cast<std::size_t>(n), '\0');
  if (!set) {
    // The member pointer selects the server or the option column. In mode 768 a server get
    // therefore reads 0x900103.
    s.get_text((m ? m : mode_items(kStaticIpv6))->*item, buf.data(), n, code::kText);
    kit::val::put_text(v, buf.c_str());
    return tr::kOk;
  }
  kit::copy_field(buf.data(), buf.size(), kit::val::text(v));
  // No fallback here, unlike in the get: writing Static IPv6's item would change the settings of a
  // mode that is not in use.
  if (m) s.put_text(m->*item, buf.c_str(), code::kText);
  s.apply(kApplyIpv6);
  return tr::kOk;
}

}  // namespace

#define IPV6_INT_ITEMS(X)                                                                     \
  X(dev181_DHCPv6_Client_RequestAddresses, 0x900003) X(dev181_DHCPv6_Client_SuggestedT2, 0x900002) \
  X(dev181_DHCPv6_Client_RapidCommit, 0x900007) X(dev181_DHCPv6_Client_SuggestedT1, 0x900101)      \
  X(dev181_DHCPv6_Client_SentOption_Enable, 0x900602) X(dev181_DHCPv6_Client_Renew, 0x900800)      \
  X(dev181_DHCPv6_Client_SentOption_Tag, 0x901100) X(dev181_DHCPv6_S_P_Option_Tag, kIpv6Mode)
// The third value is the item's full size in bytes, NUL included. It sets both the buffer and the
// length written, so it must match the item.
#define IPV6_FIXED_TEXTS(X)                                                                             \
  X(dev181_DHCPv6_Client_Alias, 0x900102, 36) X(dev181_DHCPv6_Client_RequestedOptions, 0x900100, 36)     \
  X(dev181_DHCPv6_Client_SentOption_Alias, 0x900801, 20) X(dev181_DHCPv6_Server_Pool_Alias, 0x900011, 20) \
  X(dev181_DHCPv6_Server_Pool_DUID, 0x900302, 256) X(dev181_DHCPv6_Server_Pool_VendorClassID, 0x900301, 256) \
  X(dev181_DHCPv6_Server_Pool_UserClassID, 0x900300, 256)                                               \
  X(dev181_DHCPv6_Server_Pool_SourceAddressMask, 0x900503, 26)                                          \
  X(dev181_DHCPv6_Server_Pool_IANAManualPrefixes, 0x900704, 26)                                         \
  X(dev181_DHCPv6_Server_Pool_IANAPrefixes, 0x900703, 26)
#define IPV6_DOTTED(X) X(dev181_DHCPv6_Server_Pool_Interf, 0x900500) X(dev181_DHCPv6_Server_Pool_SourceAddress, 0x900502)

// The path argument is ignored, so every instance number reaches the same item.
#define IPV6_INT_HANDLER(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return int_item(set, v, csid); }
#define IPV6_TEXT_HANDLER(name, csid, n) \
  TR_EXPORT int name(int set, void *v, int *) { return fixed_text(set, v, csid, n); }
#define IPV6_DOTTED_HANDLER(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return dotted(set, v, csid); }
// Expanded outside the unnamed namespace, where the functions would get internal linkage and could
// not be exported.
IPV6_INT_ITEMS(IPV6_INT_HANDLER)
IPV6_FIXED_TEXTS(IPV6_TEXT_HANDLER)
IPV6_DOTTED(IPV6_DOTTED_HANDLER)

// A system-group item; the system daemons are told as well.
TR_EXPORT int dev181_DHCPv6_Client_RequestPrefixes(int set, void *v, int *) {
  // INT_MIN only fills the floor's place so that the second apply flag can be passed.
  return int_item(set, v, 0x151010, INT_MIN, kApplySystem);
}
TR_EXPORT int dev181_DHCPv6_Server_Pool_Order(int set, void *v, int *) {
  return int_item(set, v, 0x900303, kLowestPoolOrder);
}

TR_EXPORT int dev181_DHCPv6_Client_ServerNum(int set, void *v, int *) {
  return mode_text(set, v, &ModeItems::server, kServerLen);
}
TR_EXPORT int dev181_DHCPv6_Client_SentOption_Value(int set, void *v, int *) {
  return mode_text(set, v, &ModeItems::option, kOptionLen);
}

TR_EXPORT int dev181_DHCPv6_Client_Status(int set, void *v, int *) {
  if (set) return tr::kFail;
  // Only a stored 1 counts as enabled; 0, 2 or other numbers read "Disabled".
  kit::val::put_text(v, kit::shared().get_int(kIpv6Enable) == 1 ? "Enabled" : "Disabled");
  return tr::kOk;
}

// Get: the interface the IPv6 daemons use. Set: "pp" selects PPPoEv6, any
// other text DHCPv6.
TR_EXPORT int dev181_DHCPv6_Client_Interf(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, s.text(kIfName, kIfNameLen, code::kValue));
    return tr::kOk;
  }
  // The whole text is compared, so "ppp0" selects DHCPv6.
  const bool pppoe = kit::cut(kit::val::text(v), kIfTextField) == "pp";
  // Only the mode is stored, not kIfName, so a later get need not return the text just set.
  s.put_int(kIpv6Mode, pppoe ? kPppoev6 : kDhcpv6, code::kRaw);
  s.apply(kApplyIpv6);
  return tr::kOk;
}

// Only the auto-reconnect mode has a text; others leave the value untouched.
TR_EXPORT int dev181_DHCPv6_Client_ReceivedOption_Value(int set, void *v, int *) {
  if (set) return tr::kFail;
  // The call succeeds even when nothing is written, so the caller's value should hold something
  // sensible beforehand.
  if (kit::shared().get_int(kConnectMode, code::kValue) == kAutoReconnect) kit::val::put_text(v, "auto reconnect");
  return tr::kOk;
}

#define IPV6_READ_ONLY(X)                                                                                          \
  X(dev181_DHCPv6_Client_DUID) X(dev181_DHCPv6_Client_SupportedOptions) X(dev181_DHCPv6_Client_SentOptionNum)    \
  X(dev181_DHCPv6_Client_ReqOptionNum) X(dev181_DHCPv6_Client_Server_SourceAddress)                              \
  X(dev181_DHCPv6_Client_Server_DUID) X(dev181_DHCPv6_Client_ReceivedOption_Tag)                                 \
  X(dev181_DHCPv6_Client_ReceivedOption_Server) X(dev181_DHCPv6_Server_PoolNum) X(dev181_DHCPv6_Server_Pool_Status) \
  X(dev181_DHCPv6_Server_Pool_IAPDPrefixes) X(dev181_DHCPv6_Server_Pool_ClientNum)                               \
  X(dev181_DHCPv6_Server_Pool_OptionNum) X(dev181_DHCPv6_S_P_C_SourceAddress) X(dev181_DHCPv6_S_P_C_Active)      \
  X(dev181_DHCPv6_S_P_C_IPv6AddressNum) X(dev181_DHCPv6_S_P_C_IPv6PrefixNum) X(dev181_DHCPv6_S_P_C_OptionNum)    \
  X(dev181_DHCPv6_S_P_C_IPv6Address_IP) X(dev181_DHCPv6_S_P_C_IPv6Address_PreferLifetime)                        \
  X(dev181_DHCPv6_S_P_C_IPv6Address_ValidLifetime) X(dev181_DHCPv6_S_P_C_IPv6Prefix_Prefix)                      \
  X(dev181_DHCPv6_S_P_C_IPv6Prefix_PreferLifetime) X(dev181_DHCPv6_S_P_C_IPv6Prefix_ValidLifetime)               \
  X(dev181_DHCPv6_S_P_C_Option_Tag) X(dev181_DHCPv6_S_P_C_Option_Value)
// A name may stand in one list only, since a second expansion would define the same function
// twice.
#define IPV6_ACCEPT_ALL(X)                                                                                   \
  X(dev181_DHCPv6_Client_Enable) X(dev181_DHCPv6_Server_Enable) X(dev181_DHCPv6_Server_Pool_Enable)        \
  X(dev181_DHCPv6_Server_Pool_DUIDExclude) X(dev181_DHCPv6_Server_Pool_VendorClassIDExclude)               \
  X(dev181_DHCPv6_Server_Pool_UserClassIDExclude) X(dev181_DHCPv6_Server_Pool_SourceAddressExclude)        \
  X(dev181_DHCPv6_Server_Pool_IANAEnable) X(dev181_DHCPv6_Server_Pool_IAPDEnable)                          \
  X(dev181_DHCPv6_Server_Pool_IAPDManualPrefixes) X(dev181_DHCPv6_Server_Pool_IAPDAddLength)               \
  X(dev181_DHCPv6_S_P_C_Alias) X(dev181_DHCPv6_S_P_Option_Enable) X(dev181_DHCPv6_S_P_Option_Alias)        \
  X(dev181_DHCPv6_S_P_Option_Value) X(dev181_DHCPv6_S_P_Option_PassthroughClient)

TR_STUB_CONST_INT(dev181_DHCPv6_ClientNum, 1, tr::kFail)
TR_STUB_CONST_TEXT(dev181_DHCPv6_Client_Server_InforRefreshTime, "9999-12-31T23:59:59Z", tr::kFail)
IPV6_READ_ONLY(TR_STUB_READ_ONLY)
IPV6_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
