#!/usr/bin/env bash
# Idle CPU of VeltoOne signed in: starts the program against the demo back-end under a private
# Xvfb with a throw-away home and keyring, signs in with the demo account by typing into the
# login screen, waits for the shell to settle and then reads the process's CPU time
# (utime + stime of /proc/PID/stat) over a window of seconds. Prints the share of one core and
# the frames the program rendered meanwhile (counted by the start-up benchmark's frame counter,
# preloaded into the program alone). The CPU time is read twice: in clock ticks of the whole
# process (10 ms each, too coarse for a figure near 0.02 %), and in nanoseconds as the sum of every
# thread's run time (/proc/PID/task/*/schedstat; threads that end meanwhile are missed).
# With "quiet" the demo back-end's chat socket sends nothing during the run, which leaves the
# program's own share; without it the socket sends its scripted event every few seconds. With
# "chat" as the page the chat list is opened from the sidebar before the measurement (Home, with
# its moving banners, otherwise). With "bare" as the page the bare Qt Quick window of the start-up
# benchmark is measured the same way instead of the program (the baseline; nothing to sign in).
# IDLE_CPUS="2,3" runs the measured program on those cpus only (taskset -c); IDLE_BESIDE=path keeps
# another Qt program running on the same display meanwhile.
#   tools/bench/idle_cpu.sh [seconds (60)] [build folder] [quiet] [chat|bare]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
build=$(realpath -m "${2:-$root/build}")
quiet=${3:-}
page=${4:-}
test_name="idle_cpu"
. "$root/tests/program/x_session.sh"
require_tools Xvfb xwininfo dbus-run-session gnome-keyring-daemon
xtool="$build/bin/velto-xtool"
account_file="$root/tools/demo_backend/data/demo_account.json"

# The sidebar's place is measured on a screen the window fills.
[ "$page" = chat ] && screen_size=1280x800
start_xvfb
make_home
if [ -n "${IDLE_BESIDE:-}" ]; then
    "${run[@]}" "$IDLE_BESIDE" >"$work/beside.out" 2>&1 &
    pids+=($!)
fi
pin=()
[ -n "${IDLE_CPUS:-}" ] && pin=(taskset -c "$IDLE_CPUS")
if [ "$page" = bare ]; then
    # The bare window has no back-end, account or keyring to wait for; it is measured from its
    # first frame on, after the same settle time as the program.
    "${run[@]}" QT_MESSAGE_PATTERN='%{category}: %{message}' QT_LOGGING_RULES='velto.startup.debug=true' \
        LD_PRELOAD="$build/tools/bench/libvelto-frame-counter.so" "${pin[@]}" \
        "$build/bin/velto-bare-window" >"$work/program.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    poll 60 grep -q '^velto.startup: first frame' "$work/program.log" || fail "no bare window"
else
    data="$root/tools/demo_backend/data"
    if [ "$quiet" = quiet ]; then
        cp -r "$data" "$work/data"
        data="$work/data"
        # The scripted lines start a day after the socket connects.
        sed -i 's/"firstDelayMs": *[0-9]*/"firstDelayMs": 86400000/' "$data/chat_socket.json"
        grep -q '"firstDelayMs": 86400000' "$data/chat_socket.json" ||
            fail "the demo chat socket's script has no firstDelayMs to silence"
    fi
    "$build/bin/velto-demo-backend" --port 0 --data "$data" >"$work/demo.out" 2>"$work/demo.log" &
    pids+=($!)
    poll 20 grep -q '^http://127.0.0.1:' "$work/demo.out" || fail "the demo back-end did not start"
    # The demo back-end's chat socket is plain ws:// on the loopback address, as under scripts/run.
    "${run[@]}" VELTO_API_BASE="$(head -n1 "$work/demo.out")" VELTO_CHAT_PLAIN_WS=1 \
        QT_MESSAGE_PATTERN='%{category}: %{message}' QT_LOGGING_RULES='velto.startup.debug=true' \
        dbus-run-session -- sh -c \
        'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null &&
         LD_PRELOAD="$0" exec "$@"' \
        "$build/tools/bench/libvelto-frame-counter.so" "${pin[@]}" "$build/VeltoOne" >"$work/program.log" 2>&1 &
    wrapper=$!
    pids+=("$wrapper")
    poll 60 window_id "Velto Duz" >/dev/null || fail "no window"
    poll 60 grep -q '^velto.startup: first frame' "$work/program.log" || fail "no login screen"
    window=$(window_id "Velto Duz")
    sign_in_with_code
    poll 15 grep -q '^GET /me$' "$work/demo.log" || fail "not signed in"
fi
if [ "$page" = chat ]; then
    # "Pesan" in the sidebar of the 1280 x 800 window.
    for attempt in $(seq 1 10); do
        "$xtool" click-at 78 183 || fail "could not click at 78 183"
        poll 5 grep -q '^GET /chat/api/conversations' "$work/demo.log" && break
        [ "$attempt" -lt 10 ] || fail "the chat list did not open"
    done
fi
if [ "$page" != bare ]; then
    # The program is the wrapper's child that runs VeltoOne.
    pid=""
    poll 10 sh -c "pgrep -P $wrapper -f VeltoOne >/dev/null" || fail "no program process"
    pid=$(pgrep -P "$wrapper" -f VeltoOne | head -n1)
fi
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
runtime() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.0f", ns }'; }
ns_before=$(runtime)
before=$(ticks)
frames_before=$(frames)
threads >"$work/threads.before"
sleep "$seconds"
after=$(ticks)
ns_after=$(runtime)
frames_after=$(frames)
threads >"$work/threads.after"
join -a 2 "$work/threads.before" "$work/threads.after" |
    awk '{ d = NF == 5 ? $5 - $3 : $3; if (d > 0) printf "idle_cpu: thread %s %d ticks\n", $2, d }'
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v f=$((frames_after - frames_before)) \
    'BEGIN { printf "idle_cpu: %d ticks in %d s signed in = %.3f %% of one core, %d frames\n", t, s, 100 * t / hz / s, f }'
awk -v ns=$((ns_after - ns_before)) -v s="$seconds" \
    'BEGIN { printf "idle_cpu: %.1f ms of threads run time in %d s = %.3f %% of one core\n", ns / 1e6, s, ns / 1e7 / s }'
if [ "$page" != bare ]; then
    printf 'idle_cpu: drawn with %s\n' "$(drawn_with)"
    # The frame counter hears OpenGL's buffer swaps; Qt Quick's software renderer makes none.
    case "$(drawn_with)" in
    software*) echo "idle_cpu: frames not counted: the software renderer swaps no OpenGL buffers" ;;
    esac
fi
# The memory it holds meanwhile: USS, the written part of it, and Rss - Shared_Dirty (its USS if
# no other program shared its libraries), in MiB.
awk '/^Private_Clean:/ { c += $2 } /^Private_Dirty:/ { d += $2 } /^Rss:/ { r += $2 }
     /^Shared_Dirty:/ { s += $2 }
     END { printf "idle_cpu: memory USS %.1f MB, Private_Dirty %.1f MB, alone %.1f MB\n",
           (c + d) / 1024, d / 1024, (r - s) / 1024 }' "/proc/$pid/smaps_rollup"
