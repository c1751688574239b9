// The router's SSL VPN under TR-098 FlowSpec, PHY-throughput,
// performance, UPA-interface, associated-device and temperature names and
// four TR-181 IPsec profile names: one fixed item per handler, the first
// application row among them.
#include "base/item_shapes.h"
#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/vpn/ssl_vpn_items.h"

namespace {

namespace code = tr::code;

using vpn::ssl::kApply;
constexpr unsigned kTrafficClasses = 0x9c0040;

int ssl_int(int set, void *v, unsigned csid) {
  return kit::item::integer(kit::shared(), set, v, csid, code::kValue, {{kApply, 1, code::kValue}});
}
int ssl_text(int set, void *v, unsigned csid, int size) {
  return kit::item::text(kit::shared(), set, v, csid, size, code::kValue, {{kApply, 1, code::kValue}});
}
// The address handlers write the apply flag with type 0.
int ssl_ipv4(int set, void *v, unsigned csid) {
  return kit::item::ipv4(kit::shared(), set, v, csid, code::kValue, {{kApply, 1, code::kRaw}});
}

}  // namespace

// Integers, the first application's among them.
#define SSL_INTEGERS(X)                                                                               \
  X(dev_FlowSpec_Enable, 0x9c0000) X(dev_FlowSpec_Latency, 0x9c0030) X(dev_FlowSpec_Jitter, 0x9c0060)      \
  X(dev_FlowSpec_PacketSize, 0x9c0070) X(dev_FlowSpec_MinRate, 0x9c0110)                                 \
  X(dev_As_PHYDiagnosticsEnable, 0x9c01c0) X(dev_FlowSpec_Timeout, vpn::ssl::kAppEnable)                 \
  X(dev_FlowSpec_AvgRate, vpn::ssl::kServiceType) X(dev_FlowSpec_PER, vpn::ssl::kServerPort)             \
  X(dev_FlowSpec_MaxRate, vpn::ssl::kScreenSize) X(dev_As_Active, 0x9c1500) X(dev_PHYT_NumPacketsInBurst, 0x9c1700)
// IPv4 values, the first application's server IP address among them.
#define SSL_ADDRESSES(X)                                                                              \
  X(dev_PHYT_PayloadType, 0x9c0090) X(dev_Perf_DiagnosticsState, 0x9c00a0) X(dev_Perf_Interface, 0x9c00c0) \
  X(dev_UPA_I_DiagnosticsState, 0x9c00d0) X(dev_FlowSpec_Alias, 0x9c00f0)                            \
  X(dev_PHYT_DiagnosticsState, 0x9c0130) X(dev_PHYT_Interface, 0x9c0140) X(dev_UPA_I_Interface, 0x9c0300) \
  X(dev_Temper_Alias, 0x9c0400) X(dev181_Profile_ESPAllAlgorithms, vpn::ssl::kServerIp)
// Texts and their buffer sizes, the first application's name among them.
#define SSL_TEXTS(X)                                                                                \
  X(dev_UPA_I_Type, 0x9c0200, 200) X(dev181_Profile_IKEv2AllAlgorithms, vpn::ssl::kAppName, 200)  \
  X(dev181_Profile_IKEv2AllFunctions, 0x9c1600, 200) X(dev181_Profile_IntegrityAlgorithms, 0x9c0001, 256)

#define SSL_INT(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return ssl_int(set, v, csid); }
#define SSL_IPV4(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return ssl_ipv4(set, v, csid); }
#define SSL_TEXT(name, csid, size) \
  TR_EXPORT int name(int set, void *v, int *) { return ssl_text(set, v, csid, size); }

SSL_INTEGERS(SSL_INT)
SSL_ADDRESSES(SSL_IPV4)
SSL_TEXTS(SSL_TEXT)

TR_EXPORT int dev_FlowSpec_TrafficClasses(int set, void *v, int *) {
  return kit::item::on_off(kit::shared(), set, v, kTrafficClasses, code::kValue, {{kApply, 1, code::kValue}});
}
