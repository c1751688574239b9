// I/O management rules over store group 0x3B: the global switch and rules
// 1 to 25 of an event and a handler. A condition field answers and stores
// only while the rule's event code selects it, an action field only while
// its handler code does; otherwise the call does nothing and returns 0.
#include <span>

#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/io/event_group.h"

namespace {

using io::kRuleMarks;

constexpr kit::Rows kRuleEnable = io::column(0x3B0100, kRuleMarks);
constexpr kit::Rows kEventCode = io::column(0x3B0200, kRuleMarks);
constexpr kit::Rows kHandlerCode = io::column(0x3B0300, kRuleMarks);
constexpr kit::Rows kSchedule = io::column(0x3B0400, kRuleMarks);

// The Modbus condition event.
constexpr int kModbusCondition = 4;
// Handler codes with action fields.
constexpr int kSms = 2, kLog = 3, kTrap = 4, kEmail = 5, kModbusWrite = 7;

// Where a code sends a field: the column of rows 1 to 25 at base.
struct Choice {
  int code;
  unsigned base;
};

int rule(const io::Field &f, kit::Rows column, int set, void *v, const int *path) {
  return io::row(f, column, kRuleMarks, set, v, path);
}

// A field of the column that the rule's stored gate code chooses, or none.
int gated(const io::Field &f, kit::Rows gate, std::span<const Choice> choices, int set, void *v, const int *path) {
  int r = kit::instance(path, 0);
  if (!kRuleMarks.has(r)) return tr::kFail;
  int code = kit::shared().get_int(gate.at(r), tr::code::kValue, 0);
  for (const auto &c : choices)
    if (c.code == code) return io::field(f, set, v, io::column(c.base, kRuleMarks).at(r), kRuleMarks.at(r), r);
  return tr::kOk;
}

// Condition fields, open while the event code is the Modbus condition.
int condition(unsigned base, int set, void *v, const int *path) {
  const Choice c[] = {{kModbusCondition, base}};
  return gated(io::kInteger, kEventCode, c, set, v, path);
}
// Action fields of one handler code.
int action(const io::Field &f, int code, unsigned base, int set, void *v, const int *path) {
  const Choice c[] = {{code, base}};
  return gated(f, kHandlerCode, c, set, v, path);
}
// The server of a log action, or of an e-mail action.
constexpr Choice kServers[] = {{kLog, 0x3B6200}, {kEmail, io::kEmailServer}};

}  // namespace

TR_EXPORT int devorvo_IOM_IOManagementEnable(int set, void *v, int *) {
  return io::field(io::kInteger, set, v, io::kEventManagementEnable);
}

TR_EXPORT int devorvo_IOM_RuleEnable(int set, void *v, int *p) { return rule(io::kInteger, kRuleEnable, set, v, p); }
TR_EXPORT int devorvo_IOM_Event(int set, void *v, int *p) { return rule(io::kInteger, kEventCode, set, v, p); }
TR_EXPORT int devorvo_IOM_Handler(int set, void *v, int *p) { return rule(io::kInteger, kHandlerCode, set, v, p); }
TR_EXPORT int devorvo_IOM_TimeSchedule(int set, void *v, int *p) { return rule(io::kInteger, kSchedule, set, v, p); }

TR_EXPORT int devorvo_IOM_DeviceID(int set, void *v, int *p) { return condition(0x3B3100, set, v, p); }
TR_EXPORT int devorvo_IOM_Register(int set, void *v, int *p) { return condition(0x3B3200, set, v, p); }
TR_EXPORT int devorvo_IOM_Compare(int set, void *v, int *p) { return condition(0x3B3300, set, v, p); }
TR_EXPORT int devorvo_IOM_Threshold(int set, void *v, int *p) { return condition(0x3B3400, set, v, p); }

TR_EXPORT int devorvo_IOM_PhoneNo(int set, void *v, int *p) { return action(io::kText, kSms, io::kPhoneNumber.base, set, v, p); }
TR_EXPORT int devorvo_IOM_SentMessage(int set, void *v, int *p) { return action(io::kText, kSms, 0x3B6100, set, v, p); }
TR_EXPORT int devorvo_IOM_ServerIP(int set, void *v, int *p) { return gated(io::kText, kHandlerCode, kServers, set, v, p); }
TR_EXPORT int devorvo_IOM_LogMessage(int set, void *v, int *p) { return action(io::kText, kLog, 0x3B6300, set, v, p); }
TR_EXPORT int devorvo_IOM_TrapMessage(int set, void *v, int *p) { return action(io::kText, kTrap, 0x3B6400, set, v, p); }
TR_EXPORT int devorvo_IOM_SNMPTrapReceiver(int set, void *v, int *p) { return action(io::kInteger, kTrap, 0x3B7000, set, v, p); }
TR_EXPORT int devorvo_IOM_Address(int set, void *v, int *p) { return action(io::kText, kEmail, io::kEmailAddress, set, v, p); }
TR_EXPORT int devorvo_IOM_Contents(int set, void *v, int *p) { return action(io::kText, kEmail, 0x3B6700, set, v, p); }
TR_EXPORT int devorvo_IOM_HDeviceID(int set, void *v, int *p) { return action(io::kInteger, kModbusWrite, io::kModbusDeviceId, set, v, p); }
TR_EXPORT int devorvo_IOM_HRegister(int set, void *v, int *p) { return action(io::kInteger, kModbusWrite, io::kModbusRegister, set, v, p); }
TR_EXPORT int devorvo_IOM_HValue(int set, void *v, int *p) { return action(io::kInteger, kModbusWrite, io::kModbusValue, set, v, p); }
