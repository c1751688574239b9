// Object groups of group 0x9F: host, file-extension and application groups.
// Each kind keeps its rows in a table and, 0x1000 items on, an edit record;
// a field set writes both, and the kind's save action raises its flags.
#include "base/rows.h"
#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/system/system_shapes.h"

namespace {

using sys::Form;

constexpr unsigned kApply = 0x809f0100;
constexpr unsigned kFeatureEnable = 0x9f0001;
constexpr unsigned kEditOffset = 0x1000;
// Row r owns the block base + (r - 1) * 0x100; the names are packed one
// item per row at base + r - 1, in front of row 1's type item. Row 17's
// name would fall on that type item.
constexpr unsigned kRowBlock = 0x100;
constexpr kit::Bounds kGroups{1, 16};

// Field offsets within a row's block and the edit record; the name (0) is
// the packed one.
constexpr unsigned kName = 0x00, kType = 0x10, kId = 0x50, kFirewall = 0x90, kQos = 0x91, kEnable = 0x92;

// The current rows as 0-based indexes.
int hg_member_index = 0;
int fext_member_index = 0;
int app_grp_member_index = 0;

struct Kind {
  unsigned base;
  int *index;
  bool edit_first;  // the host groups write the edit record before the row
};
const Kind kHosts{0x9f1000, &hg_member_index, true};
const Kind kExtensions{0x9f4000, &fext_member_index, false};
const Kind kApplications{0x9f7000, &app_grp_member_index, false};

// A field of group r (instance path element 0); the field setters raise no flag.
int group_field(const Kind &k, int set, void *v, int *p, Form form, unsigned field) {
  auto r = kit::recorded_row(*k.index, kGroups, -1, p);
  if (!r) return tr::kFail;
  unsigned idx = static_cast<unsigned>(*r - 1);
  unsigned row = k.base + (field == kName ? idx : idx * kRowBlock + field);
  unsigned edit = k.base + kEditOffset + field;
  if (k.edit_first) return sys::field(set, v, form, row, {edit, row}, {});
  return sys::field(set, v, form, row, {row, edit}, {});
}

}  // namespace

// handler, kind, form, field
#define GROUP_FIELDS(X)                                                                                 \
  X(devorvo_HG_GroupName, kHosts, kText, kName) X(devorvo_HG_TYPE, kHosts, kText, kType)                \
  X(devorvo_HG_ID, kHosts, kText, kId) X(devorvo_HG_FIREWALL_En, kHosts, kInt, kFirewall)               \
  X(devorvo_HG_QOS_En, kHosts, kInt, kQos) X(devorvo_HG_En, kHosts, kInt, kEnable)                      \
  X(devorvo_FEXT_GroupName, kExtensions, kText, kName) X(devorvo_FEXT_TYPE, kExtensions, kText, kType)  \
  X(devorvo_FEXT_Format, kExtensions, kText, kId) X(devorvo_FEXT_FIREWALL_En, kExtensions, kInt, kFirewall) \
  X(devorvo_FEXT_QOS_En, kExtensions, kInt, kQos) X(devorvo_FEXT_En, kExtensions, kInt, kEnable)        \
  X(devorvo_APP_GRP_GroupName, kApplications, kText, kName)                                             \
  X(devorvo_APP_GRP_TYPE, kApplications, kText, kType) X(devorvo_APP_GRP_NAME, kApplications, kText, kId) \
  X(devorvo_APP_GRP_FIREWALL_En, kApplications, kInt, kFirewall)                                        \
  X(devorvo_APP_GRP_QOS_En, kApplications, kInt, kQos) X(devorvo_APP_GRP_En, kApplications, kInt, kEnable)

#define GROUP_FIELD(name, kind, form, field) \
  TR_EXPORT int name(int set, void *v, int *p) { return group_field(kind, set, v, p, Form::form, field); }
GROUP_FIELDS(GROUP_FIELD)

TR_EXPORT int devorvo_HG_Member(int set, void *v, int *) { return kit::lowered_selector(hg_member_index, set, v); }
TR_EXPORT int devorvo_FEXT_Member(int set, void *v, int *) { return kit::lowered_selector(fext_member_index, set, v); }
TR_EXPORT int devorvo_APP_GRP_Member(int set, void *v, int *) {
  return kit::lowered_selector(app_grp_member_index, set, v);
}

TR_EXPORT int devorvo_HG_Save(int set, void *v, int *) {
  return sys::save_action(set, v, kApply, {{0x809f0101}, {0x809f0103}, {kApply}});
}
TR_EXPORT int devorvo_FEXT_Save(int set, void *v, int *) {
  return sys::save_action(set, v, kApply, {{0x809f0105}, {0x809f0107}, {kApply}});
}
TR_EXPORT int devorvo_APP_GRP_Save(int set, void *v, int *) {
  return sys::save_action(set, v, kApply, {{0x809f0109}, {0x809f010b}, {kApply}});
}

TR_EXPORT int devorvo_Group_En(int set, void *v, int *) {
  return sys::field(set, v, Form::kInt, kFeatureEnable, {kFeatureEnable}, {{kApply}});
}
