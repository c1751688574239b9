// The cellular status tables for both modems: names, rows bounded by
// check3g with their traces, the column handlers and getters of the modem
// status, the band list and the call-end error cell.
#include <string>

#include "core/reason_tables.h"
#include "status_test.h"

namespace {

using status_test::Status;

// Seeds the items that the cellular status handlers read, calls the handlers and their cell
// getters for a given modem, and compares the complete answer text. A row answer is several cells
// joined with @c$, so one seeded item can be checked both alone and in its row. The global check3g
// limits which modems get a row, and the multi-WAN flag decides whether link, signal and network
// are filled, so a test sets the ones it needs before it reads. The error texts are loaded in
// SetUp, after the base class has run, and the call-end test builds its expected strings from
// them.
class Cellular : public Status {
 protected:
  void SetUp() override {
    Status::SetUp();
    load_error_code();
  }

 public:
  // Item of modem m.
  static unsigned of(unsigned csid, int m) { return csid + static_cast<unsigned>(m - 1); }
  // Modem 1 uses the csid itself and modem 2 the one after it, so 0x801e5020 becomes 0x801e5021.
  // Modems count from 1.
  void num(unsigned csid, int m, int v, int code = 1) const { seed_int(of(csid, m), v, code); }
  void txt(unsigned csid, int m, const std::string &s) const { seed_text(of(csid, m), s); }
  std::string trace(const std::string &file) const { return exists(file) ? read_file(file) : "none"; }
  // A modem with every item of the six traced tables.
  void modem(int m) const {
    const std::string n = std::to_string(m);
    num(0x801e5020, m, 1);
    txt(0x801e0d01, m, "Card" + n);
    txt(0x801e2b81, m, "IMEI" + n);
    // An empty text has to show as N/A, here in the HW Version cell.
    txt(0x801e2bc0, m, "");
    txt(0x801e2b91, m, "FW" + n);
    num(0x801e8500, m, 40 + m, 2);
    num(0x801e3c01, m, 1);
    // 0 gives SIM-A and 2 gives SIM-B, so the two modems cover both labels.
    num(0x801e7560, m, m == 1 ? 0 : 2);
    // Together with the next item this makes the cell 3/10. With both unseeded the cell reads 1/1,
    // as SimAndNetworkCodes shows.
    num(0x801e3501, m, 3);
    num(0x801e3601, m, 10);
    txt(0x801e5301, m, "IMSI" + n);
    txt(0x801e5d00, m, "MSISDN" + n);
    txt(0x801e1001, m, "Op" + n);
    num(0x801e2b41, m, 466, 2);
    // -1 means no value and turns the MNC cell into N/A, while the 0 seeded for 0x801e2b61 is a
    // real number and shows as 0 in the LAC cell.
    num(0x801e2b51, m, -1, 2);
    txt(0x801e3e01, m, "LTE");
    num(0x801e2b61, m, 0, 2);
    num(0x801e1a01, m, 1);
    // 5 shows as Roaming and 1 as Not Roaming, yet the register status reads Registered for both.
    num(0x801e1901, m, m == 1 ? 5 : 1, 2);
    num(0x801e2b31, m, m == 1 ? 1 : -1, 2);
    // The RSSI cell shows the bare 67, and the signal cell of the modem status shows the same item
    // as -67dBm.
    num(0x801e5f00, m, 67, 2);
  }
};

TEST_F(Cellular, Names) {
  struct Case {
    tr_param_fn fn;
    const char *want;
  } cases[] = {
      {devorvo_r_LteMinames, "Interface@c$Module Name@c$IMEI/MEID@c$HW Version@c$FW Version@c$Temperature"},
      {devorvo_r_Lteblistnames, "Band List"},
      {devorvo_r_Ltesimstnames, "SIM@c$PIN Code Status@c$PIN / PUK Code Remaining Times@c$IMSI@c$SMSC@c$MSISDN"},
      {devorvo_r_Lteserinames,
       "Operator@c$MCC@c$MNC@c$Service Type@c$Band@c$LAC@c$TAC@c$Cell ID@c$CS / PS Register Status@c$PS Attached "
       "Status@c$Roaming Status"},
      {devorvo_r_Ltessqnames, "RSSI@c$RSRP@c$RSRQ@c$SINR@c$RSCP@c$EcIo"},
      {devorvo_r_Lteerrnames, "Profile Index@c$Error Description"},
      {devorvo_r_LteModemStnames, "Interface@c$CardInformation@c$LinkStatus@c$SignalStrength@c$NetworkName"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(text(c.fn), c.want);
    expect_refused_set(c.fn);
  }
}

TEST_F(Cellular, RowsOfBothModemsWithTraces) {
  modem(1);
  modem(2);
  struct Case {
    tr_param_fn fn;
    const char *trace;
    std::string one, two;
  } cases[] = {
      {devorvo_r_LteMivalues, "/tmp/tr069_3gmi", "3G1@c$Card1@c$IMEI1@c$N/A@c$FW1@c$41", "3G2@c$Card2@c$IMEI2@c$N/A@c$FW2@c$42"},
      {devorvo_r_Ltesimstvalues, "/tmp/tr069_3gsimst", "SIM-A@c$Ready@c$3/10@c$IMSI1@c$N/A@c$MSISDN1",
       "SIM-B@c$Ready@c$3/10@c$IMSI2@c$N/A@c$MSISDN2"},
      {devorvo_r_Lteserivalues, "/tmp/tr069_3gseri",
       "Op1@c$466@c$N/A@c$LTE@c$N/A@c$0@c$N/A@c$N/A@c$Registered/Registered@c$Attached@c$Roaming",
       "Op2@c$466@c$N/A@c$LTE@c$N/A@c$0@c$N/A@c$N/A@c$Registered/Registered@c$Detached@c$Not Roaming"},
      {devorvo_r_Ltessqvalues, "/tmp/tr069_3gssq", "67@c$N/A@c$N/A@c$N/A@c$N/A@c$N/A", "67@c$N/A@c$N/A@c$N/A@c$N/A@c$N/A"},
      {devorvo_r_Lteerrvalues, "/tmp/tr069_3gerror", "1@c$N/A", "1@c$N/A"},
      {devorvo_r_LteModemStvalues, nullptr, "3G/4G 1@c$Card1@c$@c$@c$", "3G/4G 2@c$Card2@c$@c$@c$"},
  };
  // Rows 1 to n are filled and higher ones answer the empty text: with n = 1 modem 1 has its row
  // and modem 2 has none.
  for (int n : {0, 1, 2}) {
    check3g = n;
    for (const auto &c : cases) {
      const std::string t = c.trace ? c.trace : "";
      if (c.trace) {
        // Both files get a known content first, so a call that leaves its trace alone can be told
        // from one that rewrites it.
        write_file(t, "old");
        write_file(t + "2", "old");
      }
      EXPECT_EQ(text(c.fn, {1}), n >= 1 ? c.one : "") << n;
      EXPECT_EQ(text(c.fn, {2}), n >= 2 ? c.two : "") << n;
      EXPECT_EQ(text(c.fn, {3}), "");
      EXPECT_EQ(text(c.fn, {0}), "");
      // The modem status row has no trace file to compare, so its case ends here.
      if (!c.trace) continue;
      // The traces are read after all four calls, so a write by row 0 or 3 to either file would
      // show up. A trace is replaced on each read, not appended to.
      EXPECT_EQ(read_file(t), n >= 1 ? "end cmd = " + c.one + "\n" : "old") << t;
      EXPECT_EQ(read_file(t + "2"), n >= 2 ? "end cmd = " + c.two + "\n" : "old") << t;
      expect_refused_set(c.fn);
    }
  }
  // A third modem within the counter is outside the table: no trace.
  check3g = 3;
  EXPECT_EQ(text(devorvo_r_LteMivalues, {3}), "");
  EXPECT_FALSE(exists("/tmp/tr069_3gmi3"));
}

TEST_F(Cellular, SimAndNetworkCodes) {
  check3g = 1;
  // 2 is the code for a missing SIM, and 0x801e5020 at 0 makes the interface N/A. The rest is
  // unseeded: the module name stays an empty cell, where IMEI and the versions fall back to N/A.
  num(0x801e3c01, 1, 2);
  num(0x801e5020, 1, 0);
  EXPECT_EQ(text(devorvo_r_LteMivalues), "N/A@c$@c$N/A@c$N/A@c$N/A@c$N/A");
  EXPECT_EQ(text(devorvo_r_Ltesimstvalues), "N/A@c$SIM card not insert@c$1/1@c$N/A@c$N/A@c$N/A");
  // Codes 7 and 5 have no text. The getters then leave the caller's buffer as it was, while the
  // row shows empty cells, so a caller of these getters has to clear its buffer first.
  num(0x801e3c01, 1, 7);
  num(0x801e7560, 1, 5);
  EXPECT_EQ(cell(get_read_d_sim, 1), "untouched");
  EXPECT_EQ(cell(get_read_d_Pim, 1), "untouched");
  EXPECT_EQ(text(devorvo_r_Ltesimstvalues), "@c$@c$1/1@c$N/A@c$N/A@c$N/A");
  EXPECT_EQ(cell(get_read_d_interface, 1), "N/A");
  EXPECT_EQ(cell(get_read_d_PIN_PUK, 2), "1/1");
  // The packet-switched half reads the registration state, code 1.
  num(0x801e1a01, 1, 0);
  num(0x801e1901, 1, 5);
  EXPECT_EQ(cell(get_read_d_cs_ps, 1), "Unregistered/Registered");
  EXPECT_EQ(cell(get_read_d_cs_ps, 3), "");
  // -1 gives N/A for this item, but the unseeded 0x801e2b31 reads Detached: get_read_int_csid
  // chooses the wording by csid.
  num(0x801e2b41, 1, -1, 2);
  EXPECT_EQ(cell(get_read_int_csid, 1, 0x801e2b41u), "N/A");
  EXPECT_EQ(cell(get_read_int_csid, 1, 0x801e2b31u), "Detached");
  // 600 characters come back as 511, which fill a 512-byte buffer together with the terminator.
  // Modem 0 gives the empty text.
  txt(0x801e5301, 2, std::string(600, 'i'));
  EXPECT_EQ(cell(get_read_string_csid, 2, 0x801e5301u), std::string(511, 'i'));
  EXPECT_EQ(cell(get_read_string_csid, 0, 0x801e5301u), "");
}

TEST_F(Cellular, ModemStatusColumns) {
  // Only modem 2 is seeded, so a handler that looked at modem 1 could not produce these cells.
  modem(2);
  num(0x801e0701, 2, 2);
  num(0x801e0e01, 2, 75);
  num(0x801e1301, 2, 2);
  // Without the multi-WAN flag the link, signal and network write nothing.
  for (tr_param_fn fn : {devorvo_read_LinkStatus, devorvo_read_SignalStrength, devorvo_read_NetworkName})
    EXPECT_EQ(text(fn, {1, 2}), "untouched");
  multi_wan(1);
  struct Case {
    tr_param_fn fn;
    int (*getter)(char *, int);
    const char *column, *cell;
  } cases[] = {
      {devorvo_read_pinterface, get_read_pinterface, "3G/4G 2", "3G/4G 2"},
      {devorvo_read_CInformation, get_read_CInformation, "Card2", "Card2"},
      {devorvo_read_LinkStatus, get_read_LinkStatus, "Connected", "Connected"},
      {devorvo_read_SignalStrength, get_read_SignalStrength, "75(-67dBm)", "75%(-67dBm)"},
      {devorvo_read_NetworkName, get_read_NetworkName, "Op2(3G)", "Op2(3G)"},
  };
  // Column handler and getter agree except for the signal, where only the getter writes a percent
  // sign. The full row further down uses the getter's form.
  for (const auto &c : cases) {
    // The modem comes from the second instance number.
    EXPECT_EQ(text(c.fn, {9, 2}), c.column);
    EXPECT_EQ(cell(c.getter, 2), c.cell);
    // Modems 0 and 3 lie just outside the range. The handler refuses such a read, while the getter
    // answers with an empty cell.
    for (int m : {0, 3}) {
      expect_refused_get(c.fn, {1, m});
      EXPECT_EQ(cell(c.getter, m), "");
    }
    expect_refused_set(c.fn, {1, 2});
  }
  check3g = 2;
  EXPECT_EQ(text(devorvo_r_LteModemStvalues, {2}), "3G/4G 2@c$Card2@c$Connected@c$75%(-67dBm)@c$Op2(3G)");
  // Link code 4 has no text and leaves the buffer as it was, while network code 9 shows as 4G.
  num(0x801e0701, 2, 4);
  num(0x801e1301, 2, 9);
  num(0x801e0e01, 2, 2000000000);
  EXPECT_EQ(text(devorvo_read_LinkStatus, {1, 2}), "untouched");
  EXPECT_EQ(text(devorvo_read_NetworkName, {1, 2}), "Op2(4G)");
  // No number is cut to a small field.
  EXPECT_EQ(cell(get_read_SignalStrength, 2), "2000000000%(-67dBm)");
}

TEST_F(Cellular, BandList) {
  check3g = 2;
  // Five lists of 32 names start at 0x801e8050, 0x20 apart, and name Bk.b belongs to bit b of mask
  // k. The names carry no modem offset, so both modems share them.
  for (unsigned b = 0; b < 32; ++b)
    for (unsigned k = 0; k < 5; ++k) seed_text(0x801e8050 + 0x20 * k + b, "B" + std::to_string(k) + "." + std::to_string(b));
  // No mask is seeded yet, so only the headings remain.
  EXPECT_EQ(text(devorvo_r_LteLteblistvalues, {2}), "2G\n3G\nLTE");
  // Each set bit adds its band: 5 is bits 0 and 2, which gives B0.0 and B0.2. Masks lie 0x10
  // apart, with modem 2 one above modem 1. Mask 0 goes under 2G, masks 1 and 2 under 3G, masks 3
  // and 4 under LTE.
  seed_int(0x801e8000, 5, 1);
  // Bits 0 and 31 are set, so the sign bit has to count as a band as well and give B1.31.
  seed_int(0x801e8011, static_cast<int>(0x80000001u), 1);  // modem 2, mask 1
  seed_int(0x801e8021, 2, 1);
  seed_int(0x801e8031, 1, 1);
  seed_int(0x801e8041, 4, 1);
  EXPECT_EQ(text(devorvo_r_LteLteblistvalues, {1}), "2G\nB0.0\nB0.2\n3G\nLTE");
  const std::string two = "2G\n3G\nB1.0\nB1.31\nB2.1\nLTE\nB3.0\nB4.2";
  EXPECT_EQ(text(devorvo_r_LteLteblistvalues, {2}), two);
  EXPECT_EQ(read_file("/tmp/tr069_3gbl2"), "end cmd = " + two + "\n");
  // The builder's steps: header 2 starts anew, 0 appends.
  EXPECT_EQ(cell(get_read_d_mybandlist, 2, 0x801e8010u, 0x801e8070u, 3), "\n3G\nB1.0\nB1.31");
  // The x stands for the text of earlier steps, which header 0 must keep in front of the new band
  // lines.
  char buf[600] = "x";
  EXPECT_EQ(get_read_d_mybandlist(buf, 2, 0x801e8020u, 0x801e8090u, 0), 0);
  EXPECT_STREQ(buf, "x\nB2.1");
  // Every band set: the list is built whole, the builder cut to its buffer.
  for (unsigned k = 0; k < 5; ++k) seed_int(0x801e8000 + 0x10 * k, -1, 1);
  // What a full mask k adds to the list: 10 lines of 5 characters and 22 of 6, newlines included,
  // so 182 in all.
  auto mask = [](int k) {
    std::string s;
    for (int b = 0; b < 32; ++b) s += "\nB" + std::to_string(k) + "." + std::to_string(b);
    return s;
  };
  const std::string all = "2G" + mask(0) + "\n3G" + mask(1) + mask(2) + "\nLTE" + mask(3) + mask(4);
  // Five masks of 182 characters and 9 characters of headings make 919, so the whole list could
  // not fit in one buffer of 512 bytes.
  ASSERT_GT(all.size(), 511u);
  EXPECT_EQ(text(devorvo_r_LteLteblistvalues, {1}), all);
  EXPECT_EQ(cell(get_read_d_mybandlist, 1, 0x801e8000u, 0x801e8050u, 2), "2G" + mask(0));
  // A step builds in a buffer of 512 bytes.
  for (unsigned b = 0; b < 32; ++b) seed_text(0x801e8070 + b, std::string(200, 'n'));
  // Uncut, the text would have 3 characters of heading and 32 times 201 for the names, 6435 in
  // all.
  EXPECT_EQ(cell(get_read_d_mybandlist, 1, 0x801e8010u, 0x801e8070u, 3).size(), 511u);
}

TEST_F(Cellular, CallEndError) {
  check3g = 2;
  auto error = [&](int m, int indicator, int reason, int type, int verbose) {
    // These items lie 0x10 apart between the modems, not 1 as in of().
    const unsigned step = static_cast<unsigned>(m - 1) * 0x10;
    seed_int(0x801e6600 + step, indicator, 1);
    seed_int(0x801e6700 + step, reason, 1);
    seed_int(0x801e6800 + step, type, 1);
    seed_int(0x801e6900 + step, verbose, 1);
  };
  // The wording comes from the loaded table, so the cases check which entry is picked and how it
  // is framed, not its text.
  const std::string r4 = std::string("Error Description: ") + err_reason[4];
  // An indicator of 0 or below gives N/A whatever the reason says. With indicator 1 the type picks
  // the ending: 0 closes with a newline, 1 and 8 add the verbose code with a text from their own
  // table, and 4 empties the cell. A verbose code outside its table still prints its number.
  struct Case {
    int indicator, reason, type, verbose;
    std::string want;
  } cases[] = {
      {0, 4, 0, 0, "1@c$N/A"},
      {-3, 4, 0, 0, "1@c$N/A"},
      {1, 4, 0, 0, "1@c$" + r4 + "\n"},
      {1, 4, 1, 64, "1@c$" + r4 + " (#64 " + verbose_err_reason1[64] + ")"},
      {1, 4, 4, 64, "1@c$"},
      {1, 4, 8, 1, "1@c$" + r4 + " (#1 " + verbose_err_reason8[1] + ")"},
      // Codes outside the tables read as the empty text.
      {1, 5000, 0, 0, "1@c$Error Description: \n"},
      {1, -2, 2, 300, "1@c$Error Description:  (#300 )"},
  };
  for (const auto &c : cases) {
    // One modem gets the case while the other is zeroed, then they swap, so a handler that read
    // the wrong modem's items would fail.
    error(1, c.indicator, c.reason, c.type, c.verbose);
    error(2, 0, 0, 0, 0);
    EXPECT_EQ(text(devorvo_r_Lteerrvalues, {1}), c.want);
    EXPECT_EQ(text(devorvo_r_Lteerrvalues, {2}), "1@c$N/A");
    error(2, c.indicator, c.reason, c.type, c.verbose);
    error(1, 0, 0, 0, 0);
    EXPECT_EQ(text(devorvo_r_Lteerrvalues, {2}), c.want);
  }
}

}  // namespace
