// Traffic counters of the cellular link: the plain handlers answer the
// counter files another process of the router keeps under /tmp; the "a"
// twins answer modem i's counters from /proc/net/dev, on the row of the
// modem's network interface. All are read-only.
#include <string>

#include "base/fs.h"
#include "base/netdev.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/cellular/cellular_model.h"

namespace {

using cell::Modem;

// The counter word is read into a field of this size.
constexpr std::size_t kWordField = 60;
constexpr int kInterfaceField = 20;

// The first blank-delimited word of the counter file; the empty text when
// the file is missing or empty.
int counter_file(const Modem &, int set, void *v, const char *abs) {
  if (set) return tr::kFail;
  kit::val::put_text(v, kit::first_word(abs, kWordField - 1).value_or(std::string()));
  return tr::kOk;
}

// The column of the modem's interface row; no row leaves the value untouched.
int interface_counter(const Modem &md, int set, void *v, int column) {
  if (set) return tr::kFail;
  std::string name = kit::shared().text(md.item(cell::kInterfaceName), kInterfaceField, tr::code::kText);
  if (auto c = kit::netdev::counter(name, column)) kit::val::put_uint(v, *c);
  return tr::kOk;
}

}  // namespace

// Plain handler, its counter file; "a" twin, its /proc/net/dev column.
#define CELL_COUNTERS(X)                                                                                \
  X(dev181_I_S_BytesSent, "/tmp/traffic_counting_tx_bytes", dev181_I_S_aBytesSent, kit::netdev::kTxBytes) \
  X(dev181_I_S_BReceived, "/tmp/traffic_counting_rx_bytes", dev181_I_S_aBReceived, kit::netdev::kRxBytes) \
  X(dev181_I_S_PacketsSent, "/tmp/traffic_counting_tx_packets", dev181_I_S_aPacketsSent,                \
    kit::netdev::kTxPackets)                                                                            \
  X(dev181_I_S_PReceived, "/tmp/traffic_counting_rx_packets", dev181_I_S_aPReceived, kit::netdev::kRxPackets)
#define CELL_COUNTER_MEMBERS(plain, file, twin, column) \
  CELL_PLAIN(plain, counter_file, file) CELL_TWIN(twin, interface_counter, column)
CELL_COUNTERS(CELL_COUNTER_MEMBERS)
