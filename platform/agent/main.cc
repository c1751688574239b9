// tr069-host: options, the request sources, and the agent's periodic-inform
// controls that the library calls back.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "agent.h"
#include "host.h"

// Turns the command line into a checked list of requests and passes it to run(), or starts
// run_demo() when the first word is demo. main takes the options, loads the ABI file, then gathers
// requests from the script and after them those from the command line. Bad requests are reported
// and remembered rather than ending the work, so one start shows the errors of both sources, and
// run() is reached only if there were none. The two exported functions have C linkage and default
// visibility so that a loaded library can find them by name.
#define HOST_EXPORT extern "C" __attribute__((visibility("default")))

HOST_EXPORT void set_g_period_enable(int enable) {
  std::printf("set_g_period_enable(%d)\n", enable);
  std::fflush(stdout);
}

HOST_EXPORT void set_g_period_iv(int interval) {
  std::printf("set_g_period_iv(%d)\n", interval);
  std::fflush(stdout);
}

namespace {

using namespace host;

// Goes to stdout for --help and to stderr after an error. The two %s take DEFAULT_LIB and
// DEFAULT_ABI, in that order.
void usage(std::FILE *to) {
  std::fprintf(to,
               "usage: tr069-host [OPTIONS] REQUEST...\n"
               "       tr069-host [OPTIONS] --script FILE [REQUEST...]\n"
               "       tr069-host [OPTIONS] demo\n"
               "options:\n"
               "  --lib PATH         the library (default: $TR069_LIB, else %s)\n"
               "  --abi PATH         the ABI file (default: %s)\n"
               "  --script FILE      requests from FILE, one a line, '#' comments\n"
               "  --log-module N     value for log_module (default 0)\n"
               "  --def-level N      value for def_level (default 4)\n"
               "requests (PATH: dotted instance numbers such as 1.2.1):\n"
               "  get NAME [PATH]             set NAME VALUE [PATH]\n"
               "  add TABLE [PATH]            del TABLE INSTANCE [PATH]\n"
               "  list NAME [PATH]            hook NAME [ARGS...]\n"
               "  getter NAME\n",
               DEFAULT_LIB, DEFAULT_ABI);
}

int usage_error(const std::string &msg) {
  std::fprintf(stderr, "tr069-host: %s\n", msg.c_str());
  usage(stderr);
  return kExitUsage;
}

bool parse_int(const char *s, int &out) {
  char *end = nullptr;
  errno = 0;
  const long long v = std::strtoll(s, &end, 10);
  // Refuses an empty string, trailing characters ("12x" stops at the x), and values outside long
  // long or int. out keeps its old value on failure.
  if (*s == '\0' || *end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

std::string folder_of(const std::string &file) {
  const auto slash = file.rfind('/');
  // "a/b.script" gives "a", "b.script" gives ".", and "/b.script" gives "/" because the slash
  // itself is kept there.
  return slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
}

// Parses the requests of a script file into out; false after printing why.
bool read_script(const std::string &file, const Abi &abi, std::vector<Request> &out) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "tr069-host: %s cannot be read\n", file.c_str());
    return false;
  }
  const std::string dir = folder_of(file);
  std::string line, err;
  int lineno = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++lineno;
    std::vector<std::string> words;
    if (!split_line(line, words, err)) {
      std::fprintf(stderr, "tr069-host: %s:%d: %s\n", file.c_str(), lineno, err.c_str());
      ok = false;
      continue;
    }
    if (words.empty()) continue;
    Request r;
    // Unlike in the demo, a name that is not exported counts as an error here. parse_request fills
    // r.echo before its checks, so it can be printed after a failure.
    if (parse_request(words, abi, dir, r, err) != Parsed::ok) {
      std::fprintf(stderr, "tr069-host: %s:%d: %s: %s\n", file.c_str(), lineno, r.echo.c_str(), err.c_str());
      ok = false;
      continue;
    }
    out.push_back(std::move(r));
  }
  return ok;
}

}  // namespace

int main(int argc, char **argv) {
  // Library output and ours stay in order, also through a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  Settings s;
  const char *env_lib = std::getenv("TR069_LIB");
  // An empty TR069_LIB counts as unset. A --lib option read later replaces either choice.
  s.lib = env_lib != nullptr && *env_lib != '\0' ? env_lib : DEFAULT_LIB;
  std::string abi_path = DEFAULT_ABI, script;
  int i = 1;
  // Options end at the first word without a leading "--", so they have to come before the
  // requests.
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    const std::string opt = argv[i];
    if (opt == "--help") {
      usage(stdout);
      return kExitOk;
    }
    if (i + 1 >= argc) return usage_error("option " + opt + " needs a value");
    // The next word is the value whatever it looks like, so "--def-level -1" works.
    const char *val = argv[++i];
    if (opt == "--lib") s.lib = val;
    else if (opt == "--abi") abi_path = val;
    else if (opt == "--script") script = val;
    else if (opt == "--log-module" || opt == "--def-level") {
      // The conditional picks the field itself, which parse_int then writes through its reference.
      if (!parse_int(val, opt == "--log-module" ? s.log_module : s.def_level))
        return usage_error("option " + opt + " needs a number, not '" + val + "'");
    } else {
      return usage_error("unknown option " + opt);
    }
  }
  const std::vector<std::string> words(argv + i, argv + argc);

  Abi abi;
  std::string err;
  if (!abi.load(abi_path, err)) {
    std::fprintf(stderr, "tr069-host: %s\n", err.c_str());
    return kExitUsage;
  }

  if (!words.empty() && words[0] == "demo") {
    if (words.size() > 1 || !script.empty()) return usage_error("demo takes no requests");
    return run_demo(s, abi);
  }
  if (words.empty() && script.empty()) return usage_error("no requests");

  std::vector<Request> requests;
  // Script requests enter the vector first and therefore run before those of the command line.
  bool ok = script.empty() || read_script(script, abi, requests);
  std::vector<std::vector<std::string>> split;
  if (!split_requests(words, abi, split, err)) {
    std::fprintf(stderr, "tr069-host: command line: %s\n", err.c_str());
    ok = false;
  }
  // If splitting failed, split still holds the requests completed before the bad word, and their
  // errors are reported too.
  for (const auto &w : split) {
    Request r;
    if (parse_request(w, abi, "", r, err) != Parsed::ok) {
      std::fprintf(stderr, "tr069-host: command line: %s: %s\n", r.echo.c_str(), err.c_str());
      ok = false;
      continue;
    }
    requests.push_back(std::move(r));
  }
  if (!ok) return kExitUsage;
  return run(s, requests);
}
