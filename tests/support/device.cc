/*
 * Builds a throwaway device tree under /tmp, points the library and its tools at it through
 * environment variables, and reads back what they leave there. SetUp has to run first, because the
 * helpers build their paths from root and fakes_. Most evidence travels through plain files: the
 * shell fakes append to fakes/calls and take their replies from fakes/answers, while the store
 * journal and the log sit directly under root. The clock, the pauses and the periodic-inform calls
 * live in process-wide variables instead, shared with the extern "C" hooks at the end and reset
 * for each test.
 */
#include "device.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/tibrax/store_db.h"
#include "platform/tibrax/tibrax.h"

namespace support {

namespace {

// Router tools that the library runs; each gets a fake so no real one ever runs.
constexpr const char *kFakeTools[] = {
    "reboot",
    "killall",
    "iptables",
    "ifconfig",
    "ping",
    "traceroute",
    "ps",
    "route",
    "ip",
    "udhcpd-action",
    "wscd",
    "watchdog-touch",
    "rmmod",
    "rrlog",
    "jffs2_tool",
    "autobackup.sh",
    "httpdld",
    "httpuld",
    "udped",
    "ping-action",
    "traceroute-action",
    "network_scan",
    "pcontrol",
    "apcli-scanap",
    "stainfo",
    "stainfo2",
    "apinfo24",
    "apinfo50",
    "iwpriv",
    "QoSCoordinator",
    "ci_cmd",
    "reset_voip.sh",
    "ftp",
    "mobileapp",
    "sms",
    "eth",
    "extsrv",
    "insmod",
    "sync",
    "poweroff",
    "halt",
    "init",
    "shutdown",
    "brctl",
    "arp",
    "nslookup",
    "apply",
    "apcli-scanap2",
    "pcontrol0.sh",
    "pcontrol1.sh",
    "date",
};

// A snprintf format: %s takes the fakes folder and %% becomes a single %. Each call is appended as
// NUL-ended fields closed by a field holding the byte 036 (octal), so arguments with blanks or
// newlines survive; "ping -c 1" becomes ping, -c, 1, 036. The .sh answer is sourced, so it sees
// "$@", and an exit in it skips the .out and .rc answers.
constexpr const char *kFakeBody = R"SH(#!/bin/sh
# Fake router tool: records its call, then answers what the test scripted.
name=${0##*/}
dir=%s
printf '%%s\0' "$name" "$@" "$(printf '\036')" >> "$dir/calls"
[ -f "$dir/answers/$name.sh" ] && . "$dir/answers/$name.sh"
[ -f "$dir/answers/$name.out" ] && cat "$dir/answers/$name.out"
if [ -f "$dir/answers/$name.rc" ]; then exit "$(cat "$dir/answers/$name.rc")"; fi
exit 0
)SH";

// The store's own tools are the real stand-ins, reached through a recording
// wrapper (and the emulator, in a cross build).
constexpr const char *kStoreTools[] = {"wrtibrax", "tibraxuds", "tibrax"};
// The three %s are the fakes folder, the launcher and the real tools' folder, in that order. The
// launcher stands unquoted, so it may be empty or several words. With exec the tool replaces the
// shell, and its exit status reaches the caller unchanged.
constexpr const char *kWrapperBody = R"SH(#!/bin/sh
name=${0##*/}
dir=%s
printf '%%s\0' "$name" "$@" "$(printf '\036')" >> "$dir/calls"
exec %s "%s/$name" "$@"
)SH";

// Works like mkdir -p: "/a/b" creates "/a/" and then "/a/b/". Results are ignored, so folders that
// already exist are no error, and a real failure only shows when something is written there.
void mkdirs(const std::string &p) {
  std::string cur;
  std::stringstream ss(p);
  std::string part;
  while (std::getline(ss, part, '/')) {
    // The empty part before a leading slash is what makes the path absolute.
    if (part.empty()) {
      cur += "/";
      continue;
    }
    cur += part + "/";
    mkdir(cur.c_str(), 0755);
  }
}

// Creates missing parent folders first and replaces any earlier content.
void write_whole(const std::string &p, std::string_view content, mode_t mode = 0644) {
  auto slash = p.rfind('/');
  if (slash != std::string::npos) mkdirs(p.substr(0, slash));
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(content.data(), static_cast<std::streamsize>(content.size()));
  f.close();
  // An explicit chmod gives the exact mode whatever the umask is; the fake tools need their
  // execute bits.
  chmod(p.c_str(), mode);
}

// A file that can't be opened reads as an empty string, so callers can't tell missing from empty.
std::string read_whole(const std::string &p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void remove_tree(const std::string &p) {
  // Keeps an empty root, left when mkdtemp failed, or a path as short as "/tmp" from ever reaching
  // rm -rf.
  if (p.size() < 6) return;
  std::string cmd = "rm -rf '" + p + "'";
  if (std::system(cmd.c_str()) != 0) {
  }
}

// Runs fn on a store connection of the fixture's own.
template <typename Fn>
auto with_store(Fn fn) {
  // The handle is valid only inside fn, which must return a value and must not keep the handle.
  int h = open_tibrax(0, 0);
  auto r = fn(h);
  close_tibrax(h);
  return r;
}

}  // namespace

SignalIgnored::SignalIgnored(int sig) : sig_(sig) {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // One call installs the new disposition and saves the old one with its mask and flags, so nested
  // objects unwind correctly in reverse order.
  sigaction(sig_, &ignore, &before_);
}
SignalIgnored::~SignalIgnored() { sigaction(sig_, &before_, nullptr); }

// The clock the library reads: the real one (-1) unless a test fixed it.
namespace {
// Process-wide because the C hook that returns it has no fixture to ask.
long long fixed_clock = -1;
}

void Device::SetUp() {
  // mkdtemp replaces the X characters in place, so this must be a writable array.
  char tmpl[] = "/tmp/tr069dev.XXXXXX";
  const char *d = mkdtemp(tmpl);
  // On failure this leaves SetUp with root still empty; TearDown still runs, and remove_tree then
  // does nothing.
  ASSERT_NE(d, nullptr);
  root = d;
  for (const char *sub : {"/etc/Tessarine/conf/upload", "/etc/Tessarine/conf/download", "/etc/Tessarine/diagnostics",
                          "/tmp/www3", "/var/run", "/var/tibrax", "/var/morlix", "/proc", "/usr/www", "/fakes/bin",
                          "/fakes/answers"})
    mkdirs(root + sub);
  // Must be set before any fake is written, as its path is baked into each script.
  fakes_ = root + "/fakes";
  setenv("TR069_DEVICE_ROOT", root.c_str(), 1);
  setenv("TIBRAX_DB", (root + "/var/tibrax/store.db").c_str(), 1);
  setenv("TIBRAX_JOURNAL", (root + "/journal").c_str(), 1);
  setenv("LOGGER_FILE", (root + "/log").c_str(), 1);
  setenv("MORLIX_FLASH", (root + "/var/morlix/flash.bin").c_str(), 1);
  setenv("MORLIX_IMAGE", (root + "/var/morlix/image.bin").c_str(), 1);
  for (const char *t : kFakeTools) add_fake(t);
  for (const char *t : kStoreTools) {
    char body[2048];
    std::snprintf(body, sizeof body, kWrapperBody, fakes_.c_str(), TOOL_LAUNCHER, TOOLS_DIR);
    write_whole(fakes_ + "/bin/" + t, body, 0755);
  }
  // The fakes win over system tools of the same name, while the system folders still supply cat,
  // rm and cp to the scripts and helpers. The inherited PATH is dropped.
  std::string p = fakes_ + "/bin:/usr/bin:/bin";
  setenv("PATH", p.c_str(), 1);
  write_whole(root + "/journal", "");
  write_whole(root + "/log", "");
  write_whole(fakes_ + "/calls", "");
  // These lists are static and would otherwise carry entries over from an earlier test in the same
  // process.
  period_calls().clear();
  pauses().clear();
  fixed_clock = -1;
}

void Device::TearDown() {
  // The tree stays only if the test failed and TR069_KEEP_DEVICE is set, to any value.
  if (!HasFailure() || std::getenv("TR069_KEEP_DEVICE") == nullptr) remove_tree(root);
}

// Plain concatenation, so abs needs its leading slash.
std::string Device::path(std::string_view abs) const { return root + std::string(abs); }
void Device::write_file(std::string_view abs, std::string_view content) const { write_whole(path(abs), content); }
std::string Device::read_file(std::string_view abs) const { return read_whole(path(abs)); }
bool Device::exists(std::string_view abs) const { return access(path(abs).c_str(), F_OK) == 0; }

void Device::seed_bytes(std::uint32_t csid, const void *data, int len, int code) const {
  int r = with_store([&](int h) { return write_tibrax(h, csid, data, len, code); });
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_EQ(r, len) << "seeding item " << std::hex << csid;
}
void Device::seed_int(std::uint32_t csid, int v, int code) const { seed_bytes(csid, &v, 4, code); }
void Device::seed_text(std::uint32_t csid, std::string_view s, int code) const {
  // A string_view need not end in a NUL, but the copy does. The terminator is stored too, so "ppp"
  // takes four bytes.
  std::string t(s);
  seed_bytes(csid, t.c_str(), static_cast<int>(t.size()) + 1, code);
}
void Device::seed_ipv4(std::uint32_t csid, std::string_view dotted) const {
  unsigned a = 0, b = 0, c = 0, d = 0;
  std::sscanf(std::string(dotted).c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
  unsigned char ip[4] = {static_cast<unsigned char>(a), static_cast<unsigned char>(b), static_cast<unsigned char>(c),
                         static_cast<unsigned char>(d)};
  seed_bytes(csid, ip, 4, 1);
}
void Device::seed_factory_int(std::uint32_t csid, int v) const {
  char line[64];
  std::snprintf(line, sizeof line, "0x%08x int %d\n", csid, v);
  write_whole(root + "/factory.seed", line);
  std::string cmd = fakes_ + "/bin/tibrax load --factory '" + root + "/factory.seed'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // The load went through the recording wrapper. This also drops calls recorded earlier, so seed
  // before the action under test.
  clear_calls();
}

std::vector<std::uint8_t> Device::item_bytes(std::uint32_t csid) const {
  std::vector<std::uint8_t> buf(65536);
  int n = with_store([&](int h) { return read_tibrax(h, csid, buf.data(), static_cast<int>(buf.size()), 0); });
  // A failed read and an empty item both give an empty vector; has_item() tells them apart.
  buf.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return buf;
}
bool Device::has_item(std::uint32_t csid) const {
  char b[4];
  return with_store([&](int h) { return read_tibrax(h, csid, b, 4, 0); }) >= 0;
}
int Device::item_int(std::uint32_t csid) const {
  int v = 0;
  with_store([&](int h) { return read_tibrax(h, csid, &v, 4, 1); });
  return v;
}
std::string Device::item_text(std::uint32_t csid) const {
  std::vector<char> b(65536, 0);
  with_store([&](int h) { return read_tibrax(h, csid, b.data(), static_cast<int>(b.size()), 4); });
  return b.data();
}
void Device::load_sample_device() const {
  // The "/." copies the folder's contents, dot files included, rather than the folder itself; the
  // seed is loaded only if the copy worked.
  std::string cmd = std::string("cp -R '" EXAMPLES_DIR "/device/.' '") + root + "/' && '" + fakes_ +
                    "/bin/tibrax' load '" EXAMPLES_DIR "/store.seed'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  clear_journal();
  clear_calls();
}

// The kept items and a connection of the fixture's own to put them back.
struct Device::KeptStore {
  // Stays open until the last shared_ptr goes. Closing a null handle is a harmless no-op, so a
  // keep_store() that fails early cleans up too.
  sqlite3 *db = nullptr;
  std::vector<tibrax::Item> items, factory;
  ~KeptStore() { sqlite3_close(db); }
};

namespace {

bool exec_sql(sqlite3 *db, const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The SQL must take csid, value and code as parameters 1 to 3. The caller owns the transaction.
bool insert_all(sqlite3 *db, const char *sql, const std::vector<tibrax::Item> &items) {
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
  bool ok = true;
  for (const auto &it : items) {
    // A statement that has been stepped must be reset before new values can be bound.
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, static_cast<sqlite3_int64>(it.csid));
    // An empty vector may hand out a null pointer, which SQLite would bind as NULL instead of an
    // empty blob. SQLITE_STATIC makes no copy, so the items must stay alive until the step is
    // done.
    if (it.value.empty())
      sqlite3_bind_zeroblob(st, 2, 0);
    else
      sqlite3_bind_blob(st, 2, it.value.data(), static_cast<int>(it.value.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 3, it.code);
    ok = ok && sqlite3_step(st) == SQLITE_DONE;
  }
  sqlite3_finalize(st);
  return ok;
}

}  // namespace

void Device::keep_store() {
  auto kept = std::make_shared<KeptStore>();
  std::string err;
  kept->db = tibrax::open_db(err);
  ASSERT_NE(kept->db, nullptr) << err;
  // Only this connection's own commits skip the disk flush: the copy is
  // what counts, not the file surviving a power cut.
  ASSERT_TRUE(exec_sql(kept->db, "PRAGMA synchronous=OFF"));
  ASSERT_TRUE(tibrax::dump_items(kept->db, tibrax::Table::item, kept->items, err)) << err;
  ASSERT_TRUE(tibrax::dump_items(kept->db, tibrax::Table::factory, kept->factory, err)) << err;
  // Assigned last, so a failed attempt leaves an earlier copy in place.
  kept_ = kept;
}

void Device::restore_store(const std::vector<StoreItem> &changed) const {
  ASSERT_NE(kept_, nullptr) << "restore_store() without keep_store()";
  sqlite3 *db = kept_->db;
  // Takes the write lock at once, so a busy store shows here and not halfway through the deletes.
  ASSERT_TRUE(exec_sql(db, "BEGIN IMMEDIATE")) << sqlite3_errmsg(db);
  bool ok = exec_sql(db, "DELETE FROM item") && exec_sql(db, "DELETE FROM factory") &&
            insert_all(db, "INSERT INTO item(csid, value, code) VALUES(?, ?, ?)", kept_->items) &&
            insert_all(db, "INSERT INTO factory(csid, value, code) VALUES(?, ?, ?)", kept_->factory);
  std::vector<tibrax::Item> items;
  for (const auto &c : changed) items.push_back({c.csid, c.bytes, c.code});
  // Runs after the kept items are back, so a changed item replaces the kept one with the same
  // csid; if changed repeats a csid, the last one wins.
  ok = ok && insert_all(db, "INSERT OR REPLACE INTO item(csid, value, code) VALUES(?, ?, ?)", items) &&
       exec_sql(db, "COMMIT");
  if (!ok) {
    // Copied before the rollback, which would overwrite the connection's error message.
    std::string err = sqlite3_errmsg(db);
    exec_sql(db, "ROLLBACK");
    FAIL() << "restoring the store: " << err;
  }
  clear_journal();
}

std::vector<StoreOp> Device::journal() const {
  std::vector<StoreOp> ops;
  std::istringstream in(read_whole(root + "/journal"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    StoreOp op;
    ls >> op.op >> op.handle;
    // Other operations carry no item, so csid, len and code keep their zeros. "write 3 0x900001 4
    // 0 00030000" gives handle 3, csid 0x900001, len 4, code 0 and the remainder in rest.
    if (op.op == "read" || op.op == "write") {
      std::string c;
      ls >> c >> op.len >> op.code;
      op.csid = static_cast<std::uint32_t>(std::stoul(c, nullptr, 16));
    }
    std::getline(ls >> std::ws, op.rest);
    ops.push_back(op);
  }
  return ops;
}
std::vector<StoreOp> Device::writes() const {
  std::vector<StoreOp> w;
  for (auto &op : journal())
    if (op.op == "write") w.push_back(op);
  return w;
}
void Device::clear_journal() const { write_whole(root + "/journal", ""); }

void Device::add_fake(std::string_view tool) const {
  char body[1024];
  std::snprintf(body, sizeof body, kFakeBody, fakes_.c_str());
  write_whole(fakes_ + "/bin/" + std::string(tool), body, 0755);
}
// Both answers stay in force until replaced. A script set for the same tool runs before them.
void Device::fake_output(std::string_view tool, std::string_view out, int status) const {
  write_whole(fakes_ + "/answers/" + std::string(tool) + ".out", out);
  write_whole(fakes_ + "/answers/" + std::string(tool) + ".rc", std::to_string(status));
}
void Device::fake_script(std::string_view tool, std::string_view body) const {
  write_whole(fakes_ + "/answers/" + std::string(tool) + ".sh", body);
}

std::vector<ToolCall> Device::calls() const {
  std::string all = read_whole(fakes_ + "/calls");
  std::vector<ToolCall> out;
  ToolCall cur;
  bool have_name = false;
  std::size_t i = 0;
  while (i < all.size()) {
    std::size_t z = all.find('\0', i);
    // A field without its closing NUL is dropped, and a call without its end marker is never
    // returned.
    if (z == std::string::npos) break;
    std::string field = all.substr(i, z - i);
    i = z + 1;
    if (field == "\036") {
      out.push_back(cur);
      cur = {};
      have_name = false;
    } else if (!have_name) {
      cur.tool = field;
      have_name = true;
    } else {
      cur.args.push_back(field);
    }
  }
  return out;
}
std::vector<ToolCall> Device::calls_of(std::string_view tool) const {
  std::vector<ToolCall> out;
  for (auto &c : calls())
    if (c.tool == tool) out.push_back(c);
  return out;
}
void Device::clear_calls() const { write_whole(fakes_ + "/calls", ""); }

std::string Device::log() const { return read_whole(root + "/log"); }

namespace {
constexpr std::size_t kLimit = 4096;
// Extra room behind the limit, so a handler that writes too far marks these bytes instead of
// damaging other memory.
constexpr std::size_t kGuard = 4096;
}  // namespace

Answer Device::get(tr_param_fn fn, std::vector<int> path) const {
  // Handlers get 16 indexes whatever the test passed: missing ones are 0 and extra ones are cut.
  path.resize(16, 0);
  std::vector<unsigned char> buf(kLimit + kGuard, kSentinel);
  Answer a{};
  a.rc = fn(0, buf.data(), path.data());
  a.untouched = true;
  for (std::size_t i = 0; i < kLimit; ++i)
    if (buf[i] != kSentinel) a.untouched = false;
  a.overrun = false;
  for (std::size_t i = kLimit; i < buf.size(); ++i)
    if (buf[i] != kSentinel) a.overrun = true;
  // Filled whatever the handler did; an untouched buffer gives 0xA5A5A5A5. The text stays empty
  // unless a NUL lies within the limit.
  std::memcpy(&a.value, buf.data(), sizeof a.value);
  const void *nul = std::memchr(buf.data(), 0, kLimit);
  if (nul) a.text.assign(reinterpret_cast<const char *>(buf.data()), static_cast<const unsigned char *>(nul) - buf.data());
  return a;
}

int Device::set_text(tr_param_fn fn, std::string_view value, std::vector<int> path) const {
  path.resize(16, 0);
  std::vector<char> buf(kLimit, 0);
  // At most 4,095 characters are copied, so the text keeps its terminating NUL.
  std::memcpy(buf.data(), value.data(), std::min(value.size(), kLimit - 1));
  return fn(1, buf.data(), path.data());
}
int Device::set_int(tr_param_fn fn, int value, std::vector<int> path) const {
  path.resize(16, 0);
  int v = value;
  return fn(1, &v, path.data());
}

bool Device::isolated(const std::function<bool()> &fn) const {
  static int n = 0;
  std::string db = root + "/var/tibrax/case" + std::to_string(++n) + ".db";
  // Output still buffered at the fork would be copied into the child and could appear twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("TIBRAX_DB", db.c_str(), 1);
    // Skips exit handlers and destructors, which belong to the parent. Only the boolean comes
    // back: a failed EXPECT inside fn is not counted in the parent.
    _exit(fn() ? 0 : 1);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  // A child killed by a signal counts as false.
  return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

std::vector<std::pair<std::string, int>> &Device::period_calls() {
  // Built on first use, so the C hooks can append at any time.
  static std::vector<std::pair<std::string, int>> calls;
  return calls;
}

std::vector<unsigned> &Device::pauses() {
  static std::vector<unsigned> waits;
  return waits;
}

void Device::fix_clock(long long epoch) { fixed_clock = epoch; }

}  // namespace support

// The library looks for this clock in its host program; the agent has none.
extern "C" long long tr069_test_clock() { return support::fixed_clock; }

// The library's waits are recorded, not taken.
extern "C" void tr069_test_pause(unsigned seconds) { support::Device::pauses().push_back(seconds); }

// The hosting process provides periodic-inform control to the library.
extern "C" void set_g_period_enable(int enable) { support::Device::period_calls().emplace_back("enable", enable); }
// Shares one list with the enable hook, so a test also sees the order of the two; an interval of
// 300 is kept as {"iv", 300}.
extern "C" void set_g_period_iv(int interval) { support::Device::period_calls().emplace_back("iv", interval); }
