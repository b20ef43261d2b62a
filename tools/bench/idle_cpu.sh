#!/usr/bin/env bash
# Idle CPU of VeltoOne signed in: starts the program against the demo back-end under a private
# Xvfb with a throw-away home and keyring, signs in with the demo account by typing into the
# login screen, waits for the shell to settle and then reads the process's CPU time
# (utime + stime of /proc/PID/stat) over a window of seconds. Prints the share of one core and
# the frames the program rendered meanwhile (counted by the start-up benchmark's frame counter,
# preloaded into the program alone).
#   tools/bench/idle_cpu.sh [seconds (60)] [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
build=$(realpath -m "${2:-$root/build}")
test_name="idle_cpu"
. "$root/tests/program/x_session.sh"
require_tools Xvfb xwininfo dbus-run-session gnome-keyring-daemon
xtool="$build/bin/velto-xtool"
account="$root/tools/demo_backend/data/demo_account.json"
identifier=$(sed -n 's/.*"identifiers": *\["\([^"]*\)".*/\1/p' "$account")
code=$(sed -n 's/.*"code": *"\([0-9]*\)".*/\1/p' "$account")

start_xvfb
make_home
"$build/bin/velto-demo-backend" --port 0 >"$work/demo.out" 2>"$work/demo.log" &
pids+=($!)
poll 20 grep -q '^http://127.0.0.1:' "$work/demo.out" || fail "the demo back-end did not start"
# The demo back-end's chat socket is plain ws:// on the loopback address, as under scripts/run.
"${run[@]}" VELTO_API_BASE="$(head -n1 "$work/demo.out")" VELTO_CHAT_PLAIN_WS=1 \
    QT_MESSAGE_PATTERN='%{category}: %{message}' QT_LOGGING_RULES='velto.startup.debug=true' \
    dbus-run-session -- sh -c \
    'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null &&
     LD_PRELOAD="$0" exec "$@"' \
    "$build/tools/bench/libvelto-frame-counter.so" "$build/VeltoOne" >"$work/program.log" 2>&1 &
wrapper=$!
pids+=("$wrapper")
poll 60 window_id "Velto Duz" >/dev/null || fail "no window"
poll 60 grep -q '^velto.startup: first frame' "$work/program.log" || fail "no login screen"
window=$(window_id "Velto Duz")
"$xtool" focus "$window"
"$xtool" key Tab Tab Tab
"$xtool" type "$identifier"
"$xtool" key Return
poll 10 grep -q '^POST /auth/otp/request$' "$work/demo.log" || fail "no code request"
sleep 1
"$xtool" type "$code"
poll 15 grep -q '^GET /me$' "$work/demo.log" || fail "not signed in"
# The program is the wrapper's child that runs VeltoOne.
pid=""
poll 10 sh -c "pgrep -P $wrapper -f VeltoOne >/dev/null" || fail "no program process"
pid=$(pgrep -P "$wrapper" -f VeltoOne | head -n1)
# Entrances, the first page's loading and the deferred services settle.
sleep 10
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
# Per thread: "id name ticks", to tell which thread spends them.
threads() {
    for task in /proc/"$pid"/task/*; do
        echo "${task##*/} $(tr ' ' '_' <"$task/comm") $(awk '{print $14 + $15}' "$task/stat")"
    done | sort
}
frames() { grep -c '^velto.bench: frame' "$work/program.log" || true; }
before=$(ticks)
frames_before=$(frames)
threads >"$work/threads.before"
sleep "$seconds"
after=$(ticks)
frames_after=$(frames)
threads >"$work/threads.after"
join -a 2 "$work/threads.before" "$work/threads.after" |
    awk '{ d = NF == 5 ? $5 - $3 : $3; if (d > 0) printf "idle_cpu: thread %s %d ticks\n", $2, d }'
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v f=$((frames_after - frames_before)) \
    'BEGIN { printf "idle_cpu: %d ticks in %d s signed in = %.3f %% of one core, %d frames\n", t, s, 100 * t / hz / s, f }'
