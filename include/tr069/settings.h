// Values the router leaves to this library, kept in one place.
#pragma once

namespace settings {

// The configured ACS URL naming either of these selects test-harness mode.
inline constexpr const char *kTestHarnessAcsHost = "acs.testharness.local";
inline constexpr const char *kTestHarnessAcsAddress = "192.168.253.250";

// Host used by IPPing and TraceRoute when their host text is empty.
inline constexpr const char *kDefaultDiagnosticsHost = "192.168.1.1";
// Serial number answered for the manageable devices (six hex digits, a hyphen, eight hex digits).
inline constexpr const char *kManageableDeviceSerialNumber = "00A0C8-00000001";
// Configuration backup: the small-integer parameter of the header scramble, and the largest working block accepted.
inline constexpr int kBackupScrambleParam = 3;
inline constexpr int kMaxBackupBlockBytes = 0x1000000;
// The fixed command key reported by the reboot command-key hook (five decimal digits).
inline constexpr const char *kRebootCommandKey = "31415";
// Scheme and host of the published data-model documents (supported-data-model URL).
inline constexpr const char *kDataModelDocsHost = "https://www.broadband-forum.org";
// The DNS server answered for the TR-181 DNS client: a public resolver.
inline constexpr const char *kDefaultDnsResolver = "8.8.8.8";
// Cell identifier reported for the cellular interface whatever the modem's state (eight hex digits).
inline constexpr const char *kCellularEcid = "0000A1B2";

}  // namespace settings
