// Instance registry round trips on the default registry file: an instance
// list, an add and a delete through the object handlers (each reads the
// whole file; add and delete rewrite it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tr069/tr069.h"
#include "tr069/exports.h"

namespace {

// A device root with an empty agent folder; the library reads the root once,
// so one folder serves every benchmark of the run.
class DeviceRoot {
 public:
  DeviceRoot() {
    const char *tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/registry-bench-XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr) return;
    dir_ = tmpl;
    std::error_code ec;
    std::filesystem::create_directories(dir_ + "/etc/Tessarine/conf", ec);
    ok_ = !ec;
    ::setenv("TR069_DEVICE_ROOT", dir_.c_str(), 1);
  }
  ~DeviceRoot() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  // Starts again from the default registry.
  bool reset() {
    std::error_code ec;
    std::filesystem::remove(dir_ + "/etc/Tessarine/conf/multi.conf", ec);
    unsigned list[9];
    int path[4] = {1, 1, 1, 1};
    return ok_ && get_forwarding_instance(list, path) == 0;
  }

 private:
  std::string dir_;
  bool ok_ = false;
};

DeviceRoot &root() {
  static DeviceRoot r;
  return r;
}

int path1[4] = {1, 1, 1, 1};

void BM_RegistryList(benchmark::State &state) {
  if (!root().reset()) return state.SkipWithError("cannot create the registry");
  unsigned list[9];
  for (auto _ : state) {
    benchmark::DoNotOptimize(get_forwarding_instance(list, path1));
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_RegistryList);

// Add instance 2 of "O"; the delete that makes room again is not timed.
void BM_RegistryAdd(benchmark::State &state) {
  if (!root().reset()) return state.SkipWithError("cannot create the registry");
  int n = 0;
  for (auto _ : state) {
    if (dev_obj_forward(0, &n, path1) != 0) return state.SkipWithError("add failed");
    state.PauseTiming();
    int del_path[4] = {n, 1, 1, 1};
    dev_obj_forward(1, &n, del_path);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RegistryAdd);

// Delete instance 2 of "O"; the add that brings it back is not timed.
void BM_RegistryDelete(benchmark::State &state) {
  if (!root().reset()) return state.SkipWithError("cannot create the registry");
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    dev_obj_forward(0, &n, path1);
    int del_path[4] = {n, 1, 1, 1};
    state.ResumeTiming();
    if (dev_obj_forward(1, &n, del_path) != 0) return state.SkipWithError("delete failed");
  }
}
BENCHMARK(BM_RegistryDelete);

}  // namespace

// The hosting agent provides periodic-inform control to the library.
extern "C" void set_g_period_enable(int) {}
extern "C" void set_g_period_iv(int) {}

BENCHMARK_MAIN();
