// Management services: the WAN of the TR-069 agent and its data model, the
// SNMP agent with its community, SNMPv3 user and trap server tables,
// Telnet command-line access and the UPnP switch, all configuration items
// on the shared connection.
#include <optional>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/wan/wan_model.h"

namespace {

namespace code = tr::code;

// The two TR-069 setters report a change with this code, and raise no flag.
constexpr int kChanged = 104;

// TR-069 service: the physical type of the management WAN (not its number)
// and the data model the agent offers at its next start.
constexpr unsigned kMgmtWanType = 0x300028;
constexpr unsigned kDataModel = 0x300062;

constexpr std::size_t kWanField = 256;
constexpr kit::EnumRow kWanNames[] = {{"WAN-1", 1}, {"WAN-2", 2}, {"WAN-3", 3}, {"WAN-4", 4}};
constexpr int kDefaultWan = 1;

constexpr kit::EnumRow kDataModels[] = {{"Standard", 0}, {"Brisvale Data Model", 1}};
constexpr int kStandardTree = 0;
constexpr int kVendorTree = 1;
constexpr std::size_t kDataModelField = 50;

// SNMP: scalars in group 0x16, three row tables whose rows share one mark
// range, 0x202860 + (i - 1); the marks of another list begin at 0x2028E0.
constexpr unsigned kSnmpApply = 0x80160001;
constexpr kit::Flags kSnmp{kit::Flag{kSnmpApply}};
constexpr kit::Rows kSnmpMarks{0x202860, 128};
constexpr int kSnmpText = 256;
constexpr kit::item::Codes kIntCodes{code::kValue, code::kRaw};
constexpr kit::item::Codes kTextCodes{code::kText};
// Community access: any text other than "Read Only" gives read and write.
constexpr int kReadOnly = 1, kReadWrite = 2;
constexpr kit::EnumRow kAccessNames[] = {{"Read Only", kReadOnly}, {"Read Write", kReadWrite}};
constexpr std::size_t kAccessField = 200;
constexpr kit::item::Choice kAccess{kAccessNames, kAccessField, kReadWrite};
constexpr kit::item::Codes kAccessCodes{code::kSigned, code::kRaw};

// Telnet and UPnP; the Telnet items come in pairs that a set writes alike.
constexpr unsigned kTelnetLanShadow = 0x1007B;
constexpr unsigned kTelnetLan = 0x15001D;
constexpr unsigned kTelnetWanShadow = 0x1007A;
constexpr unsigned kTelnetWan = 0x150016;
constexpr unsigned kTelnetService = 0x150015;
constexpr unsigned kTelnetPort = 0x150017;
constexpr unsigned kUpnp = 0x15000B;
constexpr unsigned kServicesApply = 0x80150022;
constexpr kit::Flags kServices{kit::Flag{kServicesApply}};
constexpr kit::Flags kNoFlag{};

// --- TR-069 service ---

// WAN-n of the WAN whose physical type the agent works over: the first of
// WANs 1 to totalwan (at most the WANs the model has) whose type matches,
// else totalwan + 1; WAN-1 when there are no WANs.
int management_wan(void *v) {
  const auto s = kit::shared();
  int type = s.get_int(kMgmtWanType, code::kValue);
  int last = totalwan < wan::kWanRows.count ? totalwan : wan::kWanRows.count;
  long long found = totalwan > 0 ? static_cast<long long>(totalwan) + 1 : 1;
  for (int n = 1; n <= last; ++n) {
    if (wan::physical_type(s, n) == type) {
      found = n;
      break;
    }
  }
  kit::val::put_textf(v, "WAN-%lld", found);
  return tr::kOk;
}

int set_management_wan(const void *v) {
  const auto s = kit::shared();
  int n = kit::enum_code(kWanNames, kit::cut(kit::val::text(v), kWanField)).value_or(kDefaultWan);
  int type = wan::physical_type(s, n);
  if (type == s.get_int(kMgmtWanType, code::kValue)) return tr::kOk;
  s.put_int(kMgmtWanType, type, code::kRaw);
  return kChanged;
}

// --- SNMP rows ---

// Row i of a table column at base + (i - 1); a set writes the row's mark
// first, the shape then stores the value and raises the SNMP flag.
template <class Shape>
int snmp_row(int set, const int *path, unsigned base, Shape &&shape) {
  int i = kit::instance(path, 0);
  if (!kSnmpMarks.has(i)) return tr::kFail;
  const auto s = kit::shared();
  if (set) s.mark(kSnmpMarks.at(i), i);
  return shape(s, kSnmpMarks.field(base).at(i));
}

// --- shapes, one per kind of handler ---

int integer(int set, void *v, unsigned csid) { return kit::item::integer(kit::shared(), set, v, csid, kIntCodes, kSnmp); }
int text(int set, void *v, unsigned csid) {
  return kit::item::text(kit::shared(), set, v, csid, kSnmpText, kTextCodes, kSnmp);
}
int row_integer(int set, void *v, const int *path, unsigned base) {
  return snmp_row(set, path, base, [&](const kit::Store &s, unsigned csid) {
    return kit::item::integer(s, set, v, csid, kIntCodes, kSnmp);
  });
}
int row_text(int set, void *v, const int *path, unsigned base) {
  return snmp_row(set, path, base, [&](const kit::Store &s, unsigned csid) {
    return kit::item::text(s, set, v, csid, kSnmpText, kTextCodes, kSnmp);
  });
}
int row_secret(int set, void *v, const int *path, unsigned base) {
  return snmp_row(set, path, base, [&](const kit::Store &s, unsigned csid) {
    return kit::item::secret(s, set, v, csid, kSnmpText, kTextCodes, kSnmp);
  });
}
int row_access(int set, void *v, const int *path, unsigned base) {
  return snmp_row(set, path, base, [&](const kit::Store &s, unsigned csid) {
    return kit::item::choice(s, set, v, csid, kAccess, kAccessCodes, kSnmp);
  });
}

// A Telnet switch kept in two items: a set writes the shadow item first,
// then the item a get reads.
int mirrored(int set, void *v, unsigned shadow, unsigned item) {
  const auto s = kit::shared();
  if (!set) {
    s.read(item, v, 4, code::kValue);
    return tr::kOk;
  }
  s.put_int(shadow, kit::val::get_int(v), code::kRaw);
  s.put_int(item, kit::val::get_int(v), code::kRaw);
  kit::raise(s, kServices);
  return tr::kOk;
}

// An inverted switch, with or without a shadow item: an enable of 1 stores
// 0, any other value 1; a get answers 1 for a stored 0, 0 for a stored 1
// and -1 for anything else, an unset item included.
int inverted(int set, void *v, std::optional<unsigned> shadow, unsigned item) {
  const auto s = kit::shared();
  if (!set) {
    int stored = s.get_int(item, code::kSigned, -1);
    kit::val::put_int(v, stored == 0 ? 1 : stored == 1 ? 0 : -1);
    return tr::kOk;
  }
  int off = kit::val::get_int(v) == 1 ? 0 : 1;
  if (shadow) s.put_int(*shadow, off, code::kRaw);
  s.put_int(item, off, code::kRaw);
  kit::raise(s, kServices);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_tr069_Interface(int set, void *v, int *) {
  return set ? set_management_wan(v) : management_wan(v);
}
TR_EXPORT int devorvo_tr069_read_Interface(int set, void *v, int *) { return set ? tr::kOk : management_wan(v); }

// "Standard" chooses the standard tree, any other text the vendor tree; an
// unchanged choice writes nothing.
TR_EXPORT int devorvo_tr069_datamodel(int set, void *v, int *) {
  const auto s = kit::shared();
  int stored = s.get_int(kDataModel, code::kSigned, -1);
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kDataModels, stored));
    return tr::kOk;
  }
  int tree = kit::cut(kit::val::text(v), kDataModelField) == "Standard" ? kStandardTree : kVendorTree;
  if (tree == stored) return tr::kOk;
  s.put_int(kDataModel, tree, code::kRaw);
  return kChanged;
}

// handler, shape, item
#define SNMP_SETTINGS(X)                                \
  X(devorvo_SNMP_SNMPEnableLAN, integer, 0x160001)      \
  X(devorvo_SNMP_SNMPEnableWAN, integer, 0x160002)      \
  X(devorvo_SNMP_RemoteAceessIP, text, 0x16000D)        \
  X(devorvo_SNMP_Supportedv1, integer, 0x160010)        \
  X(devorvo_SNMP_Supportedv2c, integer, 0x160011)       \
  X(devorvo_SNMP_Supportedv3, integer, 0x160012)        \
  X(devorvo_SNMP_SNMPPort, integer, 0x1600A0)           \
  X(devorvo_SNMP_EnterpriseOID, text, 0x1600AD)         \
  X(devorvo_SNMP_EnterpriseName, text, 0x1600AE)        \
  X(devorvo_SNMP_EnterpriseNum, text, 0x1600AF)

// handler, shape, row 1's item
#define SNMP_ROWS(X)                                            \
  X(devorvo_SNMP_CommunityEnable, row_integer, 0x163200)        \
  X(devorvo_SNMP_Community, row_secret, 0x163300)               \
  X(devorvo_SNMP_Communityaccess, row_access, 0x163400)         \
  X(devorvo_SNMP_UserPRConfigEnable, row_integer, 0x164000)     \
  X(devorvo_SNMP_UserName, row_text, 0x164100)                  \
  X(devorvo_SNMP_Password, row_secret, 0x164200)                \
  X(devorvo_SNMP_Authentication, row_integer, 0x164300)         \
  X(devorvo_SNMP_PrivacyMode, row_integer, 0x164400)            \
  X(devorvo_SNMP_Encryption, row_integer, 0x164500)             \
  X(devorvo_SNMP_PrivacyKey, row_secret, 0x164600)              \
  X(devorvo_SNMP_Authority, row_integer, 0x164700)              \
  X(devorvo_SNMP_OIDFilterPrefix, row_text, 0x164800)           \
  X(devorvo_SNMP_TrapEnable, row_integer, 0x165000)             \
  X(devorvo_SNMP_ServerIP, row_text, 0x165100)                  \
  X(devorvo_SNMP_ServerPort, row_integer, 0x165200)             \
  X(devorvo_SNMP_SNMPVersion, row_integer, 0x165400)            \
  X(devorvo_SNMP_CommunityName, row_secret, 0x166A00)

#define SNMP_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *) { return shape(set, v, item); }
#define SNMP_ROW_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *path) { return shape(set, v, path, item); }
SNMP_SETTINGS(SNMP_HANDLER)
SNMP_ROWS(SNMP_ROW_HANDLER)

TR_EXPORT int devorvo_TelnetCLI_LANEnable(int set, void *v, int *) {
  return inverted(set, v, kTelnetLanShadow, kTelnetLan);
}
TR_EXPORT int devorvo_TelnetCLI_WANEnable(int set, void *v, int *) {
  return mirrored(set, v, kTelnetWanShadow, kTelnetWan);
}
TR_EXPORT int devorvo_TelnetServicePort_en(int set, void *v, int *) {
  return inverted(set, v, std::nullopt, kTelnetService);
}
TR_EXPORT int devorvo_TelnetServicePort(int set, void *v, int *) {
  return kit::item::integer(kit::shared(), set, v, kTelnetPort, kIntCodes, kServices);
}
// Stored without an apply flag.
TR_EXPORT int devorvo_UPnPEnable(int set, void *v, int *) {
  return kit::item::integer(kit::shared(), set, v, kUpnp, kIntCodes, kNoFlag);
}
