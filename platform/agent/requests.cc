// Parsing and checking requests. Every check happens here, before the
// library is loaded, so a bad request never leads to a call.
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "host.h"

namespace host {

namespace {

// Turns text into Request values. split_line cuts a script line into words and split_requests cuts
// the command line into one word list per request; parse_request then checks such a list against
// the ABI file and fills the Request. Two tables drive this: kOps for the request words and
// kShapes for the ways a hook is called. Failures go back as a return value with the reason in
// err, and nothing is printed here. quote_word and quote_text work the other way, writing text
// without NUL bytes in a form that split_line reads back.
constexpr int kMaxBuffer = 64 * 1024 * 1024;  // buf_len hooks
constexpr int kDefaultBuffer = 65536;

struct OpName {
  const char *word;
  Op op;
  int needed;  // arguments after the request word that are always taken
};
// For set, needed is 2, so NAME and VALUE are taken even if they look like request words.
constexpr OpName kOps[] = {{"get", Op::get, 1},   {"set", Op::set, 2},   {"add", Op::add, 1},      {"del", Op::del, 2},
                           {"list", Op::list, 1}, {"hook", Op::hook, 1}, {"getter", Op::getter, 1}};

const OpName *find_op(const std::string &w) {
  for (const auto &o : kOps)
    if (w == o.word) return &o;
  return nullptr;
}

struct ShapeInfo {
  const char *name;
  Shape shape;
  // Both bounds are inclusive and count the words after the hook's name.
  int min_args, max_args;
  const char *usage;
};
// The names are compared exactly with the type column of the ABI file. Each usage text starts with
// a blank because it is appended straight to the hook's name.
constexpr ShapeInfo kShapes[] = {
    {"none", Shape::none, 0, 0, ""},
    {"void", Shape::void_, 0, 0, ""},
    {"data_len", Shape::data_len, 1, 1, " FILE"},
    {"data_len_type", Shape::data_len_type, 2, 2, " FILE TYPE"},
    {"text_in", Shape::text_in, 1, 1, " TEXT"},
    {"text_out", Shape::text_out, 0, 0, ""},
    {"buf_len", Shape::buf_len, 0, 2, " [SIZE [FILE]]"},
    {"int_in", Shape::int_in, 1, 1, " NUMBER"},
    {"buf_row", Shape::buf_row, 1, 1, " ROW"},
    {"buf_row_csid", Shape::buf_row_csid, 2, 2, " ROW CSID"},
    {"band_list", Shape::band_list, 4, 4, " MODEM MASK_BASE NAME_BASE HEADER"},
};

const ShapeInfo *find_shape(const std::string &name) {
  for (const auto &s : kShapes)
    if (name == s.name) return &s;
  return nullptr;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decimal digits with an optional leading '-' (when allowed), within [lo, hi].
bool parse_number(const std::string &s, long long lo, long long hi, long long &out) {
  std::size_t i = 0;
  bool neg = false;
  if (!s.empty() && s[0] == '-') {
    neg = true;
    i = 1;
  }
  // Catches both the empty string and a lone "-".
  if (i == s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // Testing after each digit keeps v from overflowing: it is at most 4294967296 before the next
    // multiplication by ten. The largest bound in use, 4294967295, still passes.
    if (v > 0x1'0000'0000LL) return false;  // far beyond every range used here
  }
  // "-0" becomes 0 and passes a lower bound of 0, so callers that want no sign test for '-'
  // themselves.
  if (neg) v = -v;
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

bool parse_path(const std::string &s, std::array<int, kPathSize> &path) {
  // Entries after the last given number stay 0: "1.2.1" gives 1, 2, 1 and thirteen zeros.
  path.fill(0);
  if (s.empty()) return false;
  std::size_t pos = 0;
  for (int k = 0;; ++k) {
    // Reached with k at 16 only when a seventeenth part follows, before anything is written past
    // the array.
    if (k == kPathSize) return false;
    const auto dot = s.find('.', pos);
    const std::string part = s.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
    long long v = 0;
    // The empty test refuses "1..2" and a trailing dot as in "1.".
    if (part.empty() || part[0] == '-' || !parse_number(part, 0, INT_MAX, v)) return false;
    path[k] = static_cast<int>(v);
    if (dot == std::string::npos) return true;
    pos = dot + 1;
  }
}

bool parse_value_type(const std::string &s, ValueType &t) {
  if (s == "int") t = ValueType::int32;
  else if (s == "uint") t = ValueType::uint32;
  else if (s == "u16") t = ValueType::u16;
  else if (s == "text") t = ValueType::text;
  else return false;
  return true;
}

std::string resolve(const std::string &base_dir, const std::string &file) {
  // Absolute names stay as they are, and so do all names when base_dir is empty. "data.bin" with
  // base "scripts" becomes "scripts/data.bin".
  if (base_dir.empty() || file.empty() || file[0] == '/') return file;
  return base_dir + "/" + file;
}

bool read_file(const std::string &path, std::vector<char> &out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file is accepted. The size limit keeps the length within an int.
  return !in.bad() && out.size() <= static_cast<std::size_t>(INT_MAX);
}

std::string with_article(Kind k) {
  const char *noun = kind_noun(k);
  return std::string(noun[0] == 'o' || noun[0] == 'i' || noun[0] == 'e' ? "an " : "a ") + noun;
}

}  // namespace

bool split_line(const std::string &line, std::vector<std::string> &words, std::string &err) {
  words.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  // Counting '\r' as a blank lets script files with CRLF line ends work.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < n) {
    if (blank(line[i])) {
      ++i;
      continue;
    }
    // Tested only where a word could start, so "b#c" stays one word while "b #c" gives just "b".
    if (line[i] == '#') break;
    std::string w;
    if (line[i] != '"') {
      while (i < n && !blank(line[i])) {
        if (line[i] == '"') {
          err = "a quote inside a word";
          return false;
        }
        w += line[i++];
      }
      words.push_back(w);
      continue;
    }
    ++i;
    bool closed = false;
    while (i < n) {
      char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        w += c;
        continue;
      }
      // A backslash at the very end leaves closed false, so it is reported as an unterminated
      // quote.
      if (i == n) break;
      c = line[i++];
      switch (c) {
        case '"': w += '"'; break;
        case '\\': w += '\\'; break;
        case 'n': w += '\n'; break;
        case 't': w += '\t'; break;
        case 'r': w += '\r'; break;
        case 'x': {
          // A digit beyond the end of the line counts as -1, like a wrong one, so the line is
          // never read past its end. \x41 gives 4 * 16 + 1 = 65, the letter A.
          const int hi = i < n ? hex_digit(line[i]) : -1;
          const int lo = i + 1 < n ? hex_digit(line[i + 1]) : -1;
          if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) {
            err = "\\x needs two hex digits and cannot give a NUL";
            return false;
          }
          w += static_cast<char>(hi * 16 + lo);
          i += 2;
          break;
        }
        default: err = std::string("unknown escape \\") + c; return false;
      }
    }
    if (!closed) {
      err = "unterminated quote";
      return false;
    }
    if (i < n && !blank(line[i])) {
      err = "text right after a closing quote";
      return false;
    }
    // A quoted word is added even when empty, so "" can serve as an empty text value.
    words.push_back(w);
  }
  return true;
}

bool split_requests(const std::vector<std::string> &words, const Abi &abi, std::vector<std::vector<std::string>> &out,
                    std::string &err) {
  out.clear();
  std::size_t i = 0;
  while (i < words.size()) {
    const OpName *op = find_op(words[i]);
    if (op == nullptr) {
      err = "expected a request (get, set, add, del, list, hook, getter), found '" + words[i] + "'";
      return false;
    }
    std::vector<std::string> req{words[i++]};
    // The loop below compares this with req.size(), which includes the request word. With needed
    // at 2, "set NAME get 1.2" takes NAME and get unconditionally, then 1.2 because it is no
    // request word.
    std::size_t needed = static_cast<std::size_t>(op->needed);
    if (op->op == Op::hook && i < words.size()) {
      const Export *e = abi.find(words[i]);
      // For an unknown name or shape needed stays at 1, and parse_request gives the error later.
      const ShapeInfo *sh = e != nullptr && e->kind == Kind::hook ? find_shape(e->type) : nullptr;
      // A data_len_type hook gets 1 + 2 = 3 forced words: name, FILE and TYPE. Optional arguments
      // are not counted, so they end at the next request word.
      if (sh != nullptr) needed += static_cast<std::size_t>(sh->min_args);
    }
    while (i < words.size() && (req.size() <= needed || find_op(words[i]) == nullptr)) req.push_back(words[i++]);
    // A request with too few words is still passed on; parse_request reports the missing
    // arguments.
    out.push_back(std::move(req));
  }
  return true;
}

std::string quote_text(const char *s, std::size_t n) {
  std::string o = "\"";
  for (std::size_t i = 0; i < n; ++i) {
    // As plain char, a byte above 127 could be negative and print as more than two hex digits,
    // while split_line reads exactly two.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': o += "\\\""; break;
      case '\\': o += "\\\\"; break;
      case '\n': o += "\\n"; break;
      case '\t': o += "\\t"; break;
      case '\r': o += "\\r"; break;
      default:
        if (c >= 0x20 && c < 0x7f) {
          o += static_cast<char>(c);
        } else {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          o += hex;
        }
    }
  }
  return o + "\"";
}

std::string quote_word(const std::string &s) {
  // An empty word needs quotes, or it would vanish from the echo.
  bool plain = !s.empty();
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\\' || c == '#') plain = false;
  return plain ? s : quote_text(s.data(), s.size());
}

Parsed parse_request(const std::vector<std::string> &words, const Abi &abi, const std::string &base_dir, Request &out,
                     std::string &err) {
  // Clears whatever an earlier use left in out. The zeros in path also stand for a path that is
  // not given.
  out = Request{};
  for (const auto &w : words) out.echo += (out.echo.empty() ? "" : " ") + quote_word(w);
  const OpName *op = words.empty() ? nullptr : find_op(words[0]);
  if (op == nullptr) {
    err = "expected a request (get, set, add, del, list, hook, getter)";
    return Parsed::error;
  }
  out.op = op->op;
  const std::vector<std::string> args(words.begin() + 1, words.end());
  const auto fail = [&](const std::string &why) {
    err = why;
    return Parsed::error;
  };
  const auto arity = [&](std::size_t lo, std::size_t hi, const char *usage) {
    if (args.size() >= lo && args.size() <= hi) return true;
    err = std::string(args.size() < lo ? "missing arguments" : "too many arguments") + "; usage: " + words[0] + usage;
    return false;
  };
  // Indexed by the numeric value of Op, so the order must match the enum: get, set, add, del,
  // list, hook, getter.
  static const char *const usages[] = {" NAME [PATH]",          " NAME VALUE [PATH]", " TABLE [PATH]",
                                       " TABLE INSTANCE [PATH]", " NAME [PATH]",       " NAME [ARGS...]",
                                       " NAME"};
  const char *usage = usages[static_cast<int>(out.op)];
  // args[0] is read below, so this case must leave here. The arity call is made only for its error
  // text.
  if (args.empty()) {
    arity(1, 1, usage);
    return Parsed::error;
  }

  // The exported name and the kind it must have.
  Kind want = Kind::param;
  switch (out.op) {
    case Op::get:
    case Op::set: want = Kind::param; break;
    case Op::add:
    case Op::del: want = Kind::object; break;
    case Op::list: want = Kind::list; break;
    case Op::hook: want = Kind::hook; break;
    case Op::getter: want = Kind::getter; break;
  }
  // add and del take the table name without its prefix: "add X" looks up dev_obj_X.
  out.symbol = want == Kind::object ? "dev_obj_" + args[0] : args[0];
  const Export *e = abi.find(out.symbol);
  // Comes before the full argument count is checked, so an unexported name gives not_exported even
  // with wrong arguments.
  if (e == nullptr) {
    err = "unknown name '" + out.symbol + "' (not in " + abi.path() + ")";
    return Parsed::not_exported;
  }
  if (e->kind != want) return fail("'" + out.symbol + "' is " + with_article(e->kind) + ", not " + with_article(want));

  // The optional instance path after the fixed arguments.
  const auto take_path = [&](std::size_t at) {
    // at is both the number of fixed arguments and the index of the path.
    if (args.size() <= at) return true;
    if (parse_path(args[at], out.path)) return true;
    err = "malformed instance path '" + args[at] + "': expected 1 to 16 dotted numbers, such as 1.2.1";
    return false;
  };

  switch (out.op) {
    case Op::get:
    case Op::set: {
      // The value type comes from the ABI file; the request itself never states it.
      if (!parse_value_type(e->type, out.type))
        return fail("'" + out.symbol + "' has the value type '" + e->type + "' in " + abi.path() +
                    "; expected int, uint, u16 or text");
      const bool set = out.op == Op::set;
      // The count is checked first. set has one fixed argument more than get, which moves the path
      // from index 1 to 2.
      if (!arity(set ? 2 : 1, set ? 3 : 2, usage) || !take_path(set ? 2 : 1)) return Parsed::error;
      if (!set) return Parsed::ok;
      const std::string &v = args[1];
      long long n = 0;
      switch (out.type) {
        case ValueType::int32:
          if (!parse_number(v, INT_MIN, INT_MAX, n))
            return fail("'" + v + "' is not an int value (a decimal number from -2147483648 to 2147483647)");
          // The conversion wraps modulo 2^32, so -1 is stored as 4294967295.
          out.number = static_cast<std::uint32_t>(n);
          break;
        case ValueType::uint32:
          // The range lets "-0" through, hence the sign test. v[0] exists because parse_number
          // refuses an empty string.
          if (!parse_number(v, 0, UINT_MAX, n) || v[0] == '-')
            return fail("'" + v + "' is not a uint value (a decimal number from 0 to 4294967295)");
          out.number = static_cast<std::uint32_t>(n);
          break;
        case ValueType::u16:
          if (!parse_number(v, 0, 65535, n) || v[0] == '-')
            return fail("'" + v + "' is not a u16 value (a decimal number from 0 to 65535)");
          out.number = static_cast<std::uint32_t>(n);
          break;
        case ValueType::text:
          // The limit is 4096 - 1 = 4095 bytes, leaving room for the closing NUL.
          if (v.size() > static_cast<std::size_t>(kTextSize - 1))
            return fail("a text value of " + std::to_string(v.size()) + " bytes is over the limit of " +
                        std::to_string(kTextSize - 1));
          out.text = v;
          break;
      }
      return Parsed::ok;
    }
    case Op::add:
    case Op::list: return arity(1, 2, usage) && take_path(1) ? Parsed::ok : Parsed::error;
    case Op::del: {
      if (!arity(2, 3, usage) || !take_path(2)) return Parsed::error;
      long long n = 0;
      if (!parse_number(args[1], 0, INT_MAX, n) || args[1][0] == '-')
        return fail("'" + args[1] + "' is not an instance number");
      out.instance = static_cast<int>(n);
      return Parsed::ok;
    }
    case Op::getter:
      if (!arity(1, 1, usage)) return Parsed::error;
      // An empty type is accepted and treated like int.
      if (e->type == "uint") out.unsigned_result = true;
      else if (!e->type.empty() && e->type != "int")
        return fail("'" + out.symbol + "' has the result type '" + e->type + "' in " + abi.path() +
                    "; expected int or uint");
      return Parsed::ok;
    // The one case that goes on to the code below; the others have returned by now.
    case Op::hook: break;
  }

  // Hooks: the arguments follow the call shape.
  const ShapeInfo *sh = find_shape(e->type);
  if (sh == nullptr) return fail("'" + out.symbol + "' has the call shape '" + e->type + "', which the host does not know");
  out.shape = sh->shape;
  // Drops the hook's name, so h[0] is its first argument. The count check that follows makes the
  // fixed indexes in the switch valid.
  const std::vector<std::string> h(args.begin() + 1, args.end());
  if (h.size() < static_cast<std::size_t>(sh->min_args) || h.size() > static_cast<std::size_t>(sh->max_args))
    return fail(std::string(h.size() < static_cast<std::size_t>(sh->min_args) ? "missing" : "too many") +
                " arguments; usage: hook " + out.symbol + sh->usage);
  long long n = 0;
  const auto number = [&](const std::string &s, long long lo, long long hi, const char *what) {
    if (parse_number(s, lo, hi, n)) return true;
    err = "'" + s + "' is not " + what;
    return false;
  };
  const auto text = [&](const std::string &s) {
    if (s.size() <= static_cast<std::size_t>(kTextSize - 1)) return true;
    err = "a text of " + std::to_string(s.size()) + " bytes is over the limit of " + std::to_string(kTextSize - 1);
    return false;
  };
  switch (out.shape) {
    case Shape::none:
    case Shape::void_:
    case Shape::text_out: break;
    // Handles TYPE, then falls through to share the file reading with data_len.
    case Shape::data_len_type:
      if (!number(h[1], INT_MIN, INT_MAX, "an int value")) return Parsed::error;
      out.arg = static_cast<int>(n);
      [[fallthrough]];
    case Shape::data_len:
      // The bytes are loaded during checking, so an unreadable file is found before run() is
      // called.
      if (!read_file(resolve(base_dir, h[0]), out.data)) return fail("cannot read the file '" + h[0] + "'");
      break;
    case Shape::text_in:
      if (!text(h[0])) return Parsed::error;
      out.text = h[0];
      break;
    case Shape::int_in:
      if (!number(h[0], INT_MIN, INT_MAX, "an int value")) return Parsed::error;
      out.arg = static_cast<int>(n);
      break;
    case Shape::buf_len:
      out.size = kDefaultBuffer;
      if (!h.empty()) {
        if (!number(h[0], 1, kMaxBuffer, "a buffer size (1 to 67108864 bytes)")) return Parsed::error;
        out.size = static_cast<int>(n);
      }
      // The name is only recorded; the file is not opened here.
      if (h.size() > 1) out.out_file = resolve(base_dir, h[1]);
      break;
    case Shape::buf_row:
    case Shape::buf_row_csid:
    case Shape::band_list: {
      // int ROW; ROW CSID (unsigned); MODEM MASK_BASE NAME_BASE (unsigned) HEADER.
      const bool is_uint[4] = {false, out.shape != Shape::buf_row, out.shape == Shape::band_list, false};
      // h has at most four words, the largest max_args among these shapes, so k fits both is_uint
      // and ints. For band_list the flags are false, true, true, false.
      for (std::size_t k = 0; k < h.size(); ++k) {
        if (!(is_uint[k] ? number(h[k], 0, UINT_MAX, "an unsigned value") : number(h[k], INT_MIN, INT_MAX, "an int value")))
          return Parsed::error;
        // long long holds the int and the unsigned range alike, so -1 and 4294967295 stay
        // distinct.
        out.ints[k] = n;
      }
      break;
    }
  }
  return Parsed::ok;
}

}  // namespace host
