// Event selectors of the managing and notifying events: each records one
// choice of event instance i in entry i - 1 of its selection array, for a
// later save to compose from; nothing is stored.
#include "base/value.h"
#include "core/event_selections.h"
#include "tr069/tr069.h"
#include "extensions/io/event_strings.h"

namespace {

// Taking the array by reference to exactly three entries makes the compiler reject an array of
// another size, so the bound checked by event_instance always fits. The arrays outlive the call,
// so a choice stays until the next set for the same instance and array.
int select(std::uint32_t (&array)[3], int set, void *v, const int *path) {
  int i = io::event_instance(path);
  // event_instance folds every number outside 1 to 3 into 0, so this one test refuses them all.
  // Without it, 0 would index the entry before the array.
  if (!i) return tr::kFail;
  // Instance 2 uses entry 1. The number is kept without a range check; compose later compares it
  // with its steps, and a number that matches none adds no text. No mark or apply flag is raised
  // here, so a choice has to be recorded before the save that should include it.
  if (set) array[i - 1] = kit::val::get_uint(v);
  else kit::val::put_uint(v, array[i - 1]);
  return tr::kOk;
}

}  // namespace

// Each pair gives a handler name and the array it records into. The two names do not always
// correspond, as with devorvo_ME_NotiWAN1PhLUp and eWAN1PhysicalLinkUp, so follow the second name
// when tracing a choice. Two handlers given the same array would overwrite each other's choices.
#define EVENT_SELECTORS(X)                                                                                   \
  X(devorvo_ME_LANVLANEn, LANVLANEn) X(devorvo_ME_Port1Link, Port1Link) X(devorvo_ME_WiFi, eWiFi)            \
  X(devorvo_ME_24GWiFiOnOff, e24GWiFiOnOff) X(devorvo_ME_NAT, eNAT)                                          \
  X(devorvo_ME_VSRule1OnOff, eVSRule1OnOff) X(devorvo_ME_VSRule2OnOff, eVSRule2OnOff)                        \
  X(devorvo_ME_VSRule3OnOff, eVSRule3OnOff) X(devorvo_ME_DMZOnOff, eDMZOnOff)                                \
  X(devorvo_ME_Firewall, eFirewall) X(devorvo_ME_RAOnOff, eRAOnOff) X(devorvo_ME_WPOnOff, eWPOnOff)          \
  X(devorvo_ME_SM, eSM) X(devorvo_ME_TCLIWSSHOnOff, eTCLIWSSHOnOff)                                          \
  X(devorvo_ME_SystemRelated, eSystemRelated) X(devorvo_ME_Backupconfig, eBackupconfig)                      \
  X(devorvo_ME_RSC, eRSC) X(devorvo_ME_Reboot, eReboot) X(devorvo_ME_DO, eDO)                                \
  X(devorvo_ME_DOProfile, eDOProfile)                                                                        \
  X(devorvo_ME_NotiDI1, eNotiDI1) X(devorvo_ME_NotiOnOff, eNotiOnOff) X(devorvo_ME_NotiOffOn, eNotiOffOn)    \
  X(devorvo_ME_NotiWAN, eNotiWAN) X(devorvo_ME_NotiWAN1PhLUp, eWAN1PhysicalLinkUp)                           \
  X(devorvo_ME_NotiWAN1PhLDown, eWAN1PhysicalLinkDown) X(devorvo_ME_NotiDupFail5Times, eDialupFail5Times)    \
  X(devorvo_ME_NotiWANIntFver, eWANIntFver) X(devorvo_ME_NotiLANVLAN, eNotiLANVLAN)                          \
  X(devorvo_ME_NotiPort1LinkUp, eNotiPort1LinkUp) X(devorvo_ME_NotiP1LinkDown, eNotiP1LinkDown)              \
  X(devorvo_ME_NotiLANIPChang, eNotiLANIPChang) X(devorvo_ME_NotiWiFi, eNotiWiFi)                            \
  X(devorvo_ME_Noti24GWiFiModUp, eNoti24GWiFiModUp) X(devorvo_ME_Noti24GWFMDown, eNoti24GWFMDown)            \
  X(devorvo_ME_Noti24GWFOpMChang, eNoti24GWFOpMChang) X(devorvo_ME_NotiMaxSTAsExe, eNotiMaxSTAsExe)          \
  X(devorvo_ME_Noti24GWFChChang, eNoti24GWFChChang) X(devorvo_ME_NotiCliSerProxy, eNotiCliSerProxy)          \
  X(devorvo_ME_NotiDDNSUpdateFail, eNotiDDNSUpdateFail) X(devorvo_ME_NotiSystemRelated, eNotiSystemRelated)  \
  X(devorvo_ME_NotiLoginFailbyWeb, eNotiLoginFailbyWeb) X(devorvo_ME_NotiLoginFbyTelnet, eNotiLoginFbyTelnet) \
  X(devorvo_ME_NotiLoginFailbySSH, eNotiLoginFailbySSH) X(devorvo_ME_NotiLoginFbyCon, eNotiLoginFbyCon)      \
  X(devorvo_ME_NotiSysPwChang, eNotiSysPwChang) X(devorvo_ME_NotiModbus, eNotiModbus)                        \
  X(devorvo_ME_NotihDO, eNotihDO) X(devorvo_ME_NotihDOProfile, eNotihDOProfile)                              \
  X(devorvo_ME_NotihWebLog, eNotihWebLog) X(devorvo_ME_NotihWebLogEn, eNotihWebLogEnable)                    \
  X(devorvo_ME_NotihSNMPTrap, eNotihSNMPTrap) X(devorvo_ME_NotihEmail, eNotihEmail)                          \
  X(devorvo_ME_NotihModbus, eNotihModbus)

// The array name is passed on as it stands, so it must be a three-entry uint32_t array to bind to
// the parameter of select.
#define EVENT_SELECTOR(name, array) \
  TR_EXPORT int name(int set, void *v, int *path) { return select(array, set, v, path); }
// Each pair expands to a complete function definition, which is why the pairs need no separators.
EVENT_SELECTORS(EVENT_SELECTOR)
