/*
 * Checks the IPsec handlers by their store writes, reads and answers. The tests call a handler
 * through the helpers of the Vpn fixture and compare the journal with an expected list, order
 * included. Sets checked through tail end with the same two apply writes, while
 * dev181_IPsec_Enable puts its own write between them. A set of the status or of a capability
 * constant is accepted without touching the store.
 */
#include <string>
#include <vector>

#include "vpn_test_util.h"

extern "C" {
// One list of names yields the prototypes: given DECLARE, each X(name) turns into a declaration,
// so adding a name here is enough to declare it. The surrounding block gives the names C linkage,
// which has to match that of the definitions.
#define IPSEC_HANDLERS(X)                                                                                        \
  X(dev181_Profile_FPolicy) X(dev181_Filter_DPortRangeMax) X(dev181_Filter_SourcePort) X(dev181_Filter_SPortExclude) \
  X(dev181_Filter_DIPExclude) X(dev181_Filter_SIPExclude) X(dev181_Filter_DestPort) X(dev181_Filter_Protocol)     \
  X(dev181_Filter_Order) X(dev181_Profile_DSCPMarkPolicy) X(dev181_Profile_IKEv2SATLimit)                         \
  X(dev181_Filter_ProtocolExclude) X(dev181_Profile_ChildSATimeLimit) X(dev181_Profile_IKEv2SATimeLimit)          \
  X(dev181_Profile_ARWindowSize) X(dev181_Filter_DestPortExclude) X(dev181_Tunnel_Alias) X(dev181_Filter_SourceIP) \
  X(dev181_Filter_SourceMask) X(dev181_Profile_REndpoints) X(dev181_Filter_Profile) X(dev181_Filter_ProChoice)     \
  X(dev181_Profile_IKEv2Method) X(dev181_Profile_DoNotFragment) X(dev181_IPsec_Enable) X(dev181_IPsec_Status)      \
  X(dev1811_Filter_Enable) X(dev181_Filter_AllInterfaces) X(dev181_Profile_MaxChildSAs) X(dev181_Filter_Interface) \
  X(dev181_Filter_DestPortRangeMax) X(dev181_Profile_Protocol) X(dev181_Filter_DestMask) X(dev181_Filter_DestIP)   \
  X(dev_IPsec_AHSupported) X(dev_IPsec_IKEv2SupportedE) X(dev_IPsec_IKEv2SupportedP)
#define DECLARE(name) int name(int, void *, int *);
IPSEC_HANDLERS(DECLARE)
}

namespace {

using namespace vpn_test;

// Some of the sets below turn this switch on before they write their own item. It is separate from
// kEnable, the item behind dev181_IPsec_Enable and the status text.
constexpr std::uint32_t kMaster = 0x70000f;
constexpr std::uint32_t kEnable = 0x700010;

// The end of every set: 255 into the apply request, then the apply flag.
std::vector<Write> tail(int apply_code = 1) { return {int_write(0x80700005, 255, 0), int_write(0x80700002, 1, apply_code)}; }

using Ipsec = Vpn;

TEST_F(Ipsec, OneItemHandlers) {
  ItemCase items[] = {
      {"Profile_FPolicy", dev181_Profile_FPolicy, Shape::kInt, 0x709e00},
      {"Filter_DPortRangeMax", dev181_Filter_DPortRangeMax, Shape::kInt, 0x705700},
      {"Filter_SourcePort", dev181_Filter_SourcePort, Shape::kInt, 0x705600},
      {"Filter_SPortExclude", dev181_Filter_SPortExclude, Shape::kInt, 0x705200},
      {"Filter_DIPExclude", dev181_Filter_DIPExclude, Shape::kInt, 0x705c00},
      {"Filter_SIPExclude", dev181_Filter_SIPExclude, Shape::kInt, 0x704d00},
      {"Filter_DestPort", dev181_Filter_DestPort, Shape::kInt, 0x705000},
      {"Filter_Protocol", dev181_Filter_Protocol, Shape::kInt, 0x704f00},
      {"Filter_Order", dev181_Filter_Order, Shape::kInt, 0x706400},
      {"Profile_DSCPMarkPolicy", dev181_Profile_DSCPMarkPolicy, Shape::kInt, 0x706500},
      {"Profile_IKEv2SATLimit", dev181_Profile_IKEv2SATLimit, Shape::kInt, 0x706600},
      {"Filter_ProtocolExclude", dev181_Filter_ProtocolExclude, Shape::kInt, 0x706300},
      {"Profile_ChildSATimeLimit", dev181_Profile_ChildSATimeLimit, Shape::kInt, 0x707700},
      {"Profile_IKEv2SATimeLimit", dev181_Profile_IKEv2SATimeLimit, Shape::kInt, 0x707800},
      {"Profile_ARWindowSize", dev181_Profile_ARWindowSize, Shape::kInt, 0x705400},
      {"Filter_DestPortExclude", dev181_Filter_DestPortExclude, Shape::kInt, 0x707600},
      {"Tunnel_Alias", dev181_Tunnel_Alias, Shape::kText, 0x700100},
      {"Filter_SourceIP", dev181_Filter_SourceIP, Shape::kText, 0x702000},
      {"Filter_SourceMask", dev181_Filter_SourceMask, Shape::kSecret, 0x703000},
      {"Profile_REndpoints", dev181_Profile_REndpoints, Shape::kSecret, 0x705300},
      {"Filter_Profile", dev181_Filter_Profile, Shape::kText, 0x705500},
      {"Filter_ProChoice", dev181_Filter_ProChoice, Shape::kText, 0x705800},
      {"Profile_IKEv2Method", dev181_Profile_IKEv2Method, Shape::kText, 0x706000},
      {"Profile_DoNotFragment", dev181_Profile_DoNotFragment, Shape::kText, 0x707300},
      {"Filter_DestMask", dev181_Filter_DestMask, Shape::kIpv4, 0x700400},
      {"Filter_DestIP", dev181_Filter_DestIP, Shape::kIpv4, 0x700500},
      {"Filter_DestPortRangeMax", dev181_Filter_DestPortRangeMax, Shape::kInt, 0x20101d},
  };
  // The expected tail depends on the shape: sets of address items raise the apply flag with code
  // 0, the others with code 1.
  for (const auto &i : items) {
    auto want = tail(i.shape == Shape::kIpv4 ? 0 : 1);
    // This handler raises one more flag after the common tail, so it is appended last; its item
    // also lies in a different range from the rest of the table.
    if (i.fn == dev181_Filter_DestPortRangeMax) want.push_back(int_write(0x80200111, 1, 1));
    check_item(*this, i, want);
  }
}

TEST_F(Ipsec, SetsWithTheirOwnOrder) {
  // The master switch follows two rules. Filter_Enable and AllInterfaces turn it on for the value
  // 1, AllInterfaces even when it is on already, while 0 leaves it alone, as does 2 for
  // Filter_Enable. MaxChildSAs looks at the stored switch instead and writes 1 when that is absent
  // or 0, even if its own value is 0. When the master is written, it goes ahead of the handler's
  // own item.
  struct Case {
    const char *name;
    tr_param_fn fn;
    int v;
    int master;  // stored master switch, -1 absent
    std::vector<Write> want;
  } cases[] = {
      // First, while the master switch is absent.
      {"MaxChildSAs master absent", dev181_Profile_MaxChildSAs, 0, -1,
       std::vector<Write>{int_write(kMaster, 1, 1), int_write(0x700040, 0, 1)} + tail()},
      {"Enable", dev181_IPsec_Enable, 1, -1,
       {int_write(0x80700005, 255, 0), int_write(kEnable, 1, 0), int_write(0x80700002, 1, 0)}},
      {"Filter_Enable 1", dev1811_Filter_Enable, 1, 0, std::vector<Write>{int_write(kMaster, 1, 1), int_write(0x700050, 1, 1)} + tail()},
      {"Filter_Enable 0", dev1811_Filter_Enable, 0, 0, std::vector<Write>{int_write(0x700050, 0, 1)} + tail()},
      {"Filter_Enable 2", dev1811_Filter_Enable, 2, 0, std::vector<Write>{int_write(0x700050, 2, 1)} + tail()},
      {"AllInterfaces 1", dev181_Filter_AllInterfaces, 1, 1,
       std::vector<Write>{int_write(kMaster, 1, 1), int_write(0x700070, 1, 1)} + tail()},
      {"AllInterfaces 0", dev181_Filter_AllInterfaces, 0, 0, std::vector<Write>{int_write(0x700070, 0, 1)} + tail()},
      {"MaxChildSAs master off", dev181_Profile_MaxChildSAs, 8, 0,
       std::vector<Write>{int_write(kMaster, 1, 1), int_write(0x700040, 8, 1)} + tail()},
      {"MaxChildSAs master on", dev181_Profile_MaxChildSAs, 8, 1, std::vector<Write>{int_write(0x700040, 8, 1)} + tail()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A row with -1 leaves the store as the rows before it left it, so it cannot make the switch
    // absent again; the order of the rows matters.
    if (c.master >= 0) seed_int(kMaster, c.master);
    EXPECT_EQ(writes_of_int(c.fn, c.v), c.want);
    clear_journal();
  }
  // The values go straight into the store, so the gets are checked without relying on what the
  // sets above wrote.
  seed_int(0x700040, 6);
  seed_int(0x700050, 1);
  seed_int(0x700070, 3);
  seed_int(kEnable, 1);
  EXPECT_EQ(get(dev181_Profile_MaxChildSAs).value, 6);
  EXPECT_EQ(get(dev1811_Filter_Enable).value, 1);
  EXPECT_EQ(get(dev181_Filter_AllInterfaces).value, 3);
  EXPECT_EQ(get(dev181_IPsec_Enable).value, 1);
}

TEST_F(Ipsec, Status) {
  // Only a stored 1 counts as enabled; 2 and -1 show that this is not a test for non-zero.
  for (auto [stored, text] : {std::pair{1, "Enabled"}, {0, "Disabled"}, {2, "Disabled"}, {-1, "Disabled"}}) {
    seed_int(kEnable, stored);
    EXPECT_EQ(get(dev181_IPsec_Status).text, text);
  }
  clear_journal();
  // The status follows the enable item, so a set of it returns 0 and is dropped without store
  // traffic.
  EXPECT_EQ(set_text(dev181_IPsec_Status, "Enabled"), 0);
  EXPECT_TRUE(journal().empty());
}

// A text outside the table stores no code, but the set still ends with the
// apply writes and returns 0; a code without a text leaves the value untouched.
TEST_F(Ipsec, Enumerations) {
  // The comparison is exact: "wan1" misses by its case and "WAN1 " by its trailing blank.
  // Profile_Protocol knows an all-upper and an all-lower spelling, so "esp" stores 1 while "Esp"
  // stores nothing.
  struct Case {
    tr_param_fn fn;
    std::uint32_t csid;
    const char *text;
    int code;  // -1: none stored
  } cases[] = {
      {dev181_Filter_Interface, 0x701000, "WAN1", 0},
      {dev181_Filter_Interface, 0x701000, "WAN2", 1},
      {dev181_Filter_Interface, 0x701000, "WAN3", 2},
      {dev181_Filter_Interface, 0x701000, "wan1", -1},
      {dev181_Filter_Interface, 0x701000, "WAN4", -1},
      {dev181_Filter_Interface, 0x701000, "WAN1 ", -1},
      {dev181_Profile_Protocol, 0x705100, "AH", 0},
      {dev181_Profile_Protocol, 0x705100, "ah", 0},
      {dev181_Profile_Protocol, 0x705100, "ESP", 1},
      {dev181_Profile_Protocol, 0x705100, "esp", 1},
      {dev181_Profile_Protocol, 0x705100, "Esp", -1},
      {dev181_Profile_Protocol, 0x705100, "", -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // None of the texts has the code 7, so an item left alone can be told from one that was
    // rewritten.
    seed_int(c.csid, 7);
    std::vector<Write> want;
    if (c.code >= 0) want.push_back(int_write(c.csid, c.code, 1));
    EXPECT_EQ(writes_of_text(c.fn, c.text), want + tail());
    EXPECT_EQ(item_int(c.csid), c.code >= 0 ? c.code : 7);
  }
  struct Get {
    tr_param_fn fn;
    std::uint32_t csid;
    int code;
    const char *text;  // nullptr: untouched
  } gets[] = {
      {dev181_Filter_Interface, 0x701000, 0, "WAN1"}, {dev181_Filter_Interface, 0x701000, 2, "WAN3"},
      {dev181_Filter_Interface, 0x701000, 3, nullptr}, {dev181_Profile_Protocol, 0x705100, 0, "AH"},
      {dev181_Profile_Protocol, 0x705100, 1, "ESP"},   {dev181_Profile_Protocol, 0x705100, 3, nullptr},
  };
  for (const auto &g : gets) {
    SCOPED_TRACE(g.code);
    seed_int(g.csid, g.code);
    clear_journal();
    auto a = get(g.fn);
    EXPECT_EQ(a.rc, 0);
    if (g.text) EXPECT_EQ(a.text, g.text);
    else EXPECT_TRUE(a.untouched);
    // The item is read once, 4 bytes with type code 1, even when its code turns out to have no
    // text.
    EXPECT_EQ(as_reads(journal()), (std::vector<Read>{{g.csid, 4, 1}}));
  }
}

TEST_F(Ipsec, AddressParse) {
  struct Case {
    const char *text;
    std::uint8_t b[4];
  } cases[] = {{"192.168.1.0.5", {192, 168, 1, 0}}, {"10.1.x", {10, 1, 0, 0}}, {"", {0, 0, 0, 0}}, {"300.2.3.4", {44, 2, 3, 4}}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(writes_of_text(dev181_Filter_DestIP, c.text),
              std::vector<Write>{ip_write(0x700500, c.b[0], c.b[1], c.b[2], c.b[3])} + tail(0));
  }
}

TEST_F(Ipsec, SecretsAreStoredButNeverAnswered) {
  // The log settings come before the sets, since the searches at the end cover what the handlers
  // log while storing and answering.
  log_module = 0;
  def_level = 4;
  ASSERT_EQ(set_text(dev181_Filter_SourceMask, "tunnel-pass"), 0);
  ASSERT_EQ(set_text(dev181_Profile_REndpoints, "pre-shared"), 0);
  // Looking into the store first proves that the empty answers below are withheld values and not
  // the result of a failed set.
  EXPECT_EQ(item_text(0x703000), "tunnel-pass");
  EXPECT_EQ(item_text(0x705300), "pre-shared");
  EXPECT_EQ(get(dev181_Filter_SourceMask).text, "");
  EXPECT_EQ(get(dev181_Profile_REndpoints).text, "");
  EXPECT_EQ(log().find("tunnel-pass"), std::string::npos);
  EXPECT_EQ(log().find("pre-shared"), std::string::npos);
}

TEST_F(Ipsec, Constants) {
  EXPECT_EQ(get(dev_IPsec_AHSupported).value, 1);
  EXPECT_EQ(get(dev_IPsec_IKEv2SupportedE).text, "DES,3DES,AES-128,AES-192,AES-256,AES-auto");
  EXPECT_EQ(get(dev_IPsec_IKEv2SupportedP).text, "None,MD5,SHA2-256,SHA1");
  // A set of a constant returns 0 but must not reach the store; the journal check that follows
  // covers the gets above as well.
  for (auto fn : {dev_IPsec_AHSupported, dev_IPsec_IKEv2SupportedE, dev_IPsec_IKEv2SupportedP}) EXPECT_EQ(set_text(fn, "x"), 0);
  EXPECT_TRUE(journal().empty());
}

}  // namespace
