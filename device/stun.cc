// STUN settings of the ManagementServer over stun.conf, mirrored into the
// store after every rewrite; the ManageableDevice constants.
#include <string_view>

#include "base/codec.h"
#include "base/log.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "device/record_file.h"
#include "device/stun_conf.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// The template argument is a pointer to a member of stun_conf, so this one body serves the text
// settings. A set is a read, change and rewrite of the whole record, which is how the other
// thirteen lines of stun.conf keep their values.
template <auto F>
int text_setting(int set, void *value) {
  std::string_view v = set ? kit::val::text(value) : std::string_view();
  // Checked before the file is opened: stun.conf holds one setting per line, so a line end inside
  // a value would push the later settings one line down.
  if (set && recfile::has_line_end(v)) return tr::kBadValue;
  stun_conf c;
  if (stun::get_stun_conf(&c) != tr::kOk) return tr::kFail;
  auto &field = c.*F;
  if (!set) {
    kit::val::put_text(value, field);
    return tr::kOk;
  }
  // The reference keeps the array type of the member, so sizeof gives the full field size, 256,
  // and not that of a pointer.
  kit::copy_field(field, sizeof field, v);
  return stun::set_stun_conf(c);
}

template <auto F>
int int_setting(int set, void *value) {
  stun_conf c;
  if (stun::get_stun_conf(&c) != tr::kOk) return tr::kFail;
  if (!set) {
    kit::val::put_int(value, c.*F);
    return tr::kOk;
  }
  c.*F = kit::val::get_int(value);
  // The store mirrors are written only after the file is rewritten, so a failure here leaves both
  // as they were.
  return stun::set_stun_conf(c);
}

// Settings the ACS reads only: a set is refused without reading the file.
template <auto F>
int read_only_text(int set, void *value) {
  return set ? tr::kFail : text_setting<F>(0, value);
}
template <auto F>
int read_only_int(int set, void *value) {
  return set ? tr::kFail : int_setting<F>(0, value);
}

}  // namespace

TR_EXPORT int dev_stun_UDPConnectionAddress(int set, void *v, int *) {
  return read_only_text<&stun_conf::udp_address>(set, v);
}
TR_EXPORT int dev_stun_UDPConnectionNotficationLimit(int set, void *v, int *) {
  return int_setting<&stun_conf::notify_limit>(set, v);
}
TR_EXPORT int dev_stun_STUNEnable(int set, void *v, int *) { return int_setting<&stun_conf::enable>(set, v); }
TR_EXPORT int dev_stun_STUNServerAddress(int set, void *v, int *) { return text_setting<&stun_conf::server>(set, v); }
TR_EXPORT int dev_stun_STUNServerPort(int set, void *v, int *) { return int_setting<&stun_conf::server_port>(set, v); }
TR_EXPORT int dev_stun_STUNUsername(int set, void *v, int *) { return text_setting<&stun_conf::username>(set, v); }
// The password is never shown; a get does not need the file.
TR_EXPORT int dev_stun_STUNPassword(int set, void *v, int *) {
  if (!set) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  // An empty password still reaches the file, but set_stun_conf leaves the store's copy alone when
  // checkcdrouter is 1.
  return text_setting<&stun_conf::password>(set, v);
}
TR_EXPORT int dev_stun_STUNMaximumKeepAlivePeriod(int set, void *v, int *) {
  return int_setting<&stun_conf::max_keepalive>(set, v);
}
TR_EXPORT int dev_stun_STUNMinimumKeepAlivePeriod(int set, void *v, int *) {
  return int_setting<&stun_conf::min_keepalive>(set, v);
}
TR_EXPORT int dev_stun_NATDetected(int set, void *v, int *) { return read_only_int<&stun_conf::nat_detected>(set, v); }

TR_STUB_CONST_INT(dev_MDNumberOfEntries, 0, tr::kFail)
TR_STUB_CONST_TEXT(dev_ManageSerialNumber, settings::kManageableDeviceSerialNumber, tr::kFail)
