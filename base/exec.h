// Running the router's tools: fixed shell lines, and direct runs with an
// argument vector, where no character of an argument is interpreted.
// Every child starts with standard input, output and error only (its
// output file or pipe as standard output), and SIGPIPE at its default.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// The status of a child that ended but could not be waited for: when the
// agent ignores SIGCHLD, the system reaps its children itself.
inline constexpr int kStatusUnknown = -2;

// Runs a fixed line with /bin/sh -c and waits; the exit status, -1 when no
// shell can be started or it ends by a signal, or kStatusUnknown.
// Only our own fixed texts, numbers and (quoted) file names go in a line.
int sh(const std::string &line);
// The same with a formatted line.
int shf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

struct RunOptions {
  std::string stdout_path;  // router path (under the device root) for standard output; empty: inherited
  bool append = false;      // append to stdout_path instead of truncating it
  bool background = false;  // do not wait; the child is left to the system
};

// Runs argv[0], found on PATH, with the other elements as its arguments
// (a file without "#!" through /bin/sh, as execvp does). Waits unless
// background; returns the exit status (127 when the program cannot be run
// or the output file cannot be opened), 0 for a started background run,
// -1 when no child can be started or it ends by a signal, or
// kStatusUnknown.
int run(const std::vector<std::string> &argv, const RunOptions &opt = {});
// The argument vector joined by blanks, for log lines.
std::string joined(const std::vector<std::string> &argv);

// Runs a fixed line with sh -c, its output through a pipe, and reads at
// most limit bytes of it; nullopt when the pipe or the shell cannot be
// started.
std::optional<std::string> piped(const std::string &line, std::size_t limit);

}  // namespace kit
