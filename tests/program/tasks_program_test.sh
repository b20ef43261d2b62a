#!/usr/bin/env bash
# Personal tasks as a person reaches them: VeltoOne under a private Xvfb against the demo back-end,
# signed in at the keyboard with the demo account's one-time code, then the sidebar's
# "Notifikasi", the task notification and its "Buka" button (the route "/office/tasks"), the task
# list, "Tugas baru", a title typed into the editor and "Simpan tugas"; the editor closes and the
# reloaded list holds the new task.
# The pointer clicks at places of the window's fixed layout (1280x1024, the sidebar expanded);
# each step waits for the request that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: tasks_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="tasks program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
require_tools Xvfb xwininfo dbus-run-session gnome-keyring-daemon
start_xvfb

"$demo" --port 0 >"$work/demo.out" 2>"$work/demo.log" &
pids+=($!)
poll 20 grep -q '^http://127.0.0.1:' "$work/demo.out" || fail "the demo back-end did not start"
base=$(head -n1 "$work/demo.out")

make_home
run+=(VELTO_API_BASE="$base" QT_MESSAGE_PATTERN='%{category}: %{message}'
    QT_LOGGING_RULES='velto.startup.debug=true;velto.router.debug=true;velto.office.debug=true'
    dbus-run-session -- sh -c
    'printf pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec "$@"' sh)
"${run[@]}" "$program" >"$work/program.log" 2>&1 &
pids+=($!)

poll 60 window_id "Velto Duz" >/dev/null || fail "the window \"Velto Duz\" did not appear"
window=$(window_id "Velto Duz")
shot() {
    if [ -n "${VELTO_SCREENSHOT_DIR:-}" ] && command -v import >/dev/null; then
        sleep 1
        import -window root "$VELTO_SCREENSHOT_DIR/$1.png"
    fi
    return 0
}
# Clicks at x y of the window until a request $3 $4 arrives (at most 5 tries).
click_until() {
    local x=$1 y=$2 method=$3 path=$4 before
    before=$(count "$method" "$path")
    more() { [ "$(count "$method" "$path")" -gt "$before" ]; }
    for attempt in 1 2 3 4 5; do
        "$xtool" click "$window" "$x" "$y" || fail "could not click at $x,$y"
        poll 5 more && return 0
    done
    return 1
}
agendas() { grep -c '^velto.office: agenda ' "$work/program.log" || true; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
sleep 2

# "Notifikasi" in the sidebar, the task notification, then its "Buka" button in the detail pane.
click_until "${NOTIFS_X:-100}" "${NOTIFS_Y:-950}" GET /notifications ||
    fail "the sidebar's \"Notifikasi\" did not open the notifications"
sleep 2
shot tasks-notifications
"$xtool" click "$window" "${TILE_X:-400}" "${TILE_Y:-150}"
sleep 1
click_until "${OPEN_X:-800}" "${OPEN_Y:-400}" GET /center/api/v1/office/tasks ||
    fail "the task notification did not open the task list"
poll 15 grep -q '^velto.office: agenda today tasks: t-101' "$work/program.log" ||
    fail "the task list did not show the demo's tasks"
sleep 2
shot tasks-list

# "Tugas baru": the editor opens with the title field focused; type, then "Simpan tugas".
"$xtool" click "$window" "${NEW_X:-1180}" "${NEW_Y:-980}"
sleep 2
shot tasks-editor-new
"$xtool" type "Rapat evaluasi vendor"
sleep 1
before=$(agendas)
click_until "${SAVE_X:-760}" "${SAVE_Y:-990}" POST /center/api/v1/office/tasks ||
    fail "\"Simpan tugas\" did not send the task"
reloaded() { [ "$(agendas)" -gt "$before" ]; }
poll 15 reloaded || fail "the list did not reload after the editor closed"
grep '^velto.office: agenda ' "$work/program.log" | tail -n1 | grep -q 't-901' ||
    fail "the reloaded list does not hold the new task"
sleep 1
shot tasks-list-after

"$xtool" close "$window" || fail "could not close the window"
echo "tasks program test: the task list was opened from a notification and a task was added"
