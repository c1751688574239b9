/*
 * Checks the integer and address handlers for SIP ALG, the DMZ host and the DHCP relay against a
 * journal of item reads and writes. A set must write its item first and its flags after it, and a
 * get must read that one item. The relay switch has a side effect, tested apart: turning it on
 * also clears the LAN DHCP server's item.
 */
#include <vector>

#include "list_test_util.h"

namespace {

using namespace list_test;
using lan_test::bytes_write;
using lan_test::flag;
using lan_test::raw_int;

class AlgDmzRelay : public ListDevice {};

TEST_F(AlgDmzRelay, SwitchesAndAddressesWriteTheItemThenTheirFlag) {
  struct {
    const char *name;
    tr_param_fn fn;
    bool address;
    std::uint32_t item;
    std::vector<std::uint32_t> flags;
  } cases[] = {
      {"SIPALG_en", devorvo_SIPALG_en, false, 0x240005, {}},
      {"DMZHost_en", devorvo_IPAddressofDMZHost_en, false, 0x150008, {0x80150002}},
      {"DMZHost", devorvo_IPAddressofDMZHost, true, 0x150009, {0x80150002}},
      {"DHCPRelay_ip", devorvo_DHCPRelay_ip, true, 0x351E1, {0x80030002}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    EXPECT_EQ(c.address ? set_text(c.fn, "10.0.0.5") : set_int(c.fn, 9), 0);
    std::vector<Write> w{c.address ? bytes_write(c.item, {10, 0, 0, 5}, 0) : raw_int(c.item, 9)};
    for (auto f : c.flags) w.push_back(flag(f));
    EXPECT_EQ(written(), w);
    clear_journal();
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    if (c.address) EXPECT_EQ(a.text, "10.0.0.5");
    else EXPECT_EQ(a.value, 9);
    EXPECT_EQ(reads(journal()), (std::vector<Read>{{c.item, 4, 1}}));
  }
}

TEST_F(AlgDmzRelay, RelayOnTurnsTheLanDhcpServerOff) {
  // Starting from 1 makes the expected 0 a real change.
  seed_int(0x30001, 1);
  clear_journal();
  EXPECT_EQ(set_int(devorvo_DHCPRelay_en, 1), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x351E0, 1), raw_int(0x30001, 0), flag(0x80030002)}));
  // Any other value leaves the server switch alone.
  for (int v : {2, 0}) {
    // Seeded again on each pass, so the 1 checked below cannot come from the pass before.
    seed_int(0x30001, 1);
    clear_journal();
    EXPECT_EQ(set_int(devorvo_DHCPRelay_en, v), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x351E0, v), flag(0x80030002)}));
    EXPECT_EQ(item_int(0x30001), 1);
    EXPECT_EQ(get(devorvo_DHCPRelay_en).value, v);
  }
}

}  // namespace
