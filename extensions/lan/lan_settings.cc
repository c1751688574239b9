// The LAN settings table's shared steps: group names, flag tails and the
// value forms of its columns.
#include "extensions/lan/lan_settings.h"

#include <cstdio>
#include <vector>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/value.h"

namespace lan {

namespace code = tr::code;

namespace {
constexpr std::size_t kGroupNameField = 30;
// The lease time of an unset item, as the address view answers it.
constexpr int kDefaultLease = 86400;

// n must be 1 or more, which the callers check first. Instance 2 gives 0x80930020 and instance 17
// gives 0x8093002F; main_flag counts for the main LAN alone.
unsigned instance_flag(int n, unsigned main_flag) {
  return n == kMainLan ? main_flag : kPerVlanApply + static_cast<unsigned>(n - 2);
}

// The characters a value keeps: its field less the NUL, or the whole text.
std::size_t chars(const Form &f) { return f.field ? f.field - 1 : kit::kWholeText; }

// The answer of a value whose instance reaches no item.
void absent_answer(void *v, const Form &f) {
  switch (f.kind) {
    case Form::kDotted:
    case Form::kStrict: kit::val::put_text(v, kit::format_ipv4({})); break;
    case Form::kInt: kit::val::put_int(v, 0); break;
    case Form::kLease: kit::val::put_int(v, kDefaultLease); break;
    case Form::kText: kit::val::put_text(v, ""); break;
    case Form::kMac: kit::val::put_text(v, kit::format_mac({})); break;
  }
}
}  // namespace

void put_group_name(const kit::Store &s, int n) {
  // Instance 1 has no group, and 17 lies past the name block, so a set there stores its value
  // without a name. Instance 16 becomes "VLAN-15".
  if (n < 2 || !kGroupName.has(n)) return;
  char name[kGroupNameField] = {};
  std::snprintf(name, sizeof name, "VLAN-%d", n - 1);
  s.put_text(kGroupName.at(n), name, code::kText);
}

void tail(const kit::Store &s, int n, unsigned steps, unsigned main_flag) {
  // Values go in before the flags, so what a flag applies is already stored. kNameFirst is not
  // handled here; cell does that step before the value.
  if (steps & kName) put_group_name(s, n);
  if (steps & kServerOn) s.put_int(kServerSwitch.item(n), 1, code::kRaw);
  if (steps & kLanFlag) s.apply(kLanApply, code::kRaw);
  if (steps & kInstanceFlag) s.apply(instance_flag(n, main_flag), code::kRaw);
  if (steps & kVlanFlag) s.apply(kVlanApply, code::kRaw);
}

void value(const kit::Store &s, unsigned csid, int set, void *v, const Form &f) {
  if (!set) {
    switch (f.kind) {
      case Form::kDotted:
      case Form::kStrict: kit::val::put_text(v, kit::format_ipv4(s.get_ipv4(csid, code::kValue))); break;
      case Form::kInt: kit::val::put_int(v, s.get_int(csid, code::kValue)); break;
      case Form::kLease: {
        // The default of -1 sends an unset item down the same branch as a negative one, so both
        // answer 86400, while a stored 0 is answered as 0.
        int lease = s.get_int(csid, code::kSigned, -1);
        kit::val::put_int(v, lease < 0 ? kDefaultLease : lease);
        break;
      }
      case Form::kText: {
        // A field of 64 gives 64 bytes: 63 characters and the NUL.
        std::vector<char> field(chars(f) + 1);
        s.get_text(csid, field.data(), static_cast<int>(field.size()), code::kText);
        kit::val::put_text(v, field.data());
        break;
      }
      case Form::kMac: kit::val::put_text(v, kit::format_mac(s.get_mac(csid, code::kValue))); break;
    }
    return;
  }
  switch (f.kind) {
    // A field of 20 lets 19 characters through to the parser, a field of 0 the whole text.
    case Form::kDotted: s.put_ipv4(csid, kit::ipv4_lenient(kit::val::text(v), chars(f)), f.write_code); break;
    // The whole text: one longer than the work field is no address.
    case Form::kStrict: s.put_ipv4(csid, kit::ipv4_strict_or_zero(kit::val::text(v)), f.write_code); break;
    case Form::kInt:
    // The lease default belongs to the get; a set stores the integer as given.
    case Form::kLease: s.put_int(csid, kit::val::get_int(v), f.write_code); break;
    case Form::kText: {
      std::vector<char> field(chars(f) + 1);
      kit::copy_field(field.data(), field.size(), kit::val::text(v));
      s.put_text(csid, field.data(), f.write_code);
      break;
    }
    case Form::kMac: s.put_mac(csid, kit::mac_of(kit::val::text(v)), f.write_code); break;
  }
}

int cell(int set, void *v, const int *path, const View &view, const Column &c, const Form &f) {
  int n = kit::instance(path, 0);
  switch (view.instances.reach(n)) {
    case Reach::kRefused: return tr::kFail;
    case Reach::kNoItem:
      if (!set) absent_answer(v, f);
      return tr::kOk;
    case Reach::kRow: break;
  }
  auto s = kit::shared();
  if (set && (view.steps & kNameFirst)) put_group_name(s, n);
  value(s, c.item(n), set, v, f);
  // With column_flag the main LAN raises the column's own flag: kLanIp gives kLanApply, kPoolFirst
  // gives kDhcpApply. For a VLAN instance this argument has no effect.
  if (set) tail(s, n, view.steps, view.column_flag ? c.main_flag : kDhcpApply);
  return tr::kOk;
}

std::optional<unsigned> mapping_item(const MappingColumn &c, int n, int m) {
  // Checked first, since m - 1 is cast to unsigned below and a zero would wrap to a huge offset.
  if (m < 1) return std::nullopt;
  if (n == kMainLan) {
    if (m > kMainMappings) return std::nullopt;
    return c.main + static_cast<unsigned>(m - 1);
  }
  // A thirteenth entry would start at 64 * 12 = 0x300, which is the next column's block. The last
  // item reached is entry 12 of instance 16, at 704 + 14 = 0x2CE.
  if (n < 2 || n > kLastGroup || m > kVlanMappings) return std::nullopt;
  return c.vlan + kVlanMappingStride * static_cast<unsigned>(m - 1) + static_cast<unsigned>(n - 2);
}

}  // namespace lan
