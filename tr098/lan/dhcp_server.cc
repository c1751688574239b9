// LANHostConfigManagement with IPInterface, DHCPOption and the conditional
// serving pools: the main LAN's address and DHCP server items, the VLAN
// groups' DHCP rows (the LAN settings table that the vendor LAN handlers
// keep), the MAC-control address list, and br0's hardware address from
// `ifconfig` through the scratch files /etc/Tessarine/tr_if and tr_lanmac.
#include <string>
#include <string_view>
#include <vector>

#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/lan/lan_settings.h"

namespace {

using lan::Column;
using lan::Form;
namespace code = tr::code;

constexpr unsigned kRelayEnable = 0x351e0;
// Set to 1 when the DNS servers come from the ACS.
constexpr unsigned kDnsFlag1 = 0x30032;
constexpr unsigned kDnsFlag2 = 0x30033;

constexpr Form kInt{Form::kInt};
constexpr Form kDotted{Form::kDotted};
constexpr Form kDomain{Form::kText, 64, code::kRaw};
// One address in a 16-byte field: a text that is no address, or longer
// than the field, stores 0.0.0.0.
constexpr Form kAddress{Form::kStrict, 16};

// The MAC-control address list: row r (0 to 99) at base + r.
constexpr int kMacRows = 100;
constexpr kit::Rows kMacAddress{0xd0100, kMacRows};  // + r
constexpr kit::Rows kMacMode{0xd0300, kMacRows};     // + r
constexpr kit::Rows kMacFlag{0xd0400, kMacRows};     // + r
constexpr unsigned kMacApply = 0x800d0002;
constexpr std::size_t kMacChars = 17;

constexpr const char *kIfScratch = "/etc/Tessarine/tr_if";
constexpr const char *kMacScratch = "/etc/Tessarine/tr_lanmac";
constexpr std::size_t kMacLineChars = 19;

// Pool n: 1 the main LAN, 2 to 17 the VLAN groups; nullopt refuses the call.
std::optional<int> pool_of(const int *path) {
  int n = kit::instance(path, 1);
  if (n < lan::kMainLan || n > lan::kLastInstance) return std::nullopt;
  return n;
}

// A DHCP setting of pool n, followed on a set by the pool's apply flag.
int pool_setting(int set, void *v, int n, const Column &c, const Form &f) {
  auto s = kit::shared();
  lan::value(s, c.item(n), set, v, f);
  if (set) lan::tail(s, n, lan::kInstanceFlag);
  return tr::kOk;
}
int main_setting(int set, void *v, const Column &c, const Form &f) {
  return pool_setting(set, v, lan::kMainLan, c, f);
}
int pool_cell(int set, void *v, const int *path, const Column &c, const Form &f) {
  auto n = pool_of(path);
  if (!n) return tr::kFail;
  return pool_setting(set, v, *n, c, f);
}

// The pieces of a comma list, empty ones skipped, at most max of them.
std::vector<std::string_view> pieces(std::string_view text, std::size_t max) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i <= text.size() && out.size() < max) {
    std::size_t end = text.find(',', i);
    if (end == std::string_view::npos) end = text.size();
    if (end > i) out.push_back(text.substr(i, end - i));
    i = end + 1;
  }
  return out;
}

// A pair of server addresses: the first piece and the last of the others;
// both are always written, first before second.
int server_pair(int set, void *v, int n, const Column &first, const Column &second) {
  auto s = kit::shared();
  if (!set) {
    std::string a = kit::format_ipv4(s.get_ipv4(first.item(n), code::kValue));
    std::string b = kit::format_ipv4(s.get_ipv4(second.item(n), code::kValue));
    kit::val::put_text(v, a + "," + b);
    return tr::kOk;
  }
  auto list = pieces(kit::val::text(v), std::string_view::npos);
  kit::Ipv4 a, b;
  if (!list.empty()) a = kit::ipv4_strict_or_zero(list.front());
  if (list.size() > 1) b = kit::ipv4_strict_or_zero(list.back());
  s.put_ipv4(first.item(n), a, code::kRaw);
  s.put_ipv4(second.item(n), b, code::kRaw);
  return tr::kOk;
}
int pool_pair(int set, void *v, const int *path, const Column &first, const Column &second) {
  auto n = pool_of(path);
  if (!n) return tr::kFail;
  server_pair(set, v, *n, first, second);
  if (set) lan::tail(kit::shared(), *n, lan::kInstanceFlag);
  return tr::kOk;
}

// A main-LAN address item; apply raises the LAN apply flag after a set.
int lan_address(int set, void *v, const Column &c, int write_code, bool apply) {
  auto s = kit::shared();
  lan::value(s, c.main, set, v, {Form::kDotted, 0, write_code});
  if (set && apply) s.apply(c.main_flag, code::kRaw);
  return tr::kOk;
}

kit::Mac mac_row(const kit::Store &s, int r) { return s.get_mac(kMacAddress.base + static_cast<unsigned>(r), code::kMac); }

// The stored list: the rows before the first zero address.
int mac_rows(const kit::Store &s) {
  for (int r = 0; r < kMacRows; ++r)
    if (mac_row(s, r).zero()) return r;
  return kMacRows;
}

void put_mac_row(const kit::Store &s, int r, const kit::Mac &mac, int mark) {
  unsigned i = static_cast<unsigned>(r);
  s.put_mac(kMacAddress.base + i, mac, code::kRaw);
  s.put_int(kMacMode.base + i, mark, code::kRaw);
  s.put_int(kMacFlag.base + i, mark, code::kRaw);
}

}  // namespace

TR_EXPORT int dev_LANHost_DHCPServerConfigurable(int set, void *v, int *) { return main_setting(set, v, lan::kServerSwitch, kInt); }
TR_EXPORT int dev_LANHost_DHCPServerEnable(int set, void *v, int *) { return main_setting(set, v, lan::kServerSwitch, kInt); }
TR_EXPORT int dev_LANHost_MinAddress(int set, void *v, int *) { return main_setting(set, v, lan::kPoolFirst, kDotted); }
TR_EXPORT int dev_LANHost_MaxAddress(int set, void *v, int *) { return main_setting(set, v, lan::kPoolLast, kDotted); }
TR_EXPORT int dev_LANHost_DomainName(int set, void *v, int *) { return main_setting(set, v, lan::kDomainName, kDomain); }
TR_EXPORT int dev_LANHost_IPRouters(int set, void *v, int *) { return main_setting(set, v, lan::kGateway, kAddress); }
TR_EXPORT int dev_LANHost_DHCPLeaseTime(int set, void *v, int *) { return main_setting(set, v, lan::kLeaseTime, kInt); }
TR_EXPORT int dev_LANHost_SubnetMask(int set, void *v, int *) { return lan_address(set, v, lan::kSubnetMask, code::kRaw, true); }

TR_EXPORT int dev_LANHost_DHCPRelay(int set, void *v, int *) {
  return kit::item::read_only_integer(kit::shared(), set, v, kRelayEnable);
}

// The LAN address; a set is accepted and stores nothing.
TR_EXPORT int dev_LANHost_ReservedAddresses(int set, void *v, int *) {
  if (set) return tr::kOk;
  return lan_address(set, v, lan::kLanIp, code::kRaw, false);
}

// The DNS pair, then both DNS flags and the DHCP apply flag.
TR_EXPORT int dev_LANHost_DNSServers(int set, void *v, int *) {
  server_pair(set, v, lan::kMainLan, lan::kPrimaryDns, lan::kSecondaryDns);
  if (set) {
    auto s = kit::shared();
    s.put_int(kDnsFlag1, 1, code::kRaw);
    s.put_int(kDnsFlag2, 1, code::kRaw);
    s.apply(lan::kDhcpApply, code::kRaw);
  }
  return tr::kOk;
}

// br0's hardware address: the fifth column of its `ifconfig` line.
TR_EXPORT int dev_LANHost_MAC(int set, void *v, int *) {
  if (set) return tr::kFail;
  kit::shf("ifconfig > %s", kit::qpath(kIfScratch).c_str());
  kit::shf("cat %s | grep br0 | awk '{print $5}'>%s", kit::qpath(kIfScratch).c_str(), kit::qpath(kMacScratch).c_str());
  kit::val::put_text(v, kit::read_line(kMacScratch, 0, kMacLineChars).value_or(""));
  return tr::kOk;
}

// The allowed addresses: the MAC list's rows up to the first zero address,
// joined by ",".
TR_EXPORT int dev_LANHost_AllowedMACAddresses(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    std::string list;
    for (int r = 0; r < kMacRows; ++r) {
      kit::Mac mac = mac_row(s, r);
      if (mac.zero()) break;
      if (r) list += ",";
      list += kit::format_mac(mac);
    }
    kit::val::put_text(v, list);
    return tr::kOk;
  }
  // Pieces past the list's 100 rows are ignored. A row that already holds
  // its piece (upper-case digits) is left; rows past the new list's end are
  // cleared.
  int stored = mac_rows(s);
  auto list = pieces(kit::val::text(v), kMacRows);
  bool changed = false;
  int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    std::string_view piece = list[static_cast<std::size_t>(i)];
    if (piece.size() >= kMacChars && piece.substr(0, kMacChars) == kit::format_mac(mac_row(s, i))) continue;
    put_mac_row(s, i, kit::mac_of(piece), 1);
    changed = true;
  }
  for (int r = n; r < stored; ++r) {
    put_mac_row(s, r, kit::Mac{}, 0);
    changed = true;
  }
  if (changed) s.apply(kMacApply, code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_LH_IPInterface_IPAddress(int set, void *v, int *) { return lan_address(set, v, lan::kLanIp, code::kRaw, true); }
// Written with code 1 and no apply flag.
TR_EXPORT int dev_LH_IPInterface_SubnetMask(int set, void *v, int *) {
  return lan_address(set, v, lan::kSubnetMask, code::kValue, false);
}

// Conditional serving pool n (instance path element 1).
TR_EXPORT int dev_LH_dhcpConSer_Enable(int set, void *v, int *p) { return pool_cell(set, v, p, lan::kServerSwitch, kInt); }
TR_EXPORT int dev_LH_dhcpConSer_DHCPLeaseTime(int set, void *v, int *p) { return pool_cell(set, v, p, lan::kLeaseTime, kInt); }
TR_EXPORT int dev_LH_dhcpConSer_MinAddress(int set, void *v, int *p) { return pool_cell(set, v, p, lan::kPoolFirst, kDotted); }
TR_EXPORT int dev_LH_dhcpConSer_MaxAddress(int set, void *v, int *p) { return pool_cell(set, v, p, lan::kPoolLast, kDotted); }
TR_EXPORT int dev_LH_dhcpConSer_DomainName(int set, void *v, int *p) { return pool_cell(set, v, p, lan::kDomainName, kDomain); }
TR_EXPORT int dev_LH_dhcpConSer_IPRouters(int set, void *v, int *p) { return pool_cell(set, v, p, lan::kGateway, kAddress); }
TR_EXPORT int dev_LH_dhcpConSer_DNSServers(int set, void *v, int *p) {
  return pool_pair(set, v, p, lan::kPrimaryDns, lan::kSecondaryDns);
}
// The pool's WINS servers.
TR_EXPORT int dev_LH_dhcpConSer_AssociatedConnection(int set, void *v, int *p) {
  return pool_pair(set, v, p, lan::kPrimaryWins, lan::kSecondaryWins);
}
// The LAN mask, whatever the pool.
TR_EXPORT int dev_LH_dhcpConSer_SubnetMask(int set, void *v, int *) { return lan_address(set, v, lan::kSubnetMask, code::kRaw, true); }

// Fixed answers: "accepted" sets return 0 and store nothing, "refused" ones -1.
#define DHCP_CONST_INT_ACCEPTED(X)                                                                           \
  X(dev_LANHost_PassthroughLease, 600) X(dev_LH_IPInterface_Enable, 0) X(dev_LH_DHCPOption_Enable, 0)      \
  X(dev_LH_DHCPOption_Tag, 1) X(dev_LH_dhcpConSer_PoolOrder, 1) X(dev_LH_dhcpConSer_LocallyServed, 1)      \
  X(dev_LH_dhcpConSer_VendorClassIDExclude, 0) X(dev_LH_dhcpConSer_ClientIDExclude, 0)                     \
  X(dev_LH_dhcpConSer_UserClassIDExclude, 0) X(dev_LH_dhcpConSer_ChaddrExclude, 0)                         \
  X(dev_LH_DCS_DHCPStaticAddress_Enable, 0) X(dev_LH_DCS_DHCPOption_Enable, 0) X(dev_LH_DCS_DHCPOption_Tag, 1)
#define DHCP_CONST_INT_REFUSED(X)                                                                           \
  X(dev_LANHost_IPnum, 0) X(dev_LH_dhcpConSer_DHCPStaticAddressNumberOfEntries, 0)                        \
  X(dev_LH_dhcpConSer_DHCPOptionNumberOfEntries, 0)
#define DHCP_CONST_TEXT_ACCEPTED(X)                                                                          \
  X(dev_LANHost_UseAllocatedWAN, "Normal") X(dev_LANHost_AssociatedConnection, "InternetGatewayDevice.WANDevie") \
  X(dev_LANHost_PassthroughMACAddress, "192.168.0.6") X(dev_LH_IPInterface_AddressingType, "DHCP")           \
  X(dev_LH_DHCPOption_Value, "") X(dev_LH_dhcpConSer_VendorClassIDMode, "Exact")                              \
  X(dev_LH_dhcpConSer_UseAllocatedWAN, "Normal") X(dev_LH_dhcpConSer_SourceInterface, "")                    \
  X(dev_LH_dhcpConSer_VendorClassID, "") X(dev_LH_dhcpConSer_ClientID, "") X(dev_LH_dhcpConSer_UserClassID, "") \
  X(dev_LH_dhcpConSer_Chaddr, "") X(dev_LH_dhcpConSer_ChaddrMask, "") X(dev_LH_dhcpConSer_ReservedAddresses, "") \
  X(dev_LH_dhcpConSer_DHCPServerIPAddress, "") X(dev_LH_DCS_DHCPStaticAddress_Chaddr, "")                    \
  X(dev_LH_DCS_DHCPStaticAddress_Yiaddr, "") X(dev_LH_DCS_DHCPOption_Value, "")

#define DHCP_INT_ACCEPTED(name, v) TR_STUB_CONST_INT(name, v, tr::kOk)
#define DHCP_INT_REFUSED(name, v) TR_STUB_CONST_INT(name, v, tr::kFail)
#define DHCP_TEXT_ACCEPTED(name, v) TR_STUB_CONST_TEXT(name, v, tr::kOk)

DHCP_CONST_INT_ACCEPTED(DHCP_INT_ACCEPTED)
DHCP_CONST_INT_REFUSED(DHCP_INT_REFUSED)
DHCP_CONST_TEXT_ACCEPTED(DHCP_TEXT_ACCEPTED)
