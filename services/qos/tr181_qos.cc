// Device.QoS: every parameter but the classification's source MAC address
// and traffic class (kept in the QoS rule table beside the QueueManagement
// classifications) is a stub; and the QoS functions that do no work.
#include "base/stubs.h"
#include "services/qos/rule_table.h"
#include "tr069/tr069.h"

// Gives the Device.QoS parameters without a backing item their handlers, and supplies constant
// answers for the QoS daemon functions that do no work. Two lists hold the handler names, and one
// macro call per list turns them into definitions, so the list a name stands in decides how it
// behaves. The functions at the end ignore their arguments and share no state with the lists or
// the rule table, so they may be called in any order.
#define QOS181_READ_ONLY(X)                                                                                   \
  X(dev181_QoS_ClassificationNum) X(dev181_QoS_QueueStatsNumb) X(dev181_QoS_MaxShaperEntries)                 \
  X(dev181_QoS_ShaperNumb) X(dev181_QoS_Classification_Status) X(dev181_QoS_App_Status)                       \
  X(dev181_QoS_Flow_Status) X(dev181_QoS_Policer_TotalCountedPackets) X(dev181_QoS_Policer_TotalCountedBytes) \
  X(dev181_QoS_Policer_ConformCountedPac) X(dev181_QoS_Policer_ConformCountedBytes)                           \
  X(dev181_QoS_Policer_PartiallyConformCountedPac) X(dev181_QoS_Policer_PartiallyConformCountedBytes)         \
  X(dev181_QoS_Policer_NonConformCountedPac) X(dev181_QoS_Policer_NonConformCountedBytes)                     \
  X(dev181_QoS_Queue_HardwareAssisted) X(dev181_QoS_QueueStats_Status) X(dev181_QoS_QueueStats_OutputPackets) \
  X(dev181_QoS_QueueStats_OutputBytes) X(dev181_QoS_QueueStats_DroppedPackets)                                \
  X(dev181_QoS_QueueStats_DroppedBytes) X(dev181_QoS_QueueStats_QueueOccupancyPackets)                        \
  X(dev181_QoS_QueueStats_QueueOccupancyPercentage) X(dev181_QoS_Shaper_Status)
// The source MAC mask and exclude flag are listed here, but the source MAC address and the
// classification's traffic class are not, because those two are kept in the rule table. The
// traffic classes of App and Flow are separate parameters and do belong here. To give a parameter
// a real handler, take its name out of this list first, or the name is defined twice. Each row but
// the last must end in its backslash, and a // comment inside the list would swallow the rows
// after it, since lines are joined before comments are removed.
#define QOS181_ACCEPT_ALL(X)                                                                                   \
  X(dev181_QoS_DefaultTrafficClass) X(dev181_QoS_Classification_Enable) X(dev181_QoS_Classification_Order)     \
  X(dev181_QoS_Classification_Alias) X(dev181_QoS_Classification_DHCPType) X(dev181_QoS_Classification_Interf) \
  X(dev181_QoS_Classification_AllInterf) X(dev181_QoS_Classification_SourceMACMask)                            \
  X(dev181_QoS_Classification_SourceMACExclude) X(dev181_QoS_Classification_DestMACAddress)                    \
  X(dev181_QoS_Classification_DestMACMask) X(dev181_QoS_Classification_DestMACExclude)                         \
  X(dev181_QoS_Classification_Ethertype) X(dev181_QoS_Classification_EthertypeExclude)                         \
  X(dev181_QoS_Classification_SSAP) X(dev181_QoS_Classification_SSAPExclude) X(dev181_QoS_Classification_DSAP) \
  X(dev181_QoS_Classification_DSAPExclude) X(dev181_QoS_Classification_LLCControl)                             \
  X(dev181_QoS_Classification_LLCControlExclude) X(dev181_QoS_Classification_SNAPOUI)                          \
  X(dev181_QoS_Classification_SNAPOUIExclude) X(dev181_QoS_Classification_SouVendClassID)                      \
  X(dev181_QoS_Classification_SouVendClassIDv6) X(dev181_QoS_Classification_SouVendClassIDExclude)             \
  X(dev181_QoS_Classification_SouVendClassIDMode) X(dev181_QoS_Classification_DestVendClassID)                 \
  X(dev181_QoS_Classification_DestVendClassIDv6) X(dev181_QoS_Classification_DestVendClassIDExclude)           \
  X(dev181_QoS_Classification_DestVendClassIDMode) X(dev181_QoS_Classification_SouClientID)                    \
  X(dev181_QoS_Classification_SouClientIDExclude) X(dev181_QoS_Classification_DestClientID)                    \
  X(dev181_QoS_Classification_DestClientIDExclude) X(dev181_QoS_Classification_SouUserClassID)                 \
  X(dev181_QoS_Classification_SouUserClassIDExclude) X(dev181_QoS_Classification_DestUserClassID)              \
  X(dev181_QoS_Classification_DestUserClassIDExclude) X(dev181_QoS_Classification_SouVendSpecificInfo)         \
  X(dev181_QoS_Classification_SouVendSpecificInfoExclude)                                                      \
  X(dev181_QoS_Classification_SouVendSpecificInfoEnterprise)                                                   \
  X(dev181_QoS_Classification_SouVendSpecificInfoSubOption) X(dev181_QoS_Classification_DestVendSpecificInfo)  \
  X(dev181_QoS_Classification_DestVendSpecificInfoExclude)                                                     \
  X(dev181_QoS_Classification_DestVendSpecificInfoEnterprise)                                                  \
  X(dev181_QoS_Classification_DestVendSpecificInfoSubOption) X(dev181_QoS_Classification_TCPACK)               \
  X(dev181_QoS_Classification_TCPACKExclude) X(dev181_QoS_Classification_IPLengthMin)                          \
  X(dev181_QoS_Classification_IPLengthMax) X(dev181_QoS_Classification_IPLengthExclude)                        \
  X(dev181_QoS_Classification_EthernetPriorityCheck) X(dev181_QoS_Classification_EthernetPriorityExclude)      \
  X(dev181_QoS_Classification_EthernetPriorityMark) X(dev181_QoS_Classification_OutOfBandInfo)                 \
  X(dev181_QoS_Classification_ForwardPolicy) X(dev181_QoS_Classification_Policer)                              \
  X(dev181_QoS_Classification_App) X(dev181_QoS_App_Enable) X(dev181_QoS_App_Alias)                            \
  X(dev181_QoS_App_ProtocolIdentifier) X(dev181_QoS_App_Name) X(dev181_QoS_App_DefaultForwardPolicy)           \
  X(dev181_QoS_App_DefaultTrafficClass) X(dev181_QoS_App_DefaultPolicer) X(dev181_QoS_App_DefaultDSCPMark)     \
  X(dev181_QoS_App_DefaultEthernetPriorityMark) X(dev181_QoS_Flow_Enable) X(dev181_QoS_Flow_Alias)             \
  X(dev181_QoS_Flow_Type) X(dev181_QoS_Flow_TypeParameters) X(dev181_QoS_Flow_Name) X(dev181_QoS_Flow_App)     \
  X(dev181_QoS_Flow_ForwardingPolicy) X(dev181_QoS_Flow_TrafficClass) X(dev181_QoS_Flow_Policer)               \
  X(dev181_QoS_Flow_DSCPMark) X(dev181_QoS_Flow_EthernetPriorityMark) X(dev181_QoS_Policer_Alias)              \
  X(dev181_QoS_Policer_ExcessBurstSize) X(dev181_QoS_Policer_PeakRate) X(dev181_QoS_Policer_PeakBurstSize)     \
  X(dev181_QoS_Policer_PartialConformAction) X(dev181_QoS_Queue_Alias) X(dev181_QoS_Queue_TrafficClasses)      \
  X(dev181_QoS_Queue_AllInterfaces) X(dev181_QoS_Queue_SchedulerAlgorithm) X(dev181_QoS_QueueStats_Enable)     \
  X(dev181_QoS_QueueStats_Alias) X(dev181_QoS_QueueStats_Queue) X(dev181_QoS_QueueStats_Interface)             \
  X(dev181_QoS_Shaper_Enable) X(dev181_QoS_Shaper_Alias) X(dev181_QoS_Shaper_Interf)                           \
  X(dev181_QoS_Shaper_ShapingRate) X(dev181_QoS_Shaper_ShapingBurstSize)

// Each list is a macro that takes another macro as X and applies it to one name after another, so
// these two lines produce the definitions for all the listed names. A name must stand in one list
// only and once only, as a repeat would be expanded again. The stub macros come from base/stubs.h,
// which has to be included before this point.
QOS181_READ_ONLY(TR_STUB_READ_ONLY)
QOS181_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)

// They touch nothing.
TR_EXPORT int from_ruleid_to_get_index(int) { return -1; }
// The answer is -1 for all arguments. Table rows run from 0 to 127, so -1 can't be mistaken for a
// row, and a caller must test for it before using the result as an index.
TR_EXPORT int find_class_index(int, int) { return -1; }
// The 0 is a constant and not the outcome of a lookup: row 0 and row 500 get the same answer,
// whatever the table holds.
TR_EXPORT int check_csid_used_ornot(int) { return 0; }
// No row moves here. Room for a rule's second row is made by insert_second_row, declared in
// rule_table.h, so code that needs rows shifted can't rely on this call.
TR_EXPORT void shift_csid(int) {}
// Loads nothing, so no later call may depend on it having run first.
TR_EXPORT void read_wex_csid(void) {}
// Returns 0 without looking at its four arguments, so the result says nothing about whether they
// were valid.
TR_EXPORT int myclass_func(int, int, int, int) { return 0; }
// Leaves the rules in their present sequence. A rule's number comes from counting the rules before
// it, so the numbering is also unchanged after this call.
TR_EXPORT void order(int, int) {}
