// Status answers: column names, one row's cells, or a whole table, joined
// with the exported separators fun_tag, fun_v_tag and fun_id_tag.
#pragma once
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "tr069/tr069.h"

namespace kit {

// A text of at most Cap - 1 characters; appends past it are cut.
template <std::size_t Cap>
class Bounded {
 public:
  Bounded &operator+=(std::string_view s) {
    std::size_t room = Cap - 1 - len_;
    std::size_t n = s.size() < room ? s.size() : room;
    if (n) std::memcpy(buf_ + len_, s.data(), n);
    len_ += n;
    buf_[len_] = '\0';
    return *this;
  }
  std::string_view view() const { return {buf_, len_}; }
  const char *c_str() const { return buf_; }
  bool empty() const { return len_ == 0; }
  void clear() {
    len_ = 0;
    buf_[0] = '\0';
  }

 private:
  char buf_[Cap] = {};
  std::size_t len_ = 0;
};

inline constexpr std::size_t kRowAnswer = 512;     // a row answer: at most 511 characters
inline constexpr std::size_t kTableAnswer = 1200;  // a whole table: at most 1,199
inline constexpr std::size_t kCell = 100;          // one cell: at most 99

// The cell of one column of one row.
using CellFn = std::function<std::string(int row)>;

// Each cell, with sep after every column but the last.
std::string full_row(std::span<const CellFn> cols, int row, std::string_view sep);
// Non-empty cells only, each followed by sep unless it is the last column.
std::string compact_row(std::span<const CellFn> cols, int row, std::string_view sep);
// The names joined by fun_v_tag, fun_id_tag, then rows 1..n as full rows
// with fun_v_tag, separated by fun_id_tag.
std::string whole_table(std::span<const char *const> names, std::span<const CellFn> cols, int n);
// Names joined by a separator.
std::string join(std::span<const char *const> names, std::string_view sep);

}  // namespace kit

namespace kit {

// The current text of a separator array, never read past the array even
// when a writer left it without a NUL.
template <std::size_t N>
std::string_view separator(const char (&s)[N]) {
  return {s, strnlen(s, N)};
}

// Limits of a status answer, each counting the NUL: the longest cell and the
// whole answer. A whole table cut at the answer limit ends with the last row
// that fits whole when whole_rows is set, else wherever the limit falls.
struct Limits {
  std::size_t cell = kCell;
  std::size_t answer = kRowAnswer;
  bool whole_rows = false;
};
inline constexpr Limits kRowLimits{kCell, kRowAnswer};
inline constexpr Limits kTableLimits{kCell, kTableAnswer};

// The builders above with limits of the caller's own.
std::string full_row(std::span<const CellFn> cols, int row, std::string_view sep, const Limits &lim);
std::string compact_row(std::span<const CellFn> cols, int row, std::string_view sep, const Limits &lim);
std::string whole_table(std::span<const char *const> names, std::span<const CellFn> cols, int n, const Limits &lim);

}  // namespace kit
