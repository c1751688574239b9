#include <unistd.h>

#include <string>
#include <vector>

#include "tr069/exports.h"
#include "wan_fixture.h"

namespace {

using namespace wan_test;
using support::ToolCall;
using Adsl = WanDevice;

// The getters must leave no file at this path once they have returned.
constexpr const char *kScratch = "/etc/Tessarine/tr069tmp";

struct Handler {
  const char *name;
  tr_param_fn fn;
  const char *key;
  // Size in bytes including the terminator, so the longest text that passes is field - 1
  // characters.
  std::size_t field;
  bool free_text;  // any text is handed on unchanged
};
// Some keys appear twice, such as dnsserver and secdns: different handlers hand their text to the
// same tool setting.
const Handler kHandlers[] = {
    {"ADSLIPMode", devorvo_WANIP_ADSLIPMode, "adsl_ip_mode", 30, false},
    {"DataEncrypt", devorvo_WANIP_DataEncrypt, "adsl_data_encrypt", 30, false},
    {"VpiNum", devorvo_WANIP_VpiNum, "adsl_vpi_num", 30, false},
    {"VciNum", devorvo_WANIP_VciNum, "adsl_vci_num", 30, false},
    {"adslScheduleType", devorvo_WANIP_adslScheduleType, "adsl_schedule_type", 30, false},
    {"adslStaticIP", devorvo_WANIP_adslStaticIP, "ipaddr", 50, true},
    {"adslMask", devorvo_WANIP_adslMask, "mask", 50, true},
    {"adslGateWay", devorvo_WANIP_adslGateWay, "gateway", 50, true},
    {"adslDNSServer", devorvo_WANIP_adslDNSServer, "dnsserver", 50, true},
    {"adslSecDNS", devorvo_WANIP_adslSecDNS, "secdns", 50, true},
    {"adslHostName", devorvo_WANIP_adslHostName, "hostname", 256, true},
    {"adslISPregMAC", devorvo_WANIP_adslISPregMAC, "isp_reg_mac", 50, true},
    {"adslPPPOAUser", devorvo_WANIP_adslPPPOAUser, "username", 256, true},
    {"adslPPPOAPassword", devorvo_WANIP_adslPPPOAPassword, "password", 256, true},
    {"adslPPPOADNSServer", devorvo_WANIP_adslPPPOADNSServer, "dnsserver", 50, true},
    {"adslPPPOAPPPOASECDNS", devorvo_WANIP_adslPPPOAPPPOASECDNS, "secdns", 50, true},
    {"adslPPPOAServiceName", devorvo_WANIP_adslPPPOAServiceName, "service_name", 256, true},
    {"adslPPPOAAssignedIP", devorvo_WANIP_adslPPPOAAssignedIP, "assigned_ip", 50, true},
};

}  // namespace

namespace support {
// It has to sit in the namespace of ToolCall, because googletest finds PrintTo by
// argument-dependent lookup. The brackets make empty arguments and stray blanks visible in a
// failure message.
void PrintTo(const ToolCall &c, std::ostream *o) {
  *o << c.tool;
  for (const auto &a : c.args) *o << " [" << a << "]";
}
}  // namespace support

namespace {

std::vector<ToolCall> handed(int n, const char *key, const std::string &value) {
  // Order matters in the comparison: the value is handed over first and the apply follows, both
  // with the same WAN number.
  return {{"eth", {std::to_string(n), key, value}}, {"apply", {"wan_internet", std::to_string(n)}}};
}

// Every setter hands its text to the tool as one argument, with the WAN
// number as the index, then applies that WAN.
TEST_F(Adsl, SettersHandTheTextToTheToolAndApply) {
  // Quotes, substitutions, a pipe and redirections would all change the argument if a shell parsed
  // it, and the touch would leave a file behind.
  const std::string tricky = "a \"q\" 'x';$(touch /tmp/adsl_pwn) `id`|&>*";
  for (const auto &h : kHandlers) {
    SCOPED_TRACE(h.name);
    for (int n : {1, 7}) {
      clear_calls();
      clear_journal();
      // The text 1 passes every checked handler: it is a valid mode, encryption and schedule
      // value, and within both the VPI and VCI ranges.
      const std::string value = h.free_text ? tricky : "1";
      EXPECT_EQ(set_text(h.fn, value, {n}), 0);
      EXPECT_EQ(calls(), handed(n, h.key, value));
      EXPECT_TRUE(written().empty());
    }
    // The long text has no digits, so the checked handlers would not pass it on and the cut could
    // not be seen.
    if (!h.free_text) continue;
    // Cut to the handler's field.
    clear_calls();
    // 300 characters exceed even the largest field, so 49 arrive for a 50-byte field and 255 for a
    // 256-byte one.
    ASSERT_EQ(set_text(h.fn, std::string(300, 'v'), {2}), 0);
    EXPECT_EQ(calls(), handed(2, h.key, std::string(h.field - 1, 'v')));
  }
  EXPECT_NE(access("/tmp/adsl_pwn", F_OK), 0);
  EXPECT_FALSE(exists("/tmp/adsl_pwn"));
}

// A refused text still returns 0, so the only sign of refusal is that no tool call was recorded.
// Mode, encryption and schedule texts must match exactly, which is why 01 and a blank beside the 1
// fail. VPI and VCI need a leading number.
TEST_F(Adsl, CheckedTextsRunNothingWhenRefused) {
  struct Case {
    tr_param_fn fn;
    const char *text;
    bool taken;
  } cases[] = {
      {devorvo_WANIP_ADSLIPMode, "0", true},        {devorvo_WANIP_ADSLIPMode, "1", true},
      {devorvo_WANIP_ADSLIPMode, "2", false},       {devorvo_WANIP_ADSLIPMode, " 1", false},
      {devorvo_WANIP_ADSLIPMode, "1 ", false},      {devorvo_WANIP_ADSLIPMode, "01", false},
      {devorvo_WANIP_ADSLIPMode, "", false},        {devorvo_WANIP_DataEncrypt, "0", true},
      {devorvo_WANIP_DataEncrypt, "yes", false},    {devorvo_WANIP_adslScheduleType, "0", true},
      {devorvo_WANIP_adslScheduleType, "3", true},  {devorvo_WANIP_adslScheduleType, "4", false},
      {devorvo_WANIP_adslScheduleType, "-1", false}, {devorvo_WANIP_VpiNum, "abc", false},
      {devorvo_WANIP_VpiNum, "", false},            {devorvo_WANIP_VpiNum, "  ", false},
      {devorvo_WANIP_VciNum, "-", false},           {devorvo_WANIP_VciNum, "x35", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_calls();
    EXPECT_EQ(set_text(c.fn, c.text, {3}), 0);
    // A taken text makes two calls, the hand-over and the apply.
    EXPECT_EQ(calls().size(), c.taken ? 2u : 0u);
  }
}

// VPI is held to 0 to 255 and VCI to 1 to 65535. A number outside is replaced by the nearest
// limit, so 256abc becomes 255, while a number inside leaves the whole text alone, including a
// sign or trailing characters. The twelve-digit cases guard against wrapping: 999999999999 cut to
// 32 bits is -727379969, which would give 0 instead of 255.
TEST_F(Adsl, VpiAndVciClamps) {
  struct Case {
    tr_param_fn fn;
    const char *key;
    const char *text;
    const char *handed;
  } cases[] = {
      {devorvo_WANIP_VpiNum, "adsl_vpi_num", "300", "255"},
      {devorvo_WANIP_VpiNum, "adsl_vpi_num", "-5", "0"},
      {devorvo_WANIP_VpiNum, "adsl_vpi_num", "8", "8"},
      {devorvo_WANIP_VpiNum, "adsl_vpi_num", "0", "0"},
      {devorvo_WANIP_VpiNum, "adsl_vpi_num", "255", "255"},
      {devorvo_WANIP_VpiNum, "adsl_vpi_num", " 12/x", " 12/x"},  // in range: the text as it was
      {devorvo_WANIP_VpiNum, "adsl_vpi_num", "256abc", "255"},
      {devorvo_WANIP_VpiNum, "adsl_vpi_num", "999999999999", "255"},
      {devorvo_WANIP_VpiNum, "adsl_vpi_num", "-999999999999", "0"},
      {devorvo_WANIP_VciNum, "adsl_vci_num", "0", "1"},
      {devorvo_WANIP_VciNum, "adsl_vci_num", "70000", "65535"},
      {devorvo_WANIP_VciNum, "adsl_vci_num", "+35", "+35"},
      {devorvo_WANIP_VciNum, "adsl_vci_num", "65535", "65535"},
      {devorvo_WANIP_VciNum, "adsl_vci_num", "123456789012", "65535"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_calls();
    EXPECT_EQ(set_text(c.fn, c.text, {2}), 0);
    EXPECT_EQ(calls(), handed(2, c.key, c.handed));
  }
}

// The tool's answer is kept as it came, line feed included, cut at the
// field less one byte; the scratch file goes afterwards.
TEST_F(Adsl, GettersQueryTheTool) {
  for (const auto &h : kHandlers) {
    // These three do not ask the tool; the next test covers them.
    if (h.fn == devorvo_WANIP_ADSLIPMode || h.fn == devorvo_WANIP_DataEncrypt ||
        h.fn == devorvo_WANIP_adslPPPOAPassword)
      continue;
    SCOPED_TRACE(h.name);
    fake_output("eth", " 8/35 \n");
    clear_calls();
    auto a = get(h.fn, {4});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, " 8/35 \n");
    // A query puts a question mark in place of the value and is not followed by an apply.
    EXPECT_EQ(calls(), (std::vector<ToolCall>{{"eth", {"4", h.key, "?"}}}));
    EXPECT_FALSE(exists(kScratch));
    fake_output("eth", std::string(300, 'z'));
    EXPECT_EQ(get(h.fn, {4}).text, std::string(h.field - 1, 'z'));
    // An empty answer must give an empty text and not the 300 characters of the previous query.
    fake_output("eth", "");
    EXPECT_EQ(get(h.fn, {4}).text, "");
  }
  EXPECT_TRUE(journal().empty());
}

TEST_F(Adsl, StoreGettersAndPassword) {
  seed_int(0x10125, 64, 0);
  seed_int(0x410104, 1, 0);
  clear_journal();
  for (int n : {1, 5}) {
    EXPECT_EQ(get(devorvo_WANIP_ADSLIPMode, {n}).text, "64");
    // The WAN number does not shift the item: WAN 1 and WAN 5 read the same two items. The stored
    // 64 also shows that the getter prints the number without the 0 or 1 check of the setter.
    EXPECT_EQ(get(devorvo_WANIP_DataEncrypt, {n}).text, "1");
  }
  EXPECT_EQ(reads(), (std::vector<Read>{{0x10125, 1}, {0x410104, 1}, {0x10125, 1}, {0x410104, 1}}));
  fresh();
  EXPECT_EQ(get(devorvo_WANIP_ADSLIPMode, {1}).text, "0");
  seed_int(0x10125, -1, 0);
  // A stored -1 is printed as a number, so it stays distinct from the 0 given when nothing is
  // stored.
  EXPECT_EQ(get(devorvo_WANIP_ADSLIPMode, {1}).text, "-1");
  // The tool has an answer ready, so the empty text and the absence of calls show that the getter
  // never asks for it.
  fake_output("eth", "hunter2\n");
  auto a = get(devorvo_WANIP_adslPPPOAPassword, {1});
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
  EXPECT_TRUE(calls().empty());
}

}  // namespace
