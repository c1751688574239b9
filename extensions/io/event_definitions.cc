// Event definitions of store group 0x3B: the managing events' master
// enable, DI and DO profiles (rows 1 to 10, each with an instance mark),
// Modbus definitions and e-mail rules (rows 1 to 256), and the phone list's
// application and enable.
#include "base/codec.h"
#include "tr069/tr069.h"
#include "extensions/io/event_group.h"

namespace {

using io::Field;

constexpr unsigned kManagingEventsEnable = 0x3B0003;

// Ten DI profiles, then ten DO profiles; another table's marks follow at 0x201228.
constexpr kit::Rows kDiMarks{0x201214, 10};
constexpr kit::Rows kDoMarks{0x20121E, 10};
// Modbus definitions and e-mail rules have no marks.
constexpr kit::Rows kDefinitions{io::kNoMark, 256};
// The phone list's application and enable write no mark.
constexpr kit::Rows kPhoneRows{io::kNoMark, io::kRuleMarks.count};

constexpr std::size_t kEnumField = 120;
constexpr std::size_t kComparatorField = 12;

constexpr kit::EnumRow kLevels[] = {{"Low", 0}, {"High", 1}};
constexpr kit::EnumRow kDefaultApps[] = {{"None", 0}, {"Event Trigger", 1}, {"Notify Handle", 2}, {"Both", 3}};
constexpr kit::EnumRow kReadFunctions[] = {
    {"Read Coils", 1}, {"Read Discrete Inputs", 2}, {"Read Holding Registers", 3}, {"Read Input Registers", 4}};
constexpr kit::EnumRow kWriteFunctions[] = {{"Write Single Coil", 5}, {"Write Single Register", 6}};
constexpr kit::EnumRow kModes[] = {{"Serial", 0}, {"TCP", 1}};
constexpr kit::EnumRow kComparators[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}};
// Code 3 answers "Both", whichever of its texts set it.
constexpr kit::EnumRow kApplications[] = {
    {"None", 0}, {"Managing Evts", 1}, {"Notifying Evts", 2}, {"Both", 3}, {"Managing Evts,Notifying Evts", 3}};

constexpr Field kLevel = io::enumeration(kLevels, kEnumField);
constexpr Field kDefaultApp = io::enumeration(kDefaultApps, kEnumField);
constexpr Field kReadFunction = io::enumeration(kReadFunctions, kEnumField);
constexpr Field kWriteFunction = io::enumeration(kWriteFunctions, kEnumField);
constexpr Field kMode = io::enumeration(kModes, kEnumField);
// Any other text stores 0.
constexpr Field kComparator = io::enumeration(kComparators, kComparatorField, 0);
constexpr Field kApplication = io::enumeration(kApplications, kEnumField);

int di(const Field &f, unsigned base, int set, void *v, const int *path) {
  return io::row(f, io::column(base, kDiMarks), kDiMarks, set, v, path);
}
int dout(const Field &f, unsigned base, int set, void *v, const int *path) {
  return io::row(f, io::column(base, kDoMarks), kDoMarks, set, v, path);
}
int definition(const Field &f, unsigned base, int set, void *v, const int *path) {
  return io::row(f, io::column(base, kDefinitions), kDefinitions, set, v, path);
}

}  // namespace

#define TR_ROW(name, table, field, base) \
  TR_EXPORT int name(int set, void *v, int *path) { return table(field, base, set, v, path); }

TR_EXPORT int devorvo_EM_ManagingEventsEn(int set, void *v, int *) {
  return io::field(io::kInteger, set, v, kManagingEventsEnable);
}

TR_ROW(devorvo_EM_DIProfileName, di, io::kText, 0x3B8000)
TR_ROW(devorvo_EM_DIDescription, di, io::kText, 0x3BB300)
TR_ROW(devorvo_EM_DISource, di, io::kSource, 0x3B8100)
TR_ROW(devorvo_EM_NormalLevel, di, kLevel, 0x3B8200)
TR_ROW(devorvo_EM_SignalActiveTime, di, io::kInteger, 0x3B8300)
TR_ROW(devorvo_EM_ProfileEn, di, io::kInteger, 0x3BA200)

TR_ROW(devorvo_EM_DOProfileName, dout, io::kText, 0x3B8800)
TR_ROW(devorvo_EM_DODescription, dout, io::kText, 0x3BB400)
TR_ROW(devorvo_EM_DOSource, dout, io::kSource, 0x3B8900)
TR_ROW(devorvo_EM_DONormalLevel, dout, kLevel, 0x3B8A00)
TR_ROW(devorvo_EM_TotalSignalPeriod, dout, io::kInteger, 0x3B8B00)
TR_ROW(devorvo_EM_RepeatCounterEn, dout, io::kInteger, 0x3B8C00)
TR_ROW(devorvo_EM_DutyCycle, dout, io::kInteger, 0x3B8D00)
TR_ROW(devorvo_EM_RepeatCounter, dout, io::kInteger, 0x3B8E00)
TR_ROW(devorvo_EM_DOProfileEn, dout, io::kInteger, 0x3BA300)

TR_ROW(devorvo_EM_ModbusName, definition, io::kText, 0x3B6C00)
TR_ROW(devorvo_EM_ModDescription, definition, io::kText, 0x3BB500)
TR_ROW(devorvo_EM_ModbusDefApp, definition, kDefaultApp, 0x3BB100)
TR_ROW(devorvo_EM_ReadFunction, definition, kReadFunction, 0x3B7100)
TR_ROW(devorvo_EM_WriteFunction, definition, kWriteFunction, 0x3B7200)
TR_ROW(devorvo_EM_ModbusMode, definition, kMode, 0x3B6D00)
TR_ROW(devorvo_EM_ModbusIP, definition, io::kIpv4, 0x3B6E00)
TR_ROW(devorvo_EM_ModbusPort, definition, io::kInteger, 0x3B6F00)
TR_ROW(devorvo_EM_ModbusDeviceID, definition, io::kInteger, io::kModbusDeviceId)
TR_ROW(devorvo_EM_ModbusRegister, definition, io::kInteger, io::kModbusRegister)
TR_ROW(devorvo_EM_LogicComparator, definition, kComparator, 0x3B6B00)
TR_ROW(devorvo_EM_ModbusValue, definition, io::kInteger, io::kModbusValue)
TR_ROW(devorvo_EM_ModbusDefEnable, definition, io::kInteger, 0x3BA400)

// The e-mail server is kept as an integer here; the I/O rules' e-mail
// action keeps a text in the same item.
TR_ROW(devorvo_EM_EmailSer, definition, io::kInteger, io::kEmailServer)
TR_ROW(devorvo_EM_EmailAdder, definition, io::kText, io::kEmailAddress)
TR_ROW(devorvo_EM_EmailRulen, definition, io::kInteger, 0x3BA100)

TR_EXPORT int devorvo_EM_Application(int set, void *v, int *path) {
  return io::row(kApplication, io::kPhoneApplication, kPhoneRows, set, v, path);
}
TR_EXPORT int devorvo_EM_rulen(int set, void *v, int *path) {
  return io::row(io::kInteger, io::kPhoneEnable, kPhoneRows, set, v, path);
}
