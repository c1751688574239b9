// The upgrade buffer: the flash area file and the stored image.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "morlix.h"
#include "platform_fixture.h"

namespace {

using platform_test::read_file;
using platform_test::write_file;

// Tests of the flash calls, run in a temporary folder that serves as the device root. A handle
// comes from opening the flash area, which must already exist, so a test calls make_flash before
// open_morlix. Reads come from that area, while writes go to a separate image file. The
// environment outlives a test, so SetUp clears both path settings and the default paths under
// var/morlix apply again.
class PlatformMorlix : public platform_test::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ::unsetenv("MORLIX_FLASH");
    ::unsetenv("MORLIX_IMAGE");
  }
  // A 64-byte flash area holding 0, 1, 2, ...
  void make_flash(const std::string &file) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::string data;
    // Each byte equals its own offset, so a read shows where it started.
    for (int i = 0; i < 64; ++i) data += static_cast<char>(i);
    write_file(file, data);
  }
};

TEST_F(PlatformMorlix, OpenFailsWithoutAFlashArea) {
  EXPECT_EQ(open_morlix(0), -1);
  ::setenv("MORLIX_FLASH", path("nothing.bin").c_str(), 1);
  EXPECT_EQ(open_morlix(0), -1);
  ::setenv("MORLIX_FLASH", dir_.c_str(), 1);  // a folder is no flash area
  EXPECT_EQ(open_morlix(0), -1);
}

TEST_F(PlatformMorlix, ReadsAtAnOffset) {
  make_flash(path("var/morlix/flash.bin"));
  const int h = open_morlix(0);
  ASSERT_GE(h, 0);
  uint8_t buf[8];
  // The filler shows that a read of 5 bytes leaves the other 3 alone.
  std::fill(std::begin(buf), std::end(buf), 0xA5);
  EXPECT_EQ(read_morlix(h, buf, 10, 5), 5);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + 8), (std::vector<uint8_t>{10, 11, 12, 13, 14, 0xA5, 0xA5, 0xA5}));
  // Only offsets 60 to 63 remain, so 8 requested bytes give 4.
  EXPECT_EQ(read_morlix(h, buf, 60, 8), 4);  // the area ends
  EXPECT_EQ(buf[3], 63);
  // A start past the end gives 0 bytes, while a negative offset is an error.
  EXPECT_EQ(read_morlix(h, buf, 100, 8), 0);
  EXPECT_EQ(read_morlix(h, buf, -1, 8), -1);
  EXPECT_EQ(read_morlix(h, buf, 0, -1), -1);
  EXPECT_EQ(read_morlix(h, nullptr, 0, 8), -1);
  EXPECT_EQ(close_morlix(h), 0);
  EXPECT_EQ(read_morlix(h, buf, 0, 8), -1);
  EXPECT_EQ(close_morlix(h), -1);
  EXPECT_EQ(read_morlix(-1, buf, 0, 8), -1);
}

TEST_F(PlatformMorlix, WriteStoresTheWholeImage) {
  make_flash(path("var/morlix/flash.bin"));
  const int h = open_morlix(0);
  ASSERT_GE(h, 0);
  const std::string image = "first image, longer than the second";
  EXPECT_EQ(write_morlix(h, image.data(), static_cast<int>(image.size())), static_cast<int>(image.size()));
  EXPECT_EQ(read_file(path("var/morlix/image.bin")), image);

  ::setenv("MORLIX_IMAGE", path("fw.img").c_str(), 1);
  // The handle was opened before the path changed, so the image path is looked up at each write.
  EXPECT_EQ(write_morlix(h, "abc", 3), 3);
  EXPECT_EQ(write_morlix(h, "xy", 2), 2);
  // The shorter image replaces the longer one whole: "xyc" would mean no truncation.
  EXPECT_EQ(read_file(path("fw.img")), "xy");

  EXPECT_EQ(write_morlix(h, nullptr, 3), -1);
  EXPECT_EQ(write_morlix(h, "abc", -1), -1);
  ::setenv("MORLIX_IMAGE", path("no/such/folder/fw.img").c_str(), 1);
  EXPECT_EQ(write_morlix(h, "abc", 3), -1);
  EXPECT_EQ(close_morlix(h), 0);
  ::setenv("MORLIX_IMAGE", path("fw.img").c_str(), 1);
  // The path is writable again, so this failure comes from the closed handle.
  EXPECT_EQ(write_morlix(h, "abc", 3), -1);
  EXPECT_EQ(read_file(path("fw.img")), "xy");
}

TEST_F(PlatformMorlix, FlashFileSetting) {
  make_flash(path("elsewhere/flash"));
  ::setenv("MORLIX_FLASH", path("elsewhere/flash").c_str(), 1);
  const int h = open_morlix(0);
  ASSERT_GE(h, 0);
  uint8_t b = 0;
  EXPECT_EQ(read_morlix(h, &b, 33, 1), 1);
  EXPECT_EQ(b, 33);
  close_morlix(h);
}

}  // namespace
