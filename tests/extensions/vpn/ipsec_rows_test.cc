// The IPsec row engine: which row a static or dynamic-VPN handler uses for
// each state of the slots, N and the dynamic-VPN list record, what its set
// writes in which order, and what is refused.
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "ipsec_test_util.h"

namespace {

using namespace ipsec_test;

constexpr std::uint32_t kGateway = 0x700800, kSubnet = 0x700400;
constexpr int kUntouchedRow = 77;  // the current row before each case

class IpsecRows : public IpsecDevice {};

// One handler call on a seeded table.
struct RowCase {
  const char *name;
  Table table;
  tr_param_fn fn;
  int instance;
  std::optional<std::string> set;  // nullopt: a get
  int rc;
  int row;                    // the current row afterwards
  std::vector<Write> writes;  // in order
  const char *answer = nullptr;  // a get's answer: the seeded "row-<r>" of its row
};

TEST_F(IpsecRows, EngineChoosesRowsAndWritesInOrder) {
  const std::vector<int> named_rows = {0, 1, 3, 5, 63, 128, 129, 130};
  // Rows 1 to 62 held, and 63 in the item after the last slot.
  Table above63{100};
  for (int i = 1; i <= 62; ++i) above63.slots.push_back({i, i});
  above63.slots.push_back({64, 63});
  const std::vector<RowCase> cases = {
      // N 0 and negative: the search's row 1 is bound.
      {"N 0, unbound get", {0}, devorvo_Tunnel_name, 1, std::nullopt, 0, 1, {}, "row-1"},
      {"N absent, unbound set", {}, devorvo_Tunnel_name, 4, "x", 0, 1,
       binding(4, 1) + text_write(at(kName, 1), "x") + applied()},
      {"N negative, unbound set", {-2}, devorvo_Tunnel_name, 2, "x", 0, 1,
       binding(2, 1) + text_write(at(kName, 1), "x") + applied()},
      {"first free row", {3, {{1, 2}, {3, 1}}}, devorvo_Tunnel_name, 2, "x", 0, 3,
       binding(2, 3) + text_write(at(kName, 3), "x") + applied()},
      {"bound get", {3, {{2, 5}}}, devorvo_Tunnel_name, 2, std::nullopt, 0, 5, {}, "row-5"},
      // Full table: a get reads row 1, a set that would bind is refused.
      {"full, unbound get", {2, {{1, 1}, {2, 2}}}, devorvo_Tunnel_name, 3, std::nullopt, 0, 1, {}, "row-1"},
      {"full, unbound set", {2, {{1, 1}, {2, 2}}}, devorvo_Tunnel_name, 3, "x", -1, kUntouchedRow, {}},
      {"full, field-first set", {2, {{1, 1}, {2, 2}}}, devorvo_Tunnel_LocalSubnet0, 3, "1.2.3.4", -1,
       kUntouchedRow, {}},
      {"full, bound set", {2, {{1, 1}, {2, 2}}}, devorvo_Tunnel_name, 2, "x", 0, 2,
       binding(2, 2) + text_write(at(kName, 2), "x") + applied()},
      // Row 0 without and with the guard.
      {"row 0, open", {3, {{1, 0}}}, devorvo_Tunnel_name, 1, "x", 0, 0,
       binding(1, 0) + text_write(at(kName, 0), "x") + applied()},
      {"row 0, guarded set", {3, {{1, 0}}}, devorvo_Tunnel_RemoteGateway, 1, "x", 0, 0, {}},
      {"row 0, guarded get", {3, {{1, 0}}}, devorvo_Tunnel_RemoteGateway, 1, std::nullopt, 0, 0, {}, "row-0"},
      {"unbound, guarded set", {3}, devorvo_Tunnel_RemoteGateway, 1, "x", 0, 1,
       binding(1, 1) + text_write(at(kGateway, 1), "x") + applied()},
      {"field before binding", {3}, devorvo_Tunnel_LocalSubnet0, 2, "1.2.3.4", 0, 1,
       address(at(kSubnet, 1), {1, 2, 3, 4}) + binding(2, 1) + applied()},
      // The search reads the slots of instances 1 to 63 only: 0x202040 on
      // are the PPTP and L2TP marks.
      {"N above 63", above63, devorvo_Tunnel_name, 63, "x", 0, 63,
       binding(63, 63) + text_write(at(kName, 63), "x") + applied()},
      // Instances and slots outside the slots.
      {"instance 0", {3}, devorvo_Tunnel_name, 0, "x", -1, kUntouchedRow, {}},
      {"instance 64", {3}, devorvo_Tunnel_name, 64, std::nullopt, -1, kUntouchedRow, {}},
      {"slot above 63", {3, {{2, 64}}}, devorvo_Tunnel_name, 2, "x", -1, kUntouchedRow, {}},
      {"slot above 63, get", {3, {{2, 64}}}, devorvo_Tunnel_name, 2, std::nullopt, -1, kUntouchedRow, {}},
      // Dynamic-VPN rows from the list record.
      {"record empty, get", {}, devorvo_Tunneldy_name, 3, std::nullopt, 0, 0, {}, "row-0"},
      {"record empty, set", {}, devorvo_Tunneldy_name, 3, "x", 0, 0,
       text_write(at(kName, 0), "x") + text_write(kRecord, "0") + applied()},
      {"record 0, get", {std::nullopt, {}, "0"}, devorvo_Tunneldy_name, 2, std::nullopt, 0, 128, {}, "row-128"},
      {"record 0, set", {std::nullopt, {}, "0"}, devorvo_Tunneldy_name, 2, "x", 0, 128,
       text_write(at(kName, 128), "x") + text_write(kRecord, "0-128") + applied()},
      {"record 0, listed set", {std::nullopt, {}, "0"}, devorvo_Tunneldy_name, 1, "x", 0, 0,
       text_write(at(kName, 0), "x") + applied()},
      {"record full, set", {std::nullopt, {}, "0-128-129-130"}, devorvo_Tunneldy_name, 4, "x", 0, 130,
       text_write(at(kName, 130), "x") + applied()},
      {"record out of order", {std::nullopt, {}, "129-0"}, devorvo_Tunneldy_name, 1, std::nullopt, 0, 129, {},
       "row-129"},
      {"record out of order, new entry", {std::nullopt, {}, "129-0"}, devorvo_Tunneldy_name, 3, "x", 0, 128,
       text_write(at(kName, 128), "x") + text_write(kRecord, "129-0-128") + applied()},
      // A listed row past its items' block would reach another field's items.
      {"record row 300", {std::nullopt, {}, "300"}, devorvo_Tunneldy_name, 1, "x", -1, kUntouchedRow, {}},
      {"record row 300, one item", {std::nullopt, {}, "300"}, devorvo_Tunneldy_Account, 1, "x", 0, 300,
       text_write(0x702000, "x") + applied()},
      {"dynamic instance 0", {}, devorvo_Tunneldy_name, 0, "x", -1, kUntouchedRow, {}},
      {"dynamic instance 5", {std::nullopt, {}, "0-128-129-130"}, devorvo_Tunneldy_name, 5, std::nullopt, -1,
       kUntouchedRow, {}},
      // The proposal handlers of dynamic-VPN instances: rows 0, 128 to 130.
      {"fixed row 1", {std::nullopt, {}, "130"}, devorvo_ipsecdy_PFSGroup, 1, std::nullopt, 0, 0, {}},
      {"fixed row 3", {}, devorvo_ipsecdy_PFSGroup, 3, std::nullopt, 0, 129, {}},
      {"fixed instance 5", {}, devorvo_ipsecdy_PFSGroup, 5, std::nullopt, -1, kUntouchedRow, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    for (int r : named_rows) seed_text(at(kName, r), "row-" + std::to_string(r));
    for (int r : named_rows) seed_text(at(kGateway, r), "row-" + std::to_string(r));
    seed(c.table);
    set_current_row(kUntouchedRow);
    if (c.set) {
      EXPECT_EQ(set_text(c.fn, *c.set, {c.instance}), c.rc);
      EXPECT_EQ(written(), c.writes);
    } else {
      auto a = get(c.fn, {c.instance});
      EXPECT_EQ(a.rc, c.rc);
      if (c.rc != 0) {
        EXPECT_TRUE(a.untouched);
      }
      if (c.answer) {
        EXPECT_EQ(a.text, c.answer);
      }
      EXPECT_TRUE(written().empty());
    }
    EXPECT_EQ(current_row(), c.row);
  }
}

TEST_F(IpsecRows, FreeRowSearch) {
  struct {
    const char *name;
    Table table;
    int answer;
  } cases[] = {
      {"N absent", {}, 1},
      {"N 0", {0, {{1, 5}}}, 1},
      {"N negative", {-4}, 1},
      {"slots 2, unset, 1", {3, {{1, 2}, {3, 1}}}, 3},
      {"slot above N ignored", {2, {{1, 1}, {3, 2}}}, 2},
      {"every row held", {2, {{1, 2}, {2, 1}}}, 1},
      {"row 0 held is no static row", {1, {{1, 0}}}, 1},
      {"INT_MAX", {INT_MAX}, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    seed(c.table);
    EXPECT_EQ(SCAN_WEBUI_VPNLIST(), c.answer);
    EXPECT_TRUE(written().empty());
  }
  // N 0 reads no slot.
  fresh_store();
  seed({0});
  SCAN_WEBUI_VPNLIST();
  EXPECT_EQ(reads(journal()), (std::vector<Read>{{kRows, 4, 1}}));
}

TEST_F(IpsecRows, RecordLookups) {
  struct {
    const char *record;  // nullptr: absent
    int k, default_row;
    int index, next;
  } cases[] = {
      {nullptr, 0, -1, -1, 0},  {nullptr, 3, -1, -1, 0},  {"0", 0, -1, 0, 0},
      {"0", 1, -1, -1, 128},    {"0-128", 2, -1, -1, 129}, {"0-128-129", 3, -1, -1, 130},
      {"0-128-129-130", 3, -1, 130, 130},
      {"128-0", 2, -1, -1, 129},  // out of order
      {"129", 1, -1, -1, 0},
      {"--0--128-", 1, -1, 128, 128},  // empty pieces are skipped
      {"0-128-129-130-5", 3, -1, 130, 130},  // pieces after the fourth are not kept
      {"7-x", 1, -1, 0, 0},                  // a piece without digits is 0
      {"0", 1, 9, 9, 9},                     // a default other than -1 is no free entry
      // Entries outside 0 to 3 answer the default row.
      {"0-128-129-130", 4, -1, -1, -1},  {"0-128-129-130", -1, 6, 6, 6},
      {nullptr, 4, -1, -1, -1},          {"0", INT_MIN, -1, -1, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.record ? c.record : "(absent)") + " entry " + std::to_string(c.k));
    fresh_store();
    if (c.record) seed_text(kRecord, c.record);
    clear_journal();
    EXPECT_EQ(find_new_dyvpn_record_index(c.k, c.default_row, symbol), c.index);
    EXPECT_EQ(find_new_dyvpn_record_next_index(c.k, c.default_row, symbol), c.next);
    EXPECT_TRUE(written().empty());
  }
  EXPECT_STREQ(symbol, "-");
  // Both read the record into 120 bytes with code 4.
  fresh_store();
  find_new_dyvpn_record_index(0, -1, symbol);
  EXPECT_EQ(reads(journal()), (std::vector<Read>{{kRecord, 120, 4}}));
}

TEST_F(IpsecRows, ListAppendBuildsWithinThirtyBytes) {
  const std::string at29 = std::string(25, '1') + "-";  // 26 characters, then "130" makes 29
  struct {
    const char *name;
    std::optional<std::string> record;
    int row, append;
    std::optional<std::string> after;  // nullopt: nothing written
  } cases[] = {
      {"empty, no append", std::nullopt, 0, 0, "0"},
      {"empty, append", std::nullopt, 129, 1, "129"},
      {"append", "0", 128, 1, "0-128"},
      {"no append", "0", 128, 0, std::nullopt},
      {"29 characters", std::string(25, '1'), 130, 1, at29 + "130"},
      {"30 characters", std::string(26, '1'), 130, 1, std::nullopt},
      {"negative row", "0", -1, 1, "0--1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    if (c.record) seed_text(kRecord, *c.record);
    clear_journal();
    EXPECT_EQ(save_dyvpn_list_record_rule(c.row, symbol, c.append), 0);
    if (c.after) EXPECT_EQ(written(), (std::vector<Write>{text_write(kRecord, *c.after)}));
    else EXPECT_TRUE(written().empty());
  }
}

TEST_F(IpsecRows, DynamicInstancesWrittenInOrderTakeRowsInOrder) {
  const int rows[] = {0, 128, 129, 130};
  std::string record;
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    clear_journal();
    EXPECT_EQ(set_int(devorvo_Tunneldy_DHGroup, 10 + k, {k}), 0);
    record += (k > 1 ? "-" : "") + std::to_string(rows[k - 1]);
    EXPECT_EQ(written(), raw(at(0x706600, rows[k - 1]), 10 + k) + text_write(kRecord, record) + applied());
  }
  EXPECT_EQ(item_text(kRecord), "0-128-129-130");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(get(devorvo_Tunneldy_DHGroup, {k}).value, 10 + k);
}

TEST_F(IpsecRows, MemberSelectorKeepsTheRowWithFloorOne) {
  EXPECT_EQ(current_row(), 1);
  struct {
    int set, stored;
  } cases[] = {{0, 1}, {-5, 1}, {INT_MIN, 1}, {7, 7}, {INT_MAX, INT_MAX}};
  for (const auto &c : cases) {
    EXPECT_EQ(set_int(devorvo_IPSec_Member, c.set), 0);
    EXPECT_EQ(current_row(), c.stored);
  }
  seed_int(slot(3), 5);
  clear_journal();
  get(devorvo_Tunnel_OperationMode, {3});
  EXPECT_EQ(current_row(), 5);
  EXPECT_TRUE(written().empty());
}

TEST_F(IpsecRows, VpnEnableStoresUnchangedThenApplies) {
  EXPECT_EQ(set_int(devorvo_vpn_en, 2), 0);
  EXPECT_EQ(written(), raw(0x70000f, 2) + applied());
  EXPECT_EQ(get(devorvo_vpn_en).value, 2);
}

}  // namespace
