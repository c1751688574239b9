// Packet analyzer: the capture settings of store group 0xb4, read by the
// router's capture daemon when the group's apply flag is raised.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// Passed by integer(), text() and the split-unit handler alike; a new handler that left it out
// would store its setting without telling the daemon.
constexpr kit::Flags kCapture{kit::Flag{0x80b40000}};
// One size bounds the file name, the address and port texts and the unit's text, so a change here
// moves the limit for all of them.
constexpr int kTextField = 256;

// The code is what the item holds: "KB" is stored as 0, while "GB" matches no row and falls to
// kUnit's 1.
constexpr kit::EnumRow kUnits[] = {{"KB", 0}, {"MB", 1}};
// Every text but "KB" is MB.
constexpr kit::item::Choice kUnit{kUnits, kTextField, 1};

int integer(int set, void *v, unsigned csid) {
  return kit::item::integer(kit::shared(), set, v, csid, kit::item::kValueRaw, kCapture);
}
int text(int set, void *v, unsigned csid) {
  return kit::item::text(kit::shared(), set, v, csid, kTextField, code::kText, kCapture);
}

}  // namespace

// name, item
#define PA_INTEGERS(X)                       \
  X(devorvo_syspa_PacketAnalyzEn, 0xb40000)  \
  X(devorvo_syspa_SplitFilesEn, 0xb40002)    \
  X(devorvo_syspa_SplitFilesSize, 0xb40003)  \
  X(devorvo_syspa_FilterEn, 0xb40004)        \
  X(devorvo_syspa_Wan1En, 0xb40020)          \
  X(devorvo_syspa_Wan2En, 0xb40021)          \
  X(devorvo_syspa_Wan3En, 0xb40022)          \
  X(devorvo_syspa_Wan4En, 0xb40023)          \
  X(devorvo_syspa_VAP1En, 0xb40030)          \
  X(devorvo_syspa_VAP2En, 0xb40031)          \
  X(devorvo_syspa_VAP3En, 0xb40032)          \
  X(devorvo_syspa_VAP4En, 0xb40033)          \
  X(devorvo_syspa_VAP5En, 0xb40034)          \
  X(devorvo_syspa_VAP6En, 0xb40035)          \
  X(devorvo_syspa_VAP7En, 0xb40036)          \
  X(devorvo_syspa_VAP8En, 0xb40037)          \
  X(devorvo_syspa_ASY1En, 0xb40040)          \
  X(devorvo_syspa_5GVAP1En, 0xb40050)        \
  X(devorvo_syspa_5GVAP2En, 0xb40051)        \
  X(devorvo_syspa_5GVAP3En, 0xb40052)        \
  X(devorvo_syspa_5GVAP4En, 0xb40053)        \
  X(devorvo_syspa_5GVAP5En, 0xb40054)        \
  X(devorvo_syspa_5GVAP6En, 0xb40055)        \
  X(devorvo_syspa_5GVAP7En, 0xb40056)        \
  X(devorvo_syspa_5GVAP8En, 0xb40057)
// The numbers are not a plain run: 0xb40009 is followed by 0xb40010, not 0xb4000a, so take each
// from its row and never count from a base.
#define PA_TEXTS(X)                       \
  X(devorvo_syspa_FileName, 0xb40001)     \
  X(devorvo_syspa_SourceMACs, 0xb40005)   \
  X(devorvo_syspa_SourceIPs, 0xb40006)    \
  X(devorvo_syspa_SourcePorts, 0xb40007)  \
  X(devorvo_syspa_DestMACs, 0xb40008)     \
  X(devorvo_syspa_DestIPs, 0xb40009)      \
  X(devorvo_syspa_DestPorts, 0xb40010)
// The unnamed third parameter goes unused, because each setting exists once and its item number is
// fixed by the row.
#define PA_INTEGER(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return integer(set, v, csid); }
#define PA_TEXT(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return text(set, v, csid); }
// Expanded outside the unnamed namespace, since the handlers need external linkage to be exported.
PA_INTEGERS(PA_INTEGER)
PA_TEXTS(PA_TEXT)

TR_EXPORT int devorvo_syspa_SplitFilesUnit(int set, void *v, int *) {
  // Touches the unit item alone: going from "KB" to "MB" leaves a split size of 5 stored as 5.
  return kit::item::choice(kit::shared(), set, v, 0xb40013, kUnit, {code::kSigned, code::kRaw}, kCapture);
}
