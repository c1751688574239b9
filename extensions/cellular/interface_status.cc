// Cellular interface: each modem's link, radio and operator status from the
// run-time items the modem daemons keep, the roaming, preferred-mode and
// requested-network settings, and the operator scan (network_scan).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/item_shapes.h"
#include "base/log.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"
#include "extensions/cellular/cellular_model.h"
#include "extensions/cellular/modem_shapes.h"

namespace {

using cell::Modem;
namespace code = tr::code;

// Modem-1 items; modem i reads item + i - 1 (cell::Modem::item).
constexpr unsigned kLastChange = 0x801e0101;
constexpr unsigned kLinkState = 0x801e0701;
constexpr unsigned kImei = 0x801e2b81;
constexpr unsigned kServiceType = 0x801e3e01;
constexpr unsigned kNetworks = 0x801e5210;
constexpr unsigned kRssi = 0x801e5f00;
constexpr unsigned kPreferredMode = 0x1e2150;
constexpr unsigned kRequestedNetwork = 0x1e2280;
// Modem 1 only.
constexpr unsigned kRegistration = 0x801e1901;
constexpr unsigned kCinr = 0x801e2be0;
constexpr unsigned kBand = 0x801e5230;
constexpr unsigned kApnState = 0x801e7100;
constexpr unsigned kPlmn = 0x801e7e00;
constexpr unsigned kRsrq = 0x801e7e20;
constexpr unsigned kRsrp = 0x801e9010;
constexpr unsigned kRoaming = 0x1e21b0;
constexpr unsigned kFrequencyBand = 0x1e2830;
constexpr unsigned kPrimaryWanName = 0x8001000b;

// Field sizes of the texts.
constexpr int kNameField = 20;
constexpr int kShortField = 256;
constexpr int kLongField = cell::kLongField;
constexpr int kPlmnField = 120;
constexpr int kUnitField = 65;

// Link states.
constexpr int kDisconnect = 0;
constexpr int kConnect = 2;
constexpr int kDisconnecting = 3;
constexpr kit::EnumRow kLinkTexts[] = {{"DISCONNECT", kDisconnect}, {"CONNECTING", 1},   {"CONNECT", kConnect},
                                       {"DISCONNECTING", kDisconnecting}, {"WAIT_TRAFFIC", 5}, {"AUTH_FAIL", 6},
                                       {"BACKUP", 7},          {"NOT_INSCHEDULE", 8}};
constexpr int kRoamingCode = 5;
constexpr kit::EnumRow kRegistrationTexts[] = {{"IDLE", 0}, {"REGISTERED", 1}, {"SEARCH", 2}, {"ROAMING", kRoamingCode}};
constexpr kit::EnumRow kRoamingTexts[] = {{"Roaming", kRoamingCode}};
constexpr kit::EnumRow kRoamFlags[] = {{"1", kRoamingCode}};
constexpr kit::EnumRow kApnStates[] = {{"fail", -1}};
constexpr kit::EnumRow kBandTexts[] = {{"2600", 1}, {"700", 2}};
constexpr kit::EnumRow kPreferredModes[] = {
    {"PREFER_MODE_AUTO", 0},      {"PREFER_MODE_2G_ONLY", 1},   {"PREFER_MODE_3G_ONLY", 2},
    {"PREFER_MODE_2G_PREFER", 3}, {"PREFER_MODE_3G_PREFER", 4}, {"PREFER_MODE_4G_ONLY", 5},
    {"PREFER_MODE_4G_PREFER", 6}, {"PREFER_MODE_AUTO_3G_4G", 7}};
constexpr kit::EnumRow kRadioModes[] = {{"2g only", 1}, {"3g only", 2}, {"2g first", 3}, {"3g first", 4}};

constexpr const char *kEmptyPlmn = "IND velmor";
constexpr const char *kUnit = " dBm";
constexpr std::string_view kBandWord = "Band";

using cell::coded_text;
using cell::read_int;
using cell::stored_int;
using cell::stored_text;

kit::Store store() { return kit::shared(); }

// The link is up unless it is down or going down; a set stores nothing.
int link_enable(const Modem &md, int set, void *v) {
  if (set) return tr::kOk;
  int state = read_int(md, kLinkState);
  kit::val::put_int(v, state != kDisconnect && state != kDisconnecting ? 1 : 0);
  return tr::kOk;
}

int link_upstream(const Modem &md, int set, void *v) {
  if (set) return tr::kFail;
  kit::val::put_int(v, read_int(md, kLinkState) == kConnect ? 1 : 0);
  return tr::kOk;
}

// A stored number with its unit: "%d" or "-%d", then " dBm".
int with_unit(const Modem &md, int set, void *v, unsigned item1, const char *fmt) {
  if (set) return tr::kFail;
  char num[kUnitField] = {};
  std::snprintf(num, sizeof num, fmt, read_int(md, item1));
  kit::val::put_textf(v, "%s%s", num, kUnit);
  return tr::kOk;
}

// The stored RSRP text (65-byte field) and its unit, whole.
int rsrp(const Modem &md, int set, void *v) {
  if (set) return tr::kFail;
  char buf[kUnitField];
  store().get_text(md.item(kRsrp), buf, kUnitField, code::kText);
  kit::val::put_textf(v, "%s%s", buf, kUnit);
  return tr::kOk;
}

// What follows the first "Band" of the band text; the empty text without one.
int connected_band(const Modem &md, int set, void *v) {
  if (set) return tr::kFail;
  char buf[kUnitField];
  store().get_text(md.item(kBand), buf, kUnitField, code::kText);
  std::string_view band(buf);
  std::size_t at = band.find(kBandWord);
  kit::val::put_text(v, at == std::string_view::npos ? std::string_view() : band.substr(at + kBandWord.size()));
  return tr::kOk;
}

int plmn(const Modem &md, int set, void *v) {
  if (set) return tr::kFail;
  char buf[kPlmnField];
  store().get_text(md.item(kPlmn), buf, kPlmnField, code::kText);
  kit::val::put_text(v, buf[0] ? buf : kEmptyPlmn);
  return tr::kOk;
}

// Settings: a set writes the modem's item (code 1), then the cellular apply flag.
constexpr kit::Flags kApplied{{cell::kCellularApply, 1, code::kValue}};

int roaming(const Modem &md, int set, void *v) {
  return kit::item::integer(store(), set, v, md.item(kRoaming), code::kValue, kApplied);
}

// A text outside the eight modes stores nothing and raises no flag.
int preferred_mode(const Modem &md, int set, void *v) {
  auto st = store();
  unsigned csid = md.item(kPreferredMode);
  if (!set) {
    if (const char *t = kit::enum_text(kPreferredModes, read_int(md, kPreferredMode), nullptr)) kit::val::put_text(v, t);
    return tr::kOk;
  }
  auto c = kit::enum_code(kPreferredModes, kit::val::text(v));
  if (!c) return tr::kBadValue;
  st.put_int(csid, *c, code::kValue);
  kit::raise(st, kApplied);
  return tr::kOk;
}

// The requested network: a whole 4,096-byte field is written.
int requested_network(const Modem &md, int set, void *v) {
  auto st = store();
  unsigned csid = md.item(kRequestedNetwork);
  char field[kLongField] = {};
  if (!set) {
    st.get_text(csid, field, kLongField, code::kText);
    kit::val::put_text(v, field);
    return tr::kOk;
  }
  kit::copy_field(field, sizeof field, kit::val::text(v));
  st.write(csid, field, kLongField, code::kText);
  kit::raise(st, kApplied);
  return tr::kOk;
}

// The last value set through the operator-scan request.
std::uint32_t cell_scan_req = 0;
constexpr int kStartScan = 1;
constexpr const char *kScanCommand = "network_scan 0 &";
// Where the scan's log line says it comes from.
constexpr const char *kLogSource = "dev_Cellular";
constexpr int kScanLogLine = 619;

}  // namespace

// Status of each modem: plain handler (modem 1), "a" twin (modem i), shape, item, ...
#define CELL_STATUS(X)                                                                       \
  X(dev181_Cell_I_Enable, dev181_Cell_I_aEnable, link_enable)                                \
  X(dev181_Cell_I_Status, dev181_Cell_I_aStatus, coded_text, kLinkState, kLinkTexts, nullptr) \
  X(dev181_Cell_I_Upstream, dev181_Cell_I_aUpstream, link_upstream)                          \
  X(dev181_Cell_I_LastChange, dev181_Cell_I_aLastChange, stored_int, kLastChange)            \
  X(dev181_Cell_I_Name, dev181_Cell_I_aName, stored_text, cell::kInterfaceName, kNameField)  \
  X(dev181_Cell_I_IMEI, dev181_Cell_I_aIMEI, stored_text, kImei, kShortField)                \
  X(dev181_Cell_I_SAT, dev181_Cell_I_aSAT, stored_text, kServiceType, kShortField)           \
  X(dev181_Cell_I_CAT, dev181_Cell_I_aCAT, stored_text, kServiceType, kLongField)            \
  X(dev181_Cell_I_NI, dev181_Cell_I_aNI, stored_text, kServiceType, kLongField)              \
  X(dev181_Cell_I_ANW, dev181_Cell_I_aANW, stored_text, kNetworks, kLongField)               \
  X(dev181_Cell_I_RSSI, dev181_Cell_I_aRSSI, stored_int, kRssi)                              \
  X(dev181_Cell_I_PAT, dev181_Cell_I_aPAT, preferred_mode)                                   \
  X(dev181_Cell_I_NR, dev181_Cell_I_aNR, requested_network)
CELL_STATUS(CELL_PAIR)

// Modem 1 only: handler, shape, item, ...
#define CELL_MODEM_ONE(X)                                                                      \
  X(dev181_Cell_RoamingStatus, coded_text, kRegistration, kRoamingTexts, "Home")              \
  X(dev181_Cell_RoamStatus, coded_text, kRegistration, kRoamFlags, "0")                       \
  X(dev181_Cell_RegStatus, coded_text, kRegistration, kRegistrationTexts, nullptr)            \
  X(dev181_Cell_APNStatus, coded_text, kApnState, kApnStates, "success")                      \
  X(dev181_Cell_Frenquency, coded_text, kFrequencyBand, kBandTexts, "auto")                   \
  X(dev181_Cell_RadioMode, coded_text, kPreferredMode, kRadioModes, "auto")                   \
  X(dev181_Cell_RInterference, stored_text, kPrimaryWanName, kNameField)                      \
  X(dev181_Cell_I_PLMN, plmn)                                                                 \
  X(dev181_Cell_I_CINR, with_unit, kCinr, "%d")                                               \
  X(dev181_Cell_I_SinQuality, with_unit, kRssi, "-%d")                                        \
  X(dev181_Cell_I_RSRQ, with_unit, kRsrq, "-%d")                                              \
  X(dev181_Cell_I_RSRP, rsrp)                                                                 \
  X(dev181_Cell_I_ConnectedBand, connected_band)                                              \
  X(dev181_Cell_RoamingEnabled, roaming)
CELL_MODEM_ONE(CELL_PLAIN)

// Constants: a set returns -1.
#define CELL_CONST_INT(X) X(dev181_Cell_INE, 1, tr::kFail) X(dev181_Cell_ANE, 1, tr::kFail)
#define CELL_CONST_TEXT(X)                                  \
  X(dev181_Cell_I_SerStatus, "AvailableService", tr::kFail) \
  X(dev181_aaAPNProfileName, "profile1", tr::kFail)         \
  X(dev181_Cell_I_TxPower, "0", tr::kFail)                  \
  X(dev181_Cell_I_ECID, settings::kCellularEcid, tr::kFail)
CELL_CONST_INT(TR_STUB_CONST_INT)
CELL_CONST_TEXT(TR_STUB_CONST_TEXT)

// A set of 1 starts the operator scan in the background; the scan's result
// is left to the router.
TR_EXPORT int dev181_Cell_I_NetworkScan(int set, void *v, int *) {
  if (!set) {
    kit::val::put_uint(v, cell_scan_req);
    return tr::kOk;
  }
  cell_scan_req = kit::val::get_uint(v);
  if (cell_scan_req == kStartScan) {
    kit::sh(kScanCommand);
    TR_LOG_LINE(kLogSource, kScanLogLine, __func__, "murvo do networkscan\n");
  }
  return tr::kOk;
}
