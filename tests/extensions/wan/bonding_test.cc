/*
 * Checks the WAN bonding handlers against the journal of store reads and writes. Most handlers
 * address a table of 32 rows, numbered from 1 in the instance path, with row r at base + r - 1.
 * Setting a row also rewrites the WAN count from totalwan and the row's mark, then raises the
 * apply flag, and the handler table says which of three orders applies. Router-wide settings write
 * only their item and the flag. Tests seed the store or set totalwan first, then clear the journal
 * so that it holds just the calls under test.
 */
#include <string>
#include <vector>

#include "tr069/exports.h"
#include "wan_fixture.h"

namespace {

using namespace wan_test;
using Bonding = WanDevice;

constexpr unsigned kApply = 0x80b20030;
constexpr unsigned kCount = 0x80200125;
constexpr unsigned kMark = 0xb20090;  // + i - 1

// Names the place of the field in the write sequence. kMarkFirst is count, mark, field; kLinkWan
// is field, count, mark, link index; kMac is field, count, mark. The apply flag ends all three.
enum class Order { kMarkFirst, kLinkWan, kMac };
enum class Kind { kInt, kText };
struct RowHandler {
  const char *name;
  tr_param_fn fn;
  // Item of row 1; later rows follow one by one.
  unsigned base;
  Kind kind;
  Order order;
  unsigned link_index = 0;  // kLinkWan: base of the link's index items
  // Link number counted from 1; the index item stores it less one, so link 3 stores 2.
  int link = 0;
};
const RowHandler kRowHandlers[] = {
    {"BondingEn", devorvo_WABd_BondingEn, 0xb20070, Kind::kInt, Order::kMarkFirst},
    {"B_Name", devorvo_WABd_B_Name, 0xb200b0, Kind::kText, Order::kMarkFirst},
    {"RemoteEncrypt", devorvo_WABd_RemoteEncrypt, 0xb20110, Kind::kText, Order::kMarkFirst},
    {"RemoPresharKey", devorvo_WABd_RemoPresharKey, 0xb20130, Kind::kText, Order::kMarkFirst},
    {"RemoteMAC", devorvo_WABd_RemoteMAC, 0xb20170, Kind::kText, Order::kMac},
    {"KeepaliveEn", devorvo_WABd_KeepaliveEn, 0xb201b0, Kind::kInt, Order::kMarkFirst},
    {"KeepaliveTt", devorvo_WABd_KeepaliveTt, 0xb201d0, Kind::kInt, Order::kMarkFirst},
    {"NetWeightAuto", devorvo_WABd_NetWeightAuto, 0xb201f0, Kind::kInt, Order::kMarkFirst},
    {"W1IPFQDN", devorvo_WABd_W1IPFQDN, 0xb20320, Kind::kText, Order::kMarkFirst},
    {"W2IPFQDN", devorvo_WABd_W2IPFQDN, 0xb203e0, Kind::kText, Order::kMarkFirst},
    {"W3IPFQDN", devorvo_WABd_W3IPFQDN, 0xb204a0, Kind::kText, Order::kMarkFirst},
    {"NetWeightSALVE1", devorvo_WABd_NetWeightSALVE1, 0xb20340, Kind::kText, Order::kMarkFirst},
    {"NetWeightSALVE2", devorvo_WABd_NetWeightSALVE2, 0xb20400, Kind::kText, Order::kMarkFirst},
    {"NetWeightSALVE3", devorvo_WABd_NetWeightSALVE3, 0xb204c0, Kind::kText, Order::kMarkFirst},
    {"NetWeightSALVE4", devorvo_WABd_NetWeightSALVE4, 0xb20580, Kind::kText, Order::kMarkFirst},
    {"InteWAN1", devorvo_WABd_InteWAN1, 0xb20360, Kind::kInt, Order::kLinkWan, 0xb20300, 1},
    {"InteWAN2", devorvo_WABd_InteWAN2, 0xb20420, Kind::kInt, Order::kLinkWan, 0xb203c0, 2},
    {"InteWAN3", devorvo_WABd_InteWAN3, 0xb204e0, Kind::kInt, Order::kLinkWan, 0xb20480, 3},
};

// What each text handler stores for its set text.
Write field_of(const RowHandler &h, unsigned item) {
  const std::string name = h.name;
  // The address is stored as six raw bytes under code 0x80, not as text.
  if (name == "RemoteMAC") return {item, 6, 0x80, "001a2b3c4d5e"};
  if (name == "RemoteEncrypt") return w0(item, 1);
  // rfind with position 0 is a prefix test, so it matches all four weight handlers. Their text
  // Middle is stored as the number 1.
  if (name.rfind("NetWeightSALVE", 0) == 0) return w0(item, 1);
  return text_write(item, "Middle", 4);
}
// Must stay in step with field_of, which states the stored form of exactly these texts. Middle
// serves both as a weight name and as ordinary text for the remaining handlers.
const char *set_text_of(const RowHandler &h) {
  const std::string name = h.name;
  if (name == "RemoteMAC") return "00:1a:2b:3c:4d:5e";
  if (name == "RemoteEncrypt") return "AES256";
  return "Middle";
}

// The three write orders, on the first, a middle and the last row; the WAN
// count is written as it is at the call.
TEST_F(Bonding, RowWriteOrders) {
  for (const auto &h : kRowHandlers) {
    for (int row : {1, 3, 32}) {
      SCOPED_TRACE(std::string(h.name) + " row " + std::to_string(row));
      // A different count on each row, 5, 7 and 36, exposes a handler that wrote a count
      // remembered from an earlier call.
      totalwan = row + 4;
      clear_journal();
      const unsigned item = h.base + static_cast<unsigned>(row - 1);
      const int rc = h.kind == Kind::kInt ? set_int(h.fn, 2, {row}) : set_text(h.fn, set_text_of(h), {row});
      EXPECT_EQ(rc, 0);
      const Write field = h.kind == Kind::kInt ? w0(item, 2) : field_of(h, item);
      const Write count = w0(kCount, row + 4);
      // The mark holds the row number itself: row 3 writes 3 to 0xb20092.
      const Write mark = w0(kMark + static_cast<unsigned>(row - 1), row);
      std::vector<Write> want;
      switch (h.order) {
        case Order::kMarkFirst:
          want = {count, mark, field, flag(kApply)};
          break;
        case Order::kLinkWan:
          // For InteWAN2 on row 3 the link index goes to 0xb203c2 with value 1, after the mark and
          // before the flag.
          want = {field, count, mark, w0(h.link_index + static_cast<unsigned>(row - 1), h.link - 1), flag(kApply)};
          break;
        case Order::kMac:
          want = {field, count, mark, flag(kApply)};
          break;
      }
      EXPECT_EQ(written(), want);
    }
  }
}

// The second set repeats the first value, and the full sequence must still appear: the handler
// does not skip a write because the value is the same.
TEST_F(Bonding, UnchangedValuesRewriteTheCountAndMark) {
  totalwan = 3;
  ASSERT_EQ(set_int(devorvo_WABd_KeepaliveTt, 30, {2}), 0);
  clear_journal();
  ASSERT_EQ(set_int(devorvo_WABd_KeepaliveTt, 30, {2}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(kCount, 3), w0(0xb20091, 2), w0(0xb201d1, 30), flag(kApply)}));
}

TEST_F(Bonding, RowsOutsideTheTableAreRefused) {
  // Row 33 of the row enables would be the first instance mark.
  seed_int(0xb20090, 1, 0);
  for (const auto &h : kRowHandlers) {
    // Both neighbours of the valid range 1 to 32, a negative row, and the largest int, where base
    // plus row must not be formed before the check.
    for (int row : {0, 33, -1, 0x7fffffff}) {
      SCOPED_TRACE(std::string(h.name) + " row " + std::to_string(row));
      clear_journal();
      auto a = get(h.fn, {row});
      EXPECT_EQ(a.rc, -1);
      // On refusal the caller's output stays as it was, so only the return code tells that there
      // is no value.
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(h.kind == Kind::kInt ? set_int(h.fn, 2, {row}) : set_text(h.fn, set_text_of(h), {row}), -1);
      EXPECT_TRUE(journal().empty());
    }
  }
}

TEST_F(Bonding, RowGetsByShape) {
  // All items seeded here belong to row 5, so they lie at base + 4.
  seed_int(0xb20074, 1, 0);
  seed_text(0xb200b4, "peer-east");
  seed_text(0xb20324, "bond.example.net");
  seed_int(0xb201d4, 15, 0);
  const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
  seed_bytes(0xb20174, mac, 6, 0x80);
  seed_text(0xb20134, "secret-key");
  clear_journal();
  EXPECT_EQ(get(devorvo_WABd_BondingEn, {5}).value, 1);
  EXPECT_EQ(get(devorvo_WABd_B_Name, {5}).text, "peer-east");
  EXPECT_EQ(get(devorvo_WABd_W1IPFQDN, {5}).text, "bond.example.net");
  EXPECT_EQ(get(devorvo_WABd_KeepaliveTt, {5}).value, 15);
  // The getter prints upper-case hex digits with two per byte, whatever case was used when
  // setting.
  EXPECT_EQ(get(devorvo_WABd_RemoteMAC, {5}).text, "00:1A:2B:3C:4D:5E");
  // The key is stored, yet the getter returns an empty text without reading it, so the list below
  // has no entry for 0xb20134.
  EXPECT_EQ(get(devorvo_WABd_RemoPresharKey, {5}).text, "");
  EXPECT_EQ(get(devorvo_WABd_InteWAN2, {5}).value, -1);  // unset
  // The read codes vary with the shape: 4 for texts, 1 for integers and the address, and 2 for the
  // WAN link.
  EXPECT_EQ(reads(), (std::vector<Read>{{0xb20074, 1},
                                        {0xb200b4, 4},
                                        {0xb20324, 4},
                                        {0xb201d4, 1},
                                        {0xb20174, 1},
                                        {0xb20424, 2}}));
  // Entry 1 is the B_Name read with its 256-byte field, and entry 4 the RemoteMAC read of six
  // bytes.
  EXPECT_EQ(journal()[1].len, 256);
  EXPECT_EQ(journal()[4].len, 6);
}

// Setting compares the whole text with case, and a text that matches no name is stored as 0, the
// number of None or High. Getting is stricter: a stored number without a name, such as 2 for
// encryption or 7 for a weight, gives an empty text.
TEST_F(Bonding, EncryptionAndWeightMaps) {
  struct Case {
    tr_param_fn fn;
    const char *text;
    int stored;
  } sets[] = {
      {devorvo_WABd_RemoteEncrypt, "AES256", 1},      {devorvo_WABd_RemoteEncrypt, "aes256", 0},
      {devorvo_WABd_RemoteEncrypt, "None", 0},        {devorvo_WABd_RemoteEncrypt, "3DES", 0},
      {devorvo_WABd_LocalEncrypt, "AES256", 1},       {devorvo_WABd_LocalEncrypt, "", 0},
      {devorvo_WABd_NetWeightSALVE1, "High", 0},      {devorvo_WABd_NetWeightSALVE2, "Middle", 1},
      {devorvo_WABd_NetWeightSALVE3, "Low", 2},       {devorvo_WABd_NetWeightSALVE4, "Master High", 3},
      {devorvo_WABd_NetWeightSALVE4, "master high", 0}, {devorvo_WABd_NetWeightSALVE1, "Highest", 0},
  };
  for (const auto &c : sets) {
    SCOPED_TRACE(c.text);
    clear_journal();
    ASSERT_EQ(set_text(c.fn, c.text, {1}), 0);
    auto w = written();
    ASSERT_GE(w.size(), 2u);
    // The field is the last write before the apply flag both in the row order used here and for
    // the router-wide LocalEncrypt, so counting from the end fits both.
    EXPECT_EQ(w[w.size() - 2].bytes, mgmt_test::hex_int(c.stored));
  }
  struct Shown {
    tr_param_fn fn;
    unsigned item;
    int stored;
    const char *text;
  } gets[] = {
      {devorvo_WABd_RemoteEncrypt, 0xb20110, 0, "None"},   {devorvo_WABd_RemoteEncrypt, 0xb20110, 1, "AES256"},
      {devorvo_WABd_RemoteEncrypt, 0xb20110, 2, ""},       {devorvo_WABd_LocalEncrypt, 0xb20004, 1, "AES256"},
      {devorvo_WABd_LocalEncrypt, 0xb20004, -1, ""},       {devorvo_WABd_NetWeightSALVE1, 0xb20340, 0, "High"},
      {devorvo_WABd_NetWeightSALVE2, 0xb20400, 1, "Middle"}, {devorvo_WABd_NetWeightSALVE3, 0xb204c0, 2, "Low"},
      {devorvo_WABd_NetWeightSALVE4, 0xb20580, 3, "Master High"}, {devorvo_WABd_NetWeightSALVE4, 0xb20580, 7, ""},
  };
  for (const auto &g : gets) {
    // Seeding the item directly allows numbers that the setters cannot produce.
    seed_int(g.item, g.stored, 0);
    EXPECT_EQ(get(g.fn, {1}).text, g.text) << g.stored;
  }
}

// Groups are read as hex and keep their low byte, so 1ff gives ff and 0x10 gives 10. A group
// without hex digits gives 0, missing groups are 0, and a seventh group is ignored.
TEST_F(Bonding, MacParse) {
  for (auto [text, bytes] : std::vector<std::pair<const char *, const char *>>{
           {"00:1a:2b:3c:4d:5e", "001a2b3c4d5e"},
           {"1:2", "010200000000"},
           {"1ff:g:0x10:7:8:9:a", "ff0010070809"},
           {"", "000000000000"},
       }) {
    clear_journal();
    ASSERT_EQ(set_text(devorvo_WABd_RemoteMAC, text, {1}), 0);
    // This handler writes its field before the count and mark, so the address is the first write.
    EXPECT_EQ(written().front(), (Write{0xb20170, 6, 0x80, bytes})) << text;
  }
  // The last text set was empty, which stores six zero bytes and not an absent value.
  EXPECT_EQ(get(devorvo_WABd_RemoteMAC, {1}).text, "00:00:00:00:00:00");
}

TEST_F(Bonding, RouterWideSettingsAndSecrets) {
  ASSERT_EQ(set_int(devorvo_WANBonding_en, 1, {}), 0);
  ASSERT_EQ(set_text(devorvo_WABd_LocalPreKey, "pre shared", {}), 0);
  // No count or mark appears, as these settings have no row.
  EXPECT_EQ(written(), (std::vector<Write>{w0(0xb20001, 1), flag(kApply), text_write(0xb20005, "pre shared", 4),
                                           flag(kApply)}));
  EXPECT_EQ(get(devorvo_WANBonding_en, {}).value, 1);
  EXPECT_EQ(get(devorvo_WABd_LocalPreKey, {}).text, "");
  // The getter's empty answer does not mean the key was lost; the store still holds it.
  EXPECT_EQ(item_text(0xb20005), "pre shared");
  ASSERT_EQ(set_text(devorvo_WABd_RemoPresharKey, "peer key", {4}), 0);
  // Row 4 is 0xb20130 + 3.
  EXPECT_EQ(item_text(0xb20133), "peer key");
  EXPECT_EQ(get(devorvo_WABd_RemoPresharKey, {4}).text, "");
  // Texts are cut to their 256-byte fields.
  ASSERT_EQ(set_text(devorvo_WABd_LocalPreKey, std::string(300, 'k'), {}), 0);
  EXPECT_EQ(item_text(0xb20005), std::string(255, 'k'));
  ASSERT_EQ(set_text(devorvo_WABd_W3IPFQDN, std::string(300, 'w'), {2}), 0);
  // One byte goes to the terminator, so 255 of the 300 characters remain.
  EXPECT_EQ(get(devorvo_WABd_W3IPFQDN, {2}).text, std::string(255, 'w'));
}

}  // namespace
