/*
 * Checks the voice parameter handlers by the exact store calls they make, not just by the values
 * they return. A typical case clears the journal, drives one handler through set_int, set_text or
 * get, and compares log() with the expected lines, usually wrapped by framed in one open and one
 * close. In these tests a result of -2 goes with a value the handler does not accept, and -1 with
 * an entry out of range or a parameter that cannot be set. Stored items last through a test, so
 * later steps often depend on what earlier ones wrote.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "device.h"
#include "services/voice/voice.h"
#include "tests/services/profiles/store_log.h"
#include "tr069/exports.h"

namespace {

using store_log::Lines;
using store_log::read;
using store_log::write_int;
using store_log::write_text;
using support::Device;

constexpr std::uint32_t kApply = 0x802f0002;
constexpr int kValue = 1, kRaw = 0, kText = 4;
// Both lines store 1 in the apply item and differ only in the type code. Handlers that write
// kAltered take the number from altered, which is 1 unless a test changes it; those that write
// kFixedOne store a constant 1.
const std::string kAltered = write_int(kApply, 1, kValue);
const std::string kFixedOne = write_int(kApply, 1, kRaw);

// Takes its lines by value, so the caller's expected list stays unchanged. An empty list gives
// just the open and the close.
Lines framed(Lines inner) {
  inner.insert(inner.begin(), "open");
  inner.push_back("close");
  return inner;
}

class Voice : public Device {
 protected:
  // The base fixture has to be set up first, because the script is registered on that device. From
  // then on a run of reset_voip.sh appears in the journal as a "tool" line among the store calls,
  // which lets the reset test check its place in the order.
  void SetUp() override {
    Device::SetUp();
    store_log::note_in_journal(*this, "reset_voip.sh");
  }
  Lines log() const { return store_log::lines(*this); }
  // The wrtibrax command lines run, in order.
  std::vector<std::string> tool_lines() const {
    // Arguments are joined into one flat list, so an expected entry such as "0x002a0010 1" also
    // states that item and value travel as a single argument. Calls pile up until clear_calls, so
    // a test with several runs has to clear them in between.
    std::vector<std::string> out;
    for (const auto &c : calls_of("wrtibrax"))
      for (const auto &a : c.args) out.push_back(a);
    return out;
  }
};

// One setting: a set of an accepted value writes the item (and its copy)
// then the apply flag; a get reads the item back.
TEST_F(Voice, SettingsWriteTheirItemThenTheApplyFlag) {
  // Some rows sit on the edge of the accepted range: 1024 for the RTP minimum, 1000 for the flash
  // maximum and 9 for the hotline wait, while 1023, 1001 and 10 are refused in the next test.
  // Others show values stored as given, such as -3 for the subscription expiry and 9 for the
  // message waiting switch.
  struct Case {
    const char *name;
    tr_param_fn fn;
    const char *text;  // nullptr: the integer num
    int num;
    // The order counts: the item, then its copy if it has one, and the apply flag last. The type
    // code is compared too, so the registrar port and the user agent port differ here although
    // both write item 0x210011.
    Lines writes;
    std::uint32_t item;
    // The length and type code the get passes to the store. The code need not match the one used
    // for writing: the proxy port is written with kRaw and read with kValue.
    int len, read_code;
    const char *answer;  // nullptr: num
  } cases[] = {
      {"STUN switch", dev_VoiceProfile_STUNEnable, nullptr, 1, {write_int(0x240001, 1, kValue), kAltered}, 0x240001, 4,
       kValue, nullptr},
      {"STUN server", dev_VoiceProfile_STUNServer, "stun.example.net", 0,
       {write_text(0x240002, "stun.example.net"), kAltered}, 0x240002, 50, kText, "stun.example.net"},
      {"proxy", dev_SIP_ProxyServer, "proxy.example.net", 0, {write_text(0x230040, "proxy.example.net"), kAltered},
       0x230040, 50, kText, "proxy.example.net"},
      {"proxy port", dev_SIP_ProxyServerPort, nullptr, 65535, {write_int(0x230050, 65535, kRaw), kFixedOne}, 0x230050, 4,
       kValue, nullptr},
      {"registrar", dev_SIP_RegistrarServer, "reg.example.net", 0, {write_text(0x230020, "reg.example.net"), kAltered},
       0x230020, 50, kText, "reg.example.net"},
      {"registrar port", dev_SIP_RegistrarServerPort, nullptr, 5062, {write_int(0x210011, 5062, kRaw), kFixedOne},
       0x210011, 4, kValue, nullptr},
      {"domain and its copy", dev_SIP_UserAgentDomain, "example.net", 0,
       {write_text(0x230010, "example.net"), write_text(0x220061, "example.net"), kAltered}, 0x230010, 50, kText,
       "example.net"},
      {"user agent port", dev_SIP_UserAgentPort, nullptr, 5070, {write_int(0x210011, 5070, kValue), kAltered}, 0x210011,
       4, kValue, nullptr},
      {"outbound proxy", dev_SIP_OutboundProxy, "out.example.net", 0, {write_text(0x230070, "out.example.net"), kAltered},
       0x230070, 50, kText, "out.example.net"},
      {"outbound proxy port", dev_SIP_OutboundProxyPort, nullptr, 1, {write_int(0x230080, 1, kRaw), kFixedOne},
       0x230080, 4, kValue, nullptr},
      {"register expiry", dev_SIP_RegisterExpires, nullptr, 3600, {write_int(0x210008, 3600, kValue), kAltered},
       0x210008, 4, kValue, nullptr},
      {"notifier", dev_EventSubscribe_Notifier, "notify.example.net", 0,
       {write_text(0x2200c1, "notify.example.net"), kAltered}, 0x2200c1, 50, kText, "notify.example.net"},
      {"subscription expiry", dev_EventSubscribe_ExpireTime, nullptr, -3, {write_int(0x2200c0, -3, kValue), kAltered},
       0x2200c0, 4, kValue, nullptr},
      {"RTP min", dev_RTP_LocalPortMin, nullptr, 1024, {write_int(0x210003, 1024, kValue), kAltered}, 0x210003, 4,
       kValue, nullptr},
      {"RTP max", dev_RTP_LocalPortMax, nullptr, 65535, {write_int(0x210006, 65535, kValue), kAltered}, 0x210006, 4,
       kValue, nullptr},
      {"auth user and its copy", dev_SIP_AuthUserName, "alice", 0,
       {write_text(0x220040, "alice"), write_text(0x220020, "alice"), kAltered}, 0x220040, 128, kValue, "alice"},
      {"caller ID name", dev_CallingFeatures_CallerIDName, "Alice", 0, {write_text(0x220030, "Alice"), kAltered},
       0x220030, 128, kText, "Alice"},
      {"forward number", dev_CallingFeatures_CallForwardOnNoAnswerNumber, "5551234", 0,
       {write_text(0x270030, "5551234"), kAltered}, 0x270030, 32, kText, "5551234"},
      {"message waiting", dev_CallingFeatures_MWIEnable, nullptr, 9, {write_int(0x220070, 9, kValue), kAltered}, 0x220070,
       4, kValue, nullptr},
      {"do not disturb", dev_CallingFeatures_DoNotDisturbEnable, nullptr, 1, {write_int(0x2700a0, 1, kValue), kAltered},
       0x2700a0, 4, kValue, nullptr},
      {"flash max", dev_X_0E5D72_VoIP_FlashTimeMax, nullptr, 1000, {write_int(0x280120, 1000, kValue), kAltered},
       0x280120, 4, kValue, nullptr},
      {"flash min", dev_X_0E5D72_VoIP_FlashTimeMin, nullptr, 300, {write_int(0x280130, 300, kValue), kAltered}, 0x280130,
       4, kValue, nullptr},
      {"hotline", dev_X_0E5D72_VoIP_HotlineEnable, nullptr, 1, {write_int(0x2700cf, 1, kValue), kAltered}, 0x2700cf, 4,
       kValue, nullptr},
      {"hotline number", dev_X_0E5D72_VoIP_HotlineNum, "112", 0, {write_text(0x2700d0, "112"), kAltered}, 0x2700d0, 50,
       kText, "112"},
      {"hotline wait", dev_X_0E5D72_VoIP_HotlineWaitingTime, nullptr, 9, {write_int(0x2700e1, 9, kValue), kAltered},
       0x2700e1, 4, kValue, nullptr},
      {"VAD", dev_X_0E5D72_VoIP_VADEnable, nullptr, 0, {write_int(0x2501d0, 0, kValue), kAltered}, 0x2501d0, 4, kValue,
       nullptr},
      {"DNS SRV", dev_X_0E5D72_VoIP_DNSSRVEnable, nullptr, 1, {write_int(0x230090, 1, kValue), kAltered}, 0x230090, 4,
       kValue, nullptr},
      {"outbound proxy switch", dev_X_0E5D72_VoIP_OutboundProxyEnable, nullptr, 1,
       {write_int(0x230060, 1, kValue), kAltered}, 0x230060, 4, kValue, nullptr},
      {"outbound proxy twin", dev_X_wq_OutboundProxyEnable, nullptr, 0, {write_int(0x230060, 0, kValue), kAltered},
       0x230060, 4, kValue, nullptr},
      {"STUN port", dev_X_0E5D72_VoIP_STUNPort, nullptr, 0, {write_int(0x240003, 0, kValue), kAltered}, 0x240003, 4,
       kValue, nullptr},
      {"speed dial 1", dev_SpeedDial_User, "5550001", 0, {write_text(0x2d0013, "5550001"), kAltered}, 0x2d0013, 50,
       kText, "5550001"},
      {"phone book name", dev_PhoneBook_Name, "Bob", 0, {write_text(0x2d0201, "Bob"), kAltered}, 0x2d0201, 50, kText,
       "Bob"},
      {"phone book user", dev_PhoneBook_User, "bob", 0, {write_text(0x2d0341, "bob"), kAltered}, 0x2d0341, 50, kText,
       "bob"},
      {"phone book switch", dev_PhoneBook_Enable, nullptr, 1, {write_int(0x2d0501, 1, kValue), kAltered}, 0x2d0501, 4,
       kValue, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The journal is emptied before the set and again before the get, so each comparison sees the
    // calls of one handler run only.
    clear_journal();
    // The path {1, 1} selects entry 1 for the speed dial and phone book rows, which gives items
    // such as 0x2d0013 and 0x2d0201.
    int rc = c.text ? set_text(c.fn, c.text, {1, 1}) : set_int(c.fn, c.num, {1, 1});
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(log(), framed(c.writes));
    clear_journal();
    auto a = get(c.fn, {1, 1});
    EXPECT_EQ(a.rc, 0);
    if (c.answer) EXPECT_EQ(a.text, c.answer);
    else EXPECT_EQ(a.value, c.num);
    EXPECT_EQ(log(), framed({read(c.item, c.len, c.read_code)}));
  }
}

// These handlers open the store before they check the value, so a refusal still leaves an open and
// a close in the journal, but no write and no apply flag.
TEST_F(Voice, RefusedValuesOpenAndCloseOnly) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    int value;
  } cases[] = {
      {"STUN switch 2", dev_VoiceProfile_STUNEnable, 2},
      {"proxy port 0", dev_SIP_ProxyServerPort, 0},
      {"proxy port 65536", dev_SIP_ProxyServerPort, 65536},
      {"registrar port -1", dev_SIP_RegistrarServerPort, -1},
      {"user agent port 0", dev_SIP_UserAgentPort, 0},
      {"outbound port 70000", dev_SIP_OutboundProxyPort, 70000},
      {"expiry 0", dev_SIP_RegisterExpires, 0},
      {"RTP min 1023", dev_RTP_LocalPortMin, 1023},
      {"RTP max -1", dev_RTP_LocalPortMax, -1},
      {"flash max 299", dev_X_0E5D72_VoIP_FlashTimeMax, 299},
      {"flash max 1001", dev_X_0E5D72_VoIP_FlashTimeMax, 1001},
      {"flash min 1001", dev_X_0E5D72_VoIP_FlashTimeMin, 1001},
      {"hotline wait 1", dev_X_0E5D72_VoIP_HotlineWaitingTime, 1},
      {"hotline wait 10", dev_X_0E5D72_VoIP_HotlineWaitingTime, 10},
      {"STUN port 65536", dev_X_0E5D72_VoIP_STUNPort, 65536},
      {"hotline -1", dev_X_0E5D72_VoIP_HotlineEnable, -1},
      {"phone book switch 2", dev_PhoneBook_Enable, 2},
      {"fax 2", dev_FaxT38_Enable, 2},
      {"reset 2", dev_VoiceProfile_Reset, 2},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, c.value, {1, 1}), -2);
    EXPECT_EQ(log(), (Lines{"open", "close"}));
  }
  // The calls are not cleared inside the loop, so this covers all the rows above: the refused fax
  // and reset values started no tool or script either.
  EXPECT_TRUE(calls().empty());
  // The names are matched with their case, so "enabled" is not "Enabled". Only the writes are
  // checked here, because the WAN interface handler reads item 0x10086 before it refuses a name.
  for (auto fn : {dev_VoiceProfile_Enable, dev_VoiceProfile_DTMFMethod, dev_VoiceProfile_WANInterface}) {
    clear_journal();
    EXPECT_EQ(set_text(fn, "enabled"), -2);
    EXPECT_TRUE(writes().empty());
  }
}

// A stored 0 counts as not set: ports answer 5060, the two expiry times 500 and the RTP minimum
// 5000. The RTP maximum has no such default and answers 0.
TEST_F(Voice, StoredZeroAnswersTheDefault) {
  struct Case {
    tr_param_fn fn;
    std::uint32_t item;
    int answer;
  } cases[] = {
      {dev_SIP_ProxyServerPort, 0x230050, 5060},   {dev_SIP_RegistrarServerPort, 0x210011, 5060},
      {dev_SIP_UserAgentPort, 0x210011, 5060},     {dev_SIP_OutboundProxyPort, 0x230080, 5060},
      {dev_SIP_RegisterExpires, 0x210008, 500},    {dev_EventSubscribe_ExpireTime, 0x2200c0, 500},
      {dev_RTP_LocalPortMin, 0x210003, 5000},      {dev_RTP_LocalPortMax, 0x210006, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    seed_int(c.item, 0);
    EXPECT_EQ(get(c.fn).value, c.answer);
  }
  // The registrar and the user agent share one port.
  ASSERT_EQ(set_int(dev_SIP_UserAgentPort, 5070), 0);
  EXPECT_EQ(get(dev_SIP_RegistrarServerPort).value, 5070);
}

TEST_F(Voice, ApplyFlagCarriesAltered) {
  // A value other than 1 tells the two kinds of handler apart: the VAD switch copies altered into
  // the apply item, while the proxy port stores 1 whatever altered holds.
  altered = 5;
  ASSERT_EQ(set_int(dev_X_0E5D72_VoIP_VADEnable, 1), 0);
  EXPECT_EQ(item_int(kApply), 5);
  ASSERT_EQ(set_int(dev_SIP_ProxyServerPort, 5060), 0);
  EXPECT_EQ(item_int(kApply), 1);
  // kAltered was built with the value 1, so altered has to be 1 again for comparisons with it to
  // hold.
  altered = 1;
}

TEST_F(Voice, TextsAreCutToTheirItemAndSecretsAnswerEmpty) {
  // The item is 32 bytes long, so 31 of the 40 digits are kept, with one byte left for the end of
  // the text.
  ASSERT_EQ(set_text(dev_CallingFeatures_CallForwardUnconditionalNumber, std::string(40, '7')), 0);
  EXPECT_EQ(item_text(0x270030), std::string(31, '7'));
  // The number was set through the unconditional parameter and is read through the busy one: the
  // forwarding numbers share item 0x270030, so setting one changes the others.
  EXPECT_EQ(get(dev_CallingFeatures_CallForwardOnBusyNumber).text, std::string(31, '7'));
  clear_journal();
  ASSERT_EQ(set_text(dev_SIP_AuthPassword, "pa55"), 0);
  EXPECT_EQ(log(), framed({write_text(0x220050, "pa55"), kAltered}));
  clear_journal();
  auto a = get(dev_SIP_AuthPassword);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
  // The password get answers an empty text without opening the store, although the set above did
  // write the item.
  EXPECT_TRUE(journal().empty());
}

// The sets cover both directions of each name table. Switching the profile off uses the type code
// 0x8000 where switching it on uses kValue, so the two rows are not interchangeable.
TEST_F(Voice, ProfileSwitchAndDtmfMethod) {
  struct Case {
    tr_param_fn fn;
    const char *text;
    Lines writes;
  } sets[] = {
      {dev_VoiceProfile_Enable, "Enabled", {write_int(0x2f0000, 1, kValue), kAltered}},
      {dev_VoiceProfile_Enable, "Disabled", {write_int(0x2f0000, 0, 0x8000), kAltered}},
      {dev_VoiceProfile_DTMFMethod, "RFC2833", {write_int(0x250007, 1, kValue), kAltered}},
      {dev_VoiceProfile_DTMFMethod, "InBand", {write_int(0x250007, 2, kValue), kAltered}},
      {dev_VoiceProfile_DTMFMethod, "SIPInfo", {write_int(0x250007, 3, kValue), kAltered}},
  };
  for (const auto &c : sets) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(c.fn, c.text), 0);
    EXPECT_EQ(log(), framed(c.writes));
    EXPECT_EQ(get(c.fn).text, c.text);
  }
  // Stored values outside the tables are treated differently: a profile switch of 2 reads as
  // "Disabled", a DTMF method of 0 succeeds but leaves the answer buffer alone, and a method of 4
  // fails with -2.
  struct Get {
    tr_param_fn fn;
    std::uint32_t item;
    int stored;
    int rc;
    const char *answer;  // nullptr: untouched
  } gets[] = {
      {dev_VoiceProfile_Enable, 0x2f0000, 2, 0, "Disabled"},
      {dev_VoiceProfile_DTMFMethod, 0x250007, 0, 0, nullptr},
      {dev_VoiceProfile_DTMFMethod, 0x250007, 4, -2, nullptr},
  };
  for (const auto &c : gets) {
    SCOPED_TRACE(c.stored);
    seed_int(c.item, c.stored);
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, c.rc);
    if (c.answer) EXPECT_EQ(a.text, c.answer);
    else EXPECT_TRUE(a.untouched);
  }
}

// Names map to codes by position: VWANn is n + 1, so VWAN3 is 4, and PVCn from 1 to 7 is n + 4, so
// PVC7 is 11. EWAN and PVC0 also depend on the flag. With flag 0 both are stored as 99, and 99
// reads back as EWAN, so a PVC0 set then does not come back as PVC0. With flag 1, EWAN is 0 and 99
// reads as PVC0.
TEST_F(Voice, WanInterfaceCodesFollowTheWanDefaultFlag) {
  struct Case {
    const char *text;
    int flag;  // item 0x10086
    int stored;
    const char *answer;
  } cases[] = {
      {"EWAN", 0, 99, "EWAN"},  {"PVC0", 0, 99, "EWAN"},  {"EWAN", 1, 0, "EWAN"},   {"PVC0", 1, 99, "PVC0"},
      {"VWAN1", 0, 2, "VWAN1"}, {"VWAN3", 1, 4, "VWAN3"}, {"PVC1", 0, 5, "PVC1"},   {"PVC7", 1, 11, "PVC7"},
      {"3G", 0, 13, "3G"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " flag " + std::to_string(c.flag));
    // The flag has to be in place before the set, and it stays the same for the get, since both
    // directions consult it.
    seed_int(0x10086, c.flag);
    clear_journal();
    EXPECT_EQ(set_text(dev_VoiceProfile_WANInterface, c.text), 0);
    EXPECT_EQ(log(), framed({read(0x10086, 4, kValue), write_int(0x2f0010, c.stored, kValue), kAltered}));
    clear_journal();
    EXPECT_EQ(get(dev_VoiceProfile_WANInterface).text, c.answer);
    // The get reads the stored code first and the flag second, the reverse of the set, which needs
    // the flag before it can choose a code.
    EXPECT_EQ(log(), framed({read(0x2f0010, 4, 8), read(0x10086, 4, kValue)}));
  }
  // "None" is an answer the get can give but not a name the set accepts. A refused name still
  // costs the read of the flag; nothing is written and the apply flag stays as it was.
  for (const char *t : {"None", "ewan", "PVC8", ""}) {
    SCOPED_TRACE(t);
    clear_journal();
    EXPECT_EQ(set_text(dev_VoiceProfile_WANInterface, t), -2);
    EXPECT_EQ(log(), framed({read(0x10086, 4, kValue)}));
  }
}

TEST_F(Voice, WanInterfaceGetOfCodesOutsideTheTable) {
  // No stored code reads as code 255.
  EXPECT_EQ(get(dev_VoiceProfile_WANInterface).text, "None");
  // Codes 1 and 12 are gaps between the ranges in use and 100 lies just past 99. They fail with -2
  // and leave the buffer alone, while 255 is a valid code for no interface.
  struct Get {
    int stored;
    int rc;
    const char *answer;
  } gets[] = {{255, 0, "None"}, {1, -2, nullptr}, {12, -2, nullptr}, {100, -2, nullptr}};
  for (const auto &g : gets) {
    SCOPED_TRACE(g.stored);
    seed_int(0x2f0010, g.stored);
    auto a = get(dev_VoiceProfile_WANInterface);
    EXPECT_EQ(a.rc, g.rc);
    if (g.answer) EXPECT_EQ(a.text, g.answer);
    else EXPECT_TRUE(a.untouched);
  }
}

// These parameters answer without the store. A set result of 0 means the value is accepted and
// dropped, as for the transport, which ignores "x"; -1 means the parameter cannot be set. The
// provider name succeeds on a get but fills in nothing.
TEST_F(Voice, FixedAnswers) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    const char *answer;  // nullptr: untouched
    int set_rc;
  } cases[] = {
      {"transport", dev_SIP_UserAgentTransport, "UDP", 0},
      {"inbound auth", dev_SIP_InboundAuth, "Digest", -1},
      {"provider", dev_ServiceProviderInfo_Name, nullptr, -1},
      {"line", dev_Line_Enable, "Enabled", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    if (c.answer) EXPECT_EQ(a.text, c.answer);
    else EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_text(c.fn, "x"), c.set_rc);
  }
  EXPECT_TRUE(journal().empty());

  // The URI is put together on each get as "sip:", the user name, "@" and the domain. With neither
  // part stored, just the fixed characters remain.
  EXPECT_EQ(get(dev_SIP_URI).text, "sip:@");
  seed_text(0x220040, "alice", 1);
  seed_text(0x230010, "example.net", 1);
  clear_journal();
  EXPECT_EQ(get(dev_SIP_URI).text, "sip:alice@example.net");
  // Both parts are read with length 128 and kValue, unlike the domain's own get, which asks for 50
  // and kText.
  EXPECT_EQ(log(), framed({read(0x220040, 128, kValue), read(0x230010, 128, kValue)}));
  clear_journal();
  EXPECT_EQ(set_text(dev_SIP_URI, "sip:x@y"), 0);
  EXPECT_TRUE(journal().empty());
}

// One item, 0x270021, holds the mode: 0 off, 1 unconditional, 2 on busy, 3 on no answer. Turning
// one switch on therefore replaces whichever was on before.
TEST_F(Voice, CallForwardingSwitchesShareOneMode) {
  struct Case {
    tr_param_fn fn;
    int value, stored;
  } cases[] = {
      {dev_CallingFeatures_CallForwardOnBusyEnable, 1, 2},
      {dev_CallingFeatures_CallForwardUnconditionalEnable, 1, 1},
      {dev_CallingFeatures_CallForwardOnNoAnswerEnable, 1, 3},
      {dev_CallingFeatures_CallForwardOnBusyEnable, 0, 0},
      {dev_CallingFeatures_CallForwardUnconditionalEnable, 7, 0},
  };
  // The order of the rows matters: busy is switched off while the mode is 3, and 0 is stored all
  // the same, so switching one off also ends forwarding set by another. A value of 7 is not
  // refused but handled as off.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, c.value), 0);
    EXPECT_EQ(log(), framed({write_int(0x270021, c.stored, kValue), kAltered}));
  }
  // With mode 2 stored, only the busy switch reads as 1, because each get compares the shared mode
  // with its own number.
  ASSERT_EQ(set_int(dev_CallingFeatures_CallForwardOnBusyEnable, 1), 0);
  EXPECT_EQ(get(dev_CallingFeatures_CallForwardOnBusyEnable).value, 1);
  EXPECT_EQ(get(dev_CallingFeatures_CallForwardUnconditionalEnable).value, 0);
  EXPECT_EQ(get(dev_CallingFeatures_CallForwardOnNoAnswerEnable).value, 0);
}

// The store's own command-line writer stores the item; its calls fall where
// the handler runs it among its own store calls.
TEST_F(Voice, StoreToolLinesRunWhereTheirSettersPutThem) {
  const Lines tool_open_write_close = {"open", write_int(0x2a0010, 1, kRaw), "close"};
  clear_journal();
  ASSERT_EQ(set_int(dev_FaxT38_Enable, 1), 0);
  EXPECT_EQ(tool_lines(), (std::vector<std::string>{"0x002a0010 1"}));
  // The inner open, write and close come from the tool, run while the handler has the store open.
  // The apply flag follows once the tool is done, so it is written after the item.
  Lines fax = {"open", "open", write_int(0x2a0010, 1, kRaw), "close", kAltered, "close"};
  EXPECT_EQ(log(), fax);
  EXPECT_EQ(item_int(0x2a0010), 1);
  EXPECT_EQ(get(dev_FaxT38_Enable).value, 1);

  // The rows differ in where the tool runs. Fax runs it inside the handler's own open and close,
  // and call waiting runs it before the handler opens the store. Caller ID makes no store call of
  // its own and writes no apply flag.
  struct Case {
    const char *name;
    tr_param_fn fn;
    int value;
    std::string line;
    Lines journal;
  } cases[] = {
      {"fax off", dev_FaxT38_Enable, 0, "0x002a0010 0",
       {"open", "open", write_int(0x2a0010, 0, kRaw), "close", kAltered, "close"}},
      {"caller ID on, no connection", dev_CallingFeatures_CallerIDEnable, 1, "0x00280010 2",
       {"open", write_int(0x280010, 2, kRaw), "close"}},
      {"caller ID off", dev_CallingFeatures_CallerIDEnable, 0, "0x00280010 0",
       {"open", write_int(0x280010, 0, kRaw), "close"}},
      {"call waiting before the open", dev_CallingFeatures_CallWaitingEnable, 1, "0x00270110 1",
       {"open", write_int(0x270110, 1, kRaw), "close", "open", kAltered, "close"}},
      {"call waiting off", dev_CallingFeatures_CallWaitingEnable, 0, "0x00270110 0",
       {"open", write_int(0x270110, 0, kRaw), "close", "open", kAltered, "close"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    // Without this, tool_lines would also return the lines of earlier rows.
    clear_calls();
    EXPECT_EQ(set_int(c.fn, c.value), 0);
    EXPECT_EQ(tool_lines(), (std::vector<std::string>{c.line}));
    EXPECT_EQ(log(), c.journal);
  }
  EXPECT_EQ(get(dev_CallingFeatures_CallWaitingEnable).value, 0);
  // Caller ID is stored as 2 for on and 0 for off. A stored 1 therefore reads as off, which a
  // plain test for nonzero would get wrong.
  seed_int(0x280010, 1);
  EXPECT_EQ(get(dev_CallingFeatures_CallerIDEnable).value, 0);
  seed_int(0x280010, 2);
  EXPECT_EQ(get(dev_CallingFeatures_CallerIDEnable).value, 1);

  // Refused switches run nothing and open nothing.
  clear_journal();
  clear_calls();
  EXPECT_EQ(set_int(dev_CallingFeatures_CallerIDEnable, 2), -2);
  EXPECT_EQ(set_int(dev_CallingFeatures_CallWaitingEnable, -1), -2);
  // These two handlers check the value before they touch the store, so not even an open and a
  // close appear, unlike the refusals in RefusedValuesOpenAndCloseOnly.
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(calls().empty());
}

// Each of the 140 entries loses its name, user and switch in turn before the next entry is
// touched. The script runs after the last write but before the close, and no apply flag is
// written.
TEST_F(Voice, ResetClearsThePhoneBookThenRunsTheScript) {
  clear_journal();
  EXPECT_EQ(set_int(dev_VoiceProfile_Reset, 1), 0);
  Lines want{"open"};
  for (unsigned n = 0; n < 140; ++n) {
    want.push_back(write_text(0x2d0201 + n, ""));
    want.push_back(write_text(0x2d0341 + n, ""));
    want.push_back(write_int(0x2d0501 + n, 0, kRaw));
  }
  want.push_back("tool reset_voip.sh");
  want.push_back("close");
  EXPECT_EQ(log(), want);
  // 140 entries with three writes each make 420.
  EXPECT_EQ(writes().size(), 420u);

  clear_journal();
  clear_calls();
  // A reset value of 0 is accepted but does nothing between the open and the close.
  EXPECT_EQ(set_int(dev_VoiceProfile_Reset, 0), 0);
  EXPECT_EQ(log(), (Lines{"open", "close"}));
  EXPECT_TRUE(calls().empty());
  auto a = get(dev_VoiceProfile_Reset);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.value, 0);
}

// Checks the fixed codec tables, then the priorities, which are stored the other way round: there
// is one item for each priority, and it holds the ID of the codec in that place.
TEST_F(Voice, CodecTablesAndPriorities) {
  struct Row {
    int instance;
    // The ID is not the instance less one throughout: instance 4 has ID 6. Priority items hold
    // this ID, not the instance.
    int id;
    const char *name;
  } rows[] = {{1, 0, "G.711MuLaw"}, {2, 1, "G.711ALaw"}, {3, 2, "G.729"}, {4, 6, "G.726"}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.instance);
    EXPECT_EQ(get(dev_Codecs_EntryID, {1, r.instance}).value, r.id);
    EXPECT_EQ(get(dev_Codecs_Codec, {1, r.instance}).text, r.name);
    // In the List parameters the codec instance is the fourth path element, while in the Codecs
    // parameters it is the second.
    EXPECT_EQ(get(dev_List_EntryID, {1, 1, 1, r.instance}).value, r.id);
    EXPECT_EQ(get(dev_List_Codec, {1, 1, 1, r.instance}).text, r.name);
    EXPECT_EQ(set_int(dev_Codecs_EntryID, 1, {1, r.instance}), -1);
    EXPECT_EQ(set_text(dev_List_Codec, "G.729", {1, 1, 1, r.instance}), -1);
  }
  // 0 and 5 are the nearest instances outside the table of four. Both fail before the store is
  // opened, as the empty journal after the loops confirms.
  for (int bad : {0, 5}) {
    for (auto fn : {dev_Codecs_EntryID, dev_Codecs_Codec}) {
      auto a = get(fn, {1, bad});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
    for (auto fn : {dev_List_EntryID, dev_List_Codec, dev_List_Priority}) {
      auto a = get(fn, {1, 1, 1, bad});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_int(fn, 1, {1, 1, 1, bad}), -1);
    }
  }
  EXPECT_TRUE(journal().empty());

  // Priority p is kept in item 0x250100 + 0x10 * (p - 1), so priority 3 goes to 0x250120. Priority
  // 1 is written by the tool and priority 3 by a direct store call. Priority 5 has no item, yet
  // the set succeeds and still writes the apply flag.
  struct Set {
    int p;
    std::vector<std::string> lines;
    Lines journal;
  } sets[] = {
      {1, {"0x00250100 6"}, {"open", "open", write_int(0x250100, 6, kRaw), "close", write_int(kApply, 1, kRaw), "close"}},
      {3, {}, {"open", write_int(0x250120, 6, kRaw), write_int(kApply, 1, kRaw), "close"}},
      {5, {}, {"open", write_int(kApply, 1, kRaw), "close"}},
  };
  for (const auto &s : sets) {
    SCOPED_TRACE(s.p);
    clear_journal();
    clear_calls();
    // Instance 4 is the codec with ID 6, which is the value the items receive. Giving it priority
    // 3 does not clear priority 1, so it holds both afterwards.
    EXPECT_EQ(set_int(dev_List_Priority, s.p, {1, 1, 1, 4}), 0);
    EXPECT_EQ(tool_lines(), s.lines);
    EXPECT_EQ(log(), s.journal);
  }
  // The G.726 codec now holds priorities 1 and 3: the smallest wins.
  clear_journal();
  EXPECT_EQ(get(dev_List_Priority, {1, 1, 1, 4}).value, 1);
  // The get reads all four items from priority 4 down to 1 and does not stop at the first match.
  EXPECT_EQ(log(), framed({read(0x250130, 4, kValue), read(0x250120, 4, kValue), read(0x250110, 4, kValue),
                           read(0x250100, 4, kValue)}));
  // Replacing both 6s with ID 2 gives instance 3 priority 1 and leaves instance 4 in no item,
  // which answers 0.
  seed_int(0x250100, 2);
  seed_int(0x250120, 2);
  EXPECT_EQ(get(dev_List_Priority, {1, 1, 1, 3}).value, 1);
  EXPECT_EQ(get(dev_List_Priority, {1, 1, 1, 4}).value, 0);
  // No priority item: the first codec's ID 0 is not taken for a stored 0.
  EXPECT_EQ(get(dev_List_Priority, {1, 1, 1, 1}).value, 0);
}

TEST_F(Voice, CapabilitiesAndProfileCount) {
  // These handlers return success for both get and set, leave the answer buffer alone and never
  // open the store, so a caller cannot learn from the result that nothing was done.
  tr_param_fn stubs[] = {
      dev_VoiceCap_MaxProfileCount,
      dev_VoiceCap_MaxLineCount,
      dev_VoiceCap_MaxSessionsPerLine,
      dev_VoiceCap_MaxSessionCount,
      dev_VoiceCap_SignalingProtocols,
      dev_VoiceCap_RTCP,
      dev_VoiceCap_SRTP,
      dev_VoiceCap_SRTPKeyingMethods,
      dev_VoiceCap_SRTPEncryptionKeySizes,
      dev_VoiceCap_RTPRedundancy,
      dev_VoiceCap_DSCPCoupled,
      dev_VoiceCap_EthernetTaggingCoupled,
      dev_VoiceCap_PSTNSoftSwitchOver,
      dev_VoiceCap_FaxT38,
      dev_VoiceCap_FaxPassThrough,
      dev_VoiceCap_ModemPassThrough,
      dev_VoiceCap_ToneGeneration,
      dev_VoiceCap_ToneDescriptionsEditable,
      dev_VoiceCap_PatternBasedToneGeneration,
      dev_VoiceCap_FileBasedToneGeneration,
      dev_VoiceCap_ToneFileFormats,
      dev_VoiceCap_RingGeneration,
      dev_VoiceCap_RingDescriptionsEditable,
      dev_VoiceCap_PatternBasedRingGeneration,
      dev_VoiceCap_RingPatternEditable,
      dev_VoiceCap_FileBasedRingGeneration,
      dev_VoiceCap_RingFileFormats,
      dev_VoiceCap_DigitMap,
      dev_VoiceCap_NumberingPlan,
      dev_VoiceCap_ButtonMap,
      dev_VoiceCap_VoicePortTests,
  };
  // Guards the list itself: a handler dropped from the array would otherwise go untested without a
  // failure.
  EXPECT_EQ(std::size(stubs), 31u);
  for (auto fn : stubs) {
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(set_int(fn, 3), 0);
  }
  EXPECT_TRUE(journal().empty());

  // A region code outside the two known ones still returns 0, so only the untouched buffer shows
  // that there was no answer.
  struct Region {
    int stored;
    const char *answer;  // nullptr: untouched
  } regions[] = {{0, "US"}, {1, "NZ"}, {2, nullptr}};
  for (const auto &r : regions) {
    SCOPED_TRACE(r.stored);
    seed_int(0x2f0003, r.stored);
    auto a = get(dev_VoiceCap_Regions);
    EXPECT_EQ(a.rc, 0);
    if (r.answer) EXPECT_EQ(a.text, r.answer);
    else EXPECT_TRUE(a.untouched);
  }
  seed_int(0x280160, 2);
  clear_journal();
  EXPECT_EQ(get(dev_VoiceService_VoiceProfileNumberOfEntries).value, 2);
  EXPECT_EQ(log(), framed({read(0x280160, 4, kValue)}));
  // Clears the lines of the get above, so the final check shows that the two refused sets did not
  // open the store.
  clear_journal();
  EXPECT_EQ(set_int(dev_VoiceService_VoiceProfileNumberOfEntries, 1), -1);
  EXPECT_EQ(set_text(dev_VoiceCap_Regions, "US"), -1);
  EXPECT_TRUE(journal().empty());
}

// Entries past the tables would reach the next table's items.
TEST_F(Voice, SpeedDialAndPhoneBookEntriesOutsideTheirTablesAreRefused) {
  // The items follow from the entry number: speed dial n is 0x2d0012 + n, so 494 lands on 0x2d0200
  // and 495 would be 0x2d0201, the name of phone book entry 1. Phone book names start at 0x2d0201
  // and switches at 0x2d0501, so entry 140 gives 0x2d028c and 0x2d058c.
  struct Case {
    const char *name;
    tr_param_fn fn;
    int entry;
    int rc;
    std::uint32_t item;  // written on success
  } cases[] = {
      {"speed dial 0", dev_SpeedDial_User, 0, -1, 0},
      {"speed dial 494", dev_SpeedDial_User, 494, 0, 0x2d0200},
      {"speed dial 495", dev_SpeedDial_User, 495, -1, 0},
      {"phone book 0", dev_PhoneBook_Name, 0, -1, 0},
      {"phone book 140", dev_PhoneBook_Name, 140, 0, 0x2d028c},
      {"phone book 141", dev_PhoneBook_User, 141, -1, 0},
      {"phone book switch 141", dev_PhoneBook_Enable, 141, -1, 0},
      {"phone book switch 140", dev_PhoneBook_Enable, 140, 0, 0x2d058c},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, 1, {1, c.entry}), c.rc);
    if (c.rc == 0) {
      ASSERT_FALSE(writes().empty());
      // Only the first write is checked, because the apply flag follows it as a second one.
      EXPECT_EQ(writes()[0].csid, c.item);
    } else {
      // The entry is checked before the store is opened, for the set and the get alike, so a
      // refused entry leaves no trace in the journal.
      EXPECT_TRUE(journal().empty());
      auto a = get(c.fn, {1, c.entry});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_TRUE(journal().empty());
    }
  }
}

}  // namespace
