// WANDSLInterfaceConfig.Stats: fifteen line counters for each of five
// intervals, as the DSL daemon publishes them in group 0x41: block counts as
// 4-byte items, error counts as pairs of number texts added up. The counters
// the daemon does not keep are constants or accept-all stubs.
#include <cstdint>

#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr098/wan/dsl_line.h"

namespace {

enum Cell { kInt, kPair };

// A read-only counter: the 4-byte item a, or the pair a + b.
int counter(int set, void *v, Cell cell, unsigned a, unsigned b) {
  if (set) return tr::kFail;
  if (cell == kInt) kit::val::put_int(v, kit::shared().get_int(a, tr::code::kValue));
  else kit::val::put_uint(v, wan::dsl_pair(a, b));
  return tr::kOk;
}

}  // namespace

// One line per counter, one cell per interval (Total, Showtime, LastShowtime,
// CurrentDay, QuarterHour): (INT, item, 0), (PAIR, item, item), (ZERO, 0, 0)
// a constant 0 whose set fails, (ACCEPT, 0, 0) an accept-all stub.
#define TOTAL_LOF (PAIR, 0x80411045, 0x80411046)
#define TOTAL_ES (PAIR, 0x80411041, 0x80411042)
#define TOTAL_SES (PAIR, 0x80411043, 0x80411044)
#define TOTAL_FEC (PAIR, 0x8041103f, 0x80411040)
#define DAY_FEC (PAIR, 0x80411035, 0x80411036)
#define QUARTER_FEC (PAIR, 0x80411029, 0x8041102a)
#define RX_BLOCKS (INT, 0x80410031, 0)
#define TX_BLOCKS (INT, 0x80410030, 0)
#define ACCEPT (ACCEPT, 0, 0)
#define ZERO (ZERO, 0, 0)
#define DSL_STATS_GRID(X)                                                                                        \
  X(ReceiveBlocks, RX_BLOCKS, RX_BLOCKS, RX_BLOCKS, ACCEPT, ACCEPT)                                              \
  X(TransmitBlocks, TX_BLOCKS, TX_BLOCKS, TX_BLOCKS, ACCEPT, ACCEPT)                                             \
  X(CellDelin, ZERO, ACCEPT, ACCEPT, ACCEPT, ACCEPT)                                                             \
  X(LinkRetrain, ZERO, ACCEPT, ACCEPT, ACCEPT, ACCEPT)                                                           \
  X(InitErrors, ZERO, ACCEPT, ACCEPT, ACCEPT, ACCEPT)                                                            \
  X(InitTimeouts, ZERO, ACCEPT, ACCEPT, ACCEPT, ACCEPT)                                                          \
  X(LossOfFraming, TOTAL_LOF, TOTAL_LOF, TOTAL_LOF, (PAIR, 0x8041103b, 0x8041103c), (PAIR, 0x8041102f, 0x80411030)) \
  X(ErroredSecs, TOTAL_ES, TOTAL_ES, TOTAL_ES, (PAIR, 0x80411037, 0x80411038), (PAIR, 0x8041102b, 0x8041102c))    \
  X(SeverelyErroredSecs, TOTAL_SES, TOTAL_SES, TOTAL_SES, (PAIR, 0x80411039, 0x8041103a),                        \
    (PAIR, 0x8041102d, 0x8041102e))                                                                              \
  X(FECErrors, TOTAL_FEC, TOTAL_FEC, TOTAL_FEC, DAY_FEC, QUARTER_FEC)                                            \
  X(ATUCFECErrors, TOTAL_FEC, TOTAL_FEC, TOTAL_FEC, DAY_FEC, QUARTER_FEC)                                        \
  X(HECErrors, ACCEPT, ACCEPT, ACCEPT, ACCEPT, ACCEPT)                                                            \
  X(ATUCHECErrors, ACCEPT, ACCEPT, ACCEPT, ACCEPT, ACCEPT)                                                        \
  X(CRCErrors, ACCEPT, ACCEPT, ACCEPT, ACCEPT, ACCEPT)                                                            \
  X(ATUCCRCErrors, ACCEPT, ACCEPT, ACCEPT, ACCEPT, ACCEPT)

#define DSL_COUNTER(name, cell, a, b) \
  TR_EXPORT int name(int set, void *v, int *) { return counter(set, v, cell, a, b); }
#define DSL_CELL_INT(name, a, b) DSL_COUNTER(name, kInt, a, b)
#define DSL_CELL_PAIR(name, a, b) DSL_COUNTER(name, kPair, a, b)
#define DSL_CELL_ZERO(name, a, b) TR_STUB_CONST_INT(name, 0, tr::kFail)
#define DSL_CELL_ACCEPT(name, a, b) TR_STUB_ACCEPT_ALL(name)
#define DSL_CELL_KIND(name, kind, a, b) DSL_CELL_##kind(name, a, b)
#define DSL_CELL_ARGS(name, ...) DSL_CELL_KIND(name, __VA_ARGS__)
#define DSL_CELL(interval, counter_name, cell) DSL_CELL_ARGS(dev_WANDSL_Stats_##interval##_##counter_name, DSL_UNPACK cell)
#define DSL_UNPACK(...) __VA_ARGS__
#define DSL_ROW(c, total, showtime, last, day, quarter) \
  DSL_CELL(Total, c, total)                             \
  DSL_CELL(Showtime, c, showtime)                       \
  DSL_CELL(LastShowtime, c, last)                       \
  DSL_CELL(CurrentDay, c, day)                          \
  DSL_CELL(QuarterHour, c, quarter)

DSL_STATS_GRID(DSL_ROW)
