// TR-143 transfer diagnostics: HTTP download, HTTP upload and UDP echo.
// Each object keeps its settings and results in a twelve-line record file
// that the test programs (httpdld, httpuld, udped) share; a handler reads the
// whole record, answers or changes one field, and rewrites the whole file.
#include "device/transfer_diag.h"

#include <syslog.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/log.h"
#include "base/store.h"
#include "base/value.h"
#include "device/record_file.h"
#include "tr069/tr069.h"

namespace diag {

namespace {

using Dl = dldiag_info;
using Ul = uldiag_info;
using Udp = udpdiag_info;

constexpr recfile::Field kDlFields[] = {
    RECORD_TEXT(Dl, DiagnosticsState), RECORD_TEXT(Dl, Interface),          RECORD_TEXT(Dl, DownloadURL),
    RECORD_U16(Dl, DSCP),              RECORD_U16(Dl, EthernetPriority),    RECORD_TEXT(Dl, ROMTime),
    RECORD_TEXT(Dl, BOMTime),          RECORD_TEXT(Dl, EOMTime),            RECORD_INT(Dl, TestBytesReceived),
    RECORD_INT(Dl, TotalBytesReceived), RECORD_TEXT(Dl, TCPOpenRequestTime), RECORD_TEXT(Dl, TCPOpenResponseTime),
};
constexpr recfile::Field kUlFields[] = {
    RECORD_TEXT(Ul, DiagnosticsState), RECORD_TEXT(Ul, Interface), RECORD_TEXT(Ul, UploadURL),
    RECORD_U16(Ul, DSCP),              RECORD_U16(Ul, EthernetPriority), RECORD_INT(Ul, TestFileLength),
    RECORD_TEXT(Ul, ROMTime),          RECORD_TEXT(Ul, BOMTime),   RECORD_TEXT(Ul, EOMTime),
    RECORD_INT(Ul, TotalBytesSent),    RECORD_TEXT(Ul, TCPOpenRequestTime), RECORD_TEXT(Ul, TCPOpenResponseTime),
};
constexpr recfile::Field kUdpFields[] = {
    RECORD_U16(Udp, Enable),           RECORD_TEXT(Udp, Interface),         RECORD_INT(Udp, UDPPort),
    RECORD_TEXT(Udp, SourceIPAddress), RECORD_U16(Udp, EchoPlusEnabled),    RECORD_U16(Udp, EchoPlusSupported),
    RECORD_INT(Udp, PacketsReceived),  RECORD_INT(Udp, PacketsResponded),   RECORD_INT(Udp, BytesReceived),
    RECORD_INT(Udp, BytesResponded),   RECORD_TEXT(Udp, TimeFirstPacketReceived),
    RECORD_TEXT(Udp, TimeLastPacketReceived),
};
// A line past the twelfth makes the file unreadable.
constexpr recfile::Layout kDlLayout{kDlFields, recfile::Extra::kFail};
constexpr recfile::Layout kUlLayout{kUlFields, recfile::Extra::kFail};
constexpr recfile::Layout kUdpLayout{kUdpFields, recfile::Extra::kFail};

// Reads a record; why a record cannot be read is also printed on standard
// output, beside the trace lines.
template <typename R>
int read_record(const char *file, const char *label, const recfile::Layout &layout, R &r) {
  // The label only names the record in the trace; the layout decides how lines map to fields, so
  // it must be the one built for R.
  std::printf("%s_path:%s\n", label, file);
  auto res = recfile::read(file, layout, r);
  switch (res.status) {
    case recfile::Status::kOk:
    // A failed close counts as success, since the lines had been read by then.
    case recfile::Status::kCloseFailed: return 0;
    case recfile::Status::kMissing: std::printf("File %s not exist\n", file); break;
    case recfile::Status::kCannotOpen: std::printf("Can't open file %s\n", file); break;
    case recfile::Status::kEmpty: std::printf("Read file %s error\n", file); break;
    case recfile::Status::kTooManyLines: std::printf("ERROR\n"); break;
  }
  // The failures differ only in what is printed; callers see one value and answer tr::kFail.
  return -1;
}

template <typename R>
int write_record(const char *file, const recfile::Layout &layout, const R &r) {
  // Whatever made the rewrite fail, the same message is printed and -1 returned.
  if (recfile::write(file, layout, r) == 0) return 0;
  std::printf("Can't open file %s\n", file);
  return -1;
}

}  // namespace

int get_dldiag_info(dldiag_info &r) {
  // Prints its own line number, so the trace text changes when lines are added above it.
  std::printf("%s,%d\n", __func__, __LINE__);
  return read_record(kDownloadFile, "DLdiag_info", kDlLayout, r);
}
int get_uldiag_info(uldiag_info &r) {
  std::printf("%s,%d\n", __func__, __LINE__);
  return read_record(kUploadFile, "ULdiag_info", kUlLayout, r);
}
int get_udpdiag_info(udpdiag_info &r) {
  std::printf("%s,%d\n", __func__, __LINE__);
  return read_record(kUdpEchoFile, "UDPdiag_info", kUdpLayout, r);
}
int set_dldiag_info(const dldiag_info &r) {
  std::printf("%s,%d\n", __func__, __LINE__);
  return write_record(kDownloadFile, kDlLayout, r);
}
int set_uldiag_info(const uldiag_info &r) {
  std::printf("%s,%d\n", __func__, __LINE__);
  return write_record(kUploadFile, kUlLayout, r);
}
int set_udpdiag_info(const udpdiag_info &r) {
  std::printf("%s,%d\n", __func__, __LINE__);
  return write_record(kUdpEchoFile, kUdpLayout, r);
}

namespace {

// These overloads let the templates below pick the file from the record type alone. There is no
// save for Udp, so change_setting and request cannot be built for it; the UDP handlers call
// set_udpdiag_info themselves.
int load(Dl &r) { return get_dldiag_info(r); }
int load(Ul &r) { return get_uldiag_info(r); }
int load(Udp &r) { return get_udpdiag_info(r); }
int save(const Dl &r) { return set_dldiag_info(r); }
int save(const Ul &r) { return set_uldiag_info(r); }

// The test program that uses a record's settings.
const char *program(const Dl &) { return "httpdld"; }
// The record is passed only for its type; its contents are not looked at.
const char *program(const Ul &) { return "httpuld"; }

// Fixed command lines, run through the shell.
void stop(const char *prog) { kit::sh(std::string("killall ") + prog); }

// The UDP echo server runs in the background, not waited for.
void start_udped() { kit::sh("udped &"); }

constexpr unsigned kRequestItem = 0x80300300;
// Size of the request item, NUL counted. The longer of the two requests, "http_download", needs 14
// bytes, so a longer name has little room.
constexpr std::size_t kRequestLen = 16;

// Ends with a dot, so a value must go on below WANConnectionDevice or at least carry that dot. The
// LAN prefix has none, so the interface's own name passes as it stands.
constexpr std::string_view kWanPrefix = "InternetGatewayDevice.WANDevice.1.WANConnectionDevice.";
constexpr std::string_view kLanPrefix = "InternetGatewayDevice.LANDevice.1.LANHostConfigManagement.IPInterface.1";

// The empty text is allowed, which lets a set clear the interface.
bool interface_ok(std::string_view v) { return v.empty() || v.starts_with(kWanPrefix) || v.starts_with(kLanPrefix); }
bool url_ok(std::string_view v) { return v.size() >= 7 && v.size() <= 255 && v.starts_with("http://"); }

template <std::size_t N>
std::string_view field_text(const char (&f)[N]) {
  // The scan stops at the field's size, so a field filled to its last byte is not read past its
  // end.
  return {f, strnlen(f, N)};
}

// Answers of one field; sets of these fields are refused.
template <typename R, std::size_t N>
int text_field(int set, void *value, char (R::*m)[N]) {
  // A set is turned away before the record is loaded, so it never touches the file.
  if (set) return tr::kFail;
  R r;
  if (load(r) != 0) return tr::kFail;
  kit::val::put_text(value, field_text(r.*m));
  return tr::kOk;
}
template <typename R>
int uint_field(int set, void *value, std::int32_t R::*m) {
  if (set) return tr::kFail;
  R r;
  if (load(r) != 0) return tr::kFail;
  // The record holds counters as signed 32-bit numbers, but they are answered as unsigned: a
  // stored -1 reads as 4294967295.
  kit::val::put_uint(value, static_cast<std::uint32_t>(r.*m));
  return tr::kOk;
}
template <typename R>
int u16_field(int set, void *value, std::uint16_t R::*m) {
  if (set) return tr::kFail;
  R r;
  if (load(r) != 0) return tr::kFail;
  // Put as a 16-bit value, unlike the DSCP and priority settings, which are 16-bit in the record
  // but answered through put_uint.
  kit::val::put_u16(value, r.*m);
  return tr::kOk;
}

// Outcome of applying a value to a record field.
enum class Change { kSame, kChanged, kRefused, kBadValue };

// Meant for the two failing outcomes only: anything but kBadValue becomes tr::kFail, so callers
// must deal with kSame and kChanged first.
int refusal(Change c) { return c == Change::kBadValue ? tr::kBadValue : tr::kFail; }

// A text value for a field: a line end would break the file's line order.
template <std::size_t N, typename Check>
Change apply_text(char (&f)[N], const void *value, Check ok) {
  std::string_view v = kit::val::text(value);
  if (v.find('\n') != std::string_view::npos) return Change::kBadValue;
  if (!ok(v)) return Change::kRefused;
  // Cut before the comparison, so a long text equal to the stored one after cutting counts as
  // unchanged. In a 32-byte field the first 31 characters decide.
  v = v.substr(0, N - 1);
  if (v == field_text(f)) return Change::kSame;
  kit::copy_field(f, N, v);
  return Change::kChanged;
}

// The limit is exclusive, and it is tested on the full 32-bit value before the narrowing cast.
// Without that order 65539 would become 3 in a 16-bit field and pass a limit of 8.
template <typename T>
Change apply_number(T &f, std::uint32_t v, std::uint32_t limit) {
  if (v >= limit) return Change::kRefused;
  if (static_cast<std::uint32_t>(f) == v) return Change::kSame;
  f = static_cast<T>(v);
  return Change::kChanged;
}

// A download or upload setting: a changed value stops the test program and
// resets the state to "None".
template <typename R, typename Apply>
int change_setting(int set, void *value, Apply apply, void (*answer)(const R &, void *)) {
  // The record is loaded for gets and sets alike, so a set fails when the file cannot be read and
  // never builds a fresh one. A set then changes one field of the loaded copy and saves it whole.
  R r;
  if (load(r) != 0) return tr::kFail;
  if (!set) {
    answer(r, value);
    return tr::kOk;
  }
  Change c = apply(r, value);
  // Setting the value already held leaves a running test, its state and the file alone.
  if (c == Change::kSame) return tr::kOk;
  if (c != Change::kChanged) return refusal(c);
  // The program shares this file, so it is told to quit before the rewrite. The record is passed
  // to pick the program by type.
  stop(program(r));
  kit::copy_field(r.DiagnosticsState, sizeof r.DiagnosticsState, "None");
  return save(r) == 0 ? tr::kOk : tr::kFail;
}

// Taking the fields as references to 32-byte arrays makes the compiler refuse a field of another
// size. Inside the loop they are plain pointers, which is why 32 is written out and not taken with
// sizeof.
void reset_times(char (&a)[32], char (&b)[32], char (&c)[32], char (&d)[32], char (&e)[32]) {
  for (char *t : {a, b, c, d, e}) kit::copy_field(t, 32, kResetTime);
}

// A request: stops a running test, clears the results, and leaves the
// request for the agent's diagnostic hook in the store.
template <typename R>
int request(int set, void *value, const char *what, void (*clear)(R &)) {
  // A get answers the state as it stands in the file, so what the test program writes there is
  // seen on the next call.
  R r;
  if (load(r) != 0) return tr::kFail;
  if (!set) {
    kit::val::put_text(value, field_text(r.DiagnosticsState));
    return tr::kOk;
  }
  // No other state can be set from outside; "None" comes about only through a changed setting.
  if (kit::val::text(value) != "Requested") return tr::kFail;
  // The old run is stopped before its results are cleared, and the cleared record reaches the file
  // in the save at the end.
  stop(program(r));
  kit::copy_field(r.DiagnosticsState, sizeof r.DiagnosticsState, "Requested");
  clear(r);
  {
    // Zero-filled because all 16 bytes are written to the store, not only the name.
    char req[kRequestLen] = {};
    kit::copy_field(req, sizeof req, what);
    kit::OwnStore store;
    store.write(kRequestItem, req, static_cast<int>(sizeof req), tr::code::kText);
  }
  // A request that went through answers 2, while the other successful sets answer tr::kOk, which
  // is 0. A caller that tests for tr::kOk alone would take it for a failure.
  return save(r) == 0 ? 2 : tr::kFail;
}

// Answers of the settings.
template <std::size_t N>
void answer_text(void *value, const char (&f)[N]) {
  kit::val::put_text(value, field_text(f));
}

}  // namespace

}  // namespace diag

using diag::Change;
using Dl = diag::dldiag_info;
using Ul = diag::uldiag_info;
using Udp = diag::udpdiag_info;

// Download.

TR_EXPORT int dev_DiaDldTransports(int set, void *value, int *) {
  // The answer is fixed and needs no record, so it works even when the download file is missing.
  if (set) return tr::kFail;
  kit::val::put_text(value, "HTTP");
  return tr::kOk;
}

// Clears only results: the five times and both byte counts. Interface, URL, DSCP and priority
// stay, as the new test runs with them.
TR_EXPORT int dev_DldDiagnosticsState(int set, void *value, int *) {
  return diag::request<Dl>(set, value, "http_download", [](Dl &r) {
    diag::reset_times(r.ROMTime, r.BOMTime, r.EOMTime, r.TCPOpenRequestTime, r.TCPOpenResponseTime);
    r.TestBytesReceived = 0;
    r.TotalBytesReceived = 0;
  });
}

TR_EXPORT int dev_DldInterface(int set, void *value, int *) {
  // The record type is spelled out because it cannot be deduced from a lambda passed for a
  // function pointer. For the same reason the answering lambda must capture nothing.
  return diag::change_setting<Dl>(
      set, value, [](Dl &r, void *v) { return diag::apply_text(r.Interface, v, diag::interface_ok); },
      [](const Dl &r, void *v) { diag::answer_text(v, r.Interface); });
}

TR_EXPORT int dev_DldDownloadURL(int set, void *value, int *) {
  return diag::change_setting<Dl>(
      set, value, [](Dl &r, void *v) { return diag::apply_text(r.DownloadURL, v, diag::url_ok); },
      [](const Dl &r, void *v) { diag::answer_text(v, r.DownloadURL); });
}

TR_EXPORT int dev_DldDSCP(int set, void *value, int *) {
  // Accepts 0 to 63, the range of the six-bit DSCP: 46 is stored, 64 is refused with tr::kFail.
  return diag::change_setting<Dl>(
      set, value, [](Dl &r, void *v) { return diag::apply_number(r.DSCP, kit::val::get_uint(v), 64); },
      [](const Dl &r, void *v) { kit::val::put_uint(v, r.DSCP); });
}

TR_EXPORT int dev_DldEthernetPriority(int set, void *value, int *) {
  // Accepts 0 to 7, the range of a three-bit Ethernet priority.
  return diag::change_setting<Dl>(
      set, value, [](Dl &r, void *v) { return diag::apply_number(r.EthernetPriority, kit::val::get_uint(v), 8); },
      [](const Dl &r, void *v) { kit::val::put_uint(v, r.EthernetPriority); });
}

TR_EXPORT int dev_DldROMTime(int set, void *value, int *) {
  TR_LOG_AS("tr143", "Enter dev_DldROMTime\n");
  Dl r;
  // Loaded before the set test, unlike in text_field, so a refused set also reads the file and
  // leaves its trace lines.
  if (diag::get_dldiag_info(r) != 0) {
    TR_LOG_AS("tr143", "getdldiag_info failed\n");
    return tr::kFail;
  }
  if (set) return tr::kFail;
  kit::val::put_text(value, diag::field_text(r.ROMTime));
  TR_LOG_AS("tr143", "get dinfo.ROMTime\n");
  return tr::kOk;
}

TR_EXPORT int dev_DldBOMTime(int set, void *value, int *) { return diag::text_field(set, value, &Dl::BOMTime); }
TR_EXPORT int dev_DldEOMTime(int set, void *value, int *) { return diag::text_field(set, value, &Dl::EOMTime); }

TR_EXPORT int dev_DldTestBytesReceived(int set, void *value, int *) {
  // uint_field would refuse the set as well; this branch adds the syslog line.
  if (set) {
    syslog(LOG_USER | LOG_INFO, "dev_DldTestBytesReceived is unwritable.\n");
    return tr::kFail;
  }
  return diag::uint_field(set, value, &Dl::TestBytesReceived);
}

TR_EXPORT int dev_DldTotalBytesReceived(int set, void *value, int *) {
  return diag::uint_field(set, value, &Dl::TotalBytesReceived);
}
TR_EXPORT int dev_DldTCPOpenRequestTime(int set, void *value, int *) {
  return diag::text_field(set, value, &Dl::TCPOpenRequestTime);
}
TR_EXPORT int dev_DldTCPOpenResponseTime(int set, void *value, int *) {
  return diag::text_field(set, value, &Dl::TCPOpenResponseTime);
}

// Upload.

TR_EXPORT int dev_DiaUldTransports(int set, void *value, int *) {
  if (set) return tr::kFail;
  kit::val::put_text(value, "HTTP");
  return tr::kOk;
}

TR_EXPORT int dev_UldDiagnosticsState(int set, void *value, int *) {
  // TestFileLength is left alone here: it is a setting that gives the size of the upload, not a
  // result.
  return diag::request<Ul>(set, value, "http_upload", [](Ul &r) {
    diag::reset_times(r.ROMTime, r.BOMTime, r.EOMTime, r.TCPOpenRequestTime, r.TCPOpenResponseTime);
    r.TotalBytesSent = 0;
  });
}

TR_EXPORT int dev_UldInterface(int set, void *value, int *) {
  return diag::change_setting<Ul>(
      set, value, [](Ul &r, void *v) { return diag::apply_text(r.Interface, v, diag::interface_ok); },
      [](const Ul &r, void *v) { diag::answer_text(v, r.Interface); });
}

TR_EXPORT int dev_UldUploadURL(int set, void *value, int *) {
  return diag::change_setting<Ul>(
      set, value, [](Ul &r, void *v) { return diag::apply_text(r.UploadURL, v, diag::url_ok); },
      [](const Ul &r, void *v) { diag::answer_text(v, r.UploadURL); });
}

TR_EXPORT int dev_UldDSCP(int set, void *value, int *) {
  return diag::change_setting<Ul>(
      set, value, [](Ul &r, void *v) { return diag::apply_number(r.DSCP, kit::val::get_uint(v), 64); },
      [](const Ul &r, void *v) { kit::val::put_uint(v, r.DSCP); });
}

TR_EXPORT int dev_UldEthernetPriority(int set, void *value, int *) {
  return diag::change_setting<Ul>(
      set, value, [](Ul &r, void *v) { return diag::apply_number(r.EthernetPriority, kit::val::get_uint(v), 8); },
      [](const Ul &r, void *v) { kit::val::put_uint(v, r.EthernetPriority); });
}

TR_EXPORT int dev_UldTestFileLength(int set, void *value, int *) {
  // The comparison is written out because apply_number needs an exclusive limit, and no 32-bit
  // limit would let 4294967295 through.
  return diag::change_setting<Ul>(
      set, value,
      [](Ul &r, void *v) {
        std::uint32_t n = kit::val::get_uint(v);
        if (static_cast<std::uint32_t>(r.TestFileLength) == n) return Change::kSame;
        // The signed field keeps the same 32 bits: 3000000000 is stored as -1294967296, and the
        // cast in the answer turns it back into 3000000000.
        r.TestFileLength = static_cast<std::int32_t>(n);
        return Change::kChanged;
      },
      [](const Ul &r, void *v) { kit::val::put_uint(v, static_cast<std::uint32_t>(r.TestFileLength)); });
}

TR_EXPORT int dev_UldROMTime(int set, void *value, int *) { return diag::text_field(set, value, &Ul::ROMTime); }
TR_EXPORT int dev_UldBOMTime(int set, void *value, int *) { return diag::text_field(set, value, &Ul::BOMTime); }

TR_EXPORT int dev_UldEOMTime(int set, void *value, int *) {
  // As with the download byte count, the refusal is made here for the sake of the syslog line.
  if (set) {
    syslog(LOG_USER | LOG_INFO, "dev_UldEOMTime is unwritable.\n");
    return tr::kFail;
  }
  return diag::text_field(set, value, &Ul::EOMTime);
}

TR_EXPORT int dev_UldTotalBytesSent(int set, void *value, int *) {
  return diag::uint_field(set, value, &Ul::TotalBytesSent);
}
TR_EXPORT int dev_UldTCPOpenRequestTime(int set, void *value, int *) {
  return diag::text_field(set, value, &Ul::TCPOpenRequestTime);
}
TR_EXPORT int dev_UldTCPOpenResponseTime(int set, void *value, int *) {
  return diag::text_field(set, value, &Ul::TCPOpenResponseTime);
}

// UDP echo.

TR_EXPORT int dev_UDPEchoEnable(int set, void *value, int *) {
  Udp r;
  if (diag::get_udpdiag_info(r) != 0) return tr::kFail;
  if (!set) {
    kit::val::put_u16(value, r.Enable);
    return tr::kOk;
  }
  std::uint16_t v = kit::val::get_u16(value);
  // The test after this one goes on only when enabling finds a stored 0 or disabling finds a
  // stored 1. Repeating the current state returns tr::kOk without a rewrite, a cleared counter or
  // a second server.
  if (v > 1) return tr::kFail;
  // Only a change from the other state does anything.
  if (r.Enable != (v == 1 ? 0 : 1)) return tr::kOk;
  r.Enable = v;
  if (v == 1) {
    // Done on enabling only, so the counts and times of the last run can still be read after the
    // server is disabled.
    r.PacketsReceived = r.PacketsResponded = r.BytesReceived = r.BytesResponded = 0;
    kit::copy_field(r.TimeFirstPacketReceived, sizeof r.TimeFirstPacketReceived, diag::kResetTime);
    kit::copy_field(r.TimeLastPacketReceived, sizeof r.TimeLastPacketReceived, diag::kResetTime);
  }
  // The record is saved before the server is started, so udped finds the new state and cleared
  // counters in the file. If the save fails, the server is neither started nor stopped.
  if (diag::set_udpdiag_info(r) != 0) return tr::kFail;
  if (v == 1) diag::start_udped();
  else diag::stop("udped");
  return tr::kOk;
}

TR_EXPORT int dev_UDPEchoInterface(int set, void *value, int *) {
  Udp r;
  if (diag::get_udpdiag_info(r) != 0) return tr::kFail;
  if (!set) {
    diag::answer_text(value, r.Interface);
    return tr::kOk;
  }
  // Stored and the server stopped even when the value is the same.
  Change c = diag::apply_text(r.Interface, value, diag::interface_ok);
  // Both refusals leave before the save, so a bad interface changes no file and stops no server.
  if (c == Change::kRefused || c == Change::kBadValue) return diag::refusal(c);
  if (diag::set_udpdiag_info(r) != 0) return tr::kFail;
  diag::stop("udped");
  return tr::kOk;
}

TR_EXPORT int dev_UDPEchoSourceIPAddress(int set, void *value, int *) {
  Udp r;
  if (diag::get_udpdiag_info(r) != 0) return tr::kFail;
  if (!set) {
    diag::answer_text(value, r.SourceIPAddress);
    return tr::kOk;
  }
  // The check accepts any text, so the one possible refusal is for a line end. An unchanged
  // address is written again, and the server is not stopped.
  Change c = diag::apply_text(r.SourceIPAddress, value, [](std::string_view) { return true; });
  if (c == Change::kBadValue) return tr::kBadValue;
  return diag::set_udpdiag_info(r) == 0 ? tr::kOk : tr::kFail;
}

TR_EXPORT int dev_UDPEchoPort(int set, void *value, int *) {
  Udp r;
  if (diag::get_udpdiag_info(r) != 0) return tr::kFail;
  if (!set) {
    kit::val::put_int(value, r.UDPPort);
    return tr::kOk;
  }
  int v = kit::val::get_int(value);
  // The same port returns early, so it does not interrupt the server, unlike the same interface
  // above.
  if (v == r.UDPPort) return tr::kOk;
  r.UDPPort = v;
  // Saved first and stopped after, so a failed save leaves the server running on the settings it
  // had.
  if (diag::set_udpdiag_info(r) != 0) return tr::kFail;
  diag::stop("udped");
  return tr::kOk;
}

TR_EXPORT int dev_UDPEchoPlusEnabled(int set, void *value, int *) {
  Udp r;
  if (diag::get_udpdiag_info(r) != 0) return tr::kFail;
  if (!set) {
    kit::val::put_u16(value, r.EchoPlusEnabled);
    return tr::kOk;
  }
  // Only 0 and 1 pass. The record is rewritten even when the value is the same, and udped is left
  // running.
  std::uint16_t v = kit::val::get_u16(value);
  if (v > 1) return tr::kFail;
  r.EchoPlusEnabled = v;
  return diag::set_udpdiag_info(r) == 0 ? tr::kOk : tr::kFail;
}

TR_EXPORT int dev_UDPEchoPlusSupported(int set, void *value, int *) {
  // Whether echo plus is supported is only read from the record; a set fails before the file is
  // opened.
  return diag::u16_field(set, value, &Udp::EchoPlusSupported);
}
TR_EXPORT int dev_UDPEchoPacketsReceived(int set, void *value, int *) {
  return diag::uint_field(set, value, &Udp::PacketsReceived);
}
TR_EXPORT int dev_UDPEchoPacketsResponded(int set, void *value, int *) {
  return diag::uint_field(set, value, &Udp::PacketsResponded);
}
TR_EXPORT int dev_UDPEchoBytesReceived(int set, void *value, int *) {
  return diag::uint_field(set, value, &Udp::BytesReceived);
}
TR_EXPORT int dev_UDPEchoBytesResponded(int set, void *value, int *) {
  return diag::uint_field(set, value, &Udp::BytesResponded);
}
TR_EXPORT int dev_UDPEchoTimeFirstPacketReceived(int set, void *value, int *) {
  return diag::text_field(set, value, &Udp::TimeFirstPacketReceived);
}
TR_EXPORT int UDPEcTLPktRecv(int set, void *value, int *) {
  return diag::text_field(set, value, &Udp::TimeLastPacketReceived);
}
