// The DSL line as the router's DSL daemon publishes it: run-time items of
// group 0x41, most of them number texts that hold a number or "N/A".
#pragma once
#include <cstdint>
#include <string_view>

#include "base/codec.h"

namespace wan {

inline constexpr unsigned kDslLineState = 0x80410011;   // 0 no signal .. 3 up
inline constexpr unsigned kDslModulation = 0x80410012;  // modulation code 0..5
inline constexpr unsigned kAtmTxBlocks = 0x80410030;    // 4-byte counters
inline constexpr unsigned kAtmRxBlocks = 0x80410031;

// The number texts' buffer.
inline constexpr int kDslNumberLen = 64;

// "N/A" reads as 0, any other text as its leading decimal number (0 when it
// has none).
int dsl_number(std::string_view text);
// The number text of an item, read (code 1) into a zeroed buffer of len bytes.
int dsl_number_item(unsigned csid, int len = kDslNumberLen);
// The sum of two number texts, as a 32-bit unsigned counter.
std::uint32_t dsl_pair(unsigned a, unsigned b);
// A read-only line code (read with code 1) answered from a table; a code the
// table lacks leaves the value untouched.
int dsl_code_text(int set, void *v, unsigned csid, kit::EnumTable table);

// Modulation codes as both the interface and the link configuration name them.
inline constexpr kit::EnumRow kModulationTexts[] = {
    {"ADSL_ANSI_T1.413", 0}, {"ADSL_G.lite", 1}, {"ADSL_G.dmt", 2},
    {"ADSL_G.dmt.bis", 3},   {"ADSL_2plus", 4},  {"ADSL_ANSI_T1.413", 5},
};

}  // namespace wan
