#!/usr/bin/env bash
# Desktop figures on Mesa's software renderer (llvmpipe) under Xvfb, on two cores:
#   start to first frame   goal < 300 ms  (median of several launches, measured from outside)
#   CPU time per frame     goal < 8 ms    (all threads of the process, llvmpipe's included)
#   the same in a level    goal < 10 ms   (shadows on): a bag waiting for the player, the belt
#                                          moving, the camera moving into the bag scanner's view,
#                                          a passenger waiting in the body scanner and a suitcase
#                                          on the check-in scale; each with its CPU time per pass
#   peak resident memory   goal < 100 MiB
#
#   bench/desktop/measure.sh [BINARY] [FRAMES]     (defaults: build/bin/airport-security, 300)
# Environment: SIZE (540x960), CORES (0,1), RUNS (5 launches for the start-up figure), SESSION
# (0; N > 0 adds the peak memory while the perfect bot plays N frames: pictures and shader
# variants come and go over a session, which the short runs cannot show), and the game's own
# AS_MSAA / AS_SHADOW_MAP / AS_PICTURE_GRACE to compare settings.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${1:-build/bin/airport-security}"
frames="${2:-300}"
size="${SIZE:-540x960}"
cores="${CORES:-0,1}"
runs="${RUNS:-5}"
session="${SESSION:-0}"

for tool in Xvfb taskset python3; do
  command -v "$tool" >/dev/null || { echo "measure.sh: $tool is needed" >&2; exit 1; }
done
[ -x "$bin" ] || { echo "measure.sh: no game binary at $bin (build it first)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

# A private X server on a free display, started before any timing.
display=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "measure.sh: no free X display" >&2; exit 1; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
[ -e "/tmp/.X11-unix/X$display" ] || { echo "measure.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

run_game() { # frames [script [save [more arguments]]] -> one JSON line on stdout; the launch time in ms in $work/start_ms
  local data="$work/data-$RANDOM"
  local script=()
  [ -n "${2:-}" ] && script=(--script "$2")
  [ -n "${3:-}" ] && cp -r "$3" "$data"
  script+=("${@:4}")
  date +%s%3N >"$work/start_ms"
  DISPLAY=":$display" LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 taskset -c "$cores" \
    "$bin" --data-dir "$data" --seed 1 --size "$size" "${script[@]}" --bench-frames "$1" 2>"$work/stderr.txt" | grep '"bench"' || {
      echo "measure.sh: the game did not report (stderr follows)" >&2; cat "$work/stderr.txt" >&2; exit 1; }
}

# The first bag level of a new game: past its instructions, then either the first bag waiting
# in the scanner (3 s in) or the belt moving on after it was approved. `wait` keeps the window
# open until the benchmark has its frames.
start='advance 5\ntap InstructionsView/SafeArea/Clipboard/StartButton\n'
printf "${start}advance 3\nwait 600\n" >"$work/bag-wait.txt"
printf "${start}advance 3\npress approve\nwait 600\n" >"$work/bag-move.txt"
# The start tap blends the camera from the instructions' view to the scanner's over 1.2 s.
printf "${start}wait 600\n" >"$work/camera-move.txt"

# The passenger and check-in levels come from day 2 on: the perfect bot plays the first four
# days headless (deterministic with its seed) and stops in the fifth day's menu; each run starts
# from a copy of that save, takes the board's first contract (check-in first) or its third
# (one passenger level) and starts the level.
"$bin" --headless --seed 1 --data-dir "$work/day5" --bot perfect --bot-seconds 305 >"$work/bot.txt" 2>/dev/null
python3 -c 'import json,sys; s=json.loads(open(sys.argv[1]).read().splitlines()[-1]); sys.exit(0 if (s["day"], s["state"]) == (5, "MENU") else "measure.sh: the bot did not stop in the menu of day 5 (day %s, %s)" % (s["day"], s["state"]))' "$work/bot.txt"
board='advance 3\ntap MainMenuView/SafeArea/PlayButton\nadvance 3\ntap PreNotationView/Card/LaterButton\nadvance 1\n'
next='tap ContractView/SafeArea/ContractScreen/NextButton\nadvance 0.6\n'
accept='tap ContractView/SafeArea/ContractScreen/AcceptButton\nadvance 5\n'
printf "${board}${next}${next}${accept}tap PassengersInstructionsView/SafeArea/Clipboard/StartButton\nadvance 3\nwait 600\n" >"$work/passenger.txt"
printf "${board}${accept}tap LuggagesCheckInstructionsView/SafeArea/Clipboard/StartButton\nadvance 3\nwait 600\n" >"$work/checkin.txt"

# Warm the file caches once, then launch RUNS times for the start-up figure.
run_game 5 >/dev/null
: >"$work/starts.txt"
for _ in $(seq "$runs"); do
  line="$(run_game 5)"
  python3 -c 'import json,sys; b=json.loads(sys.argv[1])["bench"]; print(b["first_frame_unix_ms"]-int(sys.argv[2]), b["first_frame_ms"])' \
    "$line" "$(cat "$work/start_ms")" >>"$work/starts.txt"
done
line="$(run_game "$frames")"
wait_line="$(run_game "$frames" "$work/bag-wait.txt")"
wait_passes="$(AS_PASS_PROFILE=1 run_game "$frames" "$work/bag-wait.txt")"
# The belt moves the next bag in for about 0.8 s (48 frames after the 10 of warm-up).
move_line="$(run_game 40 "$work/bag-move.txt")"
move_passes="$(AS_PASS_PROFILE=1 run_game 40 "$work/bag-move.txt")"
camera_line="$(run_game 40 "$work/camera-move.txt")"
camera_passes="$(AS_PASS_PROFILE=1 run_game 40 "$work/camera-move.txt")"
passenger_line="$(run_game "$frames" "$work/passenger.txt" "$work/day5")"
passenger_passes="$(AS_PASS_PROFILE=1 run_game "$frames" "$work/passenger.txt" "$work/day5")"
checkin_line="$(run_game "$frames" "$work/checkin.txt" "$work/day5")"
checkin_passes="$(AS_PASS_PROFILE=1 run_game "$frames" "$work/checkin.txt" "$work/day5")"
session_line='{}'
[ "$session" -gt 0 ] && session_line="$(run_game "$session" "" "" --bot perfect --bot-seconds 100000)"

python3 - "$line" "$work/starts.txt" "$frames" "$size" "$cores" "$wait_line" "$wait_passes" "$move_line" "$move_passes" \
  "$camera_line" "$camera_passes" "$passenger_line" "$passenger_passes" "$checkin_line" "$checkin_passes" "$session_line" <<'PY'
import json, statistics, sys
bench = json.loads(sys.argv[1])["bench"]
starts = [tuple(map(float, l.split())) for l in open(sys.argv[2]) if l.strip()]
outside = statistics.median(s[0] for s in starts)
inside = statistics.median(s[1] for s in starts)
def row(name, value, unit, goal):
    verdict = "ok" if value < goal else "OVER"
    print(f"  {name:<34} {value:8.2f} {unit:<3} (goal < {goal:g} {unit})  {verdict}")
print(f"desktop bench: {bench['renderer']}, {sys.argv[4]} drawable {bench['width']}x{bench['height']}, "
      f"MSAA x{bench['msaa']}, cores {sys.argv[5]}, {sys.argv[3]} frames")
row("start to first frame (launch)", outside, "ms", 300)
print(f"  {'  of which inside the program':<34} {inside:8.2f} ms")
row("CPU time per frame (all threads)", bench["cpu_ms_per_frame"], "ms", 8)
print(f"  {'  main thread':<34} {bench['main_thread_cpu_ms_per_frame']:8.2f} ms")
print(f"  {'wall time per frame':<34} {bench['wall_ms_per_frame']:8.2f} ms   (p95 {bench['p95_frame_ms']:.2f} ms, "
      f"{bench['draw_calls']} draws)")
row("peak resident memory", bench["peak_rss_mb"], "MiB", 100)
session = json.loads(sys.argv[16]).get("bench")
if session:
    row(f"  the bot playing {session['frames']} frames", session["peak_rss_mb"], "MiB", 100)
    if "pictures" in session:
        print(f"  {'  pictures made, released, held':<34} {session['pictures_made']}, "
              f"{session['pictures_released']}, {session['pictures']}")
for name, line, passes, state in (("bag level, bag waiting", sys.argv[6], sys.argv[7], "LUGGAGES_SCAN"),
                                  ("bag level, belt moving", sys.argv[8], sys.argv[9], "LUGGAGES_SCAN"),
                                  ("bag level, camera moving", sys.argv[10], sys.argv[11], "LUGGAGES_SCAN"),
                                  ("passenger level, one waiting", sys.argv[12], sys.argv[13], "PASSENGERS"),
                                  ("check-in level, suitcase waiting", sys.argv[14], sys.argv[15], "LUGGAGES_CHECK")):
    b = json.loads(line)["bench"]
    states = set(b.get("cpu_ms_per_frame_by_state", {}))
    if states != {state}:
        sys.exit(f"measure.sh: {name}: the frames were in {sorted(states)}, not {state} (did the script's taps miss?)")
    row(f"{name}: CPU per frame", b["cpu_ms_per_frame"], "ms", 10)
    p = json.loads(passes)["bench"].get("pass_cpu_ms_per_frame", {})
    print(f"  {'  per pass (glFinish after each)':<34} " + ", ".join(f"{k} {v:.2f}" for k, v in p.items()))
PY
