// Storage server: the file-sharing server's identity, switches, limits and
// account, its download settings, and the e-mail alert switches of the
// storage features, one store item each on the shared connection. Five
// handlers reach the FTP server's items but raise the storage flag.
#include "base/item_shapes.h"
#include "base/store.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// Apply flags: the storage server, the system settings it shares, the
// e-mail settings and their alerts, the download and reserved-space flags.
constexpr unsigned kStorageApply = 0x801F0300;
constexpr unsigned kSystemApply = 0x80150002;
constexpr unsigned kEmailApply = 0x80080002;
constexpr unsigned kAlertApply = 0x80080004;
constexpr unsigned kDownloadTypeApply = 0x801F0252;
constexpr unsigned kDownloadJobApply = 0x801F0253;
constexpr unsigned kReservedSpaceApply = 0x801F0328;

constexpr kit::Flags kStorage{kit::Flag{kStorageApply}};
constexpr kit::Flags kServer{kit::Flag{kSystemApply}, kit::Flag{kStorageApply}};
constexpr kit::Flags kAlert{kit::Flag{kEmailApply}, kit::Flag{kAlertApply}};
constexpr kit::Flags kDownloadType{kit::Flag{kDownloadTypeApply}};
constexpr kit::Flags kDownloadJob{kit::Flag{kDownloadJobApply}};
constexpr kit::Flags kReservedSpace{kit::Flag{kReservedSpaceApply}};

// Every item is read with code 1 and written with code 0; texts in a
// 256-byte field.
constexpr kit::item::Codes kCodes{code::kValue, code::kRaw};
constexpr int kTextField = 256;

int integer(int set, void *v, unsigned csid, const kit::Flags &then) {
  return kit::item::integer(kit::shared(), set, v, csid, kCodes, then);
}
int text(int set, void *v, unsigned csid, const kit::Flags &then) {
  return kit::item::text(kit::shared(), set, v, csid, kTextField, kCodes, then);
}
int secret(int set, void *v, unsigned csid, const kit::Flags &then) {
  return kit::item::secret(kit::shared(), set, v, csid, kTextField, kCodes, then);
}

}  // namespace

// handler, shape, item, flags raised on a set
#define STORAGE_SETTINGS(X)                                          \
  X(devorvo_SAMBA_ComputerName, text, 0x1F0200, kStorage)            \
  X(devorvo_SAMBA_WorkGroup, text, 0x1F0201, kStorage)               \
  X(devorvo_SAMBA_ServerComment, text, 0x1F0202, kStorage)           \
  X(devorvo_SAMBA_FTP_en, integer, 0x1F0210, kStorage)               \
  X(devorvo_SAMBA_FTPPort, integer, 0x1F0211, kStorage)              \
  X(devorvo_SAMBA_MaxConnections, integer, 0x1F0212, kStorage)       \
  X(devorvo_SAMBA_MaxFTPClients, integer, 0x1F0213, kStorage)        \
  X(devorvo_SAMBA_UTF8, integer, 0x1F0214, kStorage)                 \
  X(devorvo_SAMBA_Codepage, integer, 0x1F0215, kStorage)             \
  X(devorvo_SAMBA_SecurityLevel, integer, 0x1F0300, kStorage)        \
  X(devorvo_SAMBA_UserName, text, 0x1F0310, kStorage)                \
  X(devorvo_SAMBA_Password, secret, 0x1F0330, kStorage)              \
  X(devorvo_SAMBA_ACEnable, integer, 0x1F0210, kStorage)             \
  X(devorvo_SAMBA_ServerEnable, integer, 0x150096, kServer)          \
  X(devorvo_SAMBA_ServerName, text, 0x150102, kServer)               \
  X(devorvo_SAMBA_DownJob_En, integer, 0x1F0230, kDownloadJob)       \
  X(devorvo_SAMBA_DownloadType, integer, 0x801F0250, kDownloadType)  \
  X(devorvo_SAMBA_EmailAlert_En, integer, 0x8001F, kAlert)           \
  X(devorvo_Email_HDFinishAlert_En, integer, 0x80020, kAlert)        \
  X(devorvo_Email_FTPFinishAlert_En, integer, 0x80021, kAlert)       \
  X(devorvo_Email_DSLowerBAlert_En, integer, 0x80025, kAlert)        \
  X(devorvo_Email_ReservedSpace, integer, 0x1F0350, kReservedSpace)

#define STORAGE_HANDLER(name, shape, item, flags) \
  TR_EXPORT int name(int set, void *v, int *) { return shape(set, v, item, flags); }
STORAGE_SETTINGS(STORAGE_HANDLER)
