// Virtual COM: the serial port carried over IP, with its mode, listener,
// trusted access, time-outs, four remote hosts and four UDP host ranges,
// configuration items of the serial-port group on the shared connection.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "tr069/tr069.h"
#include "extensions/io/serial_items.h"

namespace {

using io::kSerial;

// Each row of the three tables at the end becomes one exported handler. A handler passes its set
// flag, value pointer and item number to a small function here, which adds the shared connection
// and the serial group's kSerial and leaves the get or set to a helper. Nothing is kept between
// calls, and the handlers' last parameter is ignored because no item here has rows. Order matters
// only for remote hosts, whose type has to be stored before the host itself.
constexpr kit::EnumRow kModes[] = {{"TCP Client", 1}, {"TCP Server", 2}, {"UDP", 3}, {"RFC-2217", 4}};
constexpr kit::EnumRow kControls[] = {{"Always on", 1}, {"On-Demand", 2}};
constexpr int kTcpClient = 1, kAlwaysOn = 1;
// The code and label at the end repeat one row of kModes, so change them together with that row.
constexpr kit::item::Enumeration kMode{kModes, io::kWorkField, kTcpClient, "TCP Client"};
constexpr kit::item::Enumeration kControl{kControls, io::kWorkField, kAlwaysOn, "Always on"};

constexpr io::Clamp kConnections{1, 4};
// Shared by the idle and the check time-out, so a new bound moves both.
constexpr io::Clamp kTimeout{0, 60};

// A remote host's type: 0 keeps an IPv4 address, any other a host name.
constexpr int kAddressType = 0;
constexpr int kHostNameField = 200;

// Passes no bounds, unlike the two clamped shapes below, so a port, switch or host type gets no
// range from this layer.
int integer(int set, void *v, unsigned csid) { return io::integer(kit::shared(), set, v, csid, kSerial); }
int connections(int set, void *v, unsigned csid) {
  return io::clamped(kit::shared(), set, v, csid, kConnections, kSerial);
}
int timeout(int set, void *v, unsigned csid) { return io::clamped(kit::shared(), set, v, csid, kTimeout, kSerial); }
// The table is a template argument so that choice<kMode> takes the same three parameters as
// integer and fits the shape column.
template <const kit::item::Enumeration &E>
int choice(int set, void *v, unsigned csid) {
  return kit::item::enumeration(kit::shared(), set, v, csid, E, io::kIntCodes, kSerial);
}

// The type stored when the host is set or read chooses the item; a later
// change of type does not convert the stored host.
int remote_host(int set, void *v, unsigned type, unsigned name, unsigned address) {
  const auto s = kit::shared();
  // Read afresh on gets and sets alike. For host 2, a 0 in 0x420901 leads to the address item
  // 0x420191, and a 1 leads to the name item 0x42018B. The fallback 0 equals kAddressType, so it
  // selects the address.
  if (s.get_int(type, io::code::kValue, 0) == kAddressType) return io::ipv4(s, set, v, address, kSerial);
  // Only the name item is handed on; an address stored under an earlier type stays in its own
  // item.
  return io::text(s, set, v, name, kHostNameField, kSerial);
}

// One value stands for two items, the start and the end of the range.
int udp_range(int set, void *v, unsigned start, unsigned end) {
  return io::range(kit::shared(), set, v, start, end, kSerial);
}

}  // namespace

// handler, shape, item
#define VCOM_SETTINGS(X)                                                 \
  X(devorvo_VCOM_OperationMode, choice<kMode>, 0x420173)                 \
  X(devorvo_VCOM_ConnectionControl, choice<kControl>, 0x420189)          \
  X(devorvo_VCOM_TrustedIPAccess, choice<io::kTrustedAccess>, 0x420113)  \
  X(devorvo_VCOM_ListenPort, integer, 0x42001C)                          \
  X(devorvo_VCOM_MaxConnection, connections, 0x420183)                   \
  X(devorvo_VCOM_CIdleTimeout, timeout, 0x420112)                        \
  X(devorvo_VCOM_ACheckTimeout, timeout, 0x420184)                       \
  X(devorvo_VCOM_ToHost1Type, integer, 0x420900)                         \
  X(devorvo_VCOM_ToHost2Type, integer, 0x420901)                         \
  X(devorvo_VCOM_ToHost3Type, integer, 0x420902)                         \
  X(devorvo_VCOM_ToHost4Type, integer, 0x420903)                         \
  X(devorvo_VCOM_RemotePort1, integer, 0x420194)                         \
  X(devorvo_VCOM_RemotePort2, integer, 0x420195)                         \
  X(devorvo_VCOM_RemotePort3, integer, 0x420196)                         \
  X(devorvo_VCOM_RemotePort4, integer, 0x420197)                         \
  X(devorvo_VCOM_LocalPort1, integer, 0x420198)                          \
  X(devorvo_VCOM_LocalPort2, integer, 0x420199)                          \
  X(devorvo_VCOM_LocalPort3, integer, 0x420200)                          \
  X(devorvo_VCOM_LocalPort4, integer, 0x420201)                          \
  X(devorvo_VCOM_Enable1, integer, 0x420185)                             \
  X(devorvo_VCOM_Enable2, integer, 0x420186)                             \
  X(devorvo_VCOM_Enable3, integer, 0x420187)                             \
  X(devorvo_VCOM_Enable4, integer, 0x420188)                             \
  X(devorvo_VCOM_UDPRemotePort1, integer, 0x420214)                      \
  X(devorvo_VCOM_UDPRemotePort2, integer, 0x420215)                      \
  X(devorvo_VCOM_UDPRemotePort3, integer, 0x420216)                      \
  X(devorvo_VCOM_UDPRemotePort4, integer, 0x420217)                      \
  X(devorvo_VCOM_UDPEnable1, integer, 0x420202)                          \
  X(devorvo_VCOM_UDPEnable2, integer, 0x420203)                          \
  X(devorvo_VCOM_UDPEnable3, integer, 0x420204)                          \
  X(devorvo_VCOM_UDPEnable4, integer, 0x420205)

// handler, type item, name item, address item
#define VCOM_HOSTS(X)                                         \
  X(devorvo_VCOM_ToHost1, 0x420900, 0x42018A, 0x420190)       \
  X(devorvo_VCOM_ToHost2, 0x420901, 0x42018B, 0x420191)       \
  X(devorvo_VCOM_ToHost3, 0x420902, 0x42018C, 0x420192)       \
  X(devorvo_VCOM_ToHost4, 0x420903, 0x42018D, 0x420193)

// handler, start item, end item
#define VCOM_UDP_RANGES(X)                         \
  X(devorvo_VCOM_UDPHost1, 0x420206, 0x420207)     \
  X(devorvo_VCOM_UDPHost2, 0x420208, 0x420209)     \
  X(devorvo_VCOM_UDPHost3, 0x420210, 0x420211)     \
  X(devorvo_VCOM_UDPHost4, 0x420212, 0x420213)

// The shape is pasted in as text, so it must not contain a bare comma: choice<kMode> passes as one
// macro argument, a template with two arguments would not.
#define VCOM_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *) { return shape(set, v, item); }
// All three items are plain unsigned numbers, so the compiler won't notice a row that swaps name
// and address.
#define VCOM_HOST_HANDLER(name, type, host, address) \
  TR_EXPORT int name(int set, void *v, int *) { return remote_host(set, v, type, host, address); }
#define VCOM_RANGE_HANDLER(name, start, end) \
  TR_EXPORT int name(int set, void *v, int *) { return udp_range(set, v, start, end); }
// Item numbers are listed one by one because some series count in decimal digits though written in
// hex: LocalPort2 is 0x420199 and LocalPort3 is 0x420200, where adding 1 would give 0x42019A.
VCOM_SETTINGS(VCOM_HANDLER)
VCOM_HOSTS(VCOM_HOST_HANDLER)
VCOM_UDP_RANGES(VCOM_RANGE_HANDLER)
