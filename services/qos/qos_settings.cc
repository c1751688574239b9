// Vendor QoS settings besides the rule table: global switches, the WAN that
// QoS works on (kept as that WAN's physical type), per-WAN bandwidth,
// sessions and priority queues, and the hardware queue table.
#include <algorithm>
#include <optional>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/value.h"
#include "services/qos/rule_table.h"
#include "extensions/wan/wan_model.h"

namespace {

using namespace qos;

constexpr unsigned kSession = 0x120013;
constexpr unsigned kFbmEnable = 0x120015;
constexpr unsigned kQosWan = 0x20100d;        // physical type of the QoS WAN
constexpr unsigned kTotalSessions = 0x120040;  // + w
constexpr unsigned kPriorityQueues = 0x120060;  // + w
constexpr std::size_t kWanTextChars = 199;
constexpr std::size_t kUnitChars = 24;
constexpr int kQueueNameLen = 256;

// WAN indexes a scan compares: 0 to totalwan - 1, within the physical type
// table.
int scanned_wans() { return std::min(totalwan, wan::kWanRows.count); }

// Index of the first WAN whose physical type equals the QoS WAN setting.
std::optional<int> qos_wan_index(const kit::Store &s) {
  int setting = s.get_int(kQosWan, code::kValue, 0);
  for (int w = 0; w < scanned_wans(); ++w)
    if (wan::physical_type(s, w + 1) == setting) return w;
  return std::nullopt;
}

int stored_int(int set, void *v, unsigned csid) {
  kit::item::integer(kit::shared(), set, v, csid, kit::item::kValueRaw, {});
  return set ? kStored : tr::kOk;
}

// A per-WAN item of the QoS WAN.
int per_wan(int set, void *v, unsigned base) {
  return stored_int(set, v, at(base, find_qos_wan()));
}

// A bandwidth is kept in Kbps; with the unit Mbps it is exchanged in Mbps.
struct Line {
  unsigned speed;
  unsigned unit;
};
constexpr Line kUp{wan::kUpSpeed, wan::kUpUnit};
constexpr Line kDown{wan::kDownSpeed, wan::kDownUnit};

// The software columns follow the QoS WAN; the hardware ones use the first.
int line_wan(const kit::Store &s) { return columns(s).hardware ? 0 : find_qos_wan(); }

int bandwidth(int set, void *v, const Line &line) {
  auto s = kit::shared();
  int w = line_wan(s);
  bool mbps = s.get_int(at(line.unit, w), code::kValue, 0) == wan::kUnitMbps;
  unsigned csid = at(line.speed, w);
  if (!set) {
    auto kbps = static_cast<unsigned>(s.get_int(csid, code::kValue, 0));
    kit::val::put_uint(v, mbps ? kbps >> 10 : kbps);
    return tr::kOk;
  }
  unsigned value = kit::val::get_uint(v);
  s.put_int(csid, static_cast<int>(mbps ? value << 10 : value), code::kRaw);
  return kStored;
}

constexpr kit::EnumRow kUnitTexts[] = {{"Mbps", wan::kUnitMbps}, {"Kbps", wan::kUnitKbps}};

int unit(int set, void *v, const Line &line) {
  auto s = kit::shared();
  unsigned csid = at(line.unit, line_wan(s));
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kUnitTexts, s.get_int(csid, code::kSigned, -1), ""));
    return tr::kOk;
  }
  int c = kit::enum_code(kUnitTexts, kit::cut(kit::val::text(v), kUnitChars + 1)).value_or(wan::kUnitMbps);
  s.put_int(csid, c, code::kRaw);
  return kStored;
}

// Hardware queue q (1 to 15) keeps field k at 0x127f00 + 16k + q; queue 0's
// items are the QoS type and the other table settings.
constexpr kit::Rows kQueues{kQosType + 1, 15};
constexpr unsigned kQueueFieldStride = 16;
enum QueueField : unsigned {
  kName = 0,
  kMinEnable,
  kMinRate,
  kMinUnit,
  kMaxEnable,
  kMaxRate,
  kMaxUnit,
  kPriority,
  kQueueDirection,
};
std::optional<unsigned> queue_item(const int *path, QueueField k) {
  auto item = kQueues.csid(path, 0);
  if (item) *item += kQueueFieldStride * k;
  return item;
}

int queue_int(int set, void *v, const int *path, QueueField k) {
  auto item = queue_item(path, k);
  if (!item) return tr::kFail;
  return stored_int(set, v, *item);
}

// The read-only twins answer like their writable twin and store nothing.
template <int (*Twin)(int, void *, const int *, QueueField)>
int read_twin(int set, void *v, const int *path, QueueField k) {
  if (!kQueues.csid(path, 0)) return tr::kFail;
  return set ? tr::kOk : Twin(0, v, path, k);
}

int queue_name(int set, void *v, const int *path, QueueField) {
  auto item = queue_item(path, kName);
  if (!item) return tr::kFail;
  kit::item::text(kit::shared(), set, v, *item, kQueueNameLen, code::kText, {});
  return set ? kStored : tr::kOk;
}

}  // namespace

TR_EXPORT int find_qos_wan(void) { return qos_wan_index(kit::shared()).value_or(0); }

TR_EXPORT int devorvo_Qos_session(int set, void *v, int *) { return stored_int(set, v, kSession); }
TR_EXPORT int devorvo_QosFBM_Enable(int set, void *v, int *) { return stored_int(set, v, kFbmEnable); }

// "WAN-1" to "WAN-4" store that WAN's physical type; any other text WAN-1's.
TR_EXPORT int devorvo_Qos_WANInterface(int set, void *v, int *) {
  constexpr kit::EnumRow kWans[] = {{"WAN-1", 0}, {"WAN-2", 1}, {"WAN-3", 2}, {"WAN-4", 3}};
  auto s = kit::shared();
  if (!set) {
    auto w = qos_wan_index(s);
    kit::val::put_textf(v, "WAN-%lld", w ? *w + 1LL : totalwan + 1LL);
    return tr::kOk;
  }
  int w = kit::enum_code(kWans, kit::cut(kit::val::text(v), kWanTextChars + 1)).value_or(0);
  s.put_int(kQosWan, wan::physical_type(s, w + 1), code::kRaw);
  return kStored;
}

TR_EXPORT int devorvo_Qos_TotalPriQueues(int set, void *v, int *) { return per_wan(set, v, kPriorityQueues); }
TR_EXPORT int devorvo_Qos_totalsession(int set, void *v, int *) { return per_wan(set, v, kTotalSessions); }
TR_EXPORT int devorvo_Qos_upstream(int set, void *v, int *) { return bandwidth(set, v, kUp); }
TR_EXPORT int devorvo_Qos_Downstream(int set, void *v, int *) { return bandwidth(set, v, kDown); }
TR_EXPORT int devorvo_Qos_upstreamUnit(int set, void *v, int *) { return unit(set, v, kUp); }
TR_EXPORT int devorvo_Qos_DownstreamUnit(int set, void *v, int *) { return unit(set, v, kDown); }

#define QOS_QUEUE_FIELDS(X)                                                                                  \
  X(devorvo_Qos_MinimumRateEn, queue_int, kMinEnable) X(devorvo_Qos_MinimumRate, queue_int, kMinRate)         \
  X(devorvo_Qos_MinimumRateUnit, queue_int, kMinUnit) X(devorvo_Qos_MaximumRateEn, queue_int, kMaxEnable)     \
  X(devorvo_Qos_MaximumRate, queue_int, kMaxRate) X(devorvo_Qos_MaximumRateUnit, queue_int, kMaxUnit)         \
  X(devorvo_Qos_wPriority, queue_int, kPriority) X(devorvo_Qos_wDirection, queue_int, kQueueDirection)        \
  X(devorvo_Qos_wQosName, queue_name, kName) X(devorvo_Qos_rQosName, read_twin<queue_name>, kName)            \
  X(devorvo_Qos_rPriority, read_twin<queue_int>, kPriority)                                                   \
  X(devorvo_Qos_rDirection, read_twin<queue_int>, kQueueDirection)
#define QOS_QUEUE_HANDLER(name, shape, field) \
  TR_EXPORT int name(int set, void *v, int *path) { return shape(set, v, path, field); }
QOS_QUEUE_FIELDS(QOS_QUEUE_HANDLER)
