// Event selection arrays: entry i-1 holds the choice for event instance i.
#pragma once
#include <cstdint>

extern "C" {
// Every array here has exactly three entries, for event instances 1 to 3: instance 2 is entry 1.
// Nothing checks the index, so a caller must reject instance 0, which would give entry -1, and
// instance 4, which would give entry 3, before using it. The bound is part of the type, so sizeof
// works on these names and a definition with another length does not compile.
extern std::uint32_t LANVLANEn[3];
extern std::uint32_t Port1Link[3];
extern std::uint32_t eWiFi[3];
extern std::uint32_t e24GWiFiOnOff[3];
extern std::uint32_t eNAT[3];
extern std::uint32_t eVSRule1OnOff[3];
extern std::uint32_t eVSRule2OnOff[3];
extern std::uint32_t eVSRule3OnOff[3];
extern std::uint32_t eDMZOnOff[3];
extern std::uint32_t eFirewall[3];
extern std::uint32_t eRAOnOff[3];
extern std::uint32_t eWPOnOff[3];
extern std::uint32_t eSM[3];
extern std::uint32_t eTCLIWSSHOnOff[3];
extern std::uint32_t eSystemRelated[3];
extern std::uint32_t eBackupconfig[3];
extern std::uint32_t eRSC[3];
extern std::uint32_t eReboot[3];
extern std::uint32_t eDO[3];
extern std::uint32_t eDOProfile[3];
extern std::uint32_t eNotiDI1[3];
extern std::uint32_t eNotiOnOff[3];
extern std::uint32_t eNotiOffOn[3];
extern std::uint32_t eNotiWAN[3];
extern std::uint32_t eWAN1PhysicalLinkUp[3];
extern std::uint32_t eWAN1PhysicalLinkDown[3];
extern std::uint32_t eDialupFail5Times[3];
extern std::uint32_t eWANIntFver[3];
extern std::uint32_t eNotiLANVLAN[3];
extern std::uint32_t eNotiLANIPChang[3];
extern std::uint32_t eNotiPort1LinkUp[3];
extern std::uint32_t eNotiP1LinkDown[3];
extern std::uint32_t eNotiWiFi[3];
extern std::uint32_t eNoti24GWiFiModUp[3];
extern std::uint32_t eNoti24GWFMDown[3];
extern std::uint32_t eNoti24GWFOpMChang[3];
extern std::uint32_t eNotiMaxSTAsExe[3];
extern std::uint32_t eNoti24GWFChChang[3];
extern std::uint32_t eNotiCliSerProxy[3];
extern std::uint32_t eNotiDDNSUpdateFail[3];
extern std::uint32_t eNotiSystemRelated[3];
extern std::uint32_t eNotiLoginFailbyWeb[3];
extern std::uint32_t eNotiLoginFbyTelnet[3];
extern std::uint32_t eNotiLoginFailbySSH[3];
extern std::uint32_t eNotiLoginFbyCon[3];
extern std::uint32_t eNotiSysPwChang[3];
extern std::uint32_t eNotiModbus[3];
extern std::uint32_t eNotihDO[3];
extern std::uint32_t eNotihDOProfile[3];
extern std::uint32_t eNotihWebLog[3];
extern std::uint32_t eNotihWebLogEnable[3];
extern std::uint32_t eNotihSNMPTrap[3];
extern std::uint32_t eNotihEmail[3];
// A declaration alone does not make an array part of the reset: clear_event_selections reaches
// only those listed in kArrays in the source file. The arrays carry no lock, so threads that share
// them must do their own locking around both single entries and the clear.
extern std::uint32_t eNotihModbus[3];
}

namespace core {
// Sets every entry of every event selection array to 0.
void clear_event_selections();
}  // namespace core
