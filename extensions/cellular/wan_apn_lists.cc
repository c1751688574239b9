// The APN profile lists of a cellular WAN's two SIMs, kept for the modem
// daemon: profile p of a list holds its fields in rows 10 items apart in
// the cellular group 0x1e, SIM A's per module (the module index picks one of
// the row's first two items), SIM B's in module 1's rows; a set marks the
// profile's row in group 0x20 first.
#include "base/rows.h"
#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/cellular/cellular_wan.h"

namespace {

using cell::Kind;
using cell::Sim;

// Profile p (instance_path[1]) of a field: base + (p - 1) * 10 (+ m for
// SIM A). A list's 0x100-item span holds 25 rows.
constexpr int kProfiles = 25;
constexpr unsigned kRowStride = 10;
// SIM B's field bases are SIM A's + 0x100.
constexpr unsigned kSimBOffset = 0x100;
// Instance marks: p at base + p - 1.
constexpr kit::Rows kMarksA{0x202780, kProfiles};
constexpr kit::Rows kMarksB{0x2027a0, kProfiles};

int profile_field(int set, void *v, int *path, unsigned base_a, Kind kind, Sim sim) {
  int p = kit::instance(path, 1);
  kit::Rows rows{sim == Sim::kA ? base_a : base_a + kSimBOffset, kProfiles, kRowStride};
  if (!rows.has(p)) return tr::kFail;
  auto st = kit::shared();
  auto w = cell::cell_wan(st, path, set);
  if (!w) return tr::kFail;
  unsigned csid = sim == Sim::kA ? w->item(rows.at(p)) : rows.at(p);
  if (set) st.mark((sim == Sim::kA ? kMarksA : kMarksB).at(p), p);
  return cell::wan_value(st, set, v, csid, kind, {{w->flag}});
}

}  // namespace

// Field, SIM A base, kind.
#define APN_LIST_FIELDS(X)           \
  X(ProfileEn, 0x1e6000, kInt)       \
  X(APN, 0x1e6200, kText)            \
  X(DialNumber, 0x1e6400, kText)     \
  X(Account, 0x1e6600, kText)        \
  X(Password, 0x1e6800, kSecret)     \
  X(ProfileName, 0x1e6c00, kText)    \
  X(MCC, 0x1e7200, kText)            \
  X(MNC, 0x1e7400, kText)            \
  X(Priority, 0x1e7600, kInt)
#define APN_LIST_PAIR(field, base, kind)                                    \
  TR_EXPORT int devorvo_WANIP_sap##field(int set, void *v, int *path) {    \
    return profile_field(set, v, path, base, Kind::kind, Sim::kA);          \
  }                                                                         \
  TR_EXPORT int devorvo_WANIP_sbp##field(int set, void *v, int *path) {    \
    return profile_field(set, v, path, base, Kind::kind, Sim::kB);          \
  }
APN_LIST_FIELDS(APN_LIST_PAIR)
