// Library start-up and shut-down, the process globals and their getters.
#include <cstdio>
#include <cstring>

#include "base/codec.h"
#include "base/device_id.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/log.h"
#include "base/store.h"
#include "core/event_selections.h"
#include "core/reason_tables.h"
#include "platform/tibrax/tibrax.h"
#include "tr069/tr069.h"

// Opens the process's tibrax connection and fills the globals that describe the device.
// init_tibrax connects first, since the store reads follow from it, and only an orvo_tree of 1
// leads on to the reason tables, WAN count, dashboard and capability flags. A tibrax_fd of -1
// means no connection, which fin_tibrax restores. The flags wifiOne, wifiTwo, checkslimp,
// checkbrisvale and checkcdrouter are raised but not cleared here, so they survive a second
// start-up.
TR_DATA int tibrax_fd = -1;
TR_DATA int orvo_tree = 0;
TR_DATA int checkcdrouter = 0;
TR_DATA int totalwan = 0;
TR_DATA int dashboard = 0;
TR_DATA int wifiOne = 0;
TR_DATA int wifiTwo = 0;
TR_DATA int check3g = 0;
TR_DATA int checkslimp = 0;
TR_DATA int checkbrisvale = 0;
TR_DATA std::uint32_t mycsid = 0;
TR_DATA char shellline11[921600];
TR_DATA int log_module = 0;
TR_DATA int def_level = 0;
char shellline[102400];

namespace {

constexpr const char *kLogFile = "wan_dev";

constexpr unsigned kAcsUrl = kit::kAcsUrlItem;
constexpr unsigned kDataModel = 0x300062;
constexpr unsigned kWanCount = 0x80200125;
constexpr unsigned kDashboard = 0x80150430;

constexpr const char *kParamFile = "/etc/Tessarine/conf/param_fieldpulses.xml";
constexpr const char *kIncludeFile = "/tmp/www3/511_include.js";
constexpr const char *kWanCountFile = "/etc/Tessarine/tr069_wan_num";

void read_wan_count(const kit::Store &st) {
  st.read(kWanCount, &totalwan, sizeof totalwan, tr::code::kSigned);
  // Both 0 and -1 count as no answer and lead to the include file.
  if (totalwan != 0 && totalwan != -1) return;
  // The web interface's include file names the count: keep its third field.
  kit::sh("cat " + kit::qpath(kIncludeFile) + " |grep '0x80200125' | awk '{print $3}' > " +
          kit::qpath(kWanCountFile));
  // Set before parsing, so that a missing or unreadable number falls back to 2.
  totalwan = 2;
  // One decimal number at the file's start, parsed wide and clamped to the
  // int range; no number keeps 2.
  if (auto word = kit::first_word(kWanCountFile)) totalwan = kit::scan_int(*word).value_or(totalwan);
}

void read_dashboard(const kit::Store &st) {
  int v = 0;
  st.read(kDashboard, &v, sizeof v, tr::code::kSigned);
  // Only a negative value turns the flag off; since v starts at 0, a read that stores nothing
  // leaves it on.
  dashboard = v >= 0 ? 1 : 0;
}

void raise_capability_flags() {
  std::FILE *f = kit::open_file(kParamFile, "r");
  if (!f) return;
  std::memset(shellline11, 0, sizeof shellline11);
  // One byte is held back for the NUL that strstr needs; text beyond that size is not searched.
  std::size_t n = std::fread(shellline11, 1, sizeof shellline11 - 1, f);
  std::fclose(f);
  shellline11[n] = '\0';
  auto has = [](const char *marker) { return std::strstr(shellline11, marker) != nullptr; };
  if (has("WiFi24VirtualAPList") || has("WiFiModuleOneVirtualAPList")) wifiOne = 1;
  if (has("WiFi5VirtualAPList") || has("WiFiModuleTwoVirtualAPList")) wifiTwo = 1;
  // Ends as 1 for the modem marker alone and 2 when both are present; the second marker alone
  // changes nothing.
  if (has("3G4GModemStatus")) check3g = has("3G4G2WANTypeConfiguration") ? 2 : 1;
  if (has("ParameterValues")) checkslimp = 1;
  if (has("Brisvale")) checkbrisvale = 1;
}

}  // namespace

TR_EXPORT int init_tibrax() {
  // A second start-up does not leave the first connection open.
  if (tibrax_fd >= 0) close_tibrax(tibrax_fd);
  tibrax_fd = open_tibrax(0, 0);
  if (tibrax_fd < 0) {
    TR_LOG_AS(kLogFile, "tibrax_fd open_tibrax fail\n");
    return -1;
  }
  kit::Store st = kit::shared();
  char url[256];
  // The array starts uninitialised, so a failed read must still leave a terminated text for the
  // harness check.
  if (st.get_text(kAcsUrl, url, sizeof url) < 0) url[0] = '\0';
  st.read(kDataModel, &orvo_tree, sizeof orvo_tree, tr::code::kValue);
  if (kit::test_harness_url(url)) checkcdrouter = 1;
  TR_LOG_AS(kLogFile, "tibrax initialized\n");
  // Another data model is still a successful start, with the connection left open.
  if (orvo_tree != 1) return 0;
  load_error_code();
  read_wan_count(st);
  core::clear_event_selections();
  read_dashboard(st);
  raise_capability_flags();
  return 0;
}

TR_EXPORT int fin_tibrax() {
  if (tibrax_fd < 0) return 0;
  int res = close_tibrax(tibrax_fd);
  TR_LOG_AS(kLogFile, "fin_tibrax() res=%d\n", res);
  // Forgotten even if the close reported an error, so a repeated shut-down returns at once and the
  // next start-up does not close the old descriptor again.
  tibrax_fd = -1;
  return 0;
}

TR_EXPORT int get_tibrax_id() { return tibrax_fd; }
TR_EXPORT int get_checkslimp() { return checkslimp; }
TR_EXPORT int get_checkbrisvale() { return checkbrisvale; }
TR_EXPORT std::uint32_t get_mycsid() { return mycsid; }
