// Radio settings of the two WiFi modules: regulatory channel range, beacon
// and DTIM intervals, RTS and fragmentation thresholds, WMM, guard
// interval, transmit rate, channel bandwidth, transmit power, WIDS and band
// steering. All are module-wide.
#include <iterator>

#include "base/store.h"
#include "base/value.h"
#include "extensions/wifi/channels.h"
#include "extensions/wifi/wifi_module.h"

namespace {

using namespace wifi;
namespace code = tr::code;

// Channel ranges of the 2.4 GHz region codes; other codes answer the first.
constexpr const char *kRanges24[] = {"(1-11)", "(1-13)", "(10-11)", "(10-13)", "(14)", "(1-14)", "(3-9)", "(5-13)"};

const char *range_24(int region) {
  return region >= 0 && region < static_cast<int>(std::size(kRanges24)) ? kRanges24[region] : kRanges24[0];
}

// The regulatory domain is read only: a set stores nothing and returns 0.
int regulatory_24(const Module &m, int set, void *v) {
  if (!set) kit::val::put_text(v, range_24(kit::shared().get_int(m.item(item::kRegion), code::kValue)));
  return tr::kOk;
}
int regulatory_5(const Module &m, int set, void *v) {
  if (!set) kit::val::put_text(v, channels_5(kit::shared().get_int(m.item(item::kRegion), code::kValue)));
  return tr::kOk;
}
// Module one answers by its operation band: 0 the 2.4 GHz range, else the 5 GHz list.
int regulatory_by_band(const Module &m, int set, void *v) {
  if (set) return tr::kOk;
  const kit::Store st = kit::shared();
  const int band = st.get_int(m.item(item::kOperationBand), code::kSigned);
  const int region = st.get_int(m.item(item::kRegion), code::kValue);
  kit::val::put_text(v, band != 0 ? channels_5(region) : range_24(region));
  return tr::kOk;
}

// Clamps of the devorvo_24_ sets.
constexpr Range kBeaconRange{1, 1000};
constexpr Range kDtimRange{1, 255};
constexpr Range kRtsRange{1, 2347};
constexpr Range kFragmentationRange{256, 2346};

int clamped_int(const Module &m, int set, void *v, unsigned low, const Range &r) {
  return stored_int(m.item(low), m.apply, set, v, code::kRaw, r);
}

// Guard interval: written only when the code changes; an unknown text stores nothing.
constexpr kit::EnumRow kGuardIntervals[] = {{"800ns", 0}, {"400ns", 1}};
constexpr int kGuardField = 20;

int guard_interval(const Module &m, int set, void *v) {
  const unsigned csid = m.item(item::kGuardInterval);
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kGuardIntervals, kit::shared().get_int(csid, code::kValue), "400ns"));
    return tr::kOk;
  }
  char field[kGuardField];
  kit::copy_field(field, sizeof field, kit::val::text(v));
  const auto c = kit::enum_code(kGuardIntervals, field);
  if (!c) return tr::kOk;
  int received = *c;
  return stored_int(csid, m.apply, set, &received);
}

// Bandwidth and transmit power are written on every set; an unknown text stores nothing.
constexpr kit::EnumRow kBandwidths[] = {{"HT20", 0}, {"Auto", 1}, {"HT40", 1}};
constexpr Enum kBandwidth{kBandwidths, std::nullopt, "Auto", tr::kOk};
constexpr kit::EnumRow kPowers[] = {{"100%", 100}, {"50%", 50}, {"25%", 25}, {"12%", 12}};
constexpr Enum kPower{kPowers, std::nullopt, "100%", tr::kOk};

}  // namespace

#define RADIO(X)                                                                   \
  X(24, RegulatoryDomain, regulatory_24)                                           \
  X(MONE, RegulatoryDomain, regulatory_by_band)                                    \
  X(5, RegulatoryDomain, regulatory_5)                                             \
  X(24, WBeaconInterval, clamped_int, item::kBeaconInterval, kBeaconRange)         \
  X(MONE_5, WBeaconInterval, module_int, item::kBeaconInterval)                    \
  X(24, WDTIMInterval, clamped_int, item::kDtimInterval, kDtimRange)               \
  X(MONE_5, WDTIMInterval, module_int, item::kDtimInterval)                        \
  X(24, WRTSThreshold, clamped_int, item::kRtsThreshold, kRtsRange)                \
  X(MONE_5, WRTSThreshold, module_int, item::kRtsThreshold)                        \
  X(24, WFragmentation, clamped_int, item::kFragmentation, kFragmentationRange)    \
  X(MONE_5, WFragmentation, module_int, item::kFragmentation)                      \
  X(ALL, WMMEnable, module_int, item::kWmm)                                        \
  X(ALL, WTXRate, module_int, item::kTxRate)                                       \
  X(ALL, WIDSEnable, module_int, item::kWids)                                      \
  X(MONE, BandSteeringEnable, module_int, item::kBandSteeringOne)                  \
  X(5, BandSteeringEnable, module_int, item::kBandSteeringTwo)                     \
  X(ALL, WShortGI, guard_interval)                                                 \
  X(24, RFBandwidth, module_enum, item::kBandwidth24, kBandwidth)                  \
  X(MONE_5, RFBandwidth, module_enum, item::kBandwidth, kBandwidth)                \
  X(ALL, WTransmitPower, module_enum, item::kTransmitPower, kPower)
RADIO(WIFI_ROW)
