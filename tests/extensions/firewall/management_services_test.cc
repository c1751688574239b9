/*
 * Checks the handlers of the TR-069 service, SNMP, Telnet and UPnP by comparing the store's
 * journal with the expected writes and reads, order included. The TR-069 interface is stored as a
 * WAN type, so the tests seed the WAN types and the global totalwan before they set or read it.
 * SNMP columns are described by two tables and go through one shared round trip, with row columns
 * adding a mark in front. The Telnet tests cover settings kept in two items and switches stored
 * inverted. Where a case needs an unset item, the test opens a fresh store first.
 */
#include <climits>
#include <string>
#include <vector>

#include "admin_services_test.h"
#include "tr069/exports.h"
#include "tr069/tr069.h"
#include "extensions/wan/wan_model.h"

namespace {

using namespace admin_test;

constexpr std::uint32_t kMgmtWanType = 0x300028, kDataModel = 0x300062;
constexpr std::uint32_t kSnmp = 0x80160001, kServices = 0x80150022;
// Returned by the TR-069 interface and data model sets when the stored value changed; a set that
// finds its value already there returns 0.
constexpr int kChanged = 104;

// WANs count from 1, so WAN 1 is item 0x10600 and WAN 16 is 0x1060F.
std::uint32_t wan_type_item(int n) { return 0x10600u + static_cast<unsigned>(n - 1); }

using ManagementServices = AdminDevice;

// --- TR-069 service ---

struct ReadBack {
  const char *name;
  // May exceed the number of seeded types or be negative; the search has to cope with both.
  int totalwan;
  std::vector<int> types;  // WAN 1, 2, ...
  int mgmt;
  const char *answer;
  // Counts the matching WAN too, and excludes the first read of the stored management type.
  int wans_read;  // how many WAN types the search reads
};
// With no match the answer is one past the count, so 2 WANs give "WAN-3". A negative count acts as
// 0 and gives "WAN-1", where plain addition would turn -3 into -2. INT_MAX gives 2147483648, which
// needs a type wider than int.
const ReadBack kReadBacks[] = {
    {"second WAN matches", 2, {wan::kPrimary, wan::kCellular1}, wan::kCellular1, "WAN-2", 2},
    {"first WAN matches", 2, {wan::kPrimary, wan::kCellular1}, wan::kPrimary, "WAN-1", 1},
    {"none matches: totalwan + 1", 2, {wan::kPrimary, wan::kCellular1}, wan::kFirstPvc, "WAN-3", 2},
    {"a WAN past totalwan is not searched", 1, {wan::kPrimary, wan::kCellular1}, wan::kCellular1, "WAN-2", 1},
    {"no WANs", 0, {wan::kPrimary}, wan::kPrimary, "WAN-1", 0},
    {"negative count", -3, {wan::kPrimary}, wan::kPrimary, "WAN-1", 0},
    {"lowest count", INT_MIN, {wan::kPrimary}, wan::kPrimary, "WAN-1", 0},
    // The search stops at the model's 16 WANs; the answer past it does not overflow.
    {"highest count", INT_MAX, {wan::kPrimary}, wan::kCellular2, "WAN-2147483648", 16},
    {"last WAN of the model", 20,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, wan::kWifiOne}, wan::kWifiOne, "WAN-16", 16},
};

// Both interface handlers answer the read-back: 0x300028 first, then the
// WAN types in order up to the first match, all with code 1.
TEST_F(ManagementServices, InterfaceReadBackSearchesTheWansUpToTotalwan) {
  for (auto h : {SERVICES_HANDLER(devorvo_tr069_Interface), SERVICES_HANDLER(devorvo_tr069_read_Interface)}) {
    for (const auto &c : kReadBacks) {
      SCOPED_TRACE(std::string(h.name) + ": " + c.name);
      // Types left by an earlier case could match in a later one: the highest count reads 16 WANs
      // but seeds just the first.
      fresh_store();
      for (std::size_t k = 0; k < c.types.size(); ++k) seed_int(wan_type_item(static_cast<int>(k) + 1), c.types[k]);
      seed_int(kMgmtWanType, c.mgmt);
      // A global that the handler consults during the get, so it has to be set before the call.
      totalwan = c.totalwan;
      clear_journal();
      auto a = get(h.fn);
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.text, c.answer);
      std::vector<Read> want{{kMgmtWanType, 4, 1}};
      for (int n = 1; n <= c.wans_read; ++n) want.push_back({wan_type_item(n), 4, 1});
      EXPECT_EQ(reads(), want);
      EXPECT_TRUE(written().empty());
    }
  }
}

struct WanSet {
  const char *text;
  int mgmt;  // stored before
  // Also tells the test whether to expect a write: kChanged means one, 0 means none.
  int rc;
  int wan;   // the WAN whose type is read and, on a change, stored
};
// A text other than the exact "WAN-1" to "WAN-4" falls back to WAN 1. For "wan-2" over kCellular1,
// WAN 1's type kPrimary is read, differs from the stored one and is written, so the set returns
// 104.
const WanSet kWanSets[] = {
    {"WAN-2", wan::kCellular1, 0, 2},      // unchanged: nothing written
    {"WAN-2", wan::kPrimary, kChanged, 2},
    {"WAN-1", wan::kPrimary, 0, 1},
    {"WAN-4", wan::kPrimary, kChanged, 4},  // any of four, whatever totalwan holds
    {"WAN-9", wan::kCellular1, kChanged, 1},
    {"wan-2", wan::kCellular1, kChanged, 1},
    {"", wan::kCellular1, kChanged, 1},
};

// The WAN's type is read, then 0x300028; a change stores the type with
// code 0 and returns 104, and no apply flag follows.
TEST_F(ManagementServices, InterfaceSetStoresTheWansTypeAndReportsAChange) {
  const int types[] = {wan::kPrimary, wan::kCellular1, wan::kFirstPvc, wan::kEthernet2};
  for (int n = 1; n <= 4; ++n) seed_int(wan_type_item(n), types[n - 1]);
  // Lower than the four seeded WANs on purpose: "WAN-4" must be accepted all the same.
  totalwan = 2;
  for (const auto &c : kWanSets) {
    SCOPED_TRACE(c.text + std::string(" over ") + std::to_string(c.mgmt));
    // Seeded again for each case because a changed set overwrites it. It comes before the clearing
    // so that the seed stays out of the journal.
    seed_int(kMgmtWanType, c.mgmt);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_tr069_Interface, c.text), c.rc);
    // Both items are read even when nothing changes, because the comparison needs the two types.
    EXPECT_EQ(reads(), (std::vector<Read>{{wan_type_item(c.wan), 4, 1}, {kMgmtWanType, 4, 1}}));
    if (c.rc == kChanged) {
      EXPECT_EQ(written(), (std::vector<Write>{w0(kMgmtWanType, types[c.wan - 1])}));
    } else {
      EXPECT_TRUE(written().empty());
    }
  }
}

TEST_F(ManagementServices, ReadOnlyInterfaceSetStoresNothing) {
  // The stored type differs from WAN 2's, so a handler that did act on "WAN-2" would write here.
  seed_int(kMgmtWanType, wan::kPrimary);
  seed_int(wan_type_item(2), wan::kCellular1);
  clear_journal();
  EXPECT_EQ(set_text(devorvo_tr069_read_Interface, "WAN-2"), 0);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(item_int(kMgmtWanType), wan::kPrimary);
}

// The stored choice is read with code 2 before the set compares; an unset
// item differs from both codes.
TEST_F(ManagementServices, DataModelSetWritesOnlyAChange) {
  struct Case {
    const char *text;
    int stored;  // -2: unset
    int rc;
    // The code the text stands for; it is compared just for the cases that write.
    int code;
  } cases[] = {
      {"Standard", 1, kChanged, 0},
      {"Brisvale Data Model", 1, 0, 1},
      {"Standard", 0, 0, 0},
      {"anything else", 0, kChanged, 1},
      {"standard", 0, kChanged, 1},
      {"Standard", -2, kChanged, 0},
      {"Brisvale Data Model", -2, kChanged, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text + std::string(" over ") + std::to_string(c.stored));
    // The value stored by the previous case would otherwise make the unset cases look set.
    fresh_store();
    if (c.stored != -2) seed_int(kDataModel, c.stored);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_tr069_datamodel, c.text), c.rc);
    EXPECT_EQ(reads(), (std::vector<Read>{{kDataModel, 4, 2}}));
    if (c.rc == kChanged) {
      EXPECT_EQ(written(), (std::vector<Write>{w0(kDataModel, c.code)}));
    } else {
      EXPECT_TRUE(written().empty());
    }
  }
}

TEST_F(ManagementServices, DataModelGetAnswersItsText) {
  struct Case {
    int stored;  // -2: unset
    const char *text;
  } cases[] = {{0, "Standard"}, {1, "Brisvale Data Model"}, {5, ""}, {-1, ""}, {-2, ""}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    fresh_store();
    if (c.stored != -2) seed_int(kDataModel, c.stored);
    clear_journal();
    auto a = get(devorvo_tr069_datamodel);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.text);
    EXPECT_EQ(reads(), (std::vector<Read>{{kDataModel, 4, 2}}));
    EXPECT_TRUE(written().empty());
  }
}

// --- SNMP ---

enum Kind { kInt, kText, kSecret, kAccess };
struct Column {
  Handler h;
  Kind kind;
  // For row i the caller adds i - 1; scalars use it as it is.
  std::uint32_t item;  // row 1's item for the row columns
};
const Column kScalars[] = {
    {SERVICES_HANDLER(devorvo_SNMP_SNMPEnableLAN), kInt, 0x160001},
    {SERVICES_HANDLER(devorvo_SNMP_SNMPEnableWAN), kInt, 0x160002},
    {SERVICES_HANDLER(devorvo_SNMP_RemoteAceessIP), kText, 0x16000D},
    {SERVICES_HANDLER(devorvo_SNMP_Supportedv1), kInt, 0x160010},
    {SERVICES_HANDLER(devorvo_SNMP_Supportedv2c), kInt, 0x160011},
    {SERVICES_HANDLER(devorvo_SNMP_Supportedv3), kInt, 0x160012},
    {SERVICES_HANDLER(devorvo_SNMP_SNMPPort), kInt, 0x1600A0},
    {SERVICES_HANDLER(devorvo_SNMP_EnterpriseOID), kText, 0x1600AD},
    {SERVICES_HANDLER(devorvo_SNMP_EnterpriseName), kText, 0x1600AE},
    {SERVICES_HANDLER(devorvo_SNMP_EnterpriseNum), kText, 0x1600AF},
};
// Columns of the community, user and trap server tables. They differ in item and kind but share
// one mark range and one row limit, so one test can walk them all.
const Column kRowColumns[] = {
    {SERVICES_HANDLER(devorvo_SNMP_CommunityEnable), kInt, 0x163200},
    {SERVICES_HANDLER(devorvo_SNMP_Community), kSecret, 0x163300},
    {SERVICES_HANDLER(devorvo_SNMP_Communityaccess), kAccess, 0x163400},
    {SERVICES_HANDLER(devorvo_SNMP_UserPRConfigEnable), kInt, 0x164000},
    {SERVICES_HANDLER(devorvo_SNMP_UserName), kText, 0x164100},
    {SERVICES_HANDLER(devorvo_SNMP_Password), kSecret, 0x164200},
    {SERVICES_HANDLER(devorvo_SNMP_Authentication), kInt, 0x164300},
    {SERVICES_HANDLER(devorvo_SNMP_PrivacyMode), kInt, 0x164400},
    {SERVICES_HANDLER(devorvo_SNMP_Encryption), kInt, 0x164500},
    {SERVICES_HANDLER(devorvo_SNMP_PrivacyKey), kSecret, 0x164600},
    {SERVICES_HANDLER(devorvo_SNMP_Authority), kInt, 0x164700},
    {SERVICES_HANDLER(devorvo_SNMP_OIDFilterPrefix), kText, 0x164800},
    {SERVICES_HANDLER(devorvo_SNMP_TrapEnable), kInt, 0x165000},
    {SERVICES_HANDLER(devorvo_SNMP_ServerIP), kText, 0x165100},
    {SERVICES_HANDLER(devorvo_SNMP_ServerPort), kInt, 0x165200},
    {SERVICES_HANDLER(devorvo_SNMP_SNMPVersion), kInt, 0x165400},
    {SERVICES_HANDLER(devorvo_SNMP_CommunityName), kSecret, 0x166A00},
};
// Row 128 marks 0x2028DF, the last item before the range that starts at 0x2028E0.
std::uint32_t snmp_mark(int i) { return 0x202860u + static_cast<unsigned>(i - 1); }

class Snmp : public AdminDevice {
 protected:
  // A set of path stores the value (the mark first when given), then 1 to
  // the SNMP flag; the get reads the item back, the credentials nothing.
  void round_trip(const Column &c, std::vector<int> path, std::uint32_t item, std::vector<Write> mark) {
    SCOPED_TRACE(std::string(c.h.name) + " at " + hex(item));
    // Built from the handler's name, so text left by another column cannot pass as this one's.
    const std::string text = std::string("snmp ") + c.h.name;
    // Negative and beyond 16 bits, so a cut or a range check on the way to the store would show.
    const int number = -70000;
    clear_journal();
    // Empty for the scalars; for a row column it holds the mark, which has to precede the item.
    std::vector<Write> want = mark;
    switch (c.kind) {
      case kInt:
        EXPECT_EQ(set_int(c.h.fn, number, path), 0);
        want.push_back(w0(item, number));
        break;
      case kText:
      case kSecret:
        EXPECT_EQ(set_text(c.h.fn, text, path), 0);
        want.push_back(text_write(item, text, 4));
        break;
      case kAccess:
        // "Read Only" is used because other texts store 2, so a code of 1 proves that the text was
        // matched.
        EXPECT_EQ(set_text(c.h.fn, "Read Only", path), 0);
        want.push_back(w0(item, 1));
        break;
    }
    want.push_back(flag(kSnmp));
    EXPECT_EQ(written(), want);

    clear_journal();
    auto a = get(c.h.fn, path);
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(written().empty());
    switch (c.kind) {
      case kInt:
        EXPECT_EQ(a.value, number);
        EXPECT_EQ(reads(), (std::vector<Read>{{item, 4, 1}}));
        break;
      case kText:
        EXPECT_EQ(a.text, text);
        EXPECT_EQ(reads(), (std::vector<Read>{{item, 256, 4}}));
        break;
      case kSecret:
        EXPECT_EQ(a.text, "");
        EXPECT_TRUE(reads().empty());
        // The get gives nothing away, so the item itself is looked at to prove that the credential
        // was stored.
        EXPECT_EQ(item_text(item), text);
        break;
      case kAccess:
        EXPECT_EQ(a.text, "Read Only");
        EXPECT_EQ(reads(), (std::vector<Read>{{item, 4, 2}}));
        break;
    }
  }
};

TEST_F(Snmp, ScalarsStoreTheValueThenRaiseTheFlag) {
  for (const auto &c : kScalars) round_trip(c, {}, c.item, {});
}

TEST_F(Snmp, RowColumnsWriteTheMarkFirstAtEveryRow) {
  // Rows 1 and 128 are the ends of the tables, and row 2 tells an offset of i - 1 from one of i.
  for (const auto &c : kRowColumns)
    for (int i : {1, 2, 128}) round_trip(c, {i}, c.item + static_cast<unsigned>(i - 1), {w0(snmp_mark(i), i)});
}

// Community, user and trap server row 2 share one mark.
TEST_F(Snmp, TheThreeTablesShareOneMarkRange) {
  for (auto fn : {devorvo_SNMP_CommunityEnable, devorvo_SNMP_UserPRConfigEnable, devorvo_SNMP_TrapEnable}) {
    clear_journal();
    EXPECT_EQ(set_int(fn, 1, {2}), 0);
    // Stops the test here if nothing was written, since front() on an empty vector is undefined.
    ASSERT_FALSE(written().empty());
    EXPECT_EQ(written().front(), w0(0x202861, 2));
  }
}

// The marks at 0x2028E0 belong to another list: rows stop at 128.
TEST_F(Snmp, RowsOutsideTheTablesAreRefused) {
  // Row 129 is the first past the end. The kinds other than kInt are set by text, which the second
  // argument selects.
  for (const auto &c : kRowColumns)
    for (int n : {0, -1, 129, INT_MIN}) expect_refused(c.h, c.kind != kInt, n);
}

TEST_F(Snmp, AccessTextsAndCodes) {
  struct SetCase {
    const char *text;
    int code;
  } sets[] = {{"Read Only", 1}, {"Read Write", 2}, {"read only", 2}, {"", 2}, {"Read Only ", 2}};
  for (const auto &c : sets) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_SNMP_Communityaccess, c.text, {3}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{w0(0x202862, 3), w0(0x163402, c.code), flag(kSnmp)}));
  }
  struct GetCase {
    int stored;  // -2: unset
    const char *text;
  } gets[] = {{1, "Read Only"}, {2, "Read Write"}, {0, ""}, {3, ""}, {-2, ""}};
  for (const auto &c : gets) {
    SCOPED_TRACE(c.stored);
    if (c.stored == -2) fresh_store();
    else seed_int(0x163404, c.stored);
    EXPECT_EQ(get(devorvo_SNMP_Communityaccess, {5}).text, c.text);
  }
}

TEST_F(Snmp, TextsAreCutToTheirField) {
  const std::string longer(300, 'o');
  EXPECT_EQ(set_text(devorvo_SNMP_EnterpriseOID, longer), 0);
  // A scalar has no mark, so its text is the first write. In the row column below the mark comes
  // first and the text is at index 1.
  EXPECT_EQ(written().front(), text_write(0x1600AD, longer.substr(0, 255), 4));
  clear_journal();
  EXPECT_EQ(set_text(devorvo_SNMP_Password, longer, {4}), 0);
  EXPECT_EQ(written()[1], text_write(0x164203, longer.substr(0, 255), 4));
}

// --- Telnet and UPnP ---

// An enable of 1 stores 0 and any other value 1, in the shadow item first;
// the read-back inverts a stored 0 or 1 and answers -1 for anything else.
TEST_F(ManagementServices, InvertedTelnetSwitches) {
  // The two LAN items must hold the same inverted value, and a get looks at the second one alone.
  struct Switch {
    Handler h;
    std::vector<std::uint32_t> items;  // written in order; the last is read
  } switches[] = {
      {SERVICES_HANDLER(devorvo_TelnetCLI_LANEnable), {0x1007B, 0x15001D}},
      {SERVICES_HANDLER(devorvo_TelnetServicePort_en), {0x150015}},
  };
  for (const auto &s : switches) {
    // A set of 2 stores 1, and the get then answers 0: only 1 turns the switch on, and the
    // original value is lost.
    for (auto [value, stored] : {std::pair{1, 0}, {0, 1}, {2, 1}, {-1, 1}}) {
      SCOPED_TRACE(std::string(s.h.name) + " set " + std::to_string(value));
      clear_journal();
      EXPECT_EQ(set_int(s.h.fn, value), 0);
      std::vector<Write> want;
      for (auto item : s.items) want.push_back(w0(item, stored));
      want.push_back(flag(kServices));
      EXPECT_EQ(written(), want);
      EXPECT_EQ(get(s.h.fn).value, stored == 0 ? 1 : 0);
    }
    for (auto [stored, answer] : {std::pair{0, 1}, {1, 0}, {2, -1}, {-5, -1}}) {
      SCOPED_TRACE(std::string(s.h.name) + " stored " + std::to_string(stored));
      // Seeding just the last item shows that the answer does not depend on the shadow item, which
      // still holds the value of the last set.
      seed_int(s.items.back(), stored);
      clear_journal();
      EXPECT_EQ(get(s.h.fn).value, answer);
      EXPECT_EQ(reads(), (std::vector<Read>{{s.items.back(), 4, 2}}));
    }
    // An unset item is neither 0 nor 1, so it answers -1 like an unknown code. The next switch
    // then starts on this new store.
    fresh_store();
    EXPECT_EQ(get(s.h.fn).value, -1) << "unset";
  }
}

TEST_F(ManagementServices, PlainTelnetAndUpnpSettings) {
  struct Setting {
    Handler h;
    std::vector<std::uint32_t> items;  // written in order; the last is read
    // Empty for UPnP, whose set stores the value and raises no flag.
    std::vector<std::uint32_t> flags;
  } settings[] = {
      {SERVICES_HANDLER(devorvo_TelnetCLI_WANEnable), {0x1007A, 0x150016}, {kServices}},
      {SERVICES_HANDLER(devorvo_TelnetServicePort), {0x150017}, {kServices}},
      {SERVICES_HANDLER(devorvo_UPnPEnable), {0x15000B}, {}},
  };
  for (const auto &s : settings) {
    SCOPED_TRACE(s.h.name);
    clear_journal();
    // Stored whole even for the port: a cut to 16 bits would leave 4464.
    EXPECT_EQ(set_int(s.h.fn, 70000), 0);
    std::vector<Write> want;
    for (auto item : s.items) want.push_back(w0(item, 70000));
    for (auto f : s.flags) want.push_back(flag(f));
    EXPECT_EQ(written(), want);
    // For the WAN switch the shadow item still holds 70000, so an answer of 23 proves that the
    // last item is the one read.
    seed_int(s.items.back(), 23);
    clear_journal();
    EXPECT_EQ(get(s.h.fn).value, 23);
    EXPECT_EQ(reads(), (std::vector<Read>{{s.items.back(), 4, 1}}));
  }
}

}  // namespace
