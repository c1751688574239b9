// Shared declarations of the parameter library: the export macro, handler
// signatures, return codes, CSID arithmetic and the process globals.
#pragma once
#include <cstdint>

// Every exported symbol goes through this macro; everything else is hidden.
#define TR_EXPORT extern "C" __attribute__((visibility("default")))
// Exported data: defined after its extern "C" declaration in a header.
#define TR_DATA __attribute__((visibility("default")))

namespace tr {

// Return codes of handlers.
inline constexpr int kOk = 0;
inline constexpr int kFail = -1;      // failure, or a set on a read-only parameter
inline constexpr int kBadValue = -2;  // value not allowed, nothing stored
inline constexpr int kInternalError = 9002;

// The agent's text buffer: the house limit, NUL included.
inline constexpr int kTextLimit = 4096;

// Value type codes passed to the store client.
namespace code {
inline constexpr int kRaw = 0;        // raw blocks, most 4-byte writes
inline constexpr int kValue = 1;      // 4-byte values, fixed texts and blocks
inline constexpr int kSigned = 2;     // negative means unset
inline constexpr int kText = 4;       // NUL-terminated text
inline constexpr int kPresence = 8;   // absent item reads as 0
inline constexpr int kMac = 0x80;     // six-byte MAC values
inline constexpr int kZero = 0x8000;  // writing the integer 0
}  // namespace code

// CSID: group in bits 16 to 30, item in bits 0 to 15; bit 31 marks run-time items.
constexpr unsigned csid(unsigned group, unsigned item, bool runtime = false) {
  return (runtime ? 0x80000000u : 0u) | ((group & 0x7fffu) << 16) | (item & 0xffffu);
}
constexpr unsigned csid_group(unsigned id) { return (id >> 16) & 0x7fffu; }
constexpr unsigned csid_item(unsigned id) { return id & 0xffffu; }
constexpr bool csid_runtime(unsigned id) { return (id & 0x80000000u) != 0; }

}  // namespace tr

// Handler signatures as the agent calls them.
extern "C" {
typedef int (*tr_param_fn)(int set, void *value, int *path);
typedef int (*tr_object_fn)(int op, int *instance, int *path);
typedef int (*tr_list_fn)(unsigned *list, int *path);
}

// Process globals kept between calls (exported under these names).
extern "C" {
extern int tibrax_fd;
extern int orvo_tree;
extern int checkcdrouter;
extern int totalwan;
extern int dashboard;
extern int wifiOne;
extern int wifiTwo;
extern int check3g;
extern int checkslimp;
extern int checkbrisvale;
extern std::uint32_t mycsid;
extern int log_module;
extern int def_level;
extern char shellline[102400];
extern char shellline11[921600];
// Status-answer separators.
extern char fun_tag[6];
extern char fun_id_tag[4];
extern char fun_v_tag[4];
// Row counters refreshed by the device summary.
extern int lantotal;
extern int devtotal;
extern int vap1total;
extern int vap2total;
extern int wifione_total;
extern int wifitwo_total;
}
