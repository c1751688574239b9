/*
 * Maps router paths under one device root, fixed at first use, and reads or replaces the files
 * there. The readers take a bounded amount and close the file before returning. Replacement goes
 * through rewrite, which resolves links, fills a temporary file beside the target and renames it
 * into place; rewrite_file only reduces its result to 0 or -1.
 */
#include "base/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace kit {

const std::string &device_root() {
  static const std::string root = [] {
    const char *r = std::getenv("TR069_DEVICE_ROOT");
    // Trailing slashes go because router paths bring their own: "/tmp/r/" and "/etc/x" join as
    // "/tmp/r/etc/x". A root of "/" becomes empty.
    std::string s = r ? r : "";
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
  }();
  return root;
}

std::string path(std::string_view abs) { return device_root() + std::string(abs); }

std::string shell_quote(std::string_view s) {
  std::string q = "'";
  for (char c : s) {
    // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
    // and a new one opened: a'b becomes 'a'\''b'.
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  q += '\'';
  return q;
}

std::string qpath(std::string_view abs) { return shell_quote(path(abs)); }

std::FILE *open_file(std::string_view abs, const char *mode) { return std::fopen(path(abs).c_str(), mode); }

bool exists(std::string_view abs) { return access(path(abs).c_str(), F_OK) == 0; }

int remove_file(std::string_view abs) { return std::remove(path(abs).c_str()); }

std::optional<std::string> read_line(std::string_view abs, int n, std::size_t max_len) {
  std::FILE *f = open_file(abs, "r");
  if (!f) return std::nullopt;
  std::optional<std::string> out;
  std::string line;
  int c, k = 0;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') {
      if (k == n) break;
      ++k;
      line.clear();
      any = false;
      continue;
    }
    // Characters past max_len are still read, so that the line end is found.
    if (k == n && line.size() < max_len) line += static_cast<char>(c);
  }
  if (k == n && (any || c == '\n')) out = line;
  std::fclose(f);
  return out;
}

std::optional<std::string> first_word(std::string_view abs, std::size_t max_len) {
  // Only the first 65536 bytes are searched; a file with nothing but blanks there gives nullopt.
  auto all = read_file(abs, 65536);
  if (!all) return std::nullopt;
  const char *ws = " \t\r\n\v\f";
  std::size_t b = all->find_first_not_of(ws);
  if (b == std::string::npos) return std::nullopt;
  std::size_t e = all->find_first_of(ws, b);
  std::string w = all->substr(b, e == std::string::npos ? std::string::npos : e - b);
  if (w.size() > max_len) w.resize(max_len);
  return w;
}

std::optional<std::string> read_file(std::string_view abs, std::size_t limit) {
  std::FILE *f = open_file(abs, "rb");
  if (!f) return std::nullopt;
  // The whole limit is allocated up front, even for a small file.
  std::string s(limit, '\0');
  std::size_t n = std::fread(s.data(), 1, limit, f);
  std::fclose(f);
  s.resize(n);
  return s;
}

long read_into(std::string_view abs, char *buf, std::size_t len) {
  if (len == 0) return -1;
  std::FILE *f = open_file(abs, "rb");
  if (!f) return -1;
  std::size_t n = std::fread(buf, 1, len - 1, f);
  buf[n] = '\0';
  std::fclose(f);
  return static_cast<long>(n);
}

int rewrite_file(std::string_view abs, std::string_view content) {
  return rewrite(abs, content) == Rewrite::kDone ? 0 : -1;
}

namespace {

// The file a path finally names: symbolic links are followed (a relative
// target is taken from the link's folder), also to a target that does not
// exist yet, so that a rewrite replaces the target and the link stays.
std::string link_target(std::string p) {
  // The bound ends a loop of links; the path reached by then is returned.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    // Some file systems report size 0 for a link, hence the 255. The extra byte exposes
    // truncation: a completely filled buffer may hold a cut target, so the link's own path is
    // kept.
    std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= to.size()) return p;
    to.resize(static_cast<std::size_t>(n));
    if (to.front() == '/') {
      p = to;
    } else {
      std::size_t slash = p.rfind('/');
      p = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + to;
    }
  }
  return p;
}

}  // namespace

Rewrite rewrite(std::string_view abs, std::string_view content) {
  const std::string target = link_target(path(abs));
  // The new file keeps the old one's mode: some of these files hold secrets.
  struct stat old;
  mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  // The temporary file shares the target's folder because rename cannot cross file systems.
  std::string tmp = target + ".tmpXXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return Rewrite::kCannotCreate;
  bool ok = true;
  const char *p = content.data();
  std::size_t left = content.size();
  while (ok && left > 0) {
    // A write may take only part of the data, so the loop continues from where it stopped.
    ssize_t w = ::write(fd, p, left);
    if (w <= 0) ok = false;
    else {
      p += w;
      left -= static_cast<std::size_t>(w);
    }
  }
  // mkstemp creates the file with mode 0600, and fchmod sets the wanted mode regardless of the
  // umask.
  if (fchmod(fd, mode) != 0) ok = false;
  // Flushed before the rename, so a power loss does not leave the final name on unwritten data.
  if (fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok ? Rewrite::kDone : Rewrite::kFailed;
}

}  // namespace kit

namespace kit {
std::optional<std::string> read_raw_line(std::string_view abs, long long n, std::size_t max_len) {
  if (n < 0) return std::nullopt;
  std::FILE *f = open_file(abs, "r");
  if (!f) return std::nullopt;
  std::string line;
  bool found = false;
  long long k = 0;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (k == n) {
      found = true;
      // The line end counts towards max_len: "abc\n" cut to 3 gives "abc" without it.
      if (line.size() < max_len) line += static_cast<char>(c);
      if (c == '\n') break;
    } else if (c == '\n') {
      ++k;
    }
  }
  std::fclose(f);
  if (!found) return std::nullopt;
  return line;
}
}  // namespace kit
