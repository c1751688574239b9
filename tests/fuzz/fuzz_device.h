// A device root of the fuzz targets' own: made once per process, removed at
// its exit. Set up before the library's first call, which reads the root.
#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzdev {

inline std::string &root() {
  static std::string r;
  return r;
}

inline void remove_root() {
  if (root().size() > 6) {
    std::string cmd = "rm -rf '" + root() + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
  }
}

// Makes the root with the folders the readers expect and points the
// library, the store and the tool search at it.
inline void setup() {
  if (!root().empty()) return;
  char tmpl[] = "/tmp/tr069fuzz.XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  root() = tmpl;
  for (const char *sub : {"/etc", "/etc/Tessarine", "/etc/Tessarine/conf", "/etc/Tessarine/conf/upload",
                          "/etc/Tessarine/diagnostics", "/tmp", "/var", "/var/tibrax", "/var/morlix"})
    mkdir((root() + sub).c_str(), 0755);
  setenv("TR069_DEVICE_ROOT", root().c_str(), 1);
  setenv("TIBRAX_DB", (root() + "/var/tibrax/store.db").c_str(), 1);
  setenv("LOGGER_FILE", (root() + "/log").c_str(), 1);
  setenv("MORLIX_FLASH", (root() + "/var/morlix/flash.bin").c_str(), 1);
  setenv("MORLIX_IMAGE", (root() + "/var/morlix/image.bin").c_str(), 1);
  unsetenv("TIBRAX_JOURNAL");
  // Tools that a handler runs are the sample device's fakes, never the machine's.
  setenv("PATH", FAKE_TOOLS ":/usr/bin:/bin", 1);
  std::atexit(remove_root);
}

// Writes a router file under the root.
inline void write(std::string_view abs, const std::uint8_t *data, std::size_t size) {
  std::FILE *f = std::fopen((root() + std::string(abs)).c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

inline std::string read(std::string_view abs) {
  std::string out;
  if (std::FILE *f = std::fopen((root() + std::string(abs)).c_str(), "rb")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

}  // namespace fuzzdev
