// Running the router's tools: fixed shell lines, and direct runs with an
// argument vector, where no character of an argument is interpreted.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Runs a fixed line with /bin/sh -c and waits; the exit status, or -1.
// Only our own fixed texts, numbers and (quoted) file names go in a line.
int sh(const std::string &line);
// The same with a formatted line.
int shf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

struct RunOptions {
  std::string stdout_path;  // router path (under the device root) for standard output; empty: inherited
  bool append = false;      // append to stdout_path instead of truncating it
  bool background = false;  // do not wait; the child is left to the system
};

// Runs argv[0], found on PATH, with the other elements as its arguments.
// Waits unless background; returns the exit status (127 when the program
// is not found), 0 for a started background run, or -1 when no child can
// be started or it ends by a signal.
int run(const std::vector<std::string> &argv, const RunOptions &opt = {});
// The argument vector joined by blanks, for log lines.
std::string joined(const std::vector<std::string> &argv);

// Runs a fixed line through a pipe (popen, "r") and reads at most limit
// bytes of its output; nullopt when the pipe cannot be opened.
std::optional<std::string> piped(const std::string &line, std::size_t limit);

}  // namespace kit
