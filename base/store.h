// Typed access to the configuration store, on the shared connection
// (tibrax_fd) or on a connection of the call's own.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "base/codec.h"
#include "tr069/tr069.h"

namespace kit {

class Store {
 public:
  explicit Store(int handle) : h_(handle) {}
  int handle() const { return h_; }

  // Raw calls: the store client's own results.
  int read(unsigned csid, void *buf, int len, int code) const;
  int write(unsigned csid, const void *buf, int len, int code) const;

  // A 4-byte integer; the result starts as init, which an absent item leaves
  // (with code 2 the client writes -1 for an absent item).
  int get_int(unsigned csid, int code = tr::code::kValue, int init = 0) const;
  int put_int(unsigned csid, int v, int code = tr::code::kRaw) const;

  // Text into a zeroed buffer of len bytes, always NUL-terminated.
  int get_text(unsigned csid, char *buf, int len, int code = tr::code::kText) const;
  std::string text(unsigned csid, int len = 256, int code = tr::code::kText) const;
  // Text with its NUL (length strlen + 1).
  int put_text(unsigned csid, const char *s, int code = tr::code::kText) const;

  Ipv4 get_ipv4(unsigned csid, int code = tr::code::kValue) const;
  int put_ipv4(unsigned csid, const Ipv4 &ip, int code = tr::code::kRaw) const;
  // An address text set by the strict parse (0.0.0.0 for a text that is no
  // address) with code 0; the empty text clears the item: four zero bytes
  // with code 1.
  int put_ipv4_strict(unsigned csid, std::string_view text) const;
  Mac get_mac(unsigned csid, int code = tr::code::kMac) const;
  int put_mac(unsigned csid, const Mac &mac, int code = tr::code::kMac) const;

  // Instance mark of a vendor-list row: its 1-based instance number.
  int mark(unsigned csid, int instance, int code = tr::code::kRaw) const { return put_int(csid, instance, code); }
  // Apply flag of a feature group: the integer 1.
  int apply(unsigned flag, int code = tr::code::kRaw) const { return put_int(flag, 1, code); }

 private:
  int h_;
};

// The shared connection opened by init_tibrax.
Store shared();

// A connection of the call's own: opened with open_tibrax(0, 0), always closed.
class OwnStore : public Store {
 public:
  OwnStore();
  ~OwnStore();
  OwnStore(const OwnStore &) = delete;
  OwnStore &operator=(const OwnStore &) = delete;
};

}  // namespace kit
