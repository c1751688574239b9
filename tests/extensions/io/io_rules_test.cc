/*
 * Checks the devorvo_IOM_ handlers for I/O rules, along with the SMS phone list and settings, some
 * of which use the same items. A rule's event code and handler code act as gates: a dependent
 * field can be written and read only while the code selects it, so the tests set or seed the code
 * before they touch the field. An accepted write to a rule gives its mark, the item and the flag,
 * in that order. The remaining tests check that both handler families see each other's values, how
 * the SMS texts are stored, and that rows outside 1 to 25 are refused.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io_test.h"

namespace {

using namespace io_test;

using IoRules = EventDevice;

// Describes a field that depends on a code. The two vectors run in parallel and need the same
// length, because one index is used for both.
struct Gated {
  const char *name;
  tr_param_fn fn;
  bool text;
  unsigned gate;       // the code item of rule 1
  std::vector<int> opens;  // the codes that open the field
  std::vector<unsigned> items;  // the item each opening code reaches
};

// The event code, at 0x3B0200, opens the first four fields and the handler code, at 0x3B0300, the
// others. The server is the one field with two opening codes, and each leads to its own item: code
// 3 to 0x3B6200, code 5 to 0x3B6500.
const Gated kGated[] = {
    {"device ID", devorvo_IOM_DeviceID, false, 0x3B0200, {4}, {0x3B3100}},
    {"register", devorvo_IOM_Register, false, 0x3B0200, {4}, {0x3B3200}},
    {"compare", devorvo_IOM_Compare, false, 0x3B0200, {4}, {0x3B3300}},
    {"threshold", devorvo_IOM_Threshold, false, 0x3B0200, {4}, {0x3B3400}},
    {"phone number", devorvo_IOM_PhoneNo, true, 0x3B0300, {2}, {0x3B6000}},
    {"message", devorvo_IOM_SentMessage, true, 0x3B0300, {2}, {0x3B6100}},
    {"server", devorvo_IOM_ServerIP, true, 0x3B0300, {3, 5}, {0x3B6200, 0x3B6500}},
    {"log message", devorvo_IOM_LogMessage, true, 0x3B0300, {3}, {0x3B6300}},
    {"trap message", devorvo_IOM_TrapMessage, true, 0x3B0300, {4}, {0x3B6400}},
    {"trap receiver", devorvo_IOM_SNMPTrapReceiver, false, 0x3B0300, {4}, {0x3B7000}},
    {"address", devorvo_IOM_Address, true, 0x3B0300, {5}, {0x3B6600}},
    {"contents", devorvo_IOM_Contents, true, 0x3B0300, {5}, {0x3B6700}},
    {"Modbus device", devorvo_IOM_HDeviceID, false, 0x3B0300, {7}, {0x3B6800}},
    {"Modbus register", devorvo_IOM_HRegister, false, 0x3B0300, {7}, {0x3B6900}},
    {"Modbus value", devorvo_IOM_HValue, false, 0x3B0300, {7}, {0x3B6A00}},
};

// Every field against the codes -1 to 8 on rule 5 and an unset code on rule
// 6: an opening code writes the mark, the item and the flag and answers the
// item; any other writes nothing and leaves the value untouched.
TEST_F(IoRules, GatedFields) {
  // Not a code that is stored, just a loop value below the tested ones that means "do not seed".
  // It uses rule 6, because rule 5's gate still holds a code from the field before.
  constexpr int kUnset = -2;
  for (const auto &g : kGated) {
    for (int code = kUnset; code <= 8; ++code) {
      SCOPED_TRACE(std::string(g.name) + " code " + std::to_string(code));
      const int kRule = code == kUnset ? 6 : 5;
      if (code != kUnset) seed_int(g.gate + static_cast<unsigned>(kRule) - 1, code);
      // Stays empty while the gate is closed, and decides both the expected writes and the
      // expected answer. For the server with code 5 on rule 5 it becomes 0x3B6500 + 4 = 0x3B6504.
      std::optional<unsigned> item;
      for (std::size_t k = 0; k < g.opens.size(); ++k)
        if (g.opens[k] == code) item = g.items[k] + static_cast<unsigned>(kRule) - 1;
      clear_journal();
      // A closed gate is no error: the set returns 0 although nothing is written.
      ASSERT_EQ(g.text ? set_text(g.fn, "0711", {kRule}) : set_int(g.fn, 711, {kRule}), 0);
      std::vector<Write> want;
      if (item) want = {raw(0x201110 + static_cast<unsigned>(kRule) - 1, kRule), g.text ? text_write(*item, "0711") : raw(*item, 711), apply()};
      EXPECT_EQ(written(), want);
      auto a = get(g.fn, {kRule});
      EXPECT_EQ(a.rc, 0);
      // After an opening code the item still holds its value while later codes are tried, so an
      // untouched answer shows that the gate is checked on reads as well.
      if (!item) EXPECT_TRUE(a.untouched);
      else if (g.text) EXPECT_EQ(a.text, "0711");
      else EXPECT_EQ(a.value, 711);
    }
  }
}

// Changing a code keeps the fields; they answer again once it selects them.
TEST_F(IoRules, CodeChangesKeepTheFields) {
  ASSERT_EQ(set_int(devorvo_IOM_Handler, 2, {1}), 0);
  ASSERT_EQ(set_text(devorvo_IOM_PhoneNo, "555", {1}), 0);
  ASSERT_EQ(set_text(devorvo_IOM_SentMessage, "alarm", {1}), 0);
  // The exact list shows that changing the code writes just the mark, the code and the flag, and
  // clears none of the fields that it closes.
  EXPECT_EQ(writes_of_int(devorvo_IOM_Handler, 5, 1), (std::vector<Write>{raw(0x201110, 1), raw(0x3B0300, 5), apply()}));
  EXPECT_EQ(item_text(0x3B6000), "555");
  EXPECT_EQ(item_text(0x3B6100), "alarm");
  EXPECT_TRUE(get(devorvo_IOM_PhoneNo, {1}).untouched);
  ASSERT_EQ(set_int(devorvo_IOM_Handler, 2, {1}), 0);
  EXPECT_EQ(get(devorvo_IOM_PhoneNo, {1}).text, "555");
}

// Row 25 is the last one allowed: its mark is 0x201110 + 24 = 0x201128 and its items end in 18 for
// the same reason. These fields have no gate, so no code is seeded.
TEST_F(IoRules, RuleFields) {
  struct Case {
    tr_param_fn fn;
    unsigned item;
  } cases[] = {{devorvo_IOM_RuleEnable, 0x3B0118}, {devorvo_IOM_Event, 0x3B0218}, {devorvo_IOM_Handler, 0x3B0318},
               {devorvo_IOM_TimeSchedule, 0x3B0418}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(get(c.fn, {25}).value, 0);
    EXPECT_EQ(writes_of_int(c.fn, 9, 25), (std::vector<Write>{raw(0x201128, 25), raw(c.item, 9), apply()}));
    EXPECT_EQ(get(c.fn, {25}).value, 9);
  }
  EXPECT_EQ(writes_of_int(devorvo_IOM_IOManagementEnable, 1, 3), (std::vector<Write>{raw(0x3B0001, 1), apply()}));
}

// Items that the rules share with the SMS phone list and the event definitions.
TEST_F(IoRules, SharedItemsAnswerThroughEitherFamily) {
  // Handler code 2 for rule 2, without which devorvo_IOM_PhoneNo would write nothing.
  seed_int(0x3B0301, 2);
  EXPECT_EQ(writes_of_text(devorvo_IOM_PhoneNo, "12345", 2),
            (std::vector<Write>{raw(0x201111, 2), text_write(0x3B6001, "12345"), apply()}));
  EXPECT_EQ(get(devorvo_EM_PhoneNumber, {2}).text, "12345");
  EXPECT_EQ(writes_of_text(devorvo_EM_PhoneNumber, "678", 2),
            (std::vector<Write>{raw(0x201111, 2), text_write(0x3B6001, "678"), apply()}));
  EXPECT_EQ(get(devorvo_IOM_PhoneNo, {2}).text, "678");

  ASSERT_EQ(set_int(devorvo_EM_EManageEn, 1), 0);
  EXPECT_EQ(get(devorvo_IOM_IOManagementEnable).value, 1);
  ASSERT_EQ(set_int(devorvo_IOM_IOManagementEnable, 0), 0);
  EXPECT_EQ(get(devorvo_EM_EManageEn).value, 0);

  // Code 7 opens the Modbus fields of rule 3 for the devorvo_IOM_ calls that follow.
  seed_int(0x3B0302, 7);
  ASSERT_EQ(set_int(devorvo_EM_ModbusRegister, 40001, {3}), 0);
  EXPECT_EQ(get(devorvo_IOM_HRegister, {3}).value, 40001);
  ASSERT_EQ(set_int(devorvo_IOM_HValue, 12, {3}), 0);
  EXPECT_EQ(get(devorvo_EM_ModbusValue, {3}).value, 12);
  seed_int(0x3B0303, 5);
  ASSERT_EQ(set_text(devorvo_IOM_Address, "a@b.c", {4}), 0);
  EXPECT_EQ(get(devorvo_EM_EmailAdder, {4}).text, "a@b.c");

  // Both handlers store one code in one item but name it from different lists, so "Notifying Evts"
  // comes back as "Notify Handle".
  ASSERT_EQ(set_text(devorvo_EM_Application, "Notifying Evts", {6}), 0);
  EXPECT_EQ(get(devorvo_EM_PhoneAPPTYPE, {6}).text, "Notify Handle");
  ASSERT_EQ(set_text(devorvo_EM_PhoneAPPTYPE, "Both", {6}), 0);
  EXPECT_EQ(get(devorvo_EM_Application, {6}).text, "Both");
  ASSERT_EQ(set_int(devorvo_EM_PhoneEn, 1, {6}), 0);
  EXPECT_EQ(get(devorvo_EM_rulen, {6}).value, 1);
}

TEST_F(IoRules, SmsManagement) {
  EXPECT_EQ(writes_of_text(devorvo_EM_PhoneDes, "night shift", 25),
            (std::vector<Write>{raw(0x201128, 25), text_write(0x3BB218, "night shift"), apply()}));
  EXPECT_EQ(get(devorvo_EM_PhoneDes, {25}).text, "night shift");
  // The phone list writes the rule's mark before this item, whereas devorvo_EM_Application stores
  // the same item without a mark.
  EXPECT_EQ(writes_of_text(devorvo_EM_PhoneAPPTYPE, "Event Trigger", 1),
            (std::vector<Write>{raw(0x201110, 1), raw(0x3BB000, 1), apply()}));
  EXPECT_EQ(writes_of_int(devorvo_EM_PhoneEn, 1, 1), (std::vector<Write>{raw(0x201110, 1), raw(0x3BA000, 1), apply()}));
  EXPECT_EQ(writes_of_int(devorvo_EM_MessagePrefixEn, 1, 0), (std::vector<Write>{raw(0x1E2592, 1), apply()}));
  EXPECT_EQ(get(devorvo_EM_MessagePrefixEn).value, 1);
  EXPECT_EQ(writes_of_int(DeleteManagedSMSafterProcessingEn, 1, 0), (std::vector<Write>{raw(0x1E2541, 1), apply()}));
  EXPECT_EQ(get(DeleteManagedSMSafterProcessingEn).value, 1);
  // Modules are stored counting from 0, so "3G/4G-2" becomes 1.
  EXPECT_EQ(writes_of_text(devorvo_EM_PhysicalInterface, "3G/4G-2", 0), (std::vector<Write>{raw(0x3B000A, 1), apply()}));
  EXPECT_EQ(get(devorvo_EM_PhysicalInterface).text, "3G/4G-2");
  // An unknown module keeps the stored code.
  EXPECT_EQ(writes_of_text(devorvo_EM_PhysicalInterface, "3G/4G-3", 0), (std::vector<Write>{raw(0x3B000A, 1), apply()}));
}

TEST_F(IoRules, MessagePrefixIsStoredWithoutItsNulAndNeverAnswered) {
  // Three characters give a length of 3, with no byte for a terminator.
  EXPECT_EQ(writes_of_text(devorvo_EM_MessagePrefix, "abc", 0),
            (std::vector<Write>{{0x1E2542, 3, 4, "616263"}, apply()}));
  EXPECT_EQ(item_bytes(0x1E2542), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
  auto a = get(devorvo_EM_MessagePrefix);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
  ASSERT_EQ(set_text(devorvo_EM_MessagePrefix, std::string(300, 'k')), 0);
  // A longer prefix is cut to 255 bytes, all of them text.
  EXPECT_EQ(item_bytes(0x1E2542).size(), 255u);
}

TEST_F(IoRules, ChoicesWithoutTextAnswerEmpty) {
  // The codes with a text run from 1 to 3, so these lie just below, just above and on the negative
  // side.
  for (int code : {0, 4, -1}) {
    SCOPED_TRACE(code);
    seed_int(0x3BB002, code);
    EXPECT_EQ(get(devorvo_EM_PhoneAPPTYPE, {3}).text, "");
  }
  EXPECT_EQ(get(devorvo_EM_PhoneAPPTYPE, {4}).text, "");  // unset
  // An unset item and a stored 0 differ here: the first answers empty, the second names the first
  // module, as the end of this test shows.
  EXPECT_EQ(get(devorvo_EM_PhysicalInterface).text, "");  // unset
  seed_int(0x3B000A, 5);
  EXPECT_EQ(get(devorvo_EM_PhysicalInterface).text, "");
  seed_int(0x3B000A, 0);
  EXPECT_EQ(get(devorvo_EM_PhysicalInterface).text, "3G/4G-1");
}

// Row 26's mark is a cellular WAN setting and row 97's the certificate
// mark: rules and phone rows stop at 25, before any gate read.
TEST_F(IoRules, RowsOutsideOneToTwentyFiveAreRefused) {
  // These open the gates of row 26 for the phone and threshold fields. A closed gate would return
  // 0, so the -1 below has to come from the row check.
  seed_int(0x3B0319, 2);
  seed_int(0x3B0219, 4);
  tr_param_fn ints[] = {devorvo_IOM_RuleEnable, devorvo_IOM_Handler, devorvo_IOM_Threshold, devorvo_IOM_HValue,
                        devorvo_EM_PhoneEn};
  tr_param_fn texts[] = {devorvo_IOM_PhoneNo, devorvo_IOM_ServerIP, devorvo_EM_PhoneNumber, devorvo_EM_PhoneDes,
                         devorvo_EM_PhoneAPPTYPE};
  // Row 26 would put its mark at 0x201110 + 25 = 0x201129, and row 97 at 0x201170.
  for (int row : {0, 26, 97}) {
    SCOPED_TRACE(row);
    for (auto fn : ints) {
      clear_journal();
      EXPECT_EQ(set_int(fn, 1, {row}), -1);
      EXPECT_EQ(get(fn, {row}).rc, -1);
      EXPECT_TRUE(get(fn, {row}).untouched);
      EXPECT_TRUE(journal().empty());
    }
    for (auto fn : texts) {
      clear_journal();
      // "Both" is a valid application text, so the row is the only reason to refuse it.
      EXPECT_EQ(set_text(fn, "Both", {row}), -1);
      EXPECT_TRUE(get(fn, {row}).untouched);
      EXPECT_TRUE(journal().empty());
    }
  }
}

}  // namespace
