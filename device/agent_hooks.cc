// Agent hooks: the device actions the agent carries out through the library
// (image and web-file writes, stopping the applications, reboot, factory
// reset, shell commands, transfer tests, flash size), the hooks with fixed
// answers and the placeholder handlers.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/device_id.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "platform/morlix/morlix.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"

namespace {

constexpr unsigned kFlashSize = 0x80004002;
constexpr unsigned kDiagRequest = 0x80300300;

constexpr const char *kTraceFile = "/tmp/log_cpe";
constexpr const char *kWebFile = "/etc/Tessarine/conf/download/web";
constexpr const char *kWatchdogScript = "/tmp/killall-wdt.sh";
constexpr const char *kRebindingPid = "/var/run/web-rebinding.pid";

constexpr const char *kFixedTime = "2013-04-24T13:10:11";

// The processes to stop: ps lines whose third column exceeds 400, without the
// header and lines lacking a command, and whose command is not the agent.
constexpr const char *kAppList = "ps|awk '$3>400' | awk '$1 !~ /PID/&&$5'|awk '$5!~/agent/{print $1,$5}'";
constexpr const char *kAppKill = "kill -15 $(ps|awk '$3>400' | awk '$1 !~ /PID/&&$5'|awk '$5!~/agent/{print $1}')";

struct ImageTexts {
  const char *call;
  const char *where;
  int failure;
};

// Hands the image whole to the upgrade buffer, with two trace lines.
int write_image(const ImageTexts &t, const char *data, int len) {
  std::puts(t.call);
  std::printf("%s%s\n", t.where, t.call);
  kit::shf("echo 'imagelen = %d' >> %s", len, kit::qpath(kTraceFile).c_str());
  int h = open_morlix(0);
  if (h < 0) {
    std::puts("Open morlix failed");
    return t.failure;
  }
  int ret = write_morlix(h, data, len);
  kit::shf("echo 'ret = %d' >> %s", ret, kit::qpath(kTraceFile).c_str());
  close_morlix(h);
  if (ret < 0) {
    std::puts("write image failed");
    return t.failure;
  }
  std::puts("flash image successful");
  return tr::kOk;
}

}  // namespace

TR_EXPORT int write_config_file(char *data, int len) {
  return write_image({"Call write_config_file!", "in write_config_file(): ", tr::kInternalError}, data, len);
}

TR_EXPORT int dev_flashimage_func(char *data, int len) {
  return write_image({"Call flashimage function!", "in dev_flashimage_func(): ", tr::kFail}, data, len);
}

TR_EXPORT int write_web(char *data, int len) {
  std::puts("Call write_web function!");
  std::FILE *f = kit::open_file(kWebFile, "w+");
  if (!f) {
    std::puts("write web failed");
    return tr::kFail;
  }
  // A negative length writes nothing rather than a huge unsigned count.
  if (data != nullptr && len > 0) std::fwrite(data, 1, static_cast<std::size_t>(len), f);
  std::fclose(f);
  std::puts("write web successful");
  return tr::kOk;
}

TR_EXPORT int parse_data(char *, int size, int type) {
  std::printf("Call parse data function!\nThe size is %d\n", size);
  switch (type) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 0;
  }
}

TR_EXPORT int get_flash_free_size() {
  std::puts("Call get flash free size function!");
  kit::Store st = kit::shared();
  const unsigned size = static_cast<unsigned>(st.get_int(kFlashSize, tr::code::kValue, 0));
  char model[kit::kModelNameLen];
  st.get_text(kit::kModelNameItem, model, sizeof model);
  auto is = [&](const char *m) { return std::strcmp(model, m) == 0; };
  if (is("QHT214NV_1K5")) return 0x1200000;
  if (is("PLM903KS_411") || is("PLM904KS_411") || is("PLN904KS_5W2") || size == 0x7FE000) return 0x800000;
  if (size == 0xFFE000) return 0x1000000;
  if (size == 0x3FE000) return 0x400000;
  if (size == 0x7B80000 || size == 0x7E00000) return 0x8000000;
  if (is("kvb_718")) return 0x4000000;
  return 0x1300000;
}

// Returns 0: the hook has no result of its own, and the agent reads one.
TR_EXPORT int kill_all_apps() {
  kit::sh("wrtibrax \"0x8002f006 1\"");
  const std::string pid = kit::qpath(kRebindingPid);
  // Only a plain decimal process number from the file reaches kill: its text
  // is never split, globbed or read as options, and 0 (the whole group) is no
  // process.
  const std::string script = "if [ -f " + pid + " ]; then pid=$(cat " + pid +
                             "); case $pid in ''|0*|*[!0-9]*) ;; *) kill \"$pid\";; esac; fi\n" +
                             "killall -9 wscd\n"
                             "killall -9 watchdog-touch\n"
                             "watchdog-touch -d\n"
                             "rmmod -f ralink_wdt";
  kit::sh("echo " + kit::shell_quote(script) + " > " + kit::qpath(kWatchdogScript));
  kit::RunOptions background;
  background.background = true;
  kit::run({"sh", kit::path(kWatchdogScript)}, background);
  kit::sh(kAppList);
  kit::sh(kAppKill);
  sleep(10);
  return 0;
}

TR_EXPORT int reboot_dev() {
  std::puts("Call reboot function!");
  sleep(2);
  kit::sh("reboot");
  return tr::kOk;
}

TR_EXPORT int factory_reset() {
  std::puts("Call factory reset success!");
  kit::sh("tibraxuds -p " + kit::qpath("/var/run/tibrax.pid") + " -k 1 -r 2");
  sleep(2);
  return tr::kOk;
}

// The agent's own command text: running it through the shell is the job.
TR_EXPORT int TR_sys_cmd(const char *cmd) {
  std::fflush(nullptr);
  return std::system(cmd) == -1 ? tr::kFail : tr::kOk;
}

TR_EXPORT int diagnostic() {
  char request[16];
  kit::shared().get_text(kDiagRequest, request, sizeof request);
  int ret = -1;
  if (std::strcmp(request, "http_download") == 0) ret = kit::sh("httpdld");
  else if (std::strcmp(request, "http_upload") == 0) ret = kit::sh("httpuld");
  // A test whose status is unknown is never reported as a success.
  if (ret == kit::kStatusUnknown) ret = -1;
  std::printf(ret == 0 ? "%s: diagnostics success!!" : "%s: diagnostics failed!!", request);
  std::fflush(stdout);
  return ret;
}

TR_EXPORT int dev_get_wan_para(char *buf) {
  std::strcpy(buf, "InternetGatewayDevice.WANDevice.1.WANConnectionDevice.1.WANPPPConnection.1.ExternalIPAddress");
  std::puts("dev_get_wan_para have call");
  return tr::kOk;
}

TR_EXPORT int dev_first_install() {
  std::puts("This is not first install.");
  return 1;
}

TR_EXPORT int dev_reboot_cmdkey(char *buf) {
  static_assert(std::char_traits<char>::length(settings::kRebootCommandKey) == 5);
  std::memcpy(buf, settings::kRebootCommandKey, 6);
  std::puts("dev_reboot_cmdkey have call!");
  return tr::kOk;
}

TR_EXPORT int dev_add() {
  std::puts("dev_add have call!");
  return tr::kOk;
}

// Placeholders: s text, i integer, t date-time; a trailing r refuses sets.
TR_EXPORT int dev_NoSupportNow() {
  std::puts("dev_NoSupportNow have call!");
  return tr::kOk;
}
TR_STUB_CONST_TEXT(dev_NoSupportNows, "", tr::kOk)
TR_STUB_CONST_TEXT(dev_NoSupportNowsr, "", tr::kFail)
TR_STUB_CONST_INT(dev_NoSupportNowi, 0, tr::kOk)
TR_STUB_CONST_INT(dev_NoSupportNowir, 0, tr::kFail)
TR_STUB_CONST_TEXT(dev_NoSupportNowt, kFixedTime, tr::kOk)
TR_STUB_CONST_TEXT(dev_NoSupportNowtr, kFixedTime, tr::kFail)
