// Special applications (port triggering): each row pairs trigger ports with
// the incoming ports they open; the popular applications fill both columns.
// The current row is spap_rule_index.
#include <string_view>

#include "base/codec.h"
#include "base/value.h"
#include "extensions/lan/vendor_list.h"

namespace {

namespace code = tr::code;
using lan::Mark;

int spap_rule_index = 1;

// The enable, trigger and incoming columns lie 16 items apart: rows 1 to 16.
constexpr lan::List kApps{&spap_rule_index, {0x202500, 16}};

// Row n at base + (n - 1).
constexpr unsigned kRuleEnable = 0x170001;
constexpr unsigned kTriggerPorts = 0x170011;
constexpr unsigned kIncomingPorts = 0x170021;
constexpr unsigned kSchedule = 0x170100;
constexpr unsigned kApply = 0x80170001;

constexpr std::size_t kPortsField = 256;
constexpr std::size_t kAppField = 200;

constexpr lan::Writes kTail{Mark::kFirst, {{kApply}}};

struct App {
  const char *label;
  const char *trigger;
  const char *incoming;
};
constexpr App kPopular[] = {
    {"Battle.net", "6112", "6112"},
    {"Dialpad", "7175", "51200-51201,51210"},
    {"ICU II", "2019", "2000-2038,2050-2051,2069,2085,3010-3030"},
    {"MSN Gaming Zone", "47624", "2300-2400,28800-29000"},
    {"PC-to-Phone", "12053", "12120,12122,24150-24220"},
    {"Quick Time 4", "554", "6970-6999"},
};

int app_column(int set, void *v, int *p, unsigned base, const lan::Form &f) {
  return lan::column(kApps, set, v, p, base, f, kTail);
}

}  // namespace

TR_EXPORT int devorvo_SPAP_Member(int set, void *v, int *) { return lan::member(kApps, set, v); }

TR_EXPORT int devorvo_SPAP_TRIGGER_PORT(int set, void *v, int *p) {
  return app_column(set, v, p, kTriggerPorts, lan::text(kPortsField));
}
TR_EXPORT int devorvo_SPAP_INCOMING_PORT(int set, void *v, int *p) {
  return app_column(set, v, p, kIncomingPorts, lan::text(kPortsField));
}
TR_EXPORT int devorvo_SPAP_TimeSchedule(int set, void *v, int *p) { return app_column(set, v, p, kSchedule, lan::integer()); }
TR_EXPORT int devorvo_SPAP_Rule_en(int set, void *v, int *p) { return app_column(set, v, p, kRuleEnable, lan::integer()); }

// A label stores its trigger and incoming ports; every text then writes the
// mark and the flag. A get answers the label of the stored pair.
TR_EXPORT int devorvo_SPAP_PopularApp(int set, void *v, int *p) {
  auto n = lan::take_row(kApps, p);
  if (!n) return tr::kFail;
  auto s = kit::shared();
  unsigned trigger = lan::at(kTriggerPorts, *n);
  unsigned incoming = lan::at(kIncomingPorts, *n);
  if (!set) {
    char t[kAppField], in[kAppField];
    s.get_text(trigger, t, sizeof t, code::kText);
    s.get_text(incoming, in, sizeof in, code::kText);
    const char *answer = lan::kSelectOne;
    for (const auto &a : kPopular)
      if (std::string_view(t) == a.trigger && std::string_view(in) == a.incoming) {
        answer = a.label;
        break;
      }
    kit::val::put_text(v, answer);
    return tr::kOk;
  }
  auto label = kit::cut(kit::val::text(v), kAppField);
  const App *app = nullptr;
  for (const auto &a : kPopular)
    if (label == a.label) {
      app = &a;
      break;
    }
  lan::row_set(s, kApps, *n, {Mark::kAfter, {{kApply}}}, [&] {
    if (!app) return;
    s.put_text(trigger, app->trigger, code::kText);
    s.put_text(incoming, app->incoming, code::kText);
  });
  return tr::kOk;
}
