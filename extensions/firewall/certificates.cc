// Certificates: the request fields, SCEP settings and generate trigger of
// the certificate table in store group 0x75. Row 0 is the single
// certificate (devorvo_Cert_), row i the own certificate i (devorvo_MyCert_).
#include <optional>

#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/stubs.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

// Column c of row r is c + r. Own certificates are rows 1 to 145: the mark
// of row 146 would be the first remote administration protocol item.
constexpr unsigned kMark = 0x201170;  // + r
constexpr kit::Rows kOwn{1, 145};
constexpr unsigned kCertApply = 0x80750000;
constexpr unsigned kGenerateRequest = 0x80750002;
constexpr kit::Flags kCert{kit::Flag{kCertApply}};
constexpr kit::Flags kNoFlag{};

constexpr int kTextField = 256;
constexpr kit::item::Codes kTextCodes{code::kText};
constexpr kit::item::Codes kCodeCodes{code::kSigned, code::kRaw};  // key length, digest, validity
constexpr kit::item::Codes kIntCodes{code::kValue, code::kRaw};    // self-signed and SCEP integers

constexpr kit::EnumRow kKeyLengths[] = {
    {"512-bits", 512}, {"768-bits", 768}, {"1024-bits", 1024}, {"1536-bits", 1536}, {"2048-bits", 2048}};
constexpr kit::EnumRow kDigests[] = {{"MD5", 1}, {"SHA-1", 0}};
// Validity in days, 365 to the year.
constexpr kit::EnumRow kValidities[] = {{"3-years", 1095}, {"5-years", 1825}, {"10-years", 3650}, {"20-years", 7300}};
// A text outside a table stores 512 bits, MD5 or 20 years.
constexpr std::size_t kChoiceField = 256, kValidityField = 36;
constexpr kit::item::Choice kKeyLength{kKeyLengths, kChoiceField, 512};
constexpr kit::item::Choice kDigest{kDigests, kChoiceField, 1};
constexpr kit::item::Choice kValidity{kValidities, kValidityField, 7300};

// Which row a handler addresses, and what a set marks it with first.
enum class Row { kSingle, kOwn };
enum class Mark { kNone, kRow, kNextRow };  // no mark, r, r + 1

// Row r of the call: 0 for the single certificate, the path's first element
// for an own certificate, nullopt for one outside the table.
std::optional<int> row_of(Row row, const int *path) {
  if (row == Row::kSingle) return 0;
  int i = kit::instance(path, 0);
  if (!kOwn.has(i)) return std::nullopt;
  return i;
}

template <class Shape>
int field(int set, const int *path, Row row, Mark mark, unsigned base, Shape &&shape) {
  auto r = row_of(row, path);
  if (!r) return tr::kFail;
  const auto s = kit::shared();
  unsigned rr = static_cast<unsigned>(*r);
  if (set && mark != Mark::kNone) s.mark(kMark + rr, mark == Mark::kNextRow ? *r + 1 : *r);
  return shape(s, base + rr);
}

// --- shapes of the columns ---

#define CERT_SHAPE(shape_name, call)                                                      \
  int shape_name(int set, void *v, const int *path, Row row, Mark mark, unsigned base) { \
    return field(set, path, row, mark, base, [&](const kit::Store &s, unsigned csid) { return call; }); \
  }
CERT_SHAPE(text, kit::item::text(s, set, v, csid, kTextField, kTextCodes, kNoFlag))
CERT_SHAPE(secret, kit::item::secret(s, set, v, csid, kTextField, kTextCodes, kNoFlag))
CERT_SHAPE(key_length, kit::item::choice(s, set, v, csid, kKeyLength, kCodeCodes, kNoFlag))
CERT_SHAPE(digest, kit::item::choice(s, set, v, csid, kDigest, kCodeCodes, kNoFlag))
CERT_SHAPE(validity, kit::item::choice(s, set, v, csid, kValidity, kCodeCodes, kNoFlag))
CERT_SHAPE(integer, kit::item::integer(s, set, v, csid, kIntCodes, kNoFlag))
CERT_SHAPE(scep, kit::item::integer(s, set, v, csid, kIntCodes, kCert))
#undef CERT_SHAPE

}  // namespace

// handler, row, mark written first on a set, shape, column
#define CERT_FIELDS(X)                                                         \
  X(devorvo_Cert_Name, kSingle, kNextRow, text, 0x750200)                      \
  X(devorvo_Cert_Country, kSingle, kNextRow, text, 0x751000)                   \
  X(devorvo_Cert_State, kSingle, kNextRow, text, 0x751100)                     \
  X(devorvo_Cert_Location, kSingle, kNextRow, text, 0x751200)                  \
  X(devorvo_Cert_Organization, kSingle, kNextRow, text, 0x751300)              \
  X(devorvo_Cert_OrganizationUnit, kSingle, kNextRow, text, 0x751400)          \
  X(devorvo_Cert_Email, kSingle, kNextRow, text, 0x751600)                     \
  X(devorvo_Cert_CommonName, kSingle, kNone, text, 0x751500)                   \
  X(devorvo_Cert_KeyLength, kSingle, kNextRow, key_length, 0x750F00)           \
  X(devorvo_Cert_DigestAlgorithm, kSingle, kNextRow, digest, 0x751A00)         \
  X(devorvo_Cert_ValidPeriod, kSingle, kNextRow, validity, 0x750E00)           \
  X(devorvo_Cert_SCEPEn, kSingle, kNone, scep, 0x756000)                       \
  X(devorvo_Cert_Automaticallyreenrol, kSingle, kNone, scep, 0x757800)         \
  X(devorvo_MyCert_Name, kOwn, kNextRow, text, 0x750200)                       \
  X(devorvo_MyCert_Country, kOwn, kRow, text, 0x751000)                        \
  X(devorvo_MyCert_State, kOwn, kRow, text, 0x751100)                          \
  X(devorvo_MyCert_Location, kOwn, kRow, text, 0x751200)                       \
  X(devorvo_MyCert_Organization, kOwn, kRow, text, 0x751300)                   \
  X(devorvo_MyCert_OrganizationUnit, kOwn, kRow, text, 0x751400)               \
  X(devorvo_MyCert_CommonName, kOwn, kRow, text, 0x751500)                     \
  X(devorvo_MyCert_Email, kOwn, kRow, text, 0x751600)                          \
  X(devorvo_MyCert_ChallPassword, kOwn, kRow, secret, 0x751700)                \
  X(devorvo_MyCert_UnstructName, kOwn, kRow, text, 0x751800)                   \
  X(devorvo_MyCert_KeyLength, kOwn, kRow, key_length, 0x750F00)                \
  X(devorvo_MyCert_DigestAlgorithm, kOwn, kRow, digest, 0x751A00)              \
  X(devorvo_MyCert_Selfsigned, kOwn, kNextRow, integer, 0x750300)              \
  X(devorvo_MyCert_SCEPEnrollEn, kOwn, kNone, scep, 0x757000)                  \
  X(devorvo_MyCert_SCEPServer, kOwn, kNone, scep, 0x757100)

#define CERT_HANDLER(name, row, mark, shape, base) \
  TR_EXPORT int name(int set, void *v, int *path) { return shape(set, v, path, Row::row, Mark::mark, base); }
CERT_FIELDS(CERT_HANDLER)

// The key type is always RSA; nothing stores it.
TR_STUB_CONST_TEXT(devorvo_Cert_KeyType, "RSA", tr::kFail)

// A set of any value asks the certificate daemon to generate, then applies.
TR_EXPORT int devorvo_Cert_Generate(int set, void *v, int *) {
  if (!set) {
    kit::val::put_int(v, 0);
    return tr::kOk;
  }
  const auto s = kit::shared();
  s.apply(kGenerateRequest);
  s.apply(kCertApply);
  return tr::kOk;
}
