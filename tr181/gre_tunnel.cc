// The router's first GRE tunnel under TR-098 HPNA and FlowSpec
// names: one fixed item of the tunnel table's first row per handler.
#include "base/item_shapes.h"
#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/vpn/gre_items.h"

namespace {

namespace code = tr::code;

using namespace vpn::gre;
// Not one of the tunnel settings the vendor handlers reach.
constexpr unsigned kItemB00 = 0x710b00;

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
TR_EXPORT int dev_HPNA_SpectralMode(int set, void *v, int *) { return gre_ipv4(set, v, kRoute); }
TR_EXPORT int dev_HPNA_DefaultNonLARQPER(int set, void *v, int *) { return gre_int(set, v, kKey); }
TR_EXPORT int dev_HPNA_MinMulticastRate(int set, void *v, int *) { return gre_int(set, v, kTtl); }
TR_EXPORT int dev_HPNA_LARQEnable(int set, void *v, int *) { return gre_int(set, v, kKeepalive); }
TR_EXPORT int dev_HPNA_MasterSelectionMode(int set, void *v, int *) { return gre_text(set, v, kKeepaliveIp); }
TR_EXPORT int dev_FlowSpec_Priority(int set, void *v, int *) { return gre_int(set, v, kKeepaliveInterval); }
TR_EXPORT int dev_FlowSpec_FlowType(int set, void *v, int *) {
  return kit::item::on_off(kit::shared(), set, v, kEnable, code::kValue, {{kApply, 1, code::kValue}});
}
