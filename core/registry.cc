// The instance registry file and the common object handler procedure.
//
// File layout, little-endian: a 32-bit record count N, then N records of a
// 7-byte NUL-terminated key and a 32-bit mask (bit b: instance b+1 in use),
// unaligned. Every operation loads the whole file into multi_obj_buf, works on
// it and, when it changed something, writes the whole file again.
#include "core/registry.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/fs.h"
#include "base/log.h"

// Hands out and takes back instance numbers by setting and clearing bits in the mask stored under
// an object key. A handler's call enters at object_op, which expands the table's key template with
// object_key and goes on to the add path or to del_instance_num; instance_list takes the same
// route but only reads. The image is shared by the operations and holds nothing valid until
// read_obj_conf has succeeded. The record count has no global: it travels as a local from
// read_obj_conf through find and remove_record to write_obj_conf.
TR_DATA char obj_conf_path[31] = "/etc/Tessarine/conf/multi.conf";
// Holds records only, not the file's leading count: 1034 bytes are 94 records of 11, so record k
// starts at byte k * 11.
TR_DATA unsigned char multi_obj_buf[1034];

// The registry logs under the start-up's source name; the object handlers
// log under their own source file and function names.
#define REG_LOG(func, ...) TR_LOG_AT("wan_dev", func, __VA_ARGS__)
// File, line and name come from the table row, so a line logged in the shared procedure is
// attributed to the handler the row describes.
#define HANDLER_LOG(t, ...)                                                                       \
  do {                                                                                            \
    if (::kit::log_open()) ::logger(::kit::kLogLevel, (t).file, (t).line, (t).name, __VA_ARGS__); \
  } while (0)

namespace core {

namespace {

// Seeds for a new registry file, each given mask 1 by init_obj_conf. A key may have six characters
// at most, so that its field keeps a NUL. The seeds fill 93 of the 94 records, which leaves room
// for one new key until a deletion frees more.
constexpr const char *kDefaultKeys[kDefaultRecords] = {
    "1W",    "1W1I",  "1W1N",   "1L",     "R",    "O",     "1I",    "T",      "M",      "A",     "F",    "B",
    "C",     "D",     "E",      "1B",     "Q",    "P",     "G",     "1W1P",   "1W1C",   "1W1A",  "1S1F", "1R",
    "1R1I",  "RIP",   "1IF",    "1IF1I",  "PPP",  "VL",    "LI",    "1BB",    "1BB1P",  "1BB1L", "1BB1T", "FI",
    "ALI",   "PLI",   "WSI",    "1WAP",   "1EP",  "1EP1P", "NI",    "NP",     "HQF",    "UIA",   "USE",  "LOC",
    "1BP",   "1BP1P", "1PS",    "1PS1P",  "GRP",  "1R1S",  "1IF1S", "1IF1SP", "NIS",    "1RI",   "1RI1O", "1SP",
    "1DSC",  "1DSC1S", "1ZSP",  "1ZSP1N", "1FC",  "1FC1R", "FL",    "IPF",    "IPP",    "1WAP1A", "QC",  "QA",
    "QF",    "QP",    "QSQ",    "QQS",    "QS",   "1DC",   "1DC1S", "1DC1R",  "1SP1S",  "1SP1O", "RF",   "IES",
    "QST",   "1I1P",  "1I1V",   "1W1S",   "1W1R", "1AP",   "1CA",   "1H",     "1S"};

// Works byte by byte because a mask starts 7 bytes into its record and need not be aligned. Bytes
// 01 02 00 00 give 0x201.
std::uint32_t get_le32(const unsigned char *p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void put_le32(unsigned char *p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

unsigned char *record(int k) { return multi_obj_buf + k * kRecordSize; }
std::uint32_t mask_of(int k) { return get_le32(record(k) + kKeyField); }
void set_mask(int k, std::uint32_t m) { put_le32(record(k) + kKeyField, m); }

// The bound stops a field without a NUL from running on into the mask bytes.
std::size_t key_len(const unsigned char *rec) { return strnlen(reinterpret_cast<const char *>(rec), kKeyField); }

// A key of 1 to max characters, or 0 when it is missing or too long.
std::size_t checked_len(const char *key, int max) {
  if (key == nullptr) return 0;
  // One character past the limit is enough to tell a long key from a fitting one: with max 6, a
  // longer key yields 7 and is turned into 0.
  std::size_t n = strnlen(key, static_cast<std::size_t>(max) + 1);
  return n <= static_cast<std::size_t>(max) ? n : 0;
}

// Returns count when nothing matches, which add also uses as the slot for a new record. Comparing
// lengths keeps "1W" from matching "1W1I".
int find(const char *key, std::size_t len, int count) {
  for (int k = 0; k < count; ++k)
    if (key_len(record(k)) == len && std::memcmp(record(k), key, len) == 0) return k;
  return count;
}

void remove_record(int k, int &count) {
  // Closes the gap so that records stay contiguous. With count 5 and k 1, three records move down
  // one slot, slot 4 is cleared and the caller's count becomes 4.
  std::memmove(record(k), record(k + 1), static_cast<std::size_t>(count - k - 1) * kRecordSize);
  --count;
  std::memset(record(count), 0, kRecordSize);
}

// Writes the count and count records through the kit's atomic rewrite, so
// that a failed save leaves the previous registry in place.
int save(const unsigned char *records, int count, bool log) {
  std::string content(4 + static_cast<std::size_t>(count) * kRecordSize, '\0');
  put_le32(reinterpret_cast<unsigned char *>(content.data()), static_cast<std::uint32_t>(count));
  std::memcpy(content.data() + 4, records, static_cast<std::size_t>(count) * kRecordSize);
  if (log) REG_LOG("write_obj_conf", "fopen begins, obj_conf_path = %s\n", obj_conf_path);
  // The whole rewrite happens in this call; the log lines after it only report, step by step, how
  // far its result says it got.
  kit::Rewrite r = kit::rewrite(obj_conf_path, content);
  if (log) REG_LOG("write_obj_conf", "fopen ends\n");
  if (r == kit::Rewrite::kCannotCreate) return -1;
  if (log) REG_LOG("write_obj_conf", "fwrite begins\n");
  if (r != kit::Rewrite::kDone) return -1;
  if (log) REG_LOG("write_obj_conf", "fwrite ends, loop fwrite begins\n");
  if (log) REG_LOG("write_obj_conf", "loop fwrite ends\n");
  return 0;
}

// Takes the lowest free number for the key. *num is set only after the file has been written, so a
// failed add leaves the caller's value alone.
int add(const char *func, const char *key, int capacity, int *num) {
  std::size_t len = checked_len(key, kMaxKeyLen);
  if (len == 0 || num == nullptr) return -1;
  int count = 0;
  REG_LOG(func, "read_obj_conf begins\n");
  int res = read_obj_conf(&count);
  REG_LOG(func, "read_obj_conf ends, record_num = %d, res = %d\n", count, res);
  if (res != 0) return -1;
  int k = find(key, len, count);
  REG_LOG(func, "i = %d\n", k);
  int n = 0;
  if (k == count) {
    if (count >= kMaxRecords) return -1;  // no room for a new table: nothing changes
    // The slot may still hold bytes from an earlier load, and find relies on NUL padding after the
    // key.
    std::memset(record(k), 0, kRecordSize);
    std::memcpy(record(k), key, len);
    set_mask(k, 1);
    ++count;
    n = 1;
  } else {
    std::uint32_t m = mask_of(k);
    // A freed number is reused first: mask 0b1011 (instances 1, 2 and 4) gets bit 2, and the
    // result is 3. With capacity 9, mask 0x1FF is full.
    for (int b = 0; b < capacity && n == 0; ++b)
      if ((m & (1u << b)) == 0) {
        set_mask(k, m | 1u << b);
        n = b + 1;
      }
    if (n == 0) return -1;  // table full
  }
  REG_LOG(func, "write_obj_conf begins\n");
  res = write_obj_conf(count);
  REG_LOG(func, "write_obj_conf ends, res = %d\n", res);
  if (res != 0) return -1;
  *num = n;
  return 0;
}

int list(const char *key, int capacity, unsigned *out) {
  std::size_t len = checked_len(key, kMaxKeyLen);
  if (len == 0 || out == nullptr) return -1;
  int count = 0;
  if (read_obj_conf(&count) != 0) return -1;
  int k = find(key, len, count);
  // An unknown key is an empty list, not a failure. The number of entries is not reported, so the
  // caller needs room for capacity entries and a way to see where they end, such as zeros set
  // beforehand.
  if (k == count) return 0;
  std::uint32_t m = mask_of(k);
  for (int b = 0; b < capacity; ++b)
    if (m & (1u << b)) *out++ = static_cast<unsigned>(b + 1);
  return 0;
}

}  // namespace

int read_obj_conf(int *count) {
  // This mode does not create a file, so a missing registry fails here until init_obj_conf has
  // made one.
  std::FILE *f = kit::open_file(obj_conf_path, "rb+");
  if (f == nullptr) return -1;
  int rc = -1;
  unsigned char head[4];
  if (std::fread(head, 1, sizeof head, f) == sizeof head) {
    // A count beyond the image cannot be loaded whole: refuse the file.
    std::uint32_t n = get_le32(head);
    // The count is checked before the read because fread would otherwise write past the image.
    // Zero records are valid; a file shorter than its count fails and leaves *count unchanged.
    if (n <= static_cast<std::uint32_t>(kMaxRecords) && std::fread(multi_obj_buf, kRecordSize, n, f) == n) {
      *count = static_cast<int>(n);
      rc = 0;
    }
  }
  std::fclose(f);
  return rc;
}

int write_obj_conf(int count) {
  if (count < 0 || count > kMaxRecords) return -1;
  return save(multi_obj_buf, count, true);
}

int init_obj_conf() {
  // An existing file is kept whatever it holds, so repeated calls do not reset numbers in use.
  if (kit::exists(obj_conf_path)) return 0;
  unsigned char recs[kDefaultRecords * kRecordSize] = {};
  for (int k = 0; k < kDefaultRecords; ++k) {
    std::memcpy(recs + k * kRecordSize, kDefaultKeys[k], std::strlen(kDefaultKeys[k]));
    put_le32(recs + k * kRecordSize + kKeyField, 1);
  }
  return save(recs, kDefaultRecords, false);
}

int get_instance_num(const char *key, int *num) { return add(__func__, key, kTableCapacity, num); }
int get_host_instance_num(const char *key, int *num) { return add(__func__, key, kHostCapacity, num); }
int get_instance_list(const char *key, unsigned *out) { return list(key, kTableCapacity, out); }
int get_host_instance_list(const char *key, unsigned *out) { return list(key, kHostCapacity, out); }

// The last character of key_on_delete is the instance character. Without it the key finds the
// table's own record; with it, it is the prefix of the tables below. For "1W2" and *num 2, record
// "1W" loses bit 1 and "1W2C" goes. The number and the character arrive separately and must agree.
int del_instance_num(const char *key_on_delete, const int *num) {
  std::size_t len = checked_len(key_on_delete, kKeyField);
  // A key on delete may be 7 characters, one more than a stored key. The upper limit on *num keeps
  // the shift below 32.
  if (len < 2 || num == nullptr || *num < 1 || *num > kHostCapacity) return -1;
  int count = 0;
  if (read_obj_conf(&count) != 0) return -1;
  int k = find(key_on_delete, len - 1, count);
  if (k == count) return -1;
  std::uint32_t m = mask_of(k) & ~(1u << (*num - 1));
  set_mask(k, m);
  // A table with no instances keeps no record; the next add creates it again, starting at 1.
  if (m == 0) remove_record(k, count);
  // The tables below the deleted instance: every key that begins with the key on delete.
  for (int j = 0; j < count;) {
    // A removal brings the next record into slot j, so j advances only when nothing was removed.
    if (key_len(record(j)) >= len && std::memcmp(record(j), key_on_delete, len) == 0) remove_record(j, count);
    else ++j;
  }
  return write_obj_conf(count) == 0 ? 0 : -1;
}

// The common object handler procedure.

namespace {

bool instance_char(const int *path, int k, char *c) {
  if (path == nullptr || k < 0 || k > 3) return false;
  int n = path[k];
  if (n < kMinPathInstance || n > kMaxPathInstance) return false;
  *c = static_cast<char>('0' + n);
  return true;
}

}  // namespace

// Template "{p0}W{p1}C" with path 1, 2 gives "1W2C". The digit is read at p[2] and four characters
// are skipped, which depends on the template shape that valid_table checks at compile time. A
// template without placeholders never touches path.
bool object_key(const ObjectTable &t, const int *path, char *out) {
  int len = 0;
  for (const char *p = t.key; *p != '\0';) {
    if (len == kMaxKeyLen) return false;
    if (*p == '{') {
      if (!instance_char(path, p[2] - '0', &out[len])) return false;
      p += 4;
    } else {
      out[len] = *p++;
    }
    ++len;
  }
  out[len] = '\0';
  return len > 0;
}

int object_op(const ObjectTable &t, int op, int *instance, const int *path) {
  // Room for six key characters, the instance character added on delete, and the NUL.
  char key[kKeyField + 1];
  if (instance == nullptr || !object_key(t, path, key)) return -1;
  if (op == 0) {
    if (t.log == AddLog::kCommon) HANDLER_LOG(t, "get_instance begins\n");
    if (t.log == AddLog::kWanConnDev) HANDLER_LOG(t, "get_instance begins, obj_name = %s\n", key);
    int res = t.capacity == kHostCapacity ? get_host_instance_num(key, instance) : get_instance_num(key, instance);
    if (t.log == AddLog::kCommon) HANDLER_LOG(t, "get_instance_num ends, res = %d\n", res);
    if (t.log == AddLog::kWanConnDev) HANDLER_LOG(t, "get_instance ends,res = %d\n", res);
    return res == 0 ? t.add_result : -1;
  }
  // Numbers the registry never hands out for this table are refused.
  if (*instance < 1 || *instance > t.capacity) return -1;
  std::size_t len = std::strlen(key);
  if (!instance_char(path, t.del_elem, &key[len])) return -1;
  key[len + 1] = '\0';
  return del_instance_num(key, instance) == 0 ? 0 : -1;
}

int instance_list(const ObjectTable &t, unsigned *out, const int *path) {
  if (out == nullptr) return -1;
  // Must come before the lookup, which fails on a missing file.
  if (t.list_creates && init_obj_conf() != 0) return -1;
  char key[kKeyField + 1];
  if (!object_key(t, path, key)) return -1;
  int res = t.capacity == kHostCapacity ? get_host_instance_list(key, out) : get_instance_list(key, out);
  return res == 0 ? 0 : -1;
}

}  // namespace core
