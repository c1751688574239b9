// Diagnostics of the device: the state codes that IPPing and TraceRoute
// answer, the interface texts they export, and the records of the TR-143
// transfer tests (HTTP download, HTTP upload, UDP echo).
#pragma once
#include <cstdint>
#include <string_view>

// Interface texts of the IPPing and TraceRoute tests, and the dotted source
// address taken for the IPPing interface "br0".
extern "C" {
extern char ping_if[36];
extern char DestIP[16];
extern char trace_if[36];
}

namespace diag {

// Diagnostics state codes: 0 "None", 1 "Requested", 2 "Complete",
// 3 "Error_CannotResolveHostName", 4 "Error_Internal", else "Error_Other".
inline constexpr int kNone = 0;
inline constexpr int kRequested = 1;
inline constexpr int kComplete = 2;
inline constexpr int kCannotResolve = 3;
inline constexpr int kInternal = 4;
inline constexpr int kOther = 5;

const char *state_text(int code);
// The code a set text selects; any text that names no state gives kOther.
int state_code(std::string_view text);

// Whether the system's host-name lookup resolves host. A text that starts
// with "-" never counts as a host: it would reach the tool as an option.
bool resolves(const char *host);

// Time texts of the transfer tests are cleared to this.
inline constexpr const char *kResetTime = "0000-00-00T00:00:00.000000";

// The transfer-test records, one field per line of their files.
struct dldiag_info {
  char DiagnosticsState[32];
  char Interface[256];
  char DownloadURL[256];
  std::uint16_t DSCP;
  std::uint16_t EthernetPriority;
  char ROMTime[32];
  char BOMTime[32];
  char EOMTime[32];
  std::int32_t TestBytesReceived;
  std::int32_t TotalBytesReceived;
  char TCPOpenRequestTime[32];
  char TCPOpenResponseTime[32];
};

struct uldiag_info {
  char DiagnosticsState[32];
  char Interface[256];
  char UploadURL[256];
  std::uint16_t DSCP;
  std::uint16_t EthernetPriority;
  std::int32_t TestFileLength;
  char ROMTime[32];
  char BOMTime[32];
  char EOMTime[32];
  std::int32_t TotalBytesSent;
  char TCPOpenRequestTime[32];
  char TCPOpenResponseTime[32];
};

struct udpdiag_info {
  std::uint16_t Enable;
  char Interface[256];
  std::int32_t UDPPort;
  char SourceIPAddress[256];
  std::uint16_t EchoPlusEnabled;
  std::uint16_t EchoPlusSupported;
  std::int32_t PacketsReceived;
  std::int32_t PacketsResponded;
  std::int32_t BytesReceived;
  std::int32_t BytesResponded;
  char TimeFirstPacketReceived[32];
  char TimeLastPacketReceived[32];
};

inline constexpr const char *kDownloadFile = "/etc/Tessarine/diagnostics/http_dldiag.info";
inline constexpr const char *kUploadFile = "/etc/Tessarine/diagnostics/http_uldiag.info";
inline constexpr const char *kUdpEchoFile = "/etc/Tessarine/diagnostics/udpechodiag.info";

// Readers clear the record and fill it from its file: 0, or -1 when the file
// is missing, unreadable, empty or longer than twelve lines. Writers rewrite
// the whole file atomically: 0, or -1 when it cannot be written.
int get_dldiag_info(dldiag_info &r);
int get_uldiag_info(uldiag_info &r);
int get_udpdiag_info(udpdiag_info &r);
int set_dldiag_info(const dldiag_info &r);
int set_uldiag_info(const uldiag_info &r);
int set_udpdiag_info(const udpdiag_info &r);

}  // namespace diag
