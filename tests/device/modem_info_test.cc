/*
 * Exercises the parameter handlers for modem status and mobile-connection settings against a
 * simulated device with its own item store, files and command outputs. Tests seed store items,
 * files or a canned ifconfig listing, call a handler through get or set_text, then check the
 * answer and the journal of store accesses. The journal and the seeded items are state shared by
 * the steps of a test, so it is cleared just before a call whose accesses are counted. Expected
 * writes are listed as item, code and hex bytes, and their order matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "device.h"
#include "tr069/exports.h"

#define MODEM_HANDLERS(X)                                                                                          \
  X(dev_ModemPLMN) X(dev_ModemNetworkName) X(dev_ModemServiceType) X(dev_ModemModuleVersion) X(dev_ModemModuleName) \
  X(dev_ModemIMEI) X(dev_ModemIMSI) X(dev_ModemCellID) X(dev_ModemSignalStrength) X(dev_ModemRSSI)                  \
  X(dev_ModemSStrength) X(dev_ModemWanip) X(dev_ModemSubnetMask) X(dev_ModemGateway) X(dev_ModemDNSServer1)         \
  X(dev_ModemDNSServer2) X(dev_ModemMACAddress) X(dev_ModemSMSC) X(dev_ModemAPN) X(dev_Modem3GUserName)             \
  X(dev_Modem3GPassword) X(dev_Modem3GAuthType) X(dev_ModemIPType)

namespace {

using support::Device;

// Item holding the name of the modem's network interface. Its handler reads it with length 20, so
// at most 19 characters and the NUL fit.
constexpr unsigned kInterfaceName = 0x801e2201;

class Modem : public Device {
 protected:
  void SetUp() override {
    Device::SetUp();
    // A fatal failure here keeps the test body from running. The journal is cleared afterwards so
    // that nothing recorded during initialisation shows up in the exact write lists compared
    // later.
    ASSERT_EQ(init_tibrax(), 0);
    clear_journal();
  }
  // The writes as (csid, code, bytes).
  std::vector<std::tuple<unsigned, int, std::string>> written() const {
    // The length is dropped, since the hex bytes already show it. Entries stay in journal order,
    // so comparing two of these vectors also checks the sequence of writes.
    std::vector<std::tuple<unsigned, int, std::string>> w;
    for (const auto &op : writes()) w.emplace_back(op.csid, op.code, op.rest);
    return w;
  }
};

// Gives two lower-case digits per byte, the form the journal uses for written bytes: "m2" becomes
// "6d32". The unsigned char matters, because a negative char would index outside the digit table.
std::string hex(std::string_view s) {
  static const char *d = "0123456789abcdef";
  std::string h;
  for (unsigned char c : s) {
    h += d[c >> 4];
    h += d[c & 15];
  }
  return h;
}

TEST_F(Modem, StatusTextsComeFromTheirItems) {
  // The length is the one the handler passes to the store and includes the NUL, so 65 yields at
  // most 64 characters and 256 at most 255.
  const struct {
    tr_param_fn fn;
    unsigned csid;
    int len;
  } cases[] = {
      {dev_ModemPLMN, 0x801e7e00, 65},        {dev_ModemNetworkName, 0x801e1001, 65},
      {dev_ModemServiceType, 0x801e3e01, 65}, {dev_ModemModuleName, 0x801e0d01, 65},
      {dev_ModemIMEI, 0x801e2b81, 65},        {dev_ModemIMSI, 0x801e5301, 65},
      {dev_ModemSMSC, 0x801e2b71, 256},       {dev_ModemAPN, 0x1e2030, 256},
      {dev_Modem3GUserName, 0x1e2010, 256},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.csid);
    auto empty = get(c.fn);  // an empty or missing item: the empty text, no fallback
    EXPECT_EQ(empty.rc, 0);
    EXPECT_EQ(empty.text, "");
    seed_text(c.csid, "");  // an item holding the empty text: no fallback either
    EXPECT_EQ(get(c.fn).text, "");
    // 300 characters exceed both lengths in the table, so each handler has to cut the text.
    // Clearing the journal after seeding leaves just the handler's single read in it.
    seed_text(c.csid, std::string(300, 'z'));
    clear_journal();
    auto a = get(c.fn);
    EXPECT_EQ(a.text, std::string(c.len - 1, 'z'));
    auto j = journal();
    // Fatal on purpose: j[0] below must not be touched when the journal is empty.
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].len, c.len);
    EXPECT_EQ(j[0].code, 4);
  }
}

TEST_F(Modem, NumbersAndAddresses) {
  auto unset = [&](tr_param_fn fn) { return get(fn).text; };
  // The minus sign is put in front of the number as text, which is why an unset item gives "-0"
  // rather than "0".
  EXPECT_EQ(unset(dev_ModemCellID), "0");
  EXPECT_EQ(unset(dev_ModemSignalStrength), "-0");
  EXPECT_EQ(unset(dev_ModemRSSI), "-0");
  EXPECT_EQ(unset(dev_ModemWanip), "0.0.0.0");

  // Signal strength and RSSI share item 0x801e5f00, so one seed of 75 makes both answer "-75". The
  // item 0x801e0e01 already holds a signed number and is returned as it is, -67, through value
  // rather than text.
  seed_int(0x801e2ba1, 40213);
  seed_int(0x801e5f00, 75);
  seed_int(0x801e0e01, -67);
  EXPECT_EQ(get(dev_ModemCellID).text, "40213");
  EXPECT_EQ(get(dev_ModemSignalStrength).text, "-75");
  EXPECT_EQ(get(dev_ModemRSSI).text, "-75");
  EXPECT_EQ(get(dev_ModemSStrength).value, -67);
  seed_int(0x801e5f00, 0);  // a stored 0 is "-0" too
  EXPECT_EQ(get(dev_ModemSignalStrength).text, "-0");
  EXPECT_EQ(get(dev_ModemRSSI).text, "-0");

  const std::pair<tr_param_fn, unsigned> addresses[] = {{dev_ModemWanip, 0x801e0201},
                                                        {dev_ModemSubnetMask, 0x801e0301},
                                                        {dev_ModemGateway, 0x801e0401},
                                                        {dev_ModemDNSServer1, 0x801e0501},
                                                        {dev_ModemDNSServer2, 0x801e0601}};
  int k = 1;
  for (const auto &[fn, csid] : addresses) {
    std::string ip = "10.64." + std::to_string(k++) + ".254";
    seed_ipv4(csid, ip);
    EXPECT_EQ(get(fn).text, ip);
  }
}

TEST_F(Modem, OtherGetsReadTheirItemWithItsLengthAndCode) {
  // The MAC address handler runs ifconfig, so the command needs an output, even an empty one. The
  // items themselves stay unset: the handlers must still return 0 and make exactly one read.
  fake_output("ifconfig", "");
  const struct {
    tr_param_fn fn;
    unsigned csid;
    int len, code;
  } cases[] = {
      {dev_ModemCellID, 0x801e2ba1, 4, 1},        {dev_ModemSignalStrength, 0x801e5f00, 4, 1},
      {dev_ModemRSSI, 0x801e5f00, 4, 1},          {dev_ModemSStrength, 0x801e0e01, 4, 1},
      {dev_ModemWanip, 0x801e0201, 4, 1},         {dev_ModemSubnetMask, 0x801e0301, 4, 1},
      {dev_ModemGateway, 0x801e0401, 4, 1},       {dev_ModemDNSServer1, 0x801e0501, 4, 1},
      {dev_ModemDNSServer2, 0x801e0601, 4, 1},    {dev_ModemModuleVersion, 0x801e2b91, 80, 4},
      {dev_ModemMACAddress, kInterfaceName, 20, 4}, {dev_Modem3GAuthType, 0x1e20f0, 4, 1},
      {dev_ModemIPType, 0x1e22b0, 4, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.csid);
    clear_journal();
    EXPECT_EQ(get(c.fn).rc, 0);
    auto j = journal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].op, "read");
    EXPECT_EQ(j[0].csid, c.csid);
    EXPECT_EQ(j[0].len, c.len);
    EXPECT_EQ(j[0].code, c.code);
  }
  clear_journal();
  get(dev_Modem3GPassword);  // the password is never read
  EXPECT_TRUE(journal().empty());
}

TEST_F(Modem, ModuleVersionPrefersTheVersionFile) {
  seed_text(0x801e2b91, "EC25EFAR06A05M4G");
  EXPECT_EQ(get(dev_ModemModuleVersion).text, "EC25EFAR06A05M4G");
  // The item seeded above stays in place for the whole loop, so an empty answer shows that the
  // file's presence decides, not its content. From the first file only the first word is taken:
  // leading blanks are skipped and the text ends at the next space.
  const std::pair<const char *, const char *> files[] = {
      {"  EC25EFAR06A11M4G build 7\n", "EC25EFAR06A11M4G"},
      {"", ""},  // an empty file still wins over the item
      {"\n\n", ""},
  };
  for (const auto &[content, answer] : files) {
    write_file("/etc/Tessarine/modemversion", content);
    EXPECT_EQ(get(dev_ModemModuleVersion).text, answer) << content;
  }
  // The answer is limited to 80 bytes with the NUL, so 79 of the 200 characters remain.
  write_file("/etc/Tessarine/modemversion", std::string(200, 'w'));
  EXPECT_EQ(get(dev_ModemModuleVersion).text, std::string(79, 'w'));
}

// Two interfaces, so a handler that takes the first HWaddr regardless of name would answer br0's
// address for usb0. The blanks after each address must not appear in the answer.
constexpr const char *kIfconfig =
    "br0       Link encap:Ethernet  HWaddr 00:50:18:21:22:23  \n"
    "          inet addr:192.168.1.1  Bcast:192.168.1.255  Mask:255.255.255.0\n"
    "\n"
    "usb0      Link encap:Ethernet  HWaddr 02:50:F4:00:00:01  \n"
    "          inet addr:10.64.1.2  Mask:255.255.255.252\n";

TEST_F(Modem, MacAddressOfTheModemInterface) {
  fake_output("ifconfig", kIfconfig);
  const std::pair<const char *, const char *> cases[] = {
      {"usb0", "02:50:F4:00:00:01\n"},  // the first line of the scratch file, line end kept
      {"br0", "00:50:18:21:22:23\n"},
      {"wwan0", ""},                   // no such interface
      {"", ""},                        // no name: nothing matches
      {"b.0", ""},                     // matched as plain text, not as a pattern
  };
  // Taken as a pattern, "b.0" would match br0 and answer its address.
  for (const auto &[name, mac] : cases) {
    seed_text(kInterfaceName, name);
    auto a = get(dev_ModemMACAddress);
    EXPECT_EQ(a.rc, 0) << name;
    EXPECT_EQ(a.text, mac) << name;
    EXPECT_EQ(read_file("/etc/Tessarine/tr_if"), kIfconfig);  // scratch files stay
    // Only as many leading characters as the expected answer has are compared, so anything after
    // the first address line is left open.
    EXPECT_EQ(read_file("/etc/Tessarine/tr_3gmac").substr(0, std::string(mac).size()), mac);
  }
  // The interface name is not passed on the command line; ifconfig lists everything and the
  // handler picks the entry out of the listing.
  for (const auto &c : calls_of("ifconfig")) EXPECT_TRUE(c.args.empty());
}

TEST_F(Modem, MacAddressInterfaceNameNeverReachesAShell) {
  fake_output("ifconfig", kIfconfig);
  // The name holds at most 19 characters: the marker is a file of the
  // working directory, the device root.
  ASSERT_EQ(chdir(root.c_str()), 0);
  // Each name would create the file i if a shell expanded it, by a separator, a pipe or a command
  // substitution. The second covers a name put inside single quotes: its own quotes close and
  // reopen them around the pipe.
  for (const char *name : {"usb0;touch i", "usb0'|touch 'i", "$(touch i)", "`touch i`", "usb0|touch i"}) {
    seed_text(kInterfaceName, name);
    auto a = get(dev_ModemMACAddress);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "") << name;
    EXPECT_FALSE(exists("/i")) << name;
  }
}

TEST_F(Modem, ApnSetSelectsTheProfileThenApplies) {
  EXPECT_EQ(set_text(dev_ModemAPN, "internet.m2m"), 0);
  using W = std::tuple<unsigned, int, std::string>;
  // Order is part of the contract: 0x1e2160 is set to 1 before the APN text is stored, and the two
  // apply flags come last, once the new value is in place. "01000000" is the integer 1 in
  // little-endian bytes.
  std::vector<W> want = {{0x1e2160, 1, "01000000"},
                         {0x1e2030, 4, hex(std::string("internet.m2m") + '\0')},
                         {0x8001018d, 1, "01000000"},
                         {0x80900010, 1, "01000000"}};
  EXPECT_EQ(written(), want);
  EXPECT_EQ(get(dev_ModemAPN).text, "internet.m2m");

  // An overlong value is cut to 255 characters plus the NUL, and the set still reports success.
  EXPECT_EQ(set_text(dev_ModemAPN, std::string(600, 'a')), 0);
  EXPECT_EQ(item_text(0x1e2030), std::string(255, 'a'));
}

TEST_F(Modem, UserNameAndPasswordStoreWithoutApply) {
  EXPECT_EQ(set_text(dev_Modem3GUserName, "m2m-user"), 0);
  EXPECT_EQ(set_text(dev_Modem3GPassword, "s3cret"), 0);
  using W = std::tuple<unsigned, int, std::string>;
  // Exactly these two writes: unlike the APN set, neither handler raises the flags 0x8001018d and
  // 0x80900010.
  std::vector<W> want = {{0x1e2010, 4, hex(std::string("m2m-user") + '\0')},
                         {0x1e2020, 4, hex(std::string("s3cret") + '\0')}};
  EXPECT_EQ(written(), want);
  EXPECT_EQ(get(dev_Modem3GUserName).text, "m2m-user");
  auto pw = get(dev_Modem3GPassword);
  EXPECT_EQ(pw.rc, 0);
  EXPECT_EQ(pw.text, "");  // never answered
  EXPECT_EQ(set_text(dev_Modem3GUserName, std::string(300, 'u')), 0);
  EXPECT_EQ(item_text(0x1e2010), std::string(255, 'u'));
}

TEST_F(Modem, AuthenticationType) {
  // Here code is the number stored in the item, not the store's access code checked further down.
  // Matching is exact and case-sensitive, so "pap" or an unknown word stores 0 and reads back as
  // "AUTO", replacing whatever was set before.
  const struct {
    const char *text;
    int code;
    const char *reads_back;
  } sets[] = {{"PAP", 1, "PAP"},   {"CHAP", 2, "CHAP"},   {"AUTO", 0, "AUTO"},
              {"pap", 0, "AUTO"},  {"MSCHAP", 0, "AUTO"}, {"", 0, "AUTO"}};
  for (const auto &[text, code, reads_back] : sets) {
    clear_journal();
    EXPECT_EQ(set_text(dev_Modem3GAuthType, text), 0) << text;
    auto w = writes();
    ASSERT_EQ(w.size(), 1u) << text;  // no apply flag
    EXPECT_EQ(w[0].csid, 0x1e20f0u);
    EXPECT_EQ(w[0].code, 0);
    EXPECT_EQ(item_int(0x1e20f0), code) << text;
    EXPECT_EQ(get(dev_Modem3GAuthType).text, reads_back) << text;
  }
  // Seeded directly to reach numbers that a set does not store: 3 and -1 fall back to "AUTO".
  const std::pair<int, const char *> gets[] = {{0, "AUTO"}, {1, "PAP"}, {2, "CHAP"}, {3, "AUTO"}, {-1, "AUTO"}};
  for (const auto &[code, text] : gets) {
    seed_int(0x1e20f0, code);
    EXPECT_EQ(get(dev_Modem3GAuthType).text, text) << code;
  }
}

TEST_F(Modem, IpTypeWritesTypeEnableAndThreeApplyFlags) {
  // Each pair is the type number and the enable value. "IPv4/IPv6" stores type 2 but enable 1, so
  // the enable item is 0 only for plain IPv4.
  const std::pair<const char *, std::pair<int, int>> sets[] = {
      {"IPv4", {0, 0}}, {"IPv6", {1, 1}}, {"IPv4/IPv6", {2, 1}}};
  for (const auto &[text, codes] : sets) {
    clear_journal();
    EXPECT_EQ(set_text(dev_ModemIPType, text), 0);
    // Covers just 0 and 1; type 2 is spelled out as "02000000" below.
    auto le = [](int v) { return v ? std::string("01000000") : std::string("00000000"); };
    using W = std::tuple<unsigned, int, std::string>;
    std::vector<W> want = {{0x1e22b0, 0, codes.first == 2 ? "02000000" : le(codes.first)},
                           {0x900000, 0, le(codes.second)},
                           {0x8001018d, 1, "01000000"},
                           {0x80900010, 1, "01000000"},
                           {0x801e0c01, 1, "01000000"}};
    EXPECT_EQ(written(), want) << text;
    EXPECT_EQ(get(dev_ModemIPType).text, text);
  }
  // Unknown text is accepted with 0 yet leaves the store untouched, flags included, in contrast to
  // the authentication type, where it stores the default.
  for (const char *other : {"ipv6", "IPv6/IPv4", ""}) {
    clear_journal();
    EXPECT_EQ(set_text(dev_ModemIPType, other), 0) << other;
    EXPECT_TRUE(writes().empty()) << other;
  }
  // A stored number outside 0 to 2 reads as "IPv4".
  seed_int(0x1e22b0, 9);
  EXPECT_EQ(get(dev_ModemIPType).text, "IPv4");
}

TEST_F(Modem, StatusHandlersRefuseASet) {
  // The handlers left out are those that accept a set: APN, user name, password, authentication
  // type and IP type.
  const tr_param_fn fns[] = {dev_ModemPLMN, dev_ModemNetworkName, dev_ModemServiceType, dev_ModemModuleVersion,
                             dev_ModemModuleName, dev_ModemIMEI, dev_ModemIMSI, dev_ModemCellID,
                             dev_ModemSignalStrength, dev_ModemRSSI, dev_ModemSStrength, dev_ModemWanip,
                             dev_ModemSubnetMask, dev_ModemGateway, dev_ModemDNSServer1, dev_ModemDNSServer2,
                             dev_ModemMACAddress, dev_ModemSMSC};
  for (auto fn : fns) EXPECT_EQ(set_text(fn, "x"), -1);
  EXPECT_TRUE(writes().empty());
  // The refusal comes before any command is run, which matters for the MAC address handler, whose
  // get calls ifconfig.
  EXPECT_TRUE(calls().empty());
}

}  // namespace
