// The store's seed loader: any file is taken or refused with a reason;
// every item it takes shows as a seed line that parses back to the item.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "seed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char *>(data), size));
  std::vector<tibrax::Item> items;
  std::string err;
  if (!tibrax::parse_seed(in, "fuzz", items, err)) {
    if (err.empty()) std::abort();
    return 0;
  }
  for (const auto &it : items) {
    std::istringstream line(tibrax::seed_line(it) + "\n");
    std::vector<tibrax::Item> back;
    if (!tibrax::parse_seed(line, "again", back, err) || back.size() != 1) std::abort();
    if (back[0].csid != it.csid || back[0].value != it.value || back[0].code != it.code) std::abort();
  }
  return 0;
}
