/*
 * Checks the settings that are stored as plain integers. Most handlers are rows of kIntegers, and
 * the tests run each through a set, a get, an unset item and, for lists, rows out of range. Two
 * tests stand apart: one for a list column split over two blocks of items, one for settings that
 * limit the value before storing it. Expected writes are built by set_writes in journal order, so
 * a changed order of mark, item and flag fails as surely as a wrong value.
 */
#include <climits>
#include <string>
#include <vector>

#include "serial_io_test.h"

namespace {

using namespace io_test;

// An integer setting: its list (none for a scalar), row 1's item, its flag.
// A split column keeps rows from 33 on at upper + n - 33.
struct Integer {
  Handler h;
  List list;
  std::uint32_t item;
  std::uint32_t flag;
  // Zero means the column is one unbroken block; any other value is the item of row 33.
  std::uint32_t upper = 0;
  // Gives the item of a list row, counted from 1. For devorvo_Dl_ProxyModeRules row 32 is 0x420D40
  // + 31 = 0x420D5F, while row 33 jumps to 0x420DA0. Not for scalars: their row number is 0 here,
  // which would give the item before the right one, so callers use item directly.
  std::uint32_t at(int n) const {
    return upper && n >= 33 ? upper + static_cast<unsigned>(n - 33) : item + static_cast<unsigned>(n - 1);
  }
};
#define H SERVICES_HANDLER
// Items are written out because they cannot be counted up from a neighbour:
// devorvo_VCOM_LocalPort2 is 0x420199 and devorvo_VCOM_LocalPort3 is 0x420200. Flags do not follow
// the name's prefix either: the devorvo_Mds_Priority1En to devorvo_Mds_Priority4En rows expect
// kLogging, the other devorvo_Mds rows kSerial. kNoFlag expects no write after the item. Settings
// with limits do not belong here, since the test stores -7 and INT_MAX and wants them back
// unchanged.
const Integer kIntegers[] = {
    {H(devorvo_CBUS_BaudRate), kNoList, 0x420177, kSerial},
    {H(devorvo_CBUS_DataBits), kNoList, 0x420178, kSerial},
    {H(devorvo_CBUS_StopBits), kNoList, 0x420180, kSerial},
    {H(devorvo_VCOM_ListenPort), kNoList, 0x42001C, kSerial},
    {H(devorvo_VCOM_ToHost1Type), kNoList, 0x420900, kSerial},
    {H(devorvo_VCOM_ToHost4Type), kNoList, 0x420903, kSerial},
    {H(devorvo_VCOM_RemotePort1), kNoList, 0x420194, kSerial},
    {H(devorvo_VCOM_RemotePort4), kNoList, 0x420197, kSerial},
    {H(devorvo_VCOM_LocalPort1), kNoList, 0x420198, kSerial},
    {H(devorvo_VCOM_LocalPort2), kNoList, 0x420199, kSerial},
    {H(devorvo_VCOM_LocalPort3), kNoList, 0x420200, kSerial},
    {H(devorvo_VCOM_LocalPort4), kNoList, 0x420201, kSerial},
    {H(devorvo_VCOM_Enable1), kNoList, 0x420185, kSerial},
    {H(devorvo_VCOM_Enable4), kNoList, 0x420188, kSerial},
    {H(devorvo_VCOM_UDPRemotePort2), kNoList, 0x420215, kSerial},
    {H(devorvo_VCOM_UDPEnable3), kNoList, 0x420204, kSerial},
    {H(devorvo_Dl_DataLoggingEn), kNoList, 0x420A90, kLogging},
    {H(devorvo_Dl_ExportFileFormat), kNoList, 0x420A92, kLogging},
    {H(devorvo_Dl_FTPdownloadEn), kNoList, 0x420A93, kLogging},
    {H(devorvo_Dl_SlaveSerialPort), kProfiles, 0x420B80, kLogging},
    {H(devorvo_Dl_SlaveIDRangeStart), kProfiles, 0x420BC0, kLogging},
    {H(devorvo_Dl_SlaveIDRangeEnd), kProfiles, 0x420C00, kLogging},
    {H(devorvo_Dl_ProxyModeEn), kProfiles, 0x420C40, kLogging},
    {H(devorvo_Dl_ModbusMMonport), kProfiles, 0x420D00, kLogging},
    {H(devorvo_Dl_ProxyModeRules), kProfiles, 0x420D40, kLogging, 0x420DA0},
    {H(devorvo_Dl_SplitlistEn), kProfiles, 0x420DC0, kLogging},
    {H(devorvo_Dl_SplitfileEn), kProfiles, 0x420E80, kLogging},
    {H(devorvo_Dl_SplitfileSize), kProfiles, 0x420EC0, kLogging},
    {H(devorvo_Dl_FunctionNameCode), kProxies, 0x420F80, kLogging},
    {H(devorvo_Dl_StartAddress), kProxies, 0x420FC0, kLogging},
    {H(devorvo_Dl_Numbers), kProxies, 0x421000, kLogging},
    {H(devorvo_Dl_PollTime), kProxies, 0x421040, kLogging},
    {H(devorvo_GNSS_GNSSEn), kNoList, 0xB60001, kGnss},
    {H(devorvo_GNSS_GGAEn), kNoList, 0xB60004, kGnss},
    {H(devorvo_GNSS_GLLEn), kNoList, 0xB60005, kGnss},
    {H(devorvo_GNSS_GSAEn), kNoList, 0xB60006, kGnss},
    {H(devorvo_GNSS_GSVEn), kNoList, 0xB60007, kGnss},
    {H(devorvo_GNSS_RMCEn), kNoList, 0xB60008, kGnss},
    {H(devorvo_GNSS_VTGEn), kNoList, 0xB60009, kGnss},
    {H(devorvo_GNSS_AllOtherEn), kNoList, 0xB6000A, kGnss},
    {H(devorvo_GNSS_AssistedGPSEn), kNoList, 0xB6000B, kGnss},
    {H(devorvo_GNSS_dayDiff), kNoList, 0xB6000C, kGnss},
    {H(devorvo_GNSS_SBASEn), kNoList, 0xB6000D, kGnss},
    {H(devorvo_GNSS_DatatoStorageEn), kNoList, 0xB60100, kGnss},
    {H(devorvo_GNSS_SplifileEn), kNoList, 0xB60104, kGnss},
    {H(devorvo_GNSS_SplifileSize), kNoList, 0xB60105, kGnss},
    {H(devorvo_GNrm_Enable), kRemotes, 0xB60010, kGnss},
    {H(devorvo_GNrm_PortNumber), kRemotes, 0xB60050, kGnss},
    {H(devorvo_GNrm_Interval), kRemotes, 0xB60060, kGnss},
    {H(devorvo_Powc_IgSenseEn), kNoList, 0x13051, kPower},
    {H(devorvo_Powc_ShutdTimer), kNoList, 0x13052, kPower},
    {H(devorvo_Powc_VolSenseEn), kNoList, 0x13053, kPower},
    {H(devorvo_Powc_ShutdVolThld), kNoList, 0x13054, kPower},
    {H(dev_CScript_ConfEnable), kNoList, 0x13090, kNoFlag},
    {H(devorvo_Mds_GatewayEn), kNoList, 0x420219, kSerial},
    {H(devorvo_Mds_ResponseTimeout), kNoList, 0x420141, kSerial},
    {H(devorvo_Mds_MessageBuffEn), kNoList, 0x420182, kSerial},
    {H(devorvo_Mds_0BhExceptionEn), kNoList, 0x420171, kSerial},
    {H(devorvo_Mds_TxDelayEn), kNoList, 0x420143, kSerial},
    {H(devorvo_Mds_SlaveEn), kNoList, 0x420220, kSerial},
    {H(devorvo_Mds_SlaveID), kNoList, 0x420101, kSerial},
    {H(devorvo_Mds_IfSerialEn), kNoList, 0x420221, kSerial},
    {H(devorvo_Mds_IfTCPNetworkEn), kNoList, 0x420222, kSerial},
    {H(devorvo_Mds_ListenPort), kNoList, 0x420140, kSerial},
    {H(devorvo_Mds_TCPConnIdleTime), kNoList, 0x420144, kSerial},
    {H(devorvo_Mds_TCPKeepaliveEn), kNoList, 0x420139, kSerial},
    {H(devorvo_Mds_SourceIP1Type), kNoList, 0x420230, kSerial},
    {H(devorvo_Mds_SourceIP4Type), kNoList, 0x420233, kSerial},
    {H(devorvo_Mds_Source1IPEn), kNoList, 0x420127, kSerial},
    {H(devorvo_Mds_Source3IPEn), kNoList, 0x420129, kSerial},
    {H(devorvo_Mds_Source4IPEn), kNoList, 0x420130, kSerial},
    {H(devorvo_Mds_ModbusPriority1type), kNoList, 0x420151, kSerial},
    {H(devorvo_Mds_ModbusPriority4type), kNoList, 0x420154, kSerial},
    {H(devorvo_Mds_ModbusPriority2id), kNoList, 0x420162, kSerial},
    {H(devorvo_Mds_ModbusPriority3code), kNoList, 0x420168, kSerial},
    {H(devorvo_Mds_Priority1En), kNoList, 0x420146, kLogging},
    {H(devorvo_Mds_Priority2En), kNoList, 0x420147, kLogging},
    {H(devorvo_Mds_Priority3En), kNoList, 0x420148, kLogging},
    {H(devorvo_Mds_Priority4En), kNoList, 0x420149, kLogging},
    {H(devorvo_Mds_RemoteSlavePort), kSlaves, 0x420400, kSerial},
    {H(devorvo_Mds_RSlaveIDRangeStart), kSlaves, 0x420500, kSerial},
    {H(devorvo_Mds_RSlaveIDRangeEnd), kSlaves, 0x420600, kSerial},
    {H(devorvo_Mds_LocalSerialPortEn), kSlaves, 0x420700, kSerial},
    {H(devorvo_Mds_RemoteSlaveEn), kSlaves, 0x420800, kSerial},
};

using SerialIntegers = IoDevice;

// A set stores the integer unchanged (mark first on a row), then the flag;
// a get reads the item with code 1 and writes nothing.
TEST_F(SerialIntegers, SetStoresTheIntegerThenRaisesTheFlag) {
  for (const auto &c : kIntegers) {
    // The first and last rows test the bounds and row 5 the offset between them. For the split
    // column the last row, 64, also falls in the upper block. A scalar runs once with row 0, which
    // is never put in its path.
    std::vector<int> rows = c.list.rows ? std::vector<int>{1, 5, c.list.rows} : std::vector<int>{0};
    for (int n : rows) {
      SCOPED_TRACE(std::string(c.h.name) + " row " + std::to_string(n));
      std::vector<int> path = c.list.rows ? std::vector<int>{n} : std::vector<int>{};
      std::uint32_t item = c.list.rows ? c.at(n) : c.item;
      // A negative and the largest int together show that the value is neither limited nor
      // narrowed on its way to the store and back.
      for (int value : {-7, INT_MAX}) {
        clear_journal();
        EXPECT_EQ(set_int(c.h.fn, value, path), 0);
        // Marks run on without a gap even where the item column is split, so they are counted from
        // row 1 and never through at().
        std::uint32_t mark = c.list.rows ? c.list.mark + static_cast<unsigned>(n - 1) : 0;
        EXPECT_EQ(written(), set_writes(mark, n, {w0(item, value)}, {c.flag}));
        // Separates the two halves: without this clear the set's writes would still be in the
        // journal, and the check that the get wrote nothing would fail.
        clear_journal();
        auto a = get(c.h.fn, path);
        EXPECT_EQ(a.rc, 0);
        EXPECT_EQ(a.value, value);
        EXPECT_EQ(reads(), (std::vector<Read>{{item, 4, 1}}));
        EXPECT_TRUE(written().empty());
      }
    }
  }
}

// An unset item answers 0, not the caller's buffer.
TEST_F(SerialIntegers, UnsetItemAnswersZero) {
  for (const auto &c : kIntegers) {
    SCOPED_TRACE(c.h.name);
    // Nothing in this test stores a value, so one store serves the whole table. Lists are asked
    // for row 2.
    auto a = get(c.h.fn, c.list.rows ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, 0);
  }
}

TEST_F(SerialIntegers, RowsOutsideTheListsAreRefused) {
  for (const auto &c : kIntegers) {
    if (!c.list.rows) continue;
    // Besides the nearest misses, 257 has the low eight bits of row 1 and would pass if the row
    // were cut to a byte before the check. With INT_MIN, n - 1 does not fit in an int, so the row
    // has to be refused before the offset is worked out.
    for (int n : {0, -1, c.list.rows + 1, 257, INT_MIN, INT_MAX}) expect_refused(c.h, false, n);
  }
}

TEST_F(SerialIntegers, ProxyModeRulesLiveInTwoBlocks) {
  // The items are literals instead of coming from at(), so this also checks the formula the table
  // relies on. The first entry names std::pair because the element type is deduced from it; the
  // bare braces after it take that type.
  for (auto [n, item] : {std::pair{1, 0x420D40u}, {32, 0x420D5Fu}, {33, 0x420DA0u}, {64, 0x420DBFu}}) {
    SCOPED_TRACE(n);
    clear_journal();
    EXPECT_EQ(set_int(devorvo_Dl_ProxyModeRules, 9, {n}), 0);
    EXPECT_EQ(written(), set_writes(0x202AA0u + static_cast<unsigned>(n - 1), n, {w0(item, 9)}, {kLogging}));
  }
  // This is where row 33 would land if the column ran on: 0x420D40 + 32.
  EXPECT_FALSE(has_item(0x420D60));
}

// The clamps compare signed, before the store; a get answers what is stored.
TEST_F(SerialIntegers, ClampsAtAndPastTheirLimits) {
  // The limits shown are 1 to 4 for the two connection counts, 0 to 60 for the two timeouts and 0
  // to 5 for the retries. Each is tried at an edge or past it. INT_MIN must store 1 for
  // devorvo_VCOM_MaxConnection: compared unsigned it would be a huge number and store 4.
  struct Case {
    Handler h;
    std::uint32_t item;
    int value, stored;
  } cases[] = {
      {H(devorvo_VCOM_MaxConnection), 0x420183, 0, 1},      {H(devorvo_VCOM_MaxConnection), 0x420183, 1, 1},
      {H(devorvo_VCOM_MaxConnection), 0x420183, 4, 4},      {H(devorvo_VCOM_MaxConnection), 0x420183, 9, 4},
      {H(devorvo_VCOM_MaxConnection), 0x420183, INT_MIN, 1}, {H(devorvo_VCOM_CIdleTimeout), 0x420112, 61, 60},
      {H(devorvo_VCOM_CIdleTimeout), 0x420112, 60, 60},     {H(devorvo_VCOM_CIdleTimeout), 0x420112, -1, 0},
      {H(devorvo_VCOM_CIdleTimeout), 0x420112, 0, 0},       {H(devorvo_VCOM_ACheckTimeout), 0x420184, INT_MAX, 60},
      {H(devorvo_VCOM_ACheckTimeout), 0x420184, -1, 0},     {H(devorvo_VCOM_ACheckTimeout), 0x420184, 30, 30},
      {H(devorvo_Mds_TimeoutRetries), 0x420142, 9, 5},      {H(devorvo_Mds_TimeoutRetries), 0x420142, 6, 5},
      {H(devorvo_Mds_TimeoutRetries), 0x420142, 5, 5},      {H(devorvo_Mds_TimeoutRetries), 0x420142, 0, 0},
      {H(devorvo_Mds_TimeoutRetries), 0x420142, -1, 0},     {H(devorvo_Mds_MaximumTCPConn), 0x420145, 0, 1},
      {H(devorvo_Mds_MaximumTCPConn), 0x420145, 4, 4},      {H(devorvo_Mds_MaximumTCPConn), 0x420145, 5, 4},
      {H(devorvo_Mds_MaximumTCPConn), 0x420145, 1000, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.h.name) + " " + std::to_string(c.value));
    clear_journal();
    EXPECT_EQ(set_int(c.h.fn, c.value), 0);
    // What is compared is the value after limiting, in a single item write; storing the raw value
    // first and correcting it afterwards would fail.
    EXPECT_EQ(written(), set_writes(0, 0, {w0(c.item, c.stored)}, {kSerial}));
    // 77 lies above every upper limit in the table and is put in the store without the handler, so
    // reading it back shows that a get does not limit.
    seed_int(c.item, 77);
    EXPECT_EQ(get(c.h.fn).value, 77);
  }
}

}  // namespace
