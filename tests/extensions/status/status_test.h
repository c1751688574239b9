// The status-table tests: a fixture on the shared connection with the row
// counters at chosen values, and helpers for row getters and separators.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/exports.h"
#include "tr069/tr069.h"

namespace status_test {

class Status : public support::Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    ASSERT_EQ(init_tibrax(), 0);
    lantotal = 0;
    totalwan = 2;
    check3g = 2;
    std::strcpy(fun_tag, "@acs@");
    std::strcpy(fun_v_tag, "@c$");
    std::strcpy(fun_id_tag, "@C$");
    clear_journal();
  }
  void TearDown() override {
    fin_tibrax();
    Device::TearDown();
  }

 public:
  static constexpr unsigned kMultiWan = 0x30000c;
  void multi_wan(int flag) const { seed_int(kMultiWan, flag); }

  // A row getter's cell from a buffer that starts as "untouched".
  template <typename... Args>
  static std::string cell(int (*getter)(char *, Args...), Args... args) {
    char buf[1100];
    std::memset(buf, 0, sizeof buf);
    std::strcpy(buf, "untouched");
    EXPECT_EQ(getter(buf, args...), 0);
    return buf;
  }
  // The text of a get; "untouched" when the handler wrote nothing.
  std::string text(tr_param_fn fn, std::vector<int> path = {1}) const {
    const auto a = get(fn, path);
    EXPECT_EQ(a.rc, 0);
    EXPECT_FALSE(a.overrun);
    return a.untouched ? "untouched" : a.text;
  }
  // A set of any text is refused and nothing is stored.
  void expect_refused_set(tr_param_fn fn, std::vector<int> path = {1}) const {
    clear_journal();
    EXPECT_EQ(set_text(fn, "x", path), -1);
    EXPECT_TRUE(writes().empty());
  }
  // A get refused with -1 and the value untouched.
  void expect_refused_get(tr_param_fn fn, std::vector<int> path) const {
    const auto a = get(fn, path);
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
  }
};

}  // namespace status_test
