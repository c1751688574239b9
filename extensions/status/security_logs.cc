// Security event logs of the firewall (packet filter, URL blocking, web
// content filter, MAC control, application filter, intrusion detection),
// read from the log row files /etc/Tessarine/tr_<tag><row> that the firewall
// writes, and four firewall option flags of group 0x15.
#include <limits>
#include <string>

#include "base/fs.h"
#include "base/rows.h"
#include "base/status.h"
#include "base/value.h"
#include "extensions/status/status_cells.h"

namespace {

using namespace status;

// Log rows are numbered from 1; the files carry the row number unchanged.
constexpr kit::RowRange kLogRows{std::numeric_limits<int>::max()};
// A time column keeps the first line's first 19 characters; a shorter line
// keeps its line end.
constexpr std::size_t kTimeChars = 19;

enum class Take { kWord, kLine };

// The column's word or line of row r's file, cut to its buffer of width bytes.
int log_column(int set, void *v, const int *path, const char *tag, Take take, std::size_t width) {
  if (set) return tr::kFail;
  const int r = kit::instance(path, 0);
  if (!kLogRows.has(r)) return tr::kFail;
  const std::string file = std::string("/etc/Tessarine/tr_") + tag + std::to_string(r);
  const auto got = take == Take::kWord ? kit::first_word(file, width - 1) : kit::read_raw_line(file, 0, kTimeChars);
  kit::val::put_text(v, got.value_or(""));
  return tr::kOk;
}

int flag(int set, void *v, unsigned csid) {
  if (set) return tr::kFail;
  kit::val::put_text(v, store().get_int(csid, code::kValue, 0) == 1 ? "yes" : "no");
  return tr::kOk;
}

int pkfilter_member_index = 0;
int urlblock_member_index = 0;
int wcf_member_index = 0;
int macc_member_index = 0;
int app_member_index = 0;

}  // namespace

// handler, file tag, word or line, buffer width
#define LOG_COLUMNS(X)                          \
  X(AFRule, "pf_rn", kWord, 20)                 \
  X(AFportnum, "pf_pn", kWord, 10)              \
  X(AFprototype, "pf_pt", kWord, 5)             \
  X(AFsrcip, "pf_sp", kWord, 20)                \
  X(AFdstIP, "pf_dp", kWord, 20)                \
  X(AFtime, "pf_time", kLine, 20)               \
  X(ABRule, "ub_rn", kWord, 20)                 \
  X(BlockedURL, "ub_burl", kWord, 256)          \
  X(ABsrcip, "ub_sp", kWord, 20)                \
  X(ABtime, "ub_time", kLine, 20)               \
  X(WCFAFRule, "wf_rn", kWord, 20)              \
  X(WCFDCs, "wf_wb", kWord, 25)                 \
  X(WCsrcip, "wf_sp", kWord, 20)                \
  X(WCtime, "wf_time", kLine, 20)               \
  X(MACCAFRule, "rulen", kWord, 20)             \
  X(BMACAddr, "macctl", kWord, 30)              \
  X(MCCIP, "mcc_sp", kWord, 20)                 \
  X(MCCTime, "mcc_time", kLine, 20)             \
  X(FAppCategory, "af_rn", kWord, 20)           \
  X(FAppName, "af_fn", kWord, 40)               \
  X(FAsrcip, "af_sp", kWord, 20)                \
  X(FAtime, "af_time", kLine, 20)               \
  X(DetectedIntrusion, "di", kWord, 30)         \
  X(IPSIP, "sp", kWord, 20)                     \
  X(IPSTime, "ftime", kLine, 20)
#define LOG_COLUMN(name, tag, take, width)                                 \
  TR_EXPORT int devorvo_read_##name(int set, void *v, int *path) {         \
    return log_column(set, v, path, tag, Take::take, width);               \
  }
LOG_COLUMNS(LOG_COLUMN)

#define FIREWALL_FLAGS(X) X(StealthMode, 0x15000e) X(SPI, 0x150006) X(DiscardPingWAN, 0x150005) X(RAdmManagement, 0x150001)
#define FIREWALL_FLAG(name, csid) \
  TR_EXPORT int devorvo_read_##name(int set, void *v, int *) { return flag(set, v, csid); }
FIREWALL_FLAGS(FIREWALL_FLAG)

TR_EXPORT int devorvo_pkfilter_member(int set, void *v, int *) { return kit::member_selector(pkfilter_member_index, set, v); }
TR_EXPORT int devorvo_URLBlock_member(int set, void *v, int *) { return kit::member_selector(urlblock_member_index, set, v); }
TR_EXPORT int devorvo_WCF_member(int set, void *v, int *) { return kit::member_selector(wcf_member_index, set, v); }
TR_EXPORT int devorvo_MACC_member(int set, void *v, int *) { return kit::member_selector(macc_member_index, set, v); }
TR_EXPORT int devorvo_APP_member(int set, void *v, int *) { return kit::member_selector(app_member_index, set, v); }
