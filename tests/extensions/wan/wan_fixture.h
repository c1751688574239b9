// The fixture of the vendor WAN tests: the device with the library's shared
// store connection open, WANs seeded by physical and connection type, and
// the store writes read back from the journal.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/tr069.h"
#include "tr069/exports.h"

namespace wan_test {

using mgmt_test::as_writes;
using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;

// A four-byte write of code 0: most writes of these handlers.
inline Write w0(std::uint32_t csid, int v) { return int_write(csid, v, 0); }
inline Write flag(std::uint32_t csid) { return w0(csid, 1); }
// Four address bytes, given as "%u.%u.%u.%u".
inline Write dotted_write(std::uint32_t csid, const char *dotted, int code) {
  unsigned b[4] = {};
  std::sscanf(dotted, "%u.%u.%u.%u", &b[0], &b[1], &b[2], &b[3]);
  const char bytes[4] = {static_cast<char>(b[0]), static_cast<char>(b[1]), static_cast<char>(b[2]),
                         static_cast<char>(b[3])};
  return {csid, 4, code, mgmt_test::hex({bytes, 4})};
}
// A text written as a whole zero-padded field of size bytes.
inline Write field_write(std::uint32_t csid, std::string_view text, std::size_t size, int code) {
  std::string field(size, '\0');
  field.replace(0, text.size(), text);
  return {csid, static_cast<int>(size), code, mgmt_test::hex(field)};
}

class WanDevice : public support::Device {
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
  // A new, empty store on the shared connection, and no trace file.
  void fresh() {
    fin_tibrax();
    setenv("TIBRAX_DB", (root + "/var/tibrax/case" + std::to_string(++stores_) + ".db").c_str(), 1);
    ASSERT_EQ(init_tibrax(), 0);
    std::remove(path("/tmp/murvo").c_str());
    clear_journal();
  }
  void multi(bool on = true) const { seed_int(0x30000c, on ? 1 : 0, 1); }
  // Physical type T of WAN n.
  void type(int n, int t) const { seed_int(0x10600 + static_cast<unsigned>(n - 1), t, 1); }
  // Connection type of the interface T.
  void conn(int t, int c) const { seed_int(t == 99 ? 0x10003u : 0x1011fu + static_cast<unsigned>(t), c, 1); }

  std::vector<Write> written() const { return as_writes(journal()); }
  // The items read since the journal was cleared, with their codes.
  struct Read {
    std::uint32_t csid;
    int code;
    bool operator==(const Read &) const = default;
  };
  std::vector<Read> reads() const {
    std::vector<Read> r;
    for (const auto &op : journal())
      if (op.op == "read") r.push_back({op.csid, op.code});
    return r;
  }
  std::string trace() const { return exists("/tmp/murvo") ? read_file("/tmp/murvo") : std::string(); }

 private:
  int stores_ = 0;
};

inline std::ostream &operator<<(std::ostream &o, const WanDevice::Read &r) {
  return o << "{0x" << std::hex << r.csid << std::dec << " " << r.code << "}";
}

}  // namespace wan_test
