# shellcheck shell=bash
# Sourced by scripts/test: the packages the two builds need, and the mipsel
# SQLite unpacked into the build tree.

# Debian packages of the host build and of the router build.
tr_host_packages=(g++ make cmake libgtest-dev googletest libbenchmark-dev libsqlite3-dev)
tr_router_packages=(g++-mipsel-linux-gnu libc6-dev-mipsel-cross qemu-user)

tr_apt_updated=0

tr_is_root() { [[ $(id -u) -eq 0 ]]; }

tr_installed() {
  [[ $(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

tr_has_mipsel_arch() {
  dpkg --print-foreign-architectures | grep -qx mipsel
}

tr_apt_update() {
  if [[ $tr_apt_updated -eq 0 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -q
    tr_apt_updated=1
  fi
}

# Installs what is missing when run as root; otherwise says what to install
# and fails.
tr_ensure_packages() {
  local missing=() p
  for p in "${tr_host_packages[@]}" "${tr_router_packages[@]}"; do
    tr_installed "$p" || missing+=("$p")
  done
  local need_arch=0
  tr_has_mipsel_arch || need_arch=1

  if [[ ${#missing[@]} -eq 0 && $need_arch -eq 0 ]]; then
    echo "All packages present."
    return 0
  fi

  if ! tr_is_root; then
    echo "scripts/test: missing on this machine:" >&2
    [[ ${#missing[@]} -gt 0 ]] && echo "  packages: ${missing[*]}" >&2
    [[ $need_arch -eq 1 ]] && echo "  the mipsel package architecture (for apt-get download of the mipsel SQLite)" >&2
    echo "Run scripts/test as root to install them, or install them yourself:" >&2
    [[ $need_arch -eq 1 ]] && echo "  dpkg --add-architecture mipsel" >&2
    echo "  apt-get update" >&2
    [[ ${#missing[@]} -gt 0 ]] && echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    return 1
  fi

  if [[ $need_arch -eq 1 ]]; then
    echo "Adding the mipsel package architecture."
    dpkg --add-architecture mipsel
  fi
  tr_apt_update
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# Unpacks libsqlite3-0:mipsel and libsqlite3-dev:mipsel into $1 unless they
# are there already (a mipsel multiarch install is refused on these machines).
tr_fetch_mipsel_sqlite() {
  local sysroot=$1
  local libdir=$sysroot/usr/lib/mipsel-linux-gnu
  if [[ -f $sysroot/.unpacked && -e $libdir/libsqlite3.so && -e $libdir/libsqlite3.so.0 ]]; then
    echo "mipsel SQLite present in ${sysroot#"$PWD/"}."
    return 0
  fi

  rm -rf "$sysroot"
  mkdir -p "$sysroot/debs"
  # As root, apt downloads as its own user: let it write there.
  if tr_is_root && id _apt >/dev/null 2>&1; then
    chown _apt "$sysroot/debs"
  fi
  local download=(apt-get download -q libsqlite3-0:mipsel libsqlite3-dev:mipsel)
  if ! (cd "$sysroot/debs" && "${download[@]}"); then
    if tr_is_root && [[ $tr_apt_updated -eq 0 ]]; then
      tr_apt_update
      (cd "$sysroot/debs" && "${download[@]}")
    else
      echo "scripts/test: cannot download the mipsel SQLite packages." >&2
      echo "As root: dpkg --add-architecture mipsel && apt-get update" >&2
      return 1
    fi
  fi

  local deb
  for deb in "$sysroot"/debs/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done

  # The development link may be absolute (pointing into the host's /usr) or
  # relative; make it a relative link to the library unpacked here.
  local libs=("$libdir"/libsqlite3.so.0.*)
  [[ -f ${libs[0]} ]] || { echo "scripts/test: no libsqlite3.so.0.* in the mipsel package" >&2; return 1; }
  local real=${libs[0]##*/}
  ln -sfn "$real" "$libdir/libsqlite3.so"
  ln -sfn "$real" "$libdir/libsqlite3.so.0"
  [[ -f $sysroot/usr/include/sqlite3.h ]] || { echo "scripts/test: no sqlite3.h in the mipsel package" >&2; return 1; }
  touch "$sysroot/.unpacked"
  echo "mipsel SQLite unpacked into ${sysroot#"$PWD/"}."
}
