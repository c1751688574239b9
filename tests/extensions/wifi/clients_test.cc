// The WiFi client lists: row getters and their cells, the column handlers
// of the three name sets with their bounds, the trace line, the status
// tables (names, rows, whole tables cut at a whole row) and the row
// counters that the device summary refreshes.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tr069/exports.h"
#include "tr069/wifi.h"
#include "wifi_test.h"

namespace {

using namespace wifi_test;

// One client as the store holds it. The row getters and the column handlers format the same raw
// values differently.
struct Client {
  std::array<std::uint8_t, 6> mac;
  int rssi0, rssi1, rate, signal;
  std::string ip, host, mode, iface;
};
const Client kLaptop{{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}, -60, -61, 54, 80, "192.168.1.20", "laptop", "11n", "ra0"};
// Picked for the edge cases: RSSI values of 0 and 3 are still shown as numbers, while the negative
// rate and signal become empty in the row getters but appear as -1 and -5 in the column handlers.
const Client kPrinter{{0, 0, 0, 0, 0, 0}, 0, 3, -1, -5, "192.168.1.30", "", "11g", "ra1"};

class Clients : public Wifi {
 public:
  // Row 2 of group 0x19 at 0x6000 is 0x80196001. Rows count from 1 and a column has room for 256:
  // row 257 of the address column at 0x7400 would be 0x7500, the first host name.
  static unsigned at(unsigned group, unsigned low, int row) {
    return 0x80000000u | group << 16 | (low + static_cast<unsigned>(row - 1));
  }
  void seed_client(unsigned group, int row, const Client &c) const {
    seed_bytes(at(group, 0x6000, row), c.mac.data(), 6, 1);
    seed_int(at(group, 0x6600, row), c.rssi0);
    seed_int(at(group, 0x6700, row), c.rssi1);
    seed_int(at(group, 0x6f00, row), c.rate);
    seed_int(at(group, 0x7200, row), c.signal);
    seed_ipv4(at(group, 0x7400, row), c.ip);
    seed_text(at(group, 0x7500, row), c.host);
    seed_text(at(group, 0x7600, row), c.mode);
    seed_text(at(group, 0x7700, row), c.iface);
  }
  // The buffer is filled with x and its length is bounded, so a getter that writes no terminator
  // gives a visibly wrong text instead of a read past the end. 100 bytes is the size the text
  // getters fill.
  static std::string cell(int (*getter)(char *, int), int row, int *rc = nullptr) {
    char buf[100];
    std::memset(buf, 'x', sizeof buf);
    const int r = getter(buf, row);
    if (rc) *rc = r;
    return std::string(buf, strnlen(buf, sizeof buf));
  }
};

TEST_F(Clients, RowGetterCells) {
  struct Getter {
    int (*one)(char *, int);
    int (*two)(char *, int);
    std::string laptop, printer, unset;
  } getters[] = {
      {get_MOne_WCLIMACAddress, get_MTwo_WCLIMACAddress, "00:1A:2B:3C:4D:5E", "", ""},
      {get_MOne_WCLIRSSI, get_MTwo_WCLIRSSI, "-60", "0", "-1"},
      {get_MOne_WCLIRSSII, get_MTwo_WCLIRSSII, "-61", "3", "-1"},
      {get_MOne_WCLIRate, get_MTwo_WCLIRate, "54 Mbps", "", ""},
      {get_MOne_WCLISignal, get_MTwo_WCLISignal, "80%", "", ""},
      {get_MOne_WCLIip, get_MTwo_WCLIip, "Dynamic/192.168.1.20", "Static/192.168.1.30", "Static/0.0.0.0"},
      {get_MOne_WCLIHostName, get_MTwo_WCLIHostName, "laptop", "", ""},
      {get_MOne_WCLIMode, get_MTwo_WCLIMode, "11n", "11g", ""},
      {get_MOne_WCLIInterface, get_MTwo_WCLIInterface, "ra0", "ra1", ""},
  };
  seed_client(0x19, 1, kLaptop);
  seed_client(0x19, 2, kPrinter);
  // Module two is seeded at the last two rows and module one at the first two, so a getter that
  // used the other module's group would find an unset row.
  seed_client(0x44, 255, kLaptop);
  seed_client(0x44, 256, kPrinter);
  for (const auto &g : getters) {
    SCOPED_TRACE(g.laptop);
    int rc = 1;
    EXPECT_EQ(cell(g.one, 1, &rc), g.laptop);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(cell(g.one, 2), g.printer);
    EXPECT_EQ(cell(g.one, 3), g.unset);
    EXPECT_EQ(cell(g.two, 255), g.laptop);
    EXPECT_EQ(cell(g.two, 256), g.printer);
    EXPECT_EQ(cell(g.two, 1), g.unset);
    // Rows outside the list: the empty text and -1.
    for (int row : {0, -1, 257}) {
      EXPECT_EQ(cell(g.one, row, &rc), "");
      EXPECT_EQ(rc, -1);
      EXPECT_EQ(cell(g.two, row, &rc), "");
      EXPECT_EQ(rc, -1);
    }
  }
  // Texts are read into 100 bytes: 99 characters at most.
  seed_text(at(0x19, 0x7500, 3), std::string(150, 'h'));
  EXPECT_EQ(cell(get_MOne_WCLIHostName, 3), std::string(99, 'h'));
  EXPECT_EQ(cell(get_MOne_WCLIip, 3), "Dynamic/0.0.0.0");
  clear_journal();
  cell(get_MOne_WCLIip, 1);
  // The address cell needs two reads, the address itself and then the host name that decides the
  // prefix.
  EXPECT_EQ(reads(), (std::vector<Write>{read_of(0x80197400, 4, 1), read_of(0x80197500, 100, 4)}));
  clear_journal();
  cell(get_MTwo_WCLIMACAddress, 2);
  cell(get_MTwo_WCLIRate, 2);
  EXPECT_EQ(reads(), (std::vector<Write>{read_of(0x80446001, 6, 1), read_of(0x80446f01, 4, 2)}));
}

// The devorvo_24_ and devorvo_5_ sets list rows up to wifione_total and wifitwo_total, while
// devorvo_MOne_ reads module one without a counter. All three give raw numbers with no unit, and
// an all-zero MAC address in full where the row getter gives the empty text.
TEST_F(Clients, ColumnHandlersOfTheThreeSets) {
  wifione_total = 2;
  wifitwo_total = 1;
  seed_client(0x19, 2, kPrinter);
  seed_client(0x44, 1, kLaptop);
  struct Column {
    const char *suffix;
    std::string printer, laptop;
    bool number;  // devorvo_MOne_ answers an integer
  } columns[] = {
      {"MACAddress", "00:00:00:00:00:00", "00:1A:2B:3C:4D:5E", false},
      {"ip", "Static/192.168.1.30", "Dynamic/192.168.1.20", false},
      {"HostName", "", "laptop", false},
      {"Mode", "11g", "11n", false},
      {"Rate", "-1", "54", true},
      {"Signal", "-5", "80", true},
      {"Interface", "ra1", "ra0", false},
  };
  for (const auto &c : columns) {
    SCOPED_TRACE(c.suffix);
    const std::string suffix = std::string("WCLI") + c.suffix;
    auto one = handler("devorvo_24_" + suffix), two = handler("devorvo_5_" + suffix),
         any = handler("devorvo_MOne_" + suffix);
    EXPECT_EQ(get(one, {2}).text, c.printer);
    EXPECT_EQ(get(two, {1}).text, c.laptop);
    // Listed rows refuse a set; rows the counter does not list answer the
    // empty text and 0, on a get and a set.
    EXPECT_EQ(set_text(one, "x", {2}), -1);
    EXPECT_EQ(set_text(two, "x", {1}), -1);
    for (int row : {3, 0, -1, 257}) {
      auto a = get(one, {row});
      EXPECT_EQ(a.rc, 0);
      EXPECT_EQ(a.text, "");
      // Module two lists one row, so its first unlisted row is 2, not 3.
      EXPECT_EQ(get(two, {row == 3 ? 2 : row}).text, "");
      EXPECT_EQ(set_text(two, "x", {row == 3 ? 2 : row}), 0);
    }
    // devorvo_MOne_: no counter, rows 1 to 256.
    wifione_total = 0;
    // The counter is 0 here and row 2 is still answered. Outside 1 to 256 this set fails with -1
    // and an untouched buffer, where the counted sets return 0 and the empty text.
    auto a = get(any, {2});
    EXPECT_EQ(a.rc, 0);
    if (c.number) {
      EXPECT_EQ(std::to_string(a.value), c.printer);
    } else {
      EXPECT_EQ(a.text, c.printer);
    }
    EXPECT_EQ(c.number ? set_int(any, 1, {2}) : set_text(any, "x", {2}), -1);
    for (int row : {0, 257}) {
      a = get(any, {row});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
    // The next column's devorvo_24_ checks need row 2 listed again.
    wifione_total = 2;
  }
  // The bare numbers are read with code 1.
  clear_journal();
  get(handler("devorvo_24_WCLIRate"), {2});
  get(handler("devorvo_MOne_WCLISignal"), {2});
  EXPECT_EQ(reads(), (std::vector<Write>{read_of(0x80196f01, 4, 1), read_of(0x80197201, 4, 1)}));
  EXPECT_TRUE(written().empty());
}

TEST_F(Clients, OnlyTheModuleOneIpColumnTraces) {
  wifione_total = wifitwo_total = 2;
  Client odd = kLaptop;
  odd.host = "$(reboot);`x`";
  seed_client(0x19, 2, odd);
  seed_client(0x44, 2, odd);
  EXPECT_EQ(get(devorvo_24_WCLIip, {2}).text, "Dynamic/192.168.1.20");
  EXPECT_EQ(set_text(devorvo_24_WCLIip, "x", {2}), -1);
  // The line holds the row, the host name character for character and the address without its
  // prefix. The get adds one line, and so does the set, although it is refused.
  const std::string line = "locate[0]=2 goal=$(reboot);`x` ip = 192.168.1.20\n";
  EXPECT_EQ(read_file("/tmp/murvowi"), line + line);
  EXPECT_TRUE(calls().empty());
  // Rows the counter does not list, the other module and the unbounded set do not trace.
  get(devorvo_24_WCLIip, {3});
  get(devorvo_5_WCLIip, {2});
  get(devorvo_MOne_WCLIip, {2});
  EXPECT_EQ(read_file("/tmp/murvowi"), line + line);
}

// The old-style rows have seven columns; the _n_ variants put RSSI0 and RSSI1 between the rate and
// the signal, which makes nine.
TEST_F(Clients, NamesAndRows) {
  wifione_total = 1;
  wifitwo_total = 2;
  seed_client(0x19, 1, kLaptop);
  seed_client(0x44, 2, kPrinter);
  auto a = get(devorvo_r_one_wificlinames);
  EXPECT_EQ(a.text, "IPAddressConfiguration@acs@HostName@acs@MACAddress@acs@Mode@acs@Rate@acs@Signal@acs@Interface");
  // The seven names take 63 characters and the six separators of five characters 30.
  EXPECT_EQ(a.text.size(), 93u);
  EXPECT_EQ(get(devorvo_r_one_n_wificlinames).text,
            "IPAddressConfiguration@c$HostName@c$MACAddress@c$Mode@c$Rate@c$RSSI0@c$RSSI1@c$Signal@c$Interface");

  EXPECT_EQ(get(devorvo_r_one_wificlivalues, {1}).text,
            "Dynamic/192.168.1.20@acs@laptop@acs@00:1A:2B:3C:4D:5E@acs@11n@acs@54 Mbps@acs@80%@acs@ra0");
  // Empty cells keep their separators, so a reader can still split the row by position.
  EXPECT_EQ(get(devorvo_r_two_wificlivalues, {2}).text, "Static/192.168.1.30@acs@@acs@@acs@11g@acs@@acs@@acs@ra1");
  EXPECT_EQ(get(devorvo_r_one_n_wificlivalues, {1}).text,
            "Dynamic/192.168.1.20@c$laptop@c$00:1A:2B:3C:4D:5E@c$11n@c$54 Mbps@c$-60@c$-61@c$80%@c$ra0");
  EXPECT_EQ(get(devorvo_r_two_n_wificlivalues, {2}).text, "Static/192.168.1.30@c$@c$@c$11g@c$@c$0@c$3@c$@c$ra1");
  // Rows the counter does not list answer the empty text.
  for (int row : {2, 0, -1}) {
    a = get(devorvo_r_one_wificlivalues, {row});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "");
    EXPECT_EQ(get(devorvo_r_one_n_wificlivalues, {row}).text, "");
  }
  EXPECT_EQ(get(devorvo_r_two_wificlivalues, {3}).text, "");

  // The separators as they stand at the call; the old-style names are a literal.
  std::memcpy(fun_tag, "|", 2);
  std::memcpy(fun_v_tag, "/", 2);
  EXPECT_EQ(get(devorvo_r_one_wificlivalues, {1}).text, "Dynamic/192.168.1.20|laptop|00:1A:2B:3C:4D:5E|11n|54 Mbps|80%|ra0");
  EXPECT_EQ(get(devorvo_r_one_n_wificlinames).text,
            "IPAddressConfiguration/HostName/MACAddress/Mode/Rate/RSSI0/RSSI1/Signal/Interface");
  EXPECT_EQ(get(devorvo_r_one_wificlinames).text.size(), 93u);

  clear_journal();
  // Row 1 is listed, and these handlers still refuse the set, without any store operation.
  for (auto fn : {devorvo_r_one_wificlinames, devorvo_r_one_n_wificlinames, devorvo_r_one_wificlivalues,
                  devorvo_r_two_wificlivalues, devorvo_r_one_n_wificlivalues, devorvo_r_two_n_wificlivalues,
                  devorvo_new_r_one_wificlivalues, devorvo_new_r_two_wificlivalues})
    EXPECT_EQ(set_text(fn, "x", {1}), -1);
  EXPECT_TRUE(ops().empty());
}

// The header ends with @C$ even when no row follows. Between rows @C$ is a separator, so the last
// row has none after it.
TEST_F(Clients, WholeTables) {
  const std::string names = "IPAddressConfiguration@c$HostName@c$MACAddress@c$Mode@c$Rate@c$Signal@c$Interface@C$";
  wifione_total = 0;
  EXPECT_EQ(get(devorvo_new_r_one_wificlivalues).text, names);
  seed_client(0x44, 1, kLaptop);
  seed_client(0x44, 2, kPrinter);
  wifitwo_total = 2;
  EXPECT_EQ(get(devorvo_new_r_two_wificlivalues).text,
            names + "Dynamic/192.168.1.20@c$laptop@c$00:1A:2B:3C:4D:5E@c$11n@c$54 Mbps@c$80%@c$ra0@C$" +
                "Static/192.168.1.30@c$@c$@c$11g@c$@c$@c$ra1");

  // Long rows: the table ends with the last row that fits 4,096 bytes whole.
  constexpr int kRows = 14;
  std::vector<std::string> rows;
  for (int r = 1; r <= kRows; ++r) {
    Client c = kLaptop;
    c.ip = "10.0.0." + std::to_string(r);
    c.host = std::string(99, 'h');
    c.mode = std::string(99, 'm');
    // Each interface name is one character longer than the one before, up to 99 at row 14, the
    // most a text cell holds, so the rows differ in length and a wrong cut changes the result.
    c.iface = std::string(85 + r, 'i');
    seed_client(0x19, r, c);
    rows.push_back("Dynamic/" + c.ip + "@c$" + c.host + "@c$00:1A:2B:3C:4D:5E@c$" + c.mode + "@c$54 Mbps@c$80%@c$" +
                   c.iface);
  }
  // The counter lists far more rows than were seeded. An unset row is short and would fit in the
  // space left, so the text matches only if the table stops at the first row that does not fit,
  // rather than skipping it.
  wifione_total = 256;
  std::string want = names;
  for (int r = 0; r < kRows; ++r) {
    const std::string next = (r ? "@C$" : "") + rows[static_cast<std::size_t>(r)];
    // 4,095 leaves a byte for the terminator. The header takes 84 characters and row 1 takes 345,
    // which makes 429; after row 11 the text has 3,966, and row 12 with its separator needs 360
    // more, so eleven rows remain.
    if (want.size() + next.size() > 4095) break;
    want += next;
  }
  auto a = get(devorvo_new_r_one_wificlivalues);
  EXPECT_FALSE(a.overrun);
  EXPECT_EQ(a.text, want);
  EXPECT_GT(a.text.size(), 3700u);
  // The last row ends with its interface name, so nothing was cut inside it.
  EXPECT_EQ(a.text.substr(a.text.size() - 3), "iii");
}

// The row counters are globals that the list handlers only compare against, so the summary has to
// be read before they reflect the store.
TEST_F(Clients, CountersFromTheDeviceSummary) {
  orvo_tree = 1;
  wifiOne = wifiTwo = 1;
  MTwo_MultipleAPNames = 2;
  seed_int(0x80197300, 1);    // every VAP of module one
  seed_int(0x80447100, 300);  // VAP 2 of module two, capped at 256
  seed_client(0x19, 1, kLaptop);
  seed_client(0x19, 2, kPrinter);
  // This get is what refreshes both counters; the checks below depend on it.
  ASSERT_EQ(get(dev_DeviceSummary).rc, 0);
  EXPECT_EQ(wifione_total, 1);
  EXPECT_EQ(wifitwo_total, 256);
  EXPECT_EQ(get(devorvo_new_r_one_wificlivalues).text,
            "IPAddressConfiguration@c$HostName@c$MACAddress@c$Mode@c$Rate@c$Signal@c$Interface@C$"
            "Dynamic/192.168.1.20@c$laptop@c$00:1A:2B:3C:4D:5E@c$11n@c$54 Mbps@c$80%@c$ra0");
  // Row 2 is in the store but the counter is 1, so the counted handlers hide it, while
  // devorvo_MOne_ still shows it.
  EXPECT_EQ(get(devorvo_r_one_wificlivalues, {2}).text, "");
  EXPECT_EQ(get(devorvo_24_WCLIMode, {2}).text, "");
  EXPECT_EQ(get(devorvo_MOne_WCLIMode, {2}).text, "11g");
  // The capped counter lists row 256 of module two.
  EXPECT_EQ(set_text(devorvo_5_WCLIMode, "x", {256}), -1);
  // Row 256 holds no data and is refused as a listed row, because the counter alone decides. Row
  // 257 is past it, so the set is ignored with 0.
  EXPECT_EQ(set_text(devorvo_5_WCLIMode, "x", {257}), 0);
}

}  // namespace
