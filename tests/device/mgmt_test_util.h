// Helpers shared by the management-server, STUN and user-interface tests.
#pragma once
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "device.h"

namespace mgmt_test {

// Bytes as the store journal shows them.
inline std::string hex(std::string_view bytes) {
  static constexpr char d[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 0xF];
  }
  return out;
}
// A text written with its NUL.
inline std::string hex_text(std::string_view s) { return hex(std::string(s) + '\0'); }
inline std::string hex_int(int v) {
  char b[4];
  std::memcpy(b, &v, 4);
  return hex({b, 4});
}

// One expected store write.
struct Write {
  std::uint32_t csid;
  int len;
  int code;
  std::string bytes;
};
inline Write text_write(std::uint32_t csid, std::string_view s, int code = 4) {
  return {csid, static_cast<int>(s.size()) + 1, code, hex_text(s)};
}
inline Write int_write(std::uint32_t csid, int v, int code) { return {csid, 4, code, hex_int(v)}; }

inline std::vector<Write> as_writes(const std::vector<support::StoreOp> &ops) {
  std::vector<Write> w;
  for (const auto &op : ops)
    if (op.op == "write") w.push_back({op.csid, op.len, op.code, op.rest});
  return w;
}
inline bool operator==(const Write &a, const Write &b) {
  return a.csid == b.csid && a.len == b.len && a.code == b.code && a.bytes == b.bytes;
}
inline std::ostream &operator<<(std::ostream &o, const Write &w) {
  return o << "{0x" << std::hex << w.csid << std::dec << " " << w.len << " " << w.code << " " << w.bytes << "}";
}

// A file's newline-ended lines.
inline std::vector<std::string> lines_of(const std::string &content) {
  std::vector<std::string> out;
  std::size_t b = 0;
  for (std::size_t nl; (nl = content.find('\n', b)) != std::string::npos; b = nl + 1) out.push_back(content.substr(b, nl - b));
  return out;
}
inline std::string joined_lines(const std::vector<std::string> &lines) {
  std::string s;
  for (const auto &l : lines) s += l + "\n";
  return s;
}

// While alive, no file of this process can grow past limit bytes, so a
// longer write fails as on a full flash.
class FileWritesFail {
 public:
  explicit FileWritesFail(rlim_t limit = 8) {
    getrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileWritesFail() { setrlimit(RLIMIT_FSIZE, &old_); }
  FileWritesFail(const FileWritesFail &) = delete;
  FileWritesFail &operator=(const FileWritesFail &) = delete;

 private:
  rlimit old_{};
};

}  // namespace mgmt_test
