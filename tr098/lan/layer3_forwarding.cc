// Layer3Forwarding: the kernel route count through `route` and the listing
// file /etc/Tessarine/tr98_route_ip; Forwarding.{i} over the static-route
// rows of the routing group, and two handlers that move a WAN onto another
// physical interface and keep the active WAN's PPTP or L2TP server address.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "core/registry.h"
#include "extensions/wan/wan_items.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// The listing of route destinations; the vendor routing table reads it too.
constexpr const char *kRouteListing = "/etc/Tessarine/tr98_route_ip";
constexpr int kRouteHeaderLines = 2;

// Static-route row i of the Forwarding instances 1 to 9: base + i.
constexpr kit::Rows kRouteEnable{0x131000, core::kTableCapacity};  // 0x130fff + i
constexpr unsigned kRouteDest = 0x131100;                          // 0x1310ff + i
constexpr unsigned kRouteMask = 0x131200;                          // 0x1311ff + i
constexpr unsigned kRouteGateway = 0x131300;                       // 0x1312ff + i
constexpr unsigned kRouteMetric = 0x131400;                        // 0x1313ff + i
constexpr unsigned kApplyRouting = 0x80130002;

constexpr unsigned kActiveWan = 0x300016;                      // 0, 1 or 2 for WAN 1, 2 or 3
constexpr kit::Rows kWanPhysType{wan::kPhysicalType1, 3};      // + n - 1
constexpr unsigned kOtherConnType = 0x10120;
constexpr unsigned kEnableOfType0 = 0x100ff;                   // + T
constexpr unsigned kPrimaryEnable = 0x10083;
constexpr unsigned kApplyCellular = 0x801e0c00;

// WAN physical types (wan_items.h); 0 names no interface.
constexpr int kNoInterface = 0;
using wan::kPrimary, wan::kEthernet2, wan::kLastEthernet, wan::kFirstPvc, wan::kLastPvc, wan::kCellular1,
    wan::kWifiOne;

// WAN kinds of the single-WAN model.
constexpr kit::EnumRow kWanKinds[] = {
    {"DSL", wan::kKindDsl}, {"Ethernet", wan::kKindEthernet}, {"3G", wan::kKindCellular}};
// Interface texts of a multi-WAN set, to physical types.
constexpr kit::EnumRow kInterfaceTypes[] = {
    {"DSL", kFirstPvc}, {"Ethernet", kPrimary}, {"Ethernet1", kPrimary},
    {"Ethernet2", kEthernet2}, {"3G", kCellular1}};

// PPTP and L2TP server addresses: 17 characters in 18 bytes.
constexpr int kServerLen = 18;
struct ServerItems {
  unsigned conn_type, pptp, l2tp;
};
constexpr ServerItems kPrimaryServers{wan::kPrimaryConnType, 0x50600, 0x60600};
constexpr ServerItems kOtherServers{kOtherConnType, 0x50601, 0x62600};

const char *interface_text(int type) {
  if (type >= kFirstPvc && type <= kLastPvc) return "DSL";
  if (type == kPrimary || (type >= kEthernet2 && type <= kLastEthernet)) return "Ethernet";
  if (type >= kCellular1 && type <= kWifiOne) return "3G";
  return nullptr;
}

// The WAN apply flag of physical type T; nullopt for a code that is no
// physical type, whose flag would be another table's item.
std::optional<unsigned> wan_apply_of(int type) {
  if (type == kPrimary) return wan::kPrimaryApply;
  if (type >= kEthernet2 && type <= kWifiOne) return wan::kApplyBase + static_cast<unsigned>(type);
  return std::nullopt;
}
unsigned enable_of(int type) {
  return type == kPrimary ? kPrimaryEnable : kEnableOfType0 + static_cast<unsigned>(type);
}

// The row item of a column for the Forwarding instance; nullopt outside 1 to 9.
std::optional<unsigned> row_item(unsigned column, const int *path) {
  return kRouteEnable.field(column).csid(path, 0);
}

int address_column(int set, void *v, const int *path, unsigned column) {
  auto csid = row_item(column, path);
  if (!csid) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::format_ipv4(s.get_ipv4(*csid, code::kValue)));
    return tr::kOk;
  }
  s.put_ipv4_strict(*csid, kit::val::text(v));
  s.apply(kApplyRouting);
  return tr::kOk;
}

// The server address item of the connection type, if it has one.
std::optional<unsigned> server_item(const kit::Store &s, const ServerItems &items) {
  switch (s.get_int(items.conn_type, code::kValue)) {
    case wan::conn::kPptp: return items.pptp;
    case wan::conn::kL2tp: return items.l2tp;
    default: return std::nullopt;
  }
}

void put_server(const kit::Store &s, unsigned csid, const void *v) {
  char buf[kServerLen] = {};
  kit::copy_field(buf, sizeof buf, kit::val::text(v));
  s.put_text(csid, buf, code::kRaw);
}

}  // namespace

// Counts the pieces of at most 15 characters of the listing that hold two
// characters or more, less the two header lines from three pieces up.
TR_EXPORT int get_route_entries() {
  kit::shf("route | awk '{print $1}'>%s", kit::qpath(kRouteListing).c_str());
  int count = 0;
  if (std::FILE *f = kit::open_file(kRouteListing, "r")) {
    char piece[16];
    while (std::fgets(piece, sizeof piece, f))
      if (std::strlen(piece) >= 2) ++count;
    std::fclose(f);
  }
  if (count >= kRouteHeaderLines + 1) count -= kRouteHeaderLines;
  return count;
}

TR_EXPORT int dev_Layer3_ForwardNumberOfEntries(int set, void *v, int *) {
  if (set) return tr::kFail;
  kit::val::put_int(v, get_route_entries());
  return tr::kOk;
}

TR_EXPORT int dev_Forwarding_Enable(int set, void *v, int *path) {
  auto csid = kRouteEnable.csid(path, 0);
  if (!csid) return tr::kFail;
  return kit::item::integer(kit::shared(), set, v, *csid, kit::item::kValueRaw, {{kApplyRouting}});
}

// Any other stored number leaves the value untouched.
TR_EXPORT int dev_Forwarding_Status(int set, void *v, int *path) {
  auto csid = kRouteEnable.csid(path, 0);
  if (set || !csid) return tr::kFail;
  switch (kit::shared().get_int(*csid, code::kValue)) {
    case 0: kit::val::put_text(v, "Disabled"); break;
    case 1: kit::val::put_text(v, "Enabled"); break;
    default: break;
  }
  return tr::kOk;
}

TR_EXPORT int dev_Forwarding_StaticRoute(int set, void *v, int *path) {
  auto csid = kRouteEnable.csid(path, 0);
  if (set || !csid) return tr::kFail;
  kit::shared().read(*csid, v, 4, code::kValue);
  return tr::kOk;
}

TR_EXPORT int dev_Forwarding_DestIPAddress(int set, void *v, int *path) {
  return address_column(set, v, path, kRouteDest);
}
TR_EXPORT int dev_Forwarding_DestSubnetMask(int set, void *v, int *path) {
  return address_column(set, v, path, kRouteMask);
}
TR_EXPORT int dev_Forwarding_GatewayIPAddress(int set, void *v, int *path) {
  return address_column(set, v, path, kRouteGateway);
}

// The router keeps "no metric" as 0; TR-098 calls it -1.
TR_EXPORT int dev_Forwarding_ForwardingMetric(int set, void *v, int *path) {
  auto csid = row_item(kRouteMetric, path);
  if (!csid) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    int metric = s.get_int(*csid, code::kValue);
    kit::val::put_int(v, metric == 0 ? -1 : metric);
    return tr::kOk;
  }
  int metric = kit::val::get_int(v);
  s.put_int(*csid, metric == -1 ? 0 : metric, code::kValue);
  s.apply(kApplyRouting);
  return tr::kOk;
}

// The physical interface of WAN i. On a multi-WAN router the set also makes
// WAN i the active WAN, and enables the new interface when WAN i is not on it
// yet; the old interface stays enabled. Only WANs 1 to 3 exist there.
TR_EXPORT int dev_Forwarding_Interface(int set, void *v, int *path) {
  auto s = kit::shared();
  if (s.get_int(wan::kMultiWanFlag, code::kValue) != 1) {
    if (!set) {
      if (const char *t = kit::enum_text(kWanKinds, s.get_int(wan::kWanKind, code::kValue), nullptr)) kit::val::put_text(v, t);
      return tr::kOk;
    }
    if (auto kind = kit::enum_code(kWanKinds, kit::val::text(v))) s.put_int(wan::kWanKind, *kind, code::kValue);
    return tr::kOk;
  }
  const int i = kit::instance(path, 0);
  auto phys = kWanPhysType.csid(i);
  if (!phys) return tr::kFail;
  const int current = s.get_int(*phys, code::kValue);
  if (!set) {
    if (const char *t = interface_text(current)) kit::val::put_text(v, t);
    return tr::kOk;
  }
  s.put_int(kActiveWan, i - 1, code::kValue);
  auto type = kit::enum_code(kInterfaceTypes, kit::val::text(v));
  if (!type) return tr::kOk;
  if (current == *type || s.get_int(enable_of(*type), code::kValue) == 1) return tr::kOk;
  s.put_int(enable_of(*type), 1, code::kValue);
  s.apply(*wan_apply_of(*type));
  if (*type == kFirstPvc) s.apply(wan::kDslApply);
  if (*type == kCellular1) s.apply(kApplyCellular);
  s.put_int(*phys, *type, code::kValue);
  return tr::kOk;
}

// The PPTP or L2TP server address of the active WAN, by its connection type.
// A single-WAN router answers no address and keeps one only on Ethernet.
TR_EXPORT int dev_Forwarding_SourceIPAddress(int set, void *v, int *) {
  auto s = kit::shared();
  const bool multi = s.get_int(wan::kMultiWanFlag, code::kValue) == 1;
  const int k = s.get_int(kActiveWan, code::kValue);
  if (!multi) {
    if (!set) {
      kit::val::put_text(v, "");
      return tr::kOk;
    }
    if (s.get_int(wan::kWanKind, code::kValue) != wan::kKindEthernet) return tr::kOk;
    if (auto csid = server_item(s, kPrimaryServers)) put_server(s, *csid, v);
    return tr::kOk;
  }
  // An active WAN item outside 0 to 2 names no WAN: it counts as unset.
  std::optional<unsigned> phys;
  if (k >= 0 && k < kWanPhysType.count) phys = kWanPhysType.csid(k + 1);
  int type = phys ? s.get_int(*phys, code::kValue) : kNoInterface;
  if (type == kNoInterface) type = kPrimary;
  auto apply = wan_apply_of(type);
  if (set && !apply) return tr::kFail;
  const ServerItems &items = type == kPrimary ? kPrimaryServers : kOtherServers;
  auto csid = server_item(s, items);
  if (!set) {
    kit::val::put_text(v, csid ? s.text(*csid, kServerLen, code::kRaw) : std::string());
    return tr::kOk;
  }
  if (csid) put_server(s, *csid, v);
  s.apply(*apply);
  return tr::kOk;
}

TR_STUB_CONST_TEXT(dev_Layer3_DefaultConnectionService, "", tr::kOk)
TR_STUB_CONST_TEXT(dev_Forwarding_Type, "Host", tr::kOk)
TR_STUB_CONST_TEXT(dev_Forwarding_SourceSubnetMask, "", tr::kOk)
TR_STUB_CONST_INT(dev_Forwarding_ForwardingPolicy, -1, tr::kOk)
TR_STUB_CONST_INT(dev_Forwarding_MTU, 1492, tr::kOk)
