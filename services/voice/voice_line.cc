// The voice line: SIP account and URI, calling features (caller ID, call
// waiting, call forwarding, message waiting, do-not-disturb), the codec list
// with its priorities, the vendor extensions, speed dial and phone book.
// Every line shares the same items.
#include <string>

#include "base/codec.h"
#include "base/rows.h"
#include "base/stubs.h"
#include "base/value.h"
#include "services/voice/voice.h"
#include "tr069/tr069.h"

namespace {

using voice::number;
using voice::on_off;
using voice::range;
using voice::secret;
using voice::text;
namespace code = tr::code;

constexpr unsigned kAuthUser = 0x220040;
constexpr unsigned kAccountUser = 0x220020;  // takes a copy of the auth user name
constexpr unsigned kDomain = 0x230010;
constexpr int kUriPart = 128;
constexpr unsigned kForwardNumber = 0x270030;  // one number for all three kinds
constexpr unsigned kOutboundProxySwitch = 0x230060;

// Call forwarding mode: 0 none, 1 unconditional, 2 on busy, 3 on no answer.
constexpr unsigned kForwardMode = 0x270021;
constexpr int kForwardOff = 0;

constexpr unsigned kCallerId = 0x280010;
constexpr int kCallerIdOn = 2;  // the stored code of a caller ID switched on
constexpr unsigned kCallWaiting = 0x270110;

// Codec priority p holds the entry ID of its codec in kPriorities[p - 1].
constexpr unsigned kPriorities[] = {0x250100, 0x250110, 0x250120, 0x250130};
constexpr int kCodecRowElement = 3;

// Speed-dial entry i at 0x2d0011 + (i + 1), up to the phone book's first
// item; phone-book entry n at base + n - 1.
constexpr kit::Rows kSpeedDial{0x2d0013, 0x2d0201 - 0x2d0013};
constexpr kit::Rows kBookNames{0x2d0201, 140};
constexpr kit::Rows kBookUsers{0x2d0341, kBookNames.count};
constexpr kit::Rows kBookSwitches{0x2d0501, kBookNames.count};
constexpr voice::Setting kEntryText = text(0, 50);
constexpr voice::Setting kEntrySwitch = on_off(0);

int entry(const kit::Rows &rows, const voice::Setting &st, int set, void *v, const int *path) {
  auto csid = rows.csid(path, 1);
  if (!csid) return tr::kFail;
  return voice::handle(st, set, v, *csid);
}

// A forwarding switch: a set of 1 selects its mode, anything else switches
// forwarding off; a get answers whether its mode is selected.
template <int Mode>
int forward(int set, void *v) {
  kit::OwnStore s;
  if (!set) {
    kit::val::put_int(v, s.get_int(kForwardMode, code::kValue, 0) == Mode ? 1 : 0);
    return tr::kOk;
  }
  s.put_int(kForwardMode, kit::val::get_int(v) == 1 ? Mode : kForwardOff, code::kValue);
  voice::raise_altered(s);
  return tr::kOk;
}

}  // namespace

TR_VOICE(dev_SIP_AuthUserName, text(kAuthUser, 128, code::kValue, kAccountUser))
TR_VOICE(dev_SIP_AuthPassword, secret(0x220050))
TR_VOICE(dev_CallingFeatures_CallerIDName, text(0x220030, 128))
TR_VOICE(dev_CallingFeatures_CallForwardUnconditionalNumber, text(kForwardNumber, 32))
TR_VOICE(dev_CallingFeatures_CallForwardOnBusyNumber, text(kForwardNumber, 32))
TR_VOICE(dev_CallingFeatures_CallForwardOnNoAnswerNumber, text(kForwardNumber, 32))
TR_VOICE(dev_CallingFeatures_MWIEnable, number(0x220070))
TR_VOICE(dev_CallingFeatures_DoNotDisturbEnable, number(0x2700a0))

TR_VOICE(dev_X_0E5D72_VoIP_FlashTimeMax, range(0x280120, 300, 1000))
TR_VOICE(dev_X_0E5D72_VoIP_FlashTimeMin, range(0x280130, 300, 1000))
TR_VOICE(dev_X_0E5D72_VoIP_HotlineEnable, on_off(0x2700cf))
TR_VOICE(dev_X_0E5D72_VoIP_HotlineNum, text(0x2700d0, 50))
TR_VOICE(dev_X_0E5D72_VoIP_HotlineWaitingTime, range(0x2700e1, 2, 9))
TR_VOICE(dev_X_0E5D72_VoIP_VADEnable, on_off(0x2501d0))
TR_VOICE(dev_X_0E5D72_VoIP_DNSSRVEnable, on_off(0x230090))
TR_VOICE(dev_X_0E5D72_VoIP_OutboundProxyEnable, on_off(kOutboundProxySwitch))
TR_VOICE(dev_X_wq_OutboundProxyEnable, on_off(kOutboundProxySwitch))
TR_VOICE(dev_X_0E5D72_VoIP_STUNPort, range(0x240003, 0, 65535))

TR_EXPORT int dev_CallingFeatures_CallForwardUnconditionalEnable(int set, void *v, int *) { return forward<1>(set, v); }
TR_EXPORT int dev_CallingFeatures_CallForwardOnBusyEnable(int set, void *v, int *) { return forward<2>(set, v); }
TR_EXPORT int dev_CallingFeatures_CallForwardOnNoAnswerEnable(int set, void *v, int *) { return forward<3>(set, v); }

TR_EXPORT int dev_SpeedDial_User(int set, void *v, int *path) { return entry(kSpeedDial, kEntryText, set, v, path); }
TR_EXPORT int dev_PhoneBook_Name(int set, void *v, int *path) { return entry(kBookNames, kEntryText, set, v, path); }
TR_EXPORT int dev_PhoneBook_User(int set, void *v, int *path) { return entry(kBookUsers, kEntryText, set, v, path); }
TR_EXPORT int dev_PhoneBook_Enable(int set, void *v, int *path) {
  return entry(kBookSwitches, kEntrySwitch, set, v, path);
}

TR_STUB_CONST_TEXT(dev_Line_Enable, "Enabled", tr::kOk)

TR_EXPORT int dev_SIP_URI(int set, void *v, int *) {
  if (set) return tr::kOk;
  kit::OwnStore s;
  std::string uri = "sip:" + s.text(kAuthUser, kUriPart, code::kValue);
  uri += "@" + s.text(kDomain, kUriPart, code::kValue);
  kit::val::put_text(v, uri);
  return tr::kOk;
}

// Caller ID on is stored as 2; the set goes through the store's
// command-line writer alone, on no connection.
TR_EXPORT int dev_CallingFeatures_CallerIDEnable(int set, void *v, int *) {
  if (!set) {
    kit::OwnStore s;
    kit::val::put_int(v, s.get_int(kCallerId, code::kValue, 0) == kCallerIdOn ? 1 : 0);
    return tr::kOk;
  }
  int x = kit::val::get_int(v);
  if (x != 0 && x != 1) return tr::kBadValue;
  voice::store_tool(kCallerId, x ? kCallerIdOn : 0);
  return tr::kOk;
}

// Call waiting is written by the command-line writer before the connection
// that raises the apply flag is opened.
TR_EXPORT int dev_CallingFeatures_CallWaitingEnable(int set, void *v, int *) {
  if (!set) {
    kit::OwnStore s;
    kit::val::put_int(v, s.get_int(kCallWaiting, code::kValue, 0));
    return tr::kOk;
  }
  int x = kit::val::get_int(v);
  if (x != 0 && x != 1) return tr::kBadValue;
  voice::store_tool(kCallWaiting, x);
  kit::OwnStore s;
  voice::raise_altered(s);
  return tr::kOk;
}

TR_EXPORT int dev_List_EntryID(int set, void *v, int *path) {
  auto c = voice::codec(kit::instance(path, kCodecRowElement));
  if (!c || set) return tr::kFail;
  kit::val::put_int(v, c->id);
  return tr::kOk;
}

TR_EXPORT int dev_List_Codec(int set, void *v, int *path) {
  auto c = voice::codec(kit::instance(path, kCodecRowElement));
  if (!c || set) return tr::kFail;
  kit::val::put_text(v, c->name);
  return tr::kOk;
}

// A get answers the smallest priority whose item holds the codec, 0 for
// none. A set gives the codec priority p (1 through the command-line
// writer) without taking it from another codec; another p stores nothing.
TR_EXPORT int dev_List_Priority(int set, void *v, int *path) {
  auto c = voice::codec(kit::instance(path, kCodecRowElement));
  if (!c) return tr::kFail;
  kit::OwnStore s;
  if (!set) {
    int p = 0;
    for (int k = static_cast<int>(std::size(kPriorities)); k >= 1; --k)
      if (s.get_int(kPriorities[k - 1], code::kValue, -1) == c->id) p = k;
    kit::val::put_int(v, p);
    return tr::kOk;
  }
  int p = kit::val::get_int(v);
  if (p == 1) voice::store_tool(kPriorities[0], c->id);
  else if (p >= 2 && p <= static_cast<int>(std::size(kPriorities))) s.put_int(kPriorities[p - 1], c->id, code::kRaw);
  voice::raise_altered(s, code::kRaw);
  return tr::kOk;
}
