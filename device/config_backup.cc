// Configuration backup file: the configuration section read back from flash
// with its header rebuilt, behind an 80-byte scrambled backup header; the
// upload copies, the configuration-file action and the command-file texts.
#include "device/config_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/exec.h"
#include "base/fs.h"
#include "base/log.h"
#include "base/store.h"
#include "base/value.h"
#include "platform/morlix/morlix.h"
#include "platform/util/platutil.h"
#include "tr069/settings.h"
#include "tr069/tr069.h"

TR_DATA char tmpcontent[1024];

namespace {

// Store items.
constexpr unsigned kSectionInfo = 0x80004007;   // offset of the section header in flash
constexpr unsigned kBackupId = 0x80004201;      // two bytes carried by the backup header
constexpr unsigned kBackupName = 0x80004210;    // 14-byte text carried by the backup header
constexpr unsigned kBlockSize = 0x800040ff;     // working block size of the file builder
constexpr unsigned kAutoBackupResult = 0x80150440;
constexpr unsigned kCmdFileName = 0x13080;
constexpr unsigned kCmdFileVersion = 0x13081;
constexpr unsigned kCmdFileDescription = 0x13082;
constexpr unsigned kCmdFileDate = 0x13083;
constexpr unsigned kCommandChunk = 0x13100;
constexpr int kCommandChunks = 64;

constexpr int kIdCode = 0x8002;
constexpr int kNameCode = 0x204;

// Working block layout: backup header, section header, payload.
constexpr std::size_t kAgentBlock = 0xE000;
constexpr std::size_t kBackupAt = 160;
constexpr std::size_t kSectionAt = 240;
constexpr std::size_t kPayloadAt = 256;
constexpr std::size_t kBackupHeader = 80;
constexpr std::size_t kSectionHeader = 16;
constexpr std::size_t kPayloadHead = 16;

constexpr const char *kUploadDir = "/etc/Tessarine/conf/upload/";
constexpr const char *kUploadConfig = "config.bin";
constexpr const char *kUploadSyslog = "upsyslog.txt";
constexpr const char *kMyFw = "/tmp/myfw.bin";
constexpr const char *kSavedFw = "/tmp/jffs2/mytr069/myfw.bin";
constexpr const char *kRestoreFw = "/tmp/fw.bin";
constexpr const char *kAutoBackupDir = "/tmp/jffs2/autobackup";
constexpr const char *kAutoBackupCopy = "/tmp/tibrax/backup.dat";
constexpr const char *kConfigTrace = "/tmp/murvo_tr_config";

constexpr int kInfo = LOG_USER | LOG_INFO;  // 14
constexpr int kError = LOG_USER | LOG_ERR;  // 11

// Every system-log line of the builders goes through here; the line also
// passes the log gate, so it can be seen where no syslog daemon runs.
void backup_log(int prio, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
void backup_log(int prio, const char *fmt, ...) {
  char line[256];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  syslog(prio, "%s", line);
  TR_LOG("syslog %d: %s", prio, line);
}

std::uint16_t get16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t get32(const std::uint8_t *p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void put16(std::uint8_t *p, unsigned v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t *p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The upgrade buffer, closed on every exit.
class Morlix {
 public:
  Morlix() : h_(open_morlix(0)) {}
  ~Morlix() {
    if (h_ >= 0) close_morlix(h_);
  }
  bool opened() const { return h_ >= 0; }
  Morlix(const Morlix &) = delete;
  Morlix &operator=(const Morlix &) = delete;
  // Reads len bytes at a flash offset; offsets past the int range are not read.
  void read(void *dst, std::uint64_t offset, std::size_t len) const {
    if (offset > INT_MAX || len > INT_MAX) return;
    read_morlix(h_, dst, static_cast<int>(offset), static_cast<int>(len));
  }

 private:
  int h_;
};

enum class Built { ok, no_flash, no_block, descriptor, header, payload };

// Reads the configuration section into a zero-filled working block of
// block_size bytes and lays out the backup file in it; file receives the
// L + 96 bytes. The block and the handle are released before it returns.
Built build_backup(std::size_t block_size, std::vector<std::uint8_t> &file) {
  Morlix flash;
  // Without the upgrade buffer there is no section to read.
  if (!flash.opened()) {
    backup_log(kError, "Can't open the upgrade buffer!\n");
    return Built::no_flash;
  }
  if (block_size < kPayloadAt + kPayloadHead) return Built::no_block;
  std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[block_size]());
  if (!block) return Built::no_block;
  std::uint8_t *blk = block.get();

  kit::Store st = kit::shared();
  if (st.read(kSectionInfo, blk, static_cast<int>(block_size), tr::code::kRaw) != 4) {
    backup_log(kInfo, "Can't get Section C Info!\n");
    return Built::descriptor;
  }
  const std::uint32_t offset = get32(blk);
  std::uint8_t id[2] = {};
  st.read(kBackupId, id, sizeof id, kIdCode);
  std::uint8_t name[14] = {};
  st.read(kBackupName, name, sizeof name, kNameCode);

  std::uint8_t *sec = blk + kSectionAt;
  flash.read(sec, offset, kSectionHeader);
  if (sec[0] == 7 && sec[1] == 7 && get16(sec + 2) == 0x2B24 && icksum(0, sec, kSectionHeader) != 0xFFFF)
    return Built::header;
  const std::uint32_t mark = get32(sec + 4);

  std::uint8_t *pay = blk + kPayloadAt;
  flash.read(pay, std::uint64_t{offset} + kSectionHeader, kPayloadHead);
  if (get16(pay) != 0x3432) return Built::payload;
  const std::uint32_t len = get32(pay + 4);
  const std::size_t odd = len & 1u;
  // The payload, with its pad byte, must fit behind the first 256 bytes.
  if (len < kPayloadHead || len > block_size - kPayloadAt - odd) return Built::payload;
  flash.read(pay + kPayloadHead, std::uint64_t{offset} + kSectionHeader + kPayloadHead, len - kPayloadHead);

  // Section header: checksums taken with byte 0 = 7, written with 0xFF.
  if (odd) pay[len] = 0xFF;
  sec[0] = 7;
  sec[1] = 7;
  put16(sec + 2, 0x2B24);
  put32(sec + 8, len);
  put16(sec + 12, icksum(0, pay, static_cast<int>(len + odd)));
  put16(sec + 14, 0);
  put16(sec + 14, static_cast<std::uint16_t>(~icksum(0, sec, kSectionHeader)));
  sec[0] = 0xFF;

  std::uint8_t *bh = blk + kBackupAt;
  std::memcpy(bh, name, sizeof name);
  put16(bh + 14, icksum(0, sec, static_cast<int>(kSectionHeader + len + odd)));
  bh[26] = 0xFF;
  put32(bh + 28, mark);
  put32(bh + 32, 0xFFFFFFFFu);
  put32(bh + 36, 0xFFFFFFFFu);
  put32(bh + 40, 0xFFEFFFFFu);
  put32(bh + 44, len + kSectionHeader);
  put16(bh + 64, 0x4842);
  bh[66] = 2;
  bh[70] = 7;
  bh[71] = 4;
  bh[76] = id[0];
  bh[77] = id[1];
  put16(bh + 78, static_cast<std::uint16_t>(~icksum(0, bh, kBackupHeader)));
  vyk_derange(bh, settings::kBackupScrambleParam, 0, 0, static_cast<int>(kBackupHeader));

  file.assign(bh, bh + kBackupHeader + kSectionHeader + len);
  return Built::ok;
}

std::string upload_path(const char *name) { return std::string(kUploadDir) + name; }

// The backup files carry the whole configuration, secrets included: only
// their owner reads them, also where an earlier file or the touch before the
// write left the file open to others. nullptr when it cannot be made so.
constexpr mode_t kPrivateMode = 0600;
std::FILE *create_private(const std::string &abs) {
  int fd = open(kit::path(abs).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivateMode);
  if (fd < 0) return nullptr;
  std::FILE *f = fchmod(fd, kPrivateMode) == 0 ? fdopen(fd, "wb") : nullptr;
  if (!f) close(fd);
  return f;
}

// Copies an upload file whole into the agent's buffer.
int copy_upload(const char *name, char *buf, int size, const char *open_fail, const char *lost_fmt) {
  std::FILE *f = kit::open_file(upload_path(name), "rb");
  if (!f) {
    std::puts(open_fail);
    return tr::kFail;
  }
  long fsize = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) fsize = std::ftell(f);
  std::rewind(f);
  if (fsize < 0 || fsize > size) {
    std::puts("file is too big!");
    std::fclose(f);
    return tr::kFail;
  }
  std::size_t got = fsize > 0 ? std::fread(buf, 1, static_cast<std::size_t>(fsize), f) : 0;
  if (got < static_cast<std::size_t>(fsize)) {
    std::printf(lost_fmt, static_cast<int>(got), static_cast<int>(fsize));
    std::fclose(f);
    return tr::kFail;
  }
  std::fclose(f);
  return tr::kOk;
}

int cmd_file_text(unsigned csid, int set, void *value) {
  kit::Store st = kit::shared();
  char buf[256];
  if (set) {
    kit::copy_field(buf, sizeof buf, kit::val::text(value));
    st.put_text(csid, buf);
    return tr::kOk;
  }
  st.get_text(csid, buf, sizeof buf);
  kit::val::put_text(value, buf);
  return tr::kOk;
}

void auto_backup(const std::vector<std::uint8_t> &file) {
  kit::sh("rm -f " + kit::qpath(kAutoBackupDir) + "/backup_*");
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char name[160];
  std::snprintf(name, sizeof name, "%s/backup_%d-%02d-%02d-%02d-%02d-%02d.dat", kAutoBackupDir, tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  int result = 2;
  if (std::FILE *f = create_private(name)) {
    const std::size_t head = kBackupHeader + kSectionHeader;
    std::fwrite(file.data() + head, 1, file.size() - head, f);
    std::fclose(f);
    result = 1;
    kit::sh("cp -f " + kit::qpath(name) + " " + kit::qpath(kAutoBackupCopy));
  }
  kit::shared().put_int(kAutoBackupResult, result, tr::code::kRaw);
}

void backup_file(const std::vector<std::uint8_t> &file) {
  // "&&": a missing folder must not leave the file in the agent's own directory.
  kit::sh("cd " + kit::qpath("/tmp/") + " && touch myfw.bin");
  std::FILE *f = create_private(kMyFw);
  if (!f) return;
  std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
  kit::sh("jffs2_tool sync");
}

}  // namespace

TR_EXPORT int bakup_config(char *buf, int len) {
  std::vector<std::uint8_t> file;
  switch (build_backup(kAgentBlock, file)) {
    case Built::ok: break;
    case Built::no_flash:
    case Built::no_block: return tr::kFail;
    case Built::descriptor: backup_log(kError, "error config 3\n"); return tr::kFail;
    case Built::header: backup_log(kError, "error config 2\n"); return tr::kFail;
    case Built::payload: backup_log(kError, "error config 1\n"); return tr::kFail;
  }
  // A file longer than the agent's buffer is refused like a bad payload length.
  if (buf == nullptr || len < 0 || file.size() > static_cast<std::size_t>(len)) {
    backup_log(kError, "error config 1\n");
    return tr::kFail;
  }
  std::memcpy(buf, file.data(), file.size());
  const int n = static_cast<int>(file.size());
  if (std::FILE *f = create_private(upload_path(kUploadConfig))) {
    std::fwrite(buf, 1, file.size(), f);
    std::fclose(f);
    backup_log(kError, " tr069 modified config.bin success nlength=%d\n", n);
  } else {
    backup_log(kError, " tr069 modified config.bin error\n");
  }
  backup_log(kError, "Finish tr069 config  Bakup Process!\n");
  return tr::kOk;
}

TR_EXPORT int my_backup_config(int mode) {
  int size = 0;
  if (kit::shared().read(kBlockSize, &size, sizeof size, tr::code::kRaw) != 4 || size < 0 ||
      size > settings::kMaxBackupBlockBytes)
    return tr::kOk;
  std::vector<std::uint8_t> file;
  if (build_backup(static_cast<std::size_t>(size), file) != Built::ok) return tr::kOk;
  if (mode == 1) auto_backup(file);
  else if (mode == 2) backup_file(file);
  return tr::kOk;
}

TR_EXPORT int dev_getconfigfile(char *buf, int size) {
  return copy_upload(kUploadConfig, buf, size, "file open fail!", "lose some.%d %d\n");
}

TR_EXPORT int dev_getsyslog(char *buf, int size) {
  kit::sh("rrlog > " + kit::qpath(upload_path(kUploadSyslog)));
  return copy_upload(kUploadSyslog, buf, size, "open file fail!", "lose some:%d %d");
}

TR_EXPORT int dev_ConfigFile(int set, void *value, int *) {
  if (!set) {
    kit::val::put_text(value, "Please input backup to do backup or input restore to do restore");
    return tr::kOk;
  }
  char text[256];
  kit::copy_field(text, sizeof text, kit::val::text(value));
  if (std::strcmp(text, "backup") == 0) {
    my_backup_config(2);
    kit::sh("cd " + kit::qpath("/tmp/jffs2") + " && mkdir mytr069");
    kit::sh("cp " + kit::qpath(kMyFw) + " " + kit::qpath(kSavedFw));
    kit::sh("rm " + kit::qpath(kMyFw));
    return tr::kOk;
  }
  if (std::strcmp(text, "restore") == 0) {
    if (std::FILE *f = kit::open_file(kSavedFw, "r")) {
      std::fclose(f);
      kit::sh("cp " + kit::qpath(kSavedFw) + " " + kit::qpath(kRestoreFw));
      return 108;
    }
    kit::sh("echo 'please do config backup ' > " + kit::qpath(kConfigTrace));
  }
  return tr::kOk;
}

TR_EXPORT int dev_PersistentData(int set, void *value, int *) {
  if (!set) kit::val::put_text(value, "1111111111");
  return tr::kOk;
}

TR_EXPORT int dev_CmdFile_name(int set, void *value, int *) { return cmd_file_text(kCmdFileName, set, value); }
TR_EXPORT int dev_CmdFile_version(int set, void *value, int *) { return cmd_file_text(kCmdFileVersion, set, value); }
TR_EXPORT int dev_CmdFile_description(int set, void *value, int *) {
  return cmd_file_text(kCmdFileDescription, set, value);
}
TR_EXPORT int dev_CmdFile_date(int set, void *value, int *) { return cmd_file_text(kCmdFileDate, set, value); }

TR_EXPORT int dev_Commandcontent(int set, void *value, int *) {
  if (set) return tr::kOk;
  kit::Store st = kit::shared();
  std::string content;
  for (int k = 0; k < kCommandChunks && content.size() < std::size_t(tr::kTextLimit - 1); ++k) {
    std::memset(tmpcontent, 0, sizeof tmpcontent);
    st.read(kCommandChunk + static_cast<unsigned>(k), tmpcontent, sizeof tmpcontent, tr::code::kText);
    tmpcontent[sizeof tmpcontent - 1] = '\0';
    if (tmpcontent[0] == '\0') break;
    content += tmpcontent;
  }
  kit::val::put_text(value, content);
  return tr::kOk;
}
