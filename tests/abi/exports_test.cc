// The library exports exactly the names of the ABI file, no more, no fewer.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "abi.h"

namespace {

// Runs the symbol tool on the built library and gathers the defined dynamic names into a set,
// which the test below compares with the ABI file in both directions.
std::set<std::string> library_exports() {
  std::set<std::string> names;
  std::string cmd = std::string("'" NM_TOOL "' -D --defined-only '" LIBRARY "'");
  std::FILE *p = popen(cmd.c_str(), "r");
  // ASSERT_NE needs a void function, so the failure is recorded here and the next line leaves with
  // an empty set.
  EXPECT_NE(p, nullptr);
  if (!p) return names;
  char line[1024];
  while (std::fgets(line, sizeof line, p)) {
    char addr[64], type[8], name[900];
    // Address, type and name must all be present; each width leaves one byte for the NUL, as 899
    // does in name[900].
    if (std::sscanf(line, "%63s %7s %899s", addr, type, name) != 3) continue;
    std::string n = name;
    // Symbols the linker and the sanitizers add on their own.
    if (n == "_init" || n == "_fini" || n == "_edata" || n == "_end" || n == "__bss_start" ||
        n.rfind("__odr_asan", 0) == 0 || n.rfind("__asan", 0) == 0 || n.rfind("___asan", 0) == 0 || n.rfind("_gp", 0) == 0 ||
        n == "_DYNAMIC_LINKING" || n == "__RLD_MAP")
      continue;
    names.insert(n);
  }
  pclose(p);
  return names;
}

TEST(Abi, LibraryExportsExactlyTheAbiNames) {
  std::set<std::string> listed;
  for (const auto &e : abifile::exports()) {
    // The set would swallow a repeated name, so insert's result reports it.
    EXPECT_TRUE(listed.insert(e.name).second) << "listed twice: " << e.name;
    static const std::set<std::string> kinds = {"param", "object", "list", "hook", "getter", "data"};
    EXPECT_TRUE(kinds.count(e.kind)) << e.name << " has kind " << e.kind;
    if (e.kind == "param") {
      static const std::set<std::string> types = {"int", "uint", "u16", "text"};
      EXPECT_TRUE(types.count(e.type)) << e.name << " has type " << e.type;
    }
  }
  auto exported = library_exports();
  // Stops on an empty set, which would otherwise fail once for each listed name.
  ASSERT_FALSE(exported.empty());
  for (const auto &n : listed) EXPECT_TRUE(exported.count(n)) << "listed but not exported: " << n;
  for (const auto &n : exported) EXPECT_TRUE(listed.count(n)) << "exported but not listed: " << n;
}

}  // namespace
