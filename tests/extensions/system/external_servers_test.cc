/*
 * Checks the parameter handlers of a table of server rows by setting a value, comparing the
 * recorded store writes and tool calls, and reading the value back. Handlers of the first kind
 * write straight to the store: a mark for the row first, then the item itself. Those of the second
 * kind hand the value to the extsrv tool and write nothing, while their gets still read the store.
 * The id helpers below give the expected ids for both kinds, and the last test holds both to the
 * same row range.
 */
#include <climits>
#include <string>
#include <vector>

#include "system_tools_fixture.h"

namespace {

using namespace tools_test;

using ExternalServers = ToolsDevice;

// Each field owns 0x40 = 64 consecutive ids, one for each row counted from 1. Field 61, row 3 is
// 0xb10000 + 0xf40 + 2 = 0xb10f42. Row 65 would land on row 1 of the next field, so the result is
// only meaningful for rows 1 to 64.
constexpr std::uint32_t item(unsigned f, int r) { return 0xb10000 + f * 0x40 + static_cast<unsigned>(r - 1); }
// The value written to this id is the row number itself, so row 3 gives a write of 3 to 0x202702.
constexpr std::uint32_t mark(int r) { return 0x202700 + static_cast<unsigned>(r - 1); }

// The number f feeds item(). A secret field accepts sets like the others, but its get answers an
// empty text.
struct Field {
  const char *name;
  tr_param_fn fn;
  unsigned f;
  bool secret;
};

TEST_F(ExternalServers, StoredTextsAndSecrets) {
  const Field fields[] = {
      {"ServerName", devorvo_ES_ServerName, 0, false},     {"ServerIPFQDN", devorvo_ES_ServerIPFQDN, 1, false},
      {"EMAIL_USER", devorvo_ES_EMAIL_USER, 5, false},     {"EMAIL_PASS", devorvo_ES_EMAIL_PASS, 6, true},
      {"RAD_PRI_KEY", devorvo_ES_RAD_PRI_KEY, 7, true},    {"RAD_SEC_KEY", devorvo_ES_RAD_SEC_KEY, 12, true},
      {"AD_DOMAIN", devorvo_ES_AD_DOMAIN, 17, false},      {"BaseDN", devorvo_ES_BaseDN, 18, false},
      {"SharedSecrct", devorvo_ES_SharedSecrct, 20, true}, {"NASGatewayID", devorvo_ES_NASGatewayID, 21, false},
      {"LocationName", devorvo_ES_LocationName, 25, false}, {"LoginURL", devorvo_ES_LoginURL, 26, false},
  };
  for (const auto &c : fields) {
    SCOPED_TRACE(c.name);
    clear_journal();
    // The quotes, the dollar sign and the semicolon must reach the store unchanged. The mark is
    // expected before the item, since the vectors compare in order.
    EXPECT_EQ(set_text(c.fn, "v$(id);'x'", {3}), 0);
    // Secrets are stored as received: the router's services read them.
    EXPECT_EQ(written(), (std::vector<Write>{raw(mark(3), 3), text_write(item(c.f, 3), "v$(id);'x'")}));
    // A hidden secret still answers 0, so the return code does not tell it from an empty field.
    auto a = get(c.fn, {3});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, c.secret ? "" : "v$(id);'x'");
  }
  // Row 64 uses the last item of the field.
  clear_journal();
  // A text of 300 characters is cut to 255 and the set still succeeds. Row 64 adds 63 = 0x3f to
  // both base ids.
  EXPECT_EQ(set_text(devorvo_ES_ServerName, std::string(300, 'n'), {64}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{raw(0x20273f, 64), text_write(0xb1003f, std::string(255, 'n'))}));
  // The calls are not cleared anywhere in this test, so this covers the sets in the loop as well.
  EXPECT_TRUE(calls().empty());
}

TEST_F(ExternalServers, StoredIntegers) {
  const Field fields[] = {
      {"ServerPort", devorvo_ES_ServerPort, 2, false},
      {"ServerType", devorvo_ES_ServerType, 3, false},
      {"ServerENABLE", devorvo_ES_ServerENABLE, 4, false},
      {"RAD_PRI_ST", devorvo_ES_RAD_PRI_ST, 10, false},
      {"RAD_PRI_IT", devorvo_ES_RAD_PRI_IT, 11, false},
      {"RAD_SEC_ST", devorvo_ES_RAD_SEC_ST, 15, false},
      {"RAD_SEC_IT", devorvo_ES_RAD_SEC_IT, 16, false},
      {"LocationID", devorvo_ES_LocationID, 24, false},
      {"RAD_PRI_AccountPort", devorvo_ES_RAD_PRI_AccountPort, 38, false},
      {"RAD_SEC_AccountPort", devorvo_ES_RAD_SEC_AccountPort, 44, false},
  };
  for (const auto &c : fields) {
    SCOPED_TRACE(c.name);
    clear_journal();
    // INT_MIN must come back as it went in, which shows that no field here limits its range, not
    // even the enable switch.
    EXPECT_EQ(set_int(c.fn, INT_MIN, {5}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{raw(mark(5), 5), raw(item(c.f, 5), INT_MIN)}));
    EXPECT_EQ(get(c.fn, {5}).value, INT_MIN);
  }
}

TEST_F(ExternalServers, Protocols) {
  EXPECT_EQ(set_text(devorvo_ES_RAD_PRI_PROTOCOL, "PAP", {2}), 0);
  // Field 8, row 2 is 0xb10000 + 0x200 + 1, and PAP is held as code 1.
  EXPECT_EQ(written(), (std::vector<Write>{raw(0x202701, 2), raw(0xb10201, 1)}));
  EXPECT_EQ(get(devorvo_ES_RAD_PRI_PROTOCOL, {2}).text, "PAP");
  EXPECT_EQ(set_text(devorvo_ES_RAD_SEC_PROTOCOL, "CHAP", {2}), 0);
  EXPECT_EQ(get(devorvo_ES_RAD_SEC_PROTOCOL, {2}).text, "CHAP");
  // Another text keeps the code held, 0 when unset.
  clear_journal();
  EXPECT_EQ(set_text(devorvo_ES_RAD_PRI_PROTOCOL, "MSCHAP", {2}), 0);
  EXPECT_EQ(set_text(devorvo_ES_RAD_SEC_PROTOCOL, "pap", {9}), 0);
  // Row 2 still holds 1 from the PAP set, so 1 is written again. Row 9 of field 13 (0x340 + 8) was
  // never set and gets 0, as the lower-case "pap" does not match. The marks are written in both
  // cases.
  EXPECT_EQ(written(), (std::vector<Write>{raw(0x202701, 2), raw(0xb10201, 1), raw(0x202708, 9), raw(0xb10348, 0)}));
  EXPECT_EQ(get(devorvo_ES_RAD_SEC_PROTOCOL, {1}).text, "");  // unset
  seed_int(item(8, 4), 5);
  EXPECT_EQ(get(devorvo_ES_RAD_PRI_PROTOCOL, {4}).text, "");
}

TEST_F(ExternalServers, ToolFieldsGoThroughTheCliOnly) {
  // The key is the tool's second argument, after the row. The number flag decides whether the item
  // is seeded as an integer or as a text.
  const struct {
    const char *name;
    tr_param_fn fn;
    unsigned f;
    const char *key;
    bool secret, number;
  } fields[] = {
      {"LPADID", devorvo_ES_LPADID, 27, "ldap_id", false, false},
      {"LPADPassword", devorvo_ES_LPADPassword, 28, "ldap_pwd", true, false},
      {"TacacsKey", devorvo_ES_TacacsKey, 51, "tacacs_key", true, false},
      {"TacacsTimeOut", devorvo_ES_TacacsTimeOut, 52, "tacacs_session", false, true},
      {"SCEPPath", devorvo_ES_SCEPPath, 57, "scep_path", false, false},
      {"SCEPApplication", devorvo_ES_SCEPApplication, 58, "scep_application", false, false},
      {"FTPUsername", devorvo_ES_FTPUsername, 59, "ftp_user", false, false},
      {"FTPPassword", devorvo_ES_FTPPassword, 60, "ftp_password", true, false},
      {"FTPProtocol", devorvo_ES_FTPProtocol, 61, "ftp_proto", false, true},
      {"FTPEncryption", devorvo_ES_FTPEncryption, 62, "ftp_encrypt", false, true},
      {"FTPTransfermode", devorvo_ES_FTPTransfermode, 63, "ftp_transfermode", false, true},
  };
  // The whole string must arrive as one argument. Had a shell read it, the redirection would leave
  // /tmp/f behind, which is checked after the loop.
  const std::string nasty = "a b; reboot $(id) `x` 'q' \"d\" | > /tmp/f &";
  for (const auto &c : fields) {
    SCOPED_TRACE(c.name);
    clear_journal();
    clear_calls();
    EXPECT_EQ(set_text(c.fn, nasty, {3}), 0);
    EXPECT_EQ(calls(), (std::vector<ToolCall>{{"extsrv", {"3", c.key, nasty}}}));
    EXPECT_TRUE(written().empty());
    // An empty value is left out, as the core does.
    clear_calls();
    EXPECT_EQ(set_text(c.fn, "", {3}), 0);
    EXPECT_EQ(calls(), (std::vector<ToolCall>{{"extsrv", {"3", c.key}}}));
    // Gets read the item the tool stored.
    if (c.number) {
      // The set stored nothing, so the number is still unset here and reads as "0".
      EXPECT_EQ(get(c.fn, {3}).text, "0");
      seed_int(item(c.f, 3), -42);
      EXPECT_EQ(get(c.fn, {3}).text, "-42");
    } else {
      seed_text(item(c.f, 3), "stored");
      EXPECT_EQ(get(c.fn, {3}).text, c.secret ? "" : "stored");
    }
  }
  EXPECT_FALSE(exists("/tmp/f"));
  // The FTP protocol of row 3: the tool's arguments, and the item it keeps.
  clear_calls();
  EXPECT_EQ(set_text(devorvo_ES_FTPProtocol, "2", {3}), 0);
  EXPECT_EQ(calls(), (std::vector<ToolCall>{{"extsrv", {"3", "ftp_proto", "2"}}}));
  seed_int(0xb10f42, 2);
  EXPECT_EQ(get(devorvo_ES_FTPProtocol, {3}).text, "2");
}

TEST_F(ExternalServers, RowsOutsideOneToSixtyFourAreRefused) {
  const tr_param_fn fns[] = {devorvo_ES_ServerName, devorvo_ES_EMAIL_PASS, devorvo_ES_ServerPort,
                             devorvo_ES_RAD_PRI_PROTOCOL, devorvo_ES_LPADID, devorvo_ES_FTPProtocol};
  // Row 0 would compute the last id of the field before, and row 65 the first id of the field
  // after, so both must be refused before the store is touched.
  for (int r : {0, 65, -1, INT_MAX}) {
    for (auto fn : fns) {
      SCOPED_TRACE(r);
      clear_journal();
      auto a = get(fn, {r});
      EXPECT_EQ(a.rc, -1);
      EXPECT_TRUE(a.untouched);
      EXPECT_EQ(set_text(fn, "1", {r}), -1);
      EXPECT_TRUE(untouched_store());
    }
  }
  EXPECT_TRUE(calls().empty());
}

}  // namespace
