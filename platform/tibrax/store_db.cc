/*
 * Opens the SQLite database behind the store and runs bulk and single-item operations on its two
 * tables, item and factory. open_db resolves the path, creates the directory of the default path,
 * sets the busy timeout and makes the tables; the other operations take the handle it returns,
 * which the caller closes. Prepared statements sit in a Stmt guard and writes in a Transaction
 * guard, so an early return finalizes and rolls back. Failures come back as false or null with the
 * reason in err.
 */
#include "store_db.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tibrax {

namespace {

constexpr int kBusyTimeoutMs = 5000;

constexpr const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS item("
    "csid INTEGER PRIMARY KEY, value BLOB NOT NULL, code INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS factory("
    "csid INTEGER PRIMARY KEY, value BLOB NOT NULL, code INTEGER NOT NULL);";

// An empty variable counts as unset, so callers need only test for null.
const char *env(const char *name) {
  const char *v = std::getenv(name);
  return (v != nullptr && *v != '\0') ? v : nullptr;
}

// mkdir -p of dir.
bool make_dirs(const std::string &dir) {
  std::string part;
  size_t pos = 0;
  // The search starts one past pos, so a leading slash yields no empty part: "/var/tibrax" makes
  // "/var", then find gives npos, the whole path is made and the loop ends.
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    part = dir.substr(0, pos);
    if (part.empty()) continue;
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  // mkdir also gives EEXIST for a plain file of that name, so the result is checked to be a
  // directory.
  struct stat st{};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exec(sqlite3 *db, const char *sql, std::string &err) {
  char *msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  err = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return false;
}

// Statement guard.
struct Stmt {
  sqlite3_stmt *s = nullptr;
  Stmt(sqlite3 *db, const char *sql, std::string &err) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      err = sqlite3_errmsg(db);
      s = nullptr;
    }
  }
  // Finalizing null does nothing, so a failed prepare needs no special case.
  ~Stmt() { sqlite3_finalize(s); }
  Stmt(const Stmt &) = delete;
  Stmt &operator=(const Stmt &) = delete;
  explicit operator bool() const { return s != nullptr; }
};

// Rolls back unless committed.
struct Transaction {
  sqlite3 *db;
  bool open = false;
  // IMMEDIATE takes the write lock here, so waiting for another writer happens before any row is
  // touched.
  Transaction(sqlite3 *d, std::string &err) : db(d) { open = exec(db, "BEGIN IMMEDIATE", err); }
  bool commit(std::string &err) {
    // A failed COMMIT leaves open set, and the destructor then rolls back.
    if (!exec(db, "COMMIT", err)) return false;
    open = false;
    return true;
  }
  ~Transaction() {
    if (open) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
};

void read_row(sqlite3_stmt *s, int first_col, Item &it) {
  const void *blob = sqlite3_column_blob(s, first_col);
  const int n = sqlite3_column_bytes(s, first_col);
  const auto *p = static_cast<const uint8_t *>(blob);
  // SQLite gives a null pointer for a zero-length blob, which becomes an empty value. The bytes
  // are copied because the pointer dies with the next step or finalize.
  it.value.assign(p, p + (blob != nullptr && n > 0 ? n : 0));
  it.code = sqlite3_column_int(s, first_col + 1);
}

}  // namespace

std::string db_path() {
  if (const char *p = env("TIBRAX_DB")) return p;
  const char *root = std::getenv("TR069_DEVICE_ROOT");
  return std::string(root ? root : "") + "/var/tibrax/store.db";
}

sqlite3 *open_db(std::string &err) {
  const std::string path = db_path();
  if (env("TIBRAX_DB") == nullptr) {
    const std::string dir = path.substr(0, path.rfind('/'));
    if (!make_dirs(dir)) {
      err = "cannot create " + dir + ": " + std::strerror(errno);
      return nullptr;
    }
  }
  sqlite3 *db = nullptr;
  // A failed open can still hand back a handle; it carries the error text and must be closed.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    err = path + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (!exec(db, "PRAGMA journal_mode=WAL", err) || !exec(db, kSchema, err)) {
    err = path + ": " + err;
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

bool load_items(sqlite3 *db, Table t, const std::vector<Item> &items, std::string &err) {
  const char *sql = t == Table::item ? "INSERT OR REPLACE INTO item(csid, value, code) VALUES(?, ?, ?)"
                                     : "INSERT OR REPLACE INTO factory(csid, value, code) VALUES(?, ?, ?)";
  // Declared before st, so on an early return the statement is finalized before the rollback runs.
  Transaction tx(db, err);
  if (!tx.open) return false;
  Stmt st(db, sql, err);
  if (!st) return false;
  for (const Item &it : items) {
    sqlite3_reset(st.s);
    // Widened from unsigned, so 0x80000000 is stored as 2147483648 and not as a negative number;
    // the range test in restore_factory relies on this.
    sqlite3_bind_int64(st.s, 1, static_cast<sqlite3_int64>(it.csid));
    if (it.value.empty())
      sqlite3_bind_zeroblob(st.s, 2, 0);
    else
      sqlite3_bind_blob(st.s, 2, it.value.data(), static_cast<int>(it.value.size()), SQLITE_STATIC);
    sqlite3_bind_int(st.s, 3, it.code);
    // One failed row returns without commit and so undoes the whole load. A CSID listed twice
    // keeps its last value.
    if (sqlite3_step(st.s) != SQLITE_DONE) {
      err = sqlite3_errmsg(db);
      return false;
    }
  }
  return tx.commit(err);
}

bool dump_items(sqlite3 *db, Table t, std::vector<Item> &out, std::string &err) {
  const char *sql = t == Table::item ? "SELECT csid, value, code FROM item ORDER BY csid"
                                     : "SELECT csid, value, code FROM factory ORDER BY csid";
  Stmt st(db, sql, err);
  if (!st) return false;
  int rc;
  // Rows are appended to out, which is not cleared first and keeps the rows already read when a
  // later step fails.
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    Item it;
    it.csid = static_cast<uint32_t>(sqlite3_column_int64(st.s, 0));
    read_row(st.s, 1, it);
    out.push_back(std::move(it));
  }
  if (rc != SQLITE_DONE) {
    err = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

bool get_item(sqlite3 *db, uint32_t csid, Item &out, bool &found, std::string &err) {
  Stmt st(db, "SELECT value, code FROM item WHERE csid = ?", err);
  if (!st) return false;
  sqlite3_bind_int64(st.s, 1, static_cast<sqlite3_int64>(csid));
  const int rc = sqlite3_step(st.s);
  // An absent item is a success with found false; only the return value tells it from an error.
  found = rc == SQLITE_ROW;
  if (found) {
    out.csid = csid;
    read_row(st.s, 0, out);
    return true;
  }
  if (rc == SQLITE_DONE) return true;
  err = sqlite3_errmsg(db);
  return false;
}

bool restore_factory(sqlite3 *db, std::string &err) {
  Transaction tx(db, err);
  if (!tx.open) return false;
  // Both statements are bound to the same limit: 0x00000010 is replaced, 0x80000001 stays. The
  // delete must come first, or the plain INSERT would hit existing keys. With an empty factory
  // table the configuration items are simply removed.
  for (const char *sql : {"DELETE FROM item WHERE csid < ?",
                          "INSERT INTO item(csid, value, code) SELECT csid, value, code FROM factory WHERE csid < ?"}) {
    Stmt st(db, sql, err);
    if (!st) return false;
    sqlite3_bind_int64(st.s, 1, static_cast<sqlite3_int64>(kRuntimeBit));
    if (sqlite3_step(st.s) != SQLITE_DONE) {
      err = sqlite3_errmsg(db);
      return false;
    }
  }
  return tx.commit(err);
}

}  // namespace tibrax
