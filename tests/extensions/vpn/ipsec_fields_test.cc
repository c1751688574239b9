// The IPsec tunnel fields: every field handler's item, form and writes on
// a static, a dynamic-VPN and a fixed row; the refusals; the scenario
// moves; the parse and enumeration tables; the definition orders.
#include <optional>
#include <string>
#include <vector>

#include "ipsec_test_util.h"

namespace {

using namespace ipsec_test;

// How an instance number finds its row: static instances through their slot, dynamic-VPN instances
// through the list of rows in the record, fixed ones by a rule that does not depend on the record.
enum class Fam { kStatic, kDynamic, kFixed };
// How a value is written and answered. kSecret is stored as a text but answered empty; kStrict and
// kLenient are the two address parsers; kEnum turns a text into a code.
enum class Kind { kInt, kText, kSecret, kStrict, kLenient, kEnum };
// What a static set on the dynamic-VPN row (slot 0) does.
enum class OnRowZero { kWrites, kStops, kRefused };

// One field handler and what a set and a get on it should do. The defaults fit a plain field with
// one item per row that can also be written on row 0, so the table spells out just the exceptions.
struct FieldCase {
  const char *name;
  tr_param_fn fn;
  Fam fam;
  std::uint32_t base;  // the item of row r is base + stride * r
  Kind kind;
  // Passed on to applied(), which supplies the writes expected at the end of a set.
  bool secondary = false;
  OnRowZero row_zero = OnRowZero::kWrites;
  const char *text = nullptr;  // enumerations: a text and its code
  int code = 0;
  // Applies to integers, addresses and enumerations. A text is read with code 4 whatever stands
  // here.
  int read_code = 1;
  // The length a get of a text asks for; the other kinds ask for 4 bytes.
  int size = 200;
  // 0 means one item shared by all rows, 10 is the row spacing of the extra subnet tables.
  unsigned stride = 1;
};

constexpr Fam S = Fam::kStatic, D = Fam::kDynamic, F = Fam::kFixed;
constexpr OnRowZero kStops = OnRowZero::kStops;

// Entry k of an extra subnet table, row r at table + 10 (r - 1) + (k - 1).
FieldCase extra(const char *name, tr_param_fn fn, std::uint32_t table, int k, Kind kind, bool secondary) {
  // The base is moved back by 10 so that base + 10 * r gives the documented place. LocalSubnet2 on
  // row 5 is 0x70A40A + 1 - 10 + 50 = 0x70A433. Row 0 would fall before the table, which is why
  // these fields refuse it.
  return {name, fn, S, table + static_cast<unsigned>(k - 1) - 10, kind, secondary, OnRowZero::kRefused,
          nullptr, 0, 1, 200, 10};
}

// The shared table behind the write, row 0 and refusal tests, so a handler added here is covered
// by the three of them. A field whose set writes more than one item, or moves the instance to
// another row, does not fit and belongs in kOtherHandlers.
std::vector<FieldCase> field_cases() {
  using K = Kind;
  // Static and dynamic handlers of the same field carry the same base, since they differ in how
  // the row is found and not in the item layout. An enumeration needs a text and its code, and the
  // text must be one the get answers in the same spelling, because it is compared both ways.
  std::vector<FieldCase> c = {
      {"Tunnel_en", devorvo_Tunnel_Tunnel_en, S, 0x700200, K::kInt},
      {"name", devorvo_Tunnel_name, S, 0x700100, K::kText},
      {"Interface", devorvo_Tunnel_Interface, S, 0x701000, K::kEnum, false, OnRowZero::kWrites, "WAN4", 3, 2},
      {"OperationMode", devorvo_Tunnel_OperationMode, S, 0x709e00, K::kInt},
      {"EProtocol", devorvo_Tunnel_EProtocol, S, 0x705100, K::kEnum, false, OnRowZero::kWrites, "ESP", 1},
      {"Keepalive_en", devorvo_Tunnel_Keepalive_en, S, 0x705900, K::kInt, true},
      {"KEEPALIVE_IP", devorvo_Tunnel_KEEPALIVE_IP, S, 0x705a00, K::kText, false, OnRowZero::kWrites, nullptr, 0, 1,
       36},
      {"KEEPALIVE_TIME", devorvo_Tunnel_KEEPALIVE_TIME, S, 0x705b00, K::kInt, true},
      {"dy Tunnel_en", devorvo_Tunneldy_Tunnel_en, D, 0x700200, K::kInt},
      {"dy name", devorvo_Tunneldy_name, D, 0x700100, K::kText},
      {"dy Interface", devorvo_Tunneldy_Interface, D, 0x701000, K::kEnum, false, OnRowZero::kWrites, "VLAN2", 32, 2},
      {"dy OperationMode", devorvo_Tunneldy_OperationMode, D, 0x709e00, K::kInt},
      {"dy EProtocol", devorvo_Tunneldy_EProtocol, D, 0x705100, K::kEnum, false, OnRowZero::kWrites, "AH", 0},
      // Subnets and gateway.
      {"dy LocalSubnet", devorvo_Tunneldy_LocalSubnet, D, 0x700400, K::kStrict},
      {"dy LocalNetmask", devorvo_Tunneldy_LocalNetmask, D, 0x700500, K::kLenient},
      {"LocalNetmask0", devorvo_Tunnel_LocalNetmask0, S, 0x700500, K::kLenient, false, kStops},
      {"RemoteSubnet", devorvo_Tunnel_RemoteSubnet, S, 0x700600, K::kLenient, false, kStops},
      {"RemoteNetmask", devorvo_Tunnel_RemoteNetmask, S, 0x700700, K::kLenient, false, kStops},
      {"RemoteGateway", devorvo_Tunnel_RemoteGateway, S, 0x700800, K::kText, false, kStops},
      {"FullTunnel", devorvo_Tunnel_FullTunnel, S, 0x709f00, K::kInt, true, kStops},
      extra("LocalSubnet1", devorvo_Tunnel_LocalSubnet1, 0x70A40A, 1, K::kLenient, false),
      extra("LocalSubnet2", devorvo_Tunnel_LocalSubnet2, 0x70A40A, 2, K::kLenient, false),
      extra("LocalSubnet3", devorvo_Tunnel_LocalSubnet3, 0x70A40A, 3, K::kLenient, false),
      extra("LocalSubnet4", devorvo_Tunnel_LocalSubnet4, 0x70A40A, 4, K::kLenient, false),
      extra("LocalNetmask1", devorvo_Tunnel_LocalNetmask1, 0x70A60A, 1, K::kInt, true),
      extra("LocalNetmask2", devorvo_Tunnel_LocalNetmask2, 0x70A60A, 2, K::kInt, true),
      extra("LocalNetmask3", devorvo_Tunnel_LocalNetmask3, 0x70A60A, 3, K::kInt, true),
      extra("LocalNetmask4", devorvo_Tunnel_LocalNetmask4, 0x70A60A, 4, K::kInt, true),
      extra("RemoteSubnet1", devorvo_Tunnel_RemoteSubnet1, 0x70A80A, 1, K::kLenient, false),
      extra("RemoteSubnet2", devorvo_Tunnel_RemoteSubnet2, 0x70A80A, 2, K::kLenient, false),
      extra("RemoteSubnet3", devorvo_Tunnel_RemoteSubnet3, 0x70A80A, 3, K::kLenient, false),
      extra("RemoteSubnet4", devorvo_Tunnel_RemoteSubnet4, 0x70A80A, 4, K::kLenient, false),
      extra("RemoteNetmask1", devorvo_Tunnel_RemoteNetmask1, 0x70AA0A, 1, K::kInt, true),
      extra("RemoteNetmask2", devorvo_Tunnel_RemoteNetmask2, 0x70AA0A, 2, K::kInt, true),
      extra("RemoteNetmask3", devorvo_Tunnel_RemoteNetmask3, 0x70AA0A, 3, K::kInt, true),
      extra("RemoteNetmask4", devorvo_Tunnel_RemoteNetmask4, 0x70AA0A, 4, K::kInt, true),
      // Key exchange.
      {"KeyMethod", devorvo_Tunnel_KeyMethod, S, 0x700300, K::kInt, true},
      {"KeyManagement", devorvo_Tunnel_KeyManagement, S, 0x705300, K::kSecret},
      {"LocalIDType", devorvo_Tunnel_LocalIDType, S, 0x705700, K::kInt},
      {"LocalID", devorvo_Tunnel_LocalID, S, 0x705800, K::kText},
      {"RemoteIDType", devorvo_Tunnel_RemoteIDType, S, 0x705600, K::kInt},
      {"RemoteID", devorvo_Tunnel_RemoteID, S, 0x705500, K::kText},
      {"IKEVersion", devorvo_Tunnel_IKEVersion, S, 0x70ae00, K::kEnum, false, kStops, "v2", 1},
      {"NegoMode", devorvo_Tunnel_NegoMode, S, 0x705200, K::kEnum, false, OnRowZero::kWrites, "Aggressive Mode", 1},
      {"XAuth", devorvo_Tunnel_XAuth, S, 0x705c00, K::kEnum, false, OnRowZero::kWrites, "Server", 1},
      {"Account", devorvo_Tunnel_Account, S, 0x702000, K::kText, false, OnRowZero::kWrites, nullptr, 0, 1, 200, 0},
      {"Password", devorvo_Tunnel_Password, S, 0x703000, K::kSecret, false, OnRowZero::kWrites, nullptr, 0, 1, 200, 0},
      {"xAccount", devorvo_Tunnel_xAccount, S, 0x705d00, K::kText, false, kStops},
      {"xPassword", devorvo_Tunnel_xPassword, S, 0x705e00, K::kSecret, false, kStops},
      {"DPDEnable", devorvo_Tunnel_DPDEnable, S, 0x704d00, K::kInt},
      {"Timeout", devorvo_Tunnel_Timeout, S, 0x705000, K::kInt},
      {"Delay", devorvo_Tunnel_Delay, S, 0x704f00, K::kInt},
      {"dy KeyMethod", devorvo_Tunneldy_KeyMethod, D, 0x700300, K::kInt, true},
      {"dy KeyManagement", devorvo_Tunneldy_KeyManagement, D, 0x705300, K::kSecret},
      {"dy LocalIDType", devorvo_Tunneldy_LocalIDType, D, 0x705700, K::kInt},
      {"dy LocalID", devorvo_Tunneldy_LocalID, D, 0x705800, K::kText},
      {"dy RemoteIDType", devorvo_Tunneldy_RemoteIDType, D, 0x705600, K::kInt},
      {"dy RemoteID", devorvo_Tunneldy_RemoteID, D, 0x705500, K::kText},
      {"dy NegoMode", devorvo_Tunneldy_NegoMode, D, 0x705200, K::kEnum, false, OnRowZero::kWrites, "Main Mode", 0},
      {"dy XAuth", devorvo_Tunneldy_XAuth, D, 0x705c00, K::kEnum, false, OnRowZero::kWrites, "Server", 1},
      {"dy Account", devorvo_Tunneldy_Account, D, 0x702000, K::kText, false, OnRowZero::kWrites, nullptr, 0, 1, 200, 0},
      {"dy Password", devorvo_Tunneldy_Password, D, 0x703000, K::kSecret, false, OnRowZero::kWrites, nullptr, 0, 1, 200,
       0},
      {"dy DPDEnable", devorvo_Tunneldy_DPDEnable, D, 0x704d00, K::kInt},
      {"dy Timeout", devorvo_Tunneldy_Timeout, D, 0x705000, K::kInt},
      {"dy Delay", devorvo_Tunneldy_Delay, D, 0x704f00, K::kInt},
      // Proposals.
      {"PKeyLifeTime", devorvo_Tunnel_PKeyLifeTime, S, 0x706000, K::kText},
      {"Encryption", devorvo_Tunnel_Encryption, S, 0x706400, K::kEnum, false, OnRowZero::kWrites, "AES-256", 5},
      {"Authentication", devorvo_Tunnel_Authentication, S, 0x706500, K::kInt},
      {"DHGroup", devorvo_Tunnel_DHGroup, S, 0x706600, K::kInt},
      {"Phase2KeyLifeTime", devorvo_Tunnel_Phase2KeyLifeTime, S, 0x707300, K::kText},
      {"dy PKeyLifeTime", devorvo_Tunneldy_PKeyLifeTime, D, 0x706000, K::kText},
      {"dy Encryption", devorvo_Tunneldy_Encryption, D, 0x706400, K::kEnum, false, OnRowZero::kWrites, "3DES", 2},
      {"dy Authentication", devorvo_Tunneldy_Authentication, D, 0x706500, K::kInt},
      {"dy DHGroup", devorvo_Tunneldy_DHGroup, D, 0x706600, K::kInt},
      {"dy Phase2KeyLifeTime", devorvo_Tunneldy_Phase2KeyLifeTime, D, 0x707300, K::kText},
      {"ipsec Encryption", devorvo_ipsec_Encryption, S, 0x707700, K::kEnum, false, OnRowZero::kWrites, "None", 0},
      {"ipsec Authentication", devorvo_ipsec_Authentication, S, 0x707800, K::kInt},
      {"ipsec PFSGroup", devorvo_ipsec_PFSGroup, S, 0x705400, K::kInt},
      {"ipsecdy Encryption", devorvo_ipsecdy_Encryption, F, 0x707700, K::kEnum, false, OnRowZero::kWrites, "AES-auto",
       7},
      {"ipsecdy Authentication", devorvo_ipsecdy_Authentication, F, 0x707800, K::kInt},
      {"ipsecdy PFSGroup", devorvo_ipsecdy_PFSGroup, F, 0x705400, K::kInt},
  };
  return c;
}

// Handlers outside the table, for the refusals: name, handler, family.
struct Handler {
  const char *name;
  tr_param_fn fn;
  Fam fam;
};
// These handlers have tests of their own for what they write, among them the scenario moves, the
// definition switches and the handlers fixed to row 0. They are listed so that the refusal test
// reaches them too.
const Handler kOtherHandlers[] = {
    {"Tunnel_st", devorvo_Tunnel_Tunnel_st, S},
    {"TunnelScenario", devorvo_Tunnel_TunnelScenario, S},
    {"Tunneln TunnelScenario", devorvo_Tunneln_TunnelScenario, S},
    {"LocalSubnet", devorvo_Tunnel_LocalSubnet, S},
    {"LocalNetmask", devorvo_Tunnel_LocalNetmask, S},
    {"LocalSubnet0", devorvo_Tunnel_LocalSubnet0, S},
    {"DefinitionEnable", devorvo_Tunnel_DefinitionEnable, S},
    {"ipsec Definition", devorvo_ipsec_Definition, S},
    {"dy DefinitionEnable", devorvo_Tunneldy_DefinitionEnable, D},
    {"ipsecdy Definition", devorvo_ipsecdy_Definition, F},
};

// Static instance 2 on row 5; dynamic-VPN instance 3 on row 129 by the
// record and by the fixed rule.
constexpr int kStaticInstance = 2, kStaticRow = 5, kDynamicInstance = 3, kDynamicRow = 129;
// A row that none of the instances in the refusal test leads to. If it is still the current row
// after a call, the call did not select one.
constexpr int kUntouchedRowMark = 77;

// set_value and expect_answer belong together: the second compares against the constants the first
// stores, so it has to follow a set on the same instance and item.
class IpsecFields : public IpsecDevice {
 protected:
  // Rewrites N, the slot and the record, so that cases can follow one another.
  void bind_rows() {
    // The third entry of the record is 129, which is how dynamic instance 3 reaches row 129.
    // Static instance 2 gets row 5 through its slot.
    seed({9, {{kStaticInstance, kStaticRow}}, "0-128-129"});
  }
  // Sets the case's value on the instance; returns the item write.
  Write set_value(const FieldCase &c, int instance, std::uint32_t item) {
    // Returns the field's own write alone; the caller puts the binding before it and the closing
    // writes after it. The address is one both parsers accept unchanged.
    switch (c.kind) {
      case Kind::kInt: EXPECT_EQ(set_int(c.fn, 40, {instance}), 0); return raw(item, 40);
      case Kind::kText:
      case Kind::kSecret: EXPECT_EQ(set_text(c.fn, "text-value", {instance}), 0); return text_write(item, "text-value");
      case Kind::kStrict:
      case Kind::kLenient: EXPECT_EQ(set_text(c.fn, "10.1.2.3", {instance}), 0); return address(item, {10, 1, 2, 3});
      case Kind::kEnum: EXPECT_EQ(set_text(c.fn, c.text, {instance}), 0); return raw(item, c.code);
    }
    // Each Kind returns from its case, so no row of the table gets here.
    return {};
  }
  void expect_answer(const FieldCase &c, int instance, std::uint32_t item) {
    // Drops the traffic of the set, so that the reads and the absence of writes checked below
    // belong to the get.
    clear_journal();
    auto a = get(c.fn, {instance});
    EXPECT_EQ(a.rc, 0);
    switch (c.kind) {
      case Kind::kInt: EXPECT_EQ(a.value, 40); break;
      case Kind::kText: EXPECT_EQ(a.text, "text-value"); break;
      case Kind::kSecret: EXPECT_EQ(a.text, ""); break;
      case Kind::kStrict:
      case Kind::kLenient: EXPECT_EQ(a.text, "10.1.2.3"); break;
      case Kind::kEnum: EXPECT_EQ(a.text, c.text); break;
    }
    // Left out for secrets, whose empty answer is all that is checked here.
    if (c.kind != Kind::kSecret) {
      auto r = reads(journal());
      // Must stop the helper, since back() on an empty list is undefined.
      ASSERT_FALSE(r.empty());
      int len = c.kind == Kind::kText ? c.size : 4;
      int code = c.kind == Kind::kText ? 4 : c.read_code;
      // Just the last read is compared. Reads that come before it, such as those that find the
      // row, are not part of the field's contract.
      EXPECT_EQ(r.back(), (Read{item, len, code}));
    }
    EXPECT_TRUE(written().empty());
  }
};

TEST_F(IpsecFields, EveryFieldWritesItsItemOnItsRow) {
  for (const auto &c : field_cases()) {
    SCOPED_TRACE(c.name);
    // Binds again for each case, because the sets of the case before wrote to the same store.
    bind_rows();
    bool dynamic = c.fam != Fam::kStatic;
    int instance = dynamic ? kDynamicInstance : kStaticInstance;
    int row = dynamic ? kDynamicRow : kStaticRow;
    // For the name this gives 0x700105 on static row 5 and 0x700181 on dynamic row 129. For
    // Account the stride is 0, so both trees reach 0x702000.
    std::uint32_t item = c.base + c.stride * static_cast<unsigned>(row);
    Write w = set_value(c, instance, item);
    // A static set writes its binding again although the instance is already bound. A dynamic set
    // on a row already in the record writes the field without one.
    std::vector<Write> want = dynamic ? std::vector<Write>{w} : binding(instance, row) + w;
    EXPECT_EQ(written(), want + applied(c.secondary));
    EXPECT_EQ(current_row(), row);
    expect_answer(c, instance, item);
  }
}

// Static instance 1 is bound to row 0 here, the row of the dynamic VPN. Depending on the field, a
// set then works as usual, succeeds without writing, or fails; the table's row_zero says which.
TEST_F(IpsecFields, StaticFieldsOnTheDynamicVpnRow) {
  for (const auto &c : field_cases()) {
    if (c.fam != Fam::kStatic) continue;
    SCOPED_TRACE(c.name);
    seed({9, {{1, 0}}});
    std::uint32_t item = c.base;  // row 0
    switch (c.row_zero) {
      case OnRowZero::kWrites: {
        Write w = set_value(c, 1, item);
        EXPECT_EQ(written(), binding(1, 0) + w + applied(c.secondary));
        expect_answer(c, 1, item);
        break;
      }
      case OnRowZero::kStops: {
        // set_value still expects return code 0, so the caller of such a set is not told that
        // nothing was stored. Even the binding is left out.
        set_value(c, 1, item);
        EXPECT_TRUE(written().empty());
        clear_journal();
        auto a = get(c.fn, {1});  // a get still reads row 0
        EXPECT_EQ(a.rc, 0);
        if (c.kind != Kind::kSecret) {
          // The get is not stopped: its last read is the item of row 0. Secrets are excluded, as
          // in expect_answer.
          EXPECT_EQ(reads(journal()).back().csid, item);
        }
        break;
      }
      case OnRowZero::kRefused: {
        // Unlike the fields that stop quietly, these answer -1, on the get below as well. The
        // extra subnet fields are integers or lenient addresses, so two forms of set are enough.
        EXPECT_EQ(c.kind == Kind::kInt ? set_int(c.fn, 40, {1}) : set_text(c.fn, "10.1.2.3", {1}), -1);
        EXPECT_TRUE(written().empty());
        auto a = get(c.fn, {1});
        EXPECT_EQ(a.rc, -1);
        EXPECT_TRUE(a.untouched);
        break;
      }
    }
  }
}

TEST_F(IpsecFields, InstancesOutsideTheirTablesAreRefused) {
  // Puts the two lists together, so that the handlers with tests of their own are held to the same
  // refusals as the plain fields.
  std::vector<Handler> all(std::begin(kOtherHandlers), std::end(kOtherHandlers));
  for (const auto &c : field_cases()) all.push_back({c.name, c.fn, c.fam});
  seed({9, {{1, 1}, {2, 64}}, "0-128-129-130-131"});
  // Instances 64 and 0 are out of range, yet their slots are given a valid row. A handler that
  // skipped the range check would find row 2 and succeed, and the test would notice.
  seed_int(slot(64), 2);
  seed_int(slot(0), 2);
  clear_journal();
  for (const auto &h : all) {
    // For static handlers 0, -1 and 64 fail as instance numbers, while 2 is a good number bound to
    // row 64, beyond the table. For the others 5 is refused although the record has a fifth entry.
    std::vector<int> instances = h.fam == Fam::kStatic ? std::vector<int>{0, -1, 64, 2} : std::vector<int>{0, -1, 5};
    for (int instance : instances) {
      SCOPED_TRACE(std::string(h.name) + " instance " + std::to_string(instance));
      set_current_row(kUntouchedRowMark);
      // Both forms of set are tried on each handler, whatever its type. "Host to Host" is a valid
      // scenario, so a scenario handler has to refuse because of the instance and not because of
      // the text.
      EXPECT_EQ(set_int(h.fn, 3, {instance}), -1);
      EXPECT_EQ(set_text(h.fn, "Host to Host", {instance}), -1);
      auto a = get(h.fn, {instance});
      // Row 0's items from the static tree read no slot on a get.
      bool reads_no_slot = instance == 2 && (h.fn == devorvo_Tunnel_LocalSubnet || h.fn == devorvo_Tunnel_LocalNetmask);
      // The two exempt gets do not look up the instance's slot, so the bad row 64 behind instance
      // 2 cannot stop them. Their sets are still refused above.
      if (!reads_no_slot) {
        EXPECT_EQ(a.rc, -1);
        EXPECT_TRUE(a.untouched);
        EXPECT_EQ(current_row(), kUntouchedRowMark);
      }
      EXPECT_TRUE(written().empty());
    }
  }
}

// The status is derived from the enable item and has none of its own. The stored value 1 reads as
// enabled, 2 does not. A set returns 0 and writes nothing, and on an unbound instance it must not
// bind a row as a side effect.
TEST_F(IpsecFields, StatusAnswersTheEnableAndIgnoresSets) {
  seed({3, {{1, 2}}});
  struct {
    std::optional<int> stored;
    const char *answer;
  } cases[] = {{1, "Enabled"}, {0, "Disabled"}, {2, "Disabled"}, {std::nullopt, "Disabled"}};
  for (const auto &c : cases) {
    if (c.stored) seed_int(at(kEnable, 2), *c.stored);
    EXPECT_EQ(get(devorvo_Tunnel_Tunnel_st, {1}).text, c.answer);
  }
  clear_journal();
  EXPECT_EQ(set_text(devorvo_Tunnel_Tunnel_st, "Enabled", {1}), 0);
  EXPECT_EQ(set_text(devorvo_Tunnel_Tunnel_st, "Enabled", {4}), 0);  // unbound: still no binding
  EXPECT_TRUE(written().empty());
}

// A text outside the table keeps the stored code; the rest of the set runs.
TEST_F(IpsecFields, InterfaceProtocolAndEncryptionTexts) {
  // The row is added to these bases, so at(kInterface, 5) is 0x701005. Row 0 exists, so nothing is
  // subtracted as it is for the GRE tunnels.
  constexpr std::uint32_t kInterface = 0x701000, kProtocol = 0x705100, kPhase1 = 0x706400, kPhase2 = 0x707700;
  // Decides the instance and the row for both tables below. A dynamic handler added to either
  // table has to be added here too, or its case would seed row 5 and call instance 2.
  auto is_dynamic = [](tr_param_fn fn) {
    return fn == devorvo_Tunneldy_Interface || fn == devorvo_Tunneldy_EProtocol || fn == devorvo_Tunneldy_Encryption ||
           fn == devorvo_ipsecdy_Encryption;
  };
  struct {
    const char *name;
    tr_param_fn fn;
    std::uint32_t item;
    const char *text;
    std::optional<int> code;  // nullopt: no field write
  } sets[] = {
      {"static WAN1", devorvo_Tunnel_Interface, kInterface, "WAN1", 0},
      {"static WAN4", devorvo_Tunnel_Interface, kInterface, "WAN4", 3},
      {"static LAN", devorvo_Tunnel_Interface, kInterface, "LAN", std::nullopt},
      {"static wan1", devorvo_Tunnel_Interface, kInterface, "wan1", std::nullopt},
      {"dynamic LAN", devorvo_Tunneldy_Interface, kInterface, "LAN", 30},
      {"dynamic VLAN3", devorvo_Tunneldy_Interface, kInterface, "VLAN3", 33},
      {"dynamic VLAN4", devorvo_Tunneldy_Interface, kInterface, "VLAN4", std::nullopt},
      {"esp", devorvo_Tunnel_EProtocol, kProtocol, "esp", 1},
      {"ah", devorvo_Tunneldy_EProtocol, kProtocol, "ah", 0},
      {"Esp", devorvo_Tunnel_EProtocol, kProtocol, "Esp", std::nullopt},
      {"phase 1 AES-auto", devorvo_Tunnel_Encryption, kPhase1, "AES-auto", 7},
      {"phase 1 DES", devorvo_Tunneldy_Encryption, kPhase1, "DES", 1},
      {"phase 1 None", devorvo_Tunnel_Encryption, kPhase1, "None", std::nullopt},
      {"phase 2 AES-auto", devorvo_ipsec_Encryption, kPhase2, "AES-auto", 7},
      {"phase 2 None", devorvo_ipsecdy_Encryption, kPhase2, "None", 0},
      {"phase 2 aes-128", devorvo_ipsec_Encryption, kPhase2, "aes-128", std::nullopt},
  };
  for (const auto &c : sets) {
    SCOPED_TRACE(c.name);
    bind_rows();
    bool dynamic = is_dynamic(c.fn);
    int instance = dynamic ? kDynamicInstance : kStaticInstance;
    int row = dynamic ? kDynamicRow : kStaticRow;
    // 99 is a code that none of the texts produce, so finding it afterwards proves that the field
    // was left alone.
    seed_int(at(c.item, row), 99);
    clear_journal();
    EXPECT_EQ(set_text(c.fn, c.text, {instance}), 0);
    // Even when the text is unknown, a static set writes its binding and the closing writes
    // follow. Just the field write is missing.
    std::vector<Write> want = dynamic ? std::vector<Write>{} : binding(instance, row);
    if (c.code) want.push_back(raw(at(c.item, row), *c.code));
    EXPECT_EQ(written(), want + applied());
    EXPECT_EQ(item_int(at(c.item, row)), c.code.value_or(99));
  }

  // Codes without a word of their own end in three ways. The interface answers WAN1 for 5, 32 or
  // 34 where the tree does not know them, and the empty text for -1. Protocol and encryption leave
  // the caller's value untouched. Code 32 is VLAN2 in the dynamic tree but WAN1 in the static one.
  struct {
    const char *name;
    tr_param_fn fn;
    std::uint32_t item;
    std::optional<int> stored;  // nullopt: absent
    const char *answer;         // nullptr: the value untouched
  } gets[] = {
      {"static 3", devorvo_Tunnel_Interface, kInterface, 3, "WAN4"},
      {"static 5", devorvo_Tunnel_Interface, kInterface, 5, "WAN1"},
      {"static 32", devorvo_Tunnel_Interface, kInterface, 32, "WAN1"},
      {"static -1", devorvo_Tunnel_Interface, kInterface, -1, ""},
      {"static absent", devorvo_Tunnel_Interface, kInterface, std::nullopt, ""},
      {"dynamic 32", devorvo_Tunneldy_Interface, kInterface, 32, "VLAN2"},
      {"dynamic 30", devorvo_Tunneldy_Interface, kInterface, 30, "LAN"},
      {"dynamic 34", devorvo_Tunneldy_Interface, kInterface, 34, "WAN1"},
      {"protocol 0", devorvo_Tunnel_EProtocol, kProtocol, 0, "AH"},
      {"protocol 1", devorvo_Tunneldy_EProtocol, kProtocol, 1, "ESP"},
      {"protocol 2", devorvo_Tunnel_EProtocol, kProtocol, 2, nullptr},
      {"phase 1 code 5", devorvo_Tunnel_Encryption, kPhase1, 5, "AES-256"},
      {"phase 1 code 0", devorvo_Tunnel_Encryption, kPhase1, 0, nullptr},
      {"phase 1 code 6", devorvo_Tunneldy_Encryption, kPhase1, 6, nullptr},
      {"phase 2 code 0", devorvo_ipsec_Encryption, kPhase2, 0, "None"},
      {"phase 2 code 7", devorvo_ipsecdy_Encryption, kPhase2, 7, "AES-auto"},
      {"phase 2 code 6", devorvo_ipsec_Encryption, kPhase2, 6, nullptr},
  };
  for (const auto &c : gets) {
    SCOPED_TRACE(c.name);
    bind_rows();
    bool dynamic = is_dynamic(c.fn);
    int row = dynamic ? kDynamicRow : kStaticRow;
    if (c.stored) seed_int(at(c.item, row), *c.stored);
    auto a = get(c.fn, {dynamic ? kDynamicInstance : kStaticInstance});
    EXPECT_EQ(a.rc, 0);
    // The empty text and an untouched value are told apart: an empty answer overwrites what the
    // caller had, an untouched one does not.
    if (c.answer) EXPECT_EQ(a.text, c.answer);
    else EXPECT_TRUE(a.untouched);
  }
}

// A text outside these tables stores 0.
TEST_F(IpsecFields, KeyExchangeEnumerations) {
  constexpr std::uint32_t kIke = 0x70ae00, kNego = 0x705200, kXauth = 0x705c00;
  struct {
    tr_param_fn fn;
    std::uint32_t item;
    const char *text;
    int code;
    const char *answer;
  } sets[] = {
      {devorvo_Tunnel_IKEVersion, kIke, "v1", 0, "v1"},
      {devorvo_Tunnel_IKEVersion, kIke, "v2", 1, "v2"},
      {devorvo_Tunnel_IKEVersion, kIke, "v3", 0, "v1"},
      {devorvo_Tunnel_NegoMode, kNego, "Aggressive Mode", 1, "Aggressive Mode"},
      {devorvo_Tunnel_NegoMode, kNego, "aggressive mode", 0, "Main Mode"},
      {devorvo_Tunnel_XAuth, kXauth, "Client", 2, "Client"},
      {devorvo_Tunnel_XAuth, kXauth, "client", 0, "None"},
  };
  for (const auto &c : sets) {
    SCOPED_TRACE(c.text);
    bind_rows();
    // Starts from 9, so a stored 0 has to come from the set and cannot be a leftover. "v3" thus
    // turns into 0 and is answered as "v1", where the encryption fields would have kept the old
    // code.
    seed_int(at(c.item, kStaticRow), 9);
    EXPECT_EQ(set_text(c.fn, c.text, {kStaticInstance}), 0);
    EXPECT_EQ(item_int(at(c.item, kStaticRow)), c.code);
    EXPECT_EQ(get(c.fn, {kStaticInstance}).text, c.answer);
  }
  // The get side is not uniform: the IKE version answers the empty text for 5 and -1, while the
  // negotiation mode falls back to "Main Mode" for 7 and XAuth to "None" for 3.
  struct {
    tr_param_fn fn;
    std::uint32_t item;
    int stored;
    const char *answer;
  } gets[] = {
      {devorvo_Tunnel_IKEVersion, kIke, 5, ""},          {devorvo_Tunnel_IKEVersion, kIke, -1, ""},
      {devorvo_Tunnel_NegoMode, kNego, 7, "Main Mode"},   {devorvo_Tunneldy_NegoMode, kNego, 1, "Aggressive Mode"},
      {devorvo_Tunnel_XAuth, kXauth, 3, "None"},          {devorvo_Tunneldy_XAuth, kXauth, 2, "Client"},
  };
  for (const auto &c : gets) {
    SCOPED_TRACE(c.stored);
    bind_rows();
    // These two are the dynamic handlers of this table. They need row 129 and instance 3; the rest
    // use row 5 and instance 2.
    bool dynamic = c.fn == devorvo_Tunneldy_NegoMode || c.fn == devorvo_Tunneldy_XAuth;
    seed_int(at(c.item, dynamic ? kDynamicRow : kStaticRow), c.stored);
    EXPECT_EQ(get(c.fn, {dynamic ? kDynamicInstance : kStaticInstance}).text, c.answer);
  }
}

// An XAuth client needs a static row; the IKE version and the XAuth
// account and password are kept off the dynamic-VPN row.
TEST_F(IpsecFields, XauthClientAndIkeVersionGuards) {
  constexpr std::uint32_t kXauth = 0x705c00, kIke = 0x70ae00;
  // Static instance 1 holds row 0 and instance 2 row 3. The record lists row 0 alone, so dynamic
  // instance 1 means row 0 as well.
  seed({9, {{1, 0}, {2, 3}}, "0"});
  set_text(devorvo_Tunnel_XAuth, "Client", {1});
  // The guard comes before the binding: a client on row 0 leaves no write behind.
  EXPECT_TRUE(written().empty());
  set_text(devorvo_Tunnel_XAuth, "Server", {1});
  EXPECT_EQ(written(), binding(1, 0) + raw(kXauth, 1) + applied());
  clear_journal();
  // An unknown text still passes the guard and stores 0, so it switches XAuth off instead of being
  // ignored.
  set_text(devorvo_Tunnel_XAuth, "Bogus", {1});
  EXPECT_EQ(written(), binding(1, 0) + raw(kXauth, 0) + applied());
  clear_journal();
  set_text(devorvo_Tunnel_XAuth, "Client", {2});
  EXPECT_EQ(written(), binding(2, 3) + raw(at(kXauth, 3), 2) + applied());

  // A client is not stored through the dynamic tree. Instances 1 and 2 return 0 without a write,
  // while 5 lies outside the range and returns -1.
  for (int k : {1, 2, 5}) {
    clear_journal();
    EXPECT_EQ(set_text(devorvo_Tunneldy_XAuth, "Client", {k}), k == 5 ? -1 : 0);
    EXPECT_TRUE(written().empty());
  }
  clear_journal();
  set_text(devorvo_Tunneldy_XAuth, "Server", {1});
  // "Server" is allowed on the dynamic row: code 1 goes to the item of row 0, with no binding
  // write.
  EXPECT_EQ(written(), raw(kXauth, 1) + applied());

  clear_journal();
  EXPECT_EQ(set_text(devorvo_Tunnel_IKEVersion, "v2", {1}), 0);
  // Return code 0 and no write: this version set stops quietly on row 0.
  EXPECT_TRUE(written().empty());
  // Unbound: bound to the free row (1; rows 0 and 3 are held).
  EXPECT_EQ(set_text(devorvo_Tunnel_IKEVersion, "v2", {4}), 0);
  EXPECT_EQ(written(), binding(4, 1) + raw(at(kIke, 1), 1) + applied());
}

// The account and its password are one item each for the whole device, so a set through either
// tree changes what the other answers. xAccount and xPassword are kept per row instead.
TEST_F(IpsecFields, AccountIsOneItemAndSecretsAnswerEmpty) {
  seed({9, {{1, 4}}, "0-128"});
  set_text(devorvo_Tunnel_Account, "vpnuser", {1});
  EXPECT_EQ(get(devorvo_Tunneldy_Account, {2}).text, "vpnuser");
  clear_journal();
  set_text(devorvo_Tunneldy_Account, "other", {2});
  // No row is added to 0x702000, although dynamic instance 2 works on row 128.
  EXPECT_EQ(written(), text_write(0x702000, "other") + applied());
  EXPECT_EQ(get(devorvo_Tunnel_Account, {1}).text, "other");

  const std::pair<tr_param_fn, int> secrets[] = {
      {devorvo_Tunnel_Password, 1},      {devorvo_Tunneldy_Password, 2},      {devorvo_Tunnel_xPassword, 1},
      {devorvo_Tunnel_KeyManagement, 1}, {devorvo_Tunneldy_KeyManagement, 2},
  };
  // The two shared password handlers write the same item. The others land on their own rows:
  // xPassword on row 4 and the dynamic key on row 128, which is item 0x705380.
  for (const auto &[fn, instance] : secrets) {
    set_text(fn, "s3cret", {instance});
    EXPECT_EQ(get(fn, {instance}).text, "");
  }
  // Read straight from the store, to show that the secrets were kept although the gets answered
  // empty.
  EXPECT_EQ(item_text(0x703000), "s3cret");
  EXPECT_EQ(item_text(at(0x705e00, 4)), "s3cret");
  EXPECT_EQ(item_text(at(0x705300, 128)), "s3cret");
}

TEST_F(IpsecFields, TextsAreCutToTheirItems) {
  seed({9, {{1, 2}}});
  struct {
    tr_param_fn fn;
    std::uint32_t item;
    std::size_t given, kept;
  } cases[] = {
      {devorvo_Tunnel_name, 0x700100, 250, 199},        {devorvo_Tunnel_name, 0x700100, 0, 0},
      {devorvo_Tunnel_RemoteGateway, 0x700800, 199, 199}, {devorvo_Tunnel_KEEPALIVE_IP, 0x705a00, 50, 35},
      {devorvo_Tunnel_LocalID, 0x705800, 4095, 199},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.given);
    set_text(c.fn, std::string(c.given, 'n'), {1});
    // One byte more than the text, for the closing zero. The empty text is therefore stored as a
    // single byte and not as an empty item. 199 characters just fit in 200 bytes, 250 are cut, and
    // KEEPALIVE_IP keeps 35 of its 36.
    EXPECT_EQ(item_bytes(at(c.item, 2)).size(), c.kept + 1);
    EXPECT_EQ(get(c.fn, {1}).text, std::string(c.kept, 'n'));
  }
}

// Strict: a dotted quad or 0.0.0.0. Lenient: up to 19 characters, pieces
// cut to eight bits, missing pieces 0.
TEST_F(IpsecFields, AddressParsers) {
  seed({9, {{1, 2}}});
  struct {
    const char *text;
    const char *strict, *lenient;
  } cases[] = {
      {"10.1.2.3", "10.1.2.3", "10.1.2.3"},     {"10.1", "0.0.0.0", "10.1.0.0"},
      {"", "0.0.0.0", "0.0.0.0"},               {"...", "0.0.0.0", "0.0.0.0"},
      {"300.1.2.3", "0.0.0.0", "44.1.2.3"},     {"-1.2.3.4", "0.0.0.0", "255.2.3.4"},
      {"1..2.3", "0.0.0.0", "1.2.3.0"},         {"a.b.c.d", "0.0.0.0", "0.0.0.0"},
      {"1.2.3.4.5", "0.0.0.0", "1.2.3.4"},      {"192.168.1.1 ", "0.0.0.0", "192.168.1.1"},
      {"                10.1", "0.0.0.0", "10.0.0.0"},  // cut after 19 characters
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // LocalSubnet0 and the dynamic LocalSubnet are strict; RemoteSubnet and the dynamic
    // LocalNetmask are lenient. The four stay separate because the parser goes with the handler
    // and not with the tree.
    set_text(devorvo_Tunnel_LocalSubnet0, c.text, {1});
    EXPECT_EQ(get(devorvo_Tunnel_LocalSubnet0, {1}).text, c.strict);
    set_text(devorvo_Tunnel_RemoteSubnet, c.text, {1});
    EXPECT_EQ(get(devorvo_Tunnel_RemoteSubnet, {1}).text, c.lenient);
    set_text(devorvo_Tunneldy_LocalSubnet, c.text, {1});
    EXPECT_EQ(get(devorvo_Tunneldy_LocalSubnet, {1}).text, c.strict);
    set_text(devorvo_Tunneldy_LocalNetmask, c.text, {1});
    EXPECT_EQ(get(devorvo_Tunneldy_LocalNetmask, {1}).text, c.lenient);
  }
}

TEST_F(IpsecFields, ExtraSubnetsHoldRowsOneToFiftyOne) {
  // The tables start 0x200 = 512 items apart and a row takes 10. Row 51 uses offsets 500 to 503.
  // Row 52 would use 510 to 513 and so run into the next table, which sets the limit of 51.
  constexpr std::uint32_t kLocalSubnet = 0x70A40A, kLocalNetmask = 0x70A60A;
  seed({63, {{1, 3}, {2, 51}, {3, 52}, {4, 63}}});
  set_text(devorvo_Tunnel_LocalSubnet2, "10.1.2.3", {1});
  // Instance 1 is on row 3, which gives 10 * (3 - 1) = 20, and the second entry adds 1. The
  // address is stored as four bytes in the order they are written.
  EXPECT_EQ(item_bytes(kLocalSubnet + 20 + 1), (std::vector<std::uint8_t>{10, 1, 2, 3}));
  clear_journal();
  EXPECT_EQ(set_int(devorvo_Tunnel_LocalNetmask4, 24, {2}), 0);
  // Row 51 is the last one accepted: 10 * (51 - 1) = 500, and the fourth entry adds 3.
  EXPECT_EQ(written(), binding(2, 51) + raw(kLocalNetmask + 500 + 3, 24) + applied(true));
  // Rows 52 and 63 are valid rows of the tunnel table itself, so the limit belongs to these fields
  // and not to the binding.
  for (int instance : {3, 4}) {
    clear_journal();
    EXPECT_EQ(set_int(devorvo_Tunnel_LocalNetmask1, 24, {instance}), -1);
    EXPECT_EQ(get(devorvo_Tunnel_LocalNetmask1, {instance}).rc, -1);
    EXPECT_TRUE(written().empty());
  }
  // Row 52's local subnet 3 would be row 1's local netmask 1.
  EXPECT_FALSE(has_item(kLocalNetmask));
  // An unbound instance offered row 52 is refused too.
  fresh_store();
  Table t{60};
  // Instances 1 to 51 take rows 1 to 51, which leaves 52 as the lowest free row for instance 60.
  for (int i = 1; i <= 51; ++i) t.slots.push_back({i, i});
  seed(t);
  EXPECT_EQ(set_int(devorvo_Tunnel_LocalNetmask3, 24, {60}), -1);
  // The refusal must come before the binding is written, or instance 60 would stay bound to a row
  // by a call that failed.
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(set_int(devorvo_Tunnel_FullTunnel, 1, {60}), 0);  // other fields have row 52
  EXPECT_EQ(item_int(at(0x709f00, 52)), 1);
}

TEST_F(IpsecFields, DefinitionSwitchOrders) {
  // Each definition is a pair of items per row. A set stores the given value in the first and 1 in
  // the second, in that order.
  constexpr std::uint32_t kP1 = 0x706300, kP1Set = 0x706200, kP2 = 0x707600, kP2Set = 0x707500;
  // Named apart here because the position of the request is what differs. In the two handlers on
  // kP2 it comes before the pair, in the dynamic handler on kP1 after it; the apply write closes
  // these three.
  const Write request = raw(kRequest, 255), apply = raw(kApply, 1);
  struct {
    const char *name;
    tr_param_fn fn;
    int instance;
    std::uint32_t item;  // the switch item read by a get
    std::vector<Write> writes;
  } cases[] = {
      {"Tunnel_DefinitionEnable", devorvo_Tunnel_DefinitionEnable, kStaticInstance, at(kP1, kStaticRow),
       binding(kStaticInstance, kStaticRow) + raw(at(kP1, kStaticRow), 0) + raw(at(kP1Set, kStaticRow), 1) + applied()},
      {"Tunneldy_DefinitionEnable", devorvo_Tunneldy_DefinitionEnable, 4, at(kP1, 130),
       std::vector<Write>{raw(at(kP1, 130), 0), raw(at(kP1Set, 130), 1), text_write(kRecord, "0-128-129-130"), request,
                          apply}},
      {"ipsec_Definition", devorvo_ipsec_Definition, kStaticInstance, at(kP2, kStaticRow),
       binding(kStaticInstance, kStaticRow) + request + raw(at(kP2, kStaticRow), 0) + raw(at(kP2Set, kStaticRow), 1) +
           apply},
      {"ipsecdy_Definition", devorvo_ipsecdy_Definition, 2, at(kP2, 128),
       std::vector<Write>{request, raw(at(kP2, 128), 0), raw(at(kP2Set, 128), 1), apply}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the record to three entries. Dynamic instance 4 is then beyond its end, so the set
    // on it has to append row 130 and write the longer record between the pair and the request.
    bind_rows();
    EXPECT_EQ(set_int(c.fn, 0, {c.instance}), 0);
    EXPECT_EQ(written(), c.writes);
    // 6 is neither the value just set nor the companion's 1, so the answer shows which of the two
    // items the get reads and that it passes the number on as stored.
    seed_int(c.item, 6);
    clear_journal();
    EXPECT_EQ(get(c.fn, {c.instance}).value, 6);
    EXPECT_TRUE(written().empty());
  }
}

// A scenario set can change the row as well as the code. The codes are 0 Site to Site, 1 Site to
// Host, 2 Host to Site, 3 Host to Host and 4 Dynamic VPN. Going to 4 moves the instance to row 0,
// and leaving it takes a free static row. The steps build on each other, so their order cannot be
// changed.
TEST_F(IpsecFields, ScenarioMovesBetweenAStaticRowAndTheDynamicVpnRow) {
  // Rows 4, 1 and 2 are taken, which leaves 3 as the lowest free row for the move back.
  seed({6, {{1, 4}, {2, 1}, {3, 2}}});
  seed_text(at(kName, 4), "four");
  seed_text(kName, "dynamic");
  seed_int(kEnable, 1);
  clear_journal();
  // To row 0: the row left keeps its fields.
  EXPECT_EQ(set_text(devorvo_Tunnel_TunnelScenario, "Dynamic VPN", {1}), 0);
  // The slot is redirected first, then the mark, enable and scenario of row 0 follow. Row 4 is not
  // among the writes.
  EXPECT_EQ(written(), (std::vector<Write>{raw(slot(1), 0), raw(kMark, 0), raw(kEnable, 1), raw(kScenario, 4)} +
                        applied(true)));
  EXPECT_EQ(item_text(at(kName, 4)), "four");
  EXPECT_EQ(get(devorvo_Tunnel_TunnelScenario, {1}).text, "Dynamic VPN");
  // Again on row 0: nothing.
  clear_journal();
  EXPECT_EQ(set_text(devorvo_Tunnel_TunnelScenario, "Dynamic VPN", {1}), 0);
  // Not even the closing writes appear, so repeating the scenario does not cause the settings to
  // be applied again.
  EXPECT_TRUE(written().empty());
  // Back to a static row: row 0 is released, the lowest free row taken.
  EXPECT_EQ(set_text(devorvo_Tunnel_TunnelScenario, "Host to Host", {1}), 0);
  // Releasing row 0 means an empty name and enable 0, both written before the new binding. Row 3
  // then gets scenario 3 and host flag 1, the flag that goes with "Host to Host".
  EXPECT_EQ(written(), (std::vector<Write>{text_write(kName, ""), raw(kEnable, 0)} + binding(1, 3) +
                        raw(at(kScenario, 3), 3) + raw(at(kHostFlag, 3), 1) + applied(true)));
  EXPECT_EQ(current_row(), 3);
  EXPECT_EQ(item_int(kScenario), 4);  // row 0's scenario stays
  // An unknown text is Site to Site.
  clear_journal();
  EXPECT_EQ(set_text(devorvo_Tunnel_TunnelScenario, "Site to Mars", {1}), 0);
  // The instance stays on row 3, since it already holds a static row. Code 0 replaces 3, and the
  // host flag has to fall back to 0 with it.
  EXPECT_EQ(written(), binding(1, 3) + raw(at(kScenario, 3), 0) + raw(at(kHostFlag, 3), 0) + applied(true));
  // Unbound, "Dynamic VPN": row 0 directly.
  clear_journal();
  EXPECT_EQ(set_text(devorvo_Tunnel_TunnelScenario, "Dynamic VPN", {5}), 0);
  // The first write already points to row 0, so no static row is taken for a moment on the way
  // there.
  EXPECT_EQ(written().front(), raw(slot(5), 0));
  EXPECT_EQ(item_int(slot(5)), 0);
}

TEST_F(IpsecFields, ScenarioOnAFullTable) {
  // With a table size of 2, rows 1 and 2 are held and instance 3 sits on row 0, so no static row
  // is free.
  seed({2, {{1, 1}, {2, 2}, {3, 0}}});
  // Leaving row 0 needs a free row: refused before row 0 is released.
  EXPECT_EQ(set_text(devorvo_Tunnel_TunnelScenario, "Site to Host", {3}), -1);
  EXPECT_EQ(set_text(devorvo_Tunnel_TunnelScenario, "Site to Host", {4}), -1);
  EXPECT_EQ(set_text(devorvo_Tunneln_TunnelScenario, "Site to Host", {4}), -1);
  // Covers the three refusals together. Had row 0 been released before the search, instance 3
  // would have lost its name and enable without getting a new row.
  EXPECT_TRUE(written().empty());
  // Row 0 needs none; the search still answers 1.
  EXPECT_EQ(set_text(devorvo_Tunnel_TunnelScenario, "Dynamic VPN", {4}), 0);
  EXPECT_EQ(item_int(slot(4)), 0);
  EXPECT_EQ(SCAN_WEBUI_VPNLIST(), 1);
  // Bound static rows still change scenario.
  clear_journal();
  EXPECT_EQ(set_text(devorvo_Tunnel_TunnelScenario, "Host to Site", {2}), 0);
  // A full table matters just to an instance that needs a new row. This one keeps row 2 and gets
  // code 2 with host flag 0.
  EXPECT_EQ(written(), binding(2, 2) + raw(at(kScenario, 2), 2) + raw(at(kHostFlag, 2), 0) + applied(true));
}

// The Tunneln variant stores the scenario but does not move an instance: on row 0 it writes code 1
// and stays there, and on row 3 it does not know "Dynamic VPN" and stores 0. The Tunneldy variant
// has one scenario and belongs to row 0.
TEST_F(IpsecFields, FixedAndDynamicScenarioHandlers) {
  seed({6, {{1, 0}, {2, 3}}});
  EXPECT_EQ(set_text(devorvo_Tunneln_TunnelScenario, "Site to Host", {1}), 0);
  // Code 1 goes into row 0 as into any static row, where the other handler would first have looked
  // for a free one.
  EXPECT_EQ(written(), binding(1, 0) + raw(kScenario, 1) + raw(kHostFlag, 0) + applied(true));
  clear_journal();
  EXPECT_EQ(set_text(devorvo_Tunneln_TunnelScenario, "Dynamic VPN", {2}), 0);
  EXPECT_EQ(written(), binding(2, 3) + raw(at(kScenario, 3), 0) + raw(at(kHostFlag, 3), 0) + applied(true));
  clear_journal();
  EXPECT_EQ(set_text(devorvo_Tunneln_TunnelScenario, "Host to Host", {2}), 0);
  EXPECT_EQ(item_int(at(kHostFlag, 3)), 1);

  // The two gets differ where the code has no word: the first answers the empty text, the Tunneln
  // one "Site to Site". It treats 4 that way as well, in line with its set.
  struct {
    std::optional<int> stored;
    const char *scenario, *fixed;
  } gets[] = {{0, "Site to Site", "Site to Site"}, {1, "Site to Host", "Site to Host"},
              {3, "Host to Host", "Host to Host"}, {4, "Dynamic VPN", "Site to Site"},
              {7, "", "Site to Site"},             {-1, "", "Site to Site"},
              {std::nullopt, "", "Site to Site"}};
  for (const auto &c : gets) {
    // The store is emptied for each case, so the last one finds no scenario item rather than the
    // -1 of the case before.
    fresh_store();
    seed({6, {{1, 3}}});
    if (c.stored) seed_int(at(kScenario, 3), *c.stored);
    EXPECT_EQ(get(devorvo_Tunnel_TunnelScenario, {1}).text, c.scenario);
    EXPECT_EQ(get(devorvo_Tunneln_TunnelScenario, {1}).text, c.fixed);
  }

  set_current_row(9);
  EXPECT_EQ(get(devorvo_Tunneldy_TunnelScenario, {3}).text, "Dynamic VPN");
  // The answer is a constant and needs no store access. The call still has a side effect: the
  // current row goes from 9 to 0.
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(current_row(), 0);
  EXPECT_EQ(set_text(devorvo_Tunneldy_TunnelScenario, "Site to Site", {3}), 0);
  // The text given is ignored. "Site to Site" still stores code 4 on row 0, followed by the mark.
  EXPECT_EQ(written(), (std::vector<Write>{raw(kScenario, 4), raw(kMark, 0)} + applied(true)));
}

// Row 0's local subnet and netmask from the static tree: a set writes only
// for the instance that holds row 0.
TEST_F(IpsecFields, RowZeroSubnetHandlers) {
  constexpr std::uint32_t kSubnet = 0x700400, kNetmask = 0x700500;
  // Instance 1 holds row 0 and instance 2 row 5, while instance 3 has no row.
  seed({6, {{1, 0}, {2, 5}}});
  seed_ipv4(kSubnet, "10.0.0.0");
  clear_journal();
  // Instance 2 is bound to row 5 and still gets the subnet of row 0: a get does not ask who holds
  // the row.
  EXPECT_EQ(get(devorvo_Tunnel_LocalSubnet, {2}).text, "10.0.0.0");
  // The current row becomes the instance number 2, neither the instance's row 5 nor the row 0 that
  // was read.
  EXPECT_EQ(current_row(), 2);
  clear_journal();
  // One instance on another row and one without a row. Both sets return 0, yet they neither write
  // nor bind.
  for (int instance : {2, 3}) {
    EXPECT_EQ(set_text(devorvo_Tunnel_LocalSubnet, "10.9.9.9", {instance}), 0);
    EXPECT_EQ(set_text(devorvo_Tunnel_LocalNetmask, "255.0.0.0", {instance}), 0);
  }
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(set_text(devorvo_Tunnel_LocalNetmask, "255.255.255.0", {1}), 0);
  // The netmask handler writes the slot before the address. The subnet handler below does it the
  // other way round, so the two expected lists cannot share one helper.
  EXPECT_EQ(written(), raw(slot(1), 0) + address(kNetmask, {255, 255, 255, 0}) + applied());
  clear_journal();
  EXPECT_EQ(set_text(devorvo_Tunnel_LocalSubnet, "10.1", {1}), 0);  // strict: 0.0.0.0
  EXPECT_EQ(written(), address(kSubnet, {0, 0, 0, 0}) + raw(slot(1), 0) + applied());
  EXPECT_EQ(get(devorvo_Tunnel_LocalNetmask, {1}).text, "255.255.255.0");
}

}  // namespace
