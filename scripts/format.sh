#!/usr/bin/env bash
# Formats every C++ file of the tree with .clang-format, in place. scripts/lint.sh checks that
# nothing is left to format.
#   scripts/format.sh [FILE...]     (every tracked .cpp/.h/.hpp by default)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format is missing (apt-get install clang-format)" >&2; exit 1; }
if [ $# -gt 0 ]; then
  clang-format -i "$@"
else
  git ls-files -z '*.cpp' '*.h' '*.hpp' | xargs -0 -P "$(nproc)" -n 50 clang-format -i
fi
