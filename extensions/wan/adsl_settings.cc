// The settings of an ADSL WAN connection (IP mode, data encryption, VPI and
// VCI, schedule type, static addressing, host name, the ISP-registered MAC
// and the PPPoA account), kept by the router's CLI tool, section "eth",
// with the WAN number as its index. A set hands the value to the tool and
// then runs the tool's apply command for that WAN.
#include <optional>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/store.h"
#include "base/value.h"
#include "core/cli_bridge.h"
#include "tr069/tr069.h"
#include "extensions/wan/wan_model.h"

namespace {

namespace code = tr::code;

constexpr const char *kSection = "eth";
constexpr const char *kQuery = "?";
constexpr const char *kScratch = "/etc/Tessarine/tr069tmp";
constexpr const char *kApplyLine = "apply wan_internet %d ";

// The IP mode shows the connection type of the first DSL PVC.
constexpr unsigned kFirstPvcConnType = wan::kConnTypeBase + wan::kFirstPvc;
constexpr unsigned kDataEncrypt = 0x410104;

// What a get answers.
enum class Source {
  kTool,    // the CLI tool's answer
  kStore,   // a store integer as decimal text
  kSecret,  // the empty text
};
// Which texts a set takes.
enum class Check {
  kAny,
  kSwitch,    // "0" or "1"
  kSchedule,  // "0" to "3"
  kVpi,       // a number, clamped to 0..255
  kVci,       // a number, clamped to 1..65535
};
struct Setting {
  const char *key;
  int field;  // bytes of the handler's buffer, with the NUL
  Source source = Source::kTool;
  Check check = Check::kAny;
  unsigned item = 0;  // Source::kStore
};

// name, key, field, source, check, item
#define ADSL_SETTINGS(X)                                                                          \
  X(devorvo_WANIP_ADSLIPMode, "adsl_ip_mode", 30, Source::kStore, Check::kSwitch, kFirstPvcConnType) \
  X(devorvo_WANIP_DataEncrypt, "adsl_data_encrypt", 30, Source::kStore, Check::kSwitch, kDataEncrypt) \
  X(devorvo_WANIP_VpiNum, "adsl_vpi_num", 30, Source::kTool, Check::kVpi, 0)                      \
  X(devorvo_WANIP_VciNum, "adsl_vci_num", 30, Source::kTool, Check::kVci, 0)                      \
  X(devorvo_WANIP_adslScheduleType, "adsl_schedule_type", 30, Source::kTool, Check::kSchedule, 0) \
  X(devorvo_WANIP_adslStaticIP, "ipaddr", 50, Source::kTool, Check::kAny, 0)                      \
  X(devorvo_WANIP_adslMask, "mask", 50, Source::kTool, Check::kAny, 0)                            \
  X(devorvo_WANIP_adslGateWay, "gateway", 50, Source::kTool, Check::kAny, 0)                      \
  X(devorvo_WANIP_adslDNSServer, "dnsserver", 50, Source::kTool, Check::kAny, 0)                  \
  X(devorvo_WANIP_adslSecDNS, "secdns", 50, Source::kTool, Check::kAny, 0)                        \
  X(devorvo_WANIP_adslHostName, "hostname", 256, Source::kTool, Check::kAny, 0)                   \
  X(devorvo_WANIP_adslISPregMAC, "isp_reg_mac", 50, Source::kTool, Check::kAny, 0)                \
  X(devorvo_WANIP_adslPPPOAUser, "username", 256, Source::kTool, Check::kAny, 0)                  \
  X(devorvo_WANIP_adslPPPOAPassword, "password", 256, Source::kSecret, Check::kAny, 0)            \
  X(devorvo_WANIP_adslPPPOADNSServer, "dnsserver", 50, Source::kTool, Check::kAny, 0)             \
  X(devorvo_WANIP_adslPPPOAPPPOASECDNS, "secdns", 50, Source::kTool, Check::kAny, 0)              \
  X(devorvo_WANIP_adslPPPOAServiceName, "service_name", 256, Source::kTool, Check::kAny, 0)       \
  X(devorvo_WANIP_adslPPPOAAssignedIP, "assigned_ip", 50, Source::kTool, Check::kAny, 0)

constexpr int kLongestField = 256;

constexpr kit::EnumRow kSwitchTexts[] = {{"0", 0}, {"1", 1}};
constexpr kit::EnumRow kScheduleTexts[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}};

struct Range {
  int lo, hi;
};
constexpr Range kVpiRange{0, 255};
constexpr Range kVciRange{1, 65535};

// A number out of range is replaced by the bound it passed; a number in
// range leaves the text as it is. nullopt when the text holds no number.
std::optional<std::string> clamped(std::string_view text, Range r) {
  auto n = kit::scan_int(text);
  if (!n) return std::nullopt;
  if (*n < r.lo) return std::to_string(r.lo);
  if (*n > r.hi) return std::to_string(r.hi);
  return std::string(text);
}

// The text handed to the tool, or nullopt when the set is refused.
std::optional<std::string> accepted(std::string_view text, Check check) {
  switch (check) {
    case Check::kAny:
      return std::string(text);
    case Check::kSwitch:
      if (!kit::enum_code(kSwitchTexts, text)) return std::nullopt;
      return std::string(text);
    case Check::kSchedule:
      if (!kit::enum_code(kScheduleTexts, text)) return std::nullopt;
      return std::string(text);
    case Check::kVpi:
      return clamped(text, kVpiRange);
    case Check::kVci:
      return clamped(text, kVciRange);
  }
  return std::nullopt;
}

// Every path returns 0: a refused text runs nothing.
int adsl(int set, void *v, const int *path, const Setting &s) {
  const int n = wan::wan_number(path);
  char field[kLongestField] = {};
  if (!set) {
    switch (s.source) {
      case Source::kTool:
        CLI_read(kSection, n, s.key, kQuery, kScratch, field, s.field);
        kit::val::put_text(v, field);
        break;
      case Source::kStore:
        kit::val::put_textf(v, "%d", kit::shared().get_int(s.item, code::kValue, 0));
        break;
      case Source::kSecret:
        kit::val::put_text(v, "");
        break;
    }
    return tr::kOk;
  }
  kit::copy_field(field, static_cast<std::size_t>(s.field), kit::val::text(v));
  auto value = accepted(field, s.check);
  if (!value) return tr::kOk;
  CLI_write(kSection, n, s.key, value->c_str(), nullptr);
  kit::shf(kApplyLine, n);
  return tr::kOk;
}

}  // namespace

#define TR_ADSL(name, key, field, source, check, item)       \
  TR_EXPORT int name(int set, void *v, int *path) {          \
    static constexpr Setting kSetting{key, field, source, check, item}; \
    return adsl(set, v, path, kSetting);                     \
  }
ADSL_SETTINGS(TR_ADSL)
#undef TR_ADSL
