// The fixture of the VPN tunnel tests: the shared store connection with an
// empty journal, and the writes and reads of one call.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/exports.h"

namespace tunnel_test {

using mgmt_test::as_writes;
using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;

// Integers and flags are written with code 0.
inline Write raw(std::uint32_t csid, int v) { return int_write(csid, v, 0); }
inline Write flag(std::uint32_t csid) { return raw(csid, 1); }
inline Write ip_write(std::uint32_t csid, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  const char bytes[] = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)};
  return {csid, 4, 0, mgmt_test::hex({bytes, 4})};
}

struct Read {
  std::uint32_t csid;
  int len, code;
  bool operator==(const Read &) const = default;
};
inline std::ostream &operator<<(std::ostream &o, const Read &r) {
  return o << "{0x" << std::hex << r.csid << std::dec << " " << r.len << " " << r.code << "}";
}

class Tunnels : public support::Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  void TearDown() override {
    fin_tibrax();
    Device::TearDown();
  }

 public:
  // The writes of one set, which must return rc.
  std::vector<Write> set_i(tr_param_fn fn, int v, std::vector<int> path = {}, int rc = 0) {
    clear_journal();
    EXPECT_EQ(set_int(fn, v, std::move(path)), rc);
    return as_writes(journal());
  }
  std::vector<Write> set_t(tr_param_fn fn, std::string_view v, std::vector<int> path = {}, int rc = 0) {
    clear_journal();
    EXPECT_EQ(set_text(fn, v, std::move(path)), rc);
    return as_writes(journal());
  }
  // The reads of one get.
  std::vector<Read> reads_of(tr_param_fn fn, std::vector<int> path = {}) {
    clear_journal();
    get(fn, std::move(path));
    std::vector<Read> r;
    for (const auto &op : journal())
      if (op.op == "read") r.push_back({op.csid, op.len, op.code});
    return r;
  }
  // A refused call: -1, nothing read or written, the value untouched.
  void expect_refused(tr_param_fn fn, std::vector<int> path, bool text) {
    clear_journal();
    auto a = get(fn, path);
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
    if (text)
      EXPECT_EQ(set_text(fn, "refused", path), -1);
    else
      EXPECT_EQ(set_int(fn, 9, path), -1);
    EXPECT_TRUE(journal().empty());
  }
  int int_of(tr_param_fn fn, std::vector<int> path = {}) { return get(fn, std::move(path)).value; }
  std::string text_of(tr_param_fn fn, std::vector<int> path = {}) { return get(fn, std::move(path)).text; }
};

}  // namespace tunnel_test
