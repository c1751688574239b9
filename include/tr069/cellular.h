// The operator last chosen through the network-scan provider selection
// (empty when the library is loaded); nothing else writes it.
#pragma once

extern "C" {
extern char SelectProvider[256];
}
