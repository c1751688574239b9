// The flag lookup of the bridge filter's application choice, compiled here
// with its file: the Interface set keeps only codes of the table, so no
// handler call can ask for a code past it.
#include "tr098/lan/layer2_bridging.cc"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(ApplicationFlags, CodesPastTheTableHaveNoFlag) {
  EXPECT_EQ(application_flag(0), firewall::app_switch(firewall::kAliww));
  EXPECT_EQ(application_flag(std::size(kApplicationFlags) - 1), firewall::app_switch(firewall::kSkype));
  const unsigned past = std::size(kApplicationFlags);
  for (unsigned app : {past, past + 1, UINT_MAX}) EXPECT_FALSE(application_flag(app)) << app;
}

}  // namespace
