# SQLite for the store stand-in. The router build points SQLITE3_ROOT at the
# unpacked mipsel packages (see scripts/fetch-mipsel-sqlite).
if(SQLITE3_ROOT)
  find_path(SQLite3_INCLUDE_DIR sqlite3.h PATHS ${SQLITE3_ROOT}/usr/include NO_DEFAULT_PATH)
  find_library(SQLite3_LIBRARY NAMES sqlite3 PATHS ${SQLITE3_ROOT}/usr/lib/mipsel-linux-gnu NO_DEFAULT_PATH)
endif()
find_package(SQLite3 REQUIRED)
