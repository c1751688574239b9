// libmorlix: the upgrade buffer. The flash area is a file that must exist;
// an image handed over is stored whole in the image file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#pragma GCC visibility push(default)
#include "morlix.h"
#pragma GCC visibility pop

namespace {

constexpr int kMaxHandles = 16;
// Handle 0 is never given out, so an uninitialised handle is refused.
constexpr int kFirstHandle = 1;

std::mutex g_mutex;
// The flash file of each open handle.
int g_flash_fd[kMaxHandles] = {};
bool g_used[kMaxHandles] = {};

std::string device_path(const char *var, const char *rel) {
  const char *v = std::getenv(var);
  if (v != nullptr && *v != '\0') return v;
  const char *root = std::getenv("TR069_DEVICE_ROOT");
  return std::string(root ? root : "") + rel;
}

bool valid(int h) { return h >= kFirstHandle && h < kMaxHandles && g_used[h]; }

bool write_all(int fd, const unsigned char *p, size_t left) {
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

extern "C" int open_morlix(int /*a*/) {
  std::lock_guard<std::mutex> lock(g_mutex);
  int h = kFirstHandle;
  while (h < kMaxHandles && g_used[h]) ++h;
  if (h == kMaxHandles) return -1;
  const std::string flash = device_path("MORLIX_FLASH", "/var/morlix/flash.bin");
  const int fd = ::open(flash.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  g_flash_fd[h] = fd;
  g_used[h] = true;
  return h;
}

extern "C" int read_morlix(int h, void *dst, int offset, int len) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!valid(h) || dst == nullptr || offset < 0 || len < 0) return -1;
  // Offsets past the int range do not exist in the flash area.
  if (len > INT_MAX - offset) len = INT_MAX - offset;
  auto *p = static_cast<unsigned char *>(dst);
  int done = 0;
  while (done < len) {
    const ssize_t n = ::pread(g_flash_fd[h], p + done, static_cast<size_t>(len - done),
                              static_cast<off_t>(offset) + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;  // end of the flash area
    done += static_cast<int>(n);
  }
  return done;
}

extern "C" int write_morlix(int h, const void *buf, int len) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!valid(h) || buf == nullptr || len < 0) return -1;
  // Written beside the image and renamed over it, so a failed write never
  // leaves a partial image.
  const std::string image = device_path("MORLIX_IMAGE", "/var/morlix/image.bin");
  std::string tmp = image + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return -1;
  bool ok = write_all(fd, static_cast<const unsigned char *>(buf), static_cast<size_t>(len));
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(tmp.c_str(), image.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    return -1;
  }
  return len;
}

extern "C" int close_morlix(int h) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!valid(h)) return -1;
  ::close(g_flash_fd[h]);
  g_flash_fd[h] = 0;
  g_used[h] = false;
  return 0;
}
