// WAN bonding: several WANs joined into one tunnel towards a remote bonding
// peer. The router-wide switch, local encryption and key, and the list of
// peers: a row per peer with its encryption, key and MAC address, keep-alive
// settings, up to three member links (the WAN used and the peer address
// reached over it) and four link weights. Over the bonding group 0xb2,
// where the list also keeps its instance marks.
#include <optional>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/store.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

constexpr unsigned kBondingApply = 0x80b20030;
// The WAN count, rewritten by every row setter for the bonding daemon.
constexpr unsigned kWanCount = 0x80200125;

constexpr unsigned kEnable = 0xb20001;
constexpr unsigned kLocalEncrypt = 0xb20004;
constexpr unsigned kLocalKey = 0xb20005;
constexpr int kTextField = 256;
// Encryption and weight texts are matched in a field of this size.
constexpr int kChoiceField = 200;

constexpr kit::EnumRow kEncryptNames[] = {{"None", 0}, {"AES256", 1}};
constexpr kit::EnumRow kWeightNames[] = {{"High", 0}, {"Middle", 1}, {"Low", 2}, {"Master High", 3}};

// Row i of a field at base + i - 1; the closest tables lie 0x20 items
// apart, so rows 1 to 32 fit.
constexpr int kRowCount = 32;
constexpr kit::Rows rows(unsigned base) { return {base, kRowCount}; }
constexpr kit::Rows kMarks = rows(0xb20090);

// Member link k (1 to 3): a block of row tables 0xc0 apart, holding the
// link's index k - 1, the peer address or name, the weight and the WAN used.
constexpr unsigned kLinkBlock = 0xb20300;
constexpr unsigned kLinkStride = 0xc0;
enum LinkField : unsigned { kIndex = 0x00, kAddress = 0x20, kWeight = 0x40, kWan = 0x60 };
constexpr unsigned link(int k, LinkField f) { return kLinkBlock + kLinkStride * static_cast<unsigned>(k - 1) + f; }
// The fourth link has a weight only.
constexpr unsigned kLink4Weight = 0xb20580;

enum class Shape {
  kInt,      // integer, read with code 1
  kLinkWan,  // the WAN of a link, read with code 2
  kText,
  kSecret,   // a key: answered as the empty text
  kEncrypt,  // kEncryptNames
  kWeight,   // kWeightNames
  kMac,
};
struct Field {
  unsigned base;
  Shape shape;
  int link = 0;  // kLinkWan: the link 1 to 3
};

// name, field
#define BONDING_ROW_FIELDS(X)                                   \
  X(devorvo_WABd_BondingEn, {0xb20070, Shape::kInt})            \
  X(devorvo_WABd_B_Name, {0xb200b0, Shape::kText})              \
  X(devorvo_WABd_RemoteEncrypt, {0xb20110, Shape::kEncrypt})    \
  X(devorvo_WABd_RemoPresharKey, {0xb20130, Shape::kSecret})    \
  X(devorvo_WABd_RemoteMAC, {0xb20170, Shape::kMac})            \
  X(devorvo_WABd_KeepaliveEn, {0xb201b0, Shape::kInt})          \
  X(devorvo_WABd_KeepaliveTt, {0xb201d0, Shape::kInt})          \
  X(devorvo_WABd_NetWeightAuto, {0xb201f0, Shape::kInt})        \
  X(devorvo_WABd_W1IPFQDN, {link(1, kAddress), Shape::kText})   \
  X(devorvo_WABd_W2IPFQDN, {link(2, kAddress), Shape::kText})   \
  X(devorvo_WABd_W3IPFQDN, {link(3, kAddress), Shape::kText})   \
  X(devorvo_WABd_NetWeightSALVE1, {link(1, kWeight), Shape::kWeight}) \
  X(devorvo_WABd_NetWeightSALVE2, {link(2, kWeight), Shape::kWeight}) \
  X(devorvo_WABd_NetWeightSALVE3, {link(3, kWeight), Shape::kWeight}) \
  X(devorvo_WABd_NetWeightSALVE4, {kLink4Weight, Shape::kWeight})     \
  X(devorvo_WABd_InteWAN1, {link(1, kWan), Shape::kLinkWan, 1})       \
  X(devorvo_WABd_InteWAN2, {link(2, kWan), Shape::kLinkWan, 2})       \
  X(devorvo_WABd_InteWAN3, {link(3, kWan), Shape::kLinkWan, 3})

// Any other text is the first code.
int choice(kit::EnumTable names, const void *v) {
  return kit::enum_code(names, kit::cut(kit::val::text(v), kChoiceField)).value_or(0);
}

void answer(const kit::Store &st, void *v, unsigned item, Shape shape) {
  switch (shape) {
    case Shape::kInt:
      kit::val::put_int(v, st.get_int(item, code::kValue, 0));
      break;
    case Shape::kLinkWan:
      kit::val::put_int(v, st.get_int(item, code::kSigned, 0));
      break;
    case Shape::kText: {
      char text[kTextField];
      st.get_text(item, text, sizeof text, code::kText);
      kit::val::put_text(v, text);
      break;
    }
    case Shape::kSecret:
      kit::val::put_text(v, "");
      break;
    case Shape::kEncrypt:
      kit::val::put_text(v, kit::enum_text(kEncryptNames, st.get_int(item, code::kValue, 0)));
      break;
    case Shape::kWeight:
      kit::val::put_text(v, kit::enum_text(kWeightNames, st.get_int(item, code::kValue, 0)));
      break;
    case Shape::kMac:
      kit::val::put_text(v, kit::format_mac(st.get_mac(item, code::kValue)));
      break;
  }
}

void store(const kit::Store &st, const void *v, unsigned item, Shape shape) {
  switch (shape) {
    case Shape::kInt:
    case Shape::kLinkWan:
      st.put_int(item, kit::val::get_int(v), code::kRaw);
      break;
    case Shape::kText:
    case Shape::kSecret: {
      char text[kTextField];
      kit::copy_field(text, sizeof text, kit::val::text(v));
      st.put_text(item, text, code::kText);
      break;
    }
    case Shape::kEncrypt:
      st.put_int(item, choice(kEncryptNames, v), code::kRaw);
      break;
    case Shape::kWeight:
      st.put_int(item, choice(kWeightNames, v), code::kRaw);
      break;
    case Shape::kMac:
      st.put_mac(item, kit::mac_of(kit::val::text(v)), code::kMac);
      break;
  }
}

// A row setter writes the WAN count and the row's mark around the field:
// after it for the MAC address and the link WANs (which then also write the
// link's index), before it for every other field.
int row_field(int set, void *v, const int *path, const Field &f) {
  const int i = kit::instance(path, 0);
  auto item = rows(f.base).csid(i);
  if (!item) return tr::kFail;
  auto st = kit::shared();
  if (!set) {
    answer(st, v, *item, f.shape);
    return tr::kOk;
  }
  const bool field_first = f.shape == Shape::kMac || f.shape == Shape::kLinkWan;
  if (field_first) store(st, v, *item, f.shape);
  st.put_int(kWanCount, totalwan, code::kRaw);
  st.mark(kMarks.at(i), i);
  if (!field_first) store(st, v, *item, f.shape);
  if (f.shape == Shape::kLinkWan) st.put_int(rows(link(f.link, kIndex)).at(i), f.link - 1, code::kRaw);
  st.apply(kBondingApply);
  return tr::kOk;
}

// The router-wide settings: the switch, the local encryption and its key.
int router_wide(int set, void *v, unsigned item, Shape shape) {
  auto st = kit::shared();
  if (!set) {
    answer(st, v, item, shape);
    return tr::kOk;
  }
  store(st, v, item, shape);
  st.apply(kBondingApply);
  return tr::kOk;
}

}  // namespace

#define TR_BONDING_ROW(name, ...)                      \
  TR_EXPORT int name(int set, void *v, int *path) {    \
    static constexpr Field kField __VA_ARGS__;         \
    return row_field(set, v, path, kField);            \
  }
BONDING_ROW_FIELDS(TR_BONDING_ROW)
#undef TR_BONDING_ROW

TR_EXPORT int devorvo_WANBonding_en(int set, void *v, int *) { return router_wide(set, v, kEnable, Shape::kInt); }
TR_EXPORT int devorvo_WABd_LocalEncrypt(int set, void *v, int *) {
  return router_wide(set, v, kLocalEncrypt, Shape::kEncrypt);
}
TR_EXPORT int devorvo_WABd_LocalPreKey(int set, void *v, int *) { return router_wide(set, v, kLocalKey, Shape::kSecret); }
