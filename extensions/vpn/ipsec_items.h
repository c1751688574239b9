// The store items of the router's IPsec tunnels, shared by the vendor
// tunnel handlers and the TR-181 IPsec handlers (which reach row 0).
// A tunnel field is the item base + row; a base's block holds 256 rows.
#pragma once

#include "base/codec.h"

namespace ipsec {

inline constexpr unsigned kVpnEnable = 0x70000f;
inline constexpr unsigned kTunnelRows = 0x700040;  // N: static rows 1 to N

// Per-row fields (+ row).
inline constexpr unsigned kName = 0x700100;
inline constexpr unsigned kTunnelEnable = 0x700200;
inline constexpr unsigned kKeyMethod = 0x700300;
inline constexpr unsigned kLocalSubnet = 0x700400;
inline constexpr unsigned kLocalNetmask = 0x700500;
inline constexpr unsigned kRemoteSubnet = 0x700600;
inline constexpr unsigned kRemoteNetmask = 0x700700;
inline constexpr unsigned kRemoteGateway = 0x700800;
inline constexpr unsigned kRowMark = 0x700f00;  // the row's own number
inline constexpr unsigned kInterface = 0x701000;
inline constexpr unsigned kHostToHost = 0x704a00;
inline constexpr unsigned kDpdEnable = 0x704d00;
inline constexpr unsigned kDpdDelay = 0x704f00;
inline constexpr unsigned kDpdTimeout = 0x705000;
inline constexpr unsigned kEncapsulation = 0x705100;
inline constexpr unsigned kNegotiationMode = 0x705200;
inline constexpr unsigned kKeyManagement = 0x705300;
inline constexpr unsigned kPfsGroup = 0x705400;
inline constexpr unsigned kRemoteId = 0x705500;
inline constexpr unsigned kRemoteIdType = 0x705600;
inline constexpr unsigned kLocalIdType = 0x705700;
inline constexpr unsigned kLocalId = 0x705800;
inline constexpr unsigned kKeepAliveEnable = 0x705900;
inline constexpr unsigned kKeepAliveAddress = 0x705a00;
inline constexpr unsigned kKeepAliveTime = 0x705b00;
inline constexpr unsigned kXauthMode = 0x705c00;
inline constexpr unsigned kXauthAccount = 0x705d00;
inline constexpr unsigned kXauthPassword = 0x705e00;
inline constexpr unsigned kPhase1Lifetime = 0x706000;
inline constexpr unsigned kPhase1DefinitionSet = 0x706200;
inline constexpr unsigned kPhase1Definition = 0x706300;
inline constexpr unsigned kPhase1Encryption = 0x706400;
inline constexpr unsigned kPhase1Authentication = 0x706500;
inline constexpr unsigned kDhGroup = 0x706600;
inline constexpr unsigned kPhase2Lifetime = 0x707300;
inline constexpr unsigned kPhase2DefinitionSet = 0x707500;
inline constexpr unsigned kPhase2Definition = 0x707600;
inline constexpr unsigned kPhase2Encryption = 0x707700;
inline constexpr unsigned kPhase2Authentication = 0x707800;
inline constexpr unsigned kOperationMode = 0x709e00;
inline constexpr unsigned kFullTunnel = 0x709f00;
inline constexpr unsigned kScenario = 0x70b000;
inline constexpr unsigned kIkeVersion = 0x70ae00;

// One account for every tunnel: single items, no row.
inline constexpr unsigned kAccount = 0x702000;
inline constexpr unsigned kPassword = 0x703000;

// Text fields hold 199 characters and the NUL.
inline constexpr int kTextItem = 200;

// Apply: 255 into the request item, then 1 into the IPsec flag; some
// setters then raise the secondary flag.
inline constexpr unsigned kApplyRequest = 0x80700005;
inline constexpr int kApplyRequestValue = 255;
inline constexpr unsigned kApply = 0x80700002;
inline constexpr unsigned kSecondaryApply = 0x80200111;

// Encapsulation protocols, lower-case aliases after the display texts.
inline constexpr kit::EnumRow kEncapsulations[] = {{"AH", 0}, {"ESP", 1}, {"ah", 0}, {"esp", 1}};

}  // namespace ipsec
