// Dynamic DNS under DNS names: the provider map and the three texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_fixture.h"
#include "tr069/exports.h"

namespace {

using namespace tr181_test;

constexpr unsigned kProvider = 0x90002;
constexpr unsigned kApply = 0x80090002;

// Numbers 1 to 5 are translated, such as 1 to 68 and back; a value outside the map, such as 9 or
// -1, passes unchanged in both directions.
TEST_F(Tr181Settings, ProviderNumbersMapToLetterCodesBothWays) {
  const struct {
    int number, code;
  } cases[] = {{1, 68}, {2, 67}, {3, 78}, {4, 84}, {5, 72}, {0, 0}, {9, 9}, {-1, -1}, {70, 70}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.number);
    clear_journal();
    EXPECT_EQ(set_int(dev181_DNS_Diag_NSLookupDiag_NumOfRepet, c.number), 0);
    // The provider must be stored before the apply flag is raised; both carry code 0 here, while
    // the text items below use 1.
    EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(kProvider, c.code, 0), int_write(kApply, 1, 0)}));
    seed_int(kProvider, c.code);
    clear_journal();
    auto a = get(dev181_DNS_Diag_NSLookupDiag_NumOfRepet);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, c.number);
    auto j = journal();
    // One journal entry means the get reads the provider once and writes nothing.
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].csid, kProvider);
    EXPECT_EQ(j[0].code, 1);
  }
}

struct TextItem {
  const char *name;
  tr_param_fn fn;
  unsigned csid;
};
const TextItem kTexts[] = {
    {"Client_Server_Alias", dev181_DNS_Client_Server_Alias, 0x90003},
    {"Relay_Forward_DNSServer", dev181_DNS_Relay_Forward_DNSServer, 0x90004},
    {"Relay_Forward_Interf", dev181_DNS_Relay_Forward_Interf, 0x90005},
};

// The cut happens on the way in and on the way out: a set of 250 characters stores 199, and a
// stored text of 250 is read back as 199. An empty text is stored like any other and still raises
// the flag.
TEST_F(Tr181Settings, DynamicDnsTextsAreCutTo199Characters) {
  const std::string long_text(250, 'h');
  const std::string cut(199, 'h');
  for (const auto &t : kTexts) {
    SCOPED_TRACE(t.name);
    for (const auto &[given, stored] : {std::pair<std::string, std::string>{"myhost.dyndns.org", "myhost.dyndns.org"},
                                        {long_text, cut}, {"", ""}}) {
      clear_journal();
      EXPECT_EQ(set_text(t.fn, given), 0);
      EXPECT_EQ(store_writes(), (std::vector<Write>{text_write(t.csid, stored, 1), int_write(kApply, 1, 1)}));
      EXPECT_EQ(get(t.fn).text, stored);
    }
    // A longer stored text answers its first 199 characters.
    seed_text(t.csid, long_text);
    clear_journal();
    auto a = get(t.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, cut);
    auto j = journal();
    ASSERT_EQ(j.size(), 1u);
    // 199 characters and a terminator.
    EXPECT_EQ(j[0].len, 200);
    EXPECT_EQ(j[0].code, 1);
    expect_shared_only();
  }
}

}  // namespace
