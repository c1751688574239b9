/*
 * Runs the PPTP and L2TP parameter handlers through the same steps, with index 0 for PPTP and
 * index 1 for L2TP picking the handler, its item and its flag from paired arrays. Server settings
 * are single items, while accounts and clients are rows chosen by an instance from 1 to 64. A call
 * on a row also moves the member selector of that list and protocol. Writes are compared in exact
 * order, for a row the mark first and the flag last. The checks that columns share are in
 * walk_rows; settings with their own text rules or gates have separate tests.
 */
#include <string>
#include <vector>

#include "tunnel_fixture.h"

namespace {

using namespace tunnel_test;

// A handler of both protocols: PPTP first, L2TP second.
struct Twin {
  tr_param_fn fn[2];
};
// Item numbers in the same order as Twin, so one index picks a handler and its item together. For
// a column this is the item of row 0, which belongs to instance 1.
struct Items {
  std::uint32_t of[2];
};
constexpr const char *kName[] = {"PPTP", "L2TP"};
// Server settings and account columns end with the server flag, client settings and columns with
// the client flag.
constexpr std::uint32_t kServerFlag[] = {0x801a0001, 0x801b0001};
constexpr std::uint32_t kClientFlag[] = {0x80051001, 0x80060011};
// Two handlers write this switch: the server's Enable stores its value here, and a client enable
// of 1 turns it on.
constexpr std::uint32_t kProtocolEnable[] = {0x20100f, 0x201010};
// Marks of row 0. The four lists lie 0x40 apart, exactly 64 marks each, so instance 65 of the PPTP
// accounts would be 0x202040 + 64 = 0x202080, the first mark of the PPTP clients.
constexpr std::uint32_t kAccountMarks[] = {0x202040, 0x2020c0};
constexpr std::uint32_t kClientMarks[] = {0x202080, 0x202100};

// Pastes one name onto both prefixes, so it works just for handlers that have the same suffix in
// both protocols.
#define TWIN(name)                               \
  Twin {                                         \
    { devorvo_pptp_##name, devorvo_l2tp_##name } \
  }

using PptpL2tp = Tunnels;

// PAP and CHAP come before the MPPE enable in the list, and the value set is 7, not 1, so the gate
// that drops their sets stays open throughout.
TEST_F(PptpL2tp, ServerSettingsStoreTheirItemThenTheServerFlag) {
  struct Case {
    const char *name;
    Twin h;
    Items item;
  } cases[] = {
      {"Enable", TWIN(Enable), {{0x20100f, 0x201010}}},
      {"ServerEnable", TWIN(ServerEnable), {{0x1a0001, 0x1b0001}}},
      {"papenable", TWIN(papenable), {{0x1a0003, 0x1b0003}}},
      {"CHAPenable", TWIN(CHAPenable), {{0x1a0004, 0x1b0004}}},
      {"MSCHAPenable", TWIN(MSCHAPenable), {{0x1a0005, 0x1b0005}}},
      {"MSCHAPV2enable", TWIN(MSCHAPV2enable), {{0x1a0006, 0x1b0006}}},
      {"MPPEEenable", TWIN(MPPEEenable), {{0x1a0010, 0x1b0010}}},
      {"MPPE40Eenable", TWIN(MPPE40Eenable), {{0x1a0011, 0x1b0011}}},
      {"MPPE56Eenable", TWIN(MPPE56Eenable), {{0x1a0012, 0x1b0012}}},
      {"MPPE128Eenable", TWIN(MPPE128Eenable), {{0x1a0013, 0x1b0013}}},
  };
  for (int p = 0; p < 2; ++p)
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(kName[p]) + " " + c.name);
      // Integers are stored unchanged, and the switches of other items stay as they are.
      EXPECT_EQ(set_i(c.h.fn[p], 7), (std::vector<Write>{raw(c.item.of[p], 7), flag(kServerFlag[p])}));
      EXPECT_EQ(reads_of(c.h.fn[p]), (std::vector<Read>{{c.item.of[p], 4, 1}}));
      EXPECT_EQ(int_of(c.h.fn[p]), 7);
    }
}

TEST_F(PptpL2tp, VirtualIpAndPoolBounds) {
  constexpr std::uint32_t kVip[] = {0x1a0008, 0x1b0008};
  constexpr std::uint32_t kStart[] = {0x1a0009, 0x1b0009};
  constexpr std::uint32_t kEnd[] = {0x1a000a, 0x1b000a};
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(kName[p]);
    auto vip = TWIN(ServerVirtualIP).fn[p];
    auto start = TWIN(IPPoolStart).fn[p];
    auto end = TWIN(IPPoolEnd).fn[p];
    EXPECT_EQ(set_t(vip, "192.168.10.1"),
              (std::vector<Write>{ip_write(kVip[p], 192, 168, 10, 1), flag(kServerFlag[p])}));
    EXPECT_EQ(text_of(vip), "192.168.10.1");
    // The pool takes the virtual IP's first three octets at the time of the set.
    EXPECT_EQ(set_t(start, "100"), (std::vector<Write>{ip_write(kStart[p], 192, 168, 10, 100), flag(kServerFlag[p])}));
    EXPECT_EQ(text_of(start), "100");
    EXPECT_EQ(set_t(end, "300"), (std::vector<Write>{ip_write(kEnd[p], 192, 168, 10, 44), flag(kServerFlag[p])}));
    EXPECT_EQ(text_of(end), "44");
    EXPECT_EQ(reads_of(end), (std::vector<Read>{{kEnd[p], 4, 1}}));
    set_t(vip, "10.0.0.1");
    EXPECT_EQ(item_bytes(kStart[p]), (std::vector<std::uint8_t>{192, 168, 10, 100}));
    // A dotted pool text is read as a number.
    EXPECT_EQ(set_t(start, "192.168.10.20"),
              (std::vector<Write>{ip_write(kStart[p], 10, 0, 0, 192), flag(kServerFlag[p])}));
    EXPECT_EQ(set_t(end, "-1"), (std::vector<Write>{ip_write(kEnd[p], 10, 0, 0, 255), flag(kServerFlag[p])}));
    struct Dotted {
      std::string text;
      std::vector<std::uint8_t> stored;
    } dotted[] = {
        {"10.1.2", {10, 1, 2, 0}},
        {"1.2.3.4.5", {1, 2, 3, 4}},
        {"10..1.2", {10, 1, 2, 0}},
        {"", {0, 0, 0, 0}},
        {"1.2.3.4      .5.6.7.8", {1, 2, 3, 4}},
        {std::string(19, ' ') + "9.8.7.6", {0, 0, 0, 0}},  // past the 19th character
    };
    for (const auto &d : dotted) {
      SCOPED_TRACE(d.text);
      set_t(vip, d.text);
      EXPECT_EQ(item_bytes(kVip[p]), d.stored);
    }
  }
}

// A dropped set writes nothing at all, neither the item nor the server flag.
TEST_F(PptpL2tp, PapAndChapAreDroppedWhileMppeEnableIsOne) {
  constexpr std::uint32_t kMppe[] = {0x1a0010, 0x1b0010};
  constexpr std::uint32_t kPap[] = {0x1a0003, 0x1b0003};
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(kName[p]);
    // PAP starts at 1 so that a set of 0 slipping through the gate would be visible in the store.
    seed_int(kPap[p], 1);
    seed_int(kMppe[p], 1);
    EXPECT_TRUE(set_i(TWIN(papenable).fn[p], 0).empty());
    EXPECT_TRUE(set_i(TWIN(CHAPenable).fn[p], 0).empty());
    EXPECT_EQ(item_int(kPap[p]), 1);
    EXPECT_EQ(int_of(TWIN(papenable).fn[p]), 1);  // a get is not gated
    // MS-CHAP and MS-CHAPv2 have no gate.
    EXPECT_EQ(set_i(TWIN(MSCHAPenable).fn[p], 0).size(), 2u);
    EXPECT_EQ(set_i(TWIN(MSCHAPV2enable).fn[p], 0).size(), 2u);
    // Only exactly 1 closes the gate, so 2 lets the set through just as 0 does.
    for (int mppe : {0, 2}) {
      seed_int(kMppe[p], mppe);
      EXPECT_EQ(set_i(TWIN(papenable).fn[p], 0), (std::vector<Write>{raw(kPap[p], 0), flag(kServerFlag[p])}));
    }
    // A key length does not touch the MPPE enable.
    seed_int(kMppe[p], 0);
    // The enable was cleared just before, so a key-length handler that switched it on would show
    // here.
    set_i(TWIN(MPPE128Eenable).fn[p], 1);
    EXPECT_EQ(item_int(kMppe[p]), 0);
  }
}

// Rows of the account and client lists: instance n is row n - 1, its mark
// at marks + n - 1; every column call sets the selector to its row.
struct Column {
  const char *name;
  Twin h;
  Items base;
  // Picks how a column is set and what its get reads. kInt is set as a number, the others as text.
  // kSecret is stored like kText but answered empty, and kSwitch takes a text and stores a number.
  enum Kind { kInt, kText, kSecret, kSwitch } kind;
};

// Builds the writes expected for one row: the mark holding n, the item, the extra writes, then the
// flag. For the PPTP UserName at instance 2 these are 2 at 0x202041, "row-2" at 0x1a0101 and the
// server flag. The values have to match the ones walk_rows sets.
std::vector<Write> row_writes(const Column &c, int p, int n, std::uint32_t marks, std::uint32_t flag_csid,
                              std::vector<Write> extra = {}) {
  std::uint32_t item = c.base.of[p] + static_cast<std::uint32_t>(n - 1);
  std::vector<Write> w{raw(marks + static_cast<std::uint32_t>(n - 1), n)};
  switch (c.kind) {
    case Column::kInt:
      w.push_back(raw(item, 40 + n));
      break;
    case Column::kText:
    case Column::kSecret:
      w.push_back(text_write(item, "row-" + std::to_string(n)));
      break;
    case Column::kSwitch:
      w.push_back(raw(item, 1));
      break;
  }
  for (auto &e : extra) w.push_back(e);
  w.push_back(flag(flag_csid));
  return w;
}

// Takes one column through the first, second and last row and then through instances that are
// refused. In each row the set and the get must both leave the selector at n - 1.
void walk_rows(Tunnels &d, const Column &c, int p, tr_param_fn member, std::uint32_t marks, std::uint32_t flag_csid,
               Items companion = {{0, 0}}) {
  SCOPED_TRACE(std::string(kName[p]) + " " + c.name);
  auto fn = c.h.fn[p];
  for (int n : {1, 2, 64}) {
    SCOPED_TRACE(n);
    std::uint32_t item = c.base.of[p] + static_cast<std::uint32_t>(n - 1);
    std::vector<Write> extra;
    // A companion of 0 means the column has none; otherwise the companion item of the same row is
    // expected to become 1.
    if (companion.of[p]) extra.push_back(raw(companion.of[p] + static_cast<std::uint32_t>(n - 1), 1));
    std::vector<Write> w;
    if (c.kind == Column::kInt)
      w = d.set_i(fn, 40 + n, {n});
    else if (c.kind == Column::kSwitch)
      w = d.set_t(fn, "yes", {n});
    else
      w = d.set_t(fn, "row-" + std::to_string(n), {n});
    EXPECT_EQ(w, row_writes(c, p, n, marks, flag_csid, extra));
    EXPECT_EQ(d.int_of(member), n - 1);
    // 30 is none of the rows expected here, 0, 1 and 63, so the selector returns to n - 1 only if
    // the get moves it.
    d.set_int(member, 30);
    auto r = d.reads_of(fn, {n});
    EXPECT_EQ(d.int_of(member), n - 1);  // a get moves the selector too
    switch (c.kind) {
      case Column::kInt:
        EXPECT_EQ(r, (std::vector<Read>{{item, 4, 1}}));
        EXPECT_EQ(d.int_of(fn, {n}), 40 + n);
        break;
      case Column::kText:
        EXPECT_EQ(r, (std::vector<Read>{{item, 200, 4}}));
        EXPECT_EQ(d.text_of(fn, {n}), "row-" + std::to_string(n));
        break;
      case Column::kSecret:
        EXPECT_TRUE(r.empty());
        EXPECT_EQ(d.text_of(fn, {n}), "");
        // The handler does not give the secret back, so the store itself is checked for it.
        EXPECT_EQ(d.item_text(item), "row-" + std::to_string(n));
        break;
      case Column::kSwitch:
        // The text "yes" comes back as "1" because only the number is stored. The read carries
        // code 2, where an int column has 1.
        EXPECT_EQ(r, (std::vector<Read>{{item, 4, 2}}));
        EXPECT_EQ(d.text_of(fn, {n}), "1");
        break;
    }
  }
  // Outside rows 1 to 64 nothing is read or written, and the selector stays.
  d.set_int(member, 5);
  // The selector was put to 5, which none of these instances would lead to, so a refused call that
  // moved it would be noticed.
  for (int n : {0, 65, -1, 1 << 30}) {
    SCOPED_TRACE(n);
    d.expect_refused(fn, {n}, c.kind != Column::kInt);
    EXPECT_EQ(d.int_of(member), 5);
  }
}

TEST_F(PptpL2tp, AccountColumns) {
  const Column cols[] = {
      {"UserName", TWIN(UserName), {{0x1a0100, 0x1b0100}}, Column::kText},
      {"Password", TWIN(Password), {{0x1a0200, 0x1b0200}}, Column::kSecret},
      {"AccountEnable", TWIN(AccountEnable), {{0x1a0300, 0x1b0300}}, Column::kSwitch},
  };
  // Must follow the order of kName, since walk_rows checks the selector of the protocol it is
  // given.
  const tr_param_fn members[] = {devorvo_PPTPSERV_Member, devorvo_L2TPSERV_Member};
  for (int p = 0; p < 2; ++p)
    for (const auto &c : cols) walk_rows(*this, c, p, members[p], kAccountMarks[p], kServerFlag[p]);
  // Instance 3 of each protocol: mark, the name with its NUL, the server flag.
  EXPECT_EQ(set_t(devorvo_pptp_UserName, "alice", {3}),
            (std::vector<Write>{raw(0x202042, 3), text_write(0x1a0102, "alice"), flag(0x801a0001)}));
  EXPECT_EQ(set_t(devorvo_l2tp_UserName, "alice", {3}),
            (std::vector<Write>{raw(0x2020c2, 3), text_write(0x1b0102, "alice"), flag(0x801b0001)}));
  // A text is kept to its 200-byte field.
  set_t(devorvo_pptp_UserName, std::string(300, 'u'), {4});
  // Of the 300 characters 199 stay, which leaves the last byte of the field for the NUL. Instance
  // 4 is item 0x1a0100 + 3.
  EXPECT_EQ(item_text(0x1a0103), std::string(199, 'u'));
}

// Both settings follow one rule. Only the text "0" stores 0, and anything else, even "false", "00"
// or an empty text, stores 1. The get knows just 0 and 1 and answers an empty text for other
// numbers.
TEST_F(PptpL2tp, SwitchTextsOfAccountsAndClientNat) {
  const Twin switches[] = {TWIN(AccountEnable), TWIN(cli_NAT)};
  const Items items[] = {{{0x1a0300, 0x1b0300}}, {{0x51900, 0x61900}}};
  for (int k = 0; k < 2; ++k)
    for (int p = 0; p < 2; ++p) {
      auto fn = switches[k].fn[p];
      std::uint32_t item = items[k].of[p];
      SCOPED_TRACE(std::to_string(k) + kName[p]);
      // This has to run before the first set, as it needs the item to be absent from the store.
      EXPECT_EQ(text_of(fn, {1}), "");  // never written
      struct {
        const char *text;
        int stored;
      } sets[] = {{"0", 0}, {"1", 1}, {"false", 1}, {"true", 1}, {"", 1}, {"00", 1}, {"yes", 1}};
      for (const auto &s : sets) {
        set_t(fn, s.text, {1});
        EXPECT_EQ(item_int(item), s.stored) << s.text;
      }
      struct {
        int stored;
        const char *answer;
      } gets[] = {{0, "0"}, {1, "1"}, {2, ""}, {-1, ""}};
      for (const auto &g : gets) {
        seed_int(item, g.stored);
        EXPECT_EQ(text_of(fn, {1}), g.answer) << g.stored;
      }
    }
}

// A selector counts rows from 0, so a column call for instance 2 leaves 1. It accepts numbers
// beyond the table, such as 100, and setting it writes nothing to the store.
TEST_F(PptpL2tp, MemberSelectorsKeepTheValueNegativeAsZero) {
  const tr_param_fn members[] = {devorvo_PPTPSERV_Member, devorvo_L2TPSERV_Member, devorvo_PPTPClient_Member,
                                 devorvo_L2TPClient_Member};
  const tr_param_fn columns[] = {devorvo_pptp_UserName, devorvo_l2tp_UserName, devorvo_pptp_ClientName,
                                 devorvo_l2tp_ClientName};
  // The order of the rounds matters. k ^ 1 is the other protocol of the same list: its selector is
  // still 0 in rounds 0 and 2, and holds the 1 left by the round before in rounds 1 and 3.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(int_of(members[k]), 0);
    struct {
      int v, kept;
    } sets[] = {{-5, 0}, {7, 7}, {100, 100}, {INT32_MIN, 0}};
    for (const auto &c : sets) {
      EXPECT_TRUE(set_i(members[k], c.v).empty());
      EXPECT_EQ(int_of(members[k]), c.kept);
    }
    get(columns[k], {2});
    EXPECT_EQ(int_of(members[k]), 1);
    // The other protocol's and the other list's selectors are their own.
    EXPECT_EQ(int_of(members[k ^ 1]), k & 1 ? 1 : 0);
  }
}

// With 1 the protocol switch is written before the client's own item. With any other value it is
// left alone, so turning the client off does not turn the protocol off.
TEST_F(PptpL2tp, ClientEnableTurnsTheProtocolOnForOneOnly) {
  constexpr std::uint32_t kEnable[] = {0x51000, 0x61000};
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(kName[p]);
    auto fn = TWIN(ClientEnable).fn[p];
    seed_int(kProtocolEnable[p], 0);
    EXPECT_EQ(set_i(fn, 1), (std::vector<Write>{raw(kProtocolEnable[p], 1), raw(kEnable[p], 1), flag(kClientFlag[p])}));
    for (int v : {0, 2, -1}) {
      // 5 is neither on nor off, so a handler that wrote 0 or 1 here would be caught.
      seed_int(kProtocolEnable[p], 5);
      EXPECT_EQ(set_i(fn, v), (std::vector<Write>{raw(kEnable[p], v), flag(kClientFlag[p])}));
      EXPECT_EQ(item_int(kProtocolEnable[p]), 5);
    }
    EXPECT_EQ(reads_of(fn), (std::vector<Read>{{kEnable[p], 4, 1}}));
    // The server's protocol switch raises the server flag, not the client's.
    EXPECT_EQ(set_i(TWIN(Enable).fn[p], 0), (std::vector<Write>{raw(kProtocolEnable[p], 0), flag(kServerFlag[p])}));
  }
}

// The L2TP items cannot be worked out from the PPTP ones by a fixed distance: 0x51100 pairs with
// 0x61100, but 0x51d00 with 0x61e00 and 0x51f00 with 0x63000. Both numbers are therefore written
// out.
TEST_F(PptpL2tp, ClientColumns) {
  const Column cols[] = {
      {"cli_TunnelEnable", TWIN(cli_TunnelEnable), {{0x51100, 0x61100}}, Column::kInt},
      {"ClientName", TWIN(ClientName), {{0x51200, 0x61200}}, Column::kText},
      {"cli_UserName", TWIN(cli_UserName), {{0x51400, 0x61400}}, Column::kText},
      {"cli_Password", TWIN(cli_Password), {{0x51500, 0x61500}}, Column::kSecret},
      {"route", TWIN(route), {{0x51600, 0x61600}}, Column::kText},
      {"cli_MPPEEenable", TWIN(cli_MPPEEenable), {{0x51800, 0x61800}}, Column::kInt},
      {"cli_NAT", TWIN(cli_NAT), {{0x51900, 0x61900}}, Column::kSwitch},
      {"RemoteIPFQDN", TWIN(RemoteIPFQDN), {{0x51b00, 0x61b00}}, Column::kText},
      {"cli_papenable", TWIN(cli_papenable), {{0x51d00, 0x61e00}}, Column::kInt},
      {"cli_CHAPenable", TWIN(cli_CHAPenable), {{0x51e00, 0x61f00}}, Column::kInt},
      {"cli_MSCHAPenable", TWIN(cli_MSCHAPenable), {{0x51f00, 0x63000}}, Column::kInt},
      {"cli_MSCHAPV2enable", TWIN(cli_MSCHAPV2enable), {{0x52000, 0x63100}}, Column::kInt},
      {"cli_Interval", TWIN(cli_Interval), {{0x52400, 0x63500}}, Column::kInt},
      {"cli_Interface", TWIN(cli_Interface), {{0x53300, 0x63e00}}, Column::kInt},
  };
  const tr_param_fn members[] = {devorvo_PPTPClient_Member, devorvo_L2TPClient_Member};
  for (int p = 0; p < 2; ++p) {
    for (const auto &c : cols) walk_rows(*this, c, p, members[p], kClientMarks[p], kClientFlag[p]);
    // The operation mode then writes 1 to its companion item of the row.
    walk_rows(*this, {"OperationMode", TWIN(OperationMode), {{0x52700, 0x63800}}, Column::kInt}, p, members[p],
              kClientMarks[p], kClientFlag[p], {{0x51700, 0x61700}});
  }
  // The companion becomes 1 whatever the mode is: 2 here, and 41, 42 and 104 in the walk above.
  EXPECT_EQ(set_i(devorvo_pptp_OperationMode, 2, {1}),
            (std::vector<Write>{raw(0x202080, 1), raw(0x52700, 2), raw(0x51700, 1), flag(0x80051001)}));
  // The MPPE switch of a client does not gate its PAP.
  seed_int(0x61800 + 1, 1);
  EXPECT_EQ(set_i(devorvo_l2tp_cli_papenable, 0, {2}),
            (std::vector<Write>{raw(0x202101, 2), raw(0x61e01, 0), flag(0x80060011)}));
}

// A set takes a digit or a word for each of the codes 0 to 2. An unknown text still writes the row
// mark and raises the client flag; only the item is left out.
TEST_F(PptpL2tp, LcpEchoType) {
  constexpr std::uint32_t kType[] = {0x52300, 0x63400};
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(kName[p]);
    auto fn = TWIN(cli_LCPEchoType).fn[p];
    // Instance 4 is row 3, hence the offset of 3 for both the item and the mark.
    std::uint32_t item = kType[p] + 3;
    std::uint32_t mark = kClientMarks[p] + 3;
    struct {
      const char *text;
      int code;
    } accepted[] = {{"0", 0}, {"auto", 0}, {"1", 1}, {"userdefined", 1}, {"2", 2}, {"disable", 2}};
    for (const auto &a : accepted)
      EXPECT_EQ(set_t(fn, a.text, {4}), (std::vector<Write>{raw(mark, 4), raw(item, a.code), flag(kClientFlag[p])}))
          << a.text;
    // Any other text, the get's own answer among them, keeps the stored code.
    seed_int(item, 1);
    for (const char *t : {"user-defined", "Auto", "", "3", "disable "})
      EXPECT_EQ(set_t(fn, t, {4}), (std::vector<Write>{raw(mark, 4), flag(kClientFlag[p])})) << t;
    EXPECT_EQ(item_int(item), 1);
    EXPECT_EQ(reads_of(fn, {4}), (std::vector<Read>{{item, 4, 2}}));
    // Only 0 and 1 have answers of their own. Any other code reads as "disable", and so does a row
    // that was never written.
    struct {
      int code;
      const char *answer;
    } answers[] = {{0, "auto"}, {1, "user-defined"}, {2, "disable"}, {7, "disable"}, {-1, "disable"}};
    for (const auto &a : answers) {
      seed_int(item, a.code);
      EXPECT_EQ(text_of(fn, {4}), a.answer) << a.code;
    }
    EXPECT_EQ(text_of(fn, {5}), "disable");  // never written
    expect_refused(fn, {65}, true);
  }
}

// The text is read as a leading number, so "12x" gives 12 and "abc" gives 0, while a leading blank
// and a minus sign are accepted. Of a longer number the first nine digits count: 1234567890123
// stores 123456789, which always fits an int.
TEST_F(PptpL2tp, LcpEchoFailureTime) {
  constexpr std::uint32_t kTime[] = {0x52500, 0x63600};
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(kName[p]);
    auto fn = TWIN(cli_FailureTime).fn[p];
    struct {
      const char *text;
      int stored;
    } cases[] = {{"5", 5},
                 {"abc", 0},
                 {"12x", 12},
                 {" -3", -3},
                 {"1234567890123", 123456789},
                 {"99999999999999999999", 999999999}};
    for (const auto &c : cases) {
      EXPECT_EQ(set_t(fn, c.text, {1}),
                (std::vector<Write>{raw(kClientMarks[p], 1), raw(kTime[p], c.stored), flag(kClientFlag[p])}))
          << c.text;
      EXPECT_EQ(text_of(fn, {1}), std::to_string(c.stored));
    }
    // Instance 64 is the last row, at offset 63. Its item is read once even though no case here
    // has written it.
    EXPECT_EQ(reads_of(fn, {64}), (std::vector<Read>{{kTime[p] + 63, 4, 1}}));
    expect_refused(fn, {0}, true);
  }
}

}  // namespace
