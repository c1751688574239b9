// The managing events' response choices: one set for all instances, each
// holding the value last given to its response handler.
#pragma once
#include <cstdint>

extern "C" {
extern std::uint32_t RespNone;
extern std::uint32_t RespDO;
extern std::uint32_t RespSNMPTRAP;
extern std::uint32_t RespModbus;
}
