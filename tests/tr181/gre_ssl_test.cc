/*
 * Checks that each GRE and SSL VPN handler reads and writes the right store item and then raises
 * the apply flag of its family. The tables pair a handler with its value shape and item, and
 * walk() passes each row to the shared check_item with the flag write expected after it. Two
 * further tests cover the edges of the values: incomplete or odd addresses, and integers at the
 * limits of their range. The handler names say little about the item behind them, so the tables
 * are the reference for that mapping.
 */
#include <string>
#include <vector>

#include "vpn_test_util.h"

extern "C" {
// One list of names, expanded by whatever macro is passed as X. A handler added to a table below
// needs an entry here to be declared.
#define GRE_SSL_HANDLERS(X)                                                                                     \
  X(dev_HPNA_Enable) X(dev_HPNA_Alias) X(dev_HPNA_MTU) X(dev_HPNA_NoiseMargin) X(dev_HPNA_LowerLayers)          \
  X(dev_HPNA_ConnectionType) X(dev_HPNA_SpectralMode) X(dev_HPNA_DefaultNonLARQPER) X(dev_HPNA_MinMulticastRate) \
  X(dev_HPNA_LARQEnable) X(dev_HPNA_MasterSelectionMode) X(dev_FlowSpec_Priority) X(dev_FlowSpec_FlowType)       \
  X(dev_FlowSpec_Enable) X(dev_FlowSpec_Latency) X(dev_FlowSpec_Jitter) X(dev_FlowSpec_PacketSize)               \
  X(dev_FlowSpec_MinRate) X(dev_As_PHYDiagnosticsEnable) X(dev_FlowSpec_Timeout) X(dev_FlowSpec_AvgRate)         \
  X(dev_FlowSpec_PER) X(dev_FlowSpec_MaxRate) X(dev_As_Active) X(dev_PHYT_NumPacketsInBurst)                     \
  X(dev_FlowSpec_TrafficClasses) X(dev_PHYT_PayloadType) X(dev_Perf_DiagnosticsState) X(dev_Perf_Interface)      \
  X(dev_UPA_I_DiagnosticsState) X(dev_FlowSpec_Alias) X(dev_PHYT_DiagnosticsState) X(dev_PHYT_Interface)         \
  X(dev_UPA_I_Interface) X(dev_Temper_Alias) X(dev181_Profile_ESPAllAlgorithms) X(dev_UPA_I_Type)                \
  X(dev181_Profile_IKEv2AllAlgorithms) X(dev181_Profile_IKEv2AllFunctions) X(dev181_Profile_IntegrityAlgorithms)
// The signature has to match tr_param_fn, since the tables store these functions as that type. C
// linkage keeps the names unmangled, so they link to the exported handlers.
#define DECLARE(name) int name(int, void *, int *);
GRE_SSL_HANDLERS(DECLARE)
}

namespace {

using namespace vpn_test;

using GreSsl = Vpn;

// Every set writes its item and then the family's apply flag: with type 0
// after an address, type 1 otherwise.
void walk(Vpn &d, const std::vector<ItemCase> &items, std::uint32_t apply) {
  // The list holds only what must follow the item's own write. A switch counts as a non-address
  // here, so its flag has code 1 as well.
  for (const auto &i : items) check_item(d, i, {int_write(apply, 1, i.shape == Shape::kIpv4 ? 0 : 1)});
}

// The names do not mark the family: FlowSpec_Priority and FlowSpec_FlowType belong to this table
// and raise 0x80710001, while the other FlowSpec handlers belong to the SSL VPN table and raise
// 0x809c0000.
TEST_F(GreSsl, GreTunnelHandlers) {
  walk(*this,
       {
           {"HPNA_Enable", dev_HPNA_Enable, Shape::kInt, 0x710b00},
           {"HPNA_Alias", dev_HPNA_Alias, Shape::kText, 0x710100},
           {"HPNA_MTU", dev_HPNA_MTU, Shape::kInt, 0x710c00},
           {"HPNA_NoiseMargin", dev_HPNA_NoiseMargin, Shape::kInt, 0x710f00},
           {"HPNA_LowerLayers", dev_HPNA_LowerLayers, Shape::kIpv4, 0x710900},
           {"HPNA_ConnectionType", dev_HPNA_ConnectionType, Shape::kIpv4, 0x710400},
           {"HPNA_SpectralMode", dev_HPNA_SpectralMode, Shape::kIpv4, 0x710700},
           {"HPNA_DefaultNonLARQPER", dev_HPNA_DefaultNonLARQPER, Shape::kInt, 0x710500},
           {"HPNA_MinMulticastRate", dev_HPNA_MinMulticastRate, Shape::kInt, 0x710600},
           {"HPNA_LARQEnable", dev_HPNA_LARQEnable, Shape::kInt, 0x711300},
           {"HPNA_MasterSelectionMode", dev_HPNA_MasterSelectionMode, Shape::kText, 0x711600},
           {"FlowSpec_Priority", dev_FlowSpec_Priority, Shape::kInt, 0x711700},
           {"FlowSpec_FlowType", dev_FlowSpec_FlowType, Shape::kSwitch, 0x710200},
       },
       0x80710001);
}

// Only the IntegrityAlgorithms row gives a fifth value, 256; the other rows rely on the default in
// ItemCase.
TEST_F(GreSsl, SslVpnHandlers) {
  walk(*this,
       {
           {"FlowSpec_Enable", dev_FlowSpec_Enable, Shape::kInt, 0x9c0000},
           {"FlowSpec_Latency", dev_FlowSpec_Latency, Shape::kInt, 0x9c0030},
           {"FlowSpec_Jitter", dev_FlowSpec_Jitter, Shape::kInt, 0x9c0060},
           {"FlowSpec_PacketSize", dev_FlowSpec_PacketSize, Shape::kInt, 0x9c0070},
           {"FlowSpec_MinRate", dev_FlowSpec_MinRate, Shape::kInt, 0x9c0110},
           {"As_PHYDiagnosticsEnable", dev_As_PHYDiagnosticsEnable, Shape::kInt, 0x9c01c0},
           {"FlowSpec_Timeout", dev_FlowSpec_Timeout, Shape::kInt, 0x9c0600},
           {"FlowSpec_AvgRate", dev_FlowSpec_AvgRate, Shape::kInt, 0x9c0800},
           {"FlowSpec_PER", dev_FlowSpec_PER, Shape::kInt, 0x9c0a00},
           {"FlowSpec_MaxRate", dev_FlowSpec_MaxRate, Shape::kInt, 0x9c0c00},
           {"As_Active", dev_As_Active, Shape::kInt, 0x9c1500},
           {"PHYT_NumPacketsInBurst", dev_PHYT_NumPacketsInBurst, Shape::kInt, 0x9c1700},
           {"FlowSpec_TrafficClasses", dev_FlowSpec_TrafficClasses, Shape::kSwitch, 0x9c0040},
           {"PHYT_PayloadType", dev_PHYT_PayloadType, Shape::kIpv4, 0x9c0090},
           {"Perf_DiagnosticsState", dev_Perf_DiagnosticsState, Shape::kIpv4, 0x9c00a0},
           {"Perf_Interface", dev_Perf_Interface, Shape::kIpv4, 0x9c00c0},
           {"UPA_I_DiagnosticsState", dev_UPA_I_DiagnosticsState, Shape::kIpv4, 0x9c00d0},
           {"FlowSpec_Alias", dev_FlowSpec_Alias, Shape::kIpv4, 0x9c00f0},
           {"PHYT_DiagnosticsState", dev_PHYT_DiagnosticsState, Shape::kIpv4, 0x9c0130},
           {"PHYT_Interface", dev_PHYT_Interface, Shape::kIpv4, 0x9c0140},
           {"UPA_I_Interface", dev_UPA_I_Interface, Shape::kIpv4, 0x9c0300},
           {"Temper_Alias", dev_Temper_Alias, Shape::kIpv4, 0x9c0400},
           {"Profile_ESPAllAlgorithms", dev181_Profile_ESPAllAlgorithms, Shape::kIpv4, 0x9c0900},
           {"UPA_I_Type", dev_UPA_I_Type, Shape::kText, 0x9c0200},
           {"Profile_IKEv2AllAlgorithms", dev181_Profile_IKEv2AllAlgorithms, Shape::kText, 0x9c0700},
           {"Profile_IKEv2AllFunctions", dev181_Profile_IKEv2AllFunctions, Shape::kText, 0x9c1600},
           {"Profile_IntegrityAlgorithms", dev181_Profile_IntegrityAlgorithms, Shape::kText, 0x9c0001, 256},
       },
       0x809c0000);
}

// The parse never refuses a text. Empty parts are skipped, so "10.20..30" gives 10, 20, 30 and a
// final 0, and missing parts at the end are 0 too. The overlong last text loses its final digit,
// so its last byte is 4 and not 45.
TEST_F(GreSsl, AddressesTakeTheDottedParse) {
  struct Case {
    tr_param_fn fn;
    std::uint32_t csid, apply;
    const char *text;
    std::uint8_t b[4];
  } cases[] = {
      {dev_HPNA_LowerLayers, 0x710900, 0x80710001, "", {0, 0, 0, 0}},
      {dev_HPNA_ConnectionType, 0x710400, 0x80710001, "10.20..30", {10, 20, 30, 0}},
      {dev181_Profile_ESPAllAlgorithms, 0x9c0900, 0x809c0000, "192.0.2", {192, 0, 2, 0}},
      {dev_Temper_Alias, 0x9c0400, 0x809c0000, "1.2.3.00000000000045", {1, 2, 3, 4}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // Even the empty text writes an address, all zeros, and raises the flag; the flag has code 0
    // because it follows an address.
    EXPECT_EQ(writes_of_text(c.fn, c.text),
              (std::vector<Write>{ip_write(c.csid, c.b[0], c.b[1], c.b[2], c.b[3]), int_write(c.apply, 1, 0)}));
  }
}

TEST_F(GreSsl, IntegersPassUnchanged) {
  // The lowest int is written as a subtraction because 0x80000000 does not fit an int, and
  // negating it would give an unsigned value.
  for (int v : {0, -1, 443, 0x7fffffff, -0x7fffffff - 1}) {
    SCOPED_TRACE(v);
    // No range check or clamp applies: -1 and both int limits are stored as given, and the get
    // below returns the same number.
    EXPECT_EQ(writes_of_int(dev_HPNA_MTU, v), (std::vector<Write>{int_write(0x710c00, v, 1), int_write(0x80710001, 1, 1)}));
    EXPECT_EQ(get(dev_HPNA_MTU).value, v);
  }
}

}  // namespace
