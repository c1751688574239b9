// The QoS rule table of store group 0x12: up to 128 rows, kept twice (a
// software and a hardware column set; the QoS type chooses which one every
// vendor QoS handler uses). A rule owns one row, or two when a condition is
// AND-ed to it, so rule n is found by counting the rules before it.
#pragma once
#include <optional>
#include <string_view>

#include "base/store.h"
#include "tr069/tr069.h"
#include "extensions/wan/wan_model.h"

// The row functions, exported with plain int arguments.
extern "C" {
int get_ser_all_num(int m);
int get_qos_location(int n);
int get_qos_list_num(void);
int adjust_RULENUM(void);
int adjust_andid(void);
int adjust_csid(int row);
int adjust_resource(int n);
int find_qos_wan(void);
// Functions of the QoS daemon's interface that do no work here.
int from_ruleid_to_get_index(int);
int find_class_index(int, int);
int check_csid_used_ornot(int);
void shift_csid(int);
void read_wex_csid(void);
int myclass_func(int, int, int, int);
void order(int, int);
}

namespace qos {

namespace code = tr::code;

// What a vendor QoS set that stored returns; it writes no apply flag.
inline constexpr int kStored = 107;
inline constexpr unsigned kApply = wan::kQosApply;

// QoS type: 1 software columns, 2 hardware; unset (negative) is software.
inline constexpr unsigned kQosType = 0x127f00;
inline constexpr int kSoftwareType = 1;
inline constexpr int kHardwareType = 2;

inline constexpr int kRows = 128;  // rows 0 to 127

// One column set of the table: each column is base + row.
struct Columns {
  bool hardware;
  unsigned rule_id;   // row + 1 in a row in use
  unsigned enable;
  unsigned wan;       // 0 all WANs, 1 to 4
  unsigned resource;  // "IP"/"MAC" first rows; "DSCP", "TOS", port texts second rows
  unsigned value;
  unsigned and_id;    // first row: id of the rule's second row
  unsigned schedule;
  unsigned mask;
  unsigned protocol;  // 1 TCP, 2 UDP, else both
  unsigned and_flag;  // first row: the condition code
  int and_flag_rows;  // rows the and-flag items hold; past them lie other settings
  unsigned rulenum;   // rows in use
  unsigned mark;      // + n - 1: instance mark of rule n
  int mark_rules;     // rules the instance marks hold
};
inline constexpr Columns kSoftware{false,    0x121000, 0x121200, 0x122000, 0x122100, 0x122200, 0x122700, 0x122800,
                                   0x122d00, 0x122e00, 0x2010ad, 70,       0x120012, 0x2026c0, 64};
inline constexpr Columns kHardware{true,     0x127000, 0x127100, 0x127c00, 0x127200, 0x127300, 0x127500, 0x127600,
                                   0x127700, 0x127800, 0x205720, kRows,    0x127f91, 0x2056a0, kRows};

// Columns kept only in the software items, whatever the QoS type.
inline constexpr unsigned kDirection = 0x122400;
inline constexpr unsigned kControlType = 0x122500;
inline constexpr unsigned kControlValue = 0x122600;
inline constexpr unsigned kMinmaxUnit = 0x122900;
inline constexpr unsigned kControlMode = 0x20106d;  // 0 MINMAX, 1 SESSION, 2 PRI, 3 MARKING
inline constexpr int kControlModeRows = 64;          // row 64's item is row 0's and-flag
inline constexpr unsigned kSoftwareWan = kSoftware.wan;
// Columns kept only in the hardware items.
inline constexpr unsigned kQueueOutbound = 0x127a00;
inline constexpr unsigned kQueueInbound = 0x127b00;

// Text lengths of the row reads.
inline constexpr int kResourceLen = 15;
inline constexpr int kValueLen = 30;
inline constexpr int kControlTypeLen = 15;
inline constexpr int kControlValueLen = 30;
// Longest value or control text taken from the ACS (29 characters).
inline constexpr std::size_t kFieldChars = 29;

// Condition codes of a rule's first row.
enum Condition : int { kNoCondition = 0, kDscp = 1, kTos = 2, kUserPort = 3, kWellKnownPort = 4 };

inline unsigned at(unsigned base, int row) { return base + static_cast<unsigned>(row); }

// The column set of the QoS type, read afresh (code 2).
const Columns &columns(const kit::Store &s);
// "IP" and "MAC" mark the first row of a rule.
bool first_row_text(std::string_view resource);
// The and-flag of a row; rows past the and-flag items read as 0.
int and_flag(const kit::Store &s, const Columns &c, int row);

int one_row_rules(const kit::Store &s, const Columns &c, long long m);
int location(const kit::Store &s, const Columns &c, int n);
int rule_count(const kit::Store &s, const Columns &c);
void adjust_rulenum(const kit::Store &s, const Columns &c);
void adjust_and_ids(const kit::Store &s, const Columns &c);

// Rule n of the instance path with its first row r, in the column set of
// the QoS type; nullopt for a rule number outside 1 to 128 or a first row
// past the table.
struct Rule {
  const Columns *cols;
  int n;
  int r;
  unsigned mark() const { return at(cols->mark, n - 1); }
  unsigned software_mark() const { return at(kSoftware.mark, n - 1); }
  bool has_mark() const { return n <= cols->mark_rules; }
  bool has_software_mark() const { return n <= kSoftware.mark_rules; }
};
std::optional<Rule> rule_of(const kit::Store &s, const int *path);

// Opens rule n's second row (the rule has no condition yet): moves the later
// rows down when a next rule follows and raises RULENUM by one. False, with
// nothing written, when the table has no room for the move.
bool insertion_fits(const kit::Store &s, const Columns &c);
void insert_second_row(const kit::Store &s, const Columns &c, int r);

// DSCP names, indexed by the parameter value.
inline constexpr const char *kDscpNames[] = {"BE",   "CS1",  "CS2",  "CS3",  "CS4",  "CS5",  "CS6",
                                             "CS7",  "AF11", "AF12", "AF13", "AF21", "AF22", "AF23",
                                             "AF31", "AF32", "AF33", "AF41", "AF42", "AF43", "EF"};
inline constexpr int kDscpCount = static_cast<int>(std::size(kDscpNames));
inline bool dscp_index_ok(int i) { return i >= 0 && i < kDscpCount; }
// Index of the first equal name, or nullopt.
std::optional<int> dscp_index(std::string_view name);

}  // namespace qos
