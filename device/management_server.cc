// ManagementServer: the ACS settings, periodic inform, ParameterKey and
// connection-request settings over agent.conf and its store mirrors; the
// connection-request URL; the sensor-report files; the stubs.
#include <optional>
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/log.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/tunnel_address.h"
#include "base/value.h"
#include "device/agent_conf.h"
#include "device/record_file.h"
#include "extensions/wan/wan_items.h"
#include "platform/agent/agent.h"
#include "tr069/tr069.h"

namespace {

using namespace mgmt;
namespace code = tr::code;

// The URL set answers this when it changed the URL.
constexpr int kUrlChanged = 3;

constexpr unsigned kMgmtInterface = 0x300028;
constexpr unsigned kUpgradesManaged = 0x300151;
constexpr unsigned kLanAddressFlag = 0x3650f0;
constexpr unsigned kLanAddress = 0x10004;
constexpr unsigned kActiveWanAddress = 0x80010002;
constexpr unsigned kWanAddressOfType1 = 0x80010110;  // + T - 1 for WAN physical type T
// The address rows of the physical types 1 to 16; past them lie the
// connection slots and the apply flags.
constexpr kit::Rows kWanAddress{kWanAddressOfType1, wan::kWanCount};

constexpr const char *kSensorInterval = "/etc/Tessarine/sensor_iv";
constexpr const char *kSensorEnable = "/etc/Tessarine/sensor_en";
constexpr int kSensorIntervalDefault = 20;
constexpr int kSensorEnableDefault = 0;

// Puts a new text into a setting of a fully read record: nothing when it is
// unchanged and compare is set, else the field (cut to its width), its store
// mirror (the cut text) and the full rewrite. Returns done, 0 or -1.
template <auto F>
int store_text(agent_conf &c, std::string_view v, unsigned mirror, bool compare, int done) {
  auto &field = c.*F;
  if (compare && v == std::string_view(field)) return tr::kOk;
  kit::copy_field(field, sizeof field, v);
  if (mirror) kit::shared().put_text(mirror, field, code::kText);
  return set_agent_conf(c) == tr::kOk ? done : tr::kFail;
}

// A text setting of agent.conf; a secret one answers an empty text.
template <auto F>
int text_setting(int set, void *value, unsigned mirror, bool compare, int done = tr::kOk, bool secret = false) {
  std::string_view v = set ? kit::val::text(value) : std::string_view();
  if (set && recfile::has_line_end(v)) return tr::kBadValue;
  agent_conf c;
  if (get_agent_conf(&c) != tr::kOk) return tr::kFail;
  if (!set) {
    kit::val::put_text(value, secret ? "" : c.*F);
    return tr::kOk;
  }
  return store_text<F>(c, v, mirror, compare, done);
}

// The address the ACS reaches the router at for connection requests.
kit::Ipv4 connection_request_address() {
  auto s = kit::shared();
  kit::Ipv4 addr;
  // Reads an address item over the current one; an absent item keeps it.
  auto load = [&](std::optional<unsigned> csid) {
    if (csid) s.read(*csid, addr.b.data(), 4, code::kValue);
  };
  if (s.get_int(wan::kMultiWanFlag) != 1) {
    load(kActiveWanAddress);
    if (addr.b[0] == 0) load(kWanAddressOfType1);
    return addr;
  }
  if (s.get_int(kLanAddressFlag) == 1) {
    load(kLanAddress);
    return addr;
  }
  int type = s.get_int(kMgmtInterface);
  if (type == 0) type = wan::kPrimary;
  if (type == wan::kPrimary) load(kActiveWanAddress);
  else load(kWanAddress.csid(type));

  kit::tunnel::choose(s, addr);
  return addr;
}

// A sensor-report file: one decimal integer, read as "%d" reads it.
int sensor_value(const char *abs, int fallback) {
  auto s = kit::read_file(abs, 256);
  if (!s) return fallback;
  return kit::scan_int(*s).value_or(fallback);
}

int sensor_setting(int set, void *value, const char *abs, int fallback) {
  if (set) kit::shf("echo '%d' > %s", kit::val::get_int(value), kit::qpath(abs).c_str());
  else kit::val::put_int(value, sensor_value(abs, fallback));
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev_ManageServer_URL(int set, void *v, int *) {
  return text_setting<&agent_conf::acs_url>(set, v, kAcsUrl, true, kUrlChanged);
}
TR_EXPORT int dev_ManageServer_Username(int set, void *v, int *) {
  return text_setting<&agent_conf::acs_username>(set, v, kAcsUsername, true);
}
TR_EXPORT int dev_ManageServer_Password(int set, void *v, int *) {
  return text_setting<&agent_conf::acs_password>(set, v, kAcsPassword, true, tr::kOk, true);
}
TR_EXPORT int dev_ManageServer_ConnectionRequestUsername(int set, void *v, int *) {
  return text_setting<&agent_conf::cr_username>(set, v, kCrUsername, true);
}
TR_EXPORT int dev_ManageServer_ConnectionRequestPassword(int set, void *v, int *) {
  return text_setting<&agent_conf::cr_password>(set, v, kCrPassword, true, tr::kOk, true);
}
TR_EXPORT int dev_ManageServer_PeriodicInformTime(int set, void *v, int *) {
  return text_setting<&agent_conf::inform_time>(set, v, 0, false);
}

TR_EXPORT int Manage_ParamKey(int set, void *v, int *) {
  TR_LOG_AS(kSourceName, "enter ManageServer_ParameterKey, opt_flag = %d\n", set);
  std::string_view key = set ? kit::val::text(v) : std::string_view();
  if (set && recfile::has_line_end(key)) return tr::kBadValue;
  agent_conf c;
  if (get_agent_conf(&c) != tr::kOk) {
    TR_LOG_AS(kSourceName, "get_agent_conf failed\n");
    return tr::kFail;
  }
  if (!set) {
    kit::val::put_text(v, c.parameterkey);
    return tr::kOk;
  }
  return store_text<&agent_conf::parameterkey>(c, key, 0, false, tr::kOk);
}

TR_EXPORT int dev_ManageServer_PeriodicInformEnable(int set, void *v, int *) {
  agent_conf c;
  if (get_agent_conf(&c) != tr::kOk) return tr::kFail;
  if (!set) {
    kit::val::put_int(v, c.inform_enable);
    return tr::kOk;
  }
  int enable = kit::val::get_int(v);
  c.inform_enable = enable;
  kit::shared().put_int(kInformEnable, enable, code::kRaw);
  if (set_agent_conf(c) != tr::kOk) return tr::kFail;
  set_g_period_enable(enable);
  return tr::kOk;
}

// The vendor tree keeps the interval in the file alone; the standard tree
// also stores it and goes through the full read and rewrite.
TR_EXPORT int dev_ManageServer_PeriodicInformInterval(int set, void *v, int *) {
  const bool vendor = orvo_tree == 1;
  if (set && orvo_tree != 0 && !vendor) return tr::kFail;
  agent_conf c;
  if ((vendor ? get_agent_conf_for_interval(&c) : get_agent_conf(&c)) != tr::kOk) return tr::kFail;
  if (!set) {
    kit::val::put_int(v, c.inform_interval);
    return tr::kOk;
  }
  int interval = kit::val::get_int(v);
  c.inform_interval = interval;
  if (!vendor) kit::shared().put_int(kInformInterval, interval, code::kValue);
  if ((vendor ? set_agent_conf_for_interval(c) : set_agent_conf(c)) != tr::kOk) return tr::kFail;
  set_g_period_iv(interval);
  return tr::kOk;
}

TR_EXPORT int dev_ManageServer_ConnectionRequestURL(int set, void *v, int *) {
  if (set) return tr::kFail;
  agent_conf c;
  if (get_agent_conf(&c) != tr::kOk) return tr::kFail;
  kit::Ipv4 a = connection_request_address();
  kit::val::put_textf(v, "http://%u.%u.%u.%u:%d/%d", a.b[0], a.b[1], a.b[2], a.b[3], c.ser_port, 0);
  return tr::kOk;
}

TR_EXPORT int dev_ManageServer_UpgradesManaged(int set, void *v, int *) {
  auto s = kit::shared();
  if (set) s.put_int(kUpgradesManaged, kit::val::get_int(v), code::kValue);
  else s.read(kUpgradesManaged, v, 4, code::kValue);
  return tr::kOk;
}

TR_EXPORT int dev_ManageServer_PeriodicSensorInterval(int set, void *v, int *) {
  return sensor_setting(set, v, kSensorInterval, kSensorIntervalDefault);
}
TR_EXPORT int dev_ManageServer_PeriodicSensor_en(int set, void *v, int *) {
  return sensor_setting(set, v, kSensorEnable, kSensorEnableDefault);
}

// Stubs.
#define MGMT_EMPTY_TEXT_READ_ONLY(X) X(dev_ManageServer_KickURL) X(dev_ManageServer_DownloadProgressURL)
#define MGMT_ACCEPT_ALL(X)                                                                             \
  X(dev181_ManageServer_EnableCWMP) X(dev181_ManageServer_DefaultActiveNotificationThrottle)          \
  X(dev181_ManageServer_CWMPRetryMiniWaitInterval) X(dev181_ManageServer_CWMPRetryIntervalMulti)

#define MGMT_EMPTY_TEXT(name) TR_STUB_CONST_TEXT(name, "", tr::kFail)
MGMT_EMPTY_TEXT_READ_ONLY(MGMT_EMPTY_TEXT)
MGMT_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
