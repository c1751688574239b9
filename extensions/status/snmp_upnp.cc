// SNMP access and trap lists (run-time items of group 0x16), the UPnP port
// mappings (group 0x15, 16 rows) and the TR-069 link state, one column
// handler per cell with the row in path[0].
#include "base/rows.h"
#include "base/status.h"
#include "base/value.h"
#include "extensions/status/status_cells.h"

namespace {

using namespace status;

constexpr kit::RowRange kListed{kListRows};
constexpr kit::RowRange kMappings{16};
constexpr unsigned kLinkState = 0x300001;

int snmp_member_index = 0;
int upnp_member_index = 0;

// A column of a list: the cell of row r from the item base + r - 1.
using ItemCell = kit::Cell (*)(unsigned csid);
kit::Cell number_item(unsigned csid) { return number(csid); }
kit::Cell text_item(unsigned csid) { return text(csid); }
kit::Cell multi_wan_item(unsigned csid) { return multi_wan_text(csid); }

template <unsigned Base, ItemCell Cell>
kit::Cell list_cell(int r) {
  return Cell(Base + static_cast<unsigned>(r - 1));
}

// A column whose item is read at every call, a set included.
int read_then_refuse(int set, void *v, int *path, kit::RowRange rows, unsigned base) {
  const int r = kit::instance(path, 0);
  if (!rows.has(r)) return tr::kFail;
  const std::string s = text(base + static_cast<unsigned>(r - 1));
  if (set) return tr::kFail;
  kit::val::put_text(v, s);
  return tr::kOk;
}

kit::Cell no_secret(int) { return ""; }

kit::Cell link_state(int) {
  if (!multi_wan()) return std::nullopt;
  return store().get_int(kLinkState, code::kValue, 0) ? "On" : "Off";
}

}  // namespace

#define LIST_COLUMN(name, rows, base, kind)                                                       \
  TR_EXPORT int devorvo_read_##name(int set, void *v, int *path) {                               \
    return kit::column_answer(set, v, kit::instance(path, 0), rows, list_cell<base, kind>);       \
  }
LIST_COLUMN(SNMPVersion, kListed, 0x80165100, number_item)
LIST_COLUMN(SNMPUserName, kListed, 0x80165300, multi_wan_item)
LIST_COLUMN(SNMPPMode, kListed, 0x80165500, number_item)
LIST_COLUMN(SNMPAuthMode, kListed, 0x80165600, number_item)
LIST_COLUMN(SNMPIPAddress, kListed, 0x80165800, multi_wan_item)
LIST_COLUMN(SNMPPort, kListed, 0x80165900, number_item)
LIST_COLUMN(TrapLevel, kListed, 0x80164100, number_item)
LIST_COLUMN(TrapEvent, kListed, 0x80164200, text_item)
LIST_COLUMN(TrapTime, kListed, 0x80164300, text_item)
LIST_COLUMN(UPnProtocol, kMappings, 0x151110, multi_wan_item)
LIST_COLUMN(UPnPEPort, kMappings, 0x151120, number_item)
LIST_COLUMN(UPnPIPort, kMappings, 0x151140, number_item)

// The community is the SNMP agent's shared secret: never answered.
TR_EXPORT int devorvo_read_SNMPCommunity(int set, void *v, int *path) {
  return kit::column_answer(set, v, kit::instance(path, 0), kListed, no_secret);
}

TR_EXPORT int devorvo_UPS_Protocol(int set, void *v, int *path) { return read_then_refuse(set, v, path, kMappings, 0x151110); }
TR_EXPORT int devorvo_UPS_ExternalPort(int set, void *v, int *path) {
  return kit::column_answer(set, v, kit::instance(path, 0), kMappings, list_cell<0x151120, number_item>);
}
TR_EXPORT int devorvo_UPS_InternalClient(int set, void *v, int *path) {
  return read_then_refuse(set, v, path, kMappings, 0x151130);
}
TR_EXPORT int devorvo_UPS_InternalPort(int set, void *v, int *path) {
  return kit::column_answer(set, v, kit::instance(path, 0), kMappings, list_cell<0x151140, number_item>);
}
TR_EXPORT int devorvo_UPS_RemoteHost(int set, void *v, int *path) {
  return read_then_refuse(set, v, path, kMappings, 0x151160);
}

TR_EXPORT int devorvo_read_tr069LinkStat(int set, void *v, int *) { return kit::column_answer(set, v, link_state); }

TR_EXPORT int devorvo_SNMP_member(int set, void *v, int *) { return kit::member_selector(snmp_member_index, set, v); }
TR_EXPORT int devorvo_UPnP_member(int set, void *v, int *) { return kit::member_selector(upnp_member_index, set, v); }
