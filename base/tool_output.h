// What the router's tools leave behind: fields of their output lines as awk
// splits them, the number at the start of a result file, and measured values
// answered as unsigned integers. Also the one check that keeps an ACS text
// from reaching a tool as an option.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/fs.h"

namespace kit {

// An argument that starts with "-" would be taken as an option by the tool.
inline bool option_like(std::string_view arg) { return !arg.empty() && arg.front() == '-'; }

// Field n (1-based) of a line split as awk does by default: runs of blanks
// and tabs separate, leading ones are skipped. Empty when the line has fewer.
inline std::string_view awk_field(std::string_view line, int n) {
  constexpr std::string_view kBlanks = " \t";
  std::size_t at = line.find_first_not_of(kBlanks);
  for (int k = 1; at != std::string_view::npos; ++k) {
    std::size_t end = line.find_first_of(kBlanks, at);
    if (k == n) return line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (end == std::string_view::npos) break;
    at = line.find_first_not_of(kBlanks, end);
  }
  return {};
}

// Field n (1-based) of a line split at every sep, as awk -F with one
// character does: adjacent separators give empty fields.
inline std::string_view split_field(std::string_view line, char sep, int n) {
  std::size_t at = 0;
  for (int k = 1; k < n; ++k) {
    std::size_t next = line.find(sep, at);
    if (next == std::string_view::npos) return {};
    at = next + 1;
  }
  if (n < 1 || at > line.size()) return {};
  return line.substr(at, line.substr(at).find(sep));
}

// The number at the start of a result file (after blanks), as strtod reads
// it; 0 when the file is missing or does not start with a number.
inline double leading_number(std::string_view abs) {
  auto w = first_word(abs, 64);
  return w ? std::strtod(w->c_str(), nullptr) : 0.0;
}

// A measured value as an unsigned answer: the fraction dropped, negatives
// and non-numbers 0, values past the range 4,294,967,295.
inline std::uint32_t u32_truncated(double v) {
  if (v >= 4294967295.0) return 0xffffffffu;
  if (v >= 1.0) return static_cast<std::uint32_t>(v);
  return 0;
}

}  // namespace kit
