#!/usr/bin/env bash
# A screenshot of every screen the game shows while the bot plays a few days in the window
# (software GL under Xvfb), in English, French and Russian, into one folder with an index
# page; then checks that no screenshot is blank.
#   scripts/gallery.sh [OUT_DIR] [SECONDS_OF_PLAY]      (default build/gallery, 520: long enough to reach the rate prompt)
# Needs a built tree (scripts/play.sh or scripts/test.sh build it).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/gallery}"
seconds="${2:-520}"
game="${AS_GAME:-build/bin/airport-security}"
[ -x "$game" ] || { echo "gallery: $game is not built (run scripts/test.sh first)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "gallery: xvfb-run is missing (Debian package xvfb)" >&2; exit 2; }

rm -rf "$out"
mkdir -p "$out"
for lang in en fr ru; do
  data="$(mktemp -d)"
  # The consent popup shows only where the ad network says the GDPR applies.
  printf '{"gdprApplies": true}\n' > "$data/ad-network.json"
  if ! xvfb-run -a -s "-screen 0 540x960x24" "$game" --data-dir "$data" --seed 7 --lang "$lang" \
         --gallery "$out/$lang" --bot-seconds "$seconds" > "$out/$lang.log" 2> "$out/$lang.stderr"; then
    echo "gallery: the $lang run failed; see $out/$lang.log and $out/$lang.stderr" >&2
    rm -rf "$data"
    exit 1
  fi
  rm -rf "$data"
  echo "gallery: $lang: $(ls "$out/$lang" | wc -l) screens"
done
python3 scripts/gallery_check.py "$out"
