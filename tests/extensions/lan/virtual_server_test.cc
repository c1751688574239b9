/*
 * Checks the port forwarding rows and the virtual computer rows, which have separate marks and
 * flags but share one row selector. Plain columns go through a common table walk; columns that
 * translate labels into codes have their own tests, which compare the ordered writes and then the
 * label read back. Some handlers work on the same items, so a set through one changes what another
 * answers, as with the public port and the well-known service.
 */
#include <string>
#include <vector>

#include "list_test_util.h"

namespace {

using namespace list_test;
using lan_test::flag;
using lan_test::int_write;
using lan_test::raw_int;
using lan_test::text_write;

// kVsFlag belongs to the server rows and kVcFlag to the virtual computer rows.
constexpr std::uint32_t kVsFlag = 0x800C0002, kVcFlag = 0x80140002;
constexpr std::uint32_t kVsMark = 0x2053A0, kVcMark = 0x2023C0;
// Items of row 1; row n is n - 1 further on, so row 4 keeps its public port at 0xC3003.
constexpr std::uint32_t kPublicPort = 0xC3000, kClass = 0xC6000, kNumber = 0xC9000, kType = 0xCB000, kWan = 0xCC000,
                        kCode = 0x202820;

class VirtualServer : public ListDevice {};

TEST_F(VirtualServer, RowColumnsWriteInOrderAndRefuseRowsOutsideTheList) {
  tr_param_fn m = devorvo_vs_Member;
  // The order column is part of the contract: TimeSchedule, RuleEnable and vc_en write the mark
  // before the value, the others after it. GlobalIP, LocalIP and vc_en use the second mark and
  // flag but are walked with the same selector.
  walk({
      {"PublicPort", devorvo_vs_PublicPort, m, 64, Kind::kText, kPublicPort, 4, 20, 4, kVsMark, Order::kMarkAfter, kVsFlag, 0},
      {"PrivatePort", devorvo_vs_PrivatePort, m, 64, Kind::kText, 0xC5000, 4, 20, 4, kVsMark, Order::kMarkAfter, kVsFlag, 0},
      {"UserdefinedProt", devorvo_vs_UserdefinedProt, m, 64, Kind::kText, kNumber, 4, 256, 4, kVsMark, Order::kMarkAfter,
       kVsFlag, 0},
      {"ServerIP", devorvo_vs_ServerIP, m, 64, Kind::kDotted, 0xC2000, 0, 4, 1, kVsMark, Order::kMarkAfter, kVsFlag, 0},
      {"TimeSchedule", devorvo_vs_TimeSchedule, m, 64, Kind::kInt, 0xC4000, 1, 4, 1, kVsMark, Order::kMarkFirst, kVsFlag, 1},
      {"RuleEnable", devorvo_vs_RuleEnable, m, 64, Kind::kInt, 0xC1000, 0, 4, 1, kVsMark, Order::kMarkFirst, kVsFlag, 1},
      {"GlobalIP", devorvo_vs_GlobalIP, m, 64, Kind::kDotted, 0x142000, 0, 4, 1, kVcMark, Order::kMarkAfter, kVcFlag, 0},
      {"LocalIP", devorvo_vs_LocalIP, m, 64, Kind::kDotted, 0x143000, 0, 4, 1, kVcMark, Order::kMarkAfter, kVcFlag, 0},
      {"vc_en", devorvo_vs_vc_en, m, 64, Kind::kInt, 0x141000, 0, 4, 1, kVcMark, Order::kMarkFirst, kVcFlag, 0},
  });
  // The custom rows refuse the same rows.
  for (tr_param_fn fn : {devorvo_vs_PublicPortType, devorvo_vs_WellknownSerPort, devorvo_vs_WANInterface,
                         devorvo_vs_PortMappingProtocol}) {
    // 65 and 0 are the nearest rows outside the list of 64.
    refused(text_row("custom", fn, m, 64), 65);
    refused(text_row("custom", fn, m, 64), 0);
  }
}

TEST_F(VirtualServer, MemberStartsAtOneKeepsOneForLowValuesAndFollowsRowHandlers) {
  // Read before any set, so this is the starting value.
  EXPECT_EQ(selector(devorvo_vs_Member), 1);
  for (int low : {0, -5}) {
    EXPECT_EQ(set_int(devorvo_vs_Member, low), 0);
    EXPECT_EQ(selector(devorvo_vs_Member), 1);
  }
  set_int(devorvo_vs_Member, 7);
  EXPECT_EQ(selector(devorvo_vs_Member), 7);
  get(devorvo_vs_ServerIP, {3});
  EXPECT_EQ(selector(devorvo_vs_Member), 3);
  get(devorvo_vs_LocalIP, {5});  // the virtual computers share the selector
  EXPECT_EQ(selector(devorvo_vs_Member), 5);
  // Choosing a row, directly or through a row handler, leaves the items and flags alone.
  EXPECT_TRUE(written().empty());
}

TEST_F(VirtualServer, FeatureSwitchesAndTheInvertedComputerSwitch) {
  // The server switch keeps the 3 as it is, unlike the computer switch below, which stores just 0
  // or 1.
  EXPECT_EQ(set_int(devorvo_vs_VirtualServerEn, 3), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0xC0001, 3), flag(kVsFlag)}));
  EXPECT_EQ(get(devorvo_vs_VirtualServerEn).value, 3);

  // The item holds the opposite of the switch. Setting 5 stores 0 and answers 1, so the number
  // given is not kept.
  struct {
    int set, stored, answer;
  } cases[] = {{0, 1, 0}, {1, 0, 1}, {5, 0, 1}};
  for (const auto &c : cases) {
    clear_journal();
    EXPECT_EQ(set_int(devorvo_vs_VirtualComputerEn, c.set), 0);
    // The computer switch raises the server flag, not the flag of the computer rows.
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x140002, c.stored), flag(kVsFlag)}));
    EXPECT_EQ(get(devorvo_vs_VirtualComputerEn).value, c.answer);
  }
  // A stored 7 answers 0: whatever is not zero counts as off, where a plain 1 - 7 would answer -6.
  seed_int(0x140002, 7);
  EXPECT_EQ(get(devorvo_vs_VirtualComputerEn).value, 0);
}

TEST_F(VirtualServer, PublicPortTypeLabelsWithSinglePortForAnythingElse) {
  // An unknown label is not refused here. It stores code 0, so a misspelt "port range" turns the
  // row into a single port.
  struct {
    const char *label;
    int code;
    const char *answer;
  } cases[] = {{"Single Port", 0, "Single Port"},
               {"Well-known Service", 1, "Well-known Service"},
               {"Port Range", 2, "Port Range"},
               {"port range", 0, "Single Port"},
               {"", 0, "Single Port"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.label);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_vs_PublicPortType, c.label, {2}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(kType + 1, c.code), raw_int(kVsMark + 1, 2), flag(kVsFlag)}));
    EXPECT_EQ(get(devorvo_vs_PublicPortType, {2}).text, c.answer);
  }
  // A stored code without a label is answered like code 0.
  seed_int(kType + 1, 9);
  EXPECT_EQ(get(devorvo_vs_PublicPortType, {2}).text, "Single Port");
}

TEST_F(VirtualServer, WellKnownServicesStoreTheirPortTextAndReadBackAsLabels) {
  // Some labels name a protocol, but only the port text is stored, so "HTTP (TCP:80)" becomes "80"
  // and the SNMP row stores the range "161-162".
  const std::pair<const char *, const char *> services[] = {
      {"FTP (21)", "21"},          {"SSH (TCP:22)", "22"},      {"Telnet (23)", "23"},
      {"SMTP (25)", "25"},         {"DNS (53)", "53"},          {"TFTP (UDP:69)", "69"},
      {"HTTP (TCP:80)", "80"},     {"POP3 (110)", "110"},       {"Auth (113)", "113"},
      {"SFTP (TCP:115)", "115"},   {"SNMP & Traps (UDP:161-162)", "161-162"},
      {"LDAP (TCP:389)", "389"},   {"HTTPS (TCP:443)", "443"},  {"SMTPs (TCP:465)", "465"},
      {"ISAKMP (500)", "500"},     {"RTSP (TCP:554)", "554"},   {"POP3s (TCP:995)", "995"},
      {"NetMeeting (1720)", "1720"}, {"L2TP (UDP:1701)", "1701"}, {"PPTP (TCP:1723)", "1723"},
  };
  for (const auto &[label, port] : services) {
    SCOPED_TRACE(label);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_vs_WellknownSerPort, label, {4}), 0);
    // This is the item of the public port column, so the set replaces whatever port text row 4
    // had.
    EXPECT_EQ(written(), (std::vector<Write>{text_write(kPublicPort + 3, port), raw_int(kVsMark + 3, 4), flag(kVsFlag)}));
    EXPECT_EQ(get(devorvo_vs_WellknownSerPort, {4}).text, label);
    EXPECT_EQ(get(devorvo_vs_PublicPort, {4}).text, port);
  }
  // Another port text is stored as it is and has no label.
  set_text(devorvo_vs_WellknownSerPort, "8080", {4});
  EXPECT_EQ(item_text(kPublicPort + 3), "8080");
  EXPECT_EQ(get(devorvo_vs_WellknownSerPort, {4}).text, "-- select one --");
  EXPECT_EQ(get(devorvo_vs_PublicPort, {4}).text, "8080");
  // The label is worked out from the stored text at each get, so setting "21" through the other
  // handler is enough to make it "FTP (21)".
  set_text(devorvo_vs_PublicPort, "21", {4});
  EXPECT_EQ(get(devorvo_vs_WellknownSerPort, {4}).text, "FTP (21)");
  // Row 5 has no port text and shows the same placeholder as a port without a label.
  EXPECT_EQ(get(devorvo_vs_WellknownSerPort, {5}).text, "-- select one --");
  // The work field holds 59 characters.
  set_text(devorvo_vs_WellknownSerPort, std::string(80, '9'), {4});
  // A text that is too long is cut, not refused.
  EXPECT_EQ(item_text(kPublicPort + 3), std::string(59, '9'));
}

TEST_F(VirtualServer, WanInterfaceLabelsWithoutMarkAndUnknownTextsRefused) {
  // The number in the label is the stored code, with 0 for "ALL".
  const std::pair<const char *, int> wans[] = {{"ALL", 0}, {"WAN-1", 1}, {"WAN-3", 3}, {"WAN-5", 5}};
  for (const auto &[label, code] : wans) {
    SCOPED_TRACE(label);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_vs_WANInterface, label, {6}), 0);
    // Unlike the other row handlers in this file, this set leaves the row's mark as it was.
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(kWan + 5, code), flag(kVsFlag)}));
    EXPECT_EQ(get(devorvo_vs_WANInterface, {6}).text, label);
  }
  // Matching is exact and ends at WAN-5. A refusal returns -2 and raises no flag.
  for (const char *bad : {"WAN-6", "wan-1", "All", ""}) {
    SCOPED_TRACE(bad);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_vs_WANInterface, bad, {6}), -2);
    EXPECT_TRUE(written().empty());
  }
  // The 5 comes from the last good label, so the refused texts changed nothing.
  EXPECT_EQ(item_int(kWan + 5), 5);
  // The get is wider than the set: it builds "WAN-7" from a stored 7, a label that lies beyond
  // those the set takes.
  seed_int(kWan + 5, 7);
  EXPECT_EQ(get(devorvo_vs_WANInterface, {6}).text, "WAN-7");
}

TEST_F(VirtualServer, ProtocolLabelsStoreNumberClassAndCodeThenMarkAndFlag) {
  // TCP, UDP and their pair are told apart by class and code alone and clear the number. The other
  // labels share class 3 and need the number or the code to differ.
  struct {
    const char *label;
    const char *number;  // nullptr: not written
    int klass, code;
  } labels[] = {{"ICMPv4(1)", "1", 3, 3},        {"TCP(6)", "", 1, 1},     {"UDP(17)", "", 2, 2},
                {"TCP(6) & UDP(17)", "", 0, 0}, {"GRE(47)", "47", 3, 4}, {"ESP(50)", "50", 3, 5},
                {"SCTP(132)", "132", 3, 6},     {"User-defined", nullptr, 3, 3}};
  for (const auto &c : labels) {
    SCOPED_TRACE(c.label);
    // A known old number shows which labels replace it. With 99 in place, class 3 and code 3 read
    // back as "User-defined".
    seed_text(kNumber + 1, "99");
    clear_journal();
    EXPECT_EQ(set_text(devorvo_vs_PortMappingProtocol, c.label, {2}), 0);
    std::vector<Write> w;
    // An empty number is still a write, which clears the old one; nullptr means that no write is
    // expected.
    if (c.number) w.push_back(text_write(kNumber + 1, c.number));
    w.insert(w.end(), {raw_int(kClass + 1, c.klass), raw_int(kCode + 1, c.code), raw_int(kVsMark + 1, 2), flag(kVsFlag)});
    EXPECT_EQ(written(), w);
    EXPECT_EQ(get(devorvo_vs_PortMappingProtocol, {2}).text, c.label);
  }
  // "User-defined" after "ICMPv4(1)" keeps the number "1": still ICMPv4.
  set_text(devorvo_vs_PortMappingProtocol, "ICMPv4(1)", {2});
  set_text(devorvo_vs_PortMappingProtocol, "User-defined", {2});
  // Both labels store class 3 and code 3, so only the number separates them, and "1" means ICMPv4.
  EXPECT_EQ(get(devorvo_vs_PortMappingProtocol, {2}).text, "ICMPv4(1)");
  // Changing the number alone turns the same row into a user-defined one.
  set_text(devorvo_vs_UserdefinedProt, "89", {2});
  EXPECT_EQ(get(devorvo_vs_PortMappingProtocol, {2}).text, "User-defined");
  // An unknown label writes only the mark and the flag.
  clear_journal();
  // The result is 0 although no protocol was stored, so the caller cannot tell an unknown label
  // from a good one.
  EXPECT_EQ(set_text(devorvo_vs_PortMappingProtocol, "tcp(6)", {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(kVsMark + 1, 2), flag(kVsFlag)}));
}

TEST_F(VirtualServer, ProtocolGetTakesTheFirstMatchingRule) {
  // The number counts only with class 3: class 1 and code 1 are TCP even with "47" stored. With
  // class 3 and code 4, "47" gives GRE and "48" falls through to "User-defined", which also takes
  // every pair without a rule.
  struct {
    int klass, code;
    const char *number;
    const char *answer;
  } cases[] = {
      {3, 3, "1", "ICMPv4(1)"},     {1, 1, "47", "TCP(6)"},          {2, 2, "1", "UDP(17)"},
      {0, 0, "x", "TCP(6) & UDP(17)"}, {3, 4, "47", "GRE(47)"},      {3, 4, "48", "User-defined"},
      {3, 5, "50", "ESP(50)"},      {3, 6, "132", "SCTP(132)"},      {1, 3, "1", "User-defined"},
      {3, 3, "", "User-defined"},   {2, 1, "", "User-defined"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.answer);
    seed_int(kClass + 2, c.klass);
    seed_int(kCode + 2, c.code);
    seed_text(kNumber + 2, c.number);
    clear_journal();
    EXPECT_EQ(get(devorvo_vs_PortMappingProtocol, {3}).text, c.answer);
    // All three items are read in this order even when class and code already settle the answer,
    // as they do for TCP.
    EXPECT_EQ(reads(journal()), (std::vector<Read>{{kClass + 2, 4, 1}, {kCode + 2, 4, 1}, {kNumber + 2, 200, 4}}));
  }
}

}  // namespace
