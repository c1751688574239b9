// The system information table: uptime and memory cells with bad inputs,
// the CPU words from the snapshot, the row with cells missing.
#include <cstdio>
#include <cstring>
#include <string>

#include "status_test.h"

namespace {

using status_test::Status;

// Checks the system cells by writing the files they are read from and asking both the handler and
// the plain getter, which must agree. Bad input is not treated alike: uptime and memory without a
// usable number return -1 and leave the buffer as it was, while a missing CPU snapshot answers the
// empty text with 0. The row handler joins the cells it can get and leaves out both the failed and
// the empty ones. Tests that need a complete set of good files call typical first.
class SystemInfo : public Status {
 public:
  static constexpr const char *kCpu = "/usr/www/cpu_usage_sec_0.xml";
  // The word has a line to itself, so a case can leave out its closing tag without the root's end
  // tag running into it.
  void snapshot(const std::string &word) const {
    write_file(kCpu, "<?xml version=\"1.0\"?>\n<root>\n  " + word + "\n</root>\n");
  }
  // A getter's return code and buffer, which starts as "untouched".
  static std::pair<int, std::string> getter(int (*fn)(char *, int), int row = 1) {
    char buf[200];
    std::memset(buf, 0, sizeof buf);
    std::strcpy(buf, "untouched");
    const int rc = fn(buf, row);
    return {rc, buf};
  }
  // 90061 is 86400 + 3600 + 60 + 1 seconds, so each part of the uptime is 1.
  void typical() const {
    write_file("/proc/uptime", "90061.42 170000.10\n");
    write_file("/proc/meminfo", "MemTotal:        61440 kB\nMemFree:         20480 kB\nBuffers: 1 kB\n");
    snapshot("<cpu_usage>12</cpu_usage>");
  }
};

TEST_F(SystemInfo, Uptimes) {
  // The fraction is dropped, not rounded: 59.99 gives 59 seconds. 4294967295 is 49710 days and
  // 23295 seconds, that is 6 hr 28 min 15 sec, and one second more starts again at 0.
  const struct {
    const char *file, *want;
  } cases[] = {
      {"59.99 100.00\n", "0day 0hr 0min 59sec"},     {"60.00 1.00\n", "0day 0hr 1min 0sec"},
      {"3599.10 1.00\n", "0day 0hr 59min 59sec"},    {"3600.00 1.00\n", "0day 1hr 0min 0sec"},
      {"86400.00 1.00\n", "1day 0hr 0min 0sec"},     {"90061.42 1.00\n", "1day 1hr 1min 1sec"},
      {"200000.00 1.00\n", "2day 7hr 33min 20sec"},  {"4294967295.00 1\n", "49710day 6hr 28min 15sec"},
      {"4294967296.50 1\n", "0day 0hr 0min 0sec"},  // the low 32 bits
      {"17", "0day 0hr 0min 17sec"},
  };
  for (const auto &c : cases) {
    write_file("/proc/uptime", c.file);
    EXPECT_EQ(text(devorvo_read_UpTime), c.want) << c.file;
    EXPECT_EQ(getter(get_read_UpTime), std::pair(0, std::string(c.want)));
  }
}

TEST_F(SystemInfo, UptimeWithoutANumberFails) {
  for (const char *bad : {"", "abc 12.0\n", " \n", "-"}) {
    write_file("/proc/uptime", bad);
    expect_refused_get(devorvo_read_UpTime, {1});
    EXPECT_EQ(getter(get_read_UpTime), std::pair(-1, std::string("untouched"))) << bad;
  }
  // A missing file fails just like a file without a number.
  std::remove(path("/proc/uptime").c_str());
  expect_refused_get(devorvo_read_UpTime, {1});
  EXPECT_EQ(getter(get_read_UpTime).first, -1);
}

TEST_F(SystemInfo, Memory) {
  // The answers are 100 less the free share rounded down: 3 * 100 / 8 is 37, so 63%, and 20480 of
  // 61440 is 33, so 67%. Rounding the used share down instead would give 62 and 66. A missing
  // MemFree line counts as 0 free, but one without a number fails.
  const struct {
    const char *file, *want;  // want nullptr: no cell
  } cases[] = {
      {"MemTotal: 61440 kB\nMemFree: 20480 kB\n", "67%"},
      {"MemTotal: 61440 kB\nMemFree: 0 kB\n", "100%"},
      {"MemTotal: 61440 kB\nCached: 5 kB\n", "100%"},                      // no MemFree line
      {"MemTotal: 8 kB\nMemFree: 3 kB\n", "63%"},                          // 37.5 % free
      {"MemTotal: 10 kB\nMemFree: 1 kB\nMemTotal: 100 kB\n", "99%"},     // a later line wins
      {"MemTotal: 3000000000 kB\nMemFree: 1500000000 kB\n", "50%"},       // past 32 bits times 100
      {"MemFree: 20480 kB\n", nullptr},                                    // no total
      {"MemTotal: 0 kB\nMemFree: 0 kB\n", nullptr},
      {"MemTotal: lots\nMemFree: 1 kB\n", nullptr},
      {"MemTotal: 100 kB\nMemFree: none\n", nullptr},
      {"", nullptr},
  };
  for (const auto &c : cases) {
    write_file("/proc/meminfo", c.file);
    if (c.want) {
      EXPECT_EQ(text(devorvo_read_Memory), c.want) << c.file;
      EXPECT_EQ(getter(get_read_Memory), std::pair(0, std::string(c.want)));
    } else {
      expect_refused_get(devorvo_read_Memory, {1});
      EXPECT_EQ(getter(get_read_Memory), std::pair(-1, std::string("untouched"))) << c.file;
    }
  }
}

TEST_F(SystemInfo, CpuWords) {
  // The opening tag's 11 characters and 40 digits make 51, so the cut at 49 leaves 38 digits.
  // Without a closing tag the word is answered as it stands, with no percent sign.
  const std::string long_load(40, '9');
  const struct {
    std::string word, want;
  } cases[] = {
      {"<cpu_usage>12</cpu_usage>", "12%"},
      {"<cpu_usage>7</cpu_usage>", "7%"},
      {"<cpu_usage>7", "<cpu_usage>7"},
      {"<cpu_usage></cpu_usage>", "%"},
      // A word of more than 49 characters is cut, losing its closing tag.
      {"<cpu_usage>" + long_load + "</cpu_usage>", ("<cpu_usage>" + long_load).substr(0, 49)},
  };
  for (const auto &c : cases) {
    snapshot(c.word);
    EXPECT_EQ(text(devorvo_read_CPU), c.want) << c.word;
    EXPECT_EQ(getter(get_read_CPU), std::pair(0, c.want));
  }
  std::remove(path(kCpu).c_str());
  EXPECT_EQ(text(devorvo_read_CPU), "");
  EXPECT_EQ(getter(get_read_CPU), std::pair(0, std::string()));
  EXPECT_TRUE(exists("/etc/Tessarine/tr069_if_status"));  // the scratch file stays
}

TEST_F(SystemInfo, Row) {
  EXPECT_EQ(text(devorvo_read_SysInfonames), "DeviceUptime@c$CPU@c$Memory@c$ConnectionSessions");
  typical();
  for (int row : {1, 5})
    EXPECT_EQ(text(devorvo_read_SysInfonvalues, {row}), "1day 1hr 1min 1sec@c$12%@c$67%@c$0%");
  // The cell goes together with its separator, so the CPU cell moves to the front.
  std::remove(path("/proc/uptime").c_str());
  EXPECT_EQ(text(devorvo_read_SysInfonvalues), "12%@c$67%@c$0%");
  std::remove(path(kCpu).c_str());
  write_file("/proc/meminfo", "MemFree: 1 kB\n");
  // The empty CPU cell and the failed memory cell are both left out; the sessions cell needs
  // neither file.
  EXPECT_EQ(text(devorvo_read_SysInfonvalues), "0%");
  EXPECT_EQ(text(devorvo_read_ConnSessions), "0%");
  EXPECT_EQ(getter(get_read_ConnSessions, 9), std::pair(0, std::string("0%")));
}

TEST_F(SystemInfo, SetsAreRefused) {
  // With good input in place, a -1 cannot be blamed on a missing file.
  typical();
  for (tr_param_fn fn : {devorvo_read_SysInfonames, devorvo_read_SysInfonvalues, devorvo_read_UpTime, devorvo_read_CPU,
                         devorvo_read_Memory, devorvo_read_ConnSessions})
    expect_refused_set(fn);
}

}  // namespace
