/*
 * Turns typed values into byte buffers for the tibrax client: the integer, text, IPv4 and MAC
 * calls all go through read and write, which pass on the handle h_. get_text zeroes and terminates
 * its buffer, and text builds on it. Only OwnStore closes its handle; a plain Store just carries
 * one.
 */
#include "base/store.h"

#include <cstring>

#include "platform/tibrax/tibrax.h"

namespace kit {

int Store::read(unsigned csid, void *buf, int len, int code) const { return read_tibrax(h_, csid, buf, len, code); }

int Store::write(unsigned csid, const void *buf, int len, int code) const {
  return write_tibrax(h_, csid, buf, len, code);
}

int Store::get_int(unsigned csid, int code, int init) const {
  int v = init;
  read(csid, &v, sizeof v, code);
  return v;
}

int Store::put_int(unsigned csid, int v, int code) const { return write(csid, &v, sizeof v, code); }

int Store::get_text(unsigned csid, char *buf, int len, int code) const {
  if (len <= 0) return -1;
  std::memset(buf, 0, static_cast<std::size_t>(len));
  int r = read(csid, buf, len, code);
  // Overwrites the last byte, so an item that fills the buffer loses a character: len 32 leaves at
  // most 31.
  buf[len - 1] = '\0';
  return r;
}

std::string Store::text(unsigned csid, int len, int code) const {
  std::string buf(static_cast<std::size_t>(len), '\0');
  get_text(csid, buf.data(), len, code);
  // Cuts the string at its first NUL: "abc" read with len 256 comes back with size 3.
  buf.resize(std::strlen(buf.c_str()));
  return buf;
}

int Store::put_text(unsigned csid, const char *s, int code) const {
  return write(csid, s, static_cast<int>(std::strlen(s)) + 1, code);
}

Ipv4 Store::get_ipv4(unsigned csid, int code) const {
  Ipv4 ip;
  read(csid, ip.b.data(), 4, code);
  return ip;
}

int Store::put_ipv4(unsigned csid, const Ipv4 &ip, int code) const { return write(csid, ip.b.data(), 4, code); }

int Store::put_ipv4_strict(unsigned csid, std::string_view text) const {
  if (text.empty()) return put_ipv4(csid, Ipv4{}, tr::code::kValue);
  return put_ipv4(csid, ipv4_strict_or_zero(text), tr::code::kRaw);
}

Mac Store::get_mac(unsigned csid, int code) const {
  Mac m;
  read(csid, m.b.data(), 6, code);
  return m;
}

int Store::put_mac(unsigned csid, const Mac &m, int code) const { return write(csid, m.b.data(), 6, code); }

// Takes the value tibrax_fd has at this call; a Store kept from earlier does not follow a later
// change.
Store shared() { return Store(tibrax_fd); }

OwnStore::OwnStore() : Store(open_tibrax(0, 0)) {}
OwnStore::~OwnStore() { close_tibrax(handle()); }

}  // namespace kit
