/*
 * Covers the ping and traceroute parameters from setting up a run to reading its result. Host,
 * interface and protocol are kept as store items, and a set on the start parameter runs the tool.
 * A get on that same parameter reads the result file, keeps an excerpt, logs it and answers its
 * lines joined by blanks, without the first. If there is no result file, the get answers a fixed
 * hint instead.
 */
#include <string>
#include <vector>

#include "system_tools_fixture.h"

namespace {

using namespace tools_test;

using PingTrace = ToolsDevice;

constexpr std::uint32_t kPingHost = 0x80150005;
constexpr std::uint32_t kTraceHost = 0x8015000f;
constexpr std::uint32_t kTraceProtocol = 0x80150108;

// Both hints are compared character by character, so their spelling has to stay equal to that of
// the handlers.
constexpr const char *kPingHint = "please set any value to do ping and waitting for 5~10 seconds to get results";
constexpr const char *kTraceHint =
    "please set any value to do traceroute and waitting for 5~10 seconds to get results";

TEST_F(PingTrace, HostsAreTextItemsAndTheTraceHostIsTheDiagnosticsHost) {
  EXPECT_EQ(set_text(devorvo_PingTest_HostIP, "192.0.2.7"), 0);
  EXPECT_EQ(set_text(devorvo_TraceTest_HostIP, "example.net"), 0);
  EXPECT_EQ(written(), (std::vector<Write>{text_write(kPingHost, "192.0.2.7"), text_write(kTraceHost, "example.net")}));
  EXPECT_EQ(get(devorvo_PingTest_HostIP).text, "192.0.2.7");
  EXPECT_EQ(get(devorvo_TraceTest_HostIP).text, "example.net");
  // Both parameters share one item, so a host set through either is read back through the other.
  EXPECT_EQ(get(dev_TraceRoute_Host).text, "example.net");
  EXPECT_EQ(set_text(dev_TraceRoute_Host, "host.example"), 0);
  EXPECT_EQ(get(devorvo_TraceTest_HostIP).text, "host.example");
  // A host past 255 characters is cut to the item.
  clear_journal();
  EXPECT_EQ(set_text(devorvo_PingTest_HostIP, std::string(300, 'h')), 0);
  EXPECT_EQ(written(), (std::vector<Write>{text_write(kPingHost, std::string(255, 'h'))}));
}

TEST_F(PingTrace, InterfaceTexts) {
  struct Test {
    const char *name;
    tr_param_fn fn;
    std::uint32_t kind, index;
  };
  const Test tests[] = {{"ping", devorvo_PingTest_Interface, 0x80150104, 0x80150105},
                        {"traceroute", devorvo_TraceTest_Interface, 0x80150106, 0x80150107}};
  // VLAN-3 shares kind 1 with LAN and differs only in its index, 4 against 1.
  const struct {
    const char *text;
    int kind, index;
  } rows[] = {{"LAN", 1, 1}, {"VLAN-3", 1, 4}, {"WAN-1", 2, 1}, {"Auto", 0, 0}};
  for (const auto &t : tests) {
    SCOPED_TRACE(t.name);
    for (const auto &r : rows) {
      clear_journal();
      EXPECT_EQ(set_text(t.fn, r.text), 0);
      // The kind is written before the index.
      EXPECT_EQ(written(), (std::vector<Write>{raw(t.kind, r.kind), raw(t.index, r.index)})) << r.text;
      EXPECT_EQ(get(t.fn).text, r.text);
    }
    // Unknown texts store nothing.
    clear_journal();
    // The match is exact: case and a trailing blank count, and WAN-1 is the only WAN text among
    // those tried that is known.
    for (const char *text : {"lan", "WAN-2", "", "LAN "}) EXPECT_EQ(set_text(t.fn, text), 0) << text;
    EXPECT_TRUE(written().empty());
    // A WAN kind answers without its index; a LAN index without a text leaves
    // the value; other kinds answer the empty text.
    seed_int(t.kind, 2);
    seed_int(t.index, 9);
    EXPECT_EQ(get(t.fn).text, "WAN-1");
    seed_int(t.kind, 1);
    seed_int(t.index, 2);
    // Here the get leaves the caller's value alone, which differs from the empty text written for
    // kind 3 below.
    EXPECT_TRUE(get(t.fn).untouched);
    seed_int(t.kind, 3);
    auto a = get(t.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "");
  }
}

TEST_F(PingTrace, TraceProtocol) {
  EXPECT_EQ(get(devorvo_TraceTest_Potocol).text, "");  // unset
  EXPECT_EQ(set_text(devorvo_TraceTest_Potocol, "ICMP"), 0);
  EXPECT_EQ(get(devorvo_TraceTest_Potocol).text, "ICMP");
  EXPECT_EQ(set_text(devorvo_TraceTest_Potocol, "UDP"), 0);
  EXPECT_EQ(get(devorvo_TraceTest_Potocol).text, "UDP");
  // Another text writes back the code held.
  seed_int(kTraceProtocol, 1);
  clear_journal();
  EXPECT_EQ(set_text(devorvo_TraceTest_Potocol, "TCP"), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw(kTraceProtocol, 1)}));
  seed_int(kTraceProtocol, 5);
  EXPECT_EQ(get(devorvo_TraceTest_Potocol).text, "");
}

TEST_F(PingTrace, TraceProtocolUnsetStaysUdpOnAnUnknownText) {
  EXPECT_EQ(set_text(devorvo_TraceTest_Potocol, "udp"), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw(kTraceProtocol, 0)}));
}

TEST_F(PingTrace, StartRunsTheToolAndWaits) {
  // The value is only a trigger. An empty text starts the ping, and "go; reboot" appears in none
  // of the tool arguments.
  EXPECT_EQ(set_text(devorvo_PingTest_Ping, ""), 0);
  EXPECT_EQ(set_text(devorvo_TraceTest_Tracert, "go; reboot"), 0);
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"ping-action", {"start"}},
                                           {"ping-action", {"show"}},
                                           {"traceroute-action", {"start"}},
                                           {"traceroute-action", {"show"}}}));
  // Each start adds one pause of 5.
  EXPECT_EQ(pauses(), (std::vector<unsigned>{5, 5}));
  EXPECT_TRUE(written().empty());
}

TEST_F(PingTrace, ResultExcerpts) {
  def_level = 4;
  log_module = 0;
  // 500 characters: a first line, then numbered lines; the ping keeps the last 109.
  std::string ping;
  ping += "PING 192.0.2.1\r\n";
  for (int i = 0; ping.size() < 500; ++i) ping += "line " + std::to_string(i) + " ok\n";
  // Cuts the text to exactly 500 characters, so the excerpt starts at offset 391 and may begin in
  // the middle of a line.
  ping.resize(500);
  const std::string ping_kept = ping.substr(500 - 109);
  std::string trace = "traceroute to 192.0.2.1\n 1  198.51.100.1  0.8 ms\r\n\r\n 2  192.0.2.1  1.9 ms\n" +
                      std::string(100, 'x');
  // The traceroute keeps the first 120 characters, where the ping keeps the last 109. The text
  // before the x run is 74 long, so 46 of the x characters remain.
  const std::string trace_kept = trace.substr(0, 120);

  // Models the expected answer: split at runs of line ends, drop the first piece and put a blank
  // after each other one. "A\r\rB\n\nC\r\n" gives "B C ".
  auto pieces_after_first = [](const std::string &s) {
    std::string out;
    std::size_t at = s.find_first_not_of("\r\n");
    bool first = true;
    while (at != std::string::npos) {
      std::size_t end = s.find_first_of("\r\n", at);
      // Passing npos as the length takes the rest of the string when no line end follows.
      if (!first) out += s.substr(at, end == std::string::npos ? end : end - at) + " ";
      first = false;
      at = end == std::string::npos ? end : s.find_first_not_of("\r\n", end);
    }
    return out;
  };
  // The answer is what the get returns, and kept is the excerpt as logged before splitting. A text
  // of one line answers "", since its only piece is the first. The NUL case needs an explicit
  // length of 7, or the string would already end at the NUL.
  const struct {
    const char *what;
    tr_param_fn fn;
    const char *file;
    std::string content;
    std::string answer;
    std::string kept;
  } cases[] = {
      {"ping of 500 characters", devorvo_PingTest_Ping, "/var/run/ping_result", ping, pieces_after_first(ping_kept),
       ping_kept},
      {"traceroute cut mid-line", devorvo_TraceTest_Tracert, "/var/run/traceroute_result", trace,
       " 1  198.51.100.1  0.8 ms  2  192.0.2.1  1.9 ms " + std::string(120 - 74, 'x') + " ", trace_kept},
      {"no line end", devorvo_PingTest_Ping, "/var/run/ping_result", "64 bytes from 192.0.2.1", "",
       "64 bytes from 192.0.2.1"},
      {"runs of line ends", devorvo_TraceTest_Tracert, "/var/run/traceroute_result", "\r\n\nA\r\rB\n\nC\r\n",
       "B C ", "\r\n\nA\r\rB\n\nC\r\n"},
      {"empty file", devorvo_PingTest_Ping, "/var/run/ping_result", "", "", ""},
      {"text up to the first NUL", devorvo_PingTest_Ping, "/var/run/ping_result", std::string("a\nb\0c\nd", 7), "b ",
       "a\nb"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    write_file(c.file, c.content);
    // Remembers where the log ends now, so that a message from an earlier case cannot satisfy the
    // search below.
    const std::size_t mark = log().size();
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.answer);
    // The logger turns line breaks inside a message into blanks.
    std::string logged = "murvo debug ping 1 ans=" + c.kept + "\n";
    for (char &ch : logged)
      if (ch == '\r' || ch == '\n') ch = ' ';
    // The loop also blanked the line end that closes the message, so it is put back.
    logged.back() = '\n';
    EXPECT_NE(log().substr(mark).find(logged), std::string::npos) << log();
  }
  // Checks the answer written out by hand against the model. It relies on the traceroute row
  // staying second in the table.
  EXPECT_EQ(cases[1].answer, pieces_after_first(trace_kept));
  // Reading a result runs no tool; only a set does.
  EXPECT_TRUE(calls().empty());
}

TEST_F(PingTrace, LongResultIsReadOnlyToItsBuffer) {
  // 4,000 bytes: the ping keeps the last 109 of the first 2,559.
  std::string big;
  for (int i = 0; big.size() < 4000; ++i) big += std::to_string(i % 10) + "\n";
  big.resize(4000);
  write_file("/var/run/ping_result", big);
  const std::string kept = big.substr(2559 - 109, 109);
  std::string want;
  std::size_t first = kept.find('\n');
  for (std::size_t at = first + 1; at < kept.size();) {
    std::size_t end = kept.find('\n', at);
    want += kept.substr(at, end == std::string::npos ? end : end - at) + " ";
    // The excerpt has an odd length and ends on a digit, so the last piece has no line end and is
    // still part of the answer.
    if (end == std::string::npos) break;
    at = end + 1;
  }
  EXPECT_EQ(get(devorvo_PingTest_Ping).text, want);
}

TEST_F(PingTrace, MissingResultAnswersTheHint) {
  // No result file is written in this test, and the gets still answer 0.
  auto p = get(devorvo_PingTest_Ping);
  auto t = get(devorvo_TraceTest_Tracert);
  EXPECT_EQ(p.rc, 0);
  EXPECT_EQ(p.text, kPingHint);
  EXPECT_EQ(t.rc, 0);
  EXPECT_EQ(t.text, kTraceHint);
  EXPECT_EQ(std::string(kPingHint).size(), 76u);
  EXPECT_EQ(std::string(kTraceHint).size(), 82u);
}

}  // namespace
