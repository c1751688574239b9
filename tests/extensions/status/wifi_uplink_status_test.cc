// WiFi uplink status of both modules: the security table, SSID, channel,
// the frame counters through every name set, and sets.
#include <string>

#include "status_test.h"

namespace {

using status_test::Status;
class WifiUplinkStatus : public Status {};

// One name set's handlers with the store group they read. The group fills the upper half of an
// item number and the field the lower half: 0x32 << 16 | 0x0d is 0x32000d.
struct Set {
  tr_param_fn ssid, channel, secu;
  unsigned group;
};
// The first two sets share group 0x32, so a value seeded for one is also read by the other. Only
// the third has items of its own.
const Set kSets[] = {
    {devorvo_24_readssid, devorvo_24_readchannel, devorvo_24_readsecu, 0x32},
    {devorvo_wifione_readssid, devorvo_wifione_readchannel, devorvo_wifione_readsecu, 0x32},
    {devorvo_5_readssid, devorvo_5_readchannel, devorvo_5_readsecu, 0x45},
};

TEST_F(WifiUplinkStatus, Security) {
  // Authentication and cipher are looked up apart: 9/2 still answers "(TKIP)", while 9/5 and -1/-1
  // leave just the brackets.
  const struct {
    int auth, cipher;
    const char *want;
  } cases[] = {
      {5, 3, "WPA2-PSK(AES)"}, {0, 0, "Open(None)"}, {7, 4, "WPA-PSK / WPA2-PSK(TKIP / AES)"},
      {2, 1, "Auto(WEP)"},     {8, 2, "WPA / WPA2(TKIP)"}, {9, 2, "(TKIP)"}, {9, 5, "()"}, {-1, -1, "()"},
  };
  for (const Set &s : kSets) {
    for (const auto &c : cases) {
      seed_int(s.group << 16 | 0x0d, c.auth);
      seed_int(s.group << 16 | 0x0e, c.cipher);
      EXPECT_EQ(text(s.secu), c.want) << std::hex << s.group << std::dec << " " << c.auth << "/" << c.cipher;
    }
  }
}

TEST_F(WifiUplinkStatus, SsidAndChannel) {
  // This loop has to finish before any seeding. In a merged loop the second set would find the
  // first one's SSID in group 0x32.
  for (const Set &s : kSets) EXPECT_EQ(text(s.ssid), "");
  for (const Set &s : kSets) {
    seed_text(s.group << 16 | 0x04, "Uplink-" + std::to_string(s.group));
    EXPECT_EQ(text(s.ssid), "Uplink-" + std::to_string(s.group));
    seed_int(s.group << 16 | 0x02, 11 + static_cast<int>(s.group));
    EXPECT_EQ(get(s.channel).value, 11 + static_cast<int>(s.group));
  }
}

TEST_F(WifiUplinkStatus, FrameCounters) {
  // The order in the three arrays matters: entry k must be the handler that reads counter item
  // base + k, from AuthFrame at 0 to MDFrame at 7.
  const tr_param_fn one24[] = {devorvo_24_AuthFrame, devorvo_24_ARFrame, devorvo_24_RRFrame,    devorvo_24_PRFrame,
                               devorvo_24_DFrame,    devorvo_24_DauthFrame, devorvo_24_ERFrame, devorvo_24_MDFrame};
  const tr_param_fn wifione[] = {devorvo_wifione_AuthFrame, devorvo_wifione_ARFrame,    devorvo_wifione_RRFrame,
                                 devorvo_wifione_PRFrame,   devorvo_wifione_DFrame,     devorvo_wifione_DauthFrame,
                                 devorvo_wifione_ERFrame,   devorvo_wifione_MDFrame};
  const tr_param_fn two[] = {devorvo_5_AuthFrame, devorvo_5_ARFrame,    devorvo_5_RRFrame, devorvo_5_PRFrame,
                             devorvo_5_DFrame,    devorvo_5_DauthFrame, devorvo_5_ERFrame, devorvo_5_MDFrame};
  for (unsigned k = 0; k < 8; ++k) {
    // Each k has its own value and the modules differ in sign, so a handler reading a neighbour's
    // item fails: k = 3 is 103 in one module and -203 in the other.
    seed_int(0x80198200 + k, 100 + static_cast<int>(k));
    seed_int(0x80448200 + k, -200 - static_cast<int>(k));
  }
  for (unsigned k = 0; k < 8; ++k) {
    EXPECT_EQ(get(one24[k]).value, 100 + static_cast<int>(k));
    EXPECT_EQ(get(wifione[k]).value, 100 + static_cast<int>(k));
    EXPECT_EQ(get(two[k]).value, -200 - static_cast<int>(k));
    for (tr_param_fn fn : {one24[k], wifione[k], two[k]}) {
      // The gets above may have left journal entries; clearing them ties the check below to the
      // refused set alone.
      clear_journal();
      EXPECT_EQ(set_int(fn, 5), -1);
      EXPECT_TRUE(journal().empty());
    }
  }
  EXPECT_TRUE(calls().empty());  // no refresh tool before the frame counters
}

TEST_F(WifiUplinkStatus, SetsAreRefused) {
  for (const Set &s : kSets) {
    expect_refused_set(s.ssid);
    expect_refused_set(s.secu);
    EXPECT_EQ(set_int(s.channel, 3), -1);
  }
}

}  // namespace
