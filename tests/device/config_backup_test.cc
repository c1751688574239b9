/*
 * Tests building, storing and restoring a configuration backup. make_flash lays a section into a
 * simulated flash area and points a store item at it; bakup_config (into a buffer and the upload
 * file) and my_backup_config (by mode) turn it into a backup, and expect_backup takes the result
 * apart. A backup file is an 80-byte scrambled header, a 16-byte section header and the payload.
 * my_backup_config returns 0 even when it builds nothing, so its tests look at files, store writes
 * and log lines. Other tests cover upload copies and the command file parameters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "device/config_backup.h"
#include "platform/util/platutil.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"

namespace {

using support::Device;
using support::ToolCall;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

constexpr const char *kFlash = "/var/morlix/flash.bin";
constexpr const char *kConfigBin = "/etc/Tessarine/conf/upload/config.bin";
constexpr unsigned kSectionInfo = 0x80004007;
constexpr unsigned kBlockSize = 0x800040ff;
constexpr unsigned kAutoResult = 0x80150440;
constexpr std::uint32_t kMark = 0x5EC7104Cu;
constexpr int kAgentBlock = 0xE000;
const std::string kName = "RTR-CFG-000014";  // fills the 14-byte field, no NUL
const std::uint8_t kId[2] = {0xAB, 0xCD};

std::uint16_t le16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t le32(const std::uint8_t *p) {
  // The top byte is widened before the shift, since a value of 0x80 or more moved up 24 bits does
  // not fit a signed int.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
void put16(std::uint8_t *p, unsigned v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t *p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The 16-bit ones' complement sum over little-endian words, an odd length
// padded with 0xFF, computed here independently of the platform's.
std::uint16_t ones_sum(const std::uint8_t *p, std::size_t n) {
  Bytes b(p, p + n);
  if (n % 2) b.push_back(0xFF);
  std::uint32_t s = 0;
  for (std::size_t i = 0; i < b.size(); i += 2) {
    s += static_cast<std::uint32_t>(b[i] | b[i + 1] << 8);
    // The carry is added back in at once: 0xFFFF + 2 = 0x10001 becomes 0x0001 + 1 = 2.
    s = (s & 0xFFFF) + (s >> 16);
  }
  return static_cast<std::uint16_t>(s);
}

// One section to be laid into flash. The defaults give a section that the builders accept, so a
// test changes just the field it is about. declared_len lets the length in the head disagree with
// the bytes really there; as 0 means the true length, a declared length of 0 cannot be built.
struct FlashSection {
  std::uint32_t payload_len = 1000;  // L, head included
  std::uint32_t declared_len = 0;    // the head's length field; 0: payload_len
  std::uint8_t marks[2] = {7, 7};
  bool good_checksum = true;
  std::uint16_t tag = 0x3432;
};

class Backup : public Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    init_tibrax();
    def_level = 4;
  }

  // Lays a configuration section out in the flash area behind some other
  // data, and points the store's descriptor at it. Returns the payload.
  Bytes make_flash(const FlashSection &s, std::uint32_t offset = 0x1234) {
    // Seeded with the length, so the same length and offset give the same bytes and a failure can
    // be repeated.
    std::mt19937 rng(s.payload_len);
    auto noise = [&](std::size_t n) {
      Bytes b(n);
      for (auto &x : b) x = static_cast<std::uint8_t>(rng());
      return b;
    };
    // With filler in front, the section has to be found by its offset: for 0x1234 the header
    // starts at byte 4660 and the payload at 4676.
    Bytes flash = noise(offset);
    Bytes hdr = noise(16);
    hdr[0] = s.marks[0];
    hdr[1] = s.marks[1];
    put16(&hdr[2], 0x2B24);
    put32(&hdr[4], kMark);
    // The field has to be zero while the sum is taken. The complement then brings the whole header
    // to 0xFFFF: a sum of 0x1234 stores 0xEDCB. Adding one spoils it on purpose.
    put16(&hdr[14], 0);
    put16(&hdr[14], static_cast<std::uint16_t>(~ones_sum(hdr.data(), 16) + (s.good_checksum ? 0 : 1)));
    Bytes payload = noise(s.payload_len);
    // Tag and length overwrite filler at bytes 0 to 1 and 4 to 7, so a payload needs at least 8
    // bytes.
    put16(&payload[0], s.tag);
    put32(&payload[4], s.declared_len ? s.declared_len : s.payload_len);
    flash.insert(flash.end(), hdr.begin(), hdr.end());
    flash.insert(flash.end(), payload.begin(), payload.end());
    // With filler behind the section, reading too far brings in foreign bytes instead of stopping
    // at the end of the file.
    Bytes tail = noise(64);
    flash.insert(flash.end(), tail.begin(), tail.end());
    write_file(kFlash, std::string(flash.begin(), flash.end()));
    seed_int(kSectionInfo, static_cast<int>(offset), 0);
    seed_bytes(0x80004201, kId, 2, 0x8002);
    seed_bytes(0x80004210, kName.data(), 14, 0x204);
    return payload;
  }

  // Checks a backup file against the payload it must carry.
  void expect_backup(const Bytes &file, const Bytes &payload) const {
    const std::size_t len = payload.size();
    // The sizes must agree before the fixed offsets below are used. An ASSERT leaves just this
    // helper, so the calling test goes on after a failure here.
    ASSERT_EQ(file.size(), len + 96);
    const std::uint8_t *sec = &file[80];
    EXPECT_EQ(sec[0], 0xFF);
    EXPECT_EQ(sec[1], 7);
    EXPECT_EQ(sec[2], 0x24);
    EXPECT_EQ(sec[3], 0x2B);
    EXPECT_EQ(le32(sec + 4), kMark);
    EXPECT_EQ(le32(sec + 8), len);
    EXPECT_EQ(le16(sec + 12), ones_sum(payload.data(), len));
    Bytes clear_sec(sec, sec + 16);
    // The first byte is 0xFF in the file, but the section checksum was taken with 7 there, so 7
    // goes back in before the sum is checked.
    clear_sec[0] = 7;
    EXPECT_EQ(ones_sum(clear_sec.data(), 16), 0xFFFF);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), file.begin() + 96));

    Bytes bh(file.begin(), file.begin() + 80);
    // The outer header is stored scrambled, and running the routine over this copy gives the plain
    // bytes. The comparison after it proves that the file did not hold them plain already.
    vyk_derange(bh.data(), settings::kBackupScrambleParam, 0, 0, 80);
    EXPECT_NE(bh, Bytes(file.begin(), file.begin() + 80));
    EXPECT_EQ(ones_sum(bh.data(), 80), 0xFFFF);
    // Starting from zeros makes the final comparison cover the bytes not named below too, which
    // must be 0.
    Bytes want(80, 0);
    std::memcpy(want.data(), kName.data(), 14);
    // Taken over section header and payload as they stand in the file, with the 0xFF in front. The
    // length at offset 44 counts both as well: a payload of 1000 gives 1016.
    put16(&want[14], ones_sum(sec, 16 + len));
    want[26] = 0xFF;
    put32(&want[28], kMark);
    put32(&want[32], 0xFFFFFFFF);
    put32(&want[36], 0xFFFFFFFF);
    put32(&want[40], 0xFFEFFFFF);
    put32(&want[44], static_cast<std::uint32_t>(len + 16));
    put16(&want[64], 0x4842);
    want[66] = 2;
    want[70] = 7;
    want[71] = 4;
    want[76] = kId[0];
    want[77] = kId[1];
    // The header's own checksum is copied from the result, because the 0xFFFF sum above has
    // already confirmed it.
    want[78] = bh[78];
    want[79] = bh[79];
    EXPECT_EQ(bh, want);
  }

  Bytes file_bytes(std::string_view abs) const {
    std::string s = read_file(abs);
    return Bytes(s.begin(), s.end());
  }

  // The log lines written since mark.
  std::string log_since(std::size_t mark) const { return log().substr(mark); }
};

// The block of 0xE000 bytes leaves 0xE000 - 256 = 57088 for a payload, and the odd length 57087
// takes the same room once padded. The pad byte does not go into the file, so 1001 bytes give a
// file of 1097. The fill value behind it has to survive.
TEST_F(Backup, BuiltFileRoundTrips) {
  // Odd lengths are padded for the checksums only; the largest payloads
  // fill the agent's working block exactly.
  for (std::uint32_t len : {16u, 17u, 1000u, 1001u, 0xE000u - 256, 0xE000u - 257}) {
    SCOPED_TRACE(len);
    const Bytes payload = make_flash({.payload_len = len});
    Bytes buf(0x10000, 0xA5);
    const std::size_t mark = log().size();
    EXPECT_EQ(bakup_config(reinterpret_cast<char *>(buf.data()), static_cast<int>(buf.size())), 0);
    expect_backup(Bytes(buf.begin(), buf.begin() + len + 96), payload);
    EXPECT_TRUE(std::all_of(buf.begin() + len + 96, buf.end(), [](std::uint8_t b) { return b == 0xA5; }));
    EXPECT_EQ(file_bytes(kConfigBin), Bytes(buf.begin(), buf.begin() + len + 96));
    const std::string lines = log_since(mark);
    EXPECT_NE(lines.find("syslog 11:  tr069 modified config.bin success nlength=" + std::to_string(len + 96)),
              std::string::npos);
    EXPECT_NE(lines.find("syslog 11: Finish tr069 config  Bakup Process!"), std::string::npos);
  }
}

// A first mark of 0xFF makes the builder skip the header check, so the wrong checksum is let
// through. The backup still gets a correct one, as expect_backup confirms.
TEST_F(Backup, SectionHeaderWithoutMarksIsNotChecked) {
  const Bytes payload = make_flash({.marks = {0xFF, 7}, .good_checksum = false});
  Bytes buf(0x10000);
  EXPECT_EQ(bakup_config(reinterpret_cast<char *>(buf.data()), static_cast<int>(buf.size())), 0);
  expect_backup(Bytes(buf.begin(), buf.begin() + payload.size() + 96), payload);
}

TEST_F(Backup, RefusedSections) {
  // prepare starts from a fresh make_flash, since the case before may have spoiled flash or
  // descriptor. lines is a pattern for the log, where error 3 goes with the descriptor, 2 with the
  // header checksum and 1 with tag or length.
  struct Case {
    const char *what;
    std::function<void()> prepare;
    int buf_len;
    const char *lines;
  };
  // The limits in numbers: 15 is one below the 16-byte head. 0xE000 - 255 = 57089 is odd and pads
  // to 57090, past the 57088 that fit. 0xFFFFFFF0 + 16 wraps to 0 in 32 bits, so a check on such a
  // sum would let it pass. A payload of 100 makes a file of 196 bytes, so 195 is refused, and -1
  // must not be read as a huge unsigned length.
  const Case cases[] = {
      {"descriptor of eight bytes", [&] { make_flash({}); seed_bytes(kSectionInfo, "\0\0\0\0\0\0\0", 8, 0); }, 0x10000,
       "syslog 14: Can't get Section C Info!\n.*syslog 11: error config 3\n"},
      {"no upgrade buffer", [&] { make_flash({}); std::remove(path(kFlash).c_str()); }, 0x10000,
       "^[^\n]*syslog 11: Can't open the upgrade buffer!\n$"},
      {"bad header checksum", [&] { make_flash({.good_checksum = false}); }, 0x10000, "syslog 11: error config 2\n"},
      {"wrong tag", [&] { make_flash({.tag = 0x3433}); }, 0x10000, "syslog 11: error config 1\n"},
      {"length below the head", [&] { make_flash({.payload_len = 64, .declared_len = 15}); }, 0x10000,
       "syslog 11: error config 1\n"},
      {"odd length past the block", [&] { make_flash({.payload_len = 64, .declared_len = 0xE000 - 255}); }, 0x10000,
       "syslog 11: error config 1\n"},
      {"even length past the block", [&] { make_flash({.payload_len = 64, .declared_len = 0xE000 - 254}); }, 0x10000,
       "syslog 11: error config 1\n"},
      {"huge length", [&] { make_flash({.payload_len = 64, .declared_len = 0xFFFFFFF0u}); }, 0x10000,
       "syslog 11: error config 1\n"},
      {"agent buffer one byte short", [&] { make_flash({.payload_len = 100}); }, 195, "syslog 11: error config 1\n"},
      {"negative buffer length", [&] { make_flash({.payload_len = 100}); }, -1, "syslog 11: error config 1\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    std::remove(path(kConfigBin).c_str());
    Bytes buf(0x10000, 0xA5);
    const std::size_t mark = log().size();
    EXPECT_EQ(bakup_config(reinterpret_cast<char *>(buf.data()), c.buf_len), -1);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](std::uint8_t b) { return b == 0xA5; }));
    EXPECT_FALSE(exists(kConfigBin));
    const std::string lines = log_since(mark);
    std::smatch m;
    EXPECT_TRUE(std::regex_search(lines, std::regex(c.lines))) << lines;
    EXPECT_EQ(lines.find("Finish"), std::string::npos);
  }
  // An agent buffer exactly as long as the file is enough.
  make_flash({.payload_len = 100});
  Bytes buf(196);
  EXPECT_EQ(bakup_config(reinterpret_cast<char *>(buf.data()), 196), 0);
}

TEST_F(Backup, BuildersReleaseTheUpgradeBufferOnEveryExit) {
  // The upgrade buffer has a few handles only: one kept by a refused or
  // discarded build would soon make every later build fail.
  make_flash({.tag = 0x3433});
  seed_int(kBlockSize, 0x10000, 0);
  Bytes buf(0x10000);
  // The tag can be judged only after the buffer was opened and read, so these rounds take an exit
  // that has a handle to give back.
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(bakup_config(reinterpret_cast<char *>(buf.data()), static_cast<int>(buf.size())), -1) << i;
    ASSERT_EQ(my_backup_config(2), 0) << i;
  }
  const Bytes payload = make_flash({.payload_len = 500});
  seed_int(kBlockSize, 0x10000, 0);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(my_backup_config(3), 0) << i;
  EXPECT_EQ(bakup_config(reinterpret_cast<char *>(buf.data()), static_cast<int>(buf.size())), 0);
  expect_backup(Bytes(buf.begin(), buf.begin() + payload.size() + 96), payload);
}

TEST_F(Backup, UploadCopyThatCannotBeWrittenStillSucceeds) {
  make_flash({});
  // A folder in the file's place makes opening for writing fail, even for root. The agent's buffer
  // is filled all the same, so the failed copy is just logged.
  fs::create_directory(path(kConfigBin));
  Bytes buf(0x10000);
  const std::size_t mark = log().size();
  EXPECT_EQ(bakup_config(reinterpret_cast<char *>(buf.data()), static_cast<int>(buf.size())), 0);
  EXPECT_NE(log_since(mark).find("syslog 11:  tr069 modified config.bin error\n"), std::string::npos);
  EXPECT_NE(log_since(mark).find("syslog 11: Finish tr069 config  Bakup Process!"), std::string::npos);
}

TEST_F(Backup, BackupFileForTheConfigurationFileParameter) {
  const Bytes payload = make_flash({.payload_len = 2001});
  seed_int(kBlockSize, 256 + 2002, 0);  // just room for the payload and its pad byte
  EXPECT_EQ(my_backup_config(2), 0);
  expect_backup(file_bytes("/tmp/myfw.bin"), payload);
  EXPECT_EQ(calls_of("jffs2_tool"), (std::vector<ToolCall>{{"jffs2_tool", {"sync"}}}));

  // Mode 3 builds the file and keeps nothing.
  std::remove(path("/tmp/myfw.bin").c_str());
  clear_calls();
  clear_journal();
  EXPECT_EQ(my_backup_config(3), 0);
  EXPECT_FALSE(exists("/tmp/myfw.bin"));
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(writes().empty());
}

TEST_F(Backup, BuilderWorkingBlockFromTheStore) {
  make_flash({.payload_len = 2001});
  // The case without a block size has to be first, as a seeded one stays. 2001 payload bytes pad
  // to 2002 and need 256 more, so 2257 is one short.
  const struct {
    const char *what;
    std::function<void()> seed;
  } cases[] = {
      {"no block size", [] {}},
      {"block one byte short", [&] { seed_int(kBlockSize, 256 + 2001, 0); }},
      {"negative block size", [&] { seed_int(kBlockSize, -1, 0); }},
      {"block size past the limit", [&] { seed_int(kBlockSize, settings::kMaxBackupBlockBytes + 1, 0); }},
      {"block size zero", [&] { seed_int(kBlockSize, 0, 0); }},
  };
  // Both target folders exist, so an empty result comes from the refused block and not from a
  // missing folder.
  fs::create_directories(path("/tmp/jffs2/autobackup"));
  fs::create_directories(path("/tmp/tibrax"));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    c.seed();
    clear_journal();
    EXPECT_EQ(my_backup_config(2), 0);
    EXPECT_EQ(my_backup_config(1), 0);
    EXPECT_FALSE(exists("/tmp/myfw.bin"));
    EXPECT_TRUE(fs::is_empty(path("/tmp/jffs2/autobackup")));
    EXPECT_TRUE(writes().empty());
  }
  // A descriptor failure logs only its own line.
  seed_int(kBlockSize, 0x10000, 0);
  seed_bytes(kSectionInfo, "\1\2", 2, 0);
  const std::size_t mark = log().size();
  EXPECT_EQ(my_backup_config(2), 0);
  EXPECT_NE(log_since(mark).find("syslog 14: Can't get Section C Info!"), std::string::npos);
  EXPECT_EQ(log_since(mark).find("error config"), std::string::npos);
}

TEST_F(Backup, WithoutTheUpgradeBufferBothBuildersStopAtOnce) {
  make_flash({.payload_len = 100});
  std::remove(path(kFlash).c_str());
  seed_int(kBlockSize, 0x10000, 0);
  fs::create_directories(path("/tmp/jffs2/autobackup"));
  clear_journal();
  const std::size_t mark = log().size();
  Bytes buf(0x10000, 0xA5);
  EXPECT_EQ(bakup_config(reinterpret_cast<char *>(buf.data()), static_cast<int>(buf.size())), -1);
  EXPECT_EQ(my_backup_config(1), 0);
  EXPECT_EQ(my_backup_config(2), 0);
  EXPECT_TRUE(writes().empty());
  // The upgrade buffer is opened before the descriptor is read, so this item must not appear in
  // the journal.
  for (const auto &op : journal()) EXPECT_NE(op.csid, kSectionInfo) << "the section is not looked for";
  EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](std::uint8_t b) { return b == 0xA5; }));
  EXPECT_FALSE(exists(kConfigBin));
  EXPECT_FALSE(exists("/tmp/myfw.bin"));
  EXPECT_TRUE(fs::is_empty(path("/tmp/jffs2/autobackup")));
  const std::string lines = log_since(mark);
  EXPECT_EQ(lines.find("error config"), std::string::npos) << lines;
  std::size_t n = 0;
  // Moves one past each hit so that the same one is not found again; three calls give three lines.
  for (std::size_t at = 0; (at = lines.find("syslog 11: Can't open the upgrade buffer!\n", at)) != std::string::npos; ++at) ++n;
  EXPECT_EQ(n, 3u) << lines;
}

TEST_F(Backup, AutomaticBackupKeepsOneDatedPayload) {
  const Bytes payload = make_flash({.payload_len = 777});
  seed_int(kBlockSize, 0x10000, 0);
  fs::create_directories(path("/tmp/jffs2/autobackup"));
  fs::create_directories(path("/tmp/tibrax"));
  // This older backup has to make way for the new one, while keep.txt is left out of the count.
  write_file("/tmp/jffs2/autobackup/backup_2020-01-01-00-00-00.dat", "old");
  write_file("/tmp/jffs2/autobackup/keep.txt", "other");
  EXPECT_EQ(my_backup_config(1), 0);
  std::vector<std::string> backups;
  for (const auto &e : fs::directory_iterator(path("/tmp/jffs2/autobackup")))
    if (e.path().filename() != "keep.txt") backups.push_back(e.path().filename());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_TRUE(std::regex_match(backups[0], std::regex(R"(backup_\d{4}-\d\d-\d\d-\d\d-\d\d-\d\d\.dat)"))) << backups[0];
  // Automatic backups hold the bare payload, without the 96 bytes of headers in front.
  EXPECT_EQ(file_bytes("/tmp/jffs2/autobackup/" + backups[0]), payload);
  EXPECT_EQ(file_bytes("/tmp/tibrax/backup.dat"), payload);
  EXPECT_EQ(item_int(kAutoResult), 1);
  auto w = writes();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w.back().csid, kAutoResult);
  EXPECT_EQ(w.back().code, 0);

  // Without the folder the outcome is 2 and nothing is copied.
  std::remove(path("/tmp/tibrax/backup.dat").c_str());
  fs::remove_all(path("/tmp/jffs2/autobackup"));
  EXPECT_EQ(my_backup_config(1), 0);
  // The outcome item is what tells success from failure, as the return value is 0 in both cases.
  EXPECT_EQ(item_int(kAutoResult), 2);
  EXPECT_FALSE(exists("/tmp/tibrax/backup.dat"));
}

TEST_F(Backup, UploadCopies) {
  using Copy = int (*)(char *, int);
  const struct {
    const char *what;
    Copy fn;
    const char *file;
    const char *open_fail;
  } hooks[] = {
      {"config", dev_getconfigfile, kConfigBin, "file open fail!\n"},
      {"syslog", dev_getsyslog, "/etc/Tessarine/conf/upload/upsyslog.txt", "open file fail!\n"},
  };
  const std::string content = "line one\nline two\n";
  for (const auto &h : hooks) {
    SCOPED_TRACE(h.what);
    // dev_getsyslog fills its file from the rrlog tool first, so the content comes in as that
    // tool's output. It does so even when the result is then too big, hence the two calls counted
    // below.
    if (h.fn == dev_getsyslog) fake_output("rrlog", content);
    else write_file(h.file, content);
    const int n = static_cast<int>(content.size());
    std::vector<char> buf(64, 'x');
    // A length of 18 just holds the 18 characters: no NUL is added, so the next byte stays x. With
    // 17 nothing is copied at all.
    EXPECT_EQ(h.fn(buf.data(), n), 0);
    EXPECT_EQ(std::string(buf.data(), n), content);
    EXPECT_EQ(buf[n], 'x');
    std::fill(buf.begin(), buf.end(), 'x');
    CaptureStdout();
    EXPECT_EQ(h.fn(buf.data(), n - 1), -1);
    EXPECT_EQ(GetCapturedStdout(), "file is too big!\n");
    EXPECT_EQ(buf[0], 'x');
  }
  EXPECT_EQ(calls_of("rrlog").size(), 2u);
  fs::remove_all(path("/etc/Tessarine/conf/upload"));
  for (const auto &h : hooks) {
    CaptureStdout();
    std::vector<char> buf(64);
    EXPECT_EQ(h.fn(buf.data(), 64), -1);
    EXPECT_EQ(GetCapturedStdout(), h.open_fail);
  }
}

TEST_F(Backup, ConfigurationFileBackupAndRestore) {
  EXPECT_EQ(get(dev_ConfigFile).text, "Please input backup to do backup or input restore to do restore");
  // Restore before any backup: only the trace file.
  EXPECT_EQ(set_text(dev_ConfigFile, "restore"), 0);
  EXPECT_EQ(read_file("/tmp/murvo_tr_config"), "please do config backup \n");
  EXPECT_FALSE(exists("/tmp/fw.bin"));

  const Bytes payload = make_flash({.payload_len = 300});
  seed_int(kBlockSize, 0x10000, 0);
  // Without the jffs2 folder the backup folder is not made anywhere else.
  const std::string cwd = fs::current_path();
  fs::create_directories(path("/work"));
  // In an empty working folder anything made through a relative path would show up. The old one is
  // restored before the next step.
  fs::current_path(path("/work"));
  EXPECT_EQ(set_text(dev_ConfigFile, "backup"), 0);
  EXPECT_TRUE(fs::is_empty(path("/work")));
  fs::current_path(cwd);

  fs::create_directories(path("/tmp/jffs2"));
  // Now that the folder is there, the file ends up in mytr069 and is gone from /tmp. A restore
  // copies it to /tmp/fw.bin and returns 108, against 0 when there was no backup.
  EXPECT_EQ(set_text(dev_ConfigFile, "backup"), 0);
  expect_backup(file_bytes("/tmp/jffs2/mytr069/myfw.bin"), payload);
  EXPECT_FALSE(exists("/tmp/myfw.bin"));
  EXPECT_EQ(set_text(dev_ConfigFile, "restore"), 108);
  expect_backup(file_bytes("/tmp/fw.bin"), payload);

  std::remove(path("/tmp/fw.bin").c_str());
  clear_calls();
  // The words have to match exactly; another case or a trailing blank returns 0 and does nothing.
  for (const char *other : {"Backup", "restore ", ""}) EXPECT_EQ(set_text(dev_ConfigFile, other), 0);
  EXPECT_FALSE(exists("/tmp/fw.bin"));
  EXPECT_TRUE(calls().empty());
}

// Every file that carries the configuration is its owner's alone, whatever
// the file mode mask, and also where the file was there before.
TEST_F(Backup, BackupFilesAreReadByTheirOwnerOnly) {
  // Under this mask a file created with the usual mode 0666 would come out as 0644, so 0600 has to
  // be asked for.
  const mode_t mask = umask(022);
  const Bytes payload = make_flash({.payload_len = 500});
  seed_int(kBlockSize, 0x10000, 0);
  for (const char *dir : {"/etc/Tessarine/conf/upload", "/tmp/jffs2/autobackup", "/tmp/tibrax"})
    fs::create_directories(path(dir));
  write_file(kConfigBin, "old");
  // A creation mode does not apply to a file that exists, so this one shows that its mode is
  // changed as well.
  chmod(path(kConfigBin).c_str(), 0644);
  Bytes buf(0x10000);
  EXPECT_EQ(bakup_config(reinterpret_cast<char *>(buf.data()), static_cast<int>(buf.size())), 0);
  EXPECT_EQ(my_backup_config(1), 0);
  EXPECT_EQ(set_text(dev_ConfigFile, "backup"), 0);
  EXPECT_EQ(set_text(dev_ConfigFile, "restore"), 108);
  // Mode 2 has to come after the backup command, which takes /tmp/myfw.bin away.
  EXPECT_EQ(my_backup_config(2), 0);
  umask(mask);
  std::vector<std::string> files = {kConfigBin, "/tmp/tibrax/backup.dat", "/tmp/jffs2/mytr069/myfw.bin",
                                    "/tmp/fw.bin", "/tmp/myfw.bin"};
  for (const auto &e : fs::directory_iterator(path("/tmp/jffs2/autobackup")))
    files.push_back("/tmp/jffs2/autobackup/" + e.path().filename().string());
  ASSERT_EQ(files.size(), 6u);
  for (const auto &f : files) {
    struct stat st {};
    ASSERT_EQ(stat(path(f).c_str(), &st), 0) << f;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << f;
  }
  expect_backup(file_bytes(kConfigBin), payload);
  expect_backup(file_bytes("/tmp/myfw.bin"), payload);
  EXPECT_EQ(file_bytes("/tmp/tibrax/backup.dat"), payload);
}

TEST_F(Backup, CommandFileTexts) {
  auto p = get(dev_PersistentData);
  EXPECT_EQ(p.text, "1111111111");
  EXPECT_EQ(set_text(dev_PersistentData, "22"), 0);

  const struct {
    tr_param_fn fn;
    unsigned csid;
  } cases[] = {{dev_CmdFile_name, 0x13080},
               {dev_CmdFile_version, 0x13081},
               {dev_CmdFile_description, 0x13082},
               {dev_CmdFile_date, 0x13083}};
  const std::string longer(300, 'c');
  for (const auto &c : cases) {
    clear_journal();
    EXPECT_EQ(set_text(c.fn, "cmd.txt"), 0);
    auto w = writes();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].csid, c.csid);
    // Seven characters and the NUL make 8. Of 300 characters 255 are kept, which with the NUL
    // makes 256.
    EXPECT_EQ(w[0].len, 8);
    EXPECT_EQ(w[0].code, 4);
    EXPECT_EQ(get(c.fn).text, "cmd.txt");
    EXPECT_EQ(set_text(c.fn, longer), 0);
    EXPECT_EQ(item_text(c.csid), longer.substr(0, 255));
    EXPECT_EQ(get(c.fn).text, longer.substr(0, 255));
  }
}

TEST_F(Backup, CommandContentJoinsChunksUpToTheFirstEmptyOne) {
  EXPECT_EQ(get(dev_Commandcontent).text, "");
  // An empty chunk 0 hides every later chunk.
  seed_text(0x13100, "");
  seed_text(0x13101, "echo later;");
  EXPECT_EQ(get(dev_Commandcontent).text, "");
  seed_text(0x13100, "echo one;");
  seed_text(0x13101, "echo two;");
  // Chunk 2 is missing, so this chunk is not reached although it has text.
  seed_text(0x13103, "echo four;");
  EXPECT_EQ(get(dev_Commandcontent).text, "echo one;echo two;");
  EXPECT_EQ(set_text(dev_Commandcontent, "x"), 0);
  EXPECT_EQ(item_text(0x13100), "echo one;");

  // Long chunks: each read is cut at 1,023 characters, the answer at the house limit.
  for (unsigned k = 0; k < 64; ++k) seed_text(0x13100 + k, std::string(1500, static_cast<char>('a' + k % 26)));
  // Four chunks of 1023 make 4092, so 3 characters of the fifth still fit into 4095. The first
  // seam is at index 1023, hence aaabbb from 1020 on.
  auto a = get(dev_Commandcontent);
  EXPECT_FALSE(a.overrun);
  ASSERT_EQ(a.text.size(), 4095u);
  EXPECT_EQ(a.text.substr(1020, 6), "aaabbb");
  EXPECT_EQ(a.text.substr(4092), "eee");
}

}  // namespace
