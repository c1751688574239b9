// PPTP and L2TP clients: per protocol the client switch and the list of
// client tunnels, in groups 0x05 (PPTP) and 0x06 (L2TP). The two protocols
// are twin handlers over the same table rows.
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/vpn/pptp_l2tp_items.h"
#include "extensions/vpn/tunnel_list.h"

namespace {

namespace code = tr::code;
namespace cl = vpn::client;
using kit::item::kValueRaw;
using vpn::Codes;
using vpn::kL2tp;
using vpn::kPptp;

int pptp_client_index = 0;
int l2tp_client_index = 0;
const vpn::List kClients[] = {
    {{cl::kMarks.pptp, vpn::kTwinRows}, &pptp_client_index, cl::kApply.pptp},
    {{cl::kMarks.l2tp, vpn::kTwinRows}, &l2tp_client_index, cl::kApply.l2tp},
};

// LCP echo type: set by a digit or a word, answered by a word; a get of any
// other code answers "disable". A set text outside the table keeps the
// stored code and still raises the flag.
constexpr kit::EnumRow kLcpEchoTexts[] = {{"0", 0},           {"auto", 0}, {"1", 1},
                                          {"userdefined", 1}, {"2", 2},    {"disable", 2}};
constexpr kit::EnumRow kLcpEchoAnswers[] = {{"auto", 0}, {"user-defined", 1}};
int lcp_echo_type(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then) {
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kLcpEchoAnswers, s.get_int(csid, codes.read, -1), "disable"));
    return tr::kOk;
  }
  if (auto c = kit::enum_code(kLcpEchoTexts, kit::val::text(v))) s.put_int(csid, *c, codes.write);
  kit::raise(s, then);
  return tr::kOk;
}

// LCP echo failure time: a decimal text cut to a 10-byte field (9
// characters), its leading number stored.
constexpr std::size_t kFailureTimeField = 10;
int failure_time(const kit::Store &s, int set, void *v, unsigned csid, Codes codes, const kit::Flags &then) {
  if (!set) {
    kit::val::put_textf(v, "%d", s.get_int(csid, codes.read, 0));
    return tr::kOk;
  }
  s.put_int(csid, kit::parse_int(kit::cut(kit::val::text(v), kFailureTimeField)), codes.write);
  kit::raise(s, then);
  return tr::kOk;
}

struct TwinColumn {
  vpn::Pair base;
  vpn::Shape shape;
  Codes codes;
  vpn::Pair companion{0, 0};
};
int client(int p, const TwinColumn &c, int set, void *v, const int *path) {
  return vpn::column(kClients[p], path, set, v, {c.base.of(p), c.shape, c.codes, c.companion.of(p)});
}

constexpr Codes kTexts{code::kText};
constexpr Codes kSigned{code::kSigned, code::kRaw};
constexpr vpn::Shape kInt = &kit::item::integer;

// handler suffix, items, shape, read and write codes, the item a set then writes 1 into
#define CLIENT_COLUMNS(X)                                              \
  X(cli_TunnelEnable, cl::kTunnelEnable, kInt, kValueRaw, {})          \
  X(ClientName, cl::kName, vpn::text, kTexts, {})                      \
  X(cli_UserName, cl::kUser, vpn::text, kTexts, {})                    \
  X(cli_Password, cl::kPassword, vpn::secret, kTexts, {})              \
  X(route, cl::kRoute, vpn::text, kTexts, {})                          \
  X(cli_MPPEEenable, cl::kMppe, kInt, kValueRaw, {})                   \
  X(cli_NAT, cl::kNat, vpn::strict_switch, kSigned, {})                \
  X(RemoteIPFQDN, cl::kRemote, vpn::text, kTexts, {})                  \
  X(cli_papenable, cl::kPap, kInt, kValueRaw, {})                      \
  X(cli_CHAPenable, cl::kChap, kInt, kValueRaw, {})                    \
  X(cli_MSCHAPenable, cl::kMsChap, kInt, kValueRaw, {})                \
  X(cli_MSCHAPV2enable, cl::kMsChapV2, kInt, kValueRaw, {})            \
  X(cli_LCPEchoType, cl::kLcpEchoType, lcp_echo_type, kSigned, {})     \
  X(cli_Interval, cl::kLcpEchoInterval, kInt, kValueRaw, {})           \
  X(cli_FailureTime, cl::kFailureTime, failure_time, kValueRaw, {})    \
  X(OperationMode, cl::kOpMode, kInt, kValueRaw, cl::kOpModeCompanion) \
  X(cli_Interface, cl::kInterface, kInt, kValueRaw, {})

// A switch of 1 also turns the protocol on; any other value leaves the
// protocol switch alone.
int client_enable(int p, int set, void *v) {
  auto s = kit::shared();
  if (set && kit::val::get_int(v) == 1) s.put_int(vpn::server::kProtocolEnable.of(p), 1, code::kRaw);
  return kit::item::integer(s, set, v, cl::kEnable.of(p), kValueRaw, {{cl::kApply.of(p)}});
}

}  // namespace

#define CLIENT_COLUMN(name, items, shape, codes, companion)            \
  TR_EXPORT int devorvo_pptp_##name(int set, void *v, int *p) {        \
    return client(kPptp, {items, shape, codes, companion}, set, v, p); \
  }                                                                    \
  TR_EXPORT int devorvo_l2tp_##name(int set, void *v, int *p) {        \
    return client(kL2tp, {items, shape, codes, companion}, set, v, p); \
  }
CLIENT_COLUMNS(CLIENT_COLUMN)

TR_EXPORT int devorvo_pptp_ClientEnable(int set, void *v, int *) { return client_enable(kPptp, set, v); }
TR_EXPORT int devorvo_l2tp_ClientEnable(int set, void *v, int *) { return client_enable(kL2tp, set, v); }

TR_EXPORT int devorvo_PPTPClient_Member(int set, void *v, int *) {
  return kit::bounded_selector(pptp_client_index, vpn::kSelectorBounds, set, v);
}
TR_EXPORT int devorvo_L2TPClient_Member(int set, void *v, int *) {
  return kit::bounded_selector(l2tp_client_index, vpn::kSelectorBounds, set, v);
}
