// The interface behind a WAN number: its name, and the choice of another
// interface with everything the new interface needs (its physical type, the
// per-WAN and group apply flags, and for a WiFi module its uplink settings,
// line-speed defaults and module items).
#include "base/codec.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/wan/wan_model.h"

namespace {

using namespace wan;
namespace code = tr::code;

// Names of the single-WAN kinds.
constexpr kit::EnumRow kKindNames[] = {{"DSL", kKindDsl}, {"Ethernet", kKindEthernet}, {"3G", kKindCellular}};

// One interface name of the multi-WAN model and what choosing it writes:
// [99 to the SFP item], the physical type, [the WiFi module's writes], the
// per-WAN apply flag of the new type, [a group apply flag].
struct Choice {
  const char *text;
  int type;
  bool sfp;
  const WifiModule *wifi;
  unsigned group_flag;  // 0: none
};
constexpr Choice kChoices[] = {
    {"DSL", kFirstPvc, false, nullptr, kDslApply},
    {"Ethernet", kPrimary, false, nullptr, 0},
    {"Ethernet1", kPrimary, false, nullptr, 0},
    {"SFP", kPrimary, true, nullptr, 0},
    {"Ethernet2", kEthernet2, false, nullptr, 0},
    {"3G", kCellular1, false, nullptr, kCellularApply},
    {"4G", kCellular1, false, nullptr, kCellularApply},
    {"3G/4G", kCellular1, false, nullptr, kCellularApply},
    {"3G/4G 1", kCellular1, false, nullptr, kCellularApply},
    {"3G/4G 2", kCellular2, false, nullptr, kCellularApply},
    {"WiFi Module One", kWifiOne, false, &kWifiModuleOne, 0},
    {"WiFi Module Two", kCellular2, false, &kWifiModuleTwo, 0},
};
// Any other name chooses cellular module 2, written even when it is chosen already.
constexpr Choice kOtherName{"", kCellular2, false, nullptr, kCellularApply};

const Choice *choice_of(std::string_view text) {
  for (const auto &c : kChoices)
    if (text == c.text) return &c;
  return nullptr;
}

// Line-speed defaults of a WAN that becomes a WiFi uplink: written only
// where nothing is set yet. 1000 Mbps, shown in Mbps.
struct SpeedDefault {
  unsigned base;  // + n - 1
  int value;
};
constexpr int kDefaultSpeed = 1000 * kKbpsPerMbps;
constexpr SpeedDefault kSpeedDefaults[] = {
    {kUpUnit, kUnitMbps}, {kUpSpeed, kDefaultSpeed}, {kDownUnit, kUnitMbps}, {kDownSpeed, kDefaultSpeed}};

// An item that reads negative with code 2 is unset.
void seed(const kit::Store &st, unsigned csid, int v) {
  if (st.get_int(csid, code::kSigned, 0) < 0) st.put_int(csid, v, code::kRaw);
}

void wifi_module_writes(const kit::Store &st, const WifiModule &m, int n) {
  st.put_int(conn_type_item(m.type), kUplink, code::kRaw);
  for (const auto &d : kSpeedDefaults) seed(st, *wan_row(d.base, n), d.value);
  seed(st, kUplinkConnectMode + static_cast<unsigned>(m.type), kAlwaysOn);
  st.put_int(m.client_enable, 1, code::kRaw);
  st.put_int(m.module_enable, 1, code::kRaw);
  st.put_int(m.operation_mode, kUplinkMode, code::kRaw);
  st.apply(m.runtime);
  st.apply(m.module_apply);
  st.apply(m.module_runtime);
  st.apply(kUplinkApply);
}

const char *interface_name(int t, int c) {
  if (is_pvc(t)) return "DSL";
  if (t == kPrimary || is_ethernet(t)) return "Ethernet";
  if (t == kWifiOne && c == kUplink) return "WiFi Module One";
  if (t == kCellular2 && c == kUplink) return "WiFi Module Two";
  if (t >= kCellular1 && t <= kWifiOne) return "3G/4G";
  return "";
}

int get_interface(const kit::Store &st, void *v, int n) {
  if (!multi_wan(st)) {
    // A kind outside the table leaves the value untouched.
    int kind = st.get_int(kWanKind, code::kValue, 0);
    if (const char *name = kit::enum_text(kKindNames, kind, nullptr)) kit::val::put_text(v, name);
    return tr::kOk;
  }
  if (!kWanRows.has(n)) return tr::kFail;
  int t = physical_type(st, n);
  int c = t == kPrimary ? kDynamicIp : conn_type(st, t);
  kit::val::put_text(v, interface_name(t, c));
  return tr::kOk;
}

int set_interface(const kit::Store &st, std::string_view text, int n) {
  if (!multi_wan(st)) {
    auto kind = kit::enum_code(kKindNames, text);
    if (!kind) return tr::kBadValue;
    st.put_int(kWanKind, *kind, code::kRaw);
    return tr::kOk;
  }
  // The physical type, and the line speeds a WiFi module seeds, are kept
  // for WANs 1 to 16 only.
  if (!kWanRows.has(n)) return tr::kFail;
  const Choice *c = choice_of(text);
  int old = physical_type(st, n);
  if (!c) c = &kOtherName;
  else if (c->type == old) return tr::kOk;
  if (c->sfp) st.put_int(kSfp, kPrimary, code::kRaw);
  st.put_int(physical_type_item(n), c->type, code::kRaw);
  if (c->wifi) wifi_module_writes(st, *c->wifi, n);
  st.apply(wan_apply(c->type));
  if (c->group_flag) st.apply(c->group_flag);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_Physical_Interface(int set, void *v, int *path) {
  auto st = kit::shared();
  int n = wan_number(path);
  return set ? set_interface(st, kit::val::text(v), n) : get_interface(st, v, n);
}
