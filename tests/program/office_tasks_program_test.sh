#!/usr/bin/env bash
# Tasks and the weekly timesheet as a person reaches them: VeltoOne under a private Xvfb against
# the demo back-end, signed in at the keyboard with the demo account's one-time code. The
# sidebar's "Notifikasi" lists the demo's notifications; the task notification's "Buka" opens the
# tasks, where "Tugas baru" opens the editor: a title is typed, the due date is tomorrow (picked in
# the date picker, then "Pilih"), the reminder "1 jam sebelum" is chosen and "Simpan tugas" sends
# the task; the tasks reload and the program schedules the task's reminder (its notification id
# joins the stored list). Back in "Notifikasi", the timesheet notification's "Buka" opens the
# week: "Catat jam" logs two hours on Monday with a description, and "Ajukan timesheet minggu
# ini" with the prompt's "Ajukan" submits the week.
# The window opens as tall as the placement it saved last time (1280x1960 on a 1280x2000
# screen): every screen fits without scrolling, so each control stays at one place of the
# window's fixed layout (the sidebar expanded), where the pointer clicks; each step waits for
# the request that shows it landed.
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
prefs="$work/home/.local/share/Velto Duz/prefs.sqlite"
stored_text() {
    sqlite3 -readonly "$prefs" "SELECT value FROM prefs WHERE key = '$1'" 2>/dev/null || true
}
# The notification id of a task's reminder: FNV-1a over "office-task:<id>", kept to 31 bits at
# every step (ASCII ids only).
reminder_id() {
    local text="office-task:$1" h=$((0x811C9DC5)) i c
    for ((i = 0; i < ${#text}; i++)); do
        printf -v c '%d' "'${text:i:1}"
        h=$((((h ^ c) * 0x01000193) & 0x7FFFFFFF))
    done
    h=$((h & 0x7FFFFFFF))
    echo $((h < 10 ? h + 10 : h))
}
reminder_stored() { stored_text 'office:task_reminder_ids' | grep -qw "$(reminder_id "$1")"; }
routed() { grep -c "lokasi $1\$" "$work/program.log" || true; }
routed_above() { [ "$(routed "$1")" -gt "$2" ]; }

tasks_path=/center/api/v1/office/tasks
week_path=/center/api/v1/office/timesheet/week

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# "Notifikasi" in the sidebar; the task notification, then its "Buka".
click_until 78 $((height - 81)) GET /notifications || fail "the sidebar's \"Notifikasi\" did not open"
settle 2
shot notifications
click 420 190
shot notification-task
click_until 682 190 GET "$tasks_path" || fail "\"Buka\" of the task notification did not open the tasks"
settle 2
shot tasks

# "Tugas baru": the editor; the title field, then the title.
click 1180 $((height - 52))
shot task-editor
click 570 85
"$xtool" type "Kirim laporan audit ke klien" || fail "could not type the title"
# The due date: tomorrow, so that the reminder an hour before its 09:00 lies ahead whatever the
# hour of the run. The picker opens on this month; its weeks start on Sunday, 41 pixels a week
# and 45.5 a day, centred in the window.
click 750 225
shot task-date-picker
if [ "$(date -d tomorrow +%m)" != "$(date +%m)" ]; then
    click 771 $((height / 2 - 142))
fi
first_weekday=$(date -d "$(date -d tomorrow +%Y-%m-01)" +%w)
day=$(date -d tomorrow +%-d)
column=$(date -d tomorrow +%w)
click $((503 + column * 91 / 2)) $((height / 2 - 64 + (day + first_weekday - 1) / 7 * 41))
shot task-date-chosen
click 780 $((height / 2 + 208))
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
# The list is kept from the first visit, so the router's log tells that it opened.
notifications=$(routed /notifications)
click 78 $((height - 81))
poll 10 routed_above /notifications "$notifications" || fail "\"Notifikasi\" did not open again"
settle 1
click 420 300
shot notification-timesheet
click_until 682 190 GET "$week_path" || fail "\"Buka\" of the timesheet notification did not open the week"
settle 2
shot timesheet

# "Catat jam": two hours on Monday with a description. Monday is never in the future and already
# has entries, so the list grows by one row and the submit button moves by one row's height.
click 1180 $((height - 52))
shot entry-sheet
click 48 $((height - 526))
click 640 $((height - 230))
"$xtool" type "Menyusun laporan audit" || fail "could not type the description"
click 646 $((height - 320))
shot entry-filled
weeks=$(count_prefix GET "$week_path")
click_until 640 $((height - 42)) POST /center/api/v1/office/timesheet/entries ||
    fail "the entry sheet's \"Simpan\" did not send the entry"
poll 15 count_above count_prefix GET "$week_path" "$weeks" ||
    fail "the week was not loaded again after the entry"
settle 2
shot timesheet-logged

# "Ajukan timesheet minggu ini", then the prompt's "Ajukan".
click 756 986
shot submit-prompt
weeks=$(count_prefix GET "$week_path")
click_until 800 1100 POST /center/api/v1/office/timesheet/weeks/submit ||
    fail "\"Ajukan\" did not submit the week"
poll 15 count_above count_prefix GET "$week_path" "$weeks" ||
    fail "the week was not loaded again after the submission"
settle 2
shot timesheet-submitted

"$xtool" close "$window" || fail "could not close the window"
echo "tasks and timesheet program test: a task with a reminder was saved, two hours were" \
    "logged and the week was submitted"
