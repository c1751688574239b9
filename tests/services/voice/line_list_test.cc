// The voice line list: the instance registry's instances under "F".
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device.h"
#include "tr069/exports.h"

namespace {

using support::Device;

constexpr const char *kFile = "/etc/Tessarine/conf/multi.conf";
// Fills the result buffer before each call, so that an element the handler left alone can be told
// from a listed instance.
constexpr unsigned kSentinel = 0xA5A5A5A5u;
using Records = std::vector<std::pair<std::string, std::uint32_t>>;

// Writes the low byte first whatever the host's byte order: 93 becomes 5d 00 00 00.
std::string le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  return s;
}
// Builds a registry file: a four-byte count, then 11 bytes for each record, the key padded with
// NULs to 7 bytes and the mask in 4. Passing count makes the header disagree with the records,
// which a broken-file case needs.
std::string file_of(const Records &r, std::optional<std::uint32_t> count = std::nullopt) {
  std::string s = le32(count.value_or(static_cast<std::uint32_t>(r.size())));
  for (const auto &[key, mask] : r) {
    std::string field = key;
    field.resize(7, '\0');
    s += field + le32(mask);
  }
  return s;
}

class LineList : public Device {
 protected:
  // The instances listed, read up to the first untouched element; the
  // result code in rc.
  std::vector<unsigned> list(int &rc) const {
    // Sixteen elements leave room past the nine instances, so a wrongly listed tenth or a written
    // terminator would show up in the result.
    std::vector<unsigned> buf(16, kSentinel);
    std::vector<int> path(8, 1);
    rc = get_Line_instance(buf.data(), path.data());
    std::vector<unsigned> out;
    for (unsigned x : buf) {
      if (x == kSentinel) break;
      out.push_back(x);
    }
    return out;
  }
  std::vector<unsigned> list() const {
    int rc = 0;
    auto l = list(rc);
    EXPECT_EQ(rc, 0);
    return l;
  }
  ino_t inode() const {
    struct stat st{};
    stat(path(kFile).c_str(), &st);
    return st.st_ino;
  }
};

// A missing registry gets the core's default records, in which "F" holds
// instance 1; the file is then only read.
TEST_F(LineList, MissingFileGetsTheDefaultRegistry) {
  EXPECT_EQ(list(), (std::vector<unsigned>{1}));
  std::string created = read_file(kFile);
  // The count takes 4 bytes and 93 records of 11 bytes take 1023, together 1027.
  EXPECT_EQ(created.size(), 1027u);
  EXPECT_EQ(created.substr(0, 4), le32(93));
  auto before = inode();
  EXPECT_EQ(list(), (std::vector<unsigned>{1}));
  EXPECT_EQ(read_file(kFile), created);
  EXPECT_EQ(inode(), before);
}

// Bit k of the "F" mask stands for instance k + 1: 0x5 has bits 0 and 2 set and lists 1 and 3.
// Bits 9 and up are ignored, so 0xfffffe02 leaves only instance 2. The "FI" and "FL" records check
// that the whole key is compared.
TEST_F(LineList, MasksListTheFirstNineInstances) {
  struct Case {
    const char *name;
    Records records;
    std::vector<unsigned> want;
  } cases[] = {
      {"all nine", {{"1W", 1}, {"F", 0x1ff}}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"only the tenth", {{"F", 0x200}}, {}},
      {"first and third", {{"1W", 1}, {"FI", 2}, {"F", 0x5}}, {1, 3}},
      {"bits past the ninth", {{"F", 0xfffffe02}}, {2}},
      {"no F", {{"1W", 1}, {"FL", 0x1ff}}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = file_of(c.records);
    write_file(kFile, file);
    auto before = inode();
    EXPECT_EQ(list(), c.want);
    EXPECT_EQ(read_file(kFile), file);
    EXPECT_EQ(inode(), before);
  }
}

TEST_F(LineList, BrokenOrUncreatableFilesListNothing) {
  Records full;
  // The count of 95 matches the records here, and "F" comes first with instance 1 set, so only the
  // limit of 94 can explain an empty list.
  for (int k = 0; k < 95; ++k) full.emplace_back(k == 0 ? "F" : "K" + std::to_string(k), 1);
  struct Case {
    const char *name;
    std::string file;
  } cases[] = {
      {"count past the records", file_of({{"F", 1}, {"1W", 1}}, 3)},
      {"count above 94", file_of(full)},
      {"short count", std::string("\x01\x00", 2)},
      {"empty file", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    write_file(kFile, c.file);
    int rc = 0;
    EXPECT_TRUE(list(rc).empty());
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(read_file(kFile), c.file);
  }
  // A conf folder that is a file: the registry cannot be created.
  std::string rm = "rm -rf '" + path("/etc/Tessarine/conf") + "'";
  ASSERT_EQ(std::system(rm.c_str()), 0);
  write_file("/etc/Tessarine/conf", "not a folder");
  int rc = 0;
  EXPECT_TRUE(list(rc).empty());
  EXPECT_EQ(rc, -1);
}

// Operation 0 adds a line and returns its number in n; operation 1 deletes the line whose number n
// holds. Once the list is empty, the next add starts at 1 again and does not count on from 3.
TEST_F(LineList, FlowObjectHandlerAddsAndDeletesLines) {
  std::vector<int> path(8, 1);
  EXPECT_EQ(list(), (std::vector<unsigned>{1}));
  int n = 0;
  ASSERT_EQ(dev_obj_flow(0, &n, path.data()), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(dev_obj_flow(0, &n, path.data()), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(list(), (std::vector<unsigned>{1, 2, 3}));
  n = 1;
  ASSERT_EQ(dev_obj_flow(1, &n, path.data()), 0);
  EXPECT_EQ(list(), (std::vector<unsigned>{2, 3}));
  for (int k : {2, 3}) {
    n = k;
    ASSERT_EQ(dev_obj_flow(1, &n, path.data()), 0);
  }
  EXPECT_TRUE(list().empty());
  ASSERT_EQ(dev_obj_flow(0, &n, path.data()), 0);
  EXPECT_EQ(list(), (std::vector<unsigned>{1}));
}

}  // namespace
