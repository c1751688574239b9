// The WiFi client-listing VAP choices, set by the MultipleAPNames handlers of
// the WiFi modules and read by the device summary when it counts the clients
// of each module: 0 or less all VAPs, n VAP n.
#pragma once

extern "C" {
extern int MOne_MultipleAPNames;
extern int MTwo_MultipleAPNames;
}

// The last signal text that the signal-strength lookup of the uplink
// profiles found, entry n - 1 for profile n of either module.
extern "C" {
extern char signal_quality[3][36];
}

// Row getters of the WiFi client lists and the site survey, called by their
// status tables: each writes one cell of one row as text (a client cell in
// at most 100 bytes, a survey cell in at most 256, the NUL included) and
// returns 0; a row outside its list gives the empty text and -1.
extern "C" {
int get_MOne_WCLIMACAddress(char *buffer, int row);
int get_MOne_WCLIRSSI(char *buffer, int row);
int get_MOne_WCLIRSSII(char *buffer, int row);
int get_MOne_WCLIRate(char *buffer, int row);
int get_MOne_WCLISignal(char *buffer, int row);
int get_MOne_WCLIip(char *buffer, int row);
int get_MOne_WCLIHostName(char *buffer, int row);
int get_MOne_WCLIMode(char *buffer, int row);
int get_MOne_WCLIInterface(char *buffer, int row);
int get_MTwo_WCLIMACAddress(char *buffer, int row);
int get_MTwo_WCLIRSSI(char *buffer, int row);
int get_MTwo_WCLIRSSII(char *buffer, int row);
int get_MTwo_WCLIRate(char *buffer, int row);
int get_MTwo_WCLISignal(char *buffer, int row);
int get_MTwo_WCLIip(char *buffer, int row);
int get_MTwo_WCLIHostName(char *buffer, int row);
int get_MTwo_WCLIMode(char *buffer, int row);
int get_MTwo_WCLIInterface(char *buffer, int row);
int get_read_ScanSSID(char *buffer, int wan, int row);
int get_read_ScanBSSID(char *buffer, int wan, int row);
int get_read_ScanChannel(char *buffer, int wan, int row);
int get_read_ScanMode(char *buffer, int wan, int row);
int get_read_ScanSecurity(char *buffer, int wan, int row);
int get_read_SigStrength(char *buffer, int wan, int row);
}
