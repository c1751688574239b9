// WiFi module one under TR-181 names, and the handlers that open a store
// connection of their own (the WiFi three and the Bridging VLAN enable).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "settings_fixture.h"
#include "tr069/exports.h"

namespace {

using namespace tr181_test;

constexpr unsigned kBandwidth = 0x80192500;
constexpr unsigned kApStatus = 0x80198100;

// One expected journal entry; the handle is compared separately, as it is known only at run time.
struct Op {
  const char *op;
  unsigned csid;
  int len, code;
};
// One handler call and its expected operations. A set with a null text passes the integer value
// instead, and path holds the instance numbers.
struct OwnCall {
  const char *name;
  tr_param_fn fn;
  bool set;
  int value;         // a set's integer (text: nullptr below)
  const char *text;  // a set's text
  std::vector<int> path;
  std::vector<Op> ops;  // between the open and the close
};
// Channel path {2} reads 0x190201, since row n lives at 0x190200 + n - 1. The VLAN enable set is
// the one row with two writes: the item, then its apply flag.
const OwnCall kOwnCalls[] = {
    {"VLAN enable get", dev181_Bridging_B_VLAN_Enable, false, 0, nullptr, {}, {{"read", 0x932200, 4, 1}}},
    {"VLAN enable set", dev181_Bridging_B_VLAN_Enable, true, 1, nullptr, {},
     {{"write", 0x932200, 4, 0}, {"write", 0x80930070, 4, 1}}},
    {"channel get", dev181_WiFi_R_Ch, false, 0, nullptr, {2}, {{"read", 0x190201, 4, 1}}},
    {"bandwidth get", dev181_WiFi_R_OperChBandwidth, false, 0, nullptr, {}, {{"read", kBandwidth, 4, 1}}},
    {"bandwidth set", dev181_WiFi_R_OperChBandwidth, true, 0, "40MHz", {}, {{"write", kBandwidth, 4, 0}}},
    {"status get", dev181_WiFi_AccessP_Status, false, 0, nullptr, {}, {{"read", kApStatus, 50, 4}}},
};

class OwnConnection : public Tr181Settings {
 protected:
  int call(const OwnCall &c) {
    if (!c.set) return get(c.fn, c.path).rc;
    return c.text ? set_text(c.fn, c.text, c.path) : set_int(c.fn, c.value, c.path);
  }
};

TEST_F(OwnConnection, OpenedAndClosedAroundEachCall) {
  for (const auto &c : kOwnCalls) {
    SCOPED_TRACE(c.name);
    clear_journal();
    EXPECT_EQ(call(c), 0);
    auto j = journal();
    // The two additional entries are the open and the close; an exact size also rules out
    // unexpected operations between them.
    ASSERT_EQ(j.size(), c.ops.size() + 2);
    const int h = j.front().handle;
    EXPECT_EQ(j.front().op, "open");
    EXPECT_GE(h, 0);
    // Must differ from the shared handle, and the operations in between must all use this one.
    EXPECT_NE(h, tibrax_fd);
    EXPECT_EQ(j.back().op, "close");
    EXPECT_EQ(j.back().handle, h);
    for (std::size_t i = 0; i < c.ops.size(); ++i) {
      const auto &op = j[i + 1];
      EXPECT_EQ(op.op, c.ops[i].op) << i;
      EXPECT_EQ(op.handle, h) << i;
      EXPECT_EQ(op.csid, c.ops[i].csid) << i;
      EXPECT_EQ(op.len, c.ops[i].len) << i;
      EXPECT_EQ(op.code, c.ops[i].code) << i;
    }
  }
}

TEST_F(OwnConnection, OneThatCannotOpenReadsAndWritesNothing) {
  seed_int(0x932200, 1);
  seed_int(0x190201, 11);
  seed_int(kBandwidth, 1);
  seed_text(kApStatus, "Up");
  // Copied into a string because the pointer from getenv may not survive the setenv that follows.
  std::string db = getenv("TIBRAX_DB");
  setenv("TIBRAX_DB", (path("/no/such/folder") + "/store.db").c_str(), 1);
  for (const auto &c : kOwnCalls) {
    SCOPED_TRACE(c.name);
    clear_journal();
    if (c.set) {
      // A set reports success even though it could not reach the store.
      EXPECT_EQ(call(c), 0);
    } else {
      auto a = get(c.fn, c.path);
      EXPECT_EQ(a.rc, 0);
      EXPECT_TRUE(a.untouched);
    }
    // A failed open may still be journalled, but no read or write may follow it.
    for (const auto &op : journal()) EXPECT_TRUE(op.op == "open" || op.op == "close") << op.op;
  }
  // Restored before the items are checked; the environment belongs to the whole process, so later
  // tests would see the change too.
  setenv("TIBRAX_DB", db.c_str(), 1);
  EXPECT_EQ(item_int(0x932200), 1);
  EXPECT_EQ(item_int(kBandwidth), 1);
}

TEST_F(Tr181Settings, ChannelRowsOneToEightOnly) {
  seed_int(0x190200, 6);
  seed_int(0x190201, 11);
  seed_int(0x190207, 13);
  // Rows count from 1, so row 8 is the last and reads 0x190207.
  for (const auto &[n, channel] : {std::pair{1, 6}, {2, 11}, {8, 13}}) {
    auto a = get(dev181_WiFi_R_Ch, {n});
    EXPECT_EQ(a.rc, 0) << n;
    EXPECT_EQ(a.value, channel) << n;
  }
  // Row 0 would read the item before the channel, row 7,425 the passphrase.
  seed_text(0x191f00, "passphrase");
  clear_journal();
  // 7425 - 1 is 0x1d00, which added to 0x190200 gives 0x191f00. The range check has to come before
  // the store is opened, as the empty journal shows.
  for (int n : {0, 9, 7425, -1}) {
    auto a = get(dev181_WiFi_R_Ch, {n});
    EXPECT_EQ(a.rc, -1) << n;
    EXPECT_TRUE(a.untouched) << n;
  }
  // The channel is read-only here, even for a valid row.
  EXPECT_EQ(set_int(dev181_WiFi_R_Ch, 3, {1}), -1);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(item_int(0x190200), 6);
}

TEST_F(Tr181Settings, BandwidthCodesAndTexts) {
  EXPECT_TRUE(get(dev181_WiFi_R_OperChBandwidth).untouched);  // none stored
  for (const auto &[code, text] : {std::pair{0, "20MHz"}, {1, "40MHz"}}) {
    seed_int(kBandwidth, code);
    EXPECT_EQ(get(dev181_WiFi_R_OperChBandwidth).text, text);
    seed_int(kBandwidth, 7);
    clear_journal();
    EXPECT_EQ(set_text(dev181_WiFi_R_OperChBandwidth, text), 0);
    // One write with code 0 and no apply flag after it.
    EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(kBandwidth, code, 0)}));
  }
  // Codes other than 0 and 1 have no text: the get succeeds without giving an answer.
  for (int code : {2, -1}) {
    seed_int(kBandwidth, code);
    auto a = get(dev181_WiFi_R_OperChBandwidth);
    EXPECT_EQ(a.rc, 0) << code;
    EXPECT_TRUE(a.untouched) << code;
  }
}

TEST_F(Tr181Settings, BandwidthTextOutsideTheTableWritesNothing) {
  seed_int(kBandwidth, 1);
  clear_journal();
  // The whole text must match, including case and length; a miss returns 0 and keeps the stored
  // code.
  for (const char *text : {"80MHz", "", "20mhz", "20MHz ", "40MHz40MHz"}) {
    EXPECT_EQ(set_text(dev181_WiFi_R_OperChBandwidth, text), 0) << text;
  }
  EXPECT_TRUE(store_writes().empty());
  EXPECT_EQ(item_int(kBandwidth), 1);
}

TEST_F(Tr181Settings, AccessPointStatusIsCutTo49Characters) {
  // A missing status answers an empty text, unlike a missing bandwidth, which leaves the buffer
  // untouched.
  EXPECT_EQ(get(dev181_WiFi_AccessP_Status).text, "");
  seed_text(kApStatus, "");
  EXPECT_EQ(get(dev181_WiFi_AccessP_Status).text, "");
  // The read asks for 50 bytes, of which 49 characters are kept.
  seed_text(kApStatus, std::string(80, 's'));
  auto a = get(dev181_WiFi_AccessP_Status);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, std::string(49, 's'));
  clear_journal();
  // Refused before a connection is opened.
  EXPECT_EQ(set_text(dev181_WiFi_AccessP_Status, "Down"), -1);
  EXPECT_TRUE(journal().empty());
}

}  // namespace
