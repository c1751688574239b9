// PeriodicStatistics: fixed answers for one disabled sample set.
#include "base/stubs.h"
#include "tr181/periodic_statistics.h"

TR181_PERIODIC_STAT_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
TR181_PERIODIC_STAT_CONST_INT(TR_STUB_CONST_INT)
TR181_PERIODIC_STAT_CONST_TEXT(TR_STUB_CONST_TEXT)
