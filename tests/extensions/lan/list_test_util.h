// Row handlers of the NAT and routing lists as table cases: what a set of
// row n writes (mark, item, flag, in the handler's order, with their value
// type codes), what a get reads and answers, and which rows are refused.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lan_test_util.h"
#include "tr069/exports.h"

namespace list_test {

using lan_test::Write;

enum class Kind { kInt, kText, kDotted };
enum class Order { kMarkFirst, kMarkAfter, kNoMark };

struct RowCase {
  const char *name;
  tr_param_fn fn;
  tr_param_fn member;  // the list's selector; nullptr for a list without one
  int rows;            // the last row of the list
  Kind kind;
  std::uint32_t item;  // row 1's item
  int item_code;       // the set's write code
  int read_len, read_code;
  std::uint32_t mark;  // row 1's instance mark
  Order order;
  std::uint32_t flag;
  int flag_code;
};

// A text row handler checked only for its refused rows.
inline RowCase text_row(const char *name, tr_param_fn fn, tr_param_fn member, int rows) {
  return {name, fn, member, rows, Kind::kText, 0, 0, 0, 0, 0, Order::kNoMark, 0, 0};
}

inline std::uint32_t row(std::uint32_t base, int n) { return base + static_cast<std::uint32_t>(n - 1); }
inline std::string row_text(int n) { return "value-" + std::to_string(n); }
inline std::string row_address(int n) { return "10.20." + std::to_string(n >> 8) + "." + std::to_string(n & 0xff); }

inline std::vector<Write> expected_set(const RowCase &c, int n) {
  Write item;
  switch (c.kind) {
    case Kind::kInt: item = lan_test::int_write(row(c.item, n), 40 + n, c.item_code); break;
    case Kind::kText: item = lan_test::text_write(row(c.item, n), row_text(n), c.item_code); break;
    case Kind::kDotted:
      item = lan_test::bytes_write(row(c.item, n), {10, 20, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)},
                                   c.item_code);
      break;
  }
  Write mark = lan_test::int_write(row(c.mark, n), n, 0);
  Write flag = lan_test::int_write(c.flag, 1, c.flag_code);
  switch (c.order) {
    case Order::kMarkFirst: return {mark, item, flag};
    case Order::kMarkAfter: return {item, mark, flag};
    case Order::kNoMark: break;
  }
  return {item, flag};
}

// The reads of a get, as {csid, len, code}.
struct Read {
  std::uint32_t csid;
  int len, code;
  bool operator==(const Read &) const = default;
};
inline std::vector<Read> reads(const std::vector<support::StoreOp> &ops) {
  std::vector<Read> r;
  for (const auto &op : ops)
    if (op.op == "read") r.push_back({op.csid, op.len, op.code});
  return r;
}
inline std::ostream &operator<<(std::ostream &o, const Read &r) {
  return o << "{0x" << std::hex << r.csid << std::dec << " " << r.len << " " << r.code << "}";
}

class ListDevice : public lan_test::LanDevice {
 protected:
  int selector(tr_param_fn member) const { return get(member).value; }

  // A set of row n writes the case's items in order; the get reads them back
  // with the case's length and code; both leave the selector at n.
  void round_trip(const RowCase &c, int n) {
    SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(n));
    clear_journal();
    int rc = c.kind == Kind::kInt ? set_int(c.fn, 40 + n, {n})
                                  : set_text(c.fn, c.kind == Kind::kText ? row_text(n) : row_address(n), {n});
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(written(), expected_set(c, n));
    if (c.member) {
      EXPECT_EQ(selector(c.member), n);
    }
    if (c.member) set_int(c.member, 1);

    clear_journal();
    auto a = get(c.fn, {n});
    EXPECT_EQ(a.rc, 0);
    switch (c.kind) {
      case Kind::kInt: EXPECT_EQ(a.value, 40 + n); break;
      case Kind::kText: EXPECT_EQ(a.text, row_text(n)); break;
      case Kind::kDotted: EXPECT_EQ(a.text, row_address(n)); break;
    }
    EXPECT_EQ(reads(journal()), (std::vector<Read>{{row(c.item, n), c.read_len, c.read_code}}));
    if (c.member) {
      EXPECT_EQ(selector(c.member), n);
    }
  }

  // Rows outside the list: a set stores nothing and a get leaves the value
  // untouched, both -1; the selector still takes the row.
  void refused(const RowCase &c, int n) {
    SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(n));
    clear_journal();
    EXPECT_EQ(c.kind == Kind::kInt ? set_int(c.fn, 5, {n}) : set_text(c.fn, "10.0.0.1", {n}), -1);
    EXPECT_TRUE(written().empty());
    if (c.member) {
      EXPECT_EQ(selector(c.member), n);
    }
    auto a = get(c.fn, {n});
    EXPECT_EQ(a.rc, -1);
    EXPECT_TRUE(a.untouched);
  }

  void walk(const std::vector<RowCase> &cases) {
    for (const auto &c : cases) {
      for (int n : {1, 3, c.rows}) round_trip(c, n);
      for (int n : {0, -1, c.rows + 1}) refused(c, n);
    }
  }
};

}  // namespace list_test
