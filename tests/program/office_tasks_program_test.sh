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
# screen), so that every screen shows without scrolling. Each control is found by the text or
# name a person reads on it, and each step waits for the request or the screen that shows it
# landed.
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
start_demo_program --window "$height" --find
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

# Days as the date picker and the timesheet's entry sheet name them.
months=(Januari Februari Maret April Mei Juni Juli Agustus September Oktober November Desember)
day_month() { echo "$(date -d "$1" +%-d) ${months[$((10#$(date -d "$1" +%m) - 1))]}"; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# "Notifikasi" in the sidebar (its entry also names the unread count); the task notification,
# then its "Buka".
click_element_until "Notifikasi" GET /notifications || fail "the sidebar's \"Notifikasi\" did not open"
settle 2
shot notifications
click_element "Tugas baru dari Rina Wulandari"
shot notification-task
click_element_until "Buka" GET "$tasks_path" || fail "\"Buka\" of the task notification did not open the tasks"
settle 2
shot tasks

# "Tugas baru": the editor; the title field, then the title.
click_element "Tugas baru"
click_element "Judul tugas"
shot task-editor
"$xtool" type "Kirim laporan audit ke klien" || fail "could not type the title"
# The due date: tomorrow, so that the reminder an hour before its 09:00 lies ahead whatever the
# hour of the run. The picker opens on this month.
click_element "Tanggal tenggat"
shot task-date-picker
if [ "$(date -d tomorrow +%m)" != "$(date +%m)" ]; then
    click_element "Bulan berikutnya"
fi
click_element "$(day_month tomorrow) $(date -d tomorrow +%Y)"
shot task-date-chosen
click_element "Pilih"
wait_for_element "Besok" || fail "the due date was not set to tomorrow"
# The reminder (below the time row that the due date added): "1 jam sebelum".
click_element "Pengingat"
shot task-reminder-sheet
click_element "1 jam sebelum"
poll 10 not_showing "Tanpa pengingat" || fail "the reminder was not chosen"
shot task-filled
lists=$(count_prefix GET "$tasks_path")
click_element_until "Simpan tugas" POST "$tasks_path" || fail "\"Simpan tugas\" did not send the task"
poll 15 count_above count_prefix GET "$tasks_path" "$lists" ||
    fail "the tasks were not loaded again after the save"
poll 15 reminder_stored t-901 || fail "the new task's reminder was not scheduled"
shot tasks-after

# The timesheet notification's "Buka": the week.
# The list is kept from the first visit, so the router's log tells that it opened.
notifications=$(routed /notifications)
click_element "Notifikasi"
poll 10 routed_above /notifications "$notifications" || fail "\"Notifikasi\" did not open again"
settle 1
click_element "Timesheet minggu ini belum diajukan"
shot notification-timesheet
click_element_until "Buka" GET "$week_path" || fail "\"Buka\" of the timesheet notification did not open the week"
settle 2
shot timesheet

# "Catat jam": two hours on Monday with a description. Monday is never in the future and already
# has entries.
click_element "Catat jam"
wait_for_element "Catat jam kerja" || fail "\"Catat jam\" did not open the entry sheet"
shot entry-sheet
monday=$(date -d "$(date +%F) -$(($(date +%u) - 1)) days" +%F)
click_element "Senin, $(day_month "$monday")"
click_element "2 j"
wait_for_element "2 j, 2 jam" || fail "the entry did not take two hours"
click_element "Apa yang dikerjakan?" --last
settle 0.5
"$xtool" type "Menyusun laporan audit" || fail "could not type the description"
shot entry-filled
weeks=$(count_prefix GET "$week_path")
click_element_until "Simpan" POST /center/api/v1/office/timesheet/entries --last ||
    fail "the entry sheet's \"Simpan\" did not send the entry"
poll 15 count_above count_prefix GET "$week_path" "$weeks" ||
    fail "the week was not loaded again after the entry"
settle 2
shot timesheet-logged

# "Ajukan timesheet minggu ini", then the prompt's "Ajukan", the last in the window.
click_element "Ajukan timesheet minggu ini"
wait_for_element "Ajukan timesheet" || fail "\"Ajukan timesheet minggu ini\" did not ask first"
shot submit-prompt
weeks=$(count_prefix GET "$week_path")
click_element_until "Ajukan" POST /center/api/v1/office/timesheet/weeks/submit --last ||
    fail "\"Ajukan\" did not submit the week"
poll 15 count_above count_prefix GET "$week_path" "$weeks" ||
    fail "the week was not loaded again after the submission"
settle 2
shot timesheet-submitted

"$xtool" close "$window" || fail "could not close the window"
echo "tasks and timesheet program test: a task with a reminder was saved, two hours were" \
    "logged and the week was submitted"
