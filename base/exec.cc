#include "base/exec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "base/fs.h"

namespace kit {

namespace {

int wait_for(pid_t pid) {
  int st = 0;
  while (waitpid(pid, &st, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Forks a child that redirects its output as asked and executes argv.
// A background child forks once more, so that nothing is left to reap.
int spawn(const std::vector<std::string> &argv, const RunOptions &opt, bool use_path) {
  if (argv.empty()) return -1;
  std::string out = opt.stdout_path.empty() ? std::string() : path(opt.stdout_path);
  std::vector<char *> args;
  args.reserve(argv.size() + 1);
  for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (opt.background) {
      pid_t grand = fork();
      if (grand < 0) _exit(127);
      if (grand > 0) _exit(0);
      setsid();
    }
    if (!out.empty()) {
      int fd = open(out.c_str(), O_WRONLY | O_CREAT | (opt.append ? O_APPEND : O_TRUNC), 0644);
      if (fd < 0) _exit(127);
      dup2(fd, STDOUT_FILENO);
      close(fd);
    }
    signal(SIGPIPE, SIG_DFL);
    if (use_path) execvp(args[0], args.data());
    else execv(args[0], args.data());
    _exit(127);
  }
  int st = wait_for(pid);
  return opt.background ? (st == 0 ? 0 : -1) : st;
}

}  // namespace

int sh(const std::string &line) { return spawn({"/bin/sh", "-c", line}, {}, false); }

int shf(const char *fmt, ...) {
  char buf[4096];
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n < 0 || n >= static_cast<int>(sizeof buf)) return -1;
  return sh(buf);
}

int run(const std::vector<std::string> &argv, const RunOptions &opt) { return spawn(argv, opt, true); }

std::string joined(const std::vector<std::string> &argv) {
  std::string s;
  for (const auto &a : argv) {
    if (!s.empty()) s += ' ';
    s += a;
  }
  return s;
}

std::optional<std::string> piped(const std::string &line, std::size_t limit) {
  std::fflush(nullptr);
  std::FILE *p = popen(line.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out(limit, '\0');
  std::size_t n = std::fread(out.data(), 1, limit, p);
  // Drain the rest, so the command never dies of a closed pipe.
  char sink[256];
  while (std::fread(sink, 1, sizeof sink, p) > 0) {
  }
  pclose(p);
  out.resize(n);
  return out;
}

}  // namespace kit
