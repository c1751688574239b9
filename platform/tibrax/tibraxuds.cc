// tibraxuds: the store daemon's command line. "-r 2" restores the factory
// configuration: the configuration items become those of the factory table;
// run-time items are left as they are. -p (pid file) and -k are accepted.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "store_db.h"

namespace {
void usage() { std::fprintf(stderr, "usage: tibraxuds [-p PIDFILE] [-k N] -r 2\n"); }
}  // namespace

int main(int argc, char **argv) {
  const char *restore = nullptr;
  int opt;
  opterr = 0;
  while ((opt = getopt(argc, argv, "p:k:r:")) != -1) {
    switch (opt) {
      case 'p':
      case 'k':
        break;
      case 'r':
        restore = optarg;
        break;
      default:
        if (optopt == 'p' || optopt == 'k' || optopt == 'r')
          std::fprintf(stderr, "tibraxuds: option '-%c' needs an argument\n", optopt);
        else
          std::fprintf(stderr, "tibraxuds: unknown option '-%c'\n", optopt);
        usage();
        return 2;
    }
  }
  if (optind < argc) {
    std::fprintf(stderr, "tibraxuds: unexpected argument '%s'\n", argv[optind]);
    usage();
    return 2;
  }
  if (restore == nullptr) {
    usage();
    return 2;
  }
  if (std::strcmp(restore, "2") != 0) {
    std::fprintf(stderr, "tibraxuds: unsupported restore mode '%s'\n", restore);
    return 1;
  }
  std::string err;
  sqlite3 *db = tibrax::open_db(err);
  if (db == nullptr) {
    std::fprintf(stderr, "tibraxuds: %s\n", err.c_str());
    return 1;
  }
  const bool ok = tibrax::restore_factory(db, err);
  sqlite3_close(db);
  if (!ok) {
    std::fprintf(stderr, "tibraxuds: factory restore failed: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
