// WANDevice count and WANCommonInterfaceConfig: the WAN kind and physical
// type items, line rates, the device identity items, the active-connection
// slots and the TR-069 WAN interface's counters of /proc/net/dev.
#include <cstdio>
#include <cstring>
#include <optional>

#include "base/device_id.h"
#include "base/netdev.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr098/wan/wan_rules.h"

namespace {

namespace code = tr::code;

constexpr unsigned kCellularInternet = 0x10011;
constexpr unsigned kUpstreamRate0 = 0x120001;    // + i (WANDevice instance)
constexpr unsigned kDownstreamRate0 = 0x120002;  // + i; device i's downstream is device i + 1's upstream
constexpr unsigned kManufacturer = 0x80300100;
// Size of the one buffer that the access provider handler uses for both the model name and the
// manufacturer text.
constexpr int kIdentityLen = 128;
constexpr unsigned kMaxConnCode = 0x10084;
// With 16 slots the items run from 0x80010160 to 0x8001016f.
constexpr unsigned kConnSlot1 = 0x80010160;  // + k - 1, 16 slots
constexpr int kConnSlots = 16;

constexpr const char *kBrandedModel = "KZP7-QAV4";
constexpr const char *kBrandedProvider = "Brill-Omak";
// Both ends are inclusive; the range is consulted only for a multi-WAN type that falls in no other
// range.
constexpr int kFirstLteType = 14, kLastLteType = 16;

// Line rate item base + i of WANDevice instance i.
int line_rate(int set, void *v, const int *path, unsigned base) {
  if (set) return tr::kFail;
  int i = kit::instance(path, 0);
  // The i >= 1 test comes first, so a zero or negative instance never reaches item_in_group; both
  // rejections end in the same failure. With the upstream base, instance 1 reads 0x120002.
  auto item = i >= 1 ? kit::item_in_group(base, i) : std::nullopt;
  if (!item) return tr::kFail;
  kit::val::put_int(v, kit::shared().get_int(*item));
  return tr::kOk;
}

// Refuses a set before the counter is looked up; on a get the result of tr069_counter is passed on
// unchanged.
int wan_counter(int set, void *v, int column) { return set ? tr::kFail : wan::tr069_counter(v, column); }

// Takes the type from the active WAN in multi-WAN mode and from the WAN kind item otherwise. A
// nullptr means no text fits, and the caller must test for it before writing the value.
const char *access_type() {
  if (wan::wan_is_multi()) {
    int type = wan::wan_active_type();
    switch (wan::type_range(type)) {
      case wan::Range::kDsl: return "DSL";
      case wan::Range::kPrimary:
      case wan::Range::kEthernet: return "Ethernet";
      case wan::Range::kOther: break;
    }
    // Reached only from kOther: types 14, 15 and 16 give "LTE", while 13 or 17 would give nullptr.
    return type >= kFirstLteType && type <= kLastLteType ? "LTE" : nullptr;
  }
  switch (kit::shared().get_int(wan::kWanKind)) {
    case wan::kKindDsl: return "DSL";
    case wan::kKindEthernet: return "Ethernet";
    case wan::kKindCellular: return "LTE";
    default: return nullptr;
  }
}

// "InternetGatewayDevice.WANDevice.i.WANConnectionDevice.j", with a suffix.
int container_text(int set, void *v, const int *path, const char *suffix) {
  if (set) return tr::kFail;
  // The longest result, with two 11-character integers and the PPP suffix, stays under 100 bytes,
  // so a longer suffix still has room.
  char text[256];
  // Instances 1 and 2 with the suffix ".WANIPConnection.1" give
  // "InternetGatewayDevice.WANDevice.1.WANConnectionDevice.2.WANIPConnection.1".
  std::snprintf(text, sizeof text, "InternetGatewayDevice.WANDevice.%d.WANConnectionDevice.%d%s",
                kit::instance(path, 0), kit::instance(path, 1), suffix);
  kit::val::put_text(v, text);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev_WAN_WANnum(int set, void *v, int *) {
  if (set) return tr::kFail;
  kit::val::put_int(v, totalwan);
  return tr::kOk;
}

// Per WAN kind: DSL keeps the flag in connection device 1's PVC enable,
// Ethernet is always enabled, cellular has an item of its own. Other kinds
// have none: a get leaves the value, a set stores nothing.
TR_EXPORT int dev_WANCommon_If_EnabledForInternet(int set, void *v, int *) {
  auto s = kit::shared();
  std::optional<unsigned> item;
  // Ethernet and unlisted kinds return inside the switch, so only DSL and cellular, which pick an
  // item, reach the shared read or write below it.
  switch (s.get_int(wan::kWanKind)) {
    case wan::kKindDsl: item = wan::dsl_pvc_csid(1, wan::kPvcEnable); break;
    case wan::kKindEthernet:
      // A set is accepted with success here, but its value is dropped.
      if (!set) kit::val::put_int(v, 1);
      return tr::kOk;
    case wan::kKindCellular: item = kCellularInternet; break;
    default: return tr::kOk;
  }
  if (set) s.put_int(*item, kit::val::get_int(v), code::kRaw);
  else kit::val::put_int(v, s.get_int(*item));
  return tr::kOk;
}

TR_EXPORT int dev_WANCommon_If_WANAccessType(int set, void *v, int *) {
  if (set) return tr::kFail;
  // With no known type the handler still succeeds and leaves the value untouched.
  if (const char *t = access_type()) kit::val::put_text(v, t);
  return tr::kOk;
}

TR_EXPORT int dev_WANCommon_If_Layer1UpstreamMaxBitRate(int set, void *v, int *p) {
  return line_rate(set, v, p, kUpstreamRate0);
}
TR_EXPORT int dev_WANCommon_If_Layer1DownstreamMaxBitRate(int set, void *v, int *p) {
  return line_rate(set, v, p, kDownstreamRate0);
}

TR_STUB_CONST_TEXT(dev_WANCommon_If_PhysicalLinkStatus, "Up", tr::kFail)

TR_EXPORT int dev_WANCommon_If_WANAccessProvider(int set, void *v, int *) {
  if (set) return tr::kFail;
  auto s = kit::shared();
  char text[kIdentityLen];
  s.get_text(kit::kModelNameItem, text, sizeof text, code::kText);
  // The comparison is exact and must precede the manufacturer read, which overwrites the same
  // buffer.
  if (std::strcmp(text, kBrandedModel) == 0) {
    kit::val::put_text(v, kBrandedProvider);
    return tr::kOk;
  }
  s.get_text(kManufacturer, text, sizeof text, code::kText);
  kit::val::put_text(v, text);
  return tr::kOk;
}

// The instance path is unused in the four counter handlers, so every WANDevice instance reports
// the same interface's counters.
TR_EXPORT int dev_WANCommon_If_TotalBytesSent(int set, void *v, int *) {
  return wan_counter(set, v, kit::netdev::kTxBytes);
}
TR_EXPORT int dev_WANCommon_If_TotalBytesReceived(int set, void *v, int *) {
  return wan_counter(set, v, kit::netdev::kRxBytes);
}
TR_EXPORT int dev_WANCommon_If_TotalPacketsSent(int set, void *v, int *) {
  return wan_counter(set, v, kit::netdev::kTxPackets);
}
TR_EXPORT int dev_WANCommon_If_TotalPacketsReceived(int set, void *v, int *) {
  return wan_counter(set, v, kit::netdev::kRxPackets);
}

TR_EXPORT int dev_WANCommon_If_MaximumActiveConnections(int set, void *v, int *) {
  if (set) return tr::kFail;
  // The item holds a code, not the limit itself: 0 means 10 connections and 1 means 8. Another
  // code leaves the value as it was.
  switch (kit::shared().get_int(kMaxConnCode)) {
    case 0: kit::val::put_int(v, 10); break;
    case 1: kit::val::put_int(v, 8); break;
    default: break;
  }
  return tr::kOk;
}

TR_EXPORT int dev_WANCommon_If_NumberOfActiveConnections(int set, void *v, int *) {
  if (set) return tr::kFail;
  auto s = kit::shared();
  int n = 0;
  // Scans all the slots instead of stopping at the first zero, so gaps do not matter: slots 1 and
  // 5 in use give 2.
  for (int k = 0; k < kConnSlots; ++k)
    if (s.get_int(kConnSlot1 + static_cast<unsigned>(k)) != 0) ++n;
  kit::val::put_int(v, n);
  return tr::kOk;
}

TR_EXPORT int dev_WANCommon_If_DeviceContainer(int set, void *v, int *p) { return container_text(set, v, p, ""); }

// The service follows the primary connection type alone.
TR_EXPORT int dev_WANCommon_If_ServiceID(int set, void *v, int *p) {
  if (set) return tr::kFail;
  // The three PPP-based types select the PPP service and every other value falls back to the IP
  // one. The service index is fixed at 1, while the device indexes come from the path.
  switch (kit::shared().get_int(wan::kPrimaryConnType)) {
    case wan::conn::kPppoe:
    case wan::conn::kPppoa:
    case wan::conn::kPptp: return container_text(set, v, p, ".WANPPPConnection.1");
    default: return container_text(set, v, p, ".WANIPConnection.1");
  }
}
