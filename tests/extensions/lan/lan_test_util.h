// Helpers shared by the LAN settings and VLAN group tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/exports.h"


namespace lan_test {

using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;

constexpr std::uint32_t kLanFlag = 0x8001000A, kDhcpFlag = 0x80030002, kVlanFlag = 0x80930070;
inline std::uint32_t per_vlan_flag(int n) { return 0x80930020u + static_cast<unsigned>(n - 2); }

inline Write flag(std::uint32_t csid) { return int_write(csid, 1, 0); }
inline Write raw_int(std::uint32_t csid, int v) { return int_write(csid, v, 0); }
// The group name "VLAN-<n-1>" of instance n.
inline Write group_name(int n) { return text_write(0x934200u + static_cast<unsigned>(n - 1), "VLAN-" + std::to_string(n - 1)); }
inline Write bytes_write(std::uint32_t csid, const std::vector<std::uint8_t> &b, int code) {
  return {csid, static_cast<int>(b.size()), code, mgmt_test::hex({reinterpret_cast<const char *>(b.data()), b.size()})};
}

// A fixture on the shared store connection with an empty journal.
class LanDevice : public support::Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  std::vector<Write> written() const { return mgmt_test::as_writes(journal()); }
};

}  // namespace lan_test
