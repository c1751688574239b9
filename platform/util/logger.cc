// logger: one line per message, appended to $LOGGER_FILE or standard error.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#pragma GCC visibility push(default)
#include "platutil.h"
#pragma GCC visibility pop

namespace {

// Writes all of data with one write() where possible, so lines of several
// processes appending to the same file do not interleave.
void write_all(int fd, const char *data, size_t len) {
  while (len > 0) {
    ssize_t n = ::write(fd, data, len);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    len -= static_cast<size_t>(n);
  }
}

std::string format_message(const char *fmt, va_list ap) {
  if (fmt == nullptr) return {};
  va_list probe;
  va_copy(probe, ap);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, fmt, probe);
  va_end(probe);
  if (n < 0) return {};
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), fmt, ap);
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace

extern "C" void logger(int level, const char *file, int line, const char *func, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string msg = format_message(fmt, ap);
  va_end(ap);

  // A trailing newline is the line end; any other line break would split the
  // message over several lines, so it becomes a blank.
  if (!msg.empty() && msg.back() == '\n') msg.pop_back();
  for (char &c : msg)
    if (c == '\n' || c == '\r') c = ' ';

  std::string out = std::to_string(level);
  out += ' ';
  out += file ? file : "?";
  out += ':';
  out += std::to_string(line);
  out += ' ';
  out += func ? func : "?";
  out += ": ";
  out += msg;
  out += '\n';

  const char *path = std::getenv("LOGGER_FILE");
  if (path != nullptr && *path != '\0') {
    int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
      write_all(fd, out.data(), out.size());
      ::close(fd);
      return;
    }
  }
  write_all(STDERR_FILENO, out.data(), out.size());
}
