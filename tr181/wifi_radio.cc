// WiFi under TR-181 names: the channel, channel bandwidth and access-point
// status of WiFi module one, each on a store connection of its own; the
// WiFi stubs.
#include "base/codec.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr181/wifi_radio.h"

namespace {

namespace code = tr::code;

// Channel item of row n: 0x190200 + n - 1. Row 1 is the module's channel;
// rows 2 to 8 hold no other setting, past them lie the module's other items.
constexpr kit::Rows kChannel{0x190200, 8};
constexpr unsigned kBandwidth = 0x80192500;
constexpr unsigned kApStatus = 0x80198100;
constexpr int kApStatusBytes = 50;
// The longest bandwidth text compared.
constexpr std::size_t kBandwidthChars = 11;

constexpr kit::EnumRow kBandwidths[] = {{"20MHz", 0}, {"40MHz", 1}};

}  // namespace

TR_EXPORT int dev181_WiFi_R_Ch(int set, void *v, int *path) {
  if (set) return tr::kFail;
  auto csid = kChannel.csid(path, 0);
  if (!csid) return tr::kFail;
  kit::OwnStore own;
  if (own.handle() < 0) return tr::kOk;
  own.read(*csid, v, 4, code::kValue);
  return tr::kOk;
}

// A text other than "20MHz" or "40MHz" writes nothing.
TR_EXPORT int dev181_WiFi_R_OperChBandwidth(int set, void *v, int *) {
  if (set) {
    char text[kBandwidthChars + 1];
    kit::copy_field(text, sizeof text, kit::val::text(v));
    auto bw = kit::enum_code(kBandwidths, text);
    if (!bw) return tr::kOk;
    kit::OwnStore own;
    if (own.handle() < 0) return tr::kOk;
    own.put_int(kBandwidth, *bw, code::kRaw);
    return tr::kOk;
  }
  kit::OwnStore own;
  if (own.handle() < 0) return tr::kOk;
  // An unknown code, or none stored, leaves the value untouched.
  int bw = own.get_int(kBandwidth, code::kValue, -1);
  const char *text = kit::enum_text(kBandwidths, bw, nullptr);
  if (text) kit::val::put_text(v, text);
  return tr::kOk;
}

TR_EXPORT int dev181_WiFi_AccessP_Status(int set, void *v, int *) {
  if (set) return tr::kFail;
  kit::OwnStore own;
  if (own.handle() < 0) return tr::kOk;
  char status[kApStatusBytes];
  own.get_text(kApStatus, status, kApStatusBytes, code::kText);
  kit::val::put_text(v, status);
  return tr::kOk;
}

TR181_WIFI_READ_ONLY(TR_STUB_READ_ONLY)
TR181_WIFI_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
