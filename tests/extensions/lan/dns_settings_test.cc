/*
 * Covers the DNS host list and the dynamic DNS settings, using the list helpers to compare
 * journalled writes. Host columns are addressed by row and raise the DNS flag; the interface and
 * provider are single items that raise the dynamic DNS flag. Those two translate between texts and
 * codes, and an unknown text leaves the item alone but still raises the flag.
 */
#include <string>
#include <vector>

#include "list_test_util.h"

namespace {

using namespace list_test;
using lan_test::flag;
using lan_test::raw_int;
using lan_test::text_write;

constexpr std::uint32_t kDdnsFlag = 0x80090002, kDnsFlag = 0x800A0001;

class DnsSettings : public ListDevice {};

TEST_F(DnsSettings, HostColumnsWriteTheItemThenTheFlagAndRefuseRowsOutsideOneTo256) {
  walk({
      {"DomainName", devorvo_DNS_Clser_DomainName, nullptr, 256, Kind::kText, 0xA0200, 1, 200, 1, 0, Order::kNoMark, kDnsFlag,
       1},
      {"IPAddr", devorvo_DNS_Clser_IPAddr, nullptr, 256, Kind::kDotted, 0xA0300, 0, 4, 1, 0, Order::kNoMark, kDnsFlag, 0},
      {"DefinitionEn", devorvo_DNS_Clser_DefinitionEn, nullptr, 256, Kind::kInt, 0xA0500, 0, 4, 1, 0, Order::kNoMark, kDnsFlag,
       0},
  });
}

TEST_F(DnsSettings, HostNamesAndAddresses) {
  EXPECT_EQ(set_text(devorvo_DNS_Clser_DomainName, "ten-chars!", {1}), 0);
  // The flag write is spelled out here because this column sends it with code 1; the last value of
  // its row in the table above says the same, where the other two columns have 0.
  EXPECT_EQ(written(), (std::vector<Write>{text_write(0xA0200, "ten-chars!", 1), {kDnsFlag, 4, 1, mgmt_test::hex_int(1)}}));
  // The column is 200 bytes wide, so 199 characters remain beside the NUL.
  set_text(devorvo_DNS_Clser_DomainName, std::string(250, 'h'), {1});
  EXPECT_EQ(get(devorvo_DNS_Clser_DomainName, {1}).text, std::string(199, 'h'));
  // An unset address answers the empty text.
  seed_ipv4(0xA0301, "0.0.0.0");
  EXPECT_EQ(get(devorvo_DNS_Clser_IPAddr, {2}).text, "");
  EXPECT_EQ(get(devorvo_DNS_Clser_IPAddr, {3}).text, "");
  set_text(devorvo_DNS_Clser_IPAddr, "192.168.1.10", {2});
  EXPECT_EQ(get(devorvo_DNS_Clser_IPAddr, {2}).text, "192.168.1.10");
}

TEST_F(DnsSettings, WanInterfaceTexts) {
  // The number in the text is the stored code itself, so "WAN 1" is 1 and not 0.
  for (int k = 1; k <= 5; ++k) {
    clear_journal();
    EXPECT_EQ(set_text(devorvo_DDNS_WANInterface, "WAN " + std::to_string(k)), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x90020, k), flag(kDdnsFlag)}));
    EXPECT_EQ(get(devorvo_DDNS_WANInterface).text, "WAN " + std::to_string(k));
  }
  // Other texts store nothing but still raise the flag.
  for (const char *other : {"WAN 6", "wan 1", "WAN-1", ""}) {
    clear_journal();
    EXPECT_EQ(set_text(devorvo_DDNS_WANInterface, other), 0);
    EXPECT_EQ(written(), (std::vector<Write>{flag(kDdnsFlag)}));
  }
  // Codes below 1 fall back to "WAN 1", but there is no upper limit: 9 answers "WAN 9", though a
  // set of "WAN 6" stores nothing.
  const std::pair<int, const char *> gets[] = {{0, "WAN 1"}, {-4, "WAN 1"}, {3, "WAN 3"}, {9, "WAN 9"}};
  for (const auto &[stored, answer] : gets) {
    seed_int(0x90020, stored);
    EXPECT_EQ(get(devorvo_DDNS_WANInterface).text, answer);
  }
}

TEST_F(DnsSettings, ProvidersKeepTheirLetterCodesInOrder) {
  const int codes[] = {'D', 'C', 'N', 'T', 'H'};
  std::vector<std::string> labels;
  for (int code : codes) {
    // The label is learnt from a get and then sent back, so the test needs no copy of the label
    // texts. If two codes shared a label, the set would write the wrong code for one of them.
    seed_int(0x90002, code);
    labels.push_back(get(devorvo_DDNS_Provider).text);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_DDNS_Provider, labels.back()), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(0x90002, code), flag(kDdnsFlag)}));
  }
  // The round trip alone would still pass with two labels swapped; these fragments tie 'D' and 'C'
  // to their meaning.
  EXPECT_NE(labels[0].find("(Dynamic)"), std::string::npos);
  EXPECT_NE(labels[1].find("(Custom)"), std::string::npos);
  // An unknown code answers the first label; an unknown label stores nothing.
  seed_int(0x90002, 0);
  EXPECT_EQ(get(devorvo_DDNS_Provider).text, labels[0]);
  clear_journal();
  EXPECT_EQ(set_text(devorvo_DDNS_Provider, "example.org"), 0);
  EXPECT_EQ(written(), (std::vector<Write>{flag(kDdnsFlag)}));
}

}  // namespace
