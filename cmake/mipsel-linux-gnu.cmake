# The router build: 32-bit little-endian MIPS Linux with Debian's
# g++-mipsel-linux-gnu; programs built here run under qemu-mipsel.
#
#   cmake -S . -B build/mipsel -DCMAKE_TOOLCHAIN_FILE=cmake/mipsel-linux-gnu.cmake \
#         -DSQLITE3_ROOT=<folder with the unpacked libsqlite3 mipsel packages>

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mipsel)

set(CMAKE_C_COMPILER mipsel-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER mipsel-linux-gnu-g++)

# 64-bit file offsets and inode numbers for these 32-bit programs. Without
# them readdir fails with EOVERFLOW under qemu on a 64-bit host, whose file
# systems hand out 64-bit directory positions, and stat fails on large inode
# numbers. No exported interface carries off_t, so the agent is unaffected.
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")

# Target headers and libraries come from the cross tree only, never from the
# host; programs (code generators, tools) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/mipsel-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test discovery and ctest run the test programs through the emulator; the
# cross C library's loader and libraries are found under -L, the project's
# own libraries and SQLite through the build RPATH.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mipsel;-L;/usr/mipsel-linux-gnu)

# The router's release build is -O2, as the distribution builds it: smaller
# code for the flash, and free of GCC 12's false -Wrestrict warnings at -O3
# in std::string operations.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "C flags of the router's release build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "C++ flags of the router's release build")
