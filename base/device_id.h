// Who the router is: its model name and whether the configured ACS is the
// test harness. Several handler groups branch on these.
#pragma once
#include <span>

#include "base/store.h"

namespace kit {

// Run-time text of up to 65 bytes, kept by the router.
inline constexpr unsigned kModelNameItem = 0x80300102;
inline constexpr int kModelNameLen = 65;
// The ACS URL of the management server.
inline constexpr unsigned kAcsUrlItem = 0x300005;
inline constexpr int kAcsUrlLen = 256;
// The ADSL model, on which the DSL and link setters raise the WAN group's
// apply flag instead of the DSL group's.
inline constexpr const char *kAdslModel = "RJW382TX_B17";

// True when the ACS URL names the test-harness ACS host or address.
bool test_harness_url(const char *url);
// Reads the ACS URL (code 4) and tests it; false when it cannot be read.
bool test_harness(const Store &st);

// Reads the model name once (65 bytes, with the code the caller's group
// uses) and tells whether it is, whole, one of models.
bool model_in(const Store &st, std::span<const char *const> models, int code = tr::code::kValue);
// The same for one model.
inline bool model_is(const Store &st, const char *model, int code = tr::code::kValue) {
  return model_in(st, {&model, 1}, code);
}
inline bool adsl_model(const Store &st, int code = tr::code::kValue) { return model_is(st, kAdslModel, code); }

}  // namespace kit
