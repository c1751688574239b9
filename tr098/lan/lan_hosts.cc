// LANDevice entry counts, the Hosts.Host table over the DHCP server's lease
// rows (run-time items kept by the router's DHCP server) and
// LANConfigSecurity's configuration password, the router's system password.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

constexpr unsigned kEthernetCount = 0x80300122;
constexpr unsigned kUsbCount = 0x80300126;
constexpr unsigned kWlanCount = 0x8030013a;

// Lease row r (0-based) is Host instance r + 1: field base + k - 1.
constexpr int kHostRows = 256;
constexpr kit::Rows kHostAddress{0x80030100, kHostRows};
constexpr kit::Rows kHostName{0x80030200, kHostRows};
constexpr kit::Rows kHostMac{0x80030300, kHostRows};
constexpr kit::Rows kHostLease{0x80030400, kHostRows};
constexpr kit::Rows kHostInterface{0x80030500, kHostRows};
constexpr int kHostNameLen = 256;
constexpr int kEthernetInterface = 0;

constexpr unsigned kSystemPassword = 0x10002;
constexpr int kPasswordLen = 256;

int count(int set, void *v, unsigned csid) { return kit::item::read_only_integer(kit::shared(), set, v, csid); }

// The host row's address, zero when the read fails.
kit::Ipv4 host_address(unsigned csid) { return kit::shared().get_ipv4(csid, code::kValue); }

// The field of Host instance k (1 to 256); nullopt refuses the call.
std::optional<unsigned> host_field(const kit::Rows &field, const int *path) { return field.csid(path, 1); }

int host_address_text(int set, void *v, int *path) {
  if (set) return tr::kFail;
  auto csid = host_field(kHostAddress, path);
  if (!csid) return tr::kFail;
  kit::val::put_text(v, kit::format_ipv4(host_address(*csid)));
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev_LANDevice_Ethnum(int set, void *v, int *) { return count(set, v, kEthernetCount); }
TR_EXPORT int dev_LANDevice_USBnum(int set, void *v, int *) { return count(set, v, kUsbCount); }
TR_EXPORT int dev_LANDevice_WLANnum(int set, void *v, int *) { return count(set, v, kWlanCount); }

// The rows up to the first 0.0.0.0 address; a row that cannot be read is
// passed over.
TR_EXPORT int dev_LAN_Hosts_Hostnum(int set, void *v, int *) {
  if (set) return tr::kFail;
  auto s = kit::shared();
  int n = kHostRows;
  for (int k = 1; k <= kHostRows; ++k) {
    kit::Ipv4 ip;
    if (s.read(kHostAddress.at(k), ip.b.data(), 4, code::kValue) < 0) continue;
    if (ip.zero()) {
      n = k - 1;
      break;
    }
  }
  kit::val::put_int(v, n);
  return tr::kOk;
}

TR_EXPORT int dev_LAN_Hosts_Host_IPAddress(int set, void *v, int *path) { return host_address_text(set, v, path); }

TR_EXPORT int dev_LAN_Hosts_Host_Active(int set, void *v, int *path) {
  if (set) return tr::kFail;
  auto csid = host_field(kHostAddress, path);
  if (!csid) return tr::kFail;
  kit::val::put_int(v, host_address(*csid).zero() ? 0 : 1);
  return tr::kOk;
}

TR_EXPORT int dev_LAN_Hosts_Host_MACAddress(int set, void *v, int *path) {
  if (set) return tr::kFail;
  auto csid = host_field(kHostMac, path);
  if (!csid) return tr::kFail;
  kit::val::put_text(v, kit::format_mac(kit::shared().get_mac(*csid, code::kValue)));
  return tr::kOk;
}

TR_EXPORT int dev_LAN_Hosts_Host_HostName(int set, void *v, int *path) {
  if (set) return tr::kFail;
  auto csid = host_field(kHostName, path);
  if (!csid) return tr::kFail;
  kit::val::put_text(v, kit::shared().text(*csid, kHostNameLen, code::kText));
  return tr::kOk;
}

// A row that cannot be read leaves the value untouched.
TR_EXPORT int dev_LAN_Hosts_Host_LeaseTimeRemaining(int set, void *v, int *path) {
  if (set) return tr::kFail;
  auto csid = host_field(kHostLease, path);
  if (!csid) return tr::kFail;
  kit::shared().read(*csid, v, 4, code::kValue);
  return tr::kOk;
}

TR_EXPORT int dev_LAN_Hosts_Host_InterfaceType(int set, void *v, int *path) {
  if (set) return tr::kFail;
  auto csid = host_field(kHostInterface, path);
  if (!csid) return tr::kFail;
  int type = 0;
  if (kit::shared().read(*csid, &type, 4, code::kValue) < 0) return tr::kOk;
  kit::val::put_text(v, type == kEthernetInterface ? "Ethernet" : "802.11");
  return tr::kOk;
}

TR_STUB_CONST_TEXT(dev_LAN_Hosts_Host_AddressSource, "DHCP", tr::kFail)

// The password is written on a connection of the set's own; it is never
// answered. A connection that cannot be opened fails the set.
TR_EXPORT int dev_LAN_ConfigPassword(int set, void *v, int *) {
  if (!set) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  char password[kPasswordLen] = {};
  kit::copy_field(password, sizeof password, kit::val::text(v));
  kit::OwnStore st;
  if (st.handle() < 0) return tr::kFail;
  st.put_text(kSystemPassword, password, code::kText);
  return tr::kOk;
}
