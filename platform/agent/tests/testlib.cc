// A tiny library for the host's tests: a few exported functions of each
// kind, each printing how it was called.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "agent.h"

// C linkage keeps the plain name, by which the host looks a function up, and default visibility
// exports it even in a build that hides symbols.
#define T_EXPORT extern "C" __attribute__((visibility("default")))

extern "C" {
// Both start at -1, so the line printed by init_tibrax shows whether the host stored its settings
// before the call.
__attribute__((visibility("default"))) int log_module = -1;
__attribute__((visibility("default"))) int def_level = -1;
}

namespace {

// Prints a path of 16 numbers up to its last nonzero one. Zeros in between are kept, so 1, 0, 3
// followed by zeros gives "1.0.3", and a path of zeros gives an empty string.
std::string path_text(const int *path) {
  int last = -1;
  for (int k = 0; k < 16; ++k)
    if (path[k] != 0) last = k;
  std::string s;
  for (int k = 0; k <= last; ++k) s += (k ? "." : "") + std::to_string(path[k]);
  return s;
}

}  // namespace

T_EXPORT int init_tibrax() {
  std::printf("testlib: init_tibrax log_module=%d def_level=%d\n", log_module, def_level);
  // These calls leave the library again; their lines appear in the expected output between the
  // line above and the host's "init_tibrax ->" line.
  set_g_period_enable(1);
  set_g_period_iv(300);
  const char *rc = std::getenv("TESTLIB_INIT_RC");
  return rc ? std::atoi(rc) : 0;
}

T_EXPORT int fin_tibrax() {
  std::printf("testlib: fin_tibrax\n");
  return 0;
}

T_EXPORT int t_int(int set, void *value, int *path) {
  int v;
  if (set) {
    // Copying the bytes avoids any assumption about how the caller's buffer is aligned.
    std::memcpy(&v, value, 4);
    std::printf("testlib: t_int set %d path=%s\n", v, path_text(path).c_str());
    return 0;
  }
  std::printf("testlib: t_int get path=%s\n", path_text(path).c_str());
  v = -7;
  std::memcpy(value, &v, 4);
  return 0;
}

T_EXPORT int t_uint(int set, void *value, int *path) {
  unsigned v;
  if (set) {
    std::memcpy(&v, value, 4);
    std::printf("testlib: t_uint set %u path=%s\n", v, path_text(path).c_str());
    return 0;
  }
  v = 4294967295u;
  std::memcpy(value, &v, 4);
  return 0;
}

// A 16-bit value: the first two bytes only.
T_EXPORT int t_u16(int set, void *value, int *) {
  unsigned short v;
  if (set) {
    unsigned char *b = static_cast<unsigned char *>(value);
    std::memcpy(&v, b, 2);
    // The two bytes above the value are combined with OR, so "upper=0" is printed only when both
    // are zero.
    std::printf("testlib: t_u16 set %u upper=%u\n", v, static_cast<unsigned>(b[2] | b[3]));
    return 0;
  }
  v = 65535;
  std::memcpy(value, &v, 2);
  return 0;
}

T_EXPORT int t_text(int set, void *value, int *path) {
  if (set) {
    const char *t = static_cast<const char *>(value);
    // At most 40 characters are shown, which keeps the line short for a text of 4095 bytes, while
    // the count still covers the full length.
    std::printf("testlib: t_text set %zu bytes \"%.40s\" path=%s\n", std::strlen(t), t, path_text(path).c_str());
    return 0;
  }
  // The quotes, the line end and the control byte are there to make the host escape them.
  std::strcpy(static_cast<char *>(value), "say \"hi\"\n\x01");
  return 0;
}

// Fills the whole 4,096-byte buffer, leaving no NUL.
T_EXPORT int t_full(int, void *value, int *) {
  std::memset(value, 'x', 4096);
  return 0;
}

// Leaves the value alone and fails.
T_EXPORT int t_untouched(int set, void *, int *) {
  std::printf("testlib: t_untouched set=%d\n", set);
  return -1;
}

T_EXPORT int dev_obj_row(int op, int *instance, int *path) {
  std::printf("testlib: dev_obj_row op=%d instance=%d path=%s\n", op, *instance, path_text(path).c_str());
  // The instance goes both ways: an add (op 0) hands the new number back through it, while a
  // delete (op 1) reads from it which one to remove.
  if (op == 0) *instance = 3;
  return 0;
}

T_EXPORT int get_row_instance(unsigned *list, int *path) {
  std::printf("testlib: get_row_instance path=%s\n", path_text(path).c_str());
  // Three entries are written, with neither a count nor an end mark.
  list[0] = 2;
  list[1] = 5;
  list[2] = 9;
  return 0;
}

T_EXPORT int get_empty_instance(unsigned *, int *) { return 0; }

T_EXPORT int h_none() {
  std::printf("testlib: h_none\n");
  return 7;
}

T_EXPORT void h_void() { std::printf("testlib: h_void\n"); }

T_EXPORT int h_data_len(char *data, int len) {
  // The precision limits the read to len bytes, so the data needs no closing NUL.
  std::printf("testlib: h_data_len %d \"%.*s\"\n", len, len, data);
  return 0;
}

T_EXPORT int h_data_len_type(char *data, int len, int type) {
  std::printf("testlib: h_data_len_type %d \"%.*s\" type=%d\n", len, len, data, type);
  return type;
}

T_EXPORT int h_text_in(char *text) {
  std::printf("testlib: h_text_in \"%s\"\n", text);
  return 0;
}

T_EXPORT int h_text_out(char *buf) {
  std::strcpy(buf, "out text");
  return 0;
}

T_EXPORT int h_buf_row(char *buf, int row) {
  std::snprintf(buf, 32, "row %d", row);
  // The buffer is filled even when the result is -1, so a test can see that the text is printed
  // along with a failing code.
  return row > 0 ? 0 : -1;
}

T_EXPORT int h_buf_row_csid(char *buf, int row, unsigned csid) {
  std::snprintf(buf, 32, "row %d of 0x%x", row, csid);
  return 0;
}

T_EXPORT int h_buf_len(char *buf, int len) {
  std::printf("testlib: h_buf_len %d\n", len);
  // The write at index 9 needs ten bytes. Indexes 3 to 8 are left as the caller had them.
  if (len < 10) return -1;
  std::memcpy(buf, "abc", 3);
  buf[9] = 'z';
  return 0;
}

T_EXPORT int h_int_in(int n) {
  std::printf("testlib: h_int_in %d\n", n);
  return n + 1;
}

T_EXPORT int g_int() { return -3; }
T_EXPORT unsigned g_uint() { return 0xFFFFFFFFu; }
