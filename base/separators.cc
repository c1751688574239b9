// Separators of status answers; handlers read their current contents.
#include "tr069/tr069.h"

TR_DATA char fun_tag[6] = "@acs@";
TR_DATA char fun_id_tag[4] = "@C$";
TR_DATA char fun_v_tag[4] = "@c$";
