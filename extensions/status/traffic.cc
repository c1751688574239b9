// The interface traffic table: one row per dashboard device of the web
// interface's snapshot /usr/www/current_traffic_sec_0.xml, each value cut
// out of its <item name="KEY<index>"> line through a shell pipeline into
// the scratch file /etc/Tessarine/tr069_if_status. Byte counts are scaled
// by 1024 into KB, MB, GB or TB.
#include <cstdlib>
#include <limits>
#include <string>

#include "base/exec.h"
#include "base/fs.h"
#include "base/rows.h"
#include "base/status.h"
#include "base/value.h"
#include "extensions/status/status_cells.h"

namespace {

constexpr const char *kSnapshot = "/usr/www/current_traffic_sec_0.xml";
constexpr const char *kScratch = "/etc/Tessarine/tr069_if_status";
constexpr std::size_t kWord = 51;  // a 52-byte word buffer
constexpr std::string_view kItemEnd = "</item>";

// Row r is device index r - 1; rows start at 1.
constexpr kit::RowRange kDevices{std::numeric_limits<int>::max()};

// Field of the snapshot line that the key's first grep line holds there.
std::string field_word(const char *key, int index, int field) {
  kit::shf("cat %s |grep '%s%d'| awk '{print $%d}' > %s", kit::qpath(kSnapshot).c_str(), key, index, field,
           kit::qpath(kScratch).c_str());
  return kit::first_word(kScratch, kWord).value_or("");
}

// The value of the key for row r: the text between the item prefix and
// "</item>" when the word holds both, else the word as read. A value whose
// closing tag is in the line's next field (a two-word type) is joined with
// the text of that field when with_next is set.
struct Value {
  std::string text;
  bool cut;  // cut out between prefix and closing tag
};
Value item_value(const char *key, int r, bool with_next) {
  const int index = r - 1;
  const std::string word = field_word(key, index, 2);
  const std::string prefix = "name=\"" + std::string(key) + std::to_string(index) + "\">";
  const std::size_t at = word.empty() ? std::string::npos : word.find(prefix);
  if (at == std::string::npos) return {word, false};
  const std::size_t begin = at + prefix.size();
  const std::size_t end = word.find(kItemEnd, begin);
  if (end != std::string::npos) return {word.substr(begin, end - begin), true};
  if (!with_next) return {word, false};
  const std::string first = word.substr(begin);
  const std::string second = field_word(key, index, 3);
  const std::size_t close = second.find(kItemEnd);
  // A type of three or more words: the line's third field is all it shows.
  if (close == std::string::npos) return {second, false};
  return {first + " " + second.substr(0, close), true};
}

constexpr const char *kUnits[] = {"Bytes", "KB", "MB", "GB", "TB"};
constexpr int kLargestUnit = 4;

// Leading blanks, an optional sign, the leading digits (0 without any),
// parsed wide and held at the 64-bit range; then divided by 1024 up to
// four times while it is at least 1024.
std::string scaled(const std::string &value) {
  long long n = std::strtoll(value.c_str(), nullptr, 10);
  int unit = 0;
  while (unit < kLargestUnit && n >= 1024) {
    n /= 1024;
    ++unit;
  }
  return std::to_string(n) + " (" + kUnits[unit] + ")";
}

template <const char *Key>
kit::Cell plain(int r) {
  return item_value(Key, r, false).text;
}
template <const char *Key>
kit::Cell two_words(int r) {
  return item_value(Key, r, true).text;
}
template <const char *Key>
kit::Cell traffic(int r) {
  const Value v = item_value(Key, r, false);
  return v.cut ? scaled(v.text) : v.text;
}

constexpr char kDeviceKey[] = "device_";
constexpr char kTypeKey[] = "type_";
constexpr char kTxKey[] = "tx_";
constexpr char kRxKey[] = "rx_";
constexpr char kTxRateKey[] = "txrate_";
constexpr char kRxRateKey[] = "rxrate_";

constexpr kit::Column kColumns[] = {
    {"Device", plain<kDeviceKey>},
    {"Type", two_words<kTypeKey>},
    {"UploadTraffic", traffic<kTxKey>},
    {"DownloadTraffic", traffic<kRxKey>},
    {"CurrentUploadTraffic", traffic<kTxRateKey>},
    {"CurrentDownloadTraffic", traffic<kRxRateKey>},
};

int values(int set, void *v, int *path, std::string_view sep) {
  return kit::values_answer(set, v, kit::instance(path, 0), devtotal, kDevices, kColumns, sep, kit::RowForm::kCompact);
}

}  // namespace

TR_EXPORT int devorvo_read_NKISnames(int set, void *v, int *) {
  return kit::names_answer(
      set, v, "Device@acs@Type@acs@UploadTraffic@acs@DownloadTraffic@acs@CurrentUploadTraffic@acs@CurrentDownloadTraffic");
}
TR_EXPORT int devorvo_read_new_NKISnames(int set, void *v, int *) { return kit::names_answer(set, v, kit::names_of(kColumns)); }
TR_EXPORT int devorvo_read_NKISvalues(int set, void *v, int *path) { return values(set, v, path, kit::separator(fun_tag)); }
TR_EXPORT int devorvo_read_n_NKISvalues(int set, void *v, int *path) { return values(set, v, path, kit::separator(fun_v_tag)); }
TR_EXPORT int devorvo_new_read_NKISvalues(int set, void *v, int *) {
  return kit::table_answer(set, v, devtotal, kDevices, kColumns);
}

#define TRAFFIC_COLUMNS(X)                                                                                   \
  X(Device, plain<kDeviceKey>) X(Type, two_words<kTypeKey>) X(UpTraffic, traffic<kTxKey>)                    \
  X(DownTraffic, traffic<kRxKey>) X(CUpTraffic, traffic<kTxRateKey>) X(CDownTraffic, traffic<kRxRateKey>)
#define TRAFFIC_COLUMN(name, cell)                                                                          \
  TR_EXPORT int devorvo_read_##name(int set, void *v, int *path) {                                         \
    return kit::column_answer(set, v, kit::instance(path, 0), kDevices, cell);                              \
  }                                                                                                         \
  TR_EXPORT int get_read_##name(char *buf, int row) { return kit::getter_answer(buf, kit::kCell, row, kDevices, cell); }
TRAFFIC_COLUMNS(TRAFFIC_COLUMN)
