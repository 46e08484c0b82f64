#!/usr/bin/env bash
# The bot plays one long session under AddressSanitizer and UndefinedBehaviorSanitizer
# (preset "asan"), for about SECONDS of real time (default 600), while the resident memory
# is sampled every few seconds. Reports the sanitizer findings (any report fails the run),
# the game time played and the memory over the session.
#
#   scripts/soak.sh [SECONDS] [perfect|random|wrong]     (mode default: random)
#   AS_BIN=path   a game built with the sanitizers (default build-asan/bin/airport-security)
#
# Files: build-asan/soak/{game.err,rss.csv,summary.json} and the data dir build-asan/soak/data.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
mode="${2:-random}"
bin="${AS_BIN:-build-asan/bin/airport-security}"
if [ -z "${AS_BIN:-}" ]; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "${AS_BUILD_JOBS:-4}" --target airport-security >/dev/null
fi
out=build-asan/soak
rm -rf "$out"
mkdir -p "$out"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:log_path=$PWD/$out/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$PWD/$out/ubsan"

# How much game time the sanitized build plays per real second, from a short run.
t0=$(date +%s.%N)
"$bin" --headless --data-dir "$out/calibrate" --seed 1 --bot "$mode" --bot-seconds 120 >/dev/null 2>&1
t1=$(date +%s.%N)
game_seconds=$(awk -v s="$seconds" -v a="$t0" -v b="$t1" 'BEGIN { r = 120 / (b - a); printf "%d", s * r }')
[ "$game_seconds" -gt 2592000 ] && game_seconds=2592000
echo "soak: $mode bot for $game_seconds game seconds (about ${seconds}s of real time)"

start=$(date +%s)
"$bin" --headless --data-dir "$out/data" --seed 7 --bot "$mode" --bot-seconds "$game_seconds" \
  >"$out/summary.json" 2>"$out/game.err" &
pid=$!
echo "elapsed_s,rss_kb" >"$out/rss.csv"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$(( $(date +%s) - start )),$rss" >>"$out/rss.csv"
  sleep 5
done
set +e
wait "$pid"
rc=$?
set -e
elapsed=$(( $(date +%s) - start ))

findings=$(cat "$out"/asan.* "$out"/ubsan.* 2>/dev/null | grep -c -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" || true)
python3 - "$out/rss.csv" "$elapsed" "$rc" "$findings" "$out/summary.json" <<'EOF'
import csv, json, sys
path, elapsed, rc, findings, summary = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
rows = [(int(r['elapsed_s']), int(r['rss_kb'])) for r in csv.DictReader(open(path))]
played = None
try:
    played = json.loads(open(summary).read().splitlines()[0]).get('time')
except Exception:
    pass
def mb(kb): return kb / 1024.0
if rows:
    # ASan holds freed memory in its quarantine (256 MB by default) before reusing it, so
    # the resident size climbs during the first minutes; growth is judged after that.
    def at(share):
        t = rows[-1][0] * share
        return next(kb for s, kb in rows if s >= t)
    print("soak: %ds real, %s game seconds, exit %d, %d sanitizer finding(s)" % (elapsed, played, rc, findings))
    print("soak: RSS at 25%% %.1f MB, 50%% %.1f MB, 75%% %.1f MB, end %.1f MB, peak %.1f MB (%d samples)" %
          (mb(at(0.25)), mb(at(0.5)), mb(at(0.75)), mb(rows[-1][1]), mb(max(kb for _, kb in rows)), len(rows)))
    print("soak: growth over the second half %+.1f MB" % (mb(rows[-1][1]) - mb(at(0.5))))
else:
    print("soak: %ds real, exit %d, %d sanitizer finding(s), no memory samples" % (elapsed, rc, findings))
EOF
if [ "$rc" -ne 0 ] || [ "$findings" -gt 0 ]; then
  echo "soak: FAILED (see $out/asan.*, $out/ubsan.*, $out/game.err)" >&2
  exit 1
fi
