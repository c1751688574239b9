// The first PPTP or L2TP client under TR-098 UPA, active-notch,
// diagnostics and bridge-for names, chosen by the protocol selector: client
// and tunnel switches, texts, MPPE, NAT, LCP echo, failure time, operation
// mode and the authentication switches.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr181/vpn_protocol.h"
#include "tr069/tr069.h"
#include "extensions/vpn/pptp_l2tp_items.h"

namespace {

namespace code = tr::code;
using kit::Flags;
using tr181::vpn_protocol;

// Picks the authentication switch of dev_ActiveNotch_Depth:
// 0 PAP, 1 CHAP, 2 MSCHAP, 3 MSCHAPv2.
int vpn_cli_auth_sel = 0;

// First row of each client table; the two protocols keep some fields at
// different offsets.
struct ClientItems {
  unsigned client_switch;
  unsigned tunnel_enable;
  unsigned name;
  unsigned user;
  unsigned password;
  unsigned route;
  unsigned mppe;
  unsigned nat;
  unsigned remote;  // remote IP address or domain name
  unsigned auth[4];  // PAP, CHAP, MSCHAP, MSCHAPv2
  unsigned lcp_echo_type;
  unsigned lcp_echo_interval;
  unsigned failure_time;
  unsigned op_mode;
  unsigned apply;
};
constexpr ClientItems items_of(int p) {
  namespace cl = vpn::client;
  return {cl::kEnable.of(p),  cl::kTunnelEnable.of(p), cl::kName.of(p),
          cl::kUser.of(p),    cl::kPassword.of(p),     cl::kRoute.of(p),
          cl::kMppe.of(p),    cl::kNat.of(p),          cl::kRemote.of(p),
          {cl::kPap.of(p), cl::kChap.of(p), cl::kMsChap.of(p), cl::kMsChapV2.of(p)},
          cl::kLcpEchoType.of(p), cl::kLcpEchoInterval.of(p), cl::kFailureTime.of(p),
          cl::kOpMode.of(p),  cl::kApply.of(p)};
}
constexpr ClientItems kClient[] = {items_of(vpn::kPptp), items_of(vpn::kL2tp)};
const ClientItems &client() { return kClient[vpn_protocol()]; }
Flags apply() { return {{client().apply, 1, code::kValue}}; }

constexpr int kClientText = 200;
constexpr std::size_t kFailureTimeBuffer = 10;

// LCP echo type: set as a digit, answered as a word.
constexpr int kLcpEchoDisable = 2;
constexpr kit::EnumRow kLcpEchoDigits[] = {{"0", 0}, {"1", 1}};
constexpr kit::EnumRow kLcpEchoWords[] = {{"auto", 0}, {"user-defined", 1}};

template <unsigned ClientItems::*F>
int client_int(int set, void *v) {
  return kit::item::integer(kit::shared(), set, v, client().*F, code::kValue, apply());
}
template <unsigned ClientItems::*F>
int client_text(int set, void *v, bool secret = false) {
  return kit::item::text(kit::shared(), set, v, client().*F, kClientText, code::kValue, apply(), secret);
}

}  // namespace

TR_EXPORT int dev_UPA_Enable(int set, void *v, int *) {
  if (set && kit::val::get_int(v) == 1) kit::shared().put_int(tr181::kVpnSwitch[vpn_protocol()], 1, code::kValue);
  return client_int<&ClientItems::client_switch>(set, v);
}
TR_EXPORT int dev_UPA_ActiveNotchEnable(int set, void *v, int *) { return client_int<&ClientItems::tunnel_enable>(set, v); }
TR_EXPORT int dev_UPA_Alias(int set, void *v, int *) { return client_text<&ClientItems::name>(set, v); }
TR_EXPORT int dev_UPA_LowerLayers(int set, void *v, int *) { return client_text<&ClientItems::user>(set, v); }
TR_EXPORT int dev_UPA_NodeType(int set, void *v, int *) { return client_text<&ClientItems::password>(set, v, true); }
TR_EXPORT int dev_UPA_LogicalNetwork(int set, void *v, int *) { return client_text<&ClientItems::route>(set, v); }
TR_EXPORT int dev_ActiveNotch_Alias(int set, void *v, int *) { return client_text<&ClientItems::remote>(set, v); }
TR_EXPORT int dev_UPA_PowerBackoffEnabled(int set, void *v, int *) { return client_int<&ClientItems::mppe>(set, v); }
TR_EXPORT int dev_UPA_EncryptionKey(int set, void *v, int *) {
  return kit::item::on_off(kit::shared(), set, v, client().nat, code::kValue, apply());
}
TR_EXPORT int dev_UPA_EncryptionMethod(int set, void *v, int *) {
  auto s = kit::shared();
  unsigned item = client().lcp_echo_type;
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kLcpEchoWords, s.get_int(item, code::kValue, 0), "disable"));
    return tr::kOk;
  }
  auto digit = kit::enum_code(kLcpEchoDigits, kit::cut(kit::val::text(v), kit::kSwitchBuffer));
  s.put_int(item, digit.value_or(kLcpEchoDisable), code::kValue);
  kit::raise(s, apply());
  return tr::kOk;
}
TR_EXPORT int dev_Diagnostics_Port(int set, void *v, int *) { return client_int<&ClientItems::lcp_echo_interval>(set, v); }
// The failure time as decimal text; a set keeps the leading number.
TR_EXPORT int dev_BridgeFor_Alias(int set, void *v, int *) {
  auto s = kit::shared();
  unsigned item = client().failure_time;
  if (!set) {
    kit::val::put_textf(v, "%d", s.get_int(item, code::kValue, 0));
    return tr::kOk;
  }
  s.put_int(item, kit::parse_int(kit::cut(kit::val::text(v), kFailureTimeBuffer)), code::kValue);
  kit::raise(s, apply());
  return tr::kOk;
}
TR_EXPORT int dev_ActiveNotch_StartFreq(int set, void *v, int *) { return client_int<&ClientItems::op_mode>(set, v); }
TR_EXPORT int dev_ActiveNotch_StopFreq(int set, void *v, int *) { return tr181::any_selector(vpn_cli_auth_sel, set, v); }
TR_EXPORT int dev_ActiveNotch_Depth(int set, void *v, int *) {
  return kit::item::selected(kit::shared(), set, v, client().auth, vpn_cli_auth_sel, code::kValue, apply());
}
