/*
 * Resolves a WAN instance path in two steps: the settings in the store choose a row number, then
 * the row number is turned into an item id. The multi-WAN flag decides first, sending the lookup
 * either to the active WAN's physical type or to one of the single-WAN forms. A refusal travels as
 * kNoRow and becomes nullopt at the id step, so callers must test the result before touching the
 * store. Resolving a row only reads, except in the DSL enabling form, which may store an enable
 * first.
 */
#include "tr098/wan/wan_rules.h"

#include "base/device_id.h"
#include "base/netdev.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace wan {

namespace {

namespace code = tr::code;

constexpr int kWans = 3;
// Where each range's rows start (row = offset + p).
constexpr int kEthernetRow0 = 0, kDslRow0 = 5, kOtherRow0 = 13;
// The single-WAN rows of connection devices 2 and up.
constexpr int kSingleRow0 = 4;
constexpr int kSingleEthernetRow = 1;

constexpr unsigned kIfNamePrimary = 0x8001000b;
constexpr unsigned kIfNameBase = 0x8001018f;  // + T
constexpr unsigned kAddressPrimary = 0x80010002;
constexpr unsigned kAddressBase = 0x8001010f;  // + T
// The physical types other than the primary one.
constexpr int kFirstType = 1, kLastType = 16;

constexpr unsigned kPvcBlock1 = 0x410101;  // + (p - 1) x 16 + offset
constexpr unsigned kPvcStride = 16;

int read(unsigned csid) { return kit::shared().get_int(csid, code::kValue); }

bool valid_dev(int p) { return p >= 1 && p <= kMaxConnDev; }

// Row offset + p, refused for a number the registry never hands out or a
// row past the last one.
int row_of(int offset, int p) {
  // The second test matters for the offset 13 rows: p = 3 gives row 16, while p = 4 would give 17
  // and is refused although it is a valid device number.
  if (!valid_dev(p) || offset + p > kLastRow) return kNoRow;
  return offset + p;
}

ConnRow kind_form(int kind, int p) {
  // Tested before p, so with this kind even a p outside the valid range gets row 1 and is not
  // refused.
  if (kind == kKindEthernet) return {kSingleEthernetRow, true};
  if (p == 1) return {kPrimaryRow};
  return {row_of(kSingleRow0, p)};
}

ConnRow conn_type_form(bool rows_in_use, int kind, int p) {
  if (!rows_in_use) return {kPrimaryRow};
  ConnRow r = kind_form(kind, p);
  // Set only on this path: the early return above also yields the primary row but leaves the flag
  // false, which lets a caller tell the two cases apart.
  r.first_device = r.primary();
  return r;
}

}  // namespace

Range type_range(int type) {
  if (type == kPrimary || type == 0) return Range::kPrimary;
  if (type >= kEthernet2 && type <= kLastEthernet) return Range::kEthernet;
  if (type >= kFirstPvc && type <= kLastPvc) return Range::kDsl;
  return Range::kOther;
}

int conn_dev(const int *path) { return kit::instance(path, 1); }

std::optional<unsigned> RowTable::csid(int row) const { return wan_row_csid(base, primary, row); }

int wan_is_multi() { return read(kMultiWanFlag) == 1 ? 1 : 0; }

int wan_active_type() {
  int active = read(kActiveWan);
  // Checked before the cast and the addition below, since a negative or large value would
  // otherwise select an item outside the three physical types.
  if (active < 0 || active >= kWans) return kPrimary;
  int type = read(kPhysicalType1 + static_cast<unsigned>(active));
  return type == 0 ? kPrimary : type;
}

int wan_conn_row(int type, int p) {
  switch (type_range(type)) {
    case Range::kPrimary: return kPrimaryRow;
    case Range::kEthernet: return row_of(kEthernetRow0, p);
    case Range::kDsl: return row_of(kDslRow0, p);
    case Range::kOther: break;
  }
  return row_of(kOtherRow0, p);
}

ConnRow wan_single_row(Form form, const int *path, int deciding) {
  const int p = conn_dev(path);
  switch (form) {
    case Form::kKind: return kind_form(read(kWanKind), p);
    case Form::kConnType: {
      if (read(kRow1Enable) != 1) return {kPrimaryRow};
      return conn_type_form(true, read(kWanKind), p);
    }
    case Form::kEnable:
      // With the enable at 1 the deciding element is ignored, so p = 1 gets row 5 here, where the
      // kind form would give the primary row.
      if (read(kRow1Enable) != 1 && kit::instance(path, deciding) == 1) return {kPrimaryRow};
      return {row_of(kSingleRow0, p)};
    case Form::kDslKindEnabling: {
      int kind = read(kWanKind);
      bool rows_in_use = read(kRow1Enable) == 1;
      if (kind == kKindDsl && p >= 2 && !rows_in_use) {
        // For p above kMaxConnDev the row is refused and the form returns before anything is
        // written.
        auto enable = kEnableTable.csid(row_of(kSingleRow0, p));
        if (!enable) return {kNoRow};
        kit::shared().put_int(*enable, 1, code::kRaw);
        // The write went to the row's own item (p = 2: 0x100ff + 6 = 0x10105), not to the row-1
        // enable at 0x10100, so the local flag has to carry the new state into the row choice.
        rows_in_use = true;
      }
      return conn_type_form(rows_in_use, kind, p);
    }
  }
  return {kNoRow};
}

std::optional<unsigned> wan_row_csid(unsigned base, unsigned primary, int row) {
  if (row == kPrimaryRow) return primary;
  if (row < 1 || row > kLastRow) return std::nullopt;
  return base + static_cast<unsigned>(row);
}

ConnRow wan_row(Form single_form, const int *path, int deciding) {
  if (wan_is_multi()) {
    int type = wan_active_type();
    ConnRow r{wan_conn_row(type, conn_dev(path))};
    // The form and the deciding element play no part in this branch; the range is kept because the
    // row number alone does not tell which type chose it.
    r.range = type_range(type);
    return r;
  }
  return wan_single_row(single_form, path, deciding);
}

int wan_tr069_type() {
  int type = read(kTr069WanType);
  return type == 0 ? kPrimary : type;
}

// The run-time item of a WAN physical type: the primary item for 99, base +
// T for the types 1 to 16; nullopt for any other T, whose sum would reach
// another table (0x8001010f + 0x51 is the first connection slot).
namespace {
std::optional<unsigned> type_item(int type, unsigned primary, unsigned base) {
  if (type == kPrimary) return primary;
  if (type < kFirstType || type > kLastType) return std::nullopt;
  return base + static_cast<unsigned>(type);
}
}  // namespace

std::optional<unsigned> wan_ifname_csid(int type) { return type_item(type, kIfNamePrimary, kIfNameBase); }

std::optional<unsigned> wan_address_csid(int type) { return type_item(type, kAddressPrimary, kAddressBase); }

unsigned link_apply_flag(const ConnRow &r) {
  // A multi-WAN Ethernet row 1 lacks the kind mark and so takes the row flag. A refused row would
  // take it too, so test for refusal before calling this.
  return r.primary() || r.by_ethernet_kind ? kWanGroupApply : kRowLinkApply;
}

int tr069_counter(void *v, int column) {
  auto item = wan_ifname_csid(wan_tr069_type());
  if (!item) return tr::kFail;
  char name[kIfNameLen];
  kit::shared().get_text(*item, name, sizeof name, code::kText);
  if (auto n = kit::netdev::counter(name, column)) kit::val::put_uint(v, *n);
  return tr::kOk;
}

std::optional<unsigned> dsl_pvc_csid(int p, int offset) {
  // An offset of 16 would land on the next device's first item. Within the limits, p = 3 and
  // offset 2 give 0x410101 + 0x20 + 2 = 0x410123.
  if (!valid_dev(p) || offset < 0 || offset >= static_cast<int>(kPvcStride)) return std::nullopt;
  return kPvcBlock1 + static_cast<unsigned>(p - 1) * kPvcStride + static_cast<unsigned>(offset);
}

void dsl_apply() { dsl_apply(kit::adsl_model(kit::shared())); }

void dsl_apply(bool adsl_model) { kit::shared().apply(adsl_model ? kWanGroupApply : kDslApply, code::kRaw); }

}  // namespace wan
