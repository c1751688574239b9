// Name tables of the Ethernet stubs; the four Ethernet items and the VLAN
// enable are in ethernet.cc.
#pragma once

// Ethernet interfaces, links, VLAN terminations and RMON statistics.
#define TR181_ETHERNET_READ_ONLY(X)                                                                                 \
  X(dev181_EthN_InterfaceNum) X(dev181_EthN_LinkNum) X(dev181_EthN_VLANTermiNum) X(dev181_EthN_RMONStatsNum)        \
  X(dev181_EthN_RMON_Status) X(dev181_EthN_RMON_Name) X(dev181_EthN_RMON_DropEvents) X(dev181_EthN_RMON_Bytes)      \
  X(dev181_EthN_RMON_Packets) X(dev181_EthN_RMON_BroadcastPac) X(dev181_EthN_RMON_MultiPac)                         \
  X(dev181_EthN_RMON_CRCErrorPac) X(dev181_EthN_RMON_UndersizePac) X(dev181_EthN_RMON_OversizePac)                  \
  X(dev181_EthN_RMON_Pac64Bytes) X(dev181_EthN_RMON_Pac65to127Bytes) X(dev181_EthN_RMON_Pac128to255Bytes)           \
  X(dev181_EthN_RMON_Pac256to511Bytes) X(dev181_EthN_RMON_Pac512to1023Bytes) X(dev181_EthN_RMON_Pac1024to1518Bytes) \
  X(dev181_EthN_Interface_Status) X(dev181_EthN_Interface_Name) X(dev181_EthN_Interface_LastChange)                 \
  X(dev181_EthN_Interface_LowLayers) X(dev181_EthN_Interface_Upstream) X(dev181_EthN_Interface_MACAddress)          \
  X(dev181_EthN_Interface_S_BytesSent) X(dev181_EthN_Interface_S_BytesRec) X(dev181_EthN_Interface_S_PacSent)       \
  X(dev181_EthN_Interface_S_PacRec) X(dev181_EthN_Interface_S_Errsent) X(dev181_EthN_Interface_S_ErrRec)            \
  X(dev181_EthN_Interface_S_Unisent) X(dev181_EthN_Interface_S_UniRec) X(dev181_EthN_Interface_S_Dissent)           \
  X(dev181_EthN_Interface_S_DisRec) X(dev181_EthN_Interface_S_Mulsent) X(dev181_EthN_Interface_S_MulRec)            \
  X(dev181_EthN_Interface_S_Brosent) X(dev181_EthN_Interface_S_BroRec) X(dev181_EthN_Interface_S_UnRec)             \
  X(dev181_EthN_L_Status) X(dev181_EthN_L_Name) X(dev181_EthN_L_LastChange) X(dev181_EthN_L_MACAddress)             \
  X(dev181_EthN_L_S_BytesSent) X(dev181_EthN_L_S_BytesRec) X(dev181_EthN_L_S_PacSent) X(dev181_EthN_L_S_PacRec)     \
  X(dev181_EthN_L_S_Errsent) X(dev181_EthN_L_S_ErrRec) X(dev181_EthN_L_S_Unisent) X(dev181_EthN_L_S_UniRec)         \
  X(dev181_EthN_L_S_Discsent) X(dev181_EthN_L_S_DiscRec) X(dev181_EthN_L_S_Mulsent) X(dev181_EthN_L_S_MulRec)       \
  X(dev181_EthN_L_S_Brosent) X(dev181_EthN_L_S_BroRec) X(dev181_EthN_L_S_UnRec) X(dev181_EthN_VLANTer_Status)       \
  X(dev181_EthN_VLANTer_Name) X(dev181_EthN_VLANTer_LastChange) X(dev181_EthN_VLANTer_S_BytesSent)                  \
  X(dev181_EthN_VLANTer_S_BytesRec) X(dev181_EthN_VLANTer_S_PacSent) X(dev181_EthN_VLANTer_S_PacRec)                \
  X(dev181_EthN_VLANTer_S_Errsent) X(dev181_EthN_VLANTer_S_ErrRec) X(dev181_EthN_VLANTer_S_Unicsent)                \
  X(dev181_EthN_VLANTer_S_UnicRec) X(dev181_EthN_VLANTer_S_Discsent) X(dev181_EthN_VLANTer_S_DiscRec)               \
  X(dev181_EthN_VLANTer_S_Mulsent) X(dev181_EthN_VLANTer_S_MulRec) X(dev181_EthN_VLANTer_S_Brosent)                 \
  X(dev181_EthN_VLANTer_S_BroRec) X(dev181_EthN_VLANTer_S_UnRec)
// Each X(name) becomes whatever the macro passed as X makes of that name, so the table defines
// nothing by itself. Entries stand side by side with no comma or semicolon, so the passed macro
// must yield a complete definition for each. Every line but the last ends in a backslash: leaving
// one out ends the table early and strands the remaining entries as plain text, and one added to
// the last line pulls in whatever follows. A // comment between entries would swallow the rest of
// the table, because lines are joined before comments are removed.
#define TR181_ETHERNET_ACCEPT_ALL(X)                                                                            \
  X(dev181_EthN_RMON_Enable) X(dev181_EthN_RMON_Alias) X(dev181_EthN_RMON_Interface) X(dev181_EthN_RMON_VLANID) \
  X(dev181_EthN_RMON_Queue) X(dev181_EthN_RMON_AllQueues) X(dev181_EthN_Interface_Enable)                       \
  X(dev181_EthN_Interface_Alias) X(dev181_EthN_Interface_DuplexMode) X(dev181_EthN_L_Alias)                     \
  X(dev181_EthN_L_LowerLayers) X(dev181_EthN_L_PriorityTagging) X(dev181_EthN_VLANTer_Enable)                   \
  X(dev181_EthN_VLANTer_Alias)
