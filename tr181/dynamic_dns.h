// Name tables of the DNS and DLNA stubs and fixed answers; the dynamic-DNS
// settings under DNS names are in dynamic_dns.cc.
#pragma once
#include "tr069/settings.h"
#include "tr069/tr069.h"

// DNS client, relay and NSLookup diagnostics.
#define TR181_DNS_READ_ONLY(X)                                                                                     \
  X(dev181_DNS_SupportedRecordTypes) X(dev181_DNS_Client_Status) X(dev181_DNS_Client_ServerNum)                    \
  X(dev181_DNS_Client_Server_Status) X(dev181_DNS_Relay_Status) X(dev181_DNS_Relay_ForwardNum)                     \
  X(dev181_DNS_Relay_Forward_Status) X(dev181_DNS_Relay_Forward_Type) X(dev181_DNS_Diag_NSLookupDiag_SuccessCount) \
  X(dev181_DNS_Diag_NSLookupDiag_ResultNum) X(dev181_DNS_Diag_NSD_Result_Status)                                   \
  X(dev181_DNS_Diag_NSD_Result_AnswerType) X(dev181_DNS_Diag_NSD_Result_HostNameReturned)                          \
  X(dev181_DNS_Diag_NSD_Result_IPAddresses) X(dev181_DNS_Diag_NSD_Result_DNSServerIP)                              \
  X(dev181_DNS_Diag_NSD_Result_ResponseTime)
#define TR181_DNS_ACCEPT_ALL(X)                                                                                  \
  X(dev181_DNS_Client_Server_Enable) X(dev181_DNS_Client_Server_Interf) X(dev181_DNS_Relay_Enable)               \
  X(dev181_DNS_Relay_Forward_Enable) X(dev181_DNS_Relay_Forward_Alias) X(dev181_DNS_Diag_NSLookupDiag_DiagState) \
  X(dev181_DNS_Diag_NSLookupDiag_Interf) X(dev181_DNS_Diag_NSLookupDiag_HostName)                                \
  X(dev181_DNS_Diag_NSLookupDiag_DNSServer) X(dev181_DNS_Diag_NSLookupDiag_Timeout)

// DLNA capabilities.
#define TR181_DLNA_READ_ONLY(X)                                                                                     \
  X(dev181_DLNA_Cap_HNDDeviceClass) X(dev181_DLNA_Cap_DeviceCapability) X(dev181_DLNA_Cap_HIDDeviceClass)           \
  X(dev181_DLNA_Cap_ImageClassProfileID) X(dev181_DLNA_Cap_AudioClassProfileID) X(dev181_DLNA_Cap_AVClassProfileID) \
  X(dev181_DLNA_Cap_MediaCollectProfileID) X(dev181_DLNA_Cap_PrinterClassProfileID)

// Fixed answers: X(name, text, set result).
#define TR181_DNS_CONST_TEXT(X)                                              \
  X(dev181_DNS_Client_Server_DNSServer, settings::kDefaultDnsResolver, tr::kOk) \
  X(dev181_DNS_Client_Server_Type, "Static", tr::kFail)
