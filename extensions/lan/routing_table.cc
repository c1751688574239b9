// The router's current IPv4 routes, read only: one file per column in the
// agent's folder, two heading lines and then route k on line k + 2.
#include "base/fs.h"
#include "base/rows.h"
#include "base/value.h"
#include "tr069/tr069.h"

namespace {

constexpr int kHeadingLines = 2;
// A line shorter than this, its line end counted, holds no value.
constexpr std::size_t kShortestValue = 2;

struct RouteFile {
  const char *path;
  std::size_t chars;  // the longest answer
  bool short_lines;   // short lines are answered too
};

// Route k's line, its line end included, cut to the file's width; a missing
// file or line answers the empty text.
int route_line(int set, void *v, const int *p, const RouteFile &f) {
  if (set) return tr::kFail;
  long long k = kit::instance(p, 0);
  std::string line;
  if (k >= 1) line = kit::read_raw_line(f.path, k - 1 + kHeadingLines, f.chars).value_or("");
  if (!f.short_lines && line.size() < kShortestValue) line.clear();
  kit::val::put_text(v, line);
  return tr::kOk;
}

constexpr RouteFile kDestinations{"/etc/Tessarine/tr98_route_ip", 15, false};
constexpr RouteFile kGateways{"/etc/Tessarine/tr98_route_gw", 15, false};
constexpr RouteFile kMasks{"/etc/Tessarine/tr98_route_mask", 15, false};
constexpr RouteFile kMetrics{"/etc/Tessarine/tr98_route_metric", 255, true};
constexpr RouteFile kInterfaces{"/etc/Tessarine/tr98_route_if", 255, false};

}  // namespace

TR_EXPORT int devorvo_RiT_DestIP(int set, void *v, int *p) { return route_line(set, v, p, kDestinations); }
TR_EXPORT int devorvo_RiT_GatewayIP(int set, void *v, int *p) { return route_line(set, v, p, kGateways); }
TR_EXPORT int devorvo_RiT_SubnetMask(int set, void *v, int *p) { return route_line(set, v, p, kMasks); }
TR_EXPORT int devorvo_RiT_Metric(int set, void *v, int *p) { return route_line(set, v, p, kMetrics); }
TR_EXPORT int devorvo_RiT_Interface(int set, void *v, int *p) { return route_line(set, v, p, kInterfaces); }
