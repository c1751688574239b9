// Helpers shared by the storage, FTP, captive-portal and cloud-client tests.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "lan_test_util.h"

namespace services_test {

using namespace lan_test;

// One store read as the journal shows it.
struct Read {
  std::uint32_t csid;
  int len;
  int code;
  bool operator==(const Read &) const = default;
};
inline std::ostream &operator<<(std::ostream &o, const Read &r) {
  return o << "{0x" << std::hex << r.csid << std::dec << " " << r.len << " " << r.code << "}";
}

class ServicesDevice : public LanDevice {
 protected:
  std::vector<Read> reads() const {
    std::vector<Read> r;
    for (const auto &op : journal())
      if (op.op == "read") r.push_back({op.csid, op.len, op.code});
    return r;
  }
};

// A handler with its name, for traces.
struct Handler {
  const char *name;
  tr_param_fn fn;
};
#define SERVICES_HANDLER(fn) ::services_test::Handler{#fn, fn}

}  // namespace services_test
