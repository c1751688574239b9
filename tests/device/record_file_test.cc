// The record-file piece on its own: number kinds, extra lines, refusals.
#include <sys/stat.h>

#include <string>

#include "device.h"
#include "device/record_file.h"
#include "mgmt_test_util.h"

namespace {

using support::Device;

struct Sample {
  char name[8];
  unsigned short port;
  int count;
};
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
  EXPECT_EQ(s.count, -2147483647 - 1);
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
  EXPECT_EQ(recfile::write(kFile, {kSample}, s), -2);
  EXPECT_EQ(read_file(kFile), "old\n1\n2\n");
  Sample ok{"new", 1, 2};
  {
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
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(read_file(kFile), "new\n1\n2\n");
  }
}

}  // namespace
