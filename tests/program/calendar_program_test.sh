#!/usr/bin/env bash
# The calendar and the reminders as a person reaches them: VeltoOne under a private Xvfb against
# the demo back-end, beside a desktop's notification service (velto-fake-panel on the program's
# private bus). From Home's apps grid, "Pengingat" lists the demo's reminders and bills by
# urgency; the done button of an overdue bill moves it to its next month and the toast's
# "Urungkan" brings it back. "Kalender" shows the month with its holidays; "Agenda" lists the
# days left in the month, and an event without a screen of its own opens its detail; a company
# day off added under "Kelola hari libur" shows in the month once that page closes. The demo's "Minum obat" falls due two minutes after
# the demo starts: its desktop notification shows, and a click on it opens the reminders at it.
# Each control is found by the text or name a person reads on it, and each step waits for the
# request or the screen that shows it landed.
# With VELTO_SCREENSHOT_DIR set, a screenshot of each screen is written there.
# Usage: calendar_program_test.sh <VeltoOne> <velto-demo-backend> <velto-fake-panel> <velto-xtool>
set -euo pipefail
test_name="calendar and reminders program test"
program=$1
demo=$2
panel=$3
xtool=$4
account_file=$(dirname "$0")/../../tools/demo_backend/data/demo_account.json

screen_size=1280x1000
. "$(dirname "$0")/x_session.sh"
require_tools dbus-run-session gnome-keyring-daemon dbus-send
theme=()
[ "${VELTO_THEME:-}" = dark ] && theme=(--dark)
start_demo_program --no-start --bus none "${theme[@]}" \
    --logging 'velto.startup.debug=true;velto.router.debug=true'
start_beside_panel
routed() { grep -c "lokasi $1" "$work/program.log" || true; }
routed_above() { [ "$(routed "$1")" -gt "$2" ]; }

sign_in_with_code
poll 15 requested GET /me/features || fail "the feature set was not loaded"
settle 2

# "Pengingat" from the apps grid: the summary, the sections and the demo's reminders.
open_apps_grid_from_home
settle 1
click_element_until "Pengingat" GET /reminders || fail "\"Pengingat\" did not open the reminders"
wait_for_element "Tagihan internet kantor" --contains || fail "the reminders were not listed"
wait_for_element "Terlambat" --contains || fail "no overdue section"
settle 1
shot reminders
puts=$(count_prefix PUT /reminders/)
click_element "Tandai lunas" || fail "no done button of a bill"
poll 15 count_above count_prefix PUT /reminders/ "$puts" || fail "the completion was not sent"
wait_for_element "ditandai lunas" --contains || fail "the completion toast did not show"
shot reminders-done
puts=$(count_prefix PUT /reminders/)
click_element "Urungkan" || fail "the toast had no \"Urungkan\""
poll 15 count_above count_prefix PUT /reminders/ "$puts" || fail "the undo was not sent"
settle 1

# "Kalender" from the apps grid again (back from the reminders): the month, the agenda, an
# event's detail.
click_element "Kembali" || fail "the reminders had no way back"
settle 2
wheel_into_window "Kalender" || fail "\"Kalender\" did not come into the window"
settle 1
click_element_until "Kalender" GET /calendar/events || fail "\"Kalender\" did not load the events"
wait_for_element "Hari ini" || fail "the calendar did not show"
settle 1
shot calendar-month
click_element "Agenda"
wait_for_element "Senam pagi bersama" --contains || fail "the agenda did not list today's events"
settle 1
shot calendar-agenda
click_element "Senam pagi bersama" --contains
wait_for_element "Acara & kegiatan" || fail "the event's detail did not open"
settle 1
shot calendar-detail
"$xtool" key Escape

# "Kelola hari libur" from "Lainnya": a company day off added there for today shows in today's
# list once that page closes, because the calendar loads its weeks again.
click_element "Bulan" || fail "no month view"
settle 1
click_element "Lainnya" || fail "the calendar had no \"Lainnya\""
click_element_until "Kelola hari libur" GET /calendar/admin/holidays ||
    fail "\"Kelola hari libur\" did not open the administration"
click_element "Libur perusahaan" --role "push button" || fail "no button for a company day off"
click_field "Nama"
"$xtool" type "Libur kantor walk" || fail "could not type the name"
loads=$(count_prefix GET /calendar/events)
click_element_until "Simpan" POST /calendar/admin/holidays || fail "the day off was not sent"
wait_for_element "Libur kantor walk" --contains || fail "the administration did not list it"
click_element "Kembali" || fail "the administration had no way back"
poll 15 count_above count_prefix GET /calendar/events "$loads" ||
    fail "the calendar did not load again when the administration closed"
wait_for_element "Libur kantor walk" --contains || fail "today's list did not show the day off"
settle 1
shot calendar-after-holiday

# The reminder due two minutes after the demo started: its notification, then a click on it.
poll 200 grep -q '^notify [0-9]*: Minum obat | Waktunya sekarang\. |' "$work/panel.log" ||
    fail "the reminder's notification did not show"
# The router logs the path of each page it opens: the reminders open once more.
reminder_pages() { grep -c 'lokasi /reminders$' "$work/program.log" || true; }
pages=$(reminder_pages)
echo "open Minum obat" >&5
poll 10 grep -qx 'opened [0-9]*' "$work/panel.log" || fail "the notification could not be clicked"
reopened() { [ "$(reminder_pages)" -gt "$pages" ]; }
poll 20 reopened || fail "the notification did not open the reminders"
wait_for_element "Minum obat" --contains || fail "the reminders did not show after the click"
shot reminders-from-notification
echo "$test_name: ok"
