/*
 * Reads an identifying text from the store into a stack buffer and compares it: the ACS URL by
 * substring, the model name by whole string.
 */
#include "base/device_id.h"

#include <cstring>

#include "tr069/settings.h"

namespace kit {

bool test_harness_url(const char *url) {
  // A match anywhere in the URL counts, whatever scheme, port or path surrounds it.
  return std::strstr(url, settings::kTestHarnessAcsHost) != nullptr ||
         std::strstr(url, settings::kTestHarnessAcsAddress) != nullptr;
}

bool test_harness(const Store &st) {
  char url[kAcsUrlLen];
  if (st.get_text(kAcsUrlItem, url, sizeof url) < 0) return false;
  return test_harness_url(url);
}

bool model_in(const Store &st, std::span<const char *const> models, int code) {
  char name[kModelNameLen];
  st.get_text(kModelNameItem, name, sizeof name, code);
  for (const char *m : models)
    if (std::strcmp(name, m) == 0) return true;
  return false;
}

}  // namespace kit
