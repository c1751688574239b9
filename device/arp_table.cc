// The IPv4 (ARP) and IPv6 neighbour tables: a refresh keeps the reachable
// neighbours that "ip neigh show" prints in a file, one line per row; the
// column handlers answer one field of the row the instance path names.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/exec.h"
#include "base/fs.h"
#include "base/rows.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

struct Table {
  const char *family;  // the ip option
  const char *output;  // the whole ip output
  const char *reach;   // the reachable-neighbour file
};
constexpr Table kIpv4{"-4", "/tmp/tr98_ipv4_arp", "/tmp/tr98_ipv4_arp_reach"};
constexpr Table kIpv6{"-6", "/tmp/tr98_ipv6_arp", "/tmp/tr98_ipv6_arp_reach"};

constexpr int kLineLen = 256;  // lines of up to 255 characters

// Rebuilds the reachable-neighbour file. The neighbour lines are written by
// the library itself: they come from the network and never pass a shell.
int refresh(const Table &t) {
  kit::remove_file(t.reach);
  kit::run({"ip", t.family, "neigh", "show"}, {.stdout_path = t.output});
  std::FILE *in = kit::open_file(t.output, "r");
  if (!in) return tr::kOk;
  std::FILE *out = nullptr;
  char line[kLineLen];
  while (std::fgets(line, sizeof line, in)) {
    if (!std::strstr(line, "REACHABLE")) continue;
    std::size_t n = std::strlen(line);
    if (n > 0 && !std::isprint(static_cast<unsigned char>(line[n - 1]))) line[--n] = '\0';
    if (!out) out = kit::open_file(t.reach, "a");
    if (!out) break;
    std::fputs(line, out);
    std::fputc('\n', out);
  }
  if (out) std::fclose(out);
  std::fclose(in);
  return tr::kOk;
}

// Writes one awk field of the reachable neighbours into the column file and
// answers line instance_path[0] of it, its line end included; a row that the
// table lacks leaves the value untouched.
int column(const Table &t, int field, const char *column_file, int line_len, void *value, const int *path) {
  kit::shf("cat %s | awk '{print $%d}'>%s", kit::qpath(t.reach).c_str(), field, kit::qpath(column_file).c_str());
  std::FILE *f = kit::open_file(column_file, "r");
  if (!f) return tr::kOk;
  int row = kit::instance(path, 0);
  char line[kLineLen];
  for (int n = 1; std::fgets(line, line_len, f); ++n) {
    if (n == row) {
      kit::val::put_text(value, line);
      break;
    }
  }
  std::fclose(f);
  return tr::kOk;
}

}  // namespace

TR_EXPORT int dev_ARP(int set, void *, int *) { return set ? tr::kFail : refresh(kIpv4); }
TR_EXPORT int dev_ARPipv6(int set, void *, int *) { return set ? tr::kFail : refresh(kIpv6); }

// Column handlers: handler, table, awk field, column file, line length.
#define ARP_COLUMNS(X)                                                         \
  X(dev_ARP_IP, kIpv4, 1, "/tmp/tr98_ipv4_arp_ip", kLineLen)                   \
  X(dev_ARP_MAC, kIpv4, 5, "/tmp/tr98_ipv4_arp_mac", kLineLen)                 \
  X(dev_ARP_Interface, kIpv4, 3, "/tmp/tr98_ipv4_arp_Interface", kLineLen)     \
  X(dev_ARPipv6_IP, kIpv6, 1, "/tmp/tr98_ipv6_arp_ip", kLineLen)               \
  X(dev_ARPipv6_MAC, kIpv6, 5, "/tmp/tr98_ipv6_arp_mac", kLineLen)             \
  X(dev_ARPipv6_Interface, kIpv6, 3, "/tmp/tr98_ipv6_arp_Interface", 65)

#define ARP_COLUMN_HANDLER(name, table, field, file, len)                      \
  TR_EXPORT int name(int set, void *value, int *path) {                        \
    if (set) return tr::kFail;                                                 \
    return column(table, field, file, len, value, path);                       \
  }
ARP_COLUMNS(ARP_COLUMN_HANDLER)
