// Name tables of the TR-181 objects the router does not implement: every
// parameter is a read-only or an accept-all stub (base/stubs.h).
#pragma once

// Bridging: bridges, ports, VLANs, VLAN ports and filters.
#define TR181_BRIDGING_READ_ONLY(X)                                                                                 \
  X(dev181_Bridging_MaxBridge) X(dev181_Bridging_MaxDBridge) X(dev181_Bridging_MaxQBridge)                          \
  X(dev181_Bridging_MaxVLAN) X(dev181_Bridging_MaxFilter) X(dev181_Bridging_BridgeNum) X(dev181_Bridging_FilterNum) \
  X(dev181_Bridging_F_Status) X(dev181_Bridging_B_Status) X(dev181_Bridging_B_PortNum) X(dev181_Bridging_B_VLANNum) \
  X(dev181_Bridging_B_VLANPortNum) X(dev181_Bridging_B_P_Status) X(dev181_Bridging_B_P_Name)                        \
  X(dev181_Bridging_B_P_LastChange) X(dev181_Bridging_B_P_PortState) X(dev181_Bridging_B_P_S_BytesSent)             \
  X(dev181_Bridging_B_P_S_BytesRec) X(dev181_Bridging_B_P_S_PacSent) X(dev181_Bridging_B_P_S_PacRec)                \
  X(dev181_Bridging_B_P_S_Errsent) X(dev181_Bridging_B_P_S_ErrRec) X(dev181_Bridging_B_P_S_Unisent)                 \
  X(dev181_Bridging_B_P_S_UniRec) X(dev181_Bridging_B_P_S_Discsent) X(dev181_Bridging_B_P_S_DiscRec)                \
  X(dev181_Bridging_B_P_S_Mulsent) X(dev181_Bridging_B_P_S_MulRec) X(dev181_Bridging_B_P_S_Brosent)                 \
  X(dev181_Bridging_B_P_S_BroRec) X(dev181_Bridging_B_P_S_UnRec)
// X receives a name and nothing else, so a stub made from this table has no store item to keep a
// value in: a set is accepted, but no bridge, port, VLAN or filter changes. A name may stand in
// this table or in TR181_BRIDGING_READ_ONLY, not in both, because expanding the two would define
// the same function twice. The filter matches are not uniform: the vendor class ones have a
// filter, a v6 filter, an exclude and a mode for source and for destination, while the client ID
// and user class ones have just a filter and an exclude.
#define TR181_BRIDGING_ACCEPT_ALL(X)                                                                               \
  X(dev181_Bridging_B_Enable) X(dev181_Bridging_B_Alias) X(dev181_Bridging_B_Standard)                             \
  X(dev181_Bridging_B_P_Enable) X(dev181_Bridging_B_P_Alias) X(dev181_Bridging_B_P_LowLayers)                      \
  X(dev181_Bridging_B_P_ManagePort) X(dev181_Bridging_B_P_DefUserPrio) X(dev181_Bridging_B_P_PrioReg)              \
  X(dev181_Bridging_B_P_PVID) X(dev181_Bridging_B_P_AcceFrameTypes) X(dev181_Bridging_B_P_IngressFilter)           \
  X(dev181_Bridging_B_P_PrioTagging) X(dev181_Bridging_B_VLAN_Alias) X(dev181_Bridging_B_VLAN_Name)                \
  X(dev181_Bridging_B_VLAN_VLANID) X(dev181_Bridging_B_VLANP_Enable) X(dev181_Bridging_B_VLANP_Alias)              \
  X(dev181_Bridging_B_VLANP_VLAN) X(dev181_Bridging_B_VLANP_Port) X(dev181_Bridging_B_VLANP_Untagged)              \
  X(dev181_Bridging_F_Enable) X(dev181_Bridging_F_Alias) X(dev181_Bridging_F_Bridge) X(dev181_Bridging_F_Order)    \
  X(dev181_Bridging_F_Interface) X(dev181_Bridging_F_DHCPType) X(dev181_Bridging_F_VLANIDFilter)                   \
  X(dev181_Bridging_F_EthertypeFilterList) X(dev181_Bridging_F_EthertypeFilterExclude)                             \
  X(dev181_Bridging_F_SourceMACFilterList) X(dev181_Bridging_F_SourceMACFilterExclude)                             \
  X(dev181_Bridging_F_DestMACFilterList) X(dev181_Bridging_F_DestMACFilterExclude)                                 \
  X(dev181_Bridging_F_SourceMACFromVendorClassIDFilter) X(dev181_Bridging_F_SourceMACFromVendorClassIDFilterv6)    \
  X(dev181_Bridging_F_SourceMACFromVendorClassIDFilterExclude) X(dev181_Bridging_F_SourceMACFromVendorClassIDMode) \
  X(dev181_Bridging_F_DestMACFromVendorClassIDFilter) X(dev181_Bridging_F_DestMACFromVendorClassIDFilterv6)        \
  X(dev181_Bridging_F_DestMACFromVendorClassIDFilterExclude) X(dev181_Bridging_F_DestMACFromVendorClassIDMode)     \
  X(dev181_Bridging_F_SourceMACFromClientIDFilter) X(dev181_Bridging_F_SourceMACFromClientIDFilterExclude)         \
  X(dev181_Bridging_F_DestMACFromClientIDFilter) X(dev181_Bridging_F_DestMACFromClientIDFilterExclude)             \
  X(dev181_Bridging_F_SourceMACFromUserClassIDFilter) X(dev181_Bridging_F_SourceMACFromUserClassIDFilterExclude)   \
  X(dev181_Bridging_F_DestMACFromUserClassIDFilter) X(dev181_Bridging_F_DestMACFromUserClassIDFilterExclude)

// DSL: lines, channels, bonding groups and diagnostics.
#define TR181_DSL_READ_ONLY(X)                                                                                      \
  X(dev181_DSL_LineNum) X(dev181_DSL_ChNum) X(dev181_DSL_BondingGroupNum) X(dev181_DSL_Line_Status)                 \
  X(dev181_DSL_Line_Name) X(dev181_DSL_Line_LastChange) X(dev181_DSL_Line_Upstream)                                 \
  X(dev181_DSL_Line_FirmwareVersion) X(dev181_DSL_Line_StandardUsed) X(dev181_DSL_Line_LineEncoding)                \
  X(dev181_DSL_Line_AllowedProfiles) X(dev181_DSL_Line_CurrentProfile) X(dev181_DSL_Line_PowerManageState)          \
  X(dev181_DSL_Line_SuccessFailCause) X(dev181_DSL_Line_LastStateTransDownstream)                                   \
  X(dev181_DSL_Line_LastStateTransUpstream) X(dev181_DSL_Line_UPBOKLE) X(dev181_DSL_Line_MREFPSDds)                 \
  X(dev181_DSL_Line_MREFPSDus) X(dev181_DSL_Line_LIMITMASK) X(dev181_DSL_Line_US0MASK) X(dev181_DSL_Line_TRELLISds) \
  X(dev181_DSL_Line_TRELLISus) X(dev181_DSL_Line_ACTSNRMODEds) X(dev181_DSL_Line_ACTSNRMODEus)                      \
  X(dev181_DSL_Line_VirtNoisePSDds) X(dev181_DSL_Line_VirtNoisePSDus) X(dev181_DSL_Line_ACTUALCE)                   \
  X(dev181_DSL_Line_LineNum) X(dev181_DSL_Line_UpMaxBitRate) X(dev181_DSL_Line_DownMaxBitRate)                      \
  X(dev181_DSL_Line_UpNoiseMargin) X(dev181_DSL_Line_DownNoiseMargin) X(dev181_DSL_Line_SNRMpbus)                   \
  X(dev181_DSL_Line_SNRMpbds) X(dev181_DSL_Line_INMIATOds) X(dev181_DSL_Line_INMIATSds) X(dev181_DSL_Line_INMCCds)  \
  X(dev181_DSL_Line_INMINPEQMODEds) X(dev181_DSL_Line_UpAttenuation) X(dev181_DSL_Line_DownAttenuation)             \
  X(dev181_DSL_Line_UpPower) X(dev181_DSL_Line_DownPower) X(dev181_DSL_Line_XTURVendor)                             \
  X(dev181_DSL_Line_XTURCountry) X(dev181_DSL_Line_XTURANSIStd) X(dev181_DSL_Line_XTURANSIRev)                      \
  X(dev181_DSL_Line_XTUCVendor) X(dev181_DSL_Line_XTUCCountry) X(dev181_DSL_Line_XTUCANSIStd)                       \
  X(dev181_DSL_Line_XTUCANSIRev) X(dev181_DSL_L_S_BytesSent) X(dev181_DSL_L_S_BytesRec) X(dev181_DSL_L_S_PacSent)   \
  X(dev181_DSL_L_S_PacRec) X(dev181_DSL_L_S_ErrorsSent) X(dev181_DSL_L_S_ErrorsRec)                                 \
  X(dev181_DSL_L_S_DiscardPacSent) X(dev181_DSL_L_S_DiscardPacRec) X(dev181_DSL_L_S_TotalStart)                     \
  X(dev181_DSL_L_S_ShowtimeStart) X(dev181_DSL_L_S_LastShowtimeStart) X(dev181_DSL_L_S_CurrentDayStart)             \
  X(dev181_DSL_L_S_QuarterHourStart) X(dev181_DSL_L_S_T_ErroredSecs) X(dev181_DSL_L_S_T_SeverelyErroredSecs)        \
  X(dev181_DSL_L_S_S_ErroredSecs) X(dev181_DSL_L_S_S_SeverelyErroredSecs) X(dev181_DSL_L_S_L_ErroredSecs)           \
  X(dev181_DSL_L_S_L_SeverelyErroredSecs) X(dev181_DSL_L_S_C_ErroredSecs) X(dev181_DSL_L_S_C_SeverelyErroredSecs)   \
  X(dev181_DSL_L_S_Q_ErroredSecs) X(dev181_DSL_L_S_Q_SeverelyErroredSecs) X(dev181_DSL_Ch_Status)                   \
  X(dev181_DSL_Ch_Name) X(dev181_DSL_Ch_LastChange) X(dev181_DSL_Ch_LowerLayers) X(dev181_DSL_Ch_LinkSupported)     \
  X(dev181_DSL_Ch_LinkUsed) X(dev181_DSL_Ch_LPATH) X(dev181_DSL_Ch_INTLVDEPTH) X(dev181_DSL_Ch_INTLVBLOCK)          \
  X(dev181_DSL_Ch_ActualDelay) X(dev181_DSL_Ch_ACTINP) X(dev181_DSL_Ch_INPREPORT) X(dev181_DSL_Ch_NFEC)             \
  X(dev181_DSL_Ch_RFEC) X(dev181_DSL_Ch_LSYMB) X(dev181_DSL_Ch_UpCurrRate) X(dev181_DSL_Ch_DownCurrRate)            \
  X(dev181_DSL_Ch_S_BytesSent) X(dev181_DSL_Ch_S_BytesRec) X(dev181_DSL_Ch_S_PacsSent) X(dev181_DSL_Ch_S_PacRec)    \
  X(dev181_DSL_Ch_S_ErrorsSent) X(dev181_DSL_Ch_S_ErrorsRec) X(dev181_DSL_Ch_S_DiscardPacSent)                      \
  X(dev181_DSL_Ch_S_DiscardPaRec) X(dev181_DSL_Ch_S_TotalStart) X(dev181_DSL_Ch_S_ShowtimeStart)                    \
  X(dev181_DSL_Ch_S_LastShowtimeStart) X(dev181_DSL_Ch_S_CurrentDayStart) X(dev181_DSL_Ch_S_QuarterHourStart)       \
  X(dev181_DSL_Ch_S_T_XTURFECErrors) X(dev181_DSL_Ch_S_T_XTUCFECErrors) X(dev181_DSL_Ch_S_T_XTURHECErrors)          \
  X(dev181_DSL_Ch_S_T_XTUCHECErrors) X(dev181_DSL_Ch_S_T_XTURCRCErrors) X(dev181_DSL_Ch_S_T_XTUCCRCErrors)          \
  X(dev181_DSL_Ch_S_S_XTURFECErrors) X(dev181_DSL_Ch_S_S_XTUCFECErrors) X(dev181_DSL_Ch_S_S_XTURHECErrors)          \
  X(dev181_DSL_Ch_S_S_XTUCHECErrors) X(dev181_DSL_Ch_S_S_XTURCRCErrors) X(dev181_DSL_Ch_S_S_XTUCCRCErrors)          \
  X(dev181_DSL_Ch_S_LS_XTURFECErrors) X(dev181_DSL_Ch_S_LS_XTUCFECErrors) X(dev181_DSL_Ch_S_LS_XTURHECErrors)       \
  X(dev181_DSL_Ch_S_LS_XTUCHECErrors) X(dev181_DSL_Ch_S_LS_XTURCRCErrors) X(dev181_DSL_Ch_S_LS_XTUCCRCErrors)       \
  X(dev181_DSL_Ch_S_C_XTURFECErrors) X(dev181_DSL_Ch_S_C_XTUCFECErrors) X(dev181_DSL_Ch_S_C_XTURHECErrors)          \
  X(dev181_DSL_Ch_S_C_XTUCHECErrors) X(dev181_DSL_Ch_S_C_XTURCRCErrors) X(dev181_DSL_Ch_S_C_XTUCCRCErrors)          \
  X(dev181_DSL_Ch_S_Q_XTURFECErrors) X(dev181_DSL_Ch_S_Q_XTUCFECErrors) X(dev181_DSL_Ch_S_Q_XTURHECErrors)          \
  X(dev181_DSL_Ch_S_Q_XTUCHECErrors) X(dev181_DSL_Ch_S_Q_XTURCRCErrors) X(dev181_DSL_Ch_S_Q_XTUCCRCErrors)          \
  X(dev181_DSL_BGroup_Status) X(dev181_DSL_BGroup_Name) X(dev181_DSL_BGroup_LastChange)                             \
  X(dev181_DSL_BGroup_LowerLayers) X(dev181_DSL_BGroup_GroupStatus) X(dev181_DSL_BGroup_GroupID)                    \
  X(dev181_DSL_BGroup_BSchemesSupport) X(dev181_DSL_BGroup_BondScheme) X(dev181_DSL_BGroup_GroupCapacity)           \
  X(dev181_DSL_BGroup_RunningTime) X(dev181_DSL_BGroup_TargetUpRate) X(dev181_DSL_BGroup_TargetDownRate)            \
  X(dev181_DSL_BGroup_ThreshLowUpRate) X(dev181_DSL_BGroup_ThreshLowDownRate)                                       \
  X(dev181_DSL_BGroup_UpDifDelayTolerance) X(dev181_DSL_BGroup_DownDifDelayTolerance) X(dev181_DSL_BGroup_BChNum)   \
  X(dev181_DSL_BGroup_BCh_Ch) X(dev181_DSL_BGroup_S_BytesSent) X(dev181_DSL_BGroup_S_BytesRec)                      \
  X(dev181_DSL_BGroup_S_PacSent) X(dev181_DSL_BGroup_S_PacRec) X(dev181_DSL_BGroup_S_TotalStart)                    \
  X(dev181_DSL_BGroup_S_CurrentDayStart) X(dev181_DSL_BGroup_S_QuarterHourStart)                                    \
  X(dev181_DSL_B_BCh_Eth_S_UnderflowErrorsSent) X(dev181_DSL_B_BCh_Eth_S_CRCErrorsRec)                              \
  X(dev181_DSL_B_BCh_Eth_S_AlignmentErrorsRec) X(dev181_DSL_B_BCh_Eth_S_ShortPacRec)                                \
  X(dev181_DSL_B_BCh_Eth_S_LongPacRec) X(dev181_DSL_B_BCh_Eth_S_OverflowErrorsRec)                                  \
  X(dev181_DSL_B_BCh_Eth_S_PauseFramesRec) X(dev181_DSL_B_BCh_Eth_S_FramesDropped)                                  \
  X(dev181_DSL_B_S_T_FailureReasons) X(dev181_DSL_B_S_T_UpRate) X(dev181_DSL_B_S_T_DownRate)                        \
  X(dev181_DSL_B_S_T_UpPacLoss) X(dev181_DSL_B_S_T_DownPacLoss) X(dev181_DSL_B_S_T_UpDifDelay)                      \
  X(dev181_DSL_B_S_T_DownDifDelay) X(dev181_DSL_B_S_T_FailureCount) X(dev181_DSL_B_S_T_ErroredSec)                  \
  X(dev181_DSL_B_S_T_SeverelyErroredSec) X(dev181_DSL_B_S_T_UnavailableSec) X(dev181_DSL_B_S_C_FailureReasons)      \
  X(dev181_DSL_B_S_C_UpRate) X(dev181_DSL_B_S_C_DownRate) X(dev181_DSL_B_S_C_UpPacLoss)                             \
  X(dev181_DSL_B_S_C_DownPacLoss) X(dev181_DSL_B_S_C_UpDifDelay) X(dev181_DSL_B_S_C_DownDifDelay)                   \
  X(dev181_DSL_B_S_C_FailureCount) X(dev181_DSL_B_S_C_ErroredSec) X(dev181_DSL_B_S_C_SeverelyErroredSec)            \
  X(dev181_DSL_B_S_C_UnavailableSec) X(dev181_DSL_B_S_Q_FailureReasons) X(dev181_DSL_B_S_Q_UpRate)                  \
  X(dev181_DSL_B_S_Q_DownRate) X(dev181_DSL_B_S_Q_UpPacLoss) X(dev181_DSL_B_S_Q_DownPacLoss)                        \
  X(dev181_DSL_B_S_Q_UpDifDelay) X(dev181_DSL_B_S_Q_DownDifDelay) X(dev181_DSL_B_S_Q_FailureCount)                  \
  X(dev181_DSL_B_S_Q_ErroredSec) X(dev181_DSL_B_S_Q_SeverelyErroredSec) X(dev181_DSL_B_S_Q_UnavailableSec)          \
  X(dev181_DSL_B_E_S_PAFErrors) X(dev181_DSL_B_E_S_PAFSmallFragments) X(dev181_DSL_B_E_S_PAFLargeFragments)         \
  X(dev181_DSL_B_E_S_PAFBadFragments) X(dev181_DSL_B_E_S_PAFLostFragments) X(dev181_DSL_B_E_S_PAFLateFragments)     \
  X(dev181_DSL_B_E_S_PAFLostStarts) X(dev181_DSL_B_E_S_PAFLostEnds) X(dev181_DSL_B_E_S_PAFOverflows)                \
  X(dev181_DSL_B_E_S_PauseFramesSent) X(dev181_DSL_B_E_S_CRCErrorsRec) X(dev181_DSL_B_E_S_AlignmentErrorsRec)       \
  X(dev181_DSL_B_E_S_ShortPacRec) X(dev181_DSL_B_E_S_LongPacRec) X(dev181_DSL_B_E_S_OverflowErrorsRec)              \
  X(dev181_DSL_B_E_S_FramesDropped) X(dev181_DSL_D_A_ACTPSDds) X(dev181_DSL_D_A_ACTPSDus)                           \
  X(dev181_DSL_D_A_ACTATPds) X(dev181_DSL_D_A_ACTATPus) X(dev181_DSL_D_A_HLINSCds) X(dev181_DSL_D_A_HLINSCus)       \
  X(dev181_DSL_D_A_HLINGds) X(dev181_DSL_D_A_HLINGus)
// The ending of a name does not tell which table holds it. Line_LowerLayers is accepted here,
// while the LowerLayers of the channel and of the bonding group are read-only; Line_LinkStatus is
// here, while Line_Status is read-only. Look a name up before adding or moving it. For the
// diagnostics, the state and the interface can be set, but the stub has no line to measure, so a
// set starts no test. The result names, from ACTPSDds to HLINGus, are in the read-only table and
// do not depend on what was written here.
#define TR181_DSL_ACCEPT_ALL(X)                                                                                     \
  X(dev181_DSL_StandardsSupported) X(dev181_DSL_Ch_Enable) X(dev181_DSL_Ch_Alias)                                   \
  X(dev181_DSL_D_A_DiagnosticsState) X(dev181_DSL_D_A_Interface) X(dev181_DSL_Line_Enable) X(dev181_DSL_Line_Alias) \
  X(dev181_DSL_Line_LowerLayers) X(dev181_DSL_Line_LinkStatus) X(dev181_DSL_BGroup_Enable)                          \
  X(dev181_DSL_BGroup_Alias) X(dev181_DSL_BGroup_BCh_Alias)

// IPv6rd.
#define TR181_IPV6RD_READ_ONLY(X)                                                                  \
  X(dev181_IPv6rd_InterfaceSettingNum) X(dev181_IPv6rd_IS_Status) X(dev181_IPv6rd_IS_TunnelInterf) \
  X(dev181_IPv6rd_IS_TunneledInterf)
// The table gives the stub no type, length or range, so the values are not checked against what
// each parameter means: an IPv4MaskLength of 40 is treated just like one of 8, and the border
// relay addresses and the prefix are not parsed. The Enable of the whole object and the IS_Enable
// of a setting are two independent stubs, and neither looks at the other. Setting both to 1 brings
// up no tunnel and does not alter IS_Status, which the read-only table covers.
#define TR181_IPV6RD_ACCEPT_ALL(X)                                                                      \
  X(dev181_IPv6rd_Enable) X(dev181_IPv6rd_IS_Enable) X(dev181_IPv6rd_IS_Alias)                          \
  X(dev181_IPv6rd_IS_BorderRelayIPv4Addresses) X(dev181_IPv6rd_IS_AllTrafficToBorderRelay)              \
  X(dev181_IPv6rd_IS_SPIPv6Prefix) X(dev181_IPv6rd_IS_IPv4MaskLength) X(dev181_IPv6rd_IS_AddressSource)

// DSLite.
#define TR181_DSLITE_READ_ONLY(X)                                                           \
  X(dev181_DSLite_nterfaceSettingNum) X(dev181_DSLite_IS_Status) X(dev181_DSLite_IS_Origin) \
  X(dev181_DSLite_IS_TunnelInterf) X(dev181_DSLite_IS_TunneledInterf)
// The precedence, the endpoint name and the endpoint address are three separate stubs, so the
// precedence does not select between the other two, and IS_Origin in the read-only table does not
// follow it. When adding a name after the last row, end that row with a backslash first, or the
// macro stops there and the new row is left outside it as stray code. Do not put a line comment
// inside the table: the lines are joined before comments are removed, so the comment would swallow
// every entry after it.
#define TR181_DSLITE_ACCEPT_ALL(X)                                                                                  \
  X(dev181_DSLite_Enable) X(dev181_DSLite_IS_Enable) X(dev181_DSLite_IS_Alias)                                      \
  X(dev181_DSLite_IS_EndpointAssignPrecedence) X(dev181_DSLite_IS_EndpointName) X(dev181_DSLite_IS_EndpointAddress)

// Optical.
#define TR181_OPTICAL_READ_ONLY(X)                                                                   \
  X(dev181_Optical_InterfaceNum) X(dev181_Optical_Interface_Status) X(dev181_Optical_Interface_Name) \
  X(dev181_Optical_Interface_LastChange) X(dev181_Optical_Interface_Upstream)                        \
  X(dev181_Optical_Interface_OpticalSignalLevel) X(dev181_Optical_Interface_LowOpticalThreshold)     \
  X(dev181_Optical_Interface_UpOpticalThreshold) X(dev181_Optical_Interface_TranOpticalLevel)        \
  X(dev181_Optical_Interface_LowTranPowerThreshold) X(dev181_Optical_Interface_UpTranPowerThreshold) \
  X(dev181_Optical_Interface_S_BytesSent) X(dev181_Optical_Interface_S_BytesRec)                     \
  X(dev181_Optical_Interface_S_PacketsSent) X(dev181_Optical_Interface_S_PacRec)                     \
  X(dev181_Optical_Interface_S_ErrorsSent) X(dev181_Optical_Interface_S_ErrorsRec)                   \
  X(dev181_Optical_Interface_S_DiscardPacSent) X(dev181_Optical_Interface_S_DiscardPacRec)
// Only these three names take a set. The signal level and transmit power thresholds are in the
// read-only table, so a management server cannot adjust the limits, and enabling the interface
// here leaves Interface_Status as it was. Entries are separated by spaces alone, without commas or
// semicolons. X therefore has to expand to something complete at file scope, such as a whole
// function definition; an X that yields an expression or an initializer would not compile without
// adding its own separator.
#define TR181_OPTICAL_ACCEPT_ALL(X)                                                                            \
  X(dev181_Optical_Interface_Enable) X(dev181_Optical_Interface_Alias) X(dev181_Optical_Interface_LowerLayers)

// PPP.
#define TR181_PPP_READ_ONLY(X)                                                                                      \
  X(dev181_PPP_InterfaceNum) X(dev181_PPP_SupportNCPs) X(dev181_PPP_Interf_Status) X(dev181_PPP_Interf_LastChange)  \
  X(dev181_PPP_Interf_PPPoE_SessionID) X(dev181_PPP_Interf_IPCP_LocalIPAddress)                                     \
  X(dev181_PPP_Interf_IPCP_RemoteIPAddress) X(dev181_PPP_Interf_IPCP_DNSServers)                                    \
  X(dev181_PPP_Interf_IPv6CP_LocInterfIdentif) X(dev181_PPP_Interf_IPv6CP_RemoInterfIdentif)                        \
  X(dev181_PPP_Interf_IPv6CP_S_BytesSent) X(dev181_PPP_Interf_IPv6CP_S_BytesRec)                                    \
  X(dev181_PPP_Interf_IPv6CP_S_PacSent) X(dev181_PPP_Interf_IPv6CP_S_PacRec) X(dev181_PPP_Interf_IPv6CP_S_Errsent)  \
  X(dev181_PPP_Interf_IPv6CP_S_ErrRec) X(dev181_PPP_Interf_IPv6CP_S_Unicsent) X(dev181_PPP_Interf_IPv6CP_S_UnicRec) \
  X(dev181_PPP_Interf_IPv6CP_S_Discsent) X(dev181_PPP_Interf_IPv6CP_S_DiscRec)                                      \
  X(dev181_PPP_Interf_IPv6CP_S_Mulcsent) X(dev181_PPP_Interf_IPv6CP_S_MulcRec)                                      \
  X(dev181_PPP_Interf_IPv6CP_S_Brcsent) X(dev181_PPP_Interf_IPv6CP_S_BrcRec) X(dev181_PPP_Interf_IPv6CP_S_UnPRec)
// Interf_Reset names an action, but its stub is the same as for the other entries: a set is
// accepted and no session is restarted. In the same way, the IPCP and IPv6CP switches do not
// affect the addresses, DNS servers and interface identifiers that the read-only table lists, and
// PassthroughEnable does not look at PassthroughDHCPPool. The table defines nothing until it is
// expanded, and this header does not include base/stubs.h, so the source that expands it with
// those stubs has to include that header itself. Expand it in one source, or the handlers are
// defined more than once.
#define TR181_PPP_ACCEPT_ALL(X)                                                                                 \
  X(dev181_PPP_Interf_Alias) X(dev181_PPP_Interf_LowLayers) X(dev181_PPP_Interf_Reset)                          \
  X(dev181_PPP_Interf_IPCPEnable) X(dev181_PPP_Interf_IPv6CPEnable) X(dev181_PPP_Interf_IPCP_PassthroughEnable) \
  X(dev181_PPP_Interf_IPCP_PassthroughDHCPPool)

// PTM.
#define TR181_PTM_READ_ONLY(X)                                                                                \
  X(dev181_PTM_LinkNum) X(dev181_PTM_L_Status) X(dev181_PTM_L_Name) X(dev181_PTM_L_LastChange)                \
  X(dev181_PTM_L_MACAddress) X(dev181_PTM_L_S_BytesSent) X(dev181_PTM_L_S_BytesRec) X(dev181_PTM_L_S_PacSent) \
  X(dev181_PTM_L_S_PacRec) X(dev181_PTM_L_S_Errsent) X(dev181_PTM_L_S_ErrRec) X(dev181_PTM_L_S_Unisent)       \
  X(dev181_PTM_L_S_UniRec) X(dev181_PTM_L_S_Dissent) X(dev181_PTM_L_S_DisRec) X(dev181_PTM_L_S_Mulsent)       \
  X(dev181_PTM_L_S_MulRec) X(dev181_PTM_L_S_Brosent) X(dev181_PTM_L_S_BroRec) X(dev181_PTM_L_S_UnRec)
// These are the same three settings that the optical interface accepts. L_Alias takes a set while
// L_Name is read-only, so the two are not interchangeable as a label for the link, and a new alias
// does not show up in the name. L_MACAddress and the traffic counters are read-only as well.
// Moving a name between the two PTM tables changes how its handler answers a set, so a server that
// writes the parameter would see a different result; remove it from the old table in the same
// change.
#define TR181_PTM_ACCEPT_ALL(X)                                            \
  X(dev181_PTM_L_Enable) X(dev181_PTM_L_Alias) X(dev181_PTM_L_LowerLayers)

// SelfTestDiagnostics.
#define TR181_SELF_TEST_READ_ONLY(X) \
  X(dev181_SelfTestDiag_Results)
// In TR-069 diagnostics a server writes the state to request a test, then reads the state and the
// results after it has run. Here the two halves are unrelated stubs: the request is accepted, no
// test runs, and SelfTestDiag_Results is not filled in. A server that waits for completion gets no
// progress from these handlers. The table has a single entry, yet keeps the macro form, so it can
// be expanded with the same stub macro as the larger tables.
#define TR181_SELF_TEST_ACCEPT_ALL(X) \
  X(dev181_SelfTestDiag_DiagState)

// UPnP: device, capabilities and discovery.
#define TR181_UPNP_READ_ONLY(X)                                                                                    \
  X(dev181_UPnP_Dev_Cap_UPnPArchitecture) X(dev181_UPnP_Dev_Cap_UPnPArchMinorVer)                                  \
  X(dev181_UPnP_Dev_Cap_UPnPMediaServer) X(dev181_UPnP_Dev_Cap_UPnPMediaRenderer)                                  \
  X(dev181_UPnP_Dev_Cap_UPnPWLANAccessPoint) X(dev181_UPnP_Dev_Cap_UPnPBasicDevice)                                \
  X(dev181_UPnP_Dev_Cap_UPnPQoSPolicyHolder) X(dev181_UPnP_Dev_Cap_UPnPIGD) X(dev181_UPnP_Dev_Cap_UPnPDMBasicMgmt) \
  X(dev181_UPnP_Dev_Cap_UPnPDMConfigurationMgmt) X(dev181_UPnP_Dev_Cap_UPnPDMSoftwareMgmt)                         \
  X(dev181_UPnP_Dis_RootDeviceNum) X(dev181_UPnP_Dis_DeviceNum) X(dev181_UPnP_Dis_ServiceNum)                      \
  X(dev181_UPnP_Dis_RootD_Status) X(dev181_UPnP_Dis_RootD_UUID) X(dev181_UPnP_Dis_RootD_USN)                       \
  X(dev181_UPnP_Dis_RootD_LeaseTime) X(dev181_UPnP_Dis_RootD_Location) X(dev181_UPnP_Dis_RootD_Server)             \
  X(dev181_UPnP_Dis_RootD_Host) X(dev181_UPnP_Dis_Dev_Status) X(dev181_UPnP_Dis_Dev_UUID)                          \
  X(dev181_UPnP_Dis_Dev_USN) X(dev181_UPnP_Dis_Dev_LeaseTime) X(dev181_UPnP_Dis_Dev_Location)                      \
  X(dev181_UPnP_Dis_Dev_Server) X(dev181_UPnP_Dis_Dev_Host) X(dev181_UPnP_Dis_Ser_Status)                          \
  X(dev181_UPnP_Dis_Ser_USN) X(dev181_UPnP_Dis_Ser_LeaseTime) X(dev181_UPnP_Dis_Ser_Location)                      \
  X(dev181_UPnP_Dis_Ser_Server) X(dev181_UPnP_Dis_Ser_Host)
// These are the switches of the device; what it claims to support is in the read-only table under
// Dev_Cap names, and the two sets do not match one to one. UPnPQoSDevice is only here,
// UPnPBasicDevice is only there, and UPnPDMConfMgmt here is spelled UPnPDMConfigurationMgmt there,
// so one name cannot be built from the other. Setting a switch changes neither the capabilities
// nor the discovery entries. Copy names exactly: a misspelled entry still compiles, because the
// expansion simply defines a function under the wrong name.
#define TR181_UPNP_ACCEPT_ALL(X)                                                                                \
  X(dev181_UPnP_Device_Enable) X(dev181_UPnP_Device_UPnPMediaServer) X(dev181_UPnP_Device_UPnPMediaRenderer)    \
  X(dev181_UPnP_Device_UPnPWLANAccessPoint) X(dev181_UPnP_Device_UPnPQoSDevice)                                 \
  X(dev181_UPnP_Device_UPnPQoSPolicyHolder) X(dev181_UPnP_Device_UPnPIGD) X(dev181_UPnP_Device_UPnPDMBasicMgmt) \
  X(dev181_UPnP_Device_UPnPDMConfMgmt) X(dev181_UPnP_Device_UPnPDMSoftwareMgmt)

// USB: interfaces, ports and hosts.
#define TR181_USB_READ_ONLY(X)                                                                                 \
  X(dev181_USB_InterfaceNum) X(dev181_USB_PortNum) X(dev181_USB_Interface_Status) X(dev181_USB_Interface_Name) \
  X(dev181_USB_Interface_LastChange) X(dev181_USB_Interface_Upstream) X(dev181_USB_Interface_MACAddress)       \
  X(dev181_USB_Interface_MaxBitRate) X(dev181_USB_Interface_Port) X(dev181_USB_Interface_S_BytesSent)          \
  X(dev181_USB_Interface_S_BytesRec) X(dev181_USB_Interface_S_PacSent) X(dev181_USB_Interface_S_PacRec)        \
  X(dev181_USB_Interface_P_Name) X(dev181_USB_Interface_P_Standard) X(dev181_USB_Interface_P_Type)             \
  X(dev181_USB_Interface_P_Receptacle) X(dev181_USB_Interface_P_Rate) X(dev181_USB_Interface_P_Power)          \
  X(dev181_USB_USBHosts_HostNum) X(dev181_USB_USBHosts_H_Name) X(dev181_USB_USBHosts_H_Type)                   \
  X(dev181_USB_USBHosts_H_USBVersion) X(dev181_USB_USBHosts_H_DeviceNum) X(dev181_USB_USBHosts_H_D_DeviceNum)  \
  X(dev181_USB_USBHosts_H_D_USBVersion) X(dev181_USB_USBHosts_H_D_DeviceClass)                                 \
  X(dev181_USB_USBHosts_H_D_DeviceSubClass) X(dev181_USB_USBHosts_H_D_DeviceVersion)                           \
  X(dev181_USB_USBHosts_H_D_DeviceProtocol) X(dev181_USB_USBHosts_H_D_ProductID)                               \
  X(dev181_USB_USBHosts_H_D_VendorID) X(dev181_USB_USBHosts_H_D_Manufacturer)                                  \
  X(dev181_USB_USBHosts_H_D_ProductClass) X(dev181_USB_USBHosts_H_D_SerialNum) X(dev181_USB_USBHosts_H_D_Port) \
  X(dev181_USB_USBHosts_H_D_USBPort) X(dev181_USB_USBHosts_H_D_Rate) X(dev181_USB_USBHosts_H_D_Parent)         \
  X(dev181_USB_USBHosts_H_D_MaxChildren) X(dev181_USB_USBHosts_H_D_IsSuspended)                                \
  X(dev181_USB_USBHosts_H_D_IsSelfPowered) X(dev181_USB_USBHosts_H_D_ConfNum)                                  \
  X(dev181_USB_USBHosts_H_D_Conf_ConfNum) X(dev181_USB_USBHosts_H_D_Conf_InterfNum)                            \
  X(dev181_USB_USBHosts_H_D_Conf_Interf_InterfaceNum) X(dev181_USB_USBHosts_H_D_Conf_Interf_InterfClass)       \
  X(dev181_USB_USBHosts_H_D_Conf_Interf_InterfSubClass) X(dev181_USB_USBHosts_H_D_Conf_Interf_InterfProtocol)
// Settings stop at the level of the interface, its port and the host controller. Everything about
// an attached device, with its configurations and their interfaces, is in the read-only table.
// USBHosts_H_Reset is an action by name, but a set to it resets nothing, and H_PowerManageEnable
// does not change the IsSuspended answer of a device. The order of entries has no effect, since
// each one expands to its own independent handler, so a new name can go beside its relatives
// instead of at the end.
#define TR181_USB_ACCEPT_ALL(X)                                                                  \
  X(dev181_USB_Interface_Enable) X(dev181_USB_Interface_Alias) X(dev181_USB_Interface_LowLayers) \
  X(dev181_USB_Interface_P_Alias) X(dev181_USB_USBHosts_H_Alias) X(dev181_USB_USBHosts_H_Enable) \
  X(dev181_USB_USBHosts_H_Reset) X(dev181_USB_USBHosts_H_PowerManageEnable)

// Users.
#define TR181_USERS_READ_ONLY(X) \
  X(dev181_Users_UserNum)
// A set of Username or Password is accepted, but no account is created and no login changes,
// because the stub has no store item to write. A server can therefore not tell from the result
// that the account is absent. UserNum, the one read-only name, does not grow with what is set
// here. If a password is ever stored for real, give it a handler based on kit::item::secret, as
// the tunnel password in tr181/ipsec.cc has, so that a get answers the empty text instead of the
// password.
#define TR181_USERS_ACCEPT_ALL(X)                                                               \
  X(dev181_Users_User_Alias) X(dev181_Users_User_Enable) X(dev181_Users_User_RemoAccessCapable) \
  X(dev181_Users_User_Username) X(dev181_Users_User_Password) X(dev181_Users_User_Language)

// NAT: interface settings and port mappings.
#define TR181_NAT_READ_ONLY(X)                                                                   \
  X(dev181_NAT_InterfSettingNum) X(dev181_NAT_PortMappingNum) X(dev181_NAT_InterfSetting_Status) \
  X(dev181_NAT_PortMap_Status)
// A set of InterfSetting_Enable switches no address translation on or off, and the port mapping
// names add no forwarding rule. The mapping fields are not compared with each other: AllInterfaces
// does not override PortMap_Interface, and ExterPortEndRange is not checked as the end of a range,
// so 0 and 65535 are accepted alike. Both Status names are read-only and do not follow these sets.
// To give one of these names a working handler, take it out of this table in the same change, or
// the stub and the handler would both define it.
#define TR181_NAT_ACCEPT_ALL(X)                                                                              \
  X(dev181_NAT_InterfSetting_Enable) X(dev181_NAT_InterfSetting_Alias) X(dev181_NAT_InterfSetting_Interface) \
  X(dev181_NAT_PortMap_Alias) X(dev181_NAT_PortMap_Interface) X(dev181_NAT_PortMap_AllInterfaces)            \
  X(dev181_NAT_PortMap_ExterPortEndRange) X(dev181_NAT_PortMap_Protocol) X(dev181_NAT_PortMap_Description)
