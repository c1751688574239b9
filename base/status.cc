/*
 * Builds the texts of status answers from per-column cell functions and wraps them as handlers
 * that write into the agent's value. Handlers first refuse a set, then check the row, and only
 * then call the cell functions, so a refused request reads nothing. Row and table texts are joined
 * cell by cell, each cell cut on its own, and gathered in a capped buffer that cuts the whole
 * answer. The column-based functions at the end convert their columns to cell functions and reuse
 * the row and table builders.
 */
#include "base/status.h"

namespace kit {

namespace {

// A text of at most cap - 1 characters; appends past it are cut.
class Capped {
 public:
  explicit Capped(std::size_t cap) : room_(cap ? cap - 1 : 0) {}
  Capped &operator+=(std::string_view s) {
    // The stored text never grows past room_, so this subtraction cannot wrap; once it is full,
    // zero characters are appended.
    s_ += s.substr(0, room_ - s_.size());
    return *this;
  }
  bool fits(std::size_t more) const { return s_.size() + more <= room_; }
  std::string take() { return std::move(s_); }

 private:
  std::size_t room_;
  std::string s_;
};

std::string cell(const CellFn &f, int row, std::size_t cap) {
  std::string c = f(row);
  // The limit counts a NUL, so 100 leaves 99 characters; a limit of 0 yields an empty cell instead
  // of wrapping.
  const std::size_t room = cap ? cap - 1 : 0;
  if (c.size() > room) c.resize(room);
  return c;
}

std::string row_text(std::span<const CellFn> cols, int row, std::string_view sep, std::size_t cell_cap) {
  std::string s;
  for (std::size_t i = 0; i < cols.size(); ++i) {
    s += cell(cols[i], row, cell_cap);
    if (i + 1 < cols.size()) s += sep;
  }
  return s;
}

}  // namespace

std::string full_row(std::span<const CellFn> cols, int row, std::string_view sep) {
  return full_row(cols, row, sep, kRowLimits);
}

std::string full_row(std::span<const CellFn> cols, int row, std::string_view sep, const Limits &lim) {
  Capped out(lim.answer);
  // The row is assembled in full before the cut, so every cell function runs even when the answer
  // has no room for its text.
  out += row_text(cols, row, sep, lim.cell);
  return out.take();
}

std::string compact_row(std::span<const CellFn> cols, int row, std::string_view sep) {
  return compact_row(cols, row, sep, kRowLimits);
}

std::string compact_row(std::span<const CellFn> cols, int row, std::string_view sep, const Limits &lim) {
  Capped out(lim.answer);
  for (std::size_t i = 0; i < cols.size(); ++i) {
    std::string c = cell(cols[i], row, lim.cell);
    if (c.empty()) continue;
    out += c;
    // The test is on the column's position, not on what follows: with three columns holding "a",
    // "" and "", the answer is "a" followed by one separator.
    if (i + 1 < cols.size()) out += sep;
  }
  return out.take();
}

std::string join(std::span<const char *const> names, std::string_view sep) {
  std::string s;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) s += sep;
    s += names[i];
  }
  return s;
}

std::string whole_table(std::span<const char *const> names, std::span<const CellFn> cols, int n) {
  return whole_table(names, cols, n, kTableLimits);
}

std::string whole_table(std::span<const char *const> names, std::span<const CellFn> cols, int n, const Limits &lim) {
  const std::string_view cell_sep = separator(fun_v_tag);
  const std::string_view row_sep = separator(fun_id_tag);
  Capped out(lim.answer);
  out += join(names, cell_sep);
  out += row_sep;
  // A full answer takes no more: the rows after it are not read, so a
  // large row counter costs no more than the rows the answer can show.
  for (int r = 1; r <= n && out.fits(1); ++r) {
    const std::string row = row_text(cols, r, cell_sep, lim.cell);
    // The names already end with a row separator, so row 1 adds none; later rows bring their own
    // in front, and the table never ends with a spare one after its last row.
    const std::string_view before = r > 1 ? row_sep : std::string_view();
    // Separator and row are measured together so neither is added alone. With 11 characters of
    // room, 8 used, a 3-character separator and a 4-character row, the sum is 15: the table ends
    // at 8, while without whole_rows the separator would still be added.
    if (lim.whole_rows && !out.fits(before.size() + row.size())) break;
    out += before;
    out += row;
  }
  return out.take();
}

}  // namespace kit

#include "base/codec.h"
#include "base/value.h"

namespace kit {

std::vector<CellFn> cell_fns(std::span<const Column> cols) {
  std::vector<CellFn> fns;
  fns.reserve(cols.size());
  // The cell pointer is captured by value, so the functions do not depend on cols staying alive.
  for (const Column &c : cols) fns.emplace_back([f = c.cell](int r) { return f(r).value_or(std::string()); });
  return fns;
}

std::string names_of(std::span<const Column> cols) {
  std::vector<const char *> names;
  names.reserve(cols.size());
  for (const Column &c : cols) names.push_back(c.name);
  return join(names, separator(fun_v_tag));
}

int names_answer(int set, void *value, std::string_view text) {
  if (set) return tr::kFail;
  val::put_text(value, text);
  return tr::kOk;
}

int column_answer(int set, void *value, int r, RowRange rows, CellOf cell) {
  if (set || !rows.has(r)) return tr::kFail;
  // The cell is made only after the row check, so cell functions are not called here with a row
  // outside the table.
  return column_answer(set, value, cell(r));
}

int column_answer(int set, void *value, const Cell &c) {
  if (set) return tr::kFail;
  if (c) val::put_text(value, *c);
  return tr::kOk;
}

int column_answer(int set, void *value, CellOf cell) {
  if (set) return tr::kFail;
  // Row 0 is a placeholder, as a table without rows ignores the number.
  return column_answer(set, value, cell(0));
}

int getter_answer(char *buf, std::size_t width, int r, RowRange rows, CellOf cell) {
  if (!rows.has(r)) {
    // An outside row clears the buffer, unlike a cell without text, which keeps the caller's
    // earlier contents.
    copy_field(buf, width, "");
    return tr::kOk;
  }
  if (const Cell c = cell(r)) copy_field(buf, width, *c);
  return tr::kOk;
}

std::string row_answer(int r, std::span<const Column> cols, std::string_view sep, RowForm form, const Limits &lim) {
  const std::vector<CellFn> fns = cell_fns(cols);
  return form == RowForm::kFull ? full_row(fns, r, sep, lim) : compact_row(fns, r, sep, lim);
}

int values_answer(int set, void *value, int r, int n, RowRange rows, std::span<const Column> cols,
                  std::string_view sep, RowForm form, const Limits &lim) {
  if (set) return tr::kFail;
  // Both bounds matter: n is the current row count and may exceed the table, while rows also
  // rejects numbers below 1. With n = 3, row 4 answers the empty text and still succeeds.
  val::put_text(value, r <= n && rows.has(r) ? row_answer(r, cols, sep, form, lim) : std::string());
  return tr::kOk;
}

int table_answer(int set, void *value, int n, RowRange rows, std::span<const Column> cols, const Limits &lim) {
  if (set) return tr::kFail;
  std::vector<const char *> names;
  for (const Column &c : cols) names.push_back(c.name);
  // Clamping turns a negative count into 0, which answers the names and one row separator alone,
  // and keeps a too large count from addressing rows past the table.
  val::put_text(value, whole_table(names, cell_fns(cols), rows.clamp(n), lim));
  return tr::kOk;
}

}  // namespace kit
