// Starting a child from a large agent: one direct run and one shell line
// through the kit (posix_spawn) against a plain fork, exec and wait of the
// same program, in the same run. The argument is the agent's ballast in
// MB, every page of it touched, as a resident agent's memory is.
//
// Counters: kit_ms and fork_ms, the mean of each start; fork_over_kit,
// how many times longer a forked start takes.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/exec.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
constexpr int kExitNotRun = 127;
const std::vector<std::string> kDirect = {"true"};
const std::vector<std::string> kShellLine = {"/bin/sh", "-c", "true"};

using Clock = std::chrono::steady_clock;

// fork, execvp and waitpid: a start that copies the page tables of the process.
int fork_exec_wait(const std::vector<std::string> &argv) {
  std::vector<char *> args;
  for (const auto &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execvp(args[0], args.data());
    _exit(kExitNotRun);
  }
  int st = 0;
  if (waitpid(pid, &st, 0) < 0) return -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

double seconds_of(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

template <typename Kit>
void compare(benchmark::State &state, const std::vector<std::string> &argv, Kit kit_start) {
  // The agent's memory, every page written, so fork has pages to copy.
  std::vector<char> ballast(static_cast<std::size_t>(state.range(0)) * kMiB, 1);
  benchmark::DoNotOptimize(ballast.data());
  double kit_total = 0;
  double fork_total = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    int a = kit_start();
    const double kit = seconds_of(t0);
    t0 = Clock::now();
    int b = fork_exec_wait(argv);
    fork_total += seconds_of(t0);
    kit_total += kit;
    if (a != 0 || b != 0) {
      state.SkipWithError("the program did not run");
      return;
    }
    state.SetIterationTime(kit);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["kit_ms"] = kit_total / n * 1e3;
  state.counters["fork_ms"] = fork_total / n * 1e3;
  state.counters["fork_over_kit"] = kit_total > 0 ? fork_total / kit_total : 0;
}

void BM_DirectRun(benchmark::State &state) {
  compare(state, kDirect, [] { return kit::run(kDirect); });
}
BENCHMARK(BM_DirectRun)->Arg(16)->Arg(64)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShellLine(benchmark::State &state) {
  compare(state, kShellLine, [] { return kit::sh("true"); });
}
BENCHMARK(BM_ShellLine)->Arg(16)->Arg(64)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
