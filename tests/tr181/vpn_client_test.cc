/*
 * Checks that one set of VPN client handlers serves both PPTP and L2TP, with the protocol selector
 * deciding which store items they touch. A Client constant holds the items of one protocol, and
 * expect_client runs the handlers against it, comparing writes, reads and answers. The
 * authentication selector is a second piece of state: it picks the switch that
 * dev_ActiveNotch_Depth works on and survives a change of protocol, so the tests have to set both
 * before they expect particular items.
 */
#include <string>
#include <vector>

#include "vpn_test_util.h"
#include "tr069/exports.h"

namespace {

using namespace vpn_test;

// The first client's items of each protocol.
struct Client {
  // Both constants below fill the members by position, so a member added or moved here shifts
  // their values too.
  std::uint32_t client_switch, vpn_switch, tunnel_enable, name, user, password, route, mppe, nat, remote;
  // Indexed by the authentication selector, 0 to 3.
  std::uint32_t auth[4];
  std::uint32_t lcp_echo_type, lcp_echo_interval, failure_time, op_mode, apply;
};
constexpr Client kPptp = {0x51000, 0x20100f, 0x51100, 0x51200, 0x51400, 0x51500, 0x51600, 0x51800, 0x51900,
                          0x51b00, {0x51d00, 0x51e00, 0x51f00, 0x52000}, 0x52300, 0x52400, 0x52500, 0x52700,
                          0x80051001};
// The items are not those of PPTP at a fixed distance: auth steps from 0x61f00 to 0x63000 here,
// but from 0x51f00 to 0x52000 there. Each item is therefore listed by itself.
constexpr Client kL2tp = {0x61000, 0x201010, 0x61100, 0x61200, 0x61400, 0x61500, 0x61600, 0x61800, 0x61900,
                          0x61b00, {0x61e00, 0x61f00, 0x63000, 0x63100}, 0x63400, 0x63500, 0x63600, 0x63800,
                          0x80060011};

class VpnClient : public Vpn {
 protected:
  // The caller selects the protocol first; c must describe the one in force, because nothing here
  // switches it.
  void expect_client(const Client &c) {
    std::vector<Write> apply = {int_write(c.apply, 1, 1)};
    ItemCase items[] = {
        {"ActiveNotchEnable", dev_UPA_ActiveNotchEnable, Shape::kInt, c.tunnel_enable},
        {"Alias", dev_UPA_Alias, Shape::kText, c.name},
        {"LowerLayers", dev_UPA_LowerLayers, Shape::kText, c.user},
        {"NodeType", dev_UPA_NodeType, Shape::kSecret, c.password},
        {"LogicalNetwork", dev_UPA_LogicalNetwork, Shape::kText, c.route},
        {"ActiveNotch_Alias", dev_ActiveNotch_Alias, Shape::kText, c.remote},
        {"PowerBackoffEnabled", dev_UPA_PowerBackoffEnabled, Shape::kInt, c.mppe},
        {"EncryptionKey", dev_UPA_EncryptionKey, Shape::kSwitch, c.nat},
        {"Diagnostics_Port", dev_Diagnostics_Port, Shape::kInt, c.lcp_echo_interval},
        {"StartFreq", dev_ActiveNotch_StartFreq, Shape::kInt, c.op_mode},
    };
    for (const auto &i : items) check_item(*this, i, apply);

    // The value 1 also turns on the protocol's vpn_switch, ahead of the client's own switch. The
    // other values tried, 0, 2 and -1, store the client switch alone.
    EXPECT_EQ(writes_of_int(dev_UPA_Enable, 1),
              (std::vector<Write>{int_write(c.vpn_switch, 1, 1), int_write(c.client_switch, 1, 1)} + apply));
    for (int v : {0, 2, -1}) {
      SCOPED_TRACE(v);
      EXPECT_EQ(writes_of_int(dev_UPA_Enable, v), std::vector<Write>{int_write(c.client_switch, v, 1)} + apply);
    }
    seed_int(c.client_switch, 6);
    EXPECT_EQ(get(dev_UPA_Enable).value, 6);

    // LCP echo type: digits in, words out.
    for (auto [text, code] : {std::pair{"0", 0}, {"1", 1}, {"auto", 2}, {"2", 2}, {"", 2}, {"10", 2}}) {
      SCOPED_TRACE(text);
      EXPECT_EQ(writes_of_text(dev_UPA_EncryptionMethod, text),
                std::vector<Write>{int_write(c.lcp_echo_type, code, 1)} + apply);
    }
    for (auto [code, text] : {std::pair{0, "auto"}, {1, "user-defined"}, {2, "disable"}, {7, "disable"}}) {
      seed_int(c.lcp_echo_type, code);
      EXPECT_EQ(get(dev_UPA_EncryptionMethod).text, text);
    }

    // Failure time: the leading number of at most 9 characters.
    struct Failure {
      const char *text;
      int stored;
    } failures[] = {{"30s", 30}, {"abc", 0}, {"", 0}, {"-5", -5}, {"1234567890", 123456789}, {" 42", 42}};
    // Ten digits lose the last one: "1234567890" stores 123456789. Text without a leading number
    // stores 0. The get answers the stored number in decimal, so "30s" comes back as "30".
    for (const auto &f : failures) {
      SCOPED_TRACE(f.text);
      EXPECT_EQ(writes_of_text(dev_BridgeFor_Alias, f.text),
                std::vector<Write>{int_write(c.failure_time, f.stored, 1)} + apply);
      EXPECT_EQ(get(dev_BridgeFor_Alias).text, std::to_string(f.stored));
    }
    // Drops what the loop left in the journal, so the single read of the next get stands alone.
    clear_journal();
    get(dev_BridgeFor_Alias);
    EXPECT_EQ(as_reads(journal()), (std::vector<Read>{{c.failure_time, 4, 1}}));

    // The authentication switch of each selector; outside 0 to 3 none.
    for (int sel = 0; sel < 4; ++sel) {
      SCOPED_TRACE(sel);
      ASSERT_EQ(set_int(dev_ActiveNotch_StopFreq, sel), 0);
      EXPECT_EQ(get(dev_ActiveNotch_StopFreq).value, sel);
      EXPECT_EQ(writes_of_int(dev_ActiveNotch_Depth, 1), std::vector<Write>{int_write(c.auth[sel], 1, 1)} + apply);
      seed_int(c.auth[sel], 30 + sel);
      EXPECT_EQ(get(dev_ActiveNotch_Depth).value, 30 + sel);
    }
    // The selector itself takes 4 and -1 and returns 0. Depth then stores no switch but still
    // raises the apply flag, and its get answers 0 without a read.
    for (int sel : {4, -1}) {
      SCOPED_TRACE(sel);
      ASSERT_EQ(set_int(dev_ActiveNotch_StopFreq, sel), 0);
      EXPECT_EQ(writes_of_int(dev_ActiveNotch_Depth, 1), apply);
      clear_journal();
      EXPECT_EQ(get(dev_ActiveNotch_Depth).value, 0);
      EXPECT_TRUE(journal().empty());
    }
    // The selector outlives this call, so it is put back in range for whatever runs next in the
    // same test.
    ASSERT_EQ(set_int(dev_ActiveNotch_StopFreq, 0), 0);
  }
};

TEST_F(VpnClient, ProtocolSelectorSwitchesEveryClientHandler) {
  {
    SCOPED_TRACE("after load");
    expect_client(kPptp);
  }
  // "0" goes back to PPTP between two L2TP rounds, so the switch is tried in both directions.
  for (auto [text, l2tp] : {std::pair{"l2tp", true}, {"0", false}, {"1", true}}) {
    SCOPED_TRACE(text);
    protocol(text);
    expect_client(l2tp ? kL2tp : kPptp);
  }
}

// The selector's value stays across a protocol change, and the two
// protocols keep the chosen switch at different offsets.
TEST_F(VpnClient, AuthenticationSelectorOutlivesAProtocolChange) {
  // Selector 2 means 0x63000 for L2TP and 0x51f00 for PPTP, and each write is followed by the
  // apply flag of its own protocol.
  ASSERT_EQ(set_int(dev_ActiveNotch_StopFreq, 2), 0);
  protocol("l2tp");
  EXPECT_EQ(writes_of_int(dev_ActiveNotch_Depth, 1),
            (std::vector<Write>{int_write(0x63000, 1, 1), int_write(0x80060011, 1, 1)}));
  protocol("pptp");
  EXPECT_EQ(writes_of_int(dev_ActiveNotch_Depth, 1),
            (std::vector<Write>{int_write(0x51f00, 1, 1), int_write(0x80051001, 1, 1)}));
  EXPECT_EQ(get(dev_ActiveNotch_StopFreq).value, 2);
}

TEST_F(VpnClient, PasswordIsStoredButNeverAnswered) {
  log_module = 8;
  def_level = 4;
  ASSERT_EQ(set_text(dev_UPA_NodeType, "client-pass"), 0);
  EXPECT_EQ(item_text(0x51500), "client-pass");
  // Takes the writes of the set out of the journal; that it stays empty shows that the get does
  // not even read the password.
  clear_journal();
  EXPECT_EQ(get(dev_UPA_NodeType).text, "");
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(log().find("client-pass"), std::string::npos);
}

}  // namespace
