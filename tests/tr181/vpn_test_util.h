// Helpers shared by the tests of the VPN handlers under TR-181 and TR-098
// names: a fixture on the shared connection, expected writes and reads, and
// a walker for the handlers that keep one item each.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/tr069.h"
#include "tr069/exports.h"

namespace vpn_test {

using mgmt_test::as_writes;
using mgmt_test::int_write;
using mgmt_test::Write;

inline Write text_write(std::uint32_t csid, std::string_view s, int code = 1) {
  return mgmt_test::text_write(csid, s, code);
}
inline Write ip_write(std::uint32_t csid, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, int code = 1) {
  const char bytes[] = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)};
  return {csid, 4, code, mgmt_test::hex({bytes, 4})};
}
inline std::vector<Write> operator+(std::vector<Write> a, const std::vector<Write> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One expected read: item, length and value type code.
struct Read {
  std::uint32_t csid;
  int len;
  int code;
  bool operator==(const Read &) const = default;
};
inline std::ostream &operator<<(std::ostream &o, const Read &r) {
  return o << "{0x" << std::hex << r.csid << std::dec << " " << r.len << " " << r.code << "}";
}
inline std::vector<Read> as_reads(const std::vector<support::StoreOp> &ops) {
  std::vector<Read> r;
  for (const auto &op : ops)
    if (op.op == "read") r.push_back({op.csid, op.len, op.code});
  return r;
}

class Vpn : public support::Device {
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
  // Switches the server and client handlers to a protocol by its text.
  void protocol(std::string_view text) {
    ASSERT_EQ(set_text(dev181_ATM_D_F5L_DiagnosticsState, text), 0);
    clear_journal();
  }
  // Sets a value and returns the writes it made (the journal starts empty).
  std::vector<Write> writes_of_int(tr_param_fn fn, int v) {
    clear_journal();
    EXPECT_EQ(set_int(fn, v), 0);
    return as_writes(journal());
  }
  std::vector<Write> writes_of_text(tr_param_fn fn, std::string_view v) {
    clear_journal();
    EXPECT_EQ(set_text(fn, v), 0);
    return as_writes(journal());
  }
};

// The shapes of the handlers that keep one item.
enum class Shape { kInt, kText, kSecret, kIpv4, kSwitch };

struct ItemCase {
  const char *name;
  tr_param_fn fn;
  Shape shape;
  std::uint32_t csid;
  int size = 200;  // text buffer
};

// Sets and gets one handler: the set writes its item with type 1 and then
// the tail; the get reads the item (length and type 1) and answers it.
inline void check_item(Vpn &d, const ItemCase &c, const std::vector<Write> &tail) {
  SCOPED_TRACE(c.name);
  std::string long_text(static_cast<std::size_t>(c.size) + 10, 'k');
  std::string kept = long_text.substr(0, static_cast<std::size_t>(c.size) - 1);
  switch (c.shape) {
    case Shape::kInt:
      EXPECT_EQ(d.writes_of_int(c.fn, -443), std::vector<Write>{int_write(c.csid, -443, 1)} + tail);
      break;
    case Shape::kText:
    case Shape::kSecret:
      EXPECT_EQ(d.writes_of_text(c.fn, long_text), std::vector<Write>{text_write(c.csid, kept)} + tail);
      break;
    case Shape::kIpv4:
      EXPECT_EQ(d.writes_of_text(c.fn, "203.0.113.7"), std::vector<Write>{ip_write(c.csid, 203, 0, 113, 7)} + tail);
      break;
    case Shape::kSwitch:
      EXPECT_EQ(d.writes_of_text(c.fn, "off"), std::vector<Write>{int_write(c.csid, 1, 1)} + tail);
      EXPECT_EQ(d.writes_of_text(c.fn, "0"), std::vector<Write>{int_write(c.csid, 0, 1)} + tail);
      break;
  }
  d.clear_journal();
  auto a = d.get(c.fn);
  EXPECT_EQ(a.rc, 0);
  EXPECT_FALSE(a.overrun);
  switch (c.shape) {
    case Shape::kInt: EXPECT_EQ(a.value, -443); break;
    case Shape::kText: EXPECT_EQ(a.text, kept); break;
    case Shape::kSecret: EXPECT_EQ(a.text, ""); break;
    case Shape::kIpv4: EXPECT_EQ(a.text, "203.0.113.7"); break;
    case Shape::kSwitch:
      EXPECT_EQ(a.text, "0");
      d.seed_int(c.csid, 5);
      EXPECT_EQ(d.get(c.fn).text, "1");
      d.clear_journal();
      d.get(c.fn);
      break;
  }
  int len = c.shape == Shape::kText ? c.size : 4;
  std::vector<Read> want;
  if (c.shape != Shape::kSecret) want.push_back({c.csid, len, 1});
  EXPECT_EQ(as_reads(d.journal()), want);
  EXPECT_TRUE(d.writes().empty());
}

}  // namespace vpn_test
