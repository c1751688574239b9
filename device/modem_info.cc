// The first cellular modem as a flat view: status texts and numbers that the
// cellular daemons keep, its MAC address from ifconfig, and the dial
// settings of its first profile.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

constexpr unsigned kModuleVersion = 0x801e2b91;
constexpr unsigned kCellId = 0x801e2ba1;
constexpr unsigned kSignalMagnitude = 0x801e5f00;
constexpr unsigned kSignalStrength = 0x801e0e01;
constexpr unsigned kInterfaceName = 0x801e2201;

constexpr unsigned kApn = 0x1e2030;
constexpr unsigned kUserName = 0x1e2010;
constexpr unsigned kPassword = 0x1e2020;
constexpr unsigned kAuthType = 0x1e20f0;
constexpr unsigned kIpType = 0x1e22b0;
constexpr unsigned kDialProfile = 0x1e2160;
constexpr unsigned kIpv6Enable = 0x900000;

constexpr unsigned kCellularWanApply = 0x8001018d;  // WAN of physical type 14
constexpr unsigned kIpv6Apply = 0x80900010;
constexpr unsigned kCellularApply = 0x801e0c01;

constexpr const char *kVersionFile = "/etc/Tessarine/modemversion";
constexpr const char *kIfconfigScratch = "/etc/Tessarine/tr_if";
constexpr const char *kMacScratch = "/etc/Tessarine/tr_3gmac";

constexpr int kDialTextLen = 256;

int answer_text(void *value, unsigned csid, int len) {
  char buf[kDialTextLen];
  kit::shared().get_text(csid, buf, len < kDialTextLen ? len : kDialTextLen, tr::code::kText);
  kit::val::put_text(value, buf);
  return tr::kOk;
}

int answer_ipv4(void *value, unsigned csid) {
  kit::val::put_text(value, kit::format_ipv4(kit::shared().get_ipv4(csid, tr::code::kValue)));
  return tr::kOk;
}

// Stores an ACS text, cut to the 255 characters of a dial-profile field.
void put_dial_text(const kit::Store &st, unsigned csid, const void *value) {
  char buf[kDialTextLen] = {};
  kit::copy_field(buf, sizeof buf, kit::val::text(value));
  st.put_text(csid, buf, tr::code::kText);
}

// Field n (1-based) of a line split at runs of blanks and tabs, as awk
// splits it; empty when the line has fewer fields.
std::string_view field(std::string_view line, int n) {
  std::size_t i = 0;
  for (int k = 1;; ++k) {
    i = line.find_first_not_of(" \t", i);
    if (i == std::string_view::npos) return line.substr(line.size());
    std::size_t e = line.find_first_of(" \t", i);
    if (e == std::string_view::npos) e = line.size();
    if (k == n) return line.substr(i, e - i);
    i = e;
  }
}

// The fifth field of every line of the ifconfig output that contains the
// interface name, one per line. The name is the daemon's text: it is matched
// as a plain string and never reaches a shell. An empty name matches nothing.
std::string hardware_addresses(std::string_view ifconfig, std::string_view name) {
  std::string out;
  if (name.empty()) return out;
  std::size_t i = 0;
  while (i < ifconfig.size()) {
    std::size_t e = ifconfig.find('\n', i);
    if (e == std::string_view::npos) e = ifconfig.size();
    std::string_view line = ifconfig.substr(i, e - i);
    if (line.find(name) != std::string_view::npos) {
      out += field(line, 5);
      out += '\n';
    }
    i = e + 1;
  }
  return out;
}

}  // namespace

// Status texts: handler, item, buffer length.
#define MODEM_TEXTS(X)                       \
  X(dev_ModemPLMN, 0x801e7e00, 65)           \
  X(dev_ModemNetworkName, 0x801e1001, 65)    \
  X(dev_ModemServiceType, 0x801e3e01, 65)    \
  X(dev_ModemModuleName, 0x801e0d01, 65)     \
  X(dev_ModemIMEI, 0x801e2b81, 65)           \
  X(dev_ModemIMSI, 0x801e5301, 65)           \
  X(dev_ModemSMSC, 0x801e2b71, 256)

#define MODEM_TEXT_HANDLER(name, csid, len)             \
  TR_EXPORT int name(int set, void *value, int *) {     \
    if (set) return tr::kFail;                          \
    return answer_text(value, csid, len);               \
  }
MODEM_TEXTS(MODEM_TEXT_HANDLER)

// IPv4 settings of the modem's WAN connection.
#define MODEM_ADDRESSES(X)                \
  X(dev_ModemWanip, 0x801e0201)           \
  X(dev_ModemSubnetMask, 0x801e0301)      \
  X(dev_ModemGateway, 0x801e0401)         \
  X(dev_ModemDNSServer1, 0x801e0501)      \
  X(dev_ModemDNSServer2, 0x801e0601)

#define MODEM_ADDRESS_HANDLER(name, csid)               \
  TR_EXPORT int name(int set, void *value, int *) {     \
    if (set) return tr::kFail;                          \
    return answer_ipv4(value, csid);                    \
  }
MODEM_ADDRESSES(MODEM_ADDRESS_HANDLER)

TR_EXPORT int dev_ModemCellID(int set, void *value, int *) {
  if (set) return tr::kFail;
  kit::val::put_textf(value, "%d", kit::shared().get_int(kCellId, tr::code::kValue));
  return tr::kOk;
}

// The daemon keeps the signal as a positive magnitude.
TR_EXPORT int dev_ModemSignalStrength(int set, void *value, int *) {
  if (set) return tr::kFail;
  kit::val::put_textf(value, "-%d", kit::shared().get_int(kSignalMagnitude, tr::code::kValue));
  return tr::kOk;
}

TR_EXPORT int dev_ModemRSSI(int set, void *value, int *path) { return dev_ModemSignalStrength(set, value, path); }

TR_EXPORT int dev_ModemSStrength(int set, void *value, int *) {
  if (set) return tr::kFail;
  kit::val::put_int(value, kit::shared().get_int(kSignalStrength, tr::code::kValue));
  return tr::kOk;
}

// The version file, when there is one, wins over the store item, even empty.
TR_EXPORT int dev_ModemModuleVersion(int set, void *value, int *) {
  if (set) return tr::kFail;
  char version[80];
  kit::shared().get_text(kModuleVersion, version, sizeof version, tr::code::kText);
  if (auto file = kit::read_file(kVersionFile, 65536)) {
    const char *ws = " \t\r\n\v\f";
    std::string_view f(*file);
    f = f.substr(0, f.find('\0'));
    std::size_t b = f.find_first_not_of(ws);
    std::string_view word = f.substr(b == std::string_view::npos ? f.size() : b);
    word = word.substr(0, word.find_first_of(ws));
    kit::copy_field(version, sizeof version, word);
  }
  kit::val::put_text(value, version);
  return tr::kOk;
}

TR_EXPORT int dev_ModemMACAddress(int set, void *value, int *) {
  if (set) return tr::kFail;
  char name[20];
  kit::shared().get_text(kInterfaceName, name, sizeof name, tr::code::kText);
  kit::run({"ifconfig"}, {.stdout_path = kIfconfigScratch});
  std::string ifconfig = kit::read_file(kIfconfigScratch, 1 << 20).value_or("");
  kit::rewrite_file(kMacScratch, hardware_addresses(ifconfig, name));

  char mac[20] = {};
  if (std::FILE *f = kit::open_file(kMacScratch, "r")) {
    if (!std::fgets(mac, sizeof mac, f)) mac[0] = '\0';
    std::fclose(f);
  }
  kit::val::put_text(value, mac);
  return tr::kOk;
}

TR_EXPORT int dev_ModemAPN(int set, void *value, int *) {
  if (!set) return answer_text(value, kApn, kDialTextLen);
  auto st = kit::shared();
  char apn[kDialTextLen] = {};
  kit::copy_field(apn, sizeof apn, kit::val::text(value));
  st.put_int(kDialProfile, 1, tr::code::kValue);
  st.put_text(kApn, apn, tr::code::kText);
  st.apply(kCellularWanApply, tr::code::kValue);
  st.apply(kIpv6Apply, tr::code::kValue);
  return tr::kOk;
}

TR_EXPORT int dev_Modem3GUserName(int set, void *value, int *) {
  if (!set) return answer_text(value, kUserName, kDialTextLen);
  put_dial_text(kit::shared(), kUserName, value);
  return tr::kOk;
}

// The password is never answered.
TR_EXPORT int dev_Modem3GPassword(int set, void *value, int *) {
  if (!set) {
    kit::val::put_text(value, "");
    return tr::kOk;
  }
  put_dial_text(kit::shared(), kPassword, value);
  return tr::kOk;
}

namespace {
// Authentication types; any other text is automatic (0), compared exactly.
constexpr kit::EnumRow kAuthTypes[] = {{"AUTO", 0}, {"PAP", 1}, {"CHAP", 2}};
// IP types, with the IPv6 enable each one implies.
struct IpType {
  const char *text;
  int code;
  int ipv6;
};
constexpr IpType kIpTypes[] = {{"IPv4", 0, 0}, {"IPv6", 1, 1}, {"IPv4/IPv6", 2, 1}};
}  // namespace

TR_EXPORT int dev_Modem3GAuthType(int set, void *value, int *) {
  auto st = kit::shared();
  if (!set) {
    kit::val::put_text(value, kit::enum_text(kAuthTypes, st.get_int(kAuthType, tr::code::kValue), "AUTO"));
    return tr::kOk;
  }
  st.put_int(kAuthType, kit::enum_code(kAuthTypes, kit::val::text(value)).value_or(0), tr::code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_ModemIPType(int set, void *value, int *) {
  auto st = kit::shared();
  if (!set) {
    int code = st.get_int(kIpType, tr::code::kValue);
    const char *text = "IPv4";
    for (const auto &t : kIpTypes)
      if (t.code == code) text = t.text;
    kit::val::put_text(value, text);
    return tr::kOk;
  }
  std::string_view v = kit::val::text(value);
  for (const auto &t : kIpTypes) {
    if (v != t.text) continue;
    st.put_int(kIpType, t.code, tr::code::kRaw);
    st.put_int(kIpv6Enable, t.ipv6, tr::code::kRaw);
    st.apply(kCellularWanApply, tr::code::kValue);
    st.apply(kIpv6Apply, tr::code::kValue);
    st.apply(kCellularApply, tr::code::kValue);
    return tr::kOk;
  }
  return tr::kOk;  // any other text is ignored
}
