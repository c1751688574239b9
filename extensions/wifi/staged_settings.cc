// Staged copy of each WiFi module's access-point settings, in run-time
// items of its own group (0x77 for module one, 0x78 for module two). The
// router's daemons take them from there: no apply flag, no VAP selector.
// Several names differ from the live settings' only in letter case
// (devorvo_24_ssid and devorvo_24_SSID) and address other items.
#include <climits>
#include <optional>

#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "extensions/wifi/wifi_module.h"

namespace {

using namespace wifi;
namespace code = tr::code;

// An integer, clamped on a set (signed) when the row names bounds.
int staged_int(const Module &m, int set, void *v, unsigned low, std::optional<kit::Bounds> bounds = std::nullopt) {
  const kit::Store st = kit::shared();
  const unsigned csid = m.staged(low);
  if (!set) {
    kit::val::put_int(v, st.get_int(csid, code::kValue));
    return tr::kOk;
  }
  const int received = kit::val::get_int(v);
  st.put_int(csid, bounds ? bounds->clamp(received) : received, code::kRaw);
  return tr::kOk;
}

int staged_text(const Module &m, int set, void *v, unsigned low, bool secret) {
  return runtime_text(m.staged(low), secret, set, v);
}

// A dotted address taken into a 20-byte field, parsed leniently.
constexpr std::size_t kAddressChars = 19;
int staged_ipv4(const Module &m, int set, void *v, unsigned low) {
  const kit::Store st = kit::shared();
  const unsigned csid = m.staged(low);
  if (set) st.put_ipv4(csid, kit::ipv4_lenient(kit::val::text(v), kAddressChars), code::kRaw);
  else kit::val::put_text(v, kit::format_ipv4(st.get_ipv4(csid, code::kValue)));
  return tr::kOk;
}

// Operation modes, with and without blanks; there is no code 4.
constexpr kit::EnumRow kModes[] = {
    {"AP Only Mode", 1},  {"APOnlyMode", 1},  {"WDS Hybrid Mode", 2},         {"WDSHybridMode", 2},
    {"WDS Only Mode", 3}, {"WDSOnlyMode", 3}, {"Universal Repeater Mode", 5}, {"UniversalRepeaterMode", 5},
};

// A text outside the table stores nothing. A get of a code without a text
// answers `unknown`, or leaves the value untouched when that is null.
int staged_mode(const Module &m, int set, void *v, unsigned low, int read_code, const char *unknown) {
  const kit::Store st = kit::shared();
  const unsigned csid = m.staged(low);
  if (set) {
    char field[kEnumField];
    kit::copy_field(field, sizeof field, kit::val::text(v));
    const auto c = kit::enum_code(kModes, field);
    if (!c) return tr::kBadValue;
    st.put_int(csid, *c, code::kRaw);
    return tr::kOk;
  }
  if (const char *t = kit::enum_text(kModes, st.get_int(csid, read_code), unknown)) kit::val::put_text(v, t);
  return tr::kOk;
}

constexpr kit::Bounds kChannel24{INT_MIN, 13};
constexpr kit::Bounds kVlanId{3, 4094};
constexpr kit::Bounds kMaxStations{1, 16};
constexpr kit::Bounds kBeacon{1, 1000};
constexpr kit::Bounds kRts{1, 2347};
constexpr kit::Bounds kFragmentation{256, 2346};
constexpr kit::Bounds kDtim{1, 255};

}  // namespace

#define STAGED(X)                                                          \
  X(24_5, WirelessModule, staged_int, 0x0000)                              \
  X(24, WOperationMode, staged_mode, 0x0001, code::kValue, nullptr)        \
  X(5, WOperationMode, staged_mode, 0x0001, code::kSigned, "")             \
  X(24_5, GreenAP, staged_int, 0x0002)                                     \
  X(24_5, LazyMode, staged_int, 0x0003)                                    \
  X(24_5, APNumber, staged_int, 0x0100)                                    \
  X(24_5, ssid, staged_text, 0x0300, false)                                \
  X(24_5, SSIDBroadcast, staged_int, 0x0400)                               \
  X(24_5, WPartiEnable, staged_int, 0x0500)                                \
  X(24, Channel, staged_int, 0x0600, kChannel24)                           \
  X(5, Channel, staged_int, 0x0600)                                        \
  X(24_5, WirelessMode, staged_int, 0x0700)                                \
  X(24_5, Authentication, staged_int, 0x0800)                              \
  X(24_5, 8021xEnable, staged_int, 0x0900)                                 \
  X(24_5, Encryption, staged_int, 0x0a00)                                  \
  X(24_5, WEPKey1Type, staged_int, 0x0c00)                                 \
  X(24_5, WEPKey1, staged_text, 0x0d00, true)                              \
  X(24_5, WEPKey2Type, staged_int, 0x0e00)                                 \
  X(24_5, WEPKey2, staged_text, 0x0f00, true)                              \
  X(24_5, WEPKey3Type, staged_int, 0x1000)                                 \
  X(24_5, WEPKey3, staged_text, 0x1100, true)                              \
  X(24_5, WEPKey4Type, staged_int, 0x1200)                                 \
  X(24_5, WEPKey4, staged_text, 0x1300, true)                              \
  X(24_5, PreshareKey, staged_text, 0x1400, true)                          \
  X(24_5, RADIUSSIP, staged_ipv4, 0x1500)                                  \
  X(24_5, RADIUSPort, staged_int, 0x1600)                                  \
  X(24_5, RADIUSSKey, staged_text, 0x1700, true)                           \
  X(24_5, VLANIDEnable, staged_int, 0x1800)                                \
  X(24_5, VLANID, staged_int, 0x1900, kVlanId)                             \
  X(24_5, MAXSSEnable, staged_int, 0x1a00)                                 \
  X(24_5, MAXSS, staged_int, 0x1b00, kMaxStations)                         \
  X(24_5, Bandwidth, staged_int, 0x1c00)                                   \
  X(24_5, BeaconInterval, staged_int, 0x1f00, kBeacon)                     \
  X(24_5, TransmitPower, staged_int, 0x2000)                               \
  X(24_5, RTSThreshold, staged_int, 0x2100, kRts)                          \
  X(24_5, Fragmentation, staged_int, 0x2200, kFragmentation)               \
  X(24_5, DTIMInterval, staged_int, 0x2300, kDtim)                         \
  X(24_5, WMMCapable, staged_int, 0x2400)                                  \
  X(24_5, TXRate, staged_int, 0x2500)                                      \
  X(24_5, APIsolation, staged_int, 0x2600)                                 \
  X(24_5, ShortGI, staged_int, 0x2900)
STAGED(WIFI_ROW)
