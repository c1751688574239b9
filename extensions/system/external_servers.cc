// External servers: 64 rows of server settings. Most fields are stored
// directly behind the row's instance mark; the LDAP, TACACS, SCEP and FTP
// fields are set through the router's CLI tool (section "extsrv"), which
// stores them itself, and are read back from the store.
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "core/cli_bridge.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// Field f of row r: 0xb10000 + f * 0x40 + r - 1.
constexpr int kRowCount = 64;
constexpr kit::Rows field(unsigned f) { return {0xb10000 + f * 0x40, kRowCount}; }
constexpr kit::Rows kMark{0x202700, kRowCount};  // + r - 1

constexpr int kTextField = 256;
constexpr std::string_view kSection = "extsrv";

constexpr kit::EnumRow kProtocols[] = {{"CHAP", 0}, {"PAP", 1}};

// Refuses a row outside the table before anything is read or written.
template <typename Shape>
int server(const int *path, unsigned f, Shape shape) {
  const int r = kit::instance(path, 0);
  const auto csid = field(f).csid(r);
  if (!csid) return tr::kFail;
  return shape(kit::shared(), r, *csid);
}

// A set writes the row's mark, then the field.
int stored_text(int set, void *v, const int *path, unsigned f, bool secret = false) {
  return server(path, f, [&](const kit::Store &s, int r, unsigned csid) {
    if (set) s.mark(kMark.at(r), r);
    return kit::item::text(s, set, v, csid, kTextField, code::kText, {}, secret);
  });
}
int stored_secret(int set, void *v, const int *path, unsigned f) { return stored_text(set, v, path, f, true); }

int stored_int(int set, void *v, const int *path, unsigned f) {
  return server(path, f, [&](const kit::Store &s, int r, unsigned csid) {
    if (set) s.mark(kMark.at(r), r);
    return kit::item::integer(s, set, v, csid, kit::item::kValueRaw, {});
  });
}

// A text outside the table keeps the code the item held (0 when unset).
int protocol(int set, void *v, const int *path, unsigned f) {
  return server(path, f, [&](const kit::Store &s, int r, unsigned csid) {
    if (!set) {
      kit::val::put_text(v, kit::enum_text(kProtocols, s.get_int(csid, code::kSigned, -1)));
      return tr::kOk;
    }
    s.mark(kMark.at(r), r);
    const auto c = kit::enum_code(kProtocols, kit::cut(kit::val::text(v), kTextField));
    s.put_int(csid, c ? *c : s.get_int(csid, code::kValue, 0));
    return tr::kOk;
  });
}

// The CLI tool stores the value itself; the set writes no item.
void tool_set(int r, std::string_view key, const void *v) {
  core::cli_write(kSection, r, key, {kit::cut(kit::val::text(v), kTextField)});
}

int tool_text(int set, void *v, const int *path, unsigned f, std::string_view key, bool secret = false) {
  return server(path, f, [&](const kit::Store &s, int r, unsigned csid) {
    if (!set) return kit::item::text(s, set, v, csid, kTextField, code::kText, {}, secret);
    tool_set(r, key, v);
    return tr::kOk;
  });
}
int tool_secret(int set, void *v, const int *path, unsigned f, std::string_view key) {
  return tool_text(set, v, path, f, key, true);
}

// An integer item exchanged as its decimal text.
int tool_number(int set, void *v, const int *path, unsigned f, std::string_view key) {
  return server(path, f, [&](const kit::Store &s, int r, unsigned csid) {
    if (!set) kit::val::put_textf(v, "%d", s.get_int(csid, code::kValue, 0));
    else tool_set(r, key, v);
    return tr::kOk;
  });
}

}  // namespace

// name, field
#define ES_TEXTS(X)                  \
  X(devorvo_ES_ServerName, 0)        \
  X(devorvo_ES_ServerIPFQDN, 1)      \
  X(devorvo_ES_EMAIL_USER, 5)        \
  X(devorvo_ES_AD_DOMAIN, 17)        \
  X(devorvo_ES_BaseDN, 18)           \
  X(devorvo_ES_NASGatewayID, 21)     \
  X(devorvo_ES_LocationName, 25)     \
  X(devorvo_ES_LoginURL, 26)
#define ES_SECRETS(X)                \
  X(devorvo_ES_EMAIL_PASS, 6)        \
  X(devorvo_ES_RAD_PRI_KEY, 7)       \
  X(devorvo_ES_RAD_SEC_KEY, 12)      \
  X(devorvo_ES_SharedSecrct, 20)
#define ES_INTEGERS(X)                   \
  X(devorvo_ES_ServerPort, 2)            \
  X(devorvo_ES_ServerType, 3)            \
  X(devorvo_ES_ServerENABLE, 4)          \
  X(devorvo_ES_RAD_PRI_ST, 10)           \
  X(devorvo_ES_RAD_PRI_IT, 11)           \
  X(devorvo_ES_RAD_SEC_ST, 15)           \
  X(devorvo_ES_RAD_SEC_IT, 16)           \
  X(devorvo_ES_LocationID, 24)           \
  X(devorvo_ES_RAD_PRI_AccountPort, 38)  \
  X(devorvo_ES_RAD_SEC_AccountPort, 44)
#define ES_PROTOCOLS(X)                  \
  X(devorvo_ES_RAD_PRI_PROTOCOL, 8)      \
  X(devorvo_ES_RAD_SEC_PROTOCOL, 13)
// name, field, CLI key
#define ES_TOOL_TEXTS(X)                                    \
  X(devorvo_ES_LPADID, 27, "ldap_id")                       \
  X(devorvo_ES_SCEPPath, 57, "scep_path")                   \
  X(devorvo_ES_SCEPApplication, 58, "scep_application")     \
  X(devorvo_ES_FTPUsername, 59, "ftp_user")
#define ES_TOOL_SECRETS(X)                                  \
  X(devorvo_ES_LPADPassword, 28, "ldap_pwd")                \
  X(devorvo_ES_TacacsKey, 51, "tacacs_key")                 \
  X(devorvo_ES_FTPPassword, 60, "ftp_password")
#define ES_TOOL_NUMBERS(X)                                  \
  X(devorvo_ES_TacacsTimeOut, 52, "tacacs_session")         \
  X(devorvo_ES_FTPProtocol, 61, "ftp_proto")                \
  X(devorvo_ES_FTPEncryption, 62, "ftp_encrypt")            \
  X(devorvo_ES_FTPTransfermode, 63, "ftp_transfermode")

#define ES_FIELD(shape, name, f) \
  TR_EXPORT int name(int set, void *v, int *p) { return shape(set, v, p, f); }
#define ES_TOOL(shape, name, f, key) \
  TR_EXPORT int name(int set, void *v, int *p) { return shape(set, v, p, f, key); }
#define ES_TEXT(name, f) ES_FIELD(stored_text, name, f)
#define ES_SECRET(name, f) ES_FIELD(stored_secret, name, f)
#define ES_INTEGER(name, f) ES_FIELD(stored_int, name, f)
#define ES_PROTOCOL(name, f) ES_FIELD(protocol, name, f)
#define ES_TOOL_TEXT(name, f, key) ES_TOOL(tool_text, name, f, key)
#define ES_TOOL_SECRET(name, f, key) ES_TOOL(tool_secret, name, f, key)
#define ES_TOOL_NUMBER(name, f, key) ES_TOOL(tool_number, name, f, key)
ES_TEXTS(ES_TEXT)
ES_SECRETS(ES_SECRET)
ES_INTEGERS(ES_INTEGER)
ES_PROTOCOLS(ES_PROTOCOL)
ES_TOOL_TEXTS(ES_TOOL_TEXT)
ES_TOOL_SECRETS(ES_TOOL_SECRET)
ES_TOOL_NUMBERS(ES_TOOL_NUMBER)
