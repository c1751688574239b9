// IP.Diagnostics TraceRoute and UDPEchoConfig: the trace-route host lives in
// the store; a get of the response time runs traceroute to it in the
// foreground and keeps the round-trip time of its output in
// /tmp/traceroute.txt. The other parameters answer fixed values or are stubs.
#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/tool_output.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

constexpr unsigned kHostItem = 0x15008c;
constexpr int kHostField = 256;
// The response time traces only the host's first 99 characters.
constexpr int kTracedHostField = 100;
constexpr const char *kResult = "/tmp/traceroute.txt";
// More than any trace of 30 hops prints.
constexpr std::size_t kOutputLimit = 65536;

// Of every output line that holds "round-trip", the second "/"-part of its
// fourth field: the average of "round-trip min/avg/max = a/b/c ms".
std::string round_trips(std::string_view out) {
  std::string kept;
  while (!out.empty()) {
    std::size_t end = out.find('\n');
    std::string_view line = out.substr(0, end);
    out = end == std::string_view::npos ? std::string_view() : out.substr(end + 1);
    if (line.find("round-trip") == std::string_view::npos) continue;
    kept += kit::split_field(kit::awk_field(line, 4), '/', 2);
    kept += '\n';
  }
  return kept;
}

// Runs the trace and leaves its filtered output in the result file; false
// when nothing was left there.
bool trace(const std::string &host) {
  kit::run({"traceroute", "-n", "-w", "2", "-q", "1", host}, {.stdout_path = kResult});
  auto out = kit::read_file(kResult, kOutputLimit);
  if (out && kit::rewrite_file(kResult, round_trips(*out)) == 0) return true;
  kit::remove_file(kResult);
  return false;
}

// Milliseconds times ten, in single precision as the router has always
// answered it.
std::uint32_t tenths(double ms) {
  float f = ms > FLT_MAX ? HUGE_VALF : ms < -FLT_MAX ? -HUGE_VALF : static_cast<float>(ms);
  return kit::u32_truncated(f * 10.0f);
}

}  // namespace

TR_EXPORT int dev181_IP_Diag_TraceRoute_Host(int set, void *v, int *) {
  char host[kHostField] = {};
  kit::OwnStore store;
  if (set) {
    kit::copy_field(host, sizeof host, kit::val::text(v));
    store.write(kHostItem, host, sizeof host, code::kRaw);
    return tr::kOk;
  }
  store.get_text(kHostItem, host, sizeof host, code::kText);
  kit::val::put_text(v, host);
  return tr::kOk;
}

// The host goes to traceroute as one argument; one that starts with "-"
// would be taken as an option, so nothing runs and the answer is 0, as it
// is when the trace printed no round-trip time.
TR_EXPORT int dev181_IP_Diag_TraceRoute_ResponseTime(int set, void *v, int *) {
  if (set) return tr::kFail;
  char host[kTracedHostField];
  {
    kit::OwnStore store;
    store.get_text(kHostItem, host, sizeof host, code::kText);
  }
  kit::remove_file(kResult);
  std::uint32_t answer = 0;
  if (!kit::option_like(host) && trace(host)) answer = tenths(kit::leading_number(kResult));
  kit::val::put_uint(v, answer);
  return tr::kOk;
}

// Fixed answers; their sets store nothing and start nothing.
TR_STUB_CONST_TEXT(dev181_IP_Diag_TraceRoute_DiagState, "Requested", tr::kOk)
TR_STUB_CONST_TEXT(dev181_IP_Diag_TraceRoute_Interf, "1111111111", tr::kOk)
TR_STUB_CONST_INT(dev181_IP_Diag_TraceRoute_Timeout, 5000, tr::kOk)
TR_STUB_CONST_INT(dev181_IP_Diag_TraceRoute_DataBlockSize, 38, tr::kOk)
TR_STUB_CONST_INT(dev181_IP_Diag_TraceRoute_DSCP, 0, tr::kOk)
TR_STUB_CONST_INT(dev181_IP_Diag_TraceRoute_MaxHopCount, 30, tr::kOk)

#define IP_DIAG_ACCEPT_ALL(X)                                                                        \
  X(dev181_IP_Diag_TraceRoute_Num) X(dev181_IP_Diag_UDPEchoConf_Enable) X(dev181_IP_Diag_UDPEchoConf_Interf) \
  X(dev181_IP_Diag_UDPEchoConf_SourceIP) X(dev181_IP_Diag_UDPEchoConf_UDPPort)                       \
  X(dev181_IP_Diag_UDPEchoConf_EchoPlusEnabled)
#define IP_DIAG_READ_ONLY(X)                                                                         \
  X(dev181_IP_Diag_TraceRoute_RouteHopsNum) X(dev181_IP_Diag_TraceRoute_RouteHops_Host)              \
  X(dev181_IP_Diag_TraceRoute_RouteHops_HostAddress) X(dev181_IP_Diag_TraceRoute_RouteHops_ErrorCode) \
  X(dev181_IP_Diag_TraceRoute_RouteHops_RTTimes) X(dev181_IP_Diag_UDPEchoConf_EchoPlusSupported)     \
  X(dev181_IP_Diag_UDPEchoConf_PacRec) X(dev181_IP_Diag_UDPEchoConf_PacResponded)                   \
  X(dev181_IP_Diag_UDPEchoConf_BytesRec) X(dev181_IP_Diag_UDPEchoConf_BytesResponded)               \
  X(dev181_IP_Diag_UDPEchoConf_TimeFirstPacRec) X(dev181_IP_Diag_UDPEchoConf_TimeLastPacRec)

IP_DIAG_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
IP_DIAG_READ_ONLY(TR_STUB_READ_ONLY)
