/*
 * Checks the handlers for three diagnostic records, download, upload and UDP echo, each kept as a
 * file of twelve lines where the position of a line decides its meaning. A get reads the record,
 * and an accepted change rewrites the whole file and, for most settings, stops the running test
 * program with killall. A download or upload request also clears the results and leaves the test's
 * name in a store item, from which the diagnostic hook later starts the program. The fixtures
 * write known records before each test, so that a test can compare whole files. Replacement tools
 * record their calls, and a replacement syslog collects the library's log lines.
 */
#include <dirent.h>
#include <syslog.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "tr069/tr069.h"

// The system log, taken over for this test program: the library's lines are
// kept here instead of reaching a syslog daemon.
namespace {
struct SyslogLine {
  int priority;
  std::string text;
};
// Shared by the whole program and not emptied between tests, so a test clears it before it counts
// lines.
std::vector<SyslogLine> syslog_lines;
}  // namespace

// Needs C linkage and a place outside the unnamed namespace, so that the library's calls link to
// this definition.
extern "C" void syslog(int priority, const char *fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  // Formats at once, since the arguments are gone after the call. Text beyond 511 characters is
  // cut.
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  syslog_lines.push_back({priority, buf});
}

namespace {

using support::ToolCall;

constexpr const char *kDl = "/etc/Tessarine/diagnostics/http_dldiag.info";
constexpr const char *kUl = "/etc/Tessarine/diagnostics/http_uldiag.info";
constexpr const char *kUdp = "/etc/Tessarine/diagnostics/udpechodiag.info";
// The time text that a new request, or enabling the echo server, writes over the old times.
constexpr const char *kReset = "0000-00-00T00:00:00.000000";
// Sixteen bytes that name the requested test, padded with zeros.
constexpr unsigned kRequestItem = 0x80300300;

const std::string kWan = "InternetGatewayDevice.WANDevice.1.WANConnectionDevice.1.WANIPConnection.1";
const std::string kLan = "InternetGatewayDevice.LANDevice.1.LANHostConfigManagement.IPInterface.1";

// Ends the last line too. The reader ignores a twelfth line without a line end, so records built
// here are complete.
std::string lines(std::initializer_list<std::string> ls) {
  std::string s;
  for (const auto &l : ls) s += l + "\n";
  return s;
}

// In order: state, interface, URL, DSCP, priority, three times, test bytes, total bytes and the
// two TCP times. The negative total is the signed spelling of 2147483648, which the get is
// expected to answer.
const std::string kDlFile = lines({"Completed", kWan, "http://files.example/10MB.bin", "12", "3",
                                   "2026-12-26T09:00:00.000001", "2026-12-26T09:00:00.100000",
                                   "2026-12-26T09:00:10.500000", "10485760", "-2147483648",
                                   "2026-12-26T09:00:00.010000", "2026-12-26T09:00:00.020000"});
// Has the test file length in sixth place and a single byte counter, which again makes twelve
// lines. The length of -1 reads back as 4294967295.
const std::string kUlFile = lines({"Completed", kLan, "http://files.example/up", "40", "5", "-1",
                                   "2026-12-26T10:00:00.000001", "2026-12-26T10:00:00.100000",
                                   "2026-12-26T10:00:09.000000", "4096", "2026-12-26T10:00:00.010000",
                                   "2026-12-26T10:00:00.020000"});
// In order: enabled, interface, port, source address, echo plus enabled and supported, packets in
// and out, bytes in and out, and the first and last packet times. There is no state line, so a
// change does not put None here.
const std::string kUdpFile = lines({"1", kLan, "7", "192.168.1.20", "0", "1", "10", "9", "1000", "900",
                                    "2026-12-26T11:00:00.000001", "2026-12-26T11:05:00.000002"});

// Each test starts from the same three complete records, with finished results in them.
class TransferDiag : public support::Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    write_file(kDl, kDlFile);
    write_file(kUl, kUlFile);
    write_file(kUdp, kUdpFile);
  }

  // Counts calls whose sole argument is the program name, so a killall with an option or with
  // several names would not match.
  std::vector<ToolCall> killed(const char *prog) const {
    std::vector<ToolCall> out;
    for (auto &c : calls_of("killall"))
      if (c.args == std::vector<std::string>{prog}) out.push_back(c);
    return out;
  }

  // The record's lines after a rewrite.
  std::vector<std::string> file_lines(const char *file) const {
    std::vector<std::string> out;
    std::string all = read_file(file), cur;
    for (char c : all) {
      if (c == '\n') {
        out.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    // Text after the last line end is left out, so a rewrite that lost its final line end would
    // show one line fewer.
    return out;
  }
};

// Expected answer of one field: a text, or a number of the handler's width.
struct Field {
  tr_param_fn fn;
  const char *name;
  std::string text;
  // Unsigned, so that values with the top bit set, such as 2147483648, can be written as they are
  // expected.
  unsigned number;
  // Chooses which of the two expectations counts; the other one stays empty or zero.
  bool is_text;
};
Field txt(tr_param_fn fn, const char *name, std::string t) { return {fn, name, std::move(t), 0, true}; }
Field num(tr_param_fn fn, const char *name, unsigned n) { return {fn, name, "", n, false}; }

// Reads each field through its own handler and puts the field's name into the message, since all
// failures come from the same few lines.
void expect_fields(const support::Device &d, const std::vector<Field> &fields) {
  for (const auto &f : fields) {
    auto a = d.get(f.fn);
    EXPECT_EQ(a.rc, 0) << f.name;
    EXPECT_FALSE(a.overrun) << f.name;
    if (f.is_text) EXPECT_EQ(a.text, f.text) << f.name;
    else EXPECT_EQ(static_cast<unsigned>(a.value), f.number) << f.name;
  }
}

TEST_F(TransferDiag, DownloadRecordFillsEveryField) {
  // The transports come last because they are no line of the record: the handler answers HTTP even
  // when the file is missing.
  expect_fields(*this, {
                           txt(dev_DldDiagnosticsState, "state", "Completed"),
                           txt(dev_DldInterface, "interface", kWan),
                           txt(dev_DldDownloadURL, "url", "http://files.example/10MB.bin"),
                           num(dev_DldDSCP, "dscp", 12),
                           num(dev_DldEthernetPriority, "priority", 3),
                           txt(dev_DldROMTime, "rom", "2026-12-26T09:00:00.000001"),
                           txt(dev_DldBOMTime, "bom", "2026-12-26T09:00:00.100000"),
                           txt(dev_DldEOMTime, "eom", "2026-12-26T09:00:10.500000"),
                           num(dev_DldTestBytesReceived, "test bytes", 10485760),
                           num(dev_DldTotalBytesReceived, "total bytes", 2147483648u),
                           txt(dev_DldTCPOpenRequestTime, "tcp request", "2026-12-26T09:00:00.010000"),
                           txt(dev_DldTCPOpenResponseTime, "tcp response", "2026-12-26T09:00:00.020000"),
                           txt(dev_DiaDldTransports, "transports", "HTTP"),
                       });
}

TEST_F(TransferDiag, UploadRecordFillsEveryField) {
  expect_fields(*this, {
                           txt(dev_UldDiagnosticsState, "state", "Completed"),
                           txt(dev_UldInterface, "interface", kLan),
                           txt(dev_UldUploadURL, "url", "http://files.example/up"),
                           num(dev_UldDSCP, "dscp", 40),
                           num(dev_UldEthernetPriority, "priority", 5),
                           num(dev_UldTestFileLength, "length", 4294967295u),
                           txt(dev_UldROMTime, "rom", "2026-12-26T10:00:00.000001"),
                           txt(dev_UldBOMTime, "bom", "2026-12-26T10:00:00.100000"),
                           txt(dev_UldEOMTime, "eom", "2026-12-26T10:00:09.000000"),
                           num(dev_UldTotalBytesSent, "sent", 4096),
                           txt(dev_UldTCPOpenRequestTime, "tcp request", "2026-12-26T10:00:00.010000"),
                           txt(dev_UldTCPOpenResponseTime, "tcp response", "2026-12-26T10:00:00.020000"),
                           txt(dev_DiaUldTransports, "transports", "HTTP"),
                       });
}

TEST_F(TransferDiag, UdpEchoRecordFillsEveryField) {
  // The three on/off fields are left to the table below, because they do not fill the whole value.
  expect_fields(*this, {
                           txt(dev_UDPEchoInterface, "interface", kLan),
                           num(dev_UDPEchoPort, "port", 7),
                           txt(dev_UDPEchoSourceIPAddress, "source", "192.168.1.20"),
                           num(dev_UDPEchoPacketsReceived, "packets in", 10),
                           num(dev_UDPEchoPacketsResponded, "packets out", 9),
                           num(dev_UDPEchoBytesReceived, "bytes in", 1000),
                           num(dev_UDPEchoBytesResponded, "bytes out", 900),
                           txt(dev_UDPEchoTimeFirstPacketReceived, "first", "2026-12-26T11:00:00.000001"),
                           txt(UDPEcTLPktRecv, "last", "2026-12-26T11:05:00.000002"),
                       });
  // The 16-bit fields fill exactly two bytes of the value.
  const struct {
    tr_param_fn fn;
    unsigned v;
  } u16[] = {{dev_UDPEchoEnable, 1}, {dev_UDPEchoPlusEnabled, 0}, {dev_UDPEchoPlusSupported, 1}};
  for (const auto &c : u16) {
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(static_cast<unsigned>(a.value) & 0xffffu, c.v);
    // The upper half still holds its earlier pattern, which a write of four bytes would have
    // replaced.
    EXPECT_EQ(static_cast<unsigned>(a.value) >> 16, 0xA5A5u);
  }
}

TEST_F(TransferDiag, ReaderTakesTwelveLinesAtMost) {
  // Builds eleven full lines and appends the argument as it is. An empty argument gives a record
  // of eleven lines, and "s" gives a twelfth without its line end.
  auto twelve = [](std::string last_line) {
    return lines({"Completed", kWan, "http://x.example/f", "12", "3", "r", "b", "e", "1", "2", "q"}) + last_line;
  };
  // A missing or unended twelfth line leaves its field empty but still succeeds, and unended text
  // after the twelfth is ignored. A thirteenth line end fails the read, even when that line is
  // empty.
  const struct {
    const char *name;
    std::string content;
    bool present;
    int rc;
    const char *message;
    std::string response_time;  // the twelfth field
  } cases[] = {
      {"twelve lines", twelve("s\n"), true, 0, "", "s"},
      {"eleven lines", twelve(""), true, 0, "", ""},
      {"twelfth without line end", twelve("s"), true, 0, "", ""},
      {"unended text after twelve", twelve("s\nextra"), true, 0, "", "s"},
      {"thirteen lines", twelve("s\n\n"), true, -1, "ERROR\n", ""},
      {"empty", "", true, -1, "Read file /etc/Tessarine/diagnostics/http_dldiag.info error\n", ""},
      {"missing", "", false, -1, "File /etc/Tessarine/diagnostics/http_dldiag.info not exist\n", ""},
  };
  for (const auto &c : cases) {
    if (c.present) write_file(kDl, c.content);
    else std::remove(path(kDl).c_str());
    testing::internal::CaptureStdout();
    auto a = get(dev_DldTCPOpenResponseTime);
    // Pushes out what is still in the stdio buffer, so that it is part of the captured text.
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(a.rc, c.rc) << c.name;
    // The path is printed in each case, before it matters whether the file can be read.
    EXPECT_NE(out.find("DLdiag_info_path:/etc/Tessarine/diagnostics/http_dldiag.info\n"), std::string::npos) << out;
    // An empty message means that nothing more is asked of the output.
    if (*c.message) {
      EXPECT_NE(out.find(c.message), std::string::npos) << c.name << ": " << out;
    }
    // After a failed read the caller's value must be left alone, not filled with part of a record.
    if (c.rc == 0) EXPECT_EQ(a.text, c.response_time) << c.name;
    else EXPECT_TRUE(a.untouched) << c.name;
  }
}

TEST_F(TransferDiag, ReaderConvertsNumberLines) {
  // The field has 16 bits, so numbers wrap: 70000 - 65536 = 4464, and -1 gives 65535. Leading
  // blanks and a plus sign are accepted, and conversion stops at the first other character.
  const struct {
    const char *line;
    unsigned dscp;
  } cases[] = {{"70000", 4464}, {"abc", 0}, {"  +42xyz", 42}, {"-1", 65535}, {"", 0}};
  for (const auto &c : cases) {
    // Unused fields are still written as empty lines, to keep the DSCP in fourth place and the
    // count at twelve.
    write_file(kDl, lines({"None", "", "http://x.example/f", c.line, "0", "", "", "", "0", "0", "", ""}));
    EXPECT_EQ(static_cast<unsigned>(get(dev_DldDSCP).value), c.dscp) << c.line;
  }
  // A text line longer than its field is cut to the field.
  write_file(kDl, lines({"None", kWan + std::string(300, 'x'), "http://x.example/f", "0", "0", "", "", "", "0", "0", "", ""}));
  EXPECT_EQ(get(dev_DldInterface).text, (kWan + std::string(300, 'x')).substr(0, 255));
}

TEST_F(TransferDiag, AChangeRewritesTheWholeFileInItsFormat) {
  // A changed setting turns the state to None but keeps the old times and counters; a request is
  // what resets those. The total keeps its signed spelling in the file.
  EXPECT_EQ(set_text(dev_DldDownloadURL, "http://new.example/file"), 0);
  EXPECT_EQ(read_file(kDl),
            lines({"None", kWan, "http://new.example/file", "12", "3", "2026-12-26T09:00:00.000001",
                   "2026-12-26T09:00:00.100000", "2026-12-26T09:00:10.500000", "10485760", "-2147483648",
                   "2026-12-26T09:00:00.010000", "2026-12-26T09:00:00.020000"}));
  EXPECT_EQ(set_int(dev_UldTestFileLength, 123456), 0);
  EXPECT_EQ(read_file(kUl), lines({"None", kLan, "http://files.example/up", "40", "5", "123456",
                                   "2026-12-26T10:00:00.000001", "2026-12-26T10:00:00.100000",
                                   "2026-12-26T10:00:09.000000", "4096", "2026-12-26T10:00:00.010000",
                                   "2026-12-26T10:00:00.020000"}));
  // The first line is the enabled flag here and stays 1 when the port changes.
  EXPECT_EQ(set_int(dev_UDPEchoPort, 3000), 0);
  EXPECT_EQ(read_file(kUdp), lines({"1", kLan, "3000", "192.168.1.20", "0", "1", "10", "9", "1000", "900",
                                    "2026-12-26T11:00:00.000001", "2026-12-26T11:05:00.000002"}));
  // The rewrite leaves no temporary file behind.
  int entries = 0;
  // If the folder cannot be opened, the count stays 0 and the check below fails.
  if (DIR *d = opendir(path("/etc/Tessarine/diagnostics").c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.') ++entries;
    closedir(d);
  }
  // The three records themselves.
  EXPECT_EQ(entries, 3);
}

TEST_F(TransferDiag, DownloadRequestResetsResultsAndLeavesTheRequestItem) {
  // An accepted request answers 2, where an accepted setting answers 0.
  EXPECT_EQ(set_text(dev_DldDiagnosticsState, "Requested"), 2);
  EXPECT_EQ(read_file(kDl), lines({"Requested", kWan, "http://files.example/10MB.bin", "12", "3", kReset, kReset,
                                   kReset, "0", "0", kReset, kReset}));
  EXPECT_EQ(get(dev_DldDiagnosticsState).text, "Requested");
  // One killall for the download program, and none for the upload program, which has its own
  // record.
  EXPECT_EQ(killed("httpdld").size(), 1u);
  EXPECT_TRUE(killed("httpuld").empty());
  // The 13 characters of the name are followed by three zero bytes.
  std::vector<std::uint8_t> want(16, 0);
  std::string req = "http_download";
  std::copy(req.begin(), req.end(), want.begin());
  EXPECT_EQ(item_bytes(kRequestItem), want);
  // The loop checks just the writes to this item, so without the flag it would pass when there
  // were none.
  bool written = false;
  for (auto &w : writes())
    if (w.csid == kRequestItem) {
      written = true;
      EXPECT_EQ(w.len, 16);
      EXPECT_EQ(w.code, 4);
    }
  EXPECT_TRUE(written);
}

TEST_F(TransferDiag, UploadRequestKeepsTheSettings) {
  EXPECT_EQ(set_text(dev_UldDiagnosticsState, "Requested"), 2);
  // Lines two to six are settings and survive the request, including the length of -1; the times
  // and the byte counter are reset.
  EXPECT_EQ(read_file(kUl), lines({"Requested", kLan, "http://files.example/up", "40", "5", "-1", kReset, kReset,
                                   kReset, "0", kReset, kReset}));
  EXPECT_EQ(killed("httpuld").size(), 1u);
  EXPECT_TRUE(killed("httpdld").empty());
  auto bytes = item_bytes(kRequestItem);
  // Stops the test here if the item is short, because the next line takes twelve bytes from it.
  ASSERT_EQ(bytes.size(), 16u);
  // Eleven characters and the zero after them. The explicit length keeps that zero in the expected
  // string.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), std::string("http_upload\0", 12));
}

TEST_F(TransferDiag, OnlyAnExactRequestIsAccepted) {
  // The comparison is case sensitive, and None cannot be set from outside although a changed
  // setting produces it. A refused value must not touch the record, the request item or a running
  // test.
  for (auto fn : {dev_DldDiagnosticsState, dev_UldDiagnosticsState})
    for (const char *v : {"None", "requested", "Completed", ""}) EXPECT_EQ(set_text(fn, v), -1) << v;
  EXPECT_EQ(read_file(kDl), kDlFile);
  EXPECT_EQ(read_file(kUl), kUlFile);
  EXPECT_FALSE(has_item(kRequestItem));
  EXPECT_TRUE(calls().empty());
}

TEST_F(TransferDiag, SettingChecks) {
  const struct {
    tr_param_fn fn;
    std::string text;  // the value of a text handler
    int number;        // the value of a number handler
    bool is_text;
    // 0 is accepted and -1 refused; -2 is the answer to an otherwise valid text with a line break,
    // which would shift the later fields of a record kept by line.
    int rc;
    // False together with a return code of 0 means that the stored value was set again: no
    // rewrite, and no test stopped.
    bool changes;
  } cases[] = {
      {dev_DldDownloadURL, "http://files.example/10MB.bin", 0, true, 0, false},  // the same value
      {dev_DldDownloadURL, "http://a", 0, true, 0, true},
      {dev_DldDownloadURL, "http://", 0, true, 0, true},
      {dev_DldDownloadURL, "http:/", 0, true, -1, false},
      {dev_DldDownloadURL, "ftp://files.example/x", 0, true, -1, false},
      {dev_DldDownloadURL, "HTTP://files.example/x", 0, true, -1, false},
      {dev_DldDownloadURL, "http://" + std::string(248, 'u'), 0, true, 0, true},
      {dev_DldDownloadURL, "http://" + std::string(249, 'u'), 0, true, -1, false},
      {dev_DldDownloadURL, "http://a\nb", 0, true, -2, false},
      {dev_DldInterface, kWan, 0, true, 0, false},
      {dev_DldInterface, "InternetGatewayDevice.WANDevice.1.WANConnectionDevice.2.WANPPPConnection.1", 0, true, 0,
       true},
      {dev_DldInterface, kLan, 0, true, 0, true},
      {dev_DldInterface, kLan + "0", 0, true, 0, true},
      {dev_DldInterface, "", 0, true, 0, true},
      {dev_DldInterface, "eth0", 0, true, -1, false},
      {dev_DldInterface, "InternetGatewayDevice.LANDevice.1.LANHostConfigManagement.IPInterface.", 0, true, -1,
       false},
      {dev_DldInterface, kLan + "\n", 0, true, -2, false},
      {dev_DldDSCP, "", 12, false, 0, false},
      {dev_DldDSCP, "", 63, false, 0, true},
      {dev_DldDSCP, "", 64, false, -1, false},
      {dev_DldDSCP, "", -1, false, -1, false},
      {dev_DldEthernetPriority, "", 7, false, 0, true},
      {dev_DldEthernetPriority, "", 8, false, -1, false},
      {dev_DldEthernetPriority, "", 0, false, 0, true},
  };
  for (const auto &c : cases) {
    // Restores the record for each row, so that "the same value" always refers to the original one
    // and an earlier change cannot leak in.
    write_file(kDl, kDlFile);
    clear_calls();
    int rc = c.is_text ? set_text(c.fn, c.text) : set_int(c.fn, c.number);
    // Shortens the long URLs in failure messages.
    std::string what = c.is_text ? c.text.substr(0, 80) : std::to_string(c.number);
    EXPECT_EQ(rc, c.rc) << what;
    if (c.changes) {
      // A change must be readable at once, and it makes the old outcome invalid, so the state
      // drops to None and the running test is stopped once.
      EXPECT_EQ(get(dev_DldDiagnosticsState).text, "None") << what;
      EXPECT_EQ(killed("httpdld").size(), 1u) << what;
      if (c.is_text) EXPECT_EQ(get(c.fn).text, c.text) << what;
      else EXPECT_EQ(get(c.fn).value, c.number) << what;
    } else {
      EXPECT_EQ(read_file(kDl), kDlFile) << what;
      EXPECT_TRUE(calls().empty()) << what;
    }
  }
}

TEST_F(TransferDiag, UploadSettingsStopOnlyTheUploadTest) {
  const struct {
    tr_param_fn fn;
    std::string text;
    int number;
  } cases[] = {
      {dev_UldUploadURL, "http://other.example/up", 0}, {dev_UldInterface, kWan, 0}, {dev_UldDSCP, "", 63},
      {dev_UldEthernetPriority, "", 1},                 {dev_UldTestFileLength, "", 0},
  };
  for (const auto &c : cases) {
    write_file(kUl, kUlFile);
    clear_calls();
    // An empty text marks a row for a number handler, so this table cannot hold a row that sets an
    // empty text.
    EXPECT_EQ(c.text.empty() ? set_int(c.fn, c.number) : set_text(c.fn, c.text), 0);
    EXPECT_EQ(killed("httpuld").size(), 1u);
    EXPECT_TRUE(killed("httpdld").empty());
    EXPECT_EQ(get(dev_UldDiagnosticsState).text, "None");
  }
  // The same test file length changes nothing.
  write_file(kUl, kUlFile);
  clear_calls();
  // -1 is the stored spelling of the length, so this counts as the same value.
  EXPECT_EQ(set_int(dev_UldTestFileLength, -1), 0);
  EXPECT_EQ(read_file(kUl), kUlFile);
  EXPECT_TRUE(calls().empty());
}

TEST_F(TransferDiag, ResultsAreReadOnly) {
  // The same text goes to text and number handlers alike. Each must refuse it with -1, and the
  // three files must stay as they were, byte for byte.
  for (auto fn : {dev_DiaDldTransports, dev_DldROMTime, dev_DldBOMTime, dev_DldEOMTime, dev_DldTestBytesReceived,
                  dev_DldTotalBytesReceived, dev_DldTCPOpenRequestTime, dev_DldTCPOpenResponseTime,
                  dev_DiaUldTransports, dev_UldROMTime, dev_UldBOMTime, dev_UldEOMTime, dev_UldTotalBytesSent,
                  dev_UldTCPOpenRequestTime, dev_UldTCPOpenResponseTime, dev_UDPEchoPlusSupported,
                  dev_UDPEchoPacketsReceived, dev_UDPEchoPacketsResponded, dev_UDPEchoBytesReceived,
                  dev_UDPEchoBytesResponded, dev_UDPEchoTimeFirstPacketReceived, UDPEcTLPktRecv})
    EXPECT_EQ(set_text(fn, "1"), -1);
  EXPECT_EQ(read_file(kDl), kDlFile);
  EXPECT_EQ(read_file(kUl), kUlFile);
  EXPECT_EQ(read_file(kUdp), kUdpFile);
  EXPECT_TRUE(calls().empty());
}

TEST_F(TransferDiag, TwoReadOnlyResultsLogTheirRefusedSet) {
  const struct {
    tr_param_fn fn;
    const char *line;  // nullptr: refused silently
  } cases[] = {
      {dev_DldTestBytesReceived, "dev_DldTestBytesReceived is unwritable.\n"},
      {dev_UldEOMTime, "dev_UldEOMTime is unwritable.\n"},
      {dev_DldTotalBytesReceived, nullptr},
      {dev_UldTotalBytesSent, nullptr},
      {dev_DldEOMTime, nullptr},
  };
  for (const auto &c : cases) {
    // Leaves just the lines of this row's set to be counted.
    syslog_lines.clear();
    EXPECT_EQ(set_int(c.fn, 5), -1);
    if (!c.line) {
      // The text after << is evaluated when the check has failed, and then the list has a first
      // element.
      EXPECT_TRUE(syslog_lines.empty()) << syslog_lines[0].text;
      continue;
    }
    // Has to stop the test on a wrong count, because the first element is read next.
    ASSERT_EQ(syslog_lines.size(), 1u) << c.line;
    EXPECT_EQ(syslog_lines[0].text, c.line);
    // The facility is part of the priority argument, so both are compared together.
    EXPECT_EQ(syslog_lines[0].priority, LOG_USER | LOG_INFO);
  }
  EXPECT_EQ(read_file(kDl), kDlFile);
  EXPECT_EQ(read_file(kUl), kUlFile);
}

// The request left in the store is the one the agent's diagnostic hook runs;
// the test program then reports in the record, which the state answers.
TEST_F(TransferDiag, TheDiagnosticHookRunsTheRequestedTest) {
  init_tibrax();
  const struct {
    tr_param_fn state;
    const char *file, *program, *other;
  } cases[] = {
      {dev_DldDiagnosticsState, kDl, "httpdld", "httpuld"},
      {dev_UldDiagnosticsState, kUl, "httpuld", "httpdld"},
  };
  for (const auto &c : cases) {
    fake_script(c.program, std::string("sed -i '1s/.*/Completed/' \"$TR069_DEVICE_ROOT") + c.file + "\"");
    EXPECT_EQ(set_text(c.state, "Requested"), 2);
    EXPECT_EQ(get(c.state).text, "Requested");
    // Drops the killall of the request and, in the second row, the first row's program call, which
    // would otherwise count as the other program having run.
    clear_calls();
    EXPECT_EQ(diagnostic(), 0) << c.program;
    EXPECT_EQ(calls_of(c.program).size(), 1u);
    EXPECT_TRUE(calls_of(c.other).empty());
    // The new state was written by the script alone, so this answer shows that the get reads the
    // file again.
    EXPECT_EQ(get(c.state).text, "Completed");
  }
}

TEST_F(TransferDiag, AMissingRecordFailsEveryHandlerOfIt) {
  // All three go at once, so each handler in the list below meets its own record missing.
  for (const char *f : {kDl, kUl, kUdp}) std::remove(path(f).c_str());
  for (auto fn : {dev_DldDiagnosticsState, dev_DldInterface, dev_DldDownloadURL, dev_DldDSCP, dev_DldEthernetPriority,
                  dev_DldROMTime, dev_DldBOMTime, dev_DldEOMTime, dev_DldTestBytesReceived, dev_DldTotalBytesReceived,
                  dev_DldTCPOpenRequestTime, dev_DldTCPOpenResponseTime, dev_UldDiagnosticsState, dev_UldInterface,
                  dev_UldUploadURL, dev_UldDSCP, dev_UldEthernetPriority, dev_UldTestFileLength, dev_UldROMTime,
                  dev_UldBOMTime, dev_UldEOMTime, dev_UldTotalBytesSent, dev_UldTCPOpenRequestTime,
                  dev_UldTCPOpenResponseTime, dev_UDPEchoEnable, dev_UDPEchoInterface, dev_UDPEchoSourceIPAddress,
                  dev_UDPEchoPort, dev_UDPEchoPlusEnabled, dev_UDPEchoPlusSupported, dev_UDPEchoPacketsReceived,
                  dev_UDPEchoPacketsResponded, dev_UDPEchoBytesReceived, dev_UDPEchoBytesResponded,
                  dev_UDPEchoTimeFirstPacketReceived, UDPEcTLPktRecv}) {
    auto a = get(fn);
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
  }
  // A set needs the old record as well: it fails, does not create the file, and neither leaves a
  // request nor stops a program.
  EXPECT_EQ(set_text(dev_DldDiagnosticsState, "Requested"), -1);
  EXPECT_EQ(set_int(dev_UDPEchoEnable, 1), -1);
  EXPECT_FALSE(exists(kDl));
  EXPECT_FALSE(exists(kUdp));
  EXPECT_FALSE(has_item(kRequestItem));
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(get(dev_DiaDldTransports).text, "HTTP");
  EXPECT_EQ(get(dev_DiaUldTransports).text, "HTTP");
}

TEST_F(TransferDiag, RomTimeGoesThroughTheLogGate) {
  // Set before the first get, because the lines looked for below depend on this level.
  def_level = 4;
  EXPECT_EQ(get(dev_DldROMTime).rc, 0);
  EXPECT_NE(log().find("Enter dev_DldROMTime"), std::string::npos);
  EXPECT_NE(log().find("get dinfo.ROMTime"), std::string::npos);
  // The second get takes the failing path, which has log lines of its own.
  std::remove(path(kDl).c_str());
  EXPECT_EQ(get(dev_DldROMTime).rc, -1);
  EXPECT_NE(log().find("getdldiag_info failed"), std::string::npos);
  EXPECT_NE(log().find("tr143"), std::string::npos);
}

// Starts from a disabled server with old counters and times, so that enabling it has something to
// reset.
class UdpEcho : public TransferDiag {
 protected:
  void SetUp() override {
    // The base writes an enabled record to the same file, so it has to run before the disabled one
    // is written.
    TransferDiag::SetUp();
    write_file(kUdp, lines({"0", kLan, "7", "", "0", "1", "10", "9", "1000", "900", "t1", "t2"}));
  }
  // Polls for up to about two seconds, because the server is started in the background and its
  // call can be recorded after the set returns.
  bool udped_started() const {
    for (int i = 0; i < 200; ++i) {
      if (!calls_of("udped").empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(UdpEcho, EnableStartsAndStopsTheServer) {
  // The server keeps running: the set does not wait for it.
  fake_script("udped", "sleep 3");
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(set_int(dev_UDPEchoEnable, 1), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1500));
  // Enabling clears the four counters and both times and keeps the interface, port and echo plus
  // fields.
  EXPECT_EQ(read_file(kUdp), lines({"1", kLan, "7", "", "0", "1", "0", "0", "0", "0", kReset, kReset}));
  // Waits for the call to be recorded before its arguments are read.
  EXPECT_TRUE(udped_started());
  EXPECT_EQ(calls_of("udped")[0].args, std::vector<std::string>{});

  // Enabled again: nothing changes, nothing starts.
  write_file(kUdp, lines({"1", kLan, "7", "", "0", "1", "5", "5", "50", "50", "t1", "t2"}));
  clear_calls();
  EXPECT_EQ(set_int(dev_UDPEchoEnable, 1), 0);
  // The counters planted above survive, so a repeated enable does not reset a running count.
  EXPECT_EQ(get(dev_UDPEchoPacketsReceived).value, 5);
  // A second server would start in the background, so it is given time to appear.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(calls().empty());

  EXPECT_EQ(set_int(dev_UDPEchoEnable, 0), 0);
  EXPECT_EQ(file_lines(kUdp)[0], "0");
  // Disabling stops the server once; disabling it again below must not call killall.
  EXPECT_EQ(killed("udped").size(), 1u);
  clear_calls();
  EXPECT_EQ(set_int(dev_UDPEchoEnable, 0), 0);
  EXPECT_TRUE(calls().empty());

  // Values other than 0 and 1 are refused, and the flag keeps its last value.
  EXPECT_EQ(set_int(dev_UDPEchoEnable, 2), -1);
  EXPECT_EQ(file_lines(kUdp)[0], "0");
}

TEST_F(UdpEcho, ChangedInterfaceOrPortStopsTheServerWithoutStartingIt) {
  write_file(kUdp, lines({"1", kLan, "7", "", "0", "1", "10", "9", "1000", "900", "t1", "t2"}));
  // The interface is stored and the server stopped even for the same value.
  EXPECT_EQ(set_text(dev_UDPEchoInterface, kLan), 0);
  EXPECT_EQ(killed("udped").size(), 1u);
  EXPECT_EQ(set_text(dev_UDPEchoInterface, "br0"), -1);
  EXPECT_EQ(set_text(dev_UDPEchoInterface, kWan + "\n"), -2);
  EXPECT_EQ(set_text(dev_UDPEchoInterface, kWan), 0);
  EXPECT_EQ(get(dev_UDPEchoInterface).text, kWan);
  // One stop for the same interface and one for the changed one; the two refused values in between
  // added none.
  EXPECT_EQ(killed("udped").size(), 2u);

  clear_calls();
  // Unlike the interface, an unchanged port does not stop the server.
  EXPECT_EQ(set_int(dev_UDPEchoPort, 7), 0);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(set_int(dev_UDPEchoPort, 4000), 0);
  EXPECT_EQ(killed("udped").size(), 1u);
  EXPECT_EQ(get(dev_UDPEchoPort).value, 4000);
  // The flag stays 1 although the server was stopped, so it tells what is configured and not what
  // is running.
  EXPECT_EQ(file_lines(kUdp)[0], "1");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(calls_of("udped").empty());
}

TEST_F(UdpEcho, SourceAddressAndEchoPlus) {
  EXPECT_EQ(set_text(dev_UDPEchoSourceIPAddress, "10.0.0.9"), 0);
  EXPECT_EQ(get(dev_UDPEchoSourceIPAddress).text, "10.0.0.9");
  EXPECT_EQ(set_text(dev_UDPEchoSourceIPAddress, "10.0.0.9\n1"), -2);
  // A stored line break would have made thirteen lines, which the reader rejects, and each later
  // get on the record would fail.
  EXPECT_EQ(file_lines(kUdp).size(), 12u);
  EXPECT_EQ(set_int(dev_UDPEchoPlusEnabled, 1), 0);
  // The handler fills two bytes of the value, so the upper half has to be masked off.
  EXPECT_EQ(get(dev_UDPEchoPlusEnabled).value & 0xffff, 1);
  EXPECT_EQ(set_int(dev_UDPEchoPlusEnabled, 2), -1);
  EXPECT_EQ(get(dev_UDPEchoPlusEnabled).value & 0xffff, 1);
  // Neither the source address nor the echo plus flag stops or starts the server.
  EXPECT_TRUE(calls().empty());
}

}  // namespace
