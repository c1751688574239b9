// The LAN client table: one row per DHCP lease slot (1..128) that the DHCP
// server tooling keeps in run-time items of group 0x0003, bounded by the
// lantotal counter that the device summary refreshes.
#include <cstdio>

#include "base/rows.h"
#include "base/status.h"
#include "base/value.h"
#include "extensions/status/status_cells.h"

namespace {

using namespace status;

constexpr kit::RowRange kSlots{128};
constexpr List kLeaseIp{0x80030100, 128};    // + k - 1, IPv4 value, 0.0.0.0 when free
constexpr List kHostName{0x80030200, 128};   // + k - 1, text
constexpr List kMac{0x80030300, 128};        // + k - 1, 6 bytes, all zero when free
constexpr List kLeaseTime{0x80030400, 128};  // + k - 1, signed, 0 or less when none
constexpr List kKind{0x80030500, 128};       // + k - 1, negative none, 0 wired, positive wireless

int cli_member_index = 0;

kit::Ipv4 lease_ip(int r) { return store().get_ipv4(kLeaseIp.at(r), code::kValue); }

kit::Cell lan_interface(int r) {
  const int kind = store().get_int(kKind.at(r), code::kSigned, 0);
  if (kind < 0) return "";
  if (kind > 0) return "WiFi";
  return lease_ip(r).zero() ? "" : "Ethernet";
}
kit::Cell ip_configuration(int r) {
  const kit::Ipv4 ip = lease_ip(r);
  return ip.zero() ? std::string() : "Dynamic/" + kit::format_ipv4(ip);
}
kit::Cell host_name(int r) { return text(kHostName.at(r)); }
kit::Cell mac_address(int r) {
  kit::Mac mac;
  store().read(kMac.at(r), mac.b.data(), 6, code::kValue);
  return mac.zero() ? std::string() : kit::format_mac(mac);
}
kit::Cell lease_time(int r) {
  const int t = store().get_int(kLeaseTime.at(r), code::kSigned, 0);
  return t > 0 ? std::to_string(t) : std::string();
}

constexpr kit::Column kColumns[] = {{"LANInterface", lan_interface},
                                    {"IPAddressConfiguration", ip_configuration},
                                    {"HostName", host_name},
                                    {"MACAddress", mac_address},
                                    {"RemainingLeaseTime", lease_time}};

int values(int set, void *v, int *path, std::string_view sep) {
  return kit::values_answer(set, v, kit::instance(path, 0), lantotal, kSlots, kColumns, sep, kit::RowForm::kCompact);
}

}  // namespace

TR_EXPORT int devorvo_read_LANCLInames(int set, void *v, int *) {
  return kit::names_answer(set, v, "LANInterface@acs@IPAddressConfiguration@acs@HostName@acs@MACAddress@acs@RemainingLeaseTime");
}
TR_EXPORT int devorvo_read_new_LANCLInames(int set, void *v, int *) {
  return kit::names_answer(set, v, kit::names_of(kColumns));
}
TR_EXPORT int devorvo_read_LANCLIvalues(int set, void *v, int *path) { return values(set, v, path, kit::separator(fun_tag)); }
TR_EXPORT int devorvo_read_n_LANCLIvalues(int set, void *v, int *path) { return values(set, v, path, kit::separator(fun_v_tag)); }
TR_EXPORT int devorvo_new_read_LANCLIvalues(int set, void *v, int *) {
  return kit::table_answer(set, v, lantotal, kSlots, kColumns);
}
TR_EXPORT int devorvo_cli_member(int set, void *v, int *) { return kit::member_selector(cli_member_index, set, v); }

// Each column: its handler on the path's slot and its row getter.
#define LAN_COLUMN(handler, getter, cell)                                                                   \
  TR_EXPORT int devorvo_read_##handler(int set, void *v, int *path) {                                      \
    return kit::column_answer(set, v, kit::instance(path, 0), kSlots, cell);                                \
  }                                                                                                         \
  TR_EXPORT int get_read_##getter(char *buf, int row) { return kit::getter_answer(buf, kit::kCell, row, kSlots, cell); }
LAN_COLUMN(LANInterface, LANInterface, lan_interface)
LAN_COLUMN(IPConfiguration, IPConfiguration, ip_configuration)
LAN_COLUMN(HostName, HostName, host_name)
LAN_COLUMN(lanMACAddress, lanMACAddress, mac_address)
LAN_COLUMN(RLeaseTime, RLeaseTime, lease_time)
