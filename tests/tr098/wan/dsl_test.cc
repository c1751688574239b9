// WANDSLInterfaceConfig with its statistics, the WAN Ethernet interface,
// DSL connection management and DSL diagnostics.
#include <ctime>
#include <string>
#include <vector>

#include "wan_test.h"
#include "tr069/exports.h"

namespace {

using wan_test::handler;
using wan_test::int_write;
using wan_test::Wan;
using wan_test::Write;

// Runs the DSL interface, statistics, Ethernet, connection management and diagnostics handlers
// against a seeded item store. Most checks follow one pattern: seed texts or codes, call the
// handler, then compare the answer and the recorded reads or writes. Some handlers are reached by
// a name built at run time and passed to handler(), which lets the tables cover whole families.
// The data path, interleave depth and downstream power handlers also run an external command
// first, and the tests check those calls in a record separate from the journal. The clock tests
// fix the time and change TZ, so their order of steps matters.
class Dsl : public Wan {};

const char kStatusCommand[] = "sys show sysotherstatus";

TEST_F(Dsl, NumberTexts) {
  // The leading integer of the text is taken after optional blanks, so "12.5" gives 12 and " 42
  // dB" gives 42. Text without a number, an empty text and an absent item give 0, and a number too
  // large stops at 2147483647.
  struct Case {
    const char *text;  // nullptr: item absent
    int answer;
  } cases[] = {{"N/A", 0}, {"", 0}, {nullptr, 0}, {"12.5", 12}, {"1024", 1024}, {" 42 dB", 42},
               {"abc", 0}, {"-7", -7}, {"n/a", 0}, {"99999999999", 2147483647}};
  // Current and maximum upstream rate read the same item, 0x80410017, so one seed serves both.
  tr_param_fn readers[] = {dev_WANDSL_If_UpstreamCurrRate, dev_WANDSL_If_UpstreamMaxRate};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text ? c.text : "absent");
    fresh_store();
    if (c.text) seed_text(0x80410017, c.text, 1);
    for (auto fn : readers) {
      auto a = get(fn);
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.value, c.answer);
      EXPECT_EQ(set_int(fn, 1), -1);
    }
  }
  // Every number text of the interface, read into a zeroed 64-byte buffer with code 1.
  struct Item {
    const char *name;
    unsigned csid;
  } items[] = {{"UpstreamCurrRate", 0x80410017},       {"DownstreamCurrRate", 0x80410018},
               {"UpstreamMaxRate", 0x80410017},        {"DownstreamMaxRate", 0x80410018},
               {"UpstreamNoiseMargin", 0x80410013},    {"DownstreamNoiseMargin", 0x80410014},
               {"UpstreamAttenuation", 0x80410015},    {"DownstreamAttenuation", 0x80410016}};
  fresh_store();
  // Each item holds its own low byte as text, for example "23" at 0x80410017, so a handler that
  // reads a neighbouring item gives a different number.
  for (const auto &i : items) seed_text(i.csid, std::to_string(i.csid & 0xff), 1);
  for (const auto &i : items) {
    clear_journal();
    EXPECT_EQ(get(handler(std::string("dev_WANDSL_If_") + i.name)).value, static_cast<int>(i.csid & 0xff)) << i.name;
    auto j = journal();
    // One read is the whole cost of a get. The assertion also protects the j[0] accesses below
    // from an empty journal.
    ASSERT_EQ(j.size(), 1u) << i.name;
    EXPECT_EQ(j[0].len, 64);
    EXPECT_EQ(j[0].code, 1);
  }
}

TEST_F(Dsl, StatusModulationAndLineEncoding) {
  // The three handlers accept different ranges: status knows 0 to 3, line encoding 0 to 4 and
  // modulation 0 to 5. Code 5 therefore names a modulation, the same as code 0, while the encoding
  // stays untouched.
  struct Case {
    int code;
    const char *status, *modulation, *encoding;  // nullptr: untouched
  } cases[] = {
      {0, "NoSignal", "ADSL_ANSI_T1.413", "DMT"}, {1, "EstablishingLink", "ADSL_G.lite", "DMT"},
      {2, "Initializing", "ADSL_G.dmt", "DMT"},   {3, "Up", "ADSL_G.dmt.bis", "DMT"},
      {4, nullptr, "ADSL_2plus", "DMT"},          {5, nullptr, "ADSL_ANSI_T1.413", nullptr},
      {-1, nullptr, nullptr, nullptr},            {6, nullptr, nullptr, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    // The same code goes into both items and overwrites the previous case, so no fresh store is
    // needed between cases.
    seed_int(0x80410011, c.code);
    seed_int(0x80410012, c.code);
    auto check = [](const support::Answer &a, const char *want) {
      EXPECT_EQ(a.rc, 0);
      if (want) EXPECT_EQ(a.text, want);
      else EXPECT_TRUE(a.untouched);
    };
    check(get(dev_WANDSL_If_Status), c.status);
    check(get(dev_WANDSL_If_ModulationType), c.modulation);
    check(get(dev_WANDSL_If_LineEncoding), c.encoding);
  }
  EXPECT_EQ(set_text(dev_WANDSL_If_Status, "Up"), -1);
}

TEST_F(Dsl, StatusCommandRefreshesDataPathDepthAndPower) {
  const support::ToolCall refresh{"ci_cmd", {kStatusCommand}};
  // Path code 1 means "Fast" and 2 means "Interleaved". The depth text is seeded as 64, yet a fast
  // path must answer 0 without reading it.
  seed_int(0x8041104b, 1);
  seed_text(0x8041104c, "64", 1);
  seed_text(0x8041104a, "N/A", 1);
  EXPECT_EQ(get(dev_WANDSL_If_DataPath).text, "Fast");
  clear_journal();
  EXPECT_EQ(get(dev_WANDSL_If_InterleaveDepth).value, 0);
  for (const auto &op : journal()) EXPECT_NE(op.csid, 0x8041104cu) << "depth read on a fast path";
  EXPECT_EQ(get(dev_WANDSL_If_DownstreamPower).value, 0);
  // Three gets give three identical commands, so the result is not cached, and the depth handler
  // runs the command even on a fast path. The clear_journal() above leaves this call record alone,
  // as the first get is still in it.
  EXPECT_EQ(calls(), (std::vector<support::ToolCall>{refresh, refresh, refresh}));

  // The fake DSL tool publishes an interleaved path when it runs.
  clear_calls();
  // The store still says 1 for the path until the script writes 2. "Interleaved" can only be
  // answered if the handler reads the item after the command has run. The power text "135dB" is
  // cut to its leading number, 135.
  fake_script("ci_cmd", "wrtibrax \"0x8041104b 2\"\nwrtibrax \"0x8041104a 135dB\"\n");
  EXPECT_EQ(get(dev_WANDSL_If_DataPath).text, "Interleaved");
  EXPECT_EQ(get(dev_WANDSL_If_InterleaveDepth).value, 64);
  EXPECT_EQ(get(dev_WANDSL_If_DownstreamPower).value, 135);
  // Filtered to ci_cmd because the script itself runs another command.
  EXPECT_EQ(calls_of("ci_cmd"), (std::vector<support::ToolCall>{refresh, refresh, refresh}));
}

TEST_F(Dsl, EnableJournal) {
  // Single-WAN, rows unused, WANDevice 1: the primary enable 0x10083.
  seed_int(0x10083, 1);
  clear_journal();
  // A set equal to the stored value returns 0 and writes nothing.
  EXPECT_EQ(set_int(dev_WANDSL_If_Enable, 1, {1, 2}), 0);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(set_int(dev_WANDSL_If_Enable, 7, {1, 2}), 0);  // not checked against 0 and 1
  // A changed value is written first, then 1 goes to 0x80410001. The vector comparison fixes that
  // order.
  EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(0x10083, 7, 0), int_write(0x80410001, 1, 0)}));
  // With this model text the second write goes to 0x80010008 in place of 0x80410001. The stored
  // enable is 7 by now, so setting 0 still counts as a change.
  seed_text(0x80300102, "RJW382TX_B17", 1);
  clear_journal();
  EXPECT_EQ(set_int(dev_WANDSL_If_Enable, 0, {1, 2}), 0);
  EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(0x10083, 0, 0), int_write(0x80010008, 1, 0)}));
}

TEST_F(Dsl, IgmpSnoopingJournal) {
  seed_int(0x15003a, 1);
  EXPECT_EQ(get(dev_WANDSL_If_IGMPSnoopingEnable).value, 1);
  clear_journal();
  // The stored value is already 1, so this set is skipped. The set to 0 below writes the item and
  // then 1 to 0x8015000d.
  EXPECT_EQ(set_int(dev_WANDSL_If_IGMPSnoopingEnable, 1), 0);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(set_int(dev_WANDSL_If_IGMPSnoopingEnable, 0), 0);
  EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(0x15003a, 0, 0), int_write(0x8015000d, 1, 0)}));
}

TEST_F(Dsl, IntervalStartsAndShowtime) {
  // 2026-03-10 10:37:20 local time in a zone two hours east of UTC.
  fix_clock(1773131840);
  // POSIX TZ offsets count westward, so "EET-2" is two hours east of UTC. tzset() makes the C
  // library take up the changed variable before the handlers convert the time.
  setenv("TZ", "EET-2", 1);
  tzset();
  // Seconds since local midnight: 10 * 3600 + 37 * 60 + 20 = 38240. The quarter hour began at
  // 10:30, so 7 * 60 + 20 = 440 seconds have passed.
  EXPECT_EQ(get(dev_WANDSL_If_CurrentDayStart).value, 38240);
  EXPECT_EQ(get(dev_WANDSL_If_QuarterHourStart).value, 440);
  // The same instant is 08:37:20 in UTC, which shows that the day start follows the time zone and
  // not a fixed offset.
  setenv("TZ", "UTC0", 1);
  tzset();
  EXPECT_EQ(get(dev_WANDSL_If_CurrentDayStart).value, 8 * 3600 + 37 * 60 + 20);
  EXPECT_GE(get(dev_WANDSL_If_TotalStart).value, 0);
  EXPECT_EQ(set_int(dev_WANDSL_If_CurrentDayStart, 1), -1);

  // Three sources with different values, so the answer tells which one the WAN type selected: 64
  // and 65 use the first, 80 the second, and the remaining types listed use the third.
  seed_int(0x80040100, 11);
  seed_int(0x80370100, 22);
  seed_int(0x8001000c, 33);
  struct Case {
    int type, answer;
  } cases[] = {{64, 11}, {65, 11}, {80, 22}, {0, 33}, {128, 33}, {96, 33}};
  for (const auto &c : cases) {
    seed_int(0x10003, c.type);
    EXPECT_EQ(get(dev_WANDSL_If_ShowtimeStart).value, c.answer) << c.type;
    EXPECT_EQ(get(dev_WANDSL_If_LastShowtimeStart).value, c.answer) << c.type;
  }
}

// The statistics grid: (I)nteger, (P)air, (Z)ero constant, (A)ccept-all.
TEST_F(Dsl, StatisticsGrid) {
  // The position here is the index into kinds, a and b of every row, so the order must match
  // theirs.
  const char *intervals[] = {"Total", "Showtime", "LastShowtime", "CurrentDay", "QuarterHour"};
  struct Row {
    const char *counter;
    const char *kinds;  // one letter per interval
    // a holds the integer item or the first item of a pair, b the second item of a pair. In the
    // pair rows the first three intervals share their items, while CurrentDay and QuarterHour have
    // their own. Z and A cells read no item, so theirs stay 0.
    unsigned a[5], b[5];
  } grid[] = {
      {"ReceiveBlocks", "IIIAA", {0x80410031, 0x80410031, 0x80410031}, {}},
      {"TransmitBlocks", "IIIAA", {0x80410030, 0x80410030, 0x80410030}, {}},
      {"CellDelin", "ZAAAA", {}, {}},
      {"LinkRetrain", "ZAAAA", {}, {}},
      {"InitErrors", "ZAAAA", {}, {}},
      {"InitTimeouts", "ZAAAA", {}, {}},
      {"LossOfFraming", "PPPPP", {0x80411045, 0x80411045, 0x80411045, 0x8041103b, 0x8041102f},
       {0x80411046, 0x80411046, 0x80411046, 0x8041103c, 0x80411030}},
      {"ErroredSecs", "PPPPP", {0x80411041, 0x80411041, 0x80411041, 0x80411037, 0x8041102b},
       {0x80411042, 0x80411042, 0x80411042, 0x80411038, 0x8041102c}},
      {"SeverelyErroredSecs", "PPPPP", {0x80411043, 0x80411043, 0x80411043, 0x80411039, 0x8041102d},
       {0x80411044, 0x80411044, 0x80411044, 0x8041103a, 0x8041102e}},
      {"FECErrors", "PPPPP", {0x8041103f, 0x8041103f, 0x8041103f, 0x80411035, 0x80411029},
       {0x80411040, 0x80411040, 0x80411040, 0x80411036, 0x8041102a}},
      {"ATUCFECErrors", "PPPPP", {0x8041103f, 0x8041103f, 0x8041103f, 0x80411035, 0x80411029},
       {0x80411040, 0x80411040, 0x80411040, 0x80411036, 0x8041102a}},
      {"HECErrors", "AAAAA", {}, {}},
      {"ATUCHECErrors", "AAAAA", {}, {}},
      {"CRCErrors", "AAAAA", {}, {}},
      {"ATUCCRCErrors", "AAAAA", {}, {}},
  };
  int cells = 0;
  for (const auto &r : grid) {
    for (int k = 0; k < 5; ++k, ++cells) {
      // Gives names such as dev_WANDSL_Stats_QuarterHour_ErroredSecs.
      std::string name = std::string("dev_WANDSL_Stats_") + intervals[k] + "_" + r.counter;
      SCOPED_TRACE(name);
      tr_param_fn fn = handler(name);
      // Stops the test on an unknown name, before a null handler could be called.
      ASSERT_NE(fn, nullptr);
      fresh_store();
      char kind = r.kinds[k];
      if (kind == 'I') seed_int(r.a[k], 123456);
      // A pair counter is the sum of two texts, so 5 and 7 must come out as 12. Reading only one
      // of them would give 5 or 7.
      if (kind == 'P') {
        seed_text(r.a[k], "5", 1);
        seed_text(r.b[k], "7", 1);
      }
      clear_journal();
      auto a = get(fn);
      EXPECT_EQ(a.rc, 0);
      switch (kind) {
        case 'I': EXPECT_EQ(a.value, 123456); break;
        case 'P': EXPECT_EQ(a.value, 12); break;
        case 'Z': EXPECT_EQ(a.value, 0); break;
        // An accept-all get must leave the store alone as well as the answer.
        default: EXPECT_TRUE(a.untouched); EXPECT_TRUE(journal().empty());
      }
      // Accept-all counters answer a set with 0 and the other kinds refuse it with -1. In neither
      // case is anything written.
      EXPECT_EQ(set_int(fn, 9), kind == 'A' ? 0 : -1);
      EXPECT_TRUE(writes().empty());
    }
  }
  // 15 counters times 5 intervals. A row or interval added or lost without updating this number
  // fails here.
  EXPECT_EQ(cells, 75);
}

TEST_F(Dsl, PairCounters) {
  tr_param_fn fn = handler("dev_WANDSL_Stats_QuarterHour_ErroredSecs");
  struct Case {
    const char *a, *b;  // nullptr: absent
    // The two parts are added as 32-bit unsigned numbers, with "N/A", an empty text and an absent
    // item counting as 0. 2147483647 twice gives 4294967294, beyond the signed range, and -1 plus
    // 1 wraps back to 0.
    unsigned answer;
  } cases[] = {{"N/A", "N/A", 0},   {"N/A", "17", 17},           {"17", "", 17},
               {nullptr, "3", 3},   {"2147483647", "2147483647", 4294967294u}, {"-1", "1", 0}};
  for (const auto &c : cases) {
    fresh_store();
    if (c.a) seed_text(0x8041102b, c.a, 1);
    if (c.b) seed_text(0x8041102c, c.b, 1);
    EXPECT_EQ(static_cast<unsigned>(get(fn).value), c.answer) << (c.a ? c.a : "-") << " " << (c.b ? c.b : "-");
  }
}

TEST_F(Dsl, EthernetInterfaceAndDiagnostics) {
  const unsigned char mac[6] = {0x00, 0x0a, 0x95, 0x9d, 0x68, 0x16};
  // Asked before the item is seeded: an absent address is answered as zeros, not as untouched.
  EXPECT_EQ(get(dev_WANEth_If_MACAddress).text, "00:00:00:00:00:00");
  seed_bytes(0x80004230, mac, 6, 0x80);
  clear_journal();
  EXPECT_EQ(get(dev_WANEth_If_MACAddress).text, "00:0A:95:9D:68:16");
  // The first journal entry must carry code 0x80, the code the bytes were seeded with.
  EXPECT_EQ(journal().at(0).code, 0x80);
  EXPECT_EQ(get(dev_WANEth_If_Enable).value, 1);
  // Both Ethernet sets report success but change nothing, which the repeated gets below confirm.
  EXPECT_EQ(set_int(dev_WANEth_If_Enable, 0), 0);
  EXPECT_EQ(set_text(dev_WANEth_If_MACAddress, "11:22:33:44:55:66"), 0);
  EXPECT_EQ(get(dev_WANEth_If_Enable).value, 1);
  EXPECT_EQ(get(dev_WANEth_If_MACAddress).text, "00:0A:95:9D:68:16");

  // "Requested" returns 2 and "None" returns 0. Neither is stored, and the state reads "Complete"
  // afterwards.
  EXPECT_EQ(set_text(dev_WANDSL_Diag_LoopDiagnosticsState, "Requested"), 2);
  EXPECT_EQ(set_text(dev_WANDSL_Diag_LoopDiagnosticsState, "None"), 0);
  EXPECT_EQ(get(dev_WANDSL_Diag_LoopDiagnosticsState).text, "Complete");
  EXPECT_EQ(set_int(dev_WANDSL_Diag_ACTPSDds, 1), -1);
  auto zero = get(dev_WANDSL_Diag_ACTPSDds);
  EXPECT_EQ(zero.value, 0);
  EXPECT_EQ(zero.text, "");
  EXPECT_TRUE(writes().empty());
}

TEST_F(Dsl, SnrJoin) {
  const unsigned items[] = {0x8041101e, 0x80411020, 0x80411022, 0x80411024, 0x80411026};
  // Five absent items still give five empty fields, hence four commas.
  EXPECT_EQ(get(dev_WANDSL_Diag_SNRpsds).text, ",,,,");
  // The first text has a comma of its own and is copied as it stands, so five items yield six
  // numbers.
  const char *texts[] = {"1,2", "3", "4", "5", "6"};
  for (int k = 0; k < 5; ++k) seed_text(items[k], texts[k], 1);
  EXPECT_EQ(get(dev_WANDSL_Diag_SNRpsds).text, "1,2,3,4,5,6");
  // Each text is cut to 63 characters.
  std::string longest(100, 'x');
  for (auto i : items) seed_text(i, longest, 1);
  auto a = get(dev_WANDSL_Diag_SNRpsds);
  std::string field(63, 'x');
  // Five fields of 63 characters and four commas make 319 characters, so the joined answer has to
  // hold at least that much.
  EXPECT_EQ(a.text, field + "," + field + "," + field + "," + field + "," + field);
  EXPECT_EQ(set_text(dev_WANDSL_Diag_SNRpsds, "1"), -1);
}

TEST_F(Dsl, ConstantsAndStubs) {
  EXPECT_EQ(get(dev_WANDSL_If_LineNumber).value, 1);
  EXPECT_EQ(set_int(dev_WANDSL_If_LineNumber, 2), -1);
  struct Stub {
    const char *name;
    // -2 marks a row where the text is compared instead. Since the text check comes first, that
    // number is never compared.
    int get_int;      // -1: untouched
    const char *text; // text constant
    int set_rc;
  } stubs[] = {
      {"dev_WANDSL_If_ATURANSIStd", 1, nullptr, -1},   {"dev_WANDSL_If_ATUCANSIRev", 1, nullptr, -1},
      {"dev_WANDSL_If_ATURVendor", -2, "", -1},        {"dev_WANDSL_If_ATUCCountry", -2, "", -1},
      {"dev_WANDSL_If_UpstreamPower", 0, nullptr, -1}, {"dev_WANDSL_Diag_SNRMTus", 0, nullptr, -1},
      {"dev_WANDSL_Diag_GAINSpsds", -1, nullptr, -1},  {"dev_WANDSL_Diag_HLOGpsds", -1, nullptr, -1},
      {"dev_WANEth_If_DuplexMode", -1, nullptr, 0},    {"dev_WAN_Ethstats_PacketsReceived", -1, nullptr, 0},
      {"dev_WANDSL_Manage_ServiceNumber", -1, nullptr, 0},
      {"dev_WANDSL_Manage_ConnectionServ_Name", -1, nullptr, 0},
  };
  for (const auto &s : stubs) {
    SCOPED_TRACE(s.name);
    tr_param_fn fn = handler(s.name);
    ASSERT_NE(fn, nullptr);
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    if (s.text) EXPECT_EQ(a.text, s.text);
    else if (s.get_int == -1) EXPECT_TRUE(a.untouched);
    else EXPECT_EQ(a.value, s.get_int);
    // Stubs differ in how they treat a set: -1 refuses it, 0 accepts and drops it. The text "x"
    // goes to the numeric ones too, so the result does not depend on the value being a number.
    EXPECT_EQ(set_text(fn, "x"), s.set_rc);
  }
  EXPECT_TRUE(writes().empty());
}

}  // namespace
