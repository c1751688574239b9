// Service profiles: the routing table, URL blocking and packet filter
// profiles, over the routing, URL blocking and firewall items.
#include "services/profiles/profile.h"
#include "tr069/tr069.h"

namespace {

using profiles::column;
using profiles::fixed;
using profiles::Shape;

// Rows of each column before the next one begins.
constexpr int kRoutes = 0x100;
constexpr int kUrlRules = 0x1000;
constexpr int kFilterRules = 0x800;  // the rule-enable column, the shortest

constexpr unsigned kRoutingApply = 0x80130002;
constexpr unsigned kUrlApply = 0x80100001;
constexpr unsigned kFilterApply = 0x800e0003;

}  // namespace

// Hop count and enable stay on route row 0 for every instance.
TR_PROFILE(dev_RoutingTableProfile_DynamicRouting, fixed(0x130001), Shape::kInteger, kRoutingApply)
TR_PROFILE(dev_RoutingTableProfile_StaticRouting, fixed(0x130002), Shape::kInteger, kRoutingApply)
TR_PROFILE(dev_RoutingTableProfile_Destination, column(0x131100, kRoutes), Shape::kIpv4, kRoutingApply)
TR_PROFILE(dev_RoutingTableProfile_SubnetMask, column(0x131200, kRoutes), Shape::kIpv4, kRoutingApply)
TR_PROFILE(dev_RoutingTableProfile_Gateway, column(0x131300, kRoutes), Shape::kIpv4, kRoutingApply)
TR_PROFILE(dev_RoutingTableProfile_Hop, fixed(0x131400), Shape::kInteger, kRoutingApply)
TR_PROFILE(dev_RoutingTableProfile_Enable, fixed(0x131000), Shape::kInteger, kRoutingApply)

TR_PROFILE(dev_URLBlockingProfile_Enable, fixed(0x100001), Shape::kInteger, kUrlApply)
TR_PROFILE(dev_URLBlockingProfile_RuleURL, column(0x101000, kUrlRules), Shape::kText, kUrlApply)
TR_PROFILE(dev_URLBlockingProfile_RuleEnable, column(0x102000, kUrlRules), Shape::kInteger, kUrlApply)

// Every incoming column lies 0x8000 items above its outgoing twin; the
// destination ports raise the URL blocking flag.
TR_PROFILE(dev_OutPacketFilterProfile_Enable, fixed(0xe0001), Shape::kInteger, kFilterApply)
TR_PROFILE(dev_InPacketFilterProfile_Enable, fixed(0xe0002), Shape::kInteger, kFilterApply)
TR_PROFILE(dev_OutPacketFilterProfile_DenyAll, fixed(0xe0003), Shape::kInteger, kFilterApply)
TR_PROFILE(dev_InPacketFilterProfile_DenyAll, fixed(0xe0004), Shape::kInteger, kFilterApply)
TR_PROFILE(dev_OutPacketFilterProfile_RuleEnable, column(0xe1000, kFilterRules), Shape::kInteger, kFilterApply)
TR_PROFILE(dev_InPacketFilterProfile_RuleEnable, column(0xe9000, kFilterRules), Shape::kInteger, kFilterApply)
TR_PROFILE(dev_OutPacketFilterProfile_SourceIP, column(0xe1800, kFilterRules), Shape::kIpv4, kFilterApply)
TR_PROFILE(dev_InPacketFilterProfile_SourceIP, column(0xe9800, kFilterRules), Shape::kIpv4, kFilterApply)
TR_PROFILE(dev_OutPacketFilterProfile_DestinationIP, column(0xe3800, kFilterRules), Shape::kIpv4, kFilterApply)
TR_PROFILE(dev_InPacketFilterProfile_DestinationIP, column(0xeb800, kFilterRules), Shape::kIpv4, kFilterApply)
TR_PROFILE(dev_OutPacketFilterProfile_DestinationPorts, column(0xe4800, kFilterRules), Shape::kText, kUrlApply)
TR_PROFILE(dev_InPacketFilterProfile_DestinationPorts, column(0xec800, kFilterRules), Shape::kText, kUrlApply)
TR_PROFILE(dev_OutPacketFilterProfile_UseRule, column(0xe5800, kFilterRules), Shape::kInteger, kFilterApply)
TR_PROFILE(dev_InPacketFilterProfile_UseRule, column(0xed800, kFilterRules), Shape::kInteger, kFilterApply)
