# SQLite for the store stand-in. The router build points SQLITE3_ROOT at the
# unpacked mipsel packages (scripts/test fetches them into build/mipsel-sysroot).
# That folder lies outside the cross tree, so it is searched explicitly and
# nowhere else: a host library must never be picked up.
if(SQLITE3_ROOT)
  find_path(SQLite3_INCLUDE_DIR sqlite3.h
    PATHS ${SQLITE3_ROOT}/usr/include
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_library(SQLite3_LIBRARY NAMES sqlite3
    PATHS ${SQLITE3_ROOT}/usr/lib/mipsel-linux-gnu
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT SQLite3_INCLUDE_DIR OR NOT SQLite3_LIBRARY)
    message(FATAL_ERROR "SQLITE3_ROOT=${SQLITE3_ROOT} holds no sqlite3.h or libsqlite3.so "
                        "(unpack libsqlite3-0 and libsqlite3-dev of the target there)")
  endif()
endif()
find_package(SQLite3)
if(NOT SQLite3_FOUND)
  if(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "No SQLite for the target: set SQLITE3_ROOT to the unpacked "
                        "libsqlite3-0 and libsqlite3-dev packages of the target (scripts/test fetches them)")
  endif()
  message(FATAL_ERROR "No SQLite found: install libsqlite3-dev")
endif()
