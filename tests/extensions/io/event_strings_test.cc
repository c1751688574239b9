/*
 * Checks the devorvo_ME_ handlers that turn numeric choices into stored strings such as "@NAT|DMZ
 * On". Selector handlers record a choice per instance in global arrays, and a save handler later
 * composes the string from that instance's entries and stores it with the flag. Selectors
 * therefore have to be set before the save, and since a save does not clear them, the table-driven
 * tests set them back to 0 after each case. Response handlers need no save: one call updates
 * globals shared by all instances and, for an accepted value, stores the string. Trigger handlers
 * store a given text behind their category name.
 */
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/event_selections.h"
#include "io_test.h"
#include "extensions/io/event_responses.h"

namespace {

using namespace io_test;

struct Pick {
  tr_param_fn selector;
  int value;
};

// A composer case: the selections of an instance and the string its save stores.
struct Compose {
  const char *name;
  // Counts from 1, while the arrays, items and marks are reached with instance - 1.
  int instance;
  std::vector<Pick> picks;
  // An empty text still means a write: the save stores an empty string and sets the flag.
  const char *stored;
};

// Adds the step that makes an instance's choices before a save.
class EventStrings : public EventDevice {
 protected:
  // ASSERT_EQ needs a function that returns void. A failed set ends this helper alone, and the
  // calling test goes on with the choices made so far.
  void pick(const std::vector<Pick> &picks, int instance) const {
    for (const auto &p : picks) ASSERT_EQ(set_int(p.selector, p.value, {instance}), 0);
  }
};

// A category starts with "@" and its choices follow "|", where 1 gives On, 2 gives Off and 3 adds
// nothing. A choice counts only with its category on; LAN&VLAN disappears without a choice, while
// NAT stands alone. System Related takes one event, in the order backup, restore, reboot. The DO
// profile is stored one lower, so 3 gives "@DO|2"; 100000 gives 99999, the largest number
// accepted, and 100001 drops the category.
const Compose kActions[] = {
    {"port link without a choice", 1, {{devorvo_ME_LANVLANEn, 1}}, ""},
    {"port link off", 2, {{devorvo_ME_LANVLANEn, 1}, {devorvo_ME_Port1Link, 2}}, "@LAN&VLAN|Port-1 Link Off"},
    {"choice without its category", 1, {{devorvo_ME_Port1Link, 1}, {devorvo_ME_24GWiFiOnOff, 1}}, ""},
    {"bare NAT", 1, {{devorvo_ME_NAT, 1}}, "@NAT"},
    {"NAT rules and DMZ", 3,
     {{devorvo_ME_NAT, 1}, {devorvo_ME_VSRule2OnOff, 2}, {devorvo_ME_VSRule3OnOff, 3}, {devorvo_ME_DMZOnOff, 2}},
     "@NAT|Virtual Server Rule-2 Off|DMZ Off"},
    {"firewall", 1, {{devorvo_ME_Firewall, 1}, {devorvo_ME_RAOnOff, 2}, {devorvo_ME_WPOnOff, 1}},
     "@Firewall|Remote Admin Off|WAN Discard Ping On"},
    {"first system event only", 1,
     {{devorvo_ME_SystemRelated, 1}, {devorvo_ME_Backupconfig, 1}, {devorvo_ME_RSC, 1}, {devorvo_ME_Reboot, 1}},
     "@System Related|Backup config"},
    {"restore before reboot", 1, {{devorvo_ME_SystemRelated, 1}, {devorvo_ME_RSC, 1}, {devorvo_ME_Reboot, 1}},
     "@System Related|Restore specific config"},
    {"no DO profile", 1, {{devorvo_ME_DO, 1}, {devorvo_ME_DOProfile, 0}}, ""},
    {"negative DO profile", 1, {{devorvo_ME_DO, 1}, {devorvo_ME_DOProfile, -3}}, ""},
    {"DO profile 3", 1, {{devorvo_ME_DO, 1}, {devorvo_ME_DOProfile, 3}}, "@DO|2"},
    {"largest DO profile", 1, {{devorvo_ME_DO, 1}, {devorvo_ME_DOProfile, 100000}}, "@DO|99999"},
    {"DO profile past the field", 1, {{devorvo_ME_DO, 1}, {devorvo_ME_DOProfile, 100001}}, ""},
    {"everything on", 1,
     {{devorvo_ME_LANVLANEn, 1}, {devorvo_ME_Port1Link, 1}, {devorvo_ME_WiFi, 1}, {devorvo_ME_24GWiFiOnOff, 1},
      {devorvo_ME_NAT, 1}, {devorvo_ME_VSRule1OnOff, 1}, {devorvo_ME_VSRule2OnOff, 1}, {devorvo_ME_VSRule3OnOff, 1},
      {devorvo_ME_DMZOnOff, 1}, {devorvo_ME_Firewall, 1}, {devorvo_ME_RAOnOff, 1}, {devorvo_ME_WPOnOff, 1},
      {devorvo_ME_SM, 1}, {devorvo_ME_TCLIWSSHOnOff, 1}, {devorvo_ME_SystemRelated, 1}, {devorvo_ME_Backupconfig, 1},
      {devorvo_ME_DO, 1}, {devorvo_ME_DOProfile, 1}},
     "@LAN&VLAN|Port-1 Link On@WiFi|2.4G WiFi On@NAT|Virtual Server Rule-1 On|Virtual Server Rule-2 On|"
     "Virtual Server Rule-3 On|DMZ On@Firewall|Remote Admin On|WAN Discard Ping On@System Management|"
     "Telnet-CLI-WAN-SSH On@System Related|Backup config@DO|0"},
    {"everything off", 2,
     {{devorvo_ME_LANVLANEn, 1}, {devorvo_ME_Port1Link, 2}, {devorvo_ME_WiFi, 1}, {devorvo_ME_24GWiFiOnOff, 2},
      {devorvo_ME_NAT, 1}, {devorvo_ME_VSRule1OnOff, 2}, {devorvo_ME_VSRule2OnOff, 2}, {devorvo_ME_VSRule3OnOff, 2},
      {devorvo_ME_DMZOnOff, 2}, {devorvo_ME_Firewall, 1}, {devorvo_ME_RAOnOff, 2}, {devorvo_ME_WPOnOff, 2},
      {devorvo_ME_SM, 1}, {devorvo_ME_TCLIWSSHOnOff, 2}, {devorvo_ME_SystemRelated, 1}, {devorvo_ME_Reboot, 1}},
     "@LAN&VLAN|Port-1 Link Off@WiFi|2.4G WiFi Off@NAT|Virtual Server Rule-1 Off|Virtual Server Rule-2 Off|"
     "Virtual Server Rule-3 Off|DMZ Off@Firewall|Remote Admin Off|WAN Discard Ping Off@System Management|"
     "Telnet-CLI-WAN-SSH Off@System Related|Reboot"},
};

// The action string: the string, then the flag; no mark.
TEST_F(EventStrings, ActionStrings) {
  for (const auto &c : kActions) {
    SCOPED_TRACE(c.name);
    pick(c.picks, c.instance);
    // Instance 2 stores its string at 0x3B4900 + 1 = 0x3B4901.
    unsigned at = 0x3B4900 + static_cast<unsigned>(c.instance) - 1;
    // The 7 appears nowhere in the expected writes: the value passed to a save is not stored, and
    // the call itself is what triggers composing.
    EXPECT_EQ(writes_of_int(devorvo_ME_Save, 7, c.instance), (std::vector<Write>{text_write(at, c.stored), apply()}));
    // A save has no state of its own to report, so it reads as 0 even after being set to 7.
    EXPECT_EQ(get(devorvo_ME_Save, {c.instance}).value, 0);
    // The selections stay for the next save; clear them for the next case.
    for (const auto &p : c.picks) ASSERT_EQ(set_int(p.selector, 0, {c.instance}), 0);
  }
}

// A notifying string names a single event. Where two categories are on, the earlier one decides
// alone, even if it yields nothing: DI-1 without a direction hides a chosen WAN event and gives an
// empty string. Within a category the first event found wins, as WAN-1 link down does over the
// later choice. Port-1 link down and the maximum of STAs count only with the value 2; a 1 gives an
// empty string.
const Compose kNotifying[] = {
    {"DI-1 decides with nothing", 1,
     {{devorvo_ME_NotiDI1, 1}, {devorvo_ME_NotiWAN, 1}, {devorvo_ME_NotiWAN1PhLUp, 1}}, ""},
    {"DI-1 on to off first", 1, {{devorvo_ME_NotiDI1, 1}, {devorvo_ME_NotiOnOff, 1}, {devorvo_ME_NotiOffOn, 1}},
     "@DI-1|On--> Off"},
    {"first WAN event", 2,
     {{devorvo_ME_NotiWAN, 1}, {devorvo_ME_NotiWAN1PhLDown, 1}, {devorvo_ME_NotiDupFail5Times, 1}},
     "@WAN|WAN-1 Physical Link Down"},
    {"WAN failover", 1, {{devorvo_ME_NotiWAN, 1}, {devorvo_ME_NotiWANIntFver, 1}}, "@WAN|WAN Interface Failover"},
    {"port down needs 2", 1, {{devorvo_ME_NotiLANVLAN, 1}, {devorvo_ME_NotiP1LinkDown, 1}}, ""},
    {"port down", 1, {{devorvo_ME_NotiLANVLAN, 1}, {devorvo_ME_NotiP1LinkDown, 2}}, "@LAN&VLAN|Port-1 Link Down"},
    {"LAN address", 1, {{devorvo_ME_NotiLANVLAN, 1}, {devorvo_ME_NotiLANIPChang, 1}},
     "@LAN&VLAN|LAN IP Address Changed"},
    {"max STAs needs 2", 1, {{devorvo_ME_NotiWiFi, 1}, {devorvo_ME_NotiMaxSTAsExe, 1}}, ""},
    {"max STAs", 1, {{devorvo_ME_NotiWiFi, 1}, {devorvo_ME_NotiMaxSTAsExe, 2}}, "@WiFi|Max. STAs Exceeded"},
    {"WiFi channel", 3, {{devorvo_ME_NotiWiFi, 1}, {devorvo_ME_Noti24GWFChChang, 2}}, "@WiFi|2.4G WiFi Channel Changed"},
    {"DDNS", 1, {{devorvo_ME_NotiCliSerProxy, 1}, {devorvo_ME_NotiDDNSUpdateFail, 1}},
     "@Client&Server&Proxy|DDNS Update Fail"},
    {"console login", 1,
     {{devorvo_ME_NotiSystemRelated, 1}, {devorvo_ME_NotiLoginFbyCon, 1}, {devorvo_ME_NotiSysPwChang, 1}},
     "@System Related|Login Fail by Console"},
    {"bare Modbus", 1, {{devorvo_ME_NotiModbus, 1}}, "@Modbus"},
    {"system category hides Modbus", 1, {{devorvo_ME_NotiSystemRelated, 1}, {devorvo_ME_NotiModbus, 1}}, ""},
    {"nothing", 2, {}, ""},
};

// Handlers add up instead of excluding each other, so each chosen one contributes its part. Web
// Log needs both its category and its enable, and DO needs a profile; without them that part is
// left out and the others remain. The profile is again stored one lower, but without the
// five-digit limit of the action string: INT_MAX gives 2147483646.
const Compose kHandlers[] = {
    {"every handler", 1,
     {{devorvo_ME_NotihDO, 1}, {devorvo_ME_NotihDOProfile, 2}, {devorvo_ME_NotihWebLog, 1}, {devorvo_ME_NotihWebLogEn, 1},
      {devorvo_ME_NotihSNMPTrap, 1}, {devorvo_ME_NotihEmail, 1}, {devorvo_ME_NotihModbus, 1}},
     "@DO|1@Web Log|1@SNMP Trap@Email@Modbus"},
    {"web log not enabled", 2, {{devorvo_ME_NotihWebLog, 1}, {devorvo_ME_NotihEmail, 1}}, "@Email"},
    {"no DO profile", 1, {{devorvo_ME_NotihDO, 1}, {devorvo_ME_NotihModbus, 1}}, "@Modbus"},
    {"largest DO profile", 3, {{devorvo_ME_NotihDO, 1}, {devorvo_ME_NotihDOProfile, INT_MAX}}, "@DO|2147483646"},
    {"nothing", 1, {}, ""},
};

// The notifying saves: the mark, the string, then the flag.
TEST_F(EventStrings, NotifyingAndHandlerStrings) {
  // The tables have different lengths, so each is passed as a pointer and a count.
  struct Save {
    tr_param_fn fn;
    unsigned base;
    const Compose *cases;
    std::size_t n;
  } saves[] = {{devorvo_ME_NotiEventSave, 0x3B4000, kNotifying, std::size(kNotifying)},
               {devorvo_ME_NotihSave, 0x3B4100, kHandlers, std::size(kHandlers)}};
  for (const auto &s : saves)
    for (std::size_t k = 0; k < s.n; ++k) {
      const auto &c = s.cases[k];
      SCOPED_TRACE(c.name);
      pick(c.picks, c.instance);
      // Instance 3 gives i = 2: the mark at 0x202AE2 holds 3, and the string goes to 0x3B4002 or
      // 0x3B4102. Both saves use the same marks.
      unsigned i = static_cast<unsigned>(c.instance) - 1;
      EXPECT_EQ(writes_of_int(s.fn, 1, c.instance),
                (std::vector<Write>{raw(0x202AE0 + i, c.instance), text_write(s.base + i, c.stored), apply()}));
      EXPECT_EQ(get(s.fn, {c.instance}).value, 0);
      for (const auto &p : c.picks) ASSERT_EQ(set_int(p.selector, 0, {c.instance}), 0);
    }
}

// Instances 1 and 3 get opposite DMZ choices and instance 2 gets none, so a shared or wrongly
// indexed entry shows up in the array as well as in the stored strings.
TEST_F(EventStrings, InstancesKeepTheirOwnSelections) {
  ASSERT_EQ(set_int(devorvo_ME_NAT, 1, {1}), 0);
  ASSERT_EQ(set_int(devorvo_ME_DMZOnOff, 1, {1}), 0);
  ASSERT_EQ(set_int(devorvo_ME_NAT, 1, {3}), 0);
  ASSERT_EQ(set_int(devorvo_ME_DMZOnOff, 2, {3}), 0);
  EXPECT_EQ(eDMZOnOff[0], 1u);
  EXPECT_EQ(eDMZOnOff[1], 0u);
  EXPECT_EQ(eDMZOnOff[2], 2u);
  EXPECT_EQ(get(devorvo_ME_DMZOnOff, {3}).value, 2);
  // Saving with 0 composes just as saving with 1 or 7 does.
  ASSERT_EQ(set_int(devorvo_ME_Save, 0, {1}), 0);
  ASSERT_EQ(set_int(devorvo_ME_Save, 0, {2}), 0);
  ASSERT_EQ(set_int(devorvo_ME_Save, 0, {3}), 0);
  EXPECT_EQ(item_text(0x3B4900), "@NAT|DMZ On");
  // Instance 2 was saved without choices, which leaves an empty text.
  EXPECT_EQ(item_text(0x3B4901), "");
  EXPECT_EQ(item_text(0x3B4902), "@NAT|DMZ Off");
  // A save leaves its selections for the next one.
  ASSERT_EQ(set_int(devorvo_ME_Save, 0, {1}), 0);
  EXPECT_EQ(item_text(0x3B4900), "@NAT|DMZ On");
}

// A selector records any value and answers it back, unsigned.
TEST_F(EventStrings, SelectorsRecordTheirValue) {
  ASSERT_EQ(set_int(devorvo_ME_NotihDOProfile, -1, {2}), 0);
  // The entry is unsigned, so -1 wraps to 2^32 - 1; converted back to int it reads as -1 again.
  EXPECT_EQ(eNotihDOProfile[1], 0xFFFFFFFFu);
  EXPECT_EQ(get(devorvo_ME_NotihDOProfile, {2}).value, -1);
  // Recording a choice writes no item and sets no flag; that is left to the save.
  EXPECT_TRUE(journal().empty());
}

// One response call with its whole effect: the stored string, if any, and the state of all four
// shared globals.
struct Response {
  const char *name;
  tr_param_fn fn;
  int value;
  const char *stored;  // nullptr: nothing stored
  std::uint32_t none, dout, trap, modbus;  // the globals afterwards
};

// Each case starts from RespNone 5, RespDO 6, RespSNMPTRAP 7, RespModbus 8.
const Response kResponses[] = {
    {"none", devorvo_ME_RespNone, 1, "@None", 1, 0, 0, 0},
    {"none with 2", devorvo_ME_RespNone, 2, nullptr, 2, 6, 7, 8},
    {"DO keeps its number", devorvo_ME_RespDO, 2, "@DO|2", 0, 2, 0, 0},
    {"largest DO", devorvo_ME_RespDO, INT_MAX, "@DO|2147483647", 0, 0x7FFFFFFF, 0, 0},
    {"DO 0", devorvo_ME_RespDO, 0, nullptr, 5, 0, 7, 8},
    {"negative DO", devorvo_ME_RespDO, -4, nullptr, 5, 0xFFFFFFFC, 7, 8},
    {"trap", devorvo_ME_RespSNMPTrap, 1, "@SNMP Trap", 0, 0, 1, 0},
    {"trap with 0", devorvo_ME_RespSNMPTrap, 0, nullptr, 5, 6, 0, 8},
    {"Modbus", devorvo_ME_RespModbus, 1, "@Modbus", 0, 0, 0, 1},
    {"Modbus with 3", devorvo_ME_RespModbus, 3, nullptr, 5, 6, 7, 3},
};

// None, trap and Modbus are accepted with the value 1, DO with a positive number, which is stored
// as given and not one lower. An accepted value clears the other three globals and stores the
// string. Any other value in the table changes only its own global: None with 2 leaves 2, 6, 7, 8
// and writes nothing.
TEST_F(EventStrings, Responses) {
  for (const auto &c : kResponses) {
    SCOPED_TRACE(c.name);
    // Four different non-zero values let a cleared global be told from one left alone, and one
    // global from another.
    RespNone = 5, RespDO = 6, RespSNMPTRAP = 7, RespModbus = 8;
    // Left empty, this expects no write at all, not even the flag.
    std::vector<Write> want;
    if (c.stored) want = {text_write(0x3B4A01, c.stored), apply()};
    EXPECT_EQ(writes_of_int(c.fn, c.value, 2), want);
    EXPECT_EQ(RespNone, c.none);
    EXPECT_EQ(RespDO, c.dout);
    EXPECT_EQ(RespSNMPTRAP, c.trap);
    EXPECT_EQ(RespModbus, c.modbus);
    // The value was set through instance 2 and is read through instance 1, which works because the
    // globals belong to no instance.
    EXPECT_EQ(get(c.fn, {1}).value, static_cast<int>(c.value));
  }
}

// The response choices are one set for all instances, read back as the globals hold them.
TEST_F(EventStrings, ResponseGlobalsAreShared) {
  // The strings, unlike the globals, are kept per instance. Choosing None for instance 3 clears
  // the shared DO number, yet instance 1 still has "@DO|3" stored.
  ASSERT_EQ(set_int(devorvo_ME_RespDO, 3, {1}), 0);
  EXPECT_EQ(get(devorvo_ME_RespDO, {3}).value, 3);
  ASSERT_EQ(set_int(devorvo_ME_RespNone, 1, {3}), 0);
  EXPECT_EQ(get(devorvo_ME_RespDO, {1}).value, 0);
  EXPECT_EQ(item_text(0x3B4A00), "@DO|3");
  EXPECT_EQ(item_text(0x3B4A02), "@None");
}

TEST_F(EventStrings, Triggers) {
  EXPECT_EQ(get(devorvo_ME_EventSNMPTrap, {2}).text, "");
  EXPECT_EQ(writes_of_text(devorvo_ME_EventDI, "DI-1", 2),
            (std::vector<Write>{raw(0x2028E1, 2), text_write(0x3B4801, "@DI|DI-1"), apply()}));
  // Both trigger handlers use one item per instance. A read returns what follows the first "|"
  // without looking at the category, so a text set as DI is also answered as an SNMP trap.
  EXPECT_EQ(get(devorvo_ME_EventSNMPTrap, {2}).text, "DI-1");
  EXPECT_EQ(get(devorvo_ME_EventDI, {2}).text, "DI-1");
  // The last trigger set decides; only the first "|" ends the category.
  EXPECT_EQ(writes_of_text(devorvo_ME_EventSNMPTrap, "a|b", 2),
            (std::vector<Write>{raw(0x2028E1, 2), text_write(0x3B4801, "@SNMP Trap|a|b"), apply()}));
  EXPECT_EQ(get(devorvo_ME_EventDI, {2}).text, "a|b");
  // Without a "|" there is no end of the category to find, and the answer is empty.
  seed_text(0x3B4802, "no bar");
  EXPECT_EQ(get(devorvo_ME_EventDI, {3}).text, "");
  // The trigger string keeps at most 255 characters.
  ASSERT_EQ(set_text(devorvo_ME_EventSNMPTrap, std::string(300, 't'), {1}), 0);
  // The limit covers the category too: "@SNMP Trap|" takes 11 characters, which leaves 255 - 11 =
  // 244 for the text, and the rest is cut off.
  EXPECT_EQ(item_text(0x3B4800), "@SNMP Trap|" + std::string(244, 't'));
}

TEST_F(EventStrings, EnablesAndDescriptions) {
  // This enable and the description below write no mark, while the notifying enable further down
  // writes the same mark as the notifying saves.
  EXPECT_EQ(writes_of_int(devorvo_ME_ManagingEventEn, 1, 3), (std::vector<Write>{raw(0x3B4B02, 1), apply()}));
  EXPECT_EQ(get(devorvo_ME_ManagingEventEn, {3}).value, 1);
  // The description is handled as a number, not as a text.
  EXPECT_EQ(writes_of_int(devorvo_ME_ManagDescription, 9, 1), (std::vector<Write>{raw(0x3B4C00, 9), apply()}));
  EXPECT_EQ(get(devorvo_ME_ManagDescription, {1}).value, 9);
  EXPECT_EQ(writes_of_int(devorvo_ME_NotihNotiEvEn, 1, 2),
            (std::vector<Write>{raw(0x202AE1, 2), raw(0x3B4201, 1), apply()}));
  EXPECT_EQ(get(devorvo_ME_NotihNotiEvEn, {2}).value, 1);
  EXPECT_EQ(get(devorvo_ME_NotihNotiEvEn, {1}).value, 0);
  // This enable is one item for the device, so instance 7 is accepted and ignored, and the read
  // names no instance.
  EXPECT_EQ(writes_of_int(devorvo_EM_NotifyingEventsEn, 1, 7), (std::vector<Write>{raw(0x3B0002, 1), apply()}));
  EXPECT_EQ(get(devorvo_EM_NotifyingEventsEn).value, 1);
}

// Instances past 3 would reach past the arrays and into other items: every
// instance handler refuses them and changes nothing.
TEST_F(EventStrings, InstancesOutsideOneToThreeAreRefused) {
  // Handlers from each group take part, since selectors, saves, responses and enables reach
  // different storage.
  tr_param_fn fns[] = {devorvo_ME_LANVLANEn, devorvo_ME_NotihModbus, devorvo_ME_Save, devorvo_ME_NotiEventSave,
                       devorvo_ME_NotihSave, devorvo_ME_RespNone, devorvo_ME_RespDO, devorvo_ME_ManagingEventEn,
                       devorvo_ME_ManagDescription, devorvo_ME_NotihNotiEvEn};
  // 4 is neither the 1 tried below nor the 0 that another accepted response would leave, so either
  // change would be noticed.
  RespNone = 4;
  // 0 and 4 lie just outside the range; with instance - 1 as the index they would reach entries -1
  // and 3 of arrays that end at 2.
  for (int i : {0, 4, -1}) {
    SCOPED_TRACE(i);
    for (auto fn : fns) {
      clear_journal();
      EXPECT_EQ(set_int(fn, 1, {i}), -1);
      auto a = get(fn, {i});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_TRUE(journal().empty());
    }
    for (auto fn : {devorvo_ME_EventDI, devorvo_ME_EventSNMPTrap}) {
      clear_journal();
      EXPECT_EQ(set_text(fn, "DI-1", {i}), -1);
      EXPECT_TRUE(get(fn, {i}).untouched);
      EXPECT_TRUE(journal().empty());
    }
  }
  EXPECT_EQ(RespNone, 4u);
  // Joined with a bitwise or, the three entries give 0 only if none of them was set.
  EXPECT_EQ(LANVLANEn[0] | LANVLANEn[1] | LANVLANEn[2], 0u);
}

}  // namespace
