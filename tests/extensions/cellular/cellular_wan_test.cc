/*
 * Checks how the per-WAN cellular handlers turn a WAN number, and for profile lists a profile
 * number, into store items and apply flags. A handler typically reads the WAN's physical type T,
 * then the SIM preference S of the module if the setting has two items, and only then its own
 * item. Most of the coverage is one table that is run through a set and a get; the other tests
 * cover the order of reads, the answer texts, the band lists, refusals and cut texts. Seeding
 * comes before the journal is cleared wherever calls are compared.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "cellular_fixture.h"

namespace {

using namespace cell_test;
using CellularWan = CellDevice;

constexpr unsigned kIpv6Apply = 0x80900010;
// Leaves an item out of the store instead of storing -1. The two differ: an unset T is accepted by
// a set, while a stored -1 is refused.
constexpr int kUnset = -1;

// Band locks and dial profiles store 0 with code 0x8000, while the network type, for example,
// stores its 0 with code 0.
Write zero(unsigned csid) { return int_write(csid, 0, 0x8000); }
Write ipv4_write(unsigned csid, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  // The casts are needed because a braced list does not allow narrowing from an unsigned byte to a
  // signed char.
  const char bytes[] = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)};
  return {csid, 4, 0, mgmt_test::hex({bytes, 4})};
}

// One set on WAN n (physical type T, SIM preference S of the module the T
// names; kUnset: not stored), profile p for the lists: the writes in order,
// then the item that a get reads back.
struct Address {
  const char *name;
  tr_param_fn fn;
  // The WAN number comes first, followed by the profile number for the list handlers.
  std::vector<int> path;
  int type, preference;
  const char *text;  // nullptr: an int handler, given number
  int number;
  // Ends with the item followed by its flags. For rows whose get reads no item, the item must
  // stand second from the end, as the test finds it by that position.
  std::vector<Write> writes;
  // Item, length and code of the last read. Texts are read as 200 bytes with code 4; numbers and
  // addresses as 4 bytes with code 1.
  Read item;  // the get's read; len 0: a get reads no item
};

// A stored T gives the flag 0x8001017f + T, so T 1 raises 0x80010180; an unset T mostly gives
// 0x800101e2, the flag of T 99. T 15 moves a SIM A item up by one, and S other than 0 selects the
// second item where there are two. Lists step by ten items per profile: sapAPN with p 3 and T 15
// is 0x1e6200 + 20 + 1 = 0x1e6215. The mark written first holds p itself, at 0x202780 + p - 1 for
// SIM A and 0x2027a0 + p - 1 for SIM B.
const Address kAddresses[] = {
    // SIM preference: T only for WANs 2 and 3.
    {"PrefeSIMCard WAN 2, T 15", devorvo_WANIP_PrefeSIMCard, {2}, 15, kUnset, "SIMB First", 0,
     {w0(0x1e4001, 2), w0(0x801e0c02, 1), w0(0x8001018e, 1)}, {0x1e4001, 4, 1}},
    {"PrefeSIMCard WAN 1 reads no T", devorvo_WANIP_PrefeSIMCard, {1}, 15, kUnset, "SIMA only", 0,
     {w0(0x1e4000, 3), w0(0x801e0c01, 1), w0(0x800101e2, 1)}, {0x1e4000, 4, 1}},
    {"PrefeSIMCard WAN 4, other text", devorvo_WANIP_PrefeSIMCard, {4}, 15, kUnset, "SIMB first", 0,
     {w0(0x1e4000, 0), w0(0x801e0c01, 1), w0(0x800101e2, 1)}, {0x1e4000, 4, 1}},
    {"PrefeSIMCard WAN 3 unset T", devorvo_WANIP_PrefeSIMCard, {3}, kUnset, kUnset, "SIMA First", 0,
     {w0(0x1e4000, 1), w0(0x801e0c01, 1), w0(0x800101e2, 1)}, {0x1e4000, 4, 1}},
    // Network type and band selection.
    {"saNetworkType T 14 S 0", devorvo_WANIP_saNetworkType, {1}, 14, 0, "LTE Only", 0,
     {w0(0x1e2150, 5), w0(0x801e0c01, 1), w0(0x8001018d, 1)}, {0x1e2150, 4, 1}},
    {"saNetworkType T 15 S 1", devorvo_WANIP_saNetworkType, {2}, 15, 1, "3G Only", 0,
     {w0(0x1e7071, 2), w0(0x801e0c02, 1), w0(0x8001018e, 1)}, {0x1e7071, 4, 1}},
    {"saNetworkType T 1 S 2", devorvo_WANIP_saNetworkType, {3}, 1, 2, "2G Prefer", 0,
     {w0(0x1e7070, 3), w0(0x801e0c01, 1), w0(0x80010180, 1)}, {0x1e7070, 4, 1}},
    {"saNetworkType unset T and S", devorvo_WANIP_saNetworkType, {16}, kUnset, kUnset, "lte only", 0,
     {w0(0x1e2150, 0), w0(0x801e0c01, 1), w0(0x800101e2, 1)}, {0x1e2150, 4, 1}},
    {"sbNetworkType T 15", devorvo_WANIP_sbNetworkType, {2}, 15, 1, "3G Prefer", 0,
     {w0(0x1e7080, 4), w0(0x8001018e, 1)}, {0x1e7080, 4, 1}},
    {"saBandSelection T 15", devorvo_WANIP_saBandSelection, {2}, 15, 1, "Manual", 0,
     {w0(0x1e7021, 1), w0(0x801e0c02, 1), w0(0x8001018e, 1)}, {0x1e7021, 4, 1}},
    {"sbBandSelection T 15", devorvo_WANIP_sbBandSelection, {2}, 15, 0, "manual", 0,
     {w0(0x1e7030, 0), w0(0x8001018e, 1)}, {0x1e7030, 4, 1}},
    // Band locks: 0 with code 0x8000, others code 1; the IPv6 flag with code 1.
    {"setBL2GSimA 0", devorvo_WANIP_setBL2GSimA, {1}, 14, 0, nullptr, 0,
     {zero(0x1e6f80), w0(0x8001018d, 1), w1(kIpv6Apply, 1)}, {0x1e6f80, 4, 1}},
    {"setBL3GFDDSimA T 15", devorvo_WANIP_setBL3GFDDSimA, {2}, 15, 0, nullptr, 3,
     {w1(0x1e6fa1, 3), w0(0x8001018e, 1), w1(kIpv6Apply, 1)}, {0x1e6fa1, 4, 1}},
    {"setBL4GTDDSimB T 15", devorvo_WANIP_setBL4GTDDSimB, {2}, 15, 0, nullptr, -1,
     {w1(0x1e7011, -1), w0(0x8001018e, 1), w1(kIpv6Apply, 1)}, {0x1e7011, 4, 1}},
    {"setBL3GTDDSimB unset T", devorvo_WANIP_setBL3GTDDSimB, {5}, kUnset, 0, nullptr, 1 << 20,
     {w1(0x1e6fd0, 1 << 20), w0(0x800101e2, 1), w1(kIpv6Apply, 1)}, {0x1e6fd0, 4, 1}},
    // Dial profiles.
    {"saDialProfile S 0", devorvo_WANIP_saDialProfile, {1}, 14, 0, "1", 0,
     {w1(0x1e2160, 1), w0(0x8001018d, 1), w1(kIpv6Apply, 1)}, {0x1e2160, 4, 1}},
    {"saDialProfile T 15 S 3", devorvo_WANIP_saDialProfile, {2}, 15, 3, "0", 0,
     {zero(0x1e4181), w0(0x8001018e, 1), w1(kIpv6Apply, 1)}, {0x1e4181, 4, 1}},
    {"sbDialProfile 7", devorvo_WANIP_sbDialProfile, {2}, 15, 3, "7", 0,
     {w1(0x1e4190, 2), w0(0x8001018e, 1), w1(kIpv6Apply, 1)}, {0x1e4190, 4, 1}},
    {"sbDialProfile empty", devorvo_WANIP_sbDialProfile, {1}, 14, 0, "", 0,
     {w1(0x1e4190, 2), w0(0x8001018d, 1), w1(kIpv6Apply, 1)}, {0x1e4190, 4, 1}},
    // Per-SIM settings.
    {"saAPN S 0", devorvo_WANIP_saAPN, {1}, 14, 0, "internet", 0,
     {text_write(0x1e2030, "internet"), w0(0x8001018d, 1)}, {0x1e2030, 200, 4}},
    {"saAPN SIMB First", devorvo_WANIP_saAPN, {1}, 14, 2, "internet", 0,
     {text_write(0x1e4010, "internet"), w0(0x8001018d, 1)}, {0x1e4010, 200, 4}},
    {"saDialNumber T 15 S 1", devorvo_WANIP_saDialNumber, {2}, 15, 1, "*99#", 0,
     {text_write(0x1e40b1, "*99#"), w0(0x8001018e, 1)}, {0x1e40b1, 200, 4}},
    {"sbDialNumber T 15", devorvo_WANIP_sbDialNumber, {2}, 15, 1, "*99#", 0,
     {text_write(0x1e40c0, "*99#"), w0(0x8001018e, 1)}, {0x1e40c0, 200, 4}},
    {"saAccount T 15 S 0", devorvo_WANIP_saAccount, {2}, 15, 0, "user", 0,
     {text_write(0x1e2011, "user"), w0(0x8001018e, 1)}, {0x1e2011, 200, 4}},
    {"saPINCode unset T", devorvo_WANIP_saPINCode, {6}, kUnset, 0, "1234", 0,
     {text_write(0x1e2040, "1234"), w0(0x8001018d, 1)}, {0, 0, 0}},
    {"sbPINCode unset T", devorvo_WANIP_sbPINCode, {6}, kUnset, 0, "1234", 0,
     {text_write(0x1e40a0, "1234"), w0(0x800101e2, 1)}, {0, 0, 0}},
    {"saPassword unset T", devorvo_WANIP_saPassword, {6}, kUnset, 1, "pw", 0,
     {text_write(0x1e40f0, "pw"), w0(0x800101e2, 1)}, {0, 0, 0}},
    {"sbPassword", devorvo_WANIP_sbPassword, {2}, 15, 1, "pw", 0,
     {text_write(0x1e4110, "pw"), w0(0x8001018e, 1)}, {0, 0, 0}},
    {"saAuthType MSCHAP", devorvo_WANIP_saAuthType, {1}, 14, 0, "MSCHAP", 0,
     {w0(0x1e20f0, 0), w0(0x8001018d, 1)}, {0x1e20f0, 4, 1}},
    {"sbAuthType CHAP", devorvo_WANIP_sbAuthType, {1}, 14, 0, "CHAP", 0,
     {w0(0x1e4130, 2), w0(0x8001018d, 1)}, {0x1e4130, 4, 1}},
    {"saPrimaryDNS T 15 S 4", devorvo_WANIP_saPrimaryDNS, {2}, 15, 4, "8.8.4.4", 0,
     {ipv4_write(0x1e4141, 8, 8, 4, 4), w0(0x8001018e, 1)}, {0x1e4141, 4, 1}},
    {"sbSecondaryDNS", devorvo_WANIP_sbSecondaryDNS, {2}, 15, 4, "1.1", 0,
     {ipv4_write(0x1e4170, 1, 1, 0, 0), w0(0x8001018e, 1)}, {0x1e4170, 4, 1}},
    {"saIPMode S not read", devorvo_WANIP_saIPMode, {2}, 15, 1, "Static IP", 0,
     {w0(0x1e7a01, 1), w0(0x8001018e, 1)}, {0x1e7a01, 4, 1}},
    {"sbIPMode other text", devorvo_WANIP_sbIPMode, {2}, 15, 1, "static ip", 0,
     {w0(0x1e7a10, 0), w0(0x8001018e, 1)}, {0x1e7a10, 4, 1}},
    {"saIPAddress 10.0.0.300", devorvo_WANIP_saIPAddress, {2}, 15, 1, "10.0.0.300", 0,
     {ipv4_write(0x1e7a21, 10, 0, 0, 44), w0(0x8001018e, 1)}, {0x1e7a21, 4, 1}},
    {"saIPSubnetMask", devorvo_WANIP_saIPSubnetMask, {1}, 14, 1, "255.255.255.0", 0,
     {ipv4_write(0x1e7a40, 255, 255, 255, 0), w0(0x8001018d, 1)}, {0x1e7a40, 4, 1}},
    {"sbIPGateway", devorvo_WANIP_sbIPGateway, {1}, 14, 1, "10.0.0.1", 0,
     {ipv4_write(0x1e7a70, 10, 0, 0, 1), w0(0x8001018d, 1)}, {0x1e7a70, 4, 1}},
    {"saRoamingEn S not read", devorvo_WANIP_saRoamingEn, {2}, 15, 1, nullptr, 1,
     {w0(0x1e41a1, 1), w0(0x8001018e, 1)}, {0x1e41a1, 4, 1}},
    {"sbRoamingEn", devorvo_WANIP_sbRoamingEn, {2}, 15, 1, nullptr, -5,
     {w0(0x1e41b0, -5), w0(0x8001018e, 1)}, {0x1e41b0, 4, 1}},
    // APN profile lists: the mark, the field, the flag.
    {"sapAPN p 3 T 15", devorvo_WANIP_sapAPN, {2, 3}, 15, 1, "apn3", 0,
     {w0(0x202782, 3), text_write(0x1e6215, "apn3"), w0(0x8001018e, 1)}, {0x1e6215, 200, 4}},
    {"sbpAPN p 3 T 15", devorvo_WANIP_sbpAPN, {2, 3}, 15, 1, "apn3", 0,
     {w0(0x2027a2, 3), text_write(0x1e6314, "apn3"), w0(0x8001018e, 1)}, {0x1e6314, 200, 4}},
    {"sapProfileEn p 1 T 14", devorvo_WANIP_sapProfileEn, {1, 1}, 14, 0, nullptr, 1,
     {w0(0x202780, 1), w0(0x1e6000, 1), w0(0x8001018d, 1)}, {0x1e6000, 4, 1}},
    {"sapMCC p 2 T 15", devorvo_WANIP_sapMCC, {2, 2}, 15, 0, "001", 0,
     {w0(0x202781, 2), text_write(0x1e720b, "001"), w0(0x8001018e, 1)}, {0x1e720b, 200, 4}},
    {"sbpMNC p 2", devorvo_WANIP_sbpMNC, {2, 2}, 15, 0, "01", 0,
     {w0(0x2027a1, 2), text_write(0x1e750a, "01"), w0(0x8001018e, 1)}, {0x1e750a, 200, 4}},
    {"sbpPriority p 2", devorvo_WANIP_sbpPriority, {1, 2}, 14, 0, nullptr, 9,
     {w0(0x2027a1, 2), w0(0x1e770a, 9), w0(0x8001018d, 1)}, {0x1e770a, 4, 1}},
    {"sapPriority p 25 T 15", devorvo_WANIP_sapPriority, {2, 25}, 15, 0, nullptr, 4,
     {w0(0x202798, 25), w0(0x1e76f1, 4), w0(0x8001018e, 1)}, {0x1e76f1, 4, 1}},
    {"sapProfileName empty", devorvo_WANIP_sapProfileName, {1, 4}, kUnset, 0, "", 0,
     {w0(0x202783, 4), text_write(0x1e6c1e, ""), w0(0x800101e2, 1)}, {0x1e6c1e, 200, 4}},
    {"sbpDialNumber", devorvo_WANIP_sbpDialNumber, {1, 1}, 14, 0, "*99#", 0,
     {w0(0x2027a0, 1), text_write(0x1e6500, "*99#"), w0(0x8001018d, 1)}, {0x1e6500, 200, 4}},
    {"sapAccount", devorvo_WANIP_sapAccount, {2, 1}, 15, 0, "u", 0,
     {w0(0x202780, 1), text_write(0x1e6601, "u"), w0(0x8001018e, 1)}, {0x1e6601, 200, 4}},
    {"sbpPassword", devorvo_WANIP_sbpPassword, {2, 1}, 15, 0, "pw", 0,
     {w0(0x2027a0, 1), text_write(0x1e6900, "pw"), w0(0x8001018e, 1)}, {0, 0, 0}},
};

// Stores what the handler will look up. The preference belongs to the module and not to the WAN: T
// 15 uses 0x1e4001, any other or unset T uses 0x1e4000. Clearing the journal is left to the
// caller.
void seed_address(const CellDevice &d, const Address &a) {
  int n = a.path[0];
  if (a.type != kUnset) d.seed_int(0x10600 + static_cast<unsigned>(n - 1), a.type);
  if (a.preference != kUnset) d.seed_int(0x1e4000 + (a.type == 15 ? 1u : 0u), a.preference);
}

TEST_F(CellularWan, AddressingReachesTheItemsAndFlags) {
  for (const auto &a : kAddresses) {
    SCOPED_TRACE(a.name);
    // Each row needs an empty store, otherwise the type, preference or items of earlier rows would
    // change the address.
    fresh();
    seed_address(*this, a);
    clear_journal();
    // A row without a text belongs to an int handler. The test is for nullptr, so the empty text
    // is still sent as a text.
    int rc = a.text ? set_text(a.fn, a.text, a.path) : set_int(a.fn, a.number, a.path);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(written(), a.writes);
    // The set looks up T and S too, so its reads have to go before those of the get are examined.
    clear_journal();
    auto g = get(a.fn, a.path);
    EXPECT_EQ(g.rc, 0);
    auto r = reads();
    if (a.item.len == 0) {
      EXPECT_EQ(g.text, "");  // secrets: the empty text, the item not read
      // The address may still be looked up, so reads as such are allowed; only the item just
      // written must not be among them.
      for (const auto &x : r) EXPECT_NE(x.csid, a.writes[a.writes.size() - 2].csid);
    } else {
      ASSERT_FALSE(r.empty());
      // The reads of T and S come first, so the setting's own item is the last entry.
      EXPECT_EQ(r.back(), a.item);
    }
    // Neither the set nor the get may run a recorded tool; raising the flag is all a set does to
    // have its value applied.
    EXPECT_TRUE(calls().empty());
  }
}

// The values read to address a call, in order: T, then S where the setting
// has two items.
TEST_F(CellularWan, AddressingReadsTypeThenPreference) {
  // WAN 3 has its type at 0x10600 + 2. T 15 then leads to the second module, hence 0x1e4001 and
  // 0x1e2151 below. S is not stored and counts as 0, which selects the first of the two items.
  seed_int(0x10602, 15);
  clear_journal();
  EXPECT_EQ(get(devorvo_WANIP_saNetworkType, {3}).text, "AUTO");
  EXPECT_EQ(reads(), (std::vector<Read>{{0x10602, 4, 1}, {0x1e4001, 4, 1}, {0x1e2151, 4, 1}}));
  clear_journal();
  // The band selection has a single item per module, so the preference is not consulted.
  EXPECT_EQ(get(devorvo_WANIP_saBandSelection, {3}).text, "AUTO");
  EXPECT_EQ(reads(), (std::vector<Read>{{0x10602, 4, 1}, {0x1e7021, 4, 1}}));
  clear_journal();
  // T is read although the item is the same for every T in this file's rows for this setting.
  EXPECT_EQ(get(devorvo_WANIP_sbDialProfile, {3}).text, "0");
  EXPECT_EQ(reads(), (std::vector<Read>{{0x10602, 4, 1}, {0x1e4190, 4, 1}}));
  clear_journal();
  get(devorvo_WANIP_PrefeSIMCard, {5});
  // WAN 5 is neither 2 nor 3, so not even T is read.
  EXPECT_EQ(reads(), (std::vector<Read>{{0x1e4000, 4, 1}}));
}

// Codes without a name are handled per setting, and the get returns 0 in each case: network type,
// band selection and authentication fall back to "AUTO", the IP mode gives an empty text, and the
// SIM preference leaves the value untouched. A dial profile is printed as the stored number, even
// a negative one.
TEST_F(CellularWan, EnumerationAnswers) {
  struct Case {
    tr_param_fn fn;
    unsigned item;  // with T unset and S 0
    int code;
    const char *text;  // nullptr: the value untouched
  } cases[] = {
      {devorvo_WANIP_PrefeSIMCard, 0x1e4000, 0, "SIM-A"},      {devorvo_WANIP_PrefeSIMCard, 0x1e4000, 4, "SIMB only"},
      {devorvo_WANIP_PrefeSIMCard, 0x1e4000, 5, nullptr},      {devorvo_WANIP_PrefeSIMCard, 0x1e4000, -1, nullptr},
      {devorvo_WANIP_saNetworkType, 0x1e2150, 5, "LTE Only"},  {devorvo_WANIP_saNetworkType, 0x1e2150, 7, "AUTO"},
      {devorvo_WANIP_sbNetworkType, 0x1e7080, 3, "2G Prefer"}, {devorvo_WANIP_sbNetworkType, 0x1e7080, 0, "AUTO"},
      {devorvo_WANIP_saBandSelection, 0x1e7020, 1, "Manual"},  {devorvo_WANIP_sbBandSelection, 0x1e7030, 2, "AUTO"},
      {devorvo_WANIP_saAuthType, 0x1e20f0, 1, "PAP"},          {devorvo_WANIP_sbAuthType, 0x1e4130, 2, "CHAP"},
      {devorvo_WANIP_saAuthType, 0x1e20f0, 3, "AUTO"},         {devorvo_WANIP_saIPMode, 0x1e7a00, 0, "Dynamic IP"},
      {devorvo_WANIP_sbIPMode, 0x1e7a10, 1, "Static IP"},      {devorvo_WANIP_saIPMode, 0x1e7a00, 2, ""},
      {devorvo_WANIP_saDialProfile, 0x1e2160, 2, "2"},         {devorvo_WANIP_sbDialProfile, 0x1e4190, -7, "-7"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    // Has to precede the case's own item, which for the SIM preference rows is this very address
    // and must win. For the other rows it undoes a preference left by an earlier case, which would
    // send SIM A settings to their second item.
    seed_int(0x1e4000, 0);
    seed_int(c.item, c.code);
    auto a = get(c.fn, {1});
    EXPECT_EQ(a.rc, 0);
    if (c.text) EXPECT_EQ(a.text, c.text);
    else EXPECT_TRUE(a.untouched);
  }
  // The loop left S at 0, so the address is taken from the first of the two DNS items.
  seed_ipv4(0x1e2080, "192.0.2.254");
  EXPECT_EQ(get(devorvo_WANIP_saPrimaryDNS, {1}).text, "192.0.2.254");
}

// The bands a SIM's network type leaves it.
TEST_F(CellularWan, SimBandListsFollowTheNetworkType) {
  struct Case {
    int code;
    const char *text;
  } cases[] = {{1, "2G"}, {2, "3G"}, {5, "LTE"}, {0, "2G 3G LTE"}, {3, "2G 3G LTE"}, {4, "2G 3G LTE"}, {7, "2G 3G LTE"}};
  seed_int(0x10600, 14);
  seed_int(0x10601, 15);
  seed_int(0x1e4000, 1);  // module 1 dual-SIM: SIM A in 0x1e7070
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    seed_int(0x1e7070, c.code);
    seed_int(0x1e7081, c.code);  // SIM B of module 2
    EXPECT_EQ(get(devorvo_WANIP_saBandList, {1}).text, c.text);
    EXPECT_EQ(get(devorvo_WANIP_sbBandList, {2}).text, c.text);
  }
  // With S at 0 the network type comes from 0x1e2150. The other item still holds 7 from the last
  // case, which would give all three families, so "3G" shows that the right one was read.
  seed_int(0x1e4000, 0);
  seed_int(0x1e2150, 2);
  EXPECT_EQ(get(devorvo_WANIP_saBandList, {1}).text, "3G");
  clear_journal();
  // The lists are derived values: a set reports success but neither stores anything nor looks up
  // T.
  EXPECT_EQ(set_text(devorvo_WANIP_saBandList, "LTE", {1}), 0);
  EXPECT_EQ(set_text(devorvo_WANIP_sbBandList, "LTE", {2}), 0);
  EXPECT_TRUE(journal().empty());
}

// The supported bands of each family from the modem daemon's masks and names.
TEST_F(CellularWan, SupportedBandLists) {
  // Family t has its mask at 0x801e8000 + 0x10 * t and 32 name items from 0x801e8050 + 0x20 * t,
  // one for each bit.
  auto name = [&](int t, int k, const std::string &s) { seed_text(0x801e8050 + 0x20u * t + k, s); };
  auto mask = [&](int t, unsigned m) { seed_int(0x801e8000 + 0x10u * t, static_cast<int>(m)); };
  // 0x15 has bits 0, 2 and 4 set. Each entry is the value of the bit, a dash and the name, which
  // gives 1, 4 and 16 in the expected list.
  mask(0, 0x15);
  name(0, 0, "A");
  name(0, 2, "B");
  name(0, 4, "C");
  name(0, 1, "not in the mask");
  mask(1, 0);
  name(1, 0, "none");
  mask(2, 0x8);  // bit 3 without a name
  mask(3, 0x2);
  name(3, 1, "B2");
  // Bit 31 is printed as a signed number, so the entry starts with -2147483648.
  mask(4, 0x80000001u);
  name(4, 0, "low");
  name(4, 31, "top");
  clear_journal();
  EXPECT_EQ(get(devorvo_WANIP_2G_BandList).text, "1-A 4-B 16-C");
  // A name is fetched only for a bit set in the mask, so the name stored for bit 1 is not read at
  // all.
  EXPECT_EQ(reads(), (std::vector<Read>{{0x801e8000, 4, 1}, {0x801e8050, 100, 4}, {0x801e8052, 100, 4},
                                        {0x801e8054, 100, 4}}));
  EXPECT_EQ(get(devorvo_WANIP_3GFDD_BandList).text, "");
  // A band without a name is still listed, with nothing after the dash.
  EXPECT_EQ(get(devorvo_WANIP_3GTDD_BandList).text, "8-");
  EXPECT_EQ(get(devorvo_WANIP_4GFDD_BandList).text, "2-B2");
  EXPECT_EQ(get(devorvo_WANIP_4GTDD_BandList).text, "1-low -2147483648-top");
  clear_journal();
  // The text is accepted and dropped without a store call.
  EXPECT_EQ(set_text(devorvo_WANIP_2G_BandList, "x"), 0);
  EXPECT_TRUE(journal().empty());

  // Every bit with a long name: entries cut to 109 characters, the list to 255.
  mask(0, 0xffffffffu);
  // The 120 characters are cut to 99 by the 100-byte read, before the limits on the entry and on
  // the list come into play.
  for (int k = 0; k < 32; ++k) name(0, k, std::string(120, static_cast<char>('a' + k % 26)));
  std::string want;
  // Stops once the list is full. The first two entries take 101 characters each and a space, 203
  // in all; the third would bring the list to 305, so it is cut in the middle of that entry.
  for (int k = 0; k < 32 && want.size() < 255; ++k) {
    std::string entry = std::to_string(static_cast<std::int32_t>(1u << k)) + "-" + std::string(99, static_cast<char>('a' + k % 26));
    if (!want.empty()) want += ' ';
    want += entry.substr(0, 109);
  }
  EXPECT_EQ(get(devorvo_WANIP_2G_BandList).text, want.substr(0, 255));
  // The limit of an entry shows only with a long number, and the full mask never gets as far as
  // bit 31. Alone, "-2147483648-" takes 12 characters and the name 99, together 111, so two
  // characters of the name are lost.
  mask(1, 0x80000000u);
  name(1, 31, std::string(99, 'z'));
  EXPECT_EQ(get(devorvo_WANIP_3GFDD_BandList).text, "-2147483648-" + std::string(97, 'z'));
}

// These settings exist once and not per WAN. The flags differ in their code: country and provider
// settings raise theirs with code 1, the idle time and the failback with code 0.
TEST_F(CellularWan, SettingsWithoutInstance) {
  struct Case {
    tr_param_fn fn;
    unsigned item;
    std::vector<Write> flags;
  } cases[] = {
      {devorvo_WANIP_saCountry, 0x201129, {w1(0x8001018d, 1)}},
      {devorvo_WANIP_sbCountry, 0x201131, {w1(0x8001018d, 1)}},
      {devorvo_WANIP_saServProvider, 0x201141, {w1(0x8001018d, 1)}},
      {devorvo_WANIP_sbServProvider, 0x201149, {w1(0x8001018d, 1)}},
      {devorvo_WANIP_3gMaximumIdleTime, 0x1e20c0, {w0(0x8001018d, 1)}},
      {devorvo_WANIP_FailbackEn, 0x1e41e0, {w0(0x801e0c01, 1)}},
  };
  // Gives WAN 1 the second module on purpose. The flags expected below remain those of the first,
  // so a handler that consulted T would fail.
  seed_int(0x10600, 15);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.item);
    clear_journal();
    EXPECT_EQ(set_int(c.fn, 600, {1}), 0);
    std::vector<Write> want{w0(c.item, 600)};
    want.insert(want.end(), c.flags.begin(), c.flags.end());
    EXPECT_EQ(written(), want);
    clear_journal();
    // Index 0 is refused by the handlers that address a WAN, but here it must give the value that
    // was set with index 1.
    EXPECT_EQ(get(c.fn, {0}).value, 600);
    // A single read also shows that no type or preference is looked up.
    EXPECT_EQ(reads(), (std::vector<Read>{{c.item, 4, 1}}));
  }
}

// WANs outside 1 to 16 and profiles outside 1 to 25 are refused before
// anything is read; a set whose T names no interface (its per-WAN flag
// would be another table's item: 17 the interface name of T 1) is refused
// after T is read, and its get still answers.
TEST_F(CellularWan, Refusals) {
  // One or more handlers from each way of addressing, with int and text handlers mixed, since the
  // range check must not depend on the kind of value.
  tr_param_fn addressed[] = {devorvo_WANIP_saNetworkType,  devorvo_WANIP_sbBandSelection, devorvo_WANIP_saBandList,
                             devorvo_WANIP_setBL2GSimA,    devorvo_WANIP_setBL4GTDDSimB, devorvo_WANIP_saDialProfile,
                             devorvo_WANIP_saAPN,          devorvo_WANIP_saPINCode,      devorvo_WANIP_sbPassword,
                             devorvo_WANIP_sbIPAddress,    devorvo_WANIP_saRoamingEn,    devorvo_WANIP_sapAPN,
                             devorvo_WANIP_sbpPriority};
  for (auto fn : addressed) {
    for (int n : {0, 17, -1}) {
      SCOPED_TRACE(n);
      // The set of the band list accepts a text without using it, so only its get is held to the
      // range.
      if (fn != devorvo_WANIP_saBandList) {
        // The profile number 1 is valid, so for the list handlers the refusal can only come from
        // the WAN.
        EXPECT_EQ(set_text(fn, "1", {n, 1}), -1);
      }
      auto a = get(fn, {n, 1});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
  }
  for (auto fn : {devorvo_WANIP_sapProfileEn, devorvo_WANIP_sbpAPN, devorvo_WANIP_sapPassword}) {
    for (int p : {0, 26, -1}) {
      SCOPED_TRACE(p);
      // Here the WAN is valid and the profile number lies just outside the list, or is negative.
      EXPECT_EQ(set_int(fn, 1, {1, p}), -1);
      auto a = get(fn, {1, p});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
  }
  // Covers both loops: the numbers are checked before T, so a refused call leaves no trace in the
  // journal.
  EXPECT_TRUE(journal().empty());

  // 98 and 100 surround the accepted 99: their sums 0x800101e1 and 0x800101e3 miss its flag
  // 0x800101e2 by one on either side.
  for (int t : {17, 98, 100, 0x10000, -1}) {
    SCOPED_TRACE(t);
    seed_int(0x10601, t);
    for (auto fn : {devorvo_WANIP_saNetworkType, devorvo_WANIP_sbAPN, devorvo_WANIP_sapAPN, devorvo_WANIP_setBL2GSimB}) {
      clear_journal();
      EXPECT_EQ(set_text(fn, "1", {2, 1}), -1);
      // T is the only read, so the set gives up before it looks at the preference, and no value is
      // left stored without its flag.
      EXPECT_EQ(reads(), (std::vector<Read>{{0x10601, 4, 1}}));
      EXPECT_TRUE(written().empty());
      // A get raises no flag and therefore does not need T to name an interface.
      EXPECT_EQ(get(fn, {2, 1}).rc, 0);
    }
    clear_journal();
    // The SIM preference looks up T for WAN 2, so the same refusal applies to it.
    EXPECT_EQ(set_text(devorvo_WANIP_PrefeSIMCard, "SIMA First", {2}), -1);
    EXPECT_TRUE(written().empty());
  }
  // The SIM preference handler reads nothing for WANs other than 2 and 3.
  clear_journal();
  // WAN 0 takes the path of the other WANs and is accepted, with the first module's item and the
  // flag 0x800101e2. The bad type still stored for WAN 2 has no effect on it.
  EXPECT_EQ(set_text(devorvo_WANIP_PrefeSIMCard, "SIMA First", {0}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x1e4000, 1), w0(0x801e0c01, 1), w0(0x800101e2, 1)}));
}

// Texts are cut to their 200-byte fields.
TEST_F(CellularWan, TextsAreCutToTheirFields) {
  seed_int(0x10600, 14);
  // With S unset this lands in 0x1e2030. The plain APN handler reads that item as 256 bytes, so
  // the limit of 200 belongs to the handlers here and not to the item.
  ASSERT_EQ(set_text(devorvo_WANIP_saAPN, std::string(300, 'a'), {1}), 0);
  ASSERT_EQ(set_text(devorvo_WANIP_sbpMCC, std::string(300, 'm'), {1, 1}), 0);
  // One of the 200 bytes is kept for the terminator, which leaves 199 characters; the set reports
  // success in spite of the cut.
  EXPECT_EQ(get(devorvo_WANIP_saAPN, {1}).text, std::string(199, 'a'));
  EXPECT_EQ(get(devorvo_WANIP_sbpMCC, {1, 1}).text, std::string(199, 'm'));
}

}  // namespace
