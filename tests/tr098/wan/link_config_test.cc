// WANConnectionDevice and WANDSLLinkConfig: the setters' journals, the
// fixed texts, the multicast mode over the IGMP proxy, and the stubs.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tr069/settings.h"
#include "wan_test.h"
#include "tr069/exports.h"

namespace {

using wan_test::handler;
using wan_test::int_write;
using wan_test::Wan;
using wan_test::Write;

// Item ids of the model text and the ACS URL. The two are read in different ways: the model as 65
// bytes with code 1, the URL with code 4, so the model has to be seeded with code 1 as well.
constexpr unsigned kModel = 0x80300102, kAcsUrl = 0x300005;
// This model makes the PVC setters raise 0x80010008 as their apply flag, where an unset model
// gives 0x80410001. It is also the model whose later devices are left alone under the harness ACS.
constexpr const char *kAdsl = "RJW382TX_B17";
// The two harness URLs differ in scheme, port and host form, one with the host name and one with
// the address, so a handler that knew just one full URL text would fail the cases that use the
// other.
const std::string kHarnessUrl = std::string("http://") + settings::kTestHarnessAcsHost + ":7547/acs";
const std::string kHarnessAddressUrl = std::string("https://") + settings::kTestHarnessAcsAddress + "/acs";

// Connection device 3's PVC block (and device 2's, one block lower).
constexpr unsigned kPvc3 = 0x410121;
// Blocks are 16 items apart and start at 0x410101, so device 3 has 0x410101 + 2 * 16 = 0x410121.
// Within a block the enable is at +0, these four follow at +1 to +4, and the cell rates and burst
// size are at +5 to +7.
constexpr unsigned kVpi3 = kPvc3 + 1, kVci3 = kPvc3 + 2, kEncap3 = kPvc3 + 3, kQos3 = kPvc3 + 4;

// The IGMP proxy items: enable, the bound IGMP WAN, and the version items.
constexpr unsigned kProxy = 0x15000c, kStealth = 0x15000e, kIgmpWan = 0x10199;

// One store state for the multicast handler. The expected bound number is p + 3 for devices 2 and
// up (device 2 is 5, device 4 is 7) and 99 for device 1. The version item is 0x10200 plus that
// number, except that 99 goes with 0x10210.
struct McSel {
  // A kind of 1 selects the Ethernet case: the cases with it use version item 0x10200 and bound 0,
  // whatever the device number in the path.
  int proxy, kind, bound;
  unsigned version_item;
  // Codes 0 to 3 stand for Auto, IGMPv1, IGMPv2 and IGMPv3. Another code has no text, and a get
  // then leaves the answer untouched.
  int version;
};

// Shared fixture of the link tests. It adds one seeding helper, so that the multicast get and set
// tests start from identically built stores.
class LinkConfig : public Wan {
 protected:
  // A fresh store with the proxy, the WAN kind and one version item.
  void multicast_store(const McSel &sel) {
    // Starting empty matters because each case may name a different version item; one left from
    // the case before could otherwise answer for this one.
    fresh_store();
    seed_int(kProxy, sel.proxy);
    seed_int(0x10023, sel.kind);
    seed_int(kIgmpWan, sel.bound);
    seed_int(sel.version_item, sel.version);
    // Cleared last, so that a later comparison of the journal covers the handler's own accesses
    // and not the seeding.
    clear_journal();
  }
};

// One setter call with the store before it and the exact writes expected after it. A refused or
// unchanged value is expressed by an empty write list, and the return code tells the two apart: 0
// for unchanged, negative for refused.
struct SetterCase {
  const char *name;
  tr_param_fn fn;
  // Items set before the call, as id and value. They make the "equal value" cases possible and
  // also choose the row: 0x10100 = 1 with 0x10023 = 1 sends the link type to 0x10120, with 0x10023
  // = 0 to 0x10126, and without them it goes to 0x10003.
  std::vector<std::pair<unsigned, int>> seeds;
  const char *model;  // nullptr: none
  // The type held here decides how the handler is called: an int goes through set_int, a text
  // through set_text. A text handler's row therefore needs a string literal even for digits, as in
  // "132".
  std::variant<int, const char *> value;
  int rc;
  // Compared as a whole and in order, so a setter that raises its apply flag before storing the
  // value fails, as does one with an extra write.
  std::vector<Write> writes;
  // Connection device 3 unless a row says otherwise, which is why the expected PVC items are
  // written with the constants ending in 3. The last element is the device number; 10 is refused
  // with -1.
  std::vector<int> path = {1, 3};
};

// The setters differ in what counts as unchanged. The link type compares codes: EoA over code 32
// still writes 0, although 32 also reads back as EoA. Encapsulation compares texts: VCMux over
// code 5 writes nothing, since 5 already reads as VCMux. Search list, QoS, cell rates and the POTS
// enable write even an equal value.
const std::vector<SetterCase> &setter_cases() {
  // Built once, on the first call, and kept until the program ends, so the returned reference
  // stays valid for the caller's loop.
  static const std::vector<SetterCase> cases = {
      // The link enable: PVC enable, WAN enable row, then the DSL apply flag.
      {"enable single device 3", dev_WANConnectionDev_LinkConfig_Enable, {}, nullptr, 1, 0,
       {int_write(kPvc3, 1, 0), int_write(0x10106, 1, 0), int_write(0x80410001, 1, 0)}},
      {"enable equal value", dev_WANConnectionDev_LinkConfig_Enable, {{kPvc3, 1}}, nullptr, 1, 0, {}},
      {"enable ADSL model", dev_WANConnectionDev_LinkConfig_Enable, {}, kAdsl, 1, 0,
       {int_write(kPvc3, 1, 0), int_write(0x10106, 1, 0), int_write(0x80010008, 1, 0)}},
      {"enable multi Ethernet row", dev_WANConnectionDev_LinkConfig_Enable, {{0x30000c, 1}, {0x10600, 2}}, nullptr, 1, 0,
       {int_write(kPvc3, 1, 0), int_write(0x10102, 1, 0), int_write(0x80010182, 1, 0), int_write(0x80410001, 1, 0)}},
      // The link type: connection type, the family's connect mode, the link-type flag.
      {"link type PPPoE on the Ethernet row", dev_WANConnectionDev_LinkConfig_LinkType,
       {{0x10100, 1}, {0x10023, 1}}, nullptr, "PPPoE", 0,
       {int_write(0x10120, 64, 0), int_write(0x40901, 1, 0), int_write(0x80010008, 1, 0)}},
      {"link type IPoA on row 7", dev_WANConnectionDev_LinkConfig_LinkType, {{0x10100, 1}, {0x10023, 0}}, nullptr,
       "IPoA", 0, {int_write(0x10126, 81, 0), int_write(0x35186, 1, 0), int_write(0x80010170, 1, 0)}},
      {"link type L2TP primary", dev_WANConnectionDev_LinkConfig_LinkType, {}, kAdsl, "L2TP", 0,
       {int_write(0x10003, 128, 0), int_write(0x35186, 1, 0), int_write(0x80010008, 1, 0)}},
      {"link type equal code", dev_WANConnectionDev_LinkConfig_LinkType, {{0x10003, 80}}, nullptr, "PPPoA", 0, {}},
      {"link type EoA over static IP", dev_WANConnectionDev_LinkConfig_LinkType, {{0x10003, 32}}, nullptr, "EoA", 0,
       {int_write(0x10003, 0, 0), int_write(0x35186, 1, 0), int_write(0x80010008, 1, 0)}},
      {"link type outside the table", dev_WANConnectionDev_LinkConfig_LinkType, {}, nullptr, "Bridge", -1, {}},
      {"link type in lower case", dev_WANConnectionDev_LinkConfig_LinkType, {}, nullptr, "pppoe", -1, {}},
      // The ATM destination: both numbers when either changed; a text without both is refused.
      {"destination unchanged", dev_WANConnectionDev_LinkConfig_DestinationAddress, {{kVpi3, 8}, {kVci3, 35}},
       nullptr, "PVC:8/35", 0, {}},
      {"destination new VPI", dev_WANConnectionDev_LinkConfig_DestinationAddress, {{kVpi3, 8}, {kVci3, 35}}, nullptr,
       "PVC:0/35", 0, {int_write(kVpi3, 0, 0), int_write(kVci3, 35, 0), int_write(0x80410001, 1, 0)}},
      {"destination other separator", dev_WANConnectionDev_LinkConfig_DestinationAddress, {}, kAdsl, "pvc: 1-2", 0,
       {int_write(kVpi3, 1, 0), int_write(kVci3, 2, 0), int_write(0x80010008, 1, 0)}},
      {"destination without prefix", dev_WANConnectionDev_LinkConfig_DestinationAddress, {}, nullptr, "8/35", -2, {}},
      {"destination without VCI", dev_WANConnectionDev_LinkConfig_DestinationAddress, {}, nullptr, "PVC:8", -2, {}},
      {"destination VPI not a number", dev_WANConnectionDev_LinkConfig_DestinationAddress, {}, nullptr, "PVC:x/35",
       -2, {}},
      {"destination empty", dev_WANConnectionDev_LinkConfig_DestinationAddress, {}, nullptr, "", -2, {}},
      // The VC search list: stored unconditionally; no "/" is refused.
      {"search list unchanged", dev_WANConnectionDev_LinkConfig_VCSearchList, {{kVpi3, 1}, {kVci3, 32}}, nullptr,
       "1/32", 0, {int_write(kVpi3, 1, 0), int_write(kVci3, 32, 0), int_write(0x80410001, 1, 0)}},
      {"search list blanks", dev_WANConnectionDev_LinkConfig_VCSearchList, {}, nullptr, " 2/ 40", 0,
       {int_write(kVpi3, 2, 0), int_write(kVci3, 40, 0), int_write(0x80410001, 1, 0)}},
      {"search list without slash", dev_WANConnectionDev_LinkConfig_VCSearchList, {}, nullptr, "132", -2, {}},
      // Encapsulation: nothing for the current text; "LLC" 0, any other text 1.
      {"encapsulation vcmux over LLC", dev_WANConnectionDev_LinkConfig_ATMEncapsulation, {{kEncap3, 0}}, nullptr,
       "vcmux", 0, {int_write(kEncap3, 1, 0), int_write(0x80410001, 1, 0)}},
      {"encapsulation LLC over LLC", dev_WANConnectionDev_LinkConfig_ATMEncapsulation, {{kEncap3, 0}}, nullptr, "LLC",
       0, {}},
      {"encapsulation VCMux over code 5", dev_WANConnectionDev_LinkConfig_ATMEncapsulation, {{kEncap3, 5}}, nullptr,
       "VCMux", 0, {}},
      {"encapsulation LLC over VCMux", dev_WANConnectionDev_LinkConfig_ATMEncapsulation, {{kEncap3, 1}}, kAdsl, "LLC",
       0, {int_write(kEncap3, 0, 0), int_write(0x80010008, 1, 0)}},
      // QoS class: stored unconditionally, any other text as UBR.
      {"QoS VBR-rt", dev_WANConnectionDev_LinkConfig_ATMQoS, {}, nullptr, "VBR-rt", 0,
       {int_write(kQos3, 2, 0), int_write(0x80410001, 1, 0)}},
      {"QoS ABR", dev_WANConnectionDev_LinkConfig_ATMQoS, {{kQos3, 1}}, nullptr, "ABR", 0,
       {int_write(kQos3, 0, 0), int_write(0x80410001, 1, 0)}},
      {"QoS UBR over UBR", dev_WANConnectionDev_LinkConfig_ATMQoS, {}, nullptr, "UBR", 0,
       {int_write(kQos3, 0, 0), int_write(0x80410001, 1, 0)}},
      {"QoS GFR", dev_WANConnectionDev_LinkConfig_ATMQoS, {}, nullptr, "GFR", 0,
       {int_write(kQos3, 3, 0), int_write(0x80410001, 1, 0)}},
      // Cell rates: stored unconditionally, no range.
      {"peak cell rate", dev_WANConnectionDev_LinkConfig_ATMPeakCellRate, {{kPvc3 + 5, 9}}, nullptr, 9, 0,
       {int_write(kPvc3 + 5, 9, 0), int_write(0x80410001, 1, 0)}},
      {"sustainable cell rate", dev_WANConnectionDev_LinkConfig_ATMSustainableCellRate, {}, nullptr, -5, 0,
       {int_write(kPvc3 + 6, -5, 0), int_write(0x80410001, 1, 0)}},
      {"maximum burst size", dev_WANConnectionDev_LinkConfig_ATMMaximumBurstSize, {}, kAdsl, 100000, 0,
       {int_write(kPvc3 + 7, 100000, 0), int_write(0x80010008, 1, 0)}},
      {"cell rate device 10", dev_WANConnectionDev_LinkConfig_ATMPeakCellRate, {}, nullptr, 9, -1, {}, {1, 10}},
      // The POTS link enable.
      {"POTS enable", dev_WANPOSTConfig_Enable, {{0x150013, 1}}, nullptr, 1, 0,
       {int_write(0x150013, 1, 0), int_write(0x80150002, 1, 0)}},
  };
  return cases;
}

// Runs each table row against its own store, so rows can be added or reordered without affecting
// one another.
TEST_F(LinkConfig, SetterJournals) {
  for (const auto &c : setter_cases()) {
    SCOPED_TRACE(c.name);
    // Needed before the seeds: a PVC enable of 1 left by an earlier row would turn the next enable
    // into an unchanged value and suppress its writes.
    fresh_store();
    for (const auto &[csid, v] : c.seeds) seed_int(csid, v);
    // Rows without a model leave the item unset, which leads the PVC setters to the 0x80410001
    // flag.
    if (c.model) seed_text(kModel, c.model, 1);
    clear_journal();
    int rc = std::holds_alternative<int>(c.value) ? set_int(c.fn, std::get<int>(c.value), c.path)
                                                  : set_text(c.fn, std::get<const char *>(c.value), c.path);
    EXPECT_EQ(rc, c.rc);
    // For "PVC:0/35" over 8/35 this expects VPI 0, then VCI 35 although it did not change, then
    // the flag. Both numbers are stored as soon as one differs.
    EXPECT_EQ(store_writes(), c.writes);
    // These setters work through the store alone and start no external tool, unlike the multicast
    // setter, which runs wrtibrax.
    EXPECT_TRUE(calls().empty());
  }
}

// Three conditions must meet before a device is left alone: the harness ACS, the ADSL model and a
// device number above 1. Each of the last three cases breaks exactly one of them and must be
// served normally.
TEST_F(LinkConfig, TestHarnessLeavesLaterDevicesOfTheAdslModelAlone) {
  struct Case {
    const char *name;
    const std::string url;
    const char *model;
    int p;
    // False means that get and set both return 0 yet do nothing: the answer stays untouched and no
    // item is written. The caller sees success either way, so the return code alone can't show the
    // difference.
    bool served;
  } cases[] = {
      {"ADSL harness host device 2", kHarnessUrl, kAdsl, 2, false},
      {"ADSL harness address device 9", kHarnessAddressUrl, kAdsl, 9, false},
      {"ADSL harness device 1", kHarnessUrl, kAdsl, 1, true},
      {"other model harness device 2", kHarnessUrl, "RJW382TX_B18", 2, true},
      {"ADSL other ACS device 2", "http://acs.example.net/", kAdsl, 2, true},
  };
  // One integer handler and one text handler stand for the two call forms; the loop body tells
  // them apart by comparing with the first entry.
  tr_param_fn fns[] = {dev_WANConnectionDev_LinkConfig_Enable, dev_WANConnectionDev_LinkConfig_DestinationAddress};
  for (const auto &c : cases) {
    for (auto fn : fns) {
      SCOPED_TRACE(testing::Message() << c.name << (fn == fns[0] ? " enable" : " destination"));
      fresh_store();
      seed_text(kAcsUrl, c.url);
      seed_text(kModel, c.model, 1);
      // The PVC enable of device p starts at 1 so that setting 0 is a real change. With an equal
      // value the setter would write nothing even when served, and the check on writes would fail.
      // Device 9 gives 0x410101 + 8 * 16 = 0x410181.
      seed_int(0x410101 + static_cast<unsigned>(c.p - 1) * 16, 1);
      clear_journal();
      auto a = get(fn, {1, c.p});
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.untouched, !c.served);
      int rc = fn == fns[0] ? set_int(fn, 0, {1, c.p}) : set_text(fn, "PVC:1/2", {1, c.p});
      EXPECT_EQ(rc, 0);
      // For a device left alone not even the apply flag may be raised, so the check is for no
      // write at all.
      EXPECT_EQ(writes().empty(), !c.served);
      // The URL (code 4) and the model (65 bytes, code 1) are read first.
      auto j = journal();
      // Stops the test before the indexing below could run past the end. Entries 0 and 1 come from
      // the get, which ran first after the journal was cleared. The order must hold for device 1
      // and for another ACS too, so the handler may not skip the model read in those cases.
      ASSERT_GE(j.size(), 2u);
      EXPECT_EQ(j[0].csid, kAcsUrl);
      EXPECT_EQ(j[0].code, 4);
      EXPECT_EQ(j[1].csid, kModel);
      EXPECT_EQ(j[1].len, 65);
      EXPECT_EQ(j[1].code, 1);
    }
  }
}

// Covers the texts made from stored codes, including codes outside each table, and then the
// parameters that refuse a set. The store is not reset between rows; each row overwrites the items
// it reads.
TEST_F(LinkConfig, FixedTexts) {
  // Several codes share a text: 0 and 32 are both EoA, 81 and 82 both IPoA. Codes without an
  // entry, such as 16 and -1, give "Unconfigured" rather than leaving the answer untouched.
  struct LinkTypeCase {
    int code;
    const char *text;
  } link_types[] = {{0, "EoA"},   {32, "EoA"},   {64, "PPPoE"}, {80, "PPPoA"},        {81, "IPoA"},
                    {82, "IPoA"}, {96, "PPTP"},  {128, "L2TP"}, {16, "Unconfigured"}, {-1, "Unconfigured"}};
  for (const auto &c : link_types) {
    seed_int(0x10003, c.code);
    EXPECT_EQ(get(dev_WANConnectionDev_LinkConfig_LinkType, {1, 2}).text, c.text) << c.code;
  }

  // One code is put into four items at once, so a row shows how four lookups treat the same
  // number. They differ outside their tables: for 5 the status is untouched, the modulation is the
  // same text as for 0, the encapsulation is VCMux and the QoS is UBR.
  struct CodeCase {
    int code;
    const char *status, *modulation, *encapsulation, *qos;  // nullptr: untouched
  } codes[] = {
      {0, "Down", "ADSL_ANSI_T1.413", "LLC", "UBR"},       {1, "Initializing", "ADSL_G.lite", "VCMux", "CBR"},
      {2, "Initializing", "ADSL_G.dmt", "VCMux", "VBR"},   {3, "Up", "ADSL_G.dmt.bis", "VCMux", "GFR"},
      {4, nullptr, "ADSL_2plus", "VCMux", "UBR"},          {5, nullptr, "ADSL_ANSI_T1.413", "VCMux", "UBR"},
      {-2, nullptr, nullptr, "VCMux", "UBR"},
  };
  // A code without a text is not an error: the handler must still return 0 while leaving the
  // answer buffer as it was.
  auto check = [](const support::Answer &a, const char *want) {
    EXPECT_EQ(a.rc, 0);
    if (want) EXPECT_EQ(a.text, want);
    else EXPECT_TRUE(a.untouched);
  };
  for (const auto &c : codes) {
    SCOPED_TRACE(c.code);
    seed_int(0x80410011, c.code);
    seed_int(0x80410012, c.code);
    seed_int(kEncap3, c.code);
    seed_int(kQos3, c.code);
    check(get(dev_WANConnectionDev_LinkConfig_LinkStatus), c.status);
    check(get(dev_WANConnectionDev_LinkConfig_ModulationType), c.modulation);
    check(get(dev_WANConnectionDev_LinkConfig_ATMEncapsulation, {1, 3}), c.encapsulation);
    // Reading is not the mirror of setting. "VBR-rt" is stored as 2 and reads back as "VBR"; "ABR"
    // is stored as 0 and reads back as "UBR".
    check(get(dev_WANConnectionDev_LinkConfig_ATMQoS, {1, 3}), c.qos);
  }

  seed_int(kVpi3, 8);
  seed_int(kVci3, 35);
  EXPECT_EQ(get(dev_WANConnectionDev_LinkConfig_DestinationAddress, {1, 3}).text, "PVC:8/35");
  EXPECT_EQ(get(dev_WANConnectionDev_LinkConfig_VCSearchList, {1, 3}).text, "8/35");
  // A negative VPI shows that the two texts format the same item differently. The destination
  // prints it signed, as -1; the search list prints it unsigned, as 2^32 - 1 = 4294967295.
  seed_int(kVpi3, -1);
  EXPECT_EQ(get(dev_WANConnectionDev_LinkConfig_DestinationAddress, {1, 3}).text, "PVC:-1/35");
  EXPECT_EQ(get(dev_WANConnectionDev_LinkConfig_VCSearchList, {1, 3}).text, "4294967295/35");
  // Device 0 lies below the first PVC block, so these gets must refuse with -1 and not compute an
  // item id from it.
  for (auto fn : {dev_WANConnectionDev_LinkConfig_DestinationAddress, dev_WANConnectionDev_LinkConfig_VCSearchList,
                  dev_WANConnectionDev_LinkConfig_ATMQoS}) {
    auto a = get(fn, {1, 0});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
  }

  seed_int(0x80410030, 70);
  seed_int(0x80410031, 71);
  EXPECT_EQ(get(dev_WANConnectionDev_LinkConfig_ATMTransmittedBlocks).value, 70);
  EXPECT_EQ(get(dev_WANConnectionDev_LinkConfig_ATMReceivedBlocks).value, 71);
  // The gets and seeds above have left entries behind; without this the check for an empty journal
  // at the end would fail.
  clear_journal();
  for (auto fn : {dev_WANConnectionDev_LinkConfig_LinkStatus, dev_WANConnectionDev_LinkConfig_ModulationType,
                  dev_WANConnectionDev_LinkConfig_ATMTransmittedBlocks, dev_WANConnectionDev_LinkConfig_ATMReceivedBlocks})
    EXPECT_EQ(set_int(fn, 1), -1);
  // The refused sets must return before any store access, reads included, since the journal
  // records both.
  EXPECT_TRUE(journal().empty());
}

// The answer depends on more than the version item: the proxy must be on and the IGMP WAN must be
// this device's, otherwise the text is "Disable". With proxy 1, bound 5 and version 3, device 2
// answers "IGMPv3"; with bound 99 it answers "Disable".
TEST_F(LinkConfig, MulticastGet) {
  struct Case {
    const char *name;
    McSel sel;
    int p;
    const char *answer;  // nullptr: untouched
    // Stays 0 for an unknown version, which is untouched but successful. Device 10 gives -1 even
    // though its bound number, 13, follows the same p + 3 pattern.
    int rc = 0;
  } cases[] = {
      {"proxy off", {0, 0, 99, 0x10210, 2}, 1, "Disable"},
      {"device 1 bound", {1, 0, 99, 0x10210, 2}, 1, "IGMPv2"},
      {"device 2 bound", {1, 0, 5, 0x10205, 3}, 2, "IGMPv3"},
      {"Ethernet kind", {1, 1, 0, 0x10200, 0}, 7, "Auto"},
      {"bound to another WAN", {1, 0, 99, 0x10205, 1}, 2, "Disable"},
      {"unknown version", {1, 0, 99, 0x10210, 7}, 1, nullptr},
      {"device 10", {1, 0, 13, 0x1020d, 1}, 10, nullptr, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    multicast_store(c.sel);
    auto a = get(dev_WANConnectionDev_LinkConfig_Multicast, {1, c.p});
    EXPECT_EQ(a.rc, c.rc);
    if (c.answer) EXPECT_EQ(a.text, c.answer);
    else EXPECT_TRUE(a.untouched);
  }
}

// A set changes only what differs, in a fixed order: bound WAN, version, then the proxy with the
// stealth item. With proxy off, bound 5 and version 0, "IGMPv2" on device 1 causes all four
// writes; with everything in place already it causes none.
TEST_F(LinkConfig, MulticastSetRunsTheStoreWriter) {
  using Args = std::vector<std::string>;
  struct Case {
    const char *name;
    McSel sel;
    int p;
    const char *text;
    // 1 is returned when "Disable" really switched the proxy off, 0 when there was nothing to do,
    // including a proxy bound to another WAN, which must stay on. -2 refuses the text and -1 the
    // device number.
    int rc;
    // The bound WAN and the proxy's switching off are written by the handler itself, so those
    // writes appear here without a matching entry in the writer list.
    std::vector<Write> writes;  // the handler's and the writer's, in order
    // Id and value travel as one argument, and the comparison is textual. The version item is
    // printed as 0x10210 but the proxy items with eight upper-case digits, as 0x0015000C, so a
    // change of format fails here.
    std::vector<Args> writer;   // wrtibrax arguments
  } cases[] = {
      {"IGMPv2 with the proxy off, bound elsewhere", {0, 0, 5, 0x10210, 0}, 1, "IGMPv2", 0,
       {int_write(kIgmpWan, 99, 0), int_write(0x10210, 2, 0), int_write(kProxy, 1, 0), int_write(kStealth, 0, 0)},
       {{"0x10210 2"}, {"0x0015000C 1"}, {"0x0015000E 0"}}},
      {"same version, proxy on and bound", {1, 0, 99, 0x10210, 2}, 1, "IGMPv2", 0, {}, {}},
      {"new version only", {1, 0, 99, 0x10210, 1}, 1, "IGMPv3", 0, {int_write(0x10210, 3, 0)}, {{"0x10210 3"}}},
      {"Ethernet kind", {1, 1, 0, 0x10200, 0}, 3, "IGMPv1", 0, {int_write(0x10200, 1, 0)}, {{"0x10200 1"}}},
      {"device 4 rebinds", {1, 0, 99, 0x10207, 0}, 4, "Auto", 0, {int_write(kIgmpWan, 7, 0)}, {}},
      {"Disable switches our proxy off", {1, 0, 99, 0x10210, 2}, 1, "Disable", 1, {int_write(kProxy, 0, 0)}, {}},
      {"Disable cut to seven characters", {1, 0, 6, 0x10206, 2}, 3, "Disabled", 1, {int_write(kProxy, 0, 0)}, {}},
      {"Disable while bound elsewhere", {1, 0, 5, 0x10210, 2}, 1, "Disable", 0, {}, {}},
      {"Disable with the proxy off", {0, 0, 99, 0x10210, 2}, 1, "Disable", 0, {}, {}},
      {"lower-case name", {0, 0, 5, 0x10210, 0}, 1, "igmpv2", -2, {}, {}},
      {"other name", {0, 0, 5, 0x10210, 0}, 1, "Enable", -2, {}, {}},
      {"empty text", {0, 0, 5, 0x10210, 0}, 1, "", -2, {}, {}},
      {"device 10", {0, 0, 5, 0x10210, 0}, 10, "IGMPv2", -1, {}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    multicast_store(c.sel);
    EXPECT_EQ(set_text(dev_WANConnectionDev_LinkConfig_Multicast, c.text, {1, c.p}), c.rc);
    EXPECT_EQ(store_writes(), c.writes);
    std::vector<Args> writer;
    // Keeps the arguments of each wrtibrax run in call order, so the list also checks that the
    // version is written before the proxy is switched on.
    for (const auto &call : calls_of("wrtibrax")) writer.push_back(call.args);
    EXPECT_EQ(writer, c.writer);
  }
}

// These handlers answer with constants or not at all and never reach the store. Their set results
// still differ, so each one is listed with its own code.
TEST_F(LinkConfig, Stubs) {
  struct Stub {
    const char *name;
    int answer;        // -1: untouched
    // When given, it takes precedence over the number in the check, so the 0 beside "AAL5" is not
    // compared.
    const char *text;  // a text constant
    int set_rc;
  } stubs[] = {
      {"dev_WANConnectionDev_IPConnectionNumber", 1, nullptr, -1},
      {"dev_WANConnectionDev_PPPConnectionNumber", 1, nullptr, -1},
      {"dev_WANConnectionDev_LinkConfig_AutoConfig", 0, nullptr, -1},
      {"dev_WANConnectionDev_LinkConfig_ATMHECErrors", 0, nullptr, -1},
      {"dev_WANConnectionDev_LinkConfig_ATMAAL", 0, "AAL5", -1},
      {"dev_WANConnectionDev_ATMF5_DiagnosticsState", -1, nullptr, 2},
      {"dev_WANConnectionDev_LinkConfig_FCSPreserved", -1, nullptr, 0},
      {"dev_WANConnectionDev_ATMF5_MaximumResponseTime", -1, nullptr, 0},
      {"dev_WANEthConfig_EthernetLinkStatus", -1, nullptr, 0},
      {"dev_WANPOSTConfig_PlusVTRCommandSupported", -1, nullptr, 0},
  };
  for (const auto &s : stubs) {
    SCOPED_TRACE(s.name);
    // Looked up by name, so the test also shows that the name is known to the lookup; the
    // assertion after it keeps a null pointer from being called.
    tr_param_fn fn = handler(s.name);
    ASSERT_NE(fn, nullptr);
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    if (s.text) EXPECT_EQ(a.text, s.text);
    else if (s.answer < 0) EXPECT_TRUE(a.untouched);
    else EXPECT_EQ(a.value, s.answer);
    // The same text is sent to all of them, the numeric ones included. The result is -1, 0 or 2
    // depending on the stub, and in each case nothing is stored.
    EXPECT_EQ(set_text(fn, "Requested"), s.set_rc);
  }
  EXPECT_TRUE(journal().empty());
  // Placed after the journal check because this handler is no stub: it reads its item from the
  // store, which would add an entry to the journal.
  seed_int(0x150013, 1);
  EXPECT_EQ(get(dev_WANPOSTConfig_Enable).value, 1);
}

}  // namespace
