#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format makes of it
# (.clang-format), naming the file and line. CLANG_FORMAT picks the program.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  while IFS= read -r -d '' f; do
    [ -f "$f" ] && files+=("$f")
  done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
else  # an unpacked source tree without git
  while IFS= read -r -d '' f; do files+=("$f"); done \
    < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -print0)
fi
"${CLANG_FORMAT:-clang-format}" --dry-run -Werror "${files[@]}"
echo "${#files[@]} files formatted as .clang-format says"
