// The per-VAP patterns on a module whose selector holds a VAP outside 1 to 8,
// which the selector handlers never let happen: every pattern refuses it
// before it reaches the store.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "extensions/wifi/wifi_module.h"

namespace {

using namespace wifi;

constexpr kit::EnumRow kNames[] = {{"On", 1}};
constexpr Enum kName{kNames, std::nullopt};

TEST(VapPatterns, SelectorOutsideTheBlockIsRefused) {
  const struct {
    const char *name;
    std::function<int(const Module &, int, void *)> call;
  } patterns[] = {
      {"integer", [](const Module &m, int set, void *v) { return vap_int(m, set, v, item::kStaIsolation); }},
      {"text", [](const Module &m, int set, void *v) { return vap_text(m, set, v, item::kSsid, 33, false); }},
      {"enumeration", [](const Module &m, int set, void *v) { return vap_enum(m, set, v, item::k8021x, kName); }},
  };
  for (const auto &p : patterns) {
    SCOPED_TRACE(p.name);
    for (const Module &module : {kOne, kTwo}) {
      Module m = module;
      int vap = 0;
      m.selector = &vap;
      for (int bad : {0, 9, -1}) {
        SCOPED_TRACE(bad);
        vap = bad;
        char value[8];
        std::memset(value, 0x5a, sizeof value);
        EXPECT_EQ(p.call(m, 0, value), tr::kFail);
        EXPECT_EQ(value[0], 0x5a);
        std::strcpy(value, "On");
        EXPECT_EQ(p.call(m, 1, value), tr::kFail);
      }
      // Inside the block the same call goes on to the store.
      vap = 8;
      char value[8] = {};
      EXPECT_EQ(p.call(m, 0, value), tr::kOk);
    }
  }
}

}  // namespace
