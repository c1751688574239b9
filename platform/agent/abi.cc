// Reading the ABI file.
#include <fstream>

#include "host.h"

namespace host {

namespace {

// Carriage return counts as blank, so a file with CRLF line ends parses like one with plain
// newlines. Text of blanks alone gives the empty string.
std::string trim(const std::string &s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Names match exactly, case included. On no match k keeps its old value, so the caller must test
// the result.
bool parse_kind(const std::string &s, Kind &k) {
  static const struct {
    const char *name;
    Kind kind;
  } kinds[] = {{"param", Kind::param}, {"object", Kind::object}, {"list", Kind::list},
               {"hook", Kind::hook},   {"getter", Kind::getter}, {"data", Kind::data}};
  for (const auto &e : kinds)
    if (s == e.name) {
      k = e.kind;
      return true;
    }
  return false;
}

}  // namespace

const char *kind_noun(Kind k) {
  switch (k) {
    case Kind::param: return "parameter handler";
    case Kind::object: return "object handler";
    case Kind::list: return "instance list function";
    case Kind::hook: return "hook";
    case Kind::getter: return "getter";
    case Kind::data: return "exported data symbol";
  }
  return "?";
}

// Starts afresh on each call and stops at the first bad line, with path and line number in err.
// Entries read before that line stay in exports_.
bool Abi::load(const std::string &path, std::string &err) {
  path_ = path;
  exports_.clear();
  std::ifstream in(path);
  if (!in) {
    err = path + ": cannot be read";
    return false;
  }
  std::string line;
  int lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    const auto fail = [&](const std::string &why) {
      err = path + ":" + std::to_string(lineno) + ": " + why;
      return false;
    };
    const std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    std::vector<std::string> fields;
    std::size_t pos = 0;
    for (;;) {
      // Splits the raw line, not the trimmed copy: a leading tab then gives an empty first field
      // and is refused as a bad name, instead of moving the kind into the name's place.
      const auto tab = line.find('\t', pos);
      fields.push_back(trim(line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos)));
      if (tab == std::string::npos) break;
      pos = tab + 1;
    }
    if (fields.size() < 2 || fields.size() > 3) return fail("expected name<TAB>kind<TAB>type");
    Export e;
    e.name = fields[0];
    if (e.name.empty() || e.name.find_first_of(" #") != std::string::npos) return fail("bad name '" + e.name + "'");
    if (!parse_kind(fields[1], e.kind)) return fail("unknown kind '" + fields[1] + "'");
    if (fields.size() == 3) e.type = fields[2];
    // emplace keeps the first entry of a name, and its false result reveals the repeat.
    if (!exports_.emplace(e.name, e).second) return fail("'" + e.name + "' is listed twice");
  }
  return true;
}

// The pointer refers into exports_, so a later load makes it invalid.
const Export *Abi::find(const std::string &name) const {
  const auto it = exports_.find(name);
  return it == exports_.end() ? nullptr : &it->second;
}

}  // namespace host
