// WLANConfiguration.{j}: radio and module enable, SSID, channel and width,
// security modes, passphrase, rates, regulatory domain and channel lists,
// WDS mode and peer, over the items of WiFi module j (1 the 2.4 GHz module,
// 2 the 5 GHz one); the location text from the model name and time zone;
// and dev_test_SSID, module one's SSID on a connection of its own.
#include <syslog.h>

#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/device_id.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "extensions/wifi/channels.h"
#include "tr069/tr069.h"
#include "tr098/lan/wlan_module.h"

namespace {

using wlan::Module;
namespace code = tr::code;
namespace wi = wifi::item;

// The last channel stored by a Channel set, for either module.
constexpr unsigned kChannelCopy = 0x201800;
constexpr unsigned kZoneCode = 0x70002;

constexpr int kAutoChannel = 0;
// Switching automatic selection off selects this channel.
constexpr int kManualChannel = 1;

// Text fields: the characters taken from the ACS, and the stored blocks.
constexpr std::size_t kRateField = 5;
constexpr std::size_t kBeaconField = 10;
constexpr std::size_t kModeField = 32;
constexpr std::size_t kRegionField = 4;
constexpr std::size_t kBasicRateField = 257;
constexpr int kBssidLen = 20;
constexpr int kSsidLen = 33;
constexpr int kPassphraseLen = 64;
constexpr int kWepKeyLen = 65;

// The two words of the regulatory domain.
constexpr std::size_t kDomainChars = 2;

// Authentication and encryption codes of the module settings.
enum Auth { kOpen = 0, kShared = 1, kAutoShared = 2, kWpaPsk = 3, kWpa = 4, kWpa2Psk = 5, kWpa2 = 6,
            kWpaWpa2Psk = 7, kWpaWpa2 = 8 };
enum Enc { kNone = 0, kWep = 1, kTkip = 2, kAes = 3, kTkipAes = 4 };

// Beacon types and their (authentication, encryption) pairs; a set takes
// the first row of its word, a get the first row of the stored pair.
struct Beacon {
  const char *text;
  int auth, enc;
};
constexpr Beacon kBeacons[] = {{"None", kOpen, kNone},          {"Basic", kShared, kWep},
                               {"11i", kWpa2Psk, kAes},         {"WPA", kWpaPsk, kTkip},
                               {"WPAand11i", kWpaWpa2Psk, kTkipAes}, {"Basic", kOpen, kWep}};

constexpr kit::EnumRow kStatus[] = {{"Disabled", 0}, {"Up", 1}};
constexpr kit::EnumRow kStandards[] = {{"BG", 0}, {"B", 1}, {"A", 2}, {"G", 4}, {"N", 6}, {"GN", 7}, {"AN", 8}};
constexpr const char *kOtherStandard = "BGN";
constexpr kit::EnumRow kOperationModes[] = {{"InfrastructureAccessPoint", 0}, {"WirelessBridge", 1}};
constexpr kit::EnumRow kDomains[] = {{"US", 1}, {"IC", 2}, {"EU", 3}, {"ES", 4}, {"FR", 5}};

// Mode tables: the first row of a text gives the code a set stores.
constexpr kit::EnumRow kBasicEncryption[] = {{"None", kNone}, {"WEPEncryption", kWep}};
constexpr kit::EnumRow kBasicAuthentication[] = {
    {"None", kOpen}, {"SharedAuthentication", kShared}, {"SharedAuthentication", kAutoShared}};
constexpr kit::EnumRow kWpaEncryption[] = {
    {"TKIPEncryption", kTkip}, {"AESEncryption", kAes}, {"TKIPandAESEncryption", kTkipAes}};
constexpr kit::EnumRow kWpaAuthentication[] = {{"PSKAuthentication", kWpaPsk}, {"EAPAuthentication", kWpa},
                                               {"PSKAuthentication", kWpaWpa2Psk}, {"EAPAuthentication", kWpaWpa2}};
constexpr kit::EnumRow k11iAuthentication[] = {{"PSKAuthentication", kWpa2Psk}, {"EAPAuthentication", kWpa2},
                                               {"PSKAuthentication", kWpaWpa2Psk}, {"EAPAuthentication", kWpaWpa2}};

struct Modes {
  unsigned low;  // the module item
  kit::EnumTable table;
  const char *ignored = nullptr;  // a text that a set accepts and stores nothing for
};
constexpr Modes kBasicEncryptionModes{wi::kEncryption, kBasicEncryption};
constexpr Modes kBasicAuthenticationModes{wi::kAuthentication, kBasicAuthentication, "EAPAuthentication"};
constexpr Modes kWpaEncryptionModes{wi::kEncryption, kWpaEncryption};
constexpr Modes kWpaAuthenticationModes{wi::kAuthentication, kWpaAuthentication};

// A word of the IEEE 802.11i authentication: the codes that already mean
// it, the code its WPA2-only partner becomes, and the code anything else becomes.
struct Ieee11iAuth {
  const char *text;
  int same1, same2;
  int from, to;
  int other;
};
constexpr Ieee11iAuth k11iAuthWords[] = {{"PSKAuthentication", kWpa2Psk, kWpaWpa2Psk, kWpa2, kWpa2Psk, kWpaWpa2Psk},
                                         {"EAPAuthentication", kWpa2, kWpaWpa2, kWpa2Psk, kWpa2, kWpaWpa2}};

// 2.4 GHz channel ranges by region code.
constexpr kit::EnumRow kRanges24[] = {{"1-11", 0}, {"1-13", 1}, {"10-11", 2}, {"10-13", 3},
                                      {"14", 4},   {"1-14", 5}, {"3-9", 6},   {"5-13", 7}};

// Place texts by time-zone code, searched from the first row.
constexpr kit::EnumRow kPlaces[] = {
    {"International Date Line West", 10000},
    {"Midway Island, Samoa", 11000},
    {"Hawaii", 12000},
    {"Alaska", 13000},
    {"Pacific Time (US & Canada)", 14000},
    {"Tijuana", 14001},
    {"Arizona", 15000},
    {"Chihuahua, La Paz, Mazatlan", 15001},
    {"Mountain Time (US & Canada)", 15002},
    {"Central America", 16000},
    {"Central Time (US & Canada)", 16001},
    {"Guadalajara, Mexico City, Monterrey", 16002},
    {"Saskatchewan", 16003},
    {"Bogota, Lima, Quito", 17000},
    {"Eastern Time (US & Canada)", 17001},
    {"Indiana (East)", 17002},
    {"Atlantic Time (Canada)", 18000},
    {"Caracas, La Paz", 18001},
    {"Santiago", 18002},
    {"Newfoundland", 18500},
    {"Brasilia", 19000},
    {"Buenos Aires, Georgetown", 19001},
    {"Greenland", 19002},
    {"Mid-Atlantic", 20000},
    {"Azores", 21000},
    {"Cape Verde Is.", 21001},
    {"Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London", 22000},
    {"Casablanca, Monrovia", 22001},
    {"Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna", 23000},
    {"Belgrade, Bratislava, Budapest, Ljubljana, Prague", 23001},
    {"Brussels, Copenhagen, Madrid, Paris", 23002},
    {"Sarajevo, Skopje, Warsaw, Zagreb", 23003},
    {"West Central Africa", 23004},
    {"Athens, Beirut, Istanbul, Minsk", 24000},
    {"Bucharest", 24001},
    {"Cairo", 24002},
    {"Harare, Pretoria", 24003},
    {"Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius", 24004},
    {"Jerusalem (2007 only)", 24005},
    {"Baghdad", 25000},
    {"Kuwait, Riyadh", 25001},
    {"Moscow, St. Petersburg, Volgograd", 25002},
    {"Nairobi", 25003},
    {"Tehran", 25500},
    {"Abu Dhabi, Muscat", 26000},
    {"Baku", 26001},
    {"Tbilisi", 26002},
    {"Yerevan", 26003},
    {"Kabul", 26500},
    {"Ekaterinburg", 27000},
    {"Islamabad, Karachi, Tashkent", 27001},
    {"Chennai, Kolkata, Mumbai, New Delhi", 27500},
    {"Kathmandu", 27700},
    {"Almaty, Novosibirsk", 28000},
    {"Astana, Dhaka", 28001},
    {"Sri Jayawardenepura", 28002},
    {"Rangoon", 28500},
    {"Bangkok, Hanoi, Jakarta", 29000},
    {"Krasnoyarsk", 29001},
    {"Beijing, Chongqing, Hong Kong, Urumqi", 30000},
    {"Irkutsk", 30001},
    {"Kuala Lumpur, Singapore", 30002},
    {"Perth, Western Australia", 30003},
    {"Taipei", 30004},
    {"Ulaan Bataar", 30005},
    {"Osaka, Sapporo, Tokyo", 31000},
    {"Seoul", 31001},
    {"Yakutsk", 31002},
    {"Adelaide", 31500},
    {"Darwin", 31501},
    {"Brisbane", 32000},
    {"Canberra, Melbourne, Sydney", 32001},
    {"Guam, Port Moresby", 32002},
    {"Hobart", 32003},
    {"Vladivostok", 32004},
    {"Magadan, Solomon Is., New Caledonia", 33000},
    {"Auckland, Wellington", 34000},
    {"Fiji, Kamchatka, Marshall Is.", 34001},
    {"Nuku'alofa", 35000},
};
static_assert(std::size(kPlaces) == 79);

constexpr const char *kTestSsidLine = "MURVO GO TO dev_WLAN_SSID \n";
constexpr const char *kTestSsidSetLine = "MURVO dev_test_SSID SET FUNCTION \n";

int get_int(unsigned csid) { return kit::shared().get_int(csid, code::kValue); }
// An integer item and whether the store holds it; an absent item reads as init.
struct IntItem {
  int value;
  bool present;
};
IntItem read_int(unsigned csid, int init) {
  int v = init;
  bool present = kit::shared().read(csid, &v, sizeof v, code::kValue) >= 0;
  return {v, present};
}
void put_int(unsigned csid, int v) { kit::shared().put_int(csid, v, code::kRaw); }

int answer_int(void *v, int x) {
  kit::val::put_int(v, x);
  return tr::kOk;
}
int answer_text(void *v, std::string_view t) {
  kit::val::put_text(v, t);
  return tr::kOk;
}
// The text of a code, or the value untouched for a code outside the table.
int answer_code(void *v, kit::EnumTable table, int code) {
  if (const char *t = kit::enum_text(table, code, nullptr)) kit::val::put_text(v, t);
  return tr::kOk;
}

// An integer item: a set of the stored value writes nothing.
int compare_store(const Module &m, int set, void *v, unsigned csid) {
  int stored = get_int(csid);
  if (!set) return answer_int(v, stored);
  int value = kit::val::get_int(v);
  if (value == stored) return tr::kOk;
  put_int(csid, value);
  return m.done;
}

// An integer item stored without comparing.
int plain_int(const Module &, int set, void *v, unsigned csid) {
  if (!set) return answer_int(v, get_int(csid));
  put_int(csid, kit::val::get_int(v));
  return tr::kOk;
}

int status(const Module &m, int set, void *v) {
  if (set) return tr::kFail;
  return answer_code(v, kStatus, kit::shared().get_int(m.wifi->enable, code::kValue, -1));
}

int bssid(const Module &m, int set, void *v) {
  if (set) return tr::kFail;
  return answer_text(v, kit::shared().text(m.report(wlan::item::kBssid), kBssidLen, code::kText));
}

// A stored number as "%d"; a set stores the text's leading number.
int rate_text(void *v, unsigned csid) { return answer_text(v, std::to_string(get_int(csid))); }

int max_bit_rate(const Module &m, int set, void *v) {
  unsigned csid = m.item(wlan::item::kMaxBitRate);
  if (!set) return rate_text(v, csid);
  std::string_view text = kit::cut(kit::val::text(v), kRateField);
  if (text != "Auto") put_int(csid, kit::parse_int(text));
  return tr::kOk;
}

int basic_rates(const Module &m, int set, void *v) {
  unsigned csid = m.item(wlan::item::kBasicRate);
  if (!set) return rate_text(v, csid);
  put_int(csid, kit::parse_int(kit::cut(kit::val::text(v), kBasicRateField)));
  return m.done;
}

// The channel in use: the stored one, or under automatic selection the
// radio's own.
int channel_in_use(const Module &m) {
  int channel = get_int(m.item(wi::kChannel));
  return channel == kAutoChannel ? get_int(m.runtime(wlan::item::kChannelInUse)) : channel;
}

int channel(const Module &m, int set, void *v) {
  if (!set) return answer_int(v, channel_in_use(m));
  unsigned csid = m.item(wi::kChannel);
  int value = kit::val::get_int(v);
  if (value == get_int(csid)) return tr::kOk;
  put_int(csid, value);
  put_int(kChannelCopy, value);
  return m.done;
}

int auto_channel(const Module &m, int set, void *v) {
  unsigned csid = m.item(wi::kChannel);
  int stored = get_int(csid);
  if (!set) return answer_int(v, stored == kAutoChannel ? 1 : 0);
  int wanted = kit::val::get_int(v) ? kAutoChannel : kManualChannel;
  if (wanted == stored) return tr::kOk;
  put_int(csid, wanted);
  return m.done;
}

int channels_in_use(const Module &m, int set, void *v) {
  if (set) return tr::kFail;
  return answer_text(v, std::to_string(channel_in_use(m)));
}

// Width codes from the width flag F and the RF bandwidth B: 0 (F 1, B 1),
// 1 (F 0, B 1), 2 for anything else.
int channel_width(const Module &m, int set, void *v) {
  unsigned flag_csid = m.item(wlan::item::kWidthFlag), band_csid = m.item(wi::kBandwidth24);
  int flag = get_int(flag_csid), band = get_int(band_csid);
  int width = band == 1 && (flag == 0 || flag == 1) ? 1 - flag : 2;
  if (!set) return answer_int(v, width);
  int value = kit::val::get_int(v);
  if (value == width) return tr::kOk;
  put_int(flag_csid, value == 1 ? 0 : 1);
  put_int(band_csid, value == 0 || value == 1 ? 1 : 0);
  return m.done;
}

// A stored text in a block of len bytes: a set of the stored text writes
// nothing; a secret answers the empty text.
int text_setting(const Module &m, int set, void *v, unsigned csid, int len, bool secret) {
  if (!set && secret) return answer_text(v, "");
  char stored[kPassphraseLen];
  kit::shared().get_text(csid, stored, len, code::kText);
  if (!set) return answer_text(v, stored);
  char value[kPassphraseLen];
  kit::copy_field(value, static_cast<std::size_t>(len), kit::val::text(v));
  if (std::strcmp(value, stored) == 0) return tr::kOk;
  kit::shared().put_text(csid, value, code::kRaw);
  return m.done;
}

int ssid(const Module &m, int set, void *v) {
  mycsid = m.item(wi::kSsid);
  return text_setting(m, set, v, mycsid, kSsidLen, false);
}

int beacon_type(const Module &m, int set, void *v) {
  unsigned auth_csid = m.item(wi::kAuthentication), enc_csid = m.item(wi::kEncryption);
  auto [auth, auth_present] = read_int(auth_csid, 0);
  int enc = get_int(enc_csid);
  if (!set) {
    for (const auto &b : kBeacons)
      if (b.auth == auth && b.enc == enc) return answer_text(v, b.text);
    return tr::kOk;
  }
  std::string_view text = kit::cut(kit::val::text(v), kBeaconField);
  for (const auto &b : kBeacons) {
    if (text != b.text) continue;
    if (b.auth == auth && b.enc == enc) return tr::kOk;
    put_int(enc_csid, b.enc);
    put_int(auth_csid, b.auth);
    return m.done;
  }
  // Another word keeps both modes: the authentication is written back as
  // stored, and nothing is written while it is unset.
  if (!auth_present) return tr::kOk;
  put_int(auth_csid, auth);
  return m.done;
}

int standard(const Module &m, int set, void *v) {
  if (set) return tr::kFail;
  return answer_text(v, kit::enum_text(kStandards, get_int(m.item(wi::kWirelessMode)), kOtherStandard));
}

// Four bits per character of WEP key 1.
int wep_level(const Module &m, int set, void *v) {
  if (set) return tr::kFail;
  std::string key = kit::shared().text(m.item(wi::wep_key(1)), kWepKeyLen, code::kValue);
  return answer_text(v, std::to_string(4 * key.size()) + "-bit");
}

// A mode item through its table: a set stores the code of its text without
// comparing; a text outside the table stores nothing and is refused.
int mode(const Module &m, int set, void *v, const Modes &modes) {
  unsigned csid = m.item(modes.low);
  if (!set) return answer_code(v, modes.table, kit::shared().get_int(csid, code::kValue, -1));
  std::string_view text = kit::cut(kit::val::text(v), kModeField);
  if (modes.ignored && text == modes.ignored) return tr::kOk;
  auto c = kit::enum_code(modes.table, text);
  if (!c) return tr::kBadValue;
  put_int(csid, *c);
  return m.done;
}

// The IEEE 802.11i encryption: a set of the stored code's text writes
// nothing; another text outside the table keeps the stored code (writes it
// back, or nothing while the item is unset).
int ieee11i_encryption(const Module &m, int set, void *v) {
  unsigned csid = m.item(wi::kEncryption);
  auto [stored, present] = read_int(csid, -1);
  if (!set) return answer_code(v, kWpaEncryption, stored);
  std::string_view text = kit::cut(kit::val::text(v), kModeField);
  if (text == kit::enum_text(kWpaEncryption, stored, "")) return tr::kOk;
  auto c = kit::enum_code(kWpaEncryption, text);
  if (!c && !present) return tr::kOk;
  put_int(csid, c.value_or(stored));
  return m.done;
}

// The IEEE 802.11i authentication: PSK or EAP on top of the stored code
// (WPA2 only or combined with WPA); another text writes the stored code
// back, or nothing while the item is unset.
int ieee11i_authentication(const Module &m, int set, void *v) {
  unsigned csid = m.item(wi::kAuthentication);
  auto [stored, present] = read_int(csid, -1);
  if (!set) return answer_code(v, k11iAuthentication, stored);
  std::string_view text = kit::cut(kit::val::text(v), kModeField);
  int value = stored;
  bool word = false;
  for (const auto &w : k11iAuthWords) {
    if (text != w.text) continue;
    if (stored == w.same1 || stored == w.same2) return tr::kOk;
    value = stored == w.from ? w.to : w.other;
    word = true;
  }
  if (!word && !present) return tr::kOk;
  put_int(csid, value);
  return m.done;
}

int possible_channels(const Module &m, int set, void *v) {
  if (set) return tr::kFail;
  int region = get_int(m.item(wi::kRegion));
  if (!m.two) return answer_code(v, kRanges24, region);
  return answer_text(v, wifi::channels_5(region));
}

// The SSID-hidden item read as its opposite: a set of the advertised state
// already held writes nothing.
int beacon_advertisement(const Module &m, int set, void *v) {
  unsigned csid = m.item(wi::kBroadcast);
  int hidden = get_int(csid);
  if (!set) return answer_int(v, hidden == 1 ? 0 : 1);
  int value = kit::val::get_int(v);
  if (hidden != value) return tr::kOk;
  if (value != 0 && value != 1) return tr::kBadValue;
  put_int(csid, 1 - value);
  return m.done;
}

// "<model>;<place>"; untouched when the zone code names no place.
int location(const Module &, int set, void *v) {
  if (set) return tr::kOk;
  auto s = kit::shared();
  char model[kit::kModelNameLen];
  s.get_text(kit::kModelNameItem, model, sizeof model, code::kValue);
  const char *place = kit::enum_text(kPlaces, s.get_int(kZoneCode, code::kValue), nullptr);
  if (!place) return tr::kOk;
  return answer_text(v, std::string(model) + ";" + place);
}

// Two letters; a get answers them with a blank.
int regulatory_domain(const Module &m, int set, void *v) {
  unsigned csid = m.runtime(wlan::item::kRegulatoryDomain);
  if (!set) {
    if (const char *t = kit::enum_text(kDomains, kit::shared().get_int(csid, code::kValue, -1), nullptr))
      kit::val::put_text(v, std::string(t) + " ");
    return tr::kOk;
  }
  std::string_view text = kit::cut(kit::val::text(v), kRegionField).substr(0, kDomainChars);
  auto c = kit::enum_code(kDomains, text);
  if (!c) return tr::kBadValue;
  put_int(csid, *c);
  return tr::kOk;
}

int operation_mode(const Module &m, int set, void *v) {
  unsigned csid = m.item(wlan::item::kWdsEnable);
  if (!set) return answer_code(v, kOperationModes, kit::shared().get_int(csid, code::kValue, -1));
  auto c = kit::enum_code(kOperationModes, kit::cut(kit::val::text(v), kModeField));
  if (!c) return tr::kBadValue;
  put_int(csid, *c);
  return tr::kOk;
}

int peer_bssid(const Module &m, int set, void *v) {
  unsigned csid = m.item(wlan::item::kWdsPeer);
  auto s = kit::shared();
  if (!set) return answer_text(v, kit::format_mac(s.get_mac(csid, code::kValue)));
  s.put_mac(csid, kit::mac_of(kit::val::text(v)), code::kRaw);
  return tr::kOk;
}

int authentication_service(const Module &m, int set, void *v) {
  if (set) return tr::kOk;
  bool radius = !kit::shared().get_ipv4(m.item(wi::kRadiusAddress), code::kValue).zero();
  return answer_text(v, radius ? "RadiusClient" : "None");
}

int passphrase(const Module &m, int set, void *v) {
  return text_setting(m, set, v, m.item(wi::kPresharedKey), kPassphraseLen, true);
}

}  // namespace

// One handler on the module of instance j; any other instance is refused.
#define WLAN_HANDLER(name, shape, ...)                                 \
  TR_EXPORT int name(int set, void *v, int *path) {                    \
    const Module *module = wlan::module_of(path);                      \
    if (!module) return tr::kFail;                                     \
    const Module &m = *module;                                         \
    return shape(m, set, v __VA_OPT__(, ) __VA_ARGS__);                \
  }

WLAN_HANDLER(dev_WLAN_Enable, compare_store, m.wifi->enable)
WLAN_HANDLER(dev_WLAN_Status, status)
WLAN_HANDLER(dev_WLAN_BSSID, bssid)
WLAN_HANDLER(dev_WLAN_MaxBitRate, max_bit_rate)
WLAN_HANDLER(dev_WLAN_Channel, channel)
WLAN_HANDLER(dev_WLAN_AutoChannelEnable, auto_channel)
WLAN_HANDLER(dev_WLAN_ChannelsInUse, channels_in_use)
WLAN_HANDLER(dev_WLAN_WPSEnable, compare_store, m.item(wi::kWpsEnable))
WLAN_HANDLER(dev_WLAN_ChannelWidth, channel_width)
WLAN_HANDLER(dev_WLAN_SSID, ssid)
WLAN_HANDLER(dev_WLAN_BeaconType, beacon_type)
WLAN_HANDLER(dev_WLAN_Standard, standard)
WLAN_HANDLER(dev_WLAN_WEPKeyIndex, compare_store, m.item(wi::kWepDefaultKey))
WLAN_HANDLER(dev_WLAN_KeyPassphrase, passphrase)
WLAN_HANDLER(dev_WLAN_WEPEncryptionLevel, wep_level)
WLAN_HANDLER(dev_WLAN_BasicEncryptionModes, mode, kBasicEncryptionModes)
WLAN_HANDLER(dev_WLAN_BasicAuthenticationMode, mode, kBasicAuthenticationModes)
WLAN_HANDLER(dev_WLAN_WPAEncryptionModes, mode, kWpaEncryptionModes)
WLAN_HANDLER(dev_WLAN_WPAAuthenticationMode, mode, kWpaAuthenticationModes)
WLAN_HANDLER(dev_WLAN_IEEE11iEncryptionModes, ieee11i_encryption)
WLAN_HANDLER(dev_WLAN_IEEE11iAuthenticationMode, ieee11i_authentication)
WLAN_HANDLER(dev_WLAN_PossibleChannels, possible_channels)
WLAN_HANDLER(dev_WLAN_BasicDataTransmitRates, basic_rates)
WLAN_HANDLER(dev_WLAN_BeaconAdvertisementEnabled, beacon_advertisement)
WLAN_HANDLER(dev_WLAN_RadioEnabled, plain_int, m.item(wi::kVapEnable))
WLAN_HANDLER(dev_WLAN_LocationDescription, location)
WLAN_HANDLER(dev_WLAN_RegulatoryDomain, regulatory_domain)
WLAN_HANDLER(dev_WLAN_DeviceOperationMode, operation_mode)
WLAN_HANDLER(dev_WLAN_PeerBSSID, peer_bssid)
WLAN_HANDLER(dev_WLAN_AuthenticationServiceMode, authentication_service)

// Module one's SSID whatever the instance, on a connection of its own; a
// change raises the module's apply flag.
TR_EXPORT int dev_test_SSID(int set, void *v, int *) {
  const Module &m = wlan::kModules[0];
  const unsigned csid = m.item(wi::kSsid);
  syslog(LOG_USER | LOG_INFO, "%s", kTestSsidLine);
  kit::OwnStore st;
  char stored[kSsidLen];
  st.get_text(csid, stored, sizeof stored, code::kText);
  if (!set) return answer_text(v, stored);
  syslog(LOG_USER | LOG_INFO, "%s", kTestSsidSetLine);
  char value[kSsidLen];
  kit::copy_field(value, sizeof value, kit::val::text(v));
  if (std::strcmp(value, stored) != 0) {
    st.put_text(csid, value, code::kRaw);
    st.apply(m.wifi->apply, code::kRaw);
  }
  return tr::kOk;
}

// Fixed answers: "accepted" sets return 0 and store nothing, "refused" ones -1.
#define WLAN_CONST_INT_ACCEPTED(X) \
  X(dev_WLAN_InsecureOOBAccessEnabled, 1) X(dev_WLAN_AutoRateFallBackEnabled, 1) X(dev_WLAN_DistanceFromRoot, 0)
#define WLAN_CONST_TEXT_ACCEPTED(X) X(dev_WLAN_OperationalDataTransmitRates, "")
#define WLAN_CONST_TEXT_REFUSED(X) X(dev_WLAN_PossibleDataTransmitRates, "")

#define WLAN_INT_ACCEPTED(name, v) TR_STUB_CONST_INT(name, v, tr::kOk)
#define WLAN_TEXT_ACCEPTED(name, v) TR_STUB_CONST_TEXT(name, v, tr::kOk)
#define WLAN_TEXT_REFUSED(name, v) TR_STUB_CONST_TEXT(name, v, tr::kFail)

WLAN_CONST_INT_ACCEPTED(WLAN_INT_ACCEPTED)
WLAN_CONST_TEXT_ACCEPTED(WLAN_TEXT_ACCEPTED)
WLAN_CONST_TEXT_REFUSED(WLAN_TEXT_REFUSED)
