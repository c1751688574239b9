// The WAN row rules: from the selection items and the instance path to the
// item a handler reads, the items it writes and the apply flag it raises.
#include <optional>
#include <string>
#include <vector>

#include "tr098/wan/wan_rules.h"
#include "wan_test.h"
#include "tr069/exports.h"

namespace {

using wan_test::Wan;

// kRow1Enable does double duty: it is the enable item of row 1 and, in the single model, the sign
// that the rows are in use. kType1 is the first of three consecutive type items, so active WAN 2
// takes its type from 0x10602.
constexpr unsigned kMultiWan = 0x30000c, kActiveWan = 0x300016, kType1 = 0x10600, kRow1Enable = 0x10100,
                   kWanKind = 0x10023;
// Kept apart from 0, because an absent item and a stored 0 are different inputs to the rules.
constexpr int kNone = -100;  // item not seeded

// The selection items of one case; kNone leaves an item unset.
struct Selection {
  // Only 1 selects the multi-WAN model; the case that stores 2 follows the single-model rules.
  int multi = kNone;
  // Zero-based index into the type items; the case with 5 lies past the three of them and lands on
  // the primary row.
  int active = kNone;
  // An inner brace list replaces these defaults, and its missing elements become 0, not kNone: {3}
  // seeds 3, 0, 0 and {} seeds three zeros.
  int types[3] = {kNone, kNone, kNone};
  int row1 = kNone;
  // 0 is DSL, 1 Ethernet and 2 cellular, as the case names pair them.
  int kind = kNone;
};

// The link type is a text parameter; the two enables are integers, which decides how the test
// seeds, sets and compares.
enum class Via { kLinkType, kDslEnable, kLinkEnable };

struct RowCase {
  const char *name;
  Via via;
  Selection sel;
  // The device number picks the row. The WANDevice instance decides the DSL enable while the
  // single rows are unused: under 1 even device 10 is the primary, under 2 device 3 is row 7 and
  // device 10 is refused.
  std::vector<int> path;            // WANDevice, WANConnectionDevice
  std::optional<unsigned> read;     // nullopt: refused (-1, value untouched)
  // For the link type the second write follows the device, 0x40905 + device - 1, except on row 1
  // of the single model, which uses 0x40901. So device 12 is accepted on that row, while on the
  // primary row its get answers and its set is refused before anything is written.
  std::vector<unsigned> writes;     // of a set of a new value, in order; empty with set_rc -1: refused
  int set_rc = 0;
};

// Row n has its connection type at 0x10120 + n - 1 and its enable at 0x10100 + n - 1. In the multi
// model Ethernet types give row = device, DSL types device + 5 and other types device + 13: type
// 14 on device 2 is row 15, item 0x1012e, and on device 4 it would be 17, past the last row, 16.
// In the single model DSL gives device + 4, so device 3 is row 7, item 0x10126.
const RowCase kRowCases[] = {
    // Connection-type form and the multi-WAN rows, through the link type (set "PPPoE").
    {"multi active 1 unset type: primary", Via::kLinkType, {1, 1, {3, 0, kNone}}, {1, 1}, 0x10003,
     {0x10003, 0x40905, 0x80010008}},
    {"multi DSL type 7 device 1: row 6", Via::kLinkType, {1, 0, {7}}, {1, 1}, 0x10125, {0x10125, 0x40905, 0x80010170}},
    {"multi Ethernet type 3 device 2: row 2", Via::kLinkType, {1, 0, {3}}, {1, 2}, 0x10121,
     {0x10121, 0x40906, 0x80010170}},
    {"multi other type 14 device 2: row 15", Via::kLinkType, {1, 2, {1, 1, 14}}, {1, 2}, 0x1012e,
     {0x1012e, 0x40906, 0x80010170}},
    {"multi active item 5 counts as unset", Via::kLinkType, {1, 5, {3, 3, 3}}, {1, 2}, 0x10003,
     {0x10003, 0x40906, 0x80010008}},
    {"multi flag 2 is the single model", Via::kLinkType, {2, 0, {3}, 1, 1}, {1, 2}, 0x10120,
     {0x10120, 0x40901, 0x80010008}},
    {"single rows unused: primary", Via::kLinkType, {0, kNone, {}, 0, 0}, {1, 3}, 0x10003,
     {0x10003, 0x40907, 0x80010008}},
    {"single Ethernet kind: row 1", Via::kLinkType, {0, kNone, {}, 1, 1}, {1, 3}, 0x10120,
     {0x10120, 0x40901, 0x80010008}},
    {"single DSL kind device 1: primary", Via::kLinkType, {0, kNone, {}, 1, 0}, {1, 1}, 0x10003,
     {0x10003, 0x40905, 0x80010008}},
    {"single DSL kind device 3: row 7", Via::kLinkType, {0, kNone, {}, 1, 0}, {1, 3}, 0x10126,
     {0x10126, 0x40907, 0x80010170}},
    {"single Ethernet kind device 12: row 1", Via::kLinkType, {0, kNone, {}, 1, 1}, {1, 12}, 0x10120,
     {0x10120, 0x40901, 0x80010008}},
    {"multi other type device 4 passes row 16", Via::kLinkType, {1, 0, {14}}, {1, 4}, std::nullopt, {}, -1},
    {"multi Ethernet device 0", Via::kLinkType, {1, 0, {3}}, {1, 0}, std::nullopt, {}, -1},
    {"single DSL kind device 10", Via::kLinkType, {0, kNone, {}, 1, 0}, {1, 10}, std::nullopt, {}, -1},
    {"primary row, device 12: connect mode refused", Via::kLinkType, {1, 0, {99}}, {1, 12}, 0x10003, {}, -1},

    // Multi-WAN rows and the enable form decided by the WANDevice instance.
    {"DSL enable multi DSL type 6 device 2", Via::kDslEnable, {1, 0, {6}}, {1, 2}, 0x10106, {0x10106, 0x80410001}},
    {"DSL enable multi unset type", Via::kDslEnable, {1, 0, {0}}, {1, 7}, 0x10083, {0x10083, 0x80410001}},
    {"DSL enable single rows in use device 2", Via::kDslEnable, {0, kNone, {}, 1}, {1, 2}, 0x10105,
     {0x10105, 0x80410001}},
    {"DSL enable single WANDevice 1: primary", Via::kDslEnable, {0, kNone, {}, 0}, {1, 2}, 0x10083,
     {0x10083, 0x80410001}},
    {"DSL enable single WANDevice 2 device 3", Via::kDslEnable, {0, kNone, {}, 0}, {2, 3}, 0x10106,
     {0x10106, 0x80410001}},
    {"DSL enable single WANDevice 1 device 10: primary", Via::kDslEnable, {0, kNone, {}, 0}, {1, 10}, 0x10083,
     {0x10083, 0x80410001}},
    {"DSL enable single WANDevice 2 device 10", Via::kDslEnable, {0, kNone, {}, 0}, {2, 10}, std::nullopt, {}, -1},

    // The link enable: PVC enable, WAN enable row, row apply flag, DSL apply flag.
    {"link enable single device 3", Via::kLinkEnable, {0, kNone, {}, 0}, {1, 3}, 0x410121,
     {0x410121, 0x10106, 0x80410001}},
    {"link enable single rows in use device 1", Via::kLinkEnable, {0, kNone, {}, 1}, {1, 1}, 0x410101,
     {0x410101, 0x10104, 0x80410001}},
    {"link enable single device 1", Via::kLinkEnable, {0, kNone, {}, 0}, {1, 1}, 0x410101,
     {0x410101, 0x10083, 0x80410001}},
    {"link enable multi Ethernet type 3 device 2", Via::kLinkEnable, {1, 0, {3}}, {1, 2}, 0x10101,
     {0x410111, 0x10101, 0x80010181, 0x80410001}},
    {"link enable multi DSL type 7 device 1", Via::kLinkEnable, {1, 0, {7}}, {1, 1}, 0x410101,
     {0x410101, 0x10105, 0x80010185, 0x80410001}},
    {"link enable multi other type 15 device 3", Via::kLinkEnable, {1, 1, {0, 15}}, {1, 3}, 0x1010f,
     {0x410121, 0x1010f, 0x8001018f, 0x80410001}},
    {"link enable multi primary device 2", Via::kLinkEnable, {1, 0, {0}}, {1, 2}, 0x10083,
     {0x410111, 0x10083, 0x80010009, 0x80410001}},
    {"link enable multi other type device 4", Via::kLinkEnable, {1, 0, {16}}, {1, 4}, std::nullopt, {}, -1},
    {"link enable single device 10", Via::kLinkEnable, {0, kNone, {}, 0}, {1, 10}, std::nullopt, {}, -1},
};

class RowRules : public Wan {
 protected:
  // Needs a fresh store: a kNone item is skipped, not erased, so a value from an earlier case
  // would still steer the choice.
  void select(const Selection &s) const {
    auto seed = [&](unsigned csid, int v) {
      if (v != kNone) seed_int(csid, v);
    };
    seed(kMultiWan, s.multi);
    seed(kActiveWan, s.active);
    for (unsigned k = 0; k < 3; ++k) seed(kType1 + k, s.types[k]);
    seed(kRow1Enable, s.row1);
    seed(kWanKind, s.kind);
  }
};

// The get and the set of a case run on the same store. The seeded 96 reads as "PPTP" and the
// seeded 5 differs from 1, so the set that follows always brings a new value.
TEST_F(RowRules, SelectionItemsAndPathGiveTheItemsReadAndWritten) {
  for (const auto &c : kRowCases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    select(c.sel);
    const bool text = c.via == Via::kLinkType;
    tr_param_fn fn = c.via == Via::kLinkType    ? dev_WANConnectionDev_LinkConfig_LinkType
                     : c.via == Via::kDslEnable ? dev_WANDSL_If_Enable
                                                : dev_WANConnectionDev_LinkConfig_Enable;
    // The item read holds a value no other item of the case holds.
    if (c.read) seed_int(*c.read, text ? 96 : 5);
    // Drops whatever the seeding left in the journal, so the checks below see the handler's writes
    // alone.
    clear_journal();
    auto a = get(fn, c.path);
    if (c.read) {
      EXPECT_EQ(a.rc, 0);
      if (text) EXPECT_EQ(a.text, "PPTP");
      else EXPECT_EQ(a.value, 5);
    } else {
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
    // The journal is not cleared between the get and the set, so a write made by the get would
    // also be counted against the set below.
    EXPECT_TRUE(writes().empty());
    int rc = text ? set_text(fn, "PPPoE", c.path) : set_int(fn, 1, c.path);
    EXPECT_EQ(rc, c.set_rc);
    // The order counts as well: the apply flag must come after the items it applies.
    EXPECT_EQ(written_csids(), c.writes);
  }
}

// The forms that the connection handlers use, read through the helpers.
TEST_F(RowRules, KindAndDslKindEnablingForms) {
  // kKind ignores whether the rows are in use. kDslKindEnabling puts them into use itself: for DSL
  // on device 2 with row 1 at 0 it picks row 6 and writes that row's enable, 0x10105. Device 1
  // stays on the primary and a refused device 10 writes nothing.
  struct Case {
    const char *name;
    wan::Form form;
    int kind, row1, p;
    std::optional<unsigned> conn_type;  // the connection-type item of the row; nullopt refused
    std::vector<unsigned> writes;
  } cases[] = {
      {"kind Ethernet, any device", wan::Form::kKind, 1, kNone, 7, 0x10120, {}},
      {"kind DSL device 1", wan::Form::kKind, 0, kNone, 1, 0x10003, {}},
      {"kind cellular device 2", wan::Form::kKind, 2, kNone, 2, 0x10125, {}},
      {"kind DSL device 10", wan::Form::kKind, 0, kNone, 10, std::nullopt, {}},
      {"enabling DSL device 2", wan::Form::kDslKindEnabling, 0, 0, 2, 0x10125, {0x10105}},
      {"enabling DSL device 9", wan::Form::kDslKindEnabling, 0, kNone, 9, 0x1012c, {0x1010c}},
      {"enabling DSL device 1", wan::Form::kDslKindEnabling, 0, 0, 1, 0x10003, {}},
      {"enabling rows in use", wan::Form::kDslKindEnabling, 0, 1, 3, 0x10126, {}},
      {"enabling Ethernet rows unused", wan::Form::kDslKindEnabling, 1, 0, 3, 0x10003, {}},
      {"enabling Ethernet rows in use", wan::Form::kDslKindEnabling, 1, 1, 3, 0x10120, {}},
      {"enabling cellular", wan::Form::kDslKindEnabling, 2, 0, 2, 0x10003, {}},
      {"enabling DSL device 10", wan::Form::kDslKindEnabling, 0, 0, 10, std::nullopt, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    select({0, kNone, {}, c.row1, c.kind});
    clear_journal();
    std::vector<int> path = {1, c.p};
    // Called without a handler, so a journaled write can come only from choosing the row.
    wan::ConnRow r = wan::wan_single_row(c.form, path.data());
    EXPECT_EQ(wan::kConnTypeTable.csid(r), c.conn_type);
    EXPECT_EQ(written_csids(), c.writes);
    for (const auto &w : store_writes()) EXPECT_EQ(w, wan_test::int_write(w.csid, 1, 0));
  }
}

// Types 1 to 16 are added to 0x8001018f for the interface name and to 0x8001010f for the address:
// type 6 gives 0x80010195 and 0x80010115. An unset item, 0 and 99 all give the primary's items,
// which is why 98 and 100 are tried as refused neighbours of 99.
TEST_F(RowRules, Tr069WanItemsAndPvcBlock) {
  struct Case {
    int stored;
    unsigned ifname, address;
  } cases[] = {{kNone, 0x8001000b, 0x80010002},
               {0, 0x8001000b, 0x80010002},
               {99, 0x8001000b, 0x80010002},
               {6, 0x80010195, 0x80010115},
               {16, 0x8001019f, 0x8001011f}};
  for (const auto &c : cases) {
    fresh_store();
    if (c.stored != kNone) seed_int(0x300028, c.stored);
    int t = wan::wan_tr069_type();
    EXPECT_EQ(wan::wan_ifname_csid(t), c.ifname) << c.stored;
    EXPECT_EQ(wan::wan_address_csid(t), c.address) << c.stored;
  }
  // A type past 16 names no interface: its sum would read another table
  // (0x8001010f + 0x51 is the first connection slot, 0x8001018f + 0x53 the
  // primary's sum of the cellular apply flags).
  for (int t : {17, 0x51, 0x53, 98, 100, 0x10000, -1}) {
    EXPECT_EQ(wan::wan_ifname_csid(t), std::nullopt) << t;
    EXPECT_EQ(wan::wan_address_csid(t), std::nullopt) << t;
  }

  // Each PVC has a block of 16 items: PVC 3's enable is 0x410101 + 2 * 16 = 0x410121. Only PVCs 1
  // to 9 exist here, and a field offset of 16 is refused because it would land in the next PVC's
  // block.
  EXPECT_EQ(wan::dsl_pvc_csid(1, wan::kPvcEnable), 0x410101u);
  EXPECT_EQ(wan::dsl_pvc_csid(3, wan::kPvcEnable), 0x410121u);
  EXPECT_EQ(wan::dsl_pvc_csid(9, wan::kPvcMaxBurstSize), 0x410188u);
  EXPECT_EQ(wan::dsl_pvc_csid(0, wan::kPvcEnable), std::nullopt);
  EXPECT_EQ(wan::dsl_pvc_csid(10, wan::kPvcEnable), std::nullopt);
  EXPECT_EQ(wan::dsl_pvc_csid(1, 16), std::nullopt);
}

// The model must match as a whole: one character less or one more gives the ordinary DSL flag, as
// does a store with no model.
TEST_F(RowRules, DslApplyFlagFollowsTheModel) {
  struct Case {
    const char *model;
    unsigned flag;
  } cases[] = {{nullptr, 0x80410001}, {"RJW382TX_B17", 0x80010008}, {"RJW382TX_B1", 0x80410001},
               {"RJW382TX_B17X", 0x80410001}};
  for (const auto &c : cases) {
    fresh_store();
    if (c.model) seed_text(0x80300102, c.model, 1);
    clear_journal();
    wan::dsl_apply();
    EXPECT_EQ(store_writes(), std::vector<wan_test::Write>{wan_test::int_write(c.flag, 1, 0)})
        << (c.model ? c.model : "none");
  }
}

}  // namespace
