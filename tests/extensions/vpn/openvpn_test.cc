/*
 * Runs the OpenVPN parameter handlers and compares the store writes and reads they cause with
 * exact expected lists. Two tables give the handler, item and value kind of the server settings
 * and of the client columns, and one shared check takes each row through a set, a get and the list
 * of reads. Client items are found by adding the instance number to the item of instance 0.
 * Enumerations and the DNS mode have tests of their own, because what they store differs from the
 * text that is set. Each accepted set is expected to end with the same apply flag.
 */
#include <string>
#include <vector>

#include "tunnel_fixture.h"

namespace {

using namespace tunnel_test;

// Expected as the last write of each accepted set, for server settings and client columns alike.
constexpr std::uint32_t kApply = 0x80720000;

using OpenVpn = Tunnels;

// The kind picks the calls that check makes and the read it expects. An int or a code is read as 4
// bytes, a text by the size of its field, and a secret not at all. A code is an enumeration: set
// and answered as text, stored as a number.
enum Kind { kInt, kText, kSecret, kCode };
struct Case {
  const char *name;
  tr_param_fn fn;
  std::uint32_t csid;  // a client's: field's item of instance 0
  Kind kind;
  // Field size in bytes, the terminating NUL included, so 200 keeps 199 characters. Rows of kText
  // and kSecret must give it, since check subtracts 1 from it to build the text.
  int size = 0;
};

// A set writes the item and then the apply flag; a get reads the item
// alone, with the field's length.
void check(Tunnels &d, const Case &c, std::vector<int> path, std::uint32_t csid) {
  SCOPED_TRACE(c.name);
  // The expectation for ints and codes; the text branch replaces it with a read of the whole
  // field, or with none.
  std::vector<Read> read{{csid, 4, 1}};
  switch (c.kind) {
    case kInt:
      // A negative value shows that the number is stored and answered unchanged, sign included.
      EXPECT_EQ(d.set_i(c.fn, -1194, path), (std::vector<Write>{raw(csid, -1194), flag(kApply)}));
      EXPECT_EQ(d.int_of(c.fn, path), -1194);
      break;
    case kText:
    case kSecret: {
      // The text set is two characters longer than what fits. With a size of 200 it has 201
      // characters, and the first 199 are expected in the store.
      std::string kept(static_cast<std::size_t>(c.size) - 1, 'x');
      EXPECT_EQ(d.set_t(c.fn, kept + "yz", path), (std::vector<Write>{text_write(csid, kept), flag(kApply)}));
      // A secret is stored just like a text but is answered as an empty string.
      EXPECT_EQ(d.text_of(c.fn, path), c.kind == kText ? kept : "");
      read = {{csid, c.size, 4}};
      // The get of a secret answers without reading its item, so the list of reads has to be
      // empty.
      if (c.kind == kSecret) read.clear();
      break;
    }
    case kCode: {
      // Which code a text stores is the enumeration test's.
      auto w = d.set_t(c.fn, "no such text", path);
      // A wrong count has to end this call here, because the lines below index both writes. The
      // caller's loop still goes on to its next row.
      ASSERT_EQ(w.size(), 2u);
      EXPECT_EQ(w[0].csid, csid);
      EXPECT_EQ(w[1], flag(kApply));
      break;
    }
  }
  // The whole list is compared, so a second read or a read of another item fails just as a wrong
  // length does.
  EXPECT_EQ(d.reads_of(c.fn, path), read);
}

// These items are used as they stand, with no instance added. A new row gets the set, get and read
// checks without more code, but for a kCode row the stored codes are checked only by the
// enumeration table further down.
const Case kServer[] = {
    {"Enable", dev_OVPN_Enable, 0x720000, kInt},
    {"ServerEnable", dev_OVPN_ServerEnable, 0x723010, kInt},
    {"Protocol", dev_OVPN_Protocol, 0x723030, kCode},
    {"Port", dev_OVPN_Port, 0x723040, kInt},
    {"TunnelDevice", dev_OVPN_TunnelDevice, 0x723050, kCode},
    {"AuthMode", dev_OVPN_AuthMode, 0x723060, kCode},
    {"LocalEndpointIP", dev_OVPN_LocalEndpointIP, 0x723070, kText, 200},
    {"RemoteEndpointIP", dev_OVPN_RemoteEndpointIP, 0x723080, kText, 200},
    {"ServerVirtualIP", dev_OVPN_ServerVirtualIP, 0x723090, kText, 200},
    {"Netmask", dev_OVPN_Netmask, 0x7230a0, kText, 200},
    {"Gateway", dev_OVPN_Gateway, 0x7230b0, kText, 200},
    {"IPPoolStarting", dev_OVPN_IPPoolStarting, 0x7230c0, kText, 200},
    {"IPPoolEnding", dev_OVPN_IPPoolEnding, 0x7230d0, kText, 200},
    {"CACert", dev_OVPN_CACert, 0x7230e0, kText, 200},
    {"ServerCert", dev_OVPN_ServerCert, 0x7230f0, kText, 200},
    {"DHPEM", dev_OVPN_DHPEM, 0x723100, kText, 200},
    {"StaticKey", dev_OVPN_StaticKey, 0x723110, kSecret, 200},
    {"EncryptionCipher", dev_OVPN_EncryptionCipher, 0x723120, kCode},
    {"HashAlgorithm", dev_OVPN_HashAlgorithm, 0x723130, kCode},
    {"AdvancedConfig", dev_OVPN_AdvancedConfig, 0x723140, kInt},
    {"LZOCompression", dev_OVPN_LZOCompression, 0x723160, kCode},
    {"TLSAuthKey", dev_OVPN_TLSAuthKey, 0x723170, kSecret, 360},
    {"TunnelMTU", dev_OVPN_TunnelMTU, 0x723180, kInt},
    {"TunnelUDPFrag", dev_OVPN_TunnelUDPFrag, 0x723190, kInt},
    {"TunnelUDPMSSFix", dev_OVPN_TunnelUDPMSSFix, 0x7231a0, kInt},
    {"RedirDefaultGateEn", dev_OVPN_RedirDefaultGateEn, 0x7231d0, kInt},
    {"CCDDirDefaultFile", dev_OVPN_CCDDirDefaultFile, 0x7231f0, kText, 360},
    {"ClientConnScript", dev_OVPN_ClientConnScript, 0x723200, kText, 360},
    {"AdditionalConfig", dev_OVPN_AdditionalConfig, 0x723210, kText, 360},
    {"DHCPProxyMode", dev_OVPN_DHCPProxyMode, 0x723220, kInt},
};

// The items given are those of instance 0, which is itself refused, so the first usable item is
// csid + 1. The columns start at multiples of 0x10, which leaves room for instances 1 to 15 before
// the next one. The DNS mode has no row here because it writes two items.
const Case kClient[] = {
    {"clientTunnelEn", dev_OVPN_clientTunnelEn, 0x9c4010, kInt},
    {"OpenVPNClientName", dev_OVPN_OpenVPNClientName, 0x9c4020, kText, 200},
    {"Interface", dev_OVPN_Interface, 0x9c4030, kCode},
    {"clientRemoteIPFQDN", dev_OVPN_clientRemoteIPFQDN, 0x9c4040, kText, 200},
    {"clientRemoteSubnet", dev_OVPN_clientRemoteSubnet, 0x9c4050, kText, 200},
    {"clientRemoteNetMask", dev_OVPN_clientRemoteNetMask, 0x9c4060, kText, 200},
    {"clientProtocol", dev_OVPN_clientProtocol, 0x9c4070, kCode},
    {"clientPort", dev_OVPN_clientPort, 0x9c4080, kInt},
    {"clientTunnelDevice", dev_OVPN_clientTunnelDevice, 0x9c4090, kCode},
    {"clientAuthMode", dev_OVPN_clientAuthMode, 0x9c40a0, kCode},
    {"clientCACert", dev_OVPN_clientCACert, 0x9c40e0, kText, 256},
    {"clientClientCert", dev_OVPN_clientClientCert, 0x9c40f0, kText, 256},
    {"clientEncryCipher", dev_OVPN_clientEncryCipher, 0x9c4110, kCode},
    {"clientHashAlgorithm", dev_OVPN_clientHashAlgorithm, 0x9c4120, kCode},
    {"clientAdConfig", dev_OVPN_clientAdConfig, 0x9c4130, kInt},
    {"clientTLSCipher", dev_OVPN_clientTLSCipher, 0x9c4140, kCode},
    {"clientLZOComp", dev_OVPN_clientLZOComp, 0x9c4150, kCode},
    {"clientTLSAuthKey", dev_OVPN_clientTLSAuthKey, 0x9c4160, kSecret, 256},
    {"clientUserName", dev_OVPN_clientUserName, 0x9c4170, kText, 256},
    {"clientPassword", dev_OVPN_clientPassword, 0x9c4180, kSecret, 256},
    {"clientNATEnable", dev_OVPN_clientNATEnable, 0x9c4190, kInt},
    {"clientBridgeTAPto", dev_OVPN_clientBridgeTAPto, 0x9c41b0, kInt},
    {"clientFwProtectEn", dev_OVPN_clientFwProtectEn, 0x9c41c0, kInt},
    {"clientClientIP", dev_OVPN_clientClientIP, 0x9c41d0, kCode},
    {"clientIP", dev_OVPN_clientIP, 0x9c41e0, kText, 256},
    {"clientSubnetMask", dev_OVPN_clientSubnetMask, 0x9c41f0, kText, 256},
    {"clientTunnelMTU", dev_OVPN_clientTunnelMTU, 0x9c4200, kInt},
    {"clientTunUDPFrag", dev_OVPN_clientTunUDPFrag, 0x9c4210, kInt},
    {"clientTunUDPFixEn", dev_OVPN_clientTunUDPFixEn, 0x9c4220, kInt},
    {"clientnsCertVerifiEn", dev_OVPN_clientnsCertVerifiEn, 0x9c4230, kInt},
    {"clientRedirInterEn", dev_OVPN_clientRedirInterEn, 0x9c4240, kInt},
    {"clientTLSRenTime", dev_OVPN_clientTLSRenTime, 0x9c4250, kInt},
    {"clientConnRetry", dev_OVPN_clientConnRetry, 0x9c4260, kInt},
    {"clientPrimaryDNS", dev_OVPN_clientPrimaryDNS, 0x9c4290, kText, 256},
    {"clientSecondaryDNS", dev_OVPN_clientSecondaryDNS, 0x9c42a0, kText, 256},
};

// The path numbers 3 and 7 must neither shift the item nor cause a refusal, hence the bare csid as
// the expected item.
TEST_F(OpenVpn, ServerItemsIgnoreThePath) {
  for (const auto &c : kServer) check(*this, c, {3, 7}, c.csid);
}

// Instances 1 and 15 are the two ends of the range. For clientPort, instance 15 is 0x9c4080 + 15 =
// 0x9c408f, the last item before clientTunnelDevice starts at 0x9c4090.
TEST_F(OpenVpn, ClientItemsOfInstancesOneToFifteen) {
  for (const auto &c : kClient)
    for (int i : {1, 2, 15}) {
      SCOPED_TRACE(i);
      check(*this, c, {i}, c.csid + static_cast<std::uint32_t>(i));
    }
}

// Instance 16 would fall into the next column: 0x9c4080 + 16 is 0x9c4090. The last argument of
// expect_refused is true for handlers that are set and read as text, which is each kind but kInt.
TEST_F(OpenVpn, ClientInstancesOutsideTheTableAreRefused) {
  for (const auto &c : kClient)
    for (int i : {0, 16, -1, 1 << 20}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(i));
      expect_refused(c.fn, {i}, c.kind != kInt);
    }
  for (int i : {0, 16}) expect_refused(dev_OVPN_clientDNS, {i}, true);
}

// Every enumeration both ways: what each set text stores, and what a get of
// each stored code answers.
TEST_F(OpenVpn, EnumerationsAndTheirFallbacks) {
  // The csid is already that of instance 1, because the loop below uses the path {1}; server items
  // ignore the path. The fallback differs between settings and so is pinned for each: an unmatched
  // text stores 1 for EncryptionCipher but 2 for HashAlgorithm, and TunnelDevice falls to TAP
  // where clientTunnelDevice falls to TUN. Matching is by exact case.
  struct Table {
    const char *name;
    tr_param_fn fn;
    std::uint32_t csid;
    std::vector<std::pair<std::string, int>> sets;  // text, stored code
    std::vector<std::pair<int, std::string>> gets;  // stored code, answer
  } tables[] = {
      {"Protocol",
       dev_OVPN_Protocol,
       0x723030,
       {{"UDP", 0}, {"TCP", 1}, {"udp", 1}, {"", 1}},
       {{0, "UDP"}, {1, "TCP"}, {2, "TCP"}, {-1, "TCP"}}},
      {"TunnelDevice",
       dev_OVPN_TunnelDevice,
       0x723050,
       {{"TUN", 0}, {"TAP", 1}, {"tap", 1}, {"tun", 1}},
       {{0, "TUN"}, {1, "TAP"}, {9, "TAP"}}},
      {"AuthMode",
       dev_OVPN_AuthMode,
       0x723060,
       {{"TLS", 0}, {"Static Key", 1}, {"", 1}, {"tls", 1}},
       {{0, "TLS"}, {1, "Static Key"}, {5, "Static Key"}}},
      {"EncryptionCipher",
       dev_OVPN_EncryptionCipher,
       0x723120,
       {{"None", 0}, {"Blowfish", 1}, {"AES-128", 2}, {"AES-192", 3}, {"AES-256", 4}, {"AES-512", 5}, {"aes-128", 1}},
       {{0, "None"}, {2, "AES-128"}, {3, "AES-192"}, {4, "AES-256"}, {5, "AES-512"}, {9, "Blowfish"}}},
      {"HashAlgorithm",
       dev_OVPN_HashAlgorithm,
       0x723130,
       {{"None", 0}, {"SHA-1", 1}, {"SHA2-256", 2}, {"SHA2-512", 3}, {"MD4", 4}, {"MD5", 5}, {"sha-1", 2}},
       {{0, "None"}, {1, "SHA-1"}, {3, "SHA2-512"}, {4, "MD4"}, {5, "MD5"}, {6, "SHA2-256"}}},
      {"LZOCompression",
       dev_OVPN_LZOCompression,
       0x723160,
       {{"Adaptive", 0}, {"YES", 1}, {"NO", 2}, {"yes", 0}},
       {{1, "YES"}, {2, "NO"}, {3, "Adaptive"}}},
      {"clientProtocol",
       dev_OVPN_clientProtocol,
       0x9c4071,
       {{"UDP", 0}, {"TCP", 1}, {"tcp", 1}},
       {{0, "UDP"}, {7, "TCP"}}},
      {"clientEncryCipher", dev_OVPN_clientEncryCipher, 0x9c4111, {{"AES-256", 4}, {"x", 1}}, {{9, "Blowfish"}}},
      {"clientHashAlgorithm", dev_OVPN_clientHashAlgorithm, 0x9c4121, {{"MD5", 5}, {"x", 2}}, {{9, "SHA2-256"}}},
      {"clientLZOComp", dev_OVPN_clientLZOComp, 0x9c4151, {{"NO", 2}, {"x", 0}}, {{9, "Adaptive"}}},
      {"Interface",
       dev_OVPN_Interface,
       0x9c4031,
       {{"WAN 1", 0}, {"WAN 2", 1}, {"WAN 3", 2}, {"WAN 4", 0}},
       {{1, "WAN 2"}, {2, "WAN 3"}, {3, "WAN 1"}}},
      {"clientTunnelDevice",
       dev_OVPN_clientTunnelDevice,
       0x9c4091,
       {{"TUN", 0}, {"TAP", 1}, {"tap", 0}},
       {{1, "TAP"}, {2, "TUN"}}},
      {"clientAuthMode",
       dev_OVPN_clientAuthMode,
       0x9c40a1,
       {{"TLS", 0}, {"Static Key", 1}, {"tls", 0}, {"Static", 0}},
       {{0, "TLS"}, {1, "Static Key"}, {2, "TLS"}, {-1, "TLS"}}},
      {"clientTLSCipher",
       dev_OVPN_clientTLSCipher,
       0x9c4141,
       {{"None", 0},
        {"TLS-RSA-WITH-RC4-MD5", 1},
        {"TLS-RSA-WITH-AES128-SHA", 2},
        {"TLS-RSA-WITH-AES256-SHA", 3},
        {"TLS-RSA-WITH-SHA384", 4},
        {"TLS-DHE-DSS-AES128-SHA", 5},
        {"TLS-DHE-DSS-AES256-SHA", 6},
        {"None ", 2}},
       {{1, "TLS-RSA-WITH-RC4-MD5"},
        {4, "TLS-RSA-WITH-SHA384"},
        {6, "TLS-DHE-DSS-AES256-SHA"},
        {7, "TLS-RSA-WITH-AES128-SHA"}}},
      {"clientClientIP",
       dev_OVPN_clientClientIP,
       0x9c41d1,
       {{"Dynamic IP", 0}, {"Static IP", 1}, {"static ip", 0}},
       {{1, "Static IP"}, {2, "Dynamic IP"}}},
  };
  for (const auto &t : tables) {
    SCOPED_TRACE(t.name);
    for (const auto &[text, code] : t.sets) {
      EXPECT_EQ(set_t(t.fn, text, {1}), (std::vector<Write>{raw(t.csid, code), flag(kApply)})) << text;
    }
    // Enumerations are read as a 4-byte int, and the answer text is chosen from that number.
    EXPECT_EQ(reads_of(t.fn, {1}), (std::vector<Read>{{t.csid, 4, 1}}));
    for (const auto &[code, answer] : t.gets) {
      // Seeding puts in codes that the set texts above do not produce, such as 9 or -1, so that
      // the fallback of the get can be seen.
      seed_int(t.csid, code);
      EXPECT_EQ(text_of(t.fn, {1}), answer) << code;
    }
  }
}

// The mode is kept as a pair of switches, and a set writes both, the automatic one first, with a
// single apply flag after them.
TEST_F(OpenVpn, ClientDnsModeKeepsTwoSwitches) {
  for (int i : {1, 15}) {
    SCOPED_TRACE(i);
    std::uint32_t automatic = 0x9c4270 + static_cast<std::uint32_t>(i),
                  manual = 0x9c4280 + static_cast<std::uint32_t>(i);
    EXPECT_EQ(set_t(dev_OVPN_clientDNS, "Automatically", {i}),
              (std::vector<Write>{raw(automatic, 1), raw(manual, 0), flag(kApply)}));
    EXPECT_EQ(text_of(dev_OVPN_clientDNS, {i}), "Automatically");
    EXPECT_EQ(reads_of(dev_OVPN_clientDNS, {i}), (std::vector<Read>{{automatic, 4, 1}, {manual, 4, 1}}));
    // Only the exact word selects automatic. Other spellings and an empty text are not refused but
    // switch to manual.
    for (const char *t : {"Manually", "automatically", ""})
      EXPECT_EQ(set_t(dev_OVPN_clientDNS, t, {i}),
                (std::vector<Write>{raw(automatic, 0), raw(manual, 1), flag(kApply)}))
          << t;
    // Just the pair 1 and 0 reads as automatic. A set stores either 1 and 0 or 0 and 1, so the
    // pairs 1 and 1, 0 and 0, and 2 and 0 have to be seeded.
    struct {
      int a, m;
      const char *answer;
    } pairs[] = {{1, 0, "Automatically"}, {1, 1, "Manually"}, {0, 0, "Manually"}, {2, 0, "Manually"}};
    for (const auto &p : pairs) {
      seed_int(automatic, p.a);
      seed_int(manual, p.m);
      EXPECT_EQ(text_of(dev_OVPN_clientDNS, {i}), p.answer) << p.a << p.m;
    }
  }
}

}  // namespace
