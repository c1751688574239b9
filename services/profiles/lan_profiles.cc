// Service profiles, LAN side: the profile count and the virtual server, WPS
// (first WiFi module), WDS and special applications profiles, over the
// port-forwarding, WiFi and special-applications items.
#include "base/codec.h"
#include "base/value.h"
#include "services/profiles/profile.h"
#include "tr069/tr069.h"

namespace {

using profiles::column;
using profiles::column_from_1;
using profiles::fixed;
using profiles::Shape;
constexpr int kText4 = tr::code::kText;
constexpr int kValue = tr::code::kValue;

constexpr int kProfiles = 3;

// Rows of each column before the next one begins.
constexpr int kVirtualServers = 0x1000;
constexpr int kWpsRows = 0x100;
constexpr int kSpecialApps = 0x10;  // row 0 is never addressed: instance j is row j

constexpr unsigned kPortForwardApply = 0x800c0002;
constexpr unsigned kWifiApply = 0x80190002;
constexpr unsigned kSpecialAppsApply = 0x80170001;

constexpr kit::EnumRow kConfigModes[] = {{"Enrollee", 1}, {"Proxy", 2}, {"bitwise", 3}, {"Registrar", 4}};
constexpr profiles::Enumeration kConfigMode{kConfigModes, 1, kConfigModes, "Enrollee"};
constexpr kit::EnumRow kConfiguredSet[] = {{"Configured", 0}};
constexpr kit::EnumRow kConfiguredGet[] = {{"Un-Configured", 1}};
constexpr profiles::Enumeration kConfigStatus{kConfiguredSet, 1, kConfiguredGet, "Configured"};
constexpr kit::EnumRow kPinCode[] = {{"PIN Code", 1}};
constexpr profiles::Enumeration kConfigMethod{kPinCode, 2, kPinCode, "Push Button"};
constexpr kit::EnumRow kEncryptions[] = {{"None", 0}, {"WEP", 1}, {"TKIP", 2}, {"AES", 3}};
constexpr profiles::Enumeration kEncryption{kEncryptions, 0, kEncryptions, "None"};

}  // namespace

TR_EXPORT int dev_X_0E5D72_Misc_MiscServiceProfileNumberOfEntries(int set, void *v, int *) {
  if (!set) kit::val::put_int(v, kProfiles);
  return tr::kOk;
}

// Virtual server: port-forwarding columns 0x1000 apart, row j - 1.
TR_PROFILE(dev_VirtualServerProfile_Enable, column(0xc1000, kVirtualServers), Shape::kBoolean, kPortForwardApply)
TR_PROFILE(dev_VirtualServerProfile_ServerIP, column(0xc2000, kVirtualServers), Shape::kIpv4, kPortForwardApply)
TR_PROFILE(dev_VirtualServerProfile_ServicePorts, column(0xc3000, kVirtualServers), Shape::kText, kPortForwardApply,
           kText4)
TR_PROFILE(dev_VirtualServerProfile_UseRule, column(0xc4000, kVirtualServers), Shape::kInteger, kPortForwardApply)

// WPS of the first WiFi module: columns 0x100 apart, row j - 1; the PIN is a
// run-time item.
TR_PROFILE(dev_WPSProfile_Enable, column(0x19a000, kWpsRows), Shape::kBoolean, kWifiApply)
TR_PROFILE(dev_WPSProfile_APPIN, column(0x80190104, kWpsRows), Shape::kSecret, kWifiApply, kText4)
TR_PROFILE(dev_WPSProfile_ConfigMode, column(0x19a100, kWpsRows), Shape::kEnum, kWifiApply, kValue, &kConfigMode)
TR_PROFILE(dev_WPSProfile_ConfigStatus, column(0x19a200, kWpsRows), Shape::kEnum, kWifiApply, kValue, &kConfigStatus)
TR_PROFILE(dev_WPSProfile_ConfigMethod, column(0x19a300, kWpsRows), Shape::kEnum, kWifiApply, kValue, &kConfigMethod)

// WDS: fixed items.
TR_PROFILE(dev_WDSProfile_Enable, fixed(0x195000), Shape::kBoolean, kWifiApply)
TR_PROFILE(dev_WDSProfile_RemoteAPMac1, fixed(0x195800), Shape::kMac, kWifiApply)
TR_PROFILE(dev_WDSProfile_RemoteAPMac2, fixed(0x195801), Shape::kMac, kWifiApply)
TR_PROFILE(dev_WDSProfile_RemoteAPMac3, fixed(0x195802), Shape::kMac, kWifiApply)
TR_PROFILE(dev_WDSProfile_RemoteAPMac4, fixed(0x195803), Shape::kMac, kWifiApply)
TR_PROFILE(dev_WDSProfile_EncryptionType, fixed(0x195100), Shape::kEnum, kWifiApply, kValue, &kEncryption)

// Special applications: columns 0x10 apart, row j.
TR_PROFILE(dev_SpecialApplicationsProfile_Enable, column_from_1(0x170000, kSpecialApps), Shape::kBoolean,
           kSpecialAppsApply)
TR_PROFILE(dev_SpecialApplicationsProfile_Trigger, column_from_1(0x170010, kSpecialApps), Shape::kText,
           kSpecialAppsApply)
TR_PROFILE(dev_SpecialApplicationsProfile_IncomingPorts, column_from_1(0x170020, kSpecialApps), Shape::kText,
           kSpecialAppsApply)
