// Reading the ABI file: the exported names with their kind and value type.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace abifile {

struct Export {
  std::string name, kind, type;
};

inline std::vector<Export> exports() {
  std::vector<Export> out;
  std::ifstream f(ABI_FILE);
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    Export e;
    std::getline(ls, e.name, '\t');
    std::getline(ls, e.kind, '\t');
    std::getline(ls, e.type, '\t');
    out.push_back(e);
  }
  return out;
}

}  // namespace abifile
