/*
 * Drives the traceroute diagnostic through its get and set handlers and checks both directions of
 * its data. Settings travel from the set handlers into the argument list of one recorded
 * traceroute call, which is started by setting the state to Requested. Outcomes travel back
 * through files under /tmp, which the tests write themselves, into the state, hop and response
 * time handlers. The tool may start after the set has returned, so tests poll for its call, or
 * pause before they conclude that none came. The host differs from the other settings in that its
 * value is also checked in a store item.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "tr069/settings.h"

namespace {

using Args = std::vector<std::string>;

// Holds one number that the state handler reads. A request removes the file, and a host that does
// not resolve leaves 3 in it.
constexpr const char *kProgress = "/tmp/tr069_cf";
constexpr const char *kResultFiles[] = {"/tmp/murvotrace",        "/tmp/tr069_trace_time", "/tmp/tr069_tracehostip",
                                        "/tmp/tr069_tracehostnameip", "/tmp/tr069_HopRTTimes", "/tmp/tr069_HopErrorCode"};
constexpr unsigned kHostItem = 0x8015000f;

class TraceRoute : public support::Device {
 protected:
  std::string state() const { return get(dev_TraceRoute_DiagnosticsState).text; }

  // Polls up to 200 times at 10 ms, about two seconds, because the call can be recorded after the
  // set returns. On timeout the result is the last look at the list, which may be empty.
  std::vector<support::ToolCall> wait_for_traceroute() const {
    for (int i = 0; i < 200; ++i) {
      auto c = calls_of("traceroute");
      if (!c.empty()) return c;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return calls_of("traceroute");
  }

  // Clears the recorded calls first, so that the count of one covers this request alone. With no
  // call it returns an empty list, and the caller's comparison fails without indexing into
  // nothing.
  Args request_args() {
    clear_calls();
    EXPECT_EQ(set_text(dev_TraceRoute_DiagnosticsState, "Requested"), 0);
    auto c = wait_for_traceroute();
    EXPECT_EQ(c.size(), 1u);
    return c.empty() ? Args{} : c[0].args;
  }
};

TEST_F(TraceRoute, StartsWithItsDefaults) {
  EXPECT_EQ(state(), "Complete");
  EXPECT_EQ(get(dev_TraceRoute_Tries).value, 2);
  EXPECT_EQ(get(dev_TraceRoute_MaxHopCount).value, 20);
  EXPECT_EQ(get(dev_TraceRoute_HopsNumber).value, 20);
  EXPECT_EQ(get(dev_TraceRoute_Timeout).value, 2);
  EXPECT_EQ(get(dev_TraceRoute_Interface).text, "no set interface");
  EXPECT_EQ(get(dev_TraceRoute_Host).text, settings::kDefaultDiagnosticsHost);
}

TEST_F(TraceRoute, SettingsKeepTheirClamps) {
  // Out of range values are accepted with 0 and replaced. Tries takes 2 for -3 but 4 for 0 and 7;
  // the hop maximum takes 20 for -1 but 40 for 0 and 64; a timeout below 2 becomes 2.
  const struct {
    tr_param_fn fn;
    int in, out;
  } cases[] = {
      {dev_TraceRoute_Tries, -3, 2},      {dev_TraceRoute_Tries, 0, 4},         {dev_TraceRoute_Tries, 1, 1},
      {dev_TraceRoute_Tries, 3, 3},       {dev_TraceRoute_Tries, 4, 4},         {dev_TraceRoute_Tries, 7, 4},
      {dev_TraceRoute_MaxHopCount, -1, 20}, {dev_TraceRoute_MaxHopCount, 0, 40}, {dev_TraceRoute_MaxHopCount, 64, 40},
      {dev_TraceRoute_MaxHopCount, 41, 40}, {dev_TraceRoute_MaxHopCount, 40, 40}, {dev_TraceRoute_MaxHopCount, 30, 30},
      {dev_TraceRoute_Timeout, 0, 2},     {dev_TraceRoute_Timeout, 1, 2},       {dev_TraceRoute_Timeout, 5, 5},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(set_int(c.fn, c.in), 0);
    EXPECT_EQ(get(c.fn).value, c.out) << c.in;
  }
  // The number of hops answers the configured maximum; its set is ignored.
  EXPECT_EQ(get(dev_TraceRoute_HopsNumber).value, 30);
  // The last hop maximum stored by the table is 30, so 30 must still be answered after this set of
  // 7.
  EXPECT_EQ(set_int(dev_TraceRoute_HopsNumber, 7), 0);
  EXPECT_EQ(get(dev_TraceRoute_HopsNumber).value, 30);
}

TEST_F(TraceRoute, RequestRunsTracerouteWithOneArgumentPerValue) {
  // No "-i" pair appears while the interface has never been set, although its get answers a
  // placeholder text.
  EXPECT_EQ(request_args(), (Args{settings::kDefaultDiagnosticsHost, "-m", "20", "-w", "2", "-q", "2", "-I"}));
  // An empty interface, as the first interface set, counts as set.
  EXPECT_EQ(set_text(dev_TraceRoute_Interface, ""), 0);
  EXPECT_EQ(get(dev_TraceRoute_Interface).text, "");
  EXPECT_EQ(request_args(),
            (Args{settings::kDefaultDiagnosticsHost, "-i", "", "-m", "20", "-w", "2", "-q", "2", "-I"}));

  EXPECT_EQ(set_text(dev_TraceRoute_Host, "localhost"), 0);
  set_int(dev_TraceRoute_MaxHopCount, 12);
  set_int(dev_TraceRoute_Timeout, 3);
  set_int(dev_TraceRoute_Tries, 1);
  // A shell would split this at the space and the semicolon and expand $HOME. Its arrival as one
  // unchanged argument shows that the value is passed as it is.
  const char *tricky = "eth 0;touch $HOME/x";
  EXPECT_EQ(set_text(dev_TraceRoute_Interface, tricky), 0);
  EXPECT_EQ(get(dev_TraceRoute_Interface).text, tricky);
  EXPECT_EQ(request_args(), (Args{"localhost", "-i", tricky, "-m", "12", "-w", "3", "-q", "1", "-I"}));

  // An empty interface still counts as set.
  EXPECT_EQ(set_text(dev_TraceRoute_Interface, ""), 0);
  EXPECT_EQ(request_args(), (Args{"localhost", "-i", "", "-m", "12", "-w", "3", "-q", "1", "-I"}));
}

TEST_F(TraceRoute, OptionLikeHostsNeverReachTraceroute) {
  // An interface is the argument of "-i", whatever it starts with.
  EXPECT_EQ(set_text(dev_TraceRoute_Interface, "-x"), 0);
  EXPECT_EQ(get(dev_TraceRoute_Interface).text, "-x");
  EXPECT_EQ(request_args(), (Args{settings::kDefaultDiagnosticsHost, "-i", "-x", "-m", "20", "-w", "2", "-q", "2", "-I"}));
  // A host is stored like any other, from this handler or from the other
  // handler of the same item; a request counts it as a host that does not
  // resolve.
  for (bool seeded : {false, true}) {
    // The request above has already recorded a traceroute call, which would spoil the check for no
    // calls below.
    clear_calls();
    if (seeded) {
      // Puts the host into the store item without going through the set handler.
      seed_text(kHostItem, "-F");
      EXPECT_EQ(get(dev_TraceRoute_Host).text, "-F");
    } else {
      EXPECT_EQ(set_text(dev_TraceRoute_Host, "-F"), 0);
      EXPECT_EQ(item_text(kHostItem), "-F");
    }
    EXPECT_EQ(set_text(dev_TraceRoute_DiagnosticsState, "Requested"), 2);
    EXPECT_EQ(state(), "Error_CannotResolveHostName");
    EXPECT_EQ(read_file(kProgress), "3\n");
    // Gives a late background start time to show up; an empty list right after the set would prove
    // little.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(calls_of("traceroute").empty());
  }
}

TEST_F(TraceRoute, StateFollowsTheProgressFile) {
  // Eight arguments: the host, three option pairs and "-I".
  EXPECT_EQ(request_args().size(), 8u);
  // Requested until the other program reports 1 or 2.
  EXPECT_EQ(state(), "Requested");
  // The rows run in order on one device, and the state carries over. 0 brings Requested back after
  // a 1, and 7 is expected to read Complete directly after a row that read Complete.
  const struct {
    const char *progress, *reads;
  } cases[] = {
      {"0\n", "Requested"}, {"3\n", "Requested"}, {"junk\n", "Requested"}, {"", "Requested"},
      {"1\n", "Complete"},  {"0\n", "Requested"}, {" 2", "Complete"},     {"7\n", "Complete"},
  };
  for (const auto &c : cases) {
    write_file(kProgress, c.progress);
    EXPECT_EQ(state(), c.reads) << c.progress;
  }
}

TEST_F(TraceRoute, ANewRequestDoesNotReportThePreviousOutcome) {
  // Plants a finished outcome and old results before the request, so that anything left over would
  // be noticed.
  write_file(kProgress, "2\n");
  for (const char *f : kResultFiles) write_file(f, "old\n");
  EXPECT_EQ(state(), "Complete");
  EXPECT_EQ(request_args().size(), 8u);
  EXPECT_FALSE(exists(kProgress));
  // The other five result files must be gone; nothing is asserted about /tmp/murvotrace.
  for (const char *f : kResultFiles)
    if (std::string(f) != "/tmp/murvotrace") {
      EXPECT_FALSE(exists(f)) << f;
    }
  EXPECT_EQ(state(), "Requested");
}

TEST_F(TraceRoute, HostThatDoesNotResolveWritesTheProgressFile) {
  EXPECT_EQ(set_text(dev_TraceRoute_Host, "a..b"), 0);
  EXPECT_EQ(set_text(dev_TraceRoute_DiagnosticsState, "Requested"), 2);
  EXPECT_EQ(read_file(kProgress), "3\n");
  EXPECT_EQ(state(), "Error_CannotResolveHostName");
  // A second read gives the same error, so reading the state does not use it up.
  EXPECT_EQ(state(), "Error_CannotResolveHostName");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(calls_of("traceroute").empty());
}

TEST_F(TraceRoute, OtherStateSetsOnlyChangeTheState) {
  const struct {
    const char *text, *reads;
  } cases[] = {
      {"None", "None"},   {"Error_Internal", "Error_Internal"}, {"Complete", "Complete"},
      {"nonsense", "Error_Other"}, {"Error_CannotResolveHostName", "Error_CannotResolveHostName"},
  };
  for (const auto &c : cases) {
    // Even an unknown text is accepted with 0; it then reads back as Error_Other.
    EXPECT_EQ(set_text(dev_TraceRoute_DiagnosticsState, c.text), 0) << c.text;
    EXPECT_EQ(state(), c.reads) << c.text;
  }
  EXPECT_TRUE(calls().empty());
}

TEST_F(TraceRoute, HostLivesInTheRunTimeItem) {
  EXPECT_EQ(set_text(dev_TraceRoute_Host, "trace.example"), 0);
  auto w = writes();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].csid, kHostItem);
  EXPECT_EQ(w[0].code, 4);
  // The 13 characters of the host and its terminating zero.
  EXPECT_EQ(w[0].len, 14);
  EXPECT_EQ(get(dev_TraceRoute_Host).text, "trace.example");
  // Changes the item behind the handler's back: the next get must answer from the store and not
  // from the value set above.
  seed_text(kHostItem, "other.example");
  EXPECT_EQ(get(dev_TraceRoute_Host).text, "other.example");
}

TEST_F(TraceRoute, AStoreThatCannotBeOpenedKeepsTheHostInMemory) {
  // Copied into a string, because the pointer from getenv may not survive the setenv that follows.
  std::string db = getenv("TIBRAX_DB");
  setenv("TIBRAX_DB", (path("/no/such/folder") + "/store.db").c_str(), 1);
  EXPECT_EQ(set_text(dev_TraceRoute_Host, "localhost"), 0);
  // The request uses the host held in memory, while the get below finds no store and answers the
  // default.
  auto args = request_args();
  EXPECT_EQ(args.empty() ? "" : args[0], "localhost");
  EXPECT_EQ(get(dev_TraceRoute_Host).text, settings::kDefaultDiagnosticsHost);
  setenv("TIBRAX_DB", db.c_str(), 1);
  EXPECT_FALSE(has_item(kHostItem));
}

TEST_F(TraceRoute, HopHandlersAnswerLineNOfTheirFile) {
  // 300 characters are answered as 255 for hop 1, without a line end, and as 45 with the line end
  // for hop 2.
  std::string long_line = std::string(300, 'x') + "\n";
  const struct {
    tr_param_fn fn;
    const char *file;
    std::string content;
    int hop;
    bool answered;
    std::string text;
  } cases[] = {
      {dev_TraceRoute_HopHostAddress, "/tmp/tr069_tracehostip", "10.0.0.1\n10.0.0.2\n", 1, true, "10.0.0.1\n"},
      {dev_TraceRoute_HopHostAddress, "/tmp/tr069_tracehostip", "10.0.0.1\n10.0.0.2\n", 2, true, "10.0.0.2\n"},
      {dev_TraceRoute_HopHostAddress, "/tmp/tr069_tracehostip", "10.0.0.1\n10.0.0.2\n", 3, false, ""},
      {dev_TraceRoute_HopHostAddress, "/tmp/tr069_tracehostip", "10.0.0.1\n10.0.0.2\n", 0, false, ""},
      {dev_TraceRoute_HopHost, "/tmp/tr069_tracehostnameip", "gw.lan\nisp.net", 2, true, "isp.net"},
      {dev_TraceRoute_HopRTTimes, "/tmp/tr069_HopRTTimes", "1.2,1.5\n", 1, true, "1.2,1.5\n"},
      {dev_TraceRoute_HopRTTimes, "/tmp/tr069_HopRTTimes", "", 1, false, ""},
      // A line past 255 characters is read, and counted, as two.
      {dev_TraceRoute_HopHost, "/tmp/tr069_tracehostnameip", long_line, 1, true, std::string(255, 'x')},
      {dev_TraceRoute_HopHost, "/tmp/tr069_tracehostnameip", long_line, 2, true, std::string(45, 'x') + "\n"},
  };
  for (const auto &c : cases) {
    write_file(c.file, c.content);
    auto a = get(c.fn, {c.hop});
    EXPECT_EQ(a.rc, 0);
    // The return code is 0 even for hop 0 or a hop past the last line, so the untouched value is
    // what tells that nothing was answered.
    EXPECT_EQ(!a.untouched, c.answered) << c.file << " hop " << c.hop;
    if (c.answered) {
      EXPECT_EQ(a.text, c.text) << c.file << " hop " << c.hop;
    }
    EXPECT_FALSE(a.overrun);
  }
  // A missing file leaves the value as it was; a set is ignored.
  for (auto fn : {dev_TraceRoute_HopHostAddress, dev_TraceRoute_HopHost, dev_TraceRoute_HopRTTimes,
                  dev_TraceRoute_HopErrorCode}) {
    // The error code file is not written in this test, so the other three are the ones to remove.
    std::remove(path("/tmp/tr069_tracehostip").c_str());
    std::remove(path("/tmp/tr069_tracehostnameip").c_str());
    std::remove(path("/tmp/tr069_HopRTTimes").c_str());
    auto a = get(fn, {1});
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_text(fn, "x", {1}), 0);
  }
}

TEST_F(TraceRoute, HopErrorCodeIsTheLinesNumber) {
  write_file("/tmp/tr069_HopErrorCode", "0\n-3\n12 ms\nabc\n");
  const struct {
    // Leading digits count and the rest is dropped: "12 ms" gives 12, and "abc" gives 0. Hop 5 is
    // past the four lines and leaves the value untouched.
    int hop, code;
  } cases[] = {{1, 0}, {2, -3}, {3, 12}, {4, 0}};
  for (const auto &c : cases) EXPECT_EQ(get(dev_TraceRoute_HopErrorCode, {c.hop}).value, c.code) << c.hop;
  EXPECT_TRUE(get(dev_TraceRoute_HopErrorCode, {5}).untouched);
}

TEST_F(TraceRoute, ResponseTimeIsTruncated) {
  const struct {
    const char *content;
    // The fraction is cut, not rounded: 12.7 gives 12 and 0.9 gives 0. Negative values give 0, and
    // 1e12 stops at the largest 32-bit unsigned number.
    unsigned ms;
  } cases[] = {{"12.7\n", 12}, {"7", 7}, {"0.9", 0}, {"abc", 0}, {"", 0}, {"-5.5", 0}, {"1e12", 4294967295u}};
  for (const auto &c : cases) {
    write_file("/tmp/tr069_trace_time", c.content);
    EXPECT_EQ(static_cast<unsigned>(get(dev_TraceRoute_ResponseTime).value), c.ms) << c.content;
  }
  std::remove(path("/tmp/tr069_trace_time").c_str());
  EXPECT_EQ(get(dev_TraceRoute_ResponseTime).value, 0);
  EXPECT_EQ(set_int(dev_TraceRoute_ResponseTime, 5), 0);
}

}  // namespace
