// The transfer-test files (HTTP download, HTTP upload, UDP echo) through
// their handlers. The first byte picks the file, the rest is its content:
// the answer of a get fits the 4,096-byte limit, and a setting that is
// taken and changes the file rewrites it whole, with its twelve lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_device.h"
#include "tr069/exports.h"

namespace {

long lines(const std::string &abs) {
  std::string s = fuzzdev::read(abs);
  long n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// A transfer-test file through its handlers: the state's answer, then a
// changed setting, which rewrites the file whole.
void transfer(const char *abs, int (*state)(int, void *, int *), int (*setting)(int, void *, int *),
              const std::uint8_t *data, std::size_t size) {
  fuzzdev::write(abs, data, size);
  std::vector<unsigned char> buf(4096 + 64, 0xA5);
  int path[16] = {1, 1, 1, 1};
  state(0, buf.data(), path);
  for (std::size_t i = 4096; i < buf.size(); ++i)
    if (buf[i] != 0xA5) std::abort();
  // A setting that keeps its value leaves the file as it is.
  std::string before = fuzzdev::read(abs);
  unsigned v = size ? data[size - 1] % 64u : 0;
  if (setting(1, &v, path) == 0 && fuzzdev::read(abs) != before && lines(abs) != 12) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzdev::setup();
  init_tibrax();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t *body = data + 1;
  std::size_t n = size - 1;
  switch (data[0] % 3) {
    case 0: transfer("/etc/Tessarine/diagnostics/http_dldiag.info", dev_DldDiagnosticsState, dev_DldDSCP, body, n); break;
    case 1: transfer("/etc/Tessarine/diagnostics/http_uldiag.info", dev_UldDiagnosticsState, dev_UldDSCP, body, n); break;
    case 2: transfer("/etc/Tessarine/diagnostics/udpechodiag.info", dev_UDPEchoInterface, dev_UDPEchoPort, body, n); break;
  }
  return 0;
}
