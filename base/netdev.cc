/*
 * Looks up one counter of one network interface by reading the kernel's text list anew on every
 * call, so nothing is cached between calls. Both public lookups check the column first, load the
 * list and hand the text to one scanner, which splits it into lines and parses each until a name
 * matches. They differ only in how they answer a list without a match.
 */
#include "base/netdev.h"

#include <cctype>
#include <cstdio>

#include "base/fs.h"

namespace kit::netdev {

namespace {

constexpr const char *kList = "/proc/net/dev";
// More than any router's list holds.
constexpr std::size_t kListLimit = 256 * 1024;

bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// One interface line: its name and counters; false when it does not parse.
bool parse_line(std::string_view line, std::string_view &name, std::uint32_t (&col)[kColumns]) {
  std::size_t i = 0;
  while (i < line.size() && blank(line[i])) ++i;
  std::size_t colon = line.find(':', i);
  // An npos colon is ruled out first, so the length test never works on a wrapped difference.
  if (colon == std::string_view::npos || colon == i || colon - i > kNameChars) return false;
  name = line.substr(i, colon - i);
  i = colon + 1;
  for (auto &c : col) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return false;
    unsigned long long v = 0;
    // Wide, wrapping: only the low 32 bits are kept.
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
      v = v * 10 + static_cast<unsigned>(line[i] - '0');
    // Unsigned wrapping keeps the low bits exact for any digit count: 4294967301 is stored as 5.
    c = static_cast<std::uint32_t>(v);
  }
  return true;
}

}  // namespace

namespace {

std::optional<std::string> open_list() {
  auto list = read_file(kList, kListLimit);
  if (!list) std::fputs("failed to open\n", stderr);
  return list;
}

std::optional<std::uint32_t> scan(std::string_view list, std::string_view ifname, int column) {
  // An empty name is a prefix of every name and would match the first interface.
  if (ifname.empty()) return std::nullopt;
  std::string_view rest = list;
  for (int n = 0; !rest.empty(); ++n) {
    std::size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    if (n < 2) continue;  // the two header lines
    std::string_view name;
    std::uint32_t col[kColumns];
    // An unparsed line ends the search, so interfaces listed after it are not found.
    if (!parse_line(line, name, col)) break;
    if (name.substr(0, ifname.size()) == ifname) return col[column];
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> counter(std::string_view ifname, int column) {
  if (column < 0 || column >= kColumns) return std::nullopt;
  auto list = open_list();
  if (!list) return std::nullopt;
  return scan(*list, ifname, column);
}

std::optional<std::uint32_t> counter_or_zero(std::string_view ifname, int column) {
  if (column < 0 || column >= kColumns) return std::nullopt;
  auto list = open_list();
  if (!list) return std::nullopt;
  // Only the missing match becomes 0; the failed open has already returned nullopt above.
  return scan(*list, ifname, column).value_or(0);
}

}  // namespace kit::netdev
