// Static routes: one row per route in the routing group, with an instance
// mark per row; static_routing_index keeps the current row.
#include <string_view>

#include "base/codec.h"
#include "base/value.h"
#include "extensions/lan/routing.h"
#include "extensions/lan/vendor_list.h"

namespace {

namespace code = tr::code;
using lan::Mark;

int static_routing_index = 1;

// The BGP neighbours' marks begin 64 items after the first route's mark.
constexpr lan::List kRoutes{&static_routing_index, {0x202540, 64}};

// Row n at base + (n - 1).
constexpr unsigned kEnable = 0x131000;
constexpr unsigned kDestination = 0x131100;
constexpr unsigned kMask = 0x131200;
constexpr unsigned kGateway = 0x131300;
constexpr unsigned kMetric = 0x131400;
constexpr unsigned kInterfaceKind = 0x131700;
constexpr unsigned kInterfaceNumber = 0x131800;

constexpr lan::Writes kTail{Mark::kAfter, {{lan::kRoutingApply}}};
// Exactly four decimal parts of 0 to 255; any other text stores 0.0.0.0.
constexpr lan::Form kStrict{lan::Form::kStrict, 0, code::kRaw};

constexpr std::size_t kLabelField = 30;
enum Kind { kAuto = 0, kLanSide = 1, kWanSide = 2 };
struct Interface {
  const char *label;
  int kind;
  int number;  // not written for "Auto"
};
constexpr Interface kInterfaces[] = {
    {"Auto", kAuto, 0},      {"LAN", kLanSide, 1},    {"VLAN-1", kLanSide, 2}, {"VLAN-2", kLanSide, 3},
    {"VLAN-3", kLanSide, 4}, {"WAN-1", kWanSide, 1}, {"WAN-2", kWanSide, 2}, {"WAN-3", kWanSide, 3},
    {"WAN-4", kWanSide, 4},
};

int route(int set, void *v, int *p, unsigned base, const lan::Form &f) {
  return lan::column(kRoutes, set, v, p, base, f, kTail);
}

}  // namespace

TR_EXPORT int devorvo_StaticRouting_Member(int set, void *v, int *) { return lan::member(kRoutes, set, v); }

TR_EXPORT int devorvo_Forwarding_DestIPAddress(int set, void *v, int *p) { return route(set, v, p, kDestination, kStrict); }
TR_EXPORT int devorvo_Forwarding_DestSubnetMask(int set, void *v, int *p) { return route(set, v, p, kMask, kStrict); }
TR_EXPORT int devorvo_Forwarding_GatewayIPAddress(int set, void *v, int *p) { return route(set, v, p, kGateway, kStrict); }
TR_EXPORT int devorvo_Forwarding_Enable(int set, void *v, int *p) { return route(set, v, p, kEnable, lan::integer()); }

// Never negative: a negative value is stored, and answered, as 0.
TR_EXPORT int devorvo_Forwarding_ForwardingMetric(int set, void *v, int *p) {
  auto n = lan::take_row(kRoutes, p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  unsigned csid = lan::at(kMetric, *n);
  if (!set) {
    int metric = s.get_int(csid, code::kValue);
    kit::val::put_int(v, metric < 0 ? 0 : metric);
    return tr::kOk;
  }
  int metric = kit::val::get_int(v);
  lan::row_set(s, kRoutes, *n, kTail, [&] { s.put_int(csid, metric < 0 ? 0 : metric, code::kRaw); });
  return tr::kOk;
}

// A label stores its kind and number ("Auto" the kind alone); any other
// text is refused. A stored pair without a label leaves the value untouched.
TR_EXPORT int devorvo_Forwarding_Interface(int set, void *v, int *p) {
  auto n = lan::take_row(kRoutes, p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  unsigned kind = lan::at(kInterfaceKind, *n), number = lan::at(kInterfaceNumber, *n);
  if (!set) {
    int k = s.get_int(kind, code::kValue), m = s.get_int(number, code::kValue);
    for (const auto &i : kInterfaces)
      if (i.kind == k && (k == kAuto || i.number == m)) {
        kit::val::put_text(v, i.label);
        break;
      }
    return tr::kOk;
  }
  auto label = kit::cut(kit::val::text(v), kLabelField);
  const Interface *row = nullptr;
  for (const auto &i : kInterfaces)
    if (label == i.label) {
      row = &i;
      break;
    }
  if (!row) return tr::kBadValue;
  lan::row_set(s, kRoutes, *n, {Mark::kFirst, {{lan::kRoutingApply}}}, [&] {
    s.put_int(kind, row->kind, code::kRaw);
    if (row->kind != kAuto) s.put_int(number, row->number, code::kRaw);
  });
  return tr::kOk;
}

// A get answers the row's mark (0 after a delete); a set clears the mark,
// whatever the value, and keeps the row's other columns.
TR_EXPORT int devorvo_Forwarding_Delete(int set, void *v, int *p) {
  auto n = lan::take_row(kRoutes, p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  unsigned mark = kRoutes.marks.at(*n);
  if (!set) {
    kit::val::put_int(v, s.get_int(mark, code::kValue));
    return tr::kOk;
  }
  s.put_int(mark, 0, code::kRaw);
  s.apply(lan::kRoutingApply, code::kRaw);
  return tr::kOk;
}
