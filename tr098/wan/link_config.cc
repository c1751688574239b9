// WANConnectionDevice and its WANDSLLinkConfig: connection device p's DSL
// PVC block, the WAN enable and connection-type rows of the WAN row rules,
// the DSL line items, and the IGMP proxy (switched through the store's
// command-line writer `wrtibrax`); the ATM F5 loopback diagnostics, the
// Ethernet link and nearly all of the POTS link are stubs.
#include <cctype>
#include <optional>
#include <utility>
#include <string_view>

#include "base/codec.h"
#include "base/device_id.h"
#include "base/exec.h"
#include "base/item_shapes.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "tr098/wan/connection.h"
#include "tr098/wan/dsl_line.h"
#include "tr098/wan/wan_rules.h"

namespace {

namespace code = tr::code;
using wan::conn_dev;

constexpr unsigned kIpConnectMode0 = 0x35180;   // + m
constexpr unsigned kPppConnectMode0 = 0x40901;  // + m

constexpr unsigned kIgmpProxy = 0x15000c;
constexpr unsigned kIgmpWan = 0x10199;
constexpr unsigned kIgmpVersion0 = 0x10200;        // + w
constexpr unsigned kIgmpVersionPrimary = 0x10210;  // w = 99
constexpr int kIgmpPrimaryWan = 99;
constexpr int kIgmpWanOffset = 3;  // w = p + 3 beyond connection device 1
// Switching the proxy on clears the firewall's stealth mode (0x15000e).
constexpr const char *kProxyOn = "wrtibrax \"0x0015000C 1\"";
constexpr const char *kStealthOff = "wrtibrax \"0x0015000E 0\"";
// A Disable set that switched the proxy off answers this.
constexpr int kProxySwitchedOff = 1;

constexpr unsigned kPotsEnable = 0x150013;
constexpr unsigned kPotsApply = 0x80150002;

// The work fields the ACS's texts are cut to, NUL counted.
constexpr std::size_t kLinkTypeField = 24;
constexpr std::size_t kDestinationField = 256;
constexpr std::size_t kSearchListField = 20;
constexpr std::size_t kEncapsulationField = 12;
constexpr std::size_t kQosField = 28;
constexpr std::size_t kMulticastField = 8;

// A set of the F5 diagnostics state answers this.
constexpr int kF5Requested = 2;

constexpr kit::EnumRow kLinkTypeTexts[] = {
    {"EoA", 0}, {"EoA", 32}, {"PPPoE", 64}, {"PPPoA", 80}, {"IPoA", 81}, {"IPoA", 82}, {"PPTP", 96}, {"L2TP", 128}};
enum class Family { kIp, kPpp };
struct LinkType {
  const char *text;
  int code;
  Family family;
};
constexpr LinkType kLinkTypeSets[] = {
    {"EoA", 0, Family::kIp},   {"PPPoE", 64, Family::kPpp}, {"PPPoA", 80, Family::kPpp},
    {"IPoA", 81, Family::kIp}, {"PPTP", 96, Family::kIp},   {"L2TP", 128, Family::kIp},
};

constexpr kit::EnumRow kLinkStates[] = {{"Down", 0}, {"Initializing", 1}, {"Initializing", 2}, {"Up", 3}};
constexpr kit::EnumRow kQosTexts[] = {{"UBR", 0}, {"CBR", 1}, {"VBR", 2}, {"GFR", 3}};
constexpr kit::EnumRow kQosSets[] = {{"UBR", 0}, {"CBR", 1}, {"VBR-nrt", 2}, {"VBR-rt", 2}, {"GFR", 3}};
constexpr kit::EnumRow kIgmpVersions[] = {{"Auto", 0}, {"IGMPv1", 1}, {"IGMPv2", 2}, {"IGMPv3", 3}};
constexpr const char *kLlc = "LLC";
constexpr const char *kVcMux = "VCMux";
constexpr int kLlcCode = 0, kVcMuxCode = 1;

// On the ADSL model in test-harness mode, connection devices 2 and up are
// left alone. The URL and the model are read first, whatever p is.
struct HarnessCheck {
  bool skip;
  bool adsl;
};
HarnessCheck harness_check(const int *path) {
  auto s = kit::shared();
  bool harness = kit::test_harness(s);
  bool adsl = kit::adsl_model(s);
  return {adsl && harness && conn_dev(path) >= 2, adsl};
}

// An item of p's PVC block: get, or store unconditionally and apply.
int pvc_int(int set, void *v, const int *path, int offset) {
  auto item = wan::dsl_pvc_csid(conn_dev(path), offset);
  if (!item) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_int(v, s.get_int(*item));
    return tr::kOk;
  }
  s.put_int(*item, kit::val::get_int(v), code::kRaw);
  wan::dsl_apply();
  return tr::kOk;
}

// Skips blanks, then up to n non-blank characters (at least one), as %*Ns.
bool scan_skip(std::string_view s, std::size_t &i, std::size_t n) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  std::size_t b = i;
  while (i < s.size() && i - b < n && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return i > b;
}
// "PVC:vpi/vci": four non-blank characters, the VPI, one separator, the VCI.
std::optional<std::pair<int, int>> parse_destination(std::string_view s) {
  std::size_t i = 0;
  if (!scan_skip(s, i, 4)) return std::nullopt;
  auto vpi = kit::scan_int(s, i);
  if (!vpi || !scan_skip(s, i, 1)) return std::nullopt;
  auto vci = kit::scan_int(s, i);
  if (!vci) return std::nullopt;
  return std::pair{*vpi, *vci};
}

// The IGMP WAN number of connection device p: 0 on the Ethernet kind,
// 99 for device 1, else p + 3; nullopt for a refused number.
std::optional<int> igmp_wan_of(int kind, int p) {
  if (kind == wan::kKindEthernet) return 0;
  if (p == 1) return kIgmpPrimaryWan;
  if (p < 1 || p > wan::kMaxConnDev) return std::nullopt;
  return p + kIgmpWanOffset;
}
unsigned igmp_version_item(int w) {
  return w == kIgmpPrimaryWan ? kIgmpVersionPrimary : kIgmpVersion0 + static_cast<unsigned>(w);
}

}  // namespace

// The link enable: the PVC enable, mirrored into the WAN enable rows.
TR_EXPORT int dev_WANConnectionDev_LinkConfig_Enable(int set, void *v, int *path) {
  const HarnessCheck hc = harness_check(path);
  if (hc.skip) return tr::kOk;
  const int p = conn_dev(path);
  auto pvc = wan::dsl_pvc_csid(p, wan::kPvcEnable);
  auto s = kit::shared();
  const bool multi = wan::wan_is_multi();
  std::optional<unsigned> current = pvc;
  int row = wan::kPrimaryRow;
  if (multi) {
    int type = wan::wan_active_type();
    row = wan::wan_conn_row(type, p);
    if (wan::type_range(type) != wan::Range::kDsl) current = wan::kEnableTable.csid(row);
  }
  if (!current) return tr::kFail;
  int cur = s.get_int(*current);
  if (!set) {
    kit::val::put_int(v, cur);
    return tr::kOk;
  }
  int want = kit::val::get_int(v);
  if (want == cur) return tr::kOk;
  if (!multi) row = wan::wan_single_row(wan::Form::kEnable, path, 1).row;
  auto enable = wan::kEnableTable.csid(row);
  if (!pvc || !enable) return tr::kFail;
  s.put_int(*pvc, want, code::kRaw);
  s.put_int(*enable, want, code::kRaw);
  if (multi) s.apply(*wan::kWanApplyTable.csid(row), code::kRaw);
  wan::dsl_apply(hc.adsl);
  return tr::kOk;
}

TR_EXPORT int dev_WANConnectionDev_LinkConfig_LinkStatus(int set, void *v, int *) {
  return wan::dsl_code_text(set, v, wan::kDslLineState, kLinkStates);
}
TR_EXPORT int dev_WANConnectionDev_LinkConfig_ModulationType(int set, void *v, int *) {
  return wan::dsl_code_text(set, v, wan::kDslModulation, wan::kModulationTexts);
}

// The connection type of the WAN row as a link type. A new type also puts
// the family's connect mode of the row on "AlwaysOn" (1) and raises the
// link-type flag: the WAN group's for the primary and the Ethernet row.
TR_EXPORT int dev_WANConnectionDev_LinkConfig_LinkType(int set, void *v, int *path) {
  const LinkType *chosen = nullptr;
  if (set) {
    std::string_view text = kit::cut(kit::val::text(v), kLinkTypeField);
    for (const auto &t : kLinkTypeSets)
      if (text == t.text) chosen = &t;
    if (!chosen) return tr::kFail;
  }
  wan::ConnRow r = wan::wan_row(wan::Form::kConnType, path);
  auto item = wan::kConnTypeTable.csid(r);
  if (!item) return tr::kFail;
  auto s = kit::shared();
  int cur = s.get_int(*item);
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kLinkTypeTexts, cur, "Unconfigured"));
    return tr::kOk;
  }
  if (chosen->code == cur) return tr::kOk;
  const int p = conn_dev(path);
  if (!r.by_ethernet_kind && (p < 1 || p > wan::kMaxConnDev)) return tr::kFail;
  const unsigned m = r.by_ethernet_kind ? 0u : static_cast<unsigned>(p + 3);
  s.put_int(*item, chosen->code, code::kRaw);
  s.put_int((chosen->family == Family::kIp ? kIpConnectMode0 : kPppConnectMode0) + m, 1, code::kRaw);
  s.apply(wan::link_apply_flag(r), code::kRaw);
  return tr::kOk;
}

// "PVC:vpi/vci"; a set stores both numbers when either changed. A text that
// does not give both is refused.
TR_EXPORT int dev_WANConnectionDev_LinkConfig_DestinationAddress(int set, void *v, int *path) {
  if (harness_check(path).skip) return tr::kOk;
  const int p = conn_dev(path);
  auto vpi_item = wan::dsl_pvc_csid(p, wan::kPvcVpi), vci_item = wan::dsl_pvc_csid(p, wan::kPvcVci);
  if (!vpi_item || !vci_item) return tr::kFail;
  std::optional<std::pair<int, int>> want;
  if (set && !(want = parse_destination(kit::cut(kit::val::text(v), kDestinationField)))) return tr::kBadValue;
  auto s = kit::shared();
  int vpi = s.get_int(*vpi_item), vci = s.get_int(*vci_item);
  if (!set) {
    kit::val::put_textf(v, "PVC:%d/%d", vpi, vci);
    return tr::kOk;
  }
  if (want->first == vpi && want->second == vci) return tr::kOk;
  s.put_int(*vpi_item, want->first, code::kRaw);
  s.put_int(*vci_item, want->second, code::kRaw);
  wan::dsl_apply();
  return tr::kOk;
}

TR_EXPORT int dev_WANConnectionDev_LinkConfig_VCSearchList(int set, void *v, int *path) {
  const int p = conn_dev(path);
  auto vpi_item = wan::dsl_pvc_csid(p, wan::kPvcVpi), vci_item = wan::dsl_pvc_csid(p, wan::kPvcVci);
  if (!vpi_item || !vci_item) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_textf(v, "%u/%u", static_cast<unsigned>(s.get_int(*vpi_item)),
                        static_cast<unsigned>(s.get_int(*vci_item)));
    return tr::kOk;
  }
  std::string_view text = kit::cut(kit::val::text(v), kSearchListField);
  std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return tr::kBadValue;
  s.put_int(*vpi_item, kit::parse_int(text.substr(0, slash)), code::kRaw);
  s.put_int(*vci_item, kit::parse_int(text.substr(slash + 1)), code::kRaw);
  wan::dsl_apply();
  return tr::kOk;
}

TR_EXPORT int dev_WANConnectionDev_LinkConfig_ATMEncapsulation(int set, void *v, int *path) {
  auto item = wan::dsl_pvc_csid(conn_dev(path), wan::kPvcEncapsulation);
  if (!item) return tr::kFail;
  auto s = kit::shared();
  const char *cur = s.get_int(*item) == kLlcCode ? kLlc : kVcMux;
  if (!set) {
    kit::val::put_text(v, cur);
    return tr::kOk;
  }
  if (kit::val::text(v) == cur) return tr::kOk;
  s.put_int(*item, kit::cut(kit::val::text(v), kEncapsulationField) == kLlc ? kLlcCode : kVcMuxCode, code::kRaw);
  wan::dsl_apply();
  return tr::kOk;
}

TR_EXPORT int dev_WANConnectionDev_LinkConfig_ATMQoS(int set, void *v, int *path) {
  auto item = wan::dsl_pvc_csid(conn_dev(path), wan::kPvcQos);
  if (!item) return tr::kFail;
  auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kQosTexts, s.get_int(*item), "UBR"));
    return tr::kOk;
  }
  s.put_int(*item, kit::enum_code(kQosSets, kit::cut(kit::val::text(v), kQosField)).value_or(0), code::kRaw);
  wan::dsl_apply();
  return tr::kOk;
}

TR_EXPORT int dev_WANConnectionDev_LinkConfig_ATMPeakCellRate(int set, void *v, int *path) {
  return pvc_int(set, v, path, wan::kPvcPeakCellRate);
}
TR_EXPORT int dev_WANConnectionDev_LinkConfig_ATMSustainableCellRate(int set, void *v, int *path) {
  return pvc_int(set, v, path, wan::kPvcSustainableCellRate);
}
TR_EXPORT int dev_WANConnectionDev_LinkConfig_ATMMaximumBurstSize(int set, void *v, int *path) {
  return pvc_int(set, v, path, wan::kPvcMaxBurstSize);
}

TR_EXPORT int dev_WANConnectionDev_LinkConfig_ATMTransmittedBlocks(int set, void *v, int *) {
  return kit::item::read_only_zeroed(kit::shared(), set, v, wan::kAtmTxBlocks);
}
TR_EXPORT int dev_WANConnectionDev_LinkConfig_ATMReceivedBlocks(int set, void *v, int *) {
  return kit::item::read_only_zeroed(kit::shared(), set, v, wan::kAtmRxBlocks);
}

// The IGMP proxy mode of this connection device's IGMP WAN: "Disable" when
// the proxy is off or bound to another WAN, else the IGMP version.
TR_EXPORT int dev_WANConnectionDev_LinkConfig_Multicast(int set, void *v, int *path) {
  std::string_view text = set ? kit::cut(kit::val::text(v), kMulticastField) : std::string_view();
  std::optional<int> version;
  if (set && text != "Disable" && !(version = kit::enum_code(kIgmpVersions, text))) return tr::kBadValue;
  auto s = kit::shared();
  const bool proxy_on = s.get_int(kIgmpProxy) != 0;
  const int kind = s.get_int(wan::kWanKind);
  const int bound = s.get_int(kIgmpWan);
  auto w = igmp_wan_of(kind, conn_dev(path));
  if (!w) return tr::kFail;
  const unsigned version_item = igmp_version_item(*w);
  const int stored = s.get_int(version_item);
  const bool ours = proxy_on && bound == *w;
  if (!set) {
    if (!ours) kit::val::put_text(v, "Disable");
    else if (const char *t = kit::enum_text(kIgmpVersions, stored, nullptr)) kit::val::put_text(v, t);
    return tr::kOk;
  }
  if (!version) {
    if (!ours) return tr::kOk;
    s.put_int(kIgmpProxy, 0, code::kRaw);
    return kProxySwitchedOff;
  }
  if (bound != *w) s.put_int(kIgmpWan, *w, code::kRaw);
  if (stored != *version) kit::shf("wrtibrax \"0x%x %d\"", version_item, *version);
  if (!proxy_on) {
    kit::sh(kProxyOn);
    kit::sh(kStealthOff);
  }
  return tr::kOk;
}

TR_EXPORT int dev_WANPOSTConfig_Enable(int set, void *v, int *) {
  return wan::conn::int_item(set, v, kPotsEnable, kPotsApply);
}

TR_EXPORT int dev_WANConnectionDev_ATMF5_DiagnosticsState(int set, void *, int *) {
  return set ? kF5Requested : tr::kOk;
}

#define WAN_CONN_DEV_CONST_INT(X)                                                                     \
  X(dev_WANConnectionDev_IPConnectionNumber, 1) X(dev_WANConnectionDev_PPPConnectionNumber, 1)        \
  X(dev_WANConnectionDev_LinkConfig_AutoConfig, 0) X(dev_WANConnectionDev_LinkConfig_AAL5CRCErrors, 0) \
  X(dev_WANConnectionDev_LinkConfig_ATMCRCErrors, 0) X(dev_WANConnectionDev_LinkConfig_ATMHECErrors, 0)
#define WAN_CONN_DEV_ACCEPT_ALL(X)                                                                       \
  X(dev_WANConnectionDev_LinkConfig_FCSPreserved) X(dev_WANConnectionDev_ATMF5_NumberOfRepetitions)      \
  X(dev_WANConnectionDev_ATMF5_Timeout) X(dev_WANConnectionDev_ATMF5_SuccessCount)                       \
  X(dev_WANConnectionDev_ATMF5_FailureCount) X(dev_WANConnectionDev_ATMF5_AverageResponseTime)           \
  X(dev_WANConnectionDev_ATMF5_MinimumResponseTime) X(dev_WANConnectionDev_ATMF5_MaximumResponseTime)    \
  X(dev_WANEthConfig_EthernetLinkStatus) X(dev_WANPOSTConfig_LinkStatus) X(dev_WANPOSTConfig_ISPPhoneNumber) \
  X(dev_WANPOSTConfig_ISPInfo) X(dev_WANPOSTConfig_LinkType) X(dev_WANPOSTConfig_NumberOfRetries)        \
  X(dev_WANPOSTConfig_DelayBetweenRetries) X(dev_WANPOSTConfig_Fclass)                                   \
  X(dev_WANPOSTConfig_DataModulationSupported) X(dev_WANPOSTConfig_DataProtocol)                         \
  X(dev_WANPOSTConfig_DataCompression) X(dev_WANPOSTConfig_PlusVTRCommandSupported)
#define WAN_CONN_DEV_INT(name, value) TR_STUB_CONST_INT(name, value, tr::kFail)
WAN_CONN_DEV_CONST_INT(WAN_CONN_DEV_INT)
TR_STUB_CONST_TEXT(dev_WANConnectionDev_LinkConfig_ATMAAL, "AAL5", tr::kFail)
WAN_CONN_DEV_ACCEPT_ALL(TR_STUB_ACCEPT_ALL)
