// Layer2Bridging: the bridge switches over the VLAN type, the bridge count
// over the VLAN ids, Filter.{i} over row 1 of the application filter and of
// the MAC-control list, and fixed answers for Marking and the rest.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/firewall/filter_items.h"

namespace {

namespace code = tr::code;

constexpr unsigned kVlanType = 0x932a00;  // 1 tag-based, 0 port-based
constexpr int kPortBased = 0, kTagBased = 1;
constexpr unsigned kApplyVlan = 0x80930070;
// The VLAN id items whose largest value is the bridge count.
constexpr unsigned kVlanIds[] = {0x932001, 0x932002, 0x932003, 0x932004, 0x932005,
                                 0x932011, 0x932012, 0x932013, 0x932014, 0x932015};

// The application filter and MAC control items of their rule 1.
using namespace firewall;
constexpr unsigned kMacRow1 = kMacCtrlAddress;

// The application a Filter.Interface set chose; VLANIDFilter keeps its flag.
unsigned filter_app_sel = 0;

// Application texts, compared exactly; aliases share a code.
constexpr kit::EnumRow kApplications[] = {
    {"Aliww", 0},       {"aliww", 0},     {"ALIWW", 0},        {"BT", 1},        {"BitTorrent", 1},
    {"Bt", 1},          {"bt", 1},        {"bitspirit", 1},    {"bitcomet", 1},  {"edonkey", 2},
    {"emule", 2},       {"shareaza", 2},  {"HTTPDOWNLOAD", 3}, {"httpdownload", 3}, {"Thunder", 4},
    {"thunder", 4},     {"THUNDER", 4},   {"Baofeng", 5},      {"baofeng", 5},   {"BAOFENG", 5},
    {"HTTPproxy", 6},   {"httpproxy", 6}, {"socksproxy", 7},   {"mms", 8},       {"rtsp", 9},
    {"ppstream", 10},   {"pplive", 11},   {"pptv", 11},        {"qvod", 12},     {"qq", 13},
    {"fb", 14},         {"skype", 15}};
// The switch item of application filter row 1, by application code.
constexpr unsigned kApplicationFlags[] = {
    app_switch(kAliww),     app_switch(kBT),   app_switch(kE),    app_switch(kHTTPMulti), app_switch(kThunder),
    app_switch(kBaofeng),   app_switch(kHTTPproxy), app_switch(kSOCKS), app_switch(kMMS),   app_switch(kRTSP),
    app_switch(kPPStream),  app_switch(kPPLive), app_switch(kQvod), app_switch(kQQ),      app_switch(kFacebook),
    app_switch(kSkype)};
// Only the first two applications have a text to answer.
constexpr kit::EnumRow kApplicationAnswers[] = {{"aliww", 0}, {"bt", 1}};
// The work field an application text is cut to, NUL counted.
constexpr std::size_t kApplicationField = 36;

std::optional<unsigned> application_flag(unsigned app) {
  if (app >= std::size(kApplicationFlags)) return std::nullopt;
  return kApplicationFlags[app];
}

// The VLAN type a bridge switch asks for; a set to the type in place writes nothing.
int vlan_switch(int set, void *v, int on_type, int off_type) {
  auto s = kit::shared();
  const int current = s.get_int(kVlanType, code::kValue);
  if (!set) {
    kit::val::put_int(v, current == on_type ? 1 : 0);
    return tr::kOk;
  }
  const int wanted = kit::val::get_int(v) == 1 ? on_type : off_type;
  if (wanted == current) return tr::kOk;
  s.put_int(kVlanType, wanted, code::kRaw);
  s.apply(kApplyVlan);
  return tr::kOk;
}

// A filter item: read and written with code 1, then the firewall applies it.
int filter_item(int set, void *v, unsigned csid) {
  auto s = kit::shared();
  if (!set) {
    s.read(csid, v, 4, code::kValue);
    return tr::kOk;
  }
  s.write(csid, v, 4, code::kValue);
  s.apply(kApplyAppFilter, code::kValue);
  return tr::kOk;
}

// The MAC of MAC-control row 1; missing groups are 0.
int mac_list(int set, void *v) {
  auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::format_mac(s.get_mac(kMacRow1, code::kValue)));
    return tr::kOk;
  }
  s.put_mac(kMacRow1, kit::mac_of(kit::val::text(v)), code::kRaw);
  return tr::kOk;
}

// The list mode of the MAC-control list, inverted: excluding means mode 0.
int mac_exclude(int set, void *v) {
  auto s = kit::shared();
  auto invert = [](int x) -> std::optional<int> {
    if (x == 0) return 1;
    if (x == 1) return 0;
    return std::nullopt;
  };
  if (!set) {
    if (auto x = invert(s.get_int(kMacCtrlListMode, code::kValue))) kit::val::put_int(v, *x);
    return tr::kOk;
  }
  const int x = kit::val::get_int(v);
  s.put_int(kMacCtrlListMode, invert(x).value_or(x), code::kRaw);
  return tr::kOk;
}

constexpr const char *kLanInterface = "LAN Interface";
constexpr const char *kWanInterface = "WAN Interface";
struct AvailableInterface {
  const char *type;
  const char *reference;
};
constexpr AvailableInterface kAvailableInterfaces[] = {
    {kLanInterface, "InternetGatewayDevice.LANDevice.1.LANEthernetInterfaceConfig.1"},
    {kWanInterface, "InternetGatewayDevice.WANDevice.1.WANConnectionDevice.1"},
    {kWanInterface, "InternetGatewayDevice.WANDevice.1.WANConnectionDevice.2"},
};
constexpr kit::Rows kInterfaceRows{0, static_cast<int>(std::size(kAvailableInterfaces))};

// A text of available interface k; another k leaves the value untouched.
int available_interface(int set, void *v, const int *path, const char *AvailableInterface::*field) {
  if (set) return tr::kFail;
  const int k = kit::instance(path, 0);
  if (kInterfaceRows.has(k)) kit::val::put_text(v, kAvailableInterfaces[k - 1].*field);
  return tr::kOk;
}

int instance_key(int set, void *v, const int *path) {
  if (set) return tr::kFail;
  kit::val::put_int(v, kit::instance(path, 0));
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev_Bridge_PortEnable(int set, void *v, int *) { return vlan_switch(set, v, kPortBased, kTagBased); }
TR_EXPORT int dev_Bridge_VLANEnable(int set, void *v, int *) { return vlan_switch(set, v, kTagBased, kPortBased); }

// The largest VLAN id, compared as unsigned numbers.
TR_EXPORT int dev_Layer2_BridgeNumberOfEntries(int set, void *v, int *) {
  if (set) return tr::kFail;
  auto s = kit::shared();
  std::uint32_t kept = 0, id = 0;
  for (unsigned csid : kVlanIds) {
    s.read(csid, &id, 4, code::kValue);
    if (id > kept) kept = id;
  }
  kit::val::put_uint(v, kept);
  return tr::kOk;
}

TR_EXPORT int dev_Bridge_BridgeName(int set, void *v, int *path) {
  if (!set) kit::val::put_textf(v, "Bridge %d", kit::instance(path, 0));
  return tr::kOk;
}

#define BRIDGE_FILTER_ITEMS(X)                                                                     \
  X(dev_Filter_Enable, 0xe0009) X(dev_Filter_BridgeReference, kAppFilterSchedule) X(dev_Filter_ExclusivityOrder, app_switch(kQQ)) \
  X(dev_Filter_AdmitOnlyVLANTagged, 0xe000d) X(dev_Filter_EthertypeFilterExclude, app_switch(kSkype))
#define BRIDGE_FILTER_HANDLER(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return filter_item(set, v, csid); }
BRIDGE_FILTER_ITEMS(BRIDGE_FILTER_HANDLER)

// Chooses the application that VLANIDFilter addresses; an unknown text keeps
// the choice. Nothing is stored.
TR_EXPORT int dev_Filter_Interface(int set, void *v, int *) {
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kApplicationAnswers, static_cast<int>(filter_app_sel), "please use set"));
    return tr::kOk;
  }
  if (auto app = kit::enum_code(kApplications, kit::cut(kit::val::text(v), kApplicationField)))
    filter_app_sel = static_cast<unsigned>(*app);
  return tr::kOk;
}

TR_EXPORT int dev_Filter_VLANIDFilter(int set, void *v, int *) {
  auto flag = application_flag(filter_app_sel);
  if (!flag) return tr::kFail;
  return filter_item(set, v, *flag);
}

TR_EXPORT int dev_Filter_SourceMACAddressFilterList(int set, void *v, int *) { return mac_list(set, v); }
TR_EXPORT int dev_Filter_DestMACAddressFilterList(int set, void *v, int *) { return mac_list(set, v); }
TR_EXPORT int dev_Filter_SourceMACAddressFilterExclude(int set, void *v, int *) { return mac_exclude(set, v); }
TR_EXPORT int dev_Filter_DestMACAddressFilterExclude(int set, void *v, int *) { return mac_exclude(set, v); }

TR_EXPORT int dev_AvailableInterface_Type(int set, void *v, int *path) {
  return available_interface(set, v, path, &AvailableInterface::type);
}
TR_EXPORT int dev_AvailableInterface_Reference(int set, void *v, int *path) {
  return available_interface(set, v, path, &AvailableInterface::reference);
}
TR_EXPORT int dev_Bridge_BridgeKey(int set, void *v, int *path) { return instance_key(set, v, path); }
TR_EXPORT int dev_AvailableInterface_Key(int set, void *v, int *path) { return instance_key(set, v, path); }

#define BRIDGE_CONST_INT(X)                                                                              \
  X(dev_Layer2_MaxBridgeEntries, 1, tr::kFail) X(dev_Layer2_MaxFilterEntries, 1, tr::kFail)              \
  X(dev_Layer2_MaxMarkingEntries, 1, tr::kFail) X(dev_Layer2_FilterNumberOfEntries, 1, tr::kFail)        \
  X(dev_Layer2_MarkingNumberOfEntries, 1, tr::kFail) X(dev_Layer2_AvailableInterfaceNumberOfEntries, 1, tr::kFail) \
  X(dev_Bridge_BridgeEnable, 1, tr::kOk) X(dev_Filter_SourceMACFromVendorClassIDFilterExclude, 1, tr::kOk) \
  X(dev_Filter_DestMACFromVendorClassIDFilterExclude, 1, tr::kOk)                                        \
  X(dev_Filter_SourceMACFromClientIDFilterExclude, 1, tr::kOk)                                           \
  X(dev_Filter_DestMACFromClientIDFilterExclude, 1, tr::kOk)                                             \
  X(dev_Filter_SourceMACFromUserClassIDFilterExclude, 1, tr::kOk)                                        \
  X(dev_Filter_DestMACFromUserClassIDFilterExclude, 1, tr::kOk)                                          \
  X(dev_Bridge_BridgeStandard, 0, tr::kOk) X(dev_Bridge_VLANID, 0, tr::kOk) X(dev_Marking_Enable, 0, tr::kOk) \
  X(dev_Marking_VLANIDUntag, 0, tr::kOk) X(dev_Marking_EthernetPriorityOverride, 0, tr::kOk)              \
  X(dev_Filter_Key, 0, tr::kFail) X(dev_Marking_Key, 0, tr::kFail)                                       \
  X(dev_Marking_BridgeReference, -1, tr::kOk) X(dev_Marking_VLANIDMark, -1, tr::kOk)                     \
  X(dev_Marking_EthernetPriorityMark, -1, tr::kOk)
#define BRIDGE_CONST_TEXT(X)                                                                              \
  X(dev_Filter_EthertypeFilterList, "", tr::kOk) X(dev_Filter_SourceMACFromVendorClassIDFilter, "", tr::kOk) \
  X(dev_Filter_DestMACFromVendorClassIDFilter, "", tr::kOk) X(dev_Filter_SourceMACFromClientIDFilter, "", tr::kOk) \
  X(dev_Filter_DestMACFromClientIDFilter, "", tr::kOk) X(dev_Filter_SourceMACFromUserClassIDFilter, "", tr::kOk) \
  X(dev_Filter_DestMACFromUserClassIDFilter, "", tr::kOk) X(dev_Marking_Interface, "", tr::kOk)           \
  X(dev_Bridge_BridgeStatus, "Enabled", tr::kFail) X(dev_Filter_Status, "Disabled", tr::kFail)           \
  X(dev_Marking_Status, "Disabled", tr::kFail)

BRIDGE_CONST_INT(TR_STUB_CONST_INT)
BRIDGE_CONST_TEXT(TR_STUB_CONST_TEXT)
TR_STUB_ACCEPT_ALL(dev_Bridge_PVID)
