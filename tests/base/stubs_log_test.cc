// Stub handlers generated from a name table, and the log macro.
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "base/stubs.h"
#include "device.h"

// The list applies a macro to each name, so one line at file scope defines a read-only handler per
// name. A name added here also needs its own row in the cases below.
#define KIT_TEST_READ_ONLY(X) X(kit_test_ro_a) X(kit_test_ro_b)
KIT_TEST_READ_ONLY(TR_STUB_READ_ONLY)
TR_STUB_ACCEPT_ALL(kit_test_accept_all)
TR_STUB_CONST_INT(kit_test_const_int, 42, tr::kFail)
TR_STUB_CONST_TEXT(kit_test_const_text, "Fixed text", tr::kOk)

namespace {

using support::Device;

class Stubs : public Device {};

TEST_F(Stubs, GeneratedHandlers) {
  const struct {
    const char *name;
    tr_param_fn fn;
    bool untouched;  // the get leaves the value alone
    int value;       // else the int answer (text stubs: 0)
    const char *text;
    int set_rc;
  } cases[] = {
      {"read-only a", kit_test_ro_a, true, 0, nullptr, -1},
      {"read-only b", kit_test_ro_b, true, 0, nullptr, -1},
      {"accept-all", kit_test_accept_all, true, 0, nullptr, 0},
      {"const int", kit_test_const_int, false, 42, nullptr, -1},
      {"const text", kit_test_const_text, false, 0, "Fixed text", 0},
  };
  // A get succeeds for all five handlers, even those that leave the value alone; what differs is
  // the content and the result of a set, -1 for a refusal and 0 for a silent acceptance.
  for (const auto &c : cases) {
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0) << c.name;
    EXPECT_EQ(a.untouched, c.untouched) << c.name;
    EXPECT_FALSE(a.overrun) << c.name;
    if (c.text) {
      EXPECT_EQ(a.text, c.text) << c.name;
    } else if (!c.untouched) {
      EXPECT_EQ(a.value, c.value) << c.name;
    }
    EXPECT_EQ(set_text(c.fn, "1"), c.set_rc) << c.name;
  }
  EXPECT_TRUE(journal().empty());  // no stub touches the store
}

void log_something() { TR_LOG("value %d\n", 7); }

TEST_F(Stubs, LogMacroPassesTheFileNameWithoutItsPath) {
  // The message has level 4: with def_level at 3 nothing is written, at 4 the line appears. It
  // starts with the level and the bare file name and carries the calling function's name.
  log_module = 8;
  def_level = 3;
  log_something();
  EXPECT_EQ(log(), "");
  def_level = 4;
  log_something();
  EXPECT_EQ(log().rfind("4 stubs_log_test.cc:", 0), 0u) << log();
  EXPECT_NE(log().find(" log_something: value 7\n"), std::string::npos) << log();
}

}  // namespace
