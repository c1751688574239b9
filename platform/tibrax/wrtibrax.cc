// wrtibrax "0xCSID VALUE": writes one item through the store client. An
// integer value is stored as 4 bytes with code 0, any other text with its NUL
// and code 4. An integer that does not fit 32 bits is refused rather than
// stored as a text that an integer read would misread.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "seed.h"
#include "tibrax.h"

namespace {
constexpr int kCodeInt = 0;
constexpr int kCodeText = 4;

// An optional '-' and decimal digits only.
bool looks_integer(const std::string &s) {
  const size_t first = !s.empty() && s[0] == '-' ? 1 : 0;
  if (first == s.size()) return false;
  for (size_t i = first; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}
}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wrtibrax \"0xCSID VALUE\"\n");
    return 2;
  }
  const std::string arg = argv[1];
  const size_t blank = arg.find(' ');
  if (blank == std::string::npos) {
    std::fprintf(stderr, "wrtibrax: '%s': expected \"0xCSID VALUE\"\n", argv[1]);
    return 1;
  }
  uint32_t csid = 0;
  const std::string csid_s = arg.substr(0, blank);
  if (!tibrax::parse_csid(csid_s, csid)) {
    std::fprintf(stderr, "wrtibrax: malformed CSID '%s'\n", csid_s.c_str());
    return 1;
  }
  const std::string value = arg.substr(blank + 1);
  int32_t number = 0;
  const bool is_number = tibrax::parse_decimal(value, number);
  if (!is_number && looks_integer(value)) {
    std::fprintf(stderr, "wrtibrax: integer value '%s' does not fit 32 bits\n", value.c_str());
    return 1;
  }

  const int h = open_tibrax(0, 0);
  if (h < 0) {
    std::fprintf(stderr, "wrtibrax: cannot open the store\n");
    return 1;
  }
  int r;
  if (is_number)
    r = write_tibrax(h, csid, &number, sizeof number, kCodeInt);
  else
    r = write_tibrax(h, csid, value.c_str(), static_cast<int>(value.size() + 1), kCodeText);
  close_tibrax(h);
  if (r < 0) {
    std::fprintf(stderr, "wrtibrax: cannot write item 0x%08x\n", static_cast<unsigned>(csid));
    return 1;
  }
  return 0;
}
