// Free list ids: a search of a list's instance marks for an id that no row
// holds. Marks are read with code 2, so an unset mark reads negative.
#include "extensions/lan/free_list_id.h"

#include "base/store.h"
#include "tr069/tr069.h"

namespace {

// Answered when every id is taken, and so also when 1 is free.
constexpr int kNoFreeId = 1;

int mark(const kit::Store &s, int base, long long k) {
  return s.get_int(static_cast<unsigned>(base) + static_cast<unsigned>(k), tr::code::kSigned, -1);
}

}  // namespace

// Up to (max - start + 1)^2 reads; the counters are wide so that a max of
// INT_MAX ends the loops.
TR_EXPORT int SCAN_WEBUI_LIST(int base, int max, int start) {
  auto s = kit::shared();
  for (long long c = start; c <= max; ++c) {
    bool taken = false;
    for (long long k = start; k <= max && !taken; ++k) taken = mark(s, base, k) == c;
    if (!taken) return static_cast<int>(c);
  }
  return kNoFreeId;
}

TR_EXPORT int get_csid_index(int base, int max, int idx, int start) {
  int stored = mark(kit::shared(), base, idx);
  if (stored >= 0) return stored;
  return SCAN_WEBUI_LIST(base, max, start);
}
