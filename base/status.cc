#include "base/status.h"

namespace kit {

namespace {

// A text of at most cap - 1 characters; appends past it are cut.
class Capped {
 public:
  explicit Capped(std::size_t cap) : room_(cap ? cap - 1 : 0) {}
  Capped &operator+=(std::string_view s) {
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
  for (int r = 1; r <= n; ++r) {
    const std::string row = row_text(cols, r, cell_sep, lim.cell);
    const std::string_view before = r > 1 ? row_sep : std::string_view();
    if (lim.whole_rows && !out.fits(before.size() + row.size())) break;
    out += before;
    out += row;
  }
  return out.take();
}

}  // namespace kit
