// The router's MAC control as the LAN and WLAN interface objects switch it:
// one side's enable and list mode beside the feature's own enable.
#pragma once
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace lan_mac {

inline constexpr unsigned kEnable = 0xd0001;
inline constexpr unsigned kApply = 0x800d0002;

struct Side {
  unsigned enable;     // this side's switch
  unsigned list_mode;  // this side's list mode
};
inline constexpr Side kLanSide{0xd0002, 0xd0003};
inline constexpr Side kWlanSide{0xd0004, 0xd0005};

// A get answers the side's switch. A set of the value both switches hold
// writes nothing; otherwise it stores the side's switch; switching on also
// switches the feature on and gives an unset list mode 1, switching off
// switches the whole feature off; then the apply flag. Returns 0.
inline int side_switch(const Side &side, int set, void *v) {
  namespace code = tr::code;
  auto s = kit::shared();
  const int on = s.get_int(side.enable, code::kValue);
  if (!set) {
    kit::val::put_int(v, on);
    return tr::kOk;
  }
  const int feature = s.get_int(kEnable, code::kValue);
  const int value = kit::val::get_int(v);
  if (value == on && value == feature) return tr::kOk;
  const int mode = s.get_int(side.list_mode, code::kValue);
  s.put_int(side.enable, value, code::kRaw);
  if (value == 1) {
    if (feature == 0) s.put_int(kEnable, 1, code::kRaw);
    if (mode == 0) s.put_int(side.list_mode, 1, code::kRaw);
  } else if (value == 0 && feature == 1) {
    s.put_int(kEnable, 0, code::kRaw);
  }
  s.apply(kApply, code::kRaw);
  return tr::kOk;
}

}  // namespace lan_mac
