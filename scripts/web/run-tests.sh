#!/usr/bin/env bash
# The browser build's tests: the engine and game unit tests compiled to wasm and
# run in Node (ctest --preset web), then the page in headless chromium through
# puppeteer-core (tests/web). Extra flags go to ctest.
# Needs Debian's emscripten and chromium: as root it installs them (and builds the
# libraries once, scripts/web/setup.sh); otherwise it says what to run and skips.
# SKYGUARD_WEB_TESTS=0 skips them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
if [ "${SKYGUARD_WEB_TESTS:-1}" = 0 ]; then
  echo "=== web tests skipped (SKYGUARD_WEB_TESTS=0) ===" >&2
  exit 0
fi
if ! command -v apt-get >/dev/null; then
  echo "=== web tests skipped: they need a Debian machine (emscripten and chromium from apt) ===" >&2
  exit 0
fi
if [ "$(id -u)" -ne 0 ] && ! { command -v emcc && command -v chromium; } >/dev/null; then
  echo "=== web tests skipped: run 'sudo scripts/web/setup.sh' once to install what they need ===" >&2
  exit 0
fi
jobs=$(nproc)
echo "=== web build ===" >&2
SKYGUARD_JOBS=$jobs scripts/web/setup.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "=== web unit tests (wasm in Node) ===" >&2
ctest --preset web -j "$jobs" "$@"
echo "=== web page tests (chromium) ===" >&2
cd tests/web
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
# As ctest does in ./run-tests, a file whose test fails runs once more: the page runs in real time, and a
# busy machine can starve a frame; a real fault fails both runs, and the log shows both.
for file in *.test.mjs; do
  node --test "$file" || { echo "=== $file failed; running it once more ===" >&2; node --test "$file"; }
done
