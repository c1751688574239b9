// tr069-host: loads the parameter library the way the agent does and runs
// requests against it (get, set, add, delete, list, hooks, getters).
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

inline constexpr int kTextSize = 4096;  // the agent's text buffer, NUL included
inline constexpr int kPathSize = 16;    // entries of the instance path
inline constexpr int kListSize = 128;   // entries of an instance list

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the library or the device could not be set up
inline constexpr int kExitUsage = 2;    // bad options, ABI file or requests: nothing was called

// ---- The ABI file ----------------------------------------------------------

enum class Kind { param, object, list, hook, getter, data };

struct Export {
  std::string name;
  Kind kind;
  std::string type;  // value type, hook call shape or getter result; may be empty
};

// abi/exports.tsv: "name<TAB>kind<TAB>type" lines, '#' comments.
class Abi {
 public:
  // Reads the file; on error sets err to "FILE:LINE: reason".
  bool load(const std::string &path, std::string &err);
  const Export *find(const std::string &name) const;
  const std::string &path() const { return path_; }

 private:
  std::string path_;
  std::map<std::string, Export> exports_;
};

// "parameter handler", "hook" ...
const char *kind_noun(Kind k);

// ---- Requests --------------------------------------------------------------

enum class Op { get, set, add, del, list, hook, getter };
enum class ValueType { int32, uint32, u16, text };
// How a hook is called; the names are those of the ABI file's type column.
enum class Shape { none, void_, data_len, data_len_type, text_in, text_out, buf_len, int_in, buf_row, buf_row_csid, band_list };

struct Request {
  Op op = Op::get;
  std::string echo;    // the request as written, words quoted where needed
  std::string symbol;  // the exported name it calls
  std::array<int, kPathSize> path{};
  ValueType type = ValueType::int32;  // get, set
  std::uint32_t number = 0;           // set of int, uint, u16 (int as its two's complement)
  std::string text;                   // set of text; text_in
  int instance = 0;                   // del
  Shape shape = Shape::none;          // hook
  std::vector<char> data;             // data_len, data_len_type: the file's bytes
  int arg = 0;                        // data_len_type: the type; int_in: the number
  int size = 0;                       // buf_len: the buffer size
  std::string out_file;               // buf_len: where the buffer is saved
  std::array<long long, 4> ints{};    // buf_row, buf_row_csid, band_list: the numbers in order
  bool unsigned_result = false;       // getter
};

enum class Parsed { ok, error, not_exported };

// Splits a script line into words: blanks separate them, '#' outside quotes
// starts a comment, "..." quotes a word with the escapes \" \\ \n \t \r \xHH.
bool split_line(const std::string &line, std::vector<std::string> &words, std::string &err);

// Splits command-line words into requests: each starts with a request word
// and runs up to the next one, except that the arguments a request cannot go
// without (a set's value, a text_in hook's text ...) are always taken.
bool split_requests(const std::vector<std::string> &words, const Abi &abi, std::vector<std::vector<std::string>> &out,
                    std::string &err);

// Checks one request against the ABI file and prepares its call. Relative
// file arguments are taken from base_dir (empty: the current folder).
// not_exported: the name is not in the ABI file (err says so).
Parsed parse_request(const std::vector<std::string> &words, const Abi &abi, const std::string &base_dir, Request &out,
                     std::string &err);

// A word as a script would write it: quoted and escaped when needed.
std::string quote_word(const std::string &s);
// A text always in quotes, escaped.
std::string quote_text(const char *s, std::size_t n);

// ---- Running ---------------------------------------------------------------

struct Settings {
  std::string lib;
  int log_module = 0;
  int def_level = 4;
};

// Loads the library, checks that it exports every symbol the requests call,
// sets log_module and def_level, calls init_tibrax, the requests and
// fin_tibrax, printing a line for each. Nothing is called when a symbol is
// missing.
int run(const Settings &s, const std::vector<Request> &requests);

// The demo session on a fresh copy of the sample device.
int run_demo(const Settings &s, const Abi &abi);

}  // namespace host
