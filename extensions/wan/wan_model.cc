/*
 * Turns an instance path into a Wan whose type picks the store items, and gives handlers one early
 * exit, unreached, to call before that type indexes anything.
 */
#include "extensions/wan/wan_model.h"

#include "base/value.h"

namespace wan {

bool multi_wan(const kit::Store &st) { return st.get_int(kMultiWanFlag, tr::code::kValue, 0) == 1; }

int physical_type(const kit::Store &st, int n, int preset) {
  if (!kWanRows.has(n)) return kNoWan;
  return st.get_int(physical_type_item(n), tr::code::kValue, preset);
}

int conn_type(const kit::Store &st, int t, int code, int preset) { return st.get_int(conn_type_item(t), code, preset); }

// The result points into the caller's table, which must outlive it.
const Route *route_of(Routes table, int c) {
  for (const auto &r : table)
    if (r.conn == c) return &r;
  return nullptr;
}

Wan typed(const kit::Store &st, const int *path, int preset) {
  int n = wan_number(path);
  return {n, physical_type(st, n, preset), false};
}

Wan modelled(const kit::Store &st, const int *path) {
  const int n = wan_number(path);
  // Checked before the flag, so WAN 17 fails in the single-WAN model too.
  if (!kWanRows.has(n)) return {n, kNoWan, false};
  if (!multi_wan(st)) return {n, kPrimary, true};
  return typed(st, path);
}

std::optional<int> unreached(const Wan &w, void *v, Empty empty) {
  // unknown() accepts T 0, so without this branch a switched-off WAN would go on to index items.
  if (w.off()) {
    if (empty == Empty::kText) kit::val::put_text(v, "");
    else kit::val::put_int(v, 0);
    return tr::kOk;
  }
  if (w.unknown()) return tr::kFail;
  return std::nullopt;
}

}  // namespace wan
