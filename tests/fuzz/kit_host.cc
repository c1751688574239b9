// The process globals the kit and the record files read, for targets that run kit code without
// the library (which defines them when it is loaded).
#include "tr069/tr069.h"

int tibrax_fd = -1;
int log_module = 0;
int def_level = 0;
int checkcdrouter = 0;
