// Mobile application settings of the cellular modem: SMS on/off, the SMS
// alert entries, the stored USSD profiles, the network type, band selection
// and scan approach of the SIM in use, and remote management by SMS with its
// phone list. Setters write the store directly and then raise the group's
// apply flag.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/cellular/cellular_model.h"

namespace {

namespace code = tr::code;

// Apply flags: SMS, alerts, USSD profiles and network settings; remote
// management and the phone list.
constexpr unsigned kMobileApply = 0x801e7fd0;
constexpr unsigned kRemoteApply = cell::kCellularApply;

// SMS alert entry i (1 to 512) and USSD profile p (1 to 32, module 1's rows):
// base + i - 1.
constexpr int kAlertEntries = 512;
constexpr int kUssdProfiles = 32;
constexpr kit::Rows kAlertRows{0x1e3000, kAlertEntries};
constexpr kit::Rows kUssdRows{0x1e2900, kUssdProfiles};

// Phone k (1 to 5): number, manage flag, notify flag at base + k - 1.
constexpr unsigned kPhone = 0x1e2550;
constexpr unsigned kPhoneManage = 0x1e2560;
constexpr unsigned kPhoneNotify = 0x1e2570;

constexpr int kTextField = 256;

constexpr kit::EnumRow kAlertApproaches[] = {{"Auto-forward", 0}, {"0", 0}, {"By Email", 1},
                                             {"1", 1},            {"By Syslog", 2}, {"2", 2}};
constexpr kit::EnumRow kNetworkTypes[] = {{"Auto", 0},     {"2G Only", 1},   {"2G prefer", 2},
                                          {"3G Only", 3},  {"3G prefer", 4}, {"LTE Only", 5}};
constexpr kit::EnumRow kManualAuto[] = {{"Manual", 1}, {"Auto", 0}};
// An unmapped text stores this code; a code without a text answers the empty text.
constexpr int kUnmapped = 0;

kit::Flags then(unsigned flag) { return {{flag, 1, code::kRaw}}; }

// A 4-byte integer read with code 1, written unchanged with code 0.
int as_int(int set, void *v, unsigned csid, unsigned flag) {
  auto st = kit::shared();
  if (!set) {
    st.read(csid, v, 4, code::kValue);
    return tr::kOk;
  }
  st.put_int(csid, kit::val::get_int(v), code::kRaw);
  kit::raise(st, then(flag));
  return tr::kOk;
}

int as_text(int set, void *v, unsigned csid, unsigned flag, bool secret = false) {
  return kit::item::text(kit::shared(), set, v, csid, kTextField, code::kText, then(flag), secret);
}

// An enumeration read with code 2 (unset reads as no text).
int as_enum(int set, void *v, unsigned csid, unsigned flag, kit::EnumTable table) {
  auto st = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::enum_text(table, st.get_int(csid, code::kSigned, -1), ""));
    return tr::kOk;
  }
  st.put_int(csid, kit::enum_code(table, kit::val::text(v)).value_or(kUnmapped), code::kRaw);
  kit::raise(st, then(flag));
  return tr::kOk;
}

// The item of the SIM in use: SIM A's when the first modem's current-SIM
// item is 1, SIM B's for any other value.
int for_sim(int set, void *v, unsigned sim_a, unsigned sim_b, kit::EnumTable table) {
  int sim = kit::shared().get_int(cell::kCurrentSim, code::kValue, 0);
  return as_enum(set, v, sim == cell::kSimA ? sim_a : sim_b, kMobileApply, table);
}

// The USSD response of the first modem, read-only.
constexpr unsigned kUssdResponse = 0x801e2321;
int ussd_response(int set, void *v) {
  if (set) return tr::kFail;
  return as_text(set, v, kUssdResponse, kMobileApply);
}

}  // namespace

// A handler over one item: name, item, apply flag, shape, ...
#define MA_ITEM(name, csid, flag, shape, ...) \
  TR_EXPORT int name(int set, void *v, int *) { return shape(set, v, csid, flag __VA_OPT__(, ) __VA_ARGS__); }
// A handler over row instance_path[0] of a table: name, rows, shape, ...;
// a row outside the table is refused.
#define MA_ROW(name, rows, shape, ...)                                                          \
  TR_EXPORT int name(int set, void *v, int *path) {                                             \
    auto csid = (rows).csid(path, 0);                                                           \
    return csid ? shape(set, v, *csid, kMobileApply __VA_OPT__(, ) __VA_ARGS__) : tr::kFail; \
  }

#define MA_SETTINGS(X)                                                      \
  X(devorvo_MA_SMSEnable, 0x1e24a1, kMobileApply, as_int)                   \
  X(devorvo_MA_RemoteManagSMSEn, 0x1e2540, kRemoteApply, as_int)            \
  X(devorvo_MA_DelRemoteManagSMS, 0x1e2541, kRemoteApply, as_int)           \
  X(devorvo_MA_SecurityKey, 0x1e2542, kRemoteApply, as_text, true)          \
  X(devorvo_MA_CommandSetStatusEn, 0x1e2543, kRemoteApply, as_int)          \
  X(devorvo_MA_ConnectEn, 0x1e2544, kRemoteApply, as_int)                   \
  X(devorvo_MA_DisconnectEn, 0x1e2545, kRemoteApply, as_int)                \
  X(devorvo_MA_ReconnectEn, 0x1e2546, kRemoteApply, as_int)                 \
  X(devorvo_MA_RebootEn, 0x1e2547, kRemoteApply, as_int)                    \
  X(devorvo_MA_WANLinkUpEn, 0x1e2548, kRemoteApply, as_int)                 \
  X(devorvo_MA_WANLinkDownEn, 0x1e2549, kRemoteApply, as_int)               \
  X(devorvo_MA_AccessControlEn, 0x1e254c, kRemoteApply, as_int)
MA_SETTINGS(MA_ITEM)

// Phone k: number, may manage the router, receives notices.
#define MA_PHONE(k)                                                                                 \
  MA_ITEM(devorvo_MA_Phone##k, kPhone + (k - 1), kRemoteApply, as_text)                             \
  MA_ITEM(devorvo_MA_Phone##k##Manage, kPhoneManage + (k - 1), kRemoteApply, as_int)                \
  MA_ITEM(devorvo_MA_Phone##k##Noti, kPhoneNotify + (k - 1), kRemoteApply, as_int)
MA_PHONE(1)
MA_PHONE(2)
MA_PHONE(3)
MA_PHONE(4)
MA_PHONE(5)

#define MA_ROWS(X)                                                                         \
  X(devorvo_MA_FromPhoneNumber, kAlertRows, as_text)                                       \
  X(devorvo_MA_AlertApproach, kAlertRows.field(0x1e3200), as_enum, kAlertApproaches)        \
  X(devorvo_MA_Destination, kAlertRows.field(0x1e3400), as_text)                           \
  X(devorvo_MA_AlertEnable, kAlertRows.field(0x1e3600), as_int)                            \
  X(devorvo_MA_ProfileName, kUssdRows, as_text)                                            \
  X(devorvo_MA_USSDCommand, kUssdRows.field(0x1e2b00), as_text)                            \
  X(devorvo_MA_Comments, kUssdRows.field(0x1e2d00), as_text)
MA_ROWS(MA_ROW)

// The SIM in use chooses the item: name, SIM A item, SIM B item, table.
#define MA_PER_SIM(X)                                              \
  X(devorvo_MA_NetworkType, 0x1e7070, 0x1e7080, kNetworkTypes)     \
  X(devorvo_MA_BandSelect, 0x1e7020, 0x1e7030, kManualAuto)        \
  X(devorvo_MA_ScanApproach, 0x1e7090, 0x1e70a0, kManualAuto)
#define MA_SIM_MEMBER(name, sim_a, sim_b, table) \
  TR_EXPORT int name(int set, void *v, int *) { return for_sim(set, v, sim_a, sim_b, table); }
MA_PER_SIM(MA_SIM_MEMBER)

#define MA_CONST_TEXT(X)                                      \
  X(devorvo_MA_SMSStorage, "SIM Card Only", tr::kFail)        \
  X(devorvo_MA_BandList, "2G,3G,LTE", tr::kFail)
MA_CONST_TEXT(TR_STUB_CONST_TEXT)

TR_EXPORT int devorvo_MA_USSDResponse(int set, void *v, int *) { return ussd_response(set, v); }
