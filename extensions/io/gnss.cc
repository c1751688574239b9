// GNSS receiver: the receiver and NMEA sentence switches, recording to
// storage and the remote report destinations, configuration items of the
// GNSS group on the shared connection.
#include <cstring>

#include "base/codec.h"
#include "base/item_shapes.h"
#include "base/rows.h"
#include "base/stubs.h"
#include "tr069/tr069.h"
#include "extensions/io/serial_items.h"

namespace {

namespace code = tr::code;

// Every set raises 0x80B60001; the storage device and the data format
// raise their daemon's flag before it.
constexpr unsigned kGnssApply = 0x80B60001;
constexpr unsigned kDeviceApply = 0x80B60005;
constexpr unsigned kFormatApply = 0x80B60002;
constexpr kit::Flags kGnss{kit::Flag{kGnssApply}};
constexpr kit::Flags kDeviceFlags{kit::Flag{kDeviceApply}, kit::Flag{kGnssApply}};
constexpr kit::Flags kFormatFlags{kit::Flag{kFormatApply}, kit::Flag{kGnssApply}};

// Remote destinations 1 to 16; a field keeps one item per row, base + n - 1.
constexpr kit::Rows kRemoteMarks{0x202920, 16};  // + n - 1

// Enumeration codes are read with code 2 (unset reads -1); a code without a
// text answers the empty text. Only the exact texts are accepted.
constexpr kit::item::Codes kChoiceCodes{code::kSigned, code::kRaw};
constexpr std::size_t kChoiceField = 36;
constexpr kit::EnumRow kDevices[] = {{"Internal", 0}, {"External", 1}};
constexpr kit::EnumRow kFormats[] = {{"RAW", 0}, {"GPX", 1}};
constexpr kit::EnumRow kUnits[] = {{"KB", 0}, {"MB", 1}};
constexpr kit::EnumRow kProtocols[] = {{"TCP", 0}, {"UDP", 1}};
constexpr kit::item::Enumeration kDeviceChoice{kDevices, kChoiceField, std::nullopt, ""};
constexpr kit::item::Enumeration kFormatChoice{kFormats, kChoiceField, std::nullopt, ""};
constexpr kit::item::Enumeration kUnitChoice{kUnits, kChoiceField, std::nullopt, ""};
constexpr kit::item::Enumeration kProtocolChoice{kProtocols, kChoiceField, std::nullopt, ""};

// Texts are kept in 254 bytes and written without their NUL.
constexpr int kTextField = 254;
// The host address is taken from the first 19 characters of the text.
constexpr std::size_t kHostChars = kit::kDottedChars;

int integer(const kit::Store &s, int set, void *v, unsigned csid) { return io::integer(s, set, v, csid, kGnss); }
int text(const kit::Store &s, int set, void *v, unsigned csid) {
  char buf[kTextField];
  if (!set) {
    s.get_text(csid, buf, kTextField, code::kText);
    kit::val::put_text(v, buf);
    return tr::kOk;
  }
  kit::copy_field(buf, sizeof buf, kit::val::text(v));
  s.write(csid, buf, static_cast<int>(std::strlen(buf)), code::kText);
  kit::raise(s, kGnss);
  return tr::kOk;
}
int address(const kit::Store &s, int set, void *v, unsigned csid) {
  return io::ipv4(s, set, v, csid, kGnss, kHostChars);
}
template <const kit::item::Enumeration &E, const kit::Flags &F>
int choice(const kit::Store &s, int set, void *v, unsigned csid) {
  return kit::item::enumeration(s, set, v, csid, E, kChoiceCodes, F);
}

template <class Shape>
int receiver(int set, void *v, unsigned csid, Shape shape) {
  return shape(kit::shared(), set, v, csid);
}
template <class Shape>
int remote(int set, void *v, const int *path, unsigned base, Shape shape) {
  return io::row(set, path, kRemoteMarks, [&](const kit::Store &s, int n) {
    return shape(s, set, v, kRemoteMarks.field(base).at(n));
  });
}

}  // namespace

// The receiver's fixed type; a set is accepted and stores nothing.
TR_STUB_CONST_TEXT(devorvo_GNSS_GNSSType, "GPS", tr::kOk)

// handler, shape, item
#define GNSS_SETTINGS(X)                                             \
  X(devorvo_GNSS_GNSSEn, integer, 0xB60001)                          \
  X(devorvo_GNSS_GGAEn, integer, 0xB60004)                           \
  X(devorvo_GNSS_GLLEn, integer, 0xB60005)                           \
  X(devorvo_GNSS_GSAEn, integer, 0xB60006)                           \
  X(devorvo_GNSS_GSVEn, integer, 0xB60007)                           \
  X(devorvo_GNSS_RMCEn, integer, 0xB60008)                           \
  X(devorvo_GNSS_VTGEn, integer, 0xB60009)                           \
  X(devorvo_GNSS_AllOtherEn, integer, 0xB6000A)                      \
  X(devorvo_GNSS_AssistedGPSEn, integer, 0xB6000B)                   \
  X(devorvo_GNSS_dayDiff, integer, 0xB6000C)                         \
  X(devorvo_GNSS_SBASEn, integer, 0xB6000D)                          \
  X(devorvo_GNSS_DatatoStorageEn, integer, 0xB60100)                 \
  X(devorvo_GNSS_SelectDevice, (choice<kDeviceChoice, kDeviceFlags>), 0xB60101) \
  X(devorvo_GNSS_Dataformat, (choice<kFormatChoice, kFormatFlags>), 0xB60102)  \
  X(devorvo_GNSS_Datafilename, text, 0xB60103)                       \
  X(devorvo_GNSS_SplifileEn, integer, 0xB60104)                      \
  X(devorvo_GNSS_SplifileSize, integer, 0xB60105)                    \
  X(devorvo_GNSS_SplifileUnit, (choice<kUnitChoice, kGnss>), 0xB60106)

// handler, shape, row 1's item
#define GNSS_REMOTES(X)                                           \
  X(devorvo_GNrm_Enable, integer, 0xB60010)                       \
  X(devorvo_GNrm_HostName, text, 0xB60020)                        \
  X(devorvo_GNrm_HostIP, address, 0xB60030)                       \
  X(devorvo_GNrm_ProtocolType, (choice<kProtocolChoice, kGnss>), 0xB60040) \
  X(devorvo_GNrm_PortNumber, integer, 0xB60050)                   \
  X(devorvo_GNrm_Interval, integer, 0xB60060)                     \
  X(devorvo_GNrm_PrefixMessage, text, 0xB60070)                   \
  X(devorvo_GNrm_SuffixMessage, text, 0xB60080)

#define GNSS_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *) { return receiver(set, v, item, shape); }
#define GNSS_REMOTE_HANDLER(name, shape, item) \
  TR_EXPORT int name(int set, void *v, int *path) { return remote(set, v, path, item, shape); }
GNSS_SETTINGS(GNSS_HANDLER)
GNSS_REMOTES(GNSS_REMOTE_HANDLER)
