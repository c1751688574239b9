/*
 * Checks the devorvo_EM_ handlers for event definitions by writing a value through a handler,
 * comparing the exact ordered list of item writes, and reading the value back. Rows count from 1
 * in the calls, while items and marks lie at the table's base plus row - 1. Where a table has a
 * mark it is written first, then the item, and apply() closes the list. The later tests cover
 * input that matches no choice, codes without a text, address parsing, and rows past the end of
 * their table.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "io_test.h"

namespace {

using namespace io_test;

using EventDefinitions = EventDevice;

// One write-then-read case. The vector holds every expected write in order, so an extra, missing
// or swapped write fails; the answer differs from the text where an alias or an unknown number was
// written.
struct TextSet {
  const char *name;
  tr_param_fn fn;
  int row;
  const char *text;
  std::vector<Write> writes;
  const char *answer;
};

// Row 3 puts its mark at 0x201214 + 2 = 0x201216 and its item at 0x3BB300 + 2 = 0x3BB302; the
// mark's value is the row itself, counted from 1. Choice texts are stored as codes, which for the
// read and write functions are the Modbus function codes 4 and 6.
const TextSet kTextSets[] = {
    {"DI description marks first", devorvo_EM_DIDescription, 3, "door",
     {raw(0x201216, 3), text_write(0x3BB302, "door"), apply()}, "door"},
    {"DO source", devorvo_EM_DOSource, 4, "ID2", {raw(0x201221, 4), raw(0x3B8903, 2), apply()}, "ID2"},
    {"DI normal level", devorvo_EM_NormalLevel, 10, "High", {raw(0x20121D, 10), raw(0x3B8209, 1), apply()}, "High"},
    {"Modbus name, no mark", devorvo_EM_ModbusName, 256, "meter", {text_write(0x3B6CFF, "meter"), apply()}, "meter"},
    {"read function", devorvo_EM_ReadFunction, 1, "Read Input Registers", {raw(0x3B7100, 4), apply()},
     "Read Input Registers"},
    {"write function", devorvo_EM_WriteFunction, 1, "Write Single Register", {raw(0x3B7200, 6), apply()},
     "Write Single Register"},
    {"mode", devorvo_EM_ModbusMode, 2, "TCP", {raw(0x3B6D01, 1), apply()}, "TCP"},
    {"default application", devorvo_EM_ModbusDefApp, 1, "Notify Handle", {raw(0x3BB100, 2), apply()}, "Notify Handle"},
    {"comparator", devorvo_EM_LogicComparator, 1, "3", {raw(0x3B6B00, 3), apply()}, "3"},
    {"comparator outside", devorvo_EM_LogicComparator, 1, "7", {raw(0x3B6B00, 0), apply()}, ""},
    {"application alias", devorvo_EM_Application, 2, "Managing Evts,Notifying Evts", {raw(0x3BB001, 3), apply()},
     "Both"},
    {"application none", devorvo_EM_Application, 25, "None", {raw(0x3BB018, 0), apply()}, "None"},
    {"e-mail address", devorvo_EM_EmailAdder, 5, "ops@example.net", {text_write(0x3B6604, "ops@example.net"), apply()},
     "ops@example.net"},
};

// The cases share one device, so items stay from case to case. Both comparator cases use row 1: 3
// is already stored when "7" arrives, so the expected 0 means that an unknown comparator resets
// the code, unlike the choices in the next test, which keep theirs.
TEST_F(EventDefinitions, TextFields) {
  for (const auto &c : kTextSets) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(writes_of_text(c.fn, c.text, c.row), c.writes);
    EXPECT_EQ(get(c.fn, {c.row}).text, c.answer);
  }
}

// A text outside the table, or a source that is no "ID" number, writes back
// the code the item held (0 when unset) with the mark and the flag.
TEST_F(EventDefinitions, UnmatchedTextsKeepTheStoredCode) {
  // Row 2's code lies at 0x3B8200 + 1. Seeding 1 tells a kept code from the 0 of an unset item,
  // and "high" against "High" shows that case matters.
  seed_int(0x3B8201, 1);
  EXPECT_EQ(writes_of_text(devorvo_EM_NormalLevel, "high", 2), (std::vector<Write>{raw(0x201215, 2), raw(0x3B8201, 1), apply()}));
  EXPECT_EQ(writes_of_text(devorvo_EM_ReadFunction, "Read Coil", 3), (std::vector<Write>{raw(0x3B7102, 0), apply()}));
  seed_int(0x3B8100, 6);
  // These fail for different reasons: no prefix, a lower-case prefix, no digits, a letter for the
  // number, nothing at all. Accepting "id7" would write 7 where the seeded 6 is expected.
  for (const char *text : {"6", "id7", "ID", "IDx", ""}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(writes_of_text(devorvo_EM_DISource, text, 1), (std::vector<Write>{raw(0x201214, 1), raw(0x3B8100, 6), apply()}));
  }
  // A blank between the prefix and the number is accepted, so 12 replaces the kept 6.
  EXPECT_EQ(writes_of_text(devorvo_EM_DISource, "ID 12", 1), (std::vector<Write>{raw(0x201214, 1), raw(0x3B8100, 12), apply()}));
}

// Which codes lack a text differs by list: 0 for the read function, 1 for the write function, 2
// for the normal level. The -1 checks that a negative code is not used as a position in the list.
TEST_F(EventDefinitions, CodesWithoutTextAnswerEmpty) {
  struct Case {
    tr_param_fn fn;
    unsigned csid;
    int code;
  } cases[] = {{devorvo_EM_ReadFunction, 0x3B7100, 0}, {devorvo_EM_WriteFunction, 0x3B7200, 1},
               {devorvo_EM_NormalLevel, 0x3B8200, 2}, {devorvo_EM_LogicComparator, 0x3B6B00, 6},
               {devorvo_EM_Application, 0x3BB000, 4}, {devorvo_EM_ModbusMode, 0x3B6D00, -1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.csid);
    seed_int(c.csid, c.code);
    EXPECT_EQ(get(c.fn, {1}).text, "");
  }
  EXPECT_EQ(get(devorvo_EM_DONormalLevel, {1}).text, "");  // unset
  // A source is a number after "ID" and not a choice from a list, so an unset item reads as 0 and
  // still gives a text.
  EXPECT_EQ(get(devorvo_EM_DOSource, {1}).text, "ID0");
}

TEST_F(EventDefinitions, IntegerFields) {
  EXPECT_EQ(writes_of_int(devorvo_EM_SignalActiveTime, 30, 2), (std::vector<Write>{raw(0x201215, 2), raw(0x3B8301, 30), apply()}));
  // Row 1's item has to stay absent, which shows that writing row 2 touched no neighbour.
  EXPECT_FALSE(has_item(0x3B8300));
  EXPECT_EQ(get(devorvo_EM_SignalActiveTime, {2}).value, 30);
  EXPECT_EQ(get(devorvo_EM_SignalActiveTime, {1}).value, 0);
  EXPECT_EQ(writes_of_int(devorvo_EM_DOProfileEn, 1, 10), (std::vector<Write>{raw(0x201227, 10), raw(0x3BA309, 1), apply()}));
  EXPECT_EQ(writes_of_int(devorvo_EM_ModbusDefEnable, 1, 256), (std::vector<Write>{raw(0x3BA4FF, 1), apply()}));
  EXPECT_EQ(writes_of_int(devorvo_EM_rulen, 1, 25), (std::vector<Write>{raw(0x3BA018, 1), apply()}));
  // This enable is a single item: row 99 neither shifts the item number nor gets refused.
  EXPECT_EQ(writes_of_int(devorvo_EM_ManagingEventsEn, 1, 99), (std::vector<Write>{raw(0x3B0003, 1), apply()}));
  EXPECT_EQ(get(devorvo_EM_ManagingEventsEn, {99}).value, 1);
}

TEST_F(EventDefinitions, ModbusAddress) {
  // An octet keeps its low eight bits, so 300 becomes 300 - 256 = 44, and missing octets become 0.
  // All cases reuse row 3, so octets left over from the case before would show up in the answer.
  struct Case {
    const char *text;
    const char *answer;
  } cases[] = {{"192.168.1.5", "192.168.1.5"}, {"10.300.1.2", "10.44.1.2"}, {"10.1", "10.1.0.0"}, {"", "0.0.0.0"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(set_text(devorvo_EM_ModbusIP, c.text, {3}), 0);
    EXPECT_EQ(get(devorvo_EM_ModbusIP, {3}).text, c.answer);
  }
  // The address is stored as four bytes, first octet first: 192, 168, 1, 5 are c0, a8, 01, 05.
  EXPECT_EQ(writes_of_text(devorvo_EM_ModbusIP, "192.168.1.5", 1),
            (std::vector<Write>{{0x3B6E00, 4, 0, "c0a80105"}, apply()}));
}

// Row 11 of a profile would write the next table's mark; the phone list's
// rows stop at 25 like the rules whose marks it shares.
TEST_F(EventDefinitions, RowsOutsideTheirTableAreRefused) {
  // Each row is just outside its own table, which ends at 10, 25 or 256. DI row 11 would put its
  // mark at 0x201214 + 10 = 0x20121E, which is the mark of DO row 1.
  struct Case {
    tr_param_fn fn;
    int row;
    bool text;
  } cases[] = {{devorvo_EM_DIProfileName, 11, true}, {devorvo_EM_DISource, 0, true}, {devorvo_EM_DutyCycle, 11, false},
               {devorvo_EM_ModbusValue, 257, false}, {devorvo_EM_EmailSer, 0, false}, {devorvo_EM_Application, 26, true},
               {devorvo_EM_rulen, 26, false},        {devorvo_EM_ModbusIP, 257, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.row);
    clear_journal();
    EXPECT_EQ(c.text ? set_text(c.fn, "ID1", {c.row}) : set_int(c.fn, 1, {c.row}), -1);
    auto a = get(c.fn, {c.row});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
    // Checked after both the set and the get, so the row has to be refused before the mark is
    // written, not just before the item.
    EXPECT_TRUE(journal().empty());
  }
}

}  // namespace
