/*
 * Checks the storage server handlers and the related e-mail alert switches, mostly from one table
 * that ties a handler to its value kind, its item and the flags it raises. The first test walks
 * that table: it sets a value, compares the writes, clears the journal and then compares the reads
 * of the get. The other tests cover what a single row cannot show, namely two handlers sharing an
 * item and values at their limits.
 */
#include <string>
#include <vector>

#include "network_services_test_util.h"
#include "tr069/exports.h"

namespace {

using namespace services_test;

// Where a setting raises two flags their order is fixed: kSystem before kStorage, and kEmail
// before kAlerts.
constexpr std::uint32_t kStorage = 0x801F0300, kSystem = 0x80150002, kEmail = 0x80080002, kAlerts = 0x80080004;

// Chooses how a row is set and what its get must show. A kSecret is set like a text, but its get
// answers empty.
enum Kind { kInt, kText, kSecret };
struct Setting {
  Handler h;
  Kind kind;
  std::uint32_t item;
  std::vector<std::uint32_t> flags;
};
// devorvo_SAMBA_FTP_en and devorvo_SAMBA_ACEnable share item 0x1F0210. That does not disturb the
// walk, because a row is read back straight after its own set.
const Setting kSettings[] = {
    {SERVICES_HANDLER(devorvo_SAMBA_ComputerName), kText, 0x1F0200, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_WorkGroup), kText, 0x1F0201, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_ServerComment), kText, 0x1F0202, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_FTP_en), kInt, 0x1F0210, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_FTPPort), kInt, 0x1F0211, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_MaxConnections), kInt, 0x1F0212, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_MaxFTPClients), kInt, 0x1F0213, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_UTF8), kInt, 0x1F0214, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_Codepage), kInt, 0x1F0215, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_SecurityLevel), kInt, 0x1F0300, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_UserName), kText, 0x1F0310, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_Password), kSecret, 0x1F0330, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_ACEnable), kInt, 0x1F0210, {kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_ServerEnable), kInt, 0x150096, {kSystem, kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_ServerName), kText, 0x150102, {kSystem, kStorage}},
    {SERVICES_HANDLER(devorvo_SAMBA_DownJob_En), kInt, 0x1F0230, {0x801F0253}},
    {SERVICES_HANDLER(devorvo_SAMBA_DownloadType), kInt, 0x801F0250, {0x801F0252}},
    {SERVICES_HANDLER(devorvo_SAMBA_EmailAlert_En), kInt, 0x8001F, {kEmail, kAlerts}},
    {SERVICES_HANDLER(devorvo_Email_HDFinishAlert_En), kInt, 0x80020, {kEmail, kAlerts}},
    {SERVICES_HANDLER(devorvo_Email_FTPFinishAlert_En), kInt, 0x80021, {kEmail, kAlerts}},
    {SERVICES_HANDLER(devorvo_Email_DSLowerBAlert_En), kInt, 0x80025, {kEmail, kAlerts}},
    {SERVICES_HANDLER(devorvo_Email_ReservedSpace), kInt, 0x1F0350, {0x801F0328}},
};

using StorageServer = ServicesDevice;

// Every set writes its item with code 0, then its flags in order; the get
// reads the item back with code 1 (texts 256 bytes), the password never.
TEST_F(StorageServer, SetsWriteTheItemThenTheFlagsAndGetsReadItBack) {
  for (const auto &s : kSettings) {
    SCOPED_TRACE(s.h.name);
    clear_journal();
    // The handler's name makes the text different for each row, so a value left by another row
    // cannot pass for this one.
    const std::string text = std::string("share ") + s.h.name;
    // On/off settings get 500 too, which shows that they store the number as given and do not
    // reduce it to 0 or 1.
    const int number = 500;
    EXPECT_EQ(s.kind == kInt ? set_int(s.h.fn, number) : set_text(s.h.fn, text), 0);
    std::vector<Write> want{s.kind == kInt ? raw_int(s.item, number) : text_write(s.item, text, 0)};
    for (auto f : s.flags) want.push_back(flag(f));
    EXPECT_EQ(written(), want);

    // Without this the list of reads could also hold operations made during the set.
    clear_journal();
    auto a = get(s.h.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_FALSE(a.overrun);
    switch (s.kind) {
      case kInt:
        EXPECT_EQ(a.value, number);
        EXPECT_EQ(reads(), (std::vector<Read>{{s.item, 4, 1}}));
        break;
      case kText:
        EXPECT_EQ(a.text, text);
        EXPECT_EQ(reads(), (std::vector<Read>{{s.item, 256, 1}}));
        break;
      case kSecret:
        EXPECT_EQ(a.text, "");
        EXPECT_TRUE(reads().empty());
        // The item is looked at directly, since the get cannot tell a stored password from a lost
        // one.
        EXPECT_EQ(item_text(s.item), text);
        break;
    }
  }
}

// The FTP switch of the storage view is the FTP server's own item.
TEST_F(StorageServer, FtpSwitchIsOneItemForBothStorageHandlers) {
  EXPECT_EQ(set_int(devorvo_SAMBA_ACEnable, 1), 0);
  EXPECT_EQ(get(devorvo_SAMBA_FTP_en).value, 1);
  EXPECT_EQ(get(devorvo_Adm_FTP_En).value, 1);
  EXPECT_EQ(set_int(devorvo_SAMBA_FTP_en, 0), 0);
  EXPECT_EQ(get(devorvo_SAMBA_ACEnable).value, 0);
  // The journal is not cleared in this test, so the loop covers the writes of both sets.
  for (const auto &w : written()) EXPECT_NE(w.csid, 0x801F0310u) << "the FTP flag was raised";
}

// Values pass unchanged; texts keep 255 characters and their NUL.
TEST_F(StorageServer, ValuesPassUnchangedAndTextsAreCutToTheirField) {
  // A negative level is stored and answered as it is, with no lower bound.
  EXPECT_EQ(set_int(devorvo_SAMBA_SecurityLevel, -7), 0);
  EXPECT_EQ(get(devorvo_SAMBA_SecurityLevel).value, -7);
  clear_journal();
  // 300 characters exceed the 256-byte field, which keeps 255 and the closing NUL.
  const std::string longer(300, 'w');
  EXPECT_EQ(set_text(devorvo_SAMBA_WorkGroup, longer), 0);
  // Stops the test before element 0 of an empty list is used.
  ASSERT_FALSE(written().empty());
  EXPECT_EQ(written()[0], text_write(0x1F0201, longer.substr(0, 255), 0));
  EXPECT_EQ(get(devorvo_SAMBA_WorkGroup).text, longer.substr(0, 255));
}

}  // namespace
