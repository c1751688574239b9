// TraceRouteDiagnostics and its RouteHops: a request starts the router's
// traceroute in the background; another program of the router turns its
// output into a progress file and per-hop result files, which are read here.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <cstring>
#include <string>
#include <vector>

#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/tool_output.h"
#include "base/value.h"
#include "device/trace_route.h"
#include "device/transfer_diag.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"

extern "C" {
TR_DATA char trace_if[36];
}

namespace {

using trace_route::kHostItem;
constexpr const char *kOutput = "/tmp/murvotrace";
constexpr const char *kProgress = "/tmp/tr069_cf";
constexpr const char *kResponseTime = "/tmp/tr069_trace_time";
constexpr const char *kHopAddress = "/tmp/tr069_tracehostip";
constexpr const char *kHopHost = "/tmp/tr069_tracehostnameip";
constexpr const char *kHopTimes = "/tmp/tr069_HopRTTimes";
constexpr const char *kHopError = "/tmp/tr069_HopErrorCode";

int trace_state = diag::kComplete;
int trace_tries = 2;
int trace_maxhop = 20;
int trace_timeout = 2;
char trace_host[256];
int trace_if_set = 0;

// Line n (1-based) of a per-hop file, read in pieces of at most 255
// characters as a longer line counts as several; its line end is kept.
bool hop_line(const char *file, int n, char (&line)[256]) {
  if (n < 1) return false;
  std::FILE *f = kit::open_file(file, "r");
  if (!f) return false;
  bool found = false;
  for (int k = 1; std::fgets(line, sizeof line, f); ++k) {
    if (k == n) {
      found = true;
      break;
    }
  }
  std::fclose(f);
  return found;
}

// The decimal integer at the start of a file (after blanks), if any.
std::optional<int> leading_int(const char *file) {
  auto w = kit::first_word(file, 64);
  if (!w) return std::nullopt;
  std::size_t i = (*w)[0] == '-' || (*w)[0] == '+' ? 1 : 0;
  if (i >= w->size() || !std::isdigit(static_cast<unsigned char>((*w)[i]))) return std::nullopt;
  return kit::parse_int(*w);
}

int hop_text(int set, void *value, int *path, const char *file) {
  if (set) return tr::kOk;
  char line[256];
  if (hop_line(file, kit::instance(path, 0), line)) kit::val::put_text(value, line);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev_TraceRoute_DiagnosticsState(int set, void *value, int *) {
  if (!set) {
    if (auto progress = leading_int(kProgress)) {
      if (*progress == 1 || *progress == 2) trace_state = diag::kComplete;
      else if (*progress == 0) trace_state = diag::kRequested;
    }
    kit::val::put_text(value, diag::state_text(trace_state));
    return tr::kOk;
  }
  std::string_view text = kit::val::text(value);
  if (text != "Requested") {
    trace_state = diag::state_code(text);
    return tr::kOk;
  }
  trace_state = diag::kRequested;
  if (trace_host[0] == '\0') kit::copy_field(trace_host, sizeof trace_host, settings::kDefaultDiagnosticsHost);
  // The progress file goes with the other results: until the new trace
  // writes it, a get answers "Requested" and not the previous outcome.
  for (const char *f : {kOutput, kResponseTime, kHopAddress, kHopHost, kHopTimes, kHopError, kProgress})
    kit::remove_file(f);
  std::memset(shellline, 0, 4096);
  if (!diag::resolves(trace_host)) {
    trace_state = diag::kCannotResolve;
    kit::rewrite_file(kProgress, "3\n");
    return 2;
  }
  std::vector<std::string> argv = {"traceroute", trace_host};
  if (trace_if_set == 1) argv.insert(argv.end(), {"-i", trace_if});
  argv.insert(argv.end(), {"-m", std::to_string(trace_maxhop), "-w", std::to_string(trace_timeout), "-q",
                           std::to_string(trace_tries), "-I"});
  kit::copy_field(shellline, sizeof shellline, kit::joined(argv));
  kit::run(argv, {.stdout_path = kOutput, .background = true});
  return tr::kOk;
}

TR_EXPORT int dev_TraceRoute_Host(int set, void *value, int *) {
  // A host that starts with "-" is kept like any other; a request treats it
  // as a host that does not resolve, so it never reaches traceroute.
  std::memset(trace_host, 0, sizeof trace_host);
  kit::OwnStore store;
  if (set) {
    kit::copy_field(trace_host, sizeof trace_host, kit::val::text(value));
    store.put_text(kHostItem, trace_host, tr::code::kText);
    return tr::kOk;
  }
  store.get_text(kHostItem, trace_host, sizeof trace_host, tr::code::kText);
  if (trace_host[0] == '\0') kit::copy_field(trace_host, sizeof trace_host, settings::kDefaultDiagnosticsHost);
  kit::val::put_text(value, trace_host);
  return tr::kOk;
}

TR_EXPORT int dev_TraceRoute_Interface(int set, void *value, int *) {
  if (!set) {
    kit::val::put_text(value, trace_if_set == 1 ? trace_if : "no set interface");
    return tr::kOk;
  }
  // The text follows "-i", which takes it as its argument whatever it holds.
  trace_if_set = 1;
  kit::copy_field(trace_if, sizeof trace_if, kit::val::text(value));
  return tr::kOk;
}

TR_EXPORT int dev_TraceRoute_Tries(int set, void *value, int *) {
  if (!set) {
    kit::val::put_int(value, trace_tries);
    return tr::kOk;
  }
  int v = kit::val::get_int(value);
  trace_tries = v < 0 ? 2 : (v == 0 || v >= 5) ? 4 : v;
  return tr::kOk;
}

TR_EXPORT int dev_TraceRoute_Timeout(int set, void *value, int *) {
  if (!set) {
    kit::val::put_int(value, trace_timeout);
    return tr::kOk;
  }
  int v = kit::val::get_int(value);
  trace_timeout = v < 2 ? 2 : v;
  return tr::kOk;
}

TR_EXPORT int dev_TraceRoute_MaxHopCount(int set, void *value, int *) {
  if (!set) {
    kit::val::put_int(value, trace_maxhop);
    return tr::kOk;
  }
  int v = kit::val::get_int(value);
  trace_maxhop = v < 0 ? 20 : (v == 0 || v >= 41) ? 40 : v;
  return tr::kOk;
}

TR_EXPORT int dev_TraceRoute_HopsNumber(int set, void *value, int *) {
  if (!set) kit::val::put_int(value, trace_maxhop);
  return tr::kOk;
}

TR_EXPORT int dev_TraceRoute_ResponseTime(int set, void *value, int *) {
  if (set) return tr::kOk;
  kit::val::put_uint(value, kit::u32_truncated(kit::leading_number(kResponseTime)));
  return tr::kOk;
}

TR_EXPORT int dev_TraceRoute_HopHostAddress(int set, void *value, int *path) {
  return hop_text(set, value, path, kHopAddress);
}

TR_EXPORT int dev_TraceRoute_HopHost(int set, void *value, int *path) { return hop_text(set, value, path, kHopHost); }

TR_EXPORT int dev_TraceRoute_HopRTTimes(int set, void *value, int *path) {
  return hop_text(set, value, path, kHopTimes);
}

TR_EXPORT int dev_TraceRoute_HopErrorCode(int set, void *value, int *path) {
  if (set) return tr::kOk;
  char line[256];
  if (hop_line(kHopError, kit::instance(path, 0), line)) kit::val::put_int(value, kit::parse_int(line));
  return tr::kOk;
}
