// The fixture of the vendor system-tool tests: the device with the library's
// shared store connection open, and the store writes read back from the
// journal.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/exports.h"
#include "tr069/tr069.h"

namespace tools_test {

using mgmt_test::hex;
using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;
using support::ToolCall;

// A 4-byte integer written with code 0.
inline Write raw(std::uint32_t csid, int v) { return int_write(csid, v, 0); }

class ToolsDevice : public support::Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
    clear_calls();
  }
  void TearDown() override {
    fin_tibrax();
    Device::TearDown();
  }

 public:
  std::vector<Write> written() const { return mgmt_test::as_writes(journal()); }
  // Nothing read or written since the journal was cleared.
  bool untouched_store() const {
    for (const auto &op : journal())
      if (op.op == "read" || op.op == "write") return false;
    return true;
  }
};

}  // namespace tools_test
