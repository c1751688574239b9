// The device fixture: a fresh device root with its store, journal, log file
// and a folder of fake router tools first on PATH.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

extern "C" {
typedef int (*tr_param_fn)(int set, void *value, int *path);
}

namespace support {

// One call of a fake tool: its name and arguments.
struct ToolCall {
  std::string tool;
  std::vector<std::string> args;
  bool operator==(const ToolCall &) const = default;
};

// One journal line of the store, split at blanks.
struct StoreOp {
  std::string op;  // open, close, read, write
  int handle = -1;
  std::uint32_t csid = 0;
  int len = 0;
  int code = 0;
  std::string rest;  // the read result, or the written bytes in hex
};

// One store item as a test writes it.
struct StoreItem {
  std::uint32_t csid = 0;
  std::vector<std::uint8_t> bytes;
  int code = 0;
};

// The result of a get through a sentinel-filled buffer.
struct Answer {
  int rc;
  std::string text;     // up to the first NUL (text handlers)
  int value;            // the first four bytes (int handlers)
  bool untouched;       // the buffer still holds only the sentinel
  bool overrun;         // bytes past the house limit were written
};

class Device : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Router path under the device root.
  std::string path(std::string_view abs) const;
  void write_file(std::string_view abs, std::string_view content) const;
  std::string read_file(std::string_view abs) const;
  bool exists(std::string_view abs) const;

  // Store items, written through the store client on a connection of their own.
  void seed_int(std::uint32_t csid, int v, int code = 0) const;
  void seed_text(std::uint32_t csid, std::string_view s, int code = 4) const;
  void seed_bytes(std::uint32_t csid, const void *data, int len, int code = 1) const;
  void seed_ipv4(std::uint32_t csid, std::string_view dotted) const;
  void seed_factory_int(std::uint32_t csid, int v) const;
  bool has_item(std::uint32_t csid) const;
  int item_int(std::uint32_t csid) const;
  std::string item_text(std::uint32_t csid) const;
  std::vector<std::uint8_t> item_bytes(std::uint32_t csid) const;
  // Loads the sample device of examples/ (seed and files).
  void load_sample_device() const;
  // Keeps a copy of the store's items (configuration, run-time and factory)
  // and puts exactly them back later, in this process: the store has no
  // delete, and a reset wipes it. A restore can change a few of the items
  // on the way (in one commit) and clears the journal.
  void keep_store();
  void restore_store(const std::vector<StoreItem> &changed = {}) const;

  // The store journal since the start (or since clear_journal()).
  std::vector<StoreOp> journal() const;
  std::vector<StoreOp> writes() const;
  void clear_journal() const;

  // Fake tools: every call is recorded; a test scripts what a tool prints,
  // its exit status, and optionally a shell body run with its arguments.
  void fake_output(std::string_view tool, std::string_view out, int status = 0) const;
  void fake_script(std::string_view tool, std::string_view body) const;
  void add_fake(std::string_view tool) const;
  std::vector<ToolCall> calls() const;
  std::vector<ToolCall> calls_of(std::string_view tool) const;
  void clear_calls() const;

  // Everything the platform logger received.
  std::string log() const;

  // Calls a handler as a get with a sentinel-filled 4,096-byte buffer.
  Answer get(tr_param_fn fn, std::vector<int> path = {}) const;
  int set_text(tr_param_fn fn, std::string_view value, std::vector<int> path = {}) const;
  int set_int(tr_param_fn fn, int value, std::vector<int> path = {}) const;

  // Runs fn in a child process on a fresh, empty store of its own and
  // returns whether it answered true: for calls that run once per process.
  bool isolated(const std::function<bool()> &fn) const;

  // Fixes the library's clock at epoch seconds for the rest of the test.
  static void fix_clock(long long epoch);

  // The waits the library asked for, in seconds; none of them is taken.
  static std::vector<unsigned> &pauses();

  // Periodic-inform calls the library made (name and argument).
  static std::vector<std::pair<std::string, int>> &period_calls();

  std::string root;

 private:
  struct KeptStore;
  std::string fakes_;
  std::shared_ptr<KeptStore> kept_;
};

// A signal ignored for the life of the object, as a daemon may run the
// library (with SIGCHLD ignored the system reaps its children itself);
// the disposition before it comes back at the end. Only around library
// calls: the fixture's own helpers wait for their commands.
class SignalIgnored {
 public:
  explicit SignalIgnored(int sig);
  ~SignalIgnored();
  SignalIgnored(const SignalIgnored &) = delete;
  SignalIgnored &operator=(const SignalIgnored &) = delete;

 private:
  int sig_;
  struct sigaction before_;
};

// The sentinel byte of value buffers.
inline constexpr unsigned char kSentinel = 0xA5;

}  // namespace support
