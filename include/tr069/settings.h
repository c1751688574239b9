// Values the router leaves to this library, kept in one place.
#pragma once

namespace settings {

// The configured ACS URL naming either of these selects test-harness mode.
inline constexpr const char *kTestHarnessAcsHost = "acs.testharness.local";
inline constexpr const char *kTestHarnessAcsAddress = "192.168.253.250";

// Host used by IPPing and TraceRoute when their host text is empty.
inline constexpr const char *kDefaultDiagnosticsHost = "192.168.1.1";

}  // namespace settings
