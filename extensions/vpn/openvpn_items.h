// OpenVPN settings of the server (group 0x72) and the clients (group
// 0x9c): each handler exchanges one item as an integer, a text in a field
// of its own size, a secret text, or an enumeration code. Every set raises
// the OpenVPN apply flag; there are no instance marks.
#pragma once
#include "base/codec.h"
#include "base/store.h"

namespace vpn::ovpn {

inline constexpr unsigned kApply = 0x80720000;

// An enumeration: its texts and codes, the code a set of any other text
// stores and the text a get of any other code answers.
struct Enum {
  kit::EnumTable table;
  int set_fallback;
  const char *get_fallback;
};

inline constexpr kit::EnumRow kProtocols[] = {{"UDP", 0}, {"TCP", 1}};
inline constexpr kit::EnumRow kTunnelDevices[] = {{"TUN", 0}, {"TAP", 1}};
inline constexpr kit::EnumRow kAuthModes[] = {{"TLS", 0}, {"Static Key", 1}};
inline constexpr kit::EnumRow kCiphers[] = {{"None", 0},    {"Blowfish", 1}, {"AES-128", 2},
                                            {"AES-192", 3}, {"AES-256", 4},  {"AES-512", 5}};
inline constexpr kit::EnumRow kHashes[] = {{"None", 0},     {"SHA-1", 1}, {"SHA2-256", 2},
                                           {"SHA2-512", 3}, {"MD4", 4},   {"MD5", 5}};
inline constexpr kit::EnumRow kLzoModes[] = {{"Adaptive", 0}, {"YES", 1}, {"NO", 2}};

inline constexpr Enum kProtocol{kProtocols, 1, "TCP"};
inline constexpr Enum kCipher{kCiphers, 1, "Blowfish"};
inline constexpr Enum kHash{kHashes, 2, "SHA2-256"};
inline constexpr Enum kLzo{kLzoModes, 0, "Adaptive"};

// How an item is exchanged.
struct Item {
  enum Kind { kInt, kText, kSecret, kCode } kind;
  int size = 0;                 // field of a text, NUL included
  const Enum *table = nullptr;  // of a code
};
inline constexpr Item integer() { return {Item::kInt}; }
inline constexpr Item text(int size) { return {Item::kText, size}; }
inline constexpr Item secret(int size) { return {Item::kSecret, size}; }
inline constexpr Item coded(const Enum &e) { return {Item::kCode, 0, &e}; }

// A get answers the item, a set stores it and raises the apply flag; 0.
int exchange(const kit::Store &s, unsigned csid, const Item &item, int set, void *v);

}  // namespace vpn::ovpn
