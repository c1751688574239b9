/*
 * Drives the static route and routing table handlers through set and get calls and compares what
 * reaches the device. Route row n sits at an item base plus n - 1, and a successful set also
 * writes the row's mark and raises a change flag, so the tests compare whole ordered lists of
 * writes. The routing table takes another path: the tests write small text files and read route k
 * back by its line, with no items involved.
 */
#include <climits>
#include <string>
#include <vector>

#include "list_test_util.h"

namespace {

using namespace list_test;
using lan_test::bytes_write;
using lan_test::flag;
using lan_test::raw_int;

// kFlag closes the writes of a set. The other four are the items of row 1, so row 3 has its mark
// at kMark + 2.
constexpr std::uint32_t kFlag = 0x80130002, kMark = 0x202540, kKind = 0x131700, kNumber = 0x131800, kMetric = 0x131400;

class StaticRoute : public ListDevice {};

TEST_F(StaticRoute, RowColumnsWriteItemMarkFlagAndRefuseRowsOutsideOneTo64) {
  tr_param_fn m = devorvo_StaticRouting_Member;
  walk({
      {"DestIPAddress", devorvo_Forwarding_DestIPAddress, m, 64, Kind::kDotted, 0x131100, 0, 4, 1, kMark, Order::kMarkAfter,
       kFlag, 0},
      {"DestSubnetMask", devorvo_Forwarding_DestSubnetMask, m, 64, Kind::kDotted, 0x131200, 0, 4, 1, kMark,
       Order::kMarkAfter, kFlag, 0},
      {"GatewayIPAddress", devorvo_Forwarding_GatewayIPAddress, m, 64, Kind::kDotted, 0x131300, 0, 4, 1, kMark,
       Order::kMarkAfter, kFlag, 0},
      {"ForwardingMetric", devorvo_Forwarding_ForwardingMetric, m, 64, Kind::kInt, kMetric, 0, 4, 1, kMark,
       Order::kMarkAfter, kFlag, 0},
      {"Enable", devorvo_Forwarding_Enable, m, 64, Kind::kInt, 0x131000, 0, 4, 1, kMark, Order::kMarkAfter, kFlag, 0},
  });
  // Interface stores two items and Delete stores none of its own, so they do not fit the column
  // table and only their row limits are tried here.
  for (tr_param_fn fn : {devorvo_Forwarding_Interface, devorvo_Forwarding_Delete}) {
    refused(text_row("custom", fn, m, 64), 65);
    refused(text_row("custom", fn, m, 64), 0);
  }
}

TEST_F(StaticRoute, MemberKeepsOneForLowValuesAndFollowsRowHandlers) {
  // Zero and a negative number both select row 1.
  for (int low : {0, -3}) {
    set_int(devorvo_StaticRouting_Member, low);
    EXPECT_EQ(selector(devorvo_StaticRouting_Member), 1);
  }
  set_int(devorvo_StaticRouting_Member, 7);
  EXPECT_EQ(selector(devorvo_StaticRouting_Member), 7);
  get(devorvo_Forwarding_Enable, {5});
  // A get is enough to move the selector: reading row 5 replaces the 7 set before.
  EXPECT_EQ(selector(devorvo_StaticRouting_Member), 5);
}

TEST_F(StaticRoute, AddressesTakeOnlyFourDecimalPartsElseZero) {
  const std::pair<const char *, const char *> cases[] = {
      {"192.168.10.0", "192.168.10.0"}, {"10.1.2", "0.0.0.0"}, {"abc", "0.0.0.0"},
      {"", "0.0.0.0"},                  {"1.2.3.256", "0.0.0.0"}, {"1.2.3.4.5", "0.0.0.0"},
  };
  for (const auto &[text, answer] : cases) {
    SCOPED_TRACE(text);
    seed_ipv4(0x131101, "9.9.9.9");
    EXPECT_EQ(set_text(devorvo_Forwarding_DestIPAddress, text, {2}), 0);
    EXPECT_EQ(get(devorvo_Forwarding_DestIPAddress, {2}).text, answer);
  }
}

TEST_F(StaticRoute, InterfaceLabelsRoundTripAndUnknownTextsAreRefused) {
  // Kind 1 covers the LAN and the VLANs, with numbers one above the label (VLAN-3 is 4), while
  // kind 2 covers the WANs with the label's own number.
  struct {
    const char *label;
    int kind, number;
  } labels[] = {{"LAN", 1, 1},   {"VLAN-1", 1, 2}, {"VLAN-2", 1, 3}, {"VLAN-3", 1, 4}, {"WAN-1", 2, 1},
                {"WAN-2", 2, 2}, {"WAN-3", 2, 3}, {"WAN-4", 2, 4}};
  for (const auto &l : labels) {
    SCOPED_TRACE(l.label);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_Forwarding_Interface, l.label, {3}), 0);
    // The mark comes before the values here, whereas the metric is written before its mark.
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(kMark + 2, 3), raw_int(kKind + 2, l.kind), raw_int(kNumber + 2, l.number),
                                             flag(kFlag)}));
    EXPECT_EQ(get(devorvo_Forwarding_Interface, {3}).text, l.label);
  }
  // "Auto" writes only the kind, and kind 0 answers "Auto" whatever the number.
  clear_journal();
  EXPECT_EQ(set_text(devorvo_Forwarding_Interface, "Auto", {3}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(kMark + 2, 3), raw_int(kKind + 2, 0), flag(kFlag)}));
  // The 4 was left by WAN-4, the last label of the loop.
  EXPECT_EQ(item_int(kNumber + 2), 4);
  EXPECT_EQ(get(devorvo_Forwarding_Interface, {3}).text, "Auto");

  // Labels match by case and full length, so even a trailing space is refused, and a refusal
  // writes neither mark nor flag.
  for (const char *bad : {"lan", "WAN-5", "VLAN-4", "", "Auto "}) {
    SCOPED_TRACE(bad);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_Forwarding_Interface, bad, {3}), -2);
    EXPECT_TRUE(written().empty());
  }
  // A pair without a label leaves the value untouched.
  seed_int(kKind + 2, 1);
  // Kind 1 has labels for numbers 1 to 4 only. The get still returns 0, so a result of 0 does not
  // mean that a text was filled in.
  seed_int(kNumber + 2, 7);
  auto a = get(devorvo_Forwarding_Interface, {3});
  EXPECT_EQ(a.rc, 0);
  EXPECT_TRUE(a.untouched);
}

TEST_F(StaticRoute, MetricIsNeverNegative) {
  EXPECT_EQ(set_int(devorvo_Forwarding_ForwardingMetric, -5, {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(kMetric + 1, 0), raw_int(kMark + 1, 2), flag(kFlag)}));
  // Seeding -1 goes around the set, which shows that the get has its own lower bound.
  seed_int(kMetric + 1, -1);
  EXPECT_EQ(get(devorvo_Forwarding_ForwardingMetric, {2}).value, 0);
}

TEST_F(StaticRoute, DeleteClearsTheMarkAndKeepsTheRow) {
  // This set marks row 4 with its row number, which is the 4 that Delete answers next.
  set_text(devorvo_Forwarding_DestIPAddress, "10.0.0.0", {4});
  EXPECT_EQ(get(devorvo_Forwarding_Delete, {4}).value, 4);
  clear_journal();
  // The value 77 plays no part: the set writes 0 to the mark and leaves the columns as they were.
  EXPECT_EQ(set_int(devorvo_Forwarding_Delete, 77, {4}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(kMark + 3, 0), flag(kFlag)}));
  EXPECT_EQ(get(devorvo_Forwarding_Delete, {4}).value, 0);
  EXPECT_EQ(get(devorvo_Forwarding_DestIPAddress, {4}).text, "10.0.0.0");
}

// The routing table: two heading lines, then route k on line k + 2.
class RoutingTable : public ListDevice {};

// width is the longest text a get answers. short_lines tells whether a line of one character,
// counting its line end, is answered or comes back empty.
struct RouteColumn {
  const char *file;
  tr_param_fn fn;
  std::size_t width;
  bool short_lines;
};
const RouteColumn kColumns[] = {
    {"/etc/Tessarine/tr98_route_ip", devorvo_RiT_DestIP, 15, false},
    {"/etc/Tessarine/tr98_route_gw", devorvo_RiT_GatewayIP, 15, false},
    {"/etc/Tessarine/tr98_route_mask", devorvo_RiT_SubnetMask, 15, false},
    {"/etc/Tessarine/tr98_route_metric", devorvo_RiT_Metric, 255, true},
    {"/etc/Tessarine/tr98_route_if", devorvo_RiT_Interface, 255, false},
};

TEST_F(RoutingTable, RouteKIsLineKPlusTwoWithItsLineEnd) {
  for (const auto &c : kColumns) {
    SCOPED_TRACE(c.file);
    // This line fills the width exactly, which leaves no room for its line end.
    std::string wide(c.width, '7');
    write_file(c.file, "Kernel\nDestination\n10.0.0.0\n\n" + wide + "\n1\n192.168.1.0");
    struct {
      int instance;
      std::string answer;
    } cases[] = {
        {1, "10.0.0.0\n"},
        {2, c.short_lines ? "\n" : ""},  // an empty line
        {3, wide},                       // cut to the width: no line end
        {4, "1\n"},
        {5, "192.168.1.0"},  // the last line has no line end
        {6, ""},             // past the end
        {0, ""},
        {-1, ""},
        {INT_MAX, ""},
    };
    // The last case matters because INT_MAX + 2 does not fit an int, so the line number cannot be
    // formed by a plain addition.
    for (const auto &r : cases) {
      SCOPED_TRACE(r.instance);
      auto a = get(c.fn, {r.instance});
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.text, r.answer);
    }
    // A line longer than the width does not shift the later routes.
    write_file(c.file, "Kernel\nDestination\n" + wide + "99\n10.0.0.0\n");
    // The rest of the long line, "99" and its line end, must be skipped before route 2 is counted.
    EXPECT_EQ(get(c.fn, {1}).text, wide);
    EXPECT_EQ(get(c.fn, {2}).text, "10.0.0.0\n");
    // A one-character last line without a line end is short too.
    write_file(c.file, "Kernel\nDestination\n5");
    EXPECT_EQ(get(c.fn, {1}).text, c.short_lines ? "5" : "");
  }
}

TEST_F(RoutingTable, TheBroadcastRouteDoesNotShiftTheNextRoute) {
  // This address has 15 characters, the full width of the column, so its line end is still unread
  // after the text and must not count as route 2.
  write_file("/etc/Tessarine/tr98_route_ip", "Kernel\nDestination\n255.255.255.255\n10.0.0.0\n");
  EXPECT_EQ(get(devorvo_RiT_DestIP, {1}).text, "255.255.255.255");
  EXPECT_EQ(get(devorvo_RiT_DestIP, {2}).text, "10.0.0.0\n");
  EXPECT_EQ(get(devorvo_RiT_DestIP, {3}).text, "");
}

TEST_F(RoutingTable, MissingFilesAnswerEmptyAndSetsAreRefused) {
  for (const auto &c : kColumns) {
    SCOPED_TRACE(c.file);
    // No file has been written for this column yet, and a missing file is an empty answer, not an
    // error.
    auto a = get(c.fn, {1});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "");
    write_file(c.file, "Kernel\nDestination\n10.0.0.0\n");
    EXPECT_EQ(set_text(c.fn, "1.2.3.4", {1}), -1);
    EXPECT_EQ(read_file(c.file), "Kernel\nDestination\n10.0.0.0\n");
  }
  EXPECT_TRUE(journal().empty());
}

}  // namespace
