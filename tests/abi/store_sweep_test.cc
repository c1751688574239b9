// Every parameter handler on a store holding hostile values. Each item a
// handler reads on the sample device is seeded in turn, the others at their
// sample values, with the extremes of a 4-byte number and with a long text
// without its NUL; then a get, and sets at the first, a middle and the
// largest instance path. Checks: no sanitizer report, no answer past its
// value, the set sweep's checks, and a census of the store groups written:
// a handler writes only into the groups it writes on the sample device.
//
// Two stages joined by plan files in the build folder. The plan cases
// (StorePlan, a share of the handlers each) find every handler's items,
// groups and call times on the sample device; the shard cases (StoreShard)
// split the seeded runs of all handlers by their estimated time, so a
// handler that reads 150 items spreads over several cases. CTest runs the
// plan first (a fixture); a shard case run on its own makes the plan files
// it misses. A seeded item holds INT_MIN, INT_MAX, -1, 65,536 or 5,000
// bytes of '9' (0x39393939 to a 4-byte read).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sweep.h"

namespace {

using namespace abisweep;

constexpr std::size_t kPlanPerPart = 200;
// Shards of the seeded runs, per handler of the ABI file.
constexpr std::size_t kHandlersPerShard = 100;

const std::vector<int> kPathOne(16, 1);
// The instance paths: the first row, a row past the 16- and 28-row tables,
// and the largest number, in all 16 elements.
const std::vector<std::vector<int>> kPaths = {kPathOne, std::vector<int>(16, 29), std::vector<int>(16, INT_MAX)};

// The estimated fixed time of a run or a set besides the handler's own: a
// restore, a journal read, the record files' check.
constexpr std::int64_t kRunOverheadUs = 300;

// The stored values: 4-byte numbers, and a text longer than every buffer
// with no NUL at all.
constexpr int kSeedInts[] = {INT_MIN, INT_MAX, -1, 65536};
constexpr std::size_t kSeedTextLength = 5000;
constexpr std::size_t kSeedValues = std::size(kSeedInts) + 1;

// Handlers whose writes outside their sample groups follow the stored state
// by design, with the reason.
struct Allowed {
  const char *handler;
  const char *reason;
};
constexpr Allowed kAllowedWrites[] = {
    // The sample group is no NAT group, so the sample sets store nothing;
    // with the stored NAT switch on, the set writes the group's name and
    // VLAN id and raises the VLAN flag.
    {"devorvo_Vlan_PortWVIDJoin", "writes only for a group whose stored NAT switch is on"},
};

bool write_allowed(const std::string &name) {
  for (const auto &a : kAllowedWrites)
    if (name == a.handler) return true;
  return false;
}

// The store group of an item: bits 16 to 30 and the run-time bit 31.
std::uint16_t group_of(std::uint32_t csid) { return static_cast<std::uint16_t>(csid >> 16); }
constexpr std::uint16_t kRuntimeGroup = 0x8000;

// What a handler does on the sample device.
struct Plan {
  std::string name;
  std::vector<std::uint32_t> items;                 // read by a get and a set at the first path
  std::vector<std::set<std::uint32_t>> set_reads =  // read by a set, per path
      std::vector<std::set<std::uint32_t>>(kPaths.size());
  std::set<std::uint16_t> groups;       // written by a get and five sets
  bool path_blind = false;              // gets at every path read and answer alike
  std::int64_t get_us = 0, set_us = 0;  // the mean time of a call
};

std::string plan_path(int part) { return std::string(PLAN_DIR) + "/plan." + std::to_string(part); }

int plan_parts() { return static_cast<int>((params().size() + kPlanPerPart - 1) / kPlanPerPart); }
int shard_count() {
  return std::max(1, static_cast<int>((params().size() + kHandlersPerShard - 1) / kHandlersPerShard));
}

std::string hex(std::uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08x", v);
  return b;
}

template <typename C>
void put_list(std::ostream &out, const C &c) {
  out << '\t';
  for (auto v : c) out << v << ' ';
}

void write_plan(const std::vector<Plan> &plans, int part) {
  std::string tmp = plan_path(part) + ".tmp." + std::to_string(getpid());
  {
    std::ofstream out(tmp);
    for (const auto &p : plans) {
      out << p.name << '\t' << p.path_blind << ' ' << p.get_us << ' ' << p.set_us;
      put_list(out, p.groups);
      put_list(out, p.items);
      for (const auto &r : p.set_reads) put_list(out, r);
      out << '\n';
    }
  }
  ASSERT_EQ(std::rename(tmp.c_str(), plan_path(part).c_str()), 0) << plan_path(part);
}

bool read_plan(int part, std::vector<Plan> &out) {
  std::ifstream in(plan_path(part));
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    Plan p;
    std::string head, groups, items;
    std::getline(ls, p.name, '\t');
    std::getline(ls, head, '\t');
    std::getline(ls, groups, '\t');
    std::getline(ls, items, '\t');
    std::istringstream hs(head), gs(groups), is(items);
    hs >> p.path_blind >> p.get_us >> p.set_us;
    unsigned v;
    while (gs >> v) p.groups.insert(static_cast<std::uint16_t>(v));
    while (is >> v) p.items.push_back(v);
    for (auto &r : p.set_reads) {
      std::string list;
      std::getline(ls, list, '\t');
      std::istringstream rs(list);
      while (rs >> v) r.insert(v);
    }
    out.push_back(p);
  }
  return true;
}

class StoreSweep : public Checks {
 protected:
  void SetUp() override {
    support::Device::SetUp();
    if (HasFatalFailure()) return;
    load_sample_with_records();
    if (HasFatalFailure()) return;
    keep_store();
    if (HasFatalFailure()) return;
    restore_store();
    clear_calls();
    init_tibrax();
  }
  void TearDown() override {
    fin_tibrax();
    support::Device::TearDown();
  }

  // The five set values of the census: the stored answer (a handler that
  // compares before it writes stores nothing for it) and four others.
  static std::vector<std::string> census_texts(const support::Answer &a) { return {a.text, "1", "0", "rec-1", ""}; }
  static std::vector<int> census_ints(const support::Answer &a) { return {a.untouched ? 1 : a.value, 1, 0, 2, -1}; }

  // The set values of a run: every hostile value at the first path, the
  // edge values at the others.
  static std::vector<std::string> texts_at(std::size_t path) {
    return path == 0 ? kHostileTexts : std::vector<std::string>{"", kLong};
  }
  static std::vector<int> ints_at(const abifile::Export &e, std::size_t path) {
    std::vector<int> out;
    for (int v : path == 0 ? kHostileInts : std::vector<int>{0, INT_MAX})
      if (fits(e, v)) out.push_back(v);
    return out;
  }

  // The items read and the groups written since the last restore.
  void note(std::vector<std::uint32_t> *reads, std::set<std::uint16_t> *groups) const {
    for (const auto &op : journal()) {
      if (op.op == "read" && reads) reads->push_back(op.csid);
      if (op.op == "write" && groups) groups->insert(group_of(op.csid));
    }
  }

  static std::int64_t micros_since(std::chrono::steady_clock::time_point t0) {
    return static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());
  }

  // A get and a set at the first path give the items; a handler that
  // reads none has no runs. Then the gets at the other paths, the rest of
  // the census, and the reads of the runs' sets at the other paths.
  Plan plan_of(const abifile::Export &e) {
    Plan p;
    p.name = e.name;
    auto fn = handler(e);
    const bool text = e.type == "text";
    restore_store();
    auto t0 = std::chrono::steady_clock::now();
    const support::Answer a = get(fn, kPathOne);
    p.get_us = micros_since(t0);
    std::vector<std::uint32_t> get_reads, set_reads;
    note(&get_reads, &p.groups);
    const auto texts = census_texts(a);
    const auto ints = census_ints(a);
    int sets = 0;
    auto set = [&](std::size_t i) {
      restore_store();
      auto t1 = std::chrono::steady_clock::now();
      text ? set_text(fn, texts[i], kPathOne) : set_int(fn, ints[i], kPathOne);
      p.set_us += micros_since(t1);
      ++sets;
      note(&set_reads, &p.groups);
      p.set_reads[0].insert(set_reads.begin(), set_reads.end());
    };
    set(0);
    std::set<std::uint32_t> seen;
    for (const auto *reads : {&get_reads, &set_reads})
      for (auto c : *reads)
        if (seen.insert(c).second) p.items.push_back(c);
    if (p.items.empty()) {
      clear_calls();
      return p;
    }
    int gets = 1;
    p.path_blind = true;
    for (std::size_t i = 1; i < kPaths.size(); ++i) {
      restore_store();
      t0 = std::chrono::steady_clock::now();
      const support::Answer other = get(fn, kPaths[i]);
      p.get_us += micros_since(t0);
      ++gets;
      std::vector<std::uint32_t> reads;
      note(&reads, nullptr);
      if (reads != get_reads || other.text != a.text || other.value != a.value || other.untouched != a.untouched)
        p.path_blind = false;
    }
    for (std::size_t i = 1; i < texts.size(); ++i) set(i);
    for (std::size_t i = 1; i < kPaths.size(); ++i) {
      const auto edge_texts = texts_at(i);
      const auto edge_ints = ints_at(e, i);
      for (std::size_t k = 0; k < (text ? edge_texts.size() : edge_ints.size()); ++k) {
        restore_store();
        t0 = std::chrono::steady_clock::now();
        text ? set_text(fn, edge_texts[k], kPaths[i]) : set_int(fn, edge_ints[k], kPaths[i]);
        p.set_us += micros_since(t0);
        ++sets;
        std::vector<std::uint32_t> reads;
        note(&reads, nullptr);
        p.set_reads[i].insert(reads.begin(), reads.end());
      }
    }
    p.get_us /= gets;
    p.set_us /= sets;
    clear_calls();
    return p;
  }

 public:
  void plan_part(int part) {
    auto all = params();
    std::vector<Plan> plans;
    for (std::size_t i = part * kPlanPerPart; i < all.size() && i < (part + 1) * kPlanPerPart; ++i) {
      ASSERT_NE(handler(all[i]), nullptr) << all[i].name;
      plans.push_back(plan_of(all[i]));
    }
    write_plan(plans, part);
  }

 protected:
  // A write into a group of the sample run, or into the run-time flags of
  // one of its configuration groups.
  static bool in_census(const Plan &p, std::uint16_t g) {
    if (p.groups.count(g)) return true;
    return (g & kRuntimeGroup) && p.groups.count(static_cast<std::uint16_t>(g & ~kRuntimeGroup));
  }

  support::StoreItem seed_of(std::uint32_t csid, std::size_t value) const {
    if (value < std::size(kSeedInts)) {
      support::StoreItem it{csid, std::vector<std::uint8_t>(4), 0};
      std::memcpy(it.bytes.data(), &kSeedInts[value], 4);
      return it;
    }
    return {csid, std::vector<std::uint8_t>(kSeedTextLength, '9'), 4};
  }
  static std::string seed_name(std::size_t value) {
    return value < std::size(kSeedInts) ? std::to_string(kSeedInts[value]) : "a long text without NUL";
  }

  // A set at a path that reads no seeded item on the sample device cannot
  // see it, and a get that reads and answers alike at every path there does
  // not look at its path: those calls are left out of the runs.
  static bool sets_see(const Plan &p, std::size_t path, std::uint32_t csid) {
    return p.set_reads[path].count(csid) > 0;
  }
  static std::size_t paths_of(const Plan &p) { return p.path_blind ? 1 : kPaths.size(); }

  // The estimated time of one seeded run, from the plan's timings: what
  // the runs are split by.
  static std::int64_t cost_of(const abifile::Export &e, const Plan &p, std::uint32_t csid) {
    std::int64_t sets = 0;
    for (std::size_t i = 0; i < kPaths.size(); ++i)
      if (sets_see(p, i, csid))
        sets += static_cast<std::int64_t>(e.type == "text" ? texts_at(i).size() : ints_at(e, i).size());
    return kRunOverheadUs + static_cast<std::int64_t>(paths_of(p)) * p.get_us +
           sets * (p.set_us + p.get_us + kRunOverheadUs);
  }

  // One seeded run: the gets, the sets, then the census.
  void seeded_run(const abifile::Export &e, const Plan &p, std::uint32_t csid, std::size_t value) {
    auto fn = handler(e);
    std::string seeded = "with " + hex(csid) + " holding " + seed_name(value);
    std::fprintf(stderr, "%s %s\n", e.name.c_str(), seeded.c_str());
    restore_store({seed_of(csid, value)});
    clear_calls();
    for (std::size_t i = 0; i < paths_of(p); ++i)
      if (!check_get(e, fn, kPaths[i], seeded + ", at path " + std::to_string(kPaths[i][0]))) return;
    for (std::size_t i = 0; i < kPaths.size(); ++i) {
      if (!sets_see(p, i, csid)) continue;
      const auto &path = kPaths[i];
      std::string at = seeded + ", at path " + std::to_string(path[0]);
      if (e.type == "text") {
        for (const auto &t : texts_at(i)) {
          set_text(fn, t, path);
          after_set(e, fn, path, "\"" + t.substr(0, 40) + "\" " + at);
        }
      } else {
        for (int v : ints_at(e, i)) {
          set_int(fn, v, path);
          after_set(e, fn, path, std::to_string(v) + " " + at);
        }
      }
    }
    if (!write_allowed(e.name)) {
      std::set<std::uint16_t> reported;
      for (const auto &op : writes()) {
        auto g = group_of(op.csid);
        // Writing over the seeded item itself is a write-back, not a stray write.
        if (op.csid != csid && !in_census(p, g) && reported.insert(g).second)
          ADD_FAILURE() << e.name << " " << seeded << ": wrote " << hex(op.csid)
                        << ", outside the groups it writes on the sample device";
      }
    }
    check_calls(e.name + " " + seeded, 0);
  }

 public:
  // The seeded runs of all handlers in plan order, cut into shards of about
  // equal time; this shard's runs.
  void shard(int index) {
    std::vector<Plan> plans;
    for (int part = 0; part < plan_parts(); ++part) {
      if (read_plan(part, plans)) continue;
      plan_part(part);
      ASSERT_TRUE(read_plan(part, plans)) << plan_path(part);
    }
    std::map<std::string, abifile::Export> by_name;
    for (const auto &e : params()) by_name[e.name] = e;
    std::int64_t total = 0;
    for (const auto &p : plans)
      for (auto c : p.items) total += cost_of(by_name.at(p.name), p, c) * static_cast<std::int64_t>(kSeedValues);
    const std::int64_t n = shard_count();
    const std::int64_t begin = total / n * index, end = index + 1 == n ? total + 1 : total / n * (index + 1);
    std::int64_t at = 0;
    int done = 0;
    for (const auto &p : plans) {
      const auto &e = by_name.at(p.name);
      for (auto c : p.items) {
        const std::int64_t cost = cost_of(e, p, c);
        for (std::size_t v = 0; v < kSeedValues; ++v, at += cost) {
          if (at < begin || at >= end) continue;
          seeded_run(e, p, c, v);
          ++done;
        }
      }
    }
    RecordProperty("seeded_runs", done);
    RecordProperty("hostile_arguments", whole_args_);
  }
};

class StorePlan : public StoreSweep, public ::testing::WithParamInterface<int> {};
class StoreShard : public StoreSweep, public ::testing::WithParamInterface<int> {};

TEST_P(StorePlan, Part) { plan_part(GetParam()); }
TEST_P(StoreShard, Runs) { shard(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Abi, StorePlan, ::testing::Range(0, plan_parts()));
INSTANTIATE_TEST_SUITE_P(Abi, StoreShard, ::testing::Range(0, shard_count()));

// The restore the runs start from: exactly the kept items, the changed ones
// on top, and an empty journal.
class StoreRestore : public support::Device {};

TEST_F(StoreRestore, PutsBackExactlyTheKeptItems) {
  seed_int(0x00300051, 7);
  seed_text(0x00300005, "kept");
  seed_factory_int(0x00300051, 1);
  keep_store();
  // A factory restore wipes the configuration; then a new item.
  seed_factory_int(0x00300051, 2);
  const std::string factory_restore = path("/fakes/bin/tibraxuds") + " -r 2";
  ASSERT_EQ(std::system(factory_restore.c_str()), 0);
  seed_int(0x00400001, 9);
  restore_store({{0x00300005, {'n', 'e', 'w', 0}, 4}});
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(item_int(0x00300051), 7);
  EXPECT_EQ(item_text(0x00300005), "new");
  EXPECT_FALSE(has_item(0x00400001));
  restore_store();
  EXPECT_EQ(item_text(0x00300005), "kept");
  // The kept factory table came back too.
  ASSERT_EQ(std::system(factory_restore.c_str()), 0);
  EXPECT_EQ(item_int(0x00300051), 1);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The library forks for every shell line, and a fork copies the page tables
// of the whole process: with the sanitizer's default quarantine of freed
// memory (256 MB) a shard's forks cost 15 ms each, most of its time. A
// smaller quarantine still holds the memory freed by the last calls.
extern "C" const char *__asan_default_options() { return "quarantine_size_mb=16"; }
#endif
