// Remote administration hosts: the hosts and networks from which the router
// may be administered, rows 1 to 16 of columns at base + (i - 1), each with
// an enable kept in two items, a protocol, an address type, an address, a
// prefix length and a port. Every set raises the firewall apply flag.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// Address, port and prefix-length columns are 16 items apart: 16 rows.
constexpr kit::Rows kHosts{0, 16};
constexpr unsigned kEnable = 0x151020;        // + i - 1
constexpr unsigned kEnableSecond = 0x201228;  // + i - 1
constexpr unsigned kProtocol = 0x201202;      // + i - 1
constexpr unsigned kIpType = 0x2010FA;        // + i - 1
constexpr unsigned kAddress = 0x150050;       // + i - 1
constexpr unsigned kPort = 0x150060;          // + i - 1
constexpr unsigned kPrefix = 0x150070;        // + i - 1
constexpr unsigned kFirewallApply = 0x80150002;
constexpr kit::Flags kApply{kit::Flag{kFirewallApply}};

constexpr kit::item::Codes kIntCodes{code::kValue, code::kRaw};
constexpr kit::item::Codes kChoiceCodes{code::kSigned, code::kRaw};

constexpr int kHttp = 1, kHttps = 2;
constexpr kit::EnumRow kProtocols[] = {{"HTTPS", kHttps}, {"HTTP", kHttp}, {"2", kHttps}};
constexpr kit::item::Choice kProtocolChoice{kProtocols, 30, kHttp};
constexpr int kAnyIp = 0, kSpecificIp = 1;
constexpr kit::EnumRow kIpTypes[] = {{"Any IP", kAnyIp}, {"Specific IP", kSpecificIp}, {"0", kAnyIp}};
constexpr kit::item::Choice kIpTypeChoice{kIpTypes, 30, kSpecificIp};

// Prefix lengths and their texts: "255.255.255.0 (/24)" for 24.
constexpr int kShortestPrefix = 8, kLongestPrefix = 32;
constexpr std::size_t kMaskField = 200;

std::string netmask_text(int n) {
  std::uint32_t mask = ~std::uint32_t{0} << (32 - n);
  kit::Ipv4 ip{{static_cast<std::uint8_t>(mask >> 24), static_cast<std::uint8_t>(mask >> 16),
                static_cast<std::uint8_t>(mask >> 8), static_cast<std::uint8_t>(mask)}};
  return kit::format_ipv4(ip) + " (/" + std::to_string(n) + ")";
}

// The prefix length of a netmask text or of its bare number, "8" to "32".
std::optional<int> prefix_of(std::string_view text) {
  for (int n = kShortestPrefix; n <= kLongestPrefix; ++n)
    if (text == netmask_text(n) || text == std::to_string(n)) return n;
  return std::nullopt;
}

// Row i of the path's first element: shape works on the column's item.
template <class Shape>
int host(const int *path, unsigned base, Shape &&shape) {
  int i = kit::instance(path, 0);
  if (!kHosts.has(i)) return tr::kFail;
  return shape(kit::shared(), kHosts.field(base).at(i));
}

}  // namespace

// Enabled only when both items hold 1; a set writes the value to both.
TR_EXPORT int devorvo_RemoteAdminHosts_En(int set, void *v, int *path) {
  int i = kit::instance(path, 0);
  if (!kHosts.has(i)) return tr::kFail;
  const auto s = kit::shared();
  unsigned first = kHosts.field(kEnable).at(i), second = kHosts.field(kEnableSecond).at(i);
  if (!set) {
    int a = s.get_int(first, code::kValue);
    int b = s.get_int(second, code::kValue);
    kit::val::put_int(v, a == 1 && b == 1 ? 1 : 0);
    return tr::kOk;
  }
  s.put_int(first, kit::val::get_int(v), code::kRaw);
  s.put_int(second, kit::val::get_int(v), code::kRaw);
  kit::raise(s, kApply);
  return tr::kOk;
}

// The protocol raises the flag like the other columns, so that the router
// applies a changed protocol.
TR_EXPORT int devorvo_REMOTE_ADMIN_Protocol(int set, void *v, int *path) {
  return host(path, kProtocol, [&](const kit::Store &s, unsigned csid) {
    return kit::item::choice(s, set, v, csid, kProtocolChoice, kChoiceCodes, kApply);
  });
}
TR_EXPORT int devorvo_REMOTE_ADMIN_IPType(int set, void *v, int *path) {
  return host(path, kIpType, [&](const kit::Store &s, unsigned csid) {
    return kit::item::choice(s, set, v, csid, kIpTypeChoice, kChoiceCodes, kApply);
  });
}
// Dotted text: missing parts are 0, parts past the fourth ignored.
TR_EXPORT int devorvo_REMOTE_ADMIN_IP(int set, void *v, int *path) {
  return host(path, kAddress, [&](const kit::Store &s, unsigned csid) {
    return kit::item::ipv4(s, set, v, csid, kIntCodes, kApply);
  });
}
TR_EXPORT int devorvo_REMOTE_ADMIN_Port(int set, void *v, int *path) {
  return host(path, kPort, [&](const kit::Store &s, unsigned csid) {
    return kit::item::integer(s, set, v, csid, kIntCodes, kApply);
  });
}
// A text that names no prefix length stores nothing but still applies.
TR_EXPORT int devorvo_REMOTE_ADMIN_Mask(int set, void *v, int *path) {
  return host(path, kPrefix, [&](const kit::Store &s, unsigned csid) {
    if (!set) {
      int n = s.get_int(csid, code::kValue, 0);
      kit::val::put_text(v, n >= kShortestPrefix && n <= kLongestPrefix ? netmask_text(n) : "");
      return tr::kOk;
    }
    if (auto n = prefix_of(kit::cut(kit::val::text(v), kMaskField))) s.put_int(csid, *n, code::kRaw);
    kit::raise(s, kApply);
    return tr::kOk;
  });
}
