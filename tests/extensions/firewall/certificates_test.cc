/*
 * Checks that the certificate settings land on the right store items, by calling set and get on
 * each handler and comparing the exact journal of writes and reads. One table describes each
 * handler by row scheme, mark, value kind and base item, and a generic round trip walks it. A
 * second table lists the enumerated texts with their codes and fallbacks. The Cert handlers take
 * no index and use row 0, the MyCert handlers take a row from 1, and many of them share a base
 * item. The round trip clears the journal before each set and get, because the comparison covers
 * everything recorded since.
 */
#include <climits>
#include <string>
#include <vector>

#include "admin_services_test.h"
#include "tr069/exports.h"

namespace {

using namespace admin_test;

// Row r's mark item is kMark + r, so row 0 marks 0x201170 and row 145 marks 0x201201.
constexpr std::uint32_t kMark = 0x201170, kApply = 0x80750000, kGenerate = 0x80750002;

// The kind decides which set call is used, what is stored and how a get reads it. kScep differs
// from kInt in one point: the apply flag follows its item.
enum Kind { kText, kSecret, kKeyLength, kDigest, kValidity, kInt, kScep };
enum Row { kSingle, kOwn };
// Both forms write to the same item, kMark + r. For row 2, MyCert_Name writes 3 to 0x201172 and
// MyCert_Country writes 2 there.
enum Mark { kNone, kRow, kNextRow };  // mark value r or r + 1
struct Field {
  Handler h;
  Row row;
  Mark mark;
  Kind kind;
  std::uint32_t base;  // row r's item is base + r
};
// The mark rule is not uniform, so it is given for each handler: Cert_CommonName has no mark
// although the other Cert texts do, and of the MyCert handlers just Name and Selfsigned write r +
// 1.
const Field kFields[] = {
    {SERVICES_HANDLER(devorvo_Cert_Name), kSingle, kNextRow, kText, 0x750200},
    {SERVICES_HANDLER(devorvo_Cert_Country), kSingle, kNextRow, kText, 0x751000},
    {SERVICES_HANDLER(devorvo_Cert_State), kSingle, kNextRow, kText, 0x751100},
    {SERVICES_HANDLER(devorvo_Cert_Location), kSingle, kNextRow, kText, 0x751200},
    {SERVICES_HANDLER(devorvo_Cert_Organization), kSingle, kNextRow, kText, 0x751300},
    {SERVICES_HANDLER(devorvo_Cert_OrganizationUnit), kSingle, kNextRow, kText, 0x751400},
    {SERVICES_HANDLER(devorvo_Cert_Email), kSingle, kNextRow, kText, 0x751600},
    {SERVICES_HANDLER(devorvo_Cert_CommonName), kSingle, kNone, kText, 0x751500},
    {SERVICES_HANDLER(devorvo_Cert_KeyLength), kSingle, kNextRow, kKeyLength, 0x750F00},
    {SERVICES_HANDLER(devorvo_Cert_DigestAlgorithm), kSingle, kNextRow, kDigest, 0x751A00},
    {SERVICES_HANDLER(devorvo_Cert_ValidPeriod), kSingle, kNextRow, kValidity, 0x750E00},
    {SERVICES_HANDLER(devorvo_Cert_SCEPEn), kSingle, kNone, kScep, 0x756000},
    {SERVICES_HANDLER(devorvo_Cert_Automaticallyreenrol), kSingle, kNone, kScep, 0x757800},
    {SERVICES_HANDLER(devorvo_MyCert_Name), kOwn, kNextRow, kText, 0x750200},
    {SERVICES_HANDLER(devorvo_MyCert_Country), kOwn, kRow, kText, 0x751000},
    {SERVICES_HANDLER(devorvo_MyCert_State), kOwn, kRow, kText, 0x751100},
    {SERVICES_HANDLER(devorvo_MyCert_Location), kOwn, kRow, kText, 0x751200},
    {SERVICES_HANDLER(devorvo_MyCert_Organization), kOwn, kRow, kText, 0x751300},
    {SERVICES_HANDLER(devorvo_MyCert_OrganizationUnit), kOwn, kRow, kText, 0x751400},
    {SERVICES_HANDLER(devorvo_MyCert_CommonName), kOwn, kRow, kText, 0x751500},
    {SERVICES_HANDLER(devorvo_MyCert_Email), kOwn, kRow, kText, 0x751600},
    {SERVICES_HANDLER(devorvo_MyCert_ChallPassword), kOwn, kRow, kSecret, 0x751700},
    {SERVICES_HANDLER(devorvo_MyCert_UnstructName), kOwn, kRow, kText, 0x751800},
    {SERVICES_HANDLER(devorvo_MyCert_KeyLength), kOwn, kRow, kKeyLength, 0x750F00},
    {SERVICES_HANDLER(devorvo_MyCert_DigestAlgorithm), kOwn, kRow, kDigest, 0x751A00},
    {SERVICES_HANDLER(devorvo_MyCert_Selfsigned), kOwn, kNextRow, kInt, 0x750300},
    {SERVICES_HANDLER(devorvo_MyCert_SCEPEnrollEn), kOwn, kNone, kScep, 0x757000},
    {SERVICES_HANDLER(devorvo_MyCert_SCEPServer), kOwn, kNone, kScep, 0x757100},
};

struct Sample {
  const char *text;  // the set text of a text-valued kind
  int code;          // what it stores; the int kinds store it unchanged
};
// The enumerated samples avoid the fallback codes 512, 1 and 7300, so a handler that failed to
// match its text would be caught. The -9 shows that integers are stored without a range check.
Sample sample(Kind k) {
  switch (k) {
    case kKeyLength: return {"1024-bits", 1024};
    case kDigest: return {"SHA-1", 0};
    case kValidity: return {"5-years", 1825};
    case kInt:
    case kScep: return {nullptr, -9};
    case kText:
    case kSecret: break;
  }
  // The code is not looked at for these two kinds, as the expected write is built from the text
  // itself.
  return {"cert text", 0};
}

using Certificates = AdminDevice;

// A set writes the mark (if any) and then the item, then the apply flag
// for the SCEP integers only; the get reads the item back with its code.
TEST_F(Certificates, EveryFieldWritesItsMarkThenItsItem) {
  for (const auto &f : kFields) {
    // Rows 1 and 145 are the two ends of the own-certificate table. Row 0 serves the single
    // fields, whose item is then the base itself.
    for (int r : f.row == kSingle ? std::vector<int>{0} : std::vector<int>{1, 2, 145}) {
      SCOPED_TRACE(std::string(f.h.name) + " row " + std::to_string(r));
      const std::vector<int> path = f.row == kSingle ? std::vector<int>{} : std::vector<int>{r};
      const std::uint32_t item = f.base + static_cast<unsigned>(r);
      const auto s = sample(f.kind);
      std::vector<Write> want;
      // The mark goes first because the vectors are compared in order.
      if (f.mark != kNone) want.push_back(w0(kMark + static_cast<unsigned>(r), f.mark == kNextRow ? r + 1 : r));
      clear_journal();
      if (s.text) {
        EXPECT_EQ(set_text(f.h.fn, s.text, path), 0);
        // Enumerated texts are set as text but stored as an integer, for example "5-years" as 1825
        // with code 0.
        want.push_back(f.kind == kText || f.kind == kSecret ? text_write(item, s.text, 4) : w0(item, s.code));
      } else {
        EXPECT_EQ(set_int(f.h.fn, s.code, path), 0);
        want.push_back(w0(item, s.code));
      }
      if (f.kind == kScep) want.push_back(flag(kApply));
      EXPECT_EQ(written(), want);

      // Without this the writes of the set would still be in the journal and the check that a get
      // writes nothing would fail.
      clear_journal();
      auto a = get(f.h.fn, path);
      EXPECT_EQ(a.rc, 0);
      EXPECT_TRUE(written().empty());
      switch (f.kind) {
        case kText: EXPECT_EQ(reads(), (std::vector<Read>{{item, 256, 4}})); break;
        // A secret answers the empty text with return 0 and does not touch the store at all.
        case kSecret: EXPECT_TRUE(reads().empty()); break;
        case kKeyLength:
        case kDigest:
        case kValidity: EXPECT_EQ(reads(), (std::vector<Read>{{item, 4, 2}})); break;
        case kInt:
        case kScep: EXPECT_EQ(reads(), (std::vector<Read>{{item, 4, 1}})); break;
      }
      if (f.kind == kInt || f.kind == kScep) EXPECT_EQ(a.value, s.code);
      else EXPECT_EQ(a.text, f.kind == kSecret ? "" : s.text);
    }
  }
}

// The challenge password is stored but never answered.
TEST_F(Certificates, ChallengePasswordIsNotAnswered) {
  EXPECT_EQ(set_text(devorvo_MyCert_ChallPassword, "s3cret", {4}), 0);
  // Looking at the item directly (0x751700 + 4) proves that the set kept the text, which the empty
  // answer alone could not show.
  EXPECT_EQ(item_text(0x751704), "s3cret");
  EXPECT_EQ(get(devorvo_MyCert_ChallPassword, {4}).text, "");
}

struct Enumeration {
  const char *name;
  std::vector<Handler> handlers;
  std::uint32_t base;
  std::vector<std::pair<const char *, int>> rows;  // exact texts and codes
  int fallback;
  std::vector<const char *> unknown;  // texts that store the fallback
  std::vector<int> textless;          // codes that answer the empty text
};
// Texts must match exactly, including case: "1024" and "1024-Bits" both store 512. The fallback is
// not in a fixed position: it is the smallest key length, MD5 for the digest and the longest
// validity. A validity code is the years times 365, so 3 years give 1095.
const Enumeration kEnumerations[] = {
    {"key length",
     {SERVICES_HANDLER(devorvo_Cert_KeyLength), SERVICES_HANDLER(devorvo_MyCert_KeyLength)},
     0x750F00,
     {{"512-bits", 512}, {"768-bits", 768}, {"1024-bits", 1024}, {"1536-bits", 1536}, {"2048-bits", 2048}},
     512,
     {"4096-bits", "1024", "1024-Bits", ""},
     {1000, 0, -1}},
    {"digest",
     {SERVICES_HANDLER(devorvo_Cert_DigestAlgorithm), SERVICES_HANDLER(devorvo_MyCert_DigestAlgorithm)},
     0x751A00,
     {{"MD5", 1}, {"SHA-1", 0}},
     1,
     {"sha-1", "SHA1", ""},
     {2, -1}},
    {"validity",
     {SERVICES_HANDLER(devorvo_Cert_ValidPeriod)},
     0x750E00,
     {{"3-years", 1095}, {"5-years", 1825}, {"10-years", 3650}, {"20-years", 7300}},
     7300,
     {"1-years", "3 years", ""},
     {365, 0}},
};

TEST_F(Certificates, EnumerationTablesWithTheirDefaults) {
  for (const auto &e : kEnumerations) {
    for (const auto &h : e.handlers) {
      // The table has no row scheme, so the handler's name decides: MyCert handlers use row 3, and
      // their key length is then item 0x750F03.
      const bool own = std::string(h.name).find("MyCert") != std::string::npos;
      const std::vector<int> path = own ? std::vector<int>{3} : std::vector<int>{};
      const std::uint32_t item = e.base + (own ? 3u : 0u);
      // The return value of the set is dropped here; the stored code is what the cases compare.
      auto stored_by = [&](const char *text) {
        set_text(h.fn, text, path);
        return item_int(item);
      };
      for (const auto &[text, code] : e.rows) {
        SCOPED_TRACE(std::string(h.name) + " " + text);
        EXPECT_EQ(stored_by(text), code);
        EXPECT_EQ(get(h.fn, path).text, text);
      }
      for (const char *text : e.unknown) {
        SCOPED_TRACE(std::string(h.name) + " unknown " + text);
        EXPECT_EQ(stored_by(text), e.fallback);
      }
      for (int code : e.textless) {
        SCOPED_TRACE(std::string(h.name) + " stored " + std::to_string(code));
        // These codes are seeded directly because a set cannot produce them: an unknown text
        // stores the fallback instead.
        seed_int(item, code);
        auto a = get(h.fn, path);
        EXPECT_EQ(a.rc, 0);
        EXPECT_EQ(a.text, "");
      }
    }
  }
  // The loops above left values behind, so a new store is needed to see the answer for an unset
  // item.
  fresh_store();
  EXPECT_EQ(get(devorvo_Cert_KeyLength).text, "") << "unset";
}

TEST_F(Certificates, TextsAreCutToTheirField) {
  const std::string longer(300, 'c');
  EXPECT_EQ(set_text(devorvo_MyCert_Organization, longer, {7}), 0);
  // Of 300 characters the first 255 are kept, one fewer than the 256 that a text read asks for.
  EXPECT_EQ(item_text(0x751307), longer.substr(0, 255));
  EXPECT_EQ(get(devorvo_MyCert_Organization, {7}).text, longer.substr(0, 255));
}

TEST_F(Certificates, KeyTypeIsFixed) {
  auto a = get(devorvo_Cert_KeyType);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.text, "RSA");
  EXPECT_EQ(set_text(devorvo_Cert_KeyType, "DSA"), -1);
  // Checked after both calls, so neither the fixed answer nor the refused set reaches the store.
  EXPECT_TRUE(journal().empty());
}

TEST_F(Certificates, GenerateRequestsThenApplies) {
  // The value is ignored: 0 and -4 request a certificate just as 1 does. The request flag has to
  // come before the apply flag.
  for (int value : {0, 1, -4}) {
    clear_journal();
    EXPECT_EQ(set_int(devorvo_Cert_Generate, value), 0);
    EXPECT_EQ(written(), (std::vector<Write>{flag(kGenerate), flag(kApply)}));
  }
  clear_journal();
  auto a = get(devorvo_Cert_Generate);
  EXPECT_EQ(a.rc, 0);
  EXPECT_EQ(a.value, 0);
  EXPECT_TRUE(journal().empty());
}

// Own certificates are rows 1 to 145: the mark of row 146 would be the
// first remote administration protocol item.
TEST_F(Certificates, OwnCertificatesOutsideTheTableAreRefused) {
  for (const auto &f : kFields) {
    // The single fields take no index, so there is no row to refuse.
    if (f.row != kOwn) continue;
    // The text argument must fit the kind, since it picks set_text or set_int for the refused set.
    for (int n : {0, -1, 146, INT_MAX}) expect_refused(f.h, f.kind != kInt && f.kind != kScep, n);
  }
}

}  // namespace
