#include "base/status.h"

namespace kit {

namespace {
std::string cell(const CellFn &f, int row) {
  std::string c = f(row);
  if (c.size() > kCell - 1) c.resize(kCell - 1);
  return c;
}

template <std::size_t Cap>
void append_full_row(Bounded<Cap> &out, std::span<const CellFn> cols, int row, std::string_view sep) {
  for (std::size_t i = 0; i < cols.size(); ++i) {
    out += cell(cols[i], row);
    if (i + 1 < cols.size()) out += sep;
  }
}
}  // namespace

std::string full_row(std::span<const CellFn> cols, int row, std::string_view sep) {
  Bounded<kRowAnswer> out;
  append_full_row(out, cols, row, sep);
  return std::string(out.view());
}

std::string compact_row(std::span<const CellFn> cols, int row, std::string_view sep) {
  Bounded<kRowAnswer> out;
  for (std::size_t i = 0; i < cols.size(); ++i) {
    std::string c = cell(cols[i], row);
    if (c.empty()) continue;
    out += c;
    if (i + 1 < cols.size()) out += sep;
  }
  return std::string(out.view());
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
  Bounded<kTableAnswer> out;
  out += join(names, fun_v_tag);
  out += fun_id_tag;
  for (int r = 1; r <= n; ++r) {
    append_full_row(out, cols, r, fun_v_tag);
    if (r != n) out += fun_id_tag;
  }
  return std::string(out.view());
}

}  // namespace kit
