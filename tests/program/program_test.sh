#!/usr/bin/env bash
# Starts VeltoOne under a private Xvfb against the demo back-end, waits for its window
# "Velto Duz", closes it as a window manager would (WM_DELETE_WINDOW) and expects exit code 0.
# Usage: program_test.sh <VeltoOne> <velto-demo-backend> <velto-close-window>
set -euo pipefail
program=$1
demo=$2
close_window=$3

for tool in Xvfb xwininfo xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "program test: $tool is missing (run scripts/setup)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

show_logs() {
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }
    done
    return 0
}

fail() {
    echo "program test: $*" >&2
    show_logs >&2
    exit 1
}

# Polls a command every 0.1 s until it succeeds or the seconds given run out.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# A private X server on a display number it picks itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
poll 20 test -s "$work/display" || fail "Xvfb did not start"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

"$demo" --port 0 >"$work/demo.out" 2>"$work/demo.log" &
pids+=($!)
poll 20 grep -q '^http://127.0.0.1:' "$work/demo.out" || fail "the demo back-end did not start"
base=$(head -n1 "$work/demo.out")

# A throw-away home, so that the program's files never touch the user's.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
run=(env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
    XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
    QT_QPA_PLATFORM=xcb VELTO_API_BASE="$base")
if command -v dbus-run-session >/dev/null; then
    run+=(dbus-run-session --)
fi
"${run[@]}" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

window_viewable() {
    xwininfo -name "Velto Duz" 2>/dev/null | grep -q 'Map State: IsViewable'
}
poll 60 window_viewable || fail "the window \"Velto Duz\" did not appear"
window=$(xwininfo -name "Velto Duz" | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')
xprop -id "$window" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW ||
    fail "the window does not accept WM_DELETE_WINDOW"

"$close_window" "$window" || fail "could not send WM_DELETE_WINDOW"
program_gone() { ! kill -0 "$program_pid" 2>/dev/null; }
poll 30 program_gone || fail "the program did not exit after its window was closed"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with $status"
echo "program test: window \"Velto Duz\" appeared and the program exited with 0"
