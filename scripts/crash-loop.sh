#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments, CYCLES times on one data dir, and checks
# after each kill that the store still opens (nothing moved aside) and that nothing went
# back. Two cycles in three the bot plays, and the day and the unlock counters a fresh start
# reads must be at least what the previous check read; every third cycle the driver writes a
# counter as fast as it can, and the value stored must be at least the last write the driver
# confirmed (answered) before the kill.
#
#   scripts/crash-loop.sh [CYCLES] [MAX_MS_BEFORE_KILL]     defaults 200 and 1500
#   AS_BIN=path/to/airport-security   the game to run (default build/bin/airport-security)
#   AS_CRASH_DIR=dir                  the data dir (default: a fresh temporary folder)
#
# Prints a summary line; exits non-zero at the first check that fails, leaving the data dir.
set -euo pipefail
cd "$(dirname "$0")/.."
cycles="${1:-200}"
max_ms="${2:-1500}"
bin="${AS_BIN:-build/bin/airport-security}"
[ -x "$bin" ] || { echo "crash-loop: no game at $bin (build it first)" >&2; exit 2; }
dir="${AS_CRASH_DIR:-$(mktemp -d /tmp/as-crash-loop-XXXXXX)}"
mkdir -p "$dir"

# "day money unlockIndex minigames" as a fresh start reads them; fails when the store did not
# open or a bad file was moved aside.
read_progress() {
  local out
  out=$(printf 'prefs\nquit\n' | "$bin" --headless --data-dir "$dir" --seed 1 2>"$dir/check.err") || return 1
  python3 - "$out" <<'EOF'
import json, sys
first = json.loads(sys.argv[1].splitlines()[0])
if not first.get('ok') or first.get('status') != 'saving':
    print('store not usable: %s' % sys.argv[1][:300], file=sys.stderr)
    sys.exit(1)
p = first['prefs']
def num(key, default):
    return p[key]['value'] if key in p else default
print(num('Day', 1), num('PlayerMoney', 0), num('ObjectToUnlockIndex', 0), num('MiniGamesCount', 0),
      num('crash_counter', 0))
EOF
}

prev=$(read_progress) || { echo "crash-loop: the store does not open at the start" >&2; exit 1; }
kills=0
writes=0
for ((i = 1; i <= cycles; i++)); do
  seed=$((RANDOM * 32768 + RANDOM))
  writer=0
  if ((i % 3 == 0)); then
    writer=1
    start=$(echo "$prev" | awk '{print $5 + 1}')
    python3 -c "
import sys
n = $start
try:
    while True:
        sys.stdout.write('pref.set crash_counter int %d\\n' % n)
        n += 1
except BrokenPipeError:
    pass" 2>/dev/null | "$bin" --headless --data-dir "$dir" --seed "$seed" >"$dir/writer.out" 2>/dev/null &
  else
    mode=perfect
    ((i % 2 == 0)) && mode=random
    "$bin" --headless --data-dir "$dir" --seed "$seed" --bot "$mode" --bot-seconds 2592000 >/dev/null 2>&1 &
  fi
  pid=$!
  sleep "$(awk -v r="$RANDOM" -v m="$max_ms" 'BEGIN { printf "%.3f", (r % m) / 1000.0 }')"
  if kill -9 "$pid" 2>/dev/null; then kills=$((kills + 1)); fi
  wait "$pid" 2>/dev/null || true

  if ls "$dir" | grep -q '\.broken'; then
    echo "crash-loop: cycle $i: a store file was moved aside: $(ls "$dir")" >&2
    exit 1
  fi
  now=$(read_progress) || { echo "crash-loop: cycle $i: the store does not open ($(cat "$dir/check.err" | tail -3))" >&2; exit 1; }
  if ! python3 -c '
import sys
prev = [float(x) for x in sys.argv[1].split()]
now = [float(x) for x in sys.argv[2].split()]
# The day and the counters only grow (money may be spent in the shop, so it is not compared).
sys.exit(0 if all(now[k] >= prev[k] for k in (0, 2, 3, 4)) else 1)' "$prev" "$now"; then
    echo "crash-loop: cycle $i: progress went back: before [$prev] after [$now] (day money unlock minigames counter)" >&2
    exit 1
  fi
  if ((writer)); then
    confirmed=$(grep -o '"value":[0-9]*' "$dir/writer.out" | tail -1 | cut -d: -f2 || true)
    stored=$(echo "$now" | awk '{print $5}')
    if [ -n "$confirmed" ] && [ "${stored%.*}" -lt "$confirmed" ]; then
      echo "crash-loop: cycle $i: the driver confirmed crash_counter = $confirmed, the store holds $stored" >&2
      exit 1
    fi
    [ -n "$confirmed" ] && writes=$((writes + confirmed - start + 1))
  fi
  prev=$now
done
echo "crash-loop: $cycles cycles, $kills kill -9, about $writes confirmed counter writes, nothing lost" \
  "(day money unlock minigames counter: $prev), data dir $dir"
