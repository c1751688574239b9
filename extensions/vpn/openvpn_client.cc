// OpenVPN clients: instance i's setting of field f is item
// 0x9c4000 + 0x10 f + i of group 0x9c, for the clients 1 to 15 (the item of
// instance 0 is never used; instance 16 would be the next field's).
#include <string_view>

#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/vpn/openvpn_items.h"

namespace {

namespace code = tr::code;
using namespace vpn::ovpn;

// Rows count from instance 1, so each field's range starts one item past its own base: field 3 of
// client 2 is 0x9c4000 + 0x30 + 2 = 0x9c4032.
constexpr unsigned kFields = 0x9c4000;
constexpr int kClients = 15;
// The items of field f, instance i at rows.at(i).
constexpr kit::Rows field(unsigned f) { return {kFields + 0x10 * f + 1, kClients}; }

// The client tables; unlike the server's, any other text stores 0.
constexpr kit::EnumRow kWans[] = {{"WAN 1", 0}, {"WAN 2", 1}, {"WAN 3", 2}};
// The codes are the stored form, so renumbering a row would change the meaning of settings already
// saved.
constexpr kit::EnumRow kTlsCiphers[] = {
    {"None", 0},
    {"TLS-RSA-WITH-RC4-MD5", 1},
    {"TLS-RSA-WITH-AES128-SHA", 2},
    {"TLS-RSA-WITH-AES256-SHA", 3},
    {"TLS-RSA-WITH-SHA384", 4},
    {"TLS-DHE-DSS-AES128-SHA", 5},
    {"TLS-DHE-DSS-AES256-SHA", 6},
};
constexpr kit::EnumRow kAddressModes[] = {{"Dynamic IP", 0}, {"Static IP", 1}};
constexpr Enum kWan{kWans, 0, "WAN 1"};
// The text table is shared with the server, but the fallback is not: an unlisted text stores 0
// here and 1 there.
constexpr Enum kTunnelDevice{kTunnelDevices, 0, "TUN"};
constexpr Enum kAuthMode{kAuthModes, 0, "TLS"};
// Unlike the tables around it, this one falls back to code 2. An unlisted text stores 2, and a get
// of an unlisted code or an absent item answers the text of that same row.
constexpr Enum kTlsCipher{kTlsCiphers, 2, "TLS-RSA-WITH-AES128-SHA"};
constexpr Enum kAddressMode{kAddressModes, 0, "Dynamic IP"};

// Text sizes count the closing NUL, so 200 leaves room for 199 characters and 256 for 255.
constexpr int kShort = 200;
constexpr int kLong = 256;

// An instance outside 1 to 15 has no item, so it is refused before the store is touched and the
// value stays as it was.
int client(unsigned f, const Item &item, int set, void *v, const int *path) {
  auto csid = field(f).csid(path, 0);
  if (!csid) return tr::kFail;
  return exchange(kit::shared(), *csid, item, set, v);
}

// handler, field, form
#define OVPN_CLIENT(X)                                    \
  X(dev_OVPN_clientTunnelEn, 1, integer())                \
  X(dev_OVPN_OpenVPNClientName, 2, text(kShort))          \
  X(dev_OVPN_Interface, 3, coded(kWan))                   \
  X(dev_OVPN_clientRemoteIPFQDN, 4, text(kShort))         \
  X(dev_OVPN_clientRemoteSubnet, 5, text(kShort))         \
  X(dev_OVPN_clientRemoteNetMask, 6, text(kShort))        \
  X(dev_OVPN_clientProtocol, 7, coded(kProtocol))         \
  X(dev_OVPN_clientPort, 8, integer())                    \
  X(dev_OVPN_clientTunnelDevice, 9, coded(kTunnelDevice)) \
  X(dev_OVPN_clientAuthMode, 10, coded(kAuthMode))        \
  X(dev_OVPN_clientCACert, 14, text(kLong))               \
  X(dev_OVPN_clientClientCert, 15, text(kLong))           \
  X(dev_OVPN_clientEncryCipher, 17, coded(kCipher))       \
  X(dev_OVPN_clientHashAlgorithm, 18, coded(kHash))       \
  X(dev_OVPN_clientAdConfig, 19, integer())               \
  X(dev_OVPN_clientTLSCipher, 20, coded(kTlsCipher))      \
  X(dev_OVPN_clientLZOComp, 21, coded(kLzo))              \
  X(dev_OVPN_clientTLSAuthKey, 22, secret(kLong))         \
  X(dev_OVPN_clientUserName, 23, text(kLong))             \
  X(dev_OVPN_clientPassword, 24, secret(kLong))           \
  X(dev_OVPN_clientNATEnable, 25, integer())              \
  X(dev_OVPN_clientBridgeTAPto, 27, integer())            \
  X(dev_OVPN_clientFwProtectEn, 28, integer())            \
  X(dev_OVPN_clientClientIP, 29, coded(kAddressMode))     \
  X(dev_OVPN_clientIP, 30, text(kLong))                   \
  X(dev_OVPN_clientSubnetMask, 31, text(kLong))           \
  X(dev_OVPN_clientTunnelMTU, 32, integer())              \
  X(dev_OVPN_clientTunUDPFrag, 33, integer())             \
  X(dev_OVPN_clientTunUDPFixEn, 34, integer())            \
  X(dev_OVPN_clientnsCertVerifiEn, 35, integer())         \
  X(dev_OVPN_clientRedirInterEn, 36, integer())           \
  X(dev_OVPN_clientTLSRenTime, 37, integer())             \
  X(dev_OVPN_clientConnRetry, 38, integer())              \
  X(dev_OVPN_clientPrimaryDNS, 41, text(kLong))           \
  X(dev_OVPN_clientSecondaryDNS, 42, text(kLong))

// The DNS mode keeps two switches: servers obtained automatically, set manually.
constexpr unsigned kDnsAuto = 39;
// Fields 39 and 40 are left out of the table above because one handler has to write them as a
// pair.
constexpr unsigned kDnsManual = 40;
constexpr std::string_view kAutomatically = "Automatically";

}  // namespace

// Expanded after the unnamed namespace closes, because a function defined inside it would have
// internal linkage and could not be exported.
#define OVPN_CLIENT_ITEM(name, f, form) \
  TR_EXPORT int name(int set, void *v, int *p) { return client(f, form, set, v, p); }
OVPN_CLIENT(OVPN_CLIENT_ITEM)

TR_EXPORT int dev_OVPN_clientDNS(int set, void *v, int *p) {
  int i = kit::instance(p, 0);
  // One check covers both switches, since every field has the same 15 instances.
  if (!field(kDnsAuto).has(i)) return tr::kFail;
  auto s = kit::shared();
  unsigned automatic = field(kDnsAuto).at(i);
  unsigned manual = field(kDnsManual).at(i);
  if (!set) {
    // Only the pair 1 and 0 reads as automatic. Absent items read as 0, so a client never
    // configured answers "Manually", and so does a pair of 1 and 1.
    bool is_auto = s.get_int(automatic, code::kValue, 0) == 1 && s.get_int(manual, code::kValue, 0) == 0;
    kit::val::put_text(v, is_auto ? kAutomatically : "Manually");
    return tr::kOk;
  }
  // Any text but "Automatically", even an unknown one, selects manual.
  bool to_auto = kit::val::text(v) == kAutomatically;
  // Both switches are written on every set, always as opposites, so a later get finds either 1 and
  // 0 or 0 and 1.
  s.put_int(automatic, to_auto ? 1 : 0, code::kRaw);
  s.put_int(manual, to_auto ? 0 : 1, code::kRaw);
  // Raised once, after both writes, so the flag never goes up with only half of the pair stored.
  s.apply(kApply);
  return tr::kOk;
}
