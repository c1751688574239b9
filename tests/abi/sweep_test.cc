// Every parameter handler answers a get without crashing and without
// writing past its value: 4,096 bytes for texts, the integer's size else.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "abi.h"
#include "device.h"
#include "tr069/exports.h"

namespace {

// Both tests below run the same sweep, so a handler has to keep its bounds whether the store is
// empty or filled.
class Sweep : public support::Device {
 protected:
  // Finds each handler by its exported name in the running process and calls it once as a get,
  // with 0 as the first argument.
  void sweep() {
    init_tibrax();
    int count = 0;
    for (const auto &e : abifile::exports()) {
      if (e.kind != "param") continue;
      auto fn = reinterpret_cast<tr_param_fn>(dlsym(RTLD_DEFAULT, e.name.c_str()));
      ASSERT_NE(fn, nullptr) << e.name;
      std::size_t size = e.type == "text" ? 4096 : e.type == "u16" ? 2 : 4;
      // The 64 spare bytes let a small overrun show up as a changed sentinel. A u16 handler that
      // stored four bytes would be reported at byte 2.
      std::vector<unsigned char> buf(4096 + 64, support::kSentinel);
      std::vector<int> path(16, 1);
      fn(0, buf.data(), path.data());
      for (std::size_t i = size; i < buf.size(); ++i) {
        if (buf[i] != support::kSentinel) {
          ADD_FAILURE() << e.name << " wrote byte " << i << " of a " << e.type << " value";
          break;
        }
      }
      // An untouched first byte means the handler wrote no text, so no terminator is expected.
      if (e.type == "text" && buf[0] != support::kSentinel) {
        EXPECT_NE(std::memchr(buf.data(), 0, 4096), nullptr) << e.name << " left its text unterminated";
      }
      ++count;
    }
    fin_tibrax();
    RecordProperty("handlers", count);
  }
};

TEST_F(Sweep, EmptyDevice) { sweep(); }

TEST_F(Sweep, SampleDevice) {
  if (!std::ifstream(EXAMPLES_DIR "/store.seed").good()) GTEST_SKIP() << "no sample device";
  load_sample_device();
  sweep();
}

}  // namespace
