// Dynamic-DNS status (the configured host name and provider, and the
// client's status files /tmp/ddns_status and /tmp/ddns_last_update_time)
// and the USB storage status from run-time items of group 0x1f.
#include <string>

#include "base/exec.h"
#include "base/fs.h"
#include "base/value.h"
#include "extensions/lan/ddns_providers.h"
#include "extensions/status/status_cells.h"

namespace {

using namespace status;

constexpr unsigned kDdnsHostName = 0x90003;
constexpr unsigned kDdnsProvider = 0x90002;
constexpr int kHostNameRead = 1024;
constexpr const char *kDdnsStatus = "/tmp/ddns_status";
constexpr const char *kLastUpdate = "/tmp/ddns_last_update_time";
constexpr std::size_t kStatusLine = 1023;
constexpr std::size_t kTimeLine = 511;

// Field 1 of the status line is the update result, field 2 the address.
struct StatusField {
  int field;
  const char *scratch;
};
constexpr StatusField kEffectiveIp{2, "/etc/Tessarine/trEffectiveIP"};
constexpr StatusField kUpdateResult{1, "/etc/Tessarine/LUStatus"};

// Cuts the field out of the status file into its scratch file, at every
// call, and answers the scratch file's first line.
int status_field(int set, void *v, const StatusField &f) {
  kit::shf("cat %s | cut -d ' ' -f%d > %s", kit::qpath(kDdnsStatus).c_str(), f.field, kit::qpath(f.scratch).c_str());
  const std::string line = kit::read_raw_line(f.scratch, 0, kStatusLine).value_or("");
  if (set) return tr::kFail;
  kit::val::put_text(v, line);
  return tr::kOk;
}

constexpr unsigned kUsbCount = 0x801f1000;
constexpr unsigned kUsbPort = 0x801f1040;   // + i, port of device i
constexpr unsigned kUsbPortEnd = 0x801f104f;  // the last port item
constexpr int kLastPort = 5;
constexpr unsigned kUsbDescription = 0x801f1030;  // + n - 1
constexpr unsigned kUsbSpeed = 0x801f1050;        // + n - 1
constexpr unsigned kUsbUsed = 0x801f0800;         // + n
constexpr unsigned kUsbSize = 0x801f0500;         // + n
constexpr unsigned kUsbFileSystem = 0x801f0600;   // + n
constexpr unsigned kUsbReady = 0x801f0e00;        // + n

unsigned at(unsigned base, int k) { return base + static_cast<unsigned>(k); }

constexpr kit::EnumRow kSpeeds[] = {{"1.10", 1}, {"2.00", 2}, {"3.00", 3}};
constexpr const char *kSpeedTexts[] = {"N/A", "USB 1.1", "USB 2.0", "USB 3.0"};

}  // namespace

// The port of the first attached device in ports 0..5, else 0. Only the
// sixteen port items are read, whatever count the storage service reports.
TR_EXPORT int search_usb_num(void) {
  const int count = store().get_int(kUsbCount, code::kValue, 0);
  for (int i = 0; i < count && at(kUsbPort, i) <= kUsbPortEnd; ++i) {
    const int port = store().get_int(at(kUsbPort, i), code::kValue, -1);
    if (port >= 0 && port <= kLastPort) return port;
  }
  return 0;
}

TR_EXPORT int devorvo_ddns_HostName(int set, void *v, int *) {
  const std::string name = text(kDdnsHostName, kHostNameRead);
  if (set) return tr::kFail;
  kit::val::put_text(v, name);
  return tr::kOk;
}
TR_EXPORT int devorvo_ddns_Provider(int set, void *v, int *) {
  const int provider = store().get_int(kDdnsProvider, code::kValue, 0);
  if (set) return tr::kFail;
  if (const char *label = kit::enum_text(lan::kDdnsProviders, provider, nullptr)) kit::val::put_text(v, label);
  return tr::kOk;
}
TR_EXPORT int devorvo_ddns_EffectiveIP(int set, void *v, int *) { return status_field(set, v, kEffectiveIp); }
TR_EXPORT int devorvo_ddns_LUStatus(int set, void *v, int *) { return status_field(set, v, kUpdateResult); }
TR_EXPORT int devorvo_ddns_LUTime(int set, void *v, int *) {
  const std::string line = kit::read_raw_line(kLastUpdate, 0, kTimeLine).value_or("");
  if (set) return tr::kFail;
  kit::val::put_text(v, line);
  return tr::kOk;
}

TR_EXPORT int devorvo_USB_DevSelect(int set, void *v, int *) {
  const int n = search_usb_num();
  if (set) return tr::kFail;
  kit::val::put_textf(v, "Storage%d", n);
  return tr::kOk;
}
TR_EXPORT int devorvo_USB_DDescription(int set, void *v, int *) {
  const std::string s = text(at(kUsbDescription, search_usb_num() - 1));
  if (set) return tr::kFail;
  kit::val::put_text(v, s);
  return tr::kOk;
}
TR_EXPORT int devorvo_USB_Usage(int set, void *v, int *) {
  const int n = search_usb_num();
  const std::string used = text(at(kUsbUsed, n));
  const std::string size = text(at(kUsbSize, n));
  if (set) return tr::kFail;
  kit::val::put_text(v, used + "/" + size);
  return tr::kOk;
}
TR_EXPORT int devorvo_USB_FileSystem(int set, void *v, int *) {
  const std::string s = text(at(kUsbFileSystem, search_usb_num()));
  if (set) return tr::kFail;
  kit::val::put_text(v, s);
  return tr::kOk;
}
TR_EXPORT int devorvo_USB_Speed(int set, void *v, int *) {
  const std::string s = text(at(kUsbSpeed, search_usb_num() - 1));
  if (set) return tr::kFail;
  kit::val::put_text(v, kSpeedTexts[kit::enum_code(kSpeeds, s).value_or(0)]);
  return tr::kOk;
}
TR_EXPORT int devorvo_USB_Status(int set, void *v, int *) {
  const int ready = store().get_int(at(kUsbReady, search_usb_num()), code::kValue, 0);
  if (set) return tr::kFail;
  kit::val::put_text(v, ready == 1 ? "Ready" : "Not Ready");
  return tr::kOk;
}
