// The router's first GRE tunnel under TR-098 HPNA and flow-specification
// names: one fixed item of the tunnel table's first row per handler.
#include "base/item_shapes.h"
#include "base/store.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

constexpr unsigned kName = 0x710100;
constexpr unsigned kEnable = 0x710200;
constexpr unsigned kRemoteIp = 0x710400;
constexpr unsigned kKey = 0x710500;
constexpr unsigned kTtl = 0x710600;
constexpr unsigned kRouteIp = 0x710700;
constexpr unsigned kTunnelIp = 0x710900;
constexpr unsigned kItemB00 = 0x710b00;
constexpr unsigned kMtu = 0x710c00;
constexpr unsigned kOpMode = 0x710f00;
constexpr unsigned kKeepalive = 0x711300;
constexpr unsigned kKeepaliveIp = 0x711600;
constexpr unsigned kKeepaliveInterval = 0x711700;
constexpr unsigned kApply = 0x80710001;

constexpr int kText = 200;

int gre_int(int set, void *v, unsigned csid) {
  return kit::item::integer(kit::shared(), set, v, csid, code::kValue, {{kApply, 1, code::kValue}});
}
int gre_text(int set, void *v, unsigned csid) {
  return kit::item::text(kit::shared(), set, v, csid, kText, code::kValue, {{kApply, 1, code::kValue}});
}
// The address handlers write the apply flag with type 0.
int gre_ipv4(int set, void *v, unsigned csid) {
  return kit::item::ipv4(kit::shared(), set, v, csid, code::kValue, {{kApply, 1, code::kRaw}});
}

}  // namespace

TR_EXPORT int dev_HPNA_Enable(int set, void *v, int *) { return gre_int(set, v, kItemB00); }
TR_EXPORT int dev_HPNA_Alias(int set, void *v, int *) { return gre_text(set, v, kName); }
TR_EXPORT int dev_HPNA_MTU(int set, void *v, int *) { return gre_int(set, v, kMtu); }
TR_EXPORT int dev_HPNA_NoiseMargin(int set, void *v, int *) { return gre_int(set, v, kOpMode); }
TR_EXPORT int dev_HPNA_LowerLayers(int set, void *v, int *) { return gre_ipv4(set, v, kTunnelIp); }
TR_EXPORT int dev_HPNA_ConnectionType(int set, void *v, int *) { return gre_ipv4(set, v, kRemoteIp); }
TR_EXPORT int dev_HPNA_SpectralMode(int set, void *v, int *) { return gre_ipv4(set, v, kRouteIp); }
TR_EXPORT int dev_HPNA_DefaultNonLARQPER(int set, void *v, int *) { return gre_int(set, v, kKey); }
TR_EXPORT int dev_HPNA_MinMulticastRate(int set, void *v, int *) { return gre_int(set, v, kTtl); }
TR_EXPORT int dev_HPNA_LARQEnable(int set, void *v, int *) { return gre_int(set, v, kKeepalive); }
TR_EXPORT int dev_HPNA_MasterSelectionMode(int set, void *v, int *) { return gre_text(set, v, kKeepaliveIp); }
TR_EXPORT int dev_FlowSpec_Priority(int set, void *v, int *) { return gre_int(set, v, kKeepaliveInterval); }
TR_EXPORT int dev_FlowSpec_FlowType(int set, void *v, int *) {
  return kit::item::on_off(kit::shared(), set, v, kEnable, code::kValue, {{kApply, 1, code::kValue}});
}
