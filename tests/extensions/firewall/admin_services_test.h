// Helpers of the management-service, certificate, intrusion-defence and
// remote-administration tests: the device on the shared connection with the
// journal's writes and reads, and the check of a refused row.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/extensions/lan/network_services_test_util.h"
#include "tr069/exports.h"

namespace admin_test {

using namespace services_test;

inline Write w0(std::uint32_t csid, int v) { return int_write(csid, v, 0); }
inline Write bytes4(std::uint32_t csid, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  return bytes_write(csid, {a, b, c, d}, 0);
}

inline std::string hex(std::uint32_t csid) {
  std::ostringstream o;
  o << "0x" << std::hex << csid;
  return o.str();
}

class AdminDevice : public ServicesDevice {
 protected:
  // A new, empty store on the shared connection: every item unset.
  void fresh_store() {
    fin_tibrax();
    setenv("TIBRAX_DB", (root + "/var/tibrax/store" + std::to_string(++stores_) + ".db").c_str(), 1);
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }

  // Row n is refused: a set stores nothing and a get leaves the value
  // untouched, both -1, reading nothing.
  void expect_refused(const Handler &h, bool text, int n) {
    SCOPED_TRACE(std::string(h.name) + " row " + std::to_string(n));
    clear_journal();
    EXPECT_EQ(text ? set_text(h.fn, "1", {n}) : set_int(h.fn, 1, {n}), -1);
    auto a = get(h.fn, {n});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
    EXPECT_TRUE(journal().empty());
  }

 private:
  int stores_ = 0;
};

}  // namespace admin_test
