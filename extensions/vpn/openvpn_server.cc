// The OpenVPN switch and the router's single OpenVPN server: one item of
// group 0x72 per setting.
#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/vpn/openvpn_items.h"

namespace {

using namespace vpn::ovpn;

// The server's own tunnel device and authentication mode tables: any other
// text stores 1.
constexpr Enum kTunnelDevice{kTunnelDevices, 1, "TAP"};
// The client's table falls back to 0 instead. Here an unlisted text stores 1, and an absent item
// also answers "Static Key", because exchange() reads it as -1, which no row holds.
constexpr Enum kAuthMode{kAuthModes, 1, "Static Key"};

// As with the client sizes, the closing NUL is counted: 199 characters fit here and 359 in the
// long form.
constexpr int kShort = 200;
// Larger than the client's long size of 256, so the two constants are not interchangeable.
constexpr int kLong = 360;

// handler, item, form
#define OVPN_SERVER(X)                                     \
  X(dev_OVPN_Enable, 0x720000, integer())                  \
  X(dev_OVPN_ServerEnable, 0x723010, integer())            \
  X(dev_OVPN_Protocol, 0x723030, coded(kProtocol))         \
  X(dev_OVPN_Port, 0x723040, integer())                    \
  X(dev_OVPN_TunnelDevice, 0x723050, coded(kTunnelDevice)) \
  X(dev_OVPN_AuthMode, 0x723060, coded(kAuthMode))         \
  X(dev_OVPN_LocalEndpointIP, 0x723070, text(kShort))      \
  X(dev_OVPN_RemoteEndpointIP, 0x723080, text(kShort))     \
  X(dev_OVPN_ServerVirtualIP, 0x723090, text(kShort))      \
  X(dev_OVPN_Netmask, 0x7230a0, text(kShort))              \
  X(dev_OVPN_Gateway, 0x7230b0, text(kShort))              \
  X(dev_OVPN_IPPoolStarting, 0x7230c0, text(kShort))       \
  X(dev_OVPN_IPPoolEnding, 0x7230d0, text(kShort))         \
  X(dev_OVPN_CACert, 0x7230e0, text(kShort))               \
  X(dev_OVPN_ServerCert, 0x7230f0, text(kShort))           \
  X(dev_OVPN_DHPEM, 0x723100, text(kShort))                \
  X(dev_OVPN_StaticKey, 0x723110, secret(kShort))          \
  X(dev_OVPN_EncryptionCipher, 0x723120, coded(kCipher))   \
  X(dev_OVPN_HashAlgorithm, 0x723130, coded(kHash))        \
  X(dev_OVPN_AdvancedConfig, 0x723140, integer())          \
  X(dev_OVPN_LZOCompression, 0x723160, coded(kLzo))        \
  X(dev_OVPN_TLSAuthKey, 0x723170, secret(kLong))          \
  X(dev_OVPN_TunnelMTU, 0x723180, integer())               \
  X(dev_OVPN_TunnelUDPFrag, 0x723190, integer())           \
  X(dev_OVPN_TunnelUDPMSSFix, 0x7231a0, integer())         \
  X(dev_OVPN_RedirDefaultGateEn, 0x7231d0, integer())      \
  X(dev_OVPN_CCDDirDefaultFile, 0x7231f0, text(kLong))     \
  X(dev_OVPN_ClientConnScript, 0x723200, text(kLong))      \
  X(dev_OVPN_AdditionalConfig, 0x723210, text(kLong))      \
  X(dev_OVPN_DHCPProxyMode, 0x723220, integer())

}  // namespace

// The path is ignored because there is one server: its settings have fixed items, with no instance
// to check, so a handler has no refusal of its own and returns what exchange() returns.
#define OVPN_SERVER_ITEM(name, csid, form) \
  TR_EXPORT int name(int set, void *v, int *) { return exchange(kit::shared(), csid, form, set, v); }
// Each row becomes one exported function, so adding a setting takes only a new row with its item
// and form. The form must match what the item already holds, since it decides both how a get reads
// it and how a set writes it.
OVPN_SERVER(OVPN_SERVER_ITEM)
