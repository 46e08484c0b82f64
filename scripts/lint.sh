#!/usr/bin/env bash
# Lint: the format check (every tracked C++ file as .clang-format writes it; scripts/format.sh
# fixes that) and clang-tidy (.clang-tidy: bug-prone patterns and needless copies) over every
# translation unit of the tree in the build's compile_commands.json. Both run; it fails when
# either finds something.
#   scripts/lint.sh [format] [tidy]   both by default
#   AS_LINT_BUILD_DIR=DIR   the build whose compile_commands.json is read (default build/;
#                           configured with the default preset when it has none)
#   AS_LINT_JOBS=N          clang-tidy processes (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(format tidy)
build="${AS_LINT_BUILD_DIR:-build}"
jobs="${AS_LINT_JOBS:-$(nproc)}"
for tool in clang-format clang-tidy run-clang-tidy; do
  command -v "$tool" >/dev/null ||
    { echo "lint: $tool is missing (apt-get install clang-format clang-tidy)" >&2; exit 1; }
done

failed=0
for step in "${steps[@]}"; do
  start=$SECONDS
  case "$step" in
    format)
      # One clang-format per file, so that the names of the files it would change come out whole.
      git ls-files -z '*.cpp' '*.h' '*.hpp' |
        xargs -0 -P "$jobs" -I{} sh -c 'clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' _ {} |
        sort > lint-format.txt
      if [ -s lint-format.txt ]; then
        head -20 lint-format.txt >&2
        echo "lint: $(wc -l < lint-format.txt) files are not formatted (scripts/format.sh formats the tree; all: lint-format.txt)" >&2
        failed=1
      else
        rm -f lint-format.txt
      fi
      ;;
    tidy)
      if [ ! -f "$build/compile_commands.json" ]; then
        cmake --preset default >/dev/null
        build=build
      fi
      # Our sources only; the checks read our headers through them (HeaderFilterRegex).
      # (run-clang-tidy always asks for colours; the saved report goes without them.)
      status=0
      run-clang-tidy -p "$build" -j "$jobs" -quiet "^$PWD/(engine|sdk|game|frontends|tests|bench|fuzz)/" 2>&1 |
        sed 's/\x1b\[[0-9;]*m//g' > lint-tidy.txt || status=$?
      if [ "$status" != 0 ]; then
        grep -E '(warning|error): .*\[[a-z-]+(,-warnings-as-errors)?\]$' lint-tidy.txt | sort -u > lint-tidy-findings.txt || true
        head -40 lint-tidy-findings.txt >&2
        echo "lint: clang-tidy found the above (all: lint-tidy.txt)" >&2
        failed=1
      else
        rm -f lint-tidy.txt
      fi
      rm -f lint-tidy-findings.txt
      ;;
    *) echo "lint: unknown step $step (format, tidy)" >&2; exit 2 ;;
  esac
  echo "lint: $step took $((SECONDS - start)) s"
done
exit $failed
