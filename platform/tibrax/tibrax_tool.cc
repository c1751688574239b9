// tibrax: the store for people and fixtures.
//   tibrax load [--factory] FILE   seed file into the item (or factory) table
//   tibrax dump [--factory]        the table as a seed file
//   tibrax get CSID [TYPE]         one item's value
//   tibrax set CSID TYPE VALUE     one item
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "seed.h"
#include "store_db.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: tibrax load [--factory] FILE\n"
               "       tibrax dump [--factory]\n"
               "       tibrax get CSID [int|text|ipv4|mac|hex]\n"
               "       tibrax set CSID int|text|ipv4|mac|hex VALUE\n");
}

// Returns 1 so that a command can end with "return fail(...)"; usage errors return 2 instead.
int fail(const std::string &msg) {
  std::fprintf(stderr, "tibrax: %s\n", msg.c_str());
  return 1;
}

// Opens the store; prints the reason when it cannot.
sqlite3 *open_store() {
  std::string err;
  sqlite3 *db = tibrax::open_db(err);
  if (db == nullptr) fail(err);
  return db;
}

// Closes the database on each return after its declaration; the commands create it only once the
// handle is known not to be null.
struct DbCloser {
  sqlite3 *db;
  ~DbCloser() { sqlite3_close(db); }
};

int cmd_load(const std::vector<std::string> &args) {
  tibrax::Table table = tibrax::Table::item;
  size_t i = 0;
  if (i < args.size() && args[i] == "--factory") {
    table = tibrax::Table::factory;
    ++i;
  }
  // i is now the index FILE must have, and it must be the last argument: "--factory seed.txt"
  // gives i 1 and size 2, while "--factory" alone has size 1 and ends in the usage text.
  if (args.size() != i + 1) {
    usage();
    return 2;
  }
  const std::string &file = args[i];
  std::ifstream in(file);
  if (!in) return fail("cannot open '" + file + "'");
  std::vector<tibrax::Item> items;
  std::string err;
  // The whole file is parsed before the store is opened, so a malformed line leaves the database
  // untouched and does not even create it.
  if (!tibrax::parse_seed(in, file, items, err)) return fail(err + "; nothing loaded");
  sqlite3 *db = open_store();
  if (db == nullptr) return 1;
  DbCloser closer{db};
  if (!tibrax::load_items(db, table, items, err)) return fail("load failed: " + err + "; nothing loaded");
  return 0;
}

int cmd_dump(const std::vector<std::string> &args) {
  tibrax::Table table = tibrax::Table::item;
  if (args.size() == 1 && args[0] == "--factory") {
    table = tibrax::Table::factory;
  } else if (!args.empty()) {
    usage();
    return 2;
  }
  sqlite3 *db = open_store();
  if (db == nullptr) return 1;
  DbCloser closer{db};
  std::vector<tibrax::Item> items;
  std::string err;
  // All rows are collected before the first is printed, so a read error gives no partial seed file
  // on standard output.
  if (!tibrax::dump_items(db, table, items, err)) return fail("dump failed: " + err);
  for (const auto &it : items) std::printf("%s\n", tibrax::seed_line(it).c_str());
  return 0;
}

int cmd_get(const std::vector<std::string> &args) {
  if (args.empty() || args.size() > 2) {
    usage();
    return 2;
  }
  uint32_t csid = 0;
  if (!tibrax::parse_csid(args[0], csid)) return fail("malformed CSID '" + args[0] + "'");
  tibrax::Type type{};
  if (args.size() == 2 && !tibrax::parse_type(args[1], type)) return fail("unknown type '" + args[1] + "'");
  sqlite3 *db = open_store();
  if (db == nullptr) return 1;
  DbCloser closer{db};
  tibrax::Item it;
  bool found = false;
  std::string err;
  if (!tibrax::get_item(db, csid, it, found, err)) return fail("read failed: " + err);
  if (!found) return fail("item " + args[0] + " is not set");
  // Without a TYPE argument the choice has to wait until the item is read, because it depends on
  // the stored bytes and code.
  if (args.size() < 2) type = tibrax::natural_type(it);
  std::string value;
  // This can fail when the caller names a type whose form the stored bytes do not have; the
  // message then gives the stored size.
  if (!tibrax::format(it, type, value))
    return fail("item " + args[0] + " holds " + std::to_string(it.value.size()) + " bytes, not a " +
                tibrax::type_name(type) + " value");
  std::printf("%s\n", value.c_str());
  return 0;
}

int cmd_set(const std::vector<std::string> &args) {
  if (args.size() != 3) {
    usage();
    return 2;
  }
  // parse_csid fills the CSID and encode the bytes and code, all before the store is opened, so
  // bad arguments never reach the database.
  tibrax::Item it;
  if (!tibrax::parse_csid(args[0], it.csid)) return fail("malformed CSID '" + args[0] + "'");
  tibrax::Type type;
  if (!tibrax::parse_type(args[1], type)) return fail("unknown type '" + args[1] + "'");
  std::string err;
  if (!tibrax::encode(type, args[2], it, err)) return fail(err);
  sqlite3 *db = open_store();
  if (db == nullptr) return 1;
  DbCloser closer{db};
  // A list of one item goes through the same transaction as a full load and replaces an existing
  // item of that CSID. The factory table is not touched.
  if (!tibrax::load_items(db, tibrax::Table::item, {it}, err)) return fail("write failed: " + err);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    usage();
    return 2;
  }
  const std::string cmd = argv[1];
  // The argc check above keeps this range valid; with just a command name it is empty.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (cmd == "load") return cmd_load(args);
  if (cmd == "dump") return cmd_dump(args);
  if (cmd == "get") return cmd_get(args);
  if (cmd == "set") return cmd_set(args);
  std::fprintf(stderr, "tibrax: unknown command '%s'\n", cmd.c_str());
  usage();
  return 2;
}
