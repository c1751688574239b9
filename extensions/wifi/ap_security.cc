// Security of each VAP of the two WiFi modules: authentication, cipher,
// the four WEP keys with their formats and the default key index, the
// pre-shared key and the RADIUS server. Keys are never answered.
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "extensions/wifi/wifi_module.h"

namespace {

using namespace wifi;
namespace code = tr::code;

constexpr kit::EnumRow kAuthentications[] = {
    {"OPEN", 0}, {"SHARED", 1}, {"AUTO", 2},          {"WPAPSK", 3},  {"WPA", 4},
    {"WPA2PSK", 5}, {"WPA2", 6}, {"WPAPSKWPA2PSK", 7}, {"WPAWPA2", 8},
};
constexpr Enum kAuthentication{kAuthentications, 2, "AUTO"};

constexpr kit::EnumRow kEncryptions[] = {{"NONE", 0}, {"WEP", 1}, {"TKIP", 2}, {"AES", 3}, {"TKIPAES", 4}};
constexpr Enum kEncryption{kEncryptions, 1, "WEP"};

constexpr kit::EnumRow kKeyFormats[] = {{"HEX", 0}, {"ASCII", 1}};
constexpr Enum kKeyFormat{kKeyFormats, 0, ""};

constexpr int kWepKeyField = 256;
constexpr int kKeyField = 100;

// The default key index is written on every set, without comparing.
int default_key(const Module &m, int set, void *v) {
  const auto csid = m.vap_item(item::kWepDefaultKey);
  if (!csid) return tr::kFail;
  return kit::item::zeroed_integer(kit::shared(), set, v, *csid, kit::item::kValueRaw, {{m.apply}});
}

// The RADIUS server address, written on every set: the whole text must be a
// dotted-decimal address, anything else stores 0.0.0.0.
int radius_address(const Module &m, int set, void *v) {
  const auto csid = m.vap_item(item::kRadiusAddress);
  if (!csid) return tr::kFail;
  const kit::Store st = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::format_ipv4(st.get_ipv4(*csid, code::kValue)));
    return tr::kOk;
  }
  st.put_ipv4(*csid, kit::ipv4_strict_or_zero(kit::val::text(v)), code::kRaw);
  st.apply(m.apply, code::kRaw);
  return tr::kOk;
}

}  // namespace

#define AP_SECURITY(X)                                                            \
  X(ALL, WAuthentication, vap_enum, item::kAuthentication, kAuthentication)       \
  X(ALL, WEncryption, vap_enum, item::kEncryption, kEncryption)                   \
  X(24_5, AWEPDEFKEYID, default_key)                                              \
  X(24_5, PresharedKey, vap_text, item::kPresharedKey, kKeyField, true)           \
  X(MONE, mePresharedKey, vap_text, item::kPresharedKey, kKeyField, true)         \
  X(ALL, RADIUSServerIP, radius_address)                                          \
  X(ALL, RADIUSServerPort, vap_int, item::kRadiusPort)                            \
  X(ALL, RADIUSSharedKey, vap_text, item::kRadiusKey, kKeyField, true)
AP_SECURITY(WIFI_ROW)

// WEP key k: its format and the key.
#define WEP_KEY(k)                                                           \
  WIFI_ROW(24_5, AWkey##k##type, vap_enum, item::wep_key_format(k), kKeyFormat) \
  WIFI_ROW(24_5, AWEPKey##k, vap_text, item::wep_key(k), kWepKeyField, true)
WEP_KEY(1) WEP_KEY(2) WEP_KEY(3) WEP_KEY(4)
