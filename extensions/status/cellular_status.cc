// Cellular status: seven tables with one row per modem (module information,
// band list, SIM status, serving network, signal quality, call-end error,
// modem status), bounded by check3g, from the run-time items of group
// 0x001e that the cellular daemons keep. Modem m reads each item m - 1
// further on (the call-end error items 16 further on). All but the modem
// status table leave a trace of their last row in a file under /tmp.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/fs.h"
#include "base/rows.h"
#include "base/status.h"
#include "base/value.h"
#include "core/reason_tables.h"
#include "extensions/status/status_cells.h"

namespace {

using namespace status;

// Modem numbers run from 1 to 2. The tables, column handlers and getters below all test m against
// this range, and values() also requires m to be no higher than check3g.
constexpr kit::RowRange kModems{2};
constexpr std::size_t kWideCell = 512;  // cells of every table but the modem status
constexpr int kLongText = 1024;         // generic text items

// The item of modem m.
unsigned of(unsigned csid, int m) { return csid + static_cast<unsigned>(m - 1); }
// Reads an item whose number is given for modem 1: of(kLinkState, 2) is 0x801e0702. Callers pass
// the modem 1 number and never add the offset themselves.
int value_of(unsigned csid, int m, int preset) { return store().get_int(of(csid, m), code::kValue, preset); }

constexpr unsigned kPresence = 0x801e5020;
constexpr unsigned kCardInfo = 0x801e0d01;
constexpr unsigned kLinkState = 0x801e0701;
constexpr unsigned kSignalPercent = 0x801e0e01;
constexpr unsigned kRssi = 0x801e5f00;
constexpr unsigned kNetworkName = 0x801e1001;
constexpr unsigned kGeneration = 0x801e1301;  // 0 2G, 2 3G, else 4G
constexpr unsigned kPinState = 0x801e3c01;
constexpr unsigned kSimInUse = 0x801e7560;
constexpr unsigned kPinLeft = 0x801e3501;
constexpr unsigned kPukLeft = 0x801e3601;
constexpr unsigned kCsRegistration = 0x801e1a01;
constexpr unsigned kRegistration = 0x801e1901;  // 5 roaming
constexpr unsigned kAttach = 0x801e2b31;        // 1 attached
constexpr unsigned kErrorIndicator = 0x801e6600;
constexpr unsigned kErrorReason = 0x801e6700;
constexpr unsigned kErrorVerboseType = 0x801e6800;
constexpr unsigned kErrorVerboseCode = 0x801e6900;
// The call-end error items are spaced by this stride, so they must not go through of(): modem 2
// has its indicator at 0x801e6610 and its reason at 0x801e6710.
constexpr unsigned kErrorModemStride = 0x10;
// Five masks, k from 0 to 4, with the modem offset added on top: mask 4 of modem 2 is 0x801e8041,
// still below the first name item.
constexpr unsigned kBandMask0 = 0x801e8000;  // + 0x10 * k
// Each mask owns 32 name items, one per bit, hence the 0x20 step. The names have no modem offset,
// so both modems share them: bit 3 of mask 1 is named by 0x801e8073.
constexpr unsigned kBandNames0 = 0x801e8050; // + 0x20 * k, + band bit
constexpr int kBandNameRead = 100;

// Generic text cell: the text, "N/A" when empty.
std::string text_cell(int m, unsigned csid) {
  std::string s = text(of(csid, m), kLongText);
  return s.empty() ? "N/A" : s;
}

// The length is bounded by the slot width because a text that fills its table row has no
// terminating zero.
std::string reason(const char *s, std::size_t width) { return std::string(s, strnlen(s, width)); }
// The slot width is deduced from the table passed in, so each reason table gets its own bound and
// none has to be written by hand.
template <std::size_t Slots, std::size_t Width>
std::string reason_of(const char (&table)[Slots][Width], int c) {
  return reason(core::reason_text(table, c), Width);
}

// The call-end error cell of modem m.
kit::Cell error_cell(int m) {
  // 0 for modem 1 and 0x10 for modem 2, added to each of the four item numbers.
  const unsigned step = static_cast<unsigned>(m - 1) * kErrorModemStride;
  const kit::Store st = store();
  // Zero or a negative indicator means there is no error to report, so the reason items are not
  // read.
  if (st.get_int(kErrorIndicator + step, code::kValue, 0) <= 0) return "N/A";
  const int r = st.get_int(kErrorReason + step, code::kValue, 0);
  const int t = st.get_int(kErrorVerboseType + step, code::kValue, 0);
  const std::string why = reason_of(err_reason, r);
  // Type 0 carries no verbose code; the general reason is the whole description.
  if (t == 0) return "Error Description: " + why + "\n";
  std::string verbose;
  // The verbose code is read only for the types that have a table. The -1 of other types never
  // reaches the text, since the next switch returns for them. A new type has to be added to both
  // switches.
  const int v = [&] {
    switch (t) {
      case 1: case 2: case 3: case 6: case 7: case 8: return st.get_int(kErrorVerboseCode + step, code::kValue, 0);
      default: return -1;
    }
  }();
  switch (t) {
    case 1: verbose = reason_of(verbose_err_reason1, v); break;
    case 2: verbose = reason_of(verbose_err_reason2, v); break;
    case 3: verbose = reason_of(verbose_err_reason3, v); break;
    case 6: verbose = reason_of(verbose_err_reason6, v); break;
    case 7: verbose = reason_of(verbose_err_reason7, v); break;
    case 8: verbose = reason_of(verbose_err_reason8, v); break;
    // A type without a table gives no cell at all, which differs from the "N/A" text:
    // get_read_int_csid then leaves its buffer as it was.
    default: return std::nullopt;
  }
  // With type 6 and code 36 the cell reads "Error Description: ", the general reason, then " (#36
  // ", the text from verbose_err_reason6 and ")".
  return "Error Description: " + why + " (#" + std::to_string(v) + " " + verbose + ")";
}

// Generic number cell: "Attached"/"Detached" for the attach state,
// "Roaming"/"Not Roaming" for the registration, else "N/A" for -1.
std::string number_cell(int m, unsigned csid) {
  // The signed read lets -1 be recognised below. The attach and registration tests come first, so
  // -1 in those items gives "Detached" or "Not Roaming" and not "N/A".
  const int n = store().get_int(of(csid, m), code::kSigned, 0);
  if (csid == kAttach) return n == 1 ? "Attached" : "Detached";
  if (csid == kRegistration) return n == 5 ? "Roaming" : "Not Roaming";
  return n == -1 ? "N/A" : std::to_string(n);
}
// Picks the cell for an item number known only at run time. The comparisons here and in
// number_cell are with modem 1 numbers, so a csid that already includes the modem offset would
// miss the special cases.
kit::Cell int_csid_cell(int m, unsigned csid) {
  if (csid == kErrorIndicator) return error_cell(m);
  return number_cell(m, csid);
}

// The item number is a template argument so that the function takes only the modem and fits a
// kit::Column entry.
template <unsigned Csid>
kit::Cell text_col(int m) {
  return text_cell(m, Csid);
}
template <unsigned Csid>
kit::Cell number_col(int m) {
  return number_cell(m, Csid);
}

kit::Cell mi_interface(int m) {
  if (value_of(kPresence, m, 1) == 0) return "N/A";
  return "3G" + std::to_string(m);
}
// Unlike text_cell, this passes an empty text on without turning it into "N/A".
kit::Cell card_info(int m) { return text(of(kCardInfo, m)); }

kit::Cell sim(int m) {
  // State 2 is "SIM card not insert" in kPinStates. It has to be tested first, because a SIM
  // selection of 0 would otherwise show as SIM-A.
  if (value_of(kPinState, m, 0) == 2) return "N/A";
  switch (value_of(kSimInUse, m, 0)) {
    case 0: case 1: return "SIM-A";
    case 2: return "SIM-B";
    default: return std::nullopt;
  }
}
constexpr kit::EnumRow kPinStates[] = {{"SIM PIN", 0},           {"Ready", 1},           {"SIM card not insert", 2},
                                       {"PIN code incorrect", 3}, {"PIN is required", 4}, {"Blocked", 5}};
kit::Cell pin_status(int m) { return enum_cell(kPinStates, value_of(kPinState, m, 0)); }
kit::Cell pin_puk(int m) {
  return std::to_string(value_of(kPinLeft, m, 1)) + "/" + std::to_string(value_of(kPukLeft, m, 1));
}
// 5 is the roaming state, which still counts as registered.
const char *registered(int c) { return c == 1 || c == 5 ? "Registered" : "Unregistered"; }
// The packet-switched half reads the registration state like the first half.
kit::Cell cs_ps(int m) {
  return std::string(registered(value_of(kCsRegistration, m, 1))) + "/" + registered(value_of(kRegistration, m, 1));
}

kit::Cell profile_index(int) { return "1"; }
kit::Cell call_end(int m) { return error_cell(m); }

// Modem status: the link, signal and network are read on a multi-WAN router only.
kit::Cell ms_interface(int m) { return "3G/4G " + std::to_string(m); }
constexpr kit::EnumRow kLinkStates[] = {{"Disconnected", 0}, {"Connecting", 1}, {"Connected", 2}, {"Disconnecting", 3}};
kit::Cell link_status(int m) {
  if (!multi_wan()) return std::nullopt;
  return enum_cell(kLinkStates, value_of(kLinkState, m, 0));
}
// The minus sign is part of the text, so the item is shown as a magnitude: 80 and 71 with unit "%"
// give "80%(-71dBm)".
kit::Cell signal(int m, const char *unit) {
  if (!multi_wan()) return std::nullopt;
  const int p = value_of(kSignalPercent, m, 0);
  const int d = value_of(kRssi, m, 0);
  return std::to_string(p) + unit + "(-" + std::to_string(d) + "dBm)";
}
// The single-column handler answers without the percent sign, while the modem status table and the
// getter use signal_cell and show it.
kit::Cell signal_column(int m) { return signal(m, ""); }
kit::Cell signal_cell(int m) { return signal(m, "%"); }
kit::Cell network_name(int m) {
  if (!multi_wan()) return std::nullopt;
  // The name is read directly and not through text_cell, so an empty name leaves just the suffix,
  // such as "(4G)".
  const std::string name = text(of(kNetworkName, m), kLongText);
  switch (value_of(kGeneration, m, 0)) {
    case 0: return name + "(2G)";
    case 2: return name + "(3G)";
    default: return name + "(4G)";
  }
}

// The band list: headers and the name of every band whose bit is set in
// one of the five masks, each band on a line of its own.
enum Header { kAppend = 0, k2G = 2, k3G = 3, kLte = 4 };
// A header value replaces whatever is in into, while kAppend keeps it and adds further names. That
// is how two masks come to share one heading.
std::string bands(int m, unsigned mask_base, unsigned name_base, int header, std::string into) {
  switch (header) {
    case k2G: into = "2G"; break;
    case k3G: into = "\n3G"; break;
    case kLte: into = "\nLTE"; break;
    default: break;
  }
  // Unsigned, so that bit 31 can be tested like the others. A mask of 0x5 adds the names at
  // name_base and name_base + 2, each after a line break.
  const auto mask = static_cast<unsigned>(value_of(mask_base, m, 0));
  for (unsigned b = 0; b < 32; ++b)
    if (mask >> b & 1u) into += "\n" + text(name_base + b, kBandNameRead);
  return into;
}
unsigned mask_of(int k) { return kBandMask0 + 0x10u * static_cast<unsigned>(k); }
unsigned band_names(int k) { return kBandNames0 + 0x20u * static_cast<unsigned>(k); }
// Mask 0 fills 2G, masks 1 and 2 fill 3G, and masks 3 and 4 fill LTE. The headings do not depend
// on the masks: with all five zero the cell is "2G", "3G" and "LTE" on three lines.
kit::Cell band_list(int m) {
  std::string row = bands(m, mask_of(0), band_names(0), k2G, "");
  // The inner call builds the 3G heading with the bands of mask 1, and the outer call appends
  // those of mask 2 to that text.
  row += bands(m, mask_of(2), band_names(2), kAppend, bands(m, mask_of(1), band_names(1), k3G, ""));
  row += bands(m, mask_of(4), band_names(4), kAppend, bands(m, mask_of(3), band_names(3), kLte, ""));
  return row;
}

// In this and the following arrays the order fixes both answers: names() and values() walk the
// same array, so a column added or moved here changes names and values together.
constexpr kit::Column kModuleInfo[] = {{"Interface", mi_interface},
                                       {"Module Name", card_info},
                                       {"IMEI/MEID", text_col<0x801e2b81>},
                                       {"HW Version", text_col<0x801e2bc0>},
                                       {"FW Version", text_col<0x801e2b91>},
                                       {"Temperature", number_col<0x801e8500>}};
constexpr kit::Column kBandList[] = {{"Band List", band_list}};
constexpr kit::Column kSimStatus[] = {{"SIM", sim},
                                      {"PIN Code Status", pin_status},
                                      {"PIN / PUK Code Remaining Times", pin_puk},
                                      {"IMSI", text_col<0x801e5301>},
                                      {"SMSC", text_col<0x801e2b71>},
                                      {"MSISDN", text_col<0x801e5d00>}};
constexpr kit::Column kServing[] = {{"Operator", text_col<kNetworkName>},
                                    {"MCC", number_col<0x801e2b41>},
                                    {"MNC", number_col<0x801e2b51>},
                                    {"Service Type", text_col<0x801e3e01>},
                                    {"Band", text_col<0x801e5230>},
                                    {"LAC", number_col<0x801e2b61>},
                                    {"TAC", number_col<0x801e2bb1>},
                                    {"Cell ID", number_col<0x801e2ba1>},
                                    {"CS / PS Register Status", cs_ps},
                                    {"PS Attached Status", number_col<kAttach>},
                                    {"Roaming Status", number_col<kRegistration>}};
constexpr kit::Column kSignal[] = {{"RSSI", number_col<kRssi>},           {"RSRP", text_col<0x801e9010>},
                                   {"RSRQ", number_col<0x801e7e20>},      {"SINR", number_col<0x801e2be0>},
                                   {"RSCP", text_col<0x801e5b00>},        {"EcIo", number_col<0x801e5e00>}};
constexpr kit::Column kCallEnd[] = {{"Profile Index", profile_index}, {"Error Description", call_end}};
constexpr kit::Column kModemStatus[] = {{"Interface", ms_interface},
                                        {"CardInformation", card_info},
                                        {"LinkStatus", link_status},
                                        {"SignalStrength", signal_cell},
                                        {"NetworkName", network_name}};

constexpr kit::Limits kWideRow = kit::wide_cells(kit::kStatusRow, kWideCell);
// The band list is one cell built whole.
constexpr kit::Limits kBandRow = kit::wide_cells(kit::kStatusRow, tr::kTextLimit);

// The row of modem path[0]; a traced table rewrites its file with the row.
int values(std::span<const kit::Column> cols, const kit::Limits &lim, const char *trace, int set, void *v, int *path) {
  if (set) return tr::kFail;
  const int m = kit::instance(path, 0);
  // A modem beyond check3g or outside the range is answered with an empty text and success, not a
  // failure. It returns before the trace step, so an earlier trace file stays as it was.
  if (m > check3g || !kModems.has(m)) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  const std::string row = kit::row_answer(m, cols, kit::separator(fun_v_tag), kit::RowForm::kFull, lim);
  if (trace) {
    // Modem 1 uses the plain name and modem 2 adds a "2", as in /tmp/tr069_3gmi2, so the two rows
    // do not overwrite each other.
    const std::string file = std::string(trace) + (m == 2 ? "2" : "");
    // Mode "w" drops the previous row. If the file can't be opened the trace is skipped and the
    // row is still answered.
    if (std::FILE *f = kit::open_file(file, "w")) {
      std::fprintf(f, "end cmd = %s\n", row.c_str());
      std::fclose(f);
    }
  }
  kit::val::put_text(v, row);
  return tr::kOk;
}

int names(int set, void *v, std::span<const kit::Column> cols) { return kit::names_answer(set, v, kit::names_of(cols)); }

}  // namespace

// Defines a names handler and a values handler over one column array, which keeps the two in step.
// A null trace, as for the modem status, writes no file.
#define CELL_TABLE(names_fn, values_fn, cols, lim, trace)                                      \
  TR_EXPORT int devorvo_r_##names_fn(int set, void *v, int *) { return names(set, v, cols); } \
  TR_EXPORT int devorvo_r_##values_fn(int set, void *v, int *path) { return values(cols, lim, trace, set, v, path); }
CELL_TABLE(LteMinames, LteMivalues, kModuleInfo, kWideRow, "/tmp/tr069_3gmi")
CELL_TABLE(Lteblistnames, LteLteblistvalues, kBandList, kBandRow, "/tmp/tr069_3gbl")
CELL_TABLE(Ltesimstnames, Ltesimstvalues, kSimStatus, kWideRow, "/tmp/tr069_3gsimst")
CELL_TABLE(Lteserinames, Lteserivalues, kServing, kWideRow, "/tmp/tr069_3gseri")
CELL_TABLE(Ltessqnames, Ltessqvalues, kSignal, kWideRow, "/tmp/tr069_3gssq")
CELL_TABLE(Lteerrnames, Lteerrvalues, kCallEnd, kWideRow, "/tmp/tr069_3gerror")
CELL_TABLE(LteModemStnames, LteModemStvalues, kModemStatus, kit::kStatusRow, nullptr)

// Modem status columns: the handler on the modem of path[1], the getter.
#define MODEM_COLUMN(name, column, cell)                                         \
  TR_EXPORT int devorvo_read_##name(int set, void *v, int *path) {              \
    return kit::column_answer(set, v, kit::instance(path, 1), kModems, column); \
  }                                                                              \
  TR_EXPORT int get_read_##name(char *buf, int m) { return kit::getter_answer(buf, kit::kCell, m, kModems, cell); }
MODEM_COLUMN(pinterface, ms_interface, ms_interface)
MODEM_COLUMN(CInformation, card_info, card_info)
MODEM_COLUMN(LinkStatus, link_status, link_status)
MODEM_COLUMN(SignalStrength, signal_column, signal_cell)
MODEM_COLUMN(NetworkName, network_name, network_name)

// Cells of the other tables for the table builders.
#define CELL_GETTER(name, cell) \
  TR_EXPORT int get_read_d_##name(char *buf, int m) { return kit::getter_answer(buf, kWideCell, m, kModems, cell); }
CELL_GETTER(interface, mi_interface)
CELL_GETTER(sim, sim)
CELL_GETTER(Pim, pin_status)
CELL_GETTER(PIN_PUK, pin_puk)
CELL_GETTER(cs_ps, cs_ps)

TR_EXPORT int get_read_string_csid(char *buf, int m, unsigned csid) {
  // The out-of-range answer is left to getter_answer with a null cell function, so it matches the
  // other getters. The normal path can't go through it, because the cell here also needs csid.
  // check3g is not consulted.
  if (!kModems.has(m)) return kit::getter_answer(buf, kWideCell, m, kModems, nullptr);
  kit::copy_field(buf, kWideCell, text_cell(m, csid));
  return tr::kOk;
}
TR_EXPORT int get_read_int_csid(char *buf, int m, unsigned csid) {
  if (!kModems.has(m)) return kit::getter_answer(buf, kWideCell, m, kModems, nullptr);
  // When there is no cell, buf is left untouched and the call still succeeds, so a caller must not
  // take success as proof of new text.
  if (const kit::Cell c = int_csid_cell(m, csid)) kit::copy_field(buf, kWideCell, *c);
  return tr::kOk;
}
// One step of the band list: header 2 starts the list in a 1,024-byte row
// buffer, the others build in a 512-byte cell buffer.
TR_EXPORT int get_read_d_mybandlist(char *buf, int m, unsigned mask_base, unsigned name_base, int header) {
  // buf must have room for this many bytes, and the width follows the header of each step, not the
  // length of the list so far.
  const std::size_t width = header == k2G ? 1024 : kWideCell;
  if (!kModems.has(m)) return kit::getter_answer(buf, width, m, kModems, nullptr);
  // The text already in buf is copied out first, since the result is written back to the same
  // buffer. kAppend continues from it, so the steps must be called in list order with readable
  // text in buf; the read stops at width - 1 bytes.
  std::string into(buf, strnlen(buf, width - 1));
  kit::copy_field(buf, width, bands(m, mask_base, name_base, header, std::move(into)));
  return tr::kOk;
}
