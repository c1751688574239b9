#include "base/exec.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "base/fs.h"

extern char **environ;

namespace kit {

namespace {

// The shell's status for a program that cannot be run.
constexpr int kCannotRun = 127;
constexpr int kFirstOtherFd = STDERR_FILENO + 1;
constexpr mode_t kOutputMode = 0644;
constexpr const char *kShell = "/bin/sh";
// The descriptor limit when the system names none.
constexpr int kDescriptorsAssumed = 1024;
// PATH when the environment has none, as execvp takes it.
constexpr const char *kDefaultPath = "/bin:/usr/bin";

int output_flags(bool append) { return O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC); }

// The NULL-terminated vector that exec takes.
std::vector<char *> exec_args(const std::vector<std::string> &argv) {
  std::vector<char *> args;
  args.reserve(argv.size() + 1);
  for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

int wait_for(pid_t pid) {
  int st = 0;
  while (waitpid(pid, &st, 0) < 0) {
    if (errno == ECHILD) return kStatusUnknown;
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// What a child of posix_spawn starts with: its standard output as asked,
// no descriptor above standard error, SIGPIPE at its default.
class Spawn {
 public:
  Spawn() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attr_);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    ok_ = posix_spawnattr_setsigdefault(&attr_, &defaults) == 0 &&
          posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGDEF) == 0;
  }
  ~Spawn() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
  }
  Spawn(const Spawn &) = delete;
  Spawn &operator=(const Spawn &) = delete;

  void output_file(const std::string &file, bool append) {
    ok_ = ok_ && posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, file.c_str(), output_flags(append),
                                                  kOutputMode) == 0;
  }
  void output_fd(int fd) { ok_ = ok_ && posix_spawn_file_actions_adddup2(&actions_, fd, STDOUT_FILENO) == 0; }

  // Starts argv; 0 with the child's pid, or the error number when no
  // child was started.
  int start(pid_t *pid, const char *file, const std::vector<std::string> &argv) {
    if (!closed_ && ok_) {
      ok_ = posix_spawn_file_actions_addclosefrom_np(&actions_, kFirstOtherFd) == 0;
      closed_ = true;
    }
    if (!ok_) return ENOMEM;
    std::fflush(nullptr);
    auto args = exec_args(argv);
    return posix_spawnp(pid, file, &actions_, &attr_, args.data(), environ);
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
  bool ok_ = false;
  bool closed_ = false;
};

// The file that execvp runs for name: name itself when it holds a '/',
// else the first executable regular file of that name in a PATH folder
// (an empty folder is the current one).
std::string on_path(const std::string &name) {
  if (name.find('/') != std::string::npos) return name;
  const char *env = std::getenv("PATH");
  std::string_view dirs = env ? env : kDefaultPath;
  for (;;) {
    auto colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    std::string file = dir.empty() ? name : std::string(dir) + "/" + name;
    struct stat st;
    if (access(file.c_str(), X_OK) == 0 && stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return file;
    if (colon == std::string_view::npos) return name;
    dirs.remove_prefix(colon + 1);
  }
}

// No child at all: the resources ran out; else the program or its output
// file could not be opened, which a shell reports as 127.
int not_started(int err) { return err == EAGAIN || err == ENOMEM ? -1 : kCannotRun; }

// Starts argv[0] from PATH; a file without "#!" is run by /bin/sh with
// the file and the arguments, as execvp does.
int start(Spawn &spawn, pid_t *pid, const std::vector<std::string> &argv) {
  int err = spawn.start(pid, argv[0].c_str(), argv);
  if (err != ENOEXEC) return err;
  std::vector<std::string> script{kShell, on_path(argv[0])};
  script.insert(script.end(), argv.begin() + 1, argv.end());
  return spawn.start(pid, kShell, script);
}

int run_waited(const std::vector<std::string> &argv, const std::string &out, bool append) {
  Spawn spawn;
  if (!out.empty()) spawn.output_file(out, append);
  pid_t pid = 0;
  int err = start(spawn, &pid, argv);
  return err == 0 ? wait_for(pid) : not_started(err);
}

// Closes every descriptor above standard error, in a forked child.
void close_others(int limit) {
  if (close_range(kFirstOtherFd, ~0U, 0) == 0) return;
  for (int fd = kFirstOtherFd; fd < limit; ++fd) close(fd);
}

int descriptor_limit() {
  long n = sysconf(_SC_OPEN_MAX);
  return n > 0 && n <= INT_MAX ? static_cast<int>(n) : kDescriptorsAssumed;
}

// A background child forks once more, so that nothing is left to reap,
// and leaves the agent's session.
int run_background(const std::vector<std::string> &argv, const std::string &out, bool append) {
  auto args = exec_args(argv);
  const int limit = descriptor_limit();
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    pid_t grand = fork();
    if (grand < 0) _exit(kCannotRun);
    if (grand > 0) _exit(0);
    setsid();
    if (!out.empty()) {
      int fd = open(out.c_str(), output_flags(append), kOutputMode);
      if (fd < 0) _exit(kCannotRun);
      dup2(fd, STDOUT_FILENO);
      if (fd != STDOUT_FILENO) close(fd);
    }
    close_others(limit);
    signal(SIGPIPE, SIG_DFL);
    execvp(args[0], args.data());
    _exit(kCannotRun);
  }
  int st = wait_for(pid);
  return st == 0 || st == kStatusUnknown ? st : -1;
}

}  // namespace

int sh(const std::string &line) { return run_waited({kShell, "-c", line}, {}, false); }

int shf(const char *fmt, ...) {
  char buf[4096];
  va_list ap;
  va_start(ap, fmt);
  int n = vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n < 0 || n >= static_cast<int>(sizeof buf)) return -1;
  return sh(buf);
}

int run(const std::vector<std::string> &argv, const RunOptions &opt) {
  if (argv.empty()) return -1;
  std::string out = opt.stdout_path.empty() ? std::string() : path(opt.stdout_path);
  return opt.background ? run_background(argv, out, opt.append) : run_waited(argv, out, opt.append);
}

std::string joined(const std::vector<std::string> &argv) {
  std::string s;
  for (const auto &a : argv) {
    if (!s.empty()) s += ' ';
    s += a;
  }
  return s;
}

std::optional<std::string> piped(const std::string &line, std::size_t limit) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  Spawn spawn;
  spawn.output_fd(ends[1]);
  pid_t pid = 0;
  int err = spawn.start(&pid, kShell, {"sh", "-c", line});
  close(ends[1]);
  std::FILE *p = err == 0 ? fdopen(ends[0], "r") : nullptr;
  if (!p) {
    close(ends[0]);
    if (err == 0) wait_for(pid);
    return std::nullopt;
  }
  std::string out(limit, '\0');
  std::size_t n = std::fread(out.data(), 1, limit, p);
  // Drain the rest, so the command never dies of a closed pipe.
  char sink[256];
  while (std::fread(sink, 1, sizeof sink, p) > 0) {
  }
  std::fclose(p);
  wait_for(pid);
  out.resize(n);
  return out;
}

}  // namespace kit
