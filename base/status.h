// Status answers: column names, one row's cells, or a whole table, joined
// with the exported separators fun_tag, fun_v_tag and fun_id_tag.
#pragma once
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

namespace kit {

// A cell that may have no text: a column handler then leaves the agent's
// value untouched, a row getter its buffer, and a row shows the cell empty.
using Cell = std::optional<std::string>;
// The cell of one column for one row (a table without rows ignores it).
using CellOf = Cell (*)(int row);

// One column of a status table: its wire name and its cell.
struct Column {
  const char *name;
  CellOf cell;
};

// Limits of the vendor status tables: cells of kCell bytes (wider ones
// where a table says so), a row answer only at the house limit, a whole
// table keeping the rows that fit it whole.
inline constexpr Limits kStatusRow{kCell, tr::kTextLimit};
inline constexpr Limits kStatusTable{kCell, tr::kTextLimit, true};
inline constexpr Limits wide_cells(const Limits &lim, std::size_t cell) { return {cell, lim.answer, lim.whole_rows}; }

// Rows 1..max that a table's handlers address; below 1 or above max is
// outside the table.
struct RowRange {
  int max;
  bool has(int r) const { return r >= 1 && r <= max; }
  // A row counter kept inside the table.
  int clamp(int n) const { return n < 0 ? 0 : n > max ? max : n; }
};

// The builders over columns, a cell without text showing empty.
std::vector<CellFn> cell_fns(std::span<const Column> cols);
// The wire names joined by fun_v_tag.
std::string names_of(std::span<const Column> cols);

// Handler shapes. Each refuses a set with -1 before any read, writing nothing.
// Names handler: answers text.
int names_answer(int set, void *value, std::string_view text);
// Column handler of row r: a row outside rows returns -1 with the value
// untouched; a cell without text leaves it untouched and returns 0.
int column_answer(int set, void *value, int r, RowRange rows, CellOf cell);
// Single-row column handler (the row is not used).
int column_answer(int set, void *value, CellOf cell);
// A column handler's answer of a cell already made.
int column_answer(int set, void *value, const Cell &c);
// Row getter: the cell cut to a buffer of width bytes; a cell without text
// leaves the buffer as it is, a row outside rows writes the empty cell.
// Returns 0.
int getter_answer(char *buf, std::size_t width, int r, RowRange rows, CellOf cell);
// Values handler of row r: the empty text for a row above n or outside rows,
// else the full or compact row answer with sep.
enum class RowForm { kFull, kCompact };
int values_answer(int set, void *value, int r, int n, RowRange rows, std::span<const Column> cols,
                  std::string_view sep, RowForm form, const Limits &lim = kStatusRow);
// The row text alone, for handlers that do more with it (a trace).
std::string row_answer(int r, std::span<const Column> cols, std::string_view sep, RowForm form,
                       const Limits &lim = kStatusRow);
// Whole-table handler: rows 1..n, n kept inside rows.
int table_answer(int set, void *value, int n, RowRange rows, std::span<const Column> cols,
                 const Limits &lim = kStatusTable);

}  // namespace kit
