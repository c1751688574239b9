// How the kit starts children: statuses when SIGCHLD is ignored, the
// descriptors a child starts with, and the runs that cannot start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "base/exec.h"
#include "base/fs.h"
#include "device.h"

extern char **environ;

namespace {

using support::Device;
using support::SignalIgnored;
using support::ToolCall;

// One command of each shape the kit starts, running the fake tool "ftp"
// with the argument "a b"; its output goes to /tmp/out, or comes back
// through the pipe.
struct Shape {
  const char *name;
  std::optional<std::string> (*run)();
  bool pipe;
};
const Shape kShapes[] = {
    {"direct run into a file",
     [] {
       kit::run({"ftp", "a b"}, {.stdout_path = "/tmp/out"});
       return std::optional<std::string>();
     },
     false},
    {"direct run appending",
     [] {
       kit::run({"ftp", "a b"}, {.stdout_path = "/tmp/out", .append = true});
       return std::optional<std::string>();
     },
     false},
    {"shell line",
     [] {
       kit::sh("ftp 'a b' > " + kit::qpath("/tmp/out"));
       return std::optional<std::string>();
     },
     false},
    {"background run",
     [] {
       kit::run({"ftp", "a b"}, {.stdout_path = "/tmp/out", .background = true});
       return std::optional<std::string>();
     },
     false},
    {"pipe", [] { return kit::piped("ftp 'a b'", 4096); }, true},
};

// The fake's last step: a mark that it has ended (for background runs).
constexpr const char *kDone = ": > \"$TR069_DEVICE_ROOT/tmp/done\"\n";

// No signal ignored around a call.
constexpr int kNoSignal = 0;

class Exec : public Device {
 protected:
  // Runs the shape's command, with the signal ignored around the call
  // when one is named; what the tool wrote (the pipe's text, or the
  // output file).
  std::string through(const Shape &s, int ignore = kNoSignal) {
    std::remove(path("/tmp/out").c_str());
    std::remove(path("/tmp/done").c_str());
    std::optional<std::string> piped;
    {
      std::optional<SignalIgnored> ignored;
      if (ignore != kNoSignal) ignored.emplace(ignore);
      piped = s.run();
    }
    for (int i = 0; i < 200 && !exists("/tmp/done"); ++i) usleep(20000);
    EXPECT_TRUE(exists("/tmp/done")) << "the tool did not end";
    return piped ? *piped : read_file("/tmp/out");
  }
};

TEST_F(Exec, EachShapeAnswersTheSameWithSigchldIgnored) {
  fake_output("ftp", "", 3);
  fake_script("ftp", std::string("echo \"answer $*\"\n") + kDone);
  for (const auto &s : kShapes) {
    SCOPED_TRACE(s.name);
    clear_calls();
    EXPECT_EQ(through(s), "answer a b\n");
    const auto by_default = calls();
    EXPECT_EQ(by_default, (std::vector<ToolCall>{{"ftp", {"a b"}}}));
    clear_calls();
    EXPECT_EQ(through(s, SIGCHLD), "answer a b\n");
    EXPECT_EQ(calls(), by_default);
  }
}

TEST_F(Exec, StatusIsUnknownOnlyWhenSigchldIsIgnored) {
  fake_output("ip", "", 3);
  struct {
    const char *what;
    int (*run)();
    int status;
  } cases[] = {
      {"direct run", [] { return kit::run({"ip", "a"}); }, 3},
      {"direct run into a file", [] { return kit::run({"ip", "a"}, {.stdout_path = "/tmp/ip"}); }, 3},
      {"shell line", [] { return kit::sh("exit 4"); }, 4},
      {"background run", [] { return kit::run({"ip", "a"}, {.stdout_path = "", .background = true}); }, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.run(), c.status);
    SignalIgnored ignored(SIGCHLD);
    EXPECT_EQ(c.run(), kit::kStatusUnknown);
  }
  // The disposition comes back with the guard's end.
  EXPECT_EQ(kit::run({"ip", "a"}), 3);
}

TEST_F(Exec, ChildrenStartWithStandardDescriptorsOnly) {
  // A descriptor of the agent's, open across exec, that no child may see.
  int extra = open("/dev/null", O_RDONLY);
  ASSERT_GE(extra, 0);
  constexpr int kHeld = 57;
  ASSERT_EQ(dup2(extra, kHeld), kHeld);
  // ls shows its own directory handle as 3; the tool's output is its
  // standard output.
  fake_script("ftp", std::string("fd1=$(readlink /proc/$$/fd/1)\nls /proc/self/fd\necho \"1 -> $fd1\"\n") + kDone);
  for (const auto &s : kShapes) {
    SCOPED_TRACE(s.name);
    const std::string seen = through(s);
    const std::string fds = seen.substr(0, seen.find("1 -> "));
    EXPECT_EQ(fds, "0\n1\n2\n3\n") << seen;
    // Standard output is the output file, or the pipe.
    const std::string out = seen.substr(fds.size());
    if (s.pipe) EXPECT_EQ(out.rfind("1 -> pipe:", 0), 0u) << out;
    else EXPECT_EQ(out, "1 -> " + path("/tmp/out") + "\n");
  }
  close(kHeld);
  close(extra);
}

TEST_F(Exec, ChildrenStartWithSigpipeAtItsDefault) {
  // SIGPIPE's bit in the ignored set of /proc/PID/status.
  fake_script("ftp", std::string("ign=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)\n"
                                 "echo \"SIGPIPE ignored: $(( (0x$ign >> 12) & 1 ))\"\n") +
                         kDone);
  for (const auto &s : kShapes) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(through(s, SIGPIPE), "SIGPIPE ignored: 0\n");
  }
}

TEST_F(Exec, RunsThatCannotStartAre127) {
  write_file("/tmp/not-executable", "exit 0\n");
  const std::string not_executable = path("/tmp/not-executable");
  struct {
    const char *what;
    std::vector<std::string> argv;
    const char *out;
  } cases[] = {
      {"no such program", {"no-such-tool-here"}, ""},
      {"not executable", {not_executable}, ""},
      {"output file in a missing folder", {"ip", "a"}, "/no/such/dir/out"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kit::run(c.argv, {.stdout_path = c.out}), 127);
  }
  EXPECT_TRUE(calls().empty());
}

// Whether posix_spawn reports a failed exec as an error here; an emulator
// that runs the spawn as a plain fork lets the child exit 127 instead.
bool spawn_reports_exec_errors() {
  pid_t pid = 0;
  char name[] = "no-such-tool-here";
  char *args[] = {name, nullptr};
  if (posix_spawnp(&pid, name, nullptr, nullptr, args, environ) != 0) return true;
  waitpid(pid, nullptr, 0);
  return false;
}

TEST_F(Exec, AToolWithoutInterpreterLineRunsThroughTheShell) {
  if (!spawn_reports_exec_errors()) GTEST_SKIP() << "posix_spawn reports no exec errors here (emulator)";
  write_file("/fakes/bin/plain", "printf '%s|' \"$0\" \"$@\" > \"$TR069_DEVICE_ROOT/tmp/plain\"\nexit 6\n");
  ASSERT_EQ(chmod(path("/fakes/bin/plain").c_str(), 0755), 0);
  EXPECT_EQ(kit::run({"plain", "a b", "$(id)"}), 6);
  EXPECT_EQ(read_file("/tmp/plain"), path("/fakes/bin/plain") + "|a b|$(id)|");
}

}  // namespace
