// WDS remote access points of the two WiFi modules: four MAC address slots
// per module (items 0x5800 to 0x5803 of the module group), reached by the
// devorvo_24_ and devorvo_MOne_ sets on module one and devorvo_5_ on module
// two; the slots belong to the module, not to a VAP.
#include "base/store.h"
#include "base/value.h"
#include "extensions/wifi/wifi_module.h"

namespace {

using namespace wifi;
namespace code = tr::code;

constexpr unsigned kRemoteAp = 0x5800;  // slot s at + s - 1
constexpr int kMacParts = 6;

// A set takes exactly six groups of hex digits; a text with fewer is
// refused with -2 and nothing is written.
int remote_ap(const Module &m, int set, void *v, int slot) {
  const kit::Store st = kit::shared();
  const unsigned csid = m.item(kRemoteAp + static_cast<unsigned>(slot - 1));
  if (!set) {
    kit::val::put_text(v, kit::format_mac(st.get_mac(csid, code::kValue)));
    return tr::kOk;
  }
  kit::Mac mac;
  if (kit::parse_mac(kit::val::text(v), mac) < kMacParts) return tr::kBadValue;
  st.put_mac(csid, mac, code::kMac);
  st.apply(m.apply, code::kRaw);
  return tr::kOk;
}

}  // namespace

#define REMOTE_AP(slot) WIFI_ROW(ALL, RemoteAPMAC##slot, remote_ap, slot)
REMOTE_AP(1) REMOTE_AP(2) REMOTE_AP(3) REMOTE_AP(4)
