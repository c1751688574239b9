// Settings of a WAN that connects through PPP or a PPTP or L2TP tunnel: the
// account, the PPTP connection identifier, the L2TP service port, MPPE, the
// tunnel's IP mode, and the connect mode of every connection type. Over the
// PPPoE (0x04), PPTP (0x05), L2TP (0x06), dynamic-IP (0x35), WiFi-uplink
// (0x36) and cellular (0x1e) groups.
#include <optional>
#include <span>
#include <string_view>

#include "base/codec.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/wan/wan_model.h"

namespace {

using namespace wan;
namespace code = tr::code;

constexpr Route kServicePort[] = {
    {kL2tp, {0x60f01, 0x62f01}, {kL2tpApply[0], kL2tpApply[1]}},
};
// PPTP keeps one MPPE item for both rows.
constexpr Route kMppe[] = {
    {kPptp, {0x54100, 0x54100}, {kPptpApply[0], kPptpApply[1]}},
    {kL2tp, {0x64300, 0x62f10}, {kL2tpApply[0], kL2tpApply[1]}},
};
constexpr Route kIpMode[] = {
    {kPptp, {0x50e00, 0x50e01}, {kPptpApply[0], kPptpApply[1]}},
    {kL2tp, {0x60e00, 0x62e00}, {kL2tpApply[0], kL2tpApply[1]}},
};
// The PPTP connection identifier: one text for both rows, shown whatever
// the connection type.
constexpr unsigned kConnectionId = 0x50f00;
constexpr int kConnectionIdField = 256;

// The tunnel and connect-mode handlers read T without the flag and the
// connection type with code 2.
int selected_conn(const kit::Store &st, const Wan &w) { return conn_type(st, w.type, code::kSigned, 0); }

// An integer of the row, taken only for the table's connection types.
int tunnel_int(int set, void *v, const int *path, Routes routes) {
  auto st = kit::shared();
  auto w = typed(st, path);
  if (auto rc = unreached(w, v, Empty::kInt)) return *rc;
  const Route *r = route_of(routes, selected_conn(st, w));
  const Row row = w.row();
  if (!set) {
    kit::val::put_int(v, r ? st.get_int(r->item[row], code::kValue, 0) : 0);
    return tr::kOk;
  }
  if (!r) return tr::kOk;
  st.put_int(r->item[row], kit::val::get_int(v), code::kRaw);
  st.apply(r->flag[row]);
  return tr::kOk;
}

// Account fields: a row per physical type. The primary WAN's item, or
// base + T for any other; a connection type outside the table uses the
// PPPoE primary item for every T.
struct AccountItem {
  int conn;
  unsigned primary;
  unsigned base;
};
struct AccountField {
  std::span<const AccountItem> items;
  unsigned fallback;
  int len;
  bool secret;
  unsigned at(int c, int t) const {
    for (const auto &i : items)
      if (i.conn == c) return by_type(t, i.primary, i.base);
    return fallback;
  }
};
constexpr AccountItem kUserItems[] = {
    {kPppoe, 0x40100, 0x40100}, {kPppoa, 0x40100, 0x40100}, {kPptp, 0x50100, 0x50100}, {kL2tp, 0x60100, 0x620ff}};
constexpr AccountItem kPasswordItems[] = {
    {kPppoe, 0x40200, 0x40200}, {kPppoa, 0x40200, 0x40200}, {kPptp, 0x50200, 0x50200}, {kL2tp, 0x60200, 0x621ff}};
constexpr AccountField kUser{kUserItems, 0x40100, 54, false};
constexpr AccountField kPassword{kPasswordItems, 0x40200, 24, true};
constexpr int kLongestAccountField = 54;

// The account item of the single-WAN model. Without the DSL layout switch
// the primary WAN's; with it the WAN kind decides: an Ethernet WAN uses the
// second Ethernet port's items, any other the fixed DSL layout by the second
// element of the instance path (1: the primary PPPoE items). nullopt for an
// element outside the layout.
std::optional<unsigned> single_wan_account(const kit::Store &st, const int *path, const AccountField &f) {
  if (st.get_int(kDslLayoutSwitch, code::kValue, 0) != 1) return f.at(conn_type(st, kPrimary), kPrimary);
  if (st.get_int(kWanKind, code::kValue, 0) == kKindEthernet) return f.at(conn_type(st, kEthernet2), kEthernet2);
  const int j = kit::instance(path, 1);
  if (j == 1) return f.fallback;
  auto t = dsl_layout_type(j);
  if (!t) return std::nullopt;
  return f.at(conn_type(st, *t), *t);
}

int account(int set, void *v, const int *path, const AccountField &f) {
  auto st = kit::shared();
  std::optional<unsigned> item;
  if (multi_wan(st)) {
    auto w = typed(st, path);
    if (auto rc = unreached(w, v, Empty::kText)) return *rc;
    item = f.at(conn_type(st, w.type), w.type);
  } else {
    item = single_wan_account(st, path, f);
    if (!item) return tr::kFail;
  }
  char stored[kLongestAccountField];
  st.get_text(*item, stored, f.len, code::kText);
  if (!set) {
    kit::val::put_text(v, f.secret ? "" : stored);
    return tr::kOk;
  }
  char next[kLongestAccountField];
  kit::copy_field(next, static_cast<std::size_t>(f.len), kit::val::text(v));
  if (std::string_view(next) != std::string_view(stored)) st.put_text(*item, next, code::kText);
  return tr::kOk;
}

// Connect mode: 0 on demand, 1 always on, 2 manual; other numbers are kept.
constexpr unsigned kCellularModuleApply = 0x801e0c01;
constexpr unsigned kCellularConnectMode = 0x1e21d0;  // + m
constexpr Route kConnectModes[] = {
    {kDynamicIp, {0x3500e, 0x351d0}, {0x80035008, 0x80035170}},
    {kStaticIp, {0x3500e, 0x351d0}, {0x80035008, 0x80035170}},
    {kPppoe, {0x40912, 0x40940}, {kPppoeApply[0], kPppoeApply[1]}},
    {kPptp, {0x50911, 0x50920}, {kPptpApply[0], kPptpApply[1]}},
    {kL2tp, {0x60002, 0x62910}, {kL2tpApply[0], kL2tpApply[1]}},
    {kUplink, {kPrimaryUplinkConnectMode, 0}, {kUplinkApply, kUplinkApply}},
    {kCellular, {0x1e0032, kCellularConnectMode}, {kCellularApply, kCellularModuleApply}},
    {kCellularAlt, {0x1e0032, kCellularConnectMode}, {kCellularApply, kCellularModuleApply}},
};
constexpr kit::EnumRow kConnectModeNames[] = {
    {"Connect-on-demand", 0}, {"Auto-reconnect (Always on)", 1}, {"Connect Manually", 2}};
constexpr int kConnectModeField = 60;

struct Target {
  unsigned item;
  unsigned flag;
};
// Any WAN but the primary one keeps a WiFi uplink's mode by T, and a
// cellular module's by its module whatever its connection type, unless that
// is one of the wired or tunnel types.
std::optional<Target> connect_mode(const Wan &w, int c) {
  const Route *r = route_of(kConnectModes, c);
  if (!w.primary()) {
    if (c == kUplink) return Target{kUplinkConnectMode + static_cast<unsigned>(w.type), kUplinkApply};
    if (is_cellular(w.type) && (!r || r->conn == kCellular || r->conn == kCellularAlt))
      return Target{kCellularConnectMode + static_cast<unsigned>(cell_module(w.type)), kCellularModuleApply};
  }
  if (!r) return std::nullopt;
  return Target{r->item[w.row()], r->flag[w.row()]};
}

}  // namespace

TR_EXPORT int devorvo_WANPPP_ServicePort(int set, void *v, int *path) { return tunnel_int(set, v, path, kServicePort); }
TR_EXPORT int devorvo_WANPPP_MPPE(int set, void *v, int *path) { return tunnel_int(set, v, path, kMppe); }
TR_EXPORT int devorvo_WAN_IPMode(int set, void *v, int *path) { return tunnel_int(set, v, path, kIpMode); }

TR_EXPORT int devorvo_WANPPP_ConnectionID(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = typed(st, path);
  if (auto rc = unreached(w, v, Empty::kText)) return *rc;
  const int c = selected_conn(st, w);
  char id[kConnectionIdField];
  if (!set) {
    st.get_text(kConnectionId, id, sizeof id, code::kText);
    kit::val::put_text(v, id);
    return tr::kOk;
  }
  if (c != kPptp) return tr::kOk;
  kit::copy_field(id, sizeof id, kit::val::text(v));
  st.put_text(kConnectionId, id, code::kText);
  st.apply(kPptpApply[w.row()]);
  return tr::kOk;
}

TR_EXPORT int devorvo_WANPPP_Username(int set, void *v, int *path) { return account(set, v, path, kUser); }
TR_EXPORT int devorvo_WANPPP_Password(int set, void *v, int *path) { return account(set, v, path, kPassword); }

TR_EXPORT int devorvo_WANIP_ConnectionType(int set, void *v, int *path) {
  auto st = kit::shared();
  auto w = typed(st, path);
  if (auto rc = unreached(w, v, Empty::kText)) return *rc;
  auto target = connect_mode(w, selected_conn(st, w));
  if (!set) {
    kit::val::put_text(v, target ? kit::enum_text(kConnectModeNames, st.get_int(target->item, code::kValue, 0)) : "");
    return tr::kOk;
  }
  if (!target) return tr::kOk;
  char text[kConnectModeField];
  kit::copy_field(text, sizeof text, kit::val::text(v));
  st.put_int(target->item, kit::enum_code(kConnectModeNames, text).value_or(kit::parse_int(text)), code::kRaw);
  st.apply(target->flag);
  return tr::kOk;
}
