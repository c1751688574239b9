/*
 * Exercises the cloud client handlers in three groups: integer settings, a server address and a
 * sensor database. The first two live in the item store, so their tests compare journalled writes
 * and reads. The database is a file under the test's own root, and its tests need the journal to
 * stay empty. One of them calls the handler directly with its own buffer, to see which bytes
 * beyond the text were touched.
 */
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "network_services_test_util.h"
#include "tr069/exports.h"
#include "tr069/tr069.h"

namespace {

using namespace services_test;

// The two remote log settings raise the second flag, the other settings and the server address the
// first.
constexpr std::uint32_t kClientFlag = 0x80BA0001, kRemoteLogFlag = 0x80BA0002;
constexpr const char *kSensorDb = "/etc/Tessarine/tr069_sensordb";

using CloudClient = ServicesDevice;

// Each setting: the value unchanged with code 0, then its group's flag; the
// get reads 4 bytes with code 1.
TEST_F(CloudClient, SettingsWriteTheItemThenTheirFlag) {
  struct Setting {
    Handler h;
    std::uint32_t item;
    std::uint32_t flag;
  } settings[] = {
      {SERVICES_HANDLER(devorvo_Nmb_NimbrelEn), 0xBA0001, kClientFlag},
      {SERVICES_HANDLER(devorvo_Nmb_LocaAppEn), 0xBA0011, kClientFlag},
      {SERVICES_HANDLER(devorvo_Nmb_LocaAppInterval), 0xBA0012, kClientFlag},
      {SERVICES_HANDLER(devorvo_Nmb_LocaAppExDates), 0xBA0013, kClientFlag},
      {SERVICES_HANDLER(devorvo_Nmb_LocaAppAction), 0xBA0014, kClientFlag},
      {SERVICES_HANDLER(devorvo_Nmb_LocaAppDelLocal), 0xBA0015, kClientFlag},
      {SERVICES_HANDLER(devorvo_Nmb_DebugLogEn), 0xBA0021, kClientFlag},
      {SERVICES_HANDLER(devorvo_Nmb_DebugLogInterval), 0xBA0022, kClientFlag},
      {SERVICES_HANDLER(devorvo_Nmb_CelluarLogEnable), 0xBA0031, kClientFlag},
      {SERVICES_HANDLER(devorvo_Nmb_CelluarLogInterval), 0xBA0032, kClientFlag},
      {SERVICES_HANDLER(devorvo_Nmb_RemoteLogEnable), 0xBA0041, kRemoteLogFlag},
      {SERVICES_HANDLER(devorvo_Nmb_RemoteLoginterval), 0xBA0042, kRemoteLogFlag},
  };
  for (const auto &s : settings) {
    SCOPED_TRACE(s.h.name);
    clear_journal();
    // A large negative number shows that the value is neither clamped nor limited to switch
    // values, even for the settings named as switches.
    EXPECT_EQ(set_int(s.h.fn, -86400), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(s.item, -86400), flag(s.flag)}));
    clear_journal();
    auto a = get(s.h.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, -86400);
    EXPECT_EQ(reads(), (std::vector<Read>{{s.item, 4, 1}}));
  }
}

// Dotted text: each part's low eight bits, missing parts 0.
TEST_F(CloudClient, ServerAddressIsParsedLeniently) {
  EXPECT_EQ(get(devorvo_Nmb_NimbrelIP).text, "0.0.0.0");
  // 300 is 256 + 44, so its low eight bits give 44. Empty parts are skipped rather than counted as
  // 0, which is why "..10..20." gives 10 and 20 first, and a fifth part is ignored.
  struct Case {
    const char *in;
    std::vector<std::uint8_t> stored;
    const char *answer;
  } cases[] = {
      {"192.168.1.300", {192, 168, 1, 44}, "192.168.1.44"},
      {"10.1", {10, 1, 0, 0}, "10.1.0.0"},
      {"..10..20.", {10, 20, 0, 0}, "10.20.0.0"},
      {"1.2.3.4.5", {1, 2, 3, 4}, "1.2.3.4"},
      {"", {0, 0, 0, 0}, "0.0.0.0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.in);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_Nmb_NimbrelIP, c.in), 0);
    EXPECT_EQ(written(), (std::vector<Write>{bytes_write(0xBA0002, c.stored, 0), flag(kClientFlag)}));
    clear_journal();
    EXPECT_EQ(get(devorvo_Nmb_NimbrelIP).text, c.answer);
    EXPECT_EQ(reads(), (std::vector<Read>{{0xBA0002, 4, 1}}));
  }
}

// The sensor database: the file's bytes up to the first NUL, NULs up to
// its length, never past the 4,096-byte answer.
TEST_F(CloudClient, SensorDatabaseAnswersTheFileWithinTheLimit) {
  // The guard bytes lie past the limit, so an overrun of up to 64 bytes lands in memory the test
  // owns and can be seen.
  constexpr std::size_t kLimit = tr::kTextLimit, kGuard = 64;
  struct Case {
    const char *name;
    std::string file;  // "-": no file
    std::string text;
    // For "abc", NUL, "def" the file has 7 bytes, so 8 are written: three letters, then five NULs.
    // The bytes after the NUL in the file must not show up in the answer.
    std::size_t written;  // bytes of the answer, its NUL included
  } cases[] = {
      {"small", "temp=21.5;hum=40\n", "temp=21.5;hum=40\n", 18},
      {"with a NUL", std::string("abc\0def", 7), "abc", 8},
      {"empty", "", "", 1},
      {"missing", "-", "", 1},
      {"at the limit", std::string(kLimit - 1, 's'), std::string(kLimit - 1, 's'), kLimit},
      {"larger than the limit", std::string(3 * kLimit, 'L'), std::string(kLimit - 1, 'L'), kLimit},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the file of the case before; otherwise the "missing" case would still find one.
    remove(path(kSensorDb).c_str());
    if (c.file != "-") write_file(kSensorDb, c.file);
    std::vector<unsigned char> buf(kLimit + kGuard, support::kSentinel);
    int p[16] = {};
    // Called without the get helper so that the whole buffer can be inspected, not only the text.
    // The 0 in front selects a get.
    EXPECT_EQ(devorvo_Nmb_Sensordb(0, buf.data(), p), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(buf.data())), c.text);
    // From the end of the text up to the written length there must be NULs, and after that the
    // fill value must be intact. The second loop asserts, so an overrun stops the test at its
    // first byte instead of reporting thousands.
    for (std::size_t i = c.text.size(); i < c.written; ++i) EXPECT_EQ(buf[i], 0) << "byte " << i;
    for (std::size_t i = c.written; i < buf.size(); ++i) ASSERT_EQ(buf[i], support::kSentinel) << "byte " << i;
  }
  EXPECT_TRUE(journal().empty());
}

TEST_F(CloudClient, UnreadableSensorDatabaseAnswersTheEmptyText) {
  // A directory takes the file's place: the path exists, but it has no file contents to read. The
  // answer must be the same as for a missing file.
  mkdir(path(kSensorDb).c_str(), 0755);
  auto a = get(devorvo_Nmb_Sensordb);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
}

TEST_F(CloudClient, SensorDatabaseSetChangesNothing) {
  write_file(kSensorDb, "sensor=1\n");
  // The set reports success although it is ignored, so a caller cannot tell from the return code
  // that the file kept its contents.
  EXPECT_EQ(set_text(devorvo_Nmb_Sensordb, "sensor=2\n"), 0);
  EXPECT_EQ(read_file(kSensorDb), "sensor=1\n");
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(get(devorvo_Nmb_Sensordb).text, "sensor=1\n");
}

}  // namespace
