/*
 * Runs CLI_write, CLI_read and readtxt against fake command-line tools and compares the recorded
 * argument lists, the answers and the files left behind. A write turns its section into a program
 * name and its number, key and values into separate arguments. A read does the same with one
 * query, catches the tool's output in a scratch file, copies it into the caller's buffer and
 * removes the file. Both answer 0 even when the program does not exist, so the tests judge a read
 * by its text. Recorded calls pile up until clear_calls().
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "core/cli_bridge.h"
#include "device.h"

namespace {

using support::Device;
using support::ToolCall;
using Args = std::vector<std::string>;

class CliBridge : public Device {};

TEST_F(CliBridge, WriteRunsTheSectionWithOneArgumentPerValue) {
  // Quotes, spaces and shell operators must reach the tool as one unchanged argument.
  const char *tricky = "a b \"q\" 'x' $(touch /tmp/pwned); `id` | & > *";
  const struct {
    const char *value;
    Args args;
  } cases[] = {
      {"21", {"3", "ftp_svr_port", "21"}},
      {tricky, {"3", "ftp_svr_port", tricky}},
      {"", {"3", "ftp_svr_port"}},
  };
  for (const auto &c : cases) {
    clear_calls();
    EXPECT_EQ(CLI_write("ftp", 3, "ftp_svr_port", c.value, nullptr), 0);
    EXPECT_EQ(calls(), (std::vector<ToolCall>{{"ftp", c.args}})) << c.value;
  }
  // A shell parsing the value would have run the touch and left this file.
  EXPECT_FALSE(std::ifstream("/tmp/pwned").good());
}

TEST_F(CliBridge, WriteWithTwoValues) {
  EXPECT_EQ(CLI_write("sms", 1, "sms_send", "+123 456", "hello there; rm -rf /", nullptr), 0);
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"sms", {"1", "sms_send", "+123 456", "hello there; rm -rf /"}}}));
  clear_calls();
  // The null pointer ends the values, not an empty string: "" is left out and "text" after it is
  // still passed.
  EXPECT_EQ(CLI_write("sms", 2, "sms_send", "+1", "", "text", nullptr), 0);
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"sms", {"2", "sms_send", "+1", "text"}}}));
}

TEST_F(CliBridge, WriteOfAMissingProgramStillAnswersZero) {
  EXPECT_EQ(CLI_write("no-such-section", 1, "k", "v", nullptr), 0);
}

TEST_F(CliBridge, ReadCatchesTheAnswerAndRemovesTheScratchFile) {
  const struct {
    std::string out;
    int size;
    std::string expect;
  } cases[] = {
      {"255\n", 30, "255\n"},
      {std::string(40, 'z'), 30, std::string(29, 'z')},
      {"  spaced  ", 50, "  spaced  "},
      {"", 50, ""},
  };
  for (const auto &c : cases) {
    fake_output("eth", c.out);
    clear_calls();
    char answer[256] = {};
    // The size counts the terminator, so 40 characters read with size 30 come back as 29. Line
    // ends and surrounding spaces are kept.
    EXPECT_EQ(CLI_read("eth", 1, "adsl_vpi_num", "?", "/etc/Tessarine/tr069tmp", answer, c.size), 0);
    EXPECT_EQ(std::string(answer), c.expect);
    EXPECT_EQ(answer[c.size - 1], '\0');
    EXPECT_FALSE(exists("/etc/Tessarine/tr069tmp"));
    EXPECT_EQ(calls(), (std::vector<ToolCall>{{"eth", {"1", "adsl_vpi_num", "?"}}}));
  }
}

TEST_F(CliBridge, ReadWithSigchldIgnoredAnswersTheSame) {
  // The system reaps the tool itself: the answer is read and removed all
  // the same, whatever the tool's status.
  for (int status : {0, 1}) {
    fake_output("eth", "myhost\n", status);
    for (bool ignore : {false, true}) {
      SCOPED_TRACE(std::to_string(status) + (ignore ? " ignored" : " default"));
      clear_calls();
      char answer[50] = {};
      {
        // While SIGCHLD is ignored, waiting for a child yields no exit status, so the answer
        // cannot depend on one. The optional installs the guard only for that case, and the inner
        // scope ends it before the checks.
        std::optional<support::SignalIgnored> ignored;
        if (ignore) ignored.emplace(SIGCHLD);
        EXPECT_EQ(CLI_read("eth", 1, "adsl_host_name", "?", "/etc/Tessarine/tr069tmp", answer, sizeof answer), 0);
      }
      EXPECT_STREQ(answer, "myhost\n");
      EXPECT_FALSE(exists("/etc/Tessarine/tr069tmp"));
      EXPECT_EQ(calls(), (std::vector<ToolCall>{{"eth", {"1", "adsl_host_name", "?"}}}));
    }
  }
}

TEST_F(CliBridge, ReadOfAMissingProgramGivesAnEmptyAnswer) {
  char answer[30] = {};
  EXPECT_EQ(CLI_read("no-such-section", 1, "k", "?", "/etc/Tessarine/provider", answer, sizeof answer), 0);
  EXPECT_STREQ(answer, "");
  EXPECT_FALSE(exists("/etc/Tessarine/provider"));
}

TEST_F(CliBridge, ReadWithAnEmptyQueryPassesNoQueryArgument) {
  fake_output("eth", "7\n");
  char answer[30] = {};
  EXPECT_EQ(CLI_read("eth", 2, "adsl_vci_num", "", "/etc/Tessarine/tr069tmp", answer, sizeof answer), 0);
  EXPECT_STREQ(answer, "7\n");
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"eth", {"2", "adsl_vci_num"}}}));
}

TEST_F(CliBridge, ReadWithAnUnwritableScratchAnswersTheEmptyText) {
  char answer[30];
  // The filler shows how much of the buffer is touched: a scratch that cannot be created ends the
  // text at index 0 and leaves the rest alone.
  std::memset(answer, 'k', sizeof answer);
  EXPECT_EQ(CLI_read("eth", 1, "k", "?", "/no/such/dir/scratch", answer, sizeof answer), 0);
  EXPECT_EQ(answer[0], '\0');
  EXPECT_EQ(answer[29], 'k') << "only the terminator is written";
}

TEST_F(CliBridge, ReadNeverAnswersAnOlderScratchFile) {
  // A scratch left behind that the tool's output cannot replace in place
  // (here a link to a file nobody may write): the run must not answer it.
  const char *readonly = "/sys/kernel/uevent_seqnum";
  if (access(readonly, R_OK) != 0) GTEST_SKIP() << "no " << readonly;
  // Output sent through this link could not replace what it points to, and reading it back would
  // give the kernel's number. The answer "fresh" therefore needs the link gone before the tool
  // writes.
  ASSERT_EQ(symlink(readonly, path("/etc/Tessarine/provider").c_str()), 0);
  fake_output("mobileapp", "fresh\n");
  char answer[50] = {};
  EXPECT_EQ(CLI_read("mobileapp", 1, "provider", "?", "/etc/Tessarine/provider", answer, sizeof answer), 0);
  EXPECT_STREQ(answer, "fresh\n");
  EXPECT_FALSE(exists("/etc/Tessarine/provider"));
}

TEST_F(CliBridge, Readtxt) {
  write_file("/etc/Tessarine/sensor.db", "0123456789");
  char buf[16];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(readtxt("/etc/Tessarine/sensor.db", buf, 4), 0);
  // readtxt copies at most the given number of bytes and adds no terminator, so the comparison
  // takes an explicit length: four digits, then untouched filler. With no file to read it also
  // answers 0 and leaves the buffer as it was.
  EXPECT_EQ(std::string(buf, 6), "0123##");
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(readtxt("/etc/Tessarine/missing", buf, 4), 0);
  EXPECT_EQ(buf[0], '#');
}

}  // namespace
