/*
 * Checks that each packet analyzer parameter tested here writes its own item first and then 1 to
 * the shared apply flag. Integers and texts are stored as given, while the split unit is turned
 * into a code and back. The tables take samples of the parameters, not the full set.
 */
#include <string>
#include <vector>

#include "system_tools_fixture.h"

namespace {

using namespace tools_test;

using PacketAnalyzer = ToolsDevice;

constexpr std::uint32_t kApply = 0x80b40000;

TEST_F(PacketAnalyzer, EverySetStoresItsItemThenTheFlag) {
  const struct {
    const char *name;
    tr_param_fn fn;
    std::uint32_t csid;
  } ints[] = {
      {"PacketAnalyzEn", devorvo_syspa_PacketAnalyzEn, 0xb40000}, {"SplitFilesSize", devorvo_syspa_SplitFilesSize, 0xb40003},
      {"Wan1En", devorvo_syspa_Wan1En, 0xb40020},                 {"Wan4En", devorvo_syspa_Wan4En, 0xb40023},
      {"VAP3En", devorvo_syspa_VAP3En, 0xb40032},                 {"ASY1En", devorvo_syspa_ASY1En, 0xb40040},
      {"5GVAP8En", devorvo_syspa_5GVAP8En, 0xb40057},
  };
  for (const auto &c : ints) {
    SCOPED_TRACE(c.name);
    clear_journal();
    // Negative values are stored unchanged. The index 7 has no effect, since the get below passes
    // none and reads the same item.
    EXPECT_EQ(set_int(c.fn, -9, {7}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw(c.csid, -9), raw(kApply, 1)}));
    EXPECT_EQ(get(c.fn).value, -9);
  }
  const struct {
    const char *name;
    tr_param_fn fn;
    std::uint32_t csid;
  } texts[] = {
      {"FileName", devorvo_syspa_FileName, 0xb40001},
      {"SourceMACs", devorvo_syspa_SourceMACs, 0xb40005},
      {"DestPorts", devorvo_syspa_DestPorts, 0xb40010},
  };
  for (const auto &c : texts) {
    SCOPED_TRACE(c.name);
    const std::string value(255, 'f');
    clear_journal();
    EXPECT_EQ(set_text(c.fn, value), 0);
    EXPECT_EQ(written(), (std::vector<Write>{text_write(c.csid, value), raw(kApply, 1)}));
    EXPECT_EQ(get(c.fn).text, value);
  }
}

TEST_F(PacketAnalyzer, SplitUnit) {
  // Only the exact text "KB" gives 0. Everything else tried, "kb" and the empty text included,
  // gives 1 and reads back as "MB".
  const struct {
    const char *text;
    int code;
    const char *answer;
  } cases[] = {{"KB", 0, "KB"}, {"MB", 1, "MB"}, {"GB", 1, "MB"}, {"", 1, "MB"}, {"kb", 1, "MB"}};
  // Must run before the loop stores a code: an unset item answers the empty text, not the "KB" of
  // code 0.
  EXPECT_EQ(get(devorvo_syspa_SplitFilesUnit).text, "");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_syspa_SplitFilesUnit, c.text), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw(0xb40013, c.code), raw(kApply, 1)}));
    EXPECT_EQ(get(devorvo_syspa_SplitFilesUnit).text, c.answer);
  }
  seed_int(0xb40013, 2);
  EXPECT_EQ(get(devorvo_syspa_SplitFilesUnit).text, "");
}

}  // namespace
