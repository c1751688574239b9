// DeviceInfo of both trees: identity and version texts kept by the router's
// daemons, uptime, memory and CPU figures from /proc, the device log, and
// the fixed answers and stubs of the DeviceInfo objects the router lacks.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/log.h"
#include "base/status.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"

namespace {

constexpr unsigned kOuiRequest = 0x80300e02;
constexpr unsigned kOui = 0x80300101;
constexpr unsigned kProvisioningCode = 0x30002a;
constexpr int kProvisioningLen = 65;

constexpr const char *kLogScratch = "/tmp/murvorrlog";
constexpr std::size_t kLogTail = 2999;     // characters of the log kept
constexpr std::size_t kLogAnswer = 3001;   // the answer: at most 3,000 characters

// A text item read into a cleared buffer of len bytes; an unreadable item
// answers the empty text.
constexpr int kLongestItem = 257;
int answer_item(void *value, unsigned csid, int len, int code) {
  char buf[kLongestItem];
  kit::shared().get_text(csid, buf, len < kLongestItem ? len : kLongestItem, code);
  kit::val::put_text(value, buf);
  return tr::kOk;
}

// The kB figure of the last /proc/meminfo line that starts with key.
int meminfo(const char *key, int &kb) {
  std::FILE *f = kit::open_file("/proc/meminfo", "r");
  if (!f) return tr::kFail;
  char line[512];
  std::size_t klen = std::strlen(key);
  kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, key, klen) != 0) continue;
    auto n = kit::scan_int(line + klen);
    if (!n) {
      std::fclose(f);
      return tr::kFail;
    }
    kb = *n;
  }
  std::fclose(f);
  return tr::kOk;
}

// Unsigned counters of a /proc line, each kept to its low 32 bits.
int read_counters(const char *s, std::uint32_t *out, int max) {
  int n = 0;
  while (n < max) {
    while (*s == ' ' || *s == '\t') ++s;
    if (!std::isdigit(static_cast<unsigned char>(*s))) break;
    std::uint32_t v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*s)); ++s) v = v * 10u + static_cast<std::uint32_t>(*s - '0');
    out[n++] = v;
  }
  return n;
}

}  // namespace

// Identity and version texts: handler, item, buffer length, value type code.
#define DEVICE_INFO_TEXTS(X)                    \
  X(dev_Manufacturer, 0x80300100, 65, 4)        \
  X(dev_ModelName, 0x80300102, 65, 4)           \
  X(dev_Description, 0x80300103, 257, 4)        \
  X(dev_ProductClass, 0x80300104, 65, 4)        \
  X(dev_SerialNumber, 0x80300105, 65, 4)        \
  X(dev_HardwareVersion, 0x80300106, 65, 4)     \
  X(dev_SoftwareVersion, 0x80004228, 65, 1)     \
  X(dev_Modem_Ver, 0x80004228, 65, 1)           \
  X(dev_Customerid, 0x300027, 81, 1)

#define DEVICE_INFO_TEXT_HANDLER(name, csid, len, code)     \
  TR_EXPORT int name(int set, void *value, int *) {         \
    if (set) return tr::kFail;                              \
    return answer_item(value, csid, len, code);             \
  }
DEVICE_INFO_TEXTS(DEVICE_INFO_TEXT_HANDLER)

TR_EXPORT int dev_ManufacturerOUI(int set, void *value, int *) {
  if (set) return tr::kFail;
  auto st = kit::shared();
  st.put_int(kOuiRequest, 1, tr::code::kRaw);
  char oui[65];
  st.get_text(kOui, oui, sizeof oui, tr::code::kText);
  TR_LOG_AS("dev_info", "murvo MANUFACTUREROUI is :%s\n", oui);
  kit::val::put_text(value, oui);
  return tr::kOk;
}

TR_EXPORT int dev_ProvisioningCode(int set, void *value, int *) {
  if (!set) return answer_item(value, kProvisioningCode, kProvisioningLen, tr::code::kText);
  char code[kProvisioningLen] = {};
  kit::copy_field(code, sizeof code, kit::val::text(value));
  kit::shared().write(kProvisioningCode, code, sizeof code, tr::code::kRaw);
  return tr::kOk;
}

TR_EXPORT int dev_UpTime(int set, void *value, int *) {
  if (set) return tr::kFail;
  std::FILE *f = kit::open_file("/proc/uptime", "r");
  if (!f) return tr::kFail;
  char line[128] = {};
  int seconds = 0;
  if (std::fgets(line, sizeof line, f)) seconds = kit::scan_int(line).value_or(seconds);
  std::fclose(f);
  kit::val::put_int(value, seconds);
  return tr::kOk;
}

TR_EXPORT int dev_DeviceLog(int set, void *value, int *) {
  if (set) return tr::kFail;
  kit::remove_file(kLogScratch);
  std::snprintf(shellline, sizeof shellline, "rrlog > %s", kit::qpath(kLogScratch).c_str());
  kit::sh(shellline);

  // A missing scratch file leaves the cleared buffer: an empty log.
  std::memset(shellline, 0, sizeof shellline);
  kit::read_into(kLogScratch, shellline, sizeof shellline);
  std::string_view text(shellline);  // up to the first NUL, as the log is a text
  std::string_view tail = text.size() > kLogTail ? text.substr(text.size() - kLogTail) : text;
  char tail_buf[kLogAnswer] = {};
  std::memcpy(tail_buf, tail.data(), tail.size());
  TR_LOG_AS("dev_info", "murvo debug log ans=%s\n", tail_buf);

  // Lines of the tail, empty ones vanishing; the first (usually cut) line
  // is dropped and every further one is followed by a blank.
  kit::Bounded<kLogAnswer> answer;
  bool first = true;
  std::size_t i = 0;
  while (i < tail.size()) {
    std::size_t e = tail.find_first_of("\r\n", i);
    if (e == std::string_view::npos) e = tail.size();
    if (e > i) {
      if (!first) {
        answer += tail.substr(i, e - i);
        answer += " ";
      }
      first = false;
    }
    i = e + 1;
  }
  kit::remove_file(kLogScratch);
  kit::val::put_text(value, answer.view());
  return tr::kOk;
}

TR_EXPORT int dev181_MemoryStatus_Total(int set, void *value, int *) {
  if (set) {
    std::puts("The Memory Total  is unwritable.");
    return tr::kFail;
  }
  int kb = 0;
  if (meminfo("MemTotal:", kb) != tr::kOk) return tr::kFail;
  kit::val::put_int(value, kb);
  return tr::kOk;
}

TR_EXPORT int dev181_MemoryStatus_Free(int set, void *value, int *) {
  if (set) {
    std::puts("The Memory Free  is unwritable.");
    return tr::kFail;
  }
  int kb = 0;
  if (meminfo("MemFree:", kb) != tr::kOk) return tr::kFail;
  std::printf("The Memory Free is %d.\n", kb);
  kit::val::put_int(value, kb);
  return tr::kOk;
}

// The busy share of the CPU since boot, in whole percent, from the first
// line of /proc/stat.
TR_EXPORT int dev181_ProcessStatus_CPUUsage(int set, void *value, int *) {
  if (set) return tr::kFail;
  std::FILE *f = kit::open_file("/proc/stat", "r");
  if (!f) return tr::kOk;
  char line[128] = {};
  const char *ok = std::fgets(line, sizeof line, f);
  std::fclose(f);
  std::uint32_t c[8] = {};  // user, nice, system, idle, iowait, irq, softirq, steal
  if (ok) {
    const char *p = line;
    while (*p == ' ' || *p == '\t') ++p;
    for (int k = 0; k < 4 && *p && *p != ' ' && *p != '\t' && *p != '\n'; ++k) ++p;  // the name, "cpu"
    read_counters(p, c, 8);
  }
  std::uint64_t total = 0;
  for (auto x : c) total += x;
  std::uint64_t t = total / 1000, idle = c[3] / 10;
  // Fewer than 1,000 ticks in all: no figure yet, the answer is 0.
  long long usage = t == 0 ? 0 : 100 - static_cast<long long>(idle / t);
  kit::val::put_int(value, static_cast<int>(usage));
  return tr::kOk;
}

// The process id of the agent, in which the library runs.
TR_EXPORT int dev181_ProcessStatus_P_PID(int set, void *value, int *) {
  if (set) return tr::kFail;
  kit::val::put_int(value, static_cast<int>(getpid()));
  return tr::kOk;
}

TR_EXPORT int dev181_SupportedDataModel_URL(int set, void *value, int *) {
  if (set) return tr::kFail;
  kit::val::put_textf(value, "%s%s", settings::kDataModelDocsHost, "/cwmp/tr-181-2-8-0.html");
  return tr::kOk;
}

// Fixed answers: handler, text, result of a set.
#define DEVICE_INFO_CONST_TEXTS(X)                                  \
  X(dev_SpecVersion, "1.0", tr::kFail)                              \
  X(dev_Enable_Opt, "111,222,333", tr::kFail)                       \
  X(dev_Additional_Hard_Ver, "1111111111", tr::kFail)               \
  X(dev_Additional_Soft_Ver, "1111111111", tr::kFail)               \
  X(dev_FirstUserDate, "0001-01-01T00:00:00Z", tr::kFail)           \
  X(dev_VendorFile_name, "Configuration 1", tr::kFail)              \
  X(dev_VendorFile_version, "", tr::kFail)                          \
  X(dev_VendorFile_date, "0001-01-01T00:00:00Z", tr::kFail)         \
  X(dev_VendorFile_description, "Configuration 1", tr::kFail)       \
  X(dev181_RootDataModelVersion, "2.5", tr::kFail)                  \
  X(dev181_SupportedDataModel_URN, "Device:2.8", tr::kFail)         \
  X(dev181_SupportedDataModel_Features, "Router", tr::kFail)        \
  X(dev181_VendorLogFile_Alias, "", tr::kOk)
DEVICE_INFO_CONST_TEXTS(TR_STUB_CONST_TEXT)

#define DEVICE_INFO_CONST_INTS(X)                       \
  X(dev_Vendor_CFile_Num, 1, tr::kFail)                 \
  X(dev_SupportedDataModelNumberOfEntries, 1, tr::kFail)
DEVICE_INFO_CONST_INTS(TR_STUB_CONST_INT)

#define DEVICE_INFO_READ_ONLY(X)             \
  X(dev_ProcessorNumberOfEntries)            \
  X(dev_VendorLogFileNumberOfEntries)        \
  X(dev181_ProcessStatus_NumberOfEntries)    \
  X(dev181_ProcessStatus_P_Command)          \
  X(dev181_ProcessStatus_P_Size)             \
  X(dev181_ProcessStatus_P_Priority)         \
  X(dev181_ProcessStatus_P_CPUTime)          \
  X(dev181_ProcessStatus_P_State)            \
  X(dev181_Network_MaxTCPWindowSize)         \
  X(dev181_Network_TCPImplementation)        \
  X(dev181_VendorLogFile_Name)               \
  X(dev181_VendorLogFile_MaximumSize)        \
  X(dev181_VendorLogFile_Persistent)         \
  X(dev181_ProxierInfo_MOUI)                 \
  X(dev181_ProxierInfo_ProductClass)         \
  X(dev181_ProxierInfo_SerialNum)            \
  X(dev181_ProxierInfo_Protocol)             \
  X(dev181_GatewayInfo_MOUI)                 \
  X(dev181_GatewayInfo_ProductClass)         \
  X(dev181_GatewayInfo_SerialNum)            \
  X(dev181_InterfaceStack_HigherLayer)       \
  X(dev181_InterfaceStack_LowerLayer)        \
  X(dev181_InterfaceStack_HigherAlias)       \
  X(dev181_InterfaceStack_LowerAlias)
DEVICE_INFO_READ_ONLY(TR_STUB_READ_ONLY)

#define DEVICE_INFO_ACCEPT_ALL(X)                      \
  X(dev181_VendorConfigFile_Alias)                     \
  X(dev181_SupportedDataModel_Alias)                   \
  X(dev181_Processor_Alias)                            \
  X(dev181_Processor_Architecture)                     \
  X(dev181_AutoTransferComplete_Enable)                \
  X(dev181_AutoTransferComplete_TransferTypeFilter)    \
  X(dev181_AutoTransferComplete_ResultTypeFilter)      \
  X(dev181_AutoTransferComplete_FileTypeFilter)        \
  X(dev181_InterfaceStack_Alias)
DEVICE_INFO_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
