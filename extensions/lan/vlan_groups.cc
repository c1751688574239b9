// VLAN groups: the VLAN mode, the tag-based VLAN table and the port-based
// groups, whose setters copy each changed attribute into the per-port and
// per-VAP items of the group's members.
#include <cstdio>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/value.h"
#include "extensions/lan/lan_settings.h"
#include "extensions/wan/wan_items.h"

namespace {

namespace code = tr::code;

constexpr unsigned kVlanMode = 0x932A00;  // 1 tag-based, 0 port-based
constexpr int kTagBased = 1;

// Tag-based table, LAN instance n at base + (n - 1).
constexpr int kTagRows = lan::kLastInstance;
constexpr kit::Rows kTagMark{0x20267F, kTagRows};  // holds n - 1
constexpr kit::Rows kTagVlanId{0x932400, kTagRows};
constexpr kit::Rows kTagPorts{0x932500, kTagRows};
constexpr kit::Rows kTagVaps{0x932600, kTagRows};
constexpr kit::Rows kTagServer{0x932800, kTagRows};     // 0 the main LAN's server, m VLAN-m's
constexpr kit::Rows kTagServerLan{0x202741, kTagRows};  // the server number + 1
constexpr kit::Rows kTagAccess{0x932900, kTagRows};     // 0 access on
constexpr int kTagVlanIdMin = 6;
constexpr int kTagVlanIdMax = 4094;
// The DHCP servers a tag-based VLAN can choose: those of VLAN-1 to VLAN-7.
constexpr int kChoosableServers = 7;

// Port-based groups, LAN instance n at base + (n - 1).
constexpr int kGroupRows = lan::kLastGroup;
constexpr kit::Rows kGroupVlanId{0x934210, kGroupRows};
constexpr kit::Rows kGroupTagging{0x934220, kGroupRows};
constexpr kit::Rows kGroupNat{0x934230, kGroupRows};  // 0 NAT, 1 Bridge
constexpr kit::Rows kGroupPorts{0x934240, kGroupRows};
constexpr kit::Rows kGroupVaps{0x934250, kGroupRows};
constexpr kit::Rows kGroupWan{0x934270, kGroupRows};  // WAN physical type, 0 all WANs
constexpr kit::Rows kGroupWanVid{0x934280, kGroupRows};
constexpr int kGroupVlanIdMin = 2;
constexpr int kNativeVlan = 1;

// WAN physical type of WAN k at 0x10600 + (k - 1).
constexpr kit::Rows kWanType{wan::kPhysicalType1, 4};

constexpr std::size_t kShortField = 20;  // NAT or bridge, WAN to join
constexpr std::size_t kField = 30;       // VLAN ids and member ports
constexpr std::size_t kNameField = 255;  // DHCP server names

// Members: the LAN port count and the VAP count, each clamped to the 16
// items of a member block; bit p of a port mask is port p + 1, bit j of a
// VAP mask VAP j + 1.
constexpr unsigned kPortCount = 0x8000F101;
constexpr unsigned kVapCount = 0x20101A;
constexpr int kMaxMembers = 16;
constexpr int kNonMemberVlanId = 4095;

// A per-member item: port k at port + (k - 1), VAP v at vap + (v - 1).
struct Member {
  unsigned port;
  unsigned vap;
};
constexpr Member kMemberVlanId{0x932011, 0x932100};
constexpr Member kMemberTagging{0x9320C1, 0x932120};
constexpr Member kMemberNat{0x932031, 0x932150};
constexpr Member kMemberWan{0x932051, 0x932140};
constexpr Member kMemberGroup{0x932061, 0x932130};  // n - 1

struct Attr {
  Member item;
  int value;
};

constexpr kit::EnumRow kMemberTexts[] = {{"0", 0},     {"2", 2},     {"3", 4},     {"4", 8},
                                         {"2,3", 6},   {"2,4", 10},  {"3,4", 12},  {"2,3,4", 15}};
constexpr kit::EnumRow kNatBridge[] = {{"NAT", 0}, {"Bridge", 1}};
constexpr int kAllWans = 0;
constexpr kit::EnumRow kWansToJoin[] = {{"All WANs", kAllWans}, {"WAN-1", 1}, {"WAN-2", 2}, {"WAN-3", 3}, {"WAN-4", 4}};

// The value copied into a zeroed work field of n bytes, as the setters compare it.
template <std::size_t N>
struct Field {
  char text[N] = {};
  explicit Field(const void *v) { kit::copy_field(text, N, kit::val::text(v)); }
};

struct Members {
  int ports = 0;
  unsigned port_mask = 0;
  int vaps = 0;
  unsigned vap_mask = 0;
};

int member_count(const kit::Store &s, unsigned csid) { return kit::clamp(s.get_int(csid, code::kValue), 0, kMaxMembers); }
unsigned mask(const kit::Store &s, unsigned csid) { return static_cast<unsigned>(s.get_int(csid, code::kValue)); }

Members group_members(const kit::Store &s, int n) {
  Members m;
  m.ports = member_count(s, kPortCount);
  m.port_mask = mask(s, kGroupPorts.at(n));
  m.vaps = member_count(s, kVapCount);
  m.vap_mask = mask(s, kGroupVaps.at(n));
  return m;
}

// One port or VAP: a member receives every attribute in order; a non-member
// of the main LAN gets the VLAN id of no VLAN; others are left alone.
void fan_one(const kit::Store &s, int n, bool member, unsigned Member::*side, unsigned k,
             std::span<const Attr> attrs) {
  if (member) {
    for (const auto &a : attrs) s.put_int(a.item.*side + k, a.value, code::kRaw);
  } else if (n == lan::kMainLan) {
    s.put_int(kMemberVlanId.*side + k, kNonMemberVlanId, code::kRaw);
  }
}

// Ports 2 to N (port 1 never), then VAPs 1 to M.
void fan_out(const kit::Store &s, int n, const Members &m, std::span<const Attr> attrs) {
  for (int p = 1; p < m.ports; ++p)
    fan_one(s, n, (m.port_mask & (1u << p)) != 0, &Member::port, static_cast<unsigned>(p), attrs);
  for (int j = 0; j < m.vaps; ++j)
    fan_one(s, n, (m.vap_mask & (1u << j)) != 0, &Member::vap, static_cast<unsigned>(j), attrs);
}

// The group's settings every new member receives, in this order.
std::array<Attr, 5> group_settings(const kit::Store &s, int n) {
  int id = s.get_int(kGroupVlanId.at(n), code::kValue);
  int tagging = s.get_int(kGroupTagging.at(n), code::kValue);
  int nat = s.get_int(kGroupNat.at(n), code::kValue);
  int wan = s.get_int(kGroupWan.at(n), code::kValue);
  return {{{kMemberVlanId, id}, {kMemberTagging, tagging}, {kMemberNat, nat}, {kMemberGroup, n - 1}, {kMemberWan, wan}}};
}

void vlan_flag(const kit::Store &s) { s.apply(lan::kVlanApply, code::kRaw); }
void dhcp_lan_vlan_flags(const kit::Store &s) {
  kit::raise(s, {{lan::kDhcpApply}, {lan::kLanApply}, {lan::kVlanApply}});
}

void put_member_text(void *v, int stored) {
  if (const char *t = kit::enum_text(kMemberTexts, stored, nullptr)) kit::val::put_text(v, t);
}

// "Native VLAN" for the main LAN holding 1, the number for a VLAN group;
// the main LAN holding any other id leaves the value untouched.
void put_vlan_id(void *v, int n, int id) {
  if (n >= 2) kit::val::put_textf(v, "%d", id);
  else if (id == kNativeVlan) kit::val::put_text(v, "Native VLAN");
}

int tag_row(const int *p) {
  int n = kit::instance(p, 0);
  return kTagMark.has(n) ? n : 0;
}
int group_row(const int *p) {
  int n = kit::instance(p, 0);
  return kGroupVlanId.has(n) ? n : 0;
}

std::string server_name(const kit::Store &s, unsigned csid) { return s.text(csid, kNameField, code::kText); }

}  // namespace

TR_EXPORT int devorvo_Vlan_VLANTypes(int set, void *v, int *) {
  auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, s.get_int(kVlanMode, code::kValue) == kTagBased ? "Tag-based" : "Port-based");
    return tr::kOk;
  }
  Field<kField> f(v);
  s.put_int(kVlanMode, std::string_view(f.text) == "Tag-based" ? kTagBased : 0, code::kRaw);
  vlan_flag(s);
  return tr::kOk;
}

TR_EXPORT int devorvo_Vlan_TagVLANID(int set, void *v, int *p) {
  int n = tag_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    put_vlan_id(v, n, s.get_int(kTagVlanId.at(n), code::kValue));
    return tr::kOk;
  }
  if (n == lan::kMainLan) return tr::kOk;
  Field<kField> f(v);
  int id = kit::clamp(kit::parse_ll(f.text), kTagVlanIdMin, kTagVlanIdMax);
  s.mark(kTagMark.at(n), n - 1, code::kRaw);
  s.put_int(kTagVlanId.at(n), id, code::kRaw);
  dhcp_lan_vlan_flags(s);
  return tr::kOk;
}

// The parameter is the inverse of the stored item: 0 means access on.
TR_EXPORT int devorvo_Vlan_TagInteAccess(int set, void *v, int *p) {
  int n = tag_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  int access = s.get_int(kTagAccess.at(n), code::kSigned, -1) == 0 ? 1 : 0;
  if (!set) {
    kit::val::put_int(v, access);
    return tr::kOk;
  }
  int want = kit::val::get_int(v);
  if (want == access) return tr::kOk;
  s.put_int(kTagAccess.at(n), want == 0 ? 1 : 0, code::kRaw);
  vlan_flag(s);
  return tr::kOk;
}

// A text that names no member set writes the mark and the flag only.
TR_EXPORT int devorvo_Vlan_TagPort(int set, void *v, int *p) {
  int n = tag_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    put_member_text(v, s.get_int(kTagPorts.at(n), code::kValue));
    return tr::kOk;
  }
  Field<kField> f(v);
  auto ports = kit::enum_code(kMemberTexts, f.text);
  s.mark(kTagMark.at(n), n - 1, code::kRaw);
  if (ports) s.put_int(kTagPorts.at(n), *ports, code::kRaw);
  vlan_flag(s);
  return tr::kOk;
}

TR_EXPORT int devorvo_Vlan_TagVAP(int set, void *v, int *p) {
  int n = tag_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, s.get_int(kTagVaps.at(n), code::kValue));
    return tr::kOk;
  }
  s.mark(kTagMark.at(n), n - 1, code::kRaw);
  s.put_int(kTagVaps.at(n), kit::val::get_int(v), code::kRaw);
  vlan_flag(s);
  return tr::kOk;
}

// The DHCP server by name: the main LAN's, or that of VLAN-1 to VLAN-7.
TR_EXPORT int devorvo_Vlan_TagDHCPSer(int set, void *v, int *p) {
  int n = tag_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    int m = s.get_int(kTagServer.at(n), code::kSigned, -1);
    // A server number past the name column's VLAN rows names no server.
    if (m >= lan::kLastInstance) return tr::kFail;
    kit::val::put_text(v, server_name(s, lan::kServerName.item(m < 1 ? lan::kMainLan : m + 1)));
    return tr::kOk;
  }
  Field<kNameField> f(v);
  int server = 0;
  for (int k = 1; k <= kChoosableServers && !server; ++k)
    if (server_name(s, lan::kServerName.item(k + 1)) == f.text) server = k;
  s.mark(kTagMark.at(n), n - 1, code::kRaw);
  s.put_int(kTagServer.at(n), server, code::kRaw);
  s.put_int(kTagServerLan.at(n), server + 1, code::kRaw);
  dhcp_lan_vlan_flags(s);
  return tr::kOk;
}

TR_EXPORT int devorvo_Vlan_portName(int set, void *v, int *p) {
  int n = group_row(p);
  if (!n || set) return tr::kFail;
  kit::val::put_text(v, kit::shared().text(lan::kGroupName.at(n), 256, code::kText));
  return tr::kOk;
}

TR_EXPORT int devorvo_Vlan_portVLANID(int set, void *v, int *p) {
  int n = group_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    put_vlan_id(v, n, s.get_int(kGroupVlanId.at(n), code::kValue));
    return tr::kOk;
  }
  Field<kField> f(v);
  int id = kit::parse_int(f.text);
  if (n == lan::kMainLan || id < kGroupVlanIdMin) return tr::kOk;
  Members m = group_members(s, n);
  lan::put_group_name(s, n);
  s.put_int(kGroupVlanId.at(n), id, code::kRaw);
  const Attr attrs[] = {{kMemberVlanId, id}, {kMemberGroup, n - 1}};
  fan_out(s, n, m, attrs);
  dhcp_lan_vlan_flags(s);
  return tr::kOk;
}

TR_EXPORT int devorvo_Vlan_PortVLANTagging(int set, void *v, int *p) {
  int n = group_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, s.get_int(kGroupTagging.at(n), code::kValue));
    return tr::kOk;
  }
  int tagging = kit::val::get_int(v);
  Members m = group_members(s, n);
  lan::put_group_name(s, n);
  s.put_int(kGroupTagging.at(n), tagging, code::kRaw);
  const Attr attrs[] = {{kMemberTagging, tagging}};
  fan_out(s, n, m, attrs);
  vlan_flag(s);
  return tr::kOk;
}

// The main LAN is always NAT. A text that is neither writes the group name
// and the flag only.
TR_EXPORT int devorvo_Vlan_PortNATBridge(int set, void *v, int *p) {
  int n = group_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    bool nat = n == lan::kMainLan || s.get_int(kGroupNat.at(n), code::kValue) == 0;
    kit::val::put_text(v, nat ? "NAT" : "Bridge");
    return tr::kOk;
  }
  if (n == lan::kMainLan) return tr::kOk;
  Field<kShortField> f(v);
  auto nat = kit::enum_code(kNatBridge, f.text);
  if (!nat) {
    lan::put_group_name(s, n);
    vlan_flag(s);
    return tr::kOk;
  }
  Members m = group_members(s, n);
  lan::put_group_name(s, n);
  s.put_int(kGroupNat.at(n), *nat, code::kRaw);
  const Attr attrs[] = {{kMemberNat, *nat}};
  fan_out(s, n, m, attrs);
  vlan_flag(s);
  return tr::kOk;
}

// New member ports receive all of the group's settings; VAPs are left alone.
TR_EXPORT int devorvo_Vlan_PortMembersPort(int set, void *v, int *p) {
  int n = group_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    put_member_text(v, s.get_int(kGroupPorts.at(n), code::kValue));
    return tr::kOk;
  }
  Field<kField> f(v);
  auto ports = kit::enum_code(kMemberTexts, f.text);
  lan::put_group_name(s, n);
  if (ports) {
    s.put_int(kGroupPorts.at(n), *ports, code::kRaw);
    Members m;
    m.ports = member_count(s, kPortCount);
    m.port_mask = static_cast<unsigned>(*ports);
    fan_out(s, n, m, group_settings(s, n));
  }
  vlan_flag(s);
  return tr::kOk;
}

// New member VAPs receive all of the group's settings; ports are left alone.
TR_EXPORT int devorvo_Vlan_PortMembersVAP(int set, void *v, int *p) {
  int n = group_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, s.get_int(kGroupVaps.at(n), code::kValue));
    return tr::kOk;
  }
  int vaps = kit::val::get_int(v);
  lan::put_group_name(s, n);
  s.put_int(kGroupVaps.at(n), vaps, code::kRaw);
  Members m;
  m.vaps = member_count(s, kVapCount);
  m.vap_mask = static_cast<unsigned>(vaps);
  fan_out(s, n, m, group_settings(s, n));
  vlan_flag(s);
  return tr::kOk;
}

// The WAN a group joins, stored as that WAN's physical type (0 all WANs); a
// WAN without a type keeps the stored one, but members still receive it.
TR_EXPORT int devorvo_Vlan_PortWtoJoin(int set, void *v, int *p) {
  int n = group_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    int type = s.get_int(kGroupWan.at(n), code::kSigned, -1);
    if (type > 0) {
      for (int k = 1; kWanType.has(k); ++k) {
        if (s.get_int(kWanType.at(k), code::kValue) == type) {
          kit::val::put_textf(v, "WAN-%d", k);
          return tr::kOk;
        }
      }
    }
    kit::val::put_text(v, type == 0 ? "All WANs" : "");
    return tr::kOk;
  }
  Field<kShortField> f(v);
  auto wan = kit::enum_code(kWansToJoin, f.text);
  if (!wan) {
    lan::put_group_name(s, n);
    vlan_flag(s);
    return tr::kOk;
  }
  Members m = group_members(s, n);
  int type = *wan == kAllWans ? 0 : s.get_int(kWanType.at(*wan), code::kSigned, -1);
  if (*wan == kAllWans || type > 0) s.put_int(kGroupWan.at(n), type, code::kRaw);
  lan::put_group_name(s, n);
  const Attr attrs[] = {{kMemberWan, type}};
  fan_out(s, n, m, attrs);
  vlan_flag(s);
  return tr::kOk;
}

// A NAT group has no WAN VLAN id.
TR_EXPORT int devorvo_Vlan_PortWVIDJoin(int set, void *v, int *p) {
  int n = group_row(p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, s.get_int(kGroupWanVid.at(n), code::kValue));
    return tr::kOk;
  }
  if (s.get_int(kGroupNat.at(n), code::kValue) == 0) return tr::kOk;
  lan::put_group_name(s, n);
  s.put_int(kGroupWanVid.at(n), kit::val::get_int(v), code::kRaw);
  vlan_flag(s);
  return tr::kOk;
}
