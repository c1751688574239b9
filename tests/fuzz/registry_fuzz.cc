// The instance registry file (multi.conf): every instance list and an add
// and delete of one table read a fuzzed file. A list writes at most its
// table's capacity of numbers, each within the table.
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../abi/abi.h"
#include "fuzz_device.h"
#include "tr069/exports.h"

namespace {

using list_fn = int (*)(unsigned *list, int *path);
using object_fn = int (*)(int op, int *instance, int *path);
std::vector<list_fn> lists;
std::vector<object_fn> objects;

constexpr const char *kRegistry = "/etc/Tessarine/conf/multi.conf";
constexpr unsigned kMaxInstance = 32;  // the largest table's capacity
constexpr unsigned kSentinel = 0xA5A5A5A5u;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzdev::setup();
  init_tibrax();
  for (const auto &e : abifile::exports()) {
    void *p = dlsym(RTLD_DEFAULT, e.name.c_str());
    if (!p) continue;
    if (e.kind == "list") lists.push_back(reinterpret_cast<list_fn>(p));
    if (e.kind == "object") objects.push_back(reinterpret_cast<object_fn>(p));
  }
  if (lists.empty() || objects.empty()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  int path[16] = {1, 1, 1, 1};
  fuzzdev::write(kRegistry, data + 1, size - 1);
  int instance = 0;
  auto obj = objects[data[0] % objects.size()];
  if (obj(0, &instance, path) >= 0 && instance > 0) {
    int p[16] = {instance, instance, instance, instance};
    obj(1, &instance, p);
  }
  fuzzdev::write(kRegistry, data + 1, size - 1);
  for (auto fn : lists) {
    std::vector<unsigned> out(kMaxInstance + 16, kSentinel);
    fn(out.data(), path);
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (out[i] == kSentinel) continue;
      if (i >= kMaxInstance || out[i] < 1 || out[i] > kMaxInstance) std::abort();
    }
  }
  return 0;
}
