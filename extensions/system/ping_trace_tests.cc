// Ping and traceroute tests of the vendor tree: the host, interface and
// protocol live in run-time items of the system group, which the router's
// ping-action and traceroute-action read; a set of an action handler starts
// the tool, a get answers an excerpt of its result file.
#include <cstring>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/codec.h"
#include "base/exec.h"
#include "base/fs.h"
#include "base/item_shapes.h"
#include "base/log.h"
#include "base/store.h"
#include "base/value.h"
#include "device/trace_route.h"
#include "tr069/tr069.h"

namespace {

namespace code = tr::code;

constexpr unsigned kPingHost = 0x80150005;
constexpr unsigned kPingKind = 0x80150104;
constexpr unsigned kPingIndex = 0x80150105;
constexpr unsigned kTraceKind = 0x80150106;
constexpr unsigned kTraceIndex = 0x80150107;
constexpr unsigned kTraceProtocol = 0x80150108;

constexpr int kHostField = 256;
constexpr int kTextField = 256;

// The interface of a test: a kind (0 automatic, 1 LAN side, 2 WAN) and an
// index within the kind.
struct Interface {
  const char *text;
  int kind, index;
};
constexpr Interface kInterfaces[] = {{"LAN", 1, 1}, {"VLAN-3", 1, 4}, {"WAN-1", 2, 1}, {"Auto", 0, 0}};
constexpr int kLanSide = 1, kWan = 2, kAuto = 0;

constexpr kit::EnumRow kProtocols[] = {{"UDP", 0}, {"ICMP", 1}};

int host(int set, void *v, unsigned csid) {
  return kit::item::text(kit::shared(), set, v, csid, kHostField, code::kText, {});
}

int interface(int set, void *v, unsigned kind_item, unsigned index_item) {
  const auto s = kit::shared();
  if (set) {
    const auto text = kit::cut(kit::val::text(v), kTextField);
    for (const auto &i : kInterfaces)
      if (text == i.text) {
        s.put_int(kind_item, i.kind);
        s.put_int(index_item, i.index);
        break;
      }
    return tr::kOk;
  }
  switch (s.get_int(kind_item, code::kSigned, -1)) {
    case kLanSide:
      switch (s.get_int(index_item, code::kValue, 0)) {
        case 1: kit::val::put_text(v, "LAN"); break;
        case 4: kit::val::put_text(v, "VLAN-3"); break;
        default: break;
      }
      break;
    case kWan: kit::val::put_text(v, "WAN-1"); break;
    case kAuto: kit::val::put_text(v, "Auto"); break;
    default: kit::val::put_text(v, ""); break;
  }
  return tr::kOk;
}

// A text outside the table keeps the protocol the item held.
int protocol(int set, void *v) {
  const auto s = kit::shared();
  if (!set) {
    kit::val::put_text(v, kit::enum_text(kProtocols, s.get_int(kTraceProtocol, code::kSigned, -1)));
    return tr::kOk;
  }
  const auto c = kit::enum_code(kProtocols, kit::cut(kit::val::text(v), kTextField));
  s.put_int(kTraceProtocol, c ? *c : s.get_int(kTraceProtocol, code::kValue, 0));
  return tr::kOk;
}

// One test tool and what its result file gives.
struct Test {
  const char *tool;
  const char *result;
  const char *hint;
  bool keep_tail;       // the ping keeps the end of its result, the traceroute the start
  std::size_t excerpt;  // characters kept
};
constexpr Test kPing{"ping-action", "/var/run/ping_result",
                     "please set any value to do ping and waitting for 5~10 seconds to get results", true, 109};
constexpr Test kTrace{"traceroute-action", "/var/run/traceroute_result",
                      "please set any value to do traceroute and waitting for 5~10 seconds to get results", false, 120};

constexpr std::size_t kResultBuffer = 2560;
constexpr unsigned kStartWait = 5;

// The kept text without its first line: every further line, each followed
// by one blank. A run of CR and LF is one line end.
std::string after_first_line(std::string_view text) {
  constexpr std::string_view kEnds = "\r\n";
  std::string out;
  bool first = true;
  for (std::size_t at = text.find_first_not_of(kEnds); at != std::string_view::npos;) {
    const std::size_t end = text.find_first_of(kEnds, at);
    const auto piece = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!first) out.append(piece).push_back(' ');
    first = false;
    if (end == std::string_view::npos) break;
    at = text.find_first_not_of(kEnds, end);
  }
  return out;
}

int action(const Test &t, int set, void *v) {
  if (set) {
    kit::sh(std::string(t.tool) + " start");
    kit::sh(std::string(t.tool) + " show");
    kit::pause_seconds(kStartWait);
    return tr::kOk;
  }
  char buf[kResultBuffer] = {};
  if (kit::read_into(t.result, buf, sizeof buf) < 0) {
    kit::val::put_text(v, t.hint);
    return tr::kOk;
  }
  std::string_view text(buf);
  if (text.size() > t.excerpt) text = t.keep_tail ? text.substr(text.size() - t.excerpt) : text.substr(0, t.excerpt);
  const std::string kept(text);
  TR_LOG("murvo debug ping 1 ans=%s\n", kept.c_str());
  kit::val::put_text(v, after_first_line(kept));
  return tr::kOk;
}

}  // namespace

TR_EXPORT int devorvo_PingTest_HostIP(int set, void *v, int *) { return host(set, v, kPingHost); }
TR_EXPORT int devorvo_PingTest_Interface(int set, void *v, int *) { return interface(set, v, kPingKind, kPingIndex); }
TR_EXPORT int devorvo_PingTest_Ping(int set, void *v, int *) { return action(kPing, set, v); }
TR_EXPORT int devorvo_TraceTest_HostIP(int set, void *v, int *) { return host(set, v, trace_route::kHostItem); }
TR_EXPORT int devorvo_TraceTest_Interface(int set, void *v, int *) { return interface(set, v, kTraceKind, kTraceIndex); }
TR_EXPORT int devorvo_TraceTest_Potocol(int set, void *v, int *) { return protocol(set, v); }
TR_EXPORT int devorvo_TraceTest_Tracert(int set, void *v, int *) { return action(kTrace, set, v); }
