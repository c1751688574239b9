/*
 * Runs the log, remote syslog, log storage and mail alert handlers against the store: a set is
 * judged by the exact list of writes it leaves, a get by its answer and by the reads it made. Two
 * tables hold the handlers that differ just in item, flag and codes, and a loop takes their rows
 * through the same steps. Handlers with their own parsing, word pairs or secrecy have separate
 * tests. The order of the writes is part of the comparison, so the value has to come before the
 * flag that follows it.
 */
#include <climits>
#include <string>
#include <vector>

#include "system_fixture.h"

namespace {

using namespace system_test;

// The flag cannot be worked out from the item: sysemail_System stores to 0x15002b, among the log
// items, yet ends with the mail flag. That is why the tables carry the flag beside the item.
constexpr std::uint32_t kLogApply = 0x80150002, kMailApply = 0x80080002;

// One integer setting: the item its handler stores to and the flag the set writes after it. The
// name serves to label a failure.
struct IntCase {
  const char *name;
  tr_param_fn fn;
  std::uint32_t item, apply;
};
// No item appears twice here. The test below depends on that, because it expects each setting to
// be unset when its turn comes.
const IntCase kInts[] = {
    {"LogTypes_System", devorvo_LogTypes_System, 0x150023, kLogApply},
    {"LogTypes_Attacks", devorvo_LogTypes_Attacks, 0x150024, kLogApply},
    {"LogTypes_Drop", devorvo_LogTypes_Drop, 0x150025, kLogApply},
    {"LogTypes_Loginmessage", devorvo_LogTypes_Loginmessage, 0x1500e5, kLogApply},
    {"LogTypes_Debug", devorvo_LogTypes_Debug, 0x150026, kLogApply},
    {"IPsyslogd_System", devorvo_IPsyslogd_System, 0x150097, kLogApply},
    {"IPsyslogd_Attacks", devorvo_IPsyslogd_Attacks, 0x150098, kLogApply},
    {"IPsyslogd_Drop", devorvo_IPsyslogd_Drop, 0x150099, kLogApply},
    {"IPsyslogd_Loginmessage", devorvo_IPsyslogd_Loginmessage, 0x1500e7, kLogApply},
    {"IPsyslogd_Debug", devorvo_IPsyslogd_Debug, 0x15009a, kLogApply},
    {"LogStor_System", devorvo_LogStor_System, 0x15009b, kLogApply},
    {"LogStor_Attacks", devorvo_LogStor_Attacks, 0x15009c, kLogApply},
    {"LogStor_Drop", devorvo_LogStor_Drop, 0x15009d, kLogApply},
    {"LogStor_Loginmessage", devorvo_LogStor_Loginmessage, 0x1500e8, kLogApply},
    {"LogStor_Debug", devorvo_LogStor_Debug, 0x15009e, kLogApply},
    {"IPsyslogd_SerIndex", devorvo_IPsyslogd_SerIndex, 0x150027, kLogApply},
    {"LogStor_En", devorvo_LogStor_En, 0x1500e0, kLogApply},
    {"LogStor_SplitfileEn", devorvo_LogStor_SplitfileEn, 0x1500e3, kLogApply},
    {"LogStor_SplitfileSize", devorvo_LogStor_SplitfileSize, 0x1500e4, kLogApply},
    {"SettingofEmailalert_En", devorvo_SettingofEmailalert_En, 0x80001, kMailApply},
    {"sysemail_SerIndex", devorvo_sysemail_SerIndex, 0x80041, kMailApply},
    {"SMTPport", devorvo_SMTPport, 0x80002, kMailApply},
    {"sysemail_System", devorvo_sysemail_System, 0x15002b, kMailApply},
    {"sysemail_Attacks", devorvo_sysemail_Attacks, 0x15002c, kMailApply},
    {"sysemail_DataUsage", devorvo_sysemail_DataUsage, 0x1500ea, kMailApply},
    {"sysemail_Drop", devorvo_sysemail_Drop, 0x15002d, kMailApply},
    {"sysemail_Loginmessage", devorvo_sysemail_Loginmessage, 0x1500e6, kMailApply},
    {"sysemail_Debug", devorvo_sysemail_Debug, 0x15002e, kMailApply},
};

TEST_F(System, IntegerSettingsStoreThenRaiseTheirGroupFlag) {
  for (const auto &c : kInts) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(int_of(c.fn), 0);  // unset: a zeroed answer
    // 70000 needs more than 16 bits and the last two values are negative, so a handler that
    // narrowed or range-checked its value would fail, switches and the port included. The index 9
    // must not shift the item. INT_MIN comes last and is what the get below answers.
    for (int v : {0, 70000, -1, INT_MIN})
      EXPECT_EQ(set_i(c.fn, v, {9}), (std::vector<Write>{raw(c.item, v), flag(c.apply)})) << v;
    EXPECT_EQ(int_of(c.fn), INT_MIN);
    // A Read is item, size and code. One read of 4 bytes is expected, so the get may not look at
    // the flag.
    EXPECT_EQ(reads_of(c.fn), (std::vector<Read>{{c.item, 4, 1}}));
  }
}

// The second flag is the item's own number with the top bit set, 0x150020 giving 0x80150020, and
// it comes after the group flag.
TEST_F(System, RemoteSyslogEnableRaisesBothFlags) {
  EXPECT_EQ(set_i(devorvo_IPsyslogd_En, 0), (std::vector<Write>{raw(0x150020, 0), flag(kLogApply), flag(0x80150020)}));
  // Seeded with 1 because the set above stored 0, which an unset item would answer too.
  seed_int(0x150020, 1);
  EXPECT_EQ(int_of(devorvo_IPsyslogd_En), 1);
  EXPECT_EQ(reads_of(devorvo_IPsyslogd_En), (std::vector<Read>{{0x150020, 4, 1}}));
}

// Empty pieces are skipped, each part is cut to eight bits, missing parts are 0 and a fifth is
// dropped. So 300 becomes 300 - 256 = 44, -1 becomes 255 and x becomes 0.
TEST_F(System, RemoteSyslogServerTakesTheLenientDottedText) {
  EXPECT_EQ(text_of(devorvo_IPsyslogd_setting), "0.0.0.0");
  struct {
    const char *text;
    std::uint8_t a, b, c, d;
  } cases[] = {
      {"192.168.1.20", 192, 168, 1, 20}, {"10.1", 10, 1, 0, 0},     {"300.1.1.1", 44, 1, 1, 1},
      {"", 0, 0, 0, 0},                  {"1..2...3", 1, 2, 3, 0},  {"1.2.3.4.5", 1, 2, 3, 4},
      {" 7.-1.x.+9", 7, 255, 0, 9},
      // 19 characters are read: the fourth part is cut to "12".
      {"100.100.100.1234567", 100, 100, 100, 135}, {"100.100.100.12345678", 100, 100, 100, 135},
  };
  // The two longest texts give the same address because the twentieth character is dropped before
  // parsing. Their last part is then 1234567, which is 4822 * 256 + 135, hence 135.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(set_t(devorvo_IPsyslogd_setting, c.text), (std::vector<Write>{ip_write(0x150021, c.a, c.b, c.c, c.d), flag(kLogApply)}));
    EXPECT_EQ(text_of(devorvo_IPsyslogd_setting),
              std::to_string(c.a) + "." + std::to_string(c.b) + "." + std::to_string(c.c) + "." + std::to_string(c.d));
  }
  EXPECT_EQ(reads_of(devorvo_IPsyslogd_setting), (std::vector<Read>{{0x150021, 4, 1}}));
}

// Each setting knows one exact text for code 0 and stores 1 for the other texts tried, so wrong
// case, an unknown unit and the empty text all count as the second choice.
TEST_F(System, StorageDeviceAndSplitUnitTexts) {
  struct {
    tr_param_fn fn;
    std::uint32_t item;
    const char *text;
    int code;
  } sets[] = {
      {devorvo_LogStor_SelectDevice, 0x1500e1, "Internal", 0}, {devorvo_LogStor_SelectDevice, 0x1500e1, "External", 1},
      {devorvo_LogStor_SelectDevice, 0x1500e1, "internal", 1}, {devorvo_LogStor_SelectDevice, 0x1500e1, "", 1},
      {devorvo_LogStor_SplitfileUnit, 0x1500ed, "KB", 0},      {devorvo_LogStor_SplitfileUnit, 0x1500ed, "MB", 1},
      {devorvo_LogStor_SplitfileUnit, 0x1500ed, "kb", 1},      {devorvo_LogStor_SplitfileUnit, 0x1500ed, "GB", 1},
  };
  for (const auto &s : sets) {
    SCOPED_TRACE(s.text);
    // Also holds in later rounds on the same item, since a round ends with -1 stored, and -1 has
    // no word.
    EXPECT_EQ(text_of(s.fn), "");  // unset
    EXPECT_EQ(set_t(s.fn, s.text), (std::vector<Write>{raw(s.item, s.code), flag(kLogApply)}));
    // The item picks the pair of words and the code picks one of the two. A set of "internal" is
    // therefore answered as "External".
    EXPECT_EQ(text_of(s.fn), s.code ? (s.item == 0x1500e1 ? "External" : "MB") : (s.item == 0x1500e1 ? "Internal" : "KB"));
    EXPECT_EQ(reads_of(s.fn), (std::vector<Read>{{s.item, 4, 2}}));
    // 2 and -1 lie just outside the two known codes on either side. Both answer the empty text
    // instead of falling back to a word.
    seed_int(s.item, 2);
    EXPECT_EQ(text_of(s.fn), "");
    seed_int(s.item, -1);
    EXPECT_EQ(text_of(s.fn), "");
  }
  // 0x1500e0 is the item of LogStor_En: choosing a device or a unit must not create the storage
  // switch.
  EXPECT_FALSE(has_item(0x1500e0));
  // Only the buffer's 19 characters are compared: a longer text never matches.
  EXPECT_EQ(set_t(devorvo_LogStor_SplitfileUnit, "KB" + std::string(30, ' ')), (std::vector<Write>{raw(0x1500ed, 1), flag(kLogApply)}));
}

// One text setting. read_len and read_code are what the get asks the store for, write_code is what
// the set stores with; the two codes can differ for one handler.
struct TextCase {
  const char *name;
  tr_param_fn fn;
  std::uint32_t item, apply;
  int read_len, read_code, write_code;
};
// Two items appear twice, 0x80004 and 0x80005, each reached by one handler that writes code 4 and
// one that writes code 0. Either handler must cope with what the other stored.
const TextCase kTexts[] = {
    {"LogStor_Logfilename", devorvo_LogStor_Logfilename, 0x1500e2, kLogApply, 256, 4, 4},
    {"SMTPServer", devorvo_SMTPServer, 0x80003, kMailApply, 256, 4, 4},
    {"SMTPUSER", devorvo_SMTPUSER, 0x80006, kMailApply, 256, 4, 4},
    {"mailaddresses", devorvo_mailaddresses, 0x80004, kMailApply, 256, 4, 4},
    {"mailsubject", devorvo_mailsubject, 0x80005, kMailApply, 256, 4, 4},
    {"sysemail_EmailAddr", devorvo_sysemail_EmailAddr, 0x80004, kMailApply, 255, 1, 0},
    {"sysemail_Subject", devorvo_sysemail_Subject, 0x80005, kMailApply, 255, 1, 0},
};

TEST_F(System, TextSettingsKeepTheirCodesAndFields) {
  // This loop has to finish before the first set. Inside the main loop sysemail_EmailAddr would
  // already find the text mailaddresses left in the shared item.
  for (const auto &c : kTexts) EXPECT_EQ(text_of(c.fn), "") << c.name;  // unset
  for (const auto &c : kTexts) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(set_t(c.fn, "mail.example.net"), (std::vector<Write>{text_write(c.item, "mail.example.net", c.write_code), flag(c.apply)}));
    EXPECT_EQ(text_of(c.fn), "mail.example.net");
    EXPECT_EQ(reads_of(c.fn), (std::vector<Read>{{c.item, c.read_len, c.read_code}}));
    // A long text is cut to the 256-byte field.
    std::string longer(300, 'a');
    // 300 characters become 255, leaving one byte of the field for the closing zero. Entry 0 is
    // the value write; the flag comes after it.
    EXPECT_EQ(set_t(c.fn, longer)[0], text_write(c.item, std::string(255, 'a'), c.write_code));
    // An item of more bytes than the field still answers a bounded text.
    seed_text(c.item, std::string(400, 'b'), c.write_code);
    // Handlers that read 256 bytes and those that read 255 answer the same 255 characters.
    EXPECT_EQ(text_of(c.fn), std::string(255, 'b'));
  }
  // The two pairs share their items.
  set_t(devorvo_mailaddresses, "ops@example.net");
  EXPECT_EQ(text_of(devorvo_sysemail_EmailAddr), "ops@example.net");
  set_t(devorvo_sysemail_Subject, "router alert");
  EXPECT_EQ(text_of(devorvo_mailsubject), "router alert");
}

TEST_F(System, SmtpPasswordIsStoredButNeverAnswered) {
  EXPECT_EQ(set_t(devorvo_SMTPPASSWORD, "s3cret"), (std::vector<Write>{text_write(0x80007, "s3cret"), flag(kMailApply)}));
  // Looks into the store directly, which shows that the empty answer below does not come from a
  // set that failed.
  EXPECT_EQ(item_text(0x80007), "s3cret");
  EXPECT_EQ(text_of(devorvo_SMTPPASSWORD), "");
  // The get must not even read the item, so the stored password never enters the answer path.
  EXPECT_TRUE(reads_of(devorvo_SMTPPASSWORD).empty());
}

}  // namespace
