// The rest of QueueManagement: the QoS switch of the chosen column set, the
// table limits, policer rates, queue shaping and weight, and the fixed
// answers of the parameters the router does not keep (App and Flow tables,
// Key and Exclude parameters, default policies).
#include <optional>

#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/stubs.h"
#include "base/value.h"
#include "services/qos/rule_table.h"

namespace {

using namespace qos;

constexpr unsigned kSoftwareEnable = 0x120011;
constexpr unsigned kHardwareEnable = 0x127fa2;
constexpr unsigned kMaxQueues = 0x80300126;
constexpr unsigned kMaxClassifications = 0x8030013a;
// The same item devorvo_Qos_Schedule writes for rule 1 while the software columns are chosen, so
// setting that schedule changes what dev_PolicerKey answers.
constexpr unsigned kPolicerKey = kSoftware.schedule;  // row 0's schedule
constexpr unsigned kCommittedRate = 0x120001;         // + i; policers 1 to 14
// Policer 14 lands on 0x120001 + 14 = 0x12000f, the last item below kShapingSwitch. With a larger
// count, policer 15's rate would overwrite that switch.
constexpr int kPolicers = 14;                         // 0x120010 on are other settings
constexpr unsigned kShapingSwitch = 0x120010;
// k counts from 0 here, unlike the policers: instance 1 uses 0x12d000 itself.
constexpr unsigned kShapingRate = 0x12d000;  // + k
constexpr unsigned kQueueWeight = 0x120500;
constexpr unsigned kShapingApply = 0x80120014;

// Passed for the committed rate alone; the queue weight passes an empty flag list.
const kit::Flags kApplied{{kApply, 1, code::kValue}};

// Read-only counts and keys; preset answers 0 when the store has no value.
int read_only(int set, void *v, unsigned csid, bool preset) {
  // A set is refused before the store is opened, so nothing changes.
  if (set) return tr::kFail;
  auto s = kit::shared();
  // The 0 has to go in before the read, which overwrites it when a value exists; the other way
  // round, every answer would be 0. The read's result is not checked, so a get returns kOk either
  // way.
  if (preset) kit::val::put_int(v, 0);
  s.read(csid, v, 4, code::kValue);
  return tr::kOk;
}

}  // namespace

// Enabling one column set's switch turns the other set's off.
TR_EXPORT int dev_QueueManagement_Enable(int set, void *v, int *) {
  auto s = kit::shared();
  // The set is looked up on each call from the QoS type, where a negative or absent type counts as
  // software. After a type change this parameter therefore reads and writes a different item.
  bool hardware = columns(s).hardware;
  unsigned mine = hardware ? kHardwareEnable : kSoftwareEnable;
  unsigned other = hardware ? kSoftwareEnable : kHardwareEnable;
  if (!set) {
    s.read(mine, v, 4, code::kValue);
    return tr::kOk;
  }
  int value = kit::val::get_int(v);
  s.put_int(mine, value, code::kRaw);
  // Only a value of exactly 1 touches the other switch; storing 0 leaves it as it was, so both can
  // be off. With the hardware columns chosen, a 1 writes 1 to 0x127fa2 and 0 to 0x120011.
  if (value == 1) s.put_int(other, 0, code::kRaw);
  return kStored;
}

TR_EXPORT int dev_QueueManagement_MaxQueues(int set, void *v, int *) { return read_only(set, v, kMaxQueues, false); }
TR_EXPORT int dev_QueueManagement_MaxClassificationEntries(int set, void *v, int *) {
  return read_only(set, v, kMaxClassifications, false);
}
TR_EXPORT int dev_PolicerKey(int set, void *v, int *) { return read_only(set, v, kPolicerKey, true); }
TR_EXPORT int dev_CountedPackets(int set, void *v, int *) { return read_only(set, v, wan::kUpSpeed, true); }
TR_EXPORT int dev_CountedBytes(int set, void *v, int *) { return read_only(set, v, wan::kDownSpeed, true); }

// Policer i's rate is item 0x120001 + i.
TR_EXPORT int dev_CommittedRate(int set, void *v, int *path) {
  // Instance 3 gives 0x120004. An instance outside 1 to 14 has no item, and both get and set then
  // fail.
  auto item = kit::Rows{kCommittedRate + 1, kPolicers}.csid(path, 0);
  if (!item) return tr::kFail;
  return kit::item::integer(kit::shared(), set, v, *item, code::kValue, kApplied);
}

// A new shaping rate first clears the shaping switch when it is on.
TR_EXPORT int dev_ShapingRate(int set, void *v, int *path) {
  int i = kit::instance(path, 0);
  // The test for i >= 1 comes before the subtraction, so an instance of 0 or less never forms an
  // item below the group. Instance 3 gives k = 2, item 0x12d002.
  auto item = i >= 1 ? kit::item_in_group(kShapingRate, i - 1) : std::nullopt;
  if (!item) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    s.read(*item, v, 4, code::kValue);
    return tr::kOk;
  }
  // The cleared switch is applied on its own before the new rate is stored, so the rate changes
  // with shaping already off. Nothing here sets the switch back to 1; a caller that wants it on
  // must do that separately.
  if (s.get_int(kShapingSwitch, code::kValue, 0) == 1) {
    s.put_int(kShapingSwitch, 0, code::kRaw);
    s.apply(kApply, code::kValue);
  }
  s.put_int(*item, kit::val::get_int(v), code::kRaw);
  // Must follow the write, so that the apply finds the new rate in the store. As the change is
  // applied here, the handler returns kOk and not kStored.
  s.apply(kShapingApply, code::kValue);
  return tr::kOk;
}

// One weight for every queue.
TR_EXPORT int dev_QueueWeight(int set, void *v, int *) {
  // The path is ignored, so a weight set through one queue's instance is what every other instance
  // reads back.
  return kit::item::integer(kit::shared(), set, v, kQueueWeight, kit::item::kValueRaw, {});
}

// Each entry pairs a handler name with its fixed answer. The list a name stands in decides the
// result code its stub is given: kOk in the ACCEPTED lists, kFail in the REFUSED ones.
#define QM_INT_ACCEPTED(X)                                                                                   \
  X(dev_QueueManagement_DefaultForwardingPolicy, 0) X(dev_QueueManagement_DefaultPolicer, 0)                  \
  X(dev_QueueManagement_DefaultQueue, 0) X(dev_PolicerEnable, 0) X(dev_CommittedBurstSize, 0)                 \
  X(dev_QueueEnable, 0) X(dev_REDThreshold, 0) X(dev_REDPercentage, 0) X(dev_ForwardingPolicy, 0)             \
  X(dev_DestIPExclude, 0) X(dev_SourceIPExclude, 0) X(dev_ProtocolExclude, 0) X(dev_DestPortExclude, 0)       \
  X(dev_SourcePortExclude, 0) X(dev_DestMACExclude, 0) X(dev_DSCPExclude, 0)                                  \
  X(dev_EthernetPriorityExclude, 0) X(dev_VLANIDExclude, 0)                                                   \
  X(dev_QueueManagement_DefaultDSCPMark, -1) X(dev_QueueManagement_DefaultEthernetPriorityMark, -1)           \
  X(dev_QueuePrecedence, 1) X(dev_ShapingBurstSize, 1)
#define QM_INT_REFUSED(X)                                                                                    \
  X(dev_QueueKey, 0) X(dev_ClassificationKey, 0)                                                              \
  X(dev_QueueManagement_AppNumberOfEntries, 1) X(dev_QueueManagement_MaxFlowEntries, 1)                       \
  X(dev_QueueManagement_flowNumberOfEntries, 1) X(dev_QueueManagement_MaxPolicerEntries, 1)                   \
  X(dev_QueueManagement_PolicerNumberOfEntries, 1) X(dev_QueueManagement_MaxQueueEntries, 1)                  \
  X(dev_QueueManagement_QueueNumberOfEntries, 1) X(dev_QueueBufferLength, 1)                                  \
  X(dev_QueueManagement_MaxAppEntries, 2)
#define QM_TEXT_ACCEPTED(X)                                                                                  \
  X(dev_MeterType, "SimpleTokenBucket") X(dev_ConformingAction, "Null") X(dev_NonConformingAction, "Drop")    \
  X(dev_DropAlgorithm, "DT") X(dev_QueueInterface, "")
#define QM_TEXT_REFUSED(X)                                                                                   \
  X(dev_QueueManagement_AvailableAppList, "urn:dslforum-org:sip") X(dev_PolicerStatus, "Disabled")            \
  X(dev_QueueStatus, "Disabled") X(dev_PossibleMeterType, "SimpleTokenBucket")
// These entries carry a name only, so the list is expanded directly with a TR_STUB macro and needs
// no adapter.
#define QM_READ_ONLY(X) X(dev_App_Key) X(dev_App_Status) X(dev_Flow_Key) X(dev_Flow_Status)
#define QM_ACCEPT_ALL(X)                                                                                     \
  X(dev_App_Enable) X(dev_App_ProtocolIdentifier) X(dev_App_Name) X(dev_App_DefaultForwardingPolicy)          \
  X(dev_App_DefaultPolicer) X(dev_App_DefaultQueue) X(dev_App_DefaultDSCPMark)                                \
  X(dev_App_DefaultEthernetPriorityMark) X(dev_Flow_Enable) X(dev_Flow_Type) X(dev_Flow_TypeParameters)       \
  X(dev_Flow_Name) X(dev_Flow_AppIdentifier) X(dev_Flow_ForwardingPolicy) X(dev_Flow_Policer)                 \
  X(dev_Flow_Queue) X(dev_Flow_DSCPMark) X(dev_Flow_EthernetPriorityMark)

// The lists call X with two arguments while the stub macros take three; these four adapters fill
// in the result code.
#define QM_INT_OK(name, v) TR_STUB_CONST_INT(name, v, tr::kOk)
#define QM_INT_FAIL(name, v) TR_STUB_CONST_INT(name, v, tr::kFail)
#define QM_TEXT_OK(name, v) TR_STUB_CONST_TEXT(name, v, tr::kOk)
#define QM_TEXT_FAIL(name, v) TR_STUB_CONST_TEXT(name, v, tr::kFail)

QM_INT_ACCEPTED(QM_INT_OK)
QM_INT_REFUSED(QM_INT_FAIL)
QM_TEXT_ACCEPTED(QM_TEXT_OK)
QM_TEXT_REFUSED(QM_TEXT_FAIL)
QM_READ_ONLY(TR_STUB_READ_ONLY)
QM_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
