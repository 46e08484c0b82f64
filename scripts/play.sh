#!/usr/bin/env bash
# Builds the game and opens it in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target airport-security
exec build/bin/airport-security "$@"
