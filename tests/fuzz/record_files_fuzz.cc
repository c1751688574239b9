// The record-file readers of agent.conf and stun.conf. The first byte picks
// the file, the rest is its content. Every text field read stays terminated
// within its width; an agent.conf read whole and written back holds its 13
// lines and reads the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "device/agent_conf.h"
#include "device/stun_conf.h"
#include "fuzz_device.h"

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzzdev::setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t *body = data + 1;
  std::size_t n = size - 1;
  if (data[0] % 2 == 0) agent(body, n);
  else stun_file(body, n);
  return 0;
}
