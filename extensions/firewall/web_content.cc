// Web content filter: the filter's switches (the filter, Java, ActiveX,
// cookies, log alert) and rules of store group 0x10 with a rule list, a
// name, a schedule, an enable and the seven source columns.
#include "base/rows.h"
#include "extensions/firewall/filter_list.h"
#include "extensions/firewall/source_columns.h"

namespace {

namespace code = tr::code;
using namespace firewall;

constexpr unsigned kApplyWebContent = 0x80100002;
// Rules 1 to 64: the mark of a 65th rule would be the SSL VPN application mark.
constexpr RuleList kRules{{0x202280, 64}, kApplyWebContent};  // mark + i - 1

constexpr unsigned kRuleList = 0x100300;
constexpr unsigned kRuleEnable = 0x100400;
constexpr unsigned kSchedule = 0x100500;
constexpr unsigned kRuleName = 0x100600;

constexpr unsigned kFilterEnable = 0x100010;
constexpr unsigned kJava = 0x100011;
constexpr unsigned kActiveX = 0x100012;
constexpr unsigned kCookie = 0x100013;
constexpr unsigned kLogAlert = 0x100018;  // also URL blocking's log alert

constexpr SourceTable kSources{
    .list = kRules,
    .ip = {.type = 0x2051e0, .specific = 0x100700, .range = 0x100800, .group = 0x100a00},
    .mac_type = 0x205230,
    .mac_address = 0x100900,
    .mac_group = 0x100b00,
    .address_mark_code = code::kRaw,
    .group_cleared_first = false,
    .mark_before_mac = true,
    .cleared_mac = "Any",
};

}  // namespace

FIREWALL_SOURCE_HANDLERS(kSources, devorvo_WebC_SourceIPType, devorvo_WebC_SourceIP, devorvo_WebC_IPRange,
                         devorvo_WebC_IPAddbaseGroup, devorvo_WebC_SourceMACType, devorvo_WebC_SourceMAC,
                         devorvo_WebC_MACbaseGroup)

TR_EXPORT int devorvo_WebC_RuleName(int set, void *v, int *path) { return rule_text(kRules, kRuleName, kTextField, set, v, path); }
TR_EXPORT int devorvo_WebC_Rulelist(int set, void *v, int *path) { return rule_text(kRules, kRuleList, kTextField, set, v, path); }
TR_EXPORT int devorvo_WebC_TimeSchedule(int set, void *v, int *path) { return rule_int(kRules, kSchedule, set, v, path); }
TR_EXPORT int devorvo_WebC_Enable(int set, void *v, int *path) { return rule_int(kRules, kRuleEnable, set, v, path); }

#define WEBC_SWITCHES(X)                                                                             \
  X(devorvo_WebContentFilters_en, kFilterEnable) X(devorvo_JAVA_en, kJava) X(devorvo_ACTIVEX_en, kActiveX) \
  X(devorvo_COOKIE_en, kCookie) X(devorvo_WebC_LogAlert_en, kLogAlert) X(devorvo_URLBLOCK_LogAlert_en, kLogAlert)
#define WEBC_SWITCH_HANDLER(name, csid) \
  TR_EXPORT int name(int set, void *v, int *) { return list_int(csid, kApplyWebContent, set, v); }
WEBC_SWITCHES(WEBC_SWITCH_HANDLER)
