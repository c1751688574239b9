// libtibrax: the configuration-store client on one SQLite database, so the
// agent, the store tools and the tests see the same items.
#include <fcntl.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "store_db.h"

#pragma GCC visibility push(default)
#include "tibrax.h"
#pragma GCC visibility pop

namespace {

// On a read the code picks how bytes are copied and what an absent item returns; on a write it is
// only stored beside the value.
constexpr int kCodeText = 4;
constexpr int kCodeSigned = 2;
constexpr int kCodeAbsentZero = 8;
// Slot 0 stays unused, so at most 63 handles are open at once.
constexpr int kMaxHandles = 64;
// Handle 0 is never given out, so an uninitialised handle is refused.
constexpr int kFirstHandle = 1;

// Owns its database and both statements; a null db marks the slot as free.
struct Conn {
  sqlite3 *db = nullptr;
  sqlite3_stmt *read = nullptr;
  sqlite3_stmt *write = nullptr;
};

// Guards g_conns and the shared statements. The exported functions take it and the do_ helpers
// expect it held; it is not recursive, so a helper must not call an exported function.
std::mutex g_mutex;
Conn g_conns[kMaxHandles];

Conn *conn_of(int h) {
  if (h < kFirstHandle || h >= kMaxHandles || g_conns[h].db == nullptr) return nullptr;
  return &g_conns[h];
}

// Statements go first, since sqlite3_close refuses while any is unfinalized. Null members are
// fine, which lets do_open use this after a failed prepare.
void release(Conn &c) {
  sqlite3_finalize(c.read);
  sqlite3_finalize(c.write);
  sqlite3_close(c.db);
  c = Conn{};
}

// Appends one line to $TIBRAX_JOURNAL when it is set.
void journal(const std::string &line) {
  const char *path = std::getenv("TIBRAX_JOURNAL");
  if (path == nullptr || *path == '\0') return;
  int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  // A journal that cannot be opened is skipped without changing the result of the store call.
  if (fd < 0) return;
  const std::string out = line + '\n';
  const char *p = out.data();
  size_t left = out.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  ::close(fd);
}

std::string csid_text(unsigned csid) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08x", static_cast<unsigned>(static_cast<uint32_t>(csid)));
  return buf;
}

std::string hex_bytes(const void *buf, int len) {
  // The dash keeps the last field of a write line present when there are no bytes.
  if (buf == nullptr || len <= 0) return "-";
  static constexpr char digits[] = "0123456789abcdef";
  const auto *p = static_cast<const uint8_t *>(buf);
  std::string out;
  out.reserve(static_cast<size_t>(len) * 2);
  for (int i = 0; i < len; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 0xF];
  }
  return out;
}

int do_open() {
  // Takes the lowest free slot, so the number of a closed handle is given out again.
  int h = kFirstHandle;
  while (h < kMaxHandles && g_conns[h].db != nullptr) ++h;
  if (h == kMaxHandles) return -1;
  std::string err;
  Conn c;
  c.db = tibrax::open_db(err);
  if (c.db == nullptr) return -1;
  if (sqlite3_prepare_v2(c.db, "SELECT value FROM item WHERE csid = ?", -1, &c.read, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(c.db, "INSERT OR REPLACE INTO item(csid, value, code) VALUES(?, ?, ?)", -1, &c.write,
                         nullptr) != SQLITE_OK) {
    release(c);
    return -1;
  }
  // The slot is filled only once both statements are prepared, so a failed open leaves the table
  // unchanged.
  g_conns[h] = c;
  return h;
}

int do_read(int h, unsigned csid, void *buf, int len, int code) {
  Conn *c = conn_of(h);
  if (c == nullptr || buf == nullptr || len < 0) return -1;
  sqlite3_stmt *s = c->read;
  sqlite3_reset(s);
  sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(static_cast<uint32_t>(csid)));
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) {
    sqlite3_reset(s);
    // Absent: a signed read sees -1 (unset); code 8 reads as nothing stored.
    if (code == kCodeSigned && len >= 4) {
      const int32_t unset = -1;
      std::memcpy(buf, &unset, sizeof unset);
    }
    return code == kCodeAbsentZero ? 0 : -1;
  }
  if (rc != SQLITE_ROW) {
    sqlite3_reset(s);
    return -1;
  }
  // This pointer is valid only until the statement is reset, so the copying below comes before the
  // reset.
  const auto *src = static_cast<const uint8_t *>(sqlite3_column_blob(s, 0));
  const int stored = src != nullptr ? sqlite3_column_bytes(s, 0) : 0;
  int n;
  // Text stops at a stored NUL, the end of the value or len - 1, and the result counts the added
  // NUL. Stored "abc" with its NUL gives 4 for len 10; for len 3 the buffer holds "ab" and the
  // result is 3.
  if (code == kCodeText) {
    if (len == 0) {
      n = 0;
    } else {
      int cut = 0;
      while (cut < stored && cut < len - 1 && src[cut] != 0) ++cut;
      if (cut > 0) std::memcpy(buf, src, static_cast<size_t>(cut));
      static_cast<char *>(buf)[cut] = '\0';
      n = cut + 1;
    }
  } else {
    // Other codes copy the shorter of the two lengths, and bytes of buf past n are left untouched.
    n = stored < len ? stored : len;
    if (n > 0) std::memcpy(buf, src, static_cast<size_t>(n));
  }
  // Ends the read, so the idle statement does not hold an old snapshot of the database open.
  sqlite3_reset(s);
  return n;
}

int do_write(int h, unsigned csid, const void *buf, int len, int code) {
  Conn *c = conn_of(h);
  if (c == nullptr || buf == nullptr || len < 0) return -1;
  sqlite3_stmt *s = c->write;
  sqlite3_reset(s);
  sqlite3_bind_int64(s, 1, static_cast<sqlite3_int64>(static_cast<uint32_t>(csid)));
  // A zero-length blob must not be bound as NULL (value is NOT NULL).
  if (len == 0)
    sqlite3_bind_zeroblob(s, 2, 0);
  else
    sqlite3_bind_blob(s, 2, buf, len, SQLITE_STATIC);
  sqlite3_bind_int(s, 3, code);
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  // The blob was bound without a copy, so the pointer to the caller's buffer is dropped before
  // returning.
  sqlite3_clear_bindings(s);
  // Success returns len, so a zero-length write gives 0 and failure must be tested as a negative
  // result.
  return rc == SQLITE_DONE ? len : -1;
}

int do_close(int h) {
  Conn *c = conn_of(h);
  if (c == nullptr) return -1;
  release(*c);
  return 0;
}

}  // namespace

extern "C" int open_tibrax(int /*a*/, int /*b*/) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const int h = do_open();
  // Written under the lock, so within a process the journal lines follow the order of the calls. A
  // failed open appears as "open -1".
  journal("open " + std::to_string(h));
  return h;
}

extern "C" int read_tibrax(int h, unsigned csid, void *buf, int len, int code) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const int r = do_read(h, csid, buf, len, code);
  journal("read " + std::to_string(h) + ' ' + csid_text(csid) + ' ' + std::to_string(len) + ' ' +
          std::to_string(code) + ' ' + std::to_string(r));
  return r;
}

extern "C" int write_tibrax(int h, unsigned csid, const void *buf, int len, int code) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const int r = do_write(h, csid, buf, len, code);
  // Carries the bytes passed in rather than the result: four bytes 01 00 00 00 to CSID 0x10 on
  // handle 1 with code 2 give "write 1 0x00000010 4 2 01000000".
  journal("write " + std::to_string(h) + ' ' + csid_text(csid) + ' ' + std::to_string(len) + ' ' +
          std::to_string(code) + ' ' + hex_bytes(buf, len));
  return r;
}

extern "C" int close_tibrax(int h) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const int r = do_close(h);
  journal("close " + std::to_string(h) + ' ' + std::to_string(r));
  return r;
}
