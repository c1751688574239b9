// IPPingDiagnostics: the test settings live in this process (the host also
// in the store); a request starts the router's ping in the background with
// its output in a scratch file, which every result get parses again.
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/log.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/tool_output.h"
#include "base/value.h"
#include "device/transfer_diag.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"

extern "C" {
TR_DATA char ping_if[36];
TR_DATA char DestIP[16];
}

namespace diag {

namespace {
constexpr kit::EnumRow kStates[] = {
    {"None", kNone},
    {"Requested", kRequested},
    {"Complete", kComplete},
    {"Error_CannotResolveHostName", kCannotResolve},
    {"Error_Internal", kInternal},
};
}  // namespace

const char *state_text(int code) { return kit::enum_text(kStates, code, "Error_Other"); }

int state_code(std::string_view text) { return kit::enum_code(kStates, text).value_or(kOther); }

bool resolves(const char *host) {
  if (kit::option_like(host)) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo *res = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &res) != 0) return false;
  freeaddrinfo(res);
  return true;
}

}  // namespace diag

namespace {

constexpr const char *kSource = "ip_ping_diag";
constexpr const char *kOutput = "/etc/Tessarine/tr_ping";
constexpr unsigned kHostItem = 0x150080;
// The "br0" source address: 0x10003 plus the first instance-path element,
// one of the 32 LAN rows (0x10004 for row 1).
constexpr kit::Rows kSourceAddress{0x10004, 32};

int ping_state = diag::kComplete;
int ping_count = 3;
int ping_timeout = 2;
int ping_size = 56;
int ping_dscp = 0;
char ping_host[256];
int ping_if_set = 0;
std::uint32_t ping_success = 0;
std::uint32_t ping_failure = 0;
std::uint32_t ping_avg = 0;
std::uint32_t ping_min = 0;
std::uint32_t ping_max = 0;

// The part of the scratch buffer that the output is read into.
constexpr std::size_t kScratch = 4096;

std::uint32_t as_u32(long long v) { return static_cast<std::uint32_t>(static_cast<unsigned long long>(v)); }

// Replies expected but not received, with the count as it stands now.
std::uint32_t failures(int replies) { return as_u32(static_cast<long long>(ping_count) - replies); }

void clear_times() { ping_min = ping_avg = ping_max = 0; }

// Parses the output of the last ping into the five results. A missing output
// or one without its summary line leaves the state "None"; a summary without
// a round-trip line (no reply) leaves "Error_CannotResolveHostName".
int get_ping_value() {
  std::FILE *f = kit::open_file(kOutput, "r");
  if (!f) {
    clear_times();
    ping_failure = as_u32(ping_count);
    ping_success = 0;
    ping_state = diag::kNone;
    TR_LOG_AS(kSource, "murvo debug ping => open file fail\n");
    return 0;
  }
  std::memset(shellline, 0, kScratch);
  std::size_t n = std::fread(shellline, 1, kScratch - 1, f);
  std::fclose(f);
  std::string_view out(shellline, n);
  out = out.substr(0, out.find('\0'));

  constexpr std::string_view kRoundTrip = "round-trip min/avg/max = ";
  std::size_t rt = out.find(kRoundTrip);
  if (rt != std::string_view::npos) {
    std::string_view after = out.substr(rt + kRoundTrip.size());
    std::size_t digits = 0;
    while (digits < after.size() && after[digits] >= '0' && after[digits] <= '9') ++digits;
    long long v = kit::parse_ll(after.substr(0, digits));
    ping_min = v > 0xffffffffll ? 0xffffffffu : as_u32(v);
    // The text from the first " = " split at every "/": the first piece is
    // skipped, then average and maximum.
    std::string_view rest = out.substr(out.find(" = "));
    std::vector<std::string_view> pieces;
    while (!rest.empty() && pieces.size() < 3) {
      std::size_t b = rest.find_first_not_of('/');
      if (b == std::string_view::npos) break;
      rest.remove_prefix(b);
      std::size_t e = rest.find('/');
      pieces.push_back(rest.substr(0, e));
      rest = e == std::string_view::npos ? std::string_view() : rest.substr(e);
    }
    if (pieces.size() > 1) ping_avg = as_u32(kit::parse_int(pieces[1]));
    if (pieces.size() > 2) ping_max = as_u32(kit::parse_int(pieces[2]));
    TR_LOG_AS(kSource, "murvo debug ping min,avg,max %lu %lu %lu\n", static_cast<unsigned long>(ping_min),
              static_cast<unsigned long>(ping_avg), static_cast<unsigned long>(ping_max));
  } else {
    clear_times();
    ping_state = diag::kCannotResolve;
    TR_LOG_AS(kSource, "murvo debug ping fail min,avg,max %lu %lu %lu\n", 0ul, 0ul, 0ul);
  }

  std::size_t tx = out.find("packets transmitted");
  if (tx != std::string_view::npos) {
    // "packets transmitted, N packets received": the third word is N.
    std::string_view rest = out.substr(tx);
    std::string_view word;
    for (int k = 0; k < 3; ++k) {
      std::size_t b = rest.find_first_not_of(' ');
      if (b == std::string_view::npos) {
        word = {};
        break;
      }
      rest.remove_prefix(b);
      std::size_t e = rest.find(' ');
      word = rest.substr(0, e);
      rest = e == std::string_view::npos ? std::string_view() : rest.substr(e);
    }
    int replies = kit::parse_int(word);
    ping_success = as_u32(replies);
    ping_failure = failures(replies);
    TR_LOG_AS(kSource, "murvo debug ping FailureCount,total,SuccessCount %d %d %d\n", static_cast<int>(ping_failure),
              ping_count, static_cast<int>(ping_success));
  } else {
    ping_failure = as_u32(ping_count);
    ping_success = 0;
    ping_state = diag::kNone;
    TR_LOG_AS(kSource, "murvo debug ping fail FailureCount,total,SuccessCount %d %d %d\n",
              static_cast<int>(ping_failure), ping_count, static_cast<int>(ping_success));
  }
  return 0;
}

int result(int set, void *value, const std::uint32_t &field) {
  if (set) return tr::kFail;
  get_ping_value();
  kit::val::put_uint(value, field);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev_IPPing_DiagnosticsState(int set, void *value, int *) {
  if (!set) {
    kit::val::put_text(value, diag::state_text(ping_state));
    return tr::kOk;
  }
  std::string_view text = kit::val::text(value);
  if (text != "Requested") {
    ping_state = diag::state_code(text);
    return 2;
  }
  ping_state = diag::kRequested;
  if (ping_host[0] == '\0') kit::copy_field(ping_host, sizeof ping_host, settings::kDefaultDiagnosticsHost);
  kit::remove_file(kOutput);
  std::memset(shellline, 0, kScratch);
  if (!diag::resolves(ping_host)) {
    ping_state = diag::kCannotResolve;
    return 2;
  }
  std::vector<std::string> argv = {"ping", ping_host, "-c", std::to_string(ping_count), "-s", std::to_string(ping_size)};
  if (ping_if_set == 1) argv.insert(argv.end(), {"-n", ping_if, "-I", DestIP});
  kit::copy_field(shellline, sizeof shellline, kit::joined(argv));
  TR_LOG_AS(kSource, "murvo debug ping 3 shellline=%s\n", shellline);
  kit::run(argv, {.stdout_path = kOutput, .background = true});
  ping_state = diag::kComplete;
  return 2;
}

TR_EXPORT int dev_IPPing_Interface(int set, void *value, int *path) {
  if (!set) {
    kit::val::put_text(value, ping_if_set == 1 ? ping_if : "no set interface");
    return tr::kOk;
  }
  std::string_view text = kit::val::text(value);
  // An interface text that starts with "-" would reach ping as an option.
  if (kit::option_like(text)) return tr::kBadValue;
  const bool lan = text == "br0";
  const std::optional<unsigned> source = kSourceAddress.csid(path, 0);
  if (lan && !source) return tr::kFail;
  kit::copy_field(ping_if, sizeof ping_if, text);
  if (lan) {
    ping_if_set = 1;
    kit::Ipv4 ip;
    {
      kit::OwnStore store;
      ip = store.get_ipv4(*source, tr::code::kValue);
    }
    kit::copy_field(DestIP, sizeof DestIP, kit::format_ipv4(ip));
  }
  return tr::kOk;
}

TR_EXPORT int dev_IPPing_Host(int set, void *value, int *) {
  // A host that starts with "-" is kept like any other; a request treats it
  // as a host that does not resolve, so it never reaches ping as an option.
  std::memset(ping_host, 0, sizeof ping_host);
  kit::OwnStore store;
  if (set) {
    std::string_view text = kit::val::text(value);
    kit::copy_field(ping_host, sizeof ping_host, text);
    store.put_text(kHostItem, ping_host, tr::code::kText);
    return tr::kOk;
  }
  store.get_text(kHostItem, ping_host, sizeof ping_host, tr::code::kText);
  if (ping_host[0] == '\0') kit::copy_field(ping_host, sizeof ping_host, settings::kDefaultDiagnosticsHost);
  kit::val::put_text(value, ping_host);
  return tr::kOk;
}

TR_EXPORT int dev_IPPing_NumberOfRepetitions(int set, void *value, int *) {
  if (!set) {
    kit::val::put_int(value, ping_count);
    return tr::kOk;
  }
  int v = kit::val::get_int(value);
  ping_count = v < 0 ? 3 : v;
  return tr::kOk;
}

TR_EXPORT int dev_IPPing_Timeout(int set, void *value, int *) {
  if (!set) {
    kit::val::put_int(value, ping_timeout);
    return tr::kOk;
  }
  int v = kit::val::get_int(value);
  ping_timeout = v < 2 ? 2 : v;
  return tr::kOk;
}

TR_EXPORT int dev_IPPing_DataBlockSize(int set, void *value, int *) {
  if (set) ping_size = kit::val::get_int(value);
  else kit::val::put_int(value, ping_size);
  return tr::kOk;
}

TR_EXPORT int dev_IPPing_DSCP(int set, void *value, int *) {
  if (set) ping_dscp = kit::val::get_int(value);
  else kit::val::put_int(value, ping_dscp);
  return tr::kOk;
}

TR_EXPORT int dev_IPPing_SuccessCount(int set, void *value, int *) { return result(set, value, ping_success); }
TR_EXPORT int dev_IPPing_FailureCount(int set, void *value, int *) { return result(set, value, ping_failure); }
TR_EXPORT int dev_IPPing_AverageResponseTime(int set, void *value, int *) { return result(set, value, ping_avg); }
TR_EXPORT int dev_IPPing_MinimumResponseTime(int set, void *value, int *) { return result(set, value, ping_min); }
TR_EXPORT int dev_IPPing_MaximumResponseTime(int set, void *value, int *) { return result(set, value, ping_max); }
