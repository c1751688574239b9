// The lenient dotted parse of every NAT and routing address handler.
#include <string>
#include <vector>

#include "list_test_util.h"

namespace {

using namespace list_test;

class DottedAddress : public ListDevice {};

TEST_F(DottedAddress, PartsKeepTheirLowEightBitsAndMissingPartsAreZero) {
  // Single settings and list columns are mixed on purpose: both must parse an address in the same
  // way.
  const tr_param_fn handlers[] = {devorvo_vs_ServerIP,  devorvo_vs_GlobalIP,         devorvo_vs_LocalIP,
                                  devorvo_IPAddressofDMZHost, devorvo_DHCPRelay_ip, dev_DR_OSPFRouterID,
                                  dev_DR_BGPRouterID,   devorvo_OSPF_AreaID,         devorvo_BGP_NeighborIP,
                                  devorvo_DNS_Clser_IPAddr};
  // 300 keeps 300 - 256 = 44 and -1 keeps 255. Letters count as 0, a leading blank is skipped,
  // empty parts do not use up a position, and a fifth part is dropped.
  const std::pair<const char *, const char *> cases[] = {
      {"192.168.1.300", "192.168.1.44"},
      {"10.1", "10.1.0.0"},
      {"1..2", "1.2.0.0"},
      {".1.2.3.4.", "1.2.3.4"},
      {"-1.0.0.1", "255.0.0.1"},
      {"1.2.3.4.5", "1.2.3.4"},
      {" 7.8.9.10", "7.8.9.10"},
      // Cut to 19 characters first: the last part is then 0000000000000.
      {"1.2.3.0000000000000000004", "1.2.3.0"},
      {"a.b.c.1", "0.0.0.1"},
  };
  for (tr_param_fn fn : handlers) {
    for (const auto &[text, answer] : cases) {
      SCOPED_TRACE(text);
      // The 2 is the row for the list columns; the single settings must give the same answers with
      // it present.
      EXPECT_EQ(set_text(fn, text, {2}), 0);
      EXPECT_EQ(get(fn, {2}).text, answer);
    }
  }
}

}  // namespace
