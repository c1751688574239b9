// Modbus gateway: the gateway and slave switches, time-outs, the serial and
// TCP sides, the remote slave table, the trusted sources and the priority
// rules, configuration items of the serial-port group on the shared
// connection.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "tr069/tr069.h"
#include "extensions/io/serial_items.h"

namespace {

using io::kLogging;
using io::kSerial;

// A set outside 0..5 is stored as the nearest bound and still answers kOk: 9 stores 5 and -1
// stores 0. The caller gets no sign that its value was changed.
constexpr io::Clamp kRetries{0, 5};
// The lower bound is 1, so a set of 0 stores 1 and this item cannot switch TCP connections off.
constexpr io::Clamp kConnections{1, 4};

constexpr kit::EnumRow kSerialModes[] = {{"Slave", 0}, {"Master", 1}};
constexpr kit::EnumRow kSerialProtocols[] = {{"RTU", 0}, {"ASCII", 1}};
// Neither enumeration names a fallback. As with the serial port's mode, an unknown text leaves the
// stored code alone and an unknown code answers nothing, unlike parity, which falls back to
// "None".
constexpr kit::item::Enumeration kSerialMode{kSerialModes, io::kWorkField};
constexpr kit::item::Enumeration kSerialProtocol{kSerialProtocols, io::kWorkField};

// Remote slaves 1 to 64: the columns lie 0x100 apart, but row 65's mark
// would be another table's item.
constexpr kit::Rows kSlaveMarks{0x2027E0, 64};  // + n - 1

// Bytes of the work field io::text uses for the four based-group texts.
constexpr int kGroupField = 200;

// These two take the store as an argument because slave() passes them the connection on which
// io::row has just written the mark. The wrappers below open the shared connection themselves and
// suit items that exist once.
int integer(const kit::Store &s, int set, void *v, unsigned csid) { return io::integer(s, set, v, csid, kSerial); }
// A short address is completed with zeros, not refused: "10.1" is stored as 10.1.0.0.
int address(const kit::Store &s, int set, void *v, unsigned csid) { return io::ipv4(s, set, v, csid, kSerial); }

// The plain shape for single items. No range is checked here, so an item that needs limits has to
// use a clamped shape such as retries. A get answers 0 when the item cannot be read.
int setting(int set, void *v, unsigned csid) { return integer(kit::shared(), set, v, csid); }
// The priority-rule enables raise the logging flag.
int priority_enable(int set, void *v, unsigned csid) {
  // Only the enables differ. A rule's type, address, id and code go through setting or
  // single_address and raise kSerial, so filling in a rule and then enabling it raises both flags,
  // one per set.
  return io::integer(kit::shared(), set, v, csid, kLogging);
}
// The clamp applies to sets alone; a get answers the stored number even if it lies outside
// kRetries.
int retries(int set, void *v, unsigned csid) { return io::clamped(kit::shared(), set, v, csid, kRetries, kSerial); }
int connections(int set, void *v, unsigned csid) {
  return io::clamped(kit::shared(), set, v, csid, kConnections, kSerial);
}
// The source addresses stored here, 0x420240 to 0x420243, are also the start items of the source
// ranges. Setting Source1IP therefore moves the start of SourceIP1Range and leaves its end, and
// setting the range replaces Source1IP.
int single_address(int set, void *v, unsigned csid) { return address(kit::shared(), set, v, csid); }
int group_text(int set, void *v, unsigned csid) {
  return io::text(kit::shared(), set, v, csid, kGroupField, kSerial);
}
// The table is a template argument, not a parameter, so each instance keeps the (set, v, csid)
// signature that MODBUS_HANDLER calls. A table used here must have static storage, as
// namespace-scope constants do.
template <const kit::item::Enumeration &E>
int choice(int set, void *v, unsigned csid) {
  return kit::item::enumeration(kit::shared(), set, v, csid, E, io::kIntCodes, kSerial);
}

// Handles one cell of the remote slave table. The path gives row n, base is the column's item for
// row 1, and the cell is base + n - 1: port, row 2 is 0x420400 + 1 = 0x420401. Each column shares
// kSlaveMarks, so a set of any cell marks the same row.
template <class Shape>
int slave(int set, void *v, const int *path, unsigned base, Shape shape) {
  // io::row calls the lambda only for rows 1 to 64 and before it returns, so at(n) gets a valid
  // row and the captures by reference stay alive. On a set the mark is already written by then.
  return io::row(set, path, kSlaveMarks, [&](const kit::Store &s, int n) {
    return shape(s, set, v, kSlaveMarks.field(base).at(n));
  });
}

int source_range(int set, void *v, unsigned start, unsigned end) {
  return io::range(kit::shared(), set, v, start, end, kSerial);
}

}  // namespace

// 1 while the serial port's operation mode gives the port to Modbus; a set
// stores nothing.
TR_EXPORT int devorvo_Mds_SerialProtocolEn(int set, void *v, int *) {
  // The set succeeds without opening the store. The mode itself changes through
  // devorvo_CBUS_OperationMode, which writes the item read below.
  if (set) return tr::kOk;
  // The comparison turns the mode into a flag: code 3 answers 1, while 1 (virtual COM) or 4
  // answers 0.
  kit::val::put_int(v, kit::shared().get_int(io::kOperationMode, io::code::kValue, 0) == io::kModbusMode);
  return tr::kOk;
}

// handler, shape, item
#define MODBUS_SETTINGS(X)                                                  \
  X(devorvo_Mds_GatewayEn, setting, 0x420219)                               \
  X(devorvo_Mds_ResponseTimeout, setting, 0x420141)                         \
  X(devorvo_Mds_TimeoutRetries, retries, 0x420142)                          \
  X(devorvo_Mds_MessageBuffEn, setting, 0x420182)                           \
  X(devorvo_Mds_0BhExceptionEn, setting, 0x420171)                          \
  X(devorvo_Mds_TxDelayEn, setting, 0x420143)                               \
  X(devorvo_Mds_SlaveEn, setting, 0x420220)                                 \
  X(devorvo_Mds_SlaveID, setting, 0x420101)                                 \
  X(devorvo_Mds_IfSerialEn, setting, 0x420221)                              \
  X(devorvo_Mds_IfTCPNetworkEn, setting, 0x420222)                          \
  X(devorvo_Mds_SerialMode, choice<kSerialMode>, 0x4202F0)                  \
  X(devorvo_Mds_SerialProtocol, choice<kSerialProtocol>, 0x4202E0)          \
  X(devorvo_Mds_ListenPort, setting, 0x420140)                              \
  X(devorvo_Mds_TCPConnIdleTime, setting, 0x420144)                         \
  X(devorvo_Mds_MaximumTCPConn, connections, 0x420145)                      \
  X(devorvo_Mds_TCPKeepaliveEn, setting, 0x420139)                          \
  X(devorvo_Mds_TrustedIPAccess, choice<io::kTrustedAccess>, 0x420126)      \
  X(devorvo_Mds_SourceIP1Type, setting, 0x420230)                           \
  X(devorvo_Mds_SourceIP2Type, setting, 0x420231)                           \
  X(devorvo_Mds_SourceIP3Type, setting, 0x420232)                           \
  X(devorvo_Mds_SourceIP4Type, setting, 0x420233)                           \
  X(devorvo_Mds_Source1IP, single_address, 0x420240)                        \
  X(devorvo_Mds_Source2IP, single_address, 0x420241)                        \
  X(devorvo_Mds_Source3IP, single_address, 0x420242)                        \
  X(devorvo_Mds_Source4IP, single_address, 0x420243)                        \
  X(devorvo_Mds_IPAddress1basedGroup, group_text, 0x420260)                 \
  X(devorvo_Mds_IPAddress2basedGroup, group_text, 0x420261)                 \
  X(devorvo_Mds_IPAddress3basedGroup, group_text, 0x420262)                 \
  X(devorvo_Mds_IPAddress4basedGroup, group_text, 0x420263)                 \
  X(devorvo_Mds_Source1IPEn, setting, 0x420127)                             \
  X(devorvo_Mds_Source2IPEn, setting, 0x420128)                             \
  X(devorvo_Mds_Source3IPEn, setting, 0x420129)                             \
  X(devorvo_Mds_Source4IPEn, setting, 0x420130)                             \
  X(devorvo_Mds_ModbusPriority1type, setting, 0x420151)                     \
  X(devorvo_Mds_ModbusPriority2type, setting, 0x420152)                     \
  X(devorvo_Mds_ModbusPriority3type, setting, 0x420153)                     \
  X(devorvo_Mds_ModbusPriority4type, setting, 0x420154)                     \
  X(devorvo_Mds_ModbusPriority1ip, single_address, 0x420156)                \
  X(devorvo_Mds_ModbusPriority2ip, single_address, 0x420157)                \
  X(devorvo_Mds_ModbusPriority3ip, single_address, 0x420158)                \
  X(devorvo_Mds_ModbusPriority4ip, single_address, 0x420159)                \
  X(devorvo_Mds_ModbusPriority1id, setting, 0x420161)                       \
  X(devorvo_Mds_ModbusPriority2id, setting, 0x420162)                       \
  X(devorvo_Mds_ModbusPriority3id, setting, 0x420163)                       \
  X(devorvo_Mds_ModbusPriority4id, setting, 0x420164)                       \
  X(devorvo_Mds_ModbusPriority1code, setting, 0x420166)                     \
  X(devorvo_Mds_ModbusPriority2code, setting, 0x420167)                     \
  X(devorvo_Mds_ModbusPriority3code, setting, 0x420168)                     \
  X(devorvo_Mds_ModbusPriority4code, setting, 0x420169)                     \
  X(devorvo_Mds_Priority1En, priority_enable, 0x420146)                     \
  X(devorvo_Mds_Priority2En, priority_enable, 0x420147)                     \
  X(devorvo_Mds_Priority3En, priority_enable, 0x420148)                     \
  X(devorvo_Mds_Priority4En, priority_enable, 0x420149)

// handler, start item (the source's address), end item
#define MODBUS_SOURCE_RANGES(X)                           \
  X(devorvo_Mds_SourceIP1Range, 0x420240, 0x420250)       \
  X(devorvo_Mds_SourceIP2Range, 0x420241, 0x420251)       \
  X(devorvo_Mds_SourceIP3Range, 0x420242, 0x420252)       \
  X(devorvo_Mds_SourceIP4Range, 0x420243, 0x420253)

// handler, shape, row 1's item
#define MODBUS_SLAVES(X)                                      \
  X(devorvo_Mds_RemoteSlaveIP, address, 0x420300)             \
  X(devorvo_Mds_RemoteSlavePort, integer, 0x420400)           \
  X(devorvo_Mds_RSlaveIDRangeStart, integer, 0x420500)        \
  X(devorvo_Mds_RSlaveIDRangeEnd, integer, 0x420600)          \
  X(devorvo_Mds_LocalSerialPortEn, integer, 0x420700)         \
  X(devorvo_Mds_RemoteSlaveEn, integer, 0x420800)

// Makes one exported handler per table line; the path is ignored because these items have no rows.
// The shape is pasted as written, so choice<kSerialMode> works, but a template argument list
// containing a comma would split into extra macro arguments.
#define MODBUS_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *) { return shape(set, v, item); }
#define MODBUS_RANGE_HANDLER(name, start, end) \
  TR_EXPORT int name(int set, void *v, int *) { return source_range(set, v, start, end); }
// Here the shape is passed on as a function, not called, so it must take the store first: integer
// or address, not setting or single_address.
#define MODBUS_SLAVE_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *path) { return slave(set, v, path, item, shape); }
// The tables expand here, after the handler macros are defined and outside the unnamed namespace,
// which would give the exported names internal linkage.
MODBUS_SETTINGS(MODBUS_HANDLER)
MODBUS_SOURCE_RANGES(MODBUS_RANGE_HANDLER)
MODBUS_SLAVES(MODBUS_SLAVE_HANDLER)
