// Name tables of the IP, Routing, NeighborDiscovery and RouterAdvertisement
// stubs and fixed answers; the IPv6 and routing items are in ip_routing.cc.
#pragma once
#include "tr069/tr069.h"

// IP interfaces, addresses, prefixes and active ports.
#define TR181_IP_READ_ONLY(X)                                                                                       \
  X(dev181_IP_IPv4Capable) X(dev181_IP_IPv4Status) X(dev181_IP_IPv6Capable) X(dev181_IP_IPv6Status)                 \
  X(dev181_IP_InterfaceNum) X(dev181_IP_ActivePortNum) X(dev181_IP_Interf_Status) X(dev181_IP_Interf_Name)          \
  X(dev181_IP_Interf_LastChange) X(dev181_IP_Interf_Type) X(dev181_IP_Interf_Loopback)                              \
  X(dev181_IP_Interf_IPv4AddressNum) X(dev181_IP_Interf_IPv6AddressNum) X(dev181_IP_Interf_IPv6PrefixNum)           \
  X(dev181_IP_Interf_IPv4Address_Status) X(dev181_IP_Interf_IPv4Address_AddressType)                                \
  X(dev181_IP_Interf_IPv6Address_Status) X(dev181_IP_Interf_IPv6Address_IPAddressStatus)                            \
  X(dev181_IP_Interf_IPv6Address_Origin) X(dev181_IP_Interf_IPv6Prefix_Status)                                      \
  X(dev181_IP_Interf_IPv6Prefix_PrefixStatus) X(dev181_IP_Interf_IPv6Prefix_Origin) X(dev181_IP_Interf_S_BytesSent) \
  X(dev181_IP_Interf_S_BytesRec) X(dev181_IP_Interf_S_PacSent) X(dev181_IP_Interf_S_PacRec)                         \
  X(dev181_IP_Interf_S_Errsent) X(dev181_IP_Interf_S_ErrRec) X(dev181_IP_Interf_S_Unicsent)                         \
  X(dev181_IP_Interf_S_UnicRec) X(dev181_IP_Interf_S_Discsent) X(dev181_IP_Interf_S_DiscRec)                        \
  X(dev181_IP_Interf_S_Multicsent) X(dev181_IP_Interf_S_MulticRec) X(dev181_IP_Interf_S_Broadcsent)                 \
  X(dev181_IP_Interf_S_BroadcRec) X(dev181_IP_Interf_S_UnknownPRec) X(dev181_IP_APort_LocIPAddress)                 \
  X(dev181_IP_APort_LocPort) X(dev181_IP_APort_RemoIPAddress) X(dev181_IP_APort_RemoPort) X(dev181_IP_APort_Status)
// ip_routing.cc passes TR_STUB_ACCEPT_ALL as X, so one entry here gives one stub handler. A
// parameter may have only one definition there: dev181_IP_IPv6Enable and
// dev181_IP_WANConnectionType are absent because that file writes their handlers out, and the four
// IPv6 lifetimes are absent because TR181_IP_CONST_TEXT generates them. When a parameter here gets
// a handler of its own, take its entry out in the same change, or the function is defined twice
// and the build stops.
#define TR181_IP_ACCEPT_ALL(X)                                                                                      \
  X(dev181_IP_IPv4Enable) X(dev181_IP_ULAPrefix) X(dev181_IP_Interf_Enable) X(dev181_IP_Interf_IPv4Enable)          \
  X(dev181_IP_Interf_IPv6Enable) X(dev181_IP_Interf_ULAEnable) X(dev181_IP_Interf_Alias)                            \
  X(dev181_IP_Interf_LowLayers) X(dev181_IP_Interf_Router) X(dev181_IP_Interf_Reset) X(dev181_IP_Interf_MaxMTUSize) \
  X(dev181_IP_Interf_AutoIPEnable) X(dev181_IP_Interf_IPv4Address_Enable) X(dev181_IP_Interf_IPv4Address_Alias)     \
  X(dev181_IP_Interf_IPv4Address_IPAddress) X(dev181_IP_Interf_IPv4Address_SubnetMask)                              \
  X(dev181_IP_Interf_IPv6Address_Enable) X(dev181_IP_Interf_IPv6Address_Alias)                                      \
  X(dev181_IP_Interf_IPv6Address_IPAddress) X(dev181_IP_Interf_IPv6Address_Prefix)                                  \
  X(dev181_IP_Interf_IPv6Address_Anycast) X(dev181_IP_Interf_IPv6Prefix_Enable)                                     \
  X(dev181_IP_Interf_IPv6Prefix_Alias) X(dev181_IP_Interf_IPv6Prefix_Prefix)                                        \
  X(dev181_IP_Interf_IPv6Prefix_StaticType) X(dev181_IP_Interf_IPv6Prefix_ParentPrefix)                             \
  X(dev181_IP_Interf_IPv6Prefix_ChildPrefixBits) X(dev181_IP_Interf_IPv6Prefix_OnLink)                              \
  X(dev181_IP_Interf_IPv6Prefix_Autonomous)

// Routing: routers, forwarding, RIP and route information.
#define TR181_ROUTING_READ_ONLY(X)                                                                                \
  X(dev181_Routing_Router_IPv4Forward_Status) X(dev181_Routing_Router_IPv4Forward_StaticRoute)                    \
  X(dev181_Routing_Router_IPv4Forward_Origin) X(dev181_Routing_Router_IPv6Forward_Status)                         \
  X(dev181_Routing_Router_IPv6Forward_Origin) X(dev181_Routing_Router_IPv6Forward_ExpirationTime)                 \
  X(dev181_Routing_RIP_SupportedModes) X(dev181_Routing_RIP_InterfaceSettingNum)                                  \
  X(dev181_Routing_RIP_InterfSetting_Status) X(dev181_Routing_RouteInfor_InterfSettingNum)                        \
  X(dev181_Routing_RouteInfor_InterfSetting_Status) X(dev181_Routing_RouteInfor_InterfSetting_Interf)             \
  X(dev181_Routing_RouteInfor_InterfSetting_SourceRouter)                                                         \
  X(dev181_Routing_RouteInfor_InterfSetting_PreferredRouteFlag) X(dev181_Routing_RouteInfor_InterfSetting_Prefix) \
  X(dev181_Routing_RouteInfor_InterfSetting_RouteLifetime)
// dev181_Routing_Router_IPv4Forward_Enable is left out on purpose: ip_routing.cc ties it to the
// static-routing switch at 0x130002, while the other IPv4Forward fields stay stubs here or in the
// read-only table. The ending of a name does not tell its table: dev181_Routing_RouterNum is
// listed here, but dev181_Routing_RIP_InterfaceSettingNum is in the read-only one, so look in both
// before adding a name. Each entry is used letter for letter as a function name, so changing a
// spelling, as in IPv46ForwardNum, renames the handler for whatever refers to it.
#define TR181_ROUTING_ACCEPT_ALL(X)                                                                                 \
  X(dev181_Routing_RouterNum) X(dev181_Routing_Router_Enable) X(dev181_Routing_Router_Status)                       \
  X(dev181_Routing_Router_Alias) X(dev181_Routing_Router_IPv4ForwardNum) X(dev181_Routing_Router_IPv46ForwardNum)   \
  X(dev181_Routing_Router_IPv4Forward_Alias) X(dev181_Routing_Router_IPv4Forward_DestIPAddress)                     \
  X(dev181_Routing_Router_IPv4Forward_DestSubnetMask) X(dev181_Routing_Router_IPv4Forward_ForwardPolicy)            \
  X(dev181_Routing_Router_IPv4Forward_GatewayIP) X(dev181_Routing_Router_IPv4Forward_Interf)                        \
  X(dev181_Routing_Router_IPv4Forward_ForwardMetric) X(dev181_Routing_Router_IPv6Forward_Enable)                    \
  X(dev181_Routing_Router_IPv6Forward_Alias) X(dev181_Routing_Router_IPv6Forward_DestIPPrefix)                      \
  X(dev181_Routing_Router_IPv6Forward_ForwardPolicy) X(dev181_Routing_Router_IPv6Forward_NextHop)                   \
  X(dev181_Routing_Router_IPv6Forward_Interf) X(dev181_Routing_Router_IPv6Forward_ForwardMetric)                    \
  X(dev181_Routing_RIP_Enable) X(dev181_Routing_RIP_InterfSetting_Enable) X(dev181_Routing_RIP_InterfSetting_Alias) \
  X(dev181_Routing_RIP_InterfSetting_Interf) X(dev181_Routing_RIP_InterfSetting_Ver)                                \
  X(dev181_Routing_RIP_InterfSetting_AcceptRA) X(dev181_Routing_RIP_InterfSetting_SendRA)                           \
  X(dev181_Routing_RouteInfor_Enable)

// NeighborDiscovery.
#define TR181_NEIGHBOR_DISCOVERY_READ_ONLY(X)                            \
  X(dev181_NeighborDiscovery_InterfSettingNum) X(dev181_ND_ISNum_Status)
// Together with the read-only table above, this covers NeighborDiscovery without any store item:
// ip_routing.cc has no handler of its own for this group, and both tables go straight to the stub
// macros. The two prefixes, NeighborDiscovery and ND_ISNum, belong to the same group, so search
// for both when looking for a parameter. Moving a name between the two tables changes which stub
// macro builds it and needs no edit in ip_routing.cc.
#define TR181_NEIGHBOR_DISCOVERY_ACCEPT_ALL(X)                                                                    \
  X(dev181_NeighborDiscovery_Enable) X(dev181_ND_ISNum_Enable) X(dev181_ND_ISNum_Alias) X(dev181_ND_ISNum_Interf) \
  X(dev181_ND_ISNum_RetransTimer) X(dev181_ND_ISNum_RtrSolicitInterval) X(dev181_ND_ISNum_MaxRtrSolicit)          \
  X(dev181_ND_ISNum_NUDEnable) X(dev181_ND_ISNum_RSEnable)

// RouterAdvertisement.
#define TR181_ROUTER_ADVERTISEMENT_READ_ONLY(X)                                                  \
  X(dev181_RouterAdvertisement_InterfSettingNum) X(dev181_RA_IS_Status) X(dev181_RA_IS_Prefixes) \
  X(dev181_RA_IS_OptionNum)
// Five names of this group are in neither table because ip_routing.cc backs them with routing
// items: dev181_RouterAdvertisement_Enable, and the RA_IS names Enable, ManualPrefixes,
// MaxRtrAdvInterval and MinRtrAdvInterval. Those handlers do not hold what their names suggest.
// RA_IS_Enable, for example, reaches the BGP neighbour enable at 0x133000, and
// RA_IS_ManualPrefixes the neighbour address at 0x133100. A name such as RA_IS_AdvLinkMTU has no
// item behind it, so its place is here.
#define TR181_ROUTER_ADVERTISEMENT_ACCEPT_ALL(X)                                                                 \
  X(dev181_RA_IS_Alias) X(dev181_RA_IS_Interf) X(dev181_RA_IS_AdvDefaultLifetime) X(dev181_RA_IS_AdvManagedFlag) \
  X(dev181_RA_IS_AdvOtherConfigFlag) X(dev181_RA_IS_AdvMobileAgentFlag) X(dev181_RA_IS_AdvPreferredRouterFlag)   \
  X(dev181_RA_IS_AdvNDProxyFlag) X(dev181_RA_IS_AdvLinkMTU) X(dev181_RA_IS_AdvReachableTime)                     \
  X(dev181_RA_IS_AdvRetransTimer) X(dev181_RA_IS_AdvCurHopLimit) X(dev181_RA_IS_Option_Enable)                   \
  X(dev181_RA_IS_Option_Alias) X(dev181_RA_IS_Option_Tag) X(dev181_RA_IS_Option_Value)

// The fixed lifetime of every IPv6 address and prefix.
namespace tr181 {
inline constexpr const char *kIpv6Lifetime = "2013-04-24T13:10:11";
}

// Address and prefix lifetimes: X(name, text, set result).
#define TR181_IP_CONST_TEXT(X)                                                                \
  X(dev181_IP_Interf_IPv6Address_PreferredLifetime, tr181::kIpv6Lifetime, tr::kOk)           \
  X(dev181_IP_Interf_IPv6Address_ValidLifetime, tr181::kIpv6Lifetime, tr::kOk)               \
  X(dev181_IP_Interf_IPv6Prefix_PreferredLifetime, tr181::kIpv6Lifetime, tr::kOk)            \
  X(dev181_IP_Interf_IPv6Prefix_ValidLifetime, tr181::kIpv6Lifetime, tr::kOk)
