/*
 * Checks the settings that are stored as text or as IPv4 addresses: plain texts, single addresses,
 * address ranges, and remote hosts that are one or the other depending on a type item. Each group
 * has a table of handlers with their items, and most tests set a value, compare the journal, clear
 * it, then get the value back and compare the reads. Several settings share items, such as a
 * range's start and a single source address, and those links have their own tests. The last tests
 * cover handlers that accept a set without storing anything.
 */
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "serial_io_test.h"

namespace {

using namespace io_test;

#define H SERVICES_HANDLER

// --- texts ---

// A text of a work field (bytes with the NUL); written with its NUL or,
// for the GNSS texts, without it.
struct Text {
  Handler h;
  List list;
  std::uint32_t item;
  // The size counts the NUL, so at most field - 1 characters are kept: 199 for 200. A get must ask
  // the store for this same number of bytes.
  int field;
  // Chooses the expected write: with the NUL the stored length is one more than the text, without
  // it the length is the text's own, and an empty text is a write of length 0.
  bool nul;
  std::uint32_t flag;
};
const Text kTexts[] = {
    {H(devorvo_Dl_Name), kProfiles, 0x420B00, 200, true, kLogging},
    {H(devorvo_Dl_Logfilename), kProfiles, 0x420E40, 200, true, kLogging},
    {H(devorvo_Dl_ProxyModeName), kProxies, 0x420F40, 200, true, kLogging},
    {H(devorvo_Mds_IPAddress1basedGroup), kNoList, 0x420260, 200, true, kSerial},
    {H(devorvo_Mds_IPAddress4basedGroup), kNoList, 0x420263, 200, true, kSerial},
    {H(dev_CScript_PlTextConf), kNoList, 0x13100, 256, true, kNoFlag},
    {H(devorvo_GNSS_Datafilename), kNoList, 0xB60103, 254, false, kGnss},
    {H(devorvo_GNrm_HostName), kRemotes, 0xB60020, 254, false, kGnss},
    {H(devorvo_GNrm_PrefixMessage), kRemotes, 0xB60070, 254, false, kGnss},
    {H(devorvo_GNrm_SuffixMessage), kRemotes, 0xB60080, 254, false, kGnss},
};

using SerialTexts = IoDevice;

TEST_F(SerialTexts, TextsAreCutToTheirFieldAndReadBack) {
  for (const auto &c : kTexts) {
    const int n = c.list.rows ? 3 : 0;
    const std::vector<int> path = c.list.rows ? std::vector<int>{n} : std::vector<int>{};
    const std::uint32_t item = c.item + static_cast<unsigned>(c.list.rows ? n - 1 : 0);
    const std::uint32_t mark = c.list.rows ? c.list.mark + static_cast<unsigned>(n - 1) : 0;
    // The longest text that fits: one character more and the cut must show.
    const std::string whole(static_cast<std::size_t>(c.field) - 1, 'w');
    // The order is useful: the empty text follows a stored one, so its get shows that nothing of
    // the old text remains. The last entry must store exactly what the one before it did.
    for (const std::string &text : {std::string("ten chars!"), std::string(), whole, whole + "past"}) {
      SCOPED_TRACE(std::string(c.h.name) + " of " + std::to_string(text.size()));
      const std::string kept = text.substr(0, static_cast<std::size_t>(c.field) - 1);
      clear_journal();
      EXPECT_EQ(set_text(c.h.fn, text, path), 0);
      EXPECT_EQ(written(), set_writes(mark, n, {c.nul ? text_write(item, kept) : bare_text(item, kept)}, {c.flag}));
      clear_journal();
      auto a = get(c.h.fn, path);
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.text, kept);
      EXPECT_EQ(reads(), (std::vector<Read>{{item, c.field, 4}}));
      EXPECT_TRUE(written().empty());
    }
  }
}

// A stored text longer than the field answers the field's characters.
TEST_F(SerialTexts, GetReadsAtMostTheField) {
  seed_text(0x420B00, std::string(300, 'n'));
  EXPECT_EQ(get(devorvo_Dl_Name, {1}).text, std::string(199, 'n'));
  // The bytes are seeded without a NUL, as the GNSS texts are stored, so the get has to end the
  // text itself at 253 characters. The temporary string lives until the call has returned, which
  // makes data() valid here.
  seed_bytes(0xB60103, std::string(300, 'g').data(), 300, 4);
  EXPECT_EQ(get(devorvo_GNSS_Datafilename).text, std::string(253, 'g'));
}

TEST_F(SerialTexts, ListTextsRefuseRowsOutsideTheirLists) {
  for (const auto &c : kTexts)
    if (c.list.rows)
      for (int n : {0, c.list.rows + 1}) expect_refused(c.h, true, n);
}

// --- single addresses ---

struct Address {
  Handler h;
  List list;
  std::uint32_t item;
  std::uint32_t flag;
};
const Address kAddresses[] = {
    {H(devorvo_Dl_ModbusMMonip), kProfiles, 0x420CC0, kLogging},
    {H(devorvo_GNrm_HostIP), kRemotes, 0xB60030, kGnss},
    {H(devorvo_Mds_RemoteSlaveIP), kSlaves, 0x420300, kSerial},
    {H(devorvo_Mds_Source1IP), kNoList, 0x420240, kSerial},
    {H(devorvo_Mds_Source4IP), kNoList, 0x420243, kSerial},
    {H(devorvo_Mds_ModbusPriority1ip), kNoList, 0x420156, kSerial},
    {H(devorvo_Mds_ModbusPriority4ip), kNoList, 0x420159, kSerial},
};

struct Dotted {
  const char *text;
  std::uint8_t b[4];
};
// Each part keeps its low eight bits: 300 is 256 + 44 and gives 44, -1 gives 255, 256 gives 0 and
// 65535 gives 255. A part that is not a number counts as 0 but keeps its place, so in "host.x.1.2"
// the 1 is still the third byte.
const Dotted kDotted[] = {
    {"10.1.2.3", {10, 1, 2, 3}},         {"192.168.1.300", {192, 168, 1, 44}}, {"192.168.2.10.4", {192, 168, 2, 10}},
    {"10.1.2", {10, 1, 2, 0}},           {"", {0, 0, 0, 0}},                   {"host.x.1.2", {0, 0, 1, 2}},
    {"-1.256.257.65535", {255, 0, 1, 255}},
};

using SerialAddresses = IoDevice;

// The parts' low eight bits in order, missing parts 0, parts past the
// fourth ignored; stored with code 0, read back with code 1.
TEST_F(SerialAddresses, DottedTextsStoreFourBytes) {
  for (const auto &c : kAddresses) {
    const int n = c.list.rows ? c.list.rows : 0;
    const std::vector<int> path = c.list.rows ? std::vector<int>{n} : std::vector<int>{};
    const std::uint32_t item = c.item + static_cast<unsigned>(c.list.rows ? n - 1 : 0);
    const std::uint32_t mark = c.list.rows ? c.list.mark + static_cast<unsigned>(n - 1) : 0;
    for (const auto &d : kDotted) {
      SCOPED_TRACE(std::string(c.h.name) + " " + d.text);
      clear_journal();
      EXPECT_EQ(set_text(c.h.fn, d.text, path), 0);
      EXPECT_EQ(written(), set_writes(mark, n, {bytes4(item, d.b[0], d.b[1], d.b[2], d.b[3])}, {c.flag}));
      clear_journal();
      auto a = get(c.h.fn, path);
      EXPECT_EQ(a.text, std::to_string(d.b[0]) + "." + std::to_string(d.b[1]) + "." + std::to_string(d.b[2]) + "." +
                            std::to_string(d.b[3]));
      EXPECT_EQ(reads(), (std::vector<Read>{{item, 4, 1}}));
    }
  }
}

// The GNSS host address reads at most 19 characters; the others the whole text.
TEST_F(SerialAddresses, GnssHostReadsNineteenCharacters) {
  // 6 characters and 13 zeros make 19. Cut there, the third part is 2 followed by 13 zeros, a
  // multiple of 256, so its byte is 0. With the 7 it is 2 followed by 14 digits and its low eight
  // bits are 7. The expected 7 therefore needs the low bits of such a large number to survive;
  // stopping at INT_MAX would give 255.
  const std::string padded = "10.1.2" + std::string(13, '0') + "7";  // the 20th character is the 7
  EXPECT_EQ(set_text(devorvo_GNrm_HostIP, padded, {1}), 0);
  EXPECT_EQ(get(devorvo_GNrm_HostIP, {1}).text, "10.1.0.0");
  EXPECT_EQ(set_text(devorvo_Mds_Source1IP, padded), 0);
  EXPECT_EQ(get(devorvo_Mds_Source1IP).text, "10.1.7.0");
}

TEST_F(SerialAddresses, UnsetAddressAnswersZeros) {
  for (const auto &c : kAddresses) EXPECT_EQ(get(c.h.fn, c.list.rows ? std::vector<int>{1} : std::vector<int>{}).text, "0.0.0.0") << c.h.name;
}

// Row 65's mark would be the virtual-server table's, row 257 another column.
TEST_F(SerialAddresses, RowsOutsideTheListsAreRefused) {
  for (const auto &c : kAddresses)
    if (c.list.rows)
      for (int n : {0, c.list.rows + 1, 257}) expect_refused(c.h, true, n);
}

// --- ranges ---

struct Range {
  Handler h;
  std::uint32_t start, end;
};
// The devorvo_Mds starts are the same items as the single source addresses 0x420240 to 0x420243,
// and their ends lie 0x10 further on. For the devorvo_VCOM hosts the end is the item right after
// the start.
const Range kRanges[] = {
    {H(devorvo_VCOM_UDPHost1), 0x420206, 0x420207}, {H(devorvo_VCOM_UDPHost2), 0x420208, 0x420209},
    {H(devorvo_VCOM_UDPHost3), 0x420210, 0x420211}, {H(devorvo_VCOM_UDPHost4), 0x420212, 0x420213},
    {H(devorvo_Mds_SourceIP1Range), 0x420240, 0x420250}, {H(devorvo_Mds_SourceIP2Range), 0x420241, 0x420251},
    {H(devorvo_Mds_SourceIP3Range), 0x420242, 0x420252}, {H(devorvo_Mds_SourceIP4Range), 0x420243, 0x420253},
};
struct RangeText {
  const char *text;
  const char *answer;
};
const RangeText kRangeTexts[] = {
    {"10.0.0.1,10.0.0.50", "10.0.0.1,10.0.0.50"},
    {"10.0.0.1,10.0.0.9,10.0.0.20", "10.0.0.1,10.0.0.20"},
    {"10.0.0.1", "10.0.0.1,0.0.0.0"},
    {"10.0.0.1,", "10.0.0.1,0.0.0.0"},
    {",10.0.0.9", "10.0.0.9,0.0.0.0"},
    {"10.0.0.1,,10.0.0.9,", "10.0.0.1,10.0.0.9"},
    {"1.2,3", "1.2.0.0,3.0.0.0"},
    {"", "0.0.0.0,0.0.0.0"},
    {"192.168.1.300,1.1.1.1.1", "192.168.1.44,1.1.1.1"},
};

// Start, then end, both with code 1, then the flag; both items in any case.
TEST_F(SerialAddresses, RangesWriteStartThenEndWithCodeOne) {
  for (const auto &r : kRanges) {
    for (const auto &t : kRangeTexts) {
      SCOPED_TRACE(std::string(r.h.name) + " \"" + t.text + "\"");
      clear_journal();
      EXPECT_EQ(set_text(r.h.fn, t.text), 0);
      auto w = written();
      // Stops the test here when the count is wrong, since the lines below index the three writes.
      ASSERT_EQ(w.size(), 3u);
      EXPECT_EQ(w[0].csid, r.start);
      EXPECT_EQ(w[0].code, 1);
      EXPECT_EQ(w[0].len, 4);
      EXPECT_EQ(w[1].csid, r.end);
      EXPECT_EQ(w[1].code, 1);
      EXPECT_EQ(w[1].len, 4);
      EXPECT_EQ(w[2], raised(kSerial));
      clear_journal();
      // The writes above are checked for item, code and length but not for their bytes; this
      // answer is what covers the bytes.
      EXPECT_EQ(get(r.h.fn).text, t.answer);
      EXPECT_EQ(reads(), (std::vector<Read>{{r.start, 4, 1}, {r.end, 4, 1}}));
    }
  }
}

// The range's start is the single source address.
TEST_F(SerialAddresses, RangeStartIsTheSourceAddress) {
  EXPECT_EQ(set_text(devorvo_Mds_SourceIP2Range, "10.0.0.1,10.0.0.50"), 0);
  EXPECT_EQ(get(devorvo_Mds_Source2IP).text, "10.0.0.1");
  EXPECT_EQ(set_text(devorvo_Mds_Source2IP, "10.0.0.7"), 0);
  // Setting the single address replaces the start alone; the end, .50, is still the one stored by
  // the range.
  EXPECT_EQ(get(devorvo_Mds_SourceIP2Range).text, "10.0.0.7,10.0.0.50");
}

// --- virtual COM remote hosts ---

struct Host {
  Handler h;
  std::uint32_t type, name, address;
};
// The type items 0x420900 and 0x420903 are also plain integer settings, devorvo_VCOM_ToHost1Type
// and devorvo_VCOM_ToHost4Type, so changing a type there changes which item these handlers use.
const Host kHosts[] = {
    {H(devorvo_VCOM_ToHost1), 0x420900, 0x42018A, 0x420190},
    {H(devorvo_VCOM_ToHost2), 0x420901, 0x42018B, 0x420191},
    {H(devorvo_VCOM_ToHost3), 0x420902, 0x42018C, 0x420192},
    {H(devorvo_VCOM_ToHost4), 0x420903, 0x42018D, 0x420193},
};

// The type read first chooses the address item (type 0 or unset) or the
// host name item (any other type); the other item is not touched.
TEST_F(SerialAddresses, RemoteHostFollowsItsType) {
  for (const auto &h : kHosts) {
    for (int type : {0, 1, -1, INT_MIN}) {
      SCOPED_TRACE(std::string(h.h.name) + " type " + std::to_string(type));
      seed_int(h.type, type);
      clear_journal();
      // One text tells the two paths apart: as an address 300 is reduced to 44, as a host name the
      // text is stored as it stands.
      EXPECT_EQ(set_text(h.h.fn, "10.0.0.300"), 0);
      EXPECT_EQ(reads(), (std::vector<Read>{{h.type, 4, 1}}));
      if (type == 0) {
        EXPECT_EQ(written(), set_writes(0, 0, {bytes4(h.address, 10, 0, 0, 44)}, {kSerial}));
        EXPECT_EQ(get(h.h.fn).text, "10.0.0.44");
      } else {
        EXPECT_EQ(written(), set_writes(0, 0, {text_write(h.name, "10.0.0.300")}, {kSerial}));
        clear_journal();
        EXPECT_EQ(get(h.h.fn).text, "10.0.0.300");
        EXPECT_EQ(reads(), (std::vector<Read>{{h.type, 4, 1}, {h.name, 200, 4}}));
      }
    }
    // The loop left a type in the store, so it has to go before the unset case can be tried.
    fresh_store();
    EXPECT_EQ(set_text(h.h.fn, "192.168.1.5.7"), 0);
    EXPECT_EQ(written(), set_writes(0, 0, {bytes4(h.address, 192, 168, 1, 5)}, {kSerial})) << "unset type";
  }
}

TEST_F(SerialAddresses, RemoteHostNameIsCutToItsField) {
  seed_int(0x420902, 1);
  clear_journal();
  EXPECT_EQ(set_text(devorvo_VCOM_ToHost3, std::string(250, 'h')), 0);
  // The name is the first write because these handlers have no list and so no mark before it.
  EXPECT_EQ(written().front(), text_write(0x42018C, std::string(199, 'h')));
}

// --- the serial-protocol flag and the fixed names ---

TEST_F(SerialAddresses, SerialProtocolFlagFollowsTheOperationMode) {
  // Mode 3 alone turns the flag on, and it is the code devorvo_CBUS_OperationMode stores for
  // "Modbus". The neighbour 4 and the negative -3 rule out a "3 or more" test and one that drops
  // the sign.
  for (auto [mode, on] : {std::pair{3, 1}, {4, 0}, {1, 0}, {0, 0}, {-3, 0}}) {
    SCOPED_TRACE(mode);
    seed_int(0x420172, mode);
    clear_journal();
    auto a = get(devorvo_Mds_SerialProtocolEn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, on);
    EXPECT_EQ(reads(), (std::vector<Read>{{0x420172, 4, 1}}));
  }
  EXPECT_EQ(set_text(devorvo_CBUS_OperationMode, "Modbus"), 0);
  EXPECT_EQ(get(devorvo_Mds_SerialProtocolEn).value, 1);
  fresh_store();
  EXPECT_EQ(get(devorvo_Mds_SerialProtocolEn).value, 0) << "unset";
  clear_journal();
  // The set reports success yet does not touch the store, not even to read it; the value can be
  // changed only through the operation mode.
  EXPECT_EQ(set_int(devorvo_Mds_SerialProtocolEn, 1), 0);
  EXPECT_TRUE(journal().empty());
}

TEST_F(SerialAddresses, FixedNamesStoreNothing) {
  for (auto [h, text] : {std::pair{H(devorvo_CBUS_SerialPort), "Serial Port1"}, {H(devorvo_GNSS_GNSSType), "GPS"}}) {
    SCOPED_TRACE(h.name);
    clear_journal();
    EXPECT_EQ(set_text(h.fn, "Other"), 0);
    auto a = get(h.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, text);
    // The journal was cleared before the set and not again before the get, so its being empty
    // covers both calls: the name is not read from the store either.
    EXPECT_TRUE(journal().empty());
  }
}

}  // namespace
