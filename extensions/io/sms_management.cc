// Event management by SMS: the global switch, the message prefix and its
// switch, the cellular module whose SMS are used, deleting managed SMS,
// and the phone list (rows 1 to 25, sharing numbers and marks with the I/O
// rules). Every set raises the event group's apply flag, the three
// cellular-group items included.
#include <cstring>

#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/io/event_group.h"

namespace {

using io::kRuleMarks;

constexpr unsigned kPrefixEnable = 0x1E2592;
constexpr unsigned kPrefix = 0x1E2542;
constexpr unsigned kDeleteAfterProcessing = 0x1E2541;
constexpr unsigned kPhysicalInterface = 0x3B000A;
constexpr kit::Rows kPhoneDescription = io::column(0x3BB200, kRuleMarks);

constexpr std::size_t kPrefixField = 256;
constexpr std::size_t kChoiceField = 36;

constexpr kit::EnumRow kInterfaces[] = {{"3G/4G-1", 0}, {"3G/4G-2", 1}};
constexpr kit::EnumRow kAppTypes[] = {{"Event Trigger", 1}, {"Notify Handle", 2}, {"Both", 3}};
constexpr io::Field kInterface = io::enumeration(kInterfaces, kChoiceField);
constexpr io::Field kAppType = io::enumeration(kAppTypes, kChoiceField);

int phone(const io::Field &f, kit::Rows column, int set, void *v, const int *path) {
  return io::row(f, column, kRuleMarks, set, v, path);
}

}  // namespace

TR_EXPORT int devorvo_EM_EManageEn(int set, void *v, int *) {
  return io::field(io::kInteger, set, v, io::kEventManagementEnable);
}
TR_EXPORT int devorvo_EM_MessagePrefixEn(int set, void *v, int *) { return io::field(io::kInteger, set, v, kPrefixEnable); }
TR_EXPORT int DeleteManagedSMSafterProcessingEn(int set, void *v, int *) {
  return io::field(io::kInteger, set, v, kDeleteAfterProcessing);
}
TR_EXPORT int devorvo_EM_PhysicalInterface(int set, void *v, int *) { return io::field(kInterface, set, v, kPhysicalInterface); }

// The cellular daemon reads the prefix as stored, its characters without a
// NUL; a get never hands it out.
TR_EXPORT int devorvo_EM_MessagePrefix(int set, void *v, int *) {
  if (!set) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  char buf[kPrefixField];
  kit::copy_field(buf, sizeof buf, kit::val::text(v));
  auto s = kit::shared();
  s.write(kPrefix, buf, static_cast<int>(std::strlen(buf)), tr::code::kText);
  s.apply(io::kApplyEvents);
  return tr::kOk;
}

TR_EXPORT int devorvo_EM_PhoneNumber(int set, void *v, int *p) { return phone(io::kText, io::kPhoneNumber, set, v, p); }
TR_EXPORT int devorvo_EM_PhoneDes(int set, void *v, int *p) { return phone(io::kText, kPhoneDescription, set, v, p); }
TR_EXPORT int devorvo_EM_PhoneAPPTYPE(int set, void *v, int *p) { return phone(kAppType, io::kPhoneApplication, set, v, p); }
TR_EXPORT int devorvo_EM_PhoneEn(int set, void *v, int *p) { return phone(io::kInteger, io::kPhoneEnable, set, v, p); }
