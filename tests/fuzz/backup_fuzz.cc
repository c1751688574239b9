// The configuration-backup builders read a fuzzed flash file: the section
// header's marks and checksum, the payload's tag and length. A built file
// fits the agent's buffer and is the upload copy byte for byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_device.h"
#include "platform/tibrax/tibrax.h"
#include "tr069/exports.h"

namespace {
constexpr unsigned kSectionInfo = 0x80004007;  // offset of the section header in flash
constexpr unsigned kBlockSize = 0x800040ff;    // working block size of the file builder
constexpr int kAgentBuffer = 0x10000;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzdev::setup();
  int h = open_tibrax(0, 0);
  std::uint32_t offset = 0;
  std::int32_t block = 0x4000;
  if (write_tibrax(h, kSectionInfo, &offset, 4, 1) != 4 || write_tibrax(h, kBlockSize, &block, 4, 1) != 4)
    std::abort();
  close_tibrax(h);
  init_tibrax();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzzdev::write("/var/morlix/flash.bin", data, size);
  std::vector<char> buf(kAgentBuffer + 64, static_cast<char>(0xA5));
  if (bakup_config(buf.data(), kAgentBuffer) == 0) {
    std::string copy = fuzzdev::read("/etc/Tessarine/conf/upload/config.bin");
    if (copy.size() > static_cast<std::size_t>(kAgentBuffer) || std::memcmp(copy.data(), buf.data(), copy.size()) != 0)
      std::abort();
  }
  for (std::size_t i = kAgentBuffer; i < buf.size(); ++i)
    if (buf[i] != static_cast<char>(0xA5)) std::abort();
  // Mode 0 builds the file and keeps it nowhere: the checks without a tool run.
  my_backup_config(0);
  return 0;
}
