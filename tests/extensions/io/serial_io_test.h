// Helpers of the serial-port, virtual COM, data-logging, GNSS, power and
// Modbus gateway tests: the expected writes of a set, in journal order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/extensions/firewall/admin_services_test.h"
#include "tr069/exports.h"

namespace io_test {

using namespace admin_test;

constexpr std::uint32_t kSerial = 0x80420001, kLogging = 0x80420003, kGnss = 0x80B60001, kPower = 0x80018000;
constexpr std::uint32_t kNoFlag = 0;

inline Write raised(std::uint32_t flag) { return w0(flag, 1); }

// The writes of one set: the mark (0: none), the item's writes, the flags.
inline std::vector<Write> set_writes(std::uint32_t mark, int row, const std::vector<Write> &items,
                                     const std::vector<std::uint32_t> &flags) {
  std::vector<Write> w;
  if (mark) w.push_back(w0(mark, row));
  w.insert(w.end(), items.begin(), items.end());
  for (auto f : flags)
    if (f) w.push_back(raised(f));
  return w;
}

// A text written without its NUL; the journal shows no bytes as "-".
inline Write bare_text(std::uint32_t csid, const std::string &s) {
  return {csid, static_cast<int>(s.size()), 4, s.empty() ? "-" : mgmt_test::hex(s)};
}

// A list: its marks' first item and its row count.
struct List {
  std::uint32_t mark;
  int rows;
};
constexpr List kNoList{0, 0};
constexpr List kProfiles{0x202AA0, 64}, kProxies{0x2029E0, 64}, kRemotes{0x202920, 16}, kSlaves{0x2027E0, 64};

using IoDevice = AdminDevice;

}  // namespace io_test
