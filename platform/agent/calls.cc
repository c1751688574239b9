// Loading the library and calling it the way the agent does. Every buffer
// is allocated at exactly the size the agent's contract gives, so a
// sanitized build catches a handler that writes past it.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host.h"

namespace host {

namespace {

// Fills a get's value before the call, to tell an untouched value.
constexpr unsigned char kSentinel = 0xA5;

extern "C" {
typedef int (*param_fn)(int set, void *value, int *path);
typedef int (*object_fn)(int op, int *instance, int *path);
typedef int (*list_fn)(unsigned *list, int *path);
typedef int (*int_fn)(void);
typedef unsigned (*uint_fn)(void);
typedef void (*void_fn)(void);
typedef int (*data_len_fn)(char *data, int len);
typedef int (*data_len_type_fn)(char *data, int len, int type);
typedef int (*text_in_fn)(char *text);
typedef int (*text_out_fn)(char *buf);
typedef int (*int_in_fn)(int n);
typedef int (*buf_row_fn)(char *buf, int row);
typedef int (*buf_row_csid_fn)(char *buf, int row, unsigned csid);
typedef int (*band_list_fn)(char *buf, int modem, unsigned mask_base, unsigned name_base, int header);
}

// dlsym gives an untyped address and nothing here can check the signature, so the caller must pick
// Fn to match the symbol's real type.
template <typename Fn>
Fn as(void *sym) {
  return reinterpret_cast<Fn>(sym);
}

// n must not exceed the buffer size. A handler that really stores sentinel bytes looks the same as
// one that stored nothing: an int32 answer of -1515870811 (0xA5A5A5A5) prints as untouched.
bool untouched(const std::vector<unsigned char> &b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (b[i] != kSentinel) return false;
  return true;
}

// A text answer in a sentinel-filled buffer: quoted, or what went wrong.
std::string text_answer(const std::vector<unsigned char> &b) {
  // Tested before the NUL search, because a buffer still full of sentinels has no NUL either and
  // would be reported as an unterminated text.
  if (untouched(b, b.size())) return "(untouched)";
  // The search is bounded by the buffer, since a handler may have written text without an end.
  const void *nul = std::memchr(b.data(), 0, b.size());
  if (nul == nullptr) return "(no NUL in " + std::to_string(b.size()) + " bytes)";
  const auto n = static_cast<std::size_t>(static_cast<const unsigned char *>(nul) - b.data());
  return quote_text(reinterpret_cast<const char *>(b.data()), n);
}

std::string rc_text(int rc) { return "rc=" + std::to_string(rc); }

// Each call gets its own writable copy, so a handler that changes the path leaves the request as
// it was.
std::vector<int> path_of(const Request &r) { return std::vector<int>(r.path.begin(), r.path.end()); }

std::string call_param(const Request &r, void *sym) {
  auto fn = as<param_fn>(sym);
  std::vector<int> path = path_of(r);
  // Every numeric type gets four bytes, u16 included, although only two of them carry its value.
  const std::size_t size = r.type == ValueType::text ? kTextSize : 4;
  if (r.op == Op::set) {
    // The zero fill supplies the NUL after a copied text, so the text must be shorter than
    // kTextSize. For a u16 it leaves the upper two bytes 0.
    std::vector<unsigned char> v(size, 0);
    if (r.type == ValueType::text) {
      std::memcpy(v.data(), r.text.data(), r.text.size());
    } else if (r.type == ValueType::u16) {
      // Keeps the low 16 bits: 70000 is passed as 4464.
      const std::uint16_t x = static_cast<std::uint16_t>(r.number);
      std::memcpy(v.data(), &x, sizeof x);
    } else {
      std::memcpy(v.data(), &r.number, sizeof r.number);
    }
    return rc_text(fn(1, v.data(), path.data()));
  }
  std::vector<unsigned char> v(size, kSentinel);
  const int rc = fn(0, v.data(), path.data());
  std::string answer;
  switch (r.type) {
    case ValueType::text: answer = text_answer(v); break;
    case ValueType::u16: {
      std::uint16_t x;
      std::memcpy(&x, v.data(), sizeof x);
      // Looks at the first two bytes only; whatever the handler does to the other two does not
      // show in the answer.
      answer = untouched(v, 2) ? "(untouched)" : std::to_string(x);
      break;
    }
    case ValueType::int32:
    case ValueType::uint32: {
      std::uint32_t x;
      std::memcpy(&x, v.data(), sizeof x);
      // The same four bytes print by type: 0xFFFFFFFF is 4294967295 as uint32 and -1 as int32.
      if (untouched(v, 4)) answer = "(untouched)";
      else if (r.type == ValueType::uint32) answer = std::to_string(x);
      else answer = std::to_string(static_cast<std::int32_t>(x));
      break;
    }
  }
  return answer + " " + rc_text(rc);
}

// The request's shape decides both the signature used for the call and what is printed: the return
// code alone, a text or byte count with it, or "done" for a hook that returns nothing.
std::string call_hook(const Request &r, void *sym) {
  switch (r.shape) {
    case Shape::none: return rc_text(as<int_fn>(sym)());
    case Shape::void_: as<void_fn>(sym)(); return "done";
    case Shape::data_len:
    case Shape::data_len_type: {
      std::vector<char> data(r.data);
      if (data.empty()) data.reserve(1);  // a valid pointer even for an empty file
      const int len = static_cast<int>(r.data.size());
      const int rc = r.shape == Shape::data_len ? as<data_len_fn>(sym)(data.data(), len)
                                                : as<data_len_type_fn>(sym)(data.data(), len, r.arg);
      return rc_text(rc);
    }
    case Shape::text_in: {
      std::vector<char> t(r.text.begin(), r.text.end());
      // Unlike a parameter set, the buffer ends right at the NUL, so a hook that reads or writes
      // beyond its text leaves the allocation.
      t.push_back('\0');
      return rc_text(as<text_in_fn>(sym)(t.data()));
    }
    case Shape::text_out: {
      std::vector<unsigned char> b(kTextSize, kSentinel);
      const int rc = as<text_out_fn>(sym)(reinterpret_cast<char *>(b.data()));
      return text_answer(b) + " " + rc_text(rc);
    }
    case Shape::int_in: return rc_text(as<int_in_fn>(sym)(r.arg));
    case Shape::buf_row:
    case Shape::buf_row_csid:
    case Shape::band_list: {
      std::vector<unsigned char> b(kTextSize, kSentinel);
      char *buf = reinterpret_cast<char *>(b.data());
      // The indexes are not checked here: ints must hold one entry for buf_row, two for
      // buf_row_csid and four for band_list.
      const auto i = [&](int k) { return static_cast<int>(r.ints[static_cast<std::size_t>(k)]); };
      const auto u = [&](int k) { return static_cast<unsigned>(r.ints[static_cast<std::size_t>(k)]); };
      const int rc = r.shape == Shape::buf_row        ? as<buf_row_fn>(sym)(buf, i(0))
                     : r.shape == Shape::buf_row_csid ? as<buf_row_csid_fn>(sym)(buf, i(0), u(1))
                                                      : as<band_list_fn>(sym)(buf, i(0), u(1), u(2), i(3));
      return text_answer(b) + " " + rc_text(rc);
    }
    case Shape::buf_len: {
      std::vector<char> b(static_cast<std::size_t>(r.size), 0);
      const int rc = as<data_len_fn>(sym)(b.data(), r.size);
      // The hook's return code is not taken as a length; the length is found by dropping trailing
      // zeros from the zeroed buffer. Output that itself ends in zeros counts short: ten bytes
      // with two zeros at the end give "8 bytes".
      std::size_t used = b.size();
      while (used > 0 && b[used - 1] == 0) --used;
      std::string answer = std::to_string(used) + " bytes";
      if (!r.out_file.empty()) {
        std::ofstream out(r.out_file, std::ios::binary | std::ios::trunc);
        out.write(b.data(), static_cast<std::streamsize>(used));
        // A failed save changes only this text; the rc printed after it is still the hook's.
        answer += out ? ", saved to " + quote_word(r.out_file) : ", cannot be saved to " + quote_word(r.out_file);
      }
      return answer + " " + rc_text(rc);
    }
  }
  return "?";
}

std::string call(const Request &r, void *sym) {
  switch (r.op) {
    case Op::get:
    case Op::set: return call_param(r, sym);
    case Op::add:
    case Op::del: {
      std::vector<int> path = path_of(r);
      // The instance number goes in and out through one pointer. An add starts from 0 and prints
      // what the handler left there; a delete passes the requested number and prints only the
      // code.
      int instance = r.op == Op::add ? 0 : r.instance;
      const int rc = as<object_fn>(sym)(r.op == Op::add ? 0 : 1, &instance, path.data());
      return (r.op == Op::add ? "instance " + std::to_string(instance) + " " : "") + rc_text(rc);
    }
    case Op::list: {
      std::vector<int> path = path_of(r);
      // Zero marks an unused entry. The whole list is scanned and zeros are skipped, so 1, 0, 3
      // prints as "1 3" and a gap does not end it.
      std::vector<unsigned> list(kListSize, 0);
      const int rc = as<list_fn>(sym)(list.data(), path.data());
      std::string answer;
      for (unsigned n : list)
        if (n != 0) answer += std::to_string(n) + " ";
      return (answer.empty() ? "(none) " : answer) + rc_text(rc);
    }
    case Op::hook: return call_hook(r, sym);
    case Op::getter:
      // The result type comes from the request, as the symbol carries none; a wrong choice would
      // print large unsigned values as negative.
      return r.unsigned_result ? std::to_string(as<uint_fn>(sym)()) : std::to_string(as<int_fn>(sym)());
  }
  return "?";
}

}  // namespace

// Loads the library, resolves every name, sets the log globals, then calls init, the requests in
// order, and fin. The library is not unloaded afterwards.
int run(const Settings &s, const std::vector<Request> &requests) {
  // RTLD_NOW makes an unresolved function reference fail here rather than in the middle of a
  // request; RTLD_LOCAL keeps the library's names from serving libraries loaded later.
  void *lib = dlopen(s.lib.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "tr069-host: cannot load the library: %s\n", dlerror());
    return kExitFailure;
  }
  // Resolve everything first: a library that lacks a name gets no call at all.
  bool missing = false;
  const auto resolve = [&](const std::string &name) {
    void *sym = dlsym(lib, name.c_str());
    if (sym == nullptr) {
      std::fprintf(stderr, "tr069-host: %s does not export '%s'\n", s.lib.c_str(), name.c_str());
      // Only noted, so that one run reports all the missing names before giving up.
      missing = true;
    }
    return sym;
  };
  void *init = resolve("init_tibrax");
  void *fin = resolve("fin_tibrax");
  void *log_module = resolve("log_module");
  void *def_level = resolve("def_level");
  std::vector<void *> syms;
  // syms stays index for index with requests; the call loop relies on it.
  for (const auto &r : requests) syms.push_back(resolve(r.symbol));
  if (missing) return kExitFailure;

  *static_cast<int *>(log_module) = s.log_module;
  *static_cast<int *>(def_level) = s.def_level;
  // The log settings are written before this call, so they already hold while init runs. Its
  // result is printed but does not stop the requests.
  std::printf("init_tibrax -> %d\n", as<int_fn>(init)());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    // Flushes earlier answers before entering the library, so they survive if the handler crashes
    // the process.
    std::fflush(stdout);
    const std::string answer = call(requests[i], syms[i]);
    std::printf("%s -> %s\n", requests[i].echo.c_str(), answer.c_str());
  }
  std::fflush(stdout);
  std::printf("fin_tibrax -> %d\n", as<int_fn>(fin)());
  std::fflush(stdout);
  // Handler return codes appear only in the output; the exit code tells that all calls were made,
  // not that they succeeded.
  return kExitOk;
}

}  // namespace host
