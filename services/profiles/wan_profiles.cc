// Service profiles: the PPPoE, PPTP and L2TP profiles, over the WAN
// connection items and the DSL line's ATM circuit.
#include "base/codec.h"
#include "extensions/wan/wan_items.h"
#include "services/profiles/profile.h"
#include "tr069/tr069.h"

namespace {

using profiles::column;
using profiles::fixed;
using profiles::Shape;
constexpr int kValue = tr::code::kValue;

constexpr int kTunnelRows = 0x100;  // PPTP and L2TP columns lie 0x100 apart

constexpr unsigned kPppoeApply = 0x80040a00;
using wan::kDslApply;
constexpr unsigned kPptpApply = 0x80050a00;
constexpr unsigned kL2tpApply = 0x80060a00;

constexpr kit::EnumRow kEncapsulations[] = {{"LLC", 0}, {"VC", 1}};
constexpr profiles::Enumeration kEncapsulation{kEncapsulations, 0, kEncapsulations, "LLC"};

}  // namespace

TR_PROFILE(dev_PPPoE_AssignedIPAddress, fixed(0x40300), Shape::kIpv4, kPppoeApply)
TR_PROFILE(dev_PPPoE_MTU, fixed(0x40a00), Shape::kInteger, kPppoeApply)
TR_PROFILE(dev_PPPoE_VPINumber, fixed(0x410102), Shape::kInteger, kDslApply)
TR_PROFILE(dev_PPPoE_VCINumber, fixed(0x410103), Shape::kInteger, kDslApply)
TR_PROFILE(dev_PPPoE_DataEncapsulation, fixed(0x410104), Shape::kEnum, kDslApply, kValue, &kEncapsulation)

// Address and gateway stay on row 0 for every instance; mask and server
// take row j - 1.
TR_PROFILE(dev_PPTP_IPMode, fixed(0x50e00), Shape::kInteger, kPptpApply)
TR_PROFILE(dev_PPTP_IPAddress, fixed(0x50300), Shape::kIpv4, kPptpApply)
TR_PROFILE(dev_PPTP_SubnetMask, column(0x50400, kTunnelRows), Shape::kIpv4, kPptpApply)
TR_PROFILE(dev_PPTP_GatewayIP, fixed(0x50500), Shape::kIpv4, kPptpApply)
TR_PROFILE(dev_PPTP_ServerIP, column(0x50600, kTunnelRows), Shape::kText, kPptpApply)
TR_PROFILE(dev_L2TP_IPAddress, fixed(0x60300), Shape::kIpv4, kL2tpApply)
TR_PROFILE(dev_L2TP_SubnetMask, column(0x60400, kTunnelRows), Shape::kIpv4, kL2tpApply)
TR_PROFILE(dev_L2TP_GatewayIP, fixed(0x60500), Shape::kIpv4, kL2tpApply)
