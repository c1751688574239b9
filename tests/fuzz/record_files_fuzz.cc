// The record-file readers: agent.conf, stun.conf and the three transfer-test
// files. The first byte picks the file, the rest is its content. Every text
// field read stays terminated within its width; a record read whole and
// written back holds the file's fixed number of lines and reads the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "device/agent_conf.h"
#include "device/stun_conf.h"
#include "fuzz_device.h"

extern "C" {
int init_tibrax();
int dev_DldDiagnosticsState(int set, void *value, int *path);
int dev_DldDSCP(int set, void *value, int *path);
int dev_UldDiagnosticsState(int set, void *value, int *path);
int dev_UldDSCP(int set, void *value, int *path);
int dev_UDPEchoInterface(int set, void *value, int *path);
int dev_UDPEchoPort(int set, void *value, int *path);
}

namespace {

template <std::size_t N>
void terminated(const char (&field)[N]) {
  if (strnlen(field, N) >= N) std::abort();
}

long lines(const std::string &abs) {
  std::string s = fuzzdev::read(abs);
  long n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

void agent(const std::uint8_t *data, std::size_t size) {
  fuzzdev::write(mgmt::kAgentConf, data, size);
  agent_conf c;
  std::memset(&c, 0x5A, sizeof c);
  if (mgmt::get_agent_conf_for_interval(&c) != 0) return;
  for (const char *f : {c.acs_url, c.acs_username, c.acs_password, c.cr_username, c.cr_password})
    if (strnlen(f, 256) >= 256) std::abort();
  terminated(c.inform_time);
  terminated(c.parameterkey);
  terminated(c.line12);
  if (mgmt::set_agent_conf_for_interval(c) != 0) std::abort();
  if (lines(mgmt::kAgentConf) != 13) std::abort();
  agent_conf again;
  if (mgmt::get_agent_conf_for_interval(&again) != 0 || std::memcmp(&c, &again, sizeof c) != 0) std::abort();
}

void stun_file(const std::uint8_t *data, std::size_t size) {
  fuzzdev::write(stun::kStunConf, data, size);
  stun_conf c;
  if (stun::get_stun_conf(&c) != 0) return;
  terminated(c.udp_address);
  terminated(c.server);
  terminated(c.username);
  terminated(c.password);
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
  unsigned v = size ? data[size - 1] % 64u : 0;
  if (setting(1, &v, path) == 0 && lines(abs) != 12) std::abort();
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
  switch (data[0] % 5) {
    case 0: agent(body, n); break;
    case 1: stun_file(body, n); break;
    case 2: transfer("/etc/Tessarine/diagnostics/http_dldiag.info", dev_DldDiagnosticsState, dev_DldDSCP, body, n); break;
    case 3: transfer("/etc/Tessarine/diagnostics/http_uldiag.info", dev_UldDiagnosticsState, dev_UldDSCP, body, n); break;
    case 4: transfer("/etc/Tessarine/diagnostics/udpechodiag.info", dev_UDPEchoInterface, dev_UDPEchoPort, body, n); break;
  }
  return 0;
}
