// Helpers shared by the firewall rule-list tests: expected store writes and
// a fixture on the shared store connection with an empty journal.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/exports.h"

namespace filter_test {

using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;

inline Write raw(std::uint32_t csid, int v) { return int_write(csid, v, 0); }
inline Write flag(std::uint32_t csid, int code = 0) { return int_write(csid, 1, code); }
inline Write empty_text(std::uint32_t csid) { return text_write(csid, ""); }
inline Write ipv4_write(std::uint32_t csid, std::vector<std::uint8_t> b) {
  return {csid, 4, 0, mgmt_test::hex({reinterpret_cast<const char *>(b.data()), b.size()})};
}
inline Write mac_write(std::uint32_t csid, std::vector<std::uint8_t> b) {
  return {csid, 6, 0x80, mgmt_test::hex({reinterpret_cast<const char *>(b.data()), b.size()})};
}
inline std::uint32_t row(std::uint32_t base, int i) { return base + static_cast<unsigned>(i - 1); }

class FilterDevice : public support::Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  std::vector<Write> written() const { return mgmt_test::as_writes(journal()); }
  // The writes of one set, starting from an empty journal.
  std::vector<Write> writes_of_set(tr_param_fn fn, const std::string &text, int rule) const {
    clear_journal();
    EXPECT_EQ(set_text(fn, text, {rule}), 0) << text;
    return written();
  }
  std::vector<Write> writes_of_int(tr_param_fn fn, int value, std::vector<int> path) const {
    clear_journal();
    EXPECT_EQ(set_int(fn, value, path), 0) << value;
    return written();
  }
};

}  // namespace filter_test
