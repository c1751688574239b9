// LANEthernetInterfaceConfig and LANUSBInterfaceConfig with their Stats: the
// link state and speed setting of the router's five LAN ports, the LAN MAC,
// the LAN side of MAC control, br0's counters of /proc/net/dev, and the USB
// items.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/netdev.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr098/lan/mac_control.h"

namespace {

namespace code = tr::code;

// LAN port k (1 to 5): base + k - 1.
constexpr int kPorts = 5;
constexpr kit::Rows kPortLink{0x80010030, kPorts};   // 0x8001002f + k
constexpr kit::Rows kPortSpeed{0x10167, kPorts};     // 0x10166 + k
constexpr unsigned kLanMac = 0x8000f341;
constexpr const char *kBridge = "br0";

constexpr unsigned kUsbState = 0x801f0240;
constexpr unsigned kUsbMac = 0x1f0030;
constexpr int kUsbMacLen = 32;
constexpr unsigned kUsbPower = 0x10024;

constexpr kit::EnumRow kLinkStates[] = {{"NoLink", 0}, {"Up", 1}};
constexpr kit::EnumRow kPowerSources[] = {{"Self", 1}, {"Bus", 0}, {"Bus", 2}};
constexpr kit::EnumRow kSpeeds[] = {{"10", 10}, {"100", 100}, {"1000", 1000}};

// A read-only state: the text of the stored code; a code outside the table
// leaves the value untouched.
int state(int set, void *v, unsigned csid, kit::EnumTable table) {
  if (set) return tr::kFail;
  if (const char *t = kit::enum_text(table, kit::shared().get_int(csid, code::kValue, -1), nullptr))
    kit::val::put_text(v, t);
  return tr::kOk;
}

// br0's counter; untouched when no line names it.
int bridge_counter(int set, void *v, int column) {
  if (set) return tr::kFail;
  if (auto n = kit::netdev::counter(kBridge, column)) kit::val::put_uint(v, *n);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev_Eth_config_Status(int set, void *v, int *path) {
  auto csid = kPortLink.csid(path, 1);
  if (!csid) return tr::kFail;
  return state(set, v, *csid, kLinkStates);
}

// The same address for every port; -1 unless the store gives six bytes.
TR_EXPORT int dev_Eth_config_MACAddress(int set, void *v, int *) {
  if (set) return tr::kFail;
  kit::Mac mac;
  if (kit::shared().read(kLanMac, mac.b.data(), 6, code::kRaw) != 6) return tr::kFail;
  kit::val::put_text(v, kit::format_mac(mac));
  return tr::kOk;
}

TR_EXPORT int dev_Eth_config_MACControlEnabled(int set, void *v, int *) {
  return lan_mac::side_switch(lan_mac::kLanSide, set, v);
}

// 10, 100 or 1000 Mbit/s; another text stores nothing and is refused, a
// stored number outside them reads "0". No apply flag.
TR_EXPORT int dev_Eth_config_MaxBitRate(int set, void *v, int *path) {
  auto csid = kPortSpeed.csid(path, 1);
  if (!csid) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kSpeeds, s.get_int(*csid, code::kValue), "0"));
    return tr::kOk;
  }
  // The whole text is compared: a longer one ("10000") names no speed.
  auto speed = kit::enum_code(kSpeeds, kit::val::text(v));
  if (!speed) return tr::kBadValue;
  s.put_int(*csid, *speed, code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_LAN_Ethstats_BytesSent(int set, void *v, int *) { return bridge_counter(set, v, kit::netdev::kTxBytes); }
TR_EXPORT int dev_LAN_Ethstats_BytesReceived(int set, void *v, int *) { return bridge_counter(set, v, kit::netdev::kRxBytes); }
TR_EXPORT int dev_LAN_Ethstats_PacketsSent(int set, void *v, int *) { return bridge_counter(set, v, kit::netdev::kTxPackets); }
TR_EXPORT int dev_LAN_Ethstats_PacketsReceived(int set, void *v, int *) { return bridge_counter(set, v, kit::netdev::kRxPackets); }

TR_EXPORT int dev_usb_config_Status(int set, void *v, int *) { return state(set, v, kUsbState, kLinkStates); }
TR_EXPORT int dev_usb_config_Power(int set, void *v, int *) { return state(set, v, kUsbPower, kPowerSources); }

TR_EXPORT int dev_usb_config_MACAddress(int set, void *v, int *) {
  if (set) return tr::kFail;
  kit::val::put_text(v, kit::shared().text(kUsbMac, kUsbMacLen, code::kValue));
  return tr::kOk;
}

// The MAC control enable as a whole, without an apply flag.
TR_EXPORT int dev_usb_config_MACControlEnabled(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) s.read(lan_mac::kEnable, v, 4, code::kValue);
  else s.put_int(lan_mac::kEnable, kit::val::get_int(v), code::kRaw);
  return tr::kOk;
}

// Fixed answers: "accepted" sets return 0 and store nothing, "refused" ones -1.
#define LAN_IF_CONST_INT_ACCEPTED(X) X(dev_Eth_config_Enable, 1) X(dev_usb_config_Enable, 1)
#define LAN_IF_CONST_INT_REFUSED(X)                                                       \
  X(dev_LAN_USB_BytesSent, 0) X(dev_LAN_USB_BytesReceived, 0) X(dev_LAN_USB_CellsSent, 0) \
  X(dev_LAN_USB_CellsReceived, 0)
#define LAN_IF_CONST_TEXT_ACCEPTED(X) X(dev_Eth_config_DuplexMode, "Auto")
#define LAN_IF_CONST_TEXT_REFUSED(X) \
  X(dev_usb_config_Standard, "2.0") X(dev_usb_config_Type, "Device") X(dev_usb_config_Rate, "High")

#define LAN_IF_INT_ACCEPTED(name, v) TR_STUB_CONST_INT(name, v, tr::kOk)
#define LAN_IF_INT_REFUSED(name, v) TR_STUB_CONST_INT(name, v, tr::kFail)
#define LAN_IF_TEXT_ACCEPTED(name, v) TR_STUB_CONST_TEXT(name, v, tr::kOk)
#define LAN_IF_TEXT_REFUSED(name, v) TR_STUB_CONST_TEXT(name, v, tr::kFail)

LAN_IF_CONST_INT_ACCEPTED(LAN_IF_INT_ACCEPTED)
LAN_IF_CONST_INT_REFUSED(LAN_IF_INT_REFUSED)
LAN_IF_CONST_TEXT_ACCEPTED(LAN_IF_TEXT_ACCEPTED)
LAN_IF_CONST_TEXT_REFUSED(LAN_IF_TEXT_REFUSED)
