// The WiFi module model: the VAP selectors, the handler patterns shared by
// the access-point handlers, and the module-level handlers (module enable,
// operation band, client-listing VAP choice), all on the shared connection.
#include "extensions/wifi/wifi_module.h"

#include <algorithm>
#include <cstring>

#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"

TR_DATA int MOne_MultipleAPNames = 0;
TR_DATA int MTwo_MultipleAPNames = 0;

namespace wifi {

int wifi24_select_index = 1;
int wifi5_select_index = 1;

namespace code = tr::code;

int stored_int(unsigned csid, unsigned flag, int set, void *v, int write_code, std::optional<Range> clamp) {
  const kit::Store st = kit::shared();
  const int stored = st.get_int(csid, code::kValue);
  if (!set) {
    kit::val::put_int(v, stored);
    return tr::kOk;
  }
  const int received = kit::val::get_int(v);
  if (received == stored) return tr::kOk;
  int value = received;
  if (clamp) value = static_cast<int>(std::clamp(kit::val::get_uint(v), clamp->lo, clamp->hi));
  st.put_int(csid, value, write_code);
  st.apply(flag, code::kRaw);
  return tr::kOk;
}

int stored_text(unsigned csid, unsigned flag, int n, bool secret, int set, void *v) {
  const kit::Store st = kit::shared();
  if (!set && secret) {
    kit::val::put_text(v, "");
    return tr::kOk;
  }
  char stored[256];
  n = std::min(n, static_cast<int>(sizeof stored));
  st.get_text(csid, stored, n, code::kText);
  if (!set) {
    kit::val::put_text(v, stored);
    return tr::kOk;
  }
  char received[sizeof stored];
  kit::copy_field(received, static_cast<std::size_t>(n), kit::val::text(v));
  if (std::strcmp(received, stored) == 0) return tr::kOk;
  st.put_text(csid, received, code::kText);
  st.apply(flag, code::kRaw);
  return tr::kOk;
}

int enumeration(unsigned csid, unsigned flag, const Enum &e, int set, void *v) {
  const kit::Store st = kit::shared();
  char field[kEnumField];
  if (set) {
    kit::copy_field(field, sizeof field, kit::val::text(v));
    std::optional<int> c = kit::enum_code(e.table, field);
    if (!c) c = e.set_fallback;
    if (!c) return e.refused;
    st.put_int(csid, *c, code::kRaw);
    st.apply(flag, code::kRaw);
    return tr::kOk;
  }
  kit::copy_field(field, sizeof field, kit::enum_text(e.table, st.get_int(csid, code::kValue), e.get_fallback));
  kit::val::put_text(v, field);
  return tr::kOk;
}

int runtime_text(unsigned csid, bool secret, int set, void *v) {
  constexpr int kField = 256;
  const kit::Store st = kit::shared();
  char field[kField + 1] = {};
  if (set) {
    kit::copy_field(field, kField, kit::val::text(v));
    st.put_text(csid, field, code::kRaw);
  } else if (secret) {
    kit::val::put_text(v, "");
  } else {
    st.read(csid, field, kField, code::kValue);
    kit::val::put_text(v, field);
  }
  return tr::kOk;
}

int module_int(const Module &m, int set, void *v, unsigned low) { return stored_int(m.item(low), m.apply, set, v); }

int vap_int(const Module &m, int set, void *v, unsigned low) {
  const auto csid = m.vap_item(low);
  if (!csid) return tr::kFail;
  return stored_int(*csid, m.apply, set, v);
}

int vap_text(const Module &m, int set, void *v, unsigned low, int n, bool secret) {
  const auto csid = m.vap_item(low);
  if (!csid) return tr::kFail;
  return stored_text(*csid, m.apply, n, secret, set, v);
}

int module_enum(const Module &m, int set, void *v, unsigned low, const Enum &e) {
  return enumeration(m.item(low), m.apply, e, set, v);
}

int vap_enum(const Module &m, int set, void *v, unsigned low, const Enum &e) {
  const auto csid = m.vap_item(low);
  if (!csid) return tr::kFail;
  return enumeration(*csid, m.apply, e, set, v);
}

}  // namespace wifi

namespace {

using namespace wifi;

// A VAP selector keeps 1 to 8; any other number is refused and the current
// VAP stays, so the per-VAP handlers never leave their blocks.
int vap_selector(const Module &m, int set, void *v) {
  if (!set) {
    kit::val::put_int(v, *m.selector);
    return tr::kOk;
  }
  const int n = kit::val::get_int(v);
  if (!Module::has_vap(n)) return tr::kBadValue;
  *m.selector = n;
  return tr::kOk;
}

int module_enable(const Module &m, int set, void *v) { return stored_int(m.enable, m.apply, set, v); }

// Operation band of the module: "2.4G Single Band" is 0, every other text 1.
constexpr kit::EnumRow kBandNames[] = {{"2.4G Single Band", 0}, {"5G Single Band", 1}};
constexpr Enum kBand{kBandNames, 1};

// A get of a code without a name leaves the value untouched; a set does nothing.
int read_operation_band(const Module &m, int set, void *v) {
  if (set) return tr::kOk;
  if (const char *t = kit::enum_text(kBandNames, kit::shared().get_int(m.item(item::kOperationBand)), nullptr))
    kit::val::put_text(v, t);
  return tr::kOk;
}

int operation_band(const Module &m, int set, void *v) {
  if (!set) return read_operation_band(m, set, v);
  return enumeration(m.item(item::kOperationBand), m.apply, kBand, set, v);
}

// The WAN side's band names, without a fallback.
constexpr kit::EnumRow kWanBandNames[] = {{"2.4G", 0}, {"5G", 1}};
constexpr Enum kWanBand{kWanBandNames, std::nullopt};

// Client-listing VAP choice: "VAP<n>" chooses VAP n, a text without "VAP"
// all VAPs (0); a text with "VAP" elsewhere, or without a number after it,
// keeps the choice.
int client_choice(const Module &m, int set, void *v) {
  int &choice = *m.client_choice;
  if (!set) {
    if (choice < 1) kit::val::put_text(v, "All");
    else kit::val::put_textf(v, "VAP%d", choice);
    return tr::kOk;
  }
  constexpr std::string_view kVap = "VAP";
  const std::string_view text = kit::val::text(v);
  if (text.find(kVap) == std::string_view::npos) {
    choice = 0;
  } else if (text.starts_with(kVap)) {
    if (const auto n = kit::scan_int(text.substr(kVap.size()))) choice = *n;
  }
  return tr::kOk;
}

}  // namespace

WIFI_ROW(24_5, select, vap_selector)
WIFI_ROW(ALL, WiFiModule, module_enable)
WIFI_ROW(MONE, OperationBand, operation_band)
WIFI_ROW(MONE, readOperationBand, read_operation_band)
WIFI_ROW(MTWO, readOperationBand, read_operation_band)
TR_STUB_CONST_TEXT(devorvo_5_readOperationBand, "5G Single Band", tr::kOk)
WIFI_MEMBER(devorvo_WAN_OperationBand, kOne, module_enum, item::kOperationBand, kWanBand)
WIFI_ROW(MONE, MultipleAPNames, client_choice)
WIFI_ROW(MTWO, MultipleAPNames, client_choice)
