/*
 * Checks the settings whose text is kept in the store as a small integer code. One table,
 * kChoices, gives for each handler its item, the texts a set accepts and the texts a get answers,
 * and the tests loop over it. A set is judged by its return value and by the exact journal of
 * store writes, a get by its answer and by the reads it made. Since the journal gathers both,
 * tests clear it, or start on a fresh store, just before the call under test.
 */
#include <climits>
#include <string>
#include <vector>

#include "serial_io_test.h"

namespace {

using namespace io_test;

// A text with the code it stores; kKept: the code the item held.
constexpr int kKept = INT_MIN;
struct SetCase {
  const char *text;
  int code;
};
// A stored code (kUnset: none) with its answer (nullptr: value untouched).
constexpr int kUnset = INT_MIN;
struct GetCase {
  int stored;
  const char *answer;
};
// Describes one handler. A list with no rows means a scalar setting, called with an empty path.
// The order of flags matters, because the expected writes are compared as a sequence. read_code is
// the code a get must read with; the read that a set makes for an unknown text is always checked
// with code 1.
struct Choice {
  Handler h;
  List list;
  std::uint32_t item;  // row 1's item on a list
  int read_code;
  std::vector<std::uint32_t> flags;
  std::vector<SetCase> sets;
  std::vector<GetCase> gets;
};

#define H SERVICES_HANDLER
// Matching is exact apart from the listed aliases: "modbus" is unknown to
// devorvo_CBUS_OperationMode but stores 0 for devorvo_Dl_CommProtocolType. An unknown text with a
// number beside it shows a fallback, such as "RTS/CTS" storing 0. The rows read with code 2 answer
// "" for a code without a text, which is a real answer and differs from nullptr, where the
// caller's buffer stays as it was.
const Choice kChoices[] = {
    {H(devorvo_CBUS_OperationMode), kNoList, 0x420172, 1, {kSerial},
     {{"Disable", 0}, {"Virtual COM", 1}, {"Virtual Dialup", 2}, {"Modbus", 3}, {"IEC 60870-5", 4}, {"modbus", kKept}},
     {{0, "Disable"}, {3, "Modbus"}, {4, "IEC 60870-5"}, {5, nullptr}, {-1, nullptr}, {kUnset, "Disable"}}},
    {H(devorvo_CBUS_Interface), kNoList, 0x420176, 1, {kSerial},
     {{"RS-232", 1}, {"RS-485", 3}, {"RS-422", kKept}, {"", kKept}},
     {{1, "RS-232"}, {3, "RS-485"}, {2, nullptr}, {0, nullptr}, {kUnset, nullptr}}},
    {H(devorvo_CBUS_FlowControl), kNoList, 0x420181, 1, {kSerial},
     {{"None", 0}, {"XON,XOFF", 1}, {"RTS,CTS", 2}, {"DTR,DSR", 3}, {"RTS/CTS", 0}},
     {{1, "XON,XOFF"}, {2, "RTS,CTS"}, {3, "DTR,DSR"}, {0, "None"}, {9, "None"}, {kUnset, "None"}}},
    {H(devorvo_CBUS_Parity), kNoList, 0x420179, 1, {kSerial},
     {{"None", 0}, {"Odd", 1}, {"Even", 2}, {"odd", 0}},
     {{1, "Odd"}, {2, "Even"}, {5, "None"}, {kUnset, "None"}}},
    {H(devorvo_VCOM_OperationMode), kNoList, 0x420173, 1, {kSerial},
     {{"TCP Client", 1}, {"TCP Server", 2}, {"UDP", 3}, {"RFC-2217", 4}, {"Serial", 1}},
     {{2, "TCP Server"}, {3, "UDP"}, {4, "RFC-2217"}, {1, "TCP Client"}, {0, "TCP Client"}, {kUnset, "TCP Client"}}},
    {H(devorvo_VCOM_ConnectionControl), kNoList, 0x420189, 1, {kSerial},
     {{"Always on", 1}, {"On-Demand", 2}, {"always on", 1}},
     {{2, "On-Demand"}, {0, "Always on"}, {1, "Always on"}}},
    {H(devorvo_VCOM_TrustedIPAccess), kNoList, 0x420113, 1, {kSerial},
     {{"Allow All", 1}, {"allow all", 1}, {"Specific IPs", 2}, {"specific ip", 2}, {"Specific IP", kKept}},
     {{1, "Allow All"}, {2, "Specific IPs"}, {0, nullptr}, {kUnset, nullptr}}},
    {H(devorvo_Mds_TrustedIPAccess), kNoList, 0x420126, 1, {kSerial},
     {{"Allow All", 1}, {"allow all", 1}, {"Specific IPs", 2}, {"specific ip", 2}, {"ALLOW ALL", kKept}},
     {{1, "Allow All"}, {2, "Specific IPs"}, {0, nullptr}, {3, nullptr}}},
    {H(devorvo_Mds_SerialMode), kNoList, 0x4202F0, 1, {kSerial},
     {{"Slave", 0}, {"Master", 1}, {"master", kKept}},
     {{0, "Slave"}, {1, "Master"}, {2, nullptr}, {kUnset, "Slave"}}},
    {H(devorvo_Mds_SerialProtocol), kNoList, 0x4202E0, 1, {kSerial},
     {{"RTU", 0}, {"ASCII", 1}, {"rtu", kKept}},
     {{0, "RTU"}, {1, "ASCII"}, {7, nullptr}}},
    {H(devorvo_Dl_DataLoggingSelect), kNoList, 0x420A91, 1, {kLogging},
     {{"Internal", 0}, {"internal", 0}, {"External", 1}, {"external", 1}, {"EXTERNAL", kKept}},
     {{0, "Internal"}, {1, "External"}, {2, nullptr}}},
    {H(devorvo_Dl_CommProtocolType), kProfiles, 0x420B40, 1, {kLogging},
     {{"Modbus", 0}, {"modbus", 0}, {"IEC", 1}, {"iec", 1}, {"Iec", kKept}},
     {{0, "Modbus"}, {1, "IEC"}, {-1, nullptr}}},
    {H(devorvo_Dl_ModbusMMonType), kProfiles, 0x420C80, 1, {kLogging},
     {{"IP Address", 1}, {"ip address", 1}, {"Local Serial Port", 2}, {"local serial port", 2}, {"IP", kKept}},
     {{1, "IP Address"}, {2, "Local Serial Port"}, {0, nullptr}, {kUnset, nullptr}}},
    {H(devorvo_Dl_SplitfileSizeUnit), kProfiles, 0x420F00, 1, {kLogging},
     {{"KB", 0}, {"kb", 0}, {"MB", 1}, {"mb", 1}, {"GB", kKept}},
     {{0, "KB"}, {1, "MB"}, {2, nullptr}}},
    {H(devorvo_GNSS_SelectDevice), kNoList, 0xB60101, 2, {0x80B60005, kGnss},
     {{"Internal", 0}, {"External", 1}, {"external", kKept}},
     {{0, "Internal"}, {1, "External"}, {2, ""}, {kUnset, ""}}},
    {H(devorvo_GNSS_Dataformat), kNoList, 0xB60102, 2, {0x80B60002, kGnss},
     {{"RAW", 0}, {"GPX", 1}, {"gpx", kKept}},
     {{0, "RAW"}, {1, "GPX"}, {7, ""}, {kUnset, ""}}},
    {H(devorvo_GNSS_SplifileUnit), kNoList, 0xB60106, 2, {kGnss},
     {{"KB", 0}, {"MB", 1}, {"mb", kKept}},
     {{0, "KB"}, {1, "MB"}, {-3, ""}}},
    {H(devorvo_GNrm_ProtocolType), kRemotes, 0xB60040, 2, {kGnss},
     {{"TCP", 0}, {"UDP", 1}, {"udp", kKept}},
     {{0, "TCP"}, {1, "UDP"}, {2, ""}, {kUnset, ""}}},
};

// Turns a table entry and a row number into what a call takes and touches. Rows count from 1; for
// a scalar the number is ignored, so tests may pass any row without checking for a list first.
class SerialChoices : public IoDevice {
 protected:
  static std::vector<int> path_of(const Choice &c, int n) { return c.list.rows ? std::vector<int>{n} : std::vector<int>{}; }
  // Row 1 sits at the item itself, so row 64 of 0x420B40 is 0x420B7F.
  static std::uint32_t item_of(const Choice &c, int n) { return c.item + static_cast<unsigned>(c.list.rows ? n - 1 : 0); }
  // A scalar gives 0, which set_writes takes as "no mark" and leaves out of the expected journal.
  static std::uint32_t mark_of(const Choice &c, int n) {
    return c.list.rows ? c.list.mark + static_cast<unsigned>(n - 1) : 0;
  }
};

// Every text of the table, both spellings of an alias, and an unknown text:
// the mark, the code, then the flags in order. An unknown text without a
// fallback writes back the code the item held.
TEST_F(SerialChoices, SetStoresTheTextsCode) {
  // No code in the table is 77, so a kept code cannot be mistaken for a fallback or for a matched
  // text.
  const int held = 77;
  for (const auto &c : kChoices) {
    // The last row is used for lists, which shows that the upper bound itself is accepted and that
    // the mark and item offsets reach that far.
    const int n = c.list.rows ? c.list.rows : 0;
    for (const auto &s : c.sets) {
      SCOPED_TRACE(std::string(c.h.name) + " \"" + s.text + "\"");
      seed_int(item_of(c, n), held);
      // Seeding comes first and the clear second, so that the journal compared below holds just
      // what the set did.
      clear_journal();
      EXPECT_EQ(set_text(c.h.fn, s.text, path_of(c, n)), 0);
      const int code = s.code == kKept ? held : s.code;
      EXPECT_EQ(written(), set_writes(mark_of(c, n), n, {w0(item_of(c, n), code)}, c.flags));
    }
  }
}

// An unknown text over an unset item stores 0; the held code is read with code 1.
TEST_F(SerialChoices, UnknownTextOverAnUnsetItemStoresZero) {
  for (const auto &c : kChoices) {
    for (const auto &s : c.sets) {
      // Texts with a fallback never depend on the held code, so they have nothing to show here.
      if (s.code != kKept) continue;
      SCOPED_TRACE(c.h.name);
      // Needed for each text, not once per handler: the set before it stored 0, and the item would
      // no longer be unset.
      fresh_store();
      EXPECT_EQ(set_text(c.h.fn, s.text, path_of(c, 1)), 0);
      EXPECT_EQ(reads(), (std::vector<Read>{{item_of(c, 1), 4, 1}}));
      EXPECT_EQ(written(), set_writes(mark_of(c, 1), 1, {w0(item_of(c, 1), 0)}, c.flags));
    }
  }
}

// A get reads the code with the handler's read code and answers its text,
// the fallback, or nothing.
TEST_F(SerialChoices, GetAnswersTheStoredCodesText) {
  for (const auto &c : kChoices) {
    for (const auto &g : c.gets) {
      SCOPED_TRACE(std::string(c.h.name) + " stored " + (g.stored == kUnset ? "nothing" : std::to_string(g.stored)));
      fresh_store();
      // Row 2 is seeded and row 1 stays unset, so a get that ignored its row would read the wrong
      // item. For kUnset the seeding is skipped, because storing the marker would make the item
      // exist.
      if (g.stored != kUnset) seed_int(item_of(c, 2), g.stored);
      clear_journal();
      auto a = get(c.h.fn, path_of(c, 2));
      EXPECT_EQ(a.rc, 0);
      if (g.answer) {
        EXPECT_EQ(a.text, g.answer);
      } else {
        // Return code 0 with an untouched buffer is the expected outcome for a code without a
        // text; it is not reported as an error.
        EXPECT_TRUE(a.untouched);
      }
      EXPECT_EQ(reads(), (std::vector<Read>{{item_of(c, 2), 4, c.read_code}}));
      EXPECT_TRUE(written().empty());
    }
  }
}

// The set text is cut to the work field first: a text that only matches
// past the field's end matches nothing.
TEST_F(SerialChoices, LongTextsMatchNothing) {
  clear_journal();
  EXPECT_EQ(set_text(devorvo_CBUS_FlowControl, std::string(199, 'x') + "None"), 0);
  EXPECT_EQ(written(), set_writes(0, 0, {w0(0x420181, 0)}, {kSerial}));
  // The held code must be 1 here. "KB" has code 0, so a match on the tail would store 0, while an
  // unmatched text writes the held 1 back.
  seed_int(0xB60106, 1);
  clear_journal();
  EXPECT_EQ(set_text(devorvo_GNSS_SplifileUnit, std::string(35, 'K') + "KB"), 0);
  EXPECT_EQ(written(), set_writes(0, 0, {w0(0xB60106, 1)}, {kGnss}));
}

TEST_F(SerialChoices, ListRowsOutsideTheirListsAreRefused) {
  for (const auto &c : kChoices) {
    if (!c.list.rows) continue;
    // Row 0 and the first row past the end are the two nearest misses; scalars have no row to
    // refuse and are skipped above.
    for (int n : {0, c.list.rows + 1}) expect_refused(c.h, true, n);
  }
}

}  // namespace
