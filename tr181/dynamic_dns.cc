// The router's dynamic-DNS client under TR-181 DNS names: the client switch,
// the provider, the host name and two further texts of the dynamic-DNS
// group; the DNS and DLNA stubs and fixed answers.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr181/dynamic_dns.h"
#include "tr181/store_items.h"

namespace {

namespace code = tr::code;

constexpr unsigned kProvider = 0x90002;
constexpr unsigned kHostName = 0x90003;
constexpr unsigned kText4 = 0x90004;
constexpr unsigned kText5 = 0x90005;
constexpr unsigned kApply = 0x80090002;
constexpr tr181::Item kEnable{0x90001, kApply, code::kValue, code::kRaw, code::kRaw};
// Each text is kept in a buffer of this size, NUL included.
constexpr int kTextBytes = 200;

// The provider number the ACS sees and the letter code the store keeps.
struct Provider {
  int number;
  int code;
};
constexpr Provider kProviders[] = {{1, 'D'}, {2, 'C'}, {3, 'N'}, {4, 'T'}, {5, 'H'}};

// Any number without a row passes unchanged, both ways.
int provider_code(int number) {
  for (const auto &p : kProviders)
    if (p.number == number) return p.code;
  return number;
}
int provider_number(int code) {
  for (const auto &p : kProviders)
    if (p.code == code) return p.number;
  return code;
}

int ddns_text(int set, void *v, unsigned csid) {
  return kit::item::text(kit::shared(), set, v, csid, kTextBytes, code::kValue, {{kApply, 1, code::kValue}});
}

}  // namespace

TR_EXPORT int dev181_DNS_Client_Enable(int set, void *v, int *) {
  return tr181::int_item(kit::shared(), kEnable, set, v);
}

// The provider.
TR_EXPORT int dev181_DNS_Diag_NSLookupDiag_NumOfRepet(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, provider_number(s.get_int(kProvider, code::kValue)));
    return tr::kOk;
  }
  s.put_int(kProvider, provider_code(kit::val::get_int(v)), code::kRaw);
  s.apply(kApply, code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev181_DNS_Client_Server_Alias(int set, void *v, int *) { return ddns_text(set, v, kHostName); }
TR_EXPORT int dev181_DNS_Relay_Forward_DNSServer(int set, void *v, int *) { return ddns_text(set, v, kText4); }
TR_EXPORT int dev181_DNS_Relay_Forward_Interf(int set, void *v, int *) { return ddns_text(set, v, kText5); }

TR181_DNS_CONST_TEXT(TR_STUB_CONST_TEXT)
TR181_DNS_READ_ONLY(TR_STUB_READ_ONLY)
TR181_DNS_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
TR181_DLNA_READ_ONLY(TR_STUB_READ_ONLY)
