// USSD profiles and requests, and the operator network scan, of each modem
// through the router's CLI tool (section "mobileapp"): a set hands the value
// to the tool, which keeps the store up to date; gets read the items the
// router keeps, ask the tool through CLI_read, or answer the operator list
// that the last scan left in /etc/Tessarine/provider_list, once.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "base/codec.h"
#include "base/exec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "core/cli_bridge.h"
#include "tr069/cellular.h"
#include "tr069/tr069.h"
#include "extensions/cellular/cellular_model.h"
#include "extensions/cellular/mobile_cli.h"
#include "extensions/cellular/modem_shapes.h"

TR_DATA char SelectProvider[256] = {};

namespace {

using cell::Modem;
namespace code = tr::code;

constexpr std::size_t kField = 256;

// USSD profile p (1 to 32, instance_path[1]) of module M (instance_path[0]):
// module 1's rows base + p - 1, any other M's (module 2) base + 0x20 + p - 1.
constexpr int kUssdProfiles = 32;
constexpr unsigned kModuleTwoRows = 0x20;
constexpr std::size_t kKeyField = 30;

// Modem-1 items of the USSD request and the network's response (256-byte texts).
constexpr unsigned kUssdRequest = 0x801e2311;
constexpr unsigned kUssdResponse = 0x801e2321;

// Manual-scan flags of modem m, read with code 2: SIM A's two, SIM B's one.
constexpr unsigned kManualScanA1 = 0x1e2270;
constexpr unsigned kManualScanA2 = 0x1e7090;
constexpr unsigned kManualScanB = 0x1e70a0;

constexpr const char *kProviderList = "/etc/Tessarine/provider_list";
constexpr std::size_t kProviderListAnswer = 256;
constexpr const char *kScanApplyLine = "apply nwscan %d ";

constexpr kit::EnumRow kScanApproaches[] = {{"0", 0}, {"1", 1}};
// Radio access numbers: 0 GSM, 2 UTRAN, 7 E-UTRAN.
constexpr kit::EnumRow kScanTypes[] = {{"0", 0}, {"2", 2}, {"7", 7}};
constexpr kit::EnumRow kScanStart[] = {{"1", 1}};

std::string_view field_text(const void *v) { return kit::cut(kit::val::text(v), kField); }

void request(const Modem &md, std::string_view key, std::string_view value) {
  core::cli_write(cell::kMobileApp, md.i, key, {value});
}
void apply_scan(const Modem &md) { kit::shf(kScanApplyLine, md.i); }

int stored_text(const kit::Store &st, void *v, unsigned csid) {
  kit::val::put_text(v, st.text(csid, static_cast<int>(kField), code::kText));
  return tr::kOk;
}

// A USSD profile field: the tool's index is p, its key the form filled
// with M.
int ussd_profile(int set, void *v, const int *path, const char *key_form, unsigned base) {
  int module = kit::instance(path, 0);
  int p = kit::instance(path, 1);
  kit::Rows rows{module == 1 ? base : base + kModuleTwoRows, kUssdProfiles};
  if (!rows.has(p)) return tr::kFail;
  if (!set) return stored_text(kit::shared(), v, rows.at(p));
  char key[kKeyField];
  std::snprintf(key, sizeof key, key_form, module);
  core::cli_write(cell::kMobileApp, p, key, {field_text(v)});
  return tr::kOk;
}

// A USSD request: a set hands the value to the tool under key, then, when
// send is given, the send request; a get answers the modem's item.
int ussd_request(const Modem &md, int set, void *v, const char *key, bool send, unsigned answer1) {
  if (!set) return stored_text(kit::shared(), v, md.item(answer1));
  if (key) request(md, key, field_text(v));
  if (send) request(md, "ussd_send", "1");
  return tr::kOk;
}

// The send request alone, for the value 1.
int ussd_send(const Modem &md, int set, void *v) {
  if (set && kit::val::get_int(v) == 1) request(md, "ussd_send", "1");
  return tr::kOk;
}

// "Manually" when the SIM in use scans by hand, else "Auto"; a set takes
// "0" and "1" only.
int scan_approach(const Modem &md, int set, void *v) {
  auto st = kit::shared();
  if (set) {
    std::string_view text = field_text(v);
    if (kit::enum_code(kScanApproaches, text)) request(md, "nwscan_approach", text);
    return tr::kOk;
  }
  auto flag = [&](unsigned item1) { return st.get_int(md.item(item1), code::kSigned, 0); };
  bool manual;
  if (flag(cell::kCurrentSim) == cell::kSimB) manual = flag(kManualScanB) != 0;
  else manual = flag(kManualScanA1) == 1 || flag(kManualScanA2) == 1;
  kit::val::put_text(v, manual ? "Manually" : "Auto");
  return tr::kOk;
}

// A set of "1" scans, to its end; the next get answers the operator list once.
int network_scan(const Modem &md, int set, void *v) {
  if (!set) return cell::answer_once(v, kProviderList, kProviderListAnswer);
  if (kit::enum_code(kScanStart, field_text(v))) cell::cli_into(kProviderList, cell::kMobileApp, md.i, "nwscan_scan", cell::kQuery);
  return tr::kOk;
}

int select_provider(const Modem &md, int set, void *v) {
  if (!set) {
    kit::val::put_text(v, std::string_view(SelectProvider, strnlen(SelectProvider, sizeof SelectProvider)));
    return tr::kOk;
  }
  std::memset(SelectProvider, 0, sizeof SelectProvider);
  kit::copy_field(SelectProvider, sizeof SelectProvider, kit::val::text(v));
  request(md, "nwscan_select", SelectProvider);
  apply_scan(md);
  return tr::kOk;
}

// A scan setting: a get asks the tool through its query file; a set takes
// the texts of accepted (all when it is empty), hands one to the tool and
// applies the scan settings. Without a key the set does nothing.
struct ScanSetting {
  const char *key;
  const char *query_file;
  kit::EnumTable accepted = {};
  bool settable = true;
};
int scan_setting(const Modem &md, int set, void *v, const ScanSetting &s) {
  if (!set) {
    char answer[kField] = {};
    CLI_read(cell::kMobileApp, md.i, s.key, cell::kQuery, s.query_file, answer, static_cast<int>(sizeof answer));
    kit::val::put_text(v, answer);
    return tr::kOk;
  }
  std::string_view text = field_text(v);
  if (!s.settable || (!s.accepted.empty() && !kit::enum_code(s.accepted, text))) return tr::kOk;
  request(md, s.key, text);
  apply_scan(md);
  return tr::kOk;
}

}  // namespace

// name, key form, module 1's first row
#define USSD_PROFILES(X)                                                       \
  X(devorvo_USSD_USSDPName, "ussd%d_profile_name", 0x1e2900)                    \
  X(devorvo_USSD_USSDCommand, "ussd%d_profile_command", 0x1e2b00)               \
  X(devorvo_USSD_Comments, "ussd%d_profile_comments", 0x1e2d00)
#define USSD_PROFILE(name, key_form, base) \
  TR_EXPORT int name(int set, void *v, int *path) { return ussd_profile(set, v, path, key_form, base); }
USSD_PROFILES(USSD_PROFILE)

// "a" handler (modem instance_path[0]), shape, ...
#define USSD_REQUESTS(X)                                                                    \
  X(devorvo_USSD_USSDSend, ussd_send)                                                       \
  X(devorvo_USSD_ProfileNameindex, ussd_request, "ussd_profile_index", false, kUssdRequest) \
  X(devorvo_USSD_USSDrCommand, ussd_request, "ussd_command", true, kUssdRequest)            \
  X(devorvo_USSD_USSDrCResponse, ussd_request, nullptr, false, kUssdResponse)
USSD_REQUESTS(CELL_TWIN)

namespace {
constexpr ScanSetting kProvider{"nwscan_provider", "/etc/Tessarine/provider"};
constexpr ScanSetting kScanType{"nwscan_type", "/etc/Tessarine/NetworkScanType", kScanTypes};
constexpr ScanSetting kMccMnc{"nwscan_mcc_mnc", "/etc/Tessarine/nwscan_mcc_mnc"};
constexpr ScanSetting kResult{"nwscan_result", "/etc/Tessarine/nwscan_result", {}, false};
}  // namespace

#define NETWORK_SCAN(X)                                          \
  X(devorvo_NScan_ScanApproach, scan_approach)                   \
  X(devorvo_NScan_NetworkScan, network_scan)                     \
  X(devorvo_NScan_SelectProvider, select_provider)               \
  X(devorvo_NScan_Provider, scan_setting, kProvider)             \
  X(devorvo_NScan_NetworkScanType, scan_setting, kScanType)      \
  X(devorvo_NScan_NetworkScanmccmnc, scan_setting, kMccMnc)      \
  X(devorvo_NScan_NetworkResult, scan_setting, kResult)
NETWORK_SCAN(CELL_TWIN)
