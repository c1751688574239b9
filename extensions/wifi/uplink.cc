// The uplink module rules, the security text and the survey and profile
// helpers shared by the uplink key, site-survey and profile handlers.
#include "extensions/wifi/uplink.h"

#include "base/value.h"

namespace wifi {

namespace code = tr::code;

std::optional<int> wan_number(int n) {
  if (!::wan::kWanRows.has(n)) return std::nullopt;
  return n;
}
std::optional<int> wan_number(const int *path) { return wan_number(kit::instance(path, 0)); }

// Every survey column has the same rows.
std::optional<int> survey_row(int r) {
  if (!kUplinkOne.survey(uplink::kScanSsid).has(r)) return std::nullopt;
  return r;
}
std::optional<int> survey_row(const int *path) { return survey_row(kit::instance(path, 1)); }

std::optional<int> profile_number(const int *path) {
  const int i = kit::instance(path, 0);
  // Module one's marks check profiles of both modules: each module has kProfiles rows, so only the
  // range 1 to 16 matters here, not the module.
  if (!kUplinkOne.profile_marks().has(i)) return std::nullopt;
  return i;
}

Choice choose(const kit::Store &st, int wan, Rule rule) {
  // A rule without band skips the store read; otherwise 0 already counts as set and only a
  // negative band closes the gate.
  const bool band_set = !rule.band || st.get_int(kOne.item(item::kOperationBand), code::kSigned) >= 0;
  // Read even when the gate is closed, because every Choice carries the type, including one with a
  // null module.
  const int type = ::wan::physical_type(st, wan);
  if (band_set && type == ::wan::kWifiModuleTwo.type) return {&kUplinkTwo, type};
  // With a negative band and type 15, kBandGated falls through to module one, while kBandStrict
  // yields no module, so callers using a strict rule must test up for null.
  if (!rule.strict || (band_set && type == ::wan::kWifiModuleOne.type)) return {&kUplinkOne, type};
  return {nullptr, type};
}

// Codes 5 and 3 give "WPA2-PSK(AES)"; the parentheses stay even when both texts are empty.
std::string security_text(int authentication, int encryption) {
  constexpr std::size_t kField = 60;
  char a[kField], e[kField];
  kit::copy_field(a, sizeof a, kit::enum_text(kUplinkAuthentications, authentication));
  kit::copy_field(e, sizeof e, kit::enum_text(kUplinkEncryptions, encryption));
  return std::string(a) + "(" + e + ")";
}

std::string survey_text(const kit::Store &st, const Uplink &u, unsigned column, int r) {
  return st.text(u.survey(column).at(r), static_cast<int>(kSurveyCell), code::kText);
}

int survey_code(const kit::Store &st, const Uplink &u, unsigned column, int r) {
  return st.get_int(u.survey(column).at(r), code::kValue);
}

void mark_profile(const kit::Store &st, const Uplink &u, int i) { st.mark(u.profile_marks().at(i), i); }

// Callers write the value and the mark first, so both flags go up after the profile's data is in
// the store.
void raise_profile(const kit::Store &st, const Uplink &u) {
  st.apply(u.profile_flag);
  st.apply(u.apply());
}

}  // namespace wifi
