#!/usr/bin/env bash
# Fails, listing the files, when a C++ source of the repository is not as
# .clang-format writes it; `scripts/check-format.sh --fix` rewrites them.
# clang-format 14, Debian 12's, is the version the tree is formatted with.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t sources < <(git ls-files '*.cpp' '*.h' | sort -u)
if [ "${1:-}" = "--fix" ]; then
    "$format" -i "${sources[@]}"
    exit 0
fi
unformatted=()
for f in "${sources[@]}"; do
    if ! "$format" --dry-run --Werror "$f" >/dev/null 2>&1; then
        unformatted+=("$f")
    fi
done
if [ ${#unformatted[@]} -ne 0 ]; then
    echo "Not formatted as .clang-format says (scripts/check-format.sh --fix rewrites them):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "format: ${#sources[@]} C++ files as .clang-format writes them"
