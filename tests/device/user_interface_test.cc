/*
 * Checks what the user interface handlers store, answer and refuse. The remote access address,
 * enable and port are backed by store items: a set writes the value and then an apply flag, and a
 * get reads the value back. The other handlers called here give fixed answers and must leave the
 * store alone. Store calls are observed through the journal, which is emptied between a set and
 * the get after it, so that the calls of the two are judged apart.
 */
#include <string>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "mgmt_test_util.h"
#include "tr069/tr069.h"

#define UI_HANDLERS(X)                                                                                      \
  X(dev_UI_RemoteAccess_Enable) X(dev_UI_RemoteAccess_Port) X(dev_UI_RemoteAccess_IP)                       \
  X(dev_UI_PasswordRequired) X(dev_UI_PasswordUserSelectable) X(dev_UI_UpgradeAvailable) X(dev_UI_ISPLogoSize) \
  X(dev_UI_WarrantyDate) X(dev_UI_TextColor) X(dev_UI_ButtonTextColor) X(dev_UI_BackgroundColor)             \
  X(dev_UI_ButtonColor) X(dev_UI_ISPName) X(dev_UI_ISPHelpDesk) X(dev_UI_ISPHomePage) X(dev_UI_ISPHelpPage)  \
  X(dev_UI_ISPMailServer) X(dev_UI_ISPNewsServer) X(dev_UI_AutoUpdateServer) X(dev_UI_UserUpdateServer)     \
  X(dev_UI_CurrentLanguage) X(dev_UI_ExampleLogin) X(dev_UI_ExamplePassword) X(dev_UI_RemoteAccess_Protocol) \
  X(dev_UI_LocalDisplay_Movable) X(dev_UI_LocalDisplay_Resizable) X(dev_UI_LocalDisplay_PosX)                \
  X(dev_UI_LocalDisplay_PosY) X(dev_UI_LocalDisplay_Width) X(dev_UI_LocalDisplay_Height)                     \
  X(dev_UI_AvailableLanguages) X(dev_UI_RemoteAccess_SupportedProtocols) X(dev_UI_LocalDisplay_DisplayWidth) \
  X(dev_UI_LocalDisplay_DisplayHeight) X(dev181_UI_PasswordReset) X(dev_UI_ISPLogo)                          \
  X(dev181_stun_AliasBasedAddressing) X(dev181_stun_ManageableDeviceNum) X(dev181_stun_EmbeddedDeviceNum)     \
  X(dev181_stun_VirtualDeviceNum) X(dev181_stun_InstanceMode) X(dev181_stun_AutoCreateInstances)              \
  X(dev181_DownloadAvailability_Enable) X(dev181_DownloadAvailability_g_Alias)                               \
  X(dev181_DownloadAvailability_g_Enable) X(dev181_DownloadAvailability_g_URL)                               \
  X(dev181_DownloadAvailability_Status) X(dev181_DownloadAvailability_GroupNum)                              \
  X(dev181_DownloadAvailability_g_Status) X(dev181_Download_Query_Enable) X(dev181_Download_Query_URL)        \
  X(dev181_Download_Query_Status) X(dev181_DUStateChange_Enable) X(dev181_DUStateChange_OperationTypeFilter)  \
  X(dev181_DUStateChange_ResultTypeFilter) X(dev181_DUStateChange_FaultCodeFilter)                           \
  X(dev181_EmbeddedDevice_ControllerID) X(dev181_EmbeddedDevice_ProxiedDeviceID)                             \
  X(dev181_EmbeddedDevice_Reference) X(dev181_EmbeddedDevice_SupportedDataModel) X(dev181_EmbeddedDevice_Host) \
  X(dev181_EmbeddedDevice_ProxyProtocol) X(dev181_EmbeddedDevice_CommandProcessed)                           \
  X(dev181_EmbeddedDevice_CommandErrMsg) X(dev181_EmbeddedDevice_LastSyncTime) X(dev181_VirtualDevice_MOUI)   \
  X(dev181_VirtualDevice_ProductClass) X(dev181_VirtualDevice_SerialNum) X(dev181_VirtualDevice_Host)         \
  X(dev181_VirtualDevice_ProxyProtocol)

namespace {

using namespace mgmt_test;
using support::Device;

// Items of the remote access settings. kApply is expected with the value 1 directly after the
// stored item; the writes are compared as an ordered list, so a handler that raised the flag
// before storing the value would fail.
constexpr unsigned kEnable = 0x150001, kAddress = 0x150002, kPort = 0x150003, kApply = 0x80150002;

class UserInterface : public Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    // Opened after the base fixture has prepared the device. A fatal failure in SetUp keeps the
    // test body from running, so no handler is called without the connection.
    ASSERT_EQ(init_tibrax(), 0);
    // Drops whatever the start recorded, because FixedAnswers does not clear the journal itself
    // and expects it to be empty at the end.
    clear_journal();
  }
};

// The text is split at dots, empty parts are skipped, and the first four parts left form the
// address; missing parts become 0. A part that is no number counts as 0, and only the low byte of
// a number is kept: 256 is 0x100 and stores 0, -1 stores 255. No text in the table is refused, so
// even the empty one is stored and applied.
TEST_F(UserInterface, RemoteAccessAddressParse) {
  struct Case {
    std::string text;
    // The bytes in address order. In the long row 4000000000 is 0xEE6B2800, whose low byte is 0;
    // clamping to 2147483647 would leave 255, and reading the uncut number would leave 5.
    std::vector<std::uint8_t> stored;
    const char *answer;
  } cases[] = {
      {"192.168.1.10", {192, 168, 1, 10}, "192.168.1.10"},
      {"10.1", {10, 1, 0, 0}, "10.1.0.0"},
      {"1..2.3.4", {1, 2, 3, 4}, "1.2.3.4"},
      {".1.2.3.4.", {1, 2, 3, 4}, "1.2.3.4"},
      {"1.2.3.4.5", {1, 2, 3, 4}, "1.2.3.4"},
      {"256.1.1.1", {0, 1, 1, 1}, "0.1.1.1"},
      {"-1.x.2.3", {255, 0, 2, 3}, "255.0.2.3"},
      // Only the first 19 characters count: the last part is 4000000000, not 40000000005.
      {"10.20.30.40000000005", {10, 20, 30, 0x00}, "10.20.30.0"},
      {"", {0, 0, 0, 0}, "0.0.0.0"},
      {"...", {0, 0, 0, 0}, "0.0.0.0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(dev_UI_RemoteAccess_IP, c.text), 0);
    std::string bytes(c.stored.begin(), c.stored.end());
    EXPECT_EQ(as_writes(journal()), (std::vector<Write>{{kAddress, 4, 0, hex(bytes)}, int_write(kApply, 1, 0)}));
    clear_journal();
    auto a = get(dev_UI_RemoteAccess_IP);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.answer);
    // A get costs one store call, with code 1 although the set wrote with code 0. The check has to
    // be fatal, since the next line indexes the first entry.
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0].code, 1);
  }
}

// Without an earlier set the answer is still a complete dotted address, not an empty text.
TEST_F(UserInterface, RemoteAccessAddressUnsetReadsZero) { EXPECT_EQ(get(dev_UI_RemoteAccess_IP).text, "0.0.0.0"); }

// Both int settings are stored unchanged with code 0, followed by the same apply flag as the
// address.
TEST_F(UserInterface, RemoteAccessEnableAndPort) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    unsigned csid;
    int value;
  } cases[] = {{"enable", dev_UI_RemoteAccess_Enable, kEnable, 1}, {"port", dev_UI_RemoteAccess_Port, kPort, 8443}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, c.value), 0);
    EXPECT_EQ(as_writes(journal()), (std::vector<Write>{int_write(c.csid, c.value, 0), int_write(kApply, 1, 0)}));
    clear_journal();
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, c.value);
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal()[0].code, 1);
  }
}

TEST_F(UserInterface, FixedAnswers) {
  // How a get is judged: kInt compares the number, kText the text, and kUntouched expects success
  // with the caller's value left as it was. The fields value and text are mere fillers where the
  // kind does not use them.
  enum Get { kInt, kText, kUntouched };
  struct Case {
    const char *name;
    tr_param_fn fn;
    Get get;
    int value;
    const char *text;
    // Expected result of a set. It says nothing about the get, which must return 0 even for
    // handlers that refuse the set.
    int set_rc;
  };
  std::vector<Case> cases = {
      {"PasswordRequired", dev_UI_PasswordRequired, kInt, 1, "", 0},
      {"PasswordUserSelectable", dev_UI_PasswordUserSelectable, kInt, 1, "", 0},
      {"UpgradeAvailable", dev_UI_UpgradeAvailable, kInt, 0, "", 0},
      {"ISPLogoSize", dev_UI_ISPLogoSize, kInt, 0, "", 0},
      {"WarrantyDate", dev_UI_WarrantyDate, kText, 0, "1900-01-01T01:00:00.000000", 0},
      {"TextColor", dev_UI_TextColor, kText, 0, "FFF", 0},
      {"ButtonTextColor", dev_UI_ButtonTextColor, kText, 0, "FFF", 0},
      {"BackgroundColor", dev_UI_BackgroundColor, kText, 0, "cccccc", 0},
      {"ButtonColor", dev_UI_ButtonColor, kText, 0, "00F", 0},
      {"PasswordReset", dev181_UI_PasswordReset, kUntouched, 0, "", 0},
      {"ISPLogo", dev_UI_ISPLogo, kUntouched, 0, "", 0},
  };
  // Positions, sizes and the movable and resizable settings belong here too: their get gives an
  // empty text, not the number 0.
  for (tr_param_fn fn : {dev_UI_ISPName, dev_UI_ISPHelpDesk, dev_UI_ISPHomePage, dev_UI_ISPHelpPage, dev_UI_ISPMailServer,
                         dev_UI_ISPNewsServer, dev_UI_AutoUpdateServer, dev_UI_UserUpdateServer, dev_UI_CurrentLanguage,
                         dev_UI_ExampleLogin, dev_UI_ExamplePassword, dev_UI_RemoteAccess_Protocol,
                         dev_UI_LocalDisplay_Movable, dev_UI_LocalDisplay_Resizable, dev_UI_LocalDisplay_PosX,
                         dev_UI_LocalDisplay_PosY, dev_UI_LocalDisplay_Width, dev_UI_LocalDisplay_Height})
    cases.push_back({"empty, accepted", fn, kText, 0, "", 0});
  // The get is the same as in the group above; only the set differs, which answers -1.
  for (tr_param_fn fn : {dev_UI_AvailableLanguages, dev_UI_RemoteAccess_SupportedProtocols,
                         dev_UI_LocalDisplay_DisplayWidth, dev_UI_LocalDisplay_DisplayHeight})
    cases.push_back({"empty, refused", fn, kText, 0, "", -1});
  // Success in both directions without any value: the return code alone does not tell a caller
  // that the set had no effect.
  for (tr_param_fn fn :
       {dev181_stun_InstanceMode, dev181_stun_AutoCreateInstances, dev181_DownloadAvailability_Enable,
        dev181_DownloadAvailability_g_Alias, dev181_DownloadAvailability_g_Enable, dev181_DownloadAvailability_g_URL,
        dev181_Download_Query_Enable, dev181_Download_Query_URL, dev181_DUStateChange_Enable,
        dev181_DUStateChange_OperationTypeFilter, dev181_DUStateChange_ResultTypeFilter,
        dev181_DUStateChange_FaultCodeFilter})
    cases.push_back({"accept-all", fn, kUntouched, 0, "", 0});
  // The get reports success although it supplies no value, and the set is refused.
  for (tr_param_fn fn :
       {dev181_stun_AliasBasedAddressing, dev181_stun_ManageableDeviceNum, dev181_stun_EmbeddedDeviceNum,
        dev181_stun_VirtualDeviceNum, dev181_DownloadAvailability_Status, dev181_DownloadAvailability_GroupNum,
        dev181_DownloadAvailability_g_Status, dev181_Download_Query_Status, dev181_EmbeddedDevice_ControllerID,
        dev181_EmbeddedDevice_ProxiedDeviceID, dev181_EmbeddedDevice_Reference, dev181_EmbeddedDevice_SupportedDataModel,
        dev181_EmbeddedDevice_Host, dev181_EmbeddedDevice_ProxyProtocol, dev181_EmbeddedDevice_CommandProcessed,
        dev181_EmbeddedDevice_CommandErrMsg, dev181_EmbeddedDevice_LastSyncTime, dev181_VirtualDevice_MOUI,
        dev181_VirtualDevice_ProductClass, dev181_VirtualDevice_SerialNum, dev181_VirtualDevice_Host,
        dev181_VirtualDevice_ProxyProtocol})
    cases.push_back({"read-only", fn, kUntouched, 0, "", -1});

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto &c = cases[i];
    // Rows of a group share one name, so the index identifies the handler. The named rows take 0
    // to 10 and the first group 11 to 28, so #30 is the second handler of the refused group,
    // dev_UI_RemoteAccess_SupportedProtocols.
    SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(i));
    for (int round = 0; round < 2; ++round) {  // a set changes nothing
      auto a = get(c.fn);
      EXPECT_EQ(a.rc, 0);
      EXPECT_FALSE(a.overrun);
      if (c.get == kUntouched) EXPECT_TRUE(a.untouched);
      else if (c.get == kInt) EXPECT_EQ(a.value, c.value);
      else EXPECT_EQ(a.text, c.text);
      // The set of the first round precedes the get of the second, so a handler that kept
      // "changed" would be caught there. Int handlers get the same text, as the result must not
      // depend on it.
      EXPECT_EQ(set_text(c.fn, "changed"), c.set_rc);
    }
  }
  // Covers both rounds of the whole table: neither a get nor a set of these handlers may reach the
  // store, including the sets that are accepted.
  EXPECT_TRUE(journal().empty());
}

}  // namespace
