// UserInterface: remote access over the router's remote-management items,
// and the fixed answers of the other UserInterface and TR-181
// ManagementServer sub-object parameters.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// The three settings are separate items, but a set of one of them raises the same apply item,
// kApplySystem.
constexpr unsigned kRemoteEnable = 0x150001;
constexpr unsigned kRemoteAddress = 0x150002;
constexpr unsigned kRemotePort = 0x150003;
constexpr unsigned kApplySystem = 0x80150002;

// Serves both directions of an integer setting, with csid choosing the item. A set takes the
// integer out of v, stores it and raises the apply item; a get fills v and raises nothing. Both
// directions answer kOk.
int remote_int(int set, void *v, unsigned csid) {
  auto s = kit::shared();
  if (set) {
    s.put_int(csid, kit::val::get_int(v), code::kRaw);
    // The apply item must follow the stored value: raised first, it could be acted on while the
    // item still holds the old setting.
    s.apply(kApplySystem, code::kRaw);
  } else {
    // The four bytes go straight into v, so the caller must supply room for a 32-bit integer.
    s.read(csid, v, 4, code::kValue);
  }
  return tr::kOk;
}

}  // namespace

// The third argument is ignored in both handlers, since the handler itself fixes the item and no
// instance has to be picked.
TR_EXPORT int dev_UI_RemoteAccess_Enable(int set, void *v, int *) { return remote_int(set, v, kRemoteEnable); }
TR_EXPORT int dev_UI_RemoteAccess_Port(int set, void *v, int *) { return remote_int(set, v, kRemotePort); }

// Dotted text: missing parts are 0, parts past the fourth ignored, each
// part's low eight bits kept; an empty text stores 0.0.0.0.
TR_EXPORT int dev_UI_RemoteAccess_IP(int set, void *v, int *) {
  // The address goes through the shared IPv4 shape instead of remote_int, because its value is
  // dotted text; the list at the end names the same apply item.
  return kit::item::ipv4(kit::shared(), set, v, kRemoteAddress, kit::item::kValueRaw, {{kApplySystem}});
}

// Fixed answers; "accepted" sets return 0 and store nothing, "refused" ones -1.
#define UI_CONST_INT_ACCEPTED(X)                                  \
  X(dev_UI_PasswordRequired, 1) X(dev_UI_PasswordUserSelectable, 1) \
  X(dev_UI_UpgradeAvailable, 0) X(dev_UI_ISPLogoSize, 0)
// The colours carry no leading "#" and mix three-digit and six-digit forms; a get answers exactly
// the characters given here.
#define UI_CONST_TEXT_ACCEPTED(X)                                                               \
  X(dev_UI_WarrantyDate, "1900-01-01T01:00:00.000000")                                          \
  X(dev_UI_TextColor, "FFF") X(dev_UI_ButtonTextColor, "FFF") X(dev_UI_BackgroundColor, "cccccc") \
  X(dev_UI_ButtonColor, "00F")
// The LocalDisplay positions and sizes are answered as empty text too, not as the number 0. After
// an accepted set, a get still answers the empty text.
#define UI_EMPTY_TEXT_ACCEPTED(X)                                                                   \
  X(dev_UI_ISPName) X(dev_UI_ISPHelpDesk) X(dev_UI_ISPHomePage) X(dev_UI_ISPHelpPage)               \
  X(dev_UI_ISPMailServer) X(dev_UI_ISPNewsServer) X(dev_UI_AutoUpdateServer) X(dev_UI_UserUpdateServer) \
  X(dev_UI_CurrentLanguage) X(dev_UI_ExampleLogin) X(dev_UI_ExamplePassword) X(dev_UI_RemoteAccess_Protocol) \
  X(dev_UI_LocalDisplay_Movable) X(dev_UI_LocalDisplay_Resizable) X(dev_UI_LocalDisplay_PosX)        \
  X(dev_UI_LocalDisplay_PosY) X(dev_UI_LocalDisplay_Width) X(dev_UI_LocalDisplay_Height)
// A get answers like the table above; the difference is that a set returns kFail.
#define UI_EMPTY_TEXT_REFUSED(X)                                                  \
  X(dev_UI_AvailableLanguages) X(dev_UI_RemoteAccess_SupportedProtocols)          \
  X(dev_UI_LocalDisplay_DisplayWidth) X(dev_UI_LocalDisplay_DisplayHeight)
// Rows hold a name alone, because the stub macro applied to this table supplies the whole
// behaviour.
#define UI_ACCEPT_ALL(X)                                                                          \
  X(dev181_UI_PasswordReset) X(dev_UI_ISPLogo)                                                    \
  X(dev181_stun_InstanceMode) X(dev181_stun_AutoCreateInstances)                                  \
  X(dev181_DownloadAvailability_Enable) X(dev181_DownloadAvailability_g_Alias)                    \
  X(dev181_DownloadAvailability_g_Enable) X(dev181_DownloadAvailability_g_URL)                    \
  X(dev181_Download_Query_Enable) X(dev181_Download_Query_URL)                                    \
  X(dev181_DUStateChange_Enable) X(dev181_DUStateChange_OperationTypeFilter)                      \
  X(dev181_DUStateChange_ResultTypeFilter) X(dev181_DUStateChange_FaultCodeFilter)
#define UI_READ_ONLY(X)                                                                            \
  X(dev181_stun_AliasBasedAddressing) X(dev181_stun_ManageableDeviceNum)                           \
  X(dev181_stun_EmbeddedDeviceNum) X(dev181_stun_VirtualDeviceNum)                                 \
  X(dev181_DownloadAvailability_Status) X(dev181_DownloadAvailability_GroupNum)                    \
  X(dev181_DownloadAvailability_g_Status) X(dev181_Download_Query_Status)                          \
  X(dev181_EmbeddedDevice_ControllerID) X(dev181_EmbeddedDevice_ProxiedDeviceID)                   \
  X(dev181_EmbeddedDevice_Reference) X(dev181_EmbeddedDevice_SupportedDataModel)                   \
  X(dev181_EmbeddedDevice_Host) X(dev181_EmbeddedDevice_ProxyProtocol)                             \
  X(dev181_EmbeddedDevice_CommandProcessed) X(dev181_EmbeddedDevice_CommandErrMsg)                 \
  X(dev181_EmbeddedDevice_LastSyncTime)                                                            \
  X(dev181_VirtualDevice_MOUI) X(dev181_VirtualDevice_ProductClass) X(dev181_VirtualDevice_SerialNum) \
  X(dev181_VirtualDevice_Host) X(dev181_VirtualDevice_ProxyProtocol)

// These adapters give a table row its stub, and their last argument is what a set returns. Moving
// a name between the two empty-text tables therefore changes only the answer to a set.
#define UI_INT_ACCEPTED(name, v) TR_STUB_CONST_INT(name, v, tr::kOk)
#define UI_TEXT_ACCEPTED(name, v) TR_STUB_CONST_TEXT(name, v, tr::kOk)
#define UI_EMPTY_ACCEPTED(name) TR_STUB_CONST_TEXT(name, "", tr::kOk)
#define UI_EMPTY_REFUSED(name) TR_STUB_CONST_TEXT(name, "", tr::kFail)

// Each row expands to one handler here, so a name may stand in one table only, and once; a repeat
// would define the function twice. For example, X(dev_UI_ISPLogoSize, 0) becomes
// TR_STUB_CONST_INT(dev_UI_ISPLogoSize, 0, tr::kOk).
UI_CONST_INT_ACCEPTED(UI_INT_ACCEPTED)
UI_CONST_TEXT_ACCEPTED(UI_TEXT_ACCEPTED)
UI_EMPTY_TEXT_ACCEPTED(UI_EMPTY_ACCEPTED)
UI_EMPTY_TEXT_REFUSED(UI_EMPTY_REFUSED)
UI_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
UI_READ_ONLY(TR_STUB_READ_ONLY)
