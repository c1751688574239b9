// Seed-file values of the store tools: "CSID TYPE VALUE" lines, TYPE one of
// int, text, ipv4, mac, hex.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "store_db.h"

namespace tibrax {

enum class Type { int_, text, ipv4, mac, hex };

// "0x" and 1 to 8 hex digits, or a decimal number below 2^32.
bool parse_csid(const std::string &s, uint32_t &out);
// An optional '-' and decimal digits, from -2^31 to 2^32 - 1.
bool parse_decimal(const std::string &s, int32_t &out);
bool parse_type(const std::string &s, Type &out);
const char *type_name(Type t);

// Builds the item bytes and code of a value; sets err when it is malformed.
bool encode(Type t, const std::string &value, Item &out, std::string &err);

// The type that shows an item's bytes exactly; the matching type of its code
// when there is one.
Type natural_type(const Item &it);
// The item shown as t; false when its bytes do not fit t.
bool format(const Item &it, Type t, std::string &out);

// Parses a whole seed file; on the first bad line sets err to
// "NAME:LINE: reason" and returns false.
bool parse_seed(std::istream &in, const std::string &name, std::vector<Item> &out, std::string &err);

// "0x%08x TYPE VALUE" with the item's natural type.
std::string seed_line(const Item &it);

}  // namespace tibrax
