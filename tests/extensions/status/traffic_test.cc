// The interface traffic table from snapshot fixture files: the five
// answer forms, the scaling table, odd lines, no snapshot, rows, sets.
#include <string>

#include "status_test.h"

namespace {

using status_test::Status;

// Checks a table read from a snapshot file in which each cell of a device is a line named by a key
// and the device's index; item, device and snapshot build that file. The column handlers and
// getters answer one cell, two row forms join the six cells of a device with different separators,
// and the table form puts the names before the rows. devtotal bounds the row and table forms but
// not the columns, so tests set it before asking for rows. Devices count from 0 and rows from 1,
// so row 1 is device 0.
class Traffic : public Status {
 public:
  static constexpr const char *kSnapshot = "/usr/www/current_traffic_sec_0.xml";
  // No blank stands between name and value, so both make up the second field of the line. The odd
  // lines further down show that field coming back whole.
  static std::string item(const std::string &key, int index, const std::string &value) {
    return "    <item name=\"" + key + std::to_string(index) + "\">" + value + "</item>\n";
  }
  static std::string device(int i, const std::string &name, const std::string &type, const std::string &tx,
                            const std::string &rx, const std::string &txrate, const std::string &rxrate) {
    return item("device_", i, name) + item("type_", i, type) + item("tx_", i, tx) + item("rx_", i, rx) +
           item("txrate_", i, txrate) + item("rxrate_", i, rxrate);
  }
  void snapshot(const std::string &items) const { write_file(kSnapshot, "<traffic>\n" + items + "</traffic>\n"); }
  // Joined with the "@c$" that SetUp puts into fun_v_tag; the two have to change together.
  static constexpr const char *kNames =
      "Device@c$Type@c$UploadTraffic@c$DownloadTraffic@c$CurrentUploadTraffic@c$CurrentDownloadTraffic";
};

TEST_F(Traffic, FiveForms) {
  // The numbers cover three units: 1536 is cut to 1 KB, 1048576 is exactly 1 MB, and 0 and 1023
  // stay bytes.
  snapshot(device(0, "eth0", "WAN 1", "1536", "1048576", "0", "1023"));
  devtotal = 1;
  const std::string row = "eth0@c$WAN 1@c$1 (KB)@c$1 (MB)@c$0 (Bytes)@c$1023 (Bytes)";
  // The newer forms put fun_v_tag between cells and the older ones fun_tag; in the table
  // fun_id_tag stands before each row.
  EXPECT_EQ(text(devorvo_read_n_NKISvalues, {1}), row);
  EXPECT_EQ(text(devorvo_read_NKISvalues, {1}), "eth0@acs@WAN 1@acs@1 (KB)@acs@1 (MB)@acs@0 (Bytes)@acs@1023 (Bytes)");
  EXPECT_EQ(text(devorvo_new_read_NKISvalues), std::string(kNames) + "@C$" + row);
  const std::string old_names = text(devorvo_read_NKISnames);
  EXPECT_EQ(old_names, "Device@acs@Type@acs@UploadTraffic@acs@DownloadTraffic@acs@CurrentUploadTraffic@acs@"
                       "CurrentDownloadTraffic");
  // The six names take 80 characters and the five separators 25.
  EXPECT_EQ(old_names.size(), 105u);
  EXPECT_EQ(text(devorvo_read_new_NKISnames), kNames);
  EXPECT_TRUE(exists("/etc/Tessarine/tr069_if_status"));
}

TEST_F(Traffic, ColumnsAndGettersOfEachRow) {
  // Device 2 holds the awkward values: 5000000 becomes 4882 and then 4 (MB), 2147483647 is just
  // short of 2 GB and gives 1 (GB), and "x" counts as 0. The type of device 1 has two words, and
  // both must be answered.
  snapshot(device(0, "eth0", "LAN", "10", "20", "30", "40") + device(1, "ppp0", "Cellular WAN", "2048", "3072", "1", "2") +
           device(2, "wlan0", "WiFi", "5000000", "2147483647", "-5", "x"));
  devtotal = 3;
  const struct {
    tr_param_fn fn;
    int (*getter)(char *, int);
    const char *want[3];
  } cols[] = {
      {devorvo_read_Device, get_read_Device, {"eth0", "ppp0", "wlan0"}},
      {devorvo_read_Type, get_read_Type, {"LAN", "Cellular WAN", "WiFi"}},
      {devorvo_read_UpTraffic, get_read_UpTraffic, {"10 (Bytes)", "2 (KB)", "4 (MB)"}},
      {devorvo_read_DownTraffic, get_read_DownTraffic, {"20 (Bytes)", "3 (KB)", "1 (GB)"}},
      {devorvo_read_CUpTraffic, get_read_CUpTraffic, {"30 (Bytes)", "1 (Bytes)", "-5 (Bytes)"}},
      {devorvo_read_CDownTraffic, get_read_CDownTraffic, {"40 (Bytes)", "2 (Bytes)", "0 (Bytes)"}},
  };
  for (const auto &c : cols)
    for (int r = 1; r <= 3; ++r) {
      EXPECT_EQ(text(c.fn, {r}), c.want[r - 1]) << r;
      EXPECT_EQ(cell(c.getter, r), c.want[r - 1]) << r;
    }
  const std::string table = text(devorvo_new_read_NKISvalues);
  EXPECT_EQ(table, std::string(kNames) + "@C$eth0@c$LAN@c$10 (Bytes)@c$20 (Bytes)@c$30 (Bytes)@c$40 (Bytes)@C$" +
                       "ppp0@c$Cellular WAN@c$2 (KB)@c$3 (KB)@c$1 (Bytes)@c$2 (Bytes)@C$" +
                       "wlan0@c$WiFi@c$4 (MB)@c$1 (GB)@c$-5 (Bytes)@c$0 (Bytes)");
}

TEST_F(Traffic, Scaling) {
  // A value is divided by 1024, dropping the rest, while it is 1024 or more and a larger unit is
  // left. TB is the last unit, so 2^50 stays 1024 (TB), and a number too long for 64 bits becomes
  // 2^63 - 1, which is 8388607 (TB). Negative numbers are not scaled.
  const struct {
    const char *value, *want;
  } cases[] = {
      {"0", "0 (Bytes)"},
      {"1023", "1023 (Bytes)"},
      {"1024", "1 (KB)"},
      {"5000000", "4 (MB)"},
      {"2147483647", "1 (GB)"},
      {"-5", "-5 (Bytes)"},
      {"-5000", "-5000 (Bytes)"},
      {"abc", "0 (Bytes)"},
      {"", "0 (Bytes)"},
      {"12kB", "12 (Bytes)"},
      // Past 32 bits: parsed wide, scaled from the full value.
      {"4294967296", "4 (GB)"},
      {"5497558138880", "5 (TB)"},
      {"1125899906842624", "1024 (TB)"},
      {"99999999999999999999999", "8388607 (TB)"},  // held at the 64-bit range
  };
  for (const auto &c : cases) {
    // One line is enough: a column looks for its own item only and does not need devtotal.
    snapshot(item("tx_", 0, c.value));
    EXPECT_EQ(text(devorvo_read_UpTraffic, {1}), c.want) << c.value;
  }
}

TEST_F(Traffic, OddLinesAndMissingItems) {
  // A type line missing: the values answers drop the cell, the table keeps it empty.
  snapshot(item("device_", 0, "eth0") + item("tx_", 0, "1") + item("rx_", 0, "2") + item("txrate_", 0, "3") +
           item("rxrate_", 0, "4"));
  devtotal = 1;
  EXPECT_EQ(text(devorvo_read_n_NKISvalues, {1}), "eth0@c$1 (Bytes)@c$2 (Bytes)@c$3 (Bytes)@c$4 (Bytes)");
  EXPECT_EQ(text(devorvo_new_read_NKISvalues),
            std::string(kNames) + "@C$eth0@c$@c$1 (Bytes)@c$2 (Bytes)@c$3 (Bytes)@c$4 (Bytes)");

  // When the closing tag is missing or the name is not exactly the wanted one, the second field is
  // answered whole and unscaled. The tx_00 line is still picked for index 0, as it contains
  // "tx_0". In the device case the name part takes 16 characters, so 35 of the 60 letters fit into
  // 51.
  const struct {
    std::string lines;
    tr_param_fn fn;
    std::string want;
  } odd[] = {
      {"    <item name=\"tx_0\">1536\n", devorvo_read_UpTraffic, "name=\"tx_0\">1536"},  // no closing tag
      {"    <item name=\"tx_00\">7</item>\n", devorvo_read_UpTraffic, "name=\"tx_00\">7</item>"},
      {"tx_0\n", devorvo_read_UpTraffic, ""},  // no second field
      {"    <item name=\"device_0\">" + std::string(60, 'd') + "</item>\n", devorvo_read_Device,
       ("name=\"device_0\">" + std::string(60, 'd')).substr(0, 51)},  // the word is cut at 51
      {"    <item name=\"type_0\">Cellular WAN 2</item>\n", devorvo_read_Type, "WAN"},  // three words
      {"    <item name=\"type_0\">Cellular\n", devorvo_read_Type, ""},
      {"    <item name=\"type_0\"></item>\n", devorvo_read_Type, ""},
  };
  for (const auto &o : odd) {
    snapshot(o.lines);
    EXPECT_EQ(text(o.fn, {1}), o.want) << o.lines;
  }
}

TEST_F(Traffic, NoSnapshot) {
  devtotal = 2;
  for (tr_param_fn fn : {devorvo_read_Device, devorvo_read_Type, devorvo_read_UpTraffic, devorvo_read_DownTraffic,
                         devorvo_read_CUpTraffic, devorvo_read_CDownTraffic})
    EXPECT_EQ(text(fn, {1}), "");
  EXPECT_EQ(text(devorvo_read_NKISvalues, {1}), "");
  EXPECT_EQ(text(devorvo_read_n_NKISvalues, {2}), "");
  // Two rows of six empty cells: each row is its "@C$" followed by five "@c$".
  EXPECT_EQ(text(devorvo_new_read_NKISvalues), std::string(kNames) + "@C$@c$@c$@c$@c$@c$@C$@c$@c$@c$@c$@c$");
}

TEST_F(Traffic, RowsAgainstTheCounter) {
  snapshot(device(0, "eth0", "LAN", "1", "2", "3", "4"));
  for (int n : {0, -3}) {
    devtotal = n;
    EXPECT_EQ(text(devorvo_read_n_NKISvalues, {1}), "");
    EXPECT_EQ(text(devorvo_read_NKISvalues, {1}), "");
    // With no rows the table still ends in one row separator after the names.
    EXPECT_EQ(text(devorvo_new_read_NKISvalues), std::string(kNames) + "@C$");
    EXPECT_EQ(text(devorvo_read_Device, {1}), "eth0");  // columns are not bounded by the counter
  }
  devtotal = 1;
  // Below row 1 the three differ: the row handler answers the empty text with 0, the column
  // handler refuses with -1, and the getter returns 0 after emptying the buffer.
  for (int r : {0, -1}) {
    EXPECT_EQ(text(devorvo_read_n_NKISvalues, {r}), "");
    expect_refused_get(devorvo_read_Device, {r});
    EXPECT_EQ(cell(get_read_Device, r), "");
  }
}

TEST_F(Traffic, SetsAreRefused) {
  // Row 1 could be answered by a get, so a -1 is due to the set alone.
  snapshot(device(0, "eth0", "LAN", "1", "2", "3", "4"));
  devtotal = 1;
  for (tr_param_fn fn : {devorvo_read_NKISnames, devorvo_read_new_NKISnames, devorvo_read_NKISvalues,
                         devorvo_read_n_NKISvalues, devorvo_new_read_NKISvalues, devorvo_read_Device, devorvo_read_Type,
                         devorvo_read_UpTraffic, devorvo_read_DownTraffic, devorvo_read_CUpTraffic,
                         devorvo_read_CDownTraffic})
    expect_refused_set(fn);
}

}  // namespace
