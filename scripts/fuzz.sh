#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang with ASan and UBSan) and runs each for
# SECONDS (default 60), one after the other, on a corpus seeded from the shipped files.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      targets: content settings translation prefs driver
#   AS_FUZZ_JOBS=N   fuzzing processes per target (libFuzzer's -fork=N; default 1)
#
# The corpus grows in build-fuzz/corpus/<target>; findings (crash-*, leak-*, timeout-*) land in
# build-fuzz/findings/<target>. Prints one line per target (time, runs, findings) and exits
# non-zero when any target found something. Needs clang (scripts/setup.sh --fuzz installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(content settings translation prefs driver)
jobs="${AS_FUZZ_JOBS:-1}"

scripts/setup.sh --headless-only --fuzz
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake --preset fuzz >/dev/null
if ! cmake --build --preset fuzz -j "${AS_BUILD_JOBS:-4}" > build-fuzz-log.txt 2>&1; then
  grep -E "error|FAILED" build-fuzz-log.txt | head -20 >&2
  echo "fuzz: the fuzz targets do not build (the whole log: build-fuzz-log.txt)" >&2
  exit 1
fi

out=build-fuzz
seed_corpus() {
  local target=$1 dir=$out/corpus/$1
  [ -d "$dir" ] && [ -n "$(ls -A "$dir")" ] && return 0
  mkdir -p "$dir"
  python3 - "$target" "$dir" <<'EOF'
import glob, os, sqlite3, sys
target, out = sys.argv[1], sys.argv[2]
def put(name, data):
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)
def read(path):
    with open(path, 'rb') as f:
        return f.read()
if target == 'content':
    # The order the target lists the data files in (sorted relative paths).
    files = sorted(os.path.relpath(p, 'content') for p in glob.glob('content/data/**/*.json', recursive=True))
    for i, rel in enumerate(files):
        put('seed-%03d' % i, bytes([i % 256]) + read(os.path.join('content', rel)))
elif target == 'settings':
    sources = ['content/resources/Quorvel/QuorvelAdConfig.json', 'content/resources/Quorvel/QuorvelRemoteConfig.json',
               None, 'content/data/shop.json', 'content/data/progression.json']
    for i, path in enumerate(sources):
        text = read(path) if path else (b'{"fill": {"banner": true, "interstitial": false, "rewarded": true},'
                                        b' "loadLatency": 0.5, "initLatency": 0.2, "interstitialSeconds": 3,'
                                        b' "rewardedSeconds": 5, "autoCloseSeconds": 1, "rewardedOutcome": "reward"}')
        put('seed-%d' % i, bytes([i]) + text)
elif target == 'translation':
    for n, path in enumerate(sorted(glob.glob('content/resources/Translation/locales/*/*.json'))):
        put('seed-%02d-lenient' % n, b'\0' + read(path))
        put('seed-%02d-strict' % n, b'\1' + read(path))
elif target == 'prefs':
    rows = [('v', 'string', '1.0'), ('Day', 'int', 7), ('PlayerMoney', 'float', 125.5),
            ('ratebox_lasttime', 'string', '2024-05-01T10:00:00Z'), ('PARISVisited', 'int', 1)]
    for name, mode in (('seed-wal', 'wal'), ('seed-delete', 'delete')):
        path = os.path.join(out, name)
        db = sqlite3.connect(path)
        db.execute('PRAGMA journal_mode=%s' % mode)
        db.execute('CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID')
        db.executemany('INSERT INTO prefs VALUES (?, ?, ?)', rows)
        db.commit()
        db.execute('PRAGMA wal_checkpoint(TRUNCATE)')
        db.close()
        for extra in ('-wal', '-shm'):
            if os.path.exists(path + extra):
                os.remove(path + extra)
    put('seed-empty', b'')
elif target == 'driver':
    put('seed-state', b'state\nhelp\nprefs\n')
    put('seed-play', b'advance 1\nbuttons\ntap SafeArea/Play\nadvance 0.5\nstate\nviews\n')
    put('seed-prefs', b'pref.set Day int 3\npref.set PlayerMoney float 12.5\npref.set PlayerName string a b\n'
                      b'pref.delete Day\nprefs\nrestart\nstate\n')
    put('seed-services', b'ad status\nad next fail\nrewarded multiply\nrate status\nevents\nhaptics\nlevel\n')
    put('seed-input', b'touch down 100 200\nframes 2\ntouch move 110 220\ntouch up 110 220\nframes 3\npress Bag\n')
    put('seed-text', b'text play\ntext day 5\nstate.set MENU\nstate.set SHOP crossfade\nlog\n')
EOF
}

status=0
for t in "${targets[@]}"; do
  bin=$out/bin/fuzz_$t
  [ -x "$bin" ] || { echo "fuzz: no target '$t'" >&2; exit 2; }
  seed_corpus "$t"
  findings=$out/findings/$t
  mkdir -p "$findings"
  log=$out/fuzz-$t.log
  start=$(date +%s)
  parallel=()
  [ "$jobs" -gt 1 ] && parallel=(-fork="$jobs")
  set +e
  "$bin" "$out/corpus/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
    "${parallel[@]}" -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1
  rc=$?
  set -e
  elapsed=$(( $(date +%s) - start ))
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{s += $2} END {print s + 0}' || true)
  found=$(find "$findings" -type f | wc -l)
  echo "fuzz $t: ${elapsed}s, $runs runs, $found finding(s), exit $rc (log $log)"
  if [ "$rc" -ne 0 ] || [ "$found" -gt 0 ]; then status=1; fi
done
exit $status
