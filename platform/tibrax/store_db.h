// The store's database, shared by libtibrax and the store tools: where it
// lives, how it is opened, and the table-level operations of the tools.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tibrax {

// One stored item: the bytes and the value type code they were written with.
struct Item {
  uint32_t csid = 0;
  std::vector<uint8_t> value;
  int code = 0;
};

enum class Table { item, factory };

// Configuration items have bit 31 clear; run-time items have it set.
constexpr uint32_t kRuntimeBit = 0x80000000u;

// $TIBRAX_DB, else $TR069_DEVICE_ROOT/var/tibrax/store.db.
std::string db_path();

// Opens (creating when missing) the database with WAL journal, a busy timeout
// and both tables. Returns nullptr and sets err on failure.
sqlite3 *open_db(std::string &err);

// Table operations for the tools. Each returns false and sets err on failure.
bool load_items(sqlite3 *db, Table t, const std::vector<Item> &items, std::string &err);
bool dump_items(sqlite3 *db, Table t, std::vector<Item> &out, std::string &err);
// found is false when the item is absent.
bool get_item(sqlite3 *db, uint32_t csid, Item &out, bool &found, std::string &err);
// Replaces the configuration items with those of the factory table; run-time
// items stay as they are.
bool restore_factory(sqlite3 *db, std::string &err);

}  // namespace tibrax
