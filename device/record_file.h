// Record files: plain text files of a fixed number of newline-ended lines,
// one field each, read into a cleared record and rewritten whole.
//
// A record is a plain struct; its layout is a table of fields in line order:
//
//   struct foo { char name[32]; int count; };
//   constexpr recfile::Field kFoo[] = {RECORD_TEXT(foo, name), RECORD_INT(foo, count)};
//   foo r;
//   recfile::read("/etc/foo", {kFoo, recfile::Extra::kIgnore}, r);
//
// Text fields are cut to their width less one, so they stay terminated;
// number lines are read as decimal from at most their first 31 characters.
// A rewrite goes through a temporary file and a rename, and refuses a record
// whose text holds a line end (it would shift every later line).
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace recfile {

// The most a reader takes from the start of a file.
inline constexpr std::size_t kReadLimit = 4096;
// The most characters of a number line that are converted.
inline constexpr std::size_t kNumberChars = 31;

enum class Kind : unsigned char { kText, kInt, kU16 };

struct Field {
  Kind kind;
  std::size_t offset;
  std::size_t width;  // bytes of a text field, NUL included
};

#define RECORD_TEXT(type, member) ::recfile::Field{::recfile::Kind::kText, offsetof(type, member), sizeof(type::member)}
#define RECORD_INT(type, member) ::recfile::Field{::recfile::Kind::kInt, offsetof(type, member), sizeof(int)}
#define RECORD_U16(type, member) ::recfile::Field{::recfile::Kind::kU16, offsetof(type, member), sizeof(unsigned short)}

// What a reader does with lines past the last field.
enum class Extra : unsigned char { kIgnore, kFail };

struct Layout {
  std::span<const Field> fields;
  Extra extra = Extra::kIgnore;
};

enum class Status : unsigned char {
  kOk,
  kMissing,       // the file does not exist
  kCannotOpen,    // it exists but cannot be opened for reading
  kEmpty,         // nothing was read
  kCloseFailed,   // read, but closing it failed (the record is filled)
  kTooManyLines,  // a line past the last field, with Extra::kFail (the record is filled)
};

struct ReadResult {
  Status status;
  std::size_t lines;  // newline-ended lines taken into fields
};

// Lines in: the newline-ended lines within the first kReadLimit bytes (up to
// the first NUL), without their newline; bytes after the last newline are
// not a line. Nothing but the newline is removed.
Status read_lines(std::string_view abs, std::vector<std::string> &lines);
// Lines out: each line followed by a newline, rewritten atomically; the
// file keeps its mode. 0, kWriteFailed when a write, close or rename
// failed, kNotCreated when the new file could not be created (the file is
// unchanged either way), kLineEnd when a line holds a line end (nothing
// written).
inline constexpr int kWriteFailed = -1;
inline constexpr int kLineEnd = -2;
inline constexpr int kNotCreated = -3;
int write_lines(std::string_view abs, std::span<const std::string> lines);

// A value that cannot be kept in a one-line setting.
inline bool has_line_end(std::string_view v) { return v.find('\n') != std::string_view::npos; }
// A number line: decimal from at most its first 31 characters, as atoi
// reads it (saturated instead of overflowing).
int line_int(std::string_view line);

// Records of a layout, filled or written field by field.
ReadResult read(std::string_view abs, const Layout &layout, void *rec, std::size_t size);
int write(std::string_view abs, const Layout &layout, const void *rec);

template <typename R>
ReadResult read(std::string_view abs, const Layout &layout, R &rec) {
  static_assert(std::is_standard_layout_v<R> && std::is_trivially_copyable_v<R>);
  return read(abs, layout, &rec, sizeof rec);
}
template <typename R>
int write(std::string_view abs, const Layout &layout, const R &rec) {
  static_assert(std::is_standard_layout_v<R> && std::is_trivially_copyable_v<R>);
  return write(abs, layout, static_cast<const void *>(&rec));
}

}  // namespace recfile
