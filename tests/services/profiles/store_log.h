// The store journal as short lines for comparison with a table: "open",
// "read 0xCSID LEN CODE", "write 0xCSID LEN CODE HEX", "close", and the lines
// that fake tools add with note_in_journal().
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "device.h"
#include "tests/device/mgmt_test_util.h"

namespace store_log {

using Lines = std::vector<std::string>;

inline std::string csid_hex(std::uint32_t csid) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%x", csid);
  return b;
}
inline std::string read(std::uint32_t csid, int len, int code) {
  return "read " + csid_hex(csid) + " " + std::to_string(len) + " " + std::to_string(code);
}
inline std::string write_hex(std::uint32_t csid, std::string_view hex, int code) {
  return "write " + csid_hex(csid) + " " + std::to_string(hex.size() / 2) + " " + std::to_string(code) + " " +
         std::string(hex);
}
inline std::string write_int(std::uint32_t csid, int v, int code) { return write_hex(csid, mgmt_test::hex_int(v), code); }
// A text written with its NUL.
inline std::string write_text(std::uint32_t csid, std::string_view s, int code = 4) {
  return write_hex(csid, mgmt_test::hex_text(s), code);
}

inline Lines lines(const support::Device &d) {
  Lines out;
  for (const auto &op : d.journal()) {
    if (op.op == "open" || op.op == "close") out.push_back(op.op);
    else if (op.op == "read") out.push_back(read(op.csid, op.len, op.code));
    else if (op.op == "write") out.push_back(write_hex(op.csid, op.rest, op.code));
    else {
      std::string line = op.op + " " + op.rest;  // a tool line; a call without arguments ends in a blank
      out.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
  }
  return out;
}

// Makes the fake tool add "tool NAME ARGS" to the store journal when it runs,
// so that a test sees where the call falls among the store calls.
inline void note_in_journal(const support::Device &d, std::string_view tool) {
  d.fake_script(tool, "printf 'tool 0 %s\\n' \"$name $*\" >> \"$TIBRAX_JOURNAL\"\n");
}

}  // namespace store_log
