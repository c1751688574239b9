// FTP server: the server settings and up to 32 accounts, in two families.
// The store family (devorvo_Adm_) reads and writes the items on the shared
// connection and raises the FTP flag; the tool family (devorvo_FTP_) reads
// the same items but sets through the router's CLI tool, section "ftp",
// followed by the tool's apply command.
#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "core/cli_bridge.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// Server settings.
constexpr unsigned kSwitch = 0x1F0210;
constexpr unsigned kPort = 0x1F0211;
constexpr unsigned kMaxPerIp = 0x1F0212;
constexpr unsigned kMaxClients = 0x1F0213;
constexpr unsigned kTimeout = 0x1F0218;
constexpr unsigned kPassive = 0x1F0219;
constexpr unsigned kPortLow = 0x1F021A;
constexpr unsigned kPortHigh = 0x1F021B;
constexpr unsigned kAutoReport = 0x1F021C;
constexpr unsigned kAscii = 0x1F021D;
constexpr unsigned kFtps = 0x1F021E;
constexpr unsigned kSftp = 0x1F021F;
constexpr unsigned kSftpPort = 0x10079;  // the SSH service port

constexpr unsigned kFtpApply = 0x801F0310;
constexpr kit::Flags kFtp{kit::Flag{kFtpApply}};

// Account columns, row i at base + i - 1; the columns lie 0x20 apart.
constexpr int kAccounts = 32;
constexpr kit::Rows kUserName{0x1F0500, kAccounts};
constexpr kit::Rows kPassword{0x1F0520, kAccounts};
constexpr kit::Rows kDirectory{0x1F0540, kAccounts};
constexpr kit::Rows kPermission{0x1F0560, kAccounts};
constexpr kit::Rows kAccountSwitch{0x1F0580, kAccounts};
constexpr kit::Rows kMark{0x202B50, kAccounts};

constexpr kit::item::Codes kIntCodes{code::kValue, code::kRaw};
// Account texts: the store family keeps 255 characters, the tool family 253.
constexpr kit::item::Codes kTextCodes{code::kText, code::kText};
constexpr int kStoreField = 256;
constexpr int kToolField = 254;

constexpr kit::EnumRow kPermissions[] = {{"Read-Only", 0}, {"Read/Write", 1}};

// --- store family ---

int server(int set, void *v, unsigned csid) { return kit::item::integer(kit::shared(), set, v, csid, kIntCodes, kFtp); }

// A set of an account column writes the row's mark first.
template <typename Shape>
int account(int set, const int *path, const kit::Rows &column, Shape shape) {
  const int i = kit::instance(path, 0);
  const auto csid = column.csid(i);
  if (!csid) return tr::kFail;
  const auto s = kit::shared();
  if (set) s.mark(kMark.at(i), i);
  return shape(s, *csid);
}

int account_text(int set, void *v, const int *path, const kit::Rows &column, bool secret = false) {
  return account(set, path, column, [&](const kit::Store &s, unsigned csid) {
    return kit::item::text(s, set, v, csid, kStoreField, kTextCodes, kFtp, secret);
  });
}
int account_int(int set, void *v, const int *path, const kit::Rows &column) {
  return account(set, path, column, [&](const kit::Store &s, unsigned csid) {
    return kit::item::integer(s, set, v, csid, kIntCodes, kFtp);
  });
}
// Only "Read/Write" gives read and write; every other text read-only.
int account_permission(int set, void *v, const int *path) {
  return account(set, path, kPermission, [&](const kit::Store &s, unsigned csid) {
    if (!set) {
      kit::val::put_text(v, kit::enum_text(kPermissions, s.get_int(csid, code::kValue, -1)));
      return tr::kOk;
    }
    s.put_int(csid, kit::enum_code(kPermissions, kit::val::text(v)).value_or(0), code::kRaw);
    kit::raise(s, kFtp);
    return tr::kOk;
  });
}

// --- tool family ---

constexpr const char *kSection = "ftp";
constexpr const char *kApplyServer = "apply\tftp_svr";
constexpr const char *kApplySftp = "apply\tsftp_svr";
constexpr const char *kApplyUser = "apply\tftp_user";

// How a value reaches the tool: a decimal number (clamped to lo .. hi),
// or "on" for exactly 1 and "off" for anything else.
struct ToolValue {
  enum Kind { kNumber, kOnOff } kind;
  int lo = INT_MIN;
  int hi = INT_MAX;
  std::string of(int v) const {
    if (kind == kOnOff) return v == 1 ? "on" : "off";
    char field[30] = {};
    std::snprintf(field, sizeof field, "%d", kit::clamp(v, lo, hi));
    return field;
  }
};
constexpr ToolValue kNumber{ToolValue::kNumber};
constexpr ToolValue kOnOff{ToolValue::kOnOff};
constexpr ToolValue kTimeoutValue{ToolValue::kNumber, 60, 7200};
constexpr ToolValue kMaxPerIpValue{ToolValue::kNumber, 1, 5};
constexpr ToolValue kMaxClientsValue{ToolValue::kNumber, 1, 32};

// Hands one value to the CLI tool, then runs the apply command.
int tool_set(int index, const char *key, std::string_view value, const char *apply) {
  core::cli_write(kSection, index, key, {value});
  kit::sh(apply);
  return tr::kOk;
}

// Gets read the item into the value, as the store family does.
int read_value(void *v, unsigned csid) {
  kit::shared().read(csid, v, 4, code::kValue);
  return tr::kOk;
}

int tool_server(int set, void *v, unsigned csid, const char *key, const ToolValue &tv, const char *apply) {
  if (!set) return read_value(v, csid);
  return tool_set(0, key, tv.of(kit::val::get_int(v)), apply);
}

int tool_account_int(int set, void *v, const int *path, const kit::Rows &column, const char *key, const ToolValue &tv) {
  const int i = kit::instance(path, 0);
  const auto csid = column.csid(i);
  if (!csid) return tr::kFail;
  if (!set) return read_value(v, *csid);
  return tool_set(i, key, tv.of(kit::val::get_int(v)), kApplyUser);
}

int tool_account_text(int set, void *v, const int *path, const kit::Rows &column, const char *key, bool secret = false) {
  const int i = kit::instance(path, 0);
  const auto csid = column.csid(i);
  if (!csid) return tr::kFail;
  if (!set) {
    char field[kToolField] = {};
    if (!secret) kit::shared().get_text(*csid, field, kToolField, code::kText);
    kit::val::put_text(v, field);
    return tr::kOk;
  }
  return tool_set(i, key, kit::cut(kit::val::text(v), kToolField), kApplyUser);
}

}  // namespace

// Store family: server settings, then accounts.
#define FTP_STORE_SETTINGS(X)                                                                \
  X(devorvo_Adm_FTP_En, kSwitch) X(devorvo_Adm_FTPPort, kPort) X(devorvo_Adm_MaxIP, kMaxPerIp) \
  X(devorvo_Adm_MaxFTPClients, kMaxClients) X(devorvo_Adm_Timeout, kTimeout)                 \
  X(devorvo_Adm_FTP_PASMEn, kPassive) X(devorvo_Adm_FTP_PortRMIN, kPortLow)                  \
  X(devorvo_Adm_FTP_PortRMAX, kPortHigh) X(devorvo_Adm_FTP_AutoReportEn, kAutoReport)        \
  X(devorvo_Adm_FTP_ASCIIEn, kAscii) X(devorvo_Adm_FTP_FTPSEn, kFtps)                        \
  X(devorvo_Adm_FTP_SFTPEn, kSftp) X(devorvo_Adm_FTP_SFTPPort, kSftpPort)
#define FTP_STORE_SETTING(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return server(set, v, csid); }
FTP_STORE_SETTINGS(FTP_STORE_SETTING)

TR_EXPORT int devorvo_Adm_FTP_UserName(int set, void *v, int *p) { return account_text(set, v, p, kUserName); }
TR_EXPORT int devorvo_Adm_FTP_Password(int set, void *v, int *p) { return account_text(set, v, p, kPassword, true); }
TR_EXPORT int devorvo_Adm_FTP_Directory(int set, void *v, int *p) { return account_text(set, v, p, kDirectory); }
TR_EXPORT int devorvo_Adm_FTP_Permission(int set, void *v, int *p) { return account_permission(set, v, p); }
TR_EXPORT int devorvo_Adm_FTP_UserAccEn(int set, void *v, int *p) { return account_int(set, v, p, kAccountSwitch); }

// Tool family: handler, item, CLI key, tool value, apply command.
#define FTP_TOOL_SETTINGS(X)                                                                              \
  X(devorvo_FTP_Port, kPort, "ftp_svr_port", kNumber, kApplyServer)                                       \
  X(devorvo_FTP_Timeout, kTimeout, "ftp_svr_timeout", kTimeoutValue, kApplyServer)                       \
  X(devorvo_FTP_MaxConnperIP, kMaxPerIp, "ftp_svr_maxconn", kMaxPerIpValue, kApplyServer)                 \
  X(devorvo_FTP_MaxFTPClients, kMaxClients, "ftp_svr_maxclient", kMaxClientsValue, kApplyServer)          \
  X(devorvo_FTP_PASVMode, kPassive, "ftp_svr_pasv_mode", kOnOff, kApplyServer)                            \
  X(devorvo_FTP_AutoReportEx, kAutoReport, "ftp_svr_auto_report", kOnOff, kApplyServer)                   \
  X(devorvo_FTP_ASCIITransferMode, kAscii, "ftp_svr_ascii_transfer", kOnOff, kApplyServer)                \
  X(devorvo_FTP_FTPS, kFtps, "ftp_svr_ftps", kOnOff, kApplyServer)                                        \
  X(devorvo_FTP_SFTP, kSftp, "sftp_svr_en", kOnOff, kApplySftp)                                           \
  X(devorvo_FTP_SFTPort, kSftpPort, "sftp_svr_port", kNumber, kApplySftp)
#define FTP_TOOL_SETTING(name, csid, key, tv, apply) \
  TR_EXPORT int name(int set, void *v, int *) { return tool_server(set, v, csid, key, tv, apply); }
FTP_TOOL_SETTINGS(FTP_TOOL_SETTING)

// The server switch runs its two fixed lines, not the CLI bridge.
TR_EXPORT int devorvo_FTP_Enable(int set, void *v, int *) {
  if (!set) return read_value(v, kSwitch);
  kit::sh(kit::val::get_int(v) == 1 ? "ftp\t0\tftp_svr_en\ton" : "ftp\t0\tftp_svr_en\toff");
  kit::sh(kApplyServer);
  return tr::kOk;
}

// The passive data ports: answered "low-high", set as the text unchanged.
TR_EXPORT int devorvo_FTP_PortRange(int set, void *v, int *) {
  if (!set) {
    const auto s = kit::shared();
    kit::val::put_textf(v, "%d-%d", s.get_int(kPortLow, code::kValue), s.get_int(kPortHigh, code::kValue));
    return tr::kOk;
  }
  return tool_set(0, "ftp_svr_pasv_portrange", kit::cut(kit::val::text(v), kToolField), kApplyServer);
}

TR_EXPORT int devorvo_FTP_UserName(int set, void *v, int *p) { return tool_account_text(set, v, p, kUserName, "user_name"); }
TR_EXPORT int devorvo_FTP_Password(int set, void *v, int *p) { return tool_account_text(set, v, p, kPassword, "user_pwd", true); }
TR_EXPORT int devorvo_FTP_Directory(int set, void *v, int *p) { return tool_account_text(set, v, p, kDirectory, "user_directory"); }
TR_EXPORT int devorvo_FTP_Permission(int set, void *v, int *p) {
  return tool_account_int(set, v, p, kPermission, "user_permission", kNumber);
}
TR_EXPORT int devorvo_FTP_aEnable(int set, void *v, int *p) { return tool_account_int(set, v, p, kAccountSwitch, "user_en", kOnOff); }
