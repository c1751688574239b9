/*
 * Runs the table handlers for users, user groups and object groups, whose list sets store a value
 * twice: in the item of the addressed row and in an edit record. Handlers of one list share a
 * selector that a list call moves to its row, and a refused call must leave it alone. The user
 * edit handlers reach the edit record alone. Flags come with the user sets, while user groups and
 * object groups leave them to the save handlers, which raise theirs in a fixed order.
 */
#include <climits>
#include <string>
#include <vector>

#include "system_fixture.h"

namespace {

using namespace system_test;

constexpr std::uint32_t kUserApply = 0x80990100;

// One user column with its two handlers: list takes a row number, edit works on the edit record. A
// secret column is written like other texts but answers empty without a read.
struct Column {
  const char *name;
  tr_param_fn list, edit;
  std::uint32_t base;  // 0: the one profile item
  std::uint32_t edit_item;
  bool text, secret;
};
// Row r lies at base + r - 1. Row 512 of UserName is 0x9941ff, directly below the first Password
// item 0x994200, so a 513th row would overwrite a password.
const Column kColumns[] = {
    {"UserName", devorvo_UserList_UserName, devorvo_UserP_UserName, 0x994000, 0x991000, true, false},
    {"Password", devorvo_UserList_Password, devorvo_UserP_Password, 0x994200, 0x991001, true, true},
    {"UserLevel", devorvo_UserList_UserLevel, devorvo_UserP_UserLevel, 0x994600, 0x991002, false, false},
    {"LeaseTime", devorvo_UserList_LeaseTime, devorvo_UserP_LeaseTime, 0x994800, 0x991003, true, false},
    {"IdleTimeout", devorvo_UserList_IdleTimeout, devorvo_UserP_IdleTimeout, 0x994A00, 0x991004, true, false},
    {"Groupto", devorvo_UserList_Groupto, devorvo_UserP_Groupto, 0x994C00, 0x991005, true, false},
    {"Profile_en", devorvo_UserList_Profile_en, devorvo_UserP_Profile_en, 0, 0x991006, false, false},
};

TEST_F(System, UserColumnsWriteTheRowThenTheEditRecord) {
  for (const auto &c : kColumns)
    for (int r : {1, 3, 512}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(r));
      // Profile_en has no item per row: rows 1, 3 and 512 all reach 0x993007.
      std::uint32_t row = c.base ? c.base + static_cast<std::uint32_t>(r - 1) : 0x993007;
      if (c.text) {
        // Row first, edit record second, flag last. The edit record is filled even though the
        // caller addressed a list row.
        EXPECT_EQ(set_t(c.list, "alice", {r}), (std::vector<Write>{text_write(row, "alice"), text_write(c.edit_item, "alice"), flag(kUserApply)}));
        EXPECT_EQ(text_of(c.list, {r}), c.secret ? "" : "alice");
        EXPECT_EQ(reads_of(c.list, {r}), (c.secret ? std::vector<Read>{} : std::vector<Read>{{row, 256, 4}}));
        EXPECT_EQ(set_t(c.list, std::string(300, 'u'), {r})[0], text_write(row, std::string(255, 'u')));
      } else {
        EXPECT_EQ(set_i(c.list, 3, {r}), (std::vector<Write>{raw(row, 3), raw(c.edit_item, 3), flag(kUserApply)}));
        EXPECT_EQ(int_of(c.list, {r}), 3);
        EXPECT_EQ(reads_of(c.list, {r}), (std::vector<Read>{{row, 4, 1}}));
      }
      // The selector counts from zero, so row 1 leaves 0 and row 512 leaves 511.
      EXPECT_EQ(int_of(devorvo_UserList_Member), r - 1);
    }
}

TEST_F(System, EditRecordHandlersReachOnlyTheEditRecord) {
  for (const auto &c : kColumns) {
    SCOPED_TRACE(c.name);
    if (c.text) {
      // The row number 7 has no effect here: one item is written and the list row stays untouched.
      EXPECT_EQ(set_t(c.edit, "bob", {7}), (std::vector<Write>{text_write(c.edit_item, "bob"), flag(kUserApply)}));
      EXPECT_EQ(text_of(c.edit), c.secret ? "" : "bob");
      EXPECT_EQ(reads_of(c.edit), (c.secret ? std::vector<Read>{} : std::vector<Read>{{c.edit_item, 256, 4}}));
    } else {
      EXPECT_EQ(int_of(c.edit), 0);  // unset
      EXPECT_EQ(set_i(c.edit, -4, {7}), (std::vector<Write>{raw(c.edit_item, -4), flag(kUserApply)}));
      EXPECT_EQ(int_of(c.edit), -4);
    }
  }
  // A list set fills the edit record the edit handlers answer.
  set_t(devorvo_UserList_Groupto, "staff", {2});
  EXPECT_EQ(text_of(devorvo_UserP_Groupto), "staff");
  EXPECT_EQ(int_of(devorvo_UserList_Member), 1);  // the edit handlers leave the row
}

// Values above zero are taken as row numbers counted from one and lowered, so 1 and 0 both select
// 0 and 4 selects 3. Values of zero or less are kept, which also spares INT_MIN a subtraction that
// would overflow. Nothing goes to the store.
TEST_F(System, UserAndObjectGroupSelectorsLowerOnlyValuesAboveZero) {
  for (auto sel : {devorvo_UserList_Member, devorvo_HG_Member, devorvo_FEXT_Member, devorvo_APP_GRP_Member}) {
    EXPECT_EQ(int_of(sel), 0);
    for (auto [v, kept] : {std::pair{0, 0}, {-2, -2}, {1, 0}, {4, 3}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX - 1}}) {
      EXPECT_TRUE(set_i(sel, v).empty());
      EXPECT_EQ(int_of(sel), kept) << v;
    }
  }
}

// The value passed is ignored: 0 raises the same flags as 5. The flag answered by a get is the
// last one raised, and the third user flag is the one without the top bit.
TEST_F(System, SaveActionsRaiseTheirFlagsInOrder) {
  struct {
    tr_param_fn fn;
    std::uint32_t answer;
    std::vector<std::uint32_t> flags;
  } saves[] = {
      {devorvo_UserList_Save, kUserApply, {0x80990101, 0x80990103, 0x990104, kUserApply}},
      {devorvo_UserGroup_Save, 0x809e0100, {0x809e0101, 0x809e0104, 0x809e0107, 0x809e0100}},
      {devorvo_HG_Save, 0x809f0100, {0x809f0101, 0x809f0103, 0x809f0100}},
      {devorvo_FEXT_Save, 0x809f0100, {0x809f0105, 0x809f0107, 0x809f0100}},
      {devorvo_APP_GRP_Save, 0x809f0100, {0x809f0109, 0x809f010b, 0x809f0100}},
      {devorvo_Time_Save, 0x80070001, {0x80070001}},
  };
  for (const auto &s : saves) {
    // The three object group saves share 0x809f0100. Once the first has run, the others would
    // answer 1 before their own set, so the check for 0 applies just while the flag is absent.
    if (!has_item(s.answer)) {
      EXPECT_EQ(int_of(s.fn), 0);  // no flag yet
    }
    std::vector<Write> want;
    for (auto f : s.flags) want.push_back(flag(f));
    for (int v : {0, 5}) EXPECT_EQ(set_i(s.fn, v, {3}), want);
    EXPECT_EQ(int_of(s.fn), 1);
    EXPECT_EQ(reads_of(s.fn), (std::vector<Read>{{s.answer, 4, 1}}));
  }
}

// Here the value is the single write. The flags for these fields are raised by UserGroup_Save.
TEST_F(System, UserGroupFieldsStoreWithoutAFlag) {
  struct {
    tr_param_fn fn;
    std::uint32_t item;
    bool text;
  } fields[] = {
      {devorvo_UserGroup_GroupName, 0x9e1000, true},   {devorvo_UserGroup_XAuth_en, 0x9e1030, false},
      {devorvo_UserGroup_NAS_en, 0x9e1031, false},     {devorvo_UserGroup_RADIUS_en, 0x9e1032, false},
      {devorvo_UserGroup_VPN_en, 0x9e1033, false},     {devorvo_UserGroup_Accounting_en, 0x9e1034, false},
      {devorvo_UserGroup_Billing_en, 0x9e1035, false}, {devorvo_UserGroup_QOS_CONTROL, 0x9e1036, false},
      {devorvo_UserGroup_QosRate, 0x9e1037, true},     {devorvo_UserGroup_ROUTING_IF, 0x9e1038, true},
      {devorvo_UserGroup_GROUP_En, 0x9e1050, false},
  };
  for (const auto &f : fields) {
    if (f.text) {
      EXPECT_EQ(set_t(f.fn, "wan1"), (std::vector<Write>{text_write(f.item, "wan1")}));
      EXPECT_EQ(text_of(f.fn), "wan1");
    } else {
      EXPECT_EQ(set_i(f.fn, 1), (std::vector<Write>{raw(f.item, 1)}));
      EXPECT_EQ(int_of(f.fn), 1);
    }
  }
}

// One object group list. Its rows start at base and its edit record at base + 0x1000; edit_first
// says which of the two a set writes first. The first three fields are texts, the last three
// integers.
struct Kind {
  std::uint32_t base;
  bool edit_first;
  tr_param_fn member;
  tr_param_fn fields[6];  // name, type, id, firewall, QoS, enable
};
const Kind kKinds[] = {
    {0x9f1000, true, devorvo_HG_Member,
     {devorvo_HG_GroupName, devorvo_HG_TYPE, devorvo_HG_ID, devorvo_HG_FIREWALL_En, devorvo_HG_QOS_En, devorvo_HG_En}},
    {0x9f4000, false, devorvo_FEXT_Member,
     {devorvo_FEXT_GroupName, devorvo_FEXT_TYPE, devorvo_FEXT_Format, devorvo_FEXT_FIREWALL_En, devorvo_FEXT_QOS_En,
      devorvo_FEXT_En}},
    {0x9f7000, false, devorvo_APP_GRP_Member,
     {devorvo_APP_GRP_GroupName, devorvo_APP_GRP_TYPE, devorvo_APP_GRP_NAME, devorvo_APP_GRP_FIREWALL_En,
      devorvo_APP_GRP_QOS_En, devorvo_APP_GRP_En}},
};
// Offset of a field inside a block of 256 items, in the same order as Kind::fields. The two arrays
// have to be changed together.
constexpr std::uint32_t kOffsets[] = {0x00, 0x10, 0x50, 0x90, 0x91, 0x92};

TEST_F(System, ObjectGroupFieldsWriteRowAndEditRecordInTheKindsOrder) {
  for (const auto &k : kKinds)
    for (int f = 0; f < 6; ++f)
      for (int r : {1, 2, 16}) {
        SCOPED_TRACE(std::to_string(k.base) + " field " + std::to_string(f) + " row " + std::to_string(r));
        std::uint32_t idx = static_cast<std::uint32_t>(r - 1);
        // Names are packed one item per row, while the other fields sit in a block of 256 per row.
        // For HG row 2 the name is 0x9f1001, but the type is 0x9f1000 + 0x100 + 0x10 = 0x9f1110.
        std::uint32_t row = k.base + (f == 0 ? idx : idx * 256 + kOffsets[f]);
        std::uint32_t edit = k.base + 0x1000 + kOffsets[f];
        bool text = f < 3;
        Write a = text ? text_write(row, "grp") : raw(row, 1), b = text ? text_write(edit, "grp") : raw(edit, 1);
        auto got = text ? set_t(k.fields[f], "grp", {r}) : set_i(k.fields[f], 1, {r});
        // The expected list has no flag, and the order of the two writes depends on the kind.
        EXPECT_EQ(got, k.edit_first ? (std::vector<Write>{b, a}) : (std::vector<Write>{a, b}));
        EXPECT_EQ(reads_of(k.fields[f], {r}), (std::vector<Read>{text ? Read{row, 256, 4} : Read{row, 4, 1}}));
        EXPECT_EQ(int_of(k.member), r - 1);
      }
  // The items the layout gives for a few rows.
  EXPECT_EQ(set_t(devorvo_HG_GroupName, "lan", {2}), (std::vector<Write>{text_write(0x9f2000, "lan"), text_write(0x9f1001, "lan")}));
  EXPECT_EQ(set_t(devorvo_HG_TYPE, "ip", {2}), (std::vector<Write>{text_write(0x9f2010, "ip"), text_write(0x9f1110, "ip")}));
  EXPECT_EQ(reads_of(devorvo_FEXT_En, {1}), (std::vector<Read>{{0x9f4092, 4, 1}}));
  // Row 3 skips two blocks: 0x9f7000 + 0x200 + 0x50 = 0x9f7250.
  EXPECT_EQ(reads_of(devorvo_APP_GRP_NAME, {3}), (std::vector<Read>{{0x9f7250, 256, 4}}));
}

// A single switch for the whole feature: row number 4 on the get still reads 0x9f0001.
TEST_F(System, GroupFeatureEnable) {
  EXPECT_EQ(set_i(devorvo_Group_En, 0), (std::vector<Write>{raw(0x9f0001, 0), flag(0x809f0100)}));
  EXPECT_EQ(reads_of(devorvo_Group_En, {4}), (std::vector<Read>{{0x9f0001, 4, 1}}));
}

TEST_F(System, ListRowsOutsideTheTablesAreRefused) {
  // 10 is lowered to 9, and 9 must survive all the refused calls that follow.
  set_int(devorvo_UserList_Member, 10);
  for (int r : {0, 513, -1, INT_MIN})
    for (const auto &c : kColumns) expect_refused(c.list, {r}, c.text);
  EXPECT_EQ(int_of(devorvo_UserList_Member), 9);
  for (const auto &k : kKinds) {
    set_int(k.member, 5);
    // A row 17 would begin 16 * 256 = 0x1000 items after the base, which is where the edit record
    // lies.
    for (int r : {0, 17, -1})
      for (int f = 0; f < 6; ++f) expect_refused(k.fields[f], {r}, f < 3);
    EXPECT_EQ(int_of(k.member), 4);
  }
}

}  // namespace
