// Fixed LAN-port VLAN settings: one integer item per switch port and
// setting, named by the port; the VLAN groups' member fan-out writes most
// of the same items.
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "extensions/lan/lan_settings.h"

namespace {

namespace code = tr::code;

// Port k of each family at base + (k - 1).
constexpr unsigned kBase_NATBridge = 0x932031;   // member NAT or bridge
constexpr unsigned kBase_DHCPServer = 0x932061;  // member LAN group index
constexpr unsigned kBase_TAG = 0x9320C1;         // member tagging
constexpr unsigned kBase_AWAN = 0x934011;
constexpr unsigned kBase_WANVID = 0x932001;

int port_item(int set, void *v, unsigned csid) {
  return kit::item::zeroed_integer(kit::shared(), set, v, csid, kit::item::kValueRaw, {{lan::kVlanApply}});
}

}  // namespace

// family, port
#define VLAN_PORT_ITEMS(X)                                                                               \
  X(NATBridge, 1) X(NATBridge, 2) X(NATBridge, 3) X(NATBridge, 4) X(NATBridge, 5) X(NATBridge, 6)        \
  X(DHCPServer, 1) X(DHCPServer, 2) X(DHCPServer, 3) X(DHCPServer, 4) X(DHCPServer, 5) X(DHCPServer, 6)  \
  X(TAG, 1) X(TAG, 2) X(TAG, 3) X(TAG, 4) X(TAG, 5)                                                      \
  X(AWAN, 1) X(AWAN, 2) X(AWAN, 3) X(AWAN, 4) X(AWAN, 5) X(AWAN, 6)                                      \
  X(WANVID, 1) X(WANVID, 2) X(WANVID, 3) X(WANVID, 4) X(WANVID, 5)

#define VLAN_PORT_HANDLER(family, k)                                  \
  TR_EXPORT int devorvo_Vlan_Port##k##family(int set, void *v, int *) { \
    return port_item(set, v, kBase_##family + (k - 1));               \
  }
VLAN_PORT_ITEMS(VLAN_PORT_HANDLER)
