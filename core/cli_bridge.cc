#include "core/cli_bridge.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "base/exec.h"
#include "base/fs.h"
#include "tr069/tr069.h"

namespace core {

namespace {
std::vector<std::string> command(std::string_view section, int index, std::string_view key) {
  return {std::string(section), std::to_string(index), std::string(key)};
}
}  // namespace

int cli_write(std::string_view section, int index, std::string_view key, std::initializer_list<std::string_view> values) {
  auto argv = command(section, index, key);
  for (auto v : values)
    if (!v.empty()) argv.emplace_back(v);
  kit::run(argv);
  return 0;
}

}  // namespace core

TR_EXPORT int CLI_write(const char *section, int index, const char *key, const char *value, ...) {
  auto argv = core::command(section, index, key);
  va_list ap;
  va_start(ap, value);
  for (const char *v = value; v; v = va_arg(ap, const char *))
    if (*v) argv.emplace_back(v);
  va_end(ap);
  kit::run(argv);
  return 0;
}

TR_EXPORT int CLI_read(const char *section, int index, const char *key, const char *query, const char *scratch,
                       char *answer, int size) {
  auto argv = core::command(section, index, key);
  if (query && *query) argv.emplace_back(query);
  // An older scratch file must never pass for this tool's answer: it goes
  // first, and a run that started no tool (or whose tool was killed)
  // answers the empty text. A tool whose status is unknown has ended all
  // the same: its answer is read.
  kit::remove_file(scratch);
  std::FILE *f = kit::run(argv, {.stdout_path = scratch}) == -1 ? nullptr : kit::open_file(scratch, "r");
  if (!f) {
    if (size > 0) answer[0] = '\0';
    return 0;
  }
  if (size > 1) {
    std::size_t n = std::fread(answer, 1, static_cast<std::size_t>(size - 1), f);
    answer[n] = '\0';
  }
  std::fclose(f);
  kit::remove_file(scratch);
  return 0;
}

TR_EXPORT int readtxt(const char *path, char *buf, int len) {
  int fd = ::open(kit::path(path).c_str(), O_RDONLY);
  if (fd < 0) return 0;
  if (len > 0) {
    ssize_t n = ::read(fd, buf, static_cast<std::size_t>(len));
    (void)n;
  }
  ::close(fd);
  return 0;
}
