// Free list id search over the instance marks of a vendor list, exported
// for the agent.
#pragma once

extern "C" {
// The first id c of start..max that no mark base + start .. base + max
// holds; 1 when every id is taken or start is above max.
int SCAN_WEBUI_LIST(int base, int max, int start);
// The mark base + idx when it is set (0 or above), else a free id.
int get_csid_index(int base, int max, int idx, int start);
}
