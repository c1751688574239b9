// Captive portal: its switch, WAN interface, LAN subnet, login portal,
// walled garden and external UAM server, one item each of the captive-portal
// group on the shared connection. Every set raises the portal's flag and
// answers 1; every get answers 0.
#include <cstddef>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

constexpr unsigned kSwitch = 0xB00002;
constexpr unsigned kWalledGardenHosts = 0xB00006;
constexpr unsigned kWanInterface = 0xB0000C;
constexpr unsigned kWebPortal = 0xB0000D;
constexpr unsigned kLanSubnet = 0xB0000E;
constexpr unsigned kWalledGardenDomains = 0xB00030;
constexpr unsigned kExternalList = 0xB105C0;
constexpr unsigned kUamServer = 0xB11000;
constexpr unsigned kSelectedServer = 0xB11001;

constexpr unsigned kPortalApply = 0x80B00001;
constexpr kit::Flags kPortal{kit::Flag{kPortalApply}};
constexpr int kSetDone = 1;

constexpr kit::item::Codes kIntCodes{code::kValue, code::kRaw};
constexpr kit::item::Codes kTextCodes{code::kText, code::kText};
constexpr int kTextField = 256;

// A text outside a table stores code 0: the first WAN, the internal portal.
constexpr kit::EnumRow kWanInterfaces[] = {{"WAN-1", 0}, {"WAN-2", 1}, {"WAN-3", 2}, {"WAN-4", 3}};
constexpr kit::EnumRow kPortals[] = {{"Internal", 0}, {"External", 1}};
constexpr std::size_t kWanField = 20;
constexpr std::size_t kPortalField = 256;

int integer(int set, void *v, unsigned csid) {
  kit::item::integer(kit::shared(), set, v, csid, kIntCodes, kPortal);
  return set ? kSetDone : tr::kOk;
}
int text(int set, void *v, unsigned csid) {
  kit::item::text(kit::shared(), set, v, csid, kTextField, kTextCodes, kPortal);
  return set ? kSetDone : tr::kOk;
}

// Codes are read as signed: an unset item, like any code outside the
// table, answers the empty text.
int choice(int set, void *v, unsigned csid, kit::EnumTable table, std::size_t field) {
  kit::item::choice(kit::shared(), set, v, csid, {table, field, 0}, {code::kSigned, code::kRaw}, kPortal);
  return set ? kSetDone : tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_CaptivePortal_en(int set, void *v, int *) { return integer(set, v, kSwitch); }
TR_EXPORT int devorvo_CP_WANInterface(int set, void *v, int *) { return choice(set, v, kWanInterface, kWanInterfaces, kWanField); }
TR_EXPORT int devorvo_CP_WebPortal(int set, void *v, int *) { return choice(set, v, kWebPortal, kPortals, kPortalField); }
TR_EXPORT int devorvo_CP_LANSubnet(int set, void *v, int *) { return text(set, v, kLanSubnet); }
TR_EXPORT int devorvo_CP_WallGardenHosts(int set, void *v, int *) { return text(set, v, kWalledGardenHosts); }
TR_EXPORT int devorvo_CP_WallGardendomains(int set, void *v, int *) { return text(set, v, kWalledGardenDomains); }
TR_EXPORT int devorvo_CP_ExternalList(int set, void *v, int *) { return integer(set, v, kExternalList); }
TR_EXPORT int devorvo_CP_UAMServerEn(int set, void *v, int *) { return integer(set, v, kUamServer); }
TR_EXPORT int devorvo_CP_SelExternalSerList(int set, void *v, int *) { return integer(set, v, kSelectedServer); }
