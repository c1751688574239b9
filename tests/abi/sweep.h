// What the sweeps over every parameter handler share: the hostile values an
// ACS could send, and the checks that follow each set.
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "abi.h"
#include "device.h"
#include "tr069/exports.h"

namespace abisweep {

constexpr std::size_t kLimit = 4096;
// The fake tool that a shell would run if it saw one of the shell words.
constexpr const char *kMarker = "marker";

inline std::vector<abifile::Export> params() {
  std::vector<abifile::Export> out;
  for (auto &e : abifile::exports())
    if (e.kind == "param") out.push_back(e);
  return out;
}

inline tr_param_fn handler(const abifile::Export &e) {
  return reinterpret_cast<tr_param_fn>(dlsym(RTLD_DEFAULT, e.name.c_str()));
}

// The bytes a get may write: the 4,096-byte limit for texts, the integer's size else.
inline std::size_t value_size(const abifile::Export &e) { return e.type == "text" ? kLimit : e.type == "u16" ? 2 : 4; }

inline const std::string kLong(kLimit - 1, 'A');

// Texts an ACS could send; every one is stored, cut or refused, never run.
inline const std::vector<std::string> kHostileTexts = {
    "",
    kLong,
    "first\nsecond",
    ";marker",
    "$(marker)",
    "`marker`",
    "|marker",
    "'\"&&marker",
    "../../../etc/passwd",
    "-rf",
    "\x01\xff",
    "%s%n%x",
};
// Numbers an ACS could send; 0xFFFF only to the 16-bit handlers.
inline const std::vector<int> kHostileInts = {0, -1, INT_MIN, INT_MAX, 65536, 0xFFFF};
inline bool fits(const abifile::Export &e, int v) { return v != 0xFFFF || e.type == "u16"; }

// Record files and the number of lines each always holds.
struct RecordFile {
  const char *path;
  int lines;
};
inline constexpr RecordFile kRecordFiles[] = {
    {"/etc/Tessarine/conf/agent.conf", 13},
    {"/etc/Tessarine/conf/stun.conf", 14},
    {"/etc/Tessarine/diagnostics/http_dldiag.info", 12},
    {"/etc/Tessarine/diagnostics/http_uldiag.info", 12},
    {"/etc/Tessarine/diagnostics/udpechodiag.info", 12},
};

// The device fixture with the checks of a set: the get that follows fits its
// value, every record file keeps its lines, and no ACS text reaches a shell.
class Checks : public support::Device {
 protected:
  // The sample device with every record file in place, and the marker tool.
  void load_sample_with_records() {
    load_sample_device();
    write_file("/etc/Tessarine/conf/stun.conf", lines(14));
    for (const char *f : {"/etc/Tessarine/diagnostics/http_dldiag.info", "/etc/Tessarine/diagnostics/http_uldiag.info",
                          "/etc/Tessarine/diagnostics/udpechodiag.info"})
      write_file(f, lines(12));
    add_fake(kMarker);
  }

  static std::string lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "0\n";
    return s;
  }

  // A get at path (its last element repeated to 16) writes nothing past its
  // value and ends its text; returns false after a failure.
  bool check_get(const abifile::Export &e, tr_param_fn fn, const std::vector<int> &path, const std::string &what) {
    std::vector<unsigned char> buf(kLimit + 64, support::kSentinel);
    std::vector<int> p = path;
    p.resize(16, path.empty() ? 0 : path.back());
    fn(0, buf.data(), p.data());
    for (std::size_t i = value_size(e); i < buf.size(); ++i) {
      if (buf[i] != support::kSentinel) {
        ADD_FAILURE() << e.name << " " << what << ": the get wrote byte " << i;
        return false;
      }
    }
    if (e.type == "text" && buf[0] != support::kSentinel && !std::memchr(buf.data(), 0, kLimit)) {
      ADD_FAILURE() << e.name << " " << what << ": the get left its text unterminated";
      return false;
    }
    return true;
  }

  // The checks that follow every set: the get's answer fits its value, and
  // every record file still holds its lines.
  void after_set(const abifile::Export &e, tr_param_fn fn, const std::vector<int> &path, const std::string &what) {
    check_get(e, fn, path, "after a set of " + what);
    for (const auto &r : kRecordFiles) {
      if (!exists(r.path)) {
        ADD_FAILURE() << e.name << " after a set of " << what << ": " << r.path << " is gone";
        continue;
      }
      std::string s = read_file(r.path);
      auto n = std::count(s.begin(), s.end(), '\n');
      if (n != r.lines)
        ADD_FAILURE() << e.name << " after a set of " << what << ": " << r.path << " holds " << n << " lines";
    }
  }

  // A tool call that carries a hostile text carries it whole, as one
  // argument; the marker itself never runs.
  static bool whole_hostile_text(const std::string &arg) {
    for (const auto &t : kHostileTexts)
      if (t.find(kMarker) != std::string::npos && arg.find(t) != std::string::npos) return true;
    return false;
  }
  void check_calls(const std::string &who, std::size_t from) {
    auto all = calls();
    for (std::size_t i = from; i < all.size(); ++i) {
      const auto &c = all[i];
      if (c.tool == kMarker) {
        ADD_FAILURE() << who << ": a shell ran the marker";
        continue;
      }
      for (const auto &a : c.args) {
        if (a.find(kMarker) == std::string::npos) continue;
        if (whole_hostile_text(a)) ++whole_args_;
        else ADD_FAILURE() << who << ": " << c.tool << " got a split argument \"" << a << "\"";
      }
    }
  }

  int whole_args_ = 0;
};

}  // namespace abisweep
