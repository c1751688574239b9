// Intrusion defence and service ports: single integer settings of the
// firewall and of the SSH service, each one configuration item stored
// unchanged, a set raising the group's apply flags in order.
#include "base/item_shapes.h"
#include "base/store.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// Intrusion defence (items 0x150600 to 0x150620), the firewall switches,
// and the service ports that the Telnet settings share.
constexpr unsigned kDefenceRules = 0x80150021;
constexpr unsigned kDefenceApply = 0x80150020;
constexpr unsigned kFirewallApply = 0x80150002;
constexpr unsigned kServicesApply = 0x80150022;
constexpr kit::Flags kDefence{kit::Flag{kDefenceRules}, kit::Flag{kDefenceApply}};
constexpr kit::Flags kFirewall{kit::Flag{kFirewallApply}};
constexpr kit::Flags kServices{kit::Flag{kServicesApply}};

constexpr kit::item::Codes kCodes{code::kValue, code::kRaw};

int setting(int set, void *v, unsigned csid, const kit::Flags &then) {
  return kit::item::integer(kit::shared(), set, v, csid, kCodes, then);
}

}  // namespace

// handler, item, flags raised on a set
#define DEFENCE_SETTINGS(X)                                 \
  X(devorvo_IPS_En, 0x150600, kDefence)                     \
  X(devorvo_SYNFloodDefense_En, 0x150601, kDefence)         \
  X(devorvo_SYNFloodDefense, 0x150602, kDefence)            \
  X(devorvo_ICMPFloodDefense_En, 0x150604, kDefence)        \
  X(devorvo_ICMPFloodDefense, 0x150605, kDefence)           \
  X(devorvo_UDPFloodDefense_En, 0x150607, kDefence)         \
  X(devorvo_UDPFloodDefense, 0x150608, kDefence)            \
  X(devorvo_PortScanDetection_En, 0x15060A, kDefence)       \
  X(devorvo_PortScanDetection, 0x15060B, kDefence)          \
  X(devorvo_BlockSmurf_En, 0x15060C, kDefence)              \
  X(devorvo_BlockLandAttack_En, 0x15060E, kDefence)         \
  X(devorvo_BlockFraggleAttack_En, 0x15060F, kDefence)      \
  X(devorvo_BlockPingofDeath_En, 0x150612, kDefence)        \
  X(devorvo_BlockICMPFragment_En, 0x150613, kDefence)       \
  X(devorvo_BlockSYNFragment_En, 0x150614, kDefence)        \
  X(devorvo_BlockTraceroute_En, 0x150615, kDefence)         \
  X(devorvo_BlockTearDrop_En, 0x150616, kDefence)           \
  X(devorvo_BlockTCPFlagScan_En, 0x150617, kDefence)        \
  X(devorvo_BlockIPSpoof_En, 0x150618, kDefence)            \
  X(devorvo_ARPpoofingDefence_En, 0x150619, kDefence)       \
  X(devorvo_ARPpoofingDefence, 0x15061A, kDefence)          \
  X(devorvo_LogAlert_En, 0x150620, kDefence)                \
  X(devorvo_SPI_En, 0x150006, kFirewall)                    \
  X(devorvo_DiscardPINGfromWAN_En, 0x150005, kFirewall)     \
  X(devorvo_StealthMode_En, 0x15000E, kFirewall)            \
  X(devorvo_SSHServicePort_en, 0x10078, kServices)          \
  X(devorvo_SSHServicePort, 0x10079, kServices)

#define DEFENCE_HANDLER(name, item, flags) \
  TR_EXPORT int name(int set, void *v, int *) { return setting(set, v, item, flags); }
DEFENCE_SETTINGS(DEFENCE_HANDLER)
