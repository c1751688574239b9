// The wireless clients of the two WiFi modules, from the client lists the
// WiFi daemon keeps in run-time items (column base + row - 1, at most 256
// rows): the row getters that format one cell, the column handlers of one
// cell of the path's row, and the status tables (column names, one row, the
// whole table). The row counters wifione_total and wifitwo_total, refreshed
// by the device summary, bound the listed rows. Nothing here is stored.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "base/fs.h"
#include "base/status.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/wifi.h"
#include "extensions/wifi/wifi_module.h"

namespace {

using namespace wifi;
namespace code = tr::code;

constexpr int kClientRows = 256;
constexpr int kTextRead = 100;  // a text column: 99 characters and the NUL

enum class Kind { kMac, kNumber, kRate, kSignal, kIp, kText };
struct Column {
  unsigned low;  // run-time item of row 1 in the module group
  Kind kind;
};
constexpr Column kMacAddress{0x6000, Kind::kMac};
constexpr Column kRssi0{0x6600, Kind::kNumber};
constexpr Column kRssi1{0x6700, Kind::kNumber};
constexpr Column kRate{0x6f00, Kind::kRate};
constexpr Column kSignal{0x7200, Kind::kSignal};
constexpr Column kIp{0x7400, Kind::kIp};
constexpr Column kHostName{0x7500, Kind::kText};
constexpr Column kMode{0x7600, Kind::kText};
constexpr Column kInterface{0x7700, Kind::kText};

struct Clients {
  const Module *m;
  const int *counter;  // rows the device summary counted
  const char *trace;   // file the IP column handler appends a line to, or none

  kit::Rows column(const Column &c) const { return {m->runtime(c.low), kClientRows}; }
  // Rows 1 to the counter, never past the list.
  bool listed(int r) const { return r >= 1 && r <= std::min(*counter, kClientRows); }
  int rows() const { return std::clamp(*counter, 0, kClientRows); }
};
constexpr Clients kClientsOne{&kOne, &wifione_total, "/tmp/murvowi"};
constexpr Clients kClientsTwo{&kTwo, &wifitwo_total, nullptr};

// The address of a row with its host name, which tells a leased address
// ("Dynamic/") from a fixed one ("Static/").
struct Address {
  kit::Ipv4 ip;
  std::string host;
  std::string text() const { return (host.empty() ? "Static/" : "Dynamic/") + kit::format_ipv4(ip); }
};
Address address_of(const kit::Store &st, const Clients &c, int r) {
  Address a;
  a.ip = st.get_ipv4(c.column(kIp).at(r), code::kValue);
  a.host = st.text(c.column(kHostName).at(r), kTextRead, code::kText);
  return a;
}

// A cell as the row getters write it: an all-zero MAC and a negative rate
// or signal give the empty text.
std::string cell(const Clients &c, const Column &col, int r) {
  const kit::Store st = kit::shared();
  const unsigned csid = c.column(col).at(r);
  switch (col.kind) {
    case Kind::kMac: {
      const kit::Mac mac = st.get_mac(csid, code::kValue);
      return mac.zero() ? std::string() : kit::format_mac(mac);
    }
    case Kind::kNumber: return std::to_string(st.get_int(csid, code::kSigned));
    case Kind::kRate: {
      const int rate = st.get_int(csid, code::kSigned);
      return rate < 0 ? std::string() : std::to_string(rate) + " Mbps";
    }
    case Kind::kSignal: {
      const int signal = st.get_int(csid, code::kSigned);
      return signal < 0 ? std::string() : std::to_string(signal) + "%";
    }
    case Kind::kIp: return address_of(st, c, r).text();
    case Kind::kText: break;
  }
  return st.text(csid, kTextRead, code::kText);
}

// A cell as the column handlers answer it: every MAC, and the rate and the
// signal as bare numbers read with code 1.
std::string column_text(const Clients &c, const Column &col, int r) {
  if (col.kind == Kind::kMac) return kit::format_mac(kit::shared().get_mac(c.column(col).at(r), code::kValue));
  if (col.kind == Kind::kRate || col.kind == Kind::kSignal)
    return std::to_string(kit::shared().get_int(c.column(col).at(r), code::kValue));
  return cell(c, col, r);
}

int row_getter(const Clients &c, const Column &col, char *buf, int r) {
  if (!c.column(col).has(r)) {
    kit::copy_field(buf, kit::kCell, "");
    return tr::kFail;
  }
  kit::copy_field(buf, kit::kCell, cell(c, col, r));
  return tr::kOk;
}

// One line into the trace file, appended directly: the host name is data.
void trace_address(const Clients &c, int r, const Address &a) {
  std::FILE *f = kit::open_file(c.trace, "a");
  if (!f) return;
  std::fprintf(f, "locate[0]=%d goal=%s ip = %u.%u.%u.%u\n", r, a.host.c_str(), a.ip.b[0], a.ip.b[1], a.ip.b[2],
               a.ip.b[3]);
  std::fclose(f);
}

// Column handlers bounded by the counter: a row it does not list answers
// the empty text and 0, get or set; a listed row refuses a set.
int listed_column(const Clients &c, const Column &col, int set, void *v, int *path) {
  const int r = kit::instance(path, 0);
  if (!c.listed(r)) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  if (col.kind == Kind::kIp && c.trace) {
    const Address a = address_of(kit::shared(), c, r);
    trace_address(c, r, a);
    if (set) return tr::kFail;
    kit::val::put_text(v, a.text());
    return tr::kOk;
  }
  if (set) return tr::kFail;
  kit::val::put_text(v, column_text(c, col, r));
  return tr::kOk;
}

// Column handlers of any row of the list; the rate and the signal are
// integer values.
int any_column(const Clients &c, const Column &col, int set, void *v, int *path) {
  const int r = kit::instance(path, 0);
  if (set || !c.column(col).has(r)) return tr::kFail;
  if (col.kind == Kind::kRate || col.kind == Kind::kSignal)
    kit::val::put_int(v, kit::shared().get_int(c.column(col).at(r), code::kValue));
  else
    kit::val::put_text(v, column_text(c, col, r));
  return tr::kOk;
}

// The status tables' cells, each through its row getter.
std::vector<kit::CellFn> cells(const Clients &c, std::span<const Column> cols) {
  std::vector<kit::CellFn> fns;
  for (const Column &col : cols)
    fns.emplace_back([&c, col](int r) {
      char buf[kit::kCell];
      row_getter(c, col, buf, r);
      return std::string(buf);
    });
  return fns;
}

constexpr const char *kOldNames =
    "IPAddressConfiguration@acs@HostName@acs@MACAddress@acs@Mode@acs@Rate@acs@Signal@acs@Interface";
constexpr const char *kNewNames[] = {"IPAddressConfiguration", "HostName", "MACAddress", "Mode",     "Rate",
                                     "RSSI0",                  "RSSI1",    "Signal",     "Interface"};
constexpr const char *kTableNames[] = {"IPAddressConfiguration", "HostName", "MACAddress", "Mode",
                                       "Rate",                   "Signal",   "Interface"};
constexpr Column kOldRow[] = {kIp, kHostName, kMacAddress, kMode, kRate, kSignal, kInterface};
constexpr Column kNewRow[] = {kIp, kHostName, kMacAddress, kMode, kRate, kRssi0, kRssi1, kSignal, kInterface};
// A whole table ends with the last row that fits the answer whole.
constexpr kit::Limits kTableLimits{kit::kCell, tr::kTextLimit, true};

int names(int set, void *v, std::string_view text) {
  if (set) return tr::kFail;
  kit::val::put_text(v, text);
  return tr::kOk;
}

// One listed row, every cell followed by sep but the last; a row the
// counter does not list answers the empty text.
int values(const Clients &c, std::span<const Column> cols, std::string_view sep, int set, void *v, int *path) {
  if (set) return tr::kFail;
  const int r = kit::instance(path, 0);
  kit::val::put_text(v, c.listed(r) ? kit::full_row(cells(c, cols), r, sep) : std::string());
  return tr::kOk;
}

int table(const Clients &c, int set, void *v) {
  if (set) return tr::kFail;
  kit::val::put_text(v, kit::whole_table(kTableNames, cells(c, kOldRow), c.rows(), kTableLimits));
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_r_one_wificlinames(int set, void *v, int *) { return names(set, v, kOldNames); }
TR_EXPORT int devorvo_r_one_n_wificlinames(int set, void *v, int *) {
  return names(set, v, kit::join(kNewNames, kit::separator(fun_v_tag)));
}
TR_EXPORT int devorvo_r_one_wificlivalues(int set, void *v, int *path) {
  return values(kClientsOne, kOldRow, kit::separator(fun_tag), set, v, path);
}
TR_EXPORT int devorvo_r_two_wificlivalues(int set, void *v, int *path) {
  return values(kClientsTwo, kOldRow, kit::separator(fun_tag), set, v, path);
}
TR_EXPORT int devorvo_r_one_n_wificlivalues(int set, void *v, int *path) {
  return values(kClientsOne, kNewRow, kit::separator(fun_v_tag), set, v, path);
}
TR_EXPORT int devorvo_r_two_n_wificlivalues(int set, void *v, int *path) {
  return values(kClientsTwo, kNewRow, kit::separator(fun_v_tag), set, v, path);
}
TR_EXPORT int devorvo_new_r_one_wificlivalues(int set, void *v, int *) { return table(kClientsOne, set, v); }
TR_EXPORT int devorvo_new_r_two_wificlivalues(int set, void *v, int *) { return table(kClientsTwo, set, v); }

// Each column: its handlers in the three name sets (no RSSI handlers).
#define CLIENT_COLUMN(name, col)                                                     \
  TR_EXPORT int devorvo_24_WCLI##name(int set, void *v, int *path) {                 \
    return listed_column(kClientsOne, col, set, v, path);                            \
  }                                                                                  \
  TR_EXPORT int devorvo_5_WCLI##name(int set, void *v, int *path) {                  \
    return listed_column(kClientsTwo, col, set, v, path);                            \
  }                                                                                  \
  TR_EXPORT int devorvo_MOne_WCLI##name(int set, void *v, int *path) { return any_column(kClientsOne, col, set, v, path); }
CLIENT_COLUMN(MACAddress, kMacAddress)
CLIENT_COLUMN(ip, kIp)
CLIENT_COLUMN(HostName, kHostName)
CLIENT_COLUMN(Mode, kMode)
CLIENT_COLUMN(Rate, kRate)
CLIENT_COLUMN(Signal, kSignal)
CLIENT_COLUMN(Interface, kInterface)

// Each column's row getters of the two modules.
#define CLIENT_GETTER(name, col)                                                                               \
  TR_EXPORT int get_MOne_WCLI##name(char *buffer, int row) { return row_getter(kClientsOne, col, buffer, row); } \
  TR_EXPORT int get_MTwo_WCLI##name(char *buffer, int row) { return row_getter(kClientsTwo, col, buffer, row); }
CLIENT_GETTER(MACAddress, kMacAddress)
CLIENT_GETTER(RSSI, kRssi0)
CLIENT_GETTER(RSSII, kRssi1)
CLIENT_GETTER(Rate, kRate)
CLIENT_GETTER(Signal, kSignal)
CLIENT_GETTER(ip, kIp)
CLIENT_GETTER(HostName, kHostName)
CLIENT_GETTER(Mode, kMode)
CLIENT_GETTER(Interface, kInterface)
