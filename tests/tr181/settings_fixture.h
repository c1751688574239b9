// The TR-181 settings tests: a fresh device with the shared connection open.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/tr069.h"
#include "tr069/exports.h"


namespace tr181_test {

using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;

// Four address bytes as one write.
inline Write ipv4_write(std::uint32_t csid, std::vector<unsigned char> b, int code) {
  return {csid, 4, code, mgmt_test::hex(std::string(b.begin(), b.end()))};
}

class Tr181Settings : public support::Device {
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
  std::vector<Write> store_writes() const { return mgmt_test::as_writes(journal()); }
  // Every journal line used the shared connection.
  void expect_shared_only() const {
    for (const auto &op : journal()) EXPECT_EQ(op.handle, tibrax_fd) << op.op << " 0x" << std::hex << op.csid;
  }
};

}  // namespace tr181_test
