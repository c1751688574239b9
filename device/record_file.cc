/*
 * Converts between small line-based text files and plain structs, driven by a table of field kinds
 * and offsets. Reading splits the file into lines first, then places line k into field k; writing
 * turns the fields back into lines in the same order and replaces the whole file. Both directions
 * share the layout table, so reordering its fields changes the meaning of files already on disk.
 */
#include "device/record_file.h"

#include <cstdio>
#include <cstring>

#include "base/codec.h"
#include "base/fs.h"

namespace recfile {

Status read_lines(std::string_view abs, std::vector<std::string> &lines) {
  lines.clear();
  if (!kit::exists(abs)) return Status::kMissing;
  std::FILE *f = kit::open_file(abs, "rb");
  if (!f) return Status::kCannotOpen;
  char buf[kReadLimit];
  std::size_t n = std::fread(buf, 1, sizeof buf, f);
  // Zero bytes can mean an empty file or a failed read; both end as kEmpty.
  if (n == 0) {
    std::fclose(f);
    return Status::kEmpty;
  }
  bool closed = std::fclose(f) == 0;
  std::string_view all(buf, n);
  all = all.substr(0, all.find('\0'));
  for (std::size_t nl; (nl = all.find('\n')) != std::string_view::npos; all.remove_prefix(nl + 1))
    lines.emplace_back(all.substr(0, nl));
  return closed ? Status::kOk : Status::kCloseFailed;
}

int write_lines(std::string_view abs, std::span<const std::string> lines) {
  std::string content;
  for (const auto &l : lines) {
    // Checked while the content is still being built, so a refusal comes before the file is
    // touched.
    if (has_line_end(l)) return kLineEnd;
    content += l;
    content += '\n';
  }
  switch (kit::rewrite(abs, content)) {
    case kit::Rewrite::kDone: return 0;
    case kit::Rewrite::kCannotCreate: return kNotCreated;
    case kit::Rewrite::kFailed: break;
  }
  return kWriteFailed;
}

int line_int(std::string_view line) { return kit::parse_int(line.substr(0, kNumberChars)); }

namespace {

char *at(void *rec, const Field &f) { return static_cast<char *>(rec) + f.offset; }
const char *at(const void *rec, const Field &f) { return static_cast<const char *>(rec) + f.offset; }

}  // namespace

ReadResult read(std::string_view abs, const Layout &layout, void *rec, std::size_t size) {
  // Clearing first means a failed read or a short file leaves zeros in the unfilled fields.
  std::memset(rec, 0, size);
  std::vector<std::string> lines;
  Status st = read_lines(abs, lines);
  // After a failed close the lines are already in memory, so they are still parsed.
  if (st != Status::kOk && st != Status::kCloseFailed) return {st, 0};
  std::size_t k = 0;
  for (; k < lines.size() && k < layout.fields.size(); ++k) {
    const Field &f = layout.fields[k];
    switch (f.kind) {
      case Kind::kText: kit::copy_field(at(rec, f), f.width, lines[k]); break;
      case Kind::kInt: {
        int v = line_int(lines[k]);
        std::memcpy(at(rec, f), &v, sizeof v);
        break;
      }
      case Kind::kU16: {
        // The low 16 bits of the number.
        auto v = static_cast<unsigned short>(static_cast<unsigned>(line_int(lines[k])) & 0xffffu);
        // 65537 is stored as 1 and -1 as 65535.
        std::memcpy(at(rec, f), &v, sizeof v);
        break;
      }
    }
  }
  // One line too many fails the read whether or not the close succeeded.
  if (layout.extra == Extra::kFail && lines.size() > layout.fields.size()) st = Status::kTooManyLines;
  // A short file still gives kOk: three lines for five fields return k = 3, so only the count
  // reveals it.
  return {st, k};
}

int write(std::string_view abs, const Layout &layout, const void *rec) {
  std::vector<std::string> lines;
  lines.reserve(layout.fields.size());
  for (const Field &f : layout.fields) {
    const char *p = at(rec, f);
    switch (f.kind) {
      // The width bounds the scan, so a text field without a NUL cannot run into the next member.
      case Kind::kText: lines.emplace_back(p, strnlen(p, f.width)); break;
      case Kind::kInt: {
        int v;
        std::memcpy(&v, p, sizeof v);
        lines.push_back(std::to_string(v));
        break;
      }
      case Kind::kU16: {
        unsigned short v;
        std::memcpy(&v, p, sizeof v);
        lines.push_back(std::to_string(v));
        break;
      }
    }
  }
  return write_lines(abs, lines);
}

}  // namespace recfile
