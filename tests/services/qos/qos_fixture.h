// The fixture of the QoS tests: the WAN tests' device (the library's shared
// store connection open, fresh stores, the writes from the journal) with
// rule tables seeded from a layout of rules, one or two rows each, in
// either column set.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "device.h"
#include "services/qos/rule_table.h"
#include "tests/device/mgmt_test_util.h"
#include "tests/extensions/wan/wan_fixture.h"
#include "tr069/exports.h"
#include "tr069/tr069.h"

namespace qos_test {

using mgmt_test::as_writes;
using mgmt_test::int_write;
using mgmt_test::text_write;
using mgmt_test::Write;

inline Write w0(std::uint32_t csid, int v) { return int_write(csid, v, 0); }
inline Write w1(std::uint32_t csid, int v) { return int_write(csid, v, 1); }

constexpr unsigned kQosType = 0x127f00;
constexpr unsigned kApply = 0x80120001;

// Item addresses of one column set (base + row).
struct Set {
  bool hardware;
  unsigned id, enable, wan, resource, value, and_id, schedule, mask, protocol, and_flag, rulenum, mark;
};
constexpr Set kSw{false,    0x121000, 0x121200, 0x122000, 0x122100, 0x122200, 0x122700,
                  0x122800, 0x122d00, 0x122e00, 0x2010ad, 0x120012, 0x2026c0};
constexpr Set kHw{true,     0x127000, 0x127100, 0x127c00, 0x127200, 0x127300, 0x127500,
                  0x127600, 0x127700, 0x127800, 0x205720, 0x127f91, 0x2056a0};
constexpr unsigned kDirection = 0x122400, kControlType = 0x122500, kControlValue = 0x122600,
                   kMinmaxUnit = 0x122900, kControlMode = 0x20106d, kQueueOut = 0x127a00, kQueueIn = 0x127b00;

class QosDevice : public wan_test::WanDevice {
 public:
  void use(const Set &s) const { seed_int(kQosType, s.hardware ? 2 : 1); }

  // Rules of layout[i] rows each from row 0 in set s, with RULENUM: first
  // rows "IP" (and-flag 1 and and-id r + 2 for two rows, else 0), second
  // rows "DSCP". Each row's moved and fixed fields hold numbers and texts
  // that name the row (see moved_of and fixed_of).
  void layout(const Set &s, const std::vector<int> &rules) const {
    int row = 0;
    for (int rows : rules) {
      seed_row(s, row, "IP", rows == 2 ? 1 : 0, rows == 2 ? row + 2 : 0);
      if (rows == 2) seed_row(s, row + 1, "DSCP", 0, 0);
      row += rows;
    }
    seed_int(s.rulenum, row);
    clear_journal();
  }
  void seed_row(const Set &s, int r, const char *resource, int flag, int and_id) const {
    auto u = static_cast<unsigned>(r);
    seed_int(s.id + u, r + 1);
    seed_text(s.resource + u, resource);
    seed_text(s.value + u, "v" + std::to_string(r));
    seed_int(s.and_flag + u, flag);
    seed_int(s.and_id + u, and_id);
    seed_int(kDirection + u, 100 + r);
    seed_int(s.schedule + u, 200 + r);
    seed_int(kSw.wan + u, 300 + r);
    if (r < 64) seed_int(kControlMode + u, 400 + r);
    seed_text(kControlType + u, "T" + std::to_string(r));
    seed_text(kControlValue + u, "C" + std::to_string(r));
    if (s.hardware) {
      seed_int(kQueueOut + u, 500 + r);
      seed_int(kQueueIn + u, 600 + r);
    }
    seed_int(s.enable + u, 700 + r);
    seed_text(s.mask + u, "M" + std::to_string(r));
    seed_int(s.protocol + u, 800 + r);
    seed_int(kMinmaxUnit + u, 900 + r);
    if (s.hardware) seed_int(kHw.wan + u, 1000 + r);
  }

  // The moved fields of row r, as numbers and texts.
  struct Moved {
    int flag, direction, schedule, wan, mode;
    std::string type, value;
    int out, in;
    bool operator==(const Moved &) const = default;
  };
  Moved moved_of(const Set &s, int r) const {
    auto u = static_cast<unsigned>(r);
    return {item_int(s.and_flag + u), item_int(kDirection + u),  item_int(s.schedule + u),
            item_int(kSw.wan + u),    item_int(kControlMode + u), item_text(kControlType + u),
            item_text(kControlValue + u), s.hardware ? item_int(kQueueOut + u) : 0,
            s.hardware ? item_int(kQueueIn + u) : 0};
  }
  // What row r's moved fields hold as seeded (the and-flag given).
  static Moved seeded_moved(const Set &s, int r, int flag) {
    return {flag, 100 + r, 200 + r, 300 + r, 400 + r, "T" + std::to_string(r), "C" + std::to_string(r),
            s.hardware ? 500 + r : 0, s.hardware ? 600 + r : 0};
  }
  // The fields a move leaves in place: enable, mask, protocol, MINMAX unit.
  std::string fixed_of(const Set &s, int r) const {
    auto u = static_cast<unsigned>(r);
    return std::to_string(item_int(s.enable + u)) + "/" + item_text(s.mask + u) + "/" +
           std::to_string(item_int(s.protocol + u)) + "/" + std::to_string(item_int(kMinmaxUnit + u));
  }
  static std::string seeded_fixed(int r) {
    return std::to_string(700 + r) + "/M" + std::to_string(r) + "/" + std::to_string(800 + r) + "/" +
           std::to_string(900 + r);
  }

};

}  // namespace qos_test
