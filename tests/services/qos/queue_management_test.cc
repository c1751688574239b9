/*
 * Drives the handlers for queues, policers and classification limits through the shared fixture. A
 * typical test seeds items, empties the write journal, calls a set or a get, then compares the
 * return code, the value and the exact ordered list of writes. Some handlers are backed by items,
 * others give fixed answers and store nothing. Accepted sets return 107 or 0 depending on the
 * handler, and refused ones return -1 without a write.
 */
#include <string>
#include <vector>

#include "qos_fixture.h"

namespace {

using namespace qos_test;
using QueueManagement = QosDevice;

constexpr unsigned kSwEnable = 0x120011;
constexpr unsigned kHwEnable = 0x127fa2;

TEST_F(QueueManagement, EnableSwitchesTheOtherColumnSetOff) {
  struct Case {
    const char *name;
    int type;  // 0: unset
    int value;
    std::vector<Write> writes;
  } cases[] = {
      {"unset type, on", 0, 1, {w0(kSwEnable, 1), w0(kHwEnable, 0)}},
      {"unset type, off", 0, 0, {w0(kSwEnable, 0)}},
      {"software, on", 1, 1, {w0(kSwEnable, 1), w0(kHwEnable, 0)}},
      {"hardware, on", 2, 1, {w0(kHwEnable, 1), w0(kSwEnable, 0)}},
      {"type 0 is hardware", 0x100, 1, {w0(kHwEnable, 1), w0(kSwEnable, 0)}},
      {"type 3 is hardware", 3, 0, {w0(kHwEnable, 0)}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    // Type 0 in the table means the item is not seeded, so 0x100 marks a stored 0. The two must
    // stay apart: an unset type takes the software path, a stored 0 the hardware path.
    if (c.type) seed_int(kQosType, c.type == 0x100 ? 0 : c.type);
    clear_journal();
    EXPECT_EQ(set_int(dev_QueueManagement_Enable, c.value), 107);
    // Order counts here: the chosen column set is switched on first, then the other one off.
    // Switching off writes the chosen set's item alone.
    EXPECT_EQ(written(), c.writes);
    EXPECT_EQ(get(dev_QueueManagement_Enable).value, c.value);
  }
}

TEST_F(QueueManagement, PolicerAndQueueItems) {
  ASSERT_EQ(set_int(dev_CommittedRate, 256, {3}), 0);
  // Index 3 lands on 0x120004, so the item is 0x120001 plus the index. Index 14 gives 0x12000f,
  // the last one accepted.
  EXPECT_EQ(written(), (std::vector<Write>{w1(0x120004, 256), w1(kApply, 1)}));
  EXPECT_EQ(get(dev_CommittedRate, {3}).value, 256);
  EXPECT_EQ(set_int(dev_CommittedRate, 1, {14}), 0);
  EXPECT_EQ(item_int(0x12000f), 1);

  struct Shaping {
    int switch_value;
    std::vector<Write> writes;
  } shaping[] = {
      {1, {w0(0x120010, 0), w1(kApply, 1), w0(0x12d001, 512), w1(0x80120014, 1)}},
      {2, {w0(0x12d001, 512), w1(0x80120014, 1)}},
  };
  // A switch holding 1 is cleared and applied before the rate is written; with 2 the rate goes out
  // directly.
  for (const auto &s : shaping) {
    seed_int(0x120010, s.switch_value);
    clear_journal();
    EXPECT_EQ(set_int(dev_ShapingRate, 512, {2}), 0);
    EXPECT_EQ(written(), s.writes);
  }
  EXPECT_EQ(get(dev_ShapingRate, {2}).value, 512);

  ASSERT_EQ(set_int(dev_QueueWeight, 33, {2}), 0);
  // What dev_QueueWeight stores at index 2 is read back here through dev_ClassQueue at index 7, so
  // a change to either index mapping breaks this pair.
  EXPECT_EQ(get(dev_ClassQueue, {7}).value, 33);

  // Policer 15's item is 0x120010; queues start at 1.
  for (auto [fn, i] : std::vector<std::pair<tr_param_fn, int>>{
           {dev_CommittedRate, 15}, {dev_CommittedRate, 0}, {dev_ShapingRate, 0}, {dev_ShapingRate, -5}}) {
    clear_journal();
    EXPECT_EQ(set_int(fn, 1, {i}), -1);
    EXPECT_TRUE(get(fn, {i}).untouched);
    EXPECT_TRUE(written().empty());
  }
}

TEST_F(QueueManagement, ReadOnlyItemsAndTheirPresets) {
  struct Case {
    tr_param_fn fn;
    unsigned item;
    bool preset;
  } cases[] = {
      {dev_QueueManagement_MaxQueues, 0x80300126, false},
      {dev_QueueManagement_MaxClassificationEntries, 0x8030013a, false},
      {dev_PolicerKey, 0x122800, true},
      {dev_CountedPackets, 0x120020, true},
      {dev_CountedBytes, 0x120030, true},
  };
  for (const auto &c : cases) {
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    // With a preset the handler answers 0 for an absent item; without one the caller's value stays
    // as it was.
    if (c.preset) EXPECT_EQ(a.value, 0);
    else EXPECT_TRUE(a.untouched);
    seed_int(c.item, 12);
    EXPECT_EQ(get(c.fn).value, 12);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, 1), -1);
    EXPECT_TRUE(written().empty());
  }
}

// A few members of each constant, read-only and accept-all table.
TEST_F(QueueManagement, FixedAnswers) {
  struct Case {
    tr_param_fn fn;
    const char *text;  // nullptr: the integer, or untouched when untouched
    int value;
    bool untouched;
    int set_rc;
  } cases[] = {
      {dev_QueueManagement_MaxAppEntries, nullptr, 2, false, -1},
      {dev_QueueManagement_DefaultDSCPMark, nullptr, -1, false, 0},
      {dev_QueuePrecedence, nullptr, 1, false, 0},
      {dev_ClassificationKey, nullptr, 0, false, -1},
      {dev_DestIPExclude, nullptr, 0, false, 0},
      {dev_QueueManagement_AvailableAppList, "urn:dslforum-org:sip", 0, false, -1},
      {dev_MeterType, "SimpleTokenBucket", 0, false, 0},
      {dev_PossibleMeterType, "SimpleTokenBucket", 0, false, -1},
      {dev_NonConformingAction, "Drop", 0, false, 0},
      {dev_QueueInterface, "", 0, false, 0},
      {dev_App_Key, nullptr, 0, true, -1},
      {dev_Flow_Queue, nullptr, 0, true, 0},
      {dev181_QoS_ClassificationNum, nullptr, 0, true, -1},
      {dev181_QoS_Shaper_Status, nullptr, 0, true, -1},
      {dev181_QoS_Classification_Enable, nullptr, 0, true, 0},
      {dev181_QoS_Shaper_ShapingBurstSize, nullptr, 0, true, 0},
  };
  for (const auto &c : cases) {
    auto a = get(c.fn, {1});
    EXPECT_EQ(a.rc, 0);
    // The order of these tests matters: an untouched case also has a null text, so it must be
    // caught before the integer comparison.
    if (c.untouched) EXPECT_TRUE(a.untouched);
    else if (c.text) EXPECT_EQ(a.text, c.text);
    else EXPECT_EQ(a.value, c.value);
    // A set that returns 0 here accepts the 5 and drops it. The journal is not cleared between
    // cases, so the check after the loop covers every call.
    EXPECT_EQ(set_int(c.fn, 5, {1}), c.set_rc);
  }
  EXPECT_TRUE(written().empty());
}

TEST_F(QueueManagement, EmptyFunctions) {
  // The arguments have no influence on these constant results, and the functions called without a
  // check are judged by the empty journal alone.
  EXPECT_EQ(from_ruleid_to_get_index(3), -1);
  EXPECT_EQ(find_class_index(1, 2), -1);
  EXPECT_EQ(check_csid_used_ornot(0x121000), 0);
  EXPECT_EQ(myclass_func(1, 2, 3, 4), 0);
  shift_csid(1);
  read_wex_csid();
  order(1, 2);
  EXPECT_TRUE(journal().empty());
}

}  // namespace
