// How the router's WAN carries IPv6 (static, DHCPv6, PPPoE or a 6to4 or
// 6in4 tunnel), the endpoints of the tunnel and the WAN's link-local
// address. Router-wide, over the IPv6 group 0x90.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

constexpr unsigned kIpv6Apply = 0x80900010;

// The IPv6 WAN type: the connection code shifted left by eight bits.
constexpr unsigned kWanType = 0x900001;
constexpr int kTypeShift = 8;
constexpr kit::EnumRow kTypeNames[] = {
    {"Static IPv6", 1}, {"DHCPv6", 2}, {"PPPoEv6", 3}, {"6to4", 4}, {"6in4", 5},
};
constexpr const char *kDefaultTypeName = "Static IPv6";
constexpr int kTypeField = 30;

// The stored types with a remote endpoint: 6in4 keeps an address, the type
// stored as 0x700 a text.
constexpr int k6in4 = 0x500;
constexpr int kTextEndpointType = 0x700;
constexpr unsigned kRemoteIpv4 = 0x900500;
constexpr unsigned kRemoteText = 0x900704;
constexpr int kRemoteField = 20;

constexpr unsigned kLocalIpv4 = 0x900502;
constexpr unsigned kLocalIpv6 = 0x900503;
constexpr int kLocalIpv6Field = 26;
constexpr unsigned kLinkLocal = 0x80900008;
constexpr int kLinkLocalField = 256;

}  // namespace

TR_EXPORT int devorvo_IPv6_WANConnType(int set, void *v, int *) {
  auto st = kit::shared();
  if (!set) {
    const unsigned type = static_cast<unsigned>(st.get_int(kWanType, code::kValue, 0)) >> kTypeShift;
    kit::val::put_text(v, kit::enum_text(kTypeNames, static_cast<int>(type), kDefaultTypeName));
    return tr::kOk;
  }
  auto c = kit::enum_code(kTypeNames, kit::cut(kit::val::text(v), kTypeField));
  if (!c) return tr::kBadValue;
  st.put_int(kWanType, *c << kTypeShift, code::kRaw);
  st.apply(kIpv6Apply);
  return tr::kOk;
}

// Any other type has no remote endpoint: a get leaves the value untouched,
// a set stores nothing but still raises the flag.
TR_EXPORT int devorvo_IPv6_RemoteIPv4Address(int set, void *v, int *) {
  auto st = kit::shared();
  const int type = st.get_int(kWanType, code::kValue, 0);
  char field[kRemoteField] = {};
  if (!set) {
    if (type == k6in4) {
      kit::val::put_text(v, kit::format_ipv4(st.get_ipv4(kRemoteIpv4, code::kValue)));
    } else if (type == kTextEndpointType) {
      st.get_text(kRemoteText, field, sizeof field, code::kValue);
      kit::val::put_text(v, field);
    }
    return tr::kOk;
  }
  kit::copy_field(field, sizeof field, kit::val::text(v));
  if (type == k6in4) st.put_ipv4(kRemoteIpv4, kit::ipv4_lenient(field), code::kRaw);
  else if (type == kTextEndpointType) st.write(kRemoteText, field, sizeof field, code::kValue);
  st.apply(kIpv6Apply);
  return tr::kOk;
}

TR_EXPORT int devorvo_6in4_LocalIPv4Address(int set, void *v, int *) {
  if (set) return tr::kFail;
  kit::val::put_text(v, kit::format_ipv4(kit::shared().get_ipv4(kLocalIpv4, code::kValue)));
  return tr::kOk;
}

// Kept as a whole zero-padded field.
TR_EXPORT int devorvo_6in4_LocalIPv6Address(int set, void *v, int *) {
  auto st = kit::shared();
  char field[kLocalIpv6Field] = {};
  if (!set) {
    st.get_text(kLocalIpv6, field, sizeof field, code::kValue);
    kit::val::put_text(v, field);
    return tr::kOk;
  }
  kit::copy_field(field, sizeof field, kit::val::text(v));
  st.write(kLocalIpv6, field, sizeof field, code::kRaw);
  st.apply(kIpv6Apply);
  return tr::kOk;
}

// Kept by the router; a set changes nothing.
TR_EXPORT int devorvo_IPv6_LinklocalAddress(int set, void *v, int *) {
  if (set) return tr::kOk;
  char field[kLinkLocalField];
  kit::shared().get_text(kLinkLocal, field, sizeof field, code::kText);
  kit::val::put_text(v, field);
  return tr::kOk;
}
