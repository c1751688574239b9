/*
 * Turns an instance path into the store items an APN call must use, and serves a dial-profile item
 * as text. The selection only reads the store, so a refused call changes nothing. The dial-profile
 * function instead gets its item and flags from the caller.
 */
#include "extensions/cellular/cellular_model.h"

#include "base/value.h"
#include "extensions/wan/wan_model.h"

namespace cell {

std::optional<ApnSelection> select_apn(const kit::Store &st, const int *path, const ApnSetting &s) {
  namespace code = tr::code;
  int n = wan::wan_number(path);
  int p = kit::instance(path, 1);
  if (!wan::kWanRows.has(n) || p < 1) return std::nullopt;
  int t = wan::physical_type(st, n, kTypePreset);
  int row = st.get_int(kRowSelector, code::kValue, 0);
  int m = wan::cell_module(t);
  int preference = st.get_int(kSimPreference + static_cast<unsigned>(m), code::kValue, 0);
  auto flag = per_wan_flag(static_cast<long long>(t) + p - 1);
  if (!flag) return std::nullopt;
  if (row > 0 && n >= 2) {
    if (row > kBankRows) return std::nullopt;
    unsigned first = s.bank1 + static_cast<unsigned>(row - 1);
    // The default of -1 makes an unset number count as empty, which selects the second bank.
    bool empty = s.text ? st.text(first, 256).empty() : st.get_int(first, code::kSigned, -1) < 0;
    return ApnSelection{empty ? s.bank2 + static_cast<unsigned>(row - 1) : first, std::nullopt, *flag};
  }
  // With t 15 and p 1, k is 1 and the dual-SIM APN item is 0x1e4011; p 2 gives 2 and is refused.
  int k = m + p - 1;
  if (k > 1) return std::nullopt;
  bool single = preference == 0;
  unsigned at = static_cast<unsigned>(k);
  return ApnSelection{(single ? s.single : s.dual) + at, (single ? kDialProfile : kDualDialProfile) + at, *flag};
}

int dial_profile(const kit::Store &st, int set, void *v, unsigned csid, const kit::Flags &then) {
  if (!set) {
    kit::val::put_textf(v, "%d", st.get_int(csid, tr::code::kValue, 0));
    return tr::kOk;
  }
  put_coded(st, csid, kit::enum_code(kDialProfiles, kit::val::text(v)).value_or(kOtherDialProfile));
  kit::raise(st, then);
  return tr::kOk;
}

}  // namespace cell
