/*
 * Checks the device-wide QoS settings: which WAN carries QoS, its bandwidths and units, the
 * per-queue fields and two global switches. The QoS WAN is stored as a physical type, so the tests
 * seed the WANs' types and totalwan first; the index found by that search then selects the
 * bandwidth, unit and queue-total cells. Setters that store report 107 and write with code 0, with
 * no apply flag after them.
 */
#include <string>
#include <vector>

#include "qos_fixture.h"

namespace {

using namespace qos_test;
using Settings = QosDevice;

// Holds the physical type of the QoS WAN, not its number, so the WAN has to be searched for by
// type.
constexpr unsigned kQosWan = 0x20100d;

// Physical types of WANs 1, 2, ... (item 0x10600 + w).
void types(const QosDevice &d, const std::vector<int> &t) {
  // WAN n is at 0x10600 + n - 1. The count in totalwan is set apart from this, so a test can seed
  // more WANs than are counted.
  for (std::size_t w = 0; w < t.size(); ++w) d.seed_int(0x10600 + static_cast<unsigned>(w), t[w], 1);
}

// The search gives the index of the first match, or 0 without one, but the name then shows the
// count plus one: no match among 2 WANs reads WAN-3, and a count of -1 reads WAN-0.
TEST_F(Settings, QosWanIsFoundByItsPhysicalType) {
  struct Case {
    const char *name;
    std::vector<int> types;
    int total;
    int setting;
    int index;
    const char *text;
  } cases[] = {
      {"second WAN", {99, 14}, 2, 14, 1, "WAN-2"},
      {"first of two equal", {14, 14}, 2, 14, 0, "WAN-1"},
      {"no match", {99, 14}, 2, 7, 0, "WAN-3"},
      {"no WANs", {99}, 0, 99, 0, "WAN-1"},
      {"negative count", {99}, -1, 99, 0, "WAN-0"},
      {"beyond the counted WANs", {99, 1, 14}, 2, 14, 0, "WAN-3"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    types(*this, c.types);
    seed_int(kQosWan, c.setting);
    // Different queue totals for the first two WANs show which index the getter used.
    seed_int(0x120061, 6);
    seed_int(0x120060, 3);
    totalwan = c.total;
    EXPECT_EQ(find_qos_wan(), c.index);
    EXPECT_EQ(get(devorvo_Qos_WANInterface).text, c.text);
    EXPECT_EQ(get(devorvo_Qos_TotalPriQueues).value, c.index == 1 ? 6 : 3);
  }
}

// Names are matched beyond the counted WANs: with totalwan at 2, WAN-4 still stores 16. An
// unmatched name, including one in lower case, stores the first WAN's type, 99, and still reports
// 107.
TEST_F(Settings, WanInterfaceStoresThePhysicalTypeOfTheWanNamed) {
  types(*this, {99, 14, 6, 16});
  totalwan = 2;
  struct Case {
    const char *text;
    int stored;
  } cases[] = {{"WAN-2", 14}, {"WAN-4", 16}, {"wan-2", 99}, {"WAN-5", 99}, {"", 99}};
  for (const auto &c : cases) {
    clear_journal();
    EXPECT_EQ(set_text(devorvo_Qos_WANInterface, c.text), 107) << c.text;
    EXPECT_EQ(written(), (std::vector<Write>{w0(kQosWan, c.stored)})) << c.text;
  }
}

// Bandwidths are kept in Kbps and exchanged in the WAN's unit; with the
// hardware columns the first WAN's items are used.
TEST_F(Settings, BandwidthFollowsTheUnit) {
  // Type 14 is at index 1, so the upstream item is 0x120020 + 1 and its unit 0x120080 + 1. Mbps
  // values are multiplied by 1024 for the store: 10 becomes 10240.
  types(*this, {99, 14});
  seed_int(kQosWan, 14);
  totalwan = 2;
  struct Case {
    const char *name;
    tr_param_fn fn;
    const Set *set;
    unsigned item, unit;
    int unit_code;
    int value;
    int stored;
    int answer;
  } cases[] = {
      {"Mbps", devorvo_Qos_upstream, &kSw, 0x120021, 0x120081, 0, 10, 10240, 10},
      {"Kbps", devorvo_Qos_upstream, &kSw, 0x120021, 0x120081, 1, 1500, 1500, 1500},
      {"downstream Mbps", devorvo_Qos_Downstream, &kSw, 0x120031, 0x120091, 0, 3, 3072, 3},
      {"hardware first WAN", devorvo_Qos_Downstream, &kHw, 0x120030, 0x120090, 1, 77, 77, 77},
      // The same stored bits as a 32-bit shift, no signed overflow.
      {"Mbps past the range", devorvo_Qos_upstream, &kSw, 0x120021, 0x120081, 0, 0x7fffffff,
       static_cast<int>(0xfffffc00u), 0x3fffff},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The column set and the unit are seeded before the journal is cleared, so the bandwidth is
    // the one write expected.
    use(*c.set);
    seed_int(c.unit, c.unit_code);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, c.value), 107);
    EXPECT_EQ(written(), (std::vector<Write>{w0(c.item, c.stored)}));
    // Reading takes the stored bits as unsigned: 0xfffffc00 / 1024 is 0x3fffff, where a signed
    // division would give -1.
    EXPECT_EQ(get(c.fn).value, c.answer);
  }
  use(kSw);
  seed_int(0x120081, 0);
  // 1500 Kbps is about 1.46 Mbps; the division drops the fraction.
  seed_int(0x120021, 1500);
  EXPECT_EQ(get(devorvo_Qos_upstream).value, 1);
}

// Only the exact text Kbps stores 1. Other texts, the empty one included, are not refused but
// store 0 and read back as Mbps.
TEST_F(Settings, UnitTexts) {
  types(*this, {99});
  totalwan = 1;
  seed_int(kQosWan, 99);
  struct Case {
    const char *text;
    int stored;
    const char *answer;
  } cases[] = {{"Kbps", 1, "Kbps"}, {"Mbps", 0, "Mbps"}, {"kbps", 0, "Mbps"}, {"", 0, "Mbps"}};
  for (const auto &c : cases) {
    clear_journal();
    EXPECT_EQ(set_text(devorvo_Qos_DownstreamUnit, c.text), 107);
    EXPECT_EQ(written(), (std::vector<Write>{w0(0x120090, c.stored)}));
    EXPECT_EQ(get(devorvo_Qos_DownstreamUnit).text, c.answer);
  }
  // Code 2 names no unit, so the getter answers with an empty text.
  seed_int(0x120080, 2);
  EXPECT_EQ(get(devorvo_Qos_upstreamUnit).text, "");
}

// A field's item is 0x127f00 + 16 * field + queue, so queue 3's maximum rate, field 5, is at
// 0x127f53. Queues run from 1 to 15, as 16 would land on queue 0 of the next field.
TEST_F(Settings, QueueFieldsAreSixteenItemsApart) {
  struct Case {
    tr_param_fn fn;
    unsigned field;
  } cases[] = {
      {devorvo_Qos_MinimumRateEn, 1}, {devorvo_Qos_MinimumRate, 2}, {devorvo_Qos_MinimumRateUnit, 3},
      {devorvo_Qos_MaximumRateEn, 4}, {devorvo_Qos_MaximumRate, 5}, {devorvo_Qos_MaximumRateUnit, 6},
      {devorvo_Qos_wPriority, 7},     {devorvo_Qos_wDirection, 8},
  };
  for (const auto &c : cases) {
    clear_journal();
    EXPECT_EQ(set_int(c.fn, 40 + static_cast<int>(c.field), {3}), 107);
    EXPECT_EQ(written(), (std::vector<Write>{w0(0x127f00 + 16 * c.field + 3, 40 + static_cast<int>(c.field))}));
  }
  EXPECT_EQ(item_int(0x127f53), 45) << "queue 3's maximum rate";
  // The name is field 0, which puts queue 15's at 0x127f0f, the last item before field 1.
  EXPECT_EQ(set_text(devorvo_Qos_wQosName, "voice", {15}), 107);
  EXPECT_EQ(item_text(0x127f0f), "voice");

  // The read-only twins answer like their twin and store nothing.
  clear_journal();
  // These setters report 0 where the storing ones report 107. The priority of 47 read below is 40
  // + 7 from the loop.
  EXPECT_EQ(set_int(devorvo_Qos_rPriority, 9, {3}), 0);
  EXPECT_EQ(set_int(devorvo_Qos_rDirection, 9, {3}), 0);
  EXPECT_EQ(set_text(devorvo_Qos_rQosName, "x", {15}), 0);
  EXPECT_TRUE(written().empty());
  EXPECT_EQ(get(devorvo_Qos_rPriority, {3}).value, 47);
  EXPECT_EQ(get(devorvo_Qos_rQosName, {15}).text, "voice");

  // Queue 0's items are the QoS type and table settings; 16 is past the table.
  for (int q : {0, 16, -1}) {
    clear_journal();
    EXPECT_EQ(set_int(devorvo_Qos_MaximumRate, 1, {q}), -1);
    EXPECT_EQ(set_text(devorvo_Qos_wQosName, "x", {q}), -1);
    // The queue is checked even where nothing would be stored, so a bad one gives -1 instead of
    // the usual 0.
    EXPECT_EQ(set_int(devorvo_Qos_rPriority, 1, {q}), -1);
    EXPECT_TRUE(get(devorvo_Qos_wQosName, {q}).untouched);
    EXPECT_TRUE(written().empty());
  }
}

// Both setters run before written() is read, so one list shows the two cells in call order.
// Neither takes an instance.
TEST_F(Settings, GlobalSwitches) {
  EXPECT_EQ(set_int(devorvo_Qos_session, 3), 107);
  EXPECT_EQ(set_int(devorvo_QosFBM_Enable, 1), 107);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x120013, 3), w0(0x120015, 1)}));
  EXPECT_EQ(get(devorvo_Qos_session).value, 3);
}

}  // namespace
