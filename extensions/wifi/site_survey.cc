// The WiFi uplink of a WAN: the site survey ("apcli-scanap", or
// "apcli-scanap2" on module two, run through the shell), the surveyed
// access points as a status answer and as single cells with their row
// getters, the access point the uplink client is set to, the roaming
// settings, and the apply that copies one survey row into the uplink
// client and makes the module the WAN's uplink. WAN n is element 0 of the
// path, the survey row element 1.
#include <string>

#include "base/exec.h"
#include "base/status.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/wifi.h"
#include "extensions/wifi/uplink.h"

namespace {

using namespace wifi;
namespace code = tr::code;

// A survey cell: one text column, or the security text of the two codes.
struct Cell {
  unsigned column;
  bool security = false;
};
constexpr Cell kSsidCell{uplink::kScanSsid};
constexpr Cell kBssidCell{uplink::kScanBssid};
constexpr Cell kChannelCell{uplink::kScanChannel};
constexpr Cell kModeCell{uplink::kScanMode};
constexpr Cell kSecurityCell{0, true};
constexpr Cell kSignalCell{uplink::kScanSignal};

// Cell of row r on WAN n's module (band-gated rule); the row is in range.
std::string cell_text(int n, int r, const Cell &c) {
  const kit::Store st = kit::shared();
  const Uplink &u = *choose(st, n, kBandGated).up;
  if (!c.security) return survey_text(st, u, c.column, r);
  const int authentication = survey_code(st, u, uplink::kScanAuthentication, r);
  return security_text(authentication, survey_code(st, u, uplink::kScanEncryption, r));
}

// A row getter: the cell into buf (at most 256 bytes with the NUL); a WAN
// outside 1..16 or a row outside the survey gives the empty text and -1.
int row_getter(char *buf, int n, int r, const Cell &c) {
  if (!wan_number(n) || !survey_row(r)) {
    kit::copy_field(buf, kSurveyCell, "");
    return tr::kFail;
  }
  kit::copy_field(buf, kSurveyCell, cell_text(n, r, c));
  return tr::kOk;
}

int cell_handler(int set, void *v, int *path, const Cell &c) {
  const auto n = wan_number(path);
  const auto r = survey_row(path);
  if (!n || !r) return tr::kFail;
  if (set) {
    choose(kit::shared(), *n, kBandGated);
    return tr::kOk;
  }
  kit::val::put_text(v, cell_text(*n, *r, c));
  return tr::kOk;
}

constexpr const char *kNames = "SSID@acs@BSSID@acs@Channel@acs@Mode@acs@Security@acs@SignalStrength";
// Row answer: each cell whole, up to the house limit.
constexpr kit::Limits kRowLimits{kSurveyCell, tr::kTextLimit};

int names(int set, void *v) {
  if (set) return tr::kFail;
  kit::val::put_text(v, kNames);
  return tr::kOk;
}

// SSID, BSSID, channel, mode, security and signal strength, empty cells
// dropped with their separators.
int values(int set, void *v, int *path) {
  const auto n = wan_number(path);
  const auto r = survey_row(path);
  if (set || !n || !r) return tr::kFail;
  const auto cell = [n = *n](const Cell &c) { return [n, c](int row) { return cell_text(n, row, c); }; };
  const kit::CellFn cols[] = {cell(kSsidCell),     cell(kBssidCell),    cell(kChannelCell),
                              cell(kModeCell),     cell(kSecurityCell), cell(kSignalCell)};
  kit::val::put_text(v, kit::compact_row(cols, *r, kit::separator(fun_tag), kRowLimits));
  return tr::kOk;
}

int scan(int set, void *v, int *path) {
  const auto n = wan_number(path);
  if (!n) return tr::kFail;
  const Choice ch = choose(kit::shared(), *n, kBandGated);
  if (!set) kit::val::put_int(v, 0);
  else kit::sh(ch.up->scan);
  return tr::kOk;
}

// "<SSID>-ch#<channel>-<security>" of the uplink client; a set is ignored.
int connection(int set, void *v, int *path) {
  const auto n = wan_number(path);
  if (!n) return tr::kFail;
  if (set) return tr::kOk;
  const kit::Store st = kit::shared();
  const Uplink &u = *choose(st, *n, kTypeRule).up;
  const std::string ssid = st.text(u.client(uplink::kSsid), static_cast<int>(kSurveyCell), code::kText);
  const int channel = st.get_int(u.client(uplink::kChannel), code::kValue);
  const int authentication = st.get_int(u.client(uplink::kAuthentication), code::kValue);
  const int encryption = st.get_int(u.client(uplink::kEncryption), code::kValue);
  kit::val::put_textf(v, "%s-ch#%d-%s", ssid.c_str(), channel, security_text(authentication, encryption).c_str());
  return tr::kOk;
}

// A roaming setting of the uplink client, stored unchanged.
int roaming(int set, void *v, int *path, unsigned low) {
  const auto n = wan_number(path);
  if (!n) return tr::kFail;
  const kit::Store st = kit::shared();
  const Uplink &u = *choose(st, *n, kTypeRule).up;
  if (!set) {
    kit::val::put_int(v, st.get_int(u.client(low), code::kValue));
    return tr::kOk;
  }
  st.put_int(u.client(low), kit::val::get_int(v), code::kRaw);
  st.apply(u.apply(), code::kValue);
  return tr::kOk;
}

// Copies survey row r into the uplink client and makes the module the
// WAN's uplink; every set applies, whatever its value.
int apply(int set, void *v, int *path) {
  const auto n = wan_number(path);
  const auto r = survey_row(path);
  if (!n || !r) return tr::kFail;
  if (!set) {
    kit::val::put_int(v, 0);
    return tr::kOk;
  }
  const kit::Store st = kit::shared();
  const Choice ch = choose(st, *n, kTypeRule);
  // The WAN's per-WAN flag is raised last: a type that names no interface
  // has none, and the call stores nothing.
  if (!::wan::names_interface(ch.type)) return tr::kFail;
  const Uplink &u = *ch.up;
  const Module &m = *u.m;
  const int encryption = survey_code(st, u, uplink::kScanEncryption, *r);
  const int authentication = survey_code(st, u, uplink::kScanAuthentication, *r);
  st.put_int(u.client(uplink::kEncryption), encryption);
  st.put_int(u.client(uplink::kAuthentication), authentication);
  st.put_int(u.client(uplink::kMode), kit::parse_int(survey_text(st, u, uplink::kScanMode, *r)));
  st.put_text(u.client(uplink::kSsid), survey_text(st, u, uplink::kScanSsid, *r).c_str());
  st.put_text(u.client(uplink::kBssid), survey_text(st, u, uplink::kScanBssid, *r).c_str());
  st.put_int(u.client(uplink::kChannel), kit::parse_int(survey_text(st, u, uplink::kScanChannel, *r)));
  st.apply(u.client(uplink::kEnable));
  st.apply(m.enable);
  st.put_int(m.item(item::kOperationMode), kUplinkMode);
  for (unsigned flag : {u.made_uplink, m.apply, m.runtime(uplink::kModuleFlag5), u.apply()}) st.apply(flag);
  st.apply(::wan::kApplyBase + static_cast<unsigned>(ch.type));
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_read_WILAPlistnames(int set, void *v, int *) { return names(set, v); }
TR_EXPORT int devorvo_read_WILAPlistvalues(int set, void *v, int *path) { return values(set, v, path); }
TR_EXPORT int devorvo_WanWifi_Scan(int set, void *v, int *path) { return scan(set, v, path); }
TR_EXPORT int devorvo_WanWifi_ConnecttoAP(int set, void *v, int *path) { return connection(set, v, path); }
TR_EXPORT int devorvo_WanWifi_FastRoamingEnable(int set, void *v, int *path) {
  return roaming(set, v, path, uplink::kFastRoaming);
}
TR_EXPORT int devorvo_WanWifi_SignalThreshold(int set, void *v, int *path) {
  return roaming(set, v, path, uplink::kSignalThreshold);
}
TR_EXPORT int devorvo_WanWifi_apply(int set, void *v, int *path) { return apply(set, v, path); }

// Each survey cell: its handler and its row getter.
#define SURVEY_CELL(name, cell)                                                                    \
  TR_EXPORT int devorvo_WanWifi_##name(int set, void *v, int *path) { return cell_handler(set, v, path, cell); } \
  TR_EXPORT int get_read_##name(char *buf, int n, int r) { return row_getter(buf, n, r, cell); }
SURVEY_CELL(ScanSSID, kSsidCell)
SURVEY_CELL(ScanBSSID, kBssidCell)
SURVEY_CELL(ScanChannel, kChannelCell)
SURVEY_CELL(ScanMode, kModeCell)
SURVEY_CELL(ScanSecurity, kSecurityCell)
SURVEY_CELL(SigStrength, kSignalCell)
