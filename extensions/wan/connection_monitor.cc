// The connection monitor of a WAN (the checks that tell the router whether
// the link is up, their intervals, thresholds and targets), over the WAN
// basics (group 0x01) and the failover group 0x43; and the endpoints of the
// WAN's tunnel and PPP connection: the PPTP or L2TP server address (groups
// 0x05 and 0x06), the PPPoE connection name and assigned address (0x04).
#include <optional>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/wan/wan_model.h"

namespace {

using namespace wan;
namespace code = tr::code;

constexpr unsigned kFailoverApply = 0x80432b10;

// A monitor setting: the primary WAN's item and a row per physical type.
// The timing and target settings also raise the failover group's flag.
struct Monitor {
  TypeRows items;
  bool failover;
};

// name, primary item, row base, raises the failover flag
#define MONITOR_SETTINGS(X)                                  \
  X(devorvo_NMon_Enable, 0x10800, 0x10810, false)            \
  X(devorvo_NMon_DNSICMP, 0x43000c, 0x431020, false)         \
  X(devorvo_NMon_LCheck, 0x10801, 0x10820, false)            \
  X(devorvo_NMon_CInterval, 0x4301d2, 0x431090, true)        \
  X(devorvo_NMon_CTimeout, 0x4301d4, 0x4310b0, true)         \
  X(devorvo_NMon_LThreshold, 0x4301d3, 0x4310a0, true)       \
  X(devorvo_NMon_FThreshold, 0x4301d0, 0x431070, true)       \
  X(devorvo_NMon_Target1, 0x4301d7, 0x4310c0, true)          \
  X(devorvo_NMon_Target2, 0x4301d8, 0x4310d0, true)

// T is read whatever the Multi-WAN flag says.
int monitor(int set, void *v, const int *path, const Monitor &m) {
  auto st = kit::shared();
  auto w = typed(st, path);
  if (auto rc = unreached(w, v, Empty::kInt)) return *rc;
  const unsigned item = *m.items.item(w.type);
  kit::Flags then{{w.apply()}};
  if (m.failover) then = {{w.apply()}, {kFailoverApply}};
  return kit::item::zeroed_integer(st, set, v, item, kit::item::kValueRaw, then);
}

// The server address of a PPTP or L2TP WAN.
constexpr Route kServerAddress[] = {
    {kPptp, {0x50600, 0x50601}, {kPptpApply[0], kPptpApply[1]}},
    {kL2tp, {0x60600, 0x62600}, {kL2tpApply[0], kL2tpApply[1]}},
};
constexpr int kServerAddressField = 18;

// The PPPoE connection name and the address the provider assigned.
constexpr unsigned kPppName[2] = {0x40600, 0x40601};
constexpr int kPppNameField = 256;
constexpr unsigned kPppRemote[2] = {0x40300, 0x40301};

}  // namespace

#define TR_MONITOR(name, primary, base, failover)                          \
  TR_EXPORT int name(int set, void *v, int *path) {                        \
    static constexpr Monitor kSetting{{primary, base}, failover};     \
    return monitor(set, v, path, kSetting);                                \
  }
MONITOR_SETTINGS(TR_MONITOR)
#undef TR_MONITOR

// Multi-WAN: the row of the WAN's interface, by its connection type; a set
// raises the WAN's flag whatever the type. Single-WAN: only an Ethernet WAN
// has a server, on the primary row, and no flag is raised.
TR_EXPORT int devorvo_Forward_SourceIPAddress(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = modelled(st, path);
  if (auto rc = unreached(w, v, Empty::kText)) return *rc;
  const Route *r = nullptr;
  if (!w.single || st.get_int(kWanKind, code::kValue, 0) == kKindEthernet)
    r = route_of(kServerAddress, conn_type(st, w.type));
  const Row row = w.row();
  char field[kServerAddressField] = {};
  if (!set) {
    if (r) st.get_text(r->item[row], field, sizeof field, code::kRaw);
    kit::val::put_text(v, field);
    return tr::kOk;
  }
  kit::copy_field(field, sizeof field, kit::val::text(v));
  if (r) {
    st.put_text(r->item[row], field, code::kText);
    if (!w.single) st.apply(r->flag[row]);
  }
  if (!w.single) st.apply(w.apply());
  return tr::kOk;
}

TR_EXPORT int devorvo_WANPPP_Name(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = modelled(st, path);
  if (w.outside()) return tr::kFail;
  if (w.off()) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  return kit::item::text(st, set, v, kPppName[w.row()], kPppNameField, code::kText, {{kPrimaryApply}});
}

TR_EXPORT int devorvo_WANPPP_RemoteIP(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = modelled(st, path);
  if (w.outside()) return tr::kFail;
  if (w.off()) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  const Row row = w.row();
  return kit::item::ipv4(st, set, v, kPppRemote[row], {code::kValue, code::kText}, {{kPppoeApply[row]}}, kit::kWholeText);
}
