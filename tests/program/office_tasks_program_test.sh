#!/usr/bin/env bash
# Tasks and the weekly timesheet as a person reaches them: VeltoOne under a private Xvfb against
# the demo back-end, signed in at the keyboard with the demo account's one-time code. The
# sidebar's "Notifikasi" lists the demo's notifications; the task notification's "Buka" opens the
# tasks, where "Tugas baru" opens the editor: a title is typed, the due date is today (the date
# picker's "Pilih"), the reminder "1 jam sebelum" is chosen and "Simpan tugas" sends the task; the
# tasks reload and the program schedules the task's reminder. Back in "Notifikasi", the timesheet
# notification's "Buka" opens the week: "Catat jam" logs two hours with a description, and
# "Ajukan timesheet minggu ini" with the prompt's "Ajukan" submits the week.
# The window opens as tall as the placement it saved last time (1280x1960 on a 1280x2000
# screen): every screen fits without scrolling, so each control stays at one place of the
# window's fixed layout (the sidebar expanded), where the pointer clicks; each step waits for
# the request that shows it landed.
# Not registered yet: the places of the timesheet half are not measured, and the reminder check
# needs a reminder in the future (today's 08:00 has passed on an afternoon run, and a reminder in
# the past is rightly not scheduled).
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: office_tasks_program_test.sh <VeltoOne> <velto-demo-backend> <velto-xtool>
set -euo pipefail
test_name="tasks and timesheet program test"
program=$1
demo=$2
xtool=$3
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

. "$(dirname "$0")/x_session.sh"
require_tools sqlite3
screen_size=1280x2000
height=1960
start_demo_program --window "$height"
shot() {
    if [ -n "${VELTO_SCREENSHOT_DIR:-}" ] && command -v import >/dev/null; then
        sleep 1
        import -window root "$VELTO_SCREENSHOT_DIR/$1.png"
    fi
    return 0
}
# Clicks at x y of the window until a request $3 to a path starting with $4 arrives (5 tries).
click_until() {
    local x=$1 y=$2 method=$3 path=$4 before
    before=$(count_prefix "$method" "$path")
    for attempt in 1 2 3 4 5; do
        "$xtool" click "$window" "$x" "$y" || fail "could not click at $x,$y"
        poll 5 count_above count_prefix "$method" "$path" "$before" && return 0
    done
    return 1
}
click() {
    "$xtool" click "$window" "$1" "$2" || fail "could not click at $1,$2"
    sleep 1
}
prefs="$work/home/.local/share/Velto Duz/prefs.sqlite"
stored_text() {
    sqlite3 -readonly "$prefs" "SELECT value FROM prefs WHERE key = '$1'" 2>/dev/null || true
}
reminder_stored() { stored_text 'office:task_reminder_ids' | grep -q "$1"; }
routed() { grep -c "lokasi $1" "$work/program.log" || true; }

tasks_path=/center/api/v1/office/tasks
week_path=/center/api/v1/office/timesheet/week

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
sleep 2

# "Notifikasi" in the sidebar; the task notification, then its "Buka".
click_until 78 $((height - 81)) GET /notifications || fail "the sidebar's \"Notifikasi\" did not open"
sleep 2
shot notifications
click 420 190
shot notification-task
click_until 682 190 GET "$tasks_path" || fail "\"Buka\" of the task notification did not open the tasks"
sleep 2
shot tasks

# "Tugas baru": the editor; the title field, then the title.
click 1180 $((height - 52))
shot task-editor
click 570 85
"$xtool" type "Kirim laporan audit ke klien" || fail "could not type the title"
# The due date: today, as the date picker offers it.
click 750 225
shot task-date-picker
click 778 $((height / 2 + 103))
# The reminder (below the time row that the due date added): "1 jam sebelum".
click 750 345
shot task-reminder-sheet
click 110 $((height - 95))
shot task-filled
lists=$(count_prefix GET "$tasks_path")
click_until 755 $((height - 42)) POST "$tasks_path" || fail "\"Simpan tugas\" did not send the task"
poll 15 count_above count_prefix GET "$tasks_path" "$lists" ||
    fail "the tasks were not loaded again after the save"
poll 15 reminder_stored t-901 || fail "the new task's reminder was not scheduled"
shot tasks-after

# The timesheet notification's "Buka": the week.
click_until 78 $((height - 81)) GET /notifications || fail "\"Notifikasi\" did not open again"
sleep 2
click 420 300
shot notification-timesheet
click_until 682 190 GET "$week_path" || fail "\"Buka\" of the timesheet notification did not open the week"
sleep 2
shot timesheet

# "Catat jam": two hours with a description.
click 1180 $((height - 52))
shot entry-sheet
click 640 1500
"$xtool" type "Menyusun laporan audit" || fail "could not type the description"
click 700 1400
shot entry-filled
weeks=$(count_prefix GET "$week_path")
click_until 640 $((height - 60)) POST /center/api/v1/office/timesheet/entries ||
    fail "the entry sheet's \"Simpan\" did not send the entry"
poll 15 count_above count_prefix GET "$week_path" "$weeks" ||
    fail "the week was not loaded again after the entry"
sleep 2
shot timesheet-logged

# "Ajukan timesheet minggu ini", then the prompt's "Ajukan".
click 756 1200
shot submit-prompt
weeks=$(count_prefix GET "$week_path")
click_until 800 1100 POST /center/api/v1/office/timesheet/weeks/submit ||
    fail "\"Ajukan\" did not submit the week"
poll 15 count_above count_prefix GET "$week_path" "$weeks" ||
    fail "the week was not loaded again after the submission"
sleep 2
shot timesheet-submitted

"$xtool" close "$window" || fail "could not close the window"
echo "tasks and timesheet program test: a task with a reminder was saved, two hours were" \
    "logged and the week was submitted"
