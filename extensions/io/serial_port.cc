// Serial port: the operation mode that gives the port to one serial
// service, the electrical interface and the line settings, configuration
// items of the serial-port group on the shared connection.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/stubs.h"
#include "tr069/tr069.h"
#include "extensions/io/serial_items.h"

namespace {

using io::kSerial;

constexpr kit::EnumRow kModes[] = {
    {"Disable", 0}, {"Virtual COM", 1}, {"Virtual Dialup", 2}, {"Modbus", io::kModbusMode}, {"IEC 60870-5", 4}};
// Code 2 is not used and no text maps to 0.
constexpr kit::EnumRow kInterfaces[] = {{"RS-232", 1}, {"RS-485", 3}};
constexpr kit::EnumRow kFlowControls[] = {{"None", 0}, {"XON,XOFF", 1}, {"RTS,CTS", 2}, {"DTR,DSR", 3}};
constexpr kit::EnumRow kParities[] = {{"None", 0}, {"Odd", 1}, {"Even", 2}};
constexpr int kNone = 0;

// Mode and interface keep the stored code for an unknown text and answer
// nothing for an unknown code; flow control and parity fall back to "None".
constexpr kit::item::Enumeration kMode{kModes, io::kWorkField};
constexpr kit::item::Enumeration kInterface{kInterfaces, io::kWorkField};
constexpr kit::item::Enumeration kFlowControl{kFlowControls, io::kWorkField, kNone, "None"};
constexpr kit::item::Enumeration kParity{kParities, io::kWorkField, kNone, "None"};

int integer(int set, void *v, unsigned csid) { return io::integer(kit::shared(), set, v, csid, kSerial); }
template <const kit::item::Enumeration &E>
int choice(int set, void *v, unsigned csid) {
  return kit::item::enumeration(kit::shared(), set, v, csid, E, io::kIntCodes, kSerial);
}

}  // namespace

// The port's fixed name; a set is accepted and stores nothing.
TR_STUB_CONST_TEXT(devorvo_CBUS_SerialPort, "Serial Port1", tr::kOk)

// handler, shape, item
#define SERIAL_PORT(X)                                             \
  X(devorvo_CBUS_OperationMode, choice<kMode>, io::kOperationMode) \
  X(devorvo_CBUS_Interface, choice<kInterface>, 0x420176)          \
  X(devorvo_CBUS_BaudRate, integer, 0x420177)                      \
  X(devorvo_CBUS_DataBits, integer, 0x420178)                      \
  X(devorvo_CBUS_Parity, choice<kParity>, 0x420179)                \
  X(devorvo_CBUS_StopBits, integer, 0x420180)                      \
  X(devorvo_CBUS_FlowControl, choice<kFlowControl>, 0x420181)

#define SERIAL_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *) { return shape(set, v, item); }
SERIAL_PORT(SERIAL_HANDLER)
