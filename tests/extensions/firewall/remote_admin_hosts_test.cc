#include <climits>
#include <string>
#include <vector>

#include "admin_services_test.h"
#include "tr069/exports.h"

namespace {

using namespace admin_test;

constexpr std::uint32_t kApply = 0x80150002;
std::uint32_t at(std::uint32_t base, int i) { return base + static_cast<unsigned>(i - 1); }

using RemoteAdminHosts = AdminDevice;

// The enable goes to both items, then the flag; a get needs both at 1.
TEST_F(RemoteAdminHosts, EnableIsKeptInTwoItems) {
  EXPECT_EQ(set_int(devorvo_RemoteAdminHosts_En, 1, {3}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x151022, 1), w0(0x20122A, 1), flag(kApply)}));
  struct Case {
    int first, second, answer;
  } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}, {2, 2, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.second));
    seed_int(0x151022, c.first);
    seed_int(0x20122A, c.second);
    clear_journal();
    EXPECT_EQ(get(devorvo_RemoteAdminHosts_En, {3}).value, c.answer);
    EXPECT_EQ(reads(), (std::vector<Read>{{0x151022, 4, 1}, {0x20122A, 4, 1}}));
  }
  fresh_store();
  EXPECT_EQ(get(devorvo_RemoteAdminHosts_En, {3}).value, 0) << "unset";
}

struct Choice {
  Handler h;
  std::uint32_t base;
  std::vector<std::pair<const char *, int>> sets;   // text and the code it stores
  std::vector<std::pair<int, const char *>> gets;  // stored code and the answer
};
const Choice kChoices[] = {
    {SERVICES_HANDLER(devorvo_REMOTE_ADMIN_Protocol),
     0x201202,
     {{"HTTPS", 2}, {"2", 2}, {"HTTP", 1}, {"1", 1}, {"https", 1}, {"", 1}, {"HTTPS ", 1}},
     {{2, "HTTPS"}, {1, "HTTP"}, {3, ""}, {0, ""}}},
    {SERVICES_HANDLER(devorvo_REMOTE_ADMIN_IPType),
     0x2010FA,
     {{"Any IP", 0}, {"0", 0}, {"Specific IP", 1}, {"1", 1}, {"any ip", 1}, {"", 1}},
     {{0, "Any IP"}, {1, "Specific IP"}, {2, ""}, {-1, ""}}},
};

// Every text stores a code, then raises the flag (the protocol as well, so
// that the router applies a changed protocol); codes are read with code 2.
TEST_F(RemoteAdminHosts, ProtocolAndAddressTypeTexts) {
  for (const auto &c : kChoices) {
    for (const auto &[text, code] : c.sets) {
      SCOPED_TRACE(std::string(c.h.name) + " set " + text);
      clear_journal();
      EXPECT_EQ(set_text(c.h.fn, text, {2}), 0);
      EXPECT_EQ(written(), (std::vector<Write>{w0(at(c.base, 2), code), flag(kApply)}));
    }
    for (const auto &[code, text] : c.gets) {
      SCOPED_TRACE(std::string(c.h.name) + " stored " + std::to_string(code));
      seed_int(at(c.base, 16), code);
      clear_journal();
      EXPECT_EQ(get(c.h.fn, {16}).text, text);
      EXPECT_EQ(reads(), (std::vector<Read>{{at(c.base, 16), 4, 2}}));
    }
    fresh_store();
    EXPECT_EQ(get(c.h.fn, {1}).text, "") << "unset";
  }
}

TEST_F(RemoteAdminHosts, AddressIsParsedLeniently) {
  struct Case {
    const char *text;
    std::uint8_t b[4];
    const char *answer;
  } cases[] = {
      {"192.168.1.10", {192, 168, 1, 10}, "192.168.1.10"},
      {"10.1", {10, 1, 0, 0}, "10.1.0.0"},
      {"300.1.1.1", {44, 1, 1, 1}, "44.1.1.1"},
      {"1..2", {1, 2, 0, 0}, "1.2.0.0"},
      {".7.8.", {7, 8, 0, 0}, "7.8.0.0"},
      {"1.2.3.4.5", {1, 2, 3, 4}, "1.2.3.4"},
      {"-1. 2.x3.4", {255, 2, 0, 4}, "255.2.0.4"},
      {"", {0, 0, 0, 0}, "0.0.0.0"},
      {"...", {0, 0, 0, 0}, "0.0.0.0"},
      // The text is cut to its 20-byte field: the last part reads 1234567,
      // not 12345678 (low bytes 135 and 78).
      {"0000001.2.3.12345678", {1, 2, 3, 135}, "1.2.3.135"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_REMOTE_ADMIN_IP, c.text, {2}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{bytes4(0x150051, c.b[0], c.b[1], c.b[2], c.b[3]), flag(kApply)}));
    clear_journal();
    EXPECT_EQ(get(devorvo_REMOTE_ADMIN_IP, {2}).text, c.answer);
    EXPECT_EQ(reads(), (std::vector<Read>{{0x150051, 4, 1}}));
  }
}

TEST_F(RemoteAdminHosts, PortIsStoredUnchanged) {
  EXPECT_EQ(set_int(devorvo_REMOTE_ADMIN_Port, 70000, {16}), 0);
  EXPECT_EQ(written(), (std::vector<Write>{w0(0x15006F, 70000), flag(kApply)}));
  clear_journal();
  EXPECT_EQ(get(devorvo_REMOTE_ADMIN_Port, {16}).value, 70000);
  EXPECT_EQ(reads(), (std::vector<Read>{{0x15006F, 4, 1}}));
}

// The netmask texts at both ends of the 25; every prefix length answers
// its text, and both the text and the bare number set it back.
TEST_F(RemoteAdminHosts, NetmaskTexts) {
  const std::pair<int, const char *> ends[] = {
      {8, "255.0.0.0 (/8)"},         {9, "255.128.0.0 (/9)"},         {10, "255.192.0.0 (/10)"},
      {16, "255.255.0.0 (/16)"},     {24, "255.255.255.0 (/24)"},     {25, "255.255.255.128 (/25)"},
      {31, "255.255.255.254 (/31)"}, {32, "255.255.255.255 (/32)"},
  };
  for (const auto &[n, text] : ends) {
    seed_int(0x150070, n);
    EXPECT_EQ(get(devorvo_REMOTE_ADMIN_Mask, {1}).text, text);
  }
  for (int n = 8; n <= 32; ++n) {
    SCOPED_TRACE(n);
    seed_int(0x150070, n);
    const std::string text = get(devorvo_REMOTE_ADMIN_Mask, {1}).text;
    ASSERT_FALSE(text.empty());
    seed_int(0x150070, 0);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_REMOTE_ADMIN_Mask, text, {1}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{w0(0x150070, n), flag(kApply)}));
    seed_int(0x150070, 0);
    EXPECT_EQ(set_text(devorvo_REMOTE_ADMIN_Mask, std::to_string(n), {1}), 0);
    EXPECT_EQ(item_int(0x150070), n);
  }
}

// Past the ends: no text; a set of a text that names no prefix length
// stores nothing but still raises the flag and returns 0.
TEST_F(RemoteAdminHosts, NetmasksPastTheTable) {
  for (int stored : {7, 33, 0, -24, INT_MIN}) {
    SCOPED_TRACE(stored);
    seed_int(0x150071, stored);
    auto a = get(devorvo_REMOTE_ADMIN_Mask, {2});
    EXPECT_EQ(a.rc, 0);
    EXPECT_EQ(a.text, "");
  }
  for (const char *text : {"7", "33", "255.254.0.0 (/7)", "024", "+24", " 24", "24 ", "255.255.255.0",
                           "255.255.255.0(/24)", "255.255.255.0 (/25)", ""}) {
    SCOPED_TRACE(text);
    clear_journal();
    EXPECT_EQ(set_text(devorvo_REMOTE_ADMIN_Mask, text, {2}), 0);
    EXPECT_EQ(written(), (std::vector<Write>{flag(kApply)}));
  }
}

// The address, port and prefix-length columns are 16 items apart.
TEST_F(RemoteAdminHosts, RowsOutsideOneToSixteenAreRefused) {
  const std::pair<Handler, bool> handlers[] = {
      {SERVICES_HANDLER(devorvo_RemoteAdminHosts_En), false}, {SERVICES_HANDLER(devorvo_REMOTE_ADMIN_Protocol), true},
      {SERVICES_HANDLER(devorvo_REMOTE_ADMIN_IPType), true},  {SERVICES_HANDLER(devorvo_REMOTE_ADMIN_IP), true},
      {SERVICES_HANDLER(devorvo_REMOTE_ADMIN_Port), false},   {SERVICES_HANDLER(devorvo_REMOTE_ADMIN_Mask), true},
  };
  for (const auto &[h, text] : handlers)
    for (int n : {0, -1, 17, INT_MIN}) expect_refused(h, text, n);
}

}  // namespace
