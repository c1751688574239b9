// The fixture of the cellular tests: the device with the library's shared
// store connection open, and the store calls read back from the journal.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/exports.h"
#include "tr069/tr069.h"

namespace support {
inline void PrintTo(const ToolCall &c, std::ostream *o) {
  *o << c.tool;
  for (const auto &a : c.args) *o << " [" << a << "]";
}
}  // namespace support

namespace cell_test {

using support::ToolCall;
using Calls = std::vector<ToolCall>;

using mgmt_test::as_writes;
using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;

inline Write w0(std::uint32_t csid, int v) { return int_write(csid, v, 0); }
inline Write w1(std::uint32_t csid, int v) { return int_write(csid, v, 1); }

// One store read: item, length, value type code.
struct Read {
  std::uint32_t csid;
  int len;
  int code;
  bool operator==(const Read &) const = default;
};
inline std::ostream &operator<<(std::ostream &o, const Read &r) {
  return o << "{0x" << std::hex << r.csid << std::dec << " " << r.len << " " << r.code << "}";
}

class CellDevice : public support::Device {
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
  // A new, empty store on the shared connection.
  void fresh() {
    fin_tibrax();
    setenv("TIBRAX_DB", (root + "/var/tibrax/case" + std::to_string(++stores_) + ".db").c_str(), 1);
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
    clear_calls();
  }
  std::vector<Write> written() const { return as_writes(journal()); }
  std::vector<Read> reads() const {
    std::vector<Read> r;
    for (const auto &op : journal())
      if (op.op == "read") r.push_back({op.csid, op.len, op.code});
    return r;
  }
  // The calls of a tool that runs in the background, once n are recorded.
  std::vector<support::ToolCall> await_calls(const std::string &tool, std::size_t n = 1) const {
    for (int i = 0; i < 400 && calls_of(tool).size() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return calls_of(tool);
  }

 private:
  int stores_ = 0;
};

}  // namespace cell_test
