// The PPTP or L2TP server under TR-181 ATM names: server switch, virtual IP
// and address pool, the first account, authentication and MPPE switches,
// chosen by the protocol selector; also the first DSL PVC's ATM QoS class
// and the first IPsec tunnel's key text.
#include <cstdint>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr181/vpn_protocol.h"
#include "tr069/tr069.h"
#include "extensions/vpn/pptp_l2tp_items.h"

namespace tr181 {
int vpn_proto_sel = 0;
}

namespace {

namespace code = tr::code;
using kit::Flags;
using tr181::vpn_protocol;

// Picks the authentication switch of dev181_ATM_L_FCSPreserved:
// 0 PAP, 1 CHAP, 2 MSCHAP, 3 MSCHAPv2.
int vpn_auth_sel = 0;
// Picks the MPPE switch of dev181_ATM_L_QoS_SustainableCellRate:
// 0 MPPE, 1 40-bit, 2 56-bit, 3 128-bit.
int vpn_mppe_sel = 0;

constexpr int kSwitches = 4;

struct ServerItems {
  unsigned enable;
  unsigned auth[kSwitches];  // PAP, CHAP, MSCHAP, MSCHAPv2
  unsigned virtual_ip;
  unsigned pool_start;
  unsigned pool_end;
  unsigned mppe[kSwitches];  // enable, 40-bit, 56-bit, 128-bit
  unsigned user;             // first account
  unsigned password;
  unsigned account_enable;
  unsigned apply;
};
constexpr ServerItems items_of(int p) {
  namespace sv = vpn::server;
  return {sv::kEnable.of(p),      {sv::kPap.of(p), sv::kChap.of(p), sv::kMsChap.of(p), sv::kMsChapV2.of(p)},
          sv::kVirtualIp.of(p),   sv::kPoolStart.of(p),
          sv::kPoolEnd.of(p),     {sv::kMppe.of(p), sv::kMppe40.of(p), sv::kMppe56.of(p), sv::kMppe128.of(p)},
          sv::kAccountUser.of(p), sv::kAccountPassword.of(p),
          sv::kAccountEnable.of(p), sv::kApply.of(p)};
}
constexpr ServerItems kServer[] = {items_of(vpn::kPptp), items_of(vpn::kL2tp)};
const ServerItems &server() { return kServer[vpn_protocol()]; }

constexpr unsigned kPvcQosClass = 0x410105;
constexpr unsigned kIpsecKey = 0x705300;  // first tunnel's key-management text
constexpr unsigned kIpsecApply = 0x80700002;

constexpr int kAccountText = 200;
constexpr std::size_t kProtocolBuffer = 7;
constexpr std::size_t kQosClassBuffer = 12;

// The protocol texts; the first text of a code is its answer.
constexpr kit::EnumRow kProtocols[] = {{"pptp", 0}, {"l2tp", 1}, {"0", 0}, {"1", 1}};
constexpr kit::EnumRow kQosClasses[] = {{"UBR", 0}, {"CBR", 1}, {"VBR", 2}, {"GFR", 3}};

// The server's apply flag, written with the given code.
Flags apply(int c) { return {{server().apply, 1, c}}; }

template <unsigned ServerItems::*F>
int server_text(int set, void *v, bool secret = false) {
  auto s = kit::shared();
  return kit::item::text(s, set, v, server().*F, kAccountText, code::kValue, apply(code::kValue), secret);
}

// A pool bound: the fourth octet of a pool address that takes its first
// three octets from the server virtual IP at the time of the set.
int pool_bound(int set, void *v, unsigned ServerItems::*bound) {
  auto s = kit::shared();
  const auto &items = server();
  if (!set) {
    kit::val::put_textf(v, "%u", s.get_ipv4(items.*bound, code::kValue).b[3]);
    return tr::kOk;
  }
  kit::Ipv4 ip = vpn::server::pool_address(s, items.virtual_ip, kit::val::text(v));
  s.put_ipv4(items.*bound, ip, code::kValue);
  s.apply(items.apply, code::kRaw);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev181_ATM_L_Enable(int set, void *v, int *) {
  auto s = kit::shared();
  if (set && kit::val::get_int(v) == 1) s.put_int(tr181::kVpnSwitch[vpn_protocol()], 1, code::kValue);
  return kit::item::integer(s, set, v, server().enable, code::kValue, apply(code::kValue));
}
TR_EXPORT int dev181_ATM_L_Alias(int set, void *v, int *) {
  return kit::item::ipv4(kit::shared(), set, v, server().virtual_ip, code::kValue, apply(code::kRaw));
}
TR_EXPORT int dev181_ATM_L_LowerLayers(int set, void *v, int *) { return pool_bound(set, v, &ServerItems::pool_start); }
TR_EXPORT int dev181_ATM_L_LinkType(int set, void *v, int *) { return pool_bound(set, v, &ServerItems::pool_end); }
TR_EXPORT int dev181_ATM_L_DestAddress(int set, void *v, int *) { return server_text<&ServerItems::user>(set, v); }
TR_EXPORT int dev181_ATM_L_Encapsulation(int set, void *v, int *) {
  return server_text<&ServerItems::password>(set, v, true);
}
TR_EXPORT int dev181_ATM_L_FCSPreserved(int set, void *v, int *) {
  return kit::item::selected(kit::shared(), set, v, server().auth, vpn_auth_sel, code::kValue, apply(code::kValue));
}
TR_EXPORT int dev181_ATM_L_VCSearchList(int set, void *v, int *) {
  return kit::item::on_off(kit::shared(), set, v, server().account_enable, code::kValue, apply(code::kValue));
}
TR_EXPORT int dev181_ATM_L_QoS_PeakCellRate(int set, void *v, int *) { return tr181::any_selector(vpn_auth_sel, set, v); }
TR_EXPORT int dev181_ATM_L_QoS_MaxBurstSize(int set, void *v, int *) { return tr181::any_selector(vpn_mppe_sel, set, v); }

// A key length switched on also switches MPPE on; switched off, it leaves
// MPPE as it is.
TR_EXPORT int dev181_ATM_L_QoS_SustainableCellRate(int set, void *v, int *) {
  auto s = kit::shared();
  const auto &mppe = server().mppe;
  if (set) {
    int enabled = s.get_int(mppe[0], code::kValue, 0);
    bool key_length = vpn_mppe_sel >= 1 && vpn_mppe_sel < kSwitches;
    if (key_length && kit::val::get_int(v) == 1 && enabled != 1) s.put_int(mppe[0], 1, code::kValue);
  }
  return kit::item::selected(s, set, v, mppe, vpn_mppe_sel, code::kValue, apply(code::kValue));
}

// The protocol the other server and client handlers reach; an unknown
// text keeps the current one.
TR_EXPORT int dev181_ATM_D_F5L_DiagnosticsState(int set, void *v, int *) {
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kProtocols, vpn_protocol()));
    return tr::kOk;
  }
  if (auto p = kit::enum_code(kProtocols, kit::cut(kit::val::text(v), kProtocolBuffer))) tr181::vpn_proto_sel = *p;
  return tr::kOk;
}

TR_EXPORT int dev181_ATM_L_QoS_QoSClass(int set, void *v, int *) {
  kit::OwnStore s;
  return kit::item::enumerated(s, set, v, kPvcQosClass, kQosClasses, kQosClassBuffer, code::kValue, code::kRaw, {});
}

TR_EXPORT int dev181_ATM_D_F5L_Interface(int set, void *v, int *) {
  return kit::item::secret(kit::shared(), set, v, kIpsecKey, kAccountText, code::kValue, {{kIpsecApply, 1, code::kValue}});
}

#define ATM_READ_ONLY(X)                                                                                  \
  X(dev181_ATM_LinkNum) X(dev181_ATM_L_Status) X(dev181_ATM_L_Name) X(dev181_ATM_L_LastChange)            \
  X(dev181_ATM_L_AutoConfig) X(dev181_ATM_L_AAL) X(dev181_ATM_L_S_BytesSent) X(dev181_ATM_L_S_BytesRec)   \
  X(dev181_ATM_L_S_PacSent) X(dev181_ATM_L_S_PacRec) X(dev181_ATM_L_S_Errsent) X(dev181_ATM_L_S_ErrRec)   \
  X(dev181_ATM_L_S_Unisent) X(dev181_ATM_L_S_UniRec) X(dev181_ATM_L_S_Dissent) X(dev181_ATM_L_S_DisRec)   \
  X(dev181_ATM_L_S_Mulsent) X(dev181_ATM_L_S_MulRec) X(dev181_ATM_L_S_Brosent) X(dev181_ATM_L_S_BroRec)   \
  X(dev181_ATM_L_S_UnRec) X(dev181_ATM_L_S_Trb) X(dev181_ATM_L_S_Recb) X(dev181_ATM_L_S_CRCErr)           \
  X(dev181_ATM_L_S_HECErr) X(dev181_ATM_D_F5L_SuccessCount) X(dev181_ATM_D_F5L_FailureCount)              \
  X(dev181_ATM_D_F5L_AveResponseTime) X(dev181_ATM_D_F5L_MiniResponseTime)                                \
  X(dev181_ATM_D_F5L_MaxResponseTime)
#define ATM_ACCEPT_ALL(X) X(dev181_ATM_D_F5L_NumOfRepetitions) X(dev181_ATM_D_F5L_Timeout)

ATM_READ_ONLY(TR_STUB_READ_ONLY)
ATM_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
