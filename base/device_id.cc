#include "base/device_id.h"

#include <cstring>

#include "tr069/settings.h"

namespace kit {

bool test_harness_url(const char *url) {
  return std::strstr(url, settings::kTestHarnessAcsHost) != nullptr ||
         std::strstr(url, settings::kTestHarnessAcsAddress) != nullptr;
}

bool test_harness(const Store &st) {
  char url[kAcsUrlLen];
  if (st.get_text(kAcsUrlItem, url, sizeof url) < 0) return false;
  return test_harness_url(url);
}

bool model_is(const Store &st, const char *model, int code) {
  char name[kModelNameLen];
  st.get_text(kModelNameItem, name, sizeof name, code);
  return std::strcmp(name, model) == 0;
}

}  // namespace kit
