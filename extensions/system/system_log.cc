// System log, remote syslog and log storage: the log flags of group 0x15,
// the remote syslog server and the log files on internal or external
// storage. Every set raises the system-log apply flag.
#include "base/item_shapes.h"
#include "base/store.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;
using kit::item::kValueRaw;

constexpr unsigned kApply = 0x80150002;
// Raised after kApply by the remote syslog enable only.
constexpr unsigned kRemoteApply = 0x80150020;

constexpr unsigned kRemoteEnable = 0x150020;
constexpr unsigned kRemoteServer = 0x150021;  // IPv4 value
constexpr unsigned kRemoteIndex = 0x150027;
constexpr unsigned kStorageEnable = 0x1500e0;
constexpr unsigned kStorageDevice = 0x1500e1;  // 0 internal, 1 external
constexpr unsigned kLogFileName = 0x1500e2;    // text, 256 bytes
constexpr unsigned kSplitEnable = 0x1500e3;
constexpr unsigned kSplitSize = 0x1500e4;
constexpr unsigned kSplitUnit = 0x1500ed;  // 0 kilobytes, 1 megabytes
constexpr int kFileNameField = 256;

constexpr kit::EnumRow kDevices[] = {{"Internal", 0}, {"External", 1}};
constexpr kit::EnumRow kUnits[] = {{"KB", 0}, {"MB", 1}};
// A text other than the first row's stores the second row's code.
const kit::item::Choice kDevice{kDevices, 200, 1};
const kit::item::Choice kUnit{kUnits, 20, 1};
constexpr kit::item::Codes kSigned{code::kSigned, code::kRaw};

int flag_int(int set, void *v, unsigned csid) {
  return kit::item::zeroed_integer(kit::shared(), set, v, csid, kValueRaw, {{kApply}});
}
int choice(int set, void *v, unsigned csid, const kit::item::Choice &c) {
  return kit::item::choice(kit::shared(), set, v, csid, c, kSigned, {{kApply}});
}

}  // namespace

// handler, item: which kinds of message the log, the remote server and the
// log storage take.
#define SYSLOG_FLAGS(X)                                                                                      \
  X(devorvo_LogTypes_System, 0x150023) X(devorvo_LogTypes_Attacks, 0x150024)                                 \
  X(devorvo_LogTypes_Drop, 0x150025) X(devorvo_LogTypes_Loginmessage, 0x1500e5)                              \
  X(devorvo_LogTypes_Debug, 0x150026)                                                                        \
  X(devorvo_IPsyslogd_System, 0x150097) X(devorvo_IPsyslogd_Attacks, 0x150098)                               \
  X(devorvo_IPsyslogd_Drop, 0x150099) X(devorvo_IPsyslogd_Loginmessage, 0x1500e7)                            \
  X(devorvo_IPsyslogd_Debug, 0x15009a)                                                                       \
  X(devorvo_LogStor_System, 0x15009b) X(devorvo_LogStor_Attacks, 0x15009c)                                   \
  X(devorvo_LogStor_Drop, 0x15009d) X(devorvo_LogStor_Loginmessage, 0x1500e8)                                \
  X(devorvo_LogStor_Debug, 0x15009e)                                                                         \
  X(devorvo_IPsyslogd_SerIndex, kRemoteIndex) X(devorvo_LogStor_En, kStorageEnable)                          \
  X(devorvo_LogStor_SplitfileEn, kSplitEnable) X(devorvo_LogStor_SplitfileSize, kSplitSize)

#define SYSLOG_FLAG(name, item) \
  TR_EXPORT int name(int set, void *v, int *) { return flag_int(set, v, item); }
SYSLOG_FLAGS(SYSLOG_FLAG)

TR_EXPORT int devorvo_IPsyslogd_En(int set, void *v, int *) {
  return kit::item::zeroed_integer(kit::shared(), set, v, kRemoteEnable, kValueRaw, {{kApply}, {kRemoteApply}});
}

TR_EXPORT int devorvo_IPsyslogd_setting(int set, void *v, int *) {
  return kit::item::ipv4(kit::shared(), set, v, kRemoteServer, kValueRaw, {{kApply}});
}

TR_EXPORT int devorvo_LogStor_SelectDevice(int set, void *v, int *) { return choice(set, v, kStorageDevice, kDevice); }
TR_EXPORT int devorvo_LogStor_SplitfileUnit(int set, void *v, int *) { return choice(set, v, kSplitUnit, kUnit); }

TR_EXPORT int devorvo_LogStor_Logfilename(int set, void *v, int *) {
  return kit::item::text(kit::shared(), set, v, kLogFileName, kFileNameField, code::kText, {{kApply}});
}
