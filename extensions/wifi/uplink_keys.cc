// WEP settings of the station-mode uplink: the "Open"/"Shared" choice and
// the four WEP keys with their types, per stored uplink profile of each
// module (devorvo_PMOne_, devorvo_PMTwo_; profile from the path) and on the
// uplink client of the WAN's uplink module (devorvo_WanWifi_; WAN from the
// path), with the client's security key. Keys are never answered.
#include <cstring>

#include "base/store.h"
#include "base/value.h"
#include "extensions/wifi/uplink.h"

namespace {

using namespace wifi;
namespace code = tr::code;

constexpr std::size_t kCodeField = 36;
constexpr std::size_t kKeyField = 256;

// A two-way code: exactly the text on stores 1, every other text 0; a get
// answers on for 1 and off for any other code.
struct Code {
  const char *on;
  const char *off;
  int of(const void *v) const {
    char field[kCodeField];
    kit::copy_field(field, sizeof field, kit::val::text(v));
    return std::strcmp(field, on) == 0 ? 1 : 0;
  }
  const char *text(int c) const { return c == 1 ? on : off; }
};
constexpr Code kOpenShared{"Open", "Shared"};
constexpr Code kKeyType{"ASCII", "HEX"};

// Profile code: mark, code, then the profile and apply flags.
int profile_code(const Uplink &u, int set, void *v, int *path, unsigned low, const Code &c) {
  const auto i = profile_number(path);
  if (!i) return tr::kFail;
  const kit::Store st = kit::shared();
  const unsigned csid = u.profile(low).at(*i);
  if (!set) {
    kit::val::put_text(v, c.text(st.get_int(csid, code::kValue)));
    return tr::kOk;
  }
  const int stored = c.of(v);
  mark_profile(st, u, *i);
  st.put_int(csid, stored, code::kRaw);
  raise_profile(st, u);
  return tr::kOk;
}

// Profile key: the key, then the mark and the flags.
int profile_key(const Uplink &u, int set, void *v, int *path, unsigned low) {
  const auto i = profile_number(path);
  if (!i) return tr::kFail;
  if (!set) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  const kit::Store st = kit::shared();
  char field[kKeyField];
  kit::copy_field(field, sizeof field, kit::val::text(v));
  st.put_text(u.profile(low).at(*i), field, code::kText);
  mark_profile(st, u, *i);
  raise_profile(st, u);
  return tr::kOk;
}

// Client code on the module the rule picks; with neither module a set
// stores nothing and a get answers as for code 0.
int client_code(int set, void *v, int *path, unsigned low, const Code &c, Rule rule) {
  const auto n = wan_number(path);
  if (!n) return tr::kFail;
  const kit::Store st = kit::shared();
  const Choice ch = choose(st, *n, rule);
  if (!set) {
    kit::val::put_text(v, c.text(ch.up ? st.get_int(ch.up->client(low), code::kValue) : 0));
    return tr::kOk;
  }
  if (!ch.up) return tr::kOk;
  st.put_int(ch.up->client(low), c.of(v), code::kRaw);
  st.apply(ch.up->apply());
  return tr::kOk;
}

// Client key on the module of the band-gated rule.
int client_key(int set, void *v, int *path, unsigned low) {
  const auto n = wan_number(path);
  if (!n) return tr::kFail;
  if (!set) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  const kit::Store st = kit::shared();
  const Choice ch = choose(st, *n, kBandGated);
  char field[kKeyField];
  kit::copy_field(field, sizeof field, kit::val::text(v));
  st.put_text(ch.up->client(low), field, code::kText);
  st.apply(ch.up->apply());
  return tr::kOk;
}

}  // namespace

#define PROFILE_ROW(suffix, ...) UPLINK_PAIR(devorvo_PMOne_, devorvo_PMTwo_, suffix, __VA_ARGS__)
#define CLIENT_ROW(suffix, shape, ...) \
  TR_EXPORT int devorvo_WanWifi_##suffix(int set, void *v, int *path) { return shape(set, v, path, __VA_ARGS__); }

PROFILE_ROW(DEFKEYID, profile_code, uplink::kProfileOpenShared, kOpenShared)
CLIENT_ROW(DEFKEYID, client_code, uplink::kOpenShared, kOpenShared, kTypeStrict)
CLIENT_ROW(KEY1TYPE, client_code, uplink::key_type(1), kKeyType, kBandStrict)
CLIENT_ROW(SecurityKey, client_key, uplink::kSecurityKey)

// WEP key k: its type and the key, per profile and on the client; only key
// 1's client type has a rule of its own.
#define WEP_KEY(k)                                                              \
  PROFILE_ROW(KEY##k##TYPE, profile_code, uplink::profile_key_type(k), kKeyType) \
  PROFILE_ROW(KEY##k, profile_key, uplink::profile_key(k))                      \
  CLIENT_ROW(KEY##k, client_key, uplink::key(k))
#define WEP_CLIENT_TYPE(k) CLIENT_ROW(KEY##k##TYPE, client_code, uplink::key_type(k), kKeyType, kBandGated)
WEP_KEY(1) WEP_KEY(2) WEP_KEY(3) WEP_KEY(4)
WEP_CLIENT_TYPE(2) WEP_CLIENT_TYPE(3) WEP_CLIENT_TYPE(4)
