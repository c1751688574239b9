// IPsec key exchange and proposals: key method and management, identities,
// IKE version, negotiation and XAuth modes with their accounts, dead-peer
// detection, and the phase-1 and phase-2 lifetimes, algorithms, groups and
// definition switches, over the tunnel rows of group 0x70. Key management
// and the passwords are write-only: a get answers the empty text.
#include <span>

#include "extensions/vpn/ipsec_rows.h"

using namespace ipsec;

namespace {

// Matched in both directions: a set of "v2" stores 1, and a stored 1 reads back as "v2".
constexpr kit::EnumRow kIkeVersions[] = {{"v1", 0}, {"v2", 1}};
// The static and the dynamic-VPN negotiation handlers share this table, so a changed text or code
// reaches both. A set of "Aggressive Mode" stores 1.
constexpr kit::EnumRow kNegotiationModes[] = {{"Main Mode", 0}, {"Aggressive Mode", 1}};
// The "Client" text must stay equal to the one in the two guards below. stopped() compares the
// incoming text and not the code, so a text renamed only here would pass the guards and store 2.
constexpr kit::EnumRow kXauthModes[] = {{"None", 0}, {"Server", 1}, {"Client", 2}};
// Phase 2 adds "None" to the phase-1 algorithms.
constexpr kit::EnumRow kEncryptions[] = {{"AES-auto", 7}, {"DES", 1},     {"3DES", 2},    {"AES-128", 3},
                                         {"AES-192", 4},  {"AES-256", 5}, {"None", 0}};
// Phase 1 takes the first six rows of the table, "AES-auto" to "AES-256", and so leaves out
// "None". Keep "None" last: a new algorithm that both phases accept goes before it, and this count
// rises by one.
constexpr std::size_t kPhase1Encryptions = 6;

// A text outside these tables stores code 0.
constexpr int kFirstCode = 0;
// The second entry is what a get answers for a code outside the table, the third is what a set
// stores for an unknown text. Here a stored 5 reads as the empty text, while a set of "v3" stores
// 0, the code of "v1".
constexpr Enum kIkeVersionNames{kIkeVersions, "", kFirstCode};
// Both fallbacks name the same mode: a stored 5 reads as "Main Mode", and an unknown text stores
// 0, which is "Main Mode" too.
constexpr Enum kNegotiationModeNames{kNegotiationModes, "Main Mode", kFirstCode};
// An unknown text stores 0 and so switches the mode to "None"; it is not refused, and the handler
// still answers success.
constexpr Enum kXauthModeNames{kXauthModes, "None", kFirstCode};
// A code without text leaves the value; a text outside the table keeps the stored code.
constexpr Enum kPhase1EncryptionNames{std::span(kEncryptions).first(kPhase1Encryptions), nullptr, std::nullopt};
// With all seven rows in use, a stored 0 reads as "None" and a set of "None" stores 0. Under the
// phase-1 names the same 0 leaves the caller's value as it was, and a set of "None" stores no
// algorithm, although field() still binds a static row and raises the apply flags.
constexpr Enum kPhase2EncryptionNames{kEncryptions, nullptr, std::nullopt};

// Carries the names into value() in ipsec_rows.cc, where a get goes through get_enum() and a set
// through put_enum().
constexpr Value kIkeVersionValue = enumeration(kIkeVersionNames);
// One value serves both tunnel families; the family given in the field row alone decides which
// table row is read or written.
constexpr Value kNegotiationModeValue = enumeration(kNegotiationModeNames);
// The static and the dynamic-VPN XAuth handlers share this value as well. What differs is the
// guard beside it, which runs before the text is turned into a code.
constexpr Value kXauthModeValue = enumeration(kXauthModeNames);
// Used by the two phase-1 encryption handlers. Since an unknown text keeps the stored code, a
// caller that must know whether its text was taken has to read the field back.
constexpr Value kPhase1EncryptionValue = enumeration(kPhase1EncryptionNames);
// Used by the static and by the fixed-row proposal handlers.
constexpr Value kPhase2EncryptionValue = enumeration(kPhase2EncryptionNames);

// An XAuth client needs a static row; the dynamic-VPN tunnels are never clients.
constexpr Guard kClientOnRowZero{Guard::kRowZero, "Client"};
// Stops a set of "Client" on whatever row was chosen. field() then answers success but stores
// nothing, saves no list record and raises no flag, so the old mode stays. "None" and "Server"
// pass, and a get is not guarded.
constexpr Guard kNoClient{Guard::kAlways, "Client"};

// A definition switch set raises its marker; phase 2 sends the request first.
constexpr Writes kPhase1Marker{Writes::kBindingFirst, kPhase1DefinitionSet};
// The marker item is the base plus the row: a set on row 3 writes 1 into 0x707503. For a static
// tunnel the order is binding, request, field, marker, apply flag. The fixed-row handlers follow
// the same order without the binding. The phase-1 marker differs in that the request goes out
// after field and marker.
constexpr Writes kPhase2Marker{Writes::kRequestFirst, kPhase2DefinitionSet};

}  // namespace

// Key exchange: static handlers, then their dynamic-VPN twins.
#define KEY_EXCHANGE_FIELDS(X)                                                                                   \
  X(devorvo_Tunnel_KeyMethod, Family::kStatic, row_item(kKeyMethod), kInteger, kOpen, kSecondary)                \
  X(devorvo_Tunnel_KeyManagement, Family::kStatic, row_item(kKeyManagement), kSecretField)                       \
  X(devorvo_Tunnel_LocalIDType, Family::kStatic, row_item(kLocalIdType), kInteger)                               \
  X(devorvo_Tunnel_LocalID, Family::kStatic, row_item(kLocalId), kTextField)                                     \
  X(devorvo_Tunnel_RemoteIDType, Family::kStatic, row_item(kRemoteIdType), kInteger)                             \
  X(devorvo_Tunnel_RemoteID, Family::kStatic, row_item(kRemoteId), kTextField)                                   \
  X(devorvo_Tunnel_IKEVersion, Family::kStatic, row_item(kIkeVersion), kIkeVersionValue, kRowZero)               \
  X(devorvo_Tunnel_NegoMode, Family::kStatic, row_item(kNegotiationMode), kNegotiationModeValue)                 \
  X(devorvo_Tunnel_XAuth, Family::kStatic, row_item(kXauthMode), kXauthModeValue, kClientOnRowZero)              \
  X(devorvo_Tunnel_Account, Family::kStatic, single(kAccount), kTextField)                                       \
  X(devorvo_Tunnel_Password, Family::kStatic, single(kPassword), kSecretField)                                   \
  X(devorvo_Tunnel_xAccount, Family::kStatic, row_item(kXauthAccount), kTextField, kRowZero)                     \
  X(devorvo_Tunnel_xPassword, Family::kStatic, row_item(kXauthPassword), kSecretField, kRowZero)                 \
  X(devorvo_Tunnel_DPDEnable, Family::kStatic, row_item(kDpdEnable), kInteger)                                   \
  X(devorvo_Tunnel_Timeout, Family::kStatic, row_item(kDpdTimeout), kInteger)                                    \
  X(devorvo_Tunnel_Delay, Family::kStatic, row_item(kDpdDelay), kInteger)                                        \
  X(devorvo_Tunneldy_KeyMethod, Family::kDynamic, row_item(kKeyMethod), kInteger, kOpen, kSecondary)             \
  X(devorvo_Tunneldy_KeyManagement, Family::kDynamic, row_item(kKeyManagement), kSecretField)                    \
  X(devorvo_Tunneldy_LocalIDType, Family::kDynamic, row_item(kLocalIdType), kInteger)                            \
  X(devorvo_Tunneldy_LocalID, Family::kDynamic, row_item(kLocalId), kTextField)                                  \
  X(devorvo_Tunneldy_RemoteIDType, Family::kDynamic, row_item(kRemoteIdType), kInteger)                          \
  X(devorvo_Tunneldy_RemoteID, Family::kDynamic, row_item(kRemoteId), kTextField)                                \
  X(devorvo_Tunneldy_NegoMode, Family::kDynamic, row_item(kNegotiationMode), kNegotiationModeValue)              \
  X(devorvo_Tunneldy_XAuth, Family::kDynamic, row_item(kXauthMode), kXauthModeValue, kNoClient)                  \
  X(devorvo_Tunneldy_Account, Family::kDynamic, single(kAccount), kTextField)                                    \
  X(devorvo_Tunneldy_Password, Family::kDynamic, single(kPassword), kSecretField)                                \
  X(devorvo_Tunneldy_DPDEnable, Family::kDynamic, row_item(kDpdEnable), kInteger)                                \
  X(devorvo_Tunneldy_Timeout, Family::kDynamic, row_item(kDpdTimeout), kInteger)                                 \
  X(devorvo_Tunneldy_Delay, Family::kDynamic, row_item(kDpdDelay), kInteger)

// Proposals: phase 1 and the phase-2 lifetime as tunnel twins, the other
// phase-2 settings as the static and the fixed-row proposal handlers.
#define PROPOSAL_FIELDS(X)                                                                                        \
  X(devorvo_Tunnel_PKeyLifeTime, Family::kStatic, row_item(kPhase1Lifetime), kTextField)                          \
  X(devorvo_Tunnel_Encryption, Family::kStatic, row_item(kPhase1Encryption), kPhase1EncryptionValue)              \
  X(devorvo_Tunnel_Authentication, Family::kStatic, row_item(kPhase1Authentication), kInteger)                    \
  X(devorvo_Tunnel_DHGroup, Family::kStatic, row_item(kDhGroup), kInteger)                                        \
  X(devorvo_Tunnel_DefinitionEnable, Family::kStatic, row_item(kPhase1Definition), kInteger, kOpen, kPhase1Marker) \
  X(devorvo_Tunnel_Phase2KeyLifeTime, Family::kStatic, row_item(kPhase2Lifetime), kTextField)                     \
  X(devorvo_Tunneldy_PKeyLifeTime, Family::kDynamic, row_item(kPhase1Lifetime), kTextField)                       \
  X(devorvo_Tunneldy_Encryption, Family::kDynamic, row_item(kPhase1Encryption), kPhase1EncryptionValue)           \
  X(devorvo_Tunneldy_Authentication, Family::kDynamic, row_item(kPhase1Authentication), kInteger)                 \
  X(devorvo_Tunneldy_DHGroup, Family::kDynamic, row_item(kDhGroup), kInteger)                                     \
  X(devorvo_Tunneldy_DefinitionEnable, Family::kDynamic, row_item(kPhase1Definition), kInteger, kOpen,            \
    kPhase1Marker)                                                                                                \
  X(devorvo_Tunneldy_Phase2KeyLifeTime, Family::kDynamic, row_item(kPhase2Lifetime), kTextField)                  \
  X(devorvo_ipsec_Encryption, Family::kStatic, row_item(kPhase2Encryption), kPhase2EncryptionValue)               \
  X(devorvo_ipsec_Authentication, Family::kStatic, row_item(kPhase2Authentication), kInteger)                     \
  X(devorvo_ipsec_PFSGroup, Family::kStatic, row_item(kPfsGroup), kInteger)                                       \
  X(devorvo_ipsec_Definition, Family::kStatic, row_item(kPhase2Definition), kInteger, kOpen, kPhase2Marker)       \
  X(devorvo_ipsecdy_Encryption, Family::kFixed, row_item(kPhase2Encryption), kPhase2EncryptionValue)              \
  X(devorvo_ipsecdy_Authentication, Family::kFixed, row_item(kPhase2Authentication), kInteger)                    \
  X(devorvo_ipsecdy_PFSGroup, Family::kFixed, row_item(kPfsGroup), kInteger)                                      \
  X(devorvo_ipsecdy_Definition, Family::kFixed, row_item(kPhase2Definition), kInteger, kOpen, kPhase2Marker)

// The columns are handler, family, item, value, guard and writes. A row that needs special writes
// but no guard puts kOpen in the guard's place, as KeyMethod does. The Account and Password rows
// name single items, so a set through instance 3 changes the account of every tunnel; the instance
// must still be valid, and for the static family its row is bound as well.
KEY_EXCHANGE_FIELDS(TR_IPSEC_FIELD)
PROPOSAL_FIELDS(TR_IPSEC_FIELD)
