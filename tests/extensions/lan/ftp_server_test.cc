/*
 * Compares two handler families that configure the same FTP server. The store family writes items
 * and then raises the FTP flag; the tool family runs the "ftp" tool and then an apply command,
 * leaving the store alone. Gets of both families read the same items, though their text lengths
 * and permission answers differ. The tests therefore watch two records, the item journal and the
 * list of tool calls, and check that a set of one family leaves no trace in the other's. Account
 * handlers also take a row from 1 to 32.
 */
#include <climits>
#include <string>
#include <vector>

#include "network_services_test_util.h"
#include "tr069/exports.h"

namespace {

using namespace services_test;
using support::ToolCall;

constexpr std::uint32_t kFtpFlag = 0x801F0310;
constexpr std::uint32_t kMark = 0x202B50;  // + i - 1

using FtpServer = ServicesDevice;

// A CLI run: the tool "ftp" with the index, key and value.
ToolCall cli(int index, const std::string &key, const std::string &value) {
  return {"ftp", {std::to_string(index), key, value}};
}
// Runs after the tool call that sets a value; the argument names which part to apply.
ToolCall apply(const std::string &what) { return {"apply", {what}}; }

// A server setting reached by both families.
struct Server {
  // The store-family handler of the setting; its partner below may be empty where the tool family
  // has no integer of its own.
  Handler store;
  Handler tool;
  std::uint32_t item;
};
// The item numbers are the same for both families, which is what lets one seeded or stored value
// check two gets. The SFTP port is the exception in numbering only: its item lies far from the
// others.
const Server kServer[] = {
    {SERVICES_HANDLER(devorvo_Adm_FTP_En), SERVICES_HANDLER(devorvo_FTP_Enable), 0x1F0210},
    {SERVICES_HANDLER(devorvo_Adm_FTPPort), SERVICES_HANDLER(devorvo_FTP_Port), 0x1F0211},
    {SERVICES_HANDLER(devorvo_Adm_MaxIP), SERVICES_HANDLER(devorvo_FTP_MaxConnperIP), 0x1F0212},
    {SERVICES_HANDLER(devorvo_Adm_MaxFTPClients), SERVICES_HANDLER(devorvo_FTP_MaxFTPClients), 0x1F0213},
    {SERVICES_HANDLER(devorvo_Adm_Timeout), SERVICES_HANDLER(devorvo_FTP_Timeout), 0x1F0218},
    {SERVICES_HANDLER(devorvo_Adm_FTP_PASMEn), SERVICES_HANDLER(devorvo_FTP_PASVMode), 0x1F0219},
    {SERVICES_HANDLER(devorvo_Adm_FTP_AutoReportEn), SERVICES_HANDLER(devorvo_FTP_AutoReportEx), 0x1F021C},
    {SERVICES_HANDLER(devorvo_Adm_FTP_ASCIIEn), SERVICES_HANDLER(devorvo_FTP_ASCIITransferMode), 0x1F021D},
    {SERVICES_HANDLER(devorvo_Adm_FTP_FTPSEn), SERVICES_HANDLER(devorvo_FTP_FTPS), 0x1F021E},
    {SERVICES_HANDLER(devorvo_Adm_FTP_SFTPEn), SERVICES_HANDLER(devorvo_FTP_SFTP), 0x1F021F},
    {SERVICES_HANDLER(devorvo_Adm_FTP_SFTPPort), SERVICES_HANDLER(devorvo_FTP_SFTPort), 0x10079},
};

// The store family stores every value unchanged (no clamp) and raises the
// FTP flag; both families then answer the one stored item.
TEST_F(FtpServer, StoreFamilySetsAndBothFamiliesAnswerTheItem) {
  // The two ends of the port range are separate integers only in the store family. The tool family
  // joins them into one text, so these rows get an empty tool handler.
  const Handler low = SERVICES_HANDLER(devorvo_Adm_FTP_PortRMIN), high = SERVICES_HANDLER(devorvo_Adm_FTP_PortRMAX);
  std::vector<Server> all(std::begin(kServer), std::end(kServer));
  all.push_back({low, {}, 0x1F021A});
  all.push_back({high, {}, 0x1F021B});
  int value = 30;  // below every tool-family clamp
  // The value grows by one per setting, from 30 to 42, so a handler that answers another setting's
  // item is caught.
  for (const auto &s : all) {
    SCOPED_TRACE(s.store.name);
    clear_journal();
    EXPECT_EQ(set_int(s.store.fn, value), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw_int(s.item, value), flag(kFtpFlag)}));
    clear_journal();
    EXPECT_EQ(get(s.store.fn).value, value);
    // Skips the two range ends, which have no tool-family partner here.
    if (s.tool.fn) {
      EXPECT_EQ(get(s.tool.fn).value, value);
    }
    // One or two gets ran, depending on the partner, so the loop checks each read instead of a
    // fixed list.
    for (const auto &r : reads()) EXPECT_EQ(r, (Read{s.item, 4, 1}));
    ++value;
  }
  EXPECT_TRUE(calls().empty());
}

TEST_F(FtpServer, PortRangeAnswersBothEndsAndHandsTheTextOn) {
  // The ends are seeded separately to show that the get joins two items with a dash.
  seed_int(0x1F021A, 50000);
  seed_int(0x1F021B, 50100);
  EXPECT_EQ(get(devorvo_FTP_PortRange).text, "50000-50100");
  EXPECT_EQ(get(devorvo_Adm_FTP_PortRMIN).value, 50000);
  clear_journal();
  // The text goes to the tool in one piece and is not split into the two items. The store must not
  // be written, so the seeded ends remain until something else changes them.
  EXPECT_EQ(set_text(devorvo_FTP_PortRange, "40000-40100"), 0);
  EXPECT_EQ(calls(), (std::vector<ToolCall>{cli(0, "ftp_svr_pasv_portrange", "40000-40100"), apply("ftp_svr")}));
  EXPECT_TRUE(written().empty());
}

// Tool-family sets: the value through the CLI tool (clamped where the
// setting has a range), then the apply command; the store is not written.
TEST_F(FtpServer, ToolFamilySetsRunTheToolThenApply) {
  // The ranges show at their edges: the timeout is held to 60 to 7200, connections per address to
  // 1 to 5 and clients to 1 to 32. For example 59 becomes 60 and 7201 becomes 7200. Ports have no
  // range, so -5 goes through as it is. Switches send "on" for 1 and "off" for the other values
  // tried, -1 included.
  struct Case {
    Handler h;
    int in;
    const char *key;
    const char *out;
    // The SFTP settings are applied under their own name; applying "ftp_svr" for them would fail
    // this check.
    const char *apply;
  } cases[] = {
      {SERVICES_HANDLER(devorvo_FTP_Port), 2121, "ftp_svr_port", "2121", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_Port), -5, "ftp_svr_port", "-5", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_Timeout), 30, "ftp_svr_timeout", "60", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_Timeout), 59, "ftp_svr_timeout", "60", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_Timeout), 60, "ftp_svr_timeout", "60", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_Timeout), 7200, "ftp_svr_timeout", "7200", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_Timeout), 7201, "ftp_svr_timeout", "7200", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_Timeout), 10000, "ftp_svr_timeout", "7200", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_MaxConnperIP), 0, "ftp_svr_maxconn", "1", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_MaxConnperIP), 1, "ftp_svr_maxconn", "1", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_MaxConnperIP), 5, "ftp_svr_maxconn", "5", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_MaxConnperIP), 9, "ftp_svr_maxconn", "5", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_MaxFTPClients), -3, "ftp_svr_maxclient", "1", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_MaxFTPClients), INT_MIN, "ftp_svr_maxclient", "1", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_MaxFTPClients), 32, "ftp_svr_maxclient", "32", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_MaxFTPClients), 100, "ftp_svr_maxclient", "32", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_MaxFTPClients), INT_MAX, "ftp_svr_maxclient", "32", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_PASVMode), 1, "ftp_svr_pasv_mode", "on", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_PASVMode), 2, "ftp_svr_pasv_mode", "off", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_AutoReportEx), 1, "ftp_svr_auto_report", "on", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_ASCIITransferMode), 0, "ftp_svr_ascii_transfer", "off", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_FTPS), -1, "ftp_svr_ftps", "off", "ftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_SFTP), 1, "sftp_svr_en", "on", "sftp_svr"},
      {SERVICES_HANDLER(devorvo_FTP_SFTPort), 2222, "sftp_svr_port", "2222", "sftp_svr"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.h.name) + " " + std::to_string(c.in));
    // The calls add up otherwise, and the comparison below expects exactly the two of this case.
    clear_calls();
    EXPECT_EQ(set_int(c.h.fn, c.in), 0);
    EXPECT_EQ(calls(), (std::vector<ToolCall>{cli(0, c.key, c.out), apply(c.apply)}));
  }
  EXPECT_TRUE(written().empty());
}

// The server switch runs its own fixed line, "on" only for exactly 1.
TEST_F(FtpServer, ServerSwitchRunsItsFixedLines) {
  // 2 is tried as well because a plain test for non-zero would turn the server on for it.
  for (int v : {1, 2, 0}) {
    SCOPED_TRACE(v);
    clear_calls();
    EXPECT_EQ(set_int(devorvo_FTP_Enable, v), 0);
    EXPECT_EQ(calls(), (std::vector<ToolCall>{cli(0, "ftp_svr_en", v == 1 ? "on" : "off"), apply("ftp_svr")}));
  }
  EXPECT_TRUE(written().empty());
}

// Store-family account sets: the row's mark, the column, then the flag.
TEST_F(FtpServer, StoreFamilyAccountSetsWriteMarkItemFlag) {
  const int row = 3;
  // Row 3's mark is at kMark + 2 and holds the row number 3, not the value being set.
  const Write mark = raw_int(kMark + 2, row);
  // The columns start 0x20 apart, one slot for each of the 32 rows, so row 3 is at offset 2:
  // 0x1F0502 for the user name, 0x1F0522 for the password. Permission stores 1 only for the exact
  // text "Read/Write"; the same words in lower case store 0, just like "Read-Only".
  struct Case {
    Handler h;
    std::string text;  // empty: an integer set of 7
    Write item;
  } cases[] = {
      {SERVICES_HANDLER(devorvo_Adm_FTP_UserName), "guest", text_write(0x1F0502, "guest")},
      {SERVICES_HANDLER(devorvo_Adm_FTP_Password), "s3cret", text_write(0x1F0522, "s3cret")},
      {SERVICES_HANDLER(devorvo_Adm_FTP_Directory), "/mnt/usb/share", text_write(0x1F0542, "/mnt/usb/share")},
      {SERVICES_HANDLER(devorvo_Adm_FTP_Permission), "Read/Write", raw_int(0x1F0562, 1)},
      {SERVICES_HANDLER(devorvo_Adm_FTP_Permission), "read/write", raw_int(0x1F0562, 0)},
      {SERVICES_HANDLER(devorvo_Adm_FTP_Permission), "Read-Only", raw_int(0x1F0562, 0)},
      {SERVICES_HANDLER(devorvo_Adm_FTP_UserAccEn), "", raw_int(0x1F0582, 7)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.h.name) + " " + c.text);
    clear_journal();
    // An empty text selects the integer set, so this table cannot hold a case that sets an empty
    // text.
    EXPECT_EQ(c.text.empty() ? set_int(c.h.fn, 7, {row}) : set_text(c.h.fn, c.text, {row}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{mark, c.item, flag(kFtpFlag)}));
  }
  EXPECT_TRUE(calls().empty());
}

TEST_F(FtpServer, AccountGetsOfBothFamilies) {
  // Row 5 is at offset 4 in each column, hence the items ending in 04, 24, 44, 64 and 84.
  const int row = 5;
  seed_text(0x1F0504, "alice");
  // A password is really stored, so the empty answers expected below show that it is withheld and
  // not just missing.
  seed_text(0x1F0524, "hidden");
  seed_text(0x1F0544, "/mnt/alice");
  seed_int(0x1F0584, 1);
  // The store family reads 256 bytes, the tool family 254, both with code 4.
  struct Text {
    Handler h;
    const char *want;
    // Empty for the passwords: their gets must answer without reading the item at all.
    std::vector<Read> read;
  } texts[] = {
      {SERVICES_HANDLER(devorvo_Adm_FTP_UserName), "alice", {{0x1F0504, 256, 4}}},
      {SERVICES_HANDLER(devorvo_FTP_UserName), "alice", {{0x1F0504, 254, 4}}},
      {SERVICES_HANDLER(devorvo_Adm_FTP_Directory), "/mnt/alice", {{0x1F0544, 256, 4}}},
      {SERVICES_HANDLER(devorvo_FTP_Directory), "/mnt/alice", {{0x1F0544, 254, 4}}},
      {SERVICES_HANDLER(devorvo_Adm_FTP_Password), "", {}},
      {SERVICES_HANDLER(devorvo_FTP_Password), "", {}},
  };
  for (const auto &t : texts) {
    SCOPED_TRACE(t.h.name);
    clear_journal();
    auto a = get(t.h.fn, {row});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, t.want);
    EXPECT_EQ(reads(), t.read);
  }
  EXPECT_EQ(get(devorvo_Adm_FTP_UserAccEn, {row}).value, 1);
  EXPECT_EQ(get(devorvo_FTP_aEnable, {row}).value, 1);

  // Permission: the store family answers the texts, the tool family the code.
  for (auto [stored, text] : std::vector<std::pair<int, std::string>>{{0, "Read-Only"}, {1, "Read/Write"}, {2, ""}}) {
    SCOPED_TRACE(stored);
    seed_int(0x1F0564, stored);
    EXPECT_EQ(get(devorvo_Adm_FTP_Permission, {row}).text, text);
    EXPECT_EQ(get(devorvo_FTP_Permission, {row}).value, stored);
  }
}

// Tool-family account sets hand the value to the tool with the row as its
// index, one argument whatever it holds, then apply the accounts.
TEST_F(FtpServer, ToolFamilyAccountSetsPassTheValueAsOneArgument) {
  // Holds blanks, quotes and characters with a meaning to a shell. If the value were pasted into a
  // command line it would be split or expanded; here it must arrive byte for byte as a single
  // argument.
  const std::string odd = "my files; $(id) `id` 'a\"b' | & > x";
  // Longer than the tool family's 254-byte text, so 253 characters are passed on beside the NUL.
  const std::string longer(300, 'd');
  struct Case {
    Handler h;
    std::string text;  // empty: an integer set
    int number;
    const char *key;
    // What the tool must receive: permission stays a number, whereas the account switch becomes
    // "on" for 1 and "off" for 3.
    std::string out;
  } cases[] = {
      {SERVICES_HANDLER(devorvo_FTP_UserName), "bob", 0, "user_name", "bob"},
      {SERVICES_HANDLER(devorvo_FTP_Password), odd, 0, "user_pwd", odd},
      {SERVICES_HANDLER(devorvo_FTP_Directory), odd, 0, "user_directory", odd},
      {SERVICES_HANDLER(devorvo_FTP_Directory), longer, 0, "user_directory", longer.substr(0, 253)},
      {SERVICES_HANDLER(devorvo_FTP_Permission), "", 1, "user_permission", "1"},
      {SERVICES_HANDLER(devorvo_FTP_aEnable), "", 1, "user_en", "on"},
      {SERVICES_HANDLER(devorvo_FTP_aEnable), "", 3, "user_en", "off"},
  };
  // The first and last valid rows and one between. The row is passed as it is, counted from 1,
  // without the offset used for item numbers.
  for (int row : {1, 3, 32}) {
    for (const auto &c : cases) {
      SCOPED_TRACE(std::string(c.h.name) + " row " + std::to_string(row));
      clear_calls();
      EXPECT_EQ(c.text.empty() ? set_int(c.h.fn, c.number, {row}) : set_text(c.h.fn, c.text, {row}), 0);
      EXPECT_EQ(calls(), (std::vector<ToolCall>{cli(row, c.key, c.out), apply("ftp_user")}));
    }
  }
  EXPECT_TRUE(written().empty());
}

// Rows outside 1 to 32 reach another column: refused, nothing read,
// written or run, the value untouched.
TEST_F(FtpServer, AccountRowsOutsideTheTableAreRefused) {
  const Handler accounts[] = {
      SERVICES_HANDLER(devorvo_Adm_FTP_UserName), SERVICES_HANDLER(devorvo_Adm_FTP_Password),
      SERVICES_HANDLER(devorvo_Adm_FTP_Directory), SERVICES_HANDLER(devorvo_Adm_FTP_Permission),
      SERVICES_HANDLER(devorvo_Adm_FTP_UserAccEn),  SERVICES_HANDLER(devorvo_FTP_UserName),
      SERVICES_HANDLER(devorvo_FTP_Password),      SERVICES_HANDLER(devorvo_FTP_Directory),
      SERVICES_HANDLER(devorvo_FTP_Permission),    SERVICES_HANDLER(devorvo_FTP_aEnable),
  };
  // Row 33 of the user names would be at 0x1F0500 + 32 = 0x1F0520, which is row 1 of the
  // passwords. The seed puts a text there, so a get that missed the row check would have something
  // to show.
  seed_text(0x1F0520, "row 33 of the user names");
  clear_journal();
  for (const auto &h : accounts) {
    // 0 and 33 are the nearest rows outside the table; INT_MIN and INT_MAX catch a check made only
    // after arithmetic on the row, which could overflow.
    for (int row : {0, 33, -1, INT_MIN, INT_MAX}) {
      SCOPED_TRACE(std::string(h.name) + " row " + std::to_string(row));
      // The same text goes to the integer columns too, since the row alone must decide the
      // refusal.
      EXPECT_EQ(set_text(h.fn, "1", {row}), -1);
      auto a = get(h.fn, {row});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
    }
  }
  // The loop never clears the records, so one check at the end covers every handler and row tried.
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(calls().empty());
}

// Store-family texts keep 255 characters with their NUL.
TEST_F(FtpServer, StoreFamilyTextsAreCutToTheirField) {
  const std::string longer(300, 'n');
  EXPECT_EQ(set_text(devorvo_Adm_FTP_UserName, longer, {1}), 0);
  // The item itself is checked first, to show that the cut happens on the way in and not only in
  // the answer.
  EXPECT_EQ(item_text(0x1F0500), longer.substr(0, 255));
  EXPECT_EQ(get(devorvo_Adm_FTP_UserName, {1}).text, longer.substr(0, 255));
  // The tool family reads 254 bytes of the same item, so it answers 253 characters, two fewer than
  // are stored.
  EXPECT_EQ(get(devorvo_FTP_UserName, {1}).text, longer.substr(0, 253));
}

}  // namespace
