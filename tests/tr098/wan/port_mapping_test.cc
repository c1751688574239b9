// PortMapping of both connections: the rows of the port-forward table, the
// model-dependent PPP columns, the test-harness firewall lines and the
// count from the NAT listings.
#include <string>
#include <variant>
#include <vector>

#include "tr069/exports.h"
#include "tr069/settings.h"
#include "wan_test.h"

namespace {

using support::ToolCall;
using wan_test::block_write;
using wan_test::int_write;
using wan_test::ip_write;
using wan_test::text_write;
using wan_test::Wan;
using wan_test::Write;

// The port-forward setters that raise a flag use kApply; the shared PPP remote host and
// description use kRoutingApply instead. Of the IP row setters tested here, only the protocol
// raises a flag.
constexpr unsigned kModel = 0x80300102, kAcsUrl = 0x300005, kApply = 0x800c0002, kRoutingApply = 0x80130002;
// Two forms of the harness ACS, by host name and by address, with different schemes and ports;
// either one must turn on the firewall behaviour of the PPP enable.
const std::string kHarnessUrl = std::string("http://") + settings::kTestHarnessAcsHost + ":7547/acs";
const std::string kHarnessAddressUrl = std::string("https://") + settings::kTestHarnessAcsAddress + "/acs";
// For these models the PPP external port is in column 0xC3000 and the internal port in 0xC5000.
// For others the external port is in 0xC7000 and the internal one in 0xC3000, so the same column
// means different things depending on the model.
constexpr const char *kListed[] = {"PLM903KS_411", "PLM904KS_411", "PLN904KS_5W2",
                                   "PVQ226KS_5W2", "PXH905KS_5W4", "PXH77EKS_5W2"};
// Near misses that must not match: empty, one character short, one character long and lower case.
// They force a comparison of the whole text with case; a prefix match would wrongly accept the
// second or third.
constexpr const char *kUnlisted[] = {"", "PLM903KS_41", "PLM903KS_4110", "plm903ks_411", "RJW382TX_B17"};

// A full instance path in which only the last element chooses the row. Row i is the column's base
// plus i - 1, so mapping 3 of the enable column 0xC1000 is 0xC1002.
std::vector<int> mapping(int i) { return {1, 1, 1, i}; }
// Builds an expected tool call, so that call lists can be compared with the recorded ones argument
// by argument.
ToolCall iptables(std::vector<std::string> args) { return {"iptables", std::move(args)}; }

class PortMapping : public Wan {};

// The count comes from the text that iptables prints, not from the store. The fake tool picks its
// output by its second argument, the chain name after -L, and prints the two header lines that
// must not be counted.
TEST_F(PortMapping, CountSumsTheNatListings) {
  // Two DNAT and one SNAT rule in port_forwarding, one DNAT rule in upnp_pre.
  fake_script("iptables",
              "case \"$2\" in\n"
              "  port_forwarding) printf 'Chain port_forwarding\\nnum target\\n1 DNAT tcp\\n2 DNAT udp\\n3 SNAT tcp\\n' ;;\n"
              "  upnp_pre) printf 'Chain upnp_pre\\nnum target\\n1 DNAT tcp\\n' ;;\n"
              "esac\n");
  // These options follow the chain name in the expected call. The order matters, since the
  // arguments are compared one by one.
  const std::vector<std::string> listing = {"-t", "nat", "--line-numbers"};
  auto list_of = [&](const char *chain) {
    std::vector<std::string> a = {"-L", chain};
    a.insert(a.end(), listing.begin(), listing.end());
    return iptables(a);
  };
  for (auto fn : {dev_WANIPConnection_PortMappingNumberOfEntries, dev_WANPPP_PortMappingNumberOfEntries}) {
    clear_calls();
    // A stale file with plausible content: if the handler appended to it or read it before its own
    // listing, the 99 could end up in the result.
    write_file("/tmp/iptables_tr69", "99\n");  // left over: removed before the first listing
    auto a = get(fn);
    EXPECT_EQ(a.rc, 0);
    // Two DNAT rules and one SNAT rule in port_forwarding plus one DNAT rule in upnp_pre make 4,
    // so both targets count and both chains are added up.
    EXPECT_EQ(a.value, 4);
    // Each chain is listed twice, port_forwarding first, yet each rule counts once in the total.
    // Merging the two listings into one would change this expected call list.
    EXPECT_EQ(calls(), (std::vector<ToolCall>{list_of("port_forwarding"), list_of("port_forwarding"),
                                              list_of("upnp_pre"), list_of("upnp_pre")}));
    EXPECT_FALSE(exists("/tmp/iptables_tr69"));
    // Setting the count is accepted and dropped; the check for no writes at the end of the test
    // covers this call too.
    EXPECT_EQ(set_int(fn, 7), 0);
  }
  // No listing: each count reads 0.
  fake_script("iptables", "exit 1\n");
  // A failing tool gives a count of 0, not an error or an earlier result.
  EXPECT_EQ(get(dev_WANPPP_PortMappingNumberOfEntries).value, 0);
  EXPECT_TRUE(writes().empty());
}

// Covers the IP connection's setters for row 3 and then the gets of the same row. Remote host and
// internal client share address column 0xC2000: a set of either replaces the other. They differ on
// empty text, where the remote host stores nothing and the client stores 0.0.0.0.
TEST_F(PortMapping, IpRowsAndTheirColumns) {
  struct Case {
    const char *name;
    tr_param_fn fn;
    std::variant<int, const char *> value;
    int rc;
    // Ports are written as a 12-byte block of digits padded with zero bytes, so 8080 has 8 of them
    // and -1 has 10; no range is checked. Address parts are kept modulo 256, which makes 300 into
    // 44, and missing parts become 0, so "10.1" is stored as 10.1.0.0.
    std::vector<Write> writes;
  } cases[] = {
      {"enable", dev_WANIP_PortMap_PortMappingEnabled, 1, 0, {int_write(0xC1002, 1, 0)}},
      {"remote host", dev_WANIP_PortMap_RemoteHost, "10.0.0.9", 0, {ip_write(0xC2002, 10, 0, 0, 9, 0)}},
      {"remote host empty", dev_WANIP_PortMap_RemoteHost, "", 0, {}},
      {"remote host dots", dev_WANIP_PortMap_RemoteHost, "...", 0, {}},
      {"client", dev_WANIP_PortMap_InternalClient, "192.168.1.20", 0, {ip_write(0xC2002, 192, 168, 1, 20, 0)}},
      {"client wraps", dev_WANIP_PortMap_InternalClient, "300.1.1.1", 0, {ip_write(0xC2002, 44, 1, 1, 1, 0)}},
      {"client short", dev_WANIP_PortMap_InternalClient, "10.1", 0, {ip_write(0xC2002, 10, 1, 0, 0, 0)}},
      {"client empty", dev_WANIP_PortMap_InternalClient, "", 0, {ip_write(0xC2002, 0, 0, 0, 0, 0)}},
      {"external port", dev_WANIP_PortMap_ExternalPort, 8080, 0,
       {block_write(0xC3002, std::string("8080") + std::string(8, '\0'), 0)}},
      {"internal port", dev_WANIP_PortMap_InternalPort, -1, 0,
       {block_write(0xC5002, std::string("-1") + std::string(10, '\0'), 0)}},
      {"protocol TCP", dev_WANIP_PortMap_PortMappingProtocol, "TCP", 0, {int_write(0xC6002, 1, 0), int_write(kApply, 1, 0)}},
      {"protocol UDP", dev_WANIP_PortMap_PortMappingProtocol, "UDP", 0, {int_write(0xC6002, 2, 0), int_write(kApply, 1, 0)}},
      {"protocol ALL", dev_WANIP_PortMap_PortMappingProtocol, "ALL", 0, {int_write(0xC6002, 0, 0), int_write(kApply, 1, 0)}},
      {"protocol Both", dev_WANIP_PortMap_PortMappingProtocol, "Both", -1, {}},
      {"protocol tcp", dev_WANIP_PortMap_PortMappingProtocol, "tcp", -1, {}},
      {"protocol TCPS", dev_WANIP_PortMap_PortMappingProtocol, "TCPS", -1, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    clear_journal();
    int rc = std::holds_alternative<int>(c.value) ? set_int(c.fn, std::get<int>(c.value), mapping(3))
                                                  : set_text(c.fn, std::get<const char *>(c.value), mapping(3));
    EXPECT_EQ(rc, c.rc);
    EXPECT_EQ(store_writes(), c.writes);
  }
  // Gets of row 3, whatever the other path elements hold.
  const std::vector<int> other_path = {4, 2, 2, 3};
  // A single seeded address must answer both the remote host and the internal client get below.
  seed_ipv4(0xC2002, "10.0.0.9");
  seed_int(0xC1002, 1);
  seed_text(0xC3002, "443");
  seed_text(0xC5002, "8443");
  EXPECT_EQ(get(dev_WANIP_PortMap_RemoteHost, other_path).text, "10.0.0.9");
  EXPECT_EQ(get(dev_WANIP_PortMap_InternalClient, other_path).text, "10.0.0.9");
  EXPECT_EQ(get(dev_WANIP_PortMap_PortMappingEnabled, other_path).value, 1);
  EXPECT_EQ(get(dev_WANIP_PortMap_ExternalPort, other_path).value, 443);
  // The read uses the same 12-byte length and code 1 as the block that the setter stores, although
  // the seed was a short text.
  EXPECT_EQ(reads_of(0xC3002).back(), std::pair(12, 1));
  EXPECT_EQ(get(dev_WANIP_PortMap_InternalPort, other_path).value, 8443);
  // Code 3 has no protocol of its own and reads as "ALL". The PPP handler differs here: it leaves
  // its answer untouched for 3.
  for (auto [code, text] : {std::pair{1, "TCP"}, {2, "UDP"}, {0, "ALL"}, {3, "ALL"}}) {
    seed_int(0xC6002, code);
    EXPECT_EQ(get(dev_WANIP_PortMap_PortMappingProtocol, other_path).text, text);
  }
}

// Every row handler refuses mappings 0 and 10 before reading or writing.
TEST_F(PortMapping, RowsOutsideOneToNineAreRefused) {
  // The PPP remote host and description are left out because they keep one item for all mappings.
  // A handler added here needs an entry at the same position in the array below.
  tr_param_fn row_handlers[] = {
      dev_WANIP_PortMap_PortMappingEnabled,  dev_WANIP_PortMap_RemoteHost,          dev_WANIP_PortMap_ExternalPort,
      dev_WANIP_PortMap_InternalPort,        dev_WANIP_PortMap_PortMappingProtocol, dev_WANIP_PortMap_InternalClient,
      dev_WANPPP_PortMap_PortMappingEnabled, dev_WANPPP_PortMap_ExternalPort,       dev_WANPPP_PortMap_InternalPort,
      dev_WANPPP_PortMap_PortMappingProtocol, dev_WANPPP_PortMap_InternalClient};
  // Parallel to the handlers above: true where the handler takes a text. The loop bound comes from
  // the handler array, so both must have the same length and order.
  const bool text[] = {false, true, false, false, true, true, false, false, false, true, true};
  for (int i : {0, 10, -1}) {
    for (std::size_t k = 0; k < std::size(row_handlers); ++k) {
      SCOPED_TRACE(testing::Message() << i << " handler " << k);
      clear_journal();
      auto a = get(row_handlers[k], mapping(i));
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      // "TCP" and 1 are values that the protocol and enable handlers accept for a valid row, so
      // there the -1 can only come from the row number.
      EXPECT_EQ(text[k] ? set_text(row_handlers[k], "TCP", mapping(i)) : set_int(row_handlers[k], 1, mapping(i)), -1);
      EXPECT_TRUE(journal().empty());
    }
  }
  // Mappings 1 and 9 are the first and last rows.
  clear_journal();
  EXPECT_EQ(set_int(dev_WANIP_PortMap_PortMappingEnabled, 1, mapping(1)), 0);
  EXPECT_EQ(set_int(dev_WANIP_PortMap_PortMappingEnabled, 1, mapping(9)), 0);
  // The ends of the range, 0xC1000 + 0 and 0xC1000 + 8, show that the row is the mapping number
  // less one and that 9 is still allowed.
  EXPECT_EQ(written_csids(), (std::vector<unsigned>{0xC1000, 0xC1008}));
}

// The PPP protocol takes other texts than the IP one: "Both" or "both" for code 0 where IP takes
// "ALL", and tcp and udp in either all lower or all upper case. Mixed case, "BOTH" and trailing
// blanks are refused with -2.
TEST_F(PortMapping, PppProtocol) {
  struct Case {
    const char *text;
    int rc;
    int code;  // -1: nothing stored
  } cases[] = {{"tcp", 0, 1}, {"TCP", 0, 1}, {"udp", 0, 2}, {"UDP", 0, 2}, {"Both", 0, 0}, {"both", 0, 0},
               {"Tcp", -2, -1}, {"ALL", -2, -1}, {"BOTH", -2, -1}, {"", -2, -1}, {"TCP     ", -2, -1}};
  // Sets the logging globals before the loop, because the test later looks in the log for the
  // message of a refused set.
  log_module = 0;
  def_level = 4;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(dev_WANPPP_PortMap_PortMappingProtocol, c.text, mapping(3)), c.rc);
    if (c.code < 0) {
      // A refused text must leave no trace in the store, neither the code nor the "0" text nor the
      // apply flag.
      EXPECT_TRUE(writes().empty());
      continue;
    }
    // For mapping 3 the text "0" goes to 0xC0082 first, then the code to 0xC6002, and the flag
    // last. No model is seeded in this test, so the first write does not depend on a listed model
    // here, unlike the one of the ports.
    EXPECT_EQ(store_writes(),
              (std::vector<Write>{text_write(0xC0082, "0", 4), int_write(0xC6002, c.code, 0), int_write(kApply, 1, 0)}));
  }
  EXPECT_NE(log().find("murvo return -2\n"), std::string::npos);
  for (auto [code, text] : {std::pair{1, "TCP"}, {2, "UDP"}, {0, "Both"}, {3, ""}}) {
    seed_int(0xC6002, code);
    auto a = get(dev_WANPPP_PortMap_PortMappingProtocol, mapping(3));
    // An empty text in the list marks a code without an answer; the handler then leaves the buffer
    // alone and does not return an empty string.
    if (*text) EXPECT_EQ(a.text, text);
    else EXPECT_TRUE(a.untouched);
  }
}

// The ports' columns by model; a port above 65535 is refused.
TEST_F(PortMapping, PppPortsByModel) {
  // The external port's field in the PPP columns is six bytes, five digits and a zero byte, so
  // 8080 is followed by two zero bytes. The IP connection's field has 12.
  const std::string port5 = std::string("8080") + '\0' + '\0';
  for (const char *model : kListed) {
    SCOPED_TRACE(model);
    seed_text(kModel, model, 1);
    clear_journal();
    EXPECT_EQ(set_int(dev_WANPPP_PortMap_ExternalPort, 8080, mapping(2)), 0);
    EXPECT_EQ(set_int(dev_WANPPP_PortMap_InternalPort, 8080, mapping(2)), 0);
    // The two ports are stored in different forms: the external one as a fixed six-byte block with
    // code 1 on reading, the internal one as text with code 4. Listed models also get "0" in
    // 0xC0081 before each flag.
    EXPECT_EQ(store_writes(), (std::vector<Write>{block_write(0xC3001, port5, 0), text_write(0xC0081, "0", 4),
                                                  int_write(kApply, 1, 0), text_write(0xC5001, "8080", 0),
                                                  text_write(0xC0081, "0", 4), int_write(kApply, 1, 0)}));
    // Each setter reads the model once for itself; nothing is remembered from one call to the
    // next, so a changed model takes effect at once.
    EXPECT_EQ(reads_of(kModel), (std::vector<std::pair<int, int>>{{65, 1}, {65, 1}}));
    EXPECT_EQ(get(dev_WANPPP_PortMap_ExternalPort, mapping(2)).value, 8080);
    EXPECT_EQ(reads_of(0xC3001).back(), std::pair(6, 1));
    EXPECT_EQ(get(dev_WANPPP_PortMap_InternalPort, mapping(2)).value, 8080);
    EXPECT_EQ(reads_of(0xC5001).back(), std::pair(6, 4));
  }
  for (const char *model : kUnlisted) {
    SCOPED_TRACE(model);
    // Required because 0xC3001 changes its meaning: the listed models left the external port
    // there, and an unlisted model reads its internal port from the same item.
    fresh_store();
    seed_text(kModel, model, 1);
    clear_journal();
    EXPECT_EQ(set_int(dev_WANPPP_PortMap_ExternalPort, 8080, mapping(2)), 0);
    EXPECT_EQ(set_int(dev_WANPPP_PortMap_InternalPort, 22, mapping(2)), 0);
    // Without a listed model the "0" text is not written. The external port moves to 0xC7001, and
    // the internal port takes 0xC3001 as text.
    EXPECT_EQ(store_writes(), (std::vector<Write>{block_write(0xC7001, port5, 0), int_write(kApply, 1, 0),
                                                  text_write(0xC3001, "22", 0), int_write(kApply, 1, 0)}));
    EXPECT_EQ(get(dev_WANPPP_PortMap_ExternalPort, mapping(2)).value, 8080);
    EXPECT_EQ(get(dev_WANPPP_PortMap_InternalPort, mapping(2)).value, 22);
    // Item 0xC3001 is now read with code 4, where the same item was read with code 1 as a listed
    // model's external port. The code follows the use, not the column.
    EXPECT_EQ(reads_of(0xC3001).back(), std::pair(6, 4));
  }
  // The largest port fills the field; anything above it, negative values
  // included, stores nothing and raises no flag.
  seed_text(kModel, kListed[0], 1);
  clear_journal();
  EXPECT_EQ(set_int(dev_WANPPP_PortMap_ExternalPort, 65535, mapping(1)), 0);
  EXPECT_EQ(set_int(dev_WANPPP_PortMap_InternalPort, 0, mapping(1)), 0);
  // 65535 has five digits and leaves exactly one zero byte in the six-byte field. Port 0 is
  // accepted as well and stored as "0".
  EXPECT_EQ(store_writes(), (std::vector<Write>{block_write(0xC3000, std::string("65535") + '\0', 0),
                                                text_write(0xC0080, "0", 4), int_write(kApply, 1, 0),
                                                text_write(0xC5000, "0", 0), text_write(0xC0080, "0", 4),
                                                int_write(kApply, 1, 0)}));
  for (const char *model : {kListed[0], kUnlisted[0]}) {
    seed_text(kModel, model, 1);
    // Values that a check after narrowing to 16 bits would let through: 65536 and -65536 would
    // become 0, -1 would become 65535 and 10000000 would become 38528.
    for (int port : {65536, 10000000, -1, -65536}) {
      clear_journal();
      EXPECT_EQ(set_int(dev_WANPPP_PortMap_ExternalPort, port, mapping(1)), -2) << port;
      EXPECT_EQ(set_int(dev_WANPPP_PortMap_InternalPort, port, mapping(1)), -2) << port;
      // The whole journal is empty, not just its writes, so the range check must come before the
      // model is read.
      EXPECT_TRUE(journal().empty());
    }
  }
}

// Listed models store the address and then two texts, "0" and "WWW", before the flag; others store
// just the address and the flag. The unlisted cases also show how a comma-separated text is cut
// down to one address.
TEST_F(PortMapping, PppClientByModel) {
  seed_text(kModel, kListed[4], 1);
  clear_journal();
  EXPECT_EQ(set_text(dev_WANPPP_PortMap_InternalClient, "10.0.0.5", mapping(1)), 0);
  EXPECT_EQ(store_writes(), (std::vector<Write>{ip_write(0xC2000, 10, 0, 0, 5, 0), text_write(0xC0080, "0", 4),
                                                text_write(0xC8000, "WWW", 4), int_write(kApply, 1, 0)}));
  EXPECT_EQ(get(dev_WANPPP_PortMap_InternalClient, mapping(1)).text, "10.0.0.5");
  struct Case {
    const char *text;
    Write server;
  } unlisted[] = {
      {"10.0.0.5,10.0.0.6", ip_write(0xC2000, 10, 0, 0, 5, 0)},
      {",,10.0.0.7,", ip_write(0xC2000, 10, 0, 0, 7, 0)},
      {"", ip_write(0xC2000, 0, 0, 0, 0, 0)},
      {",,", ip_write(0xC2000, 0, 0, 0, 0, 0)},
  };
  // Differs from the listed model used above in the last character alone, so the lookup must
  // compare the full text here too.
  seed_text(kModel, "PXH905KS_5W5", 1);
  for (const auto &c : unlisted) {
    clear_journal();
    EXPECT_EQ(set_text(dev_WANPPP_PortMap_InternalClient, c.text, mapping(1)), 0);
    EXPECT_EQ(store_writes(), (std::vector<Write>{c.server, int_write(kApply, 1, 0)})) << c.text;
  }
  EXPECT_EQ(get(dev_WANPPP_PortMap_InternalClient, mapping(1)).text, "0.0.0.0");
}

// In test-harness mode a UDP rule's enable switches the firewall.
TEST_F(PortMapping, PppEnableInTestHarnessMode) {
  // The expected order flushes the filter, nat and mangle tables and then sets the PREROUTING
  // policy of mangle to DROP. With the rules gone, packets that reach that chain are dropped until
  // the policy is set back.
  const std::vector<ToolCall> reset = {iptables({"-F"}), iptables({"-t", "nat", "-F"}), iptables({"-t", "mangle", "-F"}),
                                       iptables({"-t", "mangle", "-P", "PREROUTING", "DROP"})};
  // Switching on restores the policy alone; the rules flushed before are not put back by this
  // call.
  const std::vector<ToolCall> accept = {iptables({"-t", "mangle", "-P", "PREROUTING", "ACCEPT"})};
  struct Case {
    const char *name;
    std::string url;
    // Stored before the call, because the enable takes the protocol from the row: mapping 5 reads
    // 0xC6004. Only code 2 touches the firewall; 0, which covers both protocols, does not.
    int protocol;
    // Just 1 counts as on. A value such as 5 runs the same reset as 0 and is still stored as 5.
    int value;
    std::vector<ToolCall> calls;
  } cases[] = {
      {"harness UDP off", kHarnessUrl, 2, 0, reset},
      {"harness address UDP other value", kHarnessAddressUrl, 2, 5, reset},
      {"harness UDP on", kHarnessUrl, 2, 1, accept},
      {"harness TCP off", kHarnessUrl, 1, 0, {}},
      {"harness both off", kHarnessUrl, 0, 0, {}},
      {"other ACS UDP off", "http://acs.example.net/", 2, 0, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    fresh_store();
    seed_text(kAcsUrl, c.url);
    seed_int(0xC6004, c.protocol);
    clear_journal();
    EXPECT_EQ(set_int(dev_WANPPP_PortMap_PortMappingEnabled, c.value, mapping(5)), 0);
    EXPECT_EQ(calls(), c.calls);
    // The store sees the same two writes in each case, so the harness mode adds the tool calls but
    // does not change the row itself.
    EXPECT_EQ(store_writes(), (std::vector<Write>{int_write(0xC1004, c.value, 0), int_write(kApply, 1, 0)}));
    EXPECT_EQ(get(dev_WANPPP_PortMap_PortMappingEnabled, mapping(5)).value, c.value);
  }
}

// The PPP remote host and description keep single routing items: the last
// set of any mapping wins.
TEST_F(PortMapping, PppRoutingItemsAreShared) {
  // Mapping 1 is given its own values first, so that the later reads can show that mapping 2
  // replaced them.
  EXPECT_EQ(set_text(dev_WANPPP_PortMap_RemoteHost, "10.1.0.0/16", mapping(1)), 0);
  EXPECT_EQ(set_text(dev_WANPPP_PortMap_PortMappingDescription, "0.0.0.1", mapping(1)), 0);
  clear_journal();
  // Thirty digits for a field of 20 bytes: 19 are kept and a zero byte ends the text. The call
  // returns 0 although the text was shortened.
  EXPECT_EQ(set_text(dev_WANPPP_PortMap_RemoteHost, std::string(30, '9'), mapping(2)), 0);
  EXPECT_EQ(set_text(dev_WANPPP_PortMap_PortMappingDescription, "0.0.0.2.99999999999999999", mapping(2)), 0);
  EXPECT_EQ(store_writes(), (std::vector<Write>{block_write(0x132200, std::string(19, '9') + '\0', 1),
                                                int_write(kRoutingApply, 1, 0), ip_write(0x132300, 0, 0, 0, 2, 0),
                                                int_write(kRoutingApply, 1, 0)}));
  for (int i : {1, 2}) {
    EXPECT_EQ(get(dev_WANPPP_PortMap_RemoteHost, mapping(i)).text, std::string(19, '9'));
    EXPECT_EQ(get(dev_WANPPP_PortMap_PortMappingDescription, mapping(i)).text, "0.0.0.2");
  }
  clear_journal();
  // These three accept a set and a get with 0 but touch no item; the answer's content is not
  // checked here, just the return code.
  for (auto fn : {dev_WANIP_PortMap_PortMappingLeaseDuration, dev_WANPPP_PortMap_PortMappingLeaseDuration,
                  dev_WANIP_PortMap_PortMappingDescription}) {
    EXPECT_EQ(set_int(fn, 5, mapping(1)), 0);
    EXPECT_EQ(get(fn, mapping(1)).rc, 0);
  }
  EXPECT_TRUE(journal().empty());
}

}  // namespace
