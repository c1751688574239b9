// The virtual-AP status table of each WiFi module: one row per VAP (1..8)
// from the module's configuration items and the run-time MAC and packet
// counters, which apinfo24 / apinfo50 refresh before each counter read.
// Module one answers in the name sets 24 and wifione, module two in 5.
#include <string>

#include "base/codec.h"
#include "base/exec.h"
#include "base/rows.h"
#include "base/status.h"
#include "base/value.h"
#include "extensions/status/status_cells.h"
#include "extensions/wifi/wifi_module.h"

namespace {

using namespace status;

constexpr kit::RowRange kVapRows{wifi::kVaps};

// Items of both module groups, by their low 16 bits.
constexpr unsigned kBand = 0x0012;           // signed, 1 = 5 GHz on module one, 0 = 2.4 GHz on module two
constexpr unsigned kModuleEnable = 0x0001;
constexpr unsigned kVapEnable = 0x0100;      // + n - 1
constexpr unsigned kOperationMode = 0x0008;
constexpr unsigned kSsid = 0x0400;           // + n - 1
constexpr unsigned kChannel = 0x0200;        // + n - 1
constexpr unsigned kWirelessMode = 0x0c00;
constexpr unsigned kAuthentication = 0x1300;  // + n - 1
constexpr unsigned kMac = 0x8000;             // run-time, + n - 1
constexpr unsigned kReceived = 0x8020;        // run-time, + n - 1
constexpr unsigned kTransmitted = 0x8030;     // run-time, + n - 1

// One name set of a module.
struct Vap {
  wifi::Module m;
  const char *refresh;   // the counter refresh tool
  int other_band;        // the band setting that names the other band
  const char *band;      // the module's band text
  const char *other;     // the other band's text
  bool ac_as_bgn;        // the 24 set answers 802.11 code 14 as "b/g/n Mixed"
  unsigned vap(unsigned low, int r) const { return m.item(low) + static_cast<unsigned>(r - 1); }
  unsigned counter(unsigned low, int r) const { return m.runtime(low) + static_cast<unsigned>(r - 1); }
};
constexpr Vap kSet24{wifi::kOne, "apinfo24", 1, "2.4G", "5G", true};
constexpr Vap kWifiOne{wifi::kOne, "apinfo24", 1, "2.4G", "5G", false};
constexpr Vap kSet5{wifi::kTwo, "apinfo50", 0, "5G", "2.4G", false};

constexpr kit::EnumRow kOperationModes[] = {
    {"AP Router Mode", 0}, {"AP Only Mode", 1}, {"WDS Hybrid Mode", 2}, {"WDS Only Mode", 3}, {"Adapter Mode", 4},
    {"Universal Repeater", 5}, {"Ad hoc Mode", 6}, {"Client Mode", 7}, {"WiFi Uplink", 8},
};
constexpr kit::EnumRow kWirelessModes[] = {
    {"b/g Mixed", 0}, {"b only", 1}, {"a only", 2}, {"g only", 4}, {"n only", 6},
    {"g/n Mixed", 7}, {"a/n Mixed", 8}, {"b/g/n Mixed", 9}, {"a/n/ac Mixed", 14},
};
constexpr int kAcMode = 14;
constexpr const char *kWirelessFallback = "b/g/n Mixed";
constexpr kit::EnumRow kAuthentications[] = {
    {"Open(None)", 0}, {"Shared", 1}, {"Auto(None)", 2}, {"WPA-PSK", 3}, {"WPA", 4},
    {"WPA2-PSK", 5}, {"WPA2", 6}, {"WPA-PSK/WPA2-PSK", 7}, {"WPA/WPA2", 8},
};

int get(unsigned csid) { return store().get_int(csid, code::kValue, 0); }

// The cells of one name set, row r.
template <const Vap &V>
kit::Cell op_band(int) {
  return store().get_int(V.m.item(kBand), code::kSigned, -1) == V.other_band ? V.other : V.band;
}
kit::Cell vap_id(int r) { return "VAP-" + std::to_string(r); }
template <const Vap &V>
int enabled(int r) {
  return get(V.m.item(kModuleEnable)) == 0 ? 0 : get(V.vap(kVapEnable, r));
}
template <const Vap &V>
kit::Cell op_mode(int) {
  return enum_cell(kOperationModes, get(V.m.item(kOperationMode)));
}
template <const Vap &V>
kit::Cell ssid(int r) {
  return text(V.vap(kSsid, r));
}
template <const Vap &V>
kit::Cell channel(int r) {
  const int c = get(V.vap(kChannel, r));
  return c == 0 ? std::string("Auto") : std::to_string(c);
}
template <const Vap &V>
kit::Cell wireless_mode(int) {
  const int c = get(V.m.item(kWirelessMode));
  if (V.ac_as_bgn && c == kAcMode) return kWirelessFallback;
  return kit::enum_text(kWirelessModes, c, kWirelessFallback);
}
template <const Vap &V>
kit::Cell authentication(int r) {
  return enum_cell(kAuthentications, get(V.vap(kAuthentication, r)));
}
template <const Vap &V>
kit::Cell mac(int r) {
  kit::Mac m;
  store().read(V.counter(kMac, r), m.b.data(), 6, code::kValue);
  return kit::format_mac(m);
}
template <const Vap &V, unsigned Low>
int packets(int r) {
  kit::sh(V.refresh);
  return get(V.counter(Low, r));
}
// An integer column's cell.
template <int (*Number)(int)>
kit::Cell number_cell(int r) {
  return std::to_string(Number(r));
}

template <const Vap &V>
constexpr kit::Column kColumns[] = {
    {"OpBand", op_band<V>},
    {"VAPID", vap_id},
    {"WiFiEnable", number_cell<enabled<V>>},
    {"OpMode", op_mode<V>},
    {"SSID", ssid<V>},
    {"Channel", channel<V>},
    {"WiFiSystem", wireless_mode<V>},
    {"AuthSecurity", authentication<V>},
    {"MACAddress", mac<V>},
    {"ReceivedPackets", number_cell<packets<V, kReceived>>},
    {"TransmittedPackets", number_cell<packets<V, kTransmitted>>},
};

// The values handlers accept a set and do nothing with it.
template <const Vap &V>
int vap_values(int set, void *v, int *path, int total) {
  if (set) return tr::kOk;
  return kit::values_answer(set, v, kit::instance(path, 0), total, kVapRows, kColumns<V>, kit::separator(fun_v_tag),
                            kit::RowForm::kFull);
}

int text_column(int set, void *v, int *path, kit::CellOf cell) {
  return kit::column_answer(set, v, kit::instance(path, 0), kVapRows, cell);
}
int int_column(int set, void *v, int *path, int (*number)(int)) {
  const int r = kit::instance(path, 0);
  if (set || !kVapRows.has(r)) return tr::kFail;
  kit::val::put_int(v, number(r));
  return tr::kOk;
}
// A row getter: a code outside its table gives the empty cell.
int getter(char *buf, int r, kit::CellOf cell) {
  buf[0] = '\0';
  return kit::getter_answer(buf, kit::kCell, r, kVapRows, cell);
}

}  // namespace

TR_EXPORT int devorvo_r_vapnames(int set, void *v, int *) { return kit::names_answer(set, v, kit::names_of(kColumns<kSet5>)); }
TR_EXPORT int devorvo_r_one_vapvalues(int set, void *v, int *path) { return vap_values<kWifiOne>(set, v, path, vap1total); }
TR_EXPORT int devorvo_r_two_vapvalues(int set, void *v, int *path) { return vap_values<kSet5>(set, v, path, vap2total); }

TR_EXPORT int devorvo_24_wifiVAPID(int set, void *v, int *path) { return text_column(set, v, path, vap_id); }
TR_EXPORT int get_24_wifiVAPID(char *buf, int r) { return getter(buf, r, vap_id); }

// Each column in the three name sets (24, 5, wifione) and its getters of
// module one (wifione) and module two (wifitwo).
#define VAP_TEXT_COLUMNS(X)                                                                                       \
  X(devorvo, wifiOpBand, op_band) X(dev, OpMode, op_mode) X(dev, SSID, ssid) X(dev, Channel, channel)             \
  X(dev, WiFiSystem, wireless_mode) X(dev, AuthSecurity, authentication) X(dev, MACAddress, mac)
#define VAP_TEXT_COLUMN(prefix, name, cell)                                                                      \
  TR_EXPORT int prefix##_24_##name(int set, void *v, int *path) { return text_column(set, v, path, cell<kSet24>); } \
  TR_EXPORT int prefix##_5_##name(int set, void *v, int *path) { return text_column(set, v, path, cell<kSet5>); }   \
  TR_EXPORT int prefix##_wifione_##name(int set, void *v, int *path) {                                           \
    return text_column(set, v, path, cell<kWifiOne>);                                                            \
  }                                                                                                              \
  TR_EXPORT int get_wifione_##name(char *buf, int r) { return getter(buf, r, cell<kWifiOne>); }                  \
  TR_EXPORT int get_wifitwo_##name(char *buf, int r) { return getter(buf, r, cell<kSet5>); }
VAP_TEXT_COLUMNS(VAP_TEXT_COLUMN)

#define ENABLED(V) enabled<V>
#define RECEIVED(V) packets<V, kReceived>
#define TRANSMITTED(V) packets<V, kTransmitted>
#define VAP_INT_COLUMNS(X) X(WiFiEnable, ENABLED) X(ReceivedPackets, RECEIVED) X(TransmittedPackets, TRANSMITTED)
#define VAP_INT_COLUMN(name, number)                                                                               \
  TR_EXPORT int devorvo_24_##name(int set, void *v, int *path) { return int_column(set, v, path, number(kSet24)); } \
  TR_EXPORT int devorvo_5_##name(int set, void *v, int *path) { return int_column(set, v, path, number(kSet5)); }   \
  TR_EXPORT int devorvo_wifione_##name(int set, void *v, int *path) {                                              \
    return int_column(set, v, path, number(kWifiOne));                                                             \
  }                                                                                                                \
  TR_EXPORT int get_wifione_##name(char *buf, int r) { return getter(buf, r, number_cell<number(kWifiOne)>); }     \
  TR_EXPORT int get_wifitwo_##name(char *buf, int r) { return getter(buf, r, number_cell<number(kSet5)>); }
VAP_INT_COLUMNS(VAP_INT_COLUMN)
