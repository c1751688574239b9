/*
 * Runs a CLI request with its output captured in a file, and hands such a file's text to a get
 * once.
 */
#include "extensions/cellular/mobile_cli.h"

#include <string>
#include <vector>

#include "base/exec.h"
#include "base/fs.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace cell {

void cli_into(const char *file, std::string_view section, int index, std::string_view key, std::string_view value) {
  std::vector<std::string> argv{std::string(section), std::to_string(index), std::string(key)};
  if (!value.empty()) argv.emplace_back(value);
  kit::run(argv, {.stdout_path = file});
}

int answer_once(void *v, const char *file, std::size_t limit) {
  auto text = kit::read_file(file, limit);
  kit::val::put_text(v, text.value_or(""));
  // A failed read removes nothing, and the get still returns tr::kOk.
  if (text) kit::remove_file(file);
  return tr::kOk;
}

}  // namespace cell
