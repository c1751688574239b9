// AP management: the switch in the system group, and the AP profile
// proposal object (member selector, proposal name, proposal template).
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"
#include "extensions/wifi/wifi_module.h"

namespace {

namespace code = tr::code;

constexpr unsigned kApManagement = 0x150131;
constexpr unsigned kApplySystem = 0x80150002;
constexpr unsigned kProposalName = 0x80764100;

// The current proposal entry: the 1-based number becomes a 0-based index;
// 0 and negative numbers stay as given.
int proposal_index = 0;

}  // namespace

TR_EXPORT int devorvo_APManagement_en(int set, void *v, int *) {
  return kit::item::zeroed_integer(kit::shared(), set, v, kApManagement, kit::item::kValueRaw, {{kApplySystem}});
}

TR_EXPORT int devorvo_Proposal_Member(int set, void *v, int *) {
  return kit::lowered_selector(proposal_index, set, v);
}

// The proposal name and template work on one fixed entry.
TR_EXPORT int devorvo_ProposalName(int set, void *v, int *) {
  return wifi::runtime_text(kProposalName, false, set, v);
}

// The template is accepted and dropped.
TR_EXPORT int devorvo_ProposalTemplate(int set, void *v, int *) {
  if (!set) kit::val::put_text(v, "");
  return tr::kOk;
}
