// WANEthernetInterfaceConfig (the enable and the WAN MAC address),
// WANDSLConnectionManagement (accept-all) and WANDSLDiagnostics: a loop test
// request is acknowledged but none runs; the downstream SNR per subcarrier
// group joins five texts of the DSL daemon.
#include "base/codec.h"
#include "base/status.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

constexpr unsigned kWanMac = 0x80004230;
// The order here is the order of the texts in the joined answer. Another entry would also need a
// larger kSnrAnswer.
constexpr unsigned kSnrTexts[] = {0x8041101e, 0x80411020, 0x80411022, 0x80411024, 0x80411026};
// Room for 63 characters and the ending zero. Five full texts and four commas make 5 x 63 + 4 =
// 319, which fits kSnrAnswer.
constexpr int kSnrTextLen = 64;
// The joined answer: at most 5 x 63 characters and 4 commas.
constexpr std::size_t kSnrAnswer = 324;

// A set of "Requested" answers this; nothing starts.
constexpr int kDiagRequested = 2;

}  // namespace

// The interface always reads as enabled. A set is acknowledged but stores nothing, so writing 0
// does not change the next get.
TR_EXPORT int dev_WANEth_If_Enable(int set, void *v, int *) {
  if (!set) kit::val::put_int(v, 1);
  return tr::kOk;
}

// The address is read from the store on each get; a set returns kOk and leaves it unchanged.
TR_EXPORT int dev_WANEth_If_MACAddress(int set, void *v, int *) {
  if (!set) kit::val::put_text(v, kit::format_mac(kit::shared().get_mac(kWanMac, tr::code::kMac)));
  return tr::kOk;
}

TR_EXPORT int dev_WANDSL_Diag_LoopDiagnosticsState(int set, void *v, int *) {
  // "Requested" returns 2 and any other text kOk. The comparison is exact, so "requested" counts
  // as another text. Nothing is remembered, and the next get still answers "Complete".
  if (set) return kit::val::text(v) == "Requested" ? kDiagRequested : tr::kOk;
  kit::val::put_text(v, "Complete");
  return tr::kOk;
}

TR_EXPORT int dev_WANDSL_Diag_SNRpsds(int set, void *v, int *) {
  // Joins the texts in table order, reading each one afresh from the store; nothing is cached
  // between gets.
  if (set) return tr::kFail;
  auto s = kit::shared();
  kit::Bounded<kSnrAnswer> joined;
  for (std::size_t k = 0; k < std::size(kSnrTexts); ++k) {
    char text[kSnrTextLen];
    s.get_text(kSnrTexts[k], text, sizeof text, tr::code::kValue);
    // The comma goes before each text but the first, even when a text is empty. If the third is
    // empty the answer has the form "a,b,,d,e", so the other texts keep their positions.
    if (k) joined += ",";
    joined += text;
  }
  kit::val::put_text(v, joined.view());
  return tr::kOk;
}

// A 4-byte zero, which also reads as an empty text.
#define DSL_DIAG_ZERO(X)                                                                                  \
  X(dev_WANDSL_Diag_ACTPSDds) X(dev_WANDSL_Diag_ACTPSDus) X(dev_WANDSL_Diag_ACTATPds)                     \
  X(dev_WANDSL_Diag_ACTATPus) X(dev_WANDSL_Diag_HLINSCds) X(dev_WANDSL_Diag_HLINSCus)                     \
  X(dev_WANDSL_Diag_HLINGds) X(dev_WANDSL_Diag_HLINGus) X(dev_WANDSL_Diag_HLOGGds)                        \
  X(dev_WANDSL_Diag_HLOGGus) X(dev_WANDSL_Diag_HLOGMTds) X(dev_WANDSL_Diag_HLOGMTus)                      \
  X(dev_WANDSL_Diag_QLNGds) X(dev_WANDSL_Diag_QLNGus) X(dev_WANDSL_Diag_QLNMTds) X(dev_WANDSL_Diag_QLNMTus) \
  X(dev_WANDSL_Diag_SNRGds) X(dev_WANDSL_Diag_SNRGus) X(dev_WANDSL_Diag_SNRpsus) X(dev_WANDSL_Diag_SNRMTus)
#define DSL_DIAG_READ_ONLY(X)                                                                           \
  X(dev_WANDSL_Diag_HLOGpsds) X(dev_WANDSL_Diag_HLOGpsus) X(dev_WANDSL_Diag_LATNpbds)                   \
  X(dev_WANDSL_Diag_LATNpbus) X(dev_WANDSL_Diag_SATNds) X(dev_WANDSL_Diag_SATNus)                       \
  X(dev_WANDSL_Diag_HLINpsds) X(dev_WANDSL_Diag_HLINpsus) X(dev_WANDSL_Diag_QLNpsds)                    \
  X(dev_WANDSL_Diag_QLNpsus) X(dev_WANDSL_Diag_BITSpsds) X(dev_WANDSL_Diag_BITSpsus)                    \
  X(dev_WANDSL_Diag_SNRMTds) X(dev_WANDSL_Diag_GAINSpsds)
#define WAN_ETH_DSL_ACCEPT_ALL(X)                                                                        \
  X(dev_WANEth_If_Status) X(dev_WANEth_If_MaxBitRate) X(dev_WANEth_If_DuplexMode)                        \
  X(dev_WAN_Ethstats_BytesSent) X(dev_WAN_Ethstats_BytesReceived) X(dev_WAN_Ethstats_PacketsSent)        \
  X(dev_WAN_Ethstats_PacketsReceived) X(dev_WANDSL_Manage_ServiceNumber)                                 \
  X(dev_WANDSL_Manage_ConnectionServ_WANConnectionDevice) X(dev_WANDSL_Manage_ConnectionServ_WANConnectionService) \
  X(dev_WANDSL_Manage_ConnectionServ_DestinationAddress) X(dev_WANDSL_Manage_ConnectionServ_LinkType)    \
  X(dev_WANDSL_Manage_ConnectionServ_ConnectionType) X(dev_WANDSL_Manage_ConnectionServ_Name)
// A get answers 0 and a set fails, unlike the accept-all names below.
#define DSL_DIAG_ZERO_STUB(name) TR_STUB_CONST_INT(name, 0, tr::kFail)
// These expansions define the exported functions. A name belongs in just one of the three lists,
// since a second entry would define the same function twice and not compile.
DSL_DIAG_ZERO(DSL_DIAG_ZERO_STUB)
DSL_DIAG_READ_ONLY(TR_STUB_READ_ONLY)
WAN_ETH_DSL_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
