// LANDevice: entry counts, the host table, the configuration password, the
// DHCP server with its pools and MAC list, and the Ethernet and USB
// interfaces.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "lan_test.h"
#include "tr069/exports.h"

namespace {

using namespace lan_test;

using LanDevice = Lan;

// Each int is narrowed to one char, so 0xaa becomes that byte even where char is signed, and zero
// bytes are kept because they are appended one at a time and not read as a C string.
std::string mac_bytes(std::initializer_list<int> b) {
  std::string s;
  for (int x : b) s += static_cast<char>(x);
  return s;
}
std::string ip_bytes(int a, int b, int c, int d) { return mac_bytes({a, b, c, d}); }
// The setters' integer writes are expected with code 0, while the seeds in these tests mostly go
// in with code 1. That keeps a seed from passing for a handler's write.
Write raw(std::uint32_t csid, int v) { return int_write(csid, v, 0); }

// A set and the writes it makes, in order, on a fresh store with the seeds.
struct SetCase {
  const char *name;
  tr_param_fn fn;
  // Instance numbers handed to the handler as they stand; an empty list passes none.
  std::vector<int> path;
  // The alternative held picks the call: an int goes through set_int, a text through set_text.
  std::variant<int, std::string> value;
  std::vector<std::pair<std::uint32_t, int>> seeds;
  int rc;
  // Compared in full and in order, so an extra, missing or swapped write fails the case, and an
  // empty list means the set must store nothing.
  std::vector<Write> writes;
};
// Runs each case alone: new store, seeds, cleared journal, one set, then the return code and the
// writes. The trace names the failing case, since the expectations sit in one shared loop.
void expect_sets(Lan &d, const std::vector<SetCase> &cases) {
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A new store keeps values left by the case before from changing what a handler decides to
    // write.
    d.fresh_store();
    for (auto [csid, v] : c.seeds) d.seed_int(csid, v, 1);
    // Clearing after the seeds leaves just the handler's own operations to compare.
    d.clear_journal();
    int rc = std::holds_alternative<int>(c.value) ? d.set_int(c.fn, std::get<int>(c.value), c.path)
                                                  : d.set_text(c.fn, std::get<std::string>(c.value), c.path);
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(d.store_writes(), c.writes);
  }
}

// ---- Counts and hosts

TEST_F(LanDevice, EntryCountsAnswerTheirItems) {
  seed_int(0x80300122, 4, 1);
  seed_int(0x80300126, 1, 1);
  seed_int(0x8030013a, 2, 1);
  EXPECT_EQ(get(dev_LANDevice_Ethnum).value, 4);
  EXPECT_EQ(get(dev_LANDevice_USBnum).value, 1);
  EXPECT_EQ(get(dev_LANDevice_WLANnum).value, 2);
  // One read per get, in call order, each as csid, length 4 and code 1. A handler that read
  // another's item or read twice would fail here.
  EXPECT_EQ(store_reads(), (std::vector<std::vector<unsigned>>{{0x80300122, 4, 1}, {0x80300126, 4, 1}, {0x8030013a, 4, 1}}));
  for (auto fn : {dev_LANDevice_Ethnum, dev_LANDevice_USBnum, dev_LANDevice_WLANnum}) EXPECT_EQ(set_int(fn, 1), -1);
}

TEST_F(LanDevice, HostCountEndsAtTheFirstZeroAddressAndSkipsFailedReads) {
  struct Case {
    const char *name;
    std::vector<std::pair<int, const char *>> rows;  // row, address
    int all_rows;                                    // > 0: rows 0 .. all_rows-1 hold 10.0.0.1
    int count;
  } cases[] = {
      {"two hosts", {{0, "10.0.0.1"}, {1, "10.0.0.2"}, {2, "0.0.0.0"}, {3, "10.0.0.4"}}, 0, 2},
      {"failed row 0 is skipped", {{1, "0.0.0.0"}}, 0, 1},
      {"empty first row", {{0, "0.0.0.0"}}, 0, 0},
      {"all 256 rows", {}, 256, 256},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    for (auto [r, ip] : c.rows) seed_ipv4(0x80030100 + static_cast<unsigned>(r), ip);
    // With all_rows at 0 this stores nothing; the full table is written in one go because it takes
    // 256 rows.
    seed_run(*this, 0x80030100, c.all_rows, ip_bytes(10, 0, 0, 1));
    clear_journal();
    auto a = get(dev_LAN_Hosts_Hostnum);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.value, c.count);
    auto reads = store_reads();
    // back() on an empty vector is undefined, so the test stops here if nothing was read.
    ASSERT_FALSE(reads.empty());
    // The walk must stop on the row that ended it: row 2 for a count of 2. A full table has no
    // ending row, so the last read is row 255, csid 0x800301ff, and not the one past it.
    EXPECT_EQ(reads.back(), (std::vector<unsigned>{0x80030100u + static_cast<unsigned>(std::min(c.count, 255)), 4, 1}));
  }
}

// Hosts are numbered from 1 and rows from 0, and each field has its own column 0x100 apart. Host 3
// is therefore row 2: address at 0x80030102, name at 0x80030202, MAC at 0x80030302, lease at
// 0x80030402, type at 0x80030502. Host 256 lands on 0x800301ff, the last address row.
TEST_F(LanDevice, HostFieldsReadRowKMinusOne) {
  seed_ipv4(0x80030102, "192.168.1.23");
  seed_text(0x80030202, "laptop");
  // The length is given because the address starts with a zero byte, which would end a C string at
  // once.
  seed_bytes(0x80030302, "\x00\x1a\x2b\x3c\x4d\x5e", 6);
  seed_int(0x80030402, 3600, 1);
  seed_int(0x80030502, 2, 1);
  // Row 3 is host 4, there to show the second interface type: 0 answers Ethernet, 2 answers
  // 802.11.
  seed_int(0x80030503, 0, 1);
  struct Case {
    const char *name;
    tr_param_fn fn;
    int host;
    std::string text;
    int value;
    std::vector<unsigned> read;  // csid, len, code; empty: none
  } cases[] = {
      {"IPAddress", dev_LAN_Hosts_Host_IPAddress, 3, "192.168.1.23", 0, {0x80030102, 4, 1}},
      {"Active", dev_LAN_Hosts_Host_Active, 3, "", 1, {0x80030102, 4, 1}},
      {"HostName", dev_LAN_Hosts_Host_HostName, 3, "laptop", 0, {0x80030202, 256, 4}},
      {"MACAddress", dev_LAN_Hosts_Host_MACAddress, 3, "00:1A:2B:3C:4D:5E", 0, {0x80030302, 6, 1}},
      {"LeaseTimeRemaining", dev_LAN_Hosts_Host_LeaseTimeRemaining, 3, "", 3600, {0x80030402, 4, 1}},
      {"InterfaceType WiFi", dev_LAN_Hosts_Host_InterfaceType, 3, "802.11", 0, {0x80030502, 4, 1}},
      {"InterfaceType Ethernet", dev_LAN_Hosts_Host_InterfaceType, 4, "Ethernet", 0, {0x80030503, 4, 1}},
      {"AddressSource", dev_LAN_Hosts_Host_AddressSource, 3, "DHCP", 0, {}},
      {"unset address", dev_LAN_Hosts_Host_IPAddress, 256, "0.0.0.0", 0, {0x800301ff, 4, 1}},
      {"unset host inactive", dev_LAN_Hosts_Host_Active, 256, "", 0, {0x800301ff, 4, 1}},
      {"unset MAC", dev_LAN_Hosts_Host_MACAddress, 9, "00:00:00:00:00:00", 0, {0x80030308, 6, 1}},
      {"unset name", dev_LAN_Hosts_Host_HostName, 9, "", 0, {0x80030208, 256, 4}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    auto a = get(c.fn, {1, c.host});
    EXPECT_EQ(a.rc, 0);
    // These two handlers answer through the integer and the others through the text, so the check
    // has to look at the right half of the answer.
    bool int_answer = c.fn == dev_LAN_Hosts_Host_Active || c.fn == dev_LAN_Hosts_Host_LeaseTimeRemaining;
    if (int_answer) EXPECT_EQ(a.value, c.value);
    else EXPECT_EQ(a.text, c.text);
    auto reads = store_reads();
    // AddressSource is a fixed text, so its get must leave the store alone.
    if (c.read.empty()) EXPECT_TRUE(reads.empty());
    else EXPECT_EQ(reads, (std::vector<std::vector<unsigned>>{c.read}));
    // The host fields are read-only: a set on a valid row fails and writes nothing.
    EXPECT_EQ(set_text(c.fn, "1", {1, c.host}), -1);
    EXPECT_TRUE(writes().empty());
  }
  // An unset lease or type leaves the value as it was.
  EXPECT_TRUE(get(dev_LAN_Hosts_Host_LeaseTimeRemaining, {1, 9}).untouched);
  // Unlike the address, the MAC and the name, these two have no fallback for a failed read, so the
  // caller's value stays as it was.
  EXPECT_TRUE(get(dev_LAN_Hosts_Host_InterfaceType, {1, 9}).untouched);
}

// Rows 1 to 256 exist, so 0 and 257 are the nearest misses. INT_MIN is included because host - 1
// would overflow if it were computed before the range check.
TEST_F(LanDevice, HostFieldsRefuseRowsOutsideTheTable) {
  for (auto fn : {dev_LAN_Hosts_Host_IPAddress, dev_LAN_Hosts_Host_Active, dev_LAN_Hosts_Host_HostName,
                  dev_LAN_Hosts_Host_MACAddress, dev_LAN_Hosts_Host_LeaseTimeRemaining,
                  dev_LAN_Hosts_Host_InterfaceType}) {
    for (int host : {0, -1, 257, INT_MIN, INT_MAX}) {
      SCOPED_TRACE(host);
      auto a = get(fn, {1, host});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
  }
  // Checked once after the loops: none of the refused calls may have touched the store, not even
  // with a read that was then discarded.
  EXPECT_TRUE(journal().empty());
}

TEST_F(LanDevice, ConfigPasswordIsWrittenOnItsOwnConnectionAndNeverAnswered) {
  // Longer than the item can hold: of the 300 characters the first 255 are expected in the store.
  std::string password(300, 'p');
  EXPECT_EQ(set_text(dev_LAN_ConfigPassword, password), 0);
  auto j = journal();
  // The entries are indexed below, so a wrong count has to stop the test here. Three entries also
  // mean that nothing is read and no flag is written.
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[0].op, "open");
  EXPECT_EQ(j[1].op, "write");
  // The write must use the handle opened just before it and not the shared tibrax_fd; a handler
  // that fell back to the shared connection would store the same bytes and still fail here.
  EXPECT_NE(j[1].handle, tibrax_fd);
  EXPECT_EQ(j[1].handle, j[0].handle);
  EXPECT_EQ(as_writes({j[1]}), (std::vector<Write>{text_write(0x10002, password.substr(0, 255), 4)}));
  EXPECT_EQ(j[2].op, "close");
  clear_journal();
  // The get succeeds with an empty text and does not look at the store, so a caller cannot tell
  // from it whether a password is set.
  auto a = get(dev_LAN_ConfigPassword);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
  EXPECT_TRUE(journal().empty());
  // A store that cannot be opened fails the set.
  setenv("TIBRAX_DB", root.c_str(), 1);
  // TIBRAX_DB now names a directory, so the handler's own open fails. The shared connection is
  // still open, which shows that the set does not fall back to it.
  EXPECT_EQ(set_text(dev_LAN_ConfigPassword, "new"), -1);
  EXPECT_TRUE(writes().empty());
}

// ---- DHCP server

TEST_F(LanDevice, MainLanSettersWriteTheirItemThenTheirFlag) {
  // Written as 1 after the items they cover: the DHCP items are followed by 0x80030002, the LAN
  // address and mask by 0x8001000a. The order is compared, so a flag ahead of its item fails.
  const Write dhcp = raw(0x80030002, 1), lan = raw(0x8001000a, 1);
  expect_sets(*this, {
      {"MinAddress wraps a part", dev_LANHost_MinAddress, {}, "192.168.1.300", {}, 0,
       {bytes_write(0x30003, ip_bytes(192, 168, 1, 44), 0), dhcp}},
      {"MaxAddress missing parts", dev_LANHost_MaxAddress, {}, "10.0.0", {}, 0,
       {bytes_write(0x30004, ip_bytes(10, 0, 0, 0), 0), dhcp}},
      {"MaxAddress extra part", dev_LANHost_MaxAddress, {}, "10.0.0.1.7", {}, 0,
       {bytes_write(0x30004, ip_bytes(10, 0, 0, 1), 0), dhcp}},
      {"SubnetMask", dev_LANHost_SubnetMask, {}, "255.255.0.0", {}, 0,
       {bytes_write(0x10005, ip_bytes(255, 255, 0, 0), 0), lan}},
      {"IPInterface address", dev_LH_IPInterface_IPAddress, {1, 1}, "192.168.2.1", {}, 0,
       {bytes_write(0x10004, ip_bytes(192, 168, 2, 1), 0), lan}},
      {"IPInterface mask: code 1, no flag", dev_LH_IPInterface_SubnetMask, {1, 1}, "255.0.0.0", {}, 0,
       {bytes_write(0x10005, ip_bytes(255, 0, 0, 0), 1)}},
      {"pool mask is the LAN mask", dev_LH_dhcpConSer_SubnetMask, {1, 3}, "255.255.255.128", {}, 0,
       {bytes_write(0x10005, ip_bytes(255, 255, 255, 128), 0), lan}},
      {"server enable", dev_LANHost_DHCPServerEnable, {}, 1, {}, 0, {raw(0x30001, 1), dhcp}},
      {"server configurable", dev_LANHost_DHCPServerConfigurable, {}, 0, {}, 0, {raw(0x30001, 0), dhcp}},
      {"lease time", dev_LANHost_DHCPLeaseTime, {}, 7200, {}, 0, {raw(0x30002, 7200), dhcp}},
      {"domain name cut to 63", dev_LANHost_DomainName, {}, std::string(100, 'd'), {}, 0,
       {text_write(0x30005, std::string(63, 'd'), 0), dhcp}},
      {"gateway", dev_LANHost_IPRouters, {}, "192.168.1.254", {}, 0,
       {bytes_write(0x3000a, ip_bytes(192, 168, 1, 254), 0), dhcp}},
      {"gateway not an address", dev_LANHost_IPRouters, {}, "router", {}, 0,
       {bytes_write(0x3000a, ip_bytes(0, 0, 0, 0), 0), dhcp}},
      {"gateway empty", dev_LANHost_IPRouters, {}, "", {}, 0, {bytes_write(0x3000a, ip_bytes(0, 0, 0, 0), 0), dhcp}},
      {"gateway longer than its field", dev_LANHost_IPRouters, {}, "192.168.100.1009", {}, 0,
       {bytes_write(0x3000a, ip_bytes(0, 0, 0, 0), 0), dhcp}},
      {"one DNS server", dev_LANHost_DNSServers, {}, "192.168.1.53", {}, 0,
       {bytes_write(0x30006, ip_bytes(192, 168, 1, 53), 0), bytes_write(0x30007, ip_bytes(0, 0, 0, 0), 0),
        raw(0x30032, 1), raw(0x30033, 1), dhcp}},
      {"three DNS servers keep the first and last", dev_LANHost_DNSServers, {}, "10.0.0.1,,10.0.0.2,10.0.0.3", {}, 0,
       {bytes_write(0x30006, ip_bytes(10, 0, 0, 1), 0), bytes_write(0x30007, ip_bytes(10, 0, 0, 3), 0),
        raw(0x30032, 1), raw(0x30033, 1), dhcp}},
      {"no DNS server", dev_LANHost_DNSServers, {}, ",", {}, 0,
       {bytes_write(0x30006, ip_bytes(0, 0, 0, 0), 0), bytes_write(0x30007, ip_bytes(0, 0, 0, 0), 0),
        raw(0x30032, 1), raw(0x30033, 1), dhcp}},
      {"reserved addresses store nothing", dev_LANHost_ReservedAddresses, {}, "10.0.0.9", {}, 0, {}},
      {"relay is read-only", dev_LANHost_DHCPRelay, {}, 1, {}, -1, {}},
      {"MAC is read-only", dev_LANHost_MAC, {}, "x", {}, -1, {}},
  });
}

TEST_F(LanDevice, MainLanGettersAnswerTheirItems) {
  seed_ipv4(0x10004, "192.168.1.1");
  seed_ipv4(0x30006, "192.168.1.53");
  seed_ipv4(0x3000a, "192.168.1.254");
  seed_text(0x30005, "lan.example");
  seed_int(0x351e0, 1, 1);
  // The get answers the LAN address item 0x10004, although a set of the same parameter succeeds
  // without storing anything.
  EXPECT_EQ(get(dev_LANHost_ReservedAddresses).text, "192.168.1.1");
  EXPECT_EQ(get(dev_LANHost_DNSServers).text, "192.168.1.53,0.0.0.0");
  EXPECT_EQ(get(dev_LANHost_IPRouters).text, "192.168.1.254");
  EXPECT_EQ(get(dev_LANHost_MinAddress).text, "0.0.0.0");
  EXPECT_EQ(get(dev_LANHost_DomainName).text, "lan.example");
  EXPECT_EQ(get(dev_LANHost_DHCPRelay).value, 1);
  clear_journal();
  get(dev_LANHost_DomainName);
  // The read asks for 64 bytes, which leaves room for the 63 characters a set keeps and a
  // terminator.
  EXPECT_EQ(store_reads(), (std::vector<std::vector<unsigned>>{{0x30005, 64, 4}}));
  EXPECT_TRUE(writes().empty());
}

// Pool 1 is the main LAN, pools 2 to 17 the VLAN rows at base + n; any other
// pool is refused before anything is read or written.
TEST_F(LanDevice, PoolDispatch) {
  // One row per parameter, giving where it lives in both layouts. A pair's items are adjacent in
  // the main LAN but 0x10 apart in the VLAN table, since each VLAN column takes 16 slots: Enable
  // for pools 2 to 17 fills 0x930010 to 0x93001f, and the lease time starts at 0x930020.
  struct Handler {
    const char *name;
    tr_param_fn fn;
    unsigned main, vlan;  // first item: main, or vlan + n; a pair's second item follows at + 1 or + 0x10
    std::variant<int, std::string> value;
    // The lengths are explicit so that zero bytes survive. 600 is 0x258, stored low byte first as
    // 58 02 00 00, and pool.example takes 13 bytes, its 12 characters and the terminator.
    std::vector<std::string> stored;  // the bytes written to each item
  } handlers[] = {
      {"Enable", dev_LH_dhcpConSer_Enable, 0x30001, 0x93000e, 1, {std::string("\1\0\0\0", 4)}},
      {"DHCPLeaseTime", dev_LH_dhcpConSer_DHCPLeaseTime, 0x30002, 0x93001e, 600, {std::string("\x58\x02\0\0", 4)}},
      {"MinAddress", dev_LH_dhcpConSer_MinAddress, 0x30003, 0x93002e, "10.1.1.300", {ip_bytes(10, 1, 1, 44)}},
      {"MaxAddress", dev_LH_dhcpConSer_MaxAddress, 0x30004, 0x93003e, "10.1.1.9", {ip_bytes(10, 1, 1, 9)}},
      {"DomainName", dev_LH_dhcpConSer_DomainName, 0x30005, 0x93004e, "pool.example", {std::string("pool.example", 13)}},
      {"DNSServers", dev_LH_dhcpConSer_DNSServers, 0x30006, 0x93005e, "10.1.1.1,10.1.1.2",
       {ip_bytes(10, 1, 1, 1), ip_bytes(10, 1, 1, 2)}},
      {"WINS servers", dev_LH_dhcpConSer_AssociatedConnection, 0x30008, 0x93007e, "10.1.1.3,10.1.1.4",
       {ip_bytes(10, 1, 1, 3), ip_bytes(10, 1, 1, 4)}},
      {"IPRouters", dev_LH_dhcpConSer_IPRouters, 0x3000a, 0x93009e, "10.1.1.254", {ip_bytes(10, 1, 1, 254)}},
  };
  auto set_value = [&](const Handler &h, int pool) {
    return std::holds_alternative<int>(h.value) ? set_int(h.fn, std::get<int>(h.value), {1, pool})
                                                : set_text(h.fn, std::get<std::string>(h.value), {1, pool});
  };
  for (const auto &h : handlers) {
    SCOPED_TRACE(h.name);
    // The main LAN, a pool inside the VLAN range and the last one. The store is not renewed
    // between them, and the gets at the end rely on that.
    for (int pool : {1, 3, 17}) {
      SCOPED_TRACE(pool);
      const unsigned n = static_cast<unsigned>(pool);
      std::vector<Write> want;
      for (std::size_t i = 0; i < h.stored.size(); ++i) {
        // For the DNS servers of pool 3 this gives 0x93005e + 3 = 0x930061 and then 0x930071; for
        // pool 1 it gives 0x30006 and 0x30007.
        unsigned csid = pool == 1 ? h.main + static_cast<unsigned>(i) : h.vlan + n + 0x10 * static_cast<unsigned>(i);
        want.push_back(bytes_write(csid, h.stored[i], 0));
      }
      // One flag after the last item, also for a pair. The VLAN pools have a flag each, so pool 3
      // raises 0x80930021 and leaves the other pools' flags alone.
      want.push_back(raw(pool == 1 ? 0x80030002 : 0x8093001e + n, 1));
      clear_journal();
      EXPECT_EQ(set_value(h, pool), 0);
      EXPECT_EQ(store_writes(), want);
    }
    // 18 is the first pool past the VLAN rows. INT_MAX would overflow if the handler added to it
    // before the range check.
    for (int pool : {18, 0, -1, INT_MAX}) {
      SCOPED_TRACE(pool);
      clear_journal();
      EXPECT_EQ(set_value(h, pool), -1);
      auto a = get(h.fn, {1, pool});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_TRUE(journal().empty());
    }
  }
  // The gets read back what the sets stored.
  EXPECT_EQ(get(dev_LH_dhcpConSer_DNSServers, {1, 3}).text, "10.1.1.1,10.1.1.2");
  EXPECT_EQ(get(dev_LH_dhcpConSer_AssociatedConnection, {1, 1}).text, "10.1.1.3,10.1.1.4");
  EXPECT_EQ(get(dev_LH_dhcpConSer_MinAddress, {1, 17}).text, "10.1.1.44");
  EXPECT_EQ(get(dev_LH_dhcpConSer_DomainName, {1, 3}).text, "pool.example");
  EXPECT_EQ(get(dev_LH_dhcpConSer_DHCPLeaseTime, {1, 17}).value, 600);
  EXPECT_EQ(get(dev_LH_dhcpConSer_IPRouters, {1, 1}).text, "10.1.1.254");
}

// Fixture for the allowed MAC list, which lives in three parallel columns: the address at 0xd0100
// + row and two marks at 0xd0300 + row and 0xd0400 + row.
class MacList : public Lan {
 public:
  // Fills the address column from row 0 and leaves the marks unset. Every string must hold at
  // least six bytes, as six are read from it. Code 0x80 is the one the list's own reads use.
  void seed_rows(const std::vector<std::string> &macs) {
    for (std::size_t r = 0; r < macs.size(); ++r) seed_bytes(0xd0100 + static_cast<unsigned>(r), macs[r].data(), 6, 0x80);
  }
  std::string list() { return get(dev_LANHost_AllowedMACAddresses).text; }
  // The three writes expected for one changed row, address first. The mark is 1 for a row in use
  // and 0 for a cleared one, the same in both columns.
  static std::vector<Write> row(unsigned r, const std::string &mac, int mark) {
    return {bytes_write(0xd0100 + r, mac, 0), raw(0xd0300 + r, mark), raw(0xd0400 + r, mark)};
  }
};

const std::string kMacA = mac_bytes({0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e});
const std::string kMacB = mac_bytes({0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0x01});
const std::string kMacC = mac_bytes({0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0x02});
// Six zero bytes mark the end of the list and are also what a cleared row holds. The count is
// given because a literal of zeros would make an empty string.
const std::string kZero(6, '\0');

// Row 2 is zero, so the walk reads rows 0, 1 and 2 and stops; the address in row 3 is neither
// answered nor read. In the untouched store the first read fails, which gives an empty list.
TEST_F(MacList, GetJoinsTheRowsUpToTheFirstZeroAddress) {
  EXPECT_EQ(list(), "");
  seed_rows({kMacA, kMacB, kZero, kMacC});
  clear_journal();
  EXPECT_EQ(list(), "00:1A:2B:3C:4D:5E,AA:BB:CC:DD:EE:01");
  EXPECT_EQ(store_reads(), (std::vector<std::vector<unsigned>>{{0xd0100, 6, 0x80}, {0xd0101, 6, 0x80}, {0xd0102, 6, 0x80}}));
}

// Row 0 already holds the one address given, so it is not written again. Rows 1 and 2 are zeroed
// with their marks, or the next get would still list them. The flag 0x800d0002 follows once, after
// the last row.
TEST_F(MacList, ShrinkKeepsEqualRowsAndClearsTheRest) {
  seed_rows({kMacA, kMacB, kMacC});
  clear_journal();
  EXPECT_EQ(set_text(dev_LANHost_AllowedMACAddresses, "00:1A:2B:3C:4D:5E"), 0);
  std::vector<Write> want = row(1, kZero, 0);
  for (auto &w : row(2, kZero, 0)) want.push_back(w);
  want.push_back(raw(0x800d0002, 1));
  EXPECT_EQ(store_writes(), want);
  EXPECT_EQ(list(), "00:1A:2B:3C:4D:5E");
}

TEST_F(MacList, GrowWritesTheNewRows) {
  seed_rows({kMacA});
  clear_journal();
  // The empty piece takes no row, so the second address goes to row 1 and not row 2. The short
  // piece aa:bb is accepted, with its four missing bytes stored as zero.
  EXPECT_EQ(set_text(dev_LANHost_AllowedMACAddresses, "00:1A:2B:3C:4D:5E,,AA:BB:CC:DD:EE:01,aa:bb"), 0);
  std::vector<Write> want = row(1, kMacB, 1);
  for (auto &w : row(2, mac_bytes({0xaa, 0xbb, 0, 0, 0, 0}), 1)) want.push_back(w);
  want.push_back(raw(0x800d0002, 1));
  EXPECT_EQ(store_writes(), want);
  EXPECT_EQ(list(), "00:1A:2B:3C:4D:5E,AA:BB:CC:DD:EE:01,AA:BB:00:00:00:00");
}

// The new list is compared with the stored one as text, and the stored side is in upper case.
// Lower-case input therefore counts as different and writes the same bytes again, marks and flag
// included.
TEST_F(MacList, SameListUpperCaseWritesNothingLowerCaseRewrites) {
  seed_rows({kMacA, kMacB});
  clear_journal();
  EXPECT_EQ(set_text(dev_LANHost_AllowedMACAddresses, "00:1A:2B:3C:4D:5E,AA:BB:CC:DD:EE:01"), 0);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(set_text(dev_LANHost_AllowedMACAddresses, "00:1a:2b:3c:4d:5e,aa:bb:cc:dd:ee:01"), 0);
  std::vector<Write> want = row(0, kMacA, 1);
  for (auto &w : row(1, kMacB, 1)) want.push_back(w);
  want.push_back(raw(0x800d0002, 1));
  // The journal was not cleared between the two sets, so this also confirms that the first one
  // added nothing.
  EXPECT_EQ(store_writes(), want);
}

// A text of commas has no pieces and equals an empty list. Nothing changes, so the flag is not
// raised either.
TEST_F(MacList, EmptyTextOverEmptyListWritesNothing) {
  EXPECT_EQ(set_text(dev_LANHost_AllowedMACAddresses, ""), 0);
  EXPECT_EQ(set_text(dev_LANHost_AllowedMACAddresses, ",,"), 0);
  EXPECT_TRUE(writes().empty());
}

// The table has 100 rows and the text 101 addresses. The set still succeeds and drops the last
// one.
TEST_F(MacList, PiecesPastTheHundredthRowAreIgnored) {
  std::string text;
  for (int i = 0; i < 101; ++i) {
    char piece[24];
    std::snprintf(piece, sizeof piece, "%s02:00:00:00:00:%02X", i ? "," : "", i + 1);
    text += piece;
  }
  EXPECT_EQ(set_text(dev_LANHost_AllowedMACAddresses, text), 0);
  auto w = store_writes();
  // 100 rows of three writes and one flag make 301.
  ASSERT_EQ(w.size(), 301u);
  // The row number is the low byte of the csid in all three columns, so this catches a write to
  // row 100 or beyond.
  for (const auto &x : w) EXPECT_TRUE(x.csid == 0x800d0002 || (x.csid & 0xff) < 100) << x;
  // Row 99 starts at write 99 * 3 = 297. Its csid is 0xd0100 + 99 = 0xd0163, and its last byte is
  // 100 because the addresses were numbered from 1.
  EXPECT_EQ(w[297], bytes_write(0xd0163, mac_bytes({2, 0, 0, 0, 0, 100}), 0));
  EXPECT_EQ(w.back(), raw(0x800d0002, 1));
  std::string all = list();
  // 99 commas join 100 addresses.
  EXPECT_EQ(std::count(all.begin(), all.end(), ','), 99);
}

// Split on blanks, the br0 line reads br0, Link, encap:Ethernet, HWaddr and then the address, so
// the fifth column is the answer. The eth0 line comes first with another address, which catches a
// handler that takes the first match.
TEST_F(LanDevice, LanMacIsBr0sFifthIfconfigColumn) {
  fake_output("ifconfig",
              "eth0      Link encap:Ethernet  HWaddr 00:A0:C8:12:34:56\n"
              "br0       Link encap:Ethernet  HWaddr 00:A0:C8:65:43:21\n"
              "          inet addr:192.168.1.1\n");
  auto a = get(dev_LANHost_MAC);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "00:A0:C8:65:43:21");
  EXPECT_EQ(calls_of("ifconfig").size(), 1u);
  EXPECT_TRUE(exists("/etc/Tessarine/tr_if"));
  // The file keeps the line break that the answer has to drop.
  EXPECT_EQ(read_file("/etc/Tessarine/tr_lanmac"), "00:A0:C8:65:43:21\n");
  // Without a br0 line the get succeeds with an empty text, although the earlier run left an
  // address in tr_lanmac: the old file must not be answered again.
  fake_output("ifconfig", "eth0      Link encap:Ethernet  HWaddr 00:A0:C8:12:34:56\n");
  a = get(dev_LANHost_MAC);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "");
}

TEST_F(LanDevice, DhcpConstants) {
  // Each row gives the handler's name, its integer, its text and what a set returns. Where a text
  // is given the integer is not checked. A set result of 0 means the value is accepted and
  // ignored, as the journal has to stay empty.
  expect_constants(*this, {
      {"dev_LANHost_UseAllocatedWAN", 0, "Normal", 0},
      {"dev_LANHost_AssociatedConnection", 0, "InternetGatewayDevice.WANDevie", 0},
      {"dev_LANHost_PassthroughLease", 600, nullptr, 0},
      {"dev_LANHost_PassthroughMACAddress", 0, "192.168.0.6", 0},
      {"dev_LANHost_IPnum", 0, nullptr, -1},
      {"dev_LH_IPInterface_Enable", 0, nullptr, 0},
      {"dev_LH_IPInterface_AddressingType", 0, "DHCP", 0},
      {"dev_LH_DHCPOption_Enable", 0, nullptr, 0},
      {"dev_LH_DHCPOption_Tag", 1, nullptr, 0},
      {"dev_LH_DHCPOption_Value", 0, "", 0},
      {"dev_LH_dhcpConSer_PoolOrder", 1, nullptr, 0},
      {"dev_LH_dhcpConSer_LocallyServed", 1, nullptr, 0},
      {"dev_LH_dhcpConSer_VendorClassIDExclude", 0, nullptr, 0},
      {"dev_LH_dhcpConSer_ClientIDExclude", 0, nullptr, 0},
      {"dev_LH_dhcpConSer_UserClassIDExclude", 0, nullptr, 0},
      {"dev_LH_dhcpConSer_ChaddrExclude", 0, nullptr, 0},
      {"dev_LH_dhcpConSer_VendorClassIDMode", 0, "Exact", 0},
      {"dev_LH_dhcpConSer_UseAllocatedWAN", 0, "Normal", 0},
      {"dev_LH_dhcpConSer_SourceInterface", 0, "", 0},
      {"dev_LH_dhcpConSer_VendorClassID", 0, "", 0},
      {"dev_LH_dhcpConSer_ClientID", 0, "", 0},
      {"dev_LH_dhcpConSer_UserClassID", 0, "", 0},
      {"dev_LH_dhcpConSer_Chaddr", 0, "", 0},
      {"dev_LH_dhcpConSer_ChaddrMask", 0, "", 0},
      {"dev_LH_dhcpConSer_ReservedAddresses", 0, "", 0},
      {"dev_LH_dhcpConSer_DHCPServerIPAddress", 0, "", 0},
      {"dev_LH_dhcpConSer_DHCPStaticAddressNumberOfEntries", 0, nullptr, -1},
      {"dev_LH_dhcpConSer_DHCPOptionNumberOfEntries", 0, nullptr, -1},
      {"dev_LH_DCS_DHCPStaticAddress_Enable", 0, nullptr, 0},
      {"dev_LH_DCS_DHCPOption_Enable", 0, nullptr, 0},
      {"dev_LH_DCS_DHCPOption_Tag", 1, nullptr, 0},
      {"dev_LH_DCS_DHCPStaticAddress_Chaddr", 0, "", 0},
      {"dev_LH_DCS_DHCPStaticAddress_Yiaddr", 0, "", 0},
      {"dev_LH_DCS_DHCPOption_Value", 0, "", 0},
  });
}

// ---- Ethernet and USB

TEST_F(LanDevice, PortStatusAndSpeedByPort) {
  // Both items follow the port number: the status is 0x8001002f + port and the speed 0x10166 +
  // port, so port 2 reads 0x80010031 and 0x10168.
  seed_int(0x80010031, 1, 1);
  seed_int(0x80010032, 0, 1);
  // Neither 0 nor 1, so port 4 shows what an unknown status does: the get returns 0 and leaves the
  // value as it was.
  seed_int(0x80010033, 5, 1);
  seed_int(0x10168, 1000, 1);
  seed_int(0x10169, 0, 1);
  clear_journal();
  EXPECT_EQ(get(dev_Eth_config_Status, {1, 2}).text, "Up");
  EXPECT_EQ(get(dev_Eth_config_MaxBitRate, {1, 2}).text, "1000");
  EXPECT_EQ(store_reads(), (std::vector<std::vector<unsigned>>{{0x80010031, 4, 1}, {0x10168, 4, 1}}));
  EXPECT_EQ(get(dev_Eth_config_Status, {1, 3}).text, "NoLink");
  EXPECT_EQ(get(dev_Eth_config_MaxBitRate, {1, 3}).text, "0");
  auto a = get(dev_Eth_config_Status, {1, 4});
  EXPECT_EQ(a.rc, 0);
  EXPECT_TRUE(a.untouched);
  EXPECT_EQ(set_text(dev_Eth_config_Status, "Up", {1, 2}), -1);
  // Ports 1 to 5 exist. A refused port costs no store access, for the set as well as for both
  // gets.
  for (int port : {0, 6, -1}) {
    SCOPED_TRACE(port);
    clear_journal();
    EXPECT_EQ(get(dev_Eth_config_Status, {1, port}).rc, -1);
    EXPECT_TRUE(get(dev_Eth_config_MaxBitRate, {1, port}).untouched);
    EXPECT_EQ(set_text(dev_Eth_config_MaxBitRate, "100", {1, port}), -1);
    EXPECT_TRUE(journal().empty());
  }
}

// The text must be exactly 10, 100 or 1000; 10000 shows that a matching start is not enough.
// Anything else returns -2, which differs from the -1 for a port out of range. A stored speed is
// followed by no flag.
TEST_F(LanDevice, MaxBitRateStoresOnlyItsThreeSpeeds) {
  expect_sets(*this, {
      {"100", dev_Eth_config_MaxBitRate, {1, 2}, "100", {}, 0, {raw(0x10168, 100)}},
      {"10 on port 5", dev_Eth_config_MaxBitRate, {1, 5}, "10", {}, 0, {raw(0x1016b, 10)}},
      {"1000 on port 1", dev_Eth_config_MaxBitRate, {1, 1}, "1000", {}, 0, {raw(0x10167, 1000)}},
      {"other number", dev_Eth_config_MaxBitRate, {1, 1}, "54", {}, -2, {}},
      {"a speed's digits and more", dev_Eth_config_MaxBitRate, {1, 1}, "10000", {}, -2, {}},
      {"Auto", dev_Eth_config_MaxBitRate, {1, 1}, "Auto", {}, -2, {}},
      {"empty", dev_Eth_config_MaxBitRate, {1, 1}, "", {}, -2, {}},
  });
}

// The LAN (Ethernet) and WLAN sides of MAC control share the feature enable
// 0xd0001 and its apply flag.
TEST_F(LanDevice, MacControlSides) {
  // Each side has its own enable and mode item; the cases below run against both with the same
  // expected pattern.
  struct Side {
    const char *name;
    tr_param_fn fn;
    unsigned enable, mode;
  } sides[] = {{"Ethernet", dev_Eth_config_MACControlEnabled, 0xd0002, 0xd0003},
               {"WLAN", dev_WLAN_MACAddressControlEnabled, 0xd0004, 0xd0005}};
  // Switching on writes the side and the feature, and sets the mode to 1 if it was 0, so a mode
  // already chosen, such as 2, is kept. A side that is already on writes nothing, even with mode
  // 0. Switching off also clears the feature if it was on. A value of 2 is stored in the side's
  // item and changes nothing else.
  struct Case {
    const char *name;
    int side, feature, mode, value;
    std::vector<std::pair<int, int>> writes;  // 0 side, 1 feature, 2 mode: value
  } cases[] = {
      {"on from all off", 0, 0, 0, 1, {{0, 1}, {1, 1}, {2, 1}}},
      {"on with a list mode", 0, 0, 2, 1, {{0, 1}, {1, 1}}},
      {"already on", 1, 1, 0, 1, {}},
      {"off switches the feature off", 0, 1, 0, 0, {{0, 0}, {1, 0}}},
      {"off of the side only", 1, 0, 1, 0, {{0, 0}}},
      {"another value", 0, 0, 0, 2, {{0, 2}}},
  };
  for (const auto &s : sides) {
    SCOPED_TRACE(s.name);
    for (const auto &c : cases) {
      SCOPED_TRACE(c.name);
      fresh_store();
      seed_int(s.enable, c.side, 1);
      seed_int(0xd0001, c.feature, 1);
      seed_int(s.mode, c.mode, 1);
      clear_journal();
      EXPECT_EQ(set_int(s.fn, c.value, {1, 1}), 0);
      std::vector<Write> want;
      for (auto [which, v] : c.writes) want.push_back(raw(which == 0 ? s.enable : which == 1 ? 0xd0001 : s.mode, v));
      // The apply flag is expected last, and just when something was written.
      if (!c.writes.empty()) want.push_back(raw(0x800d0002, 1));
      EXPECT_EQ(store_writes(), want);
      // Where nothing was written the item must still hold its seed.
      EXPECT_EQ(get(s.fn, {1, 1}).value, c.writes.empty() ? c.side : c.value);
    }
  }
}

TEST_F(LanDevice, Br0CountersFromProcNetDev) {
  // The br0 fields used are the 1st, 2nd, 9th and 10th after the colon. The neighbouring fields
  // hold other numbers, so an index that is off by one fails. The byte count 4294967297 is 2^32 +
  // 1, of which the 32-bit answer keeps 1.
  write_file("/proc/net/dev",
             "Inter-|   Receive                                                |  Transmit\n"
             " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier compressed\n"
             "    lo:  100 2 0 0 0 0 0 0  100 2 0 0 0 0 0 0\n"
             "  eth0: 5000 50 0 0 0 0 0 0 6000 60 0 0 0 0 0 0\n"
             "   br0: 4294967297 70 1 2 3 4 5 6 8000 80 7 8 9 10 11 12\n");
  struct Case {
    tr_param_fn fn;
    unsigned value;
  } cases[] = {{dev_LAN_Ethstats_BytesReceived, 1}, {dev_LAN_Ethstats_PacketsReceived, 70},
               {dev_LAN_Ethstats_BytesSent, 8000}, {dev_LAN_Ethstats_PacketsSent, 80}};
  for (const auto &c : cases) {
    auto a = get(c.fn);
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(static_cast<unsigned>(a.value), c.value);
    EXPECT_EQ(set_int(c.fn, 1), -1);
  }
  // The eth0 line still carries counters, so a handler that fell back to another interface would
  // change the value here.
  write_file("/proc/net/dev", "h1\nh2\n  eth0: 5000 50 0 0 0 0 0 0 6000 60 0 0 0 0 0 0\n");
  for (const auto &c : cases) EXPECT_TRUE(get(c.fn).untouched);
  EXPECT_TRUE(journal().empty());
}

TEST_F(LanDevice, EthernetMacAndUsbItems) {
  // With no address stored the get fails with -1, unlike a host's MAC, which falls back to zeros.
  auto a = get(dev_Eth_config_MACAddress, {1, 1});
  EXPECT_EQ(a.rc, -1);
  EXPECT_TRUE(a.untouched);
  seed_bytes(0x8000f341, kMacA.data(), 6, 0);
  seed_int(0x801f0240, 1, 1);
  seed_int(0x10024, 2, 1);
  // Longer than the answer allows: 31 of the 40 characters come back. The item is answered as text
  // and is not formatted as an address.
  seed_bytes(0x1f0030, std::string(40, 'u').data(), 40, 1);
  clear_journal();
  EXPECT_EQ(get(dev_Eth_config_MACAddress, {1, 4}).text, "00:1A:2B:3C:4D:5E");
  EXPECT_EQ(store_reads(), (std::vector<std::vector<unsigned>>{{0x8000f341, 6, 0}}));
  EXPECT_EQ(get(dev_usb_config_Status).text, "Up");
  EXPECT_EQ(get(dev_usb_config_Power).text, "Bus");
  EXPECT_EQ(get(dev_usb_config_MACAddress).text, std::string(31, 'u'));
  seed_int(0x801f0240, 0, 1);
  seed_int(0x10024, 1, 1);
  EXPECT_EQ(get(dev_usb_config_Status).text, "NoLink");
  EXPECT_EQ(get(dev_usb_config_Power).text, "Self");
  // Values outside the known pairs, 0 and 1 for the status, 1 and 2 for the power, leave the
  // answer untouched.
  seed_int(0x801f0240, 3, 1);
  seed_int(0x10024, 3, 1);
  EXPECT_TRUE(get(dev_usb_config_Status).untouched);
  EXPECT_TRUE(get(dev_usb_config_Power).untouched);
  clear_journal();
  for (auto fn : {dev_Eth_config_MACAddress, dev_usb_config_Status, dev_usb_config_Power, dev_usb_config_MACAddress})
    EXPECT_EQ(set_text(fn, "x", {1, 1}), -1);
  // The USB switch acts directly on the feature enable 0xd0001, without the apply flag that the
  // Ethernet and WLAN sides raise. The comparison that follows also covers the four refused sets
  // above it, which must have written nothing.
  EXPECT_EQ(set_int(dev_usb_config_MACControlEnabled, 1), 0);
  EXPECT_EQ(store_writes(), (std::vector<Write>{raw(0xd0001, 1)}));
  EXPECT_EQ(get(dev_usb_config_MACControlEnabled).value, 1);
}

TEST_F(LanDevice, InterfaceConstants) {
  // The two Enable rows and DuplexMode accept a set and ignore it; the remaining USB rows refuse
  // it with -1. The USB counters answer a fixed 0.
  expect_constants(*this, {
      {"dev_Eth_config_Enable", 1, nullptr, 0},
      {"dev_Eth_config_DuplexMode", 0, "Auto", 0},
      {"dev_usb_config_Enable", 1, nullptr, 0},
      {"dev_usb_config_Standard", 0, "2.0", -1},
      {"dev_usb_config_Type", 0, "Device", -1},
      {"dev_usb_config_Rate", 0, "High", -1},
      {"dev_LAN_USB_BytesSent", 0, nullptr, -1},
      {"dev_LAN_USB_BytesReceived", 0, nullptr, -1},
      {"dev_LAN_USB_CellsSent", 0, nullptr, -1},
      {"dev_LAN_USB_CellsReceived", 0, nullptr, -1},
  });
}

}  // namespace
