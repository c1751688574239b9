/*
 * Checks the USSD profile, USSD request and network scan handlers against fake tools, seeded
 * router items and scratch files. Setters pass their value to mobileapp, and several scan settings
 * then run apply; getters read an item, ask mobileapp through a file, or answer what an earlier
 * set left behind. Two results outlive a call and are shared by both modems: the provider_list
 * file, which a get uses up, and the SelectProvider buffer, which keeps the last choice.
 */
#include <cstring>
#include <string>
#include <vector>

#include "cellular_fixture.h"
#include "tr069/cellular.h"

namespace {

using namespace cell_test;
using UssdScan = CellDevice;

const std::string kTricky = "*100#;$(touch /tmp/ussd_pwn) `id`|&>* ~ ? 'x' \"q\"";

// Unlike the SMS apply call, this one names the modem, counted from 1. It follows the provider,
// type and MCC/MNC settings, but not the scan approach.
ToolCall scan_apply(int m) { return {"apply", {"nwscan", std::to_string(m)}}; }

TEST_F(UssdScan, SettersHandTheirValueToTheTool) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    // Profile handlers take two numbers and the others one. The first of the two goes into the key
    // and the second becomes the tool's first argument: {2, 3} gives "3" and "ussd2_profile_name".
    std::vector<int> path;
    std::string text;  // empty with int handlers: the number is given
    int number;
    // An empty list marks a value that is accepted with 0 but ignored, such as scan type "3" or "2
    // " with its blank. USSDrCommand expects two calls in this order, since the command must be
    // set before it is sent.
    Calls calls;
  } cases[] = {
      {"USSDPName (2, 3)", devorvo_USSD_USSDPName, {2, 3}, "Balance", 0,
       {{"mobileapp", {"3", "ussd2_profile_name", "Balance"}}}},
      {"USSDCommand (1, 32)", devorvo_USSD_USSDCommand, {1, 32}, kTricky, 0,
       {{"mobileapp", {"32", "ussd1_profile_command", kTricky}}}},
      {"Comments (7, 1)", devorvo_USSD_Comments, {7, 1}, "note", 0,
       {{"mobileapp", {"1", "ussd7_profile_comments", "note"}}}},
      {"USSDSend 1", devorvo_USSD_USSDSend, {2}, "", 1, {{"mobileapp", {"2", "ussd_send", "1"}}}},
      {"USSDSend 2", devorvo_USSD_USSDSend, {2}, "", 2, {}},
      {"ProfileNameindex", devorvo_USSD_ProfileNameindex, {1}, "4", 0,
       {{"mobileapp", {"1", "ussd_profile_index", "4"}}}},
      {"USSDrCommand", devorvo_USSD_USSDrCommand, {2}, kTricky, 0,
       {{"mobileapp", {"2", "ussd_command", kTricky}}, {"mobileapp", {"2", "ussd_send", "1"}}}},
      {"USSDrCResponse", devorvo_USSD_USSDrCResponse, {1}, "x", 0, {}},
      {"ScanApproach 1", devorvo_NScan_ScanApproach, {2}, "1", 0, {{"mobileapp", {"2", "nwscan_approach", "1"}}}},
      {"ScanApproach 0", devorvo_NScan_ScanApproach, {1}, "0", 0, {{"mobileapp", {"1", "nwscan_approach", "0"}}}},
      {"ScanApproach Manually", devorvo_NScan_ScanApproach, {1}, "Manually", 0, {}},
      {"NetworkScan 0", devorvo_NScan_NetworkScan, {1}, "0", 0, {}},
      {"SelectProvider", devorvo_NScan_SelectProvider, {2}, kTricky, 0,
       {{"mobileapp", {"2", "nwscan_select", kTricky}}, scan_apply(2)}},
      {"Provider", devorvo_NScan_Provider, {1}, kTricky, 0,
       {{"mobileapp", {"1", "nwscan_provider", kTricky}}, scan_apply(1)}},
      {"NetworkScanType 7", devorvo_NScan_NetworkScanType, {2}, "7", 0,
       {{"mobileapp", {"2", "nwscan_type", "7"}}, scan_apply(2)}},
      {"NetworkScanType 0", devorvo_NScan_NetworkScanType, {1}, "0", 0,
       {{"mobileapp", {"1", "nwscan_type", "0"}}, scan_apply(1)}},
      {"NetworkScanType 3", devorvo_NScan_NetworkScanType, {1}, "3", 0, {}},
      {"NetworkScanType 2 ", devorvo_NScan_NetworkScanType, {1}, "2 ", 0, {}},
      {"NetworkScanmccmnc", devorvo_NScan_NetworkScanmccmnc, {2}, "310260", 0,
       {{"mobileapp", {"2", "nwscan_mcc_mnc", "310260"}}, scan_apply(2)}},
      {"NetworkResult", devorvo_NScan_NetworkResult, {2}, "1", 0, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_calls();
    // An empty text selects the int setter, so this table cannot express setting an empty text.
    int rc = c.text.empty() ? set_int(c.fn, c.number, c.path) : set_text(c.fn, c.text, c.path);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(calls(), c.calls);
  }
  // The setters neither read nor store an item themselves; the value goes to the tool alone.
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(exists("/tmp/ussd_pwn"));
  // Values are cut to their 256-byte fields.
  clear_calls();
  ASSERT_EQ(set_text(devorvo_USSD_USSDPName, std::string(300, 'p'), {1, 1}), 0);
  EXPECT_EQ(calls(), (Calls{{"mobileapp", {"1", "ussd1_profile_name", std::string(255, 'p')}}}));
}

TEST_F(UssdScan, ScanSettingsApplyAfterTheToolEnded) {
  // The delayed marker makes the order visible: apply leaves its own file only if mobileapp has
  // already finished.
  fake_script("mobileapp", "sleep 0.05; : > \"$dir/ended\"\n");
  fake_script("apply", "[ -f \"$dir/ended\" ] && : > \"$dir/applied_after\"\n");
  ASSERT_EQ(set_text(devorvo_NScan_Provider, "Operator", {1}), 0);
  EXPECT_TRUE(exists("/fakes/applied_after"));
}

TEST_F(UssdScan, RefusedNumbersRunAndStoreNothing) {
  struct Case {
    tr_param_fn fn;
    // With two numbers it is the second, the profile, that is out of range, accepted being 1 to
    // 32. With one number it is the modem, accepted being 1 and 2.
    std::vector<int> path;
  } cases[] = {
      {devorvo_USSD_USSDPName, {1, 0}},          {devorvo_USSD_USSDPName, {2, 33}},
      {devorvo_USSD_USSDCommand, {1, -1}},       {devorvo_USSD_Comments, {2, 33}},
      {devorvo_USSD_USSDSend, {0}},              {devorvo_USSD_ProfileNameindex, {3}},
      {devorvo_USSD_USSDrCommand, {-1}},         {devorvo_USSD_USSDrCResponse, {3}},
      {devorvo_NScan_ScanApproach, {0}},         {devorvo_NScan_NetworkScan, {3}},
      {devorvo_NScan_SelectProvider, {3}},       {devorvo_NScan_Provider, {0}},
      {devorvo_NScan_NetworkScanType, {3}},      {devorvo_NScan_NetworkScanmccmnc, {-1}},
      {devorvo_NScan_NetworkResult, {3}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path[0]);
    EXPECT_EQ(set_text(c.fn, "1", c.path), -1);
    EXPECT_EQ(set_int(c.fn, 1, c.path), -1);
    auto a = get(c.fn, c.path);
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
  }
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(journal().empty());
  // A refused SelectProvider set must not reach the copy into the global buffer, where a later get
  // would answer it.
  EXPECT_EQ(SelectProvider[0], '\0');
}

TEST_F(UssdScan, UssdGettersReadTheRouterItems) {
  // Each profile field has 32 items per module, so the offset is (module - 1) * 32 + profile - 1.
  // Module 2, profile 3 gives 32 + 2 = 0x22, hence 0x1e2922; module 2, profile 32 gives 0x3f,
  // hence 0x1e2b3f.
  seed_text(0x1e2902, "m1 p3");
  seed_text(0x1e2922, "m2 p3");
  seed_text(0x1e2b3f, "m2 p32 command");
  seed_text(0x1e2d00, "m1 p1 comments");
  // ProfileNameindex and USSDrCommand both answer from this item, so the same text is expected
  // from either.
  seed_text(0x801e2312, "request 2");
  seed_text(0x801e2321, "response 1");
  clear_journal();
  struct Case {
    tr_param_fn fn;
    std::vector<int> path;
    unsigned item;
    const char *text;
  } cases[] = {
      {devorvo_USSD_USSDPName, {1, 3}, 0x1e2902, "m1 p3"},
      {devorvo_USSD_USSDPName, {2, 3}, 0x1e2922, "m2 p3"},
      {devorvo_USSD_USSDPName, {0, 3}, 0x1e2922, "m2 p3"},  // any module but 1 is module 2
      {devorvo_USSD_USSDCommand, {2, 32}, 0x1e2b3f, "m2 p32 command"},
      {devorvo_USSD_Comments, {1, 1}, 0x1e2d00, "m1 p1 comments"},
      {devorvo_USSD_ProfileNameindex, {2}, 0x801e2312, "request 2"},
      {devorvo_USSD_USSDrCommand, {2}, 0x801e2312, "request 2"},
      {devorvo_USSD_USSDrCommand, {1}, 0x801e2311, ""},
      {devorvo_USSD_USSDrCResponse, {1}, 0x801e2321, "response 1"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    clear_journal();
    auto a = get(c.fn, c.path);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.text);
    // The item number alone tells the modules and profiles apart; size and code are the same for
    // all these texts.
    EXPECT_EQ(reads(), (std::vector<Read>{{c.item, 256, 4}}));
  }
  auto send = get(devorvo_USSD_USSDSend, {1});
  EXPECT_EQ(send.rc, 0);
  EXPECT_TRUE(send.untouched);
  EXPECT_TRUE(calls().empty());
}

// The module key stays in its 30-byte field whatever the module number.
TEST_F(UssdScan, UssdKeyIsBuiltWithinItsField) {
  // Only the profile number is checked on a set, so even the smallest int is accepted as module.
  // It gives the longest number, and the 32-character key is cut to 29, losing "nts"; the last
  // byte of the field holds the terminator.
  ASSERT_EQ(set_text(devorvo_USSD_Comments, "c", {-2147483647 - 1, 5}), 0);
  EXPECT_EQ(calls(), (Calls{{"mobileapp", {"5", std::string("ussd-2147483648_profile_comments").substr(0, 29), "c"}}}));
}

// Which flags the scan approach reads, by the SIM in use; -1: unset.
TEST_F(UssdScan, ScanApproachFollowsTheSimInUse) {
  struct Case {
    // With SIM 2 in use only b counts, and a value other than 0, such as 5, means "Manually". With
    // any other SIM, or none set, a1 and then a2 are looked at, and there just the value 1 means
    // "Manually"; 2 still gives "Auto".
    int modem, sim, a1, a2, b;
    const char *text;
    // The order matters as well: a1 equal to 1 settles the answer, so a2 is not read, as in the
    // row for modem 2 with SIM 1.
    std::vector<Read> reads;
  } cases[] = {
      {1, 2, 0, 0, 1, "Manually", {{0x801e7560, 4, 2}, {0x1e70a0, 4, 2}}},
      {1, 2, 1, 1, 0, "Auto", {{0x801e7560, 4, 2}, {0x1e70a0, 4, 2}}},
      {2, 2, 0, 0, 5, "Manually", {{0x801e7561, 4, 2}, {0x1e70a1, 4, 2}}},
      {2, 1, 1, 0, 0, "Manually", {{0x801e7561, 4, 2}, {0x1e2271, 4, 2}}},
      {1, 1, 0, 1, 0, "Manually", {{0x801e7560, 4, 2}, {0x1e2270, 4, 2}, {0x1e7090, 4, 2}}},
      {1, 0, 2, 2, 1, "Auto", {{0x801e7560, 4, 2}, {0x1e2270, 4, 2}, {0x1e7090, 4, 2}}},
      {2, -1, -1, -1, 1, "Auto", {{0x801e7561, 4, 2}, {0x1e2271, 4, 2}, {0x1e7091, 4, 2}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " modem " + std::to_string(c.modem) + " sim " + std::to_string(c.sim));
    // Without a fresh start, an item seeded by the row before would still be set where this row
    // wants it unset.
    fresh();
    // Modem 2 uses the item one above modem 1 for the SIM and for all three flags.
    unsigned k = static_cast<unsigned>(c.modem - 1);
    auto seed = [&](unsigned csid, int v) {
      if (v >= 0) seed_int(csid + k, v);
    };
    seed(0x801e7560, c.sim);
    seed(0x1e2270, c.a1);
    seed(0x1e7090, c.a2);
    seed(0x1e70a0, c.b);
    // Only the reads made by the get itself may be compared, in their exact order.
    clear_journal();
    EXPECT_EQ(get(devorvo_NScan_ScanApproach, {c.modem}).text, c.text);
    EXPECT_EQ(reads(), c.reads);
  }
}

// A scan replaces the operator list, which the next get answers once; the
// fake's "?" is one argument even with a one-letter file in the folder.
TEST_F(UssdScan, NetworkScanListIsAnsweredOnce) {
  constexpr const char *kList = "/etc/Tessarine/provider_list";
  fake_script("mobileapp", "printf 'operators of %s: %s' \"$1\" \"$3\"\n");
  write_file("/etc/Tessarine/x", "");
  // A list already there is answered without any scan having been asked for, since the get only
  // looks at the file.
  write_file(kList, "old list");
  EXPECT_EQ(get(devorvo_NScan_NetworkScan, {1}).text, "old list");
  EXPECT_EQ(get(devorvo_NScan_NetworkScan, {1}).text, "");
  ASSERT_EQ(set_text(devorvo_NScan_NetworkScan, "1", {2}), 0);
  EXPECT_EQ(calls(), (Calls{{"mobileapp", {"2", "nwscan_scan", "?"}}}));
  // The list is complete when the set returns; the get does not run the tool.
  EXPECT_EQ(read_file(kList), "operators of 2: ?");
  EXPECT_EQ(get(devorvo_NScan_NetworkScan, {2}).text, "operators of 2: ?");
  EXPECT_FALSE(exists(kList));
  EXPECT_EQ(get(devorvo_NScan_NetworkScan, {2}).text, "");
  // The second scan wins; at most 256 bytes are answered.
  fake_script("mobileapp", "");
  // The second scan must replace this output. If it were appended, the answer would begin with
  // "first".
  fake_output("mobileapp", "first");
  ASSERT_EQ(set_text(devorvo_NScan_NetworkScan, "1", {1}), 0);
  fake_output("mobileapp", std::string(300, 'o'));
  ASSERT_EQ(set_text(devorvo_NScan_NetworkScan, "1", {1}), 0);
  // All 256 bytes are answered here, one more than the 255 of the queries that ask the tool on a
  // get.
  EXPECT_EQ(get(devorvo_NScan_NetworkScan, {1}).text, std::string(256, 'o'));
  EXPECT_TRUE(journal().empty());
}

TEST_F(UssdScan, QueriesAskTheToolThroughTheirFiles) {
  struct Case {
    tr_param_fn fn;
    const char *key;
    // Used only within one get: the tool's output passes through it, and it must be gone
    // afterwards so that no stale answer remains.
    const char *file;
  } cases[] = {
      {devorvo_NScan_Provider, "nwscan_provider", "/etc/Tessarine/provider"},
      {devorvo_NScan_NetworkScanType, "nwscan_type", "/etc/Tessarine/NetworkScanType"},
      {devorvo_NScan_NetworkScanmccmnc, "nwscan_mcc_mnc", "/etc/Tessarine/nwscan_mcc_mnc"},
      {devorvo_NScan_NetworkResult, "nwscan_result", "/etc/Tessarine/nwscan_result"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.key);
    // The line end is kept in the answer; the output is passed on as it is, not reduced to its
    // first word.
    fake_output("mobileapp", "answer\n");
    clear_calls();
    auto a = get(c.fn, {2});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "answer\n");
    // Here the get itself sends the "?", so each get runs the tool once.
    EXPECT_EQ(calls(), (Calls{{"mobileapp", {"2", c.key, "?"}}}));
    EXPECT_FALSE(exists(c.file));
    fake_output("mobileapp", std::string(300, 'a'));
    EXPECT_EQ(get(c.fn, {1}).text, std::string(255, 'a'));
  }
  EXPECT_TRUE(journal().empty());
}

TEST_F(UssdScan, SelectProviderKeepsTheLastChoice) {
  EXPECT_EQ(get(devorvo_NScan_SelectProvider, {1}).text, "");
  ASSERT_EQ(set_text(devorvo_NScan_SelectProvider, "Operator A long name", {1}), 0);
  ASSERT_EQ(set_text(devorvo_NScan_SelectProvider, "Op B", {2}), 0);
  // Asked for modem 1, yet the answer is modem 2's choice: there is one buffer, whatever the
  // modem.
  EXPECT_EQ(get(devorvo_NScan_SelectProvider, {1}).text, "Op B");
  // Cleared before each copy: nothing of the longer name is left behind.
  EXPECT_EQ(std::string(SelectProvider, 4), "Op B");
  // Looks past the terminator, where a plain text comparison would stop. Without the clearing,
  // "tor A long name" would still stand behind "Op B".
  EXPECT_EQ(std::string(SelectProvider + 4, sizeof SelectProvider - 4), std::string(sizeof SelectProvider - 4, '\0'));
  ASSERT_EQ(set_text(devorvo_NScan_SelectProvider, std::string(300, 's'), {2}), 0);
  EXPECT_EQ(get(devorvo_NScan_SelectProvider, {2}).text, std::string(255, 's'));
  // The last of the 256 bytes must stay zero, or a reader of the buffer would run past its end.
  EXPECT_EQ(SelectProvider[255], '\0');
  EXPECT_TRUE(journal().empty());
}

}  // namespace
