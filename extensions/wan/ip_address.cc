// The IP addressing of a WAN (address, subnet mask, default gateway) in the
// group of its connection type: static IP (0x11), PPTP (0x05) or L2TP
// (0x06); the host name kept with the dynamic-IP settings (0x35); the MAC
// address of the WAN interface (group 0x01).
#include <cstring>
#include <optional>

#include "base/codec.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/wan/wan_model.h"

namespace {

using namespace wan;
namespace code = tr::code;

// A dynamic-IP WAN shows the mask and gateway it was given and takes none.
constexpr unsigned kGivenMask = 0x80010003;
constexpr unsigned kGivenGateway = 0x80010004;

constexpr Route kAddress[] = {
    {kStaticIp, {0x110001, 0x110110}, {kPrimaryApply, kPrimaryApply}},
    {kPptp, {0x50300, 0x50301}, {kPptpApply[0], kPptpApply[1]}},
    {kL2tp, {0x60300, 0x62300}, {kL2tpApply[0], kL2tpApply[1]}},
};
constexpr Route kMask[] = {
    {kStaticIp, {0x110002, 0x110120}, {kPrimaryApply, kPrimaryApply}},
    {kPptp, {0x50400, 0x50401}, {kPptpApply[0], kPptpApply[1]}},
    {kL2tp, {0x60400, 0x62400}, {kL2tpApply[0], kL2tpApply[1]}},
    {kDynamicIp, {kGivenMask, kGivenMask}, {0, 0}},
};
constexpr Route kGateway[] = {
    {kStaticIp, {0x110003, 0x110130}, {kPrimaryApply, kPrimaryApply}},
    {kPptp, {0x50500, 0x50501}, {kPptpApply[0], kPptpApply[1]}},
    {kL2tp, {0x60500, 0x62500}, {kL2tpApply[0], kL2tpApply[1]}},
    {kDynamicIp, {kGivenGateway, kGivenGateway}, {0, 0}},
};

struct Ipv4Setting {
  Routes routes;
  int conn_code;   // value type code of the connection-type read
  int write_code;  // value type code of the address write
};
constexpr Ipv4Setting kAddressSetting{kAddress, code::kValue, code::kRaw};
constexpr Ipv4Setting kMaskSetting{kMask, code::kSigned, code::kRaw};
constexpr Ipv4Setting kGatewaySetting{kGateway, code::kSigned, code::kValue};

// A connection type without an item answers 0.0.0.0 and takes nothing.
int ipv4_setting(int set, void *v, const int *path, const Ipv4Setting &s) {
  auto st = kit::shared();
  auto w = modelled(st, path);
  if (auto rc = unreached(w, v, Empty::kText)) return *rc;
  const Route *r = route_of(s.routes, conn_type(st, w.type, s.conn_code));
  const Row row = w.row();
  if (!set) {
    kit::Ipv4 ip;
    if (r) ip = st.get_ipv4(r->item[row], code::kValue);
    kit::val::put_text(v, kit::format_ipv4(ip));
    return tr::kOk;
  }
  if (!r || !r->flag[row]) return tr::kOk;
  st.put_ipv4(r->item[row], kit::ipv4_lenient(kit::val::text(v)), s.write_code);
  st.apply(r->flag[row]);
  return tr::kOk;
}

constexpr unsigned kHostName[2] = {0x35002, 0x35110};
constexpr int kHostNameField = 256;

// MAC items: the primary WAN's, and per WAN number a block for each kind of
// interface (Ethernet WANs 1 to 5, DSL 1 to 8, any other 1 to 3).
constexpr unsigned kPrimaryMac = 0x1000f;
constexpr kit::Rows kEthernetMac{0x10110, 5};
constexpr kit::Rows kPvcMac{0x10115, 8};
constexpr kit::Rows kOtherMac{0x1011d, 3};

std::optional<unsigned> mac_item(const Wan &w) {
  if (w.primary()) return kPrimaryMac;
  if (is_ethernet(w.type)) return kEthernetMac.csid(w.n);
  if (is_pvc(w.type)) return kPvcMac.csid(w.n);
  return kOtherMac.csid(w.n);
}

}  // namespace

TR_EXPORT int devorvo_WANIP_ExternalIPAddress(int set, void *v, int *path) {
  return ipv4_setting(set, v, path, kAddressSetting);
}
TR_EXPORT int devorvo_WANIP_SubnetMask(int set, void *v, int *path) { return ipv4_setting(set, v, path, kMaskSetting); }
TR_EXPORT int devorvo_WANIP_DefaultGateway(int set, void *v, int *path) {
  return ipv4_setting(set, v, path, kGatewaySetting);
}

TR_EXPORT int devorvo_WANIP_HostName(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = typed(st, path);
  if (w.outside()) return tr::kFail;
  if (w.off()) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  char name[kHostNameField];
  const unsigned item = kHostName[w.row()];
  if (!set) {
    st.get_text(item, name, sizeof name, code::kValue);
    kit::val::put_text(v, name);
    return tr::kOk;
  }
  std::memset(name, 0, sizeof name);
  kit::copy_field(name, sizeof name, kit::val::text(v));
  st.write(item, name, sizeof name, code::kRaw);
  st.apply(kPrimaryApply);
  return tr::kOk;
}

TR_EXPORT int devorvo_WANIP_MACAddress(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = modelled(st, path);
  if (w.off()) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  auto item = mac_item(w);
  if (!item) return tr::kFail;
  if (!set) {
    kit::val::put_text(v, kit::format_mac(st.get_mac(*item, *item == kPrimaryMac ? code::kValue : code::kMac)));
    return tr::kOk;
  }
  st.put_mac(*item, kit::mac_of(kit::val::text(v)), code::kMac);
  st.apply(kPrimaryApply);
  return tr::kOk;
}
