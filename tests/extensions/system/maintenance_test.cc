/*
 * Drives the maintenance parameters: configuration save and restore, backups, reboot, factory
 * reset and the wake target. The helpers build a flash section with a checksummed header and
 * record its place in the store, from where the save and backup handlers find it. Many sets are
 * mere triggers that ignore their value, so the tests look at return codes, files, store writes
 * and tool calls instead. Several tables depend on the order of their rows, because the store
 * keeps its state from one row to the next.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "system_tools_fixture.h"

namespace {

using namespace tools_test;
namespace fs = std::filesystem;

using Maintenance = ToolsDevice;

constexpr std::uint32_t kAutoBackup = 0x152300;
constexpr std::uint32_t kRebootType = 0xb7000;
constexpr std::uint32_t kScheduleApply = 0x800b0001;
constexpr std::uint32_t kWakeTarget = 0x150081;
constexpr std::uint32_t kSystemApply = 0x80150002;
constexpr std::uint32_t kAutoResult = 0x80150440;

constexpr const char *kSaved = "/tmp/jffs2/mytr069/myfw.bin";

// Low byte first. The string must already reach past at + 1, since nothing is appended.
void put16(std::string &b, std::size_t at, unsigned v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string &b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Adds up little-endian 16-bit words and folds the carry back after each one, so 0xFFFF + 2 =
// 0x10001 becomes 2. An odd last byte is left out.
std::uint16_t ones_sum(const std::string &b) {
  std::uint32_t s = 0;
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
    // The casts to unsigned char keep bytes of 0x80 and above from being sign-extended into the
    // sum.
    s += static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8;
    s = (s & 0xFFFF) + (s >> 16);
  }
  return static_cast<std::uint16_t>(s);
}

// Lays a configuration section of the given payload length into the flash
// area and points the store at it; returns the payload.
std::string make_flash(const Maintenance &d, std::size_t len) {
  std::string hdr(16, '\0');
  hdr[0] = hdr[1] = 7;
  put16(hdr, 2, 0x2B24);
  put32(hdr, 4, 0x5EC7104Cu);
  // Must come after the other header fields and while bytes 14 and 15 are still zero. Storing the
  // complement makes the finished header add up to 0xFFFF.
  put16(hdr, 14, static_cast<std::uint16_t>(~ones_sum(hdr)));
  std::string payload(len, '\0');
  // Within a run of 256 bytes no value repeats, so a shifted copy does not compare equal. Bytes 0
  // to 1 and 4 to 7 are then overwritten, so len must be at least 8.
  for (std::size_t i = 0; i < len; ++i) payload[i] = static_cast<char>(i * 7 + 3);
  put16(payload, 0, 0x3432);
  put32(payload, 4, static_cast<std::uint32_t>(len));
  // The lead puts the section at offset 64 rather than 0, so a reader that ignores the stored
  // offset finds no header.
  const std::string lead(64, 'L');
  d.write_file("/var/morlix/flash.bin", lead + hdr + payload);
  d.seed_int(0x80004007, static_cast<int>(lead.size()));
  d.seed_int(0x800040ff, static_cast<int>(len) + 256);
  return payload;
}

TEST_F(Maintenance, SaveAndRestoreTheConfiguration) {
  const std::string payload = make_flash(*this, 600);
  fs::create_directories(path("/tmp/jffs2"));
  // Nothing saved yet: a restore does nothing.
  EXPECT_EQ(set_int(devorvo_config_up, 1), 0);
  EXPECT_TRUE(calls().empty());

  EXPECT_EQ(set_int(devorvo_config_down, 0), 0);
  const std::string saved = read_file(kSaved);
  // The saved file has 96 bytes in front of the payload. This is an ASSERT because substr(96)
  // would throw on a shorter file.
  ASSERT_EQ(saved.size(), 600u + 96);
  EXPECT_EQ(saved.substr(96), payload);
  EXPECT_FALSE(exists("/tmp/myfw.bin"));
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"jffs2_tool", {"sync"}}}));

  clear_calls();
  // With a saved copy present the restore answers 108, though the value is 0. The copy goes to
  // /tmp/fw.bin and the saved file stays, so it can be restored again.
  EXPECT_EQ(set_int(devorvo_config_up, 0), 108);
  EXPECT_EQ(read_file("/tmp/fw.bin"), saved);
  EXPECT_TRUE(exists(kSaved));
  EXPECT_EQ(get(devorvo_config_down).value, 0);
  EXPECT_EQ(get(devorvo_config_up).value, 0);
}

TEST_F(Maintenance, SaveWithoutABuiltFileKeepsTheEarlierCopy) {
  fs::create_directories(path("/tmp/jffs2/mytr069"));
  write_file(kSaved, "earlier");
  // The set answers 0 even though nothing was saved, so the return code does not show that the old
  // copy was kept.
  EXPECT_EQ(set_int(devorvo_config_down, 0), 0);  // no flash section
  EXPECT_EQ(read_file(kSaved), "earlier");
}

TEST_F(Maintenance, BackUpNow) {
  const std::string payload = make_flash(*this, 300);
  fs::create_directories(path("/tmp/jffs2/autobackup"));
  fs::create_directories(path("/tmp/tibrax"));
  EXPECT_EQ(set_int(devorvo_ARestore_SaveConf, 7), 0);
  EXPECT_EQ(item_int(kAutoResult), 1);
  // Unlike the saved configuration, the backup holds the bare payload without 96 bytes in front.
  EXPECT_EQ(read_file("/tmp/tibrax/backup.dat"), payload);
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"jffs2_tool", {"sync"}}}));
  EXPECT_EQ(get(devorvo_ARestore_SaveConf).value, 0);
}

TEST_F(Maintenance, AutomaticBackupSwitch) {
  // A value of 1 runs "enable" and other values run "disable". Zero and negative values are stored
  // as 2, while 5 is stored as it is. The unset row must come first, because nothing clears the
  // item between rows.
  const struct {
    int stored;  // 0: unset
    int value;
    int want;
    const char *script;  // nullptr: not run
  } cases[] = {
      {0, 1, 1, "enable"}, {1, 1, 1, nullptr},  {1, 0, 2, "disable"}, {1, -4, 2, "disable"},
      {2, 0, 2, nullptr},  {2, 5, 5, "disable"}, {5, 1, 1, "enable"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " -> " << c.value);
    if (c.stored) seed_int(kAutoBackup, c.stored);
    clear_journal();
    clear_calls();
    EXPECT_EQ(set_int(devorvo_ARestore_Enable, c.value), 0);
    if (c.script) {
      EXPECT_EQ(written(), (std::vector<Write>{raw(kAutoBackup, c.want)}));
      EXPECT_EQ(calls(), (std::vector<ToolCall>{{"autobackup.sh", {c.script}}}));
    } else {
      // When the stored code would not change, neither the write nor the script happens.
      EXPECT_TRUE(written().empty());
      EXPECT_TRUE(calls().empty());
    }
    EXPECT_EQ(get(devorvo_ARestore_Enable).value, c.want);
  }
}

TEST_F(Maintenance, CleanAndInformation) {
  EXPECT_EQ(set_int(devorvo_ARestore_clean, 0), 0);
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"autobackup.sh", {"clear"}}}));
  clear_calls();
  fake_output("autobackup.sh", "last backup 2026-01-02\nsecond line\n");
  auto a = get(devorvo_ARestore_Confinfo);
  EXPECT_EQ(a.rc, 0);
  // Only the first line is answered, and its line end is kept.
  EXPECT_EQ(a.text, "last backup 2026-01-02\n");
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"autobackup.sh", {"info"}}}));
  EXPECT_TRUE(exists("/etc/Tessarine/tr_conf_info"));
  // A line past 255 characters is cut.
  fake_output("autobackup.sh", std::string(300, 'i') + "\n");
  // The cut falls before the line end, so here the answer has none.
  EXPECT_EQ(get(devorvo_ARestore_Confinfo).text, std::string(255, 'i'));
  // A set does nothing.
  clear_calls();
  EXPECT_EQ(set_text(devorvo_ARestore_Confinfo, "x"), 0);
  EXPECT_TRUE(calls().empty());
  // No information file: the empty text.
  fs::remove_all(path("/etc/Tessarine"));
  // The script's output is still faked at this point. The text is empty because the information
  // passes through a file whose directory is gone.
  EXPECT_EQ(get(devorvo_ARestore_Confinfo).text, "");
}

TEST_F(Maintenance, RebootTypeAndRequest) {
  EXPECT_EQ(get(devorvo_RebootType).text, "");
  // An unknown text never turns an unset type into "Now".
  EXPECT_EQ(set_text(devorvo_RebootType, "Later"), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw(kRebootType, -1), raw(kScheduleApply, 1)}));
  EXPECT_EQ(get(devorvo_RebootType).text, "");
  EXPECT_EQ(set_text(devorvo_Reboot, "TimeSchedule"), 0);

  // The answer is 1 when the type is "Now", whatever is requested, or when the request is exactly
  // "Now". The return code is the only sign, as nothing is written and no tool runs.
  const struct {
    const char *type;
    const char *request;
    int rc;
  } cases[] = {
      {"Now", "Now", 1},          {"Now", "TimeSchedule", 1}, {"Now", "", 1},
      {"TimeSchedule", "Now", 1}, {"TimeSchedule", "now", 0}, {"TimeSchedule", "TimeSchedule", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " / " << c.request);
    EXPECT_EQ(set_text(devorvo_RebootType, c.type), 0);
    EXPECT_EQ(get(devorvo_RebootType).text, c.type);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_Reboot, c.request), c.rc);
    EXPECT_TRUE(written().empty());
  }
  EXPECT_TRUE(calls().empty());
  // An unknown text keeps a stored type.
  clear_journal();
  EXPECT_EQ(set_text(devorvo_RebootType, "x"), 0);
  // The last row of the table left "TimeSchedule" in place, held as code 1.
  EXPECT_EQ(written(), (std::vector<Write>{raw(kRebootType, 1), raw(kScheduleApply, 1)}));
  seed_int(kRebootType, 4);
  EXPECT_EQ(get(devorvo_RebootType).text, "");
  EXPECT_EQ(get(devorvo_Reboot).text, "please set Now this word to reboot now");

  clear_journal();
  EXPECT_EQ(set_int(devorvo_Reboot_schedule, 1234), 0);
  // The schedule is stored alone, without the apply flag that follows the type.
  EXPECT_EQ(written(), (std::vector<Write>{raw(0xb0200, 1234)}));
  EXPECT_EQ(get(devorvo_Reboot_schedule).value, 1234);
}

TEST_F(Maintenance, FactoryReset) {
  def_level = 4;
  log_module = 8;
  // The factory value differs from the current 7, so reading 42 afterwards proves that the
  // defaults were loaded.
  seed_factory_int(0x10001, 42);
  seed_int(0x10001, 7);
  EXPECT_EQ(get(devorvo_Reset).text, "please set any value to do reset to default");
  // Even an empty text triggers the reset, and the set answers 1.
  EXPECT_EQ(set_text(devorvo_Reset, ""), 1);
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"tibraxuds", {"-p", path("/var/run/tibrax.pid"), "-k", "1", "-r", "2"}}}));
  EXPECT_EQ(item_int(0x10001), 42);
  EXPECT_NE(log().find("murvo after reset default \n"), std::string::npos);
  EXPECT_EQ(pauses(), (std::vector<unsigned>{3}));
}

TEST_F(Maintenance, WakeOnLanTarget) {
  // Each part between colons is read as hexadecimal and cut to its low byte: "1ff" gives ff, " -2"
  // gives fe and "0x10" gives 10. Empty, unreadable and missing parts give 00.
  const struct {
    const char *text;
    const char *bytes;
    const char *answer;
  } cases[] = {
      {"0:1:2:a:B:ff", "0001020a0bff", "00:01:02:0A:0B:FF"},
      {"1ff::0x10: -2:zz:7", "ff10fe000700", "FF:10:FE:00:07:00"},
      {"aa:bb:cc", "aabbcc000000", "AA:BB:CC:00:00:00"},
      {"", "000000000000", "00:00:00:00:00:00"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_WakeonLAN, c.text), 0);
    // The six bytes are stored in binary form, shown here in hex, and the apply flag follows them.
    EXPECT_EQ(written(), (std::vector<Write>{{kWakeTarget, 6, 0x80, c.bytes}, raw(kSystemApply, 1)}));
    EXPECT_EQ(get(devorvo_WakeonLAN).text, c.answer);
  }
}

TEST_F(Maintenance, WakeOnLanUnsetAnswersZeros) { EXPECT_EQ(get(devorvo_WakeonLAN).text, "00:00:00:00:00:00"); }

}  // namespace
