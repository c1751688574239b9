// 802.1Q tagging of an Ethernet or DSL WAN (VLAN group 0x93, beside the LAN
// port tags) and the line speeds of a WAN with their display units (QoS
// group 0x12, where QoS reads them as the WAN's bandwidth).
#include <climits>
#include <optional>

#include "base/codec.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/wan/wan_model.h"

namespace {

using namespace wan;
namespace code = tr::code;

constexpr unsigned kVlanApply = 0x80930070;
constexpr int kVlanIdMin = 1;
constexpr int kVlanIdMax = 4095;
constexpr int kLastTaggedEthernet = 4;

// The VLAN items of one interface: primary, Ethernet T 1 to 4 (+ T), DSL PVC
// P (+ P). Other physical types have none.
struct VlanItems {
  unsigned primary;
  unsigned pvc_base;
};
constexpr VlanItems kTaggingSwitch{0x9320c1, 0x932080};
constexpr VlanItems kVlanId{0x932001, 0x932090};

std::optional<unsigned> vlan_item(const VlanItems &items, int t) {
  if (t == kPrimary) return items.primary;
  if (t >= kEthernet2 && t <= kLastTaggedEthernet) return items.primary + static_cast<unsigned>(t);
  if (is_pvc(t)) return items.pvc_base + static_cast<unsigned>(pvc(t));
  return std::nullopt;
}

int vlan_setting(int set, void *v, const int *path, const VlanItems &items, bool clamp_id) {
  auto st = kit::shared();
  auto item = vlan_item(items, typed(st, path).type);
  if (!set) {
    kit::val::put_int(v, item ? st.get_int(*item, code::kValue, 0) : 0);
    return tr::kOk;
  }
  int value = kit::val::get_int(v);
  if (clamp_id) value = kit::clamp(value, kVlanIdMin, kVlanIdMax);
  if (!item) return tr::kOk;
  st.put_int(*item, value, code::kRaw);
  st.apply(kVlanApply);
  return tr::kOk;
}

// After a speed or unit change: the QoS flag, then the per-WAN flag of the
// WAN's interface (none for a switched-off WAN, nor for a type that names
// no interface and so has no flag).
void speed_applied(const kit::Store &st, int n) {
  st.apply(kQosApply);
  int t = physical_type(st, n);
  if (t != kOff && names_interface(t)) st.apply(wan_apply(t));
}

struct Line {
  unsigned speed;
  unsigned unit;
};
constexpr Line kUp{kUpSpeed, kUpUnit};
constexpr Line kDown{kDownSpeed, kDownUnit};

// The speed is kept in Kbps and shown in the unit of the line.
int line_speed(int set, void *v, const int *path, const Line &line) {
  const int n = wan_number(path);
  auto speed = wan_row(line.speed, n);
  if (!speed) return tr::kFail;
  auto st = kit::shared();
  const bool mbps = st.get_int(*wan_row(line.unit, n), code::kValue, 0) == kUnitMbps;
  if (!set) {
    int kbps = st.get_int(*speed, code::kValue, 0);
    kit::val::put_int(v, mbps ? kbps / kKbpsPerMbps : kbps);
    return tr::kOk;
  }
  long long value = kit::val::get_int(v);
  if (mbps) value *= kKbpsPerMbps;
  st.put_int(*speed, kit::clamp(value, INT_MIN, INT_MAX), code::kRaw);
  speed_applied(st, n);
  return tr::kOk;
}

constexpr kit::EnumRow kUnitNames[] = {{"Mbps", kUnitMbps}, {"Kbps", kUnitKbps}};
constexpr int kUnitField = 25;

int line_unit(int set, void *v, const int *path, const Line &line) {
  const int n = wan_number(path);
  auto unit = wan_row(line.unit, n);
  if (!unit) return tr::kFail;
  auto st = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kUnitNames, st.get_int(*unit, code::kValue, 0), "Mbps"));
    return tr::kOk;
  }
  char text[kUnitField];
  kit::copy_field(text, sizeof text, kit::val::text(v));
  st.put_int(*unit, kit::enum_code(kUnitNames, text).value_or(kUnitMbps), code::kRaw);
  speed_applied(st, n);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_Physical_VLANTaggingEn(int set, void *v, int *path) {
  return vlan_setting(set, v, path, kTaggingSwitch, false);
}
TR_EXPORT int devorvo_Physical_VLANTagging(int set, void *v, int *path) {
  return vlan_setting(set, v, path, kVlanId, true);
}
TR_EXPORT int devorvo_WAN_LineSpeedup(int set, void *v, int *path) { return line_speed(set, v, path, kUp); }
TR_EXPORT int devorvo_WAN_LineSpeeddown(int set, void *v, int *path) { return line_speed(set, v, path, kDown); }
TR_EXPORT int devorvo_WAN_LineupUnit(int set, void *v, int *path) { return line_unit(set, v, path, kUp); }
TR_EXPORT int devorvo_WAN_LinedownUnit(int set, void *v, int *path) { return line_unit(set, v, path, kDown); }
