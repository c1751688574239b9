// The WiFi module tests: handlers found by name, the name sets with their
// modules' groups and flags, and a fixture whose store calls are checked to
// run on the shared connection only, with nothing logged.
#pragma once
#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/tr069.h"
#include "tr069/exports.h"

namespace wifi_test {

using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;

// The exported handler of that name.
inline tr_param_fn handler(const std::string &name) {
  auto fn = reinterpret_cast<tr_param_fn>(dlsym(RTLD_DEFAULT, name.c_str()));
  if (!fn) throw std::runtime_error("no handler " + name);
  return fn;
}

// A name set: its prefix, and its module's group (module one: 0x19,
// module two: 0x44), apply flags and VAP selector.
struct NameSet {
  unsigned bit;
  const char *prefix;
  bool two;  // module two
  unsigned group;
  unsigned apply;
  unsigned wps_apply;
  const char *selector;
  unsigned item(unsigned low) const { return (group << 16) | low; }
  unsigned runtime(unsigned low) const { return 0x80000000u | item(low); }
  std::string name(const std::string &suffix) const { return prefix + suffix; }
};
inline constexpr unsigned S24 = 1, SMOne = 2, S5 = 4, SWan = 8, ALL = S24 | SMOne | S5;
inline const NameSet kSets[] = {
    {S24, "devorvo_24_", false, 0x19, 0x80190002, 0x80190102, "devorvo_24_select"},
    {SMOne, "devorvo_MOne_", false, 0x19, 0x80190002, 0x80190102, "devorvo_24_select"},
    {S5, "devorvo_5_", true, 0x44, 0x80440002, 0x80440102, "devorvo_5_select"},
    {SWan, "devorvo_WAN_", false, 0x19, 0x80190002, 0x80190102, "devorvo_24_select"},
};
// The sets named by a mask.
inline std::vector<const NameSet *> sets_of(unsigned mask) {
  std::vector<const NameSet *> out;
  for (const auto &s : kSets)
    if (mask & s.bit) out.push_back(&s);
  return out;
}

class Wifi : public support::Device {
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
  // Store calls since the last clear; each must be a read or write on the
  // shared connection, and nothing may have been logged.
  std::vector<support::StoreOp> ops() const {
    auto j = journal();
    for (const auto &op : j) {
      EXPECT_TRUE(op.op == "read" || op.op == "write") << op.op;
      EXPECT_EQ(op.handle, tibrax_fd) << op.op << " 0x" << std::hex << op.csid;
    }
    EXPECT_EQ(log(), "");
    return j;
  }
  std::vector<Write> written() const { return mgmt_test::as_writes(ops()); }
  // The reads since the last clear, as csid, length and code.
  std::vector<Write> reads() const {
    std::vector<Write> r;
    for (const auto &op : ops())
      if (op.op == "read") r.push_back({op.csid, op.len, op.code, ""});
    return r;
  }
  static Write read_of(unsigned csid, int len, int code) { return {csid, len, code, ""}; }
  void select(const NameSet &s, int vap) const { ASSERT_EQ(set_int(handler(s.selector), vap), 0); }
};

}  // namespace wifi_test
