#!/usr/bin/env bash
# When the idle login screen draws: VeltoOne under a private Xvfb against the demo back-end, left
# on its login screen; the scene graph's frame lines (logged with the process's clock) are listed
# as seconds after the screen's first-frame line, and counted: in all, in the first second and
# after it (where nothing should move any more).
#   tools/bench/login_frames.sh [runs (5)] [build folder] [seconds (3)]
# LOGIN_CPUS="2-14" runs the program on those cpus only.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-5}
build=$(realpath -m "${2:-$root/build}")
seconds=${3:-3}
test_name="login_frames"
program="$build/VeltoOne"
demo="$build/bin/velto-demo-backend"
xtool="$build/bin/velto-xtool"
. "$root/tests/program/x_session.sh"
pin=()
[ -n "${LOGIN_CPUS:-}" ] && pin=(taskset -c "$LOGIN_CPUS")
start_demo_program --no-start --bus session \
    --logging 'velto.startup.debug=true;qt.scenegraph.time.renderloop.debug=true'
for i in "${!run[@]}"; do
    case ${run[$i]} in
    QT_MESSAGE_PATTERN=*) run[$i]='QT_MESSAGE_PATTERN=%{time process} %{category}: %{message}' ;;
    esac
done
for round in $(seq 1 "$runs"); do
    : >"$work/program.log"
    "${run[@]}" "${pin[@]}" "$program" >>"$work/program.log" 2>&1 &
    started=$!
    pids+=("$started")
    poll 60 grep -q 'first frame of the login screen' "$work/program.log" ||
        fail "the login screen did not show"
    sleep "$seconds"
    awk -v run="$round" -v s="$seconds" '
        /first frame of the login screen/ { t0 = $1 }
        /Frame (rendered|prepared)/ && t0 != "" { t = $1 - t0; if (t > s) next
            n++; if (t < 1) early++; else late++; last = t; times = times sprintf(" %.3f", t) }
        END { printf "login_frames: run %d: %d frames in %d s after the first frame, %d in the first second, %d after it, the last at %.3f s;%s\n",
                  run, n, s, early, late, last, times }' "$work/program.log"
    # Ended as a person closes it; the next run starts from the same signed-out home.
    for child in $(ps -o pid= --ppid "$started"); do kill "$child" 2>/dev/null || true; done
    kill "$started" 2>/dev/null || true
    wait "$started" 2>/dev/null || true
done
exit 0
