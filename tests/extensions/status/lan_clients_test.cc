// The LAN client table: cells of a lease slot, the old- and new-style rows,
// the whole table bounded by lantotal and cut at a whole row, the refused
// rows and sets, and lantotal counted by the device summary.
#include <array>
#include <cstdint>
#include <string>

#include "status_test.h"

namespace {

using status_test::Status;

// Fills lease slots with one value per column and checks how the LAN client handlers show them as
// single cells, single rows and the whole table. A slot's five values lie at the same offset in
// five item ranges, and lantotal decides how many slots count as rows. The separators are globals
// that the handlers read at each call. Single rows leave out empty cells, while the whole table
// keeps their places, so the two forms cannot be compared cell by cell.
struct Lease {
  int kind;
  std::string ip;
  std::string host;
  std::array<std::uint8_t, 6> mac;
  int time;
};
const Lease kWired{0, "10.0.0.5", "", {0x00, 0x11, 0x22, 0xaa, 0xbb, 0xcc}, 3600};
// The zero address and zero time must give empty cells, while interface, host name and MAC still
// show.
const Lease kWireless{1, "0.0.0.0", "phone", {0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}, 0};
// The kind is 0 as in kWired, yet no Ethernet may appear, so the kind alone does not fill the
// interface cell.
const Lease kFree{0, "0.0.0.0", "", {}, 0};

class Lan : public Status {
 public:
  void lease(int k, const Lease &l) const {
    // Slots count from 1 and items from 0, so slot 1 is the first item of each range.
    const unsigned at = static_cast<unsigned>(k - 1);
    seed_ipv4(0x80030100 + at, l.ip);
    seed_text(0x80030200 + at, l.host);
    seed_bytes(0x80030300 + at, l.mac.data(), 6, 1);
    seed_int(0x80030400 + at, l.time, 2);
    seed_int(0x80030500 + at, l.kind, 2);
  }
};

constexpr const char *kNames = "LANInterface@c$IPAddressConfiguration@c$HostName@c$MACAddress@c$RemainingLeaseTime";

TEST_F(Lan, CellsOfHandlersAndGetters) {
  lease(1, kWired);
  lease(2, kWireless);
  lease(3, kFree);
  // Slot 4 gets nothing but a kind of -1, which has no interface name.
  seed_int(0x80030500 + 3, -1, 2);
  struct Case {
    tr_param_fn handler;
    int (*getter)(char *, int);
    const char *wired, *wireless, *free, *none;
  } cases[] = {
      {devorvo_read_LANInterface, get_read_LANInterface, "Ethernet", "WiFi", "", ""},
      {devorvo_read_IPConfiguration, get_read_IPConfiguration, "Dynamic/10.0.0.5", "", "", ""},
      {devorvo_read_HostName, get_read_HostName, "", "phone", "", ""},
      {devorvo_read_lanMACAddress, get_read_lanMACAddress, "00:11:22:AA:BB:CC", "0A:1B:2C:3D:4E:5F", "", ""},
      {devorvo_read_RLeaseTime, get_read_RLeaseTime, "3600", "", "", ""},
  };
  for (const auto &c : cases) {
    const char *want[] = {c.wired, c.wireless, c.free, c.none};
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(text(c.handler, {k}), want[k - 1]) << k;
      EXPECT_EQ(cell(c.getter, k), want[k - 1]) << k;
    }
    expect_refused_set(c.handler);
    // Slots outside 1..128: the handler refuses, the getter gives the empty cell.
    for (int k : {0, 129}) {
      expect_refused_get(c.handler, {k});
      EXPECT_EQ(cell(c.getter, k), "");
    }
  }
  // Neither the reads nor the refused sets above may leave a write.
  EXPECT_TRUE(writes().empty());
}

TEST_F(Lan, RowsAndWholeTable) {
  lease(1, kWired);
  lease(2, kWireless);
  EXPECT_EQ(text(devorvo_read_LANCLInames),
            "LANInterface@acs@IPAddressConfiguration@acs@HostName@acs@MACAddress@acs@RemainingLeaseTime");
  EXPECT_EQ(text(devorvo_read_new_LANCLInames), kNames);
  // The wired lease has no host name, so the old row goes straight from address to MAC. The
  // wireless one has no address and no time: the new row drops the address with its separator, but
  // the separator before the last cell stays. In the table @C$ follows the names even when there
  // are no rows, and none follows the last row.
  struct Case {
    int total;
    const char *old_row1, *new_row2, *table;
  } cases[] = {
      {0, "", "", "LANInterface@c$IPAddressConfiguration@c$HostName@c$MACAddress@c$RemainingLeaseTime@C$"},
      {-1, "", "", "LANInterface@c$IPAddressConfiguration@c$HostName@c$MACAddress@c$RemainingLeaseTime@C$"},
      {2, "Ethernet@acs@Dynamic/10.0.0.5@acs@00:11:22:AA:BB:CC@acs@3600", "WiFi@c$phone@c$0A:1B:2C:3D:4E:5F@c$",
       "LANInterface@c$IPAddressConfiguration@c$HostName@c$MACAddress@c$RemainingLeaseTime@C$"
       "Ethernet@c$Dynamic/10.0.0.5@c$@c$00:11:22:AA:BB:CC@c$3600@C$"
       "WiFi@c$@c$phone@c$0A:1B:2C:3D:4E:5F@c$"},
  };
  for (const auto &c : cases) {
    lantotal = c.total;
    EXPECT_EQ(text(devorvo_read_LANCLIvalues, {1}), c.old_row1) << c.total;
    EXPECT_EQ(text(devorvo_read_n_LANCLIvalues, {2}), c.new_row2) << c.total;
    EXPECT_EQ(text(devorvo_new_read_LANCLIvalues, {}), c.table) << c.total;
  }
  // A row above lantotal, or outside the slots, answers the empty text.
  lantotal = 200;
  // 129 is within lantotal but past the 128 slots, 201 is past both, and 0 is below the first row.
  for (int r : {0, 129, 201}) {
    EXPECT_EQ(text(devorvo_read_LANCLIvalues, {r}), "");
    EXPECT_EQ(text(devorvo_read_n_LANCLIvalues, {r}), "");
  }
  for (tr_param_fn fn : {devorvo_read_LANCLInames, devorvo_read_new_LANCLInames, devorvo_read_LANCLIvalues,
                         devorvo_read_n_LANCLIvalues, devorvo_new_read_LANCLIvalues})
    expect_refused_set(fn);
}

TEST_F(Lan, FreeSlotAndSeparatorsAtTheCall) {
  lease(1, kFree);
  lantotal = 1;
  EXPECT_EQ(text(devorvo_read_LANCLIvalues), "");
  EXPECT_EQ(text(devorvo_read_n_LANCLIvalues), "");
  // A free slot within lantotal still takes up a row in the table, made of four separators, while
  // the single rows above are empty.
  EXPECT_EQ(text(devorvo_new_read_LANCLIvalues, {}), std::string(kNames) + "@C$@c$@c$@c$@c$");
  lease(1, kWired);
  // The three tags are changed between calls to show who uses which: fun_tag joins the old rows,
  // fun_v_tag the cells of new rows and names, and fun_id_tag the rows of the table.
  std::strcpy(fun_tag, "|");
  std::strcpy(fun_v_tag, ";");
  std::strcpy(fun_id_tag, "/");
  EXPECT_EQ(text(devorvo_read_LANCLIvalues), "Ethernet|Dynamic/10.0.0.5|00:11:22:AA:BB:CC|3600");
  EXPECT_EQ(text(devorvo_read_n_LANCLIvalues), "Ethernet;Dynamic/10.0.0.5;00:11:22:AA:BB:CC;3600");
  EXPECT_EQ(text(devorvo_read_new_LANCLInames), "LANInterface;IPAddressConfiguration;HostName;MACAddress;RemainingLeaseTime");
  EXPECT_EQ(text(devorvo_new_read_LANCLIvalues, {}),
            "LANInterface;IPAddressConfiguration;HostName;MACAddress;RemainingLeaseTime/"
            "Ethernet;Dynamic/10.0.0.5;;00:11:22:AA:BB:CC;3600");
}

TEST_F(Lan, LongRowsCutAtAWholeRow) {
  const std::string host(300, 'h');
  // The times 1001 to 1128 all have four digits, so every row has the same length.
  for (int k = 1; k <= 128; ++k) lease(k, {0, "10.0.0.9", host, {0, 1, 2, 3, 4, 5}, 1000 + k});
  lantotal = 128;
  // The column handler answers the whole host name, a cell holds 99 characters.
  EXPECT_EQ(text(devorvo_read_HostName, {5}), std::string(255, 'h'));
  // Of the 300 seeded characters the handler gives 255 and the getter 99, and the rows use the
  // shorter form.
  EXPECT_EQ(cell(get_read_HostName, 5), std::string(99, 'h'));
  const std::string row = "Ethernet@c$Dynamic/10.0.0.9@c$" + std::string(99, 'h') + "@c$00:01:02:03:04:05@c$";
  EXPECT_EQ(text(devorvo_read_n_LANCLIvalues, {7}), row + "1007");
  const std::string table = text(devorvo_new_read_LANCLIvalues, {});
  std::string want = std::string(kNames) + "@C$";
  int rows = 0;
  // Adds rows while a separator, the row and its four digits still fit in 4095 characters. The
  // names with their separator take 85, the first row 156 and each further one 159, so 25 rows end
  // at 4057 and a 26th would reach 4216. It has to be left out whole, not cut.
  for (int k = 1; want.size() + 3 + row.size() + 4 <= 4095; ++k, ++rows) want += (k > 1 ? "@C$" : "") + row + std::to_string(1000 + k);
  EXPECT_GT(rows, 20);
  EXPECT_EQ(table, want);
}

TEST_F(Lan, MemberSelector) {
  EXPECT_EQ(get(devorvo_cli_member).value, 0);
  // The 3 is accepted but reads back as 2, so a caller must not expect its own number.
  EXPECT_EQ(set_int(devorvo_cli_member, 3), 0);
  const auto a = get(devorvo_cli_member);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.value, 2);
}

TEST_F(Lan, CountedByTheDeviceSummary) {
  orvo_tree = 1;
  lease(1, kWired);
  // Slot 2 stays free on purpose, to tell a count of leases from the highest slot in use.
  lease(3, kWireless);
  EXPECT_EQ(get(dev_DeviceSummary).rc, 0);
  EXPECT_EQ(calls_of("udhcpd-action"), (std::vector<support::ToolCall>{{"udhcpd-action", {"lease"}}}));
  // Two leases were found, so the table shows slots 1 and 2: the second row is the empty slot 2,
  // and the lease in slot 3 does not appear.
  EXPECT_EQ(lantotal, 2);
  EXPECT_EQ(text(devorvo_new_read_LANCLIvalues, {}),
            std::string(kNames) + "@C$Ethernet@c$Dynamic/10.0.0.5@c$@c$00:11:22:AA:BB:CC@c$3600@C$@c$@c$@c$@c$");
}

}  // namespace
