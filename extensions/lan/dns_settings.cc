// The dynamic-DNS client's WAN interface and provider, and the local DNS
// host list: names that the router's own DNS service answers with a fixed
// address. The host list has no marks and no member selector.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/value.h"
#include "extensions/lan/ddns_providers.h"
#include "extensions/lan/vendor_list.h"

namespace {

namespace code = tr::code;
using lan::Mark;

constexpr unsigned kDdnsWan = 0x90020;
constexpr unsigned kDdnsProvider = 0x90002;
constexpr unsigned kDdnsApply = 0x80090002;

// The columns lie 0x100 items apart: rows 1 to 256.
constexpr lan::List kHosts{nullptr, {0, 256}};
// Row n at base + (n - 1).
constexpr unsigned kHostName = 0xA0200;
constexpr unsigned kHostAddress = 0xA0300;
constexpr unsigned kHostEnable = 0xA0500;
constexpr unsigned kDnsApply = 0x800A0001;

constexpr std::size_t kWanField = 20;
constexpr std::size_t kProviderField = 120;
constexpr int kHostNameField = 200;

constexpr kit::EnumRow kWans[] = {{"WAN 1", 1}, {"WAN 2", 2}, {"WAN 3", 3}, {"WAN 4", 4}, {"WAN 5", 5}};
constexpr int kFirstWan = 1;

constexpr lan::Writes kHostTail{Mark::kNone, {{kDnsApply}}};

// An unknown text stores nothing but still raises the flag.
int ddns_set(void *v, unsigned csid, kit::EnumTable t, std::size_t field) {
  return kit::item::enumerated(kit::shared(), 1, v, csid, t, field, code::kValue, code::kRaw, {{kDdnsApply}});
}

}  // namespace

// A get answers "WAN %d" for every code of 1 and above, "WAN 1" below.
TR_EXPORT int devorvo_DDNS_WANInterface(int set, void *v, int *) {
  if (set) return ddns_set(v, kDdnsWan, kWans, kWanField);
  int wan = kit::shared().get_int(kDdnsWan, code::kValue);
  kit::val::put_textf(v, "WAN %d", wan < kFirstWan ? kFirstWan : wan);
  return tr::kOk;
}

TR_EXPORT int devorvo_DDNS_Provider(int set, void *v, int *) {
  if (set) return ddns_set(v, kDdnsProvider, lan::kDdnsProviders, kProviderField);
  int provider = kit::shared().get_int(kDdnsProvider, code::kValue);
  kit::val::put_text(v, kit::enum_text(lan::kDdnsProviders, provider, lan::kDdnsProviders[0].text));
  return tr::kOk;
}

// Read with length 200 and code 1, written with code 1, its flag too.
TR_EXPORT int devorvo_DNS_Clser_DomainName(int set, void *v, int *p) {
  auto n = lan::take_row(kHosts, p);
  if (!n) return tr::kFail;
  return kit::item::text(kit::shared(), set, v, lan::at(kHostName, *n), kHostNameField, code::kValue,
                         {{kDnsApply, 1, code::kValue}});
}

// An unset address (all four bytes 0) answers the empty text.
TR_EXPORT int devorvo_DNS_Clser_IPAddr(int set, void *v, int *p) {
  auto n = lan::take_row(kHosts, p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  unsigned csid = lan::at(kHostAddress, *n);
  if (!set) {
    auto ip = s.get_ipv4(csid, code::kValue);
    kit::val::put_text(v, ip.zero() ? "" : kit::format_ipv4(ip));
    return tr::kOk;
  }
  lan::row_set(s, kHosts, *n, kHostTail, [&] { lan::value(s, csid, set, v, lan::kDotted); });
  return tr::kOk;
}

TR_EXPORT int devorvo_DNS_Clser_DefinitionEn(int set, void *v, int *p) {
  return lan::column(kHosts, set, v, p, kHostEnable, lan::integer(), kHostTail);
}
