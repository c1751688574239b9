// The record-file piece on its own: number kinds, extra lines, refusals.
#include <sys/stat.h>

#include <unistd.h>

#include <functional>
#include <string>

#include "device.h"
#include "tr069/exports.h"
#include "device/record_file.h"
#include "mgmt_test_util.h"

namespace {

using support::Device;

// The name buffer keeps seven characters and the terminator, and the port keeps 16 bits, so both
// can be narrower than the line they are read from.
struct Sample {
  char name[8];
  unsigned short port;
  int count;
};
// The order here is the line order in the file: name first, then port, then count.
constexpr recfile::Field kSample[] = {RECORD_TEXT(Sample, name), RECORD_U16(Sample, port), RECORD_INT(Sample, count)};
constexpr const char *kFile = "/etc/Tessarine/sample.rec";

class RecordFile : public Device {};

TEST_F(RecordFile, ReadsCutsAndWritesBack) {
  write_file(kFile, "longer-than-8\n70000\n-2147483648\n");
  Sample s;
  auto r = recfile::read(kFile, {kSample}, s);
  EXPECT_EQ(r.status, recfile::Status::kOk);
  EXPECT_EQ(r.lines, 3u);
  EXPECT_EQ(std::string(s.name), "longer-");
  EXPECT_EQ(s.port, 4464);  // the low 16 bits of 70000
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot be
  // spelled as a plain int literal.
  EXPECT_EQ(s.count, -2147483647 - 1);
  // The write works from the struct alone, so what the read cut off is gone from the file
  // afterwards.
  ASSERT_EQ(recfile::write(kFile, {kSample}, s), 0);
  EXPECT_EQ(read_file(kFile), "longer-\n4464\n-2147483648\n");
}

TEST_F(RecordFile, ExtraLinesAndShortFiles) {
  Sample s;
  write_file(kFile, "a\n1\n2\n3\n");
  EXPECT_EQ(recfile::read(kFile, {kSample, recfile::Extra::kIgnore}, s).status, recfile::Status::kOk);
  EXPECT_EQ(recfile::read(kFile, {kSample, recfile::Extra::kFail}, s).status, recfile::Status::kTooManyLines);
  // An unterminated last line is no line, so it is not one too many either.
  write_file(kFile, "a\n1\n2\n3");
  EXPECT_EQ(recfile::read(kFile, {kSample, recfile::Extra::kFail}, s).status, recfile::Status::kOk);
  write_file(kFile, "a\n");
  auto r = recfile::read(kFile, {kSample}, s);
  EXPECT_EQ(r.lines, 1u);
  // The reads above left 1 and 2 in these two fields, so zeros here show that a short file clears
  // the fields it has no line for.
  EXPECT_EQ(s.port + s.count, 0);
  write_file(kFile, "");
  EXPECT_EQ(recfile::read(kFile, {kSample}, s).status, recfile::Status::kEmpty);
  std::remove(path(kFile).c_str());
  EXPECT_EQ(recfile::read(kFile, {kSample}, s).status, recfile::Status::kMissing);
  EXPECT_FALSE(exists(kFile));
}

TEST_F(RecordFile, RewriteRefusesLineEndsAndReportsWriteFailures) {
  write_file(kFile, "old\n1\n2\n");
  Sample s{"a\nb", 1, 2};
  // The line end in the name would split one field over two lines; it is refused with -2 before
  // the old content is touched.
  EXPECT_EQ(recfile::write(kFile, {kSample}, s), -2);
  EXPECT_EQ(read_file(kFile), "old\n1\n2\n");
  Sample ok{"new", 1, 2};
  {
    // The new record takes 8 bytes, twice the limit of 4, so the write fails partway and the old
    // file has to survive. The block ends the limit before the same record is written again with
    // success.
    mgmt_test::FileWritesFail full(4);
    EXPECT_EQ(recfile::write(kFile, {kSample}, ok), -1);
  }
  EXPECT_EQ(read_file(kFile), "old\n1\n2\n");
  EXPECT_EQ(recfile::write(kFile, {kSample}, ok), 0);
  EXPECT_EQ(read_file(kFile), "new\n1\n2\n");
}

TEST_F(RecordFile, RewriteKeepsTheFileMode) {
  // The record files hold passwords: a rewrite must not widen who reads them.
  Sample s{"new", 1, 2};
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0644}}) {
    SCOPED_TRACE(mode);
    write_file(kFile, "old\n1\n2\n");
    ASSERT_EQ(chmod(path(kFile).c_str(), mode), 0);
    ASSERT_EQ(recfile::write(kFile, {kSample}, s), 0);
    struct stat st;
    ASSERT_EQ(stat(path(kFile).c_str(), &st), 0);
    // The mask drops the file-type bits that stat also reports in st_mode.
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(read_file(kFile), "new\n1\n2\n");
  }
}

// Every record file of the library, kept in flash behind a link: a set
// rewrites the link's target, and the link stays.
TEST_F(RecordFile, SetsRewriteTheTargetOfALinkedRecordFile) {
  ASSERT_EQ(init_tibrax(), 0);
  // Numeric lines suit text and number fields alike: n_lines(3) gives "1\n2\n3\n".
  auto n_lines = [](int n) {
    std::string s;
    for (int k = 1; k <= n; ++k) s += std::to_string(k) + "\n";
    return s;
  };
  // The length is passed because the bytes hold zeros; without it the string would end after the
  // first byte.
  const std::string registry("\x01\0\0\0O\0\0\0\0\0\0\x01\0\0\0", 15);
  struct Case {
    const char *file;
    std::string content;
    std::function<int(const Device &)> set;
    std::string after;  // a text the target then holds
  };
  const Case cases[] = {
      {"/etc/Tessarine/conf/agent.conf", n_lines(13),
       [](const Device &d) { return d.set_text(dev_ManageServer_PeriodicInformTime, "2027-01-01T00:00:00"); },
       "\n2027-01-01T00:00:00\n"},
      {"/etc/Tessarine/conf/stun.conf", n_lines(14),
       [](const Device &d) { return d.set_text(dev_stun_STUNServerAddress, "stun.example.org"); },
       "\nstun.example.org\n"},
      {"/etc/Tessarine/diagnostics/http_dldiag.info", n_lines(12),
       [](const Device &d) { return d.set_text(dev_DldDownloadURL, "http://new.example/f"); },
       "\nhttp://new.example/f\n"},
      {"/etc/Tessarine/conf/multi.conf", registry,
       [](const Device &) {
         // Success needs both the answer 0 and the number 2 in n. In the file, the byte seven
         // places after the O then goes from 1 to 3.
         int p[4] = {1, 1, 1, 1}, n = 0;
         return dev_obj_forward(0, &n, p) == 0 && n == 2 ? 0 : -1;
       },
       std::string("O\0\0\0\0\0\0\x03", 8)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    const std::string flash = std::string("/var/flash") + c.file;
    write_file(flash, c.content);
    ASSERT_EQ(chmod(path(flash).c_str(), 0600), 0);
    std::remove(path(c.file).c_str());
    write_file(c.file, "");  // makes the folder
    // The empty file was written only to get its folder; symlink fails while the name is taken.
    std::remove(path(c.file).c_str());
    ASSERT_EQ(symlink(path(flash).c_str(), path(c.file).c_str()), 0);
    EXPECT_EQ(c.set(*this), 0);
    struct stat st;
    // lstat looks at the link itself. A rewrite that renamed a new file over the link would show
    // up here as a regular file.
    ASSERT_EQ(lstat(path(c.file).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(read_file(flash).find(c.after), std::string::npos);
    ASSERT_EQ(stat(path(flash).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
  }
}

}  // namespace
