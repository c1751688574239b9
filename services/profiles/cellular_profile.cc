// Service profiles: the 3G profile, over the fixed cellular dial-up items
// and the router's host name.
#include "base/codec.h"
#include "services/profiles/profile.h"
#include "tr069/tr069.h"

namespace {

using profiles::fixed;
using profiles::kNoFlag;
using profiles::Shape;
// Named here because the enum rows below must spell out the code: Item is filled by position, and
// the table pointer comes after code.
constexpr int kValue = tr::code::kValue;

constexpr unsigned kCellularApply = 0x801e0c00;
// Raised by the two DNS rows below in place of kCellularApply.
constexpr unsigned kPortForwardApply = 0x800c0002;
constexpr unsigned kSpecialAppsApply = 0x80170001;

// Both interval handlers use this one item, so a set through either name also changes what the
// other one reads.
constexpr unsigned kInterval = 0x1e0013;  // the LCP and the ping interval

constexpr kit::EnumRow kAuthentications[] = {{"Auto", 0}, {"PAP", 1}, {"CHAP", 2}};
// The fields are set table, set default, get table and get default: an unlisted text stores 0, and
// an unlisted code reads as "Auto".
constexpr profiles::Enumeration kAuthentication{kAuthentications, 0, kAuthentications, "Auto"};
constexpr kit::EnumRow kPreferModes[] = {
    {"Auto Mode", 0}, {"2G Only", 1}, {"3G Only", 2}, {"2G First", 3}, {"3G First", 4}};
// The get default "Auto" is not a row text. A stored 7 reads as "Auto", while a stored 0 reads as
// "Auto Mode"; writing "Auto" back stores 0.
constexpr profiles::Enumeration kPreferMode{kPreferModes, 0, kPreferModes, "Auto"};
constexpr kit::EnumRow kApnChoices[] = {{"Auto-Detection", 0}, {"Manual", 1}};
constexpr profiles::Enumeration kAutoApn{kApnChoices, 0, kApnChoices, "Auto-Detection"};

}  // namespace

// Every row here is a fixed item, so the instance path has no influence on which item is used.
// Password and PIN can be set but read back as the empty text. PingHostIp has no apply flag, so a
// set only stores the address.
TR_PROFILE(dev_3GProfile_Account, fixed(0x1e0001), Shape::kText, kCellularApply)
TR_PROFILE(dev_3GProfile_Password, fixed(0x1e0002), Shape::kSecret, kCellularApply)
TR_PROFILE(dev_3GProfile_APN, fixed(0x1e0003), Shape::kText, kCellularApply)
TR_PROFILE(dev_3GProfile_PIN, fixed(0x1e0004), Shape::kSecret, kCellularApply)
TR_PROFILE(dev_3GProfile_Number, fixed(0x1e0005), Shape::kText, kCellularApply)
TR_PROFILE(dev_3GProfile_PrimaryDNS, fixed(0x1e0008), Shape::kIpv4, kPortForwardApply)
TR_PROFILE(dev_3GProfile_SecondaryDNS, fixed(0x1e0009), Shape::kIpv4, kPortForwardApply)
TR_PROFILE(dev_3GProfile_ConnectionControl, fixed(0x1e000a), Shape::kInteger, kCellularApply)
TR_PROFILE(dev_3GProfile_AutobakEnable, fixed(0x1e000d), Shape::kBoolean, kCellularApply)
TR_PROFILE(dev_3GProfile_PingHostIp, fixed(0x1e000e), Shape::kIpv4, kNoFlag)
TR_PROFILE(dev_3GProfile_Authentication, fixed(0x1e000f), Shape::kEnum, kCellularApply, kValue, &kAuthentication)
TR_PROFILE(dev_3GProfile_KeepAlive, fixed(0x1e0010), Shape::kInteger, kCellularApply)
TR_PROFILE(dev_3GProfile_PingIp, fixed(0x1e0012), Shape::kInteger, kCellularApply)
TR_PROFILE(dev_3GProfile_LcpInterval, fixed(kInterval), Shape::kInteger, kCellularApply)
TR_PROFILE(dev_3GProfile_LcpTimes, fixed(0x1e0014), Shape::kInteger, kCellularApply)
TR_PROFILE(dev_3GProfile_PingInterval, fixed(kInterval), Shape::kInteger, kCellularApply)
TR_PROFILE(dev_3GProfile_PreferMode, fixed(0x1e0015), Shape::kEnum, kCellularApply, kValue, &kPreferMode)
TR_PROFILE(dev_3GProfile_AutoAPN, fixed(0x1e0016), Shape::kEnum, kCellularApply, kValue, &kAutoApn)
TR_PROFILE(dev_3GProfile_LocalHostname, fixed(0x10001), Shape::kText, kSpecialAppsApply)
