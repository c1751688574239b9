/*
 * The gate is evaluated on each call, so a changed level applies to the next message.
 */
#include "base/log.h"

#include "tr069/tr069.h"

namespace kit {

bool log_open() { return (log_module == 0 || log_module == 8) && def_level >= kLogLevel; }

}  // namespace kit
