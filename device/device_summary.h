// The WiFi client-listing VAP choices that the device summary reads when it
// counts the clients of each module: 0 or less all VAPs, n VAP n.
#pragma once

extern "C" {
extern int MOne_MultipleAPNames;
extern int MTwo_MultipleAPNames;
}
