/*
 * Drives the traceroute diagnostics handlers against a test device and checks the store traffic,
 * the command run and the value answered. Host writes an item; reading ResponseTime takes that
 * item, runs traceroute on it, leaves the average in a result file and answers ten times that
 * number. The fixture's response_time seeds the host and empties the call list and the journal
 * first, so what a test looks at afterwards belongs to the last read alone.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"
#include "tr069/tr069.h"
#include "tr069/exports.h"

namespace {

using Args = std::vector<std::string>;

constexpr std::uint32_t kHostItem = 0x15008c;
constexpr const char *kResult = "/tmp/traceroute.txt";

std::string summary(const std::string &times) {
  return "traceroute to 192.0.2.1 (192.0.2.1), 30 hops max, 38 byte packets\n"
         " 1  192.0.2.1  1.942 ms\n"
         "round-trip min/avg/max = " + times + " ms\n";
}

class TraceRoute181 : public support::Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  // The response time with a host in the store, and what traceroute got.
  std::uint32_t response_time(const std::string &host = "192.0.2.1") {
    // Seeding comes before both clears, so neither the seeding nor an earlier call shows in what
    // the caller inspects.
    seed_text(kHostItem, host);
    clear_calls();
    clear_journal();
    auto a = get(dev181_IP_Diag_TraceRoute_ResponseTime);
    EXPECT_EQ(a.rc, 0);
    EXPECT_FALSE(a.untouched);
    return static_cast<std::uint32_t>(a.value);
  }
  std::vector<Args> traced() const {
    std::vector<Args> out;
    for (const auto &c : calls_of("traceroute")) out.push_back(c.args);
    return out;
  }
};

TEST_F(TraceRoute181, HostKeepsItsBlockOnAConnectionOfItsOwn) {
  EXPECT_EQ(set_text(dev181_IP_Diag_TraceRoute_Host, "example.net"), 0);
  // The set opens a connection, writes through the handle that open returned and closes it again.
  // A short host still fills the whole 256-byte block.
  auto j = journal();
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[0].op, "open");
  EXPECT_EQ(j[1].op, "write");
  EXPECT_EQ(j[1].csid, kHostItem);
  EXPECT_EQ(j[1].len, 256);
  EXPECT_EQ(j[1].code, 0);
  EXPECT_EQ(j[1].handle, j[0].handle);
  EXPECT_EQ(j[2].op, "close");
  EXPECT_EQ(item_bytes(kHostItem).size(), 256u);

  clear_journal();
  EXPECT_EQ(get(dev181_IP_Diag_TraceRoute_Host).text, "example.net");
  j = journal();
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[1].op, "read");
  EXPECT_EQ(j[1].len, 256);
  EXPECT_EQ(j[1].code, 4);
  EXPECT_EQ(j[2].op, "close");

  // The block keeps room for a terminator, so 300 characters shrink to 255 and the set still
  // returns 0.
  std::string long_host(300, 'h');
  EXPECT_EQ(set_text(dev181_IP_Diag_TraceRoute_Host, long_host), 0);
  EXPECT_EQ(get(dev181_IP_Diag_TraceRoute_Host).text, long_host.substr(0, 255));
  EXPECT_TRUE(calls().empty());
}

TEST_F(TraceRoute181, ResponseTimeIsTheAverageRoundTripTimesTen) {
  // The product is cut, not rounded: 12.345 gives 123.45 and answers 123, 0.05 gives 0.5 and
  // answers 0. Negative numbers and words answer 0, and 1e30 stops at the largest 32-bit value.
  // With two summary lines both averages reach the file, but the first one, 2.5, decides the
  // answer 25.
  const struct {
    const char *name;
    std::string output;
    std::uint32_t answer;
    std::string kept;  // the result file afterwards
  } cases[] = {
      {"average", summary("1.0/12.345/20.0"), 123, "12.345\n"},
      {"below a tenth", summary("0.01/0.05/0.09"), 0, "0.05\n"},
      {"no round-trip line", "traceroute to 192.0.2.1\n 1  * \n", 0, ""},
      {"no average", summary("1.0"), 0, "\n"},
      {"not a number", summary("1/abc/3"), 0, "abc\n"},
      {"negative", summary("1/-3.5/3"), 0, "-3.5\n"},
      {"too large", summary("1/1e30/3"), 4294967295u, "1e30\n"},
      {"first line counts", summary("1/2.5/3") + "round-trip min/avg/max = 1/7/9 ms\n", 25, "2.5\n7\n"},
      {"blanks and tabs", "\t round-trip\tmin/avg/max  = 1/4.25/5 ms\n", 42, "4.25\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fake_output("traceroute", c.output);
    EXPECT_EQ(response_time(), c.answer);
    EXPECT_EQ(read_file(kResult), c.kept);
    EXPECT_EQ(traced(), (std::vector<Args>{{"-n", "-w", "2", "-q", "1", "192.0.2.1"}}));
  }
  // The host is read through a connection of the call's own.
  auto j = journal();
  // response_time cleared the journal on each pass, so these three entries come from the last
  // case.
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[1].op, "read");
  EXPECT_EQ(j[1].csid, kHostItem);
  EXPECT_EQ(j[1].len, 100);
  EXPECT_EQ(j[1].code, 4);
  EXPECT_EQ(j[2].op, "close");
}

TEST_F(TraceRoute181, AResultOfAnEarlierTraceIsNeverAnswered) {
  write_file(kResult, "99\n");
  fake_output("traceroute", "traceroute to 192.0.2.1\n");
  EXPECT_EQ(response_time(), 0u);
  EXPECT_EQ(read_file(kResult), "");
  // A tool that leaves no output at all.
  write_file(kResult, "99\n");
  fake_output("traceroute", "", 1);
  EXPECT_EQ(response_time(), 0u);
  EXPECT_EQ(read_file(kResult), "");
}

TEST_F(TraceRoute181, HostReachesTracerouteAsOneArgument) {
  fake_output("traceroute", summary("1/3/5"));
  // The 100-byte read leaves room for 99 characters and a terminator, which is why the rest of the
  // 150 is missing from the argument.
  std::string long_host(150, 'a');
  EXPECT_EQ(response_time(long_host), 30u);
  EXPECT_EQ(traced(), (std::vector<Args>{{"-n", "-w", "2", "-q", "1", long_host.substr(0, 99)}}));

  // Blanks, semicolon and pipe have to arrive inside one argument; a shell splitting the text
  // would change the argument list.
  const char *tricky = "x; touch pwned | rm -rf /";
  EXPECT_EQ(response_time(tricky), 30u);
  EXPECT_EQ(traced(), (std::vector<Args>{{"-n", "-w", "2", "-q", "1", tricky}}));
  EXPECT_FALSE(exists("/pwned"));
}

// Traceroute would take a host with a leading dash as an option, so the answer is 0 and nothing
// runs. The result file is gone afterwards, unlike after a trace without a result, which leaves it
// empty.
TEST_F(TraceRoute181, OptionLikeHostRunsNothing) {
  fake_output("traceroute", summary("1/3/5"));
  for (const char *host : {"-", "-f /etc/passwd", "--help"}) {
    SCOPED_TRACE(host);
    write_file(kResult, "42\n");
    EXPECT_EQ(response_time(host), 0u);
    EXPECT_TRUE(traced().empty());
    EXPECT_FALSE(exists(kResult));
  }
}

TEST_F(TraceRoute181, FixedValuesStayFixedAndStartNothing) {
  const struct {
    const char *name;
    tr_param_fn fn;
    const char *text;  // nullptr: compare the number
    int number;
  } cases[] = {
      {"DiagState", dev181_IP_Diag_TraceRoute_DiagState, "Requested", 0},
      {"Interf", dev181_IP_Diag_TraceRoute_Interf, "1111111111", 0},
      {"Timeout", dev181_IP_Diag_TraceRoute_Timeout, nullptr, 5000},
      {"DataBlockSize", dev181_IP_Diag_TraceRoute_DataBlockSize, nullptr, 38},
      {"DSCP", dev181_IP_Diag_TraceRoute_DSCP, nullptr, 0},
      {"MaxHopCount", dev181_IP_Diag_TraceRoute_MaxHopCount, nullptr, 30},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text ? set_text(c.fn, "None") : set_int(c.fn, 7), 0);
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    if (c.text) EXPECT_EQ(a.text, c.text);
    else EXPECT_EQ(a.value, c.number);
  }
  // ResponseTime and PacRec refuse a set with -1, while Num accepts one and drops it. A get of Num
  // or PacRec leaves the caller's buffer as it was.
  EXPECT_EQ(set_int(dev181_IP_Diag_TraceRoute_ResponseTime, 5), -1);
  EXPECT_EQ(set_int(dev181_IP_Diag_TraceRoute_Num, 3), 0);
  EXPECT_TRUE(get(dev181_IP_Diag_TraceRoute_Num).untouched);
  EXPECT_EQ(set_int(dev181_IP_Diag_UDPEchoConf_PacRec, 3), -1);
  EXPECT_TRUE(get(dev181_IP_Diag_UDPEchoConf_PacRec).untouched);
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(calls().empty());
}

}  // namespace
