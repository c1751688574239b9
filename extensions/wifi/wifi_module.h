// The two WiFi modules as the vendor tree sees them: which store group,
// apply flags, VAP selector and handler name sets belong to which module,
// the items of the module groups, the three handler patterns (stored
// integer, stored text, enumeration) on the shared connection, and the
// macros that turn one family row into its exported members.
//
//   module one: 2.4 GHz, group 0x19, name sets devorvo_24_ and devorvo_MOne_
//   module two: 5 GHz,   group 0x44, name sets devorvo_5_ (per VAP and module)
//                                    and devorvo_MTwo_ (module level only)
//
// A setting kept per VAP is a block of eight items; VAP v is base + v - 1,
// v taken from the module's VAP selector at each call. The selectors hold
// 1 to 8 only (a set outside is refused), so no per-VAP handler leaves its
// block.
#pragma once
#include <optional>

#include "base/codec.h"
#include "base/rows.h"
#include "tr069/tr069.h"
#include "tr069/wifi.h"

namespace wifi {

inline constexpr int kVaps = 8;

// The current VAP of each module, 1 at load; only the selector handlers
// (devorvo_24_select, devorvo_5_select) change them.
extern int wifi24_select_index;
extern int wifi5_select_index;

struct Module {
  const char *radio;
  unsigned group;          // configuration and run-time items: group << 16 | item
  unsigned apply;          // module apply flag
  unsigned wps_apply;      // WPS apply flag
  unsigned enable;         // module enable item, in group 0x01
  unsigned schedule;       // WiFi time schedule, in the schedule group 0x0b
  unsigned profile_group;  // station-mode uplink profiles
  unsigned profile_apply;  // their apply flag
  unsigned staged_group;   // run-time copy of the AP settings, no apply flag
  int *selector;           // the current VAP, 1..8
  int *client_choice;      // client-listing VAP choice: 0 or less all, n VAP n

  constexpr unsigned item(unsigned low) const { return tr::csid(group, low); }
  constexpr unsigned runtime(unsigned low) const { return tr::csid(group, low, true); }
  constexpr unsigned profile(unsigned low) const { return tr::csid(profile_group, low); }
  constexpr unsigned staged(unsigned low) const { return tr::csid(staged_group, low, true); }
  // The eight items of a per-VAP setting.
  constexpr kit::Rows vap_block(unsigned low) const { return {item(low), kVaps}; }
  static bool has_vap(int v) { return kit::Rows{0, kVaps}.has(v); }
  // The current VAP's item of a per-VAP setting.
  std::optional<unsigned> vap_item(unsigned low) const { return vap_block(low).csid(*selector); }
};

inline constexpr Module kOne{"2.4 GHz", 0x19, 0x80190002, 0x80190102, 0x10010, 0x0b0100, 0x32, 0x80320002,
                             0x77, &wifi24_select_index, &MOne_MultipleAPNames};
inline constexpr Module kTwo{"5 GHz", 0x44, 0x80440002, 0x80440102, 0x10018, 0x0b0300, 0x45, 0x80450002,
                             0x78, &wifi5_select_index, &MTwo_MultipleAPNames};

// Items of both module groups, by their low 16 bits (m.item / m.runtime).
namespace item {
// Module-wide settings.
inline constexpr unsigned kOperationMode = 0x0008;  // code of the operation-mode table
inline constexpr unsigned kOperationBand = 0x0012;  // 0 = 2.4 GHz, 1 = 5 GHz
inline constexpr unsigned kChannel = 0x0200;
inline constexpr unsigned kRegion = 0x0300;
inline constexpr unsigned kFragmentation = 0x0700;
inline constexpr unsigned kRtsThreshold = 0x0800;
inline constexpr unsigned kBeaconInterval = 0x0900;
inline constexpr unsigned kDtimInterval = 0x0a00;
inline constexpr unsigned kWirelessMode = 0x0c00;
inline constexpr unsigned kTransmitPower = 0x0d00;
inline constexpr unsigned kVapIsolation = 0x2800;
inline constexpr unsigned kTxRate = 0x2801;
inline constexpr unsigned kGreenAp = 0x2802;
inline constexpr unsigned kApNumbersByLess = 0x3400;
inline constexpr unsigned kWmm = 0x6c00;
inline constexpr unsigned kBandwidth24 = 0x8600;  // devorvo_24_RFBandwidth only
inline constexpr unsigned kGuardInterval = 0x8a00;
inline constexpr unsigned kBandwidth = 0x8f03;  // devorvo_MOne_ and devorvo_5_RFBandwidth
inline constexpr unsigned kWpsEnable = 0xa000;
inline constexpr unsigned kWpsMode = 0xa100;
inline constexpr unsigned kWpsConfigStatus = 0xa200;
inline constexpr unsigned kWids = 0xba00;
inline constexpr unsigned kBandSteeringOne = 0xba06;  // module one
inline constexpr unsigned kBandSteeringTwo = 0xbb11;  // module two
// Per-VAP blocks: VAP v at base + v - 1.
inline constexpr unsigned kVapEnable = 0x0100;
inline constexpr unsigned kSsid = 0x0400;
inline constexpr unsigned kBroadcast = 0x0e00;  // 0 = the SSID is broadcast
inline constexpr unsigned kAuthentication = 0x1300;
inline constexpr unsigned kEncryption = 0x1400;
inline constexpr unsigned k8021x = 0x1500;
inline constexpr unsigned kWepDefaultKey = 0x1600;
// WEP key k (1..4): format at 0x1700 + 0x200 * (k - 1), key at 0x1800 + 0x200 * (k - 1).
constexpr unsigned wep_key_format(int k) { return 0x1700 + 0x200u * static_cast<unsigned>(k - 1); }
constexpr unsigned wep_key(int k) { return 0x1800 + 0x200u * static_cast<unsigned>(k - 1); }
inline constexpr unsigned kPresharedKey = 0x1f00;
inline constexpr unsigned kStaIsolation = 0x2700;
inline constexpr unsigned kRadiusAddress = 0x3000;
inline constexpr unsigned kRadiusPort = 0x3800;
inline constexpr unsigned kRadiusKey = 0x4000;
inline constexpr unsigned kMaxStaEnable = 0xb500;
inline constexpr unsigned kMaxSta = 0xb600;
// Run-time items (m.runtime).
inline constexpr unsigned kApply = 0x0002;
inline constexpr unsigned kWpsPin = 0x0100;
inline constexpr unsigned kWpsTrigger = 0x0101;
inline constexpr unsigned kWpsApply = 0x0102;
inline constexpr unsigned kWpsStatus = 0x0103;
// Station-mode uplink profile group (m.profile).
inline constexpr unsigned kProfileEnable = 0xa501;
}  // namespace item

// Operation-mode code of a module serving as the WAN uplink.
inline constexpr int kUplinkMode = 8;
// Apply flag of the schedule settings, raised by the WiFi time schedules.
inline constexpr unsigned kScheduleApply = 0x800b0001;

// Field of an enumeration text taken from the ACS.
inline constexpr int kEnumField = 50;

// The range of a clamped set, on the value taken as unsigned 32 bits (a
// negative value counts as above it).
struct Range {
  unsigned lo, hi;
};

// Stored-integer handler: a get reads the item (4 bytes, code 1); a set reads
// it the same way and, only when the value as received differs, writes it
// (4 bytes, write_code; clamped to the range when one is given) and then 1 to
// the flag (code 0). Returns 0.
int stored_int(unsigned csid, unsigned flag, int set, void *v, int write_code = tr::code::kRaw,
               std::optional<Range> clamp = std::nullopt);
// Stored-text handler on a field of n bytes: a get answers the stored text
// (or the empty text for a secret, reading nothing); a set compares the ACS
// text, cut to the field, with the stored one and only when they differ
// writes it with its NUL (code 4) and then 1 to the flag. Returns 0.
int stored_text(unsigned csid, unsigned flag, int n, bool secret, int set, void *v);

// Enumeration of a handler: its table, the code a set gives an unmapped text
// (none: the set stores nothing and returns -2), and the text a get answers
// for a code the table does not name.
struct Enum {
  kit::EnumTable table;
  std::optional<int> set_fallback;
  const char *get_fallback = "";
  int refused = tr::kBadValue;  // what a set of an unmapped text without fallback returns
};
// Enumeration handler: a set writes the code (code 0) and then 1 to the
// flag on every set; a get reads the code (code 1) and answers its text.
// Texts compare exactly, case included.
int enumeration(unsigned csid, unsigned flag, const Enum &e, int set, void *v);

// A text of up to 255 characters in a run-time item: a set writes it with
// its NUL (code 0), a get reads 256 bytes (code 1) into a field one byte
// longer, so a stored text without a NUL still ends; a secret answers the
// empty text and reads nothing. No apply flag. Returns 0.
int runtime_text(unsigned csid, bool secret, int set, void *v);

// Shapes on a module, for the family rows below: a module-wide item and the
// current VAP's item of a per-VAP block, with the module apply flag.
int module_int(const Module &m, int set, void *v, unsigned low);
int vap_int(const Module &m, int set, void *v, unsigned low);
int vap_text(const Module &m, int set, void *v, unsigned low, int n, bool secret);
int module_enum(const Module &m, int set, void *v, unsigned low, const Enum &e);
int vap_enum(const Module &m, int set, void *v, unsigned low, const Enum &e);

}  // namespace wifi

// One exported member: devorvo_<set>_<suffix> on its module, body shape(module, set, value, args...).
#define WIFI_MEMBER(name, mod, shape, ...) \
  TR_EXPORT int name(int set, void *v, int *) { return shape(::wifi::mod, set, v __VA_OPT__(, ) __VA_ARGS__); }
// The name sets.
#define WIFI_IN_24(suffix, ...) WIFI_MEMBER(devorvo_24_##suffix, kOne, __VA_ARGS__)
#define WIFI_IN_MONE(suffix, ...) WIFI_MEMBER(devorvo_MOne_##suffix, kOne, __VA_ARGS__)
#define WIFI_IN_5(suffix, ...) WIFI_MEMBER(devorvo_5_##suffix, kTwo, __VA_ARGS__)
#define WIFI_IN_MTWO(suffix, ...) WIFI_MEMBER(devorvo_MTwo_##suffix, kTwo, __VA_ARGS__)
// The combinations the family tables use.
#define WIFI_IN_ALL(...) WIFI_IN_24(__VA_ARGS__) WIFI_IN_MONE(__VA_ARGS__) WIFI_IN_5(__VA_ARGS__)
#define WIFI_IN_24_5(...) WIFI_IN_24(__VA_ARGS__) WIFI_IN_5(__VA_ARGS__)
#define WIFI_IN_24_MONE(...) WIFI_IN_24(__VA_ARGS__) WIFI_IN_MONE(__VA_ARGS__)
#define WIFI_IN_MONE_5(...) WIFI_IN_MONE(__VA_ARGS__) WIFI_IN_5(__VA_ARGS__)
// A family row: WIFI_ROW(ALL, SSID, vap_text, item::kSsid, 33, false)
#define WIFI_ROW(sets, ...) WIFI_IN_##sets(__VA_ARGS__)
// Eight members numbered 1..8: WIFI_EIGHT(M) gives M(1) ... M(8).
#define WIFI_EIGHT(M) M(1) M(2) M(3) M(4) M(5) M(6) M(7) M(8)
