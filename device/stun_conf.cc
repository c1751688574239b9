// stun.conf: reading it into a record, and rewriting it with its store mirrors.
#include "base/log.h"
#include "base/store.h"
#include "device/record_file.h"
#include "device/stun_conf.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

constexpr recfile::Field kFields[] = {
    RECORD_TEXT(stun_conf, udp_address), RECORD_INT(stun_conf, notify_limit),  RECORD_INT(stun_conf, enable),
    RECORD_TEXT(stun_conf, server),      RECORD_INT(stun_conf, server_port),   RECORD_TEXT(stun_conf, username),
    RECORD_TEXT(stun_conf, password),    RECORD_INT(stun_conf, max_keepalive), RECORD_INT(stun_conf, min_keepalive),
    RECORD_INT(stun_conf, nat_detected), RECORD_INT(stun_conf, line11),        RECORD_INT(stun_conf, line12),
    RECORD_INT(stun_conf, line13),       RECORD_INT(stun_conf, line14)};
// A file with more lines than settings is not one this agent wrote.
constexpr recfile::Layout kLayout{kFields, recfile::Extra::kFail};

// Store mirrors.
constexpr unsigned kEnable = 0x300070;
constexpr unsigned kUsername = 0x300071;
constexpr unsigned kPassword = 0x300072;
constexpr unsigned kMaxKeepAlive = 0x300073;
constexpr unsigned kMinKeepAlive = 0x300074;
constexpr unsigned kNotifyLimit = 0x300075;
constexpr unsigned kServer = 0x300076;
constexpr unsigned kServerPort = 0x300077;
constexpr unsigned kNatDetected = 0x300078;
constexpr unsigned kUdpAddress = 0x300079;

}  // namespace

namespace stun {

int get_stun_conf(stun_conf *conf) {
  if (!conf) return tr::kFail;
  auto st = recfile::read(stun::kStunConf, kLayout, *conf).status;
  // A failed close after reading changes nothing that was read.
  return st == recfile::Status::kOk || st == recfile::Status::kCloseFailed ? tr::kOk : tr::kFail;
}

int set_stun_conf(const stun_conf &c) {
  if (recfile::write(kStunConf, kLayout, c) != 0) {
    TR_LOG("!!!!!!!!can't open stun conf file!\n");
    return tr::kFail;
  }
  auto s = kit::shared();
  // In test-harness mode an empty username or password keeps the stored one.
  const bool keep_empty = checkcdrouter == 1;
  s.put_text(kUdpAddress, c.udp_address, code::kText);
  s.put_int(kEnable, c.enable, code::kValue);
  if (!keep_empty || c.username[0]) s.put_text(kUsername, c.username, code::kText);
  if (!keep_empty || c.password[0]) s.put_text(kPassword, c.password, code::kText);
  s.put_int(kMaxKeepAlive, c.max_keepalive, code::kValue);
  s.put_int(kMinKeepAlive, c.min_keepalive, code::kValue);
  s.put_int(kNotifyLimit, c.notify_limit, code::kValue);
  s.put_text(kServer, c.server, code::kText);
  s.put_int(kServerPort, c.server_port, code::kValue);
  s.put_int(kNatDetected, c.nat_detected, code::kValue);
  return tr::kOk;
}

}  // namespace stun

