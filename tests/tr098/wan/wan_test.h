// The fixture of the TR-098 WAN handler tests: the shared store connection
// on a store of the test's own, and handlers found by name.
#pragma once
#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../../device/mgmt_test_util.h"
#include "device.h"
#include "platform/tibrax/tibrax.h"
#include "tr069/tr069.h"

namespace wan_test {

using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;

// An IPv4 value written as four bytes.
inline Write ip_write(std::uint32_t csid, unsigned a, unsigned b, unsigned c, unsigned d, int code) {
  const char bytes[] = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)};
  return {csid, 4, code, mgmt_test::hex({bytes, 4})};
}
// A block of exactly these bytes.
inline Write block_write(std::uint32_t csid, std::string_view bytes, int code) {
  return {csid, static_cast<int>(bytes.size()), code, mgmt_test::hex(bytes)};
}

// A handler by its exported name.
inline tr_param_fn handler(const std::string &name) {
  auto fn = reinterpret_cast<tr_param_fn>(dlsym(RTLD_DEFAULT, name.c_str()));
  EXPECT_NE(fn, nullptr) << name;
  return fn;
}

class Wan : public support::Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    tibrax_fd = open_tibrax(0, 0);
    clear_journal();
  }
  void TearDown() override {
    close_tibrax(tibrax_fd);
    Device::TearDown();
  }
  // A new, empty store on the shared connection, for one case of a table.
  void fresh_store() {
    close_tibrax(tibrax_fd);
    setenv("TIBRAX_DB", (root + "/var/tibrax/case" + std::to_string(++stores_) + ".db").c_str(), 1);
    tibrax_fd = open_tibrax(0, 0);
    clear_journal();
    clear_calls();
  }
  std::vector<Write> store_writes() const { return mgmt_test::as_writes(journal()); }
  // Seeds integer items on a fresh store and clears the journal.
  void fresh_with(const std::vector<std::pair<unsigned, int>> &seeds) {
    fresh_store();
    for (const auto &[csid, v] : seeds) seed_int(csid, v);
    clear_journal();
  }
  // The reads of csid in the journal, as (length, code).
  std::vector<std::pair<int, int>> reads_of(unsigned csid) const {
    std::vector<std::pair<int, int>> r;
    for (const auto &op : journal())
      if (op.op == "read" && op.csid == csid) r.emplace_back(op.len, op.code);
    return r;
  }
  std::vector<unsigned> written_csids() const {
    std::vector<unsigned> c;
    for (const auto &w : writes()) c.push_back(w.csid);
    return c;
  }

 private:
  int stores_ = 0;
};

}  // namespace wan_test
