// The system information table: one row of the uptime (/proc/uptime), the
// processor load from the web interface's snapshot
// /usr/www/cpu_usage_sec_0.xml, the memory in use (/proc/meminfo) and the
// connection sessions.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/rows.h"
#include "base/status.h"
#include "base/value.h"
#include "extensions/status/status_cells.h"

namespace {

constexpr const char *kUptime = "/proc/uptime";
constexpr const char *kMeminfo = "/proc/meminfo";
constexpr const char *kCpuSnapshot = "/usr/www/cpu_usage_sec_0.xml";
constexpr const char *kScratch = "/etc/Tessarine/tr069_if_status";
constexpr std::size_t kCpuWord = 49;      // a 50-byte word buffer
constexpr std::size_t kMeminfoLine = 511;
constexpr std::size_t kReadLimit = 65536;

// Leading blanks, an optional sign, then digits; nullopt without a digit.
std::optional<long long> leading_number(const std::string &s) {
  const char *p = s.c_str();
  while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
  const char *digits = (*p == '+' || *p == '-') ? p + 1 : p;
  if (*digits < '0' || *digits > '9') return std::nullopt;
  return std::strtoll(p, nullptr, 10);
}

// The whole seconds of the uptime, taken as an unsigned 32-bit number; no
// text when the file cannot be read or holds no number.
kit::Cell uptime(int) {
  const auto content = kit::read_file(kUptime, kReadLimit);
  if (!content) return std::nullopt;
  const auto secs = leading_number(*content);
  if (!secs) return std::nullopt;
  std::uint32_t u = static_cast<std::uint32_t>(*secs);
  const std::uint32_t days = u / 86400;
  u %= 86400;
  const std::uint32_t hours = u / 3600;
  u %= 3600;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%" PRIu32 "day %" PRIu32 "hr %" PRIu32 "min %" PRIu32 "sec", days, hours, u / 60,
                u % 60);
  return std::string(buf);
}

// The snapshot's <cpu_usage> word: the load between the tags and "%", or
// the word unchanged when the tags are incomplete.
kit::Cell cpu(int) {
  kit::shf("cat %s |grep '<cpu_usage>'| awk '{print $1}' > %s", kit::qpath(kCpuSnapshot).c_str(),
           kit::qpath(kScratch).c_str());
  const std::string word = kit::first_word(kScratch, kCpuWord).value_or("");
  constexpr std::string_view open = "<cpu_usage>", close = "</cpu_usage>";
  const std::size_t from = word.find(open);
  if (from == std::string::npos) return word;
  const std::size_t begin = from + open.size();
  const std::size_t end = word.find(close, begin);
  if (end == std::string::npos) return word;
  return word.substr(begin, end - begin) + "%";
}

// The share of memory in use; no text when the file cannot be read, a
// MemTotal or MemFree line holds no number, or the total is 0.
kit::Cell memory(int) {
  std::FILE *f = kit::open_file(kMeminfo, "r");
  if (!f) return std::nullopt;
  long long total = 0, free = 0;
  bool ok = true;
  char line[kMeminfoLine + 1];
  // The number after a line's label; a line without one spoils the file.
  const auto take = [&](std::string_view l, std::string_view label, long long &to) {
    if (!l.starts_with(label)) return false;
    const auto n = leading_number(std::string(l.substr(label.size())));
    if (n) to = *n;
    else ok = false;
    return true;
  };
  while (ok && std::fgets(line, sizeof line, f)) {
    const std::string_view l(line);
    if (!take(l, "MemTotal:", total)) take(l, "MemFree:", free);
  }
  std::fclose(f);
  if (!ok || total == 0) return std::nullopt;
  // Held where the factor 100 cannot overflow; kernel counts lie far below.
  constexpr long long kMaxFree = std::numeric_limits<long long>::max() / 100;
  free = std::clamp(free, -kMaxFree, kMaxFree);
  const long long used = 100 - (free * 100) / total;
  std::printf("The Memory use is %lld.\n", used);
  return std::to_string(used) + "%";
}

kit::Cell sessions(int) { return "0%"; }

constexpr kit::Column kColumns[] = {
    {"DeviceUptime", uptime}, {"CPU", cpu}, {"Memory", memory}, {"ConnectionSessions", sessions}};

// A cell without text fails its column handler and its getter with -1,
// the value or buffer untouched.
int column(int set, void *v, kit::CellOf cell) {
  if (set) return tr::kFail;
  const kit::Cell c = cell(0);
  if (!c) return tr::kFail;
  kit::val::put_text(v, *c);
  return tr::kOk;
}
int getter(char *buf, kit::CellOf cell) {
  const kit::Cell c = cell(0);
  if (!c) return tr::kFail;
  kit::copy_field(buf, kit::kCell, *c);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_read_SysInfonames(int set, void *v, int *) {
  return kit::names_answer(set, v, kit::names_of(kColumns));
}
// One row whatever the row asked.
TR_EXPORT int devorvo_read_SysInfonvalues(int set, void *v, int *) {
  return kit::values_answer(set, v, 1, 1, kit::RowRange{1}, kColumns, kit::separator(fun_v_tag),
                            kit::RowForm::kCompact);
}

TR_EXPORT int devorvo_read_Memory(int set, void *v, int *) {
  if (set) std::puts("The Memory use  is unwritable.");
  return column(set, v, memory);
}

#define SYSINFO_COLUMNS(X) X(UpTime, uptime) X(CPU, cpu) X(ConnSessions, sessions)
#define SYSINFO_COLUMN(name, cell) \
  TR_EXPORT int devorvo_read_##name(int set, void *v, int *) { return column(set, v, cell); }
SYSINFO_COLUMNS(SYSINFO_COLUMN)

#define SYSINFO_GETTERS(X) X(UpTime, uptime) X(CPU, cpu) X(Memory, memory) X(ConnSessions, sessions)
#define SYSINFO_GETTER(name, cell) \
  TR_EXPORT int get_read_##name(char *buf, int) { return getter(buf, cell); }
SYSINFO_GETTERS(SYSINFO_GETTER)
