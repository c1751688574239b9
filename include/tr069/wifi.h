// The WiFi client-listing VAP choices, set by the MultipleAPNames handlers of
// the WiFi modules and read by the device summary when it counts the clients
// of each module: 0 or less all VAPs, n VAP n.
#pragma once

extern "C" {
extern int MOne_MultipleAPNames;
extern int MTwo_MultipleAPNames;
}
