// The instance registry: one file of 11-byte records (object key and a
// 32-bit instance mask) that numbers the instances of every multi-instance
// table, and the one mechanism behind all object handlers and instance
// list functions.
#pragma once
#include <cstdint>

#include "tr069/tr069.h"

extern "C" {
// Router path of the registry file, with its terminator.
extern char obj_conf_path[31];
// Working image: up to 94 records in the file's record layout.
extern unsigned char multi_obj_buf[1034];
}

namespace core {

inline constexpr int kRecordSize = 11;  // 7-byte key field, 4-byte mask
inline constexpr int kKeyField = 7;
inline constexpr int kMaxKeyLen = kKeyField - 1;
inline constexpr int kMaxRecords = static_cast<int>(sizeof multi_obj_buf) / kRecordSize;  // 94
inline constexpr int kDefaultRecords = 93;
inline constexpr int kTableCapacity = 9;
inline constexpr int kHostCapacity = 32;  // the LAN hosts table "1H"

// Registry operations: 0, or -1 on failure.
int read_obj_conf(int *count);
int write_obj_conf(int count);
int init_obj_conf();
int get_instance_num(const char *key, int *num);
int get_host_instance_num(const char *key, int *num);
int get_instance_list(const char *key, unsigned *list);
int get_host_instance_list(const char *key, unsigned *list);
int del_instance_num(const char *key_on_delete, const int *num);

// Instance characters ('0' + n) accepted from the instance path. Up to 16 the
// character is a digit or one of ":;<=>?@", which no key's letters use; from
// 17 on it is a capital letter and could name, or begin, another table's key.
inline constexpr int kMinPathInstance = 1;
inline constexpr int kMaxPathInstance = 16;

enum class AddLog { kNone, kCommon, kWanConnDev };

// One multi-instance table: a row of the object tables.
struct ObjectTable {
  const char *name;  // the object handler's name, for its log lines
  const char *file;  // source file and line of the handler, for its log lines
  int line;
  const char *key;   // object key: fixed characters and {pk}, the character of instance_path[k]
  int del_elem;      // the key on delete is the object key and the character of instance_path[del_elem]
  int capacity;      // kTableCapacity, or kHostCapacity
  AddLog log;        // log lines around the registry add
  bool list_creates; // the list function makes sure of the registry file first
  int add_result;    // result of a successful add (0; 1 for the LAN IP interfaces)
};

// A template is fixed characters (capitals, "1") and {p0} to {p3}, at most 6
// characters once expanded.
consteval bool valid_key_template(const char *t) {
  int len = 0;
  for (int i = 0; t[i] != '\0'; ++len) {
    if (t[i] == '{') {
      if (t[i + 1] != 'p' || t[i + 2] < '0' || t[i + 2] > '3' || t[i + 3] != '}') return false;
      i += 4;
    } else {
      if (!((t[i] >= 'A' && t[i] <= 'Z') || t[i] == '1')) return false;
      ++i;
    }
  }
  return len >= 1 && len <= kMaxKeyLen;
}
consteval bool valid_table(const ObjectTable &t) {
  return valid_key_template(t.key) && t.del_elem >= 0 && t.del_elem <= 3 &&
         (t.capacity == kTableCapacity || t.capacity == kHostCapacity) && (t.add_result == 0 || t.add_result == 1);
}

// AddObject (op 0) and DeleteObject (any other op) of a table.
int object_op(const ObjectTable &t, int op, int *instance, const int *path);
// The instance numbers in use, ascending, into list; nothing else is written.
int instance_list(const ObjectTable &t, unsigned *list, const int *path);

// Expands the table's object key for this instance path into out (7 bytes);
// false when an instance character is out of range or the path is missing.
bool object_key(const ObjectTable &t, const int *path, char *out);

}  // namespace core

// One row of the object tables: the object handler and the instance list
// function of a table, each a one-line use of the mechanism above.
#define TR_OBJECT_PAIR(handler, lister, ...)                                                         \
  namespace {                                                                                        \
  constexpr core::ObjectTable handler##_table{#handler, __FILE_NAME__, __LINE__, __VA_ARGS__};      \
  static_assert(core::valid_table(handler##_table), "bad object table row " #handler);             \
  }                                                                                                  \
  TR_EXPORT int handler(int op, int *instance, int *path) {                                          \
    return core::object_op(handler##_table, op, instance, path);                                     \
  }                                                                                                  \
  TR_EXPORT int lister(unsigned *list, int *path) { return core::instance_list(handler##_table, list, path); }
