/*
 * Runs the GRE tunnel handlers, whose column sets write four things in order: the tunnel's mark,
 * the value, the tunnel's flag and the group flag. Column calls, gets included, also move a
 * selector shared by the tunnels. The setting for the maximum number of tunnels takes its tunnel
 * flag from that selector, so what it writes depends on the call before it. A refused call must
 * leave the selector as it was.
 */
#include <string>
#include <vector>

#include "tunnel_fixture.h"

namespace {

using namespace tunnel_test;

constexpr std::uint32_t kMarks = 0x202140, kTunnelFlag = 0x80710800, kApply = 0x80710001;
// Tunnels count from 1 and items from the base: the flag of tunnel 192 is 0x80710800 + 191 =
// 0x807108bf.
inline std::uint32_t at(std::uint32_t base, int n) { return base + static_cast<std::uint32_t>(n - 1); }

using Gre = Tunnels;

TEST_F(Gre, ColumnsMarkStoreThenRaiseTheTunnelAndGroupFlags) {
  // The kinds differ in how a value is parsed, stored and answered; the writes around it are the
  // same for the four.
  enum Kind { kInt, kText, kAddress, kEnable };
  struct Case {
    const char *name;
    tr_param_fn fn;
    std::uint32_t base;
    Kind kind;
  } cases[] = {
      {"TunnelName", dev_GRE_TunnelName, 0x710100, kText},
      {"TunnelEnable", dev_GRE_TunnelEnable, 0x710200, kEnable},
      {"RemoteIP", dev_GRE_RemoteIP, 0x710400, kAddress},
      {"Key", dev_GRE_Key, 0x710500, kText},
      {"TTL", dev_GRE_TTL, 0x710600, kInt},
      {"route", dev_GRE_route, 0x710700, kAddress},
      {"TunnelIP", dev_GRE_TunnelIP, 0x710900, kAddress},
      {"MTU", dev_GRE_MTU, 0x710c00, kInt},
      {"OperationMode", dev_GRE_OperationMode, 0x710f00, kInt},
      {"KeepaliveEnable", dev_GRE_KeepaliveEnable, 0x711300, kInt},
      {"IP", dev_GRE_IP, 0x711600, kText},
      {"Interval", dev_GRE_Interval, 0x711700, kInt},
  };
  for (const auto &c : cases)
    for (int n : {1, 2, 192}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(n));
      std::uint32_t item = at(c.base, n);
      // The mark holds the tunnel number itself, not 1, and is written before the value.
      Write mark = raw(at(kMarks, n), n);
      std::vector<Write> flags{flag(at(kTunnelFlag, n)), flag(kApply)};
      std::vector<Write> want{mark};
      std::vector<Write> got;
      // Integers, addresses and the enable are read as 4 bytes; the text case replaces this with
      // 200 bytes and code 4.
      std::vector<Read> read{{item, 4, 1}};
      switch (c.kind) {
        case kInt:
          got = set_i(c.fn, 1400, {n});
          want.push_back(raw(item, 1400));
          EXPECT_EQ(int_of(c.fn, {n}), 1400);
          break;
        case kText:
          got = set_t(c.fn, "tun-a", {n});
          want.push_back(text_write(item, "tun-a"));
          EXPECT_EQ(text_of(c.fn, {n}), "tun-a");
          read = {{item, 200, 4}};
          break;
        case kAddress:
          // The last part 300 is cut to eight bits, 300 - 256 = 44, and the address is accepted.
          got = set_t(c.fn, "10.1.2.300", {n});
          want.push_back(ip_write(item, 10, 1, 2, 44));
          EXPECT_EQ(text_of(c.fn, {n}), "10.1.2.44");
          break;
        case kEnable:
          // "false" switches the tunnel on: it is not the text "0", so 1 is stored.
          got = set_t(c.fn, "false", {n});
          want.push_back(raw(item, 1));
          EXPECT_EQ(text_of(c.fn, {n}), "1");
          break;
      }
      want.insert(want.end(), flags.begin(), flags.end());
      EXPECT_EQ(got, want);
      EXPECT_EQ(reads_of(c.fn, {n}), read);
      EXPECT_EQ(int_of(devorvo_GRE_Member), n - 1);
    }
}

TEST_F(Gre, FormsOfTheTunnelSettings) {
  EXPECT_EQ(text_of(dev_GRE_RemoteIP, {1}), "0.0.0.0");  // never written
  struct {
    const char *text, *answer;
  } dotted[] = {{"192.168.1", "192.168.1.0"}, {"10..1.2", "10.1.2.0"}, {"1.2.3.-1", "1.2.3.255"}, {"", "0.0.0.0"}};
  for (const auto &d : dotted) {
    set_t(dev_GRE_RemoteIP, d.text, {1});
    EXPECT_EQ(text_of(dev_GRE_RemoteIP, {1}), d.answer) << d.text;
  }
  // "0" stores 0, while "off" and the empty text store 1. The get is as coarse: a stored 5 is
  // answered as "1".
  struct {
    const char *text;
    int stored;
  } enables[] = {{"0", 0}, {"off", 1}, {"", 1}, {"1", 1}};
  for (const auto &e : enables) {
    set_t(dev_GRE_TunnelEnable, e.text, {1});
    EXPECT_EQ(item_int(0x710200), e.stored) << e.text;
  }
  seed_int(0x710200, 5);
  EXPECT_EQ(text_of(dev_GRE_TunnelEnable, {1}), "1");
  seed_int(0x710200, 0);
  EXPECT_EQ(text_of(dev_GRE_TunnelEnable, {1}), "0");
  // The key is answered as stored, the empty key too.
  set_t(dev_GRE_Key, "", {3});
  EXPECT_TRUE(has_item(0x710502));
  EXPECT_EQ(text_of(dev_GRE_Key, {3}), "");
  set_t(dev_GRE_Key, std::string(220, 'k'), {3});
  // 220 characters are cut to 199, which with the closing zero fill the 200 bytes a get reads.
  EXPECT_EQ(text_of(dev_GRE_Key, {3}), std::string(199, 'k'));
}

// This selector counts from zero and is not lowered on a set. Negative values become 0, 191 is the
// last one taken, and from 192 on the set is refused and the old value stays.
TEST_F(Gre, SelectorAndTheMaximumTunnels) {
  get(dev_GRE_TTL, {3});
  EXPECT_EQ(int_of(devorvo_GRE_Member), 2);
  struct {
    int v, rc, kept;
  } sets[] = {{-5, 0, 0}, {4, 0, 4}, {191, 0, 191}, {192, -1, 191}, {INT32_MAX, -1, 191}};
  for (const auto &s : sets) {
    EXPECT_TRUE(set_i(devorvo_GRE_Member, s.v, {}, s.rc).empty()) << s.v;
    EXPECT_EQ(int_of(devorvo_GRE_Member), s.kept) << s.v;
  }
  set_int(devorvo_GRE_Member, 4);
  // The index 9 is ignored. The selector was set to 4, so the tunnel flag is 0x80710800 + 4.
  EXPECT_EQ(set_i(dev_GRE_MaxGRETunnels, 8, {9}),
            (std::vector<Write>{raw(0x710e00, 8), flag(0x80710804), flag(kApply)}));
  EXPECT_EQ(reads_of(dev_GRE_MaxGRETunnels), (std::vector<Read>{{0x710e00, 4, 1}}));
  EXPECT_EQ(int_of(dev_GRE_MaxGRETunnels), 8);
  // A refused column call leaves the row, and the flag, of the last good call.
  for (int n : {0, 193, -1}) {
    SCOPED_TRACE(n);
    // Set anew in each round and checked twice afterwards: by reading it back, and by the flag
    // 0x807108bf that the next maximum-tunnels set derives from it.
    set_int(devorvo_GRE_Member, 191);
    expect_refused(dev_GRE_TunnelName, {n}, true);
    expect_refused(dev_GRE_MTU, {n}, false);
    EXPECT_EQ(int_of(devorvo_GRE_Member), 191);
    EXPECT_EQ(set_i(dev_GRE_MaxGRETunnels, 8)[1], flag(0x807108bf));
  }
}

}  // namespace
