// Every parameter handler takes hostile values as a set on the sample device
// without crashing, without any ACS text reaching a shell, without touching
// a file outside the device root, without breaking a record file's lines,
// and answers the following get within the 4,096-byte limit.
//
// The handlers are split into shards of kPerShard, each its own test case,
// so CTest runs them in parallel and the sweep grows with the ABI file.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "sweep.h"

namespace {

using namespace abisweep;

constexpr std::size_t kPerShard = 40;

int shard_count() {
  static const int n = static_cast<int>((params().size() + kPerShard - 1) / kPerShard);
  return std::max(n, 1);
}

struct Probe {
  std::vector<int> path;
  std::string text;
  int number;
};
// Instance paths outside every table, with the smallest and largest values.
const std::vector<std::vector<int>> kEdgePaths = {{0, 0, 0, 0}, {17, 17, 17, 17}, {-1, -1, -1, -1}};

// Name, size and modification time of a folder's entries: what a stray
// write outside the device root would change.
using Listing = std::map<std::string, std::pair<long long, long long>>;
Listing list_dir(const std::string &dir, const std::string &skip_prefix) {
  Listing out;
  DIR *d = opendir(dir.c_str());
  if (!d) return out;
  while (dirent *e = readdir(d)) {
    std::string name = e->d_name;
    if (!skip_prefix.empty() && name.rfind(skip_prefix, 0) == 0) continue;
    struct stat st{};
    if (lstat((dir + "/" + name).c_str(), &st) != 0) continue;
    // A folder's own time changes with every entry made in it by others.
    long long mtime = S_ISDIR(st.st_mode) ? 0 : static_cast<long long>(st.st_mtime);
    out[name] = {S_ISDIR(st.st_mode) ? 0 : static_cast<long long>(st.st_size), mtime};
  }
  closedir(d);
  return out;
}

// /tmp is shared with every other test and program: only names that one of
// the hostile texts could make count there.
bool hostile_name(const std::string &n) {
  for (const char *w : {"marker", "passwd", "%", "\n", "\x01", "\xff", "AAAA"})
    if (n.find(w) != std::string::npos) return true;
  return !n.empty() && n[0] == '-';
}

class SetSweep : public Checks, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    support::Device::SetUp();
    if (HasFatalFailure()) return;
    load_sample_with_records();
    char cwd[4096];
    cwd_ = getcwd(cwd, sizeof cwd) ? cwd : ".";
  }

  Listing outside() const {
    Listing all;
    for (auto &[k, v] : list_dir("/", "")) all["/" + k] = v;
    for (auto &[k, v] : list_dir("/etc", "")) all["/etc/" + k] = v;
    for (auto &[k, v] : list_dir(cwd_, "")) all["./" + k] = v;
    for (auto &[k, v] : list_dir("/tmp", "tr069dev."))
      if (hostile_name(k)) all["/tmp/" + k] = v;
    return all;
  }

  // A diagnostics object starts its tool when its state is set to
  // "Requested": after each value of one of its settings, the test is
  // requested with a host that resolves, so the value reaches the tool.
  void request_diagnostics(const abifile::Export &e) {
    auto cut = e.name.rfind('_');
    if (cut == std::string::npos) return;
    std::string object = e.name.substr(0, cut);
    auto state = reinterpret_cast<tr_param_fn>(dlsym(RTLD_DEFAULT, (object + "_DiagnosticsState").c_str()));
    if (!state || e.name == object + "_DiagnosticsState") return;
    auto host = reinterpret_cast<tr_param_fn>(dlsym(RTLD_DEFAULT, (object + "_Host").c_str()));
    if (host && e.name != object + "_Host") set_text(host, "localhost", std::vector<int>(16, 1));
    set_text(state, "Requested", std::vector<int>(16, 1));
  }

  void set_all(const abifile::Export &e) {
    auto fn = handler(e);
    ASSERT_NE(fn, nullptr) << e.name;
    // Names what is running, should a call crash.
    std::fprintf(stderr, "set %s\n", e.name.c_str());
    const std::vector<int> one = {1, 1, 1, 1};
    if (e.type == "text") {
      for (const auto &t : kHostileTexts) {
        std::size_t before = calls().size();
        set_text(fn, t, std::vector<int>(16, 1));
        std::string what = "\"" + t.substr(0, 40) + "\"";
        after_set(e, fn, one, what);
        request_diagnostics(e);
        check_calls(e.name + " set to " + what, before);
      }
      for (const auto &p : kEdgePaths)
        for (const auto &t : {std::string(), kLong}) {
          std::vector<int> full(16, p[0]);
          set_text(fn, t, full);
          after_set(e, fn, p, t.empty() ? "the empty text at an edge path" : "a long text at an edge path");
        }
    } else {
      for (int v : kHostileInts) {
        if (!fits(e, v)) continue;
        set_int(fn, v, std::vector<int>(16, 1));
        after_set(e, fn, one, std::to_string(v));
      }
      for (const auto &p : kEdgePaths)
        for (int v : {0, INT_MAX}) {
          std::vector<int> full(16, p[0]);
          set_int(fn, v, full);
          after_set(e, fn, p, std::to_string(v) + " at an edge path");
        }
    }
  }

  // Background runs (the diagnostics' tools) record their calls on their
  // own time: wait until the record stays the same for a moment.
  void settle() const {
    std::size_t last = static_cast<std::size_t>(-1);
    for (int i = 0; i < 40; ++i) {
      std::size_t n = calls().size();
      if (n == last) return;
      last = n;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  std::string cwd_;
};

TEST_P(SetSweep, Shard) {
  auto all = params();
  std::size_t begin = static_cast<std::size_t>(GetParam()) * kPerShard;
  std::size_t end = std::min(all.size(), begin + kPerShard);
  Listing before = outside();
  init_tibrax();
  for (std::size_t i = begin; i < end; ++i) set_all(all[i]);
  fin_tibrax();
  settle();
  whole_args_ = 0;
  check_calls("a background run", 0);
  Listing after = outside();
  for (const auto &[name, st] : after) {
    auto it = before.find(name);
    if (it == before.end()) ADD_FAILURE() << "a file appeared outside the device root: " << name;
    else if (it->second != st) ADD_FAILURE() << "a file changed outside the device root: " << name;
  }
  RecordProperty("handlers", static_cast<int>(end - begin));
  RecordProperty("hostile_arguments", whole_args_);
}

INSTANTIATE_TEST_SUITE_P(Abi, SetSweep, ::testing::Range(0, shard_count()));

}  // namespace
