// Managing events 1 to 3 over store group 0x3B: the trigger string, the
// action string composed from the event selections, the response string,
// the enable and the description.
#include <cstdio>
#include <cstring>

#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "core/event_selections.h"
#include "tr069/tr069.h"
#include "extensions/io/event_group.h"
#include "extensions/io/event_responses.h"
#include "extensions/io/event_strings.h"

TR_DATA std::uint32_t RespNone;
TR_DATA std::uint32_t RespDO;
TR_DATA std::uint32_t RespSNMPTRAP;
TR_DATA std::uint32_t RespModbus;

namespace {

namespace code = tr::code;
using io::Step;

constexpr kit::Rows kTrigger = io::column(0x3B4800, io::kEventInstances);
constexpr kit::Rows kAction = io::column(0x3B4900, io::kEventInstances);
constexpr kit::Rows kResponse = io::column(0x3B4A00, io::kEventInstances);
constexpr kit::Rows kEnable = io::column(0x3B4B00, io::kEventInstances);
constexpr kit::Rows kDescription = io::column(0x3B4C00, io::kEventInstances);
// Written by the trigger setters only.
constexpr kit::Rows kTriggerMark = io::column(0x2028E0, io::kEventInstances);

// The trigger string's field: 255 characters and the NUL.
constexpr std::size_t kTriggerField = 256;
// The response string's field.
constexpr std::size_t kResponseField = 20;
// The action string's DO item names profiles 1 to 100000: "@DO|" and at
// most five digits fill its 10-byte field.
constexpr std::uint32_t kActionProfiles = 100000;

constexpr Step kActionSteps[] = {
    {Step::kCategory, LANVLANEn, 1, ""},
    {Step::kEach, Port1Link, 1, "@LAN&VLAN|Port-1 Link On"},
    {Step::kEach, Port1Link, 2, "@LAN&VLAN|Port-1 Link Off"},
    {Step::kCategory, eWiFi, 1, ""},
    {Step::kEach, e24GWiFiOnOff, 1, "@WiFi|2.4G WiFi On"},
    {Step::kEach, e24GWiFiOnOff, 2, "@WiFi|2.4G WiFi Off"},
    {Step::kCategory, eNAT, 1, "@NAT"},
    {Step::kEach, eVSRule1OnOff, 1, "|Virtual Server Rule-1 On"},
    {Step::kEach, eVSRule1OnOff, 2, "|Virtual Server Rule-1 Off"},
    {Step::kEach, eVSRule2OnOff, 1, "|Virtual Server Rule-2 On"},
    {Step::kEach, eVSRule2OnOff, 2, "|Virtual Server Rule-2 Off"},
    {Step::kEach, eVSRule3OnOff, 1, "|Virtual Server Rule-3 On"},
    {Step::kEach, eVSRule3OnOff, 2, "|Virtual Server Rule-3 Off"},
    {Step::kEach, eDMZOnOff, 1, "|DMZ On"},
    {Step::kEach, eDMZOnOff, 2, "|DMZ Off"},
    {Step::kCategory, eFirewall, 1, "@Firewall"},
    {Step::kEach, eRAOnOff, 1, "|Remote Admin On"},
    {Step::kEach, eRAOnOff, 2, "|Remote Admin Off"},
    {Step::kEach, eWPOnOff, 1, "|WAN Discard Ping On"},
    {Step::kEach, eWPOnOff, 2, "|WAN Discard Ping Off"},
    {Step::kCategory, eSM, 1, ""},
    {Step::kEach, eTCLIWSSHOnOff, 1, "@System Management|Telnet-CLI-WAN-SSH On"},
    {Step::kEach, eTCLIWSSHOnOff, 2, "@System Management|Telnet-CLI-WAN-SSH Off"},
    {Step::kCategory, eSystemRelated, 1, "@System Related"},
    {Step::kFirst, eBackupconfig, 1, "|Backup config"},
    {Step::kFirst, eRSC, 1, "|Restore specific config"},
    {Step::kFirst, eReboot, 1, "|Reboot"},
    {Step::kCategory, eDO, 1, ""},
    {Step::kProfile, eDOProfile, kActionProfiles, "@DO|%d"},
};
constexpr io::Composer kActionString{kActionSteps, false};

// The value the trigger handlers answer: what follows the first "|".
int trigger(const char *category, int set, void *v, const int *path) {
  int i = io::event_instance(path);
  if (!i) return tr::kFail;
  auto s = kit::shared();
  char buf[kTriggerField];
  if (!set) {
    s.get_text(kTrigger.at(i), buf, sizeof buf, code::kText);
    const char *bar = std::strchr(buf, '|');
    kit::val::put_text(v, bar ? bar + 1 : "");
    return tr::kOk;
  }
  auto text = kit::cut(kit::val::text(v), kTriggerField);
  snprintf(buf, sizeof buf, "%s|%.*s", category, static_cast<int>(text.size()), text.data());
  s.mark(kTriggerMark.at(i), i);
  s.put_text(kTrigger.at(i), buf, code::kText);
  s.apply(io::kApplyEvents);
  return tr::kOk;
}

// The response choices: a set keeps the value in its global; a value that
// names the response clears the other globals and stores its item.
struct Response {
  std::uint32_t *global;
  bool numbered;  // any positive value, stored as its number; else only 1
  const char *text;
};
const Response kResponses[] = {
    {&RespNone, false, "@None"},
    {&RespDO, true, "@DO|%d"},
    {&RespSNMPTRAP, false, "@SNMP Trap"},
    {&RespModbus, false, "@Modbus"},
};

int respond(const Response &r, int set, void *v, const int *path) {
  int i = io::event_instance(path);
  if (!i) return tr::kFail;
  if (!set) {
    kit::val::put_uint(v, *r.global);
    return tr::kOk;
  }
  int value = kit::val::get_int(v);
  *r.global = static_cast<std::uint32_t>(value);
  if (r.numbered ? value <= 0 : value != 1) return tr::kOk;
  for (const auto &other : kResponses)
    if (other.global != r.global) *other.global = 0;
  char text[kResponseField];
  snprintf(text, sizeof text, r.text, value);
  auto s = kit::shared();
  s.put_text(kResponse.at(i), text, code::kText);
  s.apply(io::kApplyEvents);
  return tr::kOk;
}

// The enable and the description write no instance mark.
int event_int(kit::Rows items, int set, void *v, const int *path) {
  return io::row(io::kInteger, items, io::kEventInstances, set, v, path);
}

}  // namespace

TR_EXPORT int devorvo_ME_EventSNMPTrap(int set, void *v, int *path) { return trigger("@SNMP Trap", set, v, path); }
TR_EXPORT int devorvo_ME_EventDI(int set, void *v, int *path) { return trigger("@DI", set, v, path); }
TR_EXPORT int devorvo_ME_ManagingEventEn(int set, void *v, int *path) { return event_int(kEnable, set, v, path); }
TR_EXPORT int devorvo_ME_ManagDescription(int set, void *v, int *path) { return event_int(kDescription, set, v, path); }

TR_EXPORT int devorvo_ME_RespNone(int set, void *v, int *path) { return respond(kResponses[0], set, v, path); }
TR_EXPORT int devorvo_ME_RespDO(int set, void *v, int *path) { return respond(kResponses[1], set, v, path); }
TR_EXPORT int devorvo_ME_RespSNMPTrap(int set, void *v, int *path) { return respond(kResponses[2], set, v, path); }
TR_EXPORT int devorvo_ME_RespModbus(int set, void *v, int *path) { return respond(kResponses[3], set, v, path); }

// Composes the action string of the instance from its selections; a get answers 0.
TR_EXPORT int devorvo_ME_Save(int set, void *v, int *path) {
  int i = io::event_instance(path);
  if (!i) return tr::kFail;
  if (!set) {
    kit::val::put_int(v, 0);
    return tr::kOk;
  }
  io::save_event_string(kActionString, i, kAction.at(i), io::kNoMark);
  return tr::kOk;
}
