#!/usr/bin/env bash
# Installs a build to a fresh prefix and runs the installed game from another folder: it must
# find its content under the prefix (never in the source or build tree), and the prefix must hold
# the menu entry, the icons and the manual page.
# A build that splits the debug information off (--split-debug) must install a binary without
# it, and its debug component the file the binary's debug link names where gdb looks for it.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR [--sanitized] [--split-debug]
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
sanitized=0 split_debug=0
for flag in "${@:3}"; do
  case $flag in
    --sanitized) sanitized=1 ;;
    --split-debug) split_debug=1 ;;
    *) echo "check_install: unknown flag $flag" >&2; exit 2 ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "check_install: $*" >&2; exit 1; }
for f in bin/skyguard share/skyguard/scenes share/applications/skyguard.desktop \
         share/man/man6/skyguard.6; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
for size in 16 24 32 48 64 128 256; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/skyguard.png" ] ||
    fail "no ${size}x${size} icon"
done
# No path of the source tree compiled into the program (debug information aside). A sanitizer
# build is for tests only: its reports carry the source locations on purpose.
if [ "$sanitized" = 0 ]; then
  objcopy --strip-debug "$prefix/bin/skyguard" "$work/plain"
  if grep -qF "$source" "$work/plain"; then fail "the binary names the source tree $source"; fi
fi

build_id() { readelf --notes "$1" 2>/dev/null | sed -n 's/^ *Build ID: //p'; }
if [ "$split_debug" = 1 ]; then
  binary=$prefix/bin/skyguard
  if readelf --sections "$binary" | grep -qF .debug_info; then fail "bin/skyguard carries debug information"; fi
  [ ! -e "$prefix/bin/.debug" ] || fail "the debug information was installed unasked"
  cmake --install "$build" --prefix "$prefix" --component debug >/dev/null
  link=$(readelf --string-dump=.gnu_debuglink "$binary" | sed -n 's/^ *\[ *0\] *//p')
  debug=$prefix/bin/.debug/$link
  [ -n "$link" ] && [ -s "$debug" ] || fail "no debug file where the debug link points ($link)"
  readelf --sections "$debug" | grep -qF .debug_info || fail "$link has no debug information"
  [ "$(build_id "$debug")" = "$(build_id "$binary")" ] || fail "$link is of another build"
fi

mkdir -p "$work/elsewhere" && cd "$work/elsewhere"
run() { env -u SKYGUARD_CONTENT "$prefix/bin/skyguard" --headless --frames 60 --data-dir "$work/data"; }
run >"$work/out.log" 2>&1 || { cat "$work/out.log" >&2; fail "the installed game did not run"; }
# Without its installed content it stops with an error rather than reading another tree's.
mv "$prefix/share/skyguard" "$prefix/share/moved"
if run >"$work/out.log" 2>&1; then fail "the game ran without its installed content"; fi
grep -q "no content folder" "$work/out.log" || { cat "$work/out.log" >&2; fail "no clear error"; }
echo "installed to a prefix, ran from $work/elsewhere"
