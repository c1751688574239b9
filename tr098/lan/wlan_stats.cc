// WLANConfiguration.{j} counters, AssociatedDevice.{k}, WEPKey.{k} and
// PreSharedKey.{k}, and the WLAN side of MAC control: the radio's counters of
// /proc/net/dev and of `iwpriv <radio> stat`, the daemons' lists of
// associated devices and their addresses, and the module's key items.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/netdev.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr098/lan/mac_control.h"
#include "tr098/lan/wlan_module.h"

namespace {

using wlan::Module;
namespace code = tr::code;
namespace wi = wifi::item;

constexpr int kAssociatedRows = 256;
constexpr kit::Rows kWepKeys{0, 4};
constexpr int kAsciiKey = 1, kHexKey = 0;
constexpr int kWepKeyLen = 128;
constexpr int kPresharedKeyLen = 68;
constexpr int kPmkIdLen = 257;
// Lines of the statistics output before each packet counter.
constexpr int kSentLine = 1, kReceivedLine = 6;
// The statistics output read: far more than the lines before the counters.
constexpr std::size_t kStatOutputLimit = 4096;

constexpr kit::EnumRow kCiphers[] = {{"TKIP", 2}, {"AES", 3}, {"TKIPandAES", 4}};

// The radio's interface: "rai0" for the 5 GHz band, "ra0" for 2.4 GHz; an
// unset band is the module's own.
const char *radio(const Module &m) {
  int band = kit::shared().get_int(m.item(wi::kOperationBand), code::kSigned, -1);
  if (m.two) return band == 0 ? "ra0" : "rai0";
  return band == 1 ? "rai0" : "ra0";
}

int byte_counter(const Module &m, int set, void *v, int column) {
  if (set) return tr::kFail;
  if (auto n = kit::netdev::counter(radio(m), column)) kit::val::put_uint(v, *n);
  return tr::kOk;
}

// A number as "%u" reads it: an optional sign, then digits, parsed wide and
// kept to its low 32 bits; nullopt when no digit follows.
std::optional<std::uint32_t> unsigned_of(std::string_view word) {
  std::size_t i = word.empty() || (word[0] != '+' && word[0] != '-') ? 0 : 1;
  if (i >= word.size() || word[i] < '0' || word[i] > '9') return std::nullopt;
  return static_cast<std::uint32_t>(static_cast<unsigned long long>(kit::parse_ll(word)));
}

// The number after three words, past the skipped lines of the driver's
// statistics; untouched when the output ends before it or holds no number.
int packet_counter(const Module &m, int set, void *v, int skipped) {
  if (set) return tr::kFail;
  auto out = kit::piped(std::string("iwpriv ") + radio(m) + " stat", kStatOutputLimit);
  if (!out) {
    std::puts("popen() error!");
    return tr::kFail;
  }
  const char *p = out->c_str();
  for (int i = 0; i < skipped; ++i) {
    int used = 0;
    if (std::sscanf(p, "%*[^\n]\n%n", &used) == EOF) break;
    p += used;
  }
  char w[4][36];
  if (std::sscanf(p, "%35s%35s%35s%35s", w[0], w[1], w[2], w[3]) == 4)
    if (auto n = unsigned_of(w[3])) kit::val::put_uint(v, *n);
  return tr::kOk;
}

// The rows up to the first all-zero address.
int associations(const Module &m, int set, void *v) {
  if (set) return tr::kFail;
  auto s = kit::shared();
  int n = kAssociatedRows;
  for (int i = 0; i < kAssociatedRows; ++i)
    if (s.get_mac(m.runtime(wlan::item::kAssociated) + static_cast<unsigned>(i), code::kValue).zero()) {
      n = i;
      break;
    }
  kit::val::put_int(v, n);
  return tr::kOk;
}

// Device k of the module's lists: k from 1 to the lists' 256 rows, not
// bounded by the count; past the rows lie the lists' other columns.
std::optional<unsigned> device_item(const Module &m, const int *path, unsigned base, int first) {
  int k = kit::instance(path, 2);
  if (k < 1 || k > kAssociatedRows) return std::nullopt;
  return m.runtime(base) + static_cast<unsigned>(k - first);
}

int device_mac(const Module &m, int set, void *v, const int *path) {
  if (set) return tr::kFail;
  auto csid = device_item(m, path, wlan::item::kAssociated, 1);
  if (!csid) return tr::kFail;
  kit::val::put_text(v, kit::format_mac(kit::shared().get_mac(*csid, code::kValue)));
  return tr::kOk;
}

int device_ip(const Module &m, int set, void *v, const int *path) {
  if (set) return tr::kFail;
  auto csid = device_item(m, path, wlan::item::kClientIp0, 0);
  if (!csid) return tr::kFail;
  kit::val::put_text(v, kit::format_ipv4(kit::shared().get_ipv4(*csid, code::kValue)));
  return tr::kOk;
}

int cipher(const Module &m, int set, void *v) {
  if (set) return tr::kFail;
  int c = kit::shared().get_int(m.report(wlan::item::kLastCipher), code::kValue, -1);
  if (const char *t = kit::enum_text(kCiphers, c, nullptr)) kit::val::put_text(v, t);
  return tr::kOk;
}

int pmk_id(const Module &m, int set, void *v) {
  if (set) return tr::kFail;
  kit::val::put_text(v, kit::shared().text(m.report(wlan::item::kLastPmkId), kPmkIdLen, code::kText));
  return tr::kOk;
}

// A key text cut to a field of len bytes, written with its NUL.
void put_key(unsigned csid, int len, const void *v) {
  char key[kWepKeyLen];
  kit::copy_field(key, static_cast<std::size_t>(len), kit::val::text(v));
  kit::shared().put_text(csid, key, code::kText);
}

// Key k (1 to 4). A get answers the empty text and changes nothing; a set
// first turns an ASCII key type into hexadecimal, then stores the key.
int wep_key(const Module &m, int set, void *v, const int *path) {
  int k = kit::instance(path, 2);
  if (!kWepKeys.has(k)) return tr::kFail;
  if (!set) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  auto s = kit::shared();
  unsigned type = m.item(wi::wep_key_format(k));
  if (s.get_int(type, code::kValue) == kAsciiKey) {
    s.put_int(type, kHexKey, code::kRaw);
    std::fflush(nullptr);
  }
  put_key(m.item(wi::wep_key(k)), kWepKeyLen, v);
  return m.done;
}

int preshared_key(const Module &m, int set, void *v) {
  if (!set) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  put_key(m.item(wi::kPresharedKey), kPresharedKeyLen, v);
  return m.done;
}

// The daemons' copy of the passphrase, raising the companion group's flag.
int report_passphrase(const Module &m, int set, void *v) {
  if (!set) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  put_key(m.report(wlan::item::kPassphrase), kPresharedKeyLen, v);
  kit::shared().apply(m.report_apply(), code::kRaw);
  return tr::kOk;
}

// Row 0 of the associated-device list, whatever the key instance.
int first_device(const Module &m, int set, void *v) {
  auto s = kit::shared();
  unsigned csid = m.runtime(wlan::item::kAssociated);
  if (!set) kit::val::put_text(v, kit::format_mac(s.get_mac(csid, code::kValue)));
  else s.put_mac(csid, kit::mac_of(kit::val::text(v)), code::kRaw);
  return tr::kOk;
}

}  // namespace

// One handler on the module of instance j; any other instance is refused.
#define WLAN_STATS_HANDLER(name, shape, ...)                   \
  TR_EXPORT int name(int set, void *v, int *path) {            \
    const Module *m = wlan::module_of(path);                   \
    if (!m) return tr::kFail;                                  \
    return shape(*m, set, v __VA_OPT__(, ) __VA_ARGS__);       \
  }

WLAN_STATS_HANDLER(dev_WLAN_TotalBytesSent, byte_counter, kit::netdev::kTxBytes)
WLAN_STATS_HANDLER(dev_WLAN_TotalBytesReceived, byte_counter, kit::netdev::kRxBytes)
WLAN_STATS_HANDLER(dev_WLAN_TotalPacketsSent, packet_counter, kSentLine)
WLAN_STATS_HANDLER(dev_WLAN_TotalPacketsReceived, packet_counter, kReceivedLine)
WLAN_STATS_HANDLER(dev_WLAN_TotalAssociations, associations)
WLAN_STATS_HANDLER(dev_WLAN_Assoc_DeviceMACAddress, device_mac, path)
WLAN_STATS_HANDLER(dev_WLAN_Assoc_DeviceIPAddress, device_ip, path)
WLAN_STATS_HANDLER(dev_WLAN_Assoc_LastRequestedUnicastCipher, cipher)
WLAN_STATS_HANDLER(dev_WLAN_Assoc_LastRequestedMulticastCipher, cipher)
WLAN_STATS_HANDLER(dev_WLAN_Assoc_LastPMKId, pmk_id)
WLAN_STATS_HANDLER(dev_WLAN_WEPKey, wep_key, path)
WLAN_STATS_HANDLER(dev_WLAN_PreSharedKey_PreSharedKey, preshared_key)
WLAN_STATS_HANDLER(dev_WLAN_PreSharedKey_KeyPassphrase, report_passphrase)
WLAN_STATS_HANDLER(dev_WLAN_PreSharedKey_AssociatedDeviceMACAddress, first_device)

// One switch for both modules: the instance path is ignored.
TR_EXPORT int dev_WLAN_MACAddressControlEnabled(int set, void *v, int *) {
  return lan_mac::side_switch(lan_mac::kWlanSide, set, v);
}

#define WLAN_STATS_CONST_INT(X) \
  X(dev_WLAN_TotalPSKFailures, 0, tr::kFail) X(dev_WLAN_TotalIntegrityFailures, 0, tr::kFail) \
  X(dev_WLAN_Assoc_AuthenticationState, 1, tr::kFail)
WLAN_STATS_CONST_INT(TR_STUB_CONST_INT)
