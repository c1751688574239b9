// Stored uplink profiles of the two WiFi modules (devorvo_MOne_,
// devorvo_MTwo_; profile 1 to 16 from the path): name, network, codes,
// key, channel, the access point's MAC address, priority and enable, and
// the signal-strength lookup that finds the profile's access point in the
// module's site-survey list. Every stored setting writes the row's instance
// mark and raises the profile flag, then the uplink apply flag.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "base/store.h"
#include "base/value.h"
#include "tr069/wifi.h"
#include "extensions/wifi/uplink.h"

TR_DATA char signal_quality[3][36] = {};

namespace {

using namespace wifi;
namespace code = tr::code;

constexpr int kTextField = 200;
constexpr int kSignalField = sizeof signal_quality[0];
constexpr const char *kSignalPrompt = "please input any value to Get Signal Strength ";

// A text: mark, text, flags; a secret answers the empty text.
int profile_text(const Uplink &u, int set, void *v, int *path, unsigned low, bool secret) {
  const auto i = profile_number(path);
  if (!i) return tr::kFail;
  const kit::Store st = kit::shared();
  const unsigned csid = u.profile(low).at(*i);
  if (!set) {
    kit::val::put_text(v, secret ? std::string() : st.text(csid, kTextField, code::kText));
    return tr::kOk;
  }
  char field[kTextField];
  kit::copy_field(field, sizeof field, kit::val::text(v));
  mark_profile(st, u, *i);
  st.put_text(csid, field, code::kText);
  raise_profile(st, u);
  return tr::kOk;
}

// An integer stored unchanged: mark, integer, flags.
int profile_int(const Uplink &u, int set, void *v, int *path, unsigned low) {
  const auto i = profile_number(path);
  if (!i) return tr::kFail;
  const kit::Store st = kit::shared();
  const unsigned csid = u.profile(low).at(*i);
  if (!set) {
    kit::val::put_int(v, st.get_int(csid, code::kValue));
    return tr::kOk;
  }
  mark_profile(st, u, *i);
  st.put_int(csid, kit::val::get_int(v), code::kRaw);
  raise_profile(st, u);
  return tr::kOk;
}

// An enumeration: a text outside the table still writes the mark and the
// flags but leaves the stored code; a code outside it leaves the value.
int profile_enum(const Uplink &u, int set, void *v, int *path, unsigned low, kit::EnumTable table) {
  const auto i = profile_number(path);
  if (!i) return tr::kFail;
  const kit::Store st = kit::shared();
  const unsigned csid = u.profile(low).at(*i);
  if (!set) {
    if (const char *t = kit::enum_text(table, st.get_int(csid, code::kValue), nullptr)) kit::val::put_text(v, t);
    return tr::kOk;
  }
  char field[kTextField];
  kit::copy_field(field, sizeof field, kit::val::text(v));
  const auto c = kit::enum_code(table, field);
  mark_profile(st, u, *i);
  if (c) st.put_int(csid, *c, code::kRaw);
  raise_profile(st, u);
  return tr::kOk;
}

// The access point's MAC address: the six bytes, then mark and flags.
// Missing groups of the text are 0.
int profile_mac(const Uplink &u, int set, void *v, int *path) {
  const auto i = profile_number(path);
  if (!i) return tr::kFail;
  const kit::Store st = kit::shared();
  const unsigned csid = u.profile(uplink::kProfileMac).at(*i);
  if (!set) {
    kit::val::put_text(v, kit::format_mac(st.get_mac(csid, code::kValue)));
    return tr::kOk;
  }
  st.put_mac(csid, kit::mac_of(kit::val::text(v)), code::kMac);
  mark_profile(st, u, *i);
  raise_profile(st, u);
  return tr::kOk;
}

// The kept signal text of profile i; profiles past the array keep none.
char *signal_entry(int i) {
  if (i < 1 || i > static_cast<int>(std::size(signal_quality))) return nullptr;
  return signal_quality[i - 1];
}

// Keeps the signal text of the first survey row whose BSSID is the
// profile's MAC address as "%02X:..."; the kept text is cleared first.
void look_up_signal(const kit::Store &st, const Uplink &u, int i, char *entry) {
  std::memset(entry, 0, kSignalField);
  const std::string mac = kit::format_mac(st.get_mac(u.profile(uplink::kProfileMac).at(i), code::kValue));
  const int rows = std::min(st.get_int(u.survey_count(), code::kValue), kSurveyRows);
  const kit::Rows bssids = u.survey(uplink::kScanBssid);
  for (int r = 1; r <= rows; ++r) {
    if (st.text(bssids.at(r), kSignalField, code::kText) != mac) continue;
    st.get_text(u.survey(uplink::kScanSignal).at(r), entry, kSignalField, code::kText);
    return;
  }
}

// A set runs the lookup, whatever its value; a get answers the kept text,
// or the prompt while none is kept.
int signal_strength(const Uplink &u, int set, void *v, int *path) {
  const auto i = profile_number(path);
  if (!i) return tr::kFail;
  char *entry = signal_entry(*i);
  if (set) {
    if (entry) look_up_signal(kit::shared(), u, *i, entry);
    return tr::kOk;
  }
  const std::string_view kept = entry ? std::string_view(entry, strnlen(entry, kSignalField)) : std::string_view();
  kit::val::put_text(v, kept.empty() ? std::string_view(kSignalPrompt) : kept);
  return tr::kOk;
}

}  // namespace

#define PROFILES(X)                                                                   \
  X(ProfileName, profile_text, uplink::kProfileName, false)                           \
  X(NetworkID, profile_text, uplink::kNetworkId, false)                               \
  X(Authentication, profile_enum, uplink::kProfileAuthentication, kUplinkAuthentications) \
  X(Encryption, profile_enum, uplink::kProfileEncryption, kUplinkEncryptions)         \
  X(PresharedKey, profile_text, uplink::kProfileKey, true)                            \
  X(Channel, profile_int, uplink::kProfileChannel)                                    \
  X(MACAddress, profile_mac)                                                          \
  X(Priority, profile_int, uplink::kProfilePriority)                                  \
  X(Enable, profile_int, uplink::kProfileEnable)                                      \
  X(GetSignalStrength, signal_strength)
#define PROFILE_ROW(suffix, ...) UPLINK_PAIR(devorvo_MOne_, devorvo_MTwo_, suffix, __VA_ARGS__)
PROFILES(PROFILE_ROW)
