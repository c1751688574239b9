// Name tables of the WiFi stubs; the channel, bandwidth and access-point
// status of WiFi module one are in wifi_radio.cc.
#pragma once

// WiFi radios, SSIDs, access points and end points.
#define TR181_WIFI_READ_ONLY(X)                                                                                     \
  X(dev181_WiFi_RadioNum) X(dev181_WiFi_SSIDNum) X(dev181_WiFi_AccessPointNum) X(dev181_WiFi_EndPointNum)           \
  X(dev181_WiFi_R_Name) X(dev181_WiFi_R_LastChange) X(dev181_WiFi_R_Upstream) X(dev181_WiFi_R_MaxBitRate)           \
  X(dev181_WiFi_R_SupportedFreqBands) X(dev181_WiFi_R_SupportStandards) X(dev181_WiFi_R_PossibleCh)                 \
  X(dev181_WiFi_R_ChInUse) X(dev181_WiFi_R_AutoChSupport) X(dev181_WiFi_R_TransPowSupport)                          \
  X(dev181_WiFi_R_IEEE80211hSupport) X(dev181_WiFi_R_BytesSent) X(dev181_WiFi_R_BytesRec) X(dev181_WiFi_R_PacSent)  \
  X(dev181_WiFi_R_PacRec) X(dev181_WiFi_R_ErrorsSent) X(dev181_WiFi_R_ErrorsReceived)                               \
  X(dev181_WiFi_R_DiscardPacketsSent) X(dev181_WiFi_R_DiscardPacketsReceived) X(dev181_WiFi_SSID_Name)              \
  X(dev181_WiFi_SSID_LastChange) X(dev181_WiFi_SSID_MACAddress) X(dev181_WiFi_SSID_S_BytesSent)                     \
  X(dev181_WiFi_SSID_S_BytesRec) X(dev181_WiFi_SSID_S_PacSent) X(dev181_WiFi_SSID_S_PacRec)                         \
  X(dev181_WiFi_AccessP_WMMCapability) X(dev181_WiFi_AccessP_UAPSDCapability) X(dev181_WiFi_AccessP_AssocDeviceNum) \
  X(dev181_WiFi_AccessP_S_ModesSupported) X(dev181_WiFi_AccessP_WPS_ConfMethodSupport)                              \
  X(dev181_WiFi_AccessP_AD_MACAddress) X(dev181_WiFi_AccessP_AD_AuthState)                                          \
  X(dev181_WiFi_AccessP_AD_LastDataDownRate) X(dev181_WiFi_AccessP_AD_LastDataUpRate)                               \
  X(dev181_WiFi_AccessP_AD_SignalStrength) X(dev181_WiFi_AccessP_AD_Retransmissions)                                \
  X(dev181_WiFi_AccessP_AD_Active) X(dev181_WiFi_EndP_Status) X(dev181_WiFi_EndP_SSIDRefere)                        \
  X(dev181_WiFi_EndP_ProfileNum) X(dev181_WiFi_EndP_S_LastDataDownRate) X(dev181_WiFi_EndP_S_LastDataUpRate)        \
  X(dev181_WiFi_EndP_S_SignalStrength) X(dev181_WiFi_EndP_S_Retrans) X(dev181_WiFi_EndP_Security_ModSupported)      \
  X(dev181_WiFi_EndP_Profile_Status) X(dev181_WiFi_EndP_WPS_ConfMethodsSupport)
// Calls X once for each name, with only spaces between the calls, so the macro passed in must
// expand to a complete definition that needs no comma or semicolon after it. wifi_radio.cc passes
// TR_STUB_ACCEPT_ALL here and TR_STUB_READ_ONLY to the table above, so the table a name sits in
// decides which stub it gets. A name that gains a handler of its own has to leave its table, as
// the channel, bandwidth and access-point status names appear in neither. Every line but the last
// needs its trailing backslash, or the table ends early.
#define TR181_WIFI_ACCEPT_ALL(X)                                                                                    \
  X(dev181_WiFi_R_Enable) X(dev181_WiFi_R_Status) X(dev181_WiFi_R_Alias) X(dev181_WiFi_R_LowLayers)                 \
  X(dev181_WiFi_R_OperatFreqBand) X(dev181_WiFi_R_OperatStandards) X(dev181_WiFi_R_AutoChEnable)                    \
  X(dev181_WiFi_R_AutoChRefreshPeriod) X(dev181_WiFi_R_ExtenCh) X(dev181_WiFi_R_GuardInterval) X(dev181_WiFi_R_MCS) \
  X(dev181_WiFi_R_TransPow) X(dev181_WiFi_R_IEEE80211hEnabled) X(dev181_WiFi_R_RegulDomain)                         \
  X(dev181_WiFi_SSID_Alias) X(dev181_WiFi_SSID_LowLayers) X(dev181_WiFi_AccessP_Enable)                             \
  X(dev181_WiFi_AccessP_Alias) X(dev181_WiFi_AccessP_SSIDRefer) X(dev181_WiFi_AccessP_SSIDAdveEnabled)              \
  X(dev181_WiFi_AccessP_RetryLimit) X(dev181_WiFi_AccessP_WMMEnable) X(dev181_WiFi_AccessP_UAPSDEnable)             \
  X(dev181_WiFi_AccessP_MaxAssocDevices) X(dev181_WiFi_AccessP_IsolationEnable) X(dev181_WiFi_AccessP_S_Reset)      \
  X(dev181_WiFi_AccessP_S_ModeEnabled) X(dev181_WiFi_AccessP_S_WEPKey) X(dev181_WiFi_AccessP_S_PreSharedKey)        \
  X(dev181_WiFi_AccessP_S_KeyPassphrase) X(dev181_WiFi_AccessP_S_RekeyingInterval)                                  \
  X(dev181_WiFi_AccessP_S_RadiusServerIPAddr) X(dev181_WiFi_AccessP_S_SecondaryRadiusServerIPAddr)                  \
  X(dev181_WiFi_AccessP_S_RadiusServerPort) X(dev181_WiFi_AccessP_S_SecondaryRadiusServerPort)                      \
  X(dev181_WiFi_AccessP_S_RadiusSecret) X(dev181_WiFi_AccessP_S_SecondaryRadiusSecret)                              \
  X(dev181_WiFi_AccessP_WPS_Enable) X(dev181_WiFi_AccessP_WPS_ConfMethodEnable) X(dev181_WiFi_EndP_Enable)          \
  X(dev181_WiFi_EndP_Alias) X(dev181_WiFi_ProfileRefere) X(dev181_WiFi_EndP_Profile_Enable)                         \
  X(dev181_WiFi_EndP_Profile_Alias) X(dev181_WiFi_EndP_Profile_SSID) X(dev181_WiFi_EndP_Profile_Location)           \
  X(dev181_WiFi_EndP_Profile_Priority) X(dev181_WiFi_EndP_Pro_Secu_ModeEnabled) X(dev181_WiFi_EndP_Pro_Secu_WEPKey) \
  X(dev181_WiFi_EndP_Pro_Secu_PreSharedKey) X(dev181_WiFi_EndP_Pro_Secu_KeyPassphrase)                              \
  X(dev181_WiFi_EndP_WPS_Enable) X(dev181_WiFi_EndP_WPS_ConfMethodsEnable)
