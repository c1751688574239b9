// The IPv6 WAN connection type: the mode item keeps the type shifted left
// by 8 bits, 6 and 7 both kept as 0x700.
#include <gtest/gtest.h>

#include <vector>

#include "settings_fixture.h"
#include "tr069/exports.h"


namespace {

using namespace tr181_test;

constexpr unsigned kMode = 0x900001;
constexpr unsigned kApply = 0x80900010;

// The shift works on 32 unsigned bits, so what passes the top is lost: 0x01000000 stores 0, and -1
// stores 0xffffff00. Type 6 is stored like 7, giving 0x700. The mode item is written before the
// apply flag, so the flag announces a value already stored.
TEST_F(Tr181Settings, WanConnectionTypeSetShiftsLeftWithoutOverflow) {
  const struct {
    int type;
    unsigned stored;
  } cases[] = {{1, 0x100}, {2, 0x200}, {5, 0x500}, {6, 0x700}, {7, 0x700}, {0, 0},
               {0x01000000, 0}, {0x7fffffff, 0xffffff00}, {-1, 0xffffff00}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.type);
    clear_journal();
    EXPECT_EQ(set_int(dev181_IP_WANConnectionType, c.type), 0);
    EXPECT_EQ(store_writes(),
              (std::vector<Write>{int_write(kMode, static_cast<int>(c.stored), 0), int_write(kApply, 1, 0)}));
  }
}

// Zeros come in from the left, so 0xffffffff answers 0x00ffffff instead of -1. The low 8 bits drop
// out, 0x1ff giving 1, and a stored 7 answers 6.
TEST_F(Tr181Settings, WanConnectionTypeGetShiftsRightLogically) {
  const struct {
    unsigned stored;
    int type;
  } cases[] = {{0x100, 1}, {0x200, 2}, {0x600, 6}, {0x700, 6}, {0x800, 8}, {0, 0}, {0x1ff, 1},
               {0xffffffff, 0x00ffffff}, {0x80000000, 0x00800000}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    seed_int(kMode, static_cast<int>(c.stored));
    clear_journal();
    auto a = get(dev181_IP_WANConnectionType);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, c.type);
    auto j = journal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].csid, kMode);
    EXPECT_EQ(j[0].code, 1);
  }
}

}  // namespace
