// Notifying events 1 to 3 over store group 0x3B: the master enable, the
// notifying-event string (one event), the handler string (how to notify)
// and the enable of each event.
#include <climits>

#include "base/item_shapes.h"
#include "base/store.h"
#include "base/value.h"
#include "core/event_selections.h"
#include "tr069/tr069.h"
#include "extensions/io/event_group.h"
#include "extensions/io/event_strings.h"

namespace {

using io::Step;

// One item for the whole group, not a column: it has no instance and its set writes no mark.
constexpr unsigned kNotifyingEventsEnable = 0x3B0002;
// The three columns hold one item per event instance and are indexed by the same instance number.
constexpr kit::Rows kEventString = io::column(0x3B4000, io::kEventInstances);
constexpr kit::Rows kHandlerString = io::column(0x3B4100, io::kEventInstances);
constexpr kit::Rows kEnable = io::column(0x3B4200, io::kEventInstances);
// Shared by both saves and the per-event enable, so a change to any of the three marks the same
// instance.
constexpr kit::Rows kMark = io::column(0x202AE0, io::kEventInstances);

// The first category selected decides, even when none of its events is.
constexpr Step kEventSteps[] = {
    {Step::kCategory, eNotiDI1, 1, ""},
    {Step::kFirst, eNotiOnOff, 1, "@DI-1|On--> Off"},
    {Step::kFirst, eNotiOffOn, 1, "@DI-1|Off--> On"},
    {Step::kCategory, eNotiWAN, 1, ""},
    {Step::kFirst, eWAN1PhysicalLinkUp, 1, "@WAN|WAN-1 Physical Link Up"},
    {Step::kFirst, eWAN1PhysicalLinkDown, 1, "@WAN|WAN-1 Physical Link Down"},
    {Step::kFirst, eDialupFail5Times, 1, "@WAN|Dial-up Fail 5 Times"},
    {Step::kFirst, eWANIntFver, 1, "@WAN|WAN Interface Failover"},
    {Step::kCategory, eNotiLANVLAN, 1, ""},
    {Step::kFirst, eNotiPort1LinkUp, 1, "@LAN&VLAN|Port-1 Link Up"},
    {Step::kFirst, eNotiP1LinkDown, 2, "@LAN&VLAN|Port-1 Link Down"},
    {Step::kFirst, eNotiLANIPChang, 1, "@LAN&VLAN|LAN IP Address Changed"},
    {Step::kCategory, eNotiWiFi, 1, ""},
    {Step::kFirst, eNoti24GWiFiModUp, 1, "@WiFi|2.4G WiFi Module Up"},
    {Step::kFirst, eNoti24GWFMDown, 2, "@WiFi|2.4G WiFi Module Down"},
    {Step::kFirst, eNoti24GWFOpMChang, 1, "@WiFi|2.4G WiFi Operation Mode Changed"},
    {Step::kFirst, eNotiMaxSTAsExe, 2, "@WiFi|Max. STAs Exceeded"},
    {Step::kFirst, eNoti24GWFChChang, 2, "@WiFi|2.4G WiFi Channel Changed"},
    {Step::kCategory, eNotiCliSerProxy, 1, ""},
    {Step::kFirst, eNotiDDNSUpdateFail, 1, "@Client&Server&Proxy|DDNS Update Fail"},
    {Step::kCategory, eNotiSystemRelated, 1, ""},
    {Step::kFirst, eNotiLoginFailbyWeb, 1, "@System Related|Login Fail by Web"},
    {Step::kFirst, eNotiLoginFbyTelnet, 1, "@System Related|Login Fail by Telnet"},
    {Step::kFirst, eNotiLoginFailbySSH, 1, "@System Related|Login Fail by SSH"},
    {Step::kFirst, eNotiLoginFbyCon, 1, "@System Related|Login Fail by Console"},
    {Step::kFirst, eNotiSysPwChang, 1, "@System Related|System Password Changed"},
    {Step::kCategory, eNotiModbus, 1, "@Modbus"},
};
// With true, composing stops at the first selected category, so table order is priority. If
// eNotiDI1 and eNotiWAN are both 1 and eNotiOffOn is 1, the string is "@DI-1|Off--> On" and the
// WAN events are not considered. Moving a category changes which event wins.
constexpr io::Composer kEventComposer{kEventSteps, true};

// Categories with an empty text add nothing by themselves: web log appears only if
// eNotihWebLogEnable is 1 as well. The others carry their whole text in the category step.
constexpr Step kHandlerSteps[] = {
    {Step::kCategory, eNotihDO, 1, ""},
    {Step::kProfile, eNotihDOProfile, INT_MAX, "@DO|%d"},
    {Step::kCategory, eNotihWebLog, 1, ""},
    {Step::kEach, eNotihWebLogEnable, 1, "@Web Log|1"},
    {Step::kCategory, eNotihSNMPTrap, 1, "@SNMP Trap"},
    {Step::kCategory, eNotihEmail, 1, "@Email"},
    {Step::kCategory, eNotihModbus, 1, "@Modbus"},
};
// With false, each selected category contributes, in table order, since an event may be notified
// in several ways: DO with profile 3 plus email gives "@DO|3@Email".
constexpr io::Composer kHandlerComposer{kHandlerSteps, false};

// A save: the instance mark, the composed string, the apply flag; a get answers 0.
int save(const io::Composer &c, kit::Rows strings, int set, void *v, const int *path) {
  // Checked before the get branch too, so a get on an instance that does not exist fails instead
  // of answering 0.
  int i = io::event_instance(path);
  if (!i) return tr::kFail;
  if (!set) {
    kit::val::put_int(v, 0);
    return tr::kOk;
  }
  // The set's value is not used: a set of 0 saves just as 1 does. The string comes from the
  // selections as they stand now, so they have to be set before the save.
  io::save_event_string(c, i, strings.at(i), kMark.at(i));
  return tr::kOk;
}

}  // namespace

// A get answers 0 if the item cannot be read.
TR_EXPORT int devorvo_EM_NotifyingEventsEn(int set, void *v, int *) {
  return kit::item::zeroed_integer(kit::shared(), set, v, kNotifyingEventsEnable, kit::item::kValueRaw, io::kThenApply);
}
// The two saves differ only in composer and column. Each writes its own string, so saving the
// event leaves the handler string as it was.
TR_EXPORT int devorvo_ME_NotiEventSave(int set, void *v, int *path) { return save(kEventComposer, kEventString, set, v, path); }
TR_EXPORT int devorvo_ME_NotihSave(int set, void *v, int *path) { return save(kHandlerComposer, kHandlerString, set, v, path); }
// Passing kMark makes a set mark the instance, unlike the enable of the managing events, which
// passes only the instance count.
TR_EXPORT int devorvo_ME_NotihNotiEvEn(int set, void *v, int *path) {
  return io::row(io::kInteger, kEnable, kMark, set, v, path);
}
