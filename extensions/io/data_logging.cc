// Data logging of Modbus and IEC traffic: the global switches, the logging
// profiles and the proxy-mode entries, configuration items of the
// serial-port group on the shared connection, raising the logging flag.
#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "tr069/tr069.h"
#include "extensions/io/serial_items.h"

namespace {

using io::kLogging;

// Rows 1 to 64 of each list; a field keeps one item per row, base + n - 1.
constexpr int kListRows = 64;
constexpr kit::Rows kProfileMarks{0x202AA0, kListRows};  // + n - 1
constexpr kit::Rows kProxyMarks{0x2029E0, kListRows};    // + n - 1

// A profile field at base + n - 1, or one split in two blocks: rows from
// split on live at upper + n - split.
struct Column {
  unsigned base;
  int split = kListRows + 1;
  unsigned upper = 0;
  constexpr Column(unsigned b) : base(b) {}
  constexpr Column(unsigned b, int s, unsigned u) : base(b), split(s), upper(u) {}
  unsigned at(int n) const {
    return n < split ? base + static_cast<unsigned>(n - 1) : upper + static_cast<unsigned>(n - split);
  }
};
// The proxy mode rules: rows 1 to 32 at 0x420D40, rows 33 to 64 at 0x420DA0.
constexpr Column kProxyModeRules{0x420D40, 33, 0x420DA0};

constexpr kit::EnumRow kSelections[] = {{"Internal", 0}, {"internal", 0}, {"External", 1}, {"external", 1}};
constexpr kit::EnumRow kProtocols[] = {{"Modbus", 0}, {"modbus", 0}, {"IEC", 1}, {"iec", 1}};
constexpr kit::EnumRow kMonitorTypes[] = {
    {"IP Address", 1}, {"ip address", 1}, {"Local Serial Port", 2}, {"local serial port", 2}};
constexpr kit::EnumRow kSizeUnits[] = {{"KB", 0}, {"kb", 0}, {"MB", 1}, {"mb", 1}};
constexpr kit::item::Enumeration kSelection{kSelections, io::kWorkField};
constexpr kit::item::Enumeration kProtocol{kProtocols, io::kWorkField};
constexpr kit::item::Enumeration kMonitorType{kMonitorTypes, io::kWorkField};
constexpr kit::item::Enumeration kSizeUnit{kSizeUnits, io::kWorkField};

// Shapes over one item of the shared connection.
int integer(const kit::Store &s, int set, void *v, unsigned csid) { return io::integer(s, set, v, csid, kLogging); }
int text(const kit::Store &s, int set, void *v, unsigned csid) {
  return io::text(s, set, v, csid, io::kWorkField, kLogging);
}
int address(const kit::Store &s, int set, void *v, unsigned csid) { return io::ipv4(s, set, v, csid, kLogging); }
template <const kit::item::Enumeration &E>
int choice(const kit::Store &s, int set, void *v, unsigned csid) {
  return kit::item::enumeration(s, set, v, csid, E, io::kIntCodes, kLogging);
}

template <class Shape>
int global(int set, void *v, unsigned csid, Shape shape) {
  return shape(kit::shared(), set, v, csid);
}
template <class Shape>
int listed(int set, void *v, const int *path, const kit::Rows &marks, Column col, Shape shape) {
  return io::row(set, path, marks, [&](const kit::Store &s, int n) { return shape(s, set, v, col.at(n)); });
}

}  // namespace

// handler, shape, item
#define DL_SETTINGS(X)                                           \
  X(devorvo_Dl_DataLoggingEn, integer, 0x420A90)                 \
  X(devorvo_Dl_DataLoggingSelect, choice<kSelection>, 0x420A91)  \
  X(devorvo_Dl_ExportFileFormat, integer, 0x420A92)              \
  X(devorvo_Dl_FTPdownloadEn, integer, 0x420A93)

// handler, shape, row 1's item
#define DL_PROFILES(X)                                                \
  X(devorvo_Dl_Name, text, 0x420B00)                                  \
  X(devorvo_Dl_CommProtocolType, choice<kProtocol>, 0x420B40)         \
  X(devorvo_Dl_SlaveSerialPort, integer, 0x420B80)                    \
  X(devorvo_Dl_SlaveIDRangeStart, integer, 0x420BC0)                  \
  X(devorvo_Dl_SlaveIDRangeEnd, integer, 0x420C00)                    \
  X(devorvo_Dl_ProxyModeEn, integer, 0x420C40)                        \
  X(devorvo_Dl_ModbusMMonType, choice<kMonitorType>, 0x420C80)        \
  X(devorvo_Dl_ModbusMMonip, address, 0x420CC0)                       \
  X(devorvo_Dl_ModbusMMonport, integer, 0x420D00)                     \
  X(devorvo_Dl_ProxyModeRules, integer, kProxyModeRules)              \
  X(devorvo_Dl_SplitlistEn, integer, 0x420DC0)                        \
  X(devorvo_Dl_Logfilename, text, 0x420E40)                           \
  X(devorvo_Dl_SplitfileEn, integer, 0x420E80)                        \
  X(devorvo_Dl_SplitfileSize, integer, 0x420EC0)                      \
  X(devorvo_Dl_SplitfileSizeUnit, choice<kSizeUnit>, 0x420F00)

// handler, shape, row 1's item
#define DL_PROXY_ENTRIES(X)                           \
  X(devorvo_Dl_ProxyModeName, text, 0x420F40)         \
  X(devorvo_Dl_FunctionNameCode, integer, 0x420F80)   \
  X(devorvo_Dl_StartAddress, integer, 0x420FC0)       \
  X(devorvo_Dl_Numbers, integer, 0x421000)            \
  X(devorvo_Dl_PollTime, integer, 0x421040)

#define DL_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *) { return global(set, v, item, shape); }
#define DL_PROFILE_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *path) { return listed(set, v, path, kProfileMarks, item, shape); }
#define DL_PROXY_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *path) { return listed(set, v, path, kProxyMarks, item, shape); }
DL_SETTINGS(DL_HANDLER)
DL_PROFILES(DL_PROFILE_HANDLER)
DL_PROXY_ENTRIES(DL_PROXY_HANDLER)
