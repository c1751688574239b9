// The demo: a short scripted session on a fresh copy of the sample device.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host.h"

// Parses the demo script into requests, builds a throwaway device in the temp folder, points
// environment variables at it, seeds the store through a child process and hands the requests to
// run(). Parsing comes first, so a bad script leaves nothing on disk. The variables must be set
// before the child starts, since spawn_wait passes on the environment of this process. After a
// successful run the two log files are printed while the folder still exists; TempDir deletes it
// when run_demo returns.
extern char **environ;

namespace host {

namespace {

namespace fs = std::filesystem;

// Runs argv with the current environment and waits; its exit status, or -1.
int spawn_wait(const std::vector<std::string> &argv) {
  std::vector<char *> args;
  for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  // Lines still buffered here would otherwise appear after the output of the child, which writes
  // to the same stdout.
  std::fflush(stdout);
  pid_t pid;
  // posix_spawn does not search PATH, so args[0] has to be a path to the program.
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit status and gives -1, which no real status (0 to 255) can
  // equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void print_file(const std::string &title, const fs::path &p) {
  std::ifstream in(p);
  std::string line;
  // The title waits for the first line, so a missing file and an empty one both print "none".
  bool any = false;
  while (std::getline(in, line)) {
    if (!any) std::printf("demo: %s:\n", title.c_str());
    any = true;
    std::printf("  %s\n", line.c_str());
  }
  if (!any) std::printf("demo: %s: none\n", title.c_str());
}

// Removes the session's folder on every way out.
struct TempDir {
  fs::path path;
  ~TempDir() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

}  // namespace

int run_demo(const Settings &s, const Abi &abi) {
  const std::string examples = EXAMPLES_DIR;
  const std::string script = examples + "/demo.script";
  const std::string tibrax = TOOLS_DIR "/tibrax";

  // The requests first: a bad line stops the demo before anything runs.
  // Names the library does not export yet are left out.
  std::ifstream in(script);
  if (!in) {
    std::fprintf(stderr, "tr069-host: %s cannot be read\n", script.c_str());
    return kExitFailure;
  }
  std::vector<Request> requests;
  int skipped = 0, lineno = 0;
  std::string line, err;
  while (std::getline(in, line)) {
    ++lineno;
    std::vector<std::string> words;
    if (!split_line(line, words, err)) {
      std::fprintf(stderr, "tr069-host: %s:%d: %s\n", script.c_str(), lineno, err.c_str());
      return kExitUsage;
    }
    if (words.empty()) continue;
    Request r;
    const Parsed p = parse_request(words, abi, examples, r, err);
    // A name missing from the ABI file is counted and passed over; any other error ends the demo
    // at once.
    if (p == Parsed::not_exported) {
      ++skipped;
      continue;
    }
    if (p == Parsed::error) {
      std::fprintf(stderr, "tr069-host: %s:%d: %s: %s\n", script.c_str(), lineno, r.echo.c_str(), err.c_str());
      return kExitUsage;
    }
    requests.push_back(std::move(r));
  }

  if (access(tibrax.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "tr069-host: the store tool %s is missing: build the targets tibrax_tool, wrtibrax and tibraxuds\n",
                 tibrax.c_str());
    return kExitFailure;
  }

  // A fresh device: the sample files, a store seeded from the sample seed,
  // the fake router tools first on PATH.
  std::string tmpl = (fs::temp_directory_path() / "tr069-demo.XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, so afterwards tmpl holds the real folder name.
  if (mkdtemp(tmpl.data()) == nullptr) {
    std::perror("tr069-host: mkdtemp");
    return kExitFailure;
  }
  TempDir dir{tmpl};
  const fs::path root = dir.path / "device";
  std::error_code ec;
  fs::create_directory(root, ec);
  // Each step runs only while ec is clear, so the message below reports the first failure.
  // Symbolic links are copied as links, not followed.
  if (!ec) fs::copy(examples + "/device", root, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (!ec) fs::create_directories(root / "var/tibrax", ec);
  if (ec) {
    std::fprintf(stderr, "tr069-host: cannot prepare the device root %s: %s\n", root.c_str(), ec.message().c_str());
    return kExitFailure;
  }
  const char *old_path = std::getenv("PATH");
  const std::string path = examples + "/fake-tools:" TOOLS_DIR ":" + (old_path ? old_path : "/usr/bin:/bin");
  setenv("TR069_DEVICE_ROOT", root.c_str(), 1);
  setenv("TIBRAX_DB", (root / "var/tibrax/store.db").c_str(), 1);
  setenv("LOGGER_FILE", (dir.path / "library.log").c_str(), 1);
  setenv("FAKE_TOOLS_LOG", (dir.path / "tool-calls.log").c_str(), 1);
  setenv("PATH", path.c_str(), 1);
  // Values inherited from the caller's shell must not reach the session.
  unsetenv("TIBRAX_JOURNAL");
  unsetenv("MORLIX_FLASH");
  unsetenv("MORLIX_IMAGE");

  const std::string seed = examples + "/store.seed";
  if (spawn_wait({tibrax, "load", seed}) != 0) {
    std::fprintf(stderr, "tr069-host: loading %s into the store failed\n", seed.c_str());
    return kExitFailure;
  }
  std::printf("demo: device root %s, a copy of %s/device\n", root.c_str(), examples.c_str());
  std::printf("demo: store loaded from %s\n", seed.c_str());

  const int rc = run(s, requests);
  // A failed run returns its own status without the summary or the logs, and the folder is still
  // removed.
  if (rc != kExitOk) return rc;
  std::printf("demo: %zu requests run, %d left out (not exported yet)\n", requests.size(), skipped);
  print_file("router tools called (fakes)", dir.path / "tool-calls.log");
  print_file("library log", dir.path / "library.log");
  return kExitOk;
}

}  // namespace host
