#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed game headless: it must
# play from its installed content (not the source tree) and carry its menu entry.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
game="$prefix/bin/airport-security"
share="$prefix/share/airport-security"
[ -x "$game" ] || { echo "FAIL: no executable at $game"; exit 1; }
[ -f "$share/content/data/game.json" ] || { echo "FAIL: no content under $share"; exit 1; }

if grep -q '^AS_HAVE_DESKTOP:INTERNAL=ON' "$build/CMakeCache.txt" 2>/dev/null \
   || [ -n "$(grep -l 'as_desktop' "$build/build.ninja" 2>/dev/null)" ]; then
  desktop="$prefix/share/applications/com.studio.airportsecurity.desktop"
  [ -f "$desktop" ] || { echo "FAIL: no menu entry at $desktop"; exit 1; }
  grep -q '^Exec=airport-security$' "$desktop" || { echo "FAIL: the menu entry does not start airport-security"; exit 1; }
  [ -f "$prefix/share/icons/hicolor/scalable/apps/airport-security.svg" ] || { echo "FAIL: no application icon"; exit 1; }
  [ -f "$prefix/share/metainfo/com.studio.airportsecurity.metainfo.xml" ] || { echo "FAIL: no AppStream metadata"; exit 1; }
  if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
fi

# The installed game plays from a fresh data dir, away from the source tree.
cd "$tmp"
out="$("$game" --headless --data-dir "$tmp/data" --seed 3 --bot perfect --bot-seconds 60 2>/dev/null)"
echo "$out" | grep -q '"ok":true' || { echo "FAIL: the installed game did not play: $out"; exit 1; }
echo "$out" | grep -q '"stuck":null' || { echo "FAIL: the installed game got stuck: $out"; exit 1; }

# ... and it reads the installed content: a content file taken away there is missed, though
# the source tree still has it.
rm "$share/content/data/game.json"
if "$game" --headless --data-dir "$tmp/data2" --bot perfect --bot-seconds 1 >/dev/null 2>"$tmp/err"; then
  echo "FAIL: the installed game started without its installed content"; exit 1
fi
grep -q "data/game.json" "$tmp/err" || { echo "FAIL: the error does not name the missing file: $(cat "$tmp/err")"; exit 1; }
echo "installed game OK"
