// Shared by the LAN service tests: the fixture on the shared store
// connection, handlers looked up by name, and the walks of stub tables.
#pragma once
#include <dlfcn.h>

#include <string>
#include <vector>

#include "device.h"
#include "platform/tibrax/tibrax.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/tr069.h"
#include "tr069/exports.h"


namespace lan_test {

using namespace mgmt_test;

class Lan : public support::Device {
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
  // Switches the shared connection to a new, empty store.
  void fresh_store() {
    fin_tibrax();
    setenv("TIBRAX_DB", (root + "/var/tibrax/store" + std::to_string(++stores_) + ".db").c_str(), 1);
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  // The store writes since the journal was cleared.
  std::vector<Write> store_writes() const { return as_writes(journal()); }
  // The reads since the journal was cleared: csid, length and code.
  std::vector<std::vector<unsigned>> store_reads() const {
    std::vector<std::vector<unsigned>> r;
    for (const auto &op : journal())
      if (op.op == "read") r.push_back({op.csid, static_cast<unsigned>(op.len), static_cast<unsigned>(op.code)});
    return r;
  }

 private:
  int stores_ = 0;
};

inline tr_param_fn handler(const char *name) {
  return reinterpret_cast<tr_param_fn>(dlsym(RTLD_DEFAULT, name));
}

// A bytes-as-hex write of n bytes.
inline Write bytes_write(std::uint32_t csid, const std::string &bytes, int code) {
  return {csid, static_cast<int>(bytes.size()), code, hex(bytes)};
}

// Stubs that touch neither the value nor the store on a get, and answer
// set_rc on a set without storing.
inline void expect_stubs(const Lan &d, const std::vector<const char *> &names, int set_rc) {
  for (const char *n : names) {
    SCOPED_TRACE(n);
    auto fn = handler(n);
    ASSERT_NE(fn, nullptr);
    d.clear_journal();
    auto a = d.get(fn, {3, 3});
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(d.set_int(fn, 1, {3, 3}), set_rc);
    EXPECT_EQ(d.set_text(fn, "x", {3, 3}), set_rc);
    EXPECT_TRUE(d.journal().empty());
  }
}

// Constant stubs: a fixed int or text, and the set's answer.
struct Constant {
  const char *name;
  int value;
  const char *text;  // nullptr for int constants
  int set_rc;
};
inline void expect_constants(const Lan &d, const std::vector<Constant> &cases) {
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto fn = handler(c.name);
    ASSERT_NE(fn, nullptr);
    d.clear_journal();
    auto a = d.get(fn, {4, 4});
    EXPECT_EQ(a.rc, 0);
    if (c.text) EXPECT_EQ(a.text, c.text);
    else EXPECT_EQ(a.value, c.value);
    EXPECT_EQ(d.set_int(fn, 7, {4, 4}), c.set_rc);
    EXPECT_TRUE(d.journal().empty());
  }
}

// Items base .. base + n - 1 all holding bytes (code 1), written on the
// shared connection in one go, for long tables; the journal is cleared after.
inline void seed_run(const Lan &d, unsigned base, int n, const std::string &bytes) {
  for (int i = 0; i < n; ++i)
    write_tibrax(tibrax_fd, base + static_cast<unsigned>(i), bytes.data(), static_cast<int>(bytes.size()), 1);
  d.clear_journal();
}

}  // namespace lan_test
