// User accounts (group 0x99) and user groups (group 0x9E). A user-list set
// writes the row and the edit record beside the list; the edit-record and
// user-group handlers reach only the edit record; the save actions raise
// the groups' save flags.
#include "base/rows.h"
#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/system/system_shapes.h"

namespace {

using sys::Form;

constexpr unsigned kUserApply = 0x80990100;
// Users 1 to 512 keep distinct items in every column block.
constexpr kit::Bounds kUsers{1, 512};
// The profile enable has one item for every row.
constexpr unsigned kProfileEnable = 0x993007;

// The current user row as a 0-based index.
int userlist_member_index = 0;

// A column of user r (instance path element 0): row base + r - 1 and the
// edit-record item.
int user_column(int set, void *v, int *p, Form form, unsigned base, bool one_item, unsigned edit) {
  auto r = kit::recorded_row(userlist_member_index, kUsers, -1, p);
  if (!r) return tr::kFail;
  unsigned row = one_item ? base : base + static_cast<unsigned>(*r - 1);
  return sys::field(set, v, form, row, {row, edit}, {{kUserApply}});
}

// The edit record alone.
int user_edit(int set, void *v, Form form, unsigned edit) {
  return sys::field(set, v, form, edit, {edit}, {{kUserApply}});
}

}  // namespace

// list handler, edit-record handler, form, row base, edit-record item
#define USER_COLUMNS(X)                                                                                       \
  X(devorvo_UserList_UserName, devorvo_UserP_UserName, kText, 0x994000, false, 0x991000)                      \
  X(devorvo_UserList_Password, devorvo_UserP_Password, kSecret, 0x994200, false, 0x991001)                    \
  X(devorvo_UserList_UserLevel, devorvo_UserP_UserLevel, kInt, 0x994600, false, 0x991002)                     \
  X(devorvo_UserList_LeaseTime, devorvo_UserP_LeaseTime, kText, 0x994800, false, 0x991003)                    \
  X(devorvo_UserList_IdleTimeout, devorvo_UserP_IdleTimeout, kText, 0x994A00, false, 0x991004)                \
  X(devorvo_UserList_Groupto, devorvo_UserP_Groupto, kText, 0x994C00, false, 0x991005)                        \
  X(devorvo_UserList_Profile_en, devorvo_UserP_Profile_en, kInt, kProfileEnable, true, 0x991006)

#define USER_COLUMN(list, edit_handler, form, base, one_item, edit)                                    \
  TR_EXPORT int list(int set, void *v, int *p) { return user_column(set, v, p, Form::form, base, one_item, edit); } \
  TR_EXPORT int edit_handler(int set, void *v, int *) { return user_edit(set, v, Form::form, edit); }
USER_COLUMNS(USER_COLUMN)

TR_EXPORT int devorvo_UserList_Member(int set, void *v, int *) {
  return kit::lowered_selector(userlist_member_index, set, v);
}

// 0x990104 is a configuration item, raised like the run-time flags.
TR_EXPORT int devorvo_UserList_Save(int set, void *v, int *) {
  return sys::save_action(set, v, kUserApply, {{0x80990101}, {0x80990103}, {0x990104}, {kUserApply}});
}

// handler, form, item: the user-group edit record; its setters raise no flag.
#define USER_GROUP_FIELDS(X)                                                                            \
  X(devorvo_UserGroup_GroupName, kText, 0x9e1000) X(devorvo_UserGroup_XAuth_en, kInt, 0x9e1030)         \
  X(devorvo_UserGroup_NAS_en, kInt, 0x9e1031) X(devorvo_UserGroup_RADIUS_en, kInt, 0x9e1032)            \
  X(devorvo_UserGroup_VPN_en, kInt, 0x9e1033) X(devorvo_UserGroup_Accounting_en, kInt, 0x9e1034)        \
  X(devorvo_UserGroup_Billing_en, kInt, 0x9e1035) X(devorvo_UserGroup_QOS_CONTROL, kInt, 0x9e1036)      \
  X(devorvo_UserGroup_QosRate, kText, 0x9e1037) X(devorvo_UserGroup_ROUTING_IF, kText, 0x9e1038)        \
  X(devorvo_UserGroup_GROUP_En, kInt, 0x9e1050)

#define USER_GROUP_FIELD(name, form, item) \
  TR_EXPORT int name(int set, void *v, int *) { return sys::field(set, v, Form::form, item, {item}, {}); }
USER_GROUP_FIELDS(USER_GROUP_FIELD)

TR_EXPORT int devorvo_UserGroup_Save(int set, void *v, int *) {
  return sys::save_action(set, v, 0x809e0100, {{0x809e0101}, {0x809e0104}, {0x809e0107}, {0x809e0100}});
}
