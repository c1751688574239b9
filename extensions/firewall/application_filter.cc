// Application filter: rules of store group 0x0E with a name, an enable, a
// schedule, the seven source columns and seventeen per-application switches.
#include "base/rows.h"
#include "extensions/firewall/filter_items.h"
#include "extensions/firewall/filter_list.h"
#include "extensions/firewall/source_columns.h"

namespace {

namespace code = tr::code;
using namespace firewall;

// Rules 1 to 32: the mark of a 33rd rule would be the Modbus remote-slave mark.
constexpr RuleList kRules{{0x2027c0, 32}, kApplyAppFilter};  // mark + i - 1

constexpr SourceTable kSources{
    .list = kRules,
    .ip = {.type = 0x205280, .specific = 0xe01a0, .range = 0xe0220, .group = 0xe0320},
    .mac_type = 0x2052d0,
    .mac_address = 0xe02a0,
    .mac_group = 0xe03a0,
    .address_mark_code = code::kRaw,
    .group_cleared_first = true,
    .mark_before_mac = false,
    .cleared_mac = nullptr,
};

// A switch: the value and the flag, no mark.
int switch_column(Application k, int set, void *v, const int *path, int code = code::kRaw) {
  return rule_int(kRules, firewall::app_switch(k), set, v, path, false, code);
}

}  // namespace

FIREWALL_SOURCE_HANDLERS(kSources, devorvo_Filter_SourceIPType, devorvo_Filter_SpecificIP, devorvo_Filter_IPRange,
                         devorvo_Filter_IPAddbaseGroup, devorvo_Filter_SourceMACType, devorvo_Filter_SpecificMAC,
                         devorvo_Filter_MACbaseGroup)

TR_EXPORT int devorvo_Filter_RuleName(int set, void *v, int *path) {
  return rule_text(kRules, kAppFilterRuleName, kTextField, set, v, path);
}
TR_EXPORT int devorvo_Filter_RuleEn(int set, void *v, int *path) {
  return rule_int(kRules, kAppFilterRuleEnable, set, v, path, false);
}
TR_EXPORT int devorvo_Filter_Schedule(int set, void *v, int *path) {
  return rule_int(kRules, kAppFilterSchedule, set, v, path, false);
}

// The Skype switch writes its value and the flag with code 1.
TR_EXPORT int devorvo_Filter_SkypeEnable(int set, void *v, int *path) { return switch_column(kSkype, set, v, path, code::kValue); }

#define APP_SWITCHES(X)                                                                                         \
  X(devorvo_Filter_QQEnable, kQQ) X(devorvo_Filter_FacebookEnable, kFacebook) X(devorvo_Filter_AliwwEnable, kAliww) \
  X(devorvo_Filter_LineEnable, kLine) X(devorvo_Filter_BTEnable, kBT) X(devorvo_Filter_eEnable, kE)               \
  X(devorvo_Filter_HTTPMultiEn, kHTTPMulti) X(devorvo_Filter_ThunderEnable, kThunder)                             \
  X(devorvo_Filter_BaofengEnable, kBaofeng) X(devorvo_Filter_HTTPproxyEn, kHTTPproxy)                             \
  X(devorvo_Filter_SOCKSEnable, kSOCKS) X(devorvo_Filter_MMSEnable, kMMS) X(devorvo_Filter_RTSPEnable, kRTSP)     \
  X(devorvo_Filter_PPStreamEnable, kPPStream) X(devorvo_Filter_PPLiveEnable, kPPLive)                             \
  X(devorvo_Filter_QvodEnable, kQvod)
#define APP_SWITCH_HANDLER(name, k) \
  TR_EXPORT int name(int set, void *v, int *path) { return switch_column(k, set, v, path); }
APP_SWITCHES(APP_SWITCH_HANDLER)
