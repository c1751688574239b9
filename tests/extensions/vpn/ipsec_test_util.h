// Helpers of the IPsec tunnel tests: the store layout as the tests expect
// it, the writes of a row binding and of the apply sequence, and a fixture
// that can start over on an empty store.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/exports.h"
#include "extensions/vpn/ipsec_rows.h"

namespace ipsec_test {

using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;

constexpr std::uint32_t kRows = 0x700040;
constexpr std::uint32_t kRecord = 0x2012c1;
constexpr std::uint32_t kName = 0x700100;
constexpr std::uint32_t kEnable = 0x700200;
constexpr std::uint32_t kMark = 0x700f00;
constexpr std::uint32_t kScenario = 0x70b000;
constexpr std::uint32_t kHostFlag = 0x704a00;
constexpr std::uint32_t kRequest = 0x80700005, kApply = 0x80700002, kSecondary = 0x80200111;

inline std::uint32_t slot(int instance) { return 0x202000u + static_cast<unsigned>(instance); }
inline std::uint32_t at(std::uint32_t base, int row) { return base + static_cast<unsigned>(row); }

inline Write raw(std::uint32_t csid, int v) { return int_write(csid, v, 0); }
inline Write address(std::uint32_t csid, std::vector<std::uint8_t> b) {
  return {csid, 4, 0, mgmt_test::hex({reinterpret_cast<const char *>(b.data()), b.size()})};
}

// The slot, then the row mark of a static row.
inline std::vector<Write> binding(int instance, int row) {
  std::vector<Write> w{raw(slot(instance), row)};
  if (row != 0) w.push_back(raw(at(kMark, row), row));
  return w;
}
inline std::vector<Write> applied(bool secondary = false) {
  std::vector<Write> w{raw(kRequest, 255), raw(kApply, 1)};
  if (secondary) w.push_back(raw(kSecondary, 1));
  return w;
}
inline std::vector<Write> operator+(std::vector<Write> a, const std::vector<Write> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline std::vector<Write> operator+(std::vector<Write> a, const Write &b) {
  a.push_back(b);
  return a;
}
inline std::vector<Write> operator+(const Write &a, const std::vector<Write> &b) { return std::vector<Write>{a} + b; }
inline std::vector<Write> operator+(const Write &a, const Write &b) { return {a, b}; }

// The reads of the journal, as {csid, len, code}.
struct Read {
  std::uint32_t csid;
  int len, code;
  bool operator==(const Read &) const = default;
};
inline std::ostream &operator<<(std::ostream &o, const Read &r) {
  return o << "{0x" << std::hex << r.csid << std::dec << " " << r.len << " " << r.code << "}";
}
inline std::vector<Read> reads(const std::vector<support::StoreOp> &ops) {
  std::vector<Read> r;
  for (const auto &op : ops)
    if (op.op == "read") r.push_back({op.csid, op.len, op.code});
  return r;
}

// The tunnel table as a case seeds it: N (absent when unset), instance
// slots and the dynamic-VPN list record (absent when nullptr).
struct Table {
  Table(std::optional<int> n_ = std::nullopt, std::vector<std::pair<int, int>> slots_ = {},
        const char *record_ = nullptr)
      : n(n_), slots(std::move(slots_)), record(record_) {}
  std::optional<int> n;
  std::vector<std::pair<int, int>> slots;  // instance, row
  const char *record;
};

class IpsecDevice : public support::Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  // A new, empty store on the shared connection.
  void fresh_store() {
    fin_tibrax();
    setenv("TIBRAX_DB", (root + "/var/tibrax/store" + std::to_string(++stores_) + ".db").c_str(), 1);
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  void seed(const Table &t) {
    if (t.n) seed_int(kRows, *t.n);
    for (auto [instance, row] : t.slots) seed_int(slot(instance), row);
    if (t.record) seed_text(kRecord, t.record);
    clear_journal();
  }
  std::vector<Write> written() const { return mgmt_test::as_writes(journal()); }
  // The current tunnel row, as the member selector answers it.
  int current_row() const { return get(devorvo_IPSec_Member).value; }
  void set_current_row(int row) const {
    set_int(devorvo_IPSec_Member, row);
    clear_journal();
  }

 private:
  int stores_ = 0;
};

}  // namespace ipsec_test
