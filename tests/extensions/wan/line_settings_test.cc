/*
 * Checks how the handlers for a WAN's VLAN tagging, line speeds and speed units choose the
 * configuration items they read and write. Each test seeds the store through the shared fixture,
 * calls a get or set handler with a WAN number, and compares the answer and the journal of writes,
 * flags included, in exact order. The VLAN items follow the WAN's physical type, while the speed
 * and unit items follow the WAN number. A speed is converted by the unit stored for the same WAN
 * and direction, so the unit has to be seeded before a speed is checked.
 */
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "wan_fixture.h"
#include "tr069/exports.h"

namespace {

using namespace wan_test;
using LineSettings = WanDevice;

constexpr unsigned kVlanApply = 0x80930070;
constexpr unsigned kQosApply = 0x80120001;

// Types 1, 3 and 4 use 0x9320c1 + type for the switch and 0x932001 + type for the ID, so type 3
// gives 0x9320c4 and 0x932004. Types 6, 8 and 13 count from 0x932081 and 0x932091 instead. A type
// without items answers 0, and its sets return 0 although nothing is stored.
TEST_F(LineSettings, VlanItemsByPhysicalType) {
  struct Case {
    int type;
    unsigned tagging, id;  // 0: none
  } cases[] = {
      {99, 0x9320c1, 0x932001}, {1, 0x9320c2, 0x932002}, {3, 0x9320c4, 0x932004}, {4, 0x9320c5, 0x932005},
      {6, 0x932081, 0x932091},  {8, 0x932083, 0x932093}, {13, 0x932088, 0x932098}, {0, 0, 0},
      {5, 0, 0},                {14, 0, 0},              {16, 0, 0},               {17, 0, 0},
      {-1, 0, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.type);
    fresh();
    type(2, c.type);
    if (c.tagging) {
      seed_int(c.tagging, 1, 0);
      seed_int(c.id, 300, 0);
    }
    EXPECT_EQ(get(devorvo_Physical_VLANTaggingEn, {2}).value, c.tagging ? 1 : 0);
    EXPECT_EQ(get(devorvo_Physical_VLANTagging, {2}).value, c.tagging ? 300 : 0);
    clear_journal();
    EXPECT_EQ(set_int(devorvo_Physical_VLANTaggingEn, 7, {2}), 0);
    EXPECT_EQ(set_int(devorvo_Physical_VLANTagging, 42, {2}), 0);
    if (c.tagging)
      EXPECT_EQ(written(), (std::vector<Write>{w0(c.tagging, 7), flag(kVlanApply), w0(c.id, 42), flag(kVlanApply)}));
    else
      EXPECT_TRUE(written().empty());
  }
}

TEST_F(LineSettings, VlanIdIsClampedTheSwitchIsNot) {
  type(1, 99);
  // The same input goes to both handlers: 5000 is stored as ID 4095 but reaches the switch item as
  // 5000.
  for (auto [in, out] : std::vector<std::pair<int, int>>{
           {0, 1}, {-7, 1}, {INT_MIN, 1}, {1, 1}, {100, 100}, {4095, 4095}, {4096, 4095}, {5000, 4095}, {INT_MAX, 4095}}) {
    clear_journal();
    set_int(devorvo_Physical_VLANTagging, in, {1});
    set_int(devorvo_Physical_VLANTaggingEn, in, {1});
    EXPECT_EQ(written(), (std::vector<Write>{w0(0x932001, out), flag(kVlanApply), w0(0x9320c1, in), flag(kVlanApply)}))
        << in;
  }
}

struct LineCase {
  const char *name;
  tr_param_fn speed, unit;
  // WAN n's item lies n - 1 higher, so WAN 5's upstream speed is at 0x120024.
  unsigned speed_item, unit_item;  // of WAN 1
};
const LineCase kLines[] = {
    {"up", devorvo_WAN_LineSpeedup, devorvo_WAN_LineupUnit, 0x120020, 0x120080},
    {"down", devorvo_WAN_LineSpeeddown, devorvo_WAN_LinedownUnit, 0x120030, 0x120090},
};

TEST_F(LineSettings, SpeedIsShownAndTakenInTheUnit) {
  // Under Mbps the stored number is divided by 1024 and truncated toward zero: 512 shows as 0 and
  // -1500 as -1. A unit code other than 0, such as 7, shows the stored number unchanged.
  struct Case {
    int unit;  // -1: unset (Mbps)
    int stored;
    int shown;
  } gets[] = {{0, 1024000, 1000}, {-1, 1024000, 1000}, {1, 512, 512}, {0, 512, 0}, {0, -1500, -1}, {7, 2048, 2048}};
  // 3000000 Mbps would be 3072000000, above INT_MAX, so INT_MAX is stored. 2097151 is the largest
  // Mbps value whose product, 2147482624, still fits.
  struct SetCase {
    int unit;
    int value;
    int stored;
  } sets[] = {{0, 100, 102400}, {1, 512, 512}, {0, -3, -3072},
              // The product is taken in 64 bits and kept in the int range.
              {0, 3000000, INT_MAX}, {0, INT_MAX, INT_MAX}, {0, INT_MIN, INT_MIN}, {0, -2097152, INT_MIN},
              {0, 2097151, 2147482624}};
  for (const auto &l : kLines) {
    SCOPED_TRACE(l.name);
    for (const auto &c : gets) {
      fresh();
      type(5, 3);
      if (c.unit >= 0) seed_int(l.unit_item + 4, c.unit, 0);
      seed_int(l.speed_item + 4, c.stored, 0);
      EXPECT_EQ(get(l.speed, {5}).value, c.shown) << c.stored;
    }
    for (const auto &c : sets) {
      fresh();
      type(5, 3);
      seed_int(l.unit_item + 4, c.unit, 0);
      clear_journal();
      EXPECT_EQ(set_int(l.speed, c.value, {5}), 0);
      EXPECT_EQ(written(), (std::vector<Write>{w0(l.speed_item + 4, c.stored), flag(kQosApply), flag(0x80010182)}))
          << c.value;
    }
  }
}

// The per-WAN flag after a speed or unit set: by T, every T answered, none
// for a switched-off WAN.
TEST_F(LineSettings, SpeedAndUnitFlagsFollowThePhysicalType) {
  struct Case {
    int type;
    std::vector<unsigned> flags;
  } cases[] = {{99, {kQosApply, 0x80010009}}, {1, {kQosApply, 0x80010180}}, {16, {kQosApply, 0x8001018f}},
               {0, {kQosApply}},
               // A type that names no interface has no per-WAN flag: INT_MIN
               // would raise the configuration item 0x0001017f, 65,536 0x8002017f.
               {50, {kQosApply}}, {-1, {kQosApply}}, {17, {kQosApply}}, {98, {kQosApply}},
               {INT_MIN, {kQosApply}}, {65536, {kQosApply}}, {INT_MAX, {kQosApply}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.type);
    fresh();
    type(16, c.type);
    // With both units at Kbps the speed 64 is stored as 64; under Mbps it would be 65536. The unit
    // sets below then write the code already present, so an unchanged unit is stored and flagged
    // again.
    seed_int(0x12008f, 1, 0);
    seed_int(0x12009f, 1, 0);
    // The calls are wrapped so that each runs after its own clear_journal() and not while the
    // table is built.
    struct Set {
      std::function<int()> call;
      Write stored;
    } sets[] = {
        {[&] { return set_int(devorvo_WAN_LineSpeedup, 64, {16}); }, w0(0x12002f, 64)},
        {[&] { return set_int(devorvo_WAN_LineSpeeddown, 64, {16}); }, w0(0x12003f, 64)},
        {[&] { return set_text(devorvo_WAN_LineupUnit, "Kbps", {16}); }, w0(0x12008f, 1)},
        {[&] { return set_text(devorvo_WAN_LinedownUnit, "Kbps", {16}); }, w0(0x12009f, 1)},
    };
    for (const auto &st : sets) {
      clear_journal();
      EXPECT_EQ(st.call(), 0);
      std::vector<Write> want{st.stored};
      for (unsigned f : c.flags) want.push_back(flag(f));
      EXPECT_EQ(written(), want);
    }
  }
}

TEST_F(LineSettings, UnitTexts) {
  for (const auto &l : kLines) {
    SCOPED_TRACE(l.name);
    for (auto [code, text] : std::vector<std::pair<int, const char *>>{{1, "Kbps"}, {0, "Mbps"}, {7, "Mbps"}, {-1, "Mbps"}}) {
      seed_int(l.unit_item + 1, code, 0);
      EXPECT_EQ(get(l.unit, {2}).text, text) << code;
    }
    EXPECT_EQ(get(l.unit, {3}).text, "Mbps");  // unset
    // The match is exact, so a different case or a trailing space stores 0, the Mbps code.
    for (auto [text, code] : std::vector<std::pair<const char *, int>>{
             {"Kbps", 1}, {"Mbps", 0}, {"kbps", 0}, {"", 0}, {"Kbps ", 0}}) {
      fresh();
      // Physical type 0 has no per-WAN flag, which leaves the item and the common flag as the
      // whole expectation.
      type(2, 0);
      clear_journal();
      EXPECT_EQ(set_text(l.unit, text, {2}), 0);
      EXPECT_EQ(written(), (std::vector<Write>{w0(l.unit_item + 1, code), flag(kQosApply)})) << text;
    }
    // Switching the unit keeps the stored speed.
    fresh();
    seed_int(l.speed_item, 512, 0);
    set_text(l.unit, "Kbps", {1});
    EXPECT_EQ(get(l.speed, {1}).value, 512);
    set_text(l.unit, "Mbps", {1});
    // The stored 512 is now read as Mbps, and 512 / 1024 truncates to 0.
    EXPECT_EQ(get(l.speed, {1}).value, 0);
    EXPECT_EQ(item_int(l.speed_item), 512);
  }
}

// Each item table has 16 rows: WAN 17's upstream speed would be WAN 1's
// downstream one.
TEST_F(LineSettings, WanNumbersOutsideTheRowsAreRefused) {
  const tr_param_fn ints[] = {devorvo_WAN_LineSpeedup, devorvo_WAN_LineSpeeddown};
  const tr_param_fn texts[] = {devorvo_WAN_LineupUnit, devorvo_WAN_LinedownUnit};
  // WAN 17 gets a valid physical type, so the refusal must come from its number.
  type(17, 3);
  for (int n : {17, 0, -1, INT_MIN}) {
    SCOPED_TRACE(n);
    clear_journal();
    for (auto fn : ints) {
      auto a = get(fn, {n});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_int(fn, 5, {n}), -1);
    }
    for (auto fn : texts) {
      auto a = get(fn, {n});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_text(fn, "Kbps", {n}), -1);
    }
    // The journal also records reads, so the number is refused before any item is touched.
    EXPECT_TRUE(journal().empty());
  }
}

}  // namespace
