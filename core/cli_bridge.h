// The bridge to the router's CLI tool: each section is a program, called
// with the index, the key and the values as one argument each.
#pragma once
#include <initializer_list>
#include <string_view>

extern "C" {
// Values follow the key; the list ends with a null pointer.
int CLI_write(const char *section, int index, const char *key, const char *value, ...) __attribute__((sentinel));
int CLI_read(const char *section, int index, const char *key, const char *query, const char *scratch, char *answer,
             int size);
int readtxt(const char *path, char *buf, int len);
}

namespace core {
// Sets one item through the CLI tool; empty values are left out. 0 always.
int cli_write(std::string_view section, int index, std::string_view key, std::initializer_list<std::string_view> values);
}  // namespace core
