// Helpers shared by the event and I/O rule tests: expected store writes and
// a fixture on the shared store connection with an empty journal.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/exports.h"

namespace io_test {

using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;

inline constexpr std::uint32_t kApply = 0x803B0001;
inline Write raw(std::uint32_t csid, int v) { return int_write(csid, v, 0); }
inline Write apply() { return raw(kApply, 1); }

class EventDevice : public support::Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  std::vector<Write> written() const { return mgmt_test::as_writes(journal()); }
  std::vector<Write> writes_of_text(tr_param_fn fn, const std::string &text, int row) const {
    clear_journal();
    EXPECT_EQ(set_text(fn, text, {row}), 0) << text;
    return written();
  }
  std::vector<Write> writes_of_int(tr_param_fn fn, int value, int row) const {
    clear_journal();
    EXPECT_EQ(set_int(fn, value, {row}), 0) << value;
    return written();
  }
};

}  // namespace io_test
