// The instance registry file, through the object handlers and instance
// lists: one table of (start file, operation, path, result, file after).
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "device.h"
#include "tr069/exports.h"
#include "tr069/tr069.h"

namespace {

using support::Device;

constexpr const char *kFile = "/etc/Tessarine/conf/multi.conf";
// Preset for the number an add hands back. The tables tested here end at 9 or 32 instances, so
// finding 777 afterwards shows that a refused add did not write the number.
constexpr int kUntouched = 777;
// Fills list buffers beforehand, so that an element written beyond the expected ones shows up.
constexpr unsigned kListSentinel = 0xA5A5A5A5u;

using Records = std::vector<std::pair<std::string, std::uint32_t>>;

// The order is part of the expectation, because file_of writes the records in this sequence. The
// log test depends on it too: "O" is the sixth key, hence the logged "i = 5".
const char *const kDefaultKeys[] = {
    "1W",    "1W1I",  "1W1N",   "1L",    "R",     "O",      "1I",    "T",      "M",     "A",     "F",     "B",
    "C",     "D",     "E",      "1B",    "Q",     "P",      "G",     "1W1P",   "1W1C",  "1W1A",  "1S1F",  "1R",
    "1R1I",  "RIP",   "1IF",    "1IF1I", "PPP",   "VL",     "LI",    "1BB",    "1BB1P", "1BB1L", "1BB1T", "FI",
    "ALI",   "PLI",   "WSI",    "1WAP",  "1EP",   "1EP1P",  "NI",    "NP",     "HQF",   "UIA",   "USE",   "LOC",
    "1BP",   "1BP1P", "1PS",    "1PS1P", "GRP",   "1R1S",   "1IF1S", "1IF1SP", "NIS",   "1RI",   "1RI1O", "1SP",
    "1DSC",  "1DSC1S", "1ZSP",  "1ZSP1N", "1FC",  "1FC1R",  "FL",    "IPF",    "IPP",   "1WAP1A", "QC",   "QA",
    "QF",    "QP",    "QSQ",    "QQS",   "QS",    "1DC",    "1DC1S", "1DC1R",  "1SP1S", "1SP1O", "RF",    "IES",
    "QST",   "1I1P",  "1I1V",   "1W1S",  "1W1R",  "1AP",    "1CA",   "1H",     "1S"};

// Mask 1 has only bit 0 set, so each default key starts with instance 1 taken and the next add on
// it gives 2.
Records defaults() {
  Records r;
  for (const char *k : kDefaultKeys) r.emplace_back(k, 1u);
  return r;
}

// The file image: count, then 7-byte key fields (the key text, zero-padded;
// a key may carry bytes after its terminator) and little-endian masks.
std::string file_of(const Records &r, std::optional<std::uint32_t> count = std::nullopt) {
  // Passing a count builds a header that disagrees with the records. A record takes 7 + 4 = 11
  // bytes, so the 93 defaults make 4 + 93 * 11 = 1027 bytes.
  std::string s;
  auto le32 = [&](std::uint32_t v) {
    // Shifting puts the low byte first whatever the byte order of the host: 0x1FF becomes FF 01 00
    // 00.
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  le32(count.value_or(static_cast<std::uint32_t>(r.size())));
  for (const auto &[key, mask] : r) {
    std::string field = key;
    // A longer key would be cut to 7 bytes here. The default keys have at most 6 characters, so
    // each keeps a terminator, and bytes behind an embedded zero survive because std::string
    // carries its own length.
    field.resize(7, '\0');
    s += field;
    le32(mask);
  }
  return s;
}

std::string describe(const std::optional<std::string> &bytes) {
  if (!bytes) return "(no file)";
  std::ostringstream o;
  o << bytes->size() << " bytes:";
  // Starts behind the 4-byte count and stops before an incomplete record, so truncated images can
  // be described too.
  for (std::size_t p = 4; p + 11 <= bytes->size(); p += 11) {
    std::uint32_t m = 0;
    for (int i = 3; i >= 0; --i) m = m << 8 | static_cast<unsigned char>((*bytes)[p + 7 + i]);
    // c_str() ends the key at its first zero, so two images that differ only behind a terminator
    // print the same.
    o << ' ' << bytes->substr(p, 7).c_str() << '=' << std::hex << m << std::dec;
  }
  return o.str();
}

// Works on its own copy, so the caller's records stay as they were. A known key keeps its position
// and a new one goes to the end, which is where an add is expected to put it.
Records with(Records r, const std::string &key, std::uint32_t mask) {
  for (auto &[k, m] : r)
    if (k == key) {
      m = mask;
      return r;
    }
  r.emplace_back(key, mask);
  return r;
}

Records without(Records r, const std::vector<std::string> &keys) {
  // Keys are compared whole: removing "1W" leaves "1WAP" in place.
  std::erase_if(r, [&](const auto &rec) { return std::find(keys.begin(), keys.end(), rec.first) != keys.end(); });
  return r;
}

// Numbered filler keys, K0 onwards, none of which is a default key; they bring an image to a
// chosen record count.
Records many(int n) {
  Records r;
  for (int i = 0; i < n; ++i) r.emplace_back("K" + std::to_string(i), 1u);
  return r;
}

enum class Kind { kAdd, kDel, kList };
// One call under test. Only the pointer that fits the kind is set, and run() picks the signature
// from the kind.
struct Call {
  Kind kind;
  tr_object_fn obj = nullptr;
  tr_list_fn list = nullptr;
};
Call add(tr_object_fn f) { return {Kind::kAdd, f, nullptr}; }
Call del(tr_object_fn f) { return {Kind::kDel, f, nullptr}; }
Call list(tr_list_fn f) { return {Kind::kList, nullptr, f}; }

// One row: the file before, the call, and everything observable afterwards. A refused call has the
// same image in start and after, and both are nullopt if no file may appear.
struct Case {
  const char *what;
  std::optional<std::string> start;  // the registry file before the call; nullopt: none
  Call call;
  std::vector<int> path;
  int instance;                      // delete: the number released
  int rc;
  std::vector<unsigned> got;         // add: the number (kUntouched: left as it was); list: what was written
  std::optional<std::string> after;  // the registry file after the call
};

class Registry : public Device {
 protected:
  // Puts the registry file into the row's starting state, makes the one call, then checks the
  // result, the numbers handed back and the whole file. Removing the file first keeps the rows
  // independent of each other, also when a row expects that none exists.
  void run(const Case &c) {
    SCOPED_TRACE(c.what);
    remove(path(kFile).c_str());
    if (c.start) write_file(kFile, *c.start);
    std::vector<int> p = c.path;
    // Rows give only the path elements that matter. Padding with 1 up to 8 gives the callee
    // defined numbers behind them.
    p.resize(8, 1);
    if (c.call.kind == Kind::kList) {
      // 40 elements leave room behind the largest table, which has 32 instances. With an empty
      // expectation, all 40 must still hold the sentinel.
      std::vector<unsigned> out(40, kListSentinel);
      EXPECT_EQ(c.call.list(out.data(), p.data()), c.rc);
      std::vector<unsigned> written(out.begin(), out.begin() + static_cast<long>(c.got.size()));
      EXPECT_EQ(written, c.got);
      for (std::size_t i = c.got.size(); i < out.size(); ++i) EXPECT_EQ(out[i], kListSentinel) << "element " << i;
    } else {
      // The number goes both ways: a delete reads the instance to release from it, while an add
      // stores the new one there. For a delete its value afterwards is not checked.
      int inst = c.call.kind == Kind::kAdd ? kUntouched : c.instance;
      EXPECT_EQ(c.call.obj(c.call.kind == Kind::kAdd ? 0 : 1, &inst, p.data()), c.rc);
      if (c.call.kind == Kind::kAdd) { EXPECT_EQ(inst, static_cast<int>(c.got.at(0))); }
    }
    // Kept optional so that a missing file and an empty one compare as different.
    std::optional<std::string> now;
    if (exists(kFile)) now = read_file(kFile);
    EXPECT_EQ(now, c.after) << "now:    " << describe(now) << "\nwanted: " << describe(c.after);
  }
};

// The first list has to create the file, byte for byte as file_of builds it from the defaults.
TEST_F(Registry, DefaultFileIs93RecordsInOrder) {
  unsigned out[9];
  int p[4] = {1, 1, 1, 1};
  ASSERT_EQ(get_forwarding_instance(out, p), 0);
  std::string f = read_file(kFile);
  EXPECT_EQ(f.size(), 1027u);
  EXPECT_EQ(f, file_of(defaults()));
  // A second list leaves the existing file as it is.
  write_file(kFile, file_of({{"O", 6}}));
  // Had the list rewritten the defaults, the lone "O" record with mask 6 would be gone.
  ASSERT_EQ(get_forwarding_instance(out, p), 0);
  EXPECT_EQ(read_file(kFile), file_of({{"O", 6}}));
}

TEST_F(Registry, EdgeCases) {
  const std::string def = file_of(defaults());
  // 0x1FF sets bits 0 to 8, which are all instances of a 9-instance table; bit n stands for
  // instance n + 1.
  const std::string full9 = file_of({{"O", 0x1FF}});
  const std::string hosts_full = file_of({{"1H", 0xFFFFFFFF}});
  // Deleting instance 1 of "1W" clears its only bit, so that record goes, and with it the seven
  // keys that begin with "1W1". That leaves 93 - 8 = 85 records; "1WAP" and "1WAP1A" do not match
  // the prefix and stay.
  const std::string cascade = file_of(without(defaults(), {"1W", "1W1I", "1W1N", "1W1P", "1W1C", "1W1A", "1W1S", "1W1R"}));
  const std::string with_dip = file_of(with(defaults(), "DIP", 1));
  // 93 filler records plus "O" make 94, the most an image may hold, with "O" in the last place. An
  // add there needs no new record and so must still work.
  Records r94 = many(93);
  r94.emplace_back("O", 1);
  const std::string f94 = file_of(r94);
  // Here all 95 records are really present, so it is the count that gets the file refused and not
  // a lack of data.
  Records r95 = many(95);
  const std::string claims95 = file_of(r95);
  // Dropping one byte cuts the last mask short while the count still says 93.
  const std::string short_def = def.substr(0, def.size() - 1);
  // The header says 4 but only three records follow.
  const std::string count_over = file_of(many(3), 4);
  const std::string junk_key = file_of({{std::string("O\0QS\0\0", 6), 1}});
  const std::vector<int> p1 = {1, 1, 1, 1};

  // A mask holds one bit per instance, and an add takes the lowest clear one: 5 is binary 101, so
  // instance 2 is handed out and the mask becomes 7. Parent numbers enter a key as the character
  // '0' plus the number: 2 gives "1W2C", 10 gives ':'. Out of range, 25 would give 'I' and turn
  // "1R" into the prefix of "1RI", 17 would give 'A' and hit "1WAP", and -48 would end the key
  // early. Keys without parent numbers accept even 300.
  const Case cases[] = {
      // Creation.
      {"first list creates the default file", std::nullopt, list(get_forwarding_instance), p1, 0, 0, {1}, def},
      {"a list that does not create the file", std::nullopt, list(get_wanconndev_instance), p1, 0, -1, {}, std::nullopt},
      {"add before the file exists", std::nullopt, add(dev_obj_forward), p1, 0, -1, {kUntouched}, std::nullopt},
      {"delete before the file exists", std::nullopt, del(dev_obj_forward), p1, 1, -1, {}, std::nullopt},
      // Adds.
      {"first add on 1W gives 2", def, add(dev_obj_wanconndev), p1, 0, 0, {2}, file_of(with(defaults(), "1W", 3))},
      {"first add on the last default key", def, add(dev_obj_dns_c_server), p1, 0, 0, {2},
       file_of(with(defaults(), "1S", 3))},
      {"absent key appended with 1, other table full", full9, add(dev_obj_filter), p1, 0, 0, {1},
       file_of({{"O", 0x1FF}, {"T", 1}})},
      {"after a delete of 2 the add reuses 2", file_of({{"O", 5}}), add(dev_obj_forward), p1, 0, 0, {2},
       file_of({{"O", 7}})},
      {"tenth add of a 9-instance table", full9, add(dev_obj_forward), p1, 0, -1, {kUntouched}, full9},
      {"33rd add of the hosts table", hosts_full, add(dev_obj_host), p1, 0, -1, {kUntouched}, hosts_full},
      {"32nd add of the hosts table", file_of({{"1H", 0x7FFFFFFF}}), add(dev_obj_host), p1, 0, 0, {32}, hosts_full},
      {"bits above 8 ignored and kept by add", file_of({{"O", 0xFFFFFE01}}), add(dev_obj_forward), p1, 0, 0, {2},
       file_of({{"O", 0xFFFFFE03}})},
      {"9-instance table with only high bits left is full", file_of({{"O", 0xFFFFFFFF}}), add(dev_obj_forward), p1, 0,
       -1, {kUntouched}, file_of({{"O", 0xFFFFFFFF}})},
      {"bytes after the key terminator ignored", junk_key, add(dev_obj_forward), p1, 0, 0, {2},
       file_of({{std::string("O\0QS\0\0", 6), 3}})},
      {"key carries parent numbers", def, add(dev_obj_wanipconn), {1, 2, 1}, 0, 0, {1},
       file_of(with(defaults(), "1W2C", 1))},
      {"parent instance 10 gives ':'", def, add(dev_obj_wanconndev), {10}, 0, 0, {1},
       file_of(with(defaults(), ":W", 1))},
      {"a fixed key ignores the instance path on add", def, add(dev_obj_dns_c_s_r_f), {300}, 0, 0, {2},
       file_of(with(defaults(), "1S1F", 3))},
      {"94th record taken by a new key", def, add(dev_obj_d4p), p1, 0, 0, {1}, with_dip},
      {"a 95th record is refused", with_dip, add(dev_obj_users_user), p1, 0, -1, {kUntouched}, with_dip},
      {"a full image still adds to an existing key", f94, add(dev_obj_forward), p1, 0, 0, {2},
       file_of(with(r94, "O", 3))},
      // Lists.
      {"list of mask 5", file_of({{"O", 5}}), list(get_forwarding_instance), p1, 0, 0, {1, 3}, file_of({{"O", 5}})},
      {"list of an absent key writes nothing", file_of({{"T", 1}}), list(get_forwarding_instance), p1, 0, 0, {},
       file_of({{"T", 1}})},
      {"list ignores bits above 8", file_of({{"O", 0xFFFFFE01}}), list(get_forwarding_instance), p1, 0, 0, {1},
       file_of({{"O", 0xFFFFFE01}})},
      {"a record with only high bits lists nothing", file_of({{"O", 0xFFFFFE00}}), list(get_forwarding_instance), p1,
       0, 0, {}, file_of({{"O", 0xFFFFFE00}})},
      {"a fixed key ignores the instance path in a list", file_of({{"1S1F", 6}}), list(get_dns_c_s_r_f_instance),
       {300}, 0, 0, {2, 3}, file_of({{"1S1F", 6}})},
      {"hosts list covers 32", file_of({{"1H", 0x80000201}}), list(get_host_instance), p1, 0, 0, {1, 10, 32},
       file_of({{"1H", 0x80000201}})},
      {"list under another parent", file_of(with(defaults(), "1W2C", 6)), list(get_wanipconn_instance), {1, 2}, 0, 0,
       {2, 3}, file_of(with(defaults(), "1W2C", 6))},
      // Deletes.
      {"deleting the last instance drops the record", file_of({{"O", 1}, {"T", 1}}), del(dev_obj_forward), {1}, 1, 0,
       {}, file_of({{"T", 1}})},
      {"add after the record went starts at 1", file_of({{"T", 1}}), add(dev_obj_forward), p1, 0, 0, {1},
       file_of({{"T", 1}, {"O", 1}})},
      {"deleting a clear bit keeps the others", file_of({{"O", 5}}), del(dev_obj_forward), {2}, 2, 0, {},
       file_of({{"O", 5}})},
      {"host instances above 9 are released", file_of({{"1H", 0x80000401}}), del(dev_obj_host), {1}, 32, 0, {},
       file_of({{"1H", 0x401}})},
      {"delete of an absent key", file_of({{"T", 1}}), del(dev_obj_forward), {1}, 1, -1, {}, file_of({{"T", 1}})},
      {"delete cascade of 1W1 leaves 85 records", def, del(dev_obj_wanconndev), {1, 1}, 1, 0, {}, cascade},
      {"nested delete with parent 10 clears only the number", file_of(with(defaults(), "1S1F", 3)),
       del(dev_obj_dns_c_s_r_f), {10}, 2, 0, {}, def},
      // Bad input: refused, nothing changes.
      {"instance character 25 would drop 1RI", def, del(dev_obj_routing_r), {25}, 1, -1, {}, def},
      {"instance character 17 would drop 1WAP", def, del(dev_obj_wanconndev), {1, 17}, 1, -1, {}, def},
      {"instance character 0", def, del(dev_obj_forward), {0}, 1, -1, {}, def},
      {"instance character NUL would name the parent's key", def, add(dev_obj_wanipconn), {1, -48, 1}, 0, -1,
       {kUntouched}, def},
      {"list with a bad parent character", def, list(get_wanipconn_instance), {1, 300}, 0, -1, {}, def},
      {"instance 10 of a 9-instance table", file_of({{"O", 0x3FF}}), del(dev_obj_forward), {1}, 10, -1, {},
       file_of({{"O", 0x3FF}})},
      {"instance 0", def, del(dev_obj_forward), {1}, 0, -1, {}, def},
      {"host instance 33", def, del(dev_obj_host), {1}, 33, -1, {}, def},
      {"file claiming 95 records: add", claims95, add(dev_obj_forward), p1, 0, -1, {kUntouched}, claims95},
      {"file claiming 95 records: list", claims95, list(get_forwarding_instance), p1, 0, -1, {}, claims95},
      {"file claiming 95 records: delete", claims95, del(dev_obj_forward), {1}, 1, -1, {}, claims95},
      {"truncated file: add", short_def, add(dev_obj_forward), p1, 0, -1, {kUntouched}, short_def},
      {"truncated file: list does not repair it", short_def, list(get_forwarding_instance), p1, 0, -1, {}, short_def},
      {"truncated file: delete", short_def, del(dev_obj_forward), {1}, 1, -1, {}, short_def},
      {"count above the records present", count_over, list(get_forwarding_instance), p1, 0, -1, {}, count_over},
      {"file shorter than its count field", std::string("\x01\x00", 2), add(dev_obj_forward), p1, 0, -1,
       {kUntouched}, std::string("\x01\x00", 2)},
  };
  for (const auto &c : cases) run(c);
}

// Follows one key through several calls on the same file, unlike the table above. "U" is not a
// default key, so its first add creates the record and gives 1.
TEST_F(Registry, AddsAndDeletesHandOutTheLowestNumber) {
  unsigned out[9];
  int p[4] = {1, 1, 1, 1};
  ASSERT_EQ(get_forwarding_instance(out, p), 0);
  int n = 0;
  for (int want : {1, 2, 3}) {
    ASSERT_EQ(dev_obj_users_user(0, &n, p), 0);
    EXPECT_EQ(n, want);
  }
  // Releasing 2 turns mask 7 into 5. The next add fills that gap, and only the one after it moves
  // on to 4, which ends in mask 0xF.
  n = 2;
  int dp[4] = {2, 1, 1, 1};
  ASSERT_EQ(dev_obj_users_user(1, &n, dp), 0);
  ASSERT_EQ(dev_obj_users_user(0, &n, p), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(dev_obj_users_user(0, &n, p), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(read_file(kFile), file_of(with(defaults(), "U", 0xF)));
}

// A save that fails halfway must leave the old image whole, so the file is compared after both a
// failed add and a failed delete.
TEST_F(Registry, AFailedSaveKeepsThePreviousFile) {
  const std::string def = file_of(defaults());
  write_file(kFile, def);
  // Files may not grow past 512 bytes: every rewrite of the registry fails.
  EXPECT_TRUE(isolated([] {
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the code under test can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit is lowered too, and an unprivileged process cannot raise it again, so this
    // belongs inside the isolated body.
    rlimit lim{512, 512};
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return false;
    int p[4] = {1, 1, 1, 1};
    int n = kUntouched;
    bool ok = dev_obj_forward(0, &n, p) == -1 && n == kUntouched;
    // This delete would drop the "O" record, but the remaining 92 still need 4 + 92 * 11 = 1016
    // bytes, so its save hits the limit as well.
    n = 1;
    return ok && dev_obj_forward(1, &n, p) == -1;
  }));
  EXPECT_EQ(read_file(kFile), def);
  // No temporary file is left behind.
  std::vector<std::string> names;
  if (DIR *d = opendir(path("/etc/Tessarine/conf").c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.' && std::string(e->d_name) != "upload" && std::string(e->d_name) != "download")
        names.emplace_back(e->d_name);
    closedir(d);
  }
  // If the directory could not be opened, names is empty and this fails rather than passing
  // unnoticed.
  EXPECT_EQ(names, std::vector<std::string>{"multi.conf"});
}

TEST_F(Registry, ANewKeyOnAFullImageIsRefusedBeforeAnySave) {
  // 94 records fill the working image: a 95th would lie past it.
  const std::string full = file_of(with(defaults(), "DIP", 1));
  write_file(kFile, full);
  // Opens the log gate. The result alone cannot tell a refusal before the save from a save that
  // failed; the log can.
  def_level = 4;
  int p[4] = {1, 1, 1, 1};
  int n = kUntouched;
  EXPECT_EQ(dev_obj_users_user(0, &n, p), -1);
  EXPECT_EQ(n, kUntouched);
  EXPECT_EQ(read_file(kFile), full);
  const std::string l = log();
  // An index of 94 means the search went past all 94 records, 0 to 93, without finding the key.
  EXPECT_NE(l.find(": i = 94\n"), std::string::npos) << l;
  EXPECT_EQ(l.find("write_obj_conf"), std::string::npos) << l;
}

// Covers both ways a file comes about: the list creates it with 0644, then an add rewrites it
// after the mode was changed to 0600.
TEST_F(Registry, SavesKeepTheFileModeAndCreateNewFiles0644) {
  unsigned out[9];
  int p[4] = {1, 1, 1, 1};
  ASSERT_EQ(get_forwarding_instance(out, p), 0);
  struct stat st;
  ASSERT_EQ(stat(path(kFile).c_str(), &st), 0);
  // The mask removes the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  ASSERT_EQ(chmod(path(kFile).c_str(), 0600), 0);
  int n = 0;
  ASSERT_EQ(dev_obj_forward(0, &n, p), 0);
  ASSERT_EQ(stat(path(kFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // The new mask proves that the add really saved, so the mode was kept across a rewrite.
  EXPECT_EQ(read_file(kFile), file_of(with(defaults(), "O", 3)));
}

TEST_F(Registry, AListThatCannotCreateTheFileLeavesTheListUntouched) {
  // Files may not grow past 512 bytes: the 1,027-byte default file cannot be written.
  EXPECT_TRUE(isolated([] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{512, 512};
    if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return false;
    std::vector<unsigned> out(40, kListSentinel);
    int p[4] = {1, 1, 1, 1};
    // Every element must still be the sentinel: instance 1 may not be reported when the file
    // holding it could not be stored.
    return get_forwarding_instance(out.data(), p) == -1 && out == std::vector<unsigned>(40, kListSentinel);
  }));
  // Not even a partial file may stay, since a later list would find it and refuse it as truncated.
  EXPECT_FALSE(exists(kFile));
}

// Pins the log text, its order and its level, and which operations stay silent. The log is read as
// one growing text, so later checks look at what was added since.
TEST_F(Registry, LogLinesOfAnAddAndItsSave) {
  unsigned out[9];
  int p[4] = {1, 1, 1, 1};
  ASSERT_EQ(get_forwarding_instance(out, p), 0);
  int n = 0;
  ASSERT_EQ(dev_obj_forward(0, &n, p), 0);
  EXPECT_EQ(log(), "") << "the log gate is closed";
  def_level = 4;
  ASSERT_EQ(get_forwarding_instance(out, p), 0);
  EXPECT_EQ(log(), "") << "lists log nothing";
  ASSERT_EQ(dev_obj_forward(0, &n, p), 0);
  std::string l = log();
  const char *lines[] = {"read_obj_conf begins",
                         "read_obj_conf ends, record_num = 93, res = 0",
                         "i = 5",
                         "write_obj_conf begins",
                         "fopen begins, obj_conf_path = /etc/Tessarine/conf/multi.conf",
                         "fopen ends",
                         "fwrite begins",
                         "fwrite ends, loop fwrite begins",
                         "loop fwrite ends",
                         "write_obj_conf ends, res = 0"};
  std::size_t at = 0;
  for (const char *line : lines) {
    // The leading ": " and the line break make the whole message match, so "fwrite begins" is not
    // found inside a longer message. Searching from the previous hit enforces the order.
    std::size_t f = l.find(std::string(": ") + line + "\n", at);
    ASSERT_NE(f, std::string::npos) << line << " in order, in\n" << l;
    // Steps back to the start of the line to check its prefix; without an earlier line break it is
    // the first line and starts at 0.
    std::size_t nl = l.rfind('\n', f);
    EXPECT_EQ(l.compare(nl == std::string::npos ? 0 : nl + 1, 10, "4 wan_dev:"), 0) << line;
    at = f;
  }
  EXPECT_NE(l.find("get_instance_num: i = 5"), std::string::npos);
  EXPECT_EQ(l.find("dev_obj_forward"), std::string::npos) << "the forwarding table does not log on add";

  // A delete logs nothing of its own; the save it ends with logs its lines.
  std::size_t from = l.size();
  // Instance 3 came from the second add, so this delete clears a set bit and takes the mask from 7
  // back to 3.
  n = 3;
  ASSERT_EQ(dev_obj_forward(1, &n, p), 0);
  std::string d = log().substr(from);
  std::vector<std::string> got;
  for (std::size_t at = 0, nl; (nl = d.find('\n', at)) != std::string::npos; at = nl + 1) {
    std::string line = d.substr(at, nl - at);
    // Cuts from the first colon up to the next blank, so the expected lines survive edits that
    // move the logging code.
    std::size_t colon = line.find(':'), blank = line.find(' ', colon);
    got.push_back(line.substr(0, colon) + line.substr(blank));  // without the source line number
  }
  const std::vector<std::string> save = {
      "4 wan_dev write_obj_conf: fopen begins, obj_conf_path = /etc/Tessarine/conf/multi.conf",
      "4 wan_dev write_obj_conf: fopen ends", "4 wan_dev write_obj_conf: fwrite begins",
      "4 wan_dev write_obj_conf: fwrite ends, loop fwrite begins", "4 wan_dev write_obj_conf: loop fwrite ends"};
  // Comparing the complete list also catches extra lines: on a delete, the "write_obj_conf begins"
  // and "ends" messages seen with the add must not appear.
  EXPECT_EQ(got, save) << d;
}

}  // namespace
