#!/usr/bin/env bash
# Installs what the browser build needs and builds its libraries once.
#   scripts/web/setup.sh [--deps-only]
# 1. Debian's emscripten and chromium (and dpkg-dev for apt-get source);
# 2. a deb-src entry for the Debian mirror apt already uses;
# 3. the sources of the libraries the engine is written on, built static with
#    emcmake into build/web-deps/<key>/prefix, where <key> names the emscripten
#    and library versions: skipped when that prefix is already complete.
# Prints the prefix on its last line. As root it installs; otherwise it prints
# the command to run and fails.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
export NODE_PATH=/usr/share/nodejs  # emcc's own scripts need Debian's node modules

packages=(emscripten chromium dpkg-dev)
sources=(bullet recastnavigation sqlite3 libsdl2 fmtlib imgui)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
need_root() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "The browser build needs: $1" >&2
    echo "Run as root:  sudo $0" >&2
    exit 1
  fi
}
if [ ${#missing[@]} -gt 0 ]; then
  need_root "the Debian packages ${missing[*]}"
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >&2
fi
command -v npm >/dev/null || { echo "The browser tests need node and npm (Debian: apt-get install npm)" >&2; exit 1; }

# Library sources come from the same Debian mirror as the packages.
if ! apt-cache showsrc bullet 2>/dev/null | grep -q '^Package: bullet'; then
  need_root "a deb-src entry for the Debian mirror"
  list=/etc/apt/sources.list.d/skyguard-deb-src.sources
  python3 "$here/deb_src_entry.py" >"$list"
  echo "Added $list" >&2
  apt-get update -qq
fi

# The prefix is keyed by emscripten's version, each library's source version
# and the recipe below (bump `recipe` when a build flag changes), so a change
# of any rebuilds it and nothing else does. A library already built under the
# key is kept when an interrupted run starts again.
recipe=1
version_of() { apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -1; }
key_text="emscripten $(dpkg-query -W -f='${Version}' emscripten)"
for s in "${sources[@]}"; do key_text+=" $s $(version_of "$s")"; done
key_text+=" gtest $(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo none)"
key_text+=" recipe $recipe"
key=$(echo "$key_text" | sha256sum | cut -c1-16)
deps="$root/build/web-deps/$key"
prefix="$deps/prefix"
if [ -f "$prefix/complete" ]; then
  ln -sfn "$key" "$root/build/web-deps/current"  # where the web preset looks
  echo "$prefix"
  exit 0
fi

jobs=${SKYGUARD_JOBS:-$(nproc)}
mkdir -p "$deps" "$prefix/include" "$prefix/lib"
echo "Building the web libraries into $prefix ($key_text)" >&2
if [ ! -f "$deps/src/fetched" ]; then
  rm -rf "$deps/src" && mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get source -qq "${sources[@]}" >"$deps/apt-source.log" 2>&1) ||
    { cat "$deps/apt-source.log" >&2; exit 1; }
  touch "$deps/src/fetched"
fi
srcdir() { find "$deps/src" -maxdepth 1 -type d -name "$1-*" | head -1; }

cmake_lib() {  # name source-dir cmake-args...
  local name=$1 dir=$2
  shift 2
  [ -f "$deps/$name.done" ] && return 0
  echo "  $name" >&2
  emcmake cmake -S "$dir" -B "$deps/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log" 2>&1 &&
    cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/$name.log" 2>&1 &&
    cmake --install "$deps/build-$name" >>"$deps/$name.log" 2>&1 ||
    { tail -30 "$deps/$name.log" >&2; echo "web deps: $name failed (log $deps/$name.log)" >&2; exit 1; }
  touch "$deps/$name.done"
}

cmake_lib fmt "$(srcdir fmtlib)" -DFMT_TEST=OFF -DFMT_DOC=OFF
cmake_lib bullet "$(srcdir bullet)" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
cmake_lib recast "$(srcdir recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF \
  -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF \
  -DSDL_TEST=OFF
cmake_lib gtest /usr/src/googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON

# SQLite: the one-file amalgamation, made by its own configure, single-threaded.
echo "  sqlite3" >&2
sq="$(srcdir sqlite3)"
(cd "$sq" && ./configure --disable-tcl >"$deps/sqlite3.log" 2>&1 && make sqlite3.c >>"$deps/sqlite3.log" 2>&1) ||
  { tail -30 "$deps/sqlite3.log" >&2; exit 1; }
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sq/sqlite3.c" -o "$deps/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$deps/sqlite3.o"
cp "$sq/sqlite3.h" "$prefix/include/"

# Dear ImGui has no build of its own: its sources are compiled with the game.
im="$(srcdir imgui)"
mkdir -p "$prefix/src/imgui/backends"
cp "$im"/*.cpp "$im"/*.h "$prefix/src/imgui/"
cp "$im"/backends/imgui_impl_sdl.* "$im"/backends/imgui_impl_opengl3* "$prefix/src/imgui/backends/"

# Header-only libraries come from the Debian packages the desktop build uses.
for h in glm nlohmann stb tweeny; do ln -sfn "/usr/include/$h" "$prefix/include/$h"; done

rm -rf "$deps/src" "$deps"/build-*  # the installed prefix is all that is used
echo "$key_text" >"$prefix/complete"
ln -sfn "$key" "$root/build/web-deps/current"  # where the web preset looks
echo "$prefix"
