/*
 * Defines the event selection arrays and sets them back to zero in one call. The arrays are plain
 * global data that other code can read and write directly; kArrays lists the address of each one,
 * and clear_event_selections walks that list. The header gives the arrays C linkage and has to
 * agree with the definitions here on type and length, which the compiler checks because it is
 * included.
 */
#include "core/event_selections.h"

#include <cstring>

#include "tr069/tr069.h"

// These stand outside namespace core so that they are the same objects as the extern "C"
// declarations in the header. Static storage makes every entry 0 at load, before any clear. A new
// array needs three places: its definition here, its declaration in the header and its address in
// kArrays. Without the last it still compiles, but keeps its old choices through a clear.
TR_DATA std::uint32_t LANVLANEn[3];
TR_DATA std::uint32_t Port1Link[3];
TR_DATA std::uint32_t eWiFi[3];
TR_DATA std::uint32_t e24GWiFiOnOff[3];
TR_DATA std::uint32_t eNAT[3];
TR_DATA std::uint32_t eVSRule1OnOff[3];
TR_DATA std::uint32_t eVSRule2OnOff[3];
TR_DATA std::uint32_t eVSRule3OnOff[3];
TR_DATA std::uint32_t eDMZOnOff[3];
TR_DATA std::uint32_t eFirewall[3];
TR_DATA std::uint32_t eRAOnOff[3];
TR_DATA std::uint32_t eWPOnOff[3];
TR_DATA std::uint32_t eSM[3];
TR_DATA std::uint32_t eTCLIWSSHOnOff[3];
TR_DATA std::uint32_t eSystemRelated[3];
TR_DATA std::uint32_t eBackupconfig[3];
TR_DATA std::uint32_t eRSC[3];
TR_DATA std::uint32_t eReboot[3];
TR_DATA std::uint32_t eDO[3];
TR_DATA std::uint32_t eDOProfile[3];
TR_DATA std::uint32_t eNotiDI1[3];
TR_DATA std::uint32_t eNotiOnOff[3];
TR_DATA std::uint32_t eNotiOffOn[3];
TR_DATA std::uint32_t eNotiWAN[3];
TR_DATA std::uint32_t eWAN1PhysicalLinkUp[3];
TR_DATA std::uint32_t eWAN1PhysicalLinkDown[3];
TR_DATA std::uint32_t eDialupFail5Times[3];
TR_DATA std::uint32_t eWANIntFver[3];
TR_DATA std::uint32_t eNotiLANVLAN[3];
TR_DATA std::uint32_t eNotiLANIPChang[3];
TR_DATA std::uint32_t eNotiPort1LinkUp[3];
TR_DATA std::uint32_t eNotiP1LinkDown[3];
TR_DATA std::uint32_t eNotiWiFi[3];
TR_DATA std::uint32_t eNoti24GWiFiModUp[3];
TR_DATA std::uint32_t eNoti24GWFMDown[3];
TR_DATA std::uint32_t eNoti24GWFOpMChang[3];
TR_DATA std::uint32_t eNotiMaxSTAsExe[3];
TR_DATA std::uint32_t eNoti24GWFChChang[3];
TR_DATA std::uint32_t eNotiCliSerProxy[3];
TR_DATA std::uint32_t eNotiDDNSUpdateFail[3];
TR_DATA std::uint32_t eNotiSystemRelated[3];
TR_DATA std::uint32_t eNotiLoginFailbyWeb[3];
TR_DATA std::uint32_t eNotiLoginFbyTelnet[3];
TR_DATA std::uint32_t eNotiLoginFailbySSH[3];
TR_DATA std::uint32_t eNotiLoginFbyCon[3];
TR_DATA std::uint32_t eNotiSysPwChang[3];
TR_DATA std::uint32_t eNotiModbus[3];
TR_DATA std::uint32_t eNotihDO[3];
TR_DATA std::uint32_t eNotihDOProfile[3];
TR_DATA std::uint32_t eNotihWebLog[3];
TR_DATA std::uint32_t eNotihWebLogEnable[3];
TR_DATA std::uint32_t eNotihSNMPTrap[3];
TR_DATA std::uint32_t eNotihEmail[3];
TR_DATA std::uint32_t eNotihModbus[3];

namespace core {

namespace {
// In the order start-up clears them.
std::uint32_t (*const kArrays[])[3] = {
    &LANVLANEn,
    &Port1Link,
    &eWiFi,
    &e24GWiFiOnOff,
    &eNAT,
    &eVSRule1OnOff,
    &eVSRule2OnOff,
    &eVSRule3OnOff,
    &eDMZOnOff,
    &eFirewall,
    &eRAOnOff,
    &eWPOnOff,
    &eSM,
    &eTCLIWSSHOnOff,
    &eSystemRelated,
    &eBackupconfig,
    &eRSC,
    &eReboot,
    &eDO,
    &eDOProfile,
    &eNotiDI1,
    &eNotiOnOff,
    &eNotiOffOn,
    &eNotiWAN,
    &eWAN1PhysicalLinkUp,
    &eWAN1PhysicalLinkDown,
    &eDialupFail5Times,
    &eWANIntFver,
    &eNotiLANVLAN,
    &eNotiLANIPChang,
    &eNotiPort1LinkUp,
    &eNotiP1LinkDown,
    &eNotiWiFi,
    &eNoti24GWiFiModUp,
    &eNoti24GWFMDown,
    &eNoti24GWFOpMChang,
    &eNotiMaxSTAsExe,
    &eNoti24GWFChChang,
    &eNotiCliSerProxy,
    &eNotiDDNSUpdateFail,
    &eNotiSystemRelated,
    &eNotiLoginFailbyWeb,
    &eNotiLoginFbyTelnet,
    &eNotiLoginFailbySSH,
    &eNotiLoginFbyCon,
    &eNotiSysPwChang,
    &eNotiModbus,
    &eNotihDO,
    &eNotihDOProfile,
    &eNotihWebLog,
    &eNotihWebLogEnable,
    &eNotihSNMPTrap,
    &eNotihEmail,
    &eNotihModbus,
};
}  // namespace

void clear_event_selections() {
  // Each element of kArrays points to a whole array of three, not to its first entry, so sizeof *a
  // is 3 * 4 = 12 bytes and the memset covers all three entries. With a plain std::uint32_t
  // pointer it would be 4 and only instance 1 would be cleared.
  for (auto *a : kArrays) std::memset(*a, 0, sizeof *a);
}

}  // namespace core
