#!/usr/bin/env bash
# Writes app/startup_order.txt: the functions of the application library that run from the start
# to a few seconds after the login screen's first frame, which its link lays out side by side
# (app/CMakeLists.txt). Runs VeltoOne once under callgrind (valgrind) against the demo back-end,
# under a private Xvfb with a throw-away home, and lists every function of data/app.so that ran,
# by its symbol name, sorted. Run it again when what runs at start has changed much: a function the
# list does not name still works, it only costs the memory window it lies in.
#   tools/bench/startup_order.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build}")
test_name="startup_order"
. "$root/tests/program/x_session.sh"
require_tools Xvfb xwininfo dbus-run-session valgrind

start_xvfb
make_home
"$build/bin/velto-demo-backend" --port 0 >"$work/demo.out" 2>"$work/demo.log" &
pids+=($!)
poll 20 grep -q '^http://127.0.0.1:' "$work/demo.out" || fail "the demo back-end did not start"
# Names as the symbol table holds them (not demangled), for the linker to find.
"${run[@]}" VELTO_API_BASE="$(head -n1 "$work/demo.out")" \
    QT_MESSAGE_PATTERN='%{category}: %{message}' QT_LOGGING_RULES='velto.startup.debug=true' \
    dbus-run-session -- valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    --demangle=no --dump-line=no --compress-strings=no --compress-pos=no \
    "$build/VeltoOne" >"$work/program.log" 2>&1 &
program=$!
pids+=($program)
# Fifty times slower under valgrind: the first frame comes after about a minute.
poll 300 grep -q '^velto.startup: first frame of the login screen' "$work/program.log" ||
    fail "the login screen did not show"
# What runs in the settle time after the first frame belongs to the start too.
sleep 8
# callgrind writes its profile when the program ends on a signal: the tool's own process, found
# among the processes started from here (the session wrapper runs it), is ended by its number.
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        echo "$child"
        descendants "$child"
    done
}
for pid in $(descendants "$program"); do
    case $(ps -o comm= -p "$pid" 2>/dev/null) in
    callgrind* | valgrind*) kill -TERM "$pid" 2>/dev/null || true ;;
    esac
done
poll 60 grep -q 'Collected' "$work/program.log" || fail "callgrind wrote no profile"
awk '/^ob=/ { library = ($0 ~ /\/data\/app\.so$/) }
     /^fn=/ && library { name = substr($0, 4); sub(/'"'"'[0-9]+$/, "", name); print name }' \
    "$work/callgrind.out" | grep -v '^0x' | sort -u >"$root/app/startup_order.txt"
echo "startup_order: $(wc -l <"$root/app/startup_order.txt") functions in app/startup_order.txt"
