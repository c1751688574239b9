/*
 * Exercises the IPPing handlers: the settings, the request that starts ping, and the results read
 * back from its output. Setting the state to "Requested" starts a fake ping in the background with
 * arguments built from the settings, and the handler returns without waiting for it. The tool's
 * output lands in one file, which the result handlers parse again on each get. Tests therefore
 * either write that file themselves or poll until the fake has run. The host is kept in the store
 * and is checked there as well.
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
#include "tr069/tr069.h"

namespace {

using Args = std::vector<std::string>;

// A path on the device. The fixture's path() maps it below the test's own root folder.
constexpr const char *kOutput = "/etc/Tessarine/tr_ping";
constexpr unsigned kHostItem = 0x150080;

// Three packets sent and two answered, with seq=1 absent. The times have fractions so the tests
// can tell cutting from rounding: 10.512/11.210/12.999 must read as 10, 11 and 12.
const std::string kFull =
    "PING 192.168.1.1 (192.168.1.1): 56 data bytes\n"
    "64 bytes from 192.168.1.1: seq=0 ttl=64 time=10.512 ms\n"
    "64 bytes from 192.168.1.1: seq=2 ttl=64 time=12.999 ms\n"
    "\n"
    "--- 192.168.1.1 ping statistics ---\n"
    "3 packets transmitted, 2 packets received, 33% packet loss\n"
    "round-trip min/avg/max = 10.512/11.210/12.999 ms\n";

// A summary with no replies and therefore no round-trip line. It has to give zero times and the
// state "Error_CannotResolveHostName".
const std::string kNoReply =
    "PING 10.9.9.9 (10.9.9.9): 56 data bytes\n"
    "\n"
    "--- 10.9.9.9 ping statistics ---\n"
    "3 packets transmitted, 0 packets received, 100% packet loss\n";

// One snapshot of the result handlers, so a table row can compare the five numbers and the state
// in one step.
struct Results {
  unsigned success, failure, min, avg, max;
  std::string state;
  bool operator==(const Results &) const = default;
};

// Lets googletest print the six values when a comparison fails.
std::ostream &operator<<(std::ostream &os, const Results &r) {
  return os << "{" << r.success << "," << r.failure << "," << r.min << "," << r.avg << "," << r.max << ","
            << r.state << "}";
}

class IpPing : public support::Device {
 protected:
  // The five results in the order the agent would read them, then the state.
  Results results() const {
    // The state is read last, so it shows what the reads of the numbers before it have left.
    Results r;
    r.success = static_cast<unsigned>(get(dev_IPPing_SuccessCount).value);
    r.failure = static_cast<unsigned>(get(dev_IPPing_FailureCount).value);
    r.min = static_cast<unsigned>(get(dev_IPPing_MinimumResponseTime).value);
    r.avg = static_cast<unsigned>(get(dev_IPPing_AverageResponseTime).value);
    r.max = static_cast<unsigned>(get(dev_IPPing_MaximumResponseTime).value);
    r.state = get(dev_IPPing_DiagnosticsState).text;
    return r;
  }

  // Background runs finish on their own: wait briefly for the call.
  std::vector<support::ToolCall> wait_for_ping() const {
    // At most 200 waits of 10 ms, about two seconds, before the last look below. The result can
    // still be empty, so callers have to check it.
    for (int i = 0; i < 200; ++i) {
      auto c = calls_of("ping");
      if (!c.empty()) return c;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return calls_of("ping");
  }

  // The arguments of the one ping a request started.
  Args request_args() {
    // Earlier calls would make the count of one below wrong.
    clear_calls();
    // A state set that is accepted answers 2, not 0.
    EXPECT_EQ(set_text(dev_IPPing_DiagnosticsState, "Requested"), 2);
    auto c = wait_for_ping();
    EXPECT_EQ(c.size(), 1u);
    // The failed EXPECT does not stop the test, so an empty list is returned rather than reading
    // c[0].
    return c.empty() ? Args{} : c[0].args;
  }
};

TEST_F(IpPing, StartsWithItsDefaults) {
  EXPECT_EQ(get(dev_IPPing_DiagnosticsState).text, "Complete");
  EXPECT_EQ(get(dev_IPPing_NumberOfRepetitions).value, 3);
  EXPECT_EQ(get(dev_IPPing_Timeout).value, 2);
  EXPECT_EQ(get(dev_IPPing_DataBlockSize).value, 56);
  EXPECT_EQ(get(dev_IPPing_DSCP).value, 0);
  EXPECT_EQ(get(dev_IPPing_Interface).text, "no set interface");
  EXPECT_EQ(get(dev_IPPing_Host).text, settings::kDefaultDiagnosticsHost);
}

// Two settings replace a value silently and still answer 0. A negative repetition count becomes 3,
// though 0 is kept, and a timeout below 2 becomes 2, so 1 and -7 both read back as 2. Block size
// and DSCP are kept as given, even -1 or 70000.
TEST_F(IpPing, SettingsKeepTheirClamps) {
  const struct {
    tr_param_fn fn;
    int in, out;
  } cases[] = {
      {dev_IPPing_NumberOfRepetitions, -5, 3}, {dev_IPPing_NumberOfRepetitions, 0, 0},
      {dev_IPPing_NumberOfRepetitions, 9, 9},  {dev_IPPing_Timeout, 1, 2},
      {dev_IPPing_Timeout, -7, 2},             {dev_IPPing_Timeout, 30, 30},
      {dev_IPPing_DataBlockSize, -1, -1},      {dev_IPPing_DataBlockSize, 70000, 70000},
      {dev_IPPing_DSCP, 255, 255},             {dev_IPPing_DSCP, -3, -3},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(set_int(c.fn, c.in), 0);
    EXPECT_EQ(get(c.fn).value, c.out) << c.in;
  }
}

// A state text the handler does not know reads back as "Error_Other". The comparison is exact, so
// lower-case "requested" is unknown too and starts nothing.
TEST_F(IpPing, StateSetsOtherThanARequestOnlyChangeTheState) {
  // A request removes this file, so finding it intact afterwards shows that none of the sets was
  // taken for one.
  write_file(kOutput, kFull);
  const struct {
    const char *text, *reads;
  } cases[] = {
      {"None", "None"},
      {"Error_Internal", "Error_Internal"},
      {"Error_CannotResolveHostName", "Error_CannotResolveHostName"},
      {"requested", "Error_Other"},
      {"", "Error_Other"},
      {"Complete", "Complete"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(set_text(dev_IPPing_DiagnosticsState, c.text), 2) << c.text;
    EXPECT_EQ(get(dev_IPPing_DiagnosticsState).text, c.reads) << c.text;
  }
  EXPECT_EQ(read_file(kOutput), kFull);
  EXPECT_TRUE(calls().empty());
}

// The argument list is the host, then -c with the repetitions and -s with the block size, each a
// separate argument. Timeout and DSCP can be set but do not appear among them.
TEST_F(IpPing, RequestRunsPingWithOneArgumentPerValue) {
  def_level = 4;
  // The quoted 'EOF' keeps the shell from expanding anything inside the output text.
  fake_script("ping", "cat <<'EOF'\n" + kFull + "EOF\n");
  EXPECT_EQ(request_args(), (Args{settings::kDefaultDiagnosticsHost, "-c", "3", "-s", "56"}));
  // Complete at once, while ping may still run.
  EXPECT_EQ(get(dev_IPPing_DiagnosticsState).text, "Complete");
  EXPECT_NE(log().find(std::string("murvo debug ping 3 shellline=ping ") + settings::kDefaultDiagnosticsHost +
                       " -c 3 -s 56"),
            std::string::npos)
      << log();

  EXPECT_EQ(set_text(dev_IPPing_Host, "localhost"), 0);
  EXPECT_EQ(set_int(dev_IPPing_NumberOfRepetitions, 5), 0);
  EXPECT_EQ(set_int(dev_IPPing_DataBlockSize, 1400), 0);
  // Set to values other than the defaults, so that either one would be noticed in the exact
  // comparison below.
  EXPECT_EQ(set_int(dev_IPPing_Timeout, 9), 0);
  EXPECT_EQ(set_int(dev_IPPing_DSCP, 46), 0);
  EXPECT_EQ(request_args(), (Args{"localhost", "-c", "5", "-s", "1400"}));
}

// An interface name counts after "br0" has been set once. From then on a request adds "-n" with
// the current name and "-I" with the address read at the "br0" set.
TEST_F(IpPing, InterfaceArgumentsComeOnlyAfterBr0) {
  seed_ipv4(0x10004, "10.1.2.3");
  // Another name before any "br0" is kept but adds nothing.
  EXPECT_EQ(set_text(dev_IPPing_Interface, "eth1"), 0);
  EXPECT_EQ(get(dev_IPPing_Interface).text, "no set interface");
  EXPECT_EQ(request_args(), (Args{settings::kDefaultDiagnosticsHost, "-c", "3", "-s", "56"}));

  EXPECT_EQ(set_text(dev_IPPing_Interface, "br0", {1}), 0);
  EXPECT_EQ(get(dev_IPPing_Interface).text, "br0");
  seed_ipv4(0x10004, "10.9.9.9");
  // A later name keeps the address taken at the "br0" set; shell characters
  // reach ping inside their one argument.
  const char *tricky = "eth0;touch $HOME/x";
  EXPECT_EQ(set_text(dev_IPPing_Interface, tricky), 0);
  EXPECT_EQ(get(dev_IPPing_Interface).text, tricky);
  EXPECT_EQ(request_args(), (Args{settings::kDefaultDiagnosticsHost, "-c", "3", "-s", "56", "-n", tricky, "-I", "10.1.2.3"}));
}

// Instance i reads its address from item 0x10003 + i, so 1 is 0x10004 and 32 is 0x10023. The items
// just outside, for 0 and 33, are seeded as well, so a wrong limit would find an address there and
// not fail quietly.
TEST_F(IpPing, Br0TakesTheAddressOfItsLanRow) {
  seed_ipv4(0x10004, "10.0.0.1");
  seed_ipv4(0x10023, "10.0.0.32");
  seed_ipv4(0x10024, "10.0.0.33");
  seed_ipv4(0x10003, "10.0.0.0");
  const struct {
    int instance;
    int rc;
    const char *source;  // the address ping then gets
  } cases[] = {{1, 0, "10.0.0.1"}, {32, 0, "10.0.0.32"}, {0, -1, nullptr}, {33, -1, nullptr}, {-1, -1, nullptr}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.instance);
    // Cleared before both sets, so the empty journal expected for a refused instance also covers
    // the "eth1" set.
    clear_journal();
    // Replaces the name left by the row before. Without it a refused "br0" could not be told from
    // an older one.
    ASSERT_EQ(set_text(dev_IPPing_Interface, "eth1"), 0);
    EXPECT_EQ(set_text(dev_IPPing_Interface, "br0", {c.instance}), c.rc);
    if (c.source) {
      EXPECT_EQ(get(dev_IPPing_Interface).text, "br0");
      Args args = request_args();
      // Five basic arguments and four for the interface. Index 8 is the value after "-I".
      ASSERT_EQ(args.size(), 9u);
      EXPECT_EQ(args[8], c.source);
    } else {
      // Refused before anything changes: no store read, the interface stays.
      EXPECT_TRUE(journal().empty());
      EXPECT_NE(get(dev_IPPing_Interface).text, "br0");
    }
  }
}

// A text that starts with a dash would be read by ping as an option. The interface refuses it at
// once with -2, whereas the host takes it and the later request ends in an error state.
TEST_F(IpPing, OptionLikeTextsNeverReachPing) {
  EXPECT_EQ(set_text(dev_IPPing_Interface, "br0", {1}), 0);
  EXPECT_EQ(set_text(dev_IPPing_Interface, "-f"), -2);
  EXPECT_EQ(get(dev_IPPing_Interface).text, "br0");
  // A host is stored like any other, but a request counts it as a host that
  // does not resolve and starts nothing.
  EXPECT_EQ(set_text(dev_IPPing_Host, "-f"), 0);
  EXPECT_EQ(item_text(kHostItem), "-f");
  EXPECT_EQ(set_text(dev_IPPing_DiagnosticsState, "Requested"), 2);
  EXPECT_EQ(get(dev_IPPing_DiagnosticsState).text, "Error_CannotResolveHostName");
  // Ping would start in the background, so the test gives it time to appear before it checks that
  // there was no call.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(calls_of("ping").empty());

  EXPECT_EQ(set_text(dev_IPPing_Host, "localhost"), 0);
  auto args = request_args();
  ASSERT_EQ(args.size(), 9u);
  EXPECT_EQ(args[0], "localhost");
  // Index 6 is the value after "-n". The refused "-f" has left no trace.
  EXPECT_EQ(args[6], "br0");
}

// The request itself still answers 2, and the failure shows in the state. The old output is
// removed even though no ping starts, so results of an earlier run cannot be read as those of this
// one.
TEST_F(IpPing, HostThatDoesNotResolveStartsNothing) {
  write_file(kOutput, kFull);
  EXPECT_EQ(set_text(dev_IPPing_Host, "a..b"), 0);
  EXPECT_EQ(set_text(dev_IPPing_DiagnosticsState, "Requested"), 2);
  EXPECT_EQ(get(dev_IPPing_DiagnosticsState).text, "Error_CannotResolveHostName");
  EXPECT_FALSE(exists(kOutput));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(calls_of("ping").empty());
}

// The set makes one store write with code 4, and the get answers from the same item.
TEST_F(IpPing, HostLivesInTheStore) {
  EXPECT_EQ(set_text(dev_IPPing_Host, "ping.example"), 0);
  auto w = writes();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].csid, kHostItem);
  EXPECT_EQ(w[0].code, 4);
  EXPECT_EQ(w[0].len, 13);  // the text and its NUL
  EXPECT_EQ(item_text(kHostItem), "ping.example");
  EXPECT_EQ(get(dev_IPPing_Host).text, "ping.example");

  // A host longer than the field is cut to 255 characters.
  EXPECT_EQ(set_text(dev_IPPing_Host, std::string(300, 'h')), 0);
  EXPECT_EQ(item_text(kHostItem), std::string(255, 'h'));
  // An empty item answers the default host.
  seed_text(kHostItem, "");
  EXPECT_EQ(get(dev_IPPing_Host).text, settings::kDefaultDiagnosticsHost);
}

// The set answers 0 although nothing can be stored, and the next request uses the host held in
// memory. A get has no item to read and answers the default host.
TEST_F(IpPing, AStoreThatCannotBeOpenedKeepsTheHostInMemory) {
  // A copy, because the pointer from getenv may no longer be valid after setenv.
  std::string db = getenv("TIBRAX_DB");
  setenv("TIBRAX_DB", (path("/no/such/folder") + "/store.db").c_str(), 1);
  EXPECT_EQ(set_text(dev_IPPing_Host, "localhost"), 0);
  auto args = request_args();
  EXPECT_EQ(args.empty() ? "" : args[0], "localhost");
  EXPECT_EQ(get(dev_IPPing_Host).text, settings::kDefaultDiagnosticsHost);
  // Restored first, so that the check below looks into the real store.
  setenv("TIBRAX_DB", db.c_str(), 1);
  EXPECT_FALSE(has_item(kHostItem));
}

// Rows depend on the ones before them. The third repeats "full" to put 11 and 12 back after the
// zeros of "no reply", and the next row then keeps these two while its minimum becomes 7.
TEST_F(IpPing, ResultsAreParsedFromTheOutputOnEveryGet) {
  std::string before_summary = "PING 192.168.1.1 (192.168.1.1): 56 data bytes\n";
  // Each line has 52 characters, so 80 of them are 4160 bytes and push the summary beyond the part
  // of the file that is read.
  for (int i = 0; i < 80; ++i) before_summary += "64 bytes from 192.168.1.1: seq=1 ttl=64 time=0.5 ms\n";
  ASSERT_GT(before_summary.size(), 4095u);
  // Rows run in order: a missing piece keeps what the row before left. A full
  // output leaves the state as it was.
  const struct {
    const char *name;
    std::string out;
    bool present;
    // The state tells two kinds of zero apart. A summary line without a reply count gives
    // "Error_CannotResolveHostName"; with no summary in the part that is read, the state becomes
    // "None". The failures are 3 in both cases.
    Results want;
  } cases[] = {
      {"full", kFull, true, {2, 1, 10, 11, 12, "Error_Internal"}},
      {"no reply", kNoReply, true, {0, 3, 0, 0, 0, "Error_CannotResolveHostName"}},
      {"full again", kFull, true, {2, 1, 10, 11, 12, "Error_Internal"}},
      {"round-trip line without pieces keeps average and maximum",
       kFull.substr(0, kFull.find("round-trip")) + "round-trip min/avg/max = 7 ms\n", true,
       {2, 1, 7, 11, 12, "Error_Internal"}},
      {"the pieces begin at the first \" = \" of the output", "note: x = 5/6/7\n" + kFull, true,
       {2, 1, 10, 6, 7, "Error_Internal"}},
      {"cut in the round-trip line", kFull.substr(0, kFull.size() - 5), true, {2, 1, 10, 11, 12, "Error_Internal"}},
      {"cut before the maximum", kFull.substr(0, kFull.find("/12.999")), true, {2, 1, 10, 11, 12, "Error_Internal"}},
      {"cut before the replies count", kFull.substr(0, kFull.find("2 packets received")), true,
       {0, 3, 0, 0, 0, "Error_CannotResolveHostName"}},
      {"no summary yet", kFull.substr(0, 100), true, {0, 3, 0, 0, 0, "None"}},
      {"empty", "", true, {0, 3, 0, 0, 0, "None"}},
      {"summary past 4095 bytes", before_summary + kFull, true, {0, 3, 0, 0, 0, "None"}},
      {"missing", "", false, {0, 3, 0, 0, 0, "None"}},
  };
  for (const auto &c : cases) {
    // Set anew for each row, so a state that survives the reads can be told from one they changed.
    set_text(dev_IPPing_DiagnosticsState, "Error_Internal");
    if (c.present) write_file(kOutput, c.out);
    else std::remove(path(kOutput).c_str());
    EXPECT_EQ(results(), c.want) << c.name;
  }
  // A set of a result is refused.
  for (auto fn : {dev_IPPing_SuccessCount, dev_IPPing_FailureCount, dev_IPPing_AverageResponseTime,
                  dev_IPPing_MinimumResponseTime, dev_IPPing_MaximumResponseTime})
    EXPECT_EQ(set_int(fn, 1), -1);
}

// Failures are the current repetition setting less the replies in the file, not the "3 packets
// transmitted" printed there. With two replies, 3 gives 1 and 5 gives 3; without a file all 5
// count as failed.
TEST_F(IpPing, FailuresFollowTheCurrentRepetitionCount) {
  write_file(kOutput, kFull);
  EXPECT_EQ(get(dev_IPPing_FailureCount).value, 1);
  set_int(dev_IPPing_NumberOfRepetitions, 5);
  EXPECT_EQ(get(dev_IPPing_FailureCount).value, 3);
  std::remove(path(kOutput).c_str());
  EXPECT_EQ(get(dev_IPPing_FailureCount).value, 5);
}

// The whole path in one test: the request starts the fake, its output goes to the file and the
// result handlers parse it.
TEST_F(IpPing, ARequestedTestIsReadBackFromTheFakesOutput) {
  def_level = 4;
  fake_script("ping", "cat <<'EOF'\n" + kFull + "EOF\n");
  EXPECT_EQ(set_text(dev_IPPing_DiagnosticsState, "Requested"), 2);
  // The round-trip line is the last one the fake writes, so its appearance means that the output
  // is nearly complete. The short sleep after the loop allows for the rest of the line.
  for (int i = 0; i < 200 && read_file(kOutput).find("round-trip") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(results(), (Results{2, 1, 10, 11, 12, "Complete"}));
  EXPECT_NE(log().find("murvo debug ping min,avg,max 10 11 12"), std::string::npos) << log();
  EXPECT_NE(log().find("murvo debug ping FailureCount,total,SuccessCount 1 3 2"), std::string::npos) << log();
}

}  // namespace
