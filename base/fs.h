// Files of the router, under the device root ($TR069_DEVICE_ROOT, read once;
// empty on the router itself).
#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

const std::string &device_root();
// The router path abs (starting with "/") under the device root.
std::string path(std::string_view abs);
// The same, quoted for a shell line.
std::string qpath(std::string_view abs);
// Single-quotes a text for /bin/sh.
std::string shell_quote(std::string_view s);

std::FILE *open_file(std::string_view abs, const char *mode);
bool exists(std::string_view abs);
int remove_file(std::string_view abs);

// Line n (0 = first) without its line end, cut to max_len characters;
// nullopt when the file or the line is missing.
std::optional<std::string> read_line(std::string_view abs, int n = 0, std::size_t max_len = 4095);
// The first blank-separated word of the file.
std::optional<std::string> first_word(std::string_view abs, std::size_t max_len = 4095);
// The file's beginning, at most limit bytes; nullopt when it cannot be opened.
std::optional<std::string> read_file(std::string_view abs, std::size_t limit);
// Reads at most len - 1 bytes into buf and terminates it; -1 when the file
// cannot be opened, else the count read.
long read_into(std::string_view abs, char *buf, std::size_t len);

// Writes the whole content through a temporary file and a rename, so a
// reader sees the old file or the new one, never a part; an existing file's
// mode is kept (new files get 0644). A symbolic link is followed: its
// target is rewritten and the link stays. 0 or -1.
int rewrite_file(std::string_view abs, std::string_view content);

// The same, telling a file that could not be created (nothing written)
// from a write, close or rename that failed (the old file is left).
enum class Rewrite { kDone, kCannotCreate, kFailed };
Rewrite rewrite(std::string_view abs, std::string_view content);

}  // namespace kit

namespace kit {
// Line n (0 = first) with its line end when it has one, cut to max_len
// characters; nullopt when the file or the line is missing (n below 0
// included).
std::optional<std::string> read_raw_line(std::string_view abs, long long n, std::size_t max_len = 4095);
}  // namespace kit
