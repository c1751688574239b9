/*
 * Drives the SMS and SIM PIN handlers through a cellular fixture and checks what a set or a get
 * causes outside the handler. A set is expected to run the mobileapp, sms or apply tool, whose
 * argument vectors calls() returns; a get is expected to read a router item, noted in the journal,
 * or to empty the ReadSMS scratch file. Calls and journal entries pile up until they are cleared,
 * so a test either clears them between steps or compares the sum of all its steps.
 */
#include <string>
#include <vector>

#include "cellular_fixture.h"

namespace {

using namespace cell_test;
using SmsRequests = CellDevice;

// Shell characters that a shell line would act on.
const std::string kTricky = "a \"q\" 'x';$(touch /tmp/sms_pwn) `id`|&>* ~ ?";

// The second call expected of an SMS switch. The SIM PIN cases expect no apply run after their
// mobileapp call.
ToolCall sms_apply() { return {"apply", {"mobileapp_sms"}}; }

// Every setter's argument vectors, in order; nothing is stored.
TEST_F(SmsRequests, SettersHandTheirValueToTheTool) {
  // The tools count modems differently: sms_enable and sms take the modem less one, so modem 2
  // becomes "1", while the simpin keys take the number as it is. For the two switches just 1 means
  // "on"; the 2 and 0 given to Enable and the 5 given to Pinlock all end as "off".
  struct Case {
    const char *name;
    tr_param_fn fn;
    int modem;
    const char *text;  // nullptr: an int handler, given number
    int number;
    // The complete list for the row, so an additional call fails it too. An empty list means the
    // value is accepted with 0 but runs nothing, as for PinRemaining 3, where 0 is the number that
    // starts a query.
    Calls calls;
  } cases[] = {
      {"Enable 1", devorvo_SMS_Enable, 1, nullptr, 1, {{"mobileapp", {"0", "sms_enable", "on"}}, sms_apply()}},
      {"Enable 2", devorvo_SMS_Enable, 2, nullptr, 2, {{"mobileapp", {"1", "sms_enable", "off"}}, sms_apply()}},
      {"Enable 0", devorvo_SMS_Enable, 1, nullptr, 0, {{"mobileapp", {"0", "sms_enable", "off"}}, sms_apply()}},
      {"SendSMS 1", devorvo_SMS_SendSMS, 1, "+15550100/hello there", 0,
       {{"sms", {"0", "send", "+15550100", "hello there"}}}},
      {"SendSMS leading slash, modem 2", devorvo_SMS_SendSMS, 2, "//+15550100//hi/not sent", 0,
       {{"sms", {"1", "send", "+15550100", "hi"}}}},
      {"SendSMS shell text", devorvo_SMS_SendSMS, 1, "+1;$(id)/a \"q\" 'x';`id`|&>* ~ ?", 0,
       {{"sms", {"0", "send", "+1;$(id)", "a \"q\" 'x';`id`|&>* ~ ?"}}}},
      {"SIMSelection SIM_A", devorvo_SIMPIN_SIMSelection, 2, "SIM_A", 0,
       {{"mobileapp", {"2", "simpin_sim_selection", "1"}}}},
      {"SIMSelection 1", devorvo_SIMPIN_SIMSelection, 2, "1", 0, {{"mobileapp", {"2", "simpin_sim_selection", "1"}}}},
      {"SIMSelection SIM_B", devorvo_SIMPIN_SIMSelection, 1, "SIM_B", 0,
       {{"mobileapp", {"1", "simpin_sim_selection", "2"}}}},
      {"SIMSelection 2", devorvo_SIMPIN_SIMSelection, 1, "2", 0, {{"mobileapp", {"1", "simpin_sim_selection", "2"}}}},
      {"UnlockPin", devorvo_SIMPIN_UnlockPin, 1, kTricky.c_str(), 0,
       {{"mobileapp", {"1", "simpin_unlock_pin", kTricky}}}},
      {"ChangePin", devorvo_SIMPIN_ChangePin, 2, "1234,5678", 0, {{"mobileapp", {"2", "simpin_change_pin", "1234,5678"}}}},
      {"UnlockPuk", devorvo_SIMPIN_UnlockPuk, 2, "12345678", 0, {{"mobileapp", {"2", "simpin_unlock_puk", "12345678"}}}},
      {"Pinlock 1", devorvo_SIMPIN_Pinlock, 1, nullptr, 1, {{"mobileapp", {"1", "simpin_pin_lock", "on"}}}},
      {"Pinlock 5", devorvo_SIMPIN_Pinlock, 2, nullptr, 5, {{"mobileapp", {"2", "simpin_pin_lock", "off"}}}},
      {"PinRemaining 0", devorvo_SIMPIN_PinRemaining, 2, nullptr, 0, {{"mobileapp", {"2", "simpin_pin_remaining", "?"}}}},
      {"PinRemaining 3", devorvo_SIMPIN_PinRemaining, 2, nullptr, 3, {}},
      {"PukRemaining 0", devorvo_SIMPIN_PukRemaining, 1, nullptr, 0, {{"mobileapp", {"1", "simpin_puk_remaining", "?"}}}},
      {"PukRemaining -1", devorvo_SIMPIN_PukRemaining, 1, nullptr, -1, {}},
  };
  // The SendSMS rows fix how a value is split: slashes in front and doubled slashes are skipped,
  // and what follows the second field is dropped. So "//+15550100//hi/not sent" gives the number
  // "+15550100" and the text "hi".
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_calls();
    clear_journal();
    // A null text selects the int setter, so a row for a text handler must carry a text even if
    // its number is 0.
    int rc = c.text ? set_text(c.fn, c.text, {c.modem}) : set_int(c.fn, c.number, {c.modem});
    EXPECT_EQ(rc, 0);
    // Whole vectors are compared, which shows that a text with quotes, blanks and $() arrives as
    // one argument, neither split nor expanded.
    EXPECT_EQ(calls(), c.calls);
    EXPECT_TRUE(written().empty());
  }
  EXPECT_FALSE(exists("/tmp/sms_pwn"));
}

// The apply command runs once the CLI command has ended.
TEST_F(SmsRequests, SmsSwitchAppliesAfterTheToolEnded) {
  // The marker appears only after 50 ms, so an apply started without waiting for mobileapp would
  // not find it.
  fake_script("mobileapp", "sleep 0.05; : > \"$dir/ended\"\n");
  fake_script("apply", "[ -f \"$dir/ended\" ] && : > \"$dir/applied_after\"\n");
  ASSERT_EQ(set_int(devorvo_SMS_Enable, 1, {1}), 0);
  // Checked straight after the set with no polling, so the handler must also have waited for apply
  // itself.
  EXPECT_TRUE(exists("/fakes/applied_after"));
}

// Texts cut to their fields: PINs to 255 characters; an SMS number and text
// share 253 (one blank between them), the text cut first.
TEST_F(SmsRequests, ValuesAreCutToTheirFields) {
  ASSERT_EQ(set_text(devorvo_SIMPIN_UnlockPin, std::string(300, '7'), {1}), 0);
  // The number takes 10 of the 253 characters and the blank 1, which leaves 242 for the text.
  ASSERT_EQ(set_text(devorvo_SMS_SendSMS, "0123456789/" + std::string(300, 'm'), {1}), 0);
  EXPECT_EQ(calls(), (Calls{{"mobileapp", {"1", "simpin_unlock_pin", std::string(255, '7')}},
                            {"sms", {"0", "send", "0123456789", std::string(242, 'm')}}}));
}

TEST_F(SmsRequests, ValuesOutsideTheAcceptedSetsRunNothing) {
  struct Case {
    tr_param_fn fn;
    const char *text;
    // The handlers differ here: an unknown SIM name is an error, -2, while an SMS lacking a number
    // or a text is dropped and still answers 0.
    int rc;
  } cases[] = {
      {devorvo_SIMPIN_SIMSelection, "SIM_C", -2}, {devorvo_SIMPIN_SIMSelection, "sim_a", -2},
      {devorvo_SIMPIN_SIMSelection, "", -2},      {devorvo_SIMPIN_SIMSelection, "SIM_A ", -2},
      {devorvo_SMS_SendSMS, "", 0},               {devorvo_SMS_SendSMS, "/", 0},
      {devorvo_SMS_SendSMS, "+15550100", 0},      {devorvo_SMS_SendSMS, "+15550100//", 0},
      {devorvo_SMS_SendSMS, "//hello", 0},
  };
  // SIM names must match exactly; a lower-case "sim_a" or a blank after "SIM_A" is enough to be
  // refused.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(set_text(c.fn, c.text, {1}), c.rc);
  }
  // A number that fills the field leaves no room for a text.
  EXPECT_EQ(set_text(devorvo_SMS_SendSMS, std::string(253, '5') + "/hello", {1}), 0);
  // Nothing was cleared since the start, so this one check covers all the rows and the overlong
  // number.
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(journal().empty());
}

TEST_F(SmsRequests, ModemsOutsideOneAndTwoAreRefused) {
  tr_param_fn all[] = {devorvo_SMS_Enable,         devorvo_SMS_SendSMS,          devorvo_SMS_ReadSMS,
                       devorvo_SIMPIN_SIMSelection, devorvo_SIMPIN_UnlockPin,    devorvo_SIMPIN_Pinlock,
                       devorvo_SIMPIN_PinRemaining, devorvo_SIMPIN_ChangePin,    devorvo_SIMPIN_UnlockPuk,
                       devorvo_SIMPIN_PukRemaining};
  // ReadSMS normally replaces this file on a set and removes it on a get, so unchanged content
  // shows that the modem was checked before the file was touched.
  write_file("/etc/Tessarine/ReadSMS", "kept");
  for (auto fn : all) {
    // 0 and 3 are the numbers right beside the accepted range.
    for (int m : {0, 3, -1}) {
      SCOPED_TRACE(m);
      // Text and int setters are both tried on each handler, because the modem must be refused
      // whatever kind of value comes with it.
      EXPECT_EQ(set_text(fn, "1", {m}), -1);
      EXPECT_EQ(set_int(fn, 0, {m}), -1);
      auto a = get(fn, {m});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
  }
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(read_file("/etc/Tessarine/ReadSMS"), "kept");
}

TEST_F(SmsRequests, GettersReadTheModemsItems) {
  // Modem 2 uses the item one above that of modem 1. Items 0x801e2d01 and 0x801e3502 are not
  // seeded here, and the table shows the two results of that: the pin lock falls back to 0, the
  // remaining count to -1.
  seed_int(0x1e24a1, 1);
  seed_int(0x1e24a2, 0);
  seed_int(0x801e2d02, 2);
  seed_int(0x801e3501, 3);
  seed_int(0x801e3602, 10);
  clear_journal();
  struct Case {
    tr_param_fn fn;
    int modem;
    unsigned item;
    int code;
    int value;
  } cases[] = {
      {devorvo_SMS_Enable, 1, 0x1e24a1, 1, 1},          {devorvo_SMS_Enable, 2, 0x1e24a2, 1, 0},
      {devorvo_SIMPIN_Pinlock, 2, 0x801e2d02, 1, 2},    {devorvo_SIMPIN_Pinlock, 1, 0x801e2d01, 1, 0},
      {devorvo_SIMPIN_PinRemaining, 1, 0x801e3501, 2, 3}, {devorvo_SIMPIN_PinRemaining, 2, 0x801e3502, 2, -1},
      {devorvo_SIMPIN_PukRemaining, 2, 0x801e3602, 2, 10},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    clear_journal();
    auto a = get(c.fn, {c.modem});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, c.value);
    // Exactly one read of 4 bytes is allowed, so touching the other modem's item would fail even
    // if the value came out right.
    EXPECT_EQ(reads(), (std::vector<Read>{{c.item, 4, c.code}}));
  }
  // PINs and PUKs answer the empty text and read nothing; the SMS send
  // leaves the value alone.
  clear_journal();
  for (auto fn : {devorvo_SIMPIN_UnlockPin, devorvo_SIMPIN_ChangePin, devorvo_SIMPIN_UnlockPuk}) {
    auto a = get(fn, {2});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "");
  }
  auto send = get(devorvo_SMS_SendSMS, {1});
  EXPECT_EQ(send.rc, 0);
  EXPECT_TRUE(send.untouched);
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(calls().empty());
}

// The SIM selection answers the modem's current-SIM item.
TEST_F(SmsRequests, SimSelectionAnswersTheSimInUse) {
  seed_int(0x801e7560, 1);
  seed_int(0x801e7561, 2);
  EXPECT_EQ(get(devorvo_SIMPIN_SIMSelection, {1}).text, "SIM_A");
  EXPECT_EQ(get(devorvo_SIMPIN_SIMSelection, {2}).text, "SIM_B");
  // Only 1 and 2 have a name. Other numbers are no error: the get returns 0 but gives no value.
  for (int other : {0, 3, -1}) {
    seed_int(0x801e7561, other);
    auto a = get(devorvo_SIMPIN_SIMSelection, {2});
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched) << other;
  }
  // Drops the seeded items and the earlier reads, so the next get meets an unset item and its read
  // stands alone in the journal.
  fresh();
  EXPECT_TRUE(get(devorvo_SIMPIN_SIMSelection, {1}).untouched);
  EXPECT_EQ(reads(), (std::vector<Read>{{0x801e7560, 4, 1}}));
}

// A read request leaves the tool's output in the scratch file; the next get
// answers it once, then the empty text.
TEST_F(SmsRequests, ReadSmsIsAnsweredOnce) {
  constexpr const char *kFile = "/etc/Tessarine/ReadSMS";
  // The arguments are modem, "read" and the selection, so $3 and $1 turn a request for "ALL" on
  // modem 1 into "read ALL for 0".
  fake_script("sms", "printf 'read %s for %s' \"$3\" \"$1\"\n");
  EXPECT_EQ(get(devorvo_SMS_ReadSMS, {1}).text, "");  // no request yet
  ASSERT_EQ(set_text(devorvo_SMS_ReadSMS, "ALL", {1}), 0);
  EXPECT_EQ(read_file(kFile), "read ALL for 0");
  EXPECT_EQ(calls(), (Calls{{"sms", {"0", "read", "ALL"}}}));
  auto a = get(devorvo_SMS_ReadSMS, {1});
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "read ALL for 0");
  // The get removes the file, which is why the following one has nothing left to answer.
  EXPECT_FALSE(exists(kFile));
  EXPECT_EQ(get(devorvo_SMS_ReadSMS, {1}).text, "");

  // Two requests, for either modem, before one get: the second wins.
  clear_calls();
  ASSERT_EQ(set_text(devorvo_SMS_ReadSMS, "first one", {1}), 0);
  ASSERT_EQ(set_text(devorvo_SMS_ReadSMS, kTricky, {2}), 0);
  // The selection is cut to 29 characters before it reaches the tool, but its blanks and shell
  // characters stay in one argument.
  EXPECT_EQ(calls(), (Calls{{"sms", {"0", "read", "first one"}}, {"sms", {"1", "read", kTricky.substr(0, 29)}}}));
  EXPECT_EQ(get(devorvo_SMS_ReadSMS, {2}).text, "read " + kTricky.substr(0, 29) + " for 1");
  EXPECT_FALSE(exists("/tmp/sms_pwn"));

  // At most 254 bytes are answered.
  fake_script("sms", "");
  fake_output("sms", std::string(300, 'x'));
  ASSERT_EQ(set_text(devorvo_SMS_ReadSMS, "ALL", {2}), 0);
  EXPECT_EQ(get(devorvo_SMS_ReadSMS, {2}).text, std::string(254, 'x'));
  // The whole exchange runs through the tool and the file; no router item is read or stored.
  EXPECT_TRUE(journal().empty());
}

}  // namespace
