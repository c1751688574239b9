// The LAN settings table: one row of address and DHCP server settings per
// LAN instance (1 the main LAN, n >= 2 the VLAN group "VLAN-<n-1>"), with the
// per-instance items, the apply flags and the flag tails of its setters. The
// address view, the VLAN view, the DHCP view and the tag-based VLAN table
// are rows over it.
#pragma once
#include <cstddef>
#include <optional>

#include "base/rows.h"
#include "base/store.h"
#include "tr069/tr069.h"

namespace lan {

// Apply flags, each raised with the integer 1.
inline constexpr unsigned kLanApply = 0x8001000A;
inline constexpr unsigned kDhcpApply = 0x80030002;
inline constexpr unsigned kVlanApply = 0x80930070;
inline constexpr unsigned kPerVlanApply = 0x80930020;  // + n - 2

inline constexpr int kMainLan = 1;
// The VLAN blocks hold 16 items: VLAN groups 1 to 16, instances 2 to 17.
inline constexpr int kLastInstance = 17;
// The group name block holds instances 1 to 16.
inline constexpr int kLastGroup = 16;

// A column: the main LAN's item and the VLAN block; main_flag is what the
// address view raises for the main LAN.
struct Column {
  unsigned main;
  unsigned vlan;  // + n - 2
  unsigned main_flag;
  unsigned item(int n) const { return n == kMainLan ? main : vlan + static_cast<unsigned>(n - 2); }
};

inline constexpr Column kServerSwitch{0x30001, 0x930010, kDhcpApply};
inline constexpr Column kLeaseTime{0x30002, 0x930020, kDhcpApply};
inline constexpr Column kPoolFirst{0x30003, 0x930030, kDhcpApply};
inline constexpr Column kPoolLast{0x30004, 0x930040, kDhcpApply};
inline constexpr Column kDomainName{0x30005, 0x930050, kDhcpApply};
inline constexpr Column kPrimaryDns{0x30006, 0x930060, kDhcpApply};
inline constexpr Column kSecondaryDns{0x30007, 0x930070, kDhcpApply};
inline constexpr Column kPrimaryWins{0x30008, 0x930080, kDhcpApply};
inline constexpr Column kSecondaryWins{0x30009, 0x930090, kDhcpApply};
inline constexpr Column kGateway{0x3000A, 0x9300A0, kDhcpApply};
inline constexpr Column kLanIp{0x10004, 0x9300D0, kLanApply};
inline constexpr Column kSubnetMask{0x10005, 0x930120, kLanApply};
inline constexpr Column kServerName{0x3000F, 0x930130, kDhcpApply};

// Per-instance items from instance 1 (+ n - 1). The DHCP mode holds seven
// instances: the items after it are the remote administration hosts' IP types.
inline constexpr kit::Rows kDhcpMode{0x2010F3, 7};
inline constexpr kit::Rows kRelaySwitch{0x36100, kLastGroup};
inline constexpr kit::Rows kGroupName{0x934200, kLastGroup};
inline constexpr kit::Rows kGroupEnable{0x934290, kLastGroup};

// DHCP modes.
enum DhcpMode { kRelay = 0, kServer = 1, kDisabled = 2 };

// The instances a view reaches: 1 to last are rows; below 1 either reaches
// no item (a set stores nothing and returns 0, a get answers as for an
// absent item) or is refused like any other instance outside the table.
enum class Reach { kRow, kNoItem, kRefused };
struct Instances {
  int last;
  bool no_item_below_one = false;
  Reach reach(int n) const {
    if (n >= 1 && n <= last) return Reach::kRow;
    return n < 1 && no_item_below_one ? Reach::kNoItem : Reach::kRefused;
  }
};

// Steps of a setter around its item, written in this order.
enum Step : unsigned {
  kNameFirst = 1u << 0,     // the group name before the item (n >= 2), not after it
  kName = 1u << 1,          // the group name after the item (n >= 2)
  kServerOn = 1u << 2,      // the server switch 1
  kLanFlag = 1u << 3,       // the LAN apply flag
  kInstanceFlag = 1u << 4,  // for the main LAN the DHCP flag (or the column's), else the per-VLAN flag
  kVlanFlag = 1u << 5,      // the VLAN apply flag
};
inline constexpr unsigned kVlanTail = kName | kLanFlag | kInstanceFlag | kVlanFlag;
inline constexpr unsigned kMappingTail = kName | kInstanceFlag | kVlanFlag;
inline constexpr unsigned kDhcpTail = kLanFlag | kInstanceFlag;
inline constexpr unsigned kShortTail = kInstanceFlag;

// A parameter view of the table: its instances, its steps, and whether the
// main LAN's instance flag is the column's own.
struct View {
  Instances instances;
  unsigned steps;
  bool column_flag = false;
};

// How a value travels: the answer and the stored form, with the work field
// (its NUL counted; 0: the caller's whole text) and the value type codes.
struct Form {
  enum Kind { kDotted, kStrict, kInt, kLease, kText, kMac } kind;
  std::size_t field = 0;
  int write_code = tr::code::kRaw;
};

// "VLAN-%d" with n - 1 into the group name, for n of 2 or more.
void put_group_name(const kit::Store &s, int n);
// The steps after the item, for instance n; main_flag is the main LAN's instance flag.
void tail(const kit::Store &s, int n, unsigned steps, unsigned main_flag = kDhcpApply);
// A get or set of one value at csid.
void value(const kit::Store &s, unsigned csid, int set, void *v, const Form &f);
// A column in a view: the instance rule, the value, then the steps.
int cell(int set, void *v, const int *path, const View &view, const Column &c, const Form &f);

// Static address mappings of the VLAN view's instances: the main LAN's entry
// m at main + (m - 1); entry m of VLAN instance n (2 to 16) at
// vlan + 64 * (m - 1) + (n - 2), in blocks of 0x300 items. nullopt for an
// instance or entry outside them.
struct MappingColumn {
  unsigned main;
  unsigned vlan;
};
inline constexpr int kMainMappings = 512;
inline constexpr int kVlanMappings = 12;
inline constexpr unsigned kVlanMappingStride = 64;
std::optional<unsigned> mapping_item(const MappingColumn &c, int n, int m);

}  // namespace lan
