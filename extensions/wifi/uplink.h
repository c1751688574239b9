// The station-mode uplink of the two WiFi modules: which module serves a
// WAN (chosen from the WAN's physical type, some handlers also gated by
// module one's operation band), the uplink client items that hold the
// access point the module joins, the site-survey list the router fills
// after a scan, and the table of stored uplink profiles.
//
//   module one: uplink group 0x32, scan "apcli-scanap"
//   module two: uplink group 0x45, scan "apcli-scanap2"
//
// Survey column c of row r (1..4,096) is the run-time item
// group << 16 | 0x1000 * c + r - 1; profile field f of profile i (1..16) is
// base(f) + i - 1, the fields 0x10 apart.
#pragma once
#include <optional>
#include <string>

#include "base/codec.h"
#include "base/rows.h"
#include "base/store.h"
#include "extensions/wan/wan_model.h"
#include "extensions/wifi/wifi_module.h"

namespace wifi {

inline constexpr int kProfiles = 16;
inline constexpr int kSurveyRows = 4096;
inline constexpr std::size_t kSurveyCell = 256;  // a survey text, NUL included

// Items of both uplink groups, by their low 16 bits (Uplink::client).
namespace uplink {
inline constexpr unsigned kEnable = 0x0001;
inline constexpr unsigned kChannel = 0x0002;
inline constexpr unsigned kSsid = 0x0004;
inline constexpr unsigned kMode = 0x0008;
inline constexpr unsigned kAuthentication = 0x000d;
inline constexpr unsigned kEncryption = 0x000e;
inline constexpr unsigned kOpenShared = 0x0010;
// WEP key k (1..4): its type at 0x11 + 2 (k - 1), the key at 0x12 + 2 (k - 1).
constexpr unsigned key_type(int k) { return 0x0011 + 2u * static_cast<unsigned>(k - 1); }
constexpr unsigned key(int k) { return 0x0012 + 2u * static_cast<unsigned>(k - 1); }
inline constexpr unsigned kSecurityKey = 0x0019;
inline constexpr unsigned kBssid = 0x001f;
inline constexpr unsigned kFastRoaming = 0xa600;
inline constexpr unsigned kSignalThreshold = 0xa800;
// Run-time items of the module group (Module::runtime).
inline constexpr unsigned kModuleFlag5 = 0x0005;  // raised with the module apply flag
// Survey columns.
inline constexpr unsigned kScanSsid = 1;
inline constexpr unsigned kScanEncryption = 2;
inline constexpr unsigned kScanSignal = 3;
inline constexpr unsigned kScanAuthentication = 4;
inline constexpr unsigned kScanBssid = 5;
inline constexpr unsigned kScanChannel = 6;
inline constexpr unsigned kScanMode = 8;
inline constexpr unsigned kScanCount = 0xa000;  // number of surveyed rows (run-time)
// Profile fields: profile i at base + i - 1.
inline constexpr unsigned kProfileName = 0xa310;
inline constexpr unsigned kNetworkId = 0xa320;
inline constexpr unsigned kProfileAuthentication = 0xa330;
inline constexpr unsigned kProfileEncryption = 0xa340;
inline constexpr unsigned kProfileOpenShared = 0xa350;
// Profile WEP key k (1..4): its type at 0xa360 + 0x20 (k - 1), the key at 0xa370 + 0x20 (k - 1).
constexpr unsigned profile_key_type(int k) { return 0xa360 + 0x20u * static_cast<unsigned>(k - 1); }
constexpr unsigned profile_key(int k) { return 0xa370 + 0x20u * static_cast<unsigned>(k - 1); }
inline constexpr unsigned kProfileKey = 0xa3e0;
inline constexpr unsigned kProfileChannel = 0xa3f0;
inline constexpr unsigned kProfileMac = 0xa400;
inline constexpr unsigned kProfilePriority = 0xa420;
inline constexpr unsigned kProfileEnable = 0xa430;
}  // namespace uplink

struct Uplink {
  const Module *m;
  unsigned made_uplink;   // run-time flag raised first when the module becomes an uplink
  unsigned profile_flag;  // raised by a profile setter before the uplink apply flag
  unsigned marks;         // instance mark of profile 1
  const char *scan;       // the site-survey command

  constexpr unsigned client(unsigned low) const { return m->profile(low); }
  constexpr unsigned apply() const { return m->profile_apply; }
  constexpr kit::Rows profile(unsigned low) const { return {m->profile(low), kProfiles}; }
  constexpr kit::Rows profile_marks() const { return {marks, kProfiles}; }
  constexpr kit::Rows survey(unsigned column) const {
    return {tr::csid(m->profile_group, 0x1000 * column, true), kSurveyRows};
  }
  constexpr unsigned survey_count() const { return tr::csid(m->profile_group, uplink::kScanCount, true); }
};

inline constexpr Uplink kUplinkOne{&kOne, 0x801c0001, 0x8032000c, 0x20126c, "apcli-scanap"};
inline constexpr Uplink kUplinkTwo{&kTwo, 0x80460001, 0x8045000c, 0x20127c, "apcli-scanap2"};

// How a handler picks the uplink module from the WAN's physical type T.
// With band, module one's operation band must also be set (not negative)
// for a module to be chosen by type; strict names module one only for
// T = 16, leaving every other type to neither module. A rule that is not
// strict always names a module.
struct Rule {
  bool band;
  bool strict;
};
inline constexpr Rule kBandGated{true, false};  // module two for a set band and T = 15, else module one
inline constexpr Rule kTypeRule{false, false};  // module two for T = 15, else module one
inline constexpr Rule kBandStrict{true, true};  // two: set band and T = 15; one: set band and T = 16
inline constexpr Rule kTypeStrict{false, true};  // two: T = 15; one: T = 16

// The WAN number, element 0 of the path; nullopt outside the per-WAN rows
// 1..16, whose physical types the uplink reads.
std::optional<int> wan_number(int n);
std::optional<int> wan_number(const int *path);
// The survey row, element 1 of the path; nullopt outside 1..4,096.
std::optional<int> survey_row(int r);
std::optional<int> survey_row(const int *path);
// The profile number, element 0 of the path; nullopt outside 1..16.
std::optional<int> profile_number(const int *path);

struct Choice {
  const Uplink *up;  // nullptr: the rule names neither module
  int type;          // the WAN's physical type
};
// Reads the operation band (when the rule needs it), then T of WAN n.
Choice choose(const kit::Store &st, int wan, Rule rule);

// Authentication and encryption codes of the uplink and its profiles.
inline constexpr kit::EnumRow kUplinkAuthentications[] = {
    {"Open", 0}, {"Shared", 1},   {"Auto", 2},           {"WPA-PSK", 3},    {"WPA", 4},
    {"WPA2-PSK", 5}, {"WPA2", 6}, {"WPA-PSK / WPA2-PSK", 7}, {"WPA / WPA2", 8},
};
inline constexpr kit::EnumRow kUplinkEncryptions[] = {
    {"None", 0}, {"WEP", 1}, {"TKIP", 2}, {"AES", 3}, {"TKIP / AES", 4},
};
// "<authentication>(<encryption>)"; codes outside the tables give empty texts.
std::string security_text(int authentication, int encryption);

// Survey items of row r: a text (up to 255 characters) and a code (0 when
// the store delivers nothing).
std::string survey_text(const kit::Store &st, const Uplink &u, unsigned column, int r);
int survey_code(const kit::Store &st, const Uplink &u, unsigned column, int r);

// A profile setter's closing writes: the row's instance mark, and the
// profile flag then the uplink apply flag.
void mark_profile(const kit::Store &st, const Uplink &u, int i);
void raise_profile(const kit::Store &st, const Uplink &u);

}  // namespace wifi

// One exported member on an uplink module: body shape(uplink, set, value, path, args...).
#define UPLINK_MEMBER(name, up, shape, ...) \
  TR_EXPORT int name(int set, void *v, int *path) { return shape(::wifi::up, set, v, path __VA_OPT__(, ) __VA_ARGS__); }
// The members of both modules: one##suffix on module one, two##suffix on module two.
#define UPLINK_PAIR(one, two, suffix, ...) \
  UPLINK_MEMBER(one##suffix, kUplinkOne, __VA_ARGS__) UPLINK_MEMBER(two##suffix, kUplinkTwo, __VA_ARGS__)
