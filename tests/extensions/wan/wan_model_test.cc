#include <climits>
#include <string>
#include <vector>

#include "wan_fixture.h"
#include "tr069/exports.h"

namespace {

using namespace wan_test;
using WanModel = WanDevice;

// The physical type item a WAN number would address, wrapped as the store sees it.
std::uint32_t type_item(int n) { return 0x10600u + static_cast<unsigned>(n) - 1u; }

// Handlers over the model's helpers: T read without the flag, T by the flag,
// and the two-row settings that go on for any T but a switched-off one.
struct Handler {
  const char *name;
  tr_param_fn fn;
  bool text;
};
const Handler kHandlers[] = {
    {"link type", devorvo_WAN_LinkConfig_LinkType, true},
    {"seamless switch-over", devorvo_WAN_Seamless_Enable, false},
    {"host name", devorvo_WANIP_HostName, true},
    {"MTU", devorvo_WANIP_MaxMTUSize, false},
    {"PPP name", devorvo_WANPPP_Name, true},
    {"PPP remote address", devorvo_WANPPP_RemoteIP, true},
};

TEST_F(WanModel, WanNumbersOutsideThePerWanRowsAreRefusedWithNothingRead) {
  for (bool multi_wan : {true, false}) {
    for (const auto &h : kHandlers) {
      for (int n : {0, 17, -1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(std::string(h.name) + " n=" + std::to_string(n) + (multi_wan ? " multi" : " single"));
        fresh();
        multi(multi_wan);
        // What lies where the row of n would be: an Ethernet port.
        seed_int(type_item(n), 1, 1);
        clear_journal();
        auto a = get(h.fn, {n, 1, 1, 1});
        EXPECT_EQ(a.rc, -1);
        EXPECT_TRUE(a.untouched);
        EXPECT_EQ(h.text ? set_text(h.fn, "1", {n, 1, 1, 1}) : set_int(h.fn, 1, {n, 1, 1, 1}), -1);
        EXPECT_EQ(reads(), std::vector<Read>{});
        EXPECT_TRUE(written().empty());
      }
    }
  }
}

TEST_F(WanModel, TheLastPerWanRowIsRead) {
  multi();
  type(16, 99);
  clear_journal();
  EXPECT_EQ(get(devorvo_WAN_LinkConfig_LinkType, {16}).text, "Unconfigured");
  EXPECT_EQ(reads(), (std::vector<Read>{{0x1060f, 1}, {0x10003, 2}}));
}

}  // namespace
