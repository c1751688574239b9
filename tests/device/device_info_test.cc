/*
 * Checks the device information parameter handlers one by one, calling each through `get`,
 * `set_text` or `set_int` and comparing its return code and answer with fixed expectations. A test
 * first plants what a handler will look at: a stored item, a file under `/proc`, or the output of
 * a command. It then looks at the traces left behind, namely the journal of item reads and writes,
 * the list of commands run, and the log. Journal counts hold just for what happened since the last
 * `clear_journal`, so seeding comes before clearing and clearing before the handler call. Handlers
 * that fail or have nothing to report are also checked for leaving the caller's value untouched.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"

#define DEVICE_INFO_HANDLERS(X)                                                                                   \
  X(dev_Manufacturer) X(dev_ManufacturerOUI) X(dev_ModelName) X(dev_Description) X(dev_ProductClass)              \
  X(dev_SerialNumber) X(dev_HardwareVersion) X(dev_SoftwareVersion) X(dev_Modem_Ver) X(dev_Customerid)            \
  X(dev_ProvisioningCode) X(dev_UpTime) X(dev_DeviceLog) X(dev181_MemoryStatus_Total) X(dev181_MemoryStatus_Free) \
  X(dev181_ProcessStatus_CPUUsage) X(dev181_ProcessStatus_P_PID) X(dev_SpecVersion) X(dev_Vendor_CFile_Num)      \
  X(dev_Enable_Opt) X(dev_Additional_Hard_Ver) X(dev_Additional_Soft_Ver) X(dev_FirstUserDate)                    \
  X(dev_VendorFile_name) X(dev_VendorFile_version) X(dev_VendorFile_date) X(dev_VendorFile_description)           \
  X(dev181_RootDataModelVersion) X(dev_SupportedDataModelNumberOfEntries) X(dev181_SupportedDataModel_URL)       \
  X(dev181_SupportedDataModel_URN) X(dev181_SupportedDataModel_Features) X(dev181_VendorLogFile_Alias)
// Handlers whose get returns 0 without filling in a value and whose set returns -1. The list takes
// a macro as its argument, so an entry added here is picked up by the stub test without further
// edits.
#define READ_ONLY_STUBS(X)                                                                                         \
  X(dev_ProcessorNumberOfEntries) X(dev_VendorLogFileNumberOfEntries) X(dev181_ProcessStatus_NumberOfEntries)      \
  X(dev181_ProcessStatus_P_Command) X(dev181_ProcessStatus_P_Size) X(dev181_ProcessStatus_P_Priority)              \
  X(dev181_ProcessStatus_P_CPUTime) X(dev181_ProcessStatus_P_State) X(dev181_Network_MaxTCPWindowSize)             \
  X(dev181_Network_TCPImplementation) X(dev181_VendorLogFile_Name) X(dev181_VendorLogFile_MaximumSize)             \
  X(dev181_VendorLogFile_Persistent) X(dev181_ProxierInfo_MOUI) X(dev181_ProxierInfo_ProductClass)                 \
  X(dev181_ProxierInfo_SerialNum) X(dev181_ProxierInfo_Protocol) X(dev181_GatewayInfo_MOUI)                        \
  X(dev181_GatewayInfo_ProductClass) X(dev181_GatewayInfo_SerialNum) X(dev181_InterfaceStack_HigherLayer)          \
  X(dev181_InterfaceStack_LowerLayer) X(dev181_InterfaceStack_HigherAlias) X(dev181_InterfaceStack_LowerAlias)
// These differ from the read-only stubs in the set: it returns 0 although nothing is stored. A
// handler belongs in the list that matches its answer to a set, because the two lists are checked
// against different return codes.
#define ACCEPT_ALL_STUBS(X)                                                                                        \
  X(dev181_VendorConfigFile_Alias) X(dev181_SupportedDataModel_Alias) X(dev181_Processor_Alias)                    \
  X(dev181_Processor_Architecture) X(dev181_AutoTransferComplete_Enable)                                           \
  X(dev181_AutoTransferComplete_TransferTypeFilter) X(dev181_AutoTransferComplete_ResultTypeFilter)                \
  X(dev181_AutoTransferComplete_FileTypeFilter) X(dev181_InterfaceStack_Alias)

namespace {

using support::Device;

class DeviceInfo : public Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    // The base set-up has to come first, and a failed assertion here keeps the test body from
    // running on a half-prepared device.
    ASSERT_EQ(init_tibrax(), 0);
    // Discards whatever initialisation recorded, so that tests can count entries from zero.
    clear_journal();
  }
};

// One row per text parameter: the handler, the item it must read, and the length and code that
// read must carry. The length includes the terminator, so a row with 65 can answer at most 64
// characters.
struct TextItem {
  const char *name;
  tr_param_fn fn;
  unsigned csid;
  int len;
  int code;
};

TEST_F(DeviceInfo, IdentityTextsComeFromTheirItems) {
  const TextItem cases[] = {
      {"Manufacturer", dev_Manufacturer, 0x80300100, 65, 4},
      {"ModelName", dev_ModelName, 0x80300102, 65, 4},
      {"Description", dev_Description, 0x80300103, 257, 4},
      {"ProductClass", dev_ProductClass, 0x80300104, 65, 4},
      {"SerialNumber", dev_SerialNumber, 0x80300105, 65, 4},
      {"HardwareVersion", dev_HardwareVersion, 0x80300106, 65, 4},
      {"SoftwareVersion", dev_SoftwareVersion, 0x80004228, 65, 1},
      {"Modem_Ver", dev_Modem_Ver, 0x80004228, 65, 1},
      {"Customerid", dev_Customerid, 0x300027, 81, 1},
      {"ProvisioningCode", dev_ProvisioningCode, 0x30002a, 65, 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // SoftwareVersion and Modem_Ver read the same item, so the long text seeded by the first would
    // still be there for the second. Resetting it to empty lets both rows start from the same
    // state.
    if (has_item(c.csid)) seed_text(c.csid, "");  // the firmware item is shared
    clear_journal();
    auto empty = get(c.fn);
    EXPECT_EQ(empty.rc, 0);
    EXPECT_EQ(empty.text, "");
    auto reads = journal();
    // Stops the test before `reads[0]` is touched if nothing was read. Exactly one read also shows
    // that the handler does not try a second item when the first is empty.
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].csid, c.csid);
    EXPECT_EQ(reads[0].len, c.len);
    EXPECT_EQ(reads[0].code, c.code);

    // A stored text longer than the buffer is cut to it.
    std::string long_text(400, 'v');
    // The seeded text has 407 characters, more than the largest buffer of 257. With a length of 65
    // the answer is "Vendor " and 57 letters, 64 characters in all.
    seed_text(c.csid, "Vendor " + long_text, c.code);
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, ("Vendor " + long_text).substr(0, c.len - 1));
    EXPECT_FALSE(a.overrun);
  }
}

TEST_F(DeviceInfo, ReadOnlyHandlersRefuseASet) {
  const tr_param_fn fns[] = {dev_Manufacturer, dev_ManufacturerOUI, dev_ModelName, dev_Description, dev_ProductClass,
                             dev_SerialNumber, dev_HardwareVersion, dev_SoftwareVersion, dev_Modem_Ver,
                             dev_Customerid, dev_UpTime, dev_DeviceLog, dev181_MemoryStatus_Total,
                             dev181_MemoryStatus_Free, dev181_ProcessStatus_CPUUsage, dev181_ProcessStatus_P_PID,
                             dev181_SupportedDataModel_URL};
  // The refusal has to come before any side effect: no item written and no command run, as the two
  // checks below confirm.
  for (auto fn : fns) EXPECT_EQ(set_text(fn, "x"), -1);
  EXPECT_TRUE(writes().empty());
  EXPECT_TRUE(calls().empty());
}

TEST_F(DeviceInfo, ManufacturerOuiRequestsTheOuiBeforeEveryRead) {
  seed_text(0x80300101, "00A0C5");
  def_level = 4;
  clear_journal();
  // Two rounds show that the request is repeated and the first answer is not cached. The journal
  // must therefore hold write, read, write, read, with round i at positions 2i and 2i + 1.
  for (int i = 0; i < 2; ++i) {
    auto a = get(dev_ManufacturerOUI);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "00A0C5");
  }
  auto j = journal();
  ASSERT_EQ(j.size(), 4u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(j[2 * i].op, "write");
    EXPECT_EQ(j[2 * i].csid, 0x80300e02u);
    EXPECT_EQ(j[2 * i].code, 0);
    EXPECT_EQ(j[2 * i].rest, "01000000");
    EXPECT_EQ(j[2 * i + 1].op, "read");
    EXPECT_EQ(j[2 * i + 1].csid, 0x80300101u);
    EXPECT_EQ(j[2 * i + 1].len, 65);
    EXPECT_EQ(j[2 * i + 1].code, 4);
  }
  std::string l = log();
  EXPECT_NE(l.find("murvo MANUFACTUREROUI is :00A0C5"), std::string::npos) << l;
  EXPECT_NE(l.find("dev_info"), std::string::npos) << l;
  EXPECT_NE(l.find("dev_ManufacturerOUI"), std::string::npos) << l;
}

TEST_F(DeviceInfo, ProvisioningCodeIsStoredAsAWholeBuffer) {
  EXPECT_EQ(set_text(dev_ProvisioningCode, "TLCO.GRP2"), 0);
  auto w = writes();
  ASSERT_EQ(w.size(), 1u);  // no apply flag
  EXPECT_EQ(w[0].csid, 0x30002au);
  // The text has 9 characters, yet 65 bytes are written: the length is that of the buffer, not of
  // the string.
  EXPECT_EQ(w[0].len, 65);
  EXPECT_EQ(w[0].code, 0);
  EXPECT_EQ(get(dev_ProvisioningCode).text, "TLCO.GRP2");

  // An overlong value is accepted and cut, not refused: of 100 characters 64 are kept, leaving
  // room for the terminator.
  EXPECT_EQ(set_text(dev_ProvisioningCode, std::string(100, 'p')), 0);
  EXPECT_EQ(get(dev_ProvisioningCode).text, std::string(64, 'p'));
}

TEST_F(DeviceInfo, UpTimeAnswersWholeSeconds) {
  // Must run before the loop below creates the file. Failure is reported as -1 and leaves the
  // caller's value as it was.
  EXPECT_EQ(get(dev_UpTime).rc, -1);  // no /proc/uptime
  EXPECT_TRUE(get(dev_UpTime).untouched);
  // The fraction is dropped, not rounded, so 0.99 gives 0. A count too large for an int stops at
  // 2147483647.
  const std::pair<const char *, int> cases[] = {
      {"12345.67 54321.89\n", 12345}, {"0.99 0.00\n", 0}, {"99999999999.00 1.00\n", 2147483647}};
  for (const auto &[text, secs] : cases) {
    write_file("/proc/uptime", text);
    auto a = get(dev_UpTime);
    EXPECT_EQ(a.rc, 0) << text;
    EXPECT_EQ(a.value, secs) << text;
  }
}

TEST_F(DeviceInfo, MemoryFromMeminfo) {
  EXPECT_EQ(get(dev181_MemoryStatus_Total).rc, -1);  // no /proc/meminfo
  EXPECT_EQ(get(dev181_MemoryStatus_Free).rc, -1);
  // Total and free have separate return codes because one can fail alone: "MemFree: none" gives -1
  // for free while the total is still 1. A missing line is no failure and answers 0.
  struct Case {
    const char *meminfo;
    int total_rc, total, free_rc, free;
  } cases[] = {
      {"MemTotal:         126024 kB\nMemFree:           61340 kB\nBuffers: 1 kB\n", 0, 126024, 0, 61340},
      {"MemTotal: 1000 kB\n", 0, 1000, 0, 0},                      // no MemFree line: 0
      {"MemTotal: 1 kB\nMemTotal: 2 kB\nMemFree: 3 kB\n", 0, 2, 0, 3},  // the last line wins
      {"MemTotal: 1 kB\nMemFree: none\n", 0, 1, -1, 0},          // a line without a number
      {"MemTotal: 99999999999 kB\n", 0, 2147483647, 0, 0},       // saturated, not overflowed
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.meminfo);
    write_file("/proc/meminfo", c.meminfo);
    auto t = get(dev181_MemoryStatus_Total);
    EXPECT_EQ(t.rc, c.total_rc);
    if (c.total_rc == 0) {
      EXPECT_EQ(t.value, c.total);
    }
    auto f = get(dev181_MemoryStatus_Free);
    EXPECT_EQ(f.rc, c.free_rc);
    // On failure the expected number in the row is not compared; what matters is that the handler
    // wrote nothing.
    if (c.free_rc == 0) {
      EXPECT_EQ(f.value, c.free);
    } else {
      EXPECT_TRUE(f.untouched);
    }
  }
}

TEST_F(DeviceInfo, CpuUsageFromTheCountersSinceBoot) {
  // Unlike uptime and memory, a missing source file is not an error here.
  auto missing = get(dev181_ProcessStatus_CPUUsage);
  EXPECT_EQ(missing.rc, 0);  // no /proc/stat: 0, value untouched
  EXPECT_TRUE(missing.untouched);
  // Usage is the share of ticks outside the fourth counter, idle. In the first row the sum is
  // 250000 and idle 200000, so 50000 busy ticks give 20; the `cpu0` line does not count. The 900
  // ticks of the third row are too few, while exactly 1000 are enough in the fifth. In the last
  // row seven of eight equal counters are busy, 87.5 percent, which is expected as 88.
  const std::pair<const char *, int> cases[] = {
      {"cpu  40000 0 10000 200000 0 0 0 0\ncpu0 1 2 3 4 5 6 7 8\n", 20},
      {"cpu  0 0 0 0 0 0 0 0\n", 0},           // zero total: 0, no division by zero
      {"cpu  100 0 100 700 0 0 0 0\n", 0},     // fewer than 1,000 ticks: 0
      {"cpu\n", 0},                            // no counters at all
      {"cpu  1000 0 0 0 0 0 0 0\n", 100},      // never idle
      // 64-bit counters keep their low 32 bits; the sum does not wrap.
      {"cpu  4294967295 4294967295 4294967295 4294967295 4294967295 4294967295 4294967295 4294967295\n", 88},
  };
  for (const auto &[stat, pct] : cases) {
    write_file("/proc/stat", stat);
    auto a = get(dev181_ProcessStatus_CPUUsage);
    EXPECT_EQ(a.rc, 0) << stat;
    EXPECT_EQ(a.value, pct) << stat;
  }
}

TEST_F(DeviceInfo, ProcessIdIsTheCallersOwn) {
  auto a = get(dev181_ProcessStatus_P_PID);
  EXPECT_EQ(a.rc, 0);
  // The handler runs inside the test process, so both sides see the same id.
  EXPECT_EQ(a.value, static_cast<int>(getpid()));
}

// Lines of 99 characters each ("L0000" and padding), each with its newline.
std::string numbered_lines(int from, int to) {
  // Both ends are included. Five characters of head, 94 dots and a newline make 100 bytes, so line
  // n of a text starting at 0 begins at byte 100 * n. The log tests below compute their cut points
  // from this, which needs numbers of at most four digits.
  std::string s;
  for (int i = from; i <= to; ++i) {
    char head[8];
    std::snprintf(head, sizeof head, "L%04d", i);
    s += head + std::string(94, '.') + "\n";
  }
  return s;
}

TEST_F(DeviceInfo, DeviceLogDropsTheFirstLineOfItsTail) {
  // The first non-empty line is dropped, since a tail may begin in the middle of one. Each
  // remaining line is followed by a space, even a last line that had no newline. Leading blank
  // lines do not count as the dropped line, so in the last row "first" still goes.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"only one line\n", ""},
      {"first\nsecond\nthird\n", "second third "},
      {"\r\n\r\nfirst\r\n\r\nsecond\r\nthird", "second third "},  // CR, LF and empty lines
  };
  for (const auto &[log_text, answer] : cases) {
    fake_output("rrlog", log_text);
    auto a = get(dev_DeviceLog);
    EXPECT_EQ(a.rc, 0) << log_text;
    EXPECT_EQ(a.text, answer) << log_text;
    EXPECT_FALSE(exists("/tmp/murvorrlog"));  // removed after use
  }
  // One run of the command for each of the four cases: the log is fetched anew on every get.
  EXPECT_EQ(calls_of("rrlog").size(), 4u);
}

TEST_F(DeviceInfo, DeviceLogKeepsTheLast2999Characters) {
  // 40 lines of 100 bytes: the tail starts inside line 10, which is dropped.
  fake_output("rrlog", numbered_lines(0, 39));
  auto a = get(dev_DeviceLog);
  ASSERT_EQ(a.rc, 0);
  std::string want;
  for (int i = 11; i < 40; ++i) want += numbered_lines(i, i).substr(0, 99) + " ";
  EXPECT_EQ(a.text, want);
  EXPECT_EQ(a.text.find("L0010"), std::string::npos);
}

TEST_F(DeviceInfo, DeviceLogReadsOnlyTheFirst102399Bytes) {
  def_level = 4;
  fake_output("rrlog", numbered_lines(0, 1099));  // 110,000 bytes
  auto a = get(dev_DeviceLog);
  ASSERT_EQ(a.rc, 0);
  // The cut falls just before the newline of line 1023: the last line seen.
  std::string last = numbered_lines(1023, 1023).substr(0, 99) + " ";
  ASSERT_GE(a.text.size(), last.size());
  EXPECT_EQ(a.text.substr(a.text.size() - last.size()), last);
  EXPECT_LE(a.text.size(), 3000u);
  EXPECT_EQ(a.text.find("L1024"), std::string::npos);
  EXPECT_NE(log().find("murvo debug log ans="), std::string::npos);
}

TEST_F(DeviceInfo, FixedAnswers) {
  const std::pair<tr_param_fn, const char *> texts[] = {
      {dev_SpecVersion, "1.0"},
      {dev_Enable_Opt, "111,222,333"},
      {dev_Additional_Hard_Ver, "1111111111"},
      {dev_Additional_Soft_Ver, "1111111111"},
      {dev_FirstUserDate, "0001-01-01T00:00:00Z"},
      {dev_VendorFile_name, "Configuration 1"},
      {dev_VendorFile_version, ""},
      {dev_VendorFile_date, "0001-01-01T00:00:00Z"},
      {dev_VendorFile_description, "Configuration 1"},
      {dev181_RootDataModelVersion, "2.5"},
      {dev181_SupportedDataModel_URN, "Device:2.8"},
      {dev181_SupportedDataModel_Features, "Router"},
      {dev181_VendorLogFile_Alias, ""},
  };
  for (const auto &[fn, text] : texts) {
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0) << text;
    EXPECT_EQ(a.text, text);
    // The log file alias is the one text here that accepts a set; the others refuse it.
    EXPECT_EQ(set_text(fn, "x"), fn == dev181_VendorLogFile_Alias ? 0 : -1) << text;
  }
  for (auto fn : {dev_Vendor_CFile_Num, dev_SupportedDataModelNumberOfEntries}) {
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(set_int(fn, 2), -1);
  }
  auto url = get(dev181_SupportedDataModel_URL);
  // Built from the configured host, so changing that setting does not break the test.
  EXPECT_EQ(url.text, std::string(settings::kDataModelDocsHost) + "/cwmp/tr-181-2-8-0.html");
  // None of the gets or sets above may have touched a stored item, which shows the answers are
  // constants.
  EXPECT_TRUE(journal().empty());
}

TEST_F(DeviceInfo, StubsTouchNothing) {
// Turns each list entry into a function name and a comma, so a list expands into an array
// initialiser; the trailing comma is allowed there.
#define AS_FN(name) name,
  const tr_param_fn read_only[] = {READ_ONLY_STUBS(AS_FN)};
  const tr_param_fn accept_all[] = {ACCEPT_ALL_STUBS(AS_FN)};
  for (auto fn : read_only) {
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    // A return code of 0 alone would not tell a stub from a handler that answers, so the value
    // must also be unchanged.
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_text(fn, "x"), -1);
  }
  for (auto fn : accept_all) {
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_text(fn, "x"), 0);
  }
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(calls().empty());
}

}  // namespace
