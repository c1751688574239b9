// Store round trips through libtibrax: one read and one write of a 4-byte
// item on a temporary database.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tibrax.h"

namespace {

constexpr unsigned kCsid = 0x00300005;

// A temporary store for one benchmark, removed afterwards.
class TempStore {
 public:
  // Points TIBRAX_DB into the new folder before the store is opened. Without a folder the open is
  // skipped and handle() stays -1, which both benchmarks test before they start timing.
  TempStore() {
    const char *tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/store-bench-XXXXXX";
    if (::mkdtemp(tmpl.data()) != nullptr) dir_ = tmpl;
    ::setenv("TIBRAX_DB", (dir_ + "/store.db").c_str(), 1);
    ::unsetenv("TIBRAX_JOURNAL");
    h_ = dir_.empty() ? -1 : open_tibrax(0, 0);
  }
  ~TempStore() {
    // The connection is closed before the folder that holds its database goes; the error_code form
    // of remove_all reports a failure without throwing from the destructor.
    if (h_ >= 0) close_tibrax(h_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  int handle() const { return h_; }

 private:
  std::string dir_;
  int h_ = -1;
};

void BM_StoreRead(benchmark::State &state) {
  TempStore store;
  const int32_t v = 1;
  // Stores the item before the timed loop, so the reads have a value to find; the set-up counts as
  // done only when the write returns 4, the item's size.
  if (store.handle() < 0 || write_tibrax(store.handle(), kCsid, &v, 4, 0) != 4) {
    state.SkipWithError("cannot set up the store");
    return;
  }
  int32_t out = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(read_tibrax(store.handle(), kCsid, &out, 4, 2));
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_StoreRead);

void BM_StoreWrite(benchmark::State &state) {
  TempStore store;
  if (store.handle() < 0) {
    state.SkipWithError("cannot open the store");
    return;
  }
  int32_t v = 0;
  for (auto _ : state) {
    // A new value on each pass, so no write repeats the one before it.
    ++v;
    benchmark::DoNotOptimize(write_tibrax(store.handle(), kCsid, &v, 4, 0));
  }
}
BENCHMARK(BM_StoreWrite);

}  // namespace

BENCHMARK_MAIN();
