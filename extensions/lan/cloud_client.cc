// Cloud client: its switch and server address, the LocaApp settings, the
// debug, cellular and remote logs, one store item each on the shared
// connection, and the sensor database that the router's daemons keep in
// /etc/Tessarine/tr069_sensordb, answered whole.
#include <cstring>
#include <string>

#include "base/fs.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

constexpr unsigned kClientApply = 0x80BA0001;
constexpr unsigned kRemoteLogApply = 0x80BA0002;
constexpr kit::Flags kClient{kit::Flag{kClientApply}};
constexpr kit::Flags kRemoteLog{kit::Flag{kRemoteLogApply}};

constexpr kit::item::Codes kCodes{code::kValue, code::kRaw};

constexpr const char *kSensorDb = "/etc/Tessarine/tr069_sensordb";

int integer(int set, void *v, unsigned csid, const kit::Flags &then) {
  return kit::item::integer(kit::shared(), set, v, csid, kCodes, then);
}

}  // namespace

// handler, item, flag raised on a set
#define CLOUD_SETTINGS(X)                                    \
  X(devorvo_Nmb_NimbrelEn, 0xBA0001, kClient)                \
  X(devorvo_Nmb_LocaAppEn, 0xBA0011, kClient)                \
  X(devorvo_Nmb_LocaAppInterval, 0xBA0012, kClient)          \
  X(devorvo_Nmb_LocaAppExDates, 0xBA0013, kClient)           \
  X(devorvo_Nmb_LocaAppAction, 0xBA0014, kClient)            \
  X(devorvo_Nmb_LocaAppDelLocal, 0xBA0015, kClient)          \
  X(devorvo_Nmb_DebugLogEn, 0xBA0021, kClient)               \
  X(devorvo_Nmb_DebugLogInterval, 0xBA0022, kClient)         \
  X(devorvo_Nmb_CelluarLogEnable, 0xBA0031, kClient)         \
  X(devorvo_Nmb_CelluarLogInterval, 0xBA0032, kClient)       \
  X(devorvo_Nmb_RemoteLogEnable, 0xBA0041, kRemoteLog)       \
  X(devorvo_Nmb_RemoteLoginterval, 0xBA0042, kRemoteLog)
#define CLOUD_SETTING(name, csid, flags) \
  TR_EXPORT int name(int set, void *v, int *) { return integer(set, v, csid, flags); }
CLOUD_SETTINGS(CLOUD_SETTING)

// The cloud server's address: dotted text, missing parts 0.
TR_EXPORT int devorvo_Nmb_NimbrelIP(int set, void *v, int *) {
  return kit::item::ipv4(kit::shared(), set, v, 0xBA0002, kCodes, kClient);
}

// The file's bytes up to its first NUL, then NULs up to its length, the
// whole cut to the answer limit; a missing, unreadable or empty file
// answers the empty text. A set changes nothing.
TR_EXPORT int devorvo_Nmb_Sensordb(int set, void *v, int *) {
  if (set) return tr::kOk;
  const std::string db = kit::read_file(kSensorDb, tr::kTextLimit - 1).value_or("");
  const std::size_t text = strnlen(db.data(), db.size());
  char *out = static_cast<char *>(v);
  std::memcpy(out, db.data(), text);
  std::memset(out + text, 0, db.size() - text + 1);
  return tr::kOk;
}
