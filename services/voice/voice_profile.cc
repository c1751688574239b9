// The voice profile: its switch, DTMF method, STUN, WAN interface and reset,
// the SIP servers and ports, event subscription, the RTP port range and the
// T.38 fax switch. Every profile shares the same items.
#include "base/codec.h"
#include "base/exec.h"
#include "base/stubs.h"
#include "base/value.h"
#include "services/voice/voice.h"
#include "tr069/tr069.h"

namespace {

using voice::number;
using voice::on_off;
using voice::range;
using voice::sip_port;
using voice::text;
namespace code = tr::code;

constexpr unsigned kRegistrarPort = 0x210011;  // also the user agent's port
constexpr unsigned kDomainCopy = 0x220061;

constexpr unsigned kProfileSwitch = 0x2f0000;
constexpr unsigned kDtmfMethod = 0x250007;
constexpr unsigned kWanInterface = 0x2f0010;
constexpr unsigned kWanDefault = 0x10086;
constexpr unsigned kFaxT38 = 0x2a0010;

// The phone book that the reset clears: entry n at base + n - 1.
constexpr int kPhoneBook = 140;
constexpr unsigned kBookName = 0x2d0201;
constexpr unsigned kBookUser = 0x2d0341;
constexpr unsigned kBookSwitch = 0x2d0501;
constexpr const char *kResetScript = "reset_voip.sh";

struct SwitchText {
  const char *text;
  int code;
  int write_code;
};
constexpr SwitchText kProfileSwitches[] = {{"Disabled", 0, code::kZero}, {"Enabled", 1, code::kValue}};

constexpr kit::EnumRow kDtmfMethods[] = {{"RFC2833", 1}, {"InBand", 2}, {"SIPInfo", 3}};
constexpr int kDtmfUnset = 0;

// WAN interface codes. "EWAN" and code 99 depend on the WAN default flag:
// without it EWAN is stored as 99, and 99 answers "EWAN".
constexpr int kEwan = 0;
constexpr int kPvc0 = 99;
constexpr int kNoInterface = 255;
constexpr kit::EnumRow kWanInterfaces[] = {
    {"EWAN", kEwan}, {"VWAN1", 2}, {"VWAN2", 3},  {"VWAN3", 4},  {"PVC0", kPvc0}, {"PVC1", 5}, {"PVC2", 6},
    {"PVC3", 7},     {"PVC4", 8},  {"PVC5", 9},   {"PVC6", 10},  {"PVC7", 11},    {"3G", 13}};

}  // namespace

TR_VOICE(dev_VoiceProfile_STUNEnable, on_off(0x240001))
TR_VOICE(dev_VoiceProfile_STUNServer, text(0x240002, 50))
TR_VOICE(dev_SIP_ProxyServer, text(0x230040, 50))
TR_VOICE(dev_SIP_ProxyServerPort, sip_port(0x230050))
TR_VOICE(dev_SIP_RegistrarServer, text(0x230020, 50))
TR_VOICE(dev_SIP_RegistrarServerPort, sip_port(kRegistrarPort))
TR_VOICE(dev_SIP_UserAgentDomain, text(0x230010, 50, code::kText, kDomainCopy))
TR_VOICE(dev_SIP_UserAgentPort, range(kRegistrarPort, 1, 65535, 5060))
TR_VOICE(dev_SIP_OutboundProxy, text(0x230070, 50))
TR_VOICE(dev_SIP_OutboundProxyPort, sip_port(0x230080))
TR_VOICE(dev_SIP_RegisterExpires, range(0x210008, 1, 65535, 500))
TR_VOICE(dev_EventSubscribe_Notifier, text(0x2200c1, 50))
TR_VOICE(dev_EventSubscribe_ExpireTime, number(0x2200c0, 500))
TR_VOICE(dev_RTP_LocalPortMin, range(0x210003, 1024, 65535, 5000))
TR_VOICE(dev_RTP_LocalPortMax, range(0x210006, 1024, 65535))

TR_STUB_CONST_TEXT(dev_SIP_UserAgentTransport, "UDP", tr::kOk)
TR_STUB_CONST_TEXT(dev_SIP_InboundAuth, "Digest", tr::kFail)
TR_STUB_READ_ONLY(dev_ServiceProviderInfo_Name)

TR_EXPORT int dev_VoiceProfile_Enable(int set, void *v, int *) {
  kit::OwnStore s;
  if (!set) {
    kit::val::put_text(v, s.get_int(kProfileSwitch, code::kValue, 0) == 1 ? "Enabled" : "Disabled");
    return tr::kOk;
  }
  for (const auto &sw : kProfileSwitches)
    if (kit::val::text(v) == sw.text) {
      s.put_int(kProfileSwitch, sw.code, sw.write_code);
      voice::raise_altered(s);
      return tr::kOk;
    }
  return tr::kBadValue;
}

// A stored 0 answers nothing with 0, another code without a name -2.
TR_EXPORT int dev_VoiceProfile_DTMFMethod(int set, void *v, int *) {
  kit::OwnStore s;
  if (!set) {
    int c = s.get_int(kDtmfMethod, code::kValue, 0);
    if (c == kDtmfUnset) return tr::kOk;
    const char *t = kit::enum_text(kDtmfMethods, c, nullptr);
    if (t == nullptr) return tr::kBadValue;
    kit::val::put_text(v, t);
    return tr::kOk;
  }
  auto c = kit::enum_code(kDtmfMethods, kit::val::text(v));
  if (!c) return tr::kBadValue;
  s.put_int(kDtmfMethod, *c, code::kValue);
  voice::raise_altered(s);
  return tr::kOk;
}

TR_EXPORT int dev_VoiceProfile_WANInterface(int set, void *v, int *) {
  kit::OwnStore s;
  if (!set) {
    int c = 0;
    if (s.read(kWanInterface, &c, sizeof c, code::kPresence) == 0) c = kNoInterface;
    bool wan_default = s.get_int(kWanDefault, code::kValue, 0) != 0;
    const char *t = c == kNoInterface              ? "None"
                    : c == kPvc0 && !wan_default ? "EWAN"
                                                   : kit::enum_text(kWanInterfaces, c, nullptr);
    if (t == nullptr) return tr::kBadValue;
    kit::val::put_text(v, t);
    return tr::kOk;
  }
  bool wan_default = s.get_int(kWanDefault, code::kValue, 0) != 0;
  auto c = kit::enum_code(kWanInterfaces, kit::val::text(v));
  if (!c) return tr::kBadValue;
  s.put_int(kWanInterface, *c == kEwan && !wan_default ? kPvc0 : *c, code::kValue);
  voice::raise_altered(s);
  return tr::kOk;
}

// The fax switch is written through the store's command-line writer.
TR_EXPORT int dev_FaxT38_Enable(int set, void *v, int *) {
  kit::OwnStore s;
  if (!set) {
    kit::val::put_int(v, s.get_int(kFaxT38, code::kValue, 0));
    return tr::kOk;
  }
  int x = kit::val::get_int(v);
  if (x != 0 && x != 1) return tr::kBadValue;
  voice::store_tool(kFaxT38, x);
  voice::raise_altered(s);
  return tr::kOk;
}

// A reset clears the whole phone book, then runs the voice reset script;
// it raises no apply flag.
TR_EXPORT int dev_VoiceProfile_Reset(int set, void *v, int *) {
  if (!set) {
    kit::val::put_int(v, 0);
    return tr::kOk;
  }
  kit::OwnStore s;
  int x = kit::val::get_int(v);
  if (x == 0) return tr::kOk;
  if (x != 1) return tr::kBadValue;
  for (unsigned n = 0; n < kPhoneBook; ++n) {
    s.put_text(kBookName + n, "");
    s.put_text(kBookUser + n, "");
    s.put_int(kBookSwitch + n, 0, code::kRaw);
  }
  kit::sh(kResetScript);
  return tr::kOk;
}
