// The WAN model: how a vendor handler finds the interface behind a WAN
// number and the store items of that interface.
//
// WAN number n: the first element of the instance path, 1-based. Items kept
// per WAN number are base + n - 1.
//
// Two models, chosen by the Multi-WAN flag 0x30000c (1: multi-WAN, anything
// else or nothing stored: single-WAN):
//   - Single-WAN: no physical type. Handlers address the primary WAN (the
//     WAN kind 0x10023 says what it is: 0 DSL, 1 Ethernet, 2 cellular), with
//     the primary items and flags, exactly as for physical type 99.
//   - Multi-WAN: each WAN number has a physical type T in 0x10600 + n - 1:
//       0        switched off: handlers answer their empty value, store nothing
//       1 to 5   Ethernet ports (1 is the second port)
//       6 to 13  DSL PVC P = T - 5; the PVC's items are 16 apart in group 0x41
//       14, 15   cellular modules 1 and 2 (module index m = 0, 1)
//       15       WiFi module two, when its connection type is 19
//       16       WiFi module one (written with connection type 19)
//       99       the primary Ethernet port (also the SFP cage)
//     Every other value names no interface; a handler that would index an
//     item with it refuses the call (a set stores nothing, a get leaves the
//     value untouched; both -1), unless its group answers every T.
//     Many handlers read T without the flag, i.e. they assume this model.
//
// Items indexed by T belong to the interface and follow it when a WAN number
// is pointed at another interface; two WAN numbers of the same T share them.
// Connection type C: 0x10003 for the primary WAN, 0x1011f + T for any other.
// Per-WAN apply flag: 0x80010009 for the primary WAN, 0x8001017f + T else.
// Link apply flag: 0x80010008 for the primary WAN, 0x80010170 for any other.
//
// Other schemes, stated per handler group:
//   - Two-row settings: one primary row (T 99 and the single-WAN model) and
//     one secondary row that every other T shares (Row, Route below).
//   - Fixed DSL layout: no T is read; an instance number k of 2 to 9 stands
//     for physical type k + 4 (PVC k - 1), and k = 1 for the primary WAN.
#pragma once
#include <optional>
#include <span>

#include "base/codec.h"
#include "base/rows.h"
#include "base/store.h"
#include "extensions/wan/wan_items.h"
#include "tr069/tr069.h"

namespace wan {

// Store items of the model, beside those of wan_items.h.
inline constexpr unsigned kPrimaryLinkApply = 0x80010008;
inline constexpr unsigned kLinkApply = 0x80010170;
inline constexpr unsigned kCellularApply = 0x801e0c00;
inline constexpr unsigned kSfp = 0x10144;
inline constexpr unsigned kPvcEnable1 = 0x410101;       // + 16 x (P - 1)
inline constexpr unsigned kPvcStride = 16;
// Single-WAN model: 1 reaches the DSL PVCs by the fixed DSL layout.
inline constexpr unsigned kDslLayoutSwitch = 0x10100;

// Physical types.
inline constexpr int kOff = 0;
inline constexpr int kPvcCount = 8;

// Connection types, by their names in this namespace.
using enum conn::Type;
// Display texts of the connection types; the first row of a code is its text.
inline constexpr kit::EnumRow kConnTypeNames[] = {
    {"Dynamic IP", kDynamicIp}, {"Static IP", kStaticIp}, {"PPPoE", kPppoe}, {"PPPoA", kPppoa},
    {"IPoA", kIpoa},            {"IPoA", kIpoaAlt},       {"PPTP", kPptp},   {"L2TP", kL2tp},
    {"3G/4G", kCellular},       {"3G/4G", kCellularAlt},  {"Uplink", kUplink},
};
inline constexpr const char *kUnconfigured = "Unconfigured";

constexpr bool is_ethernet(int t) { return t >= kEthernet2 && t <= kLastEthernet; }
constexpr bool is_pvc(int t) { return t >= kFirstPvc && t <= kLastPvc; }
constexpr bool is_cellular(int t) { return t == kCellular1 || t == kCellular2; }
// T names an interface other than the primary one (1 to 16).
constexpr bool is_secondary(int t) { return t >= kEthernet2 && t <= kWifiOne; }
// T is one of the table's values (0 included); anything else names no interface.
constexpr bool names_interface(int t) { return t == kOff || t == kPrimary || is_secondary(t); }
// DSL PVC number P of a PVC's physical type.
constexpr int pvc(int t) { return t - kFirstPvc + 1; }
constexpr unsigned pvc_enable(int p) { return kPvcEnable1 + kPvcStride * (static_cast<unsigned>(p) - 1u); }
// Cellular module index m: 1 for T 15, 0 for every other T.
constexpr int cell_module(int t) { return t == kCellular2 ? 1 : 0; }
// The interface is a WiFi module serving as uplink (one: T 16; two: T 15 with C 19).
constexpr bool wifi_uplink(int t, int c) { return t == kWifiOne || (t == kCellular2 && c == kUplink); }

// Per-interface items: the primary item for T 99, base + T for any other T
// (computed without overflow for every T; callers refuse what they must).
constexpr unsigned by_type(int t, unsigned primary, unsigned base) {
  return t == kPrimary ? primary : base + static_cast<unsigned>(t);
}
constexpr unsigned conn_type_item(int t) { return by_type(t, kPrimaryConnType, kConnTypeBase); }
constexpr unsigned wan_apply(int t) { return by_type(t, kPrimaryApply, kApplyBase); }
constexpr unsigned link_apply(int t) { return t == kPrimary ? kPrimaryLinkApply : kLinkApply; }

// The display text of a connection type, "Unconfigured" for any other code.
inline const char *conn_type_name(int c) { return kit::enum_text(kConnTypeNames, c, kUnconfigured); }

// WAN number n of an instance path.
inline int wan_number(const int *path) { return kit::instance(path, 0); }
inline unsigned physical_type_item(int n) { return kPhysicalType1 + static_cast<unsigned>(n) - 1u; }

// Items kept per WAN number for WANs 1 to 16 (w = n - 1).
inline constexpr kit::Rows kWanRows{0, kWanCount};
inline std::optional<unsigned> wan_row(unsigned base, int n) { return kWanRows.field(base).csid(n); }

// T given, with nothing read, for a WAN number outside the per-WAN rows:
// it names no interface, so the handlers that index an item with T refuse.
inline constexpr int kNoWan = -1;

// The Multi-WAN flag (code 1; nothing stored counts as 0).
bool multi_wan(const kit::Store &st);
// T of WAN n (code 1); preset is what an item that cannot be read yields;
// kNoWan for n outside the per-WAN rows.
int physical_type(const kit::Store &st, int n, int preset = kOff);
// The connection type of the interface T (0x10003 for T 99).
int conn_type(const kit::Store &st, int t, int code = tr::code::kValue, int preset = 0);

// The two rows of a two-row setting.
enum Row : int { kPrimaryRow = 0, kSecondaryRow = 1 };
constexpr Row row_of(int t) { return t == kPrimary ? kPrimaryRow : kSecondaryRow; }

// Where a two-row setting of one connection type lives. A flag of 0 means a
// set does not reach the item (a setting answered but not taken).
struct Route {
  int conn;
  unsigned item[2];  // primary row, secondary row
  unsigned flag[2];  // apply flag written after a set of the row
};
using Routes = std::span<const Route>;
// The route of connection type c, or nullptr when the table has none.
const Route *route_of(Routes table, int c);

// The WAN a handler addresses: its number and physical type (99 in the
// single-WAN model, which addresses the primary WAN).
struct Wan {
  int n = 0;
  int type = kOff;
  bool single = false;  // the single-WAN model chose it

  bool off() const { return type == kOff; }
  bool primary() const { return type == kPrimary; }
  // n is outside the per-WAN rows: every handler refuses the call.
  bool outside() const { return !kWanRows.has(n); }
  // T names no interface: handlers that index an item with it refuse the call.
  bool unknown() const { return outside() || !names_interface(type); }
  Row row() const { return row_of(type); }
  unsigned conn_item() const { return conn_type_item(type); }
  unsigned apply() const { return wan_apply(type); }
};
// WAN n with its T read without the flag (the multi-WAN model assumed).
// Both give T kNoWan, with nothing read, for n outside the per-WAN rows.
Wan typed(const kit::Store &st, const int *path, int preset = kOff);
// WAN n by the flag: in the single-WAN model the primary WAN, no T read.
Wan modelled(const kit::Store &st, const int *path);

// How a handler ends the call on a WAN it does not reach: a switched-off WAN
// answers the empty value (the empty text, or 0) for a get and a set alike
// and returns 0; a physical type that names no interface returns -1 with the
// value untouched. nullopt for any other WAN: the handler goes on.
enum class Empty { kText, kInt };
std::optional<int> unreached(const Wan &w, void *v, Empty empty);

// The fixed DSL layout: instance number k to physical type (k 1 to 9).
inline std::optional<int> dsl_layout_type(int k) {
  if (k == 1) return kPrimary;
  if (k >= 2 && k <= kPvcCount + 1) return k + 4;
  return std::nullopt;
}

// Apply flags of the tunnel and PPP connection groups, by row.
inline constexpr unsigned kPppoeApply[2] = {0x80040a00, 0x80040a01};
inline constexpr unsigned kPptpApply[2] = {0x80050a00, 0x80050a01};
inline constexpr unsigned kL2tpApply[2] = {0x80060a00, 0x80062a00};

// Line speeds and their units, per WAN number (w = n - 1, WANs 1 to 16).
// A speed is kept in Kbps; a unit is 0 for Mbps and 1 for Kbps.
inline constexpr unsigned kUpSpeed = 0x120020;
inline constexpr unsigned kDownSpeed = 0x120030;
inline constexpr unsigned kUpUnit = 0x120080;
inline constexpr unsigned kDownUnit = 0x120090;
inline constexpr unsigned kQosApply = 0x80120001;
inline constexpr int kUnitMbps = 0;
inline constexpr int kUnitKbps = 1;
inline constexpr int kKbpsPerMbps = 1024;

// Connect mode of a WiFi uplink (0 on demand, 1 always on, 2 manual): by T.
inline constexpr unsigned kPrimaryUplinkConnectMode = 0x365001;
inline constexpr unsigned kUplinkConnectMode = 0x36500f;  // + T
inline constexpr unsigned kUplinkApply = 0x80365008;
inline constexpr int kAlwaysOn = 1;

// WiFi modules as uplink: the items a module's choice writes, in this order.
struct WifiModule {
  int type;                  // the physical type that names it
  unsigned client_enable;    // uplink client enable, 1
  unsigned module_enable;    // module enable, 1
  unsigned operation_mode;   // operation mode, kUplinkMode
  unsigned runtime;          // run-time item, 1
  unsigned module_apply;     // module apply flag, 1
  unsigned module_runtime;   // run-time item, 1
};
inline constexpr int kUplinkMode = 8;  // "WiFi Uplink"
inline constexpr WifiModule kWifiModuleOne{kWifiOne,   0x320001,   0x10010,    0x190008,
                                           0x801c0001, 0x80190002, 0x80190005};
inline constexpr WifiModule kWifiModuleTwo{kCellular2, 0x450001,   0x10018,    0x440008,
                                           0x80460001, 0x80440002, 0x80440005};

// Settings kept in one item for the primary WAN and a row per physical type
// 1 to 16 (row of T: base + T - 1); past row 16 lies the next table, so
// any other T has no item.
struct TypeRows {
  unsigned primary;
  unsigned base;
  std::optional<unsigned> item(int t) const {
    if (t == kPrimary) return primary;
    return kit::Rows{base, kWifiOne}.csid(t);
  }
};

}  // namespace wan
