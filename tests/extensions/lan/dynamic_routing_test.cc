/*
 * Tests the OSPF and BGP handlers: list columns addressed by row, and single settings. A column
 * set writes the row's mark, then the column, then the common flag, and a row outside 1 to 64 is
 * refused. Access to a row also moves its list's selector, which the two BGP lists share. The
 * remaining tests cover values that are stored differently from how they are set or answered: the
 * inverted switch, the withheld key and the authentication labels.
 */
#include <string>
#include <vector>

#include "list_test_util.h"

namespace {

using namespace list_test;
using lan_test::bytes_write;
using lan_test::flag;
using lan_test::raw_int;
using lan_test::text_write;

constexpr std::uint32_t kFlag = 0x80130002;
// Bases of the row marks: row n's mark is at base + n - 1 and holds n, so row 2 of the areas
// writes 2 to kAreaMark + 1.
constexpr std::uint32_t kAreaMark = 0x2025C0, kNetworkMark = 0x202940, kNeighbourMark = 0x202580;

class DynamicRouting : public ListDevice {};

TEST_F(DynamicRouting, RowColumnsWriteMarkFirstAndRefuseRowsOutsideOneTo64) {
  tr_param_fn ospf = devorvo_OSPFRule_Member, bgp = devorvo_BGPRule_Member;
  walk({
      {"AreaID", devorvo_OSPF_AreaID, ospf, 64, Kind::kDotted, 0x132300, 0, 4, 1, kAreaMark, Order::kMarkFirst, kFlag, 0},
      {"AreaEnable", devorvo_OSPF_AreaEnable, ospf, 64, Kind::kInt, 0x132100, 0, 4, 1, kAreaMark, Order::kMarkFirst, kFlag, 0},
      {"NetworkSubnet", devorvo_BGP_NetworkSubnet, bgp, 64, Kind::kText, 0x133400, 4, 256, 4, kNetworkMark, Order::kMarkFirst,
       kFlag, 0},
      {"NetworkEn", devorvo_BGP_NetworkEn, bgp, 64, Kind::kInt, 0x133300, 0, 4, 1, kNetworkMark, Order::kMarkFirst, kFlag, 0},
      {"NeighborIP", devorvo_BGP_NeighborIP, bgp, 64, Kind::kDotted, 0x133100, 0, 4, 1, kNeighbourMark, Order::kMarkFirst,
       kFlag, 0},
      {"NeighborID", devorvo_BGP_NeighborID, bgp, 64, Kind::kInt, 0x133200, 0, 4, 1, kNeighbourMark, Order::kMarkFirst, kFlag,
       0},
      {"NeighborEnable", devorvo_BGP_NeighborEnable, bgp, 64, Kind::kInt, 0x133000, 0, 4, 1, kNeighbourMark,
       Order::kMarkFirst, kFlag, 0},
  });
  // AreaSubnet is not in the table above, so the rows just outside either end are tried here; its
  // writes are checked in the next test.
  refused(text_row("AreaSubnet", devorvo_OSPF_AreaSubnet, ospf, 64), 65);
  refused(text_row("AreaSubnet", devorvo_OSPF_AreaSubnet, ospf, 64), 0);
}

TEST_F(DynamicRouting, AreaSubnetIsAWholeTwentyByteField) {
  EXPECT_EQ(set_text(devorvo_OSPF_AreaSubnet, "10.0.0.0/8", {2}), 0);
  std::string field = "10.0.0.0/8";
  // The ten characters are padded with NULs to 20 bytes, because the set writes the whole field
  // and not just the text.
  field.resize(20, '\0');
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(kAreaMark + 1, 2), {0x132201, 20, 4, mgmt_test::hex(field)}, flag(kFlag)}));
  clear_journal();
  EXPECT_EQ(get(devorvo_OSPF_AreaSubnet, {2}).text, "10.0.0.0/8");
  // The field is written with code 4 but read back with code 1.
  EXPECT_EQ(reads(journal()), (std::vector<Read>{{0x132201, 20, 1}}));
  // 19 characters fit.
  set_text(devorvo_OSPF_AreaSubnet, "192.168.100.128/255x", {2});
  EXPECT_EQ(get(devorvo_OSPF_AreaSubnet, {2}).text, "192.168.100.128/255");
  EXPECT_EQ(item_bytes(0x132201).size(), 20u);
}

TEST_F(DynamicRouting, SelectorsKeepOneForLowValuesAndTheBgpListsShareOne) {
  // A selector set below 1 is raised to 1.
  set_int(devorvo_OSPFRule_Member, 0);
  EXPECT_EQ(selector(devorvo_OSPFRule_Member), 1);
  get(devorvo_BGP_NeighborID, {4});
  EXPECT_EQ(selector(devorvo_BGPRule_Member), 4);
  get(devorvo_BGP_NetworkEn, {6});
  EXPECT_EQ(selector(devorvo_BGPRule_Member), 6);
  EXPECT_EQ(selector(devorvo_OSPFRule_Member), 1);
  get(devorvo_OSPF_AreaSubnet, {9});
  EXPECT_EQ(selector(devorvo_OSPFRule_Member), 9);
  EXPECT_EQ(selector(devorvo_BGPRule_Member), 6);
}

TEST_F(DynamicRouting, TheSwitchIsStoredInverted) {
  // A set of 1 stores 0, and the other values tried store 1, so 5 counts as off just like 0.
  const std::pair<int, int> sets[] = {{1, 0}, {0, 1}, {5, 1}};
  for (const auto &[value, stored] : sets) {
    clear_journal();
    EXPECT_EQ(set_int(devorvo_DR_DyRoutEn, value), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x130006, stored), flag(kFlag)}));
  }
  // In the other direction only a stored 1 answers 0; 7 cannot come from a set, yet it reads as
  // on.
  const std::pair<int, int> gets[] = {{0, 1}, {7, 1}, {1, 0}};
  for (const auto &[stored, answer] : gets) {
    seed_int(0x130006, stored);
    EXPECT_EQ(get(devorvo_DR_DyRoutEn).value, answer);
  }
}

TEST_F(DynamicRouting, SingleSettingsWriteTheItemThenTheFlag) {
  // The address goes through the lenient parse before it is stored: 300 becomes 44 here, and
  // "10.1" below gains two zero bytes.
  EXPECT_EQ(set_text(dev_DR_OSPFRouterID, "192.168.1.300"), 0);
  EXPECT_EQ(written(), (std::vector<Write>{bytes_write(0x130014, {192, 168, 1, 44}, 0), flag(kFlag)}));
  EXPECT_EQ(get(dev_DR_OSPFRouterID).text, "192.168.1.44");
  clear_journal();
  EXPECT_EQ(set_text(dev_DR_BGPRouterID, "10.1"), 0);
  EXPECT_EQ(written(), (std::vector<Write>{bytes_write(0x130054, {10, 1, 0, 0}, 0), flag(kFlag)}));
  clear_journal();
  EXPECT_EQ(set_int(dev_DR_AuthenticationID, 77), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x130016, 77), flag(kFlag)}));
  EXPECT_EQ(get(dev_DR_AuthenticationID).value, 77);
}

TEST_F(DynamicRouting, TheAuthenticationKeyIsStoredButNeverAnswered) {
  EXPECT_EQ(set_text(dev_DR_AuthenticationKey, "twelve-chars"), 0);
  EXPECT_EQ(written(), (std::vector<Write>{text_write(0x130017, "twelve-chars"), flag(kFlag)}));
  clear_journal();
  // The get succeeds with an empty text and must not even read the item, hence the empty journal.
  auto a = get(dev_DR_AuthenticationKey);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
  EXPECT_TRUE(journal().empty());
  // The item is inspected directly since a get never shows the key. 300 characters are cut to 255.
  set_text(dev_DR_AuthenticationKey, std::string(300, 'k'));
  EXPECT_EQ(item_text(0x130017), std::string(255, 'k'));
}

TEST_F(DynamicRouting, AuthenticationLabelsAndUnknownTextsRefused) {
  const std::pair<const char *, int> labels[] = {{"None", 0}, {"Text", 1}, {"MD5", 2}};
  for (const auto &[label, code] : labels) {
    clear_journal();
    EXPECT_EQ(set_text(dev_DR_Authentication, label), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x130015, code), flag(kFlag)}));
    EXPECT_EQ(get(dev_DR_Authentication).text, label);
  }
  // Labels must match exactly, case and trailing blank included. A refused text raises no flag
  // either, so no change is signalled.
  for (const char *bad : {"md5", "", "MD5 "}) {
    clear_journal();
    EXPECT_EQ(set_text(dev_DR_Authentication, bad), -2);
    EXPECT_TRUE(written().empty());
  }
  // A code without a label leaves the caller's buffer as it was instead of answering an empty
  // text.
  seed_int(0x130015, 3);
  EXPECT_TRUE(get(dev_DR_Authentication).untouched);
}

}  // namespace
