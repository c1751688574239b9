// URL blocking: rules of store group 0x10 with a URL, a destination port, a
// name, a schedule, an enable and the seven source columns, and the list's
// redirection, list-mode and log switches.
#include "base/rows.h"
#include "extensions/firewall/filter_list.h"
#include "extensions/firewall/source_columns.h"

namespace {

namespace code = tr::code;
using namespace firewall;

constexpr unsigned kApplyUrlBlocking = 0x80100001;
// Rules 1 to 80, the room of the filter lists' type items.
constexpr RuleList kRules{{0x202200, 80}, kApplyUrlBlocking};  // mark + i - 1

constexpr unsigned kUrl = 0x101000;
constexpr unsigned kRuleEnable = 0x102000;
constexpr unsigned kSchedule = 0x103000;
constexpr unsigned kDestPort = 0x104000;  // empty: any port
constexpr unsigned kRuleName = 0x105000;

constexpr unsigned kRedirection = 0x100002;
constexpr unsigned kListMode = 0x100003;
constexpr unsigned kLogAlert = 0x100004;

// The specific IP and MAC sets write the mark with code 1.
constexpr SourceTable kSources{
    .list = kRules,
    .ip = {.type = 0x205140, .specific = 0x106000, .range = 0x107000, .group = 0x109000},
    .mac_type = 0x205190,
    .mac_address = 0x108000,
    .mac_group = 0x10a000,
    .address_mark_code = code::kValue,
    .group_cleared_first = true,
    .mark_before_mac = true,
    .cleared_mac = "Any",
};

}  // namespace

FIREWALL_SOURCE_HANDLERS(kSources, devorvo_URLB_SourceIPType, devorvo_URLB_SourceIP, devorvo_URLB_IPRange,
                         devorvo_URLB_IPAddbaseGroup, devorvo_URLB_SourceMACType, devorvo_URLB_SourceMAC,
                         devorvo_URLB_MACbaseGroup)

TR_EXPORT int devorvo_URLB_RuleName(int set, void *v, int *path) { return rule_text(kRules, kRuleName, kTextField, set, v, path); }
TR_EXPORT int devorvo_URLB_RuleURL(int set, void *v, int *path) { return rule_text(kRules, kUrl, kTextField, set, v, path); }
TR_EXPORT int devorvo_URLB_DestinationPort(int set, void *v, int *path) {
  return rule_text(kRules, kDestPort, kTextField, set, v, path, "Any");
}
TR_EXPORT int devorvo_URLB_TimeSchedule(int set, void *v, int *path) { return rule_int(kRules, kSchedule, set, v, path); }
TR_EXPORT int devorvo_URLB_RuleEnable(int set, void *v, int *path) { return rule_int(kRules, kRuleEnable, set, v, path); }

TR_EXPORT int dev_InvalidAccessWebRedirection_En(int set, void *v, int *) { return list_int(kRedirection, kApplyUrlBlocking, set, v); }
TR_EXPORT int devorvo_BlackListWhiteList(int set, void *v, int *) { return list_int(kListMode, kApplyUrlBlocking, set, v); }
TR_EXPORT int devorvo_LogAlert_en(int set, void *v, int *) { return list_int(kLogAlert, kApplyUrlBlocking, set, v); }
