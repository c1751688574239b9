/*
 * Calls the device hooks of the management agent, from image writes and diagnostics to reboot and
 * stopping applications, and compares return codes, exact standard output, trace files and tool
 * calls. The fixture runs start-up first, and hooks such as diagnostic and get_flash_free_size
 * then take their input from store items seeded by the test. Helper tools are recorded as calls,
 * with output and exit status set through fake_output, while real child processes play the
 * applications to be stopped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"

namespace {

using support::Device;
using support::ToolCall;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

constexpr const char *kFlash = "/var/morlix/flash.bin";
constexpr const char *kImage = "/var/morlix/image.bin";
constexpr const char *kTrace = "/tmp/log_cpe";

class Hooks : public Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    init_tibrax();
  }
};

using ImageHook = int (*)(char *, int);

// Both hooks share one contract and differ in the failure code, 9002 or -1, and in their first
// output lines. The trace gets its ret line only once a write was tried, so its contents show how
// far a call got.
TEST_F(Hooks, ImageHooksHandTheImageOverWhole) {
  const struct {
    ImageHook fn;
    int failure;
    const char *lines;
  } hooks[] = {
      {write_config_file, 9002, "Call write_config_file!\nin write_config_file(): Call write_config_file!\n"},
      {dev_flashimage_func, -1, "Call flashimage function!\nin dev_flashimage_func(): Call flashimage function!\n"},
  };
  for (const auto &h : hooks) {
    SCOPED_TRACE(h.lines);
    // The explicit length 11 keeps the bytes behind the embedded NUL. The literal is split after
    // \x7f because E is a hex digit and would be read as part of the escape.
    std::string image("\x7f" "ELF\0image\xff", 11);

    // No upgrade buffer: one trace line, nothing written.
    std::remove(path(kFlash).c_str());
    write_file(kTrace, "");
    CaptureStdout();
    EXPECT_EQ(h.fn(image.data(), static_cast<int>(image.size())), h.failure);
    EXPECT_EQ(GetCapturedStdout(), std::string(h.lines) + "Open morlix failed\n");
    EXPECT_EQ(read_file(kTrace), "imagelen = 11\n");
    EXPECT_FALSE(exists(kImage));

    // Written whole.
    write_file(kFlash, "flash");
    write_file(kTrace, "");
    CaptureStdout();
    EXPECT_EQ(h.fn(image.data(), static_cast<int>(image.size())), 0);
    EXPECT_EQ(GetCapturedStdout(), std::string(h.lines) + "flash image successful\n");
    EXPECT_EQ(read_file(kTrace), "imagelen = 11\nret = 11\n");
    EXPECT_EQ(read_file(kImage), image);

    // Rejected by the upgrade buffer: both trace lines, the second negative.
    setenv("MORLIX_IMAGE", path("/no/such/dir/image.bin").c_str(), 1);
    write_file(kTrace, "");
    CaptureStdout();
    EXPECT_EQ(h.fn(image.data(), static_cast<int>(image.size())), h.failure);
    EXPECT_EQ(GetCapturedStdout(), std::string(h.lines) + "write image failed\n");
    EXPECT_EQ(read_file(kTrace), "imagelen = 11\nret = -1\n");
    // Put back for the next hook: its successful write needs a valid path, and its first step
    // checks that no image exists.
    setenv("MORLIX_IMAGE", path(kImage).c_str(), 1);
    std::remove(path(kImage).c_str());
  }
}

TEST_F(Hooks, ImageHooksReleaseTheirHandleOnEveryExit) {
  // The upgrade buffer has a few handles only: a rejected write that kept its
  // handle would soon make every later open fail.
  write_file(kFlash, "flash");
  char image[] = "image";
  setenv("MORLIX_IMAGE", path("/no/such/dir/image.bin").c_str(), 1);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(write_config_file(image, 5), 9002) << i;
    ASSERT_EQ(dev_flashimage_func(image, 5), -1) << i;
  }
  setenv("MORLIX_IMAGE", path(kImage).c_str(), 1);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(write_config_file(image, 5), 0) << i;
  EXPECT_EQ(dev_flashimage_func(image, 5), 0);
  EXPECT_EQ(read_file(kImage), "image");
}

// The old text is longer than the 7 new bytes, so a missing truncation would leave its tail
// behind. A length of -5 still empties the file and returns 0. The last call fails because the
// folder is gone and the file cannot be opened.
TEST_F(Hooks, WebFileIsCreatedOrTruncated) {
  const char *web = "/etc/Tessarine/conf/download/web";
  write_file(web, "an older and much longer web file");
  char data[] = "new\0web";
  EXPECT_EQ(write_web(data, 7), 0);
  EXPECT_EQ(read_file(web), std::string("new\0web", 7));
  // A negative length writes nothing.
  EXPECT_EQ(write_web(data, -5), 0);
  EXPECT_EQ(read_file(web), "");
  std::system(("rm -rf '" + path("/etc/Tessarine/conf/download") + "'").c_str());
  CaptureStdout();
  EXPECT_EQ(write_web(data, 7), -1);
  EXPECT_EQ(GetCapturedStdout(), "Call write_web function!\nwrite web failed\n");
}

TEST_F(Hooks, ParseDataMapsTheImageType) {
  const int cases[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}};
  // The null data pointer shows that these answers come from the type alone: 0 to 2 give the type
  // plus one, the others 0.
  for (const auto &c : cases) EXPECT_EQ(parse_data(nullptr, 10, c[0]), c[1]) << c[0];
  CaptureStdout();
  parse_data(nullptr, 1234, 0);
  EXPECT_EQ(GetCapturedStdout(), "Call parse data function!\nThe size is 1234\n");
}

// The listed models come before the size: 0x3FE000 gives 0x400000 with an empty model name, yet
// 0x1200000 for QHT214NV_1K5. For kvb_718 a known size still wins, 0xFFE000 giving 0x1000000, and
// just its fallback differs: 0x4000000 instead of 0x1300000. KVB_718 gets the general fallback, as
// names match by exact case.
TEST_F(Hooks, FlashSizeByModelAndSize) {
  const struct {
    const char *model;  // nullptr: empty model name
    int size;
    int want;
  } cases[] = {
      {"QHT214NV_1K5", 0x3FE000, 0x1200000}, {"PLM904KS_411", 0xFFE000, 0x800000},
      {"PLM903KS_411", 0, 0x800000},         {"PLN904KS_5W2", 0, 0x800000},
      {"other", 0x7FE000, 0x800000},         {"other", 0xFFE000, 0x1000000},
      {nullptr, 0x3FE000, 0x400000},         {"other", 0x7B80000, 0x8000000},
      {"other", 0x7E00000, 0x8000000},       {"kvb_718", 0xFFE000, 0x1000000},
      {"kvb_718", 0x123, 0x4000000},         {"KVB_718", 0x123, 0x1300000},
      {"other", 0x123, 0x1300000},           {nullptr, 0, 0x1300000},
  };
  for (const auto &c : cases) {
    seed_text(0x80300102, c.model ? c.model : "");
    seed_int(0x80004002, c.size, 1);
    EXPECT_EQ(get_flash_free_size(), c.want) << (c.model ? c.model : "-") << " " << std::hex << c.size;
  }
}

// The request has to match a test name exactly, case included; the other texts return -1 and start
// no tool. On a match the tool's exit status is the result, so the 3 set for httpuld comes back as
// 3 and counts as failed.
TEST_F(Hooks, DiagnosticRunsTheRequestedTest) {
  fake_output("httpdld", "", 0);
  fake_output("httpuld", "", 3);
  const struct {
    const char *request;  // nullptr: no item
    int want;
    const char *tool;
    const char *line;
  } cases[] = {
      {nullptr, -1, nullptr, ": diagnostics failed!!"},
      {"http_download", 0, "httpdld", "http_download: diagnostics success!!"},
      {"http_upload", 3, "httpuld", "http_upload: diagnostics failed!!"},
      {"", -1, nullptr, ": diagnostics failed!!"},
      {"http_uploads", -1, nullptr, "http_uploads: diagnostics failed!!"},
      {"HTTP_DOWNLOAD", -1, nullptr, "HTTP_DOWNLOAD: diagnostics failed!!"},
  };
  for (const auto &c : cases) {
    // The row without a request has to be first: a seeded item stays for the later rows, so none
    // of them could show the missing-item case.
    if (c.request) seed_text(0x80300300, c.request);
    clear_calls();
    CaptureStdout();
    EXPECT_EQ(diagnostic(), c.want) << (c.request ? c.request : "-");
    EXPECT_EQ(GetCapturedStdout(), c.line);
    std::vector<ToolCall> want;
    if (c.tool) want.push_back({c.tool, {}});
    EXPECT_EQ(calls(), want);
  }
  // The request stays for the test programs to see.
  EXPECT_EQ(item_text(0x80300300), "HTTP_DOWNLOAD");
}

TEST_F(Hooks, DiagnosticWithAnUnknownStatusFails) {
  // With SIGCHLD ignored the test program's status cannot be known: no
  // success on a guess.
  seed_text(0x80300300, "http_download");
  CaptureStdout();
  {
    // While SIGCHLD is ignored the kernel reaps children itself, and waiting for one yields no
    // status. The tool still runs, as the recorded call shows.
    support::SignalIgnored ignored(SIGCHLD);
    EXPECT_EQ(diagnostic(), -1);
  }
  EXPECT_EQ(GetCapturedStdout(), "http_download: diagnostics failed!!");
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"httpdld", {}}}));
}

TEST_F(Hooks, ShellCommandReportsOnlyAFailureToRunTheShell) {
  EXPECT_EQ(TR_sys_cmd("exit 1"), 0);
  EXPECT_EQ(TR_sys_cmd(("echo ran > '" + path("/tmp/ran") + "'").c_str()), 0);
  EXPECT_EQ(read_file("/tmp/ran"), "ran\n");
}

TEST_F(Hooks, RebootAndFactoryReset) {
  CaptureStdout();
  EXPECT_EQ(reboot_dev(), 0);
  EXPECT_EQ(GetCapturedStdout(), "Call reboot function!\n");
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"reboot", {}}}));

  // Only the first item gets a factory value, so the reset puts it back from 0 to 1, while the
  // item without one keeps its 7.
  seed_factory_int(0x10083, 1);
  seed_int(0x10083, 0);
  seed_int(0x80001234, 7);
  CaptureStdout();
  EXPECT_EQ(factory_reset(), 0);
  EXPECT_EQ(GetCapturedStdout(), "Call factory reset success!\n");
  EXPECT_EQ(item_int(0x10083), 1);
  EXPECT_EQ(item_int(0x80001234), 7);
}

// The child never returns into the test program: it sleeps in pause until a signal ends it, so the
// test must end and reap it. A failed fork gives a negative number, which the caller checks.
pid_t child() {
  pid_t pid = fork();
  if (pid == 0) {
    for (;;) pause();
  }
  return pid;
}

// Polls for about five seconds (100 tries of 50 ms), since the signal may come from a background
// script. A child that ended in another way, by SIGKILL for instance, gives false. The successful
// wait also reaps the child, so a second call for the same pid cannot succeed.
bool ended_by_term(pid_t pid) {
  for (int i = 0; i < 100; ++i) {
    int st = 0;
    if (waitpid(pid, &st, WNOHANG) == pid) return WIFSIGNALED(st) && WTERMSIG(st) == SIGTERM;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool still_running(pid_t pid) {
  int st = 0;
  // With WNOHANG, 0 means that the child exists and has not ended; one that has ended is reaped
  // here.
  return waitpid(pid, &st, WNOHANG) == 0;
}

// Four children play different parts. app is listed by ps and must get SIGTERM; agent and small,
// the latter with a size of 300, are listed but spared; rebinding is known through its pid file
// alone, so the watchdog script has to end it. The ps row without a command is passed over.
TEST_F(Hooks, KillAllAppsStopsTheWatchdogAndTheApplications) {
  const pid_t app = child(), agent = child(), small = child(), rebinding = child();
  ASSERT_GT(app, 0);
  ASSERT_GT(agent, 0);
  ASSERT_GT(small, 0);
  ASSERT_GT(rebinding, 0);
  write_file("/var/run/web-rebinding.pid", std::to_string(rebinding) + "\n");
  fake_output("ps", "  PID USER       VSZ STAT COMMAND\n"
                    "  " + std::to_string(app) + " root      1000 S    /usr/bin/httpd\n"
                    "  " + std::to_string(agent) + " root      2000 S    /usr/bin/tr069agent\n"
                    "  " + std::to_string(small) + " root       300 S    /usr/bin/small\n"
                    "  999999 root      900 SW   \n");
  CaptureStdout();
  EXPECT_EQ(kill_all_apps(), 0);
  const std::string out = GetCapturedStdout();
  EXPECT_EQ(out, std::to_string(app) + " /usr/bin/httpd\n");

  EXPECT_EQ(item_int(0x8002f006), 1);
  EXPECT_EQ(calls_of("wrtibrax"), (std::vector<ToolCall>{{"wrtibrax", {"0x8002f006 1"}}}));
  const std::string script = read_file("/tmp/killall-wdt.sh");
  const std::string pid_file = "'" + path("/var/run/web-rebinding.pid") + "'";
  EXPECT_EQ(script, "if [ -f " + pid_file + " ]; then pid=$(cat " + pid_file +
                        "); case $pid in ''|0*|*[!0-9]*) ;; *) kill \"$pid\";; esac; fi\n"
                    "killall -9 wscd\nkillall -9 watchdog-touch\nwatchdog-touch -d\nrmmod -f ralink_wdt\n");
  // The script ran in the background, in its order.
  std::vector<ToolCall> watchdog;
  for (const auto &c : calls())
    if (c.tool != "ps" && c.tool != "wrtibrax") watchdog.push_back(c);
  EXPECT_EQ(watchdog, (std::vector<ToolCall>{{"killall", {"-9", "wscd"}},
                                             {"killall", {"-9", "watchdog-touch"}},
                                             {"watchdog-touch", {"-d"}},
                                             {"rmmod", {"-f", "ralink_wdt"}}}));
  EXPECT_EQ(calls_of("ps").size(), 2u);
  EXPECT_TRUE(ended_by_term(app));
  EXPECT_TRUE(ended_by_term(rebinding));
  EXPECT_TRUE(still_running(agent));
  EXPECT_TRUE(still_running(small));
  // The spared children would sleep in pause for ever, so the test ends and reaps them itself.
  for (pid_t p : {agent, small}) {
    kill(p, SIGKILL);
    waitpid(p, nullptr, 0);
  }
}

// Runs a line with /bin/sh and waits for it.
int run_shell(const std::string &line) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  // Starts non-zero, so a failed wait is not taken for success.
  int st = -1;
  waitpid(pid, &st, 0);
  return st;
}

// The script's case pattern refuses an empty text, a leading 0 and any character that is not a
// digit. Command substitution drops the final newline, so 123 passes, but 12 and 34 on two lines
// keep the newline between them and are refused. A refusal is no error: the line still exits with
// 0.
TEST_F(Hooks, WatchdogKillsOnlyAPlainProcessNumber) {
  CaptureStdout();
  EXPECT_EQ(kill_all_apps(), 0);
  GetCapturedStdout();
  // The background run of the script, without a pid file, is over first.
  for (int i = 0; i < 200 && calls_of("rmmod").empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_FALSE(calls_of("rmmod").empty());
  const std::string script = read_file("/tmp/killall-wdt.sh");
  const std::string line = script.substr(0, script.find('\n'));
  // The script's pid line with a kill that records its arguments.
  const std::string record = path("/tmp/kill-args");
  // A shell function is found before the built-in kill, so no real process gets a signal and the
  // arguments land in a file instead.
  const std::string shell = "kill() { printf '[%s]' \"$@\" >> '" + record + "'; }; " + line;
  const struct {
    const char *pid_file;
    const char *kill_args;
  } cases[] = {{"123\n", "[123]"}, {"-9 -1\n", ""}, {"-l\n", ""}, {"*\n", ""}, {"1 2\n", ""},
               {"0\n", ""},        {"", ""},        {"12\n34\n", ""}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.pid_file);
    std::remove(record.c_str());
    write_file("/var/run/web-rebinding.pid", c.pid_file);
    EXPECT_EQ(run_shell(shell), 0);
    EXPECT_EQ(exists("/tmp/kill-args") ? read_file("/tmp/kill-args") : "", c.kill_args);
  }
}

TEST_F(Hooks, FixedAnswers) {
  const std::string wan = "InternetGatewayDevice.WANDevice.1.WANConnectionDevice.1.WANPPPConnection.1.ExternalIPAddress";
  std::vector<char> buf(200, '\x5a');
  CaptureStdout();
  EXPECT_EQ(dev_get_wan_para(buf.data()), 0);
  EXPECT_EQ(std::string(buf.data()), wan);
  // The answer has 92 characters and its NUL sits at index 92, so index 93 must still hold the
  // fill byte.
  EXPECT_EQ(buf[93], '\x5a');

  std::fill(buf.begin(), buf.end(), '\x5a');
  EXPECT_EQ(dev_reboot_cmdkey(buf.data()), 0);
  EXPECT_EQ(std::string(buf.data()), settings::kRebootCommandKey);
  EXPECT_EQ(std::strspn(buf.data(), "0123456789"), 5u);
  EXPECT_EQ(buf[6], '\x5a');

  EXPECT_EQ(dev_first_install(), 1);
  EXPECT_EQ(dev_add(), 0);
  EXPECT_EQ(dev_NoSupportNow(), 0);
  EXPECT_EQ(GetCapturedStdout(),
            "dev_get_wan_para have call\ndev_reboot_cmdkey have call!\nThis is not first install.\n"
            "dev_add have call!\ndev_NoSupportNow have call!\n");
}

// The handlers come in pairs that answer a get alike and differ in what a set returns, 0 or -1.
TEST_F(Hooks, PlaceholderHandlers) {
  const struct {
    tr_param_fn fn;
    bool text;
    const char *answer;
    int set_rc;
  } cases[] = {
      {dev_NoSupportNows, true, "", 0},    {dev_NoSupportNowsr, true, "", -1},
      {dev_NoSupportNowi, false, "", 0},   {dev_NoSupportNowir, false, "", -1},
      {dev_NoSupportNowt, true, "2013-04-24T13:10:11", 0},
      {dev_NoSupportNowtr, true, "2013-04-24T13:10:11", -1},
  };
  for (const auto &c : cases) {
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_FALSE(a.overrun);
    if (c.text) EXPECT_EQ(a.text, c.answer);
    else EXPECT_EQ(a.value, 0);
    // A get writes the answer and its NUL (or the four bytes of the integer), nothing more.
    std::vector<unsigned char> buf(64, 0x5a);
    EXPECT_EQ(c.fn(0, buf.data(), nullptr), 0);
    // For the date text this is 19 characters plus the NUL, so bytes 20 to 63 must still hold
    // 0x5a.
    const std::size_t used = c.text ? std::strlen(c.answer) + 1 : 4;
    if (c.text) {
      EXPECT_EQ(buf[used - 1], 0);
    }
    EXPECT_TRUE(std::all_of(buf.begin() + static_cast<long>(used), buf.end(), [](unsigned char b) { return b == 0x5a; }));
    // A set stores nothing and leaves the value as it was.
    char value[16] = "keep";
    EXPECT_EQ(c.fn(1, value, nullptr), c.set_rc);
    EXPECT_STREQ(value, "keep");
  }
  EXPECT_TRUE(writes().empty());
}

}  // namespace
