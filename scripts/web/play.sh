#!/usr/bin/env bash
# ./play --web [--host ADDR] [--port N]: installs what the browser build needs
# (scripts/web/setup.sh), builds it and serves it (scripts/web/serve.py).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
scripts/setup.sh
scripts/web/setup.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web --target skyguard
exec python3 scripts/web/serve.py --dir build/web/site "$@"
